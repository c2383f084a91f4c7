// Two workstations take in overlapping seal-number ranges at the same moment: the test binary starts itself
// twice as writer processes on one data folder.
#include "records/core/PlakettenJournal.h"

#include "StockTestUmgebung.h"
#include "platform/db/Error.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QThread>

#include <cstdio>

namespace {

// Marks a process as a writer and carries the data folder. The two variables for the range are
// read only when this one is set.
const char* const DatenVariable = "TARVEX_SCHREIBER_DATEN";

// Checks about every millisecond for up to 20 seconds. False means the other side never created
// the file.
bool warteAufDatei(const QString& pfad)
{
    QDeadlineTimer frist(20000);
    while (!QFile::exists(pfad)) {
        if (frist.hasExpired())
            return false;
        QThread::msleep(1);
    }
    return true;
}

// Opening for writing creates the file; it stays empty because only its existence is the signal.
// The assertion returns from this helper alone, so a caller carries on after a failure.
void dateiAnlegen(const QString& pfad)
{
    QFile datei(pfad);
    ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
}

} // namespace

// The writer's half of the test. It prepares everything, reports that it is ready, waits for the
// common start signal and then prints the outcome for the parent process to read.
TEST(SiegelNummernSchreiber, Schreiberprozess)
{
    const QString daten = qEnvironmentVariable(DatenVariable);
    // In a normal run of all tests the variable is not set, and this test has nothing to do.
    if (daten.isEmpty())
        GTEST_SKIP() << "runs only as a writer process of the two-process test";
    const qint64 von = qEnvironmentVariable("TARVEX_SCHREIBER_VON").toLongLong();
    const qint64 bis = qEnvironmentVariable("TARVEX_SCHREIBER_BIS").toLongLong();

    db::Database db;
    db.Open(daten);
    PlakettenJournal journal(db);
    // Both ends belong to the range, hence the added 1: 5001 to 15000 is 10000 numbers.
    Buchung zugang{"ZU", "RS", int(bis - von + 1), QDate(2026, 2, 3)};
    zugang.neueNummern = NummernbereichEintraege("A", {von, bis}, 6);

    // Reported only after the database is open and the entries are built, so that almost nothing
    // but the booking remains after the signal. The start number keeps the two file names apart.
    dateiAnlegen(daten + QStringLiteral("/bereit%1").arg(von));
    ASSERT_TRUE(warteAufDatei(daten + "/los"));
    // On a busy machine the other booking may hold the data longer than the retries wait: the refused
    // workstation tries again, as its user is asked to.
    for (int versuch = 1;; ++versuch) {
        try {
            const Buchungsergebnis ergebnis = journal.buchen(zugang);
            // The marker lets the parent find this line among the test framework's own output.
            // Only the first line of an error text is printed.
            std::printf("ERGEBNIS:%s\n", ergebnis ? "gespeichert" : qPrintable(ergebnis.fehler.section("\r\n", 0, 0)));
            return;
        } catch (const db::Error& fehler) {
            // Only a locked database leads to another attempt. Other errors, and the tenth lock in
            // a row, are thrown on, which fails this process and shows in its exit code.
            if (!fehler.isLocked() || versuch == 10)
                throw;
        }
    }
}

using ZweiSchreiber = StockDaten;

TEST_F(ZweiSchreiber, UeberlappendeBereicheZugleich)
{
    // The parent gives up its own connection while the writers run and opens it again to count the
    // result.
    m_db.Close();
    // Each range has 10000 numbers, and 5001 to 10000 lies in both, so only one of the two
    // bookings can succeed.
    const QList<Nummernbereich> bereiche{{1, 10000}, {5001, 15000}};
    QList<QProcess*> prozesse;
    for (const Nummernbereich& b : bereiche) {
        auto* p = new QProcess;
        QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
        umgebung.insert(DatenVariable, m_ordner.datenPath());
        umgebung.insert("TARVEX_SCHREIBER_VON", QString::number(b.von));
        umgebung.insert("TARVEX_SCHREIBER_BIS", QString::number(b.bis));
        p->setProcessEnvironment(umgebung);
        // Error output is merged in as well, so a failing writer's messages appear in the parent's
        // failure text.
        p->setProcessChannelMode(QProcess::MergedChannels);
        // The filter limits the child to the writer test; without it the child would run this test
        // too and start further processes.
        p->start(QCoreApplication::applicationFilePath(), {"--gtest_filter=SiegelNummernSchreiber.Schreiberprozess"});
        prozesse << p;
    }
    // The start signal is given only when both writers are ready, so that their bookings really
    // compete.
    for (const Nummernbereich& b : bereiche)
        ASSERT_TRUE(warteAufDatei(m_ordner.datenPath() + QStringLiteral("/bereit%1").arg(b.von)));
    dateiAnlegen(m_ordner.datenPath() + "/los");

    QStringList ergebnisse;
    for (QProcess* p : prozesse) {
        ASSERT_TRUE(p->waitForFinished(60000));
        const QString ausgabe = QString::fromUtf8(p->readAll());
        EXPECT_EQ(p->exitCode(), 0) << ausgabe.toStdString();
        // Takes the text after the marker up to the end of that line. It is empty if the writer
        // never got as far as printing a result.
        ergebnisse << ausgabe.section("ERGEBNIS:", 1).section('\n', 0, 0);
        delete p;
    }
    // Either writer may win, so the results are sorted before they are compared.
    ergebnisse.sort();
    EXPECT_EQ(ergebnisse, (QStringList{"Es sind schon Nummern aus dem gewählten Bereich vorhanden", "gespeichert"}));

    m_db.Open(m_ordner.datenPath());
    // One booking and 10000 numbers are expected whichever writer won. More would mean that the
    // refused one had left part of its data behind.
    EXPECT_EQ(zahl("SELECT COUNT(*) FROM AUPlaketten"), 1);
    EXPECT_EQ(zahl("SELECT COUNT(*) FROM AUSiegelNummern"), 10000);
    // Counts the number and maker pairs that were stored more than once.
    EXPECT_EQ(zahl("SELECT COUNT(*) FROM (SELECT hersteller, nummer FROM AUSiegelNummern "
                   "GROUP BY hersteller, nummer HAVING COUNT(*) > 1)"),
              0);
}
