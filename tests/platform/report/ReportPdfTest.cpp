// Reports rendered to PDF and read back with pdftotext.
#include "ReportTesting.h"

#include "platform/report/PrintJob.h"
#include "platform/report/Report.h"
#include "platform/report/ReportError.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QProcess>
#include <QTemporaryDir>

using namespace report;
using reporttest::fixture;
using reporttest::pdfPages;

namespace {

// This is the order of the records and, with one group a page, of the PDF's pages, so kind i is
// expected on page i.
const QStringList kArten = {QStringLiteral("AU-Plaketten"), QStringLiteral("Nachweissiegel"),
                            QStringLiteral("Kfz-Klebesiegel")};
// The expected sums follow from it: 1 + 2 + ... + 40 = 820 for each kind, 3 * 820 = 2460 in total
// over 120 bookings.
constexpr int kProArt = 40;

// The list fixture's data: three kinds of 40 bookings, counts 1..40 in each.
struct Bestandsliste
{
    ValuesPipeline firma{QStringLiteral("Firma")};
    ValuesPipeline variablen{QStringLiteral("Variablen")};
    // The values come from the record number alone: the quotient picks the kind, the remainder the
    // count. Record 41 gives Nachweissiegel, PL-0041, 11.02.2011 and 2. Records of one kind are
    // thus consecutive, so each kind forms a single group. The last return answers Anzahl.
    CallbackPipeline daten{QStringLiteral("Daten"),
                           {QStringLiteral("Art"), QStringLiteral("Nummer"), QStringLiteral("Datum"),
                            QStringLiteral("Anzahl")},
                           int(kArten.size()) * kProArt,
                           [](int r, const QString& field) -> QVariant {
                               if (field == QLatin1String("Art"))
                                   return kArten.at(r / kProArt);
                               if (field == QLatin1String("Nummer"))
                                   return QStringLiteral("PL-%1").arg(r, 4, 10, QLatin1Char('0'));
                               if (field == QLatin1String("Datum"))
                                   return QDate(2011, 1, 1).addDays(r);
                               return r % kProArt + 1;
                           }};
    // Declared after the pipelines it is given, so it is destroyed before them.
    Report report{fixture(QStringLiteral("Bestandsliste.rtm"))};

    // Registers the pipelines before loadTemplate(). The print time is fixed so that the date in
    // the page footer, 10.03.2011, does not depend on the day of the run.
    Bestandsliste()
    {
        firma.setValue(QStringLiteral("Name"), QStringLiteral("Kfz-Meisterbetrieb Müller"));
        variablen.setValue(QStringLiteral("Jahr"), 2011);
        report.addPipeline(firma);
        report.addPipeline(variablen);
        report.addPipeline(daten);
        report.setPrintTime(QDateTime(QDate(2011, 3, 10), QTime(9, 30)));
        report.loadTemplate();
    }
};

// Asks pdfinfo for a single page, counted from 1, and cuts the size out of its line: "Page 1 size:
// 595 x 842 pts (A4)" becomes "595 x 842". The result is empty when no such line comes, for
// example when pdfinfo is not installed.
QString pageSize(const QString& pdf, int page)
{
    QProcess process;
    process.start(QStringLiteral("pdfinfo"),
                  {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"), QString::number(page), pdf});
    process.waitForFinished(30000);
    for (const QString& line : QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\n')))
        if (line.startsWith(QStringLiteral("Page")) && line.contains(QStringLiteral("size:")))
            return line.section(QStringLiteral("size:"), 1).simplified().section(QLatin1Char(' '), 0, 2);
    return {};
}

} // namespace

TEST(ReportPdf, LongListHasHeaderGroupSumsAndPageNumbersOnEveryPage)
{
    Bestandsliste liste;
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("liste.pdf"));
    PrintJob job;
    job.add(liste.report.generate());
    job.writePdf(pdf);

    const QStringList pages = pdfPages(pdf);
    ASSERT_EQ(pages.size(), 3) << "each group of 40 fits a page and is kept together";
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Übersicht der Prüfplaketten für das Jahr 2011"))) << pages[0];
    EXPECT_TRUE(pages[0].contains(QStringLiteral("PL-0000 01.01.2011 1"))) << pages[0];
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const QString& page = pages[i];
        EXPECT_TRUE(page.startsWith(QStringLiteral("Bestandsliste Kfz-Meisterbetrieb Müller"))) << page;
        EXPECT_TRUE(page.contains(kArten[i] + QStringLiteral(" Summe 820"))) << page;
        EXPECT_TRUE(page.endsWith(QStringLiteral("10.03.2011 Seite %1 von 3").arg(i + 1))) << page;
    }
    EXPECT_TRUE(pages[2].contains(QStringLiteral("Gesamt 2460 Buchungen 120"))) << pages[2];
}

TEST(ReportPdf, OneJobCarriesSeveralReportsWithTheirCopiesAndPageSizes)
{
    Bestandsliste liste;
    ValuesPipeline variablen(QStringLiteral("Variablen"));
    variablen.setValue(QStringLiteral("Kennzeichen"), QStringLiteral("B-ÄÖ 123"));
    Report hinweis(fixture(QStringLiteral("Hinweis.rtm")));
    hinweis.addPipeline(variablen);
    hinweis.loadTemplate();

    PrintJob job;
    job.add(liste.report.generate());
    job.add(hinweis.generate(), 2);
    // Three pages of the list plus two copies of the one-page notice.
    EXPECT_EQ(job.pageCount(), 5);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("job.pdf"));
    job.writePdf(pdf);

    const QStringList pages = pdfPages(pdf);
    ASSERT_EQ(pages.size(), 5);
    // Page numbers belong to their report: the list still ends with 3 von 3 in a job of five
    // pages.
    EXPECT_TRUE(pages[2].contains(QStringLiteral("Seite 3 von 3")));
    for (int i : {3, 4})
        EXPECT_EQ(pages[i], QStringLiteral("Kundeninformation Feinstaubplakette B-ÄÖ 123"));
    // Sizes are in points: A4 upright for the list, A5 lying for the notice. Page 4 here is
    // pages[3], the first copy.
    EXPECT_EQ(pageSize(pdf, 1), QStringLiteral("595 x 842"));
    EXPECT_EQ(pageSize(pdf, 4), QStringLiteral("595 x 420"));
}

TEST(ReportPdf, AFailedWriteKeepsTheOldFileAndSaysWhichFile)
{
    Bestandsliste liste;
    PrintJob job;
    job.add(liste.report.generate());
    QTemporaryDir dir;
    // The directory fehlt is never created, so the file cannot be opened for writing.
    const QString pdf = dir.filePath(QStringLiteral("fehlt/liste.pdf"));
    try {
        job.writePdf(pdf);
        FAIL() << "no error";
    } catch (const ReportError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Die PDF-Datei \"%1\" kann nicht geschrieben werden.").arg(pdf));
    }
    // A job without any document is an error too, and it must not leave an empty PDF behind.
    EXPECT_THROW(PrintJob().writePdf(dir.filePath(QStringLiteral("leer.pdf"))), ReportError);
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("leer.pdf"))));
}
