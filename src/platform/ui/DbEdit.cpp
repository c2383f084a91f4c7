/*
 * Connects a line edit to a field through a DbFieldLink: showField puts the field's text in,
 * typing asks the link for edit state, and the link's write callback hands the text to the field's
 * SetText.
 */
#include "platform/ui/DbEdit.h"

#include "platform/db/Field.h"
#include "platform/ui/UpperCaseValidator.h"

namespace ui {

DbEdit::DbEdit(QWidget* parent)
    : QLineEdit(parent),
      m_link({[this](const db::Field* f) { showField(f); }, [this](db::Field& f) { f.SetText(text()); },
              [this] { updateReadOnly(); }})
{
    updateReadOnly();
    connect(this, &QLineEdit::textEdited, this, [this] {
        if (m_link.edit())
            m_link.modified();
        else
            m_link.reset();
    });
}

void DbEdit::setUpperCase(bool upperCase)
{
    setValidator(upperCase ? new UpperCaseValidator(this) : nullptr);
}

void DbEdit::setAlwaysReadOnly(bool readOnly)
{
    m_alwaysReadOnly = readOnly;
    updateReadOnly();
}

void DbEdit::showField(const db::Field* field)
{
    // Only a string field with a size limits the typing; otherwise Qt's default of 32767 returns,
    // so the limit of a field shown before does not linger.
    setMaxLength(field && field->DataType() == db::FieldType::String && field->Size() > 0 ? field->Size() : 32767);
    const QString shown = field ? field->Text() : QString();
    if (text() != shown)
        setText(shown);
}

void DbEdit::updateReadOnly()
{
    setReadOnly(m_alwaysReadOnly || !m_link.canEdit());
}

void DbEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    m_link.editorLeft(*this, *event);
}

} // namespace ui
