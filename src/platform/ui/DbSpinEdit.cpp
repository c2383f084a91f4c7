#include "platform/ui/DbSpinEdit.h"

#include "platform/db/Field.h"

#include <QLineEdit>

#include <algorithm>

namespace ui {

DbSpinEdit::DbSpinEdit(QWidget* parent)
    : QAbstractSpinBox(parent),
      m_link({[this](const db::Field* f) { showField(f); }, [this](db::Field& f) { writeField(f); },
              [this] { updateReadOnly(); }})
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setCorrectionMode(CorrectToNearestValue);
    updateReadOnly();
    connect(lineEdit(), &QLineEdit::textEdited, this, [this] {
        if (m_link.edit())
            m_link.modified();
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
    const QString t = text().trimmed();
    bool ok = false;
    const qint64 n = t.toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return std::clamp(n, m_minimum, m_maximum);
}

QValidator::State DbSpinEdit::validate(QString& input, int&) const
{
    const QString t = input.trimmed();
    if (t.isEmpty() || (t == QLatin1String("-") && m_minimum < 0))
        return t.isEmpty() ? QValidator::Acceptable : QValidator::Intermediate;
    bool ok = false;
    const qint64 n = t.toLongLong(&ok);
    if (!ok || (n < 0 && m_minimum >= 0))
        return QValidator::Invalid;
    if (n > m_maximum && n > 0)
        return QValidator::Invalid;
    return n < m_minimum ? QValidator::Intermediate : QValidator::Acceptable;
}

void DbSpinEdit::fixup(QString& input) const
{
    bool ok = false;
    const qint64 n = input.trimmed().toLongLong(&ok);
    input = ok ? QString::number(std::clamp(n, m_minimum, m_maximum)) : QString();
}

void DbSpinEdit::stepBy(int steps)
{
    if (isReadOnly() || !m_link.edit())
        return;
    const std::optional<qint64> now = value();
    const qint64 next = now ? std::clamp(*now + steps, m_minimum, m_maximum) : m_minimum;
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
    m_link.tryUpdateRecord();
}

} // namespace ui
