#pragma once

#include "platform/core/Presenter.h"

#include <QMessageBox>

namespace ui {

// A QMessageBox built from a Message: German button texts, plain text, and Escape and the
// close box doing nothing when the message has no escape button.
class MessageBoxWindow : public QMessageBox
{
public:
    explicit MessageBoxWindow(const Message& message, QWidget* parent = nullptr);

    // The button that closed the box; the escape button (or the last one) when none was pressed.
    ui::Button answer() const;

    static QString buttonText(ui::Button button);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    Message m_message;
};

} // namespace ui
