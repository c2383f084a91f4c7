/*
 * Finds fields without regard to case and answers values of the current record, either from a
 * callback or from stored values.
 */
#include "platform/report/Pipeline.h"

namespace report {

Pipeline::Pipeline(QString name) : m_name(std::move(name)) {}

Pipeline::~Pipeline() = default;

QString Pipeline::fieldName(const QString& field) const
{
    for (const QString& f : fieldNames())
        if (f.compare(field, Qt::CaseInsensitive) == 0)
            return f;
    return {};
}

CallbackPipeline::CallbackPipeline(QString name, QStringList fields, int recordCount, ValueFn value)
    : Pipeline(std::move(name)), m_fields(std::move(fields)), m_count(recordCount), m_value(std::move(value))
{
}

void CallbackPipeline::next()
{
    // The number stops at the count: with 3 records it goes 0, 1, 2, 3 and stays there, which
    // eof() takes as the end.
    if (m_record < m_count)
        ++m_record;
}

QVariant CallbackPipeline::value(const QString& field) const
{
    if (eof())
        return {};
    const QString name = fieldName(field);
    // The callback gets the declared spelling, so it can compare names exactly.
    return name.isEmpty() ? QVariant() : m_value(m_record, name);
}

void ValuesPipeline::setValue(const QString& field, const QVariant& value)
{
    const QString name = fieldName(field);
    if (name.isEmpty()) {
        // Both lists grow together, so one index finds a field's name and its value.
        m_fields.append(field);
        m_values.append(value);
    } else {
        m_values[m_fields.indexOf(name)] = value;
    }
}

QVariant ValuesPipeline::value(const QString& field) const
{
    if (m_eof)
        return {};
    const int i = m_fields.indexOf(fieldName(field));
    return i < 0 ? QVariant() : m_values.at(i);
}

} // namespace report
