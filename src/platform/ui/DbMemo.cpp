#include "platform/ui/DbMemo.h"

#include "platform/db/Field.h"

#include <QScopedValueRollback>
#include <QTextCursor>

namespace ui {

DbMemo::DbMemo(QWidget* parent)
    : QPlainTextEdit(parent),
      m_link({[this](const db::Field* f) { showField(f); }, [this](db::Field& f) { f.SetText(toPlainText()); },
              [this] { updateReadOnly(); }})
{
    updateReadOnly();
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (!m_showing)
            userChanged();
    });
}

void DbMemo::setAlwaysReadOnly(bool readOnly)
{
    m_alwaysReadOnly = readOnly;
    updateReadOnly();
}

void DbMemo::showField(const db::Field* field)
{
    m_maxLength = field && field->DataType() == db::FieldType::String ? field->Size() : 0;
    const QString shown = field ? field->Text() : QString();
    if (toPlainText() == shown)
        return;
    QScopedValueRollback showing(m_showing, true);
    setPlainText(shown);
}

void DbMemo::userChanged()
{
    if (!m_link.edit()) {
        m_link.reset();
        return;
    }
    if (m_maxLength > 0 && toPlainText().size() > m_maxLength) {
        QScopedValueRollback showing(m_showing, true);
        QTextCursor cursor = textCursor();
        const int position = std::min(cursor.position(), m_maxLength);
        setPlainText(toPlainText().left(m_maxLength));
        cursor = textCursor();
        cursor.setPosition(position);
        setTextCursor(cursor);
    }
    m_link.modified();
}

void DbMemo::updateReadOnly()
{
    setReadOnly(m_alwaysReadOnly || !m_link.canEdit());
}

void DbMemo::focusOutEvent(QFocusEvent* event)
{
    QPlainTextEdit::focusOutEvent(event);
    m_link.editorLeft(*this, *event);
}

} // namespace ui
