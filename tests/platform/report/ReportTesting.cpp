#include "ReportTesting.h"

#include <QDir>
#include <QFile>
#include <QProcess>

namespace reporttest {

QString fixture(const QString& name)
{
    return QStringLiteral(TARVEX_FIXTURES_DIR "/report/") + name;
}

QString writeTemplate(const QString& folder, const QString& name, const QString& xml)
{
    const QString path = QDir(folder).filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(xml.toUtf8());
    return path;
}

QStringList pdfPages(const QString& pdfPath)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdfPath, QStringLiteral("-")});
    process.waitForFinished(30000);
    QStringList pages = QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    for (QString& page : pages)
        page = page.simplified();
    return pages;
}

QStringList textsOf(const report::Document& document, int page)
{
    QStringList texts;
    for (const auto* text : commandsOf<report::DrawText>(document, page))
        texts << text->text();
    return texts;
}

const report::DrawText* findText(const report::Document& document, int page, const QString& text)
{
    for (const auto* command : commandsOf<report::DrawText>(document, page))
        if (command->text() == text)
            return command;
    return nullptr;
}

} // namespace reporttest
