/*
 * Supplies the report tests with template files, lookups in generated pages, a line diff and
 * rendered pages. The text lookups walk the draw commands of one kind on a page, so a test can
 * check its texts without painting it. The constructor at the end copies the list template into a
 * temporary program folder and gives the report two value pipelines and 120 computed records.
 */
#include "ReportTesting.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QPainter>

#include <vector>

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

QByteArray contents(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

std::pair<QStringList, QStringList> changedLines(const QByteArray& before, const QByteArray& after)
{
    const QStringList a = QString::fromUtf8(before).split(QLatin1Char('\n'));
    const QStringList b = QString::fromUtf8(after).split(QLatin1Char('\n'));
    // Longest common subsequence of lines, from the end.
    std::vector<std::vector<int>> common(a.size() + 1, std::vector<int>(b.size() + 1, 0));
    // common[i][j] counts the lines shared by a from i on and b from j on. The extra last row and
    // column stay 0 for a text that is used up, so i + 1 and j + 1 are valid indexes.
    for (qsizetype i = a.size(); i-- > 0;)
        for (qsizetype j = b.size(); j-- > 0;)
            common[i][j] = a[i] == b[j] ? common[i + 1][j + 1] + 1 : std::max(common[i + 1][j], common[i][j + 1]);
    QStringList removed, added;
    qsizetype i = 0, j = 0;
    // A tie takes the line of b first: from "x" to "y" both neighbours are 0, so y is added before
    // x is removed. The size checks come before the table is read and keep its indexes in range.
    while (i < a.size() || j < b.size()) {
        if (i < a.size() && j < b.size() && a[i] == b[j]) {
            ++i;
            ++j;
        } else if (j < b.size() && (i == a.size() || common[i][j + 1] >= common[i + 1][j])) {
            added << b[j++];
        } else {
            removed << a[i++];
        }
    }
    return {removed, added};
}

QList<QImage> pageImages(const report::Document& document)
{
    constexpr double kDotsPerMm = 50 / 25.4;
    const QSizeF paper = document.pageSetup().paperMm() * kDotsPerMm;
    QList<QImage> images;
    for (int i = 0; i < document.pageCount(); ++i) {
        QImage image(paper.toSize(), QImage::Format_RGB32);
        image.setDotsPerMeterX(qRound(kDotsPerMm * 1000));
        image.setDotsPerMeterY(qRound(kDotsPerMm * 1000));
        // A new QImage holds uninitialised pixels, which could make equal pages compare as
        // different.
        image.fill(Qt::white);
        QPainter painter(&image);
        document.paintPage(painter, i);
        painter.end();
        images << image;
    }
    return images;
}

// The path for report comes from m_program, so m_program has to stay declared before it.
BestandslisteProgramm::BestandslisteProgramm()
    : daten(QStringLiteral("Daten"),
            {QStringLiteral("Art"), QStringLiteral("Nummer"), QStringLiteral("Datum"), QStringLiteral("Anzahl")}, 120,
            [](int r, const QString& field) -> QVariant {
                // Record 39 is still in "Art 0" and record 40 starts "Art 1", so the 120 records
                // form three groups.
                if (field == QLatin1String("Art"))
                    return QStringLiteral("Art %1").arg(r / 40);
                if (field == QLatin1String("Datum"))
                    return QDate(2011, 1, 1);
                // Nummer and Anzahl are both the record's index, 0 to 119, so Anzahl sums to 7140.
                return r;
            }),
      report(vorlage(QStringLiteral("Bestandsliste.rtm")))
{
    QFile source(fixture(QStringLiteral("Bestandsliste.rtm")));
    source.open(QIODevice::ReadOnly);
    m_program.writeFile(QStringLiteral("Reports/Bestandsliste.rtm"), source.readAll());
    firma.setValue(QStringLiteral("Name"), QStringLiteral("Kfz-Meisterbetrieb Müller"));
    variablen.setValue(QStringLiteral("Jahr"), 2011);
    report.addPipeline(firma);
    report.addPipeline(variablen);
    report.addPipeline(daten);
}

} // namespace reporttest
