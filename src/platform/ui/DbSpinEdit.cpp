#include "platform/ui/DbSpinEdit.h"

#include "platform/db/Error.h"
#include "platform/db/Field.h"
#include "platform/ui/WholeNumber.h"

#include <QKeyEvent>
#include <QLineEdit>

#include <algorithm>

namespace ui {

DbSpinEdit::DbSpinEdit(QWidget* parent)
    : QAbstractSpinBox(parent),
      m_link({[this](const db::Field* f) { showField(f); }, [this](db::Field& f) { writeField(f); },
              [this] { updateReadOnly(); }})
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    updateReadOnly();
    connect(lineEdit(), &QLineEdit::textEdited, this, [this](const QString& text) {
        if (m_link.edit())
            m_link.modified(!refusal(text));
        else
            m_link.reset();
    });
}

void DbSpinEdit::setRange(qint64 minimum, qint64 maximum)
{
    m_minimum = minimum;
    m_maximum = std::max(minimum, maximum);
}

std::optional<qint64> DbSpinEdit::value() const
{
    return wholeNumber(text());
}

std::optional<QString> DbSpinEdit::refusal(const QString& text) const
{
    if (text.trimmed().isEmpty())
        return std::nullopt;
    return wholeNumberRefusal(text, m_minimum, m_maximum);
}

QValidator::State DbSpinEdit::validate(QString& input, int&) const
{
    return refusal(input) ? QValidator::Intermediate : QValidator::Acceptable;
}

void DbSpinEdit::stepBy(int steps)
{
    if (isReadOnly() || !m_link.edit())
        return;
    const std::optional<qint64> now = value();
    const qint64 next = now ? std::clamp(std::clamp(*now, m_minimum, m_maximum) + steps, m_minimum, m_maximum) : m_minimum;
    lineEdit()->setText(QString::number(next));
    m_link.modified();
}

QAbstractSpinBox::StepEnabled DbSpinEdit::stepEnabled() const
{
    if (isReadOnly())
        return StepNone;
    const std::optional<qint64> now = value();
    if (!now)
        return StepUpEnabled | StepDownEnabled;
    StepEnabled enabled = StepNone;
    if (*now < m_maximum)
        enabled |= StepUpEnabled;
    if (*now > m_minimum)
        enabled |= StepDownEnabled;
    return enabled;
}

void DbSpinEdit::showField(const db::Field* field)
{
    const QString shown = field && !field->IsNull() ? QString::number(field->AsLargeInt()) : QString();
    if (lineEdit()->text() != shown)
        lineEdit()->setText(shown);
}

void DbSpinEdit::writeField(db::Field& field)
{
    if (const std::optional<QString> why = refusal(text()))
        throw db::Error(*why);
    if (const std::optional<qint64> n = value())
        field.SetAsInteger(*n);
    else
        field.Clear();
}

void DbSpinEdit::updateReadOnly()
{
    setReadOnly(!m_link.canEdit());
}

void DbSpinEdit::focusOutEvent(QFocusEvent* event)
{
    QAbstractSpinBox::focusOutEvent(event);
    m_link.editorLeft(*this, *event);
}

void DbSpinEdit::keyPressEvent(QKeyEvent* event)
{
    if (m_link.enterRefused(*event))
        return;
    QAbstractSpinBox::keyPressEvent(event);
}

} // namespace ui
