#pragma once

#include "platform/ui/DbFieldLink.h"

#include <QCheckBox>
#include <QVariant>

namespace ui {

// A check box bound to a field: checked while the field holds the checked value (True, or what
// setValues gives, e.g. 1 and 0); a NULL field shows it unchecked. A click in a state that allows
// no change leaves it as it is.
class DbCheckBox : public QCheckBox
{
    Q_OBJECT

public:
    explicit DbCheckBox(QWidget* parent = nullptr);
    DbCheckBox(const QString& text, QWidget* parent = nullptr);

    DbFieldLink& link() { return m_link; }
    // The values written for checked and unchecked (defaults True and False).
    void setValues(const QVariant& checked, const QVariant& unchecked);

protected:
    void nextCheckState() override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void showField(const db::Field* field);

    QVariant m_checkedValue = true;
    QVariant m_uncheckedValue = false;
    DbFieldLink m_link;
};

} // namespace ui
