/*
 * Runs the data module of the import tool on databases in a throwaway program folder and checks
 * what its start reports, what it reads and how its lookups match. Tests prepare the folder with
 * SQL or a settings file and then construct im::TDM, which does the checking and reading in its
 * constructor. Preparation and the queued answers of ui::TestPresenter therefore have to come
 * first. Where a test has a table of cases, each row gets its own folder, except for the lookups,
 * which share one module because they only read.
 */
#include "ImportUmgebung.h"

#include <QFileInfo>

#include <functional>
#include <vector>

namespace {

// The texts are compared as a whole, line breaks included, so a changed wording in the module has
// to be changed here too.
const QString kTabellenFehlen = QStringLiteral("Die Datenbanken von Tarvex wurden nicht gefunden.\r\n"
                                               "Bitte installieren Sie das Importmodul in das gleiche\r\n"
                                               "Verzeichnis wie Tarvex.");
const QString kStrukturAlt = QStringLiteral("Mit dem letzten Update hat sich die Datenbankstruktur geändert.\r\n"
                                            "Starten Sie bitte zuerst das Tarvex Grundmodul für die Datenbankumstellung.");
const QString kDatenpfadFehlt = QStringLiteral("Der Datenpfad wurde nicht gefunden.");

using DataTest = ImportUmgebung;

TEST_F(DataTest, StartChecksTheMainProgramsTables)
{
    // verbunden and beenden are separate outcomes: a start can fail to connect without asking the
    // program to end, and can ask it to end while connected.
    struct Fall
    {
        const char* name;
        std::function<void(ImportOrdner&)> vorbereiten;
        QStringList meldungen; // in order; an empty entry stands for the database's own error text
        bool verbunden;
        bool beenden;
        bool codesGelesen; // Leitfaden4Aktiv was read from CODESIM
    };
    // A missing table or database file leaves the module unconnected, with one message however the
    // table went missing. A dropped column keeps the connection and still reads the codes, but
    // ends the program. The rename takes a detour through p because, in a database that ignores
    // case in names, PERSONAL would collide with the existing Personal.
    const std::vector<Fall> faelle = {
        {"complete", [](ImportOrdner&) {}, {}, true, false, true},
        {"table missing", [](ImportOrdner& o) { o.daten("DROP TABLE LOGIM"); }, {kTabellenFehlen}, false, false, false},
        {"codes table missing", [](ImportOrdner& o) { o.codes("DROP TABLE CODESIM"); }, {kTabellenFehlen}, false, false,
         false},
        {"no database file", [](ImportOrdner& o) { QFile::remove(QDir(o.dir.datenPath()).filePath("tarvex.db")); },
         {kTabellenFehlen}, false, false, false},
        {"names differ in case only",
         [](ImportOrdner& o) { o.daten("ALTER TABLE Personal RENAME TO p; ALTER TABLE p RENAME TO PERSONAL"); }, {},
         true, false, true},
        {"old structure", [](ImportOrdner& o) { o.daten("ALTER TABLE AUPruefung DROP COLUMN SchluesselNrZu1"); },
         {kStrukturAlt}, true, true, true},
        {"check off",
         [](ImportOrdner& o) {
             // With N neither the missing table nor the missing column is noticed, although each
             // of them alone gives a message in the rows above.
             o.dir.writeFile("tarvexim.Ini", "[Startup]\r\nTestTarvexDat=N\r\n");
             o.daten("DROP TABLE LOGIM; ALTER TABLE AUPruefung DROP COLUMN SchluesselNrZu1");
         },
         {}, true, false, true},
        {"check on in lower case",
         [](ImportOrdner& o) {
             // A lower-case y switches the check on just as Y does, so the dropped table is
             // reported.
             o.dir.writeFile("tarvexim.Ini", "[Startup]\r\nTestTarvexDat=y\r\n");
             o.daten("DROP TABLE LOGIM");
         },
         {kTabellenFehlen}, false, false, false},
        {"no data folder", [](ImportOrdner& o) { QDir(o.dir.datenPath()).removeRecursively(); },
         {kDatenpfadFehlt, QString()}, false, false, false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // The rows share one test body, so the fixture is set up only once for all of them;
        // without the reset a row could see values left by the one before.
        werteZuruecksetzen();
        ImportOrdner ordner;
        f.vorbereiten(ordner);
        ui::TestPresenter presenter;
        // One answer for each expected message, queued now because the messages appear while the
        // constructor is running.
        for (qsizetype i = 0; i < f.meldungen.size(); ++i)
            presenter.answer(ui::Button::Ok);
        {
            // The inner block ends the module's life before the last check of the row, which
            // expects im::DM to be cleared again.
            im::TDM dm(ordner.path());

            // Asserted, not just expected, because the loop below uses the same index for both
            // lists.
            ASSERT_EQ(presenter.messages().size(), f.meldungen.size());
            for (qsizetype i = 0; i < f.meldungen.size(); ++i) {
                const ui::Message& m = presenter.messages()[i];
                if (!f.meldungen[i].isEmpty()) {
                    EXPECT_EQ(m.text, f.meldungen[i]);
                }
                EXPECT_EQ(m.caption, QStringLiteral("Tarvex - Importmodul"));
                EXPECT_EQ(m.icon, ui::Icon::Error);
            }
            EXPECT_EQ(dm.AUDaten.Connected(), f.verbunden);
            // The method and the flag in Programm have to agree, whichever of the two a caller
            // asks.
            EXPECT_EQ(dm.AnwendungBeenden(), f.beenden);
            EXPECT_EQ(dm.Programm.ProgrammEndet, f.beenden);
            EXPECT_EQ(dm.Programm.Leitfaden4Aktiv, f.codesGelesen);
            // The folder is kept as an absolute path with a slash at the end.
            EXPECT_EQ(dm.Programm.Programmverzeichnis, QDir(ordner.path()).absolutePath() + QLatin1Char('/'));
            EXPECT_EQ(im::DM, &dm);
        }
        EXPECT_EQ(im::DM, nullptr);
    }
}

// A settings file that cannot be written (read-only for everyone, also for root): said once, the start goes
// on with what it read and the file stays as it is.
TEST_F(DataTest, AReadOnlySettingsFileIsReportedOnceAndTheStartGoesOn)
{
    ImportOrdner ordner;
    // The settings file holds a single key, so the start has something to add and runs into the
    // write protection.
    ordner.dir.writeFile("tarvexim.Ini", "[Startup]\r\nTestTarvexDat=Y\r\n");
    const QString ini = ordner.dir.filePath("tarvexim.Ini");
    QFile::setPermissions(ini, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    ui::TestPresenter presenter;
    presenter.answer(ui::Button::Ok);
    {
        im::TDM dm(ordner.path());
        EXPECT_TRUE(dm.AUDaten.Connected());
        EXPECT_FALSE(dm.AnwendungBeenden());
    }
    // Counted after the module is gone, so a second message from its destructor would be noticed
    // too.
    ASSERT_EQ(presenter.messages().size(), 1);
    const ui::Message& m = presenter.messages().first();
    EXPECT_EQ(m.icon, ui::Icon::Warning);
    EXPECT_EQ(m.caption, QStringLiteral("Tarvex - Importmodul"));
    // Only the path in the platform's notation and the decisive half-sentence are fixed; the rest
    // of the wording is free.
    for (const QString& teil : {QDir::toNativeSeparators(ini), QStringLiteral("können erst gespeichert werden, wenn die Datei beschreibbar ist")})
        EXPECT_TRUE(m.text.contains(teil)) << m.text.toStdString();
    QFile f(ini);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("[Startup]\r\nTestTarvexDat=Y\r\n"));
}

TEST_F(DataTest, StartReadsTheKeepFilesFlagAndTheGuidelineDate)
{
    struct Fall
    {
        const char* name;
        // SQL run on the codes database before the start; an empty text leaves the installed rows
        // as they are.
        const char* codes;
        bool xmlDateiAufbewahren;
        bool leitfaden4Aktiv;
        QStringList meldungen;
    };
    // These rows take 2026-03-10 as today. The guideline is active from its date on, so the 10th
    // gives true and the 11th false, and a row without a date gives false as well. If both rows
    // are missing, both values are false and there are two messages, the Log one first; the second
    // has two spaces because its key is empty.
    const std::vector<Fall> faelle = {
        {"installed rows", "", false, true, {}},
        {"keep files", "UPDATE CODESIM SET WertLogisch = 1 WHERE Typ = 'Log' AND TextKurz = 'XMLDatei'", true, true, {}},
        {"guideline date today", "UPDATE CODESIM SET WertDatum = '2026-03-10' WHERE Typ = 'Leitfaden4'", false, true, {}},
        {"guideline date tomorrow", "UPDATE CODESIM SET WertDatum = '2026-03-11' WHERE Typ = 'Leitfaden4'", false, false,
         {}},
        {"guideline without date", "UPDATE CODESIM SET WertDatum = NULL WHERE Typ = 'Leitfaden4'", false, false, {}},
        {"rows missing", "DELETE FROM CODESIM WHERE Typ IN ('Log', 'Leitfaden4')", false, false,
         {QStringLiteral("Wert Log, XMLDatei nicht gefunden."), QStringLiteral("Wert Leitfaden4,  nicht gefunden.")}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        werteZuruecksetzen();
        ImportOrdner ordner;
        ordner.codes(f.codes);
        ui::TestPresenter presenter;
        for (qsizetype i = 0; i < f.meldungen.size(); ++i)
            presenter.answer(ui::Button::Ok);

        im::TDM dm(ordner.path());

        EXPECT_EQ(dm.Programm.XMLDateiAufbewahren, f.xmlDateiAufbewahren);
        EXPECT_EQ(dm.Programm.Leitfaden4Aktiv, f.leitfaden4Aktiv);
        ASSERT_EQ(presenter.messages().size(), f.meldungen.size());
        for (qsizetype i = 0; i < f.meldungen.size(); ++i) {
            EXPECT_EQ(presenter.messages()[i].text, f.meldungen[i]);
            // A missing code is a plain note without an icon, unlike the errors about tables and
            // structure.
            EXPECT_EQ(presenter.messages()[i].icon, ui::Icon::None);
            EXPECT_EQ(presenter.messages()[i].buttons, QList<ui::Button>{ui::Button::Ok});
        }
    }
}

TEST_F(DataTest, LookupsCompareKeysExactly)
{
    ImportOrdner ordner;
    // The new row can be found by its key Zahl or by its long text, and carries a different value
    // for each kind of lookup. The second statement changes a stored key to lower case, so that
    // the lookup for XMLMonate must miss it.
    ordner.codes("INSERT INTO CODESIM (Typ, TextKurz, WertTextLang, WertZahlInt, WertLogisch, WertDatum) "
                 "VALUES ('Test', 'Zahl', 'Otto mit G-Kat', 7, 1, '2024-02-29');"
                 "UPDATE CODESIM SET TextKurz = 'xmlmonate' WHERE Typ = 'Log' AND TextKurz = 'XMLMonate'");
    im::TDM dm(ordner.path());

    struct Fall
    {
        const char* name;
        // A QVariant lets one table hold numbers, flags, texts and dates.
        std::function<QVariant(im::TDM&)> lesen;
        QVariant erwartet;
        const char* meldung; // nullptr: none
    };
    // A miss gives 0, false, an empty text or an invalid date, and a message only if the third
    // argument is true. A number lookup without key and text stays silent even then. The number
    // lookup trims the text it searches for, so ' Otto mit G-Kat  ' finds 7, yet its message
    // repeats the text untrimmed; the key lookup does not trim. Dates are found by the long text,
    // not by the key: 'Zahl' misses, while the empty text finds the installed guideline date.
    const std::vector<Fall> faelle = {
        {"number by key", [](im::TDM& d) { return QVariant(d.CodeZahlLesen("Test", "Zahl", true)); }, 7, nullptr},
        {"number, key in other case", [](im::TDM& d) { return QVariant(d.CodeZahlLesen("Test", "zahl", true)); }, 0,
         "Wert Test, zahl nicht gefunden."},
        {"number, stored key in other case", [](im::TDM& d) { return QVariant(d.CodeZahlLesen("Log", "XMLMonate", false)); },
         0, nullptr},
        {"number by trimmed text",
         [](im::TDM& d) { return QVariant(d.CodeZahlLesen("Test", "", true, " Otto mit G-Kat  ")); }, 7, nullptr},
        {"number by text in other case",
         [](im::TDM& d) { return QVariant(d.CodeZahlLesen("Test", "", true, " otto mit g-kat ")); }, 0,
         "Wert Test,  otto mit g-kat  nicht gefunden."},
        {"number without keys", [](im::TDM& d) { return QVariant(d.CodeZahlLesen("Test", "", true, "")); }, 0, nullptr},
        {"flag", [](im::TDM& d) { return QVariant(d.CodeLogischLesen("Test", "Zahl", true)); }, true, nullptr},
        {"flag, key in other case", [](im::TDM& d) { return QVariant(d.CodeLogischLesen("Test", "ZAHL", true)); }, false,
         "Wert Test, ZAHL nicht gefunden."},
        {"key by text", [](im::TDM& d) { return QVariant(d.CodeTextKurzLesen("Test", "Otto mit G-Kat", true)); },
         QStringLiteral("Zahl"), nullptr},
        {"key by untrimmed text",
         [](im::TDM& d) { return QVariant(d.CodeTextKurzLesen("Test", "Otto mit G-Kat ", false)); }, QString(), nullptr},
        {"date by text", [](im::TDM& d) { return QVariant(d.CodeDatumLesen("Test", "Otto mit G-Kat", true)); },
         QDate(2024, 2, 29), nullptr},
        {"date not by key", [](im::TDM& d) { return QVariant(d.CodeDatumLesen("Test", "Zahl", true)); }, QDate(),
         "Wert Test, Zahl nicht gefunden."},
        {"date with empty text", [](im::TDM& d) { return QVariant(d.CodeDatumLesen("Leitfaden4", "", false)); },
         QDate(2010, 1, 1), nullptr},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // A fresh presenter for each row, so that the message count starts at zero although the
        // module is shared.
        ui::TestPresenter presenter;
        if (f.meldung)
            presenter.answer(ui::Button::Ok);
        EXPECT_EQ(f.lesen(dm), f.erwartet);
        if (f.meldung) {
            ASSERT_EQ(presenter.messages().size(), 1);
            EXPECT_EQ(presenter.messages()[0].text, QString::fromUtf8(f.meldung));
            EXPECT_EQ(presenter.messages()[0].caption, QStringLiteral("Tarvex - Importmodul"));
        }
    }
}

TEST_F(DataTest, ResponsiblePersonTrainedOnTheDay)
{
    struct Fall
    {
        const char* name;
        const char* daten;
        bool geschult;
    };
    // The day of the next training still counts as trained: 2026-03-10 passes, 2026-03-09 does
    // not. The person who is not responsible has a date far ahead, so only the flag can be the
    // reason for false. The last row shows that the query text comes from the table Abfragen;
    // without it the answer is false.
    const std::vector<Fall> faelle = {
        {"training valid today",
         "INSERT INTO Personal (Name, FunktionAUVP, SchulungNaechsteDatum) VALUES ('A', 1, '2026-03-10')", true},
        {"training ran out yesterday",
         "INSERT INTO Personal (Name, FunktionAUVP, SchulungNaechsteDatum) VALUES ('A', 1, '2026-03-09')", false},
        {"not responsible", "INSERT INTO Personal (Name, FunktionAUVP, SchulungNaechsteDatum) VALUES ('A', 0, '2027-01-01')",
         false},
        {"query not stored",
         "INSERT INTO Personal (Name, FunktionAUVP, SchulungNaechsteDatum) VALUES ('A', 1, '2027-01-01');"
         "DELETE FROM Abfragen",
         false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        ImportOrdner ordner;
        ordner.daten(f.daten);
        im::TDM dm(ordner.path());
        EXPECT_EQ(dm.VerantwortlichePersonGeschult(), f.geschult);
    }
}

TEST_F(DataTest, OpenAnswersFollowTheAuditAndTheMemoryTableIsThere)
{
    ImportOrdner ordner;
    // An answer is open if the defect is not remedied and the check point is not met, with NULL
    // counting as no. For audit 1 that leaves 10, since 11 is remedied and 12 is met; for audit 2
    // it leaves 13, where both are NULL.
    ordner.daten("INSERT INTO AURevision (ID) VALUES (1), (2);"
                 "INSERT INTO AURevisionAntworten (ID, RevisionID, MangelBehoben, \"PruefpunktErfüllt\") VALUES "
                 "(10, 1, 0, 0), (11, 1, 1, 0), (12, 1, NULL, 1), (13, 2, NULL, NULL)");
    im::TDM dm(ordner.path());
    dm.AURevision.Open();
    dm.AURevisionAntworten.Open();
    EXPECT_EQ(dm.AURevisionAntworten.RecordCount(), 1);
    EXPECT_EQ(dm.AURevisionAntworten.FieldByName(QStringLiteral("ID")).AsInteger(), 10);
    // Moving the audit on is enough: the answers follow to audit 2 without being opened again.
    dm.AURevision.Next();
    EXPECT_EQ(dm.AURevisionAntworten.FieldByName(QStringLiteral("ID")).AsInteger(), 13);
    EXPECT_EQ(dm.TT.storage(), db::Storage::Memory);
    dm.Firma.Open();
    EXPECT_TRUE(dm.Firma.Active());
}

} // namespace
