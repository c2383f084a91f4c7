#pragma once

#include "platform/report/Document.h"
#include "platform/report/Pipeline.h"
#include "platform/report/Template.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace report {

// The path of a report's template: the folder "Reports" in the program folder.
QString templatePath(const QString& programDir, const QString& templateName);

// A report: its template file and the pipelines the program offers it. The template is read anew
// by every loadTemplate(), so nothing of a template is kept between prints.
class Report
{
public:
    Report() = default;
    explicit Report(QString templateFile) : m_templateFile(std::move(templateFile)) {}

    const QString& templateFile() const { return m_templateFile; }
    void setTemplateFile(const QString& path) { m_templateFile = path; }

    // Throws ReportError when the file is missing, unreadable or malformed.
    void loadTemplate();
    bool hasTemplate() const { return m_template != nullptr; }
    const Template& loadedTemplate() const;

    // Pipelines stay the program's; they must outlive the report's use.
    void addPipeline(Pipeline& pipeline);
    // The time the date and time variables print; the clock's "now" at generation when not set.
    void setPrintTime(const QDateTime& time) { m_printTime = time; }

    // Lays the report out. Throws ReportError for a name the program does not offer.
    std::shared_ptr<const Document> generate() const;
    // Lays out another template (one being edited) with this report's pipelines.
    std::shared_ptr<const Document> generate(const Template& t) const;
    // Every pipeline the report can read: its own, then the global ones it does not hide.
    QList<Pipeline*> pipelines() const;

    // Pipelines every report sees, such as the main window's "GlobaleVariablen".
    static void addGlobalPipeline(Pipeline& pipeline);
    static void removeGlobalPipeline(Pipeline& pipeline);

private:
    Pipeline* pipeline(const QString& name) const;

    QString m_templateFile;
    std::shared_ptr<const Template> m_template;
    QList<Pipeline*> m_pipelines;
    std::optional<QDateTime> m_printTime;
};

} // namespace report
