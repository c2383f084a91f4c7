#pragma once

#include "platform/core/Presenter.h"

#include <QMessageBox>

class QScrollArea;

namespace ui {

// A QMessageBox built from a Message: German button texts, plain text, and Escape and the
// close box doing nothing when the message has no escape button. A text too long for the screen scrolls in
// the box, its buttons in view below it.
class MessageBoxWindow : public QMessageBox
{
public:
    explicit MessageBoxWindow(const Message& message, QWidget* parent = nullptr);

    // The button that closed the box; the escape button (or the last one) when none was pressed.
    ui::Button answer() const;

    static QString buttonText(ui::Button button);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void keepOnScreen();

    Message m_message;
    QScrollArea* m_textArea = nullptr;
    QSize m_size;
};

} // namespace ui
