/*
 * Restores backup archives into a throwaway program folder and compares its files and records
 * before and after. The helpers at the top read the good data archive into a list of entries,
 * which a test changes and packs into an archive of its own. Each restore then takes the same
 * path: a Ruecksicherung is built on programm(), ArchivOeffnen has to succeed, Ausfuehren does the
 * work, and stand(), dateien() and stagingReste() show what became of the folder. Some tests with
 * several cases rebuild the folder in between, others depend on what the case before left.
 */
#include "RuecksicherungUmgebung.h"

#include "platform/zip/ZipTestFiles.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Installation.h"
#include "platform/db/Statement.h"
#include "platform/db/Table.h"
#include "platform/db/TableLocks.h"
#include "platform/zip/Reader.h"
#include "platform/zip/Writer.h"
#include "tools/restore/core/Ruecksicherung.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <chrono>
#include <ctime>
#include <limits>
#include <random>
#include <thread>

namespace {

using Ergebnis = Ruecksicherung::Ergebnis;

// The entries of the good data archive, to build other archives from.
std::vector<ziptest::RawEntry> guteEintraege()
{
    archive::Reader reader(Ausgangslage::holen().datenarchiv());
    std::vector<ziptest::RawEntry> eintraege;
    if (!reader.open())
        return eintraege;
    for (const archive::Entry& e : reader.entries())
        eintraege.push_back({e.name.toUtf8(), reader.read(e.name).value_or(QByteArray())});
    return eintraege;
}

// Returns a reference into the vector, so an assignment to the result changes the entry itself.
// Use it before adding entries: a push_back that makes the vector grow leaves it dangling. Letter
// case counts: "tarvex.db" does not find "TARVEX.DB".
QByteArray& inhalt(std::vector<ziptest::RawEntry>& eintraege, const char* name)
{
    for (ziptest::RawEntry& e : eintraege) {
        if (e.name == name)
            return e.data;
    }
    ADD_FAILURE() << "no entry " << name;
    return eintraege.front().data;
}

QByteArray datenbankOhneAUPruefung(const QString& ordner)
{
    const QString datei = QDir(ordner).filePath(QStringLiteral("leer.db"));
    sqlite3* db = db::openConnection(datei, true);
    db::Statement(db, QStringLiteral("CREATE TABLE Firma (ID INTEGER PRIMARY KEY, Name TEXT)")).execute();
    sqlite3_close_v2(db);
    QFile f(datei);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// The good archive's database after the SQL; for a file of tests/fixtures/upgrade (a name ending with ".sql"), a
// database of the installation brought into an older shape by it.
QByteArray datenbankMit(const QString& ordner, const QString& sql)
{
    const QString datei = QDir(ordner).filePath(QStringLiteral("geaendert.db"));
    // QFile::rename does not replace an existing file, and a test may call this function several
    // times with one folder, so the result of the previous call has to go first.
    QFile::remove(datei);
    QString text = sql;
    if (sql.endsWith(QLatin1String(".sql"))) {
        const QString installation = QDir(ordner).filePath(QStringLiteral("Installation"));
        QDir(installation).removeRecursively();
        db::createDataFolder(installation, QStringLiteral(TARVEX_INSTALL_DIR "/sql"));
        QFile::rename(QDir(installation).filePath(QStringLiteral("tarvex.db")), datei);
        text = QString::fromUtf8(ziptest::readFile(QStringLiteral(TARVEX_FIXTURES_DIR "/upgrade/") + sql));
    } else {
        auto eintraege = guteEintraege();
        ziptest::writeFile(datei, inhalt(eintraege, "tarvex.db"));
    }
    sqlite3* db = db::openConnection(datei, false);
    char* fehler = nullptr;
    // sqlite3_exec runs the statements of the text in turn and stops at the first that fails, with
    // the message in fehler. After success fehler is still null, which sqlite3_free accepts.
    EXPECT_EQ(sqlite3_exec(db, text.toUtf8().constData(), nullptr, nullptr, &fehler), SQLITE_OK) << fehler;
    sqlite3_free(fehler);
    sqlite3_close_v2(db);
    return ziptest::readFile(datei);
}

std::vector<ziptest::RawEntry> mitDatenbank(const QByteArray& datenbank)
{
    auto eintraege = guteEintraege();
    inhalt(eintraege, "tarvex.db") = datenbank;
    return eintraege;
}

TEST_F(RuecksicherungTest, DataArchiveBringsBackTheDataAsAtTheBackupAndKeepsTheInstalledCodes)
{
    ASSERT_EQ(stand(programm()), aktuell());

    Ruecksicherung ruecksicherung(programm());
    ASSERT_TRUE(ruecksicherung.ArchivOeffnen(lage().datenarchiv())) << ruecksicherung.Fehlertext().toStdString();
    EXPECT_EQ(ruecksicherung.Art(), Archivart::Daten);
    QList<int> prozente;
    bool gehalten = true;
    ruecksicherung.FortschrittMelden([&](int prozent) {
        prozente << prozent;
        // While the restore runs, no other program gets a table.
        for (const char* tabelle : {"AUPruefung", "Codes"}) {
            try {
                // Success is the wrong outcome here: a lock obtained means that the restore left
                // the table free. An error counts as held just when isLocked() says so, and the &&
                // keeps a later table from hiding an earlier miss.
                db::TableLocks(daten(), QString::fromLatin1(tabelle)).acquireUse(true);
                gehalten = false;
            } catch (const db::Error& e) {
                gehalten = gehalten && e.isLocked();
            }
        }
    });
    ASSERT_EQ(ruecksicherung.Ausfuehren(), Ergebnis::Erfolgreich) << ruecksicherung.Fehlertext().toStdString();

    EXPECT_EQ(stand(programm()), gesichert());
    // gehalten starts as true and would stay so without a single report; the check on prozente
    // below shows that the callback ran.
    EXPECT_TRUE(gehalten);
    ASSERT_FALSE(prozente.isEmpty());
    EXPECT_TRUE(std::is_sorted(prozente.begin(), prozente.end()));
    EXPECT_EQ(prozente.last(), 100);
    // The ini files of the archive belong in the program folder, where stand() reads tarvex.Ini,
    // not beside the database. QDir name filters ignore letter case, so "*.ini" would also find
    // "tarvex.Ini".
    EXPECT_TRUE(QDir(daten()).entryList({QStringLiteral("*.ini")}, QDir::Files).isEmpty());
    EXPECT_TRUE(stagingReste().isEmpty());
    EXPECT_EQ(dateien(programm()).value(QStringLiteral("Dokumente/Dokument-1.pdf")), "aktuell 1");

    db::Database datenbank;
    datenbank.Open(daten());
    datenbank.RepairTable(QStringLiteral("AUPruefung"), false);
    db::Table firma(datenbank, QStringLiteral("Firma"));
    firma.Open();
    EXPECT_EQ(firma.FieldByName(QStringLiteral("AUNummerBetrieb")).AsString(), QStringLiteral("4567"));
}

// Both rounds share one program folder and their order matters: the first needs Dokument-3.pdf,
// which the backup lacks, and the second deletes the whole folder. So the first expects three
// files, two from the backup and Dokument-3.pdf untouched, the second just the two from the
// backup.
TEST_F(RuecksicherungTest, DocumentsArchiveGoesIntoDokumenteEvenWhenTheFolderIsMissing)
{
    for (const bool ohneOrdner : {false, true}) {
        SCOPED_TRACE(ohneOrdner);
        const QDir dokumente(QDir(programm()).filePath(QStringLiteral("Dokumente")));
        if (ohneOrdner)
            QDir(dokumente).removeRecursively();
        Ruecksicherung ruecksicherung(programm());
        ASSERT_TRUE(ruecksicherung.ArchivOeffnen(lage().dokumentearchiv()));
        EXPECT_EQ(ruecksicherung.Art(), Archivart::Dokumente);
        ASSERT_EQ(ruecksicherung.Ausfuehren(), Ergebnis::Erfolgreich) << ruecksicherung.Fehlertext().toStdString();

        QMap<QString, QByteArray> erwartet{{QStringLiteral("Dokument-1.pdf"), "gesichert 1"},
                                           {QStringLiteral("Dokument-2.pdf"), "gesichert 2"}};
        if (!ohneOrdner)
            erwartet.insert(QStringLiteral("Dokument-3.pdf"), "aktuell 3");
        EXPECT_EQ(dateien(dokumente.path()), erwartet);
        EXPECT_EQ(stand(programm()), aktuell());
        EXPECT_TRUE(stagingReste().isEmpty());
    }
}

// Every archive that cannot be restored whole is refused before the data changes: the folders stay byte for
// byte as they were, and no staging folder stays behind.
TEST_F(RuecksicherungTest, RefusedArchivesChangeNothing)
{
    QTemporaryDir ablage;
    // Each call needs a name of its own: the archives are written while the table is built but
    // opened later in the loop, so a name used twice would give both cases the last content.
    const auto archiv = [&ablage](const char* name, std::vector<ziptest::RawEntry> eintraege) {
        const QString pfad = ablage.filePath(QString::fromLatin1(name));
        ziptest::writeRawArchive(pfad, eintraege);
        return pfad;
    };
    const auto mit = [](ziptest::RawEntry zusatz) {
        auto eintraege = guteEintraege();
        eintraege.push_back(std::move(zusatz));
        return eintraege;
    };

    auto beschaedigt = guteEintraege();
    QByteArray& seiten = inhalt(beschaedigt, "tarvex.db");
    // Overwrites 8192 bytes from the middle of the file on. The start with the SQLite header stays
    // intact, so the file still looks like a database and the damage shows when its pages are
    // read.
    seiten.replace(seiten.size() / 2, 8192, QByteArray(8192, '\xff'));
    auto keineDatenbank = guteEintraege();
    inhalt(keineDatenbank, "tarvex.db") = "kein Datenbankinhalt";
    auto ohneAUPruefung = guteEintraege();
    inhalt(ohneAUPruefung, "tarvex.db") = datenbankOhneAUPruefung(ablage.path());
    auto fremd = mitDatenbank(QByteArray());
    {
        const QString datei = ablage.filePath(QStringLiteral("fremd.db"));
        sqlite3* db = db::openConnection(datei, true);
        // A foreign database that does have an AUPruefung table, even with a row in it: that alone
        // must not be enough, so the other tables and the fields have to be checked too.
        sqlite3_exec(db, "CREATE TABLE AUPruefung (x); CREATE TABLE Kunden (Name TEXT); INSERT INTO AUPruefung VALUES (1)",
                     nullptr, nullptr, nullptr);
        sqlite3_close_v2(db);
        inhalt(fremd, "tarvex.db") = ziptest::readFile(datei);
    }
    const auto ohneFirma = mitDatenbank(datenbankMit(ablage.path(), QStringLiteral("DROP TABLE Firma")));
    const auto ohneFeld =
        mitDatenbank(datenbankMit(ablage.path(), QStringLiteral("ALTER TABLE Geraete DROP COLUMN InventarNr")));
    auto vieleIni = guteEintraege();
    for (int i = 0; i < 100000; ++i)
        vieleIni.push_back({QByteArray("datei") + QByteArray::number(i) + ".ini", "x"});
    auto ohneDatenbank = guteEintraege();
    std::erase_if(ohneDatenbank, [](const ziptest::RawEntry& e) { return e.name == "tarvex.db"; });

    const QString verschluesselt = ablage.filePath(QStringLiteral("verschluesselt.zip"));
    {
        archive::Writer writer(verschluesselt);
        writer.setPassword("geheim");
        for (const ziptest::RawEntry& e : guteEintraege())
            writer.addData(QString::fromUtf8(e.name), e.data);
        ASSERT_TRUE(writer.write(archive::Writer::Mode::Create));
    }
    // Two kinds of wrong size: 4096 bytes for tarvex.db are refused for not matching the data, two
    // billion bytes for version.dat for being implausible in themselves.
    const QString falscheGroesse = archiv("falsche_groesse.zip", guteEintraege());
    ziptest::declareSize(falscheGroesse, "tarvex.db", 4096);
    const QString bombe = archiv("bombe.zip", guteEintraege());
    ziptest::declareSize(bombe, "version.dat", 2000000000u);
    // Zeros pack at about 1030 to 1, just below the ratio an archive may declare.
    auto nullen = mit({"Nullen.dat", QByteArray(8 << 20, '\0')});
    auto zweimalIni = mit({"TARVEX.INI", "[Test]\r\nStand=fremd\r\n"});
    const QString verteilt = archiv("verteilt.zip", guteEintraege());
    QByteArray bytes = ziptest::readFile(verteilt);
    // "PK\x05\x06" opens the end record of a ZIP file, and the two bytes after it hold the number
    // of this disk, low byte first. With 1 there, the archive claims to be a later part of a set.
    // The search runs from the back because the record stands at the end and the same four bytes
    // might occur in packed data.
    bytes[bytes.lastIndexOf(QByteArray("PK\x05\x06", 4)) + 4] = 1;
    ziptest::writeFile(verteilt, bytes);

    const struct
    {
        QString archiv;
        // Looked up with contains(), so any distinctive part of the message will do.
        QString grund;
        // A negative value leaves the real free space in force; from zero on, the test supplies
        // the number.
        qint64 freierPlatz = -1;
    } faelle[] = {
        {archiv("punkte.zip", mit({"../tarvex.db", "x"})), "Der Eintrag \"../tarvex.db\" würde außerhalb des Zielordners geschrieben."},
        {archiv("rueckwaerts.zip", mit({"..\\flucht.dat", "x"})), "Der Eintrag \"..\\flucht.dat\" würde außerhalb"},
        {archiv("absolut.zip", mit({"/tmp/flucht.dat", "x"})), "Der Eintrag \"/tmp/flucht.dat\" würde außerhalb"},
        {archiv("laufwerk.zip", mit({"C:flucht.dat", "x"})), "Der Eintrag \"C:flucht.dat\" würde außerhalb"},
        {archiv("ordner.zip", mit({"Unterordner/tarvex.db", "x"})), "Der Eintrag \"Unterordner/tarvex.db\" enthält einen Ordner."},
        {archiv("nurordner.zip", mit({"Unterordner/", ""})), "Der Eintrag \"Unterordner/\" enthält einen Ordner."},
        {archiv("steuerzeichen.zip", mit({"version\n.dat", "x"})), "Der Eintrag \"version?.dat\" enthält ein Steuerzeichen."},
        {archiv("verknuepfung.zip", mit({"notiz.txt", "/etc/passwd", true})), "Der Eintrag \"notiz.txt\" ist eine symbolische Verknüpfung."},
        {verschluesselt, "ist verschlüsselt."},
        {bombe, "Der Eintrag \"version.dat\" gibt eine unglaubwürdige Größe an"},
        {falscheGroesse, "Der Eintrag tarvex.db ist nicht so groß, wie das Archiv angibt."},
        {verteilt, "ist auf mehrere Datenträger verteilt."},
        {archiv("nullen.zip", nullen), "Der Eintrag \"Nullen.dat\" gehört nicht zu einer Tarvex-Datensicherung."},
        {archiv("notiz.zip", mit({"notiz.txt", "x"})), "Der Eintrag \"notiz.txt\" gehört nicht zu einer"},
        {archiv("journal.zip", mit({"tarvex.db-journal", "x"})), "Der Eintrag \"tarvex.db-journal\" gehört nicht"},
        {archiv("spcodes.zip", mit({"spcodes.db", "x"})), "Der Eintrag \"spcodes.db\" gehört nicht"},
        {archiv("zweimal_ini.zip", zweimalIni), "Die Einträge \"tarvex.Ini\" und \"TARVEX.INI\" unterscheiden sich nur"},
        {archiv("ohne_datenbank.zip", ohneDatenbank), "Es enthält keine Tarvex-Datenbank (tarvex.db)."},
        {archiv("beschaedigt.zip", beschaedigt), "Die Datenbank tarvex.db der Sicherung "},
        {archiv("keine_datenbank.zip", keineDatenbank), "Die Datenbank tarvex.db der Sicherung kann nicht gelesen werden"},
        {archiv("ohne_aupruefung.zip", ohneAUPruefung), "Die Datenbank tarvex.db der Sicherung enthält keine Prüfnachweise"},
        {archiv("fremd.zip", fremd), "Die Datenbank tarvex.db der Sicherung ist keine Datenbank von Tarvex. Es fehlen: "
                                     "Tabelle Abfragen, Tabelle AUPlaketten, Tabelle tarveximp, Feld AUPruefung.ID, "
                                     "Feld AUPruefung.PruefungGeloescht …"},
        {archiv("ohne_firma.zip", ohneFirma), "ist keine Datenbank von Tarvex. Es fehlen: Tabelle Firma"},
        {archiv("ohne_feld.zip", ohneFeld), "ist keine Datenbank von Tarvex. Es fehlen: Feld Geraete.InventarNr"},
        {archiv("viele_ini.zip", vieleIni), "Es enthält mehr als 20 ini-Dateien; eine Tarvex-Datensicherung enthält "
                                            "höchstens 20."},
        {lage().datenarchiv(), "ist nicht genügend Speicherplatz frei", 4096},
    };
    // Taken once for all cases: as no refusal may change anything, each case finds the folder as
    // the first one did and needs no rebuild.
    const QMap<QString, QByteArray> vorher = dateien(programm());
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.archiv.toStdString());
        Ruecksicherung ruecksicherung(programm());
        if (f.freierPlatz >= 0)
            ruecksicherung.FreienPlatzErmitteln([&f](const QString&) { return f.freierPlatz; });
        // Which step refuses is left open: if ArchivOeffnen fails, Ausfuehren is skipped; if it
        // succeeds, Ausfuehren has to fail. Either way Fehlertext must name the expected reason.
        const bool geoeffnet = ruecksicherung.ArchivOeffnen(f.archiv);
        if (geoeffnet) {
            EXPECT_EQ(ruecksicherung.Ausfuehren(), Ergebnis::Fehlgeschlagen);
        }
        EXPECT_TRUE(ruecksicherung.Fehlertext().contains(f.grund)) << ruecksicherung.Fehlertext().toStdString();
        // dateien() leaves out the .lck files, so lock files created during the attempt do not
        // count as a change.
        EXPECT_EQ(dateien(programm()), vorher);
        EXPECT_TRUE(stagingReste().isEmpty());
    }
}

// A backup of an older data folder, which the next start of the main program brings up to date, is restored, and so
// is an archive with as many ini files as a backup may carry.
TEST_F(RuecksicherungTest, BackupsOfOlderDataFoldersAndTheirIniFilesAreRestored)
{
    QTemporaryDir ablage;
    auto zwanzigIni = guteEintraege();
    // Adds 18 names, werkzeug2.ini to werkzeug19.ini; with tarvex.Ini and tarvexim.Ini that makes
    // 20, the most that is accepted.
    for (int i = 2; i < 20; ++i)
        zwanzigIni.push_back({QByteArray("werkzeug") + QByteArray::number(i) + ".ini", "[A]\r\n"});
    const struct
    {
        const char* fall;
        std::vector<ziptest::RawEntry> eintraege;
    } faelle[] = {
        {"tabellen.sql", mitDatenbank(datenbankMit(ablage.path(), QStringLiteral("tabellen.sql")))},
        {"geraete.sql", mitDatenbank(datenbankMit(ablage.path(), QStringLiteral("geraete.sql")))},
        {"daten.sql", mitDatenbank(datenbankMit(ablage.path(), QStringLiteral("daten.sql")))},
        {"anweisungen.sql", mitDatenbank(datenbankMit(ablage.path(), QStringLiteral("anweisungen.sql")))},
        {"20 ini files", zwanzigIni},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fall);
        // SetUp copies the template over what is there and removes nothing. Emptying the folder
        // first keeps files of the previous case, such as added ini files, out of the next one.
        QDir(programm()).removeRecursively();
        SetUp();
        const QString pfad = ablage.filePath(QStringLiteral("Tarvex_alt.zip"));
        ziptest::writeRawArchive(pfad, f.eintraege);
        Ruecksicherung ruecksicherung(programm());
        ASSERT_TRUE(ruecksicherung.ArchivOeffnen(pfad));
        EXPECT_EQ(ruecksicherung.Ausfuehren(), Ergebnis::Erfolgreich) << ruecksicherung.Fehlertext().toStdString();
    }
    // Looks at what the last case left behind, so the case with the 20 ini files has to stay at
    // the end of the table.
    EXPECT_EQ(QDir(programm()).entryList({QStringLiteral("*.ini")}, QDir::Files).size(), 20);
}

// Putting the files of an archive in place costs the same for each file however many the archive holds: eight
// times the documents take about eight times as long, not sixty-four. Counted in the CPU time of this
// process: on a loaded machine the wall time also holds the waits for a free core.
TEST_F(RuecksicherungTest, EachFileCostsTheSameHoweverManyTheArchiveHolds)
{
    // Adds up the CPU time of all threads of this process. The cast makes the multiplication run
    // in 64 bits: 2 s and 5 ns give 2000000005.
    const auto cpuZeitNs = [] {
        timespec zeit{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &zeit);
        return qint64(zeit.tv_sec) * 1'000'000'000 + zeit.tv_nsec;
    };
    QTemporaryDir ablage;
    // Restores the given number of one-byte documents twice, so that the work per file outweighs
    // the data. The shorter run counts, since disturbances make a run longer. Opening the archive
    // is not measured.
    const auto dauer = [&](int anzahl) {
        std::vector<ziptest::RawEntry> eintraege;
        for (int i = 0; i < anzahl; ++i)
            eintraege.push_back({QByteArray("Dokument-") + QByteArray::number(i) + ".pdf", "x"});
        const QString pfad = ablage.filePath(QStringLiteral("TarvexDokumente_%1.zip").arg(anzahl));
        ziptest::writeRawArchive(pfad, eintraege);
        qint64 kuerzeste = std::numeric_limits<qint64>::max();
        for (int lauf = 0; lauf < 2; ++lauf) {
            QDir(QDir(programm()).filePath(QStringLiteral("Dokumente"))).removeRecursively();
            Ruecksicherung ruecksicherung(programm());
            EXPECT_TRUE(ruecksicherung.ArchivOeffnen(pfad));
            const qint64 anfang = cpuZeitNs();
            EXPECT_EQ(ruecksicherung.Ausfuehren(), Ergebnis::Erfolgreich) << ruecksicherung.Fehlertext().toStdString();
            kuerzeste = std::min(kuerzeste, cpuZeitNs() - anfang);
        }
        EXPECT_EQ(QDir(QDir(programm()).filePath(QStringLiteral("Dokumente"))).entryList(QDir::Files).size(), anzahl);
        return kuerzeste;
    };
    const qint64 wenige = dauer(1500);
    const qint64 viele = dauer(12000);
    // The bound of 20 lies between the two outcomes and leaves room for noise. If 1500 files take
    // 100 ms, 12000 must stay below 2000 ms: linear cost gives about 800 ms, quadratic cost about
    // 6400 ms.
    EXPECT_LT(viele, 20 * wenige) << wenige / 1000000 << " ms for 1500 files, " << viele / 1000000 << " ms for 12000";
}

// Names are told apart ignoring letter case, as on the file systems the archives come from: an entry replaces
// the file whose name differs only in case, the installed Codes stay, and no folder ends up with both names.
TEST_F(RuecksicherungTest, EntriesInOtherLetterCaseReplaceTheFilesOfTheirName)
{
    QTemporaryDir ablage;
    const auto umbenannt = [](std::vector<ziptest::RawEntry> eintraege, QMap<QByteArray, QByteArray> namen) {
        for (ziptest::RawEntry& e : eintraege)
            e.name = namen.value(e.name, e.name);
        return eintraege;
    };
    // Used for two cases: CODES.DB must not replace an installed codes.db, but has to come in when
    // there is none.
    const auto codesGross = umbenannt(guteEintraege(), {{"codes.db", "CODES.DB"}});
    std::vector<ziptest::RawEntry> dokumente{{"DOKUMENT-1.PDF", "gesichert 1"}, {"dokument-2.pdf", "gesichert 2"}};

    const struct
    {
        const char* archiv;
        std::vector<ziptest::RawEntry> eintraege;
        bool ohneCodes; // no Codes installed
        QString stand;
    } faelle[] = {
        {"Tarvex_codes.zip", codesGross, false, gesichert()},
        {"Tarvex_codes.zip", codesGross, true, QStringLiteral("300 gesichert|gesichert|3.2.0|Codes der Sicherung")},
        {"Tarvex_gross.zip",
         umbenannt(guteEintraege(), {{"tarvex.db", "TARVEX.DB"}, {"version.dat", "VERSION.DAT"},
                                     {"tarvex.Ini", "TARVEX.INI"}, {"codes.db", "Codes.DB"}}),
         false, gesichert()},
        {"TarvexDokumente_gross.zip", dokumente, false, aktuell()},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.archiv);
        QDir(programm()).removeRecursively();
        SetUp();
        const QString pfad = ablage.filePath(QString::fromLatin1(f.archiv));
        ziptest::writeRawArchive(pfad, f.eintraege);
        // Read before codes.db is deleted, and later compared with letter case. So in the case
        // without Codes, the entry CODES.DB has to arrive as codes.db; a new file CODES.DB would
        // fail the test, as would two spellings side by side.
        const QStringList namenVorher = dateien(programm()).keys();
        if (f.ohneCodes)
            QFile::remove(QDir(daten()).filePath(QStringLiteral("codes.db")));
        Ruecksicherung ruecksicherung(programm());
        ASSERT_TRUE(ruecksicherung.ArchivOeffnen(pfad));
        ASSERT_EQ(ruecksicherung.Ausfuehren(), Ergebnis::Erfolgreich) << ruecksicherung.Fehlertext().toStdString();

        EXPECT_EQ(stand(programm()), f.stand);
        const QMap<QString, QByteArray> nachher = dateien(programm());
        EXPECT_EQ(nachher.keys(), namenVorher);
        // stand() does not look at documents, and unchanged names would also fit an archive that
        // had no effect, so the content is checked as well.
        if (ruecksicherung.Art() == Archivart::Dokumente) {
            EXPECT_EQ(nachher.value(QStringLiteral("Dokumente/Dokument-1.pdf")), "gesichert 1");
        }
    }
}

// Tables of the archive's database named like the data folder's files have lock files of their own: the restore of
// such an archive works, and so does every later one; a program using such a table keeps the restore from starting,
// as with every table.
TEST_F(RuecksicherungTest, TablesNamedLikeTheFilesOfTheDataFolderHaveLockFilesOfTheirOwn)
{
    QTemporaryDir ablage;
    const QString archiv = ablage.filePath(QStringLiteral("Tarvex_tabellen.zip"));
    ziptest::writeRawArchive(archiv, mitDatenbank(datenbankMit(ablage.path(),
                                                               QStringLiteral("CREATE TABLE \"TARVEX.DB\" (x); "
                                                                              "CREATE TABLE \"tarvex.db.swap\" (x); "
                                                                              "CREATE TABLE \"version.dat\" (x);"))));
    // The first round brings the tables into the installed database. The second meets a data
    // folder that already has them, where lock files clashing with the data files would show.
    for (int runde = 0; runde < 2; ++runde) {
        Ruecksicherung ruecksicherung(programm());
        ASSERT_TRUE(ruecksicherung.ArchivOeffnen(archiv));
        EXPECT_EQ(ruecksicherung.Ausfuehren(), Ergebnis::Erfolgreich) << runde << ruecksicherung.Fehlertext().toStdString();
    }
    db::Database anderesProgramm;
    anderesProgramm.Open(daten());
    // The table was created as "TARVEX.DB"; SQLite ignores letter case in table names, so this
    // spelling means the same one. It stays open until the test ends, so the restore below finds
    // it in use.
    db::Table tabelle(anderesProgramm, QStringLiteral("tarvex.db"));
    tabelle.Open();
    Ruecksicherung ruecksicherung(programm());
    ASSERT_TRUE(ruecksicherung.ArchivOeffnen(archiv));
    EXPECT_EQ(ruecksicherung.Ausfuehren(), Ergebnis::DateienGeoeffnet);
}

// While the old database cannot be replaced (an outside tool keeps it open), nothing else of the backup comes in
// either: the ini files stay with the database they belong to.
TEST_F(RuecksicherungTest, ADatabaseThatCannotBeReplacedKeepsTheIniFilesToo)
{
    const QMap<QString, QByteArray> vorher = dateien(programm());
    // A bare SQLite connection takes none of the table locks of the db layer. The restore
    // therefore gets past its check for open tables and fails at the database file, with
    // Fehlgeschlagen instead of DateienGeoeffnet.
    sqlite3* leser = db::openConnection(QDir(daten()).filePath(QStringLiteral("tarvex.db")), false);
    // BEGIN alone locks nothing yet; the SELECT takes the read lock, and the open transaction
    // holds it until COMMIT. Without BEGIN the lock would end with the SELECT.
    db::Statement(leser, QStringLiteral("BEGIN")).execute();
    db::Statement(leser, QStringLiteral("SELECT count(*) FROM AUPruefung")).execute();

    Ruecksicherung ruecksicherung(programm());
    ASSERT_TRUE(ruecksicherung.ArchivOeffnen(lage().datenarchiv()));
    EXPECT_EQ(ruecksicherung.Ausfuehren(), Ergebnis::Fehlgeschlagen);
    EXPECT_TRUE(ruecksicherung.Fehlertext().contains(QStringLiteral("wird von einem anderen Programm verwendet")))
        << ruecksicherung.Fehlertext().toStdString();
    db::Statement(leser, QStringLiteral("COMMIT")).execute();
    sqlite3_close_v2(leser);
    EXPECT_EQ(dateien(programm()), vorher);
    EXPECT_TRUE(stagingReste().isEmpty());
}

// Both halves use one program folder. The inner block closes the other program's table and
// database at its end, so that the second restore meets no lock.
TEST_F(RuecksicherungTest, AProgramUsingATableRefusesTheRestoreButADamagedDatabaseDoesNot)
{
    const QMap<QString, QByteArray> vorher = dateien(programm());
    {
        db::Database anderesProgramm;
        anderesProgramm.Open(daten());
        db::Table firma(anderesProgramm, QStringLiteral("Firma"));
        firma.Open();
        Ruecksicherung ruecksicherung(programm());
        ASSERT_TRUE(ruecksicherung.ArchivOeffnen(lage().datenarchiv()));
        EXPECT_EQ(ruecksicherung.Ausfuehren(), Ergebnis::DateienGeoeffnet);
        EXPECT_EQ(dateien(programm()), vorher);
    }

    // A database that cannot be read at all, and no installed Codes: the archive's Codes come in.
    QFile::remove(QDir(daten()).filePath(QStringLiteral("codes.db")));
    ziptest::writeFile(QDir(daten()).filePath(QStringLiteral("tarvex.db")), "zerstört");
    Ruecksicherung ruecksicherung(programm());
    ASSERT_TRUE(ruecksicherung.ArchivOeffnen(lage().datenarchiv()));
    ASSERT_EQ(ruecksicherung.Ausfuehren(), Ergebnis::Erfolgreich) << ruecksicherung.Fehlertext().toStdString();
    // The last part says "Codes der Sicherung" because codes.db was removed: the archive's Codes
    // lack the row that marks the installed ones.
    EXPECT_EQ(stand(programm()), QStringLiteral("300 gesichert|gesichert|3.2.0|Codes der Sicherung"));
}

TEST_F(RuecksicherungTest, WithoutDataFolderNothingHappens)
{
    // The program folder itself stays. The archive can still be opened; it is Ausfuehren that
    // reports the missing data folder, with a result of its own and without creating it.
    QDir(daten()).removeRecursively();
    Ruecksicherung ruecksicherung(programm());
    ASSERT_TRUE(ruecksicherung.ArchivOeffnen(lage().datenarchiv()));
    EXPECT_EQ(ruecksicherung.Ausfuehren(), Ergebnis::DatenordnerFehlt);
    EXPECT_FALSE(QFileInfo::exists(daten()));
}

// A restore ended by force at any moment leaves a data folder that opens and holds either the old or the
// restored records; the next restore clears what the killed one left behind.
TEST_F(RuecksicherungTest, KilledAtAnyMomentLeavesTheOldOrTheNewData)
{
    const QMap<QString, QByteArray> ausgang = dateien(programm());
    // Brings the folder back to ausgang between runs with as few writes as possible: staging
    // folders go, and files whose content still matches are left alone, so that the timing of the
    // next run is disturbed little.
    const auto zuruecksetzen = [&] {
        for (const QString& rest : stagingReste())
            QDir(QDir(daten()).filePath(rest)).removeRecursively();
        const QMap<QString, QByteArray> jetzt = dateien(programm());
        for (auto it = ausgang.begin(); it != ausgang.end(); ++it) {
            if (jetzt.value(it.key()) == it.value())
                continue;
            // A new file, not a truncated one, which the file system would write out at once.
            const QString datei = QDir(programm()).filePath(it.key());
            QFile::remove(datei);
            ziptest::writeFile(datei, it.value());
        }
    };
    // A process of its own, because it is to be killed: no destructor and no cleanup gets a chance
    // to run, which an exception inside the test could not imitate.
    const auto starten = [&](QProcess& lauf) {
        lauf.start(QStringLiteral(RUECKSICHERUNG_LAUF), {programm(), lage().datenarchiv()});
        return lauf.waitForStarted(30000);
    };

    // The shortest of three whole runs, so that the kills spread over a warm run.
    qint64 dauerUs = std::numeric_limits<qint64>::max();
    for (int lauf = 0; lauf < 3; ++lauf) {
        zuruecksetzen();
        QElapsedTimer uhr;
        uhr.start();
        QProcess ganz;
        ASSERT_TRUE(starten(ganz));
        ASSERT_TRUE(ganz.waitForFinished(10000));
        ASSERT_EQ(ganz.exitCode(), 0);
        dauerUs = std::min(dauerUs, uhr.nsecsElapsed() / 1000);
        ASSERT_EQ(stand(programm()), gesichert());
    }

    // The fixed seed repeats the same series of random numbers; the moments drawn from it still
    // depend on the measured dauerUs.
    std::mt19937 zufall(20260305);
    // The first quarter of a run is mostly the start of the process.
    std::uniform_int_distribution<qint64> zeitpunkt(dauerUs / 4, dauerUs * 11 / 10);
    for (int runde = 0; runde < 16; ++runde) {
        zuruecksetzen();
        QProcess lauf;
        ASSERT_TRUE(starten(lauf));
        std::this_thread::sleep_for(std::chrono::microseconds(zeitpunkt(zufall)));
        lauf.kill();
        // Until the process is gone it may still hold locks and open files, so the checks wait for
        // its end.
        ASSERT_TRUE(lauf.waitForFinished(10000));

        db::Database datenbank;
        ASSERT_NO_THROW(datenbank.Open(daten())) << "round " << runde;
        // integrity_check answers a sound database with the single row "ok" and otherwise lists
        // the problems, so the first row is enough.
        db::Statement pruefung(datenbank.handle(), QStringLiteral("PRAGMA integrity_check"));
        ASSERT_TRUE(pruefung.step());
        EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(pruefung.handle(), 0)), "ok");
        // Judges the records alone, the first part of stand(), because a kill may fall between two
        // files and leave the other parts on either side: "300 gesichert|aktuell|3.3.0|eigene
        // Codes" is reduced to "300 gesichert".
        const QString zeilen = stand(programm()).section(QLatin1Char('|'), 0, 0);
        EXPECT_TRUE(zeilen == QLatin1String("300 gesichert") || zeilen == QLatin1String("120 aktuell"))
            << "round " << runde << ": " << zeilen.toStdString();
    }

    // No reset before this run: it starts from what the last kill left, and has to complete the
    // restore and clear any staging folder.
    QProcess lauf;
    ASSERT_TRUE(starten(lauf));
    ASSERT_TRUE(lauf.waitForFinished(10000));
    EXPECT_EQ(lauf.exitCode(), 0);
    EXPECT_EQ(stand(programm()).section(QLatin1Char('|'), 0, 0), QStringLiteral("300 gesichert"));
    EXPECT_TRUE(stagingReste().isEmpty());
}

} // namespace
