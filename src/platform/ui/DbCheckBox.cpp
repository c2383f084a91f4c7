/*
 * Ties a check box to a database field through a DbFieldLink: showField turns the field's value
 * into a check mark, and the link's write callback turns the mark into one of two values. A click
 * passes through nextCheckState, which asks for edit state before the mark flips.
 */
#include "platform/ui/DbCheckBox.h"

#include "platform/db/Field.h"

namespace ui {

DbCheckBox::DbCheckBox(QWidget* parent) : DbCheckBox(QString(), parent)
{
}

DbCheckBox::DbCheckBox(const QString& text, QWidget* parent)
    : QCheckBox(text, parent),
      m_link({[this](const db::Field* f) { showField(f); },
              [this](db::Field& f) { f.SetValue(isChecked() ? m_checkedValue : m_uncheckedValue); }, [] {}, false})
{
}

void DbCheckBox::setValues(const QVariant& checked, const QVariant& unchecked)
{
    m_checkedValue = checked;
    m_uncheckedValue = unchecked;
    m_link.reset();
}

void DbCheckBox::showField(const db::Field* field)
{
    bool checked = false;
    if (field && !field->IsNull()) {
        try {
            // The checked value is converted by the field first, so both sides are compared in the
            // field's terms.
            checked = field->Value() == field->convert(m_checkedValue);
        } catch (const std::exception&) {
            checked = false; // a checked value the field cannot hold never matches
        }
    }
    setChecked(checked);
}

void DbCheckBox::nextCheckState()
{
    if (!m_link.edit())
        return;
    QCheckBox::nextCheckState();
    m_link.modified();
}

void DbCheckBox::focusOutEvent(QFocusEvent* event)
{
    QCheckBox::focusOutEvent(event);
    m_link.tryUpdateRecord();
}

} // namespace ui
