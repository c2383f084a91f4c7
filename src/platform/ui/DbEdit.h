#pragma once

#include "platform/ui/DbFieldLink.h"

#include <QLineEdit>

namespace ui {

// A line editor bound to a field: shows the field's text and writes what was typed through the
// field's text rules (its width is the editor's maximum length).
class DbEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit DbEdit(QWidget* parent = nullptr);

    DbFieldLink& link() { return m_link; }
    // Every typed letter becomes upper case.
    void setUpperCase(bool upperCase);
    // Read-only whatever the state of the data set (a computed field shown on a form).
    void setAlwaysReadOnly(bool readOnly);

protected:
    void focusOutEvent(QFocusEvent* event) override;

private:
    void showField(const db::Field* field);
    void updateReadOnly();

    bool m_alwaysReadOnly = false;
    DbFieldLink m_link;
};

} // namespace ui
