/*
 * Combines a report's template and pipelines and hands them to generateDocument() as a layout, a
 * lookup by name and one print time. loadTemplate() has to succeed before generate() without
 * arguments, while generate(t) needs no loaded template. Names are compared without regard to
 * case, and the report's own pipelines are searched before a list shared by all reports.
 */
#include "platform/report/Report.h"

#include "platform/core/Clock.h"
#include "platform/report/Generator.h"
#include "platform/report/ReportError.h"
#include "platform/report/TemplateReader.h"

#include <QDir>

namespace report {

namespace {

QList<Pipeline*>& globalPipelines()
{
    // Created on the first call, so a pipeline can be registered even while other static objects
    // are still being constructed.
    static QList<Pipeline*> pipelines;
    return pipelines;
}

Pipeline* findByName(const QList<Pipeline*>& pipelines, const QString& name)
{
    for (Pipeline* p : pipelines)
        if (p->name().compare(name, Qt::CaseInsensitive) == 0)
            return p;
    return nullptr;
}

} // namespace

QString templatePath(const QString& programDir, const QString& templateName)
{
    return QDir(programDir).filePath(QStringLiteral("Reports/") + templateName);
}

void Report::loadTemplate()
{
    // Dropped first, so that when readTemplate() throws, hasTemplate() answers false and no older
    // template gets printed.
    m_template.reset();
    m_template = std::make_shared<const Template>(readTemplate(m_templateFile));
}

const Template& Report::loadedTemplate() const
{
    if (!m_template)
        throw ReportError(QStringLiteral("Die Berichtsvorlage \"%1\" ist nicht geladen.")
                              .arg(QDir::toNativeSeparators(m_templateFile)));
    return *m_template;
}

void Report::addPipeline(Pipeline& pipeline)
{
    m_pipelines.append(&pipeline);
}

Pipeline* Report::pipeline(const QString& name) const
{
    if (Pipeline* own = findByName(m_pipelines, name))
        return own;
    return findByName(globalPipelines(), name);
}

std::shared_ptr<const Document> Report::generate() const
{
    return generate(loadedTemplate());
}

std::shared_ptr<const Document> Report::generate(const Template& t) const
{
    return generateDocument(t, [this](const QString& name) { return pipeline(name); },
                            m_printTime.value_or(Clock::jetzt()));
}

QList<Pipeline*> Report::pipelines() const
{
    QList<Pipeline*> all;
    // Own pipelines come first, so a global one of the same name is left out, matching what
    // pipeline() finds.
    for (Pipeline* p : m_pipelines + globalPipelines())
        if (findByName(all, p->name()) == nullptr)
            all.append(p);
    return all;
}

void Report::addGlobalPipeline(Pipeline& pipeline)
{
    // Adding a pipeline again has no effect.
    if (!globalPipelines().contains(&pipeline))
        globalPipelines().append(&pipeline);
}

void Report::removeGlobalPipeline(Pipeline& pipeline)
{
    globalPipelines().removeAll(&pipeline);
}

} // namespace report
