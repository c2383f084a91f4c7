// Reports over the database: a pipeline per query, master and detail over two queries.
#include "ReportTesting.h"

#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/db/Installation.h"
#include "platform/db/Query.h"
#include "platform/report/DataSetPipeline.h"
#include "platform/report/PrintJob.h"
#include "platform/report/Report.h"
#include "platform/report/ReportError.h"
#include "support/TempProgramDir.h"

#include <gtest/gtest.h>

using namespace report;

namespace {

// Gives each test a database of its own in a temporary program folder, so rows inserted by one
// test do not reach another. Queries opened on it are wrapped in pipelines and handed to a report,
// whose PDF text, page count or error is then checked. The members are destroyed in reverse order,
// so the database goes while m_program still exists.
class DbReport : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The folder has to be created from the SQL scripts first; Open() then gets the same path.
        db::createDataFolder(m_program.datenPath(), QStringLiteral(TARVEX_INSTALL_DIR "/sql"));
        database.Open(m_program.datenPath());
    }

    TempProgramDir m_program;
    db::Database database;
};

} // namespace

TEST_F(DbReport, MasterAndDetailOverTwoQueries)
{
    // Two vehicles with two undeleted records of seal year 2012 each; a third record of WDB3 is deleted,
    // WVW2 has only one, and WVW1's record of 2011 belongs to another year.
    database.ExecuteDirect(QStringLiteral(
        "INSERT INTO AUPruefung (FahrzeugIdentNr, FahrzeugKennzeichen, PlaketteJahr, PruefungDatum, PruefungGeloescht) "
        "VALUES ('WVW1', 'B-AB 1', 2012, '2012-03-01', 0), ('WVW1', 'B-AB 2', 2012, '2012-01-15', NULL), "
        "('WVW2', 'M-XY 9', 2012, '2012-02-02', 0), ('WDB3', 'HH-Ö 3', 2012, '2012-05-05', 0), "
        "('WDB3', 'HH-Ö 4', 2012, '2012-04-04', 1), ('WDB3', 'HH-Ü 5', 2012, '2012-06-06', 0), "
        "('WVW1', 'B-AB 0', 2011, '2011-12-01', 0)"));
    // IS NOT TRUE also keeps the NULL record. WVW1 therefore counts 2 for 2012, WDB3 counts 2 of
    // its 3, and WVW2 with 1 falls to HAVING.
    db::Query gruppen(database, QStringLiteral(
                                    "SELECT PlaketteJahr, FahrzeugIdentNr, COUNT(*) AS anz FROM AUPruefung "
                                    "WHERE PlaketteJahr = :Jahr AND PruefungGeloescht IS NOT TRUE "
                                    "GROUP BY PlaketteJahr, FahrzeugIdentNr HAVING COUNT(*) > 1 ORDER BY FahrzeugIdentNr"));
    gruppen.ParamByName(QStringLiteral("Jahr")).SetAsInteger(2012);
    db::DataSource gruppenQuelle(&gruppen);
    // The test sets neither parameter. Both bear the names of columns of the master query, whose
    // current row supplies them through the master source. The order by date puts B-AB 2 before
    // B-AB 1, against the order of insertion.
    db::Query daten(database, QStringLiteral("SELECT * FROM AUPruefung WHERE FahrzeugIdentNr = :FahrzeugIdentNr "
                                             "AND PlaketteJahr = :PlaketteJahr AND PruefungGeloescht IS NOT TRUE "
                                             "ORDER BY PruefungDatum"));
    daten.SetMasterSource(&gruppenQuelle);

    DataSetPipeline gruppenPipeline(QStringLiteral("Gruppen"), gruppen);
    DataSetPipeline datenPipeline(QStringLiteral("Daten"), daten);
    ValuesPipeline variablen(QStringLiteral("Variablen"));
    variablen.setValue(QStringLiteral("Siegeljahr"), 2012);
    Report report(reporttest::fixture(QStringLiteral("Fahrzeuguebersicht.rtm")));
    report.addPipeline(gruppenPipeline);
    report.addPipeline(datenPipeline);
    report.addPipeline(variablen);
    report.loadTemplate();

    PrintJob job;
    job.add(report.generate());
    const QString pdf = m_program.filePath(QStringLiteral("uebersicht.pdf"));
    job.writePdf(pdf);
    EXPECT_EQ(reporttest::pdfPages(pdf),
              QStringList({"Fahrzeuge mit mehrfach vergebenen Siegeln 2012 "
                           "Ident.-Nr. WDB3 2 05.05.2012 HH-Ö 3 06.06.2012 HH-Ü 5 "
                           "Ident.-Nr. WVW1 2 15.01.2012 B-AB 2 01.03.2012 B-AB 1 Seite 1 von 1"}));

    // Closing the master makes the next generate() run it again with the new year. The report
    // itself is used again without reloading its template.
    gruppen.ParamByName(QStringLiteral("Jahr")).SetAsInteger(2013);
    gruppen.Close();
    EXPECT_EQ(report.generate()->pageCount(), 0) << "a year without such vehicles prints nothing";
}

TEST_F(DbReport, DatabaseErrorsReachTheReportAsReportErrors)
{
    // Creating the query and loading the template must pass without an exception; the unknown
    // column has to surface in generate(), and as a ReportError.
    db::Query kaputt(database, QStringLiteral("SELECT Unbekannt FROM AUPruefung"));
    DataSetPipeline pipeline(QStringLiteral("Daten"), kaputt);
    Report report(reporttest::writeTemplate(m_program.path(), QStringLiteral("Kaputt.rtm"),
                                            QStringLiteral(R"(<report pipeline="Daten"><detail height="5"/></report>)")));
    report.addPipeline(pipeline);
    report.loadTemplate();
    EXPECT_THROW(report.generate(), ReportError);
}
