#pragma once

#include "platform/ui/DbFieldLink.h"

#include <QPlainTextEdit>

namespace ui {

// A multi-line editor bound to a memo or text field; typing stops at the width of a text field.
class DbMemo : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit DbMemo(QWidget* parent = nullptr);

    DbFieldLink& link() { return m_link; }
    void setAlwaysReadOnly(bool readOnly);

protected:
    void focusOutEvent(QFocusEvent* event) override;

private:
    void showField(const db::Field* field);
    void updateReadOnly();
    void userChanged();

    bool m_alwaysReadOnly = false;
    bool m_showing = false;
    int m_maxLength = 0; // 0: no limit
    DbFieldLink m_link;
};

} // namespace ui
