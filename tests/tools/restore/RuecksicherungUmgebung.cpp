/*
 * Builds the starting point of the restore tests and reads back what a restore made of it. On
 * first use, holen() creates a program folder, backs it up into two archives and then changes it,
 * so that saved and current state can be told apart. SetUp copies that folder for each test, and
 * stand(), dateien() and stagingReste() describe the copy afterwards. AngehalteneRuecksicherung
 * runs a restore in a second process and steers it through its standard input and output.
 */
#include "RuecksicherungUmgebung.h"

#include "frame/Data.h"
#include "frame/Data.h"
#include "platform/core/Clock.h"
#include "frame/core/Einstellungen.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/ini/IniFile.h"
#include "platform/ui/TestPresenter.h"

#include <QDirIterator>
#include <QFile>

#include <sqlite3.h>

namespace {

// The restore writes and flushes many small files and each test builds its program folder anew: on a
// memory-backed folder, where the machine has one, the flushes cost nothing and the tests stay quick.
const bool imSpeicher = [] {
    // Runs during static initialisation, so TMPDIR is set before a test asks Qt for a temporary
    // folder, and processes started by the tests inherit it. Without a writable /dev/shm it stays
    // as it was.
    const QFileInfo speicher(QStringLiteral("/dev/shm"));
    if (speicher.isDir() && speicher.isWritable())
        qputenv("TMPDIR", "/dev/shm");
    return true;
}();

const char* const AUNummer = "UPDATE Firma SET AUNummerBundesland = 'NW', AUNummerHandwerkskammer = '1', "
                             "AUNummerKfzInnung = '23', AUNummerBetrieb = '4567', AUNummerKennziffer = '01'";

// One transaction for all rows spares a commit per row. Each row gets the next day from 1 January
// 2024: i = 60 gives "BN-T 60" on 2024-03-01, year 2024, month 3.
void pruefungenEinfuegen(db::Database& datenbank, int anzahl, const QString& person)
{
    db::Transaction transaktion(datenbank);
    db::Statement insert(datenbank.handle(),
                         QStringLiteral("INSERT INTO AUPruefung (Person, FahrzeugKennzeichen, FahrzeugArt, PruefungDatum, "
                                        "PruefungJahr, PruefungMonat) VALUES (?, ?, 'Otto mit G-Kat', ?, ?, ?)"));
    for (int i = 0; i < anzahl; ++i) {
        const QDate datum = QDate(2024, 1, 1).addDays(i);
        insert.bindAll({person, QStringLiteral("BN-T %1").arg(i), datum, datum.year(), datum.month()});
        insert.execute();
    }
    transaktion.commit();
}

// The first column of each row, joined by "|".
QString abfrage(const QString& datei, const QString& sql)
{
    sqlite3* verbindung = db::openConnection(datei, false);
    QStringList werte;
    {
        // The inner block ends the statement before the connection is closed. Without a row the
        // result is an empty string, which stand() relies on.
        db::Statement s(verbindung, sql);
        while (s.step())
            werte << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s.handle(), 0)));
    }
    sqlite3_close_v2(verbindung);
    return werte.join(QLatin1Char('|'));
}

// Walks over files, so empty folders are not copied. It returns void because ASSERT_TRUE needs
// that; a failure ends the copying and marks the test as failed, but does not leave the caller.
void ordnerKopieren(const QString& quelle, const QString& ziel)
{
    QDirIterator it(quelle, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString datei = it.next();
        const QString kopie = QDir(ziel).filePath(QDir(quelle).relativeFilePath(datei));
        QDir().mkpath(QFileInfo(kopie).path());
        QFile ein(datei);
        QFile aus(kopie);
        ASSERT_TRUE(ein.open(QIODevice::ReadOnly) && aus.open(QIODevice::WriteOnly)) << kopie.toStdString();
        aus.write(ein.readAll());
    }
}

} // namespace

const Ausgangslage& Ausgangslage::holen()
{
    static Ausgangslage lage;
    // The second static makes aufbauen() run exactly once, at the first call. Callers get a const
    // reference, as all tests share this state and work on copies.
    static const bool aufgebaut = (lage.aufbauen(), true);
    Q_UNUSED(aufgebaut);
    return lage;
}

QString Ausgangslage::datenarchiv() const
{
    return m_ablage.filePath(QStringLiteral("Tarvex_NW-1-23-4567-01_.zip"));
}

QString Ausgangslage::dokumentearchiv() const
{
    return m_ablage.filePath(QStringLiteral("TarvexDokumente_NW-1-23-4567-01_.zip"));
}

// The order makes the difference: first the saved state with 300 records, then the backup, then
// the current state with 120 records, another ini value, version and documents. The own row in
// codes.db also comes after the backup, so the archive's Codes lack it.
void Ausgangslage::aufbauen()
{
    Clock::setzeFest(QDateTime(QDate(2026, 3, 5), QTime(9, 0)));
    m_programm.writeFile(QStringLiteral("tarvex.Ini"), "[Test]\r\nStand=gesichert\r\n");
    m_programm.writeFile(QStringLiteral("tarvexim.Ini"), "[Import]\r\nTimer=0\r\n");
    m_programm.writeFile(QStringLiteral("Dokumente/Dokument-1.pdf"), "gesichert 1");
    m_programm.writeFile(QStringLiteral("Dokumente/Dokument-2.pdf"), "gesichert 2");
    {
        ui::TestPresenter presenter;
        TDM dm(m_programm.path());
        dm.DataModuleCreate();
        dm.AUDaten.ExecuteDirect(QString::fromLatin1(AUNummer));
        pruefungenEinfuegen(dm.AUDaten, 300, QStringLiteral("gesichert"));
        QString pfad = m_ablage.path();
        QString zipname;
        EXPECT_TRUE(dm.DatenbestandSichern(pfad, true, zipname, true));
        dm.AUDaten.ExecuteDirect(QStringLiteral("DELETE FROM AUPruefung"));
        pruefungenEinfuegen(dm.AUDaten, 120, QStringLiteral("aktuell"));
    }
    Clock::zuruecksetzen();
    Einstellungen() = GemeinsameEinstellungen();

    m_programm.writeFile(QStringLiteral("tarvex.Ini"), "[Test]\r\nStand=aktuell\r\n");
    m_programm.writeFile(QStringLiteral("Daten/version.dat"), "3.3.0\r\n");
    m_programm.writeFile(QStringLiteral("Dokumente/Dokument-1.pdf"), "aktuell 1");
    m_programm.writeFile(QStringLiteral("Dokumente/Dokument-3.pdf"), "aktuell 3");
    sqlite3* codes = db::openConnection(m_programm.filePath(QStringLiteral("Daten/codes.db")), false);
    db::Statement(codes, QStringLiteral("INSERT INTO Codes (Typ, TextKurz, WertTextLang) VALUES ('Test', 'Stand', 'eigene')"))
        .execute();
    sqlite3_close_v2(codes);
}

// Stops the test if the shared build produced no archives. Some tests call it again after emptying
// the folder.
void RuecksicherungTest::SetUp()
{
    ASSERT_TRUE(QFileInfo::exists(lage().datenarchiv()));
    ASSERT_TRUE(QFileInfo::exists(lage().dokumentearchiv()));
    ordnerKopieren(lage().vorlage(), programm());
}

// Sums up the data as "records|ini value|version|Codes", for example "300
// gesichert|gesichert|3.2.0|Codes der Sicherung".
QString RuecksicherungTest::stand(const QString& Programmordner)
{
    const QDir ordner(Programmordner);
    const QString datenbank = ordner.filePath(QStringLiteral("Daten/tarvex.db"));
    QFile version(ordner.filePath(QStringLiteral("Daten/version.dat")));
    version.open(QIODevice::ReadOnly);
    const bool eigeneCodes = !abfrage(ordner.filePath(QStringLiteral("Daten/codes.db")),
                                      QStringLiteral("SELECT 1 FROM Codes WHERE Typ = 'Test'"))
                                  .isEmpty();
    return QStringList{abfrage(datenbank, QStringLiteral("SELECT count(*) || ' ' || Person FROM AUPruefung "
                                                         "GROUP BY Person ORDER BY Person")),
                       ini::IniFile(ordner.filePath(QStringLiteral("tarvex.Ini"))).readString(u"Test", u"Stand"),
                       QString::fromLatin1(version.readLine().trimmed()),
                       eigeneCodes ? QStringLiteral("eigene Codes") : QStringLiteral("Codes der Sicherung")}
        .join(QLatin1Char('|'));
}

QMap<QString, QByteArray> RuecksicherungTest::dateien(const QString& Ordner)
{
    QMap<QString, QByteArray> inhalt;
    QDirIterator it(Ordner, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString datei = it.next();
        if (datei.endsWith(QLatin1String(".lck")))
            continue;
        QFile f(datei);
        f.open(QIODevice::ReadOnly);
        inhalt.insert(QDir(Ordner).relativeFilePath(datei), f.readAll());
    }
    return inhalt;
}

QStringList RuecksicherungTest::stagingReste() const
{
    QStringList reste;
    // The staging names begin with a dot, so QDir::Hidden is needed to see them on Unix. A missing
    // folder yields no names.
    for (const QString& ordner : {daten(), m_ordner.filePath(QStringLiteral("Dokumente"))}) {
        for (const QString& name : QDir(ordner).entryList({QStringLiteral(".Ruecksicherung-*")},
                                                           QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot))
            reste << name;
    }
    return reste;
}

AngehalteneRuecksicherung::AngehalteneRuecksicherung(const QString& programm, const QString& archiv, const QString& vor)
{
    QStringList argumente{programm, archiv, QStringLiteral("anhalten")};
    if (!vor.isEmpty())
        argumente << vor;
    m_lauf.start(QStringLiteral(RUECKSICHERUNG_LAUF), argumente);
}

AngehalteneRuecksicherung::~AngehalteneRuecksicherung()
{
    toeten();
}

// Waits up to 60 s for each new piece of output until a line is complete. Any line but
// "angehalten" gives false and is kept for ausgabe(); so does an end without a line.
bool AngehalteneRuecksicherung::angehalten()
{
    while (!m_lauf.canReadLine()) {
        if (!m_lauf.waitForReadyRead(60000))
            return false;
    }
    const QByteArray zeile = m_lauf.readLine();
    if (zeile == "angehalten\n")
        return true;
    m_ausgabe += zeile;
    return false;
}

// The line break is what the halted process waits for. A crash gives -1 instead of an exit code.
int AngehalteneRuecksicherung::fortsetzen()
{
    m_lauf.write("\n");
    m_lauf.waitForBytesWritten();
    m_lauf.waitForFinished(60000);
    return m_lauf.exitStatus() == QProcess::NormalExit ? m_lauf.exitCode() : -1;
}

// Waits for the end, so that locks of the process are released on return.
void AngehalteneRuecksicherung::toeten()
{
    if (m_lauf.state() != QProcess::NotRunning) {
        m_lauf.kill();
        m_lauf.waitForFinished();
    }
}

QString AngehalteneRuecksicherung::ausgabe()
{
    // Collected as bytes and decoded together, so a character split between two reads stays whole.
    m_ausgabe += m_lauf.readAllStandardOutput();
    return QString::fromUtf8(m_ausgabe);
}
