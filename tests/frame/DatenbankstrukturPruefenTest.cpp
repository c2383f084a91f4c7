/*
 * Checks the structure check at program start, DatenbankstrukturPruefen, on data folders of older,
 * current and damaged form. The cases mostly run through tables: a fresh folder is built from an
 * SQL script, extra statements or both, the answers to the expected dialogs are lined up in a
 * presenter, the check runs, and database, messages, status and backup archives are compared. The
 * answers must be there before the call, since the dialogs open inside it. Further tests measure
 * the work of the check, use the data file with the sqlite3 tool, and make steps fail to see that
 * the database stays as it was.
 */
#include "frame/upgrade/DatenbankUpgradeFixture.h"

#include "frame/DatenbankstrukturPruefen.h"

#include "platform/db/PrefixSearch.h"
#include "platform/ini/IniFile.h"
#include "support/Datenbankhilfen.h"

#include <QProcess>
#include <QStandardPaths>

namespace {

// The leading blank belongs to the text, as the status is compared exactly.
const QString Erfolgreich = QStringLiteral(" Änderungen Datenbanken erfolgreich abgeschlossen");

// One old state of the data folder and what the upgrade has to make of it. The state comes from a
// script, from statements or from both; an empty string leaves that part out.
struct Altbestand
{
    const char* name;
    QString datei;
    QString sql;
    // The identifiers befunde() has to report before the upgrade, in this order; afterwards the
    // list must be empty.
    QStringList befunde;
    // How many additional statements befunde() has to hand out beside its findings. Both can be
    // empty and an upgrade still be due, as in the case with a table, a column and an index of the
    // catalogue missing.
    int zusatzanweisungen;
    // Queries and the rows they must answer after the upgrade.
    std::vector<std::pair<QString, QString>> daten;
};

using DatenbankstrukturPruefenTest = DatenbankUpgradeTest;

TEST_F(DatenbankstrukturPruefenTest, AelterenDatenordnerAufAktuellenStandBringen)
{
    // The expected answers join the rows with "|". COALESCE shows a NULL as "-", because in SQLite
    // one NULL operand of || would turn the whole row into NULL. In the first case "20|9" are the
    // ID counters of AUPlaketten and AUPruefung, in this order since 'l' sorts before 'r'. The
    // counter 20 lies above the greatest remaining ID 5, so it must be carried over and cannot be
    // computed from the rows.
    const Altbestand faelle[] = {
        {"Tabellen",
         QStringLiteral("tabellen.sql"),
         {},
         {"A1", "A2", "A3", "A4", "A5", "A6", "A7", "C2", "C3", "C9", "C10"},
         0,
         {{"SELECT FahrzeugKennzeichen || ' ' || FahrzeugIdentNr || ' ' || FahrzeugArt FROM AUPruefung ORDER BY ID",
           "M-AB 1 WVWZZZ1 Otto ohne Kat/mit U-Kat|M-AB 2 WVWZZZ2 Diesel bis 3,5 t"},
          {"SELECT FahrzeugKennzeichen || ' ' || FahrzeugArt FROM tarveximp", "K-XY 9 Otto ohne Kat/mit U-Kat"},
          {"SELECT seq FROM sqlite_sequence WHERE name IN ('AUPruefung', 'AUPlaketten') ORDER BY name", "20|9"},
          {"SELECT ID || ' ' || Typ || ' ' || Art || ' ' || COALESCE(ArtSonderabgang, '-') || ' ' || Anzahl || ' ' "
           "|| COALESCE(AUPruefungID, '-') FROM AUPlaketten ORDER BY ID",
           "1 PL ZU - 100 -|2 PL SA Anfangsbestand 12 -|3 PL SA Fehleingabe -1 -|5 PL AU - -1 1"},
          {"SELECT Vorname || ' ' || Name || ' ' || SchulungNaechsteDatum || ' ' || ASU || SchulungKradGeplantB "
           "|| COALESCE(SchulungKradLetzteD, '-') FROM Personal",
           "Jürgen Öztürk 2011-06-30 00-"}}},
        {"Geraete",
         QStringLiteral("geraete.sql"),
         {},
         {"B1", "B2"},
         0,
         {{"SELECT ID || ' ' || Bezeichnung || ' ' || id_art || ' ' || au_geraet FROM Geraete ORDER BY ID",
           "1 Abgastester 0 0|2 Drehzahlmesser 0 0"},
          {"SELECT ID || ' ' || FahrzeugKennzeichen || ' ' || Land FROM Feinstaub ORDER BY ID",
           "2 B-XY 3 0|5 B-XY 1 0|6 B-XY 2 0"}}},
        {"Daten",
         QStringLiteral("daten.sql"),
         {},
         {"C1", "C2", "C3", "C4", "C5", "C6", "C7", "C8", "C9", "C10"},
         0,
         {{"SELECT ID || ' ' || PlakettenJahr FROM AUPlaketten ORDER BY ID", "1 2010|2 2010|3 2011|4 2008"},
          {"SELECT ID || ' ' || FahrzeugArt || ' ' || COALESCE(PlaketteJahr, '-') || ' ' || COALESCE(MangelSicht, '-') "
           "|| ' ' || COALESCE(KeinMangel, '-') FROM AUPruefung ORDER BY ID",
           "1 Otto ohne Kat/mit U-Kat - 1 1|2 Kraftrad mit Kat 2010 1 1|3 Otto mit G-Kat 2011 1 1|"
           "4 Otto mit G-Kat - 1 -|5 Otto mit G-Kat - 1 1|6 Otto mit G-Kat 2010 - -"},
          {"SELECT FahrzeugArt || ' ' || MangelSicht FROM tarveximp", "Otto ohne Kat/mit U-Kat 1"},
          {"SELECT nummer || ' ' || COALESCE(koppeltyp, '-') FROM AUSiegelNummern", "1001 -"}}},
        {"Zusatzanweisungen",
         QStringLiteral("anweisungen.sql"),
         {},
         {},
         6,
         {{"SELECT FahrzeugKennzeichen || ' ' || FahrzeugIdentNr || ' ' || COALESCE(EuroStufe, '-') FROM AUPruefung",
           "HH-AB 12 WVWZZZ1JZ3W386752 -"},
          {"SELECT FahrzeugKennzeichen || ' ' || FahrzeugIdentNr FROM tarveximp", "HB-ÄÖ 3 WDB12"},
          {"SELECT FahrzeugKennzeichen || ' ' || FahrzeugIdentNr FROM LOGIM", "Ü-AB 7 VF1ABC"}}},
        {"nur EuroStufe im Importbestand",
         {},
         QStringLiteral("ALTER TABLE tarveximp DROP COLUMN EuroStufe"),
         {},
         1,
         {}},
        {"Tabelle, Feld und Index des Katalogs",
         {},
         QStringLiteral("DROP TABLE AURevision; DROP INDEX AUPlaketten_ixPruefung; ALTER TABLE Personal DROP COLUMN Bemerkung; "
                        "INSERT INTO Personal (ID, Name, ASU) VALUES (3, 'Kaya', 1)"),
         {},
         0,
         {{"SELECT ID || ' ' || Name || ' ' || ASU || ' ' || COALESCE(Bemerkung, '-') FROM Personal", "3 Kaya 1 -"},
          {"SELECT COUNT(*) FROM AURevision", "0"}}},
        {"nur der Index auf PlakettenJahr und Datum",
         {},
         QStringLiteral("DROP INDEX AUPlaketten_ixJahrDatum"),
         {"A6"},
         0,
         {}},
    };

    for (const Altbestand& fall : faelle) {
        SCOPED_TRACE(fall.name);
        // Every case needs a fresh start: the list of archives below must hold exactly one file,
        // which a backup of the case before would spoil.
        neu();
        datenordner(fall.datei, fall.sql);
        // Filled through the pointer by befunde(), and filled again after the upgrade, where it
        // must equal an empty object.
        Zusatzanweisungen anweisungen;
        EXPECT_EQ(befunde(&anweisungen), fall.befunde);
        EXPECT_EQ(anweisungen.size(), fall.zusatzanweisungen);

        {
            // The block ends this presenter with its prepared answers before the quiet one for the
            // second start is created.
            ui::TestPresenter presenter;
            QString status;
            upgradeBeantworten(presenter, status);
            EXPECT_TRUE(DatenbankstrukturPruefen(umgebung()));
            EXPECT_EQ(status, Erfolgreich);
            // The order counts: first the upgrade dialog, then the choice of the backup folder. A
            // failed ASSERT ends the whole test and not just this case; it is used here because
            // the next lines read the first message.
            ASSERT_EQ(presenter.dialogs(), QStringList({QStringLiteral("Dlg_Update3"), QStringLiteral("VerzeichnisAuswaehlen")}));
            ASSERT_EQ(presenter.messages().size(), 1);
            EXPECT_EQ(presenter.messages()[0].text, QStringLiteral("Datensicherung erfolgreich."));
        }

        // Compares with the catalogue independently of the findings, so a difference for which
        // there is no finding shows up too.
        EXPECT_EQ(abweichungenVomKatalog(), QStringList());
        EXPECT_EQ(befunde(&anweisungen), QStringList());
        EXPECT_EQ(anweisungen, Zusatzanweisungen());
        for (const auto& [sql, erwartet] : fall.daten)
            EXPECT_EQ(werte(sql), erwartet) << sql.toStdString();
        EXPECT_EQ(archive(), QStringList({QStringLiteral("tarvex_DBUmstellung_2026-03-05_14_07.Zip")}));

        // The next start finds nothing to do.
        ui::TestPresenter ruhig;
        EXPECT_TRUE(DatenbankstrukturPruefen(umgebung()));
    }
}

TEST_F(DatenbankstrukturPruefenTest, AktuellerDatenordnerZeigtNichts)
{
    datenordner({});
    // Taken before the check and compared after it: on a current folder the check must change
    // nothing.
    const QString vorher = abbild();
    ui::TestPresenter presenter;
    EXPECT_TRUE(DatenbankstrukturPruefen(umgebung()));
    EXPECT_TRUE(presenter.dialogs().isEmpty());
    EXPECT_TRUE(presenter.messages().isEmpty());
    EXPECT_EQ(abbild(), vorher);
    EXPECT_EQ(abweichungenVomKatalog(), QStringList());
}

// The check at every start reads no inspection record of a current data folder: its work does not grow with
// the records (the records of older versions it looks for are found through indexes).
TEST_F(DatenbankstrukturPruefenTest, StartPruefungLiestKeineAktuellenPruefungen)
{
    // Builds a folder with the given number of inspection records and returns the work of one
    // check. The recursive query counts i from 1 up to that number; i = 50 gives a 'Kraftrad mit
    // Kat' of the year 2000, i = 51 an 'Otto mit G-Kat' of 2001. The records are complete in the
    // current form, so no upgrade dialog may appear.
    const auto schritte = [this](int pruefungen) {
        neu();
        datenordner({}, QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                                       "INSERT INTO AUPruefung (FahrzeugArt, PruefungJahr, PruefungBestanden, MangelSicht, "
                                       "KeinMangel, PlaketteZugeteilt, PlaketteJahr) "
                                       "SELECT CASE i % 2 WHEN 0 THEN 'Kraftrad mit Kat' ELSE 'Otto mit G-Kat' END, "
                                       "2000 + i % 25, 1, 1, 1, 1, 2026 FROM n")
                                        .arg(pruefungen));
        // Created after the records were inserted, so that the work of inserting them is not
        // counted.
        const Schrittzaehler zaehler(AUDaten);
        ui::TestPresenter presenter;
        EXPECT_TRUE(DatenbankstrukturPruefen(umgebung()));
        EXPECT_TRUE(presenter.dialogs().isEmpty());
        return zaehler.tausende();
    };
    // The run with one record gives the fixed cost of the check. Counted in thousands of steps,
    // the margin of 20 is less than one step for each of the 30,000 records, so even the shortest
    // loop over them would exceed it.
    const int leer = schritte(1);
    EXPECT_LT(schritte(30000), leer + 20) << "one pass over 30,000 records takes several hundred";
}

// What the standard sqlite3 tool answers on the data file; "Fehler: ..." when it failed.
QString sqlite3(const QString& datei, const QString& sql)
{
    // A missing tool gives an error text instead of skipping the test, so the comparison fails and
    // shows the reason.
    const QString programm = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    if (programm.isEmpty())
        return QStringLiteral("Fehler: sqlite3 ist nicht installiert (scripts/setup)");
    QProcess p;
    p.start(programm, {datei, sql});
    // Also true when the tool could not be started, not just after 30 seconds.
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit)
        return QStringLiteral("Fehler: sqlite3 endet nicht");
    if (p.exitCode() != 0)
        return QStringLiteral("Fehler: ") + QString::fromUtf8(p.readAllStandardError()).trimmed();
    // Trimmed because the tool ends its output with a line break; "1" could not be compared
    // otherwise.
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

// The data file must be open to the plain sqlite3 tool after the check, for reading and for
// writing. Where an index names the program's collation, the test first shows that the tool cannot
// insert, then lets the upgrade replace the index and repeats the same insert. Afterwards the
// program has to find the tool's row through its own indexes.
TEST_F(DatenbankstrukturPruefenTest, DatendateiBleibtFuerSqlite3Nutzbar)
{
    struct Fall
    {
        const char* name;
        QString datei;
        QString sql;
        bool eigeneSortierfolge; // an index names the program's collation: the standard tool cannot write
    };
    // Puts the index back into its old form. An insert must compare the new key with those in the
    // index, and for this SQLite needs the collation, which is registered by the program and
    // unknown to the tool.
    const QString alterPersonenindex = QStringLiteral(
        "DROP INDEX AUPruefung_Person; CREATE INDEX AUPruefung_Person ON AUPruefung (Person COLLATE NOCASE_DE)");
    const Fall faelle[] = {
        {"neuer Datenordner", {}, {}, false},
        {"nur der Index der Personen in alter Form", {}, alterPersonenindex, true},
        {"älterer Datenordner", QStringLiteral("tabellen.sql"), {}, true},
        {"ohne die Suchindexe", {},
         QStringLiteral("DROP INDEX AUPruefung_KennzeichenSuche; DROP INDEX AUPruefung_IdentNrSuche; "
                        "DROP INDEX AUPruefung_FahrzeugArtBestand"),
         false},
    };
    // changes() gives the number of inserted rows, so the output "1" proves the insert. The
    // attempt before the upgrade fails as a whole and leaves no row behind.
    const QString einfuegen = QStringLiteral("INSERT INTO AUPruefung (Person, FahrzeugArt, PruefungDatum, FahrzeugKennzeichen, "
                                             "FahrzeugIdentNr) VALUES ('Özkan', 'Otto mit G-Kat', '2026-03-05', 'tü-ab 1', "
                                             "'zz-q 77'); SELECT changes()");
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        neu();
        datenordner(fall.datei, fall.sql);
        const QString datei = QDir(dir().datenPath()).filePath(QStringLiteral("tarvex.db"));
        // Every case but the new folder needs an upgrade. This is not the same as
        // eigeneSortierfolge: without the search indexes an upgrade is due although the tool could
        // write before it.
        const bool upgrade = !fall.datei.isEmpty() || !fall.sql.isEmpty();
        if (fall.eigeneSortierfolge) {
            EXPECT_TRUE(sqlite3(datei, einfuegen).contains(QLatin1String("no such collation sequence")));
        }

        ui::TestPresenter presenter;
        QString status;
        if (upgrade)
            upgradeBeantworten(presenter, status);
        EXPECT_TRUE(DatenbankstrukturPruefen(umgebung()));
        // Releases the program's connection, so that the tool has the file to itself; it is opened
        // again for the look-ups.
        AUDaten.Close();

        // Asked through the tool, so the indexes have to be checkable with what SQLite itself
        // brings along.
        EXPECT_EQ(sqlite3(datei, QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));
        EXPECT_EQ(sqlite3(datei, einfuegen), QStringLiteral("1"));
        // The program still orders the persons without regard to case, umlauts included.
        AUDaten.Open(dir().datenPath());
        db::Table t(AUDaten, QStringLiteral("AUPruefung"));
        t.SetIndexName(QStringLiteral("Person"));
        t.Open();
        // Finds "Özkan" by "öZKAN". SQLite's built-in NOCASE folds just the ASCII letters and
        // would keep ö and Ö apart.
        ASSERT_TRUE(t.FindKey({QStringLiteral("öZKAN")}));
        EXPECT_EQ(t.FieldByName(QStringLiteral("Person")).AsString(), QStringLiteral("Özkan"));
        // The indexes of the vehicle look-up hold what the tool wrote, found by plate and by VIN.
        for (const auto& [feld, anfang] : {std::pair{QStringLiteral("FahrzeugKennzeichen"), QStringLiteral("TÜA")},
                                           std::pair{QStringLiteral("FahrzeugIdentNr"), QStringLiteral("ZZQ7")}}) {
            // Case, blanks and hyphens do not count: the plate 'tü-ab 1' is compared as tüab1 and
            // begins with tüa, the number 'zz-q 77' as zzq77 and begins with zzq7.
            const db::PrefixCondition bedingung = db::prefixCondition(feld, anfang, QStringLiteral(" -"), QStringLiteral("a"));
            db::Query q(AUDaten, QStringLiteral("SELECT Person FROM AUPruefung WHERE ") + bedingung.sql);
            for (const auto& [name, wert] : bedingung.parameters)
                q.ParamByName(name).SetValue(wert);
            q.Open();
            ASSERT_FALSE(q.IsEmpty()) << feld.toStdString();
            EXPECT_EQ(q.Fields(0).AsString(), QStringLiteral("Özkan"));
        }
        // INDEXED BY makes SQLite report an error when the index cannot serve the condition. The
        // answer "1" therefore shows that prefixKey() still matches the expression of the index,
        // and that the tool can evaluate it without the program.
        EXPECT_EQ(sqlite3(datei, QStringLiteral("SELECT count(*) FROM AUPruefung INDEXED BY AUPruefung_KennzeichenSuche WHERE %1 "
                                                ">= 'tü'")
                                     .arg(db::prefixKey(QStringLiteral("FahrzeugKennzeichen"), QStringLiteral(" -")))),
                  QStringLiteral("1"));
    }
}

// The upgrade is all or nothing. Each case lets a different step fail, and the status has to name
// that step while the database keeps its old state.
TEST_F(DatenbankstrukturPruefenTest, FehlgeschlagenerSchrittLaesstDieDatenbankUnveraendert)
{
    struct Fall
    {
        const char* name;
        QString datei;
        QString sql;
        QString status;
    };
    // The first case works because index names are unique within an SQLite database, so creating
    // the new AUPlaketten_ixTyp meets the old one. In the last case the index on LOGIM is dropped
    // first, as SQLite refuses to drop a column that an index uses.
    const Fall faelle[] = {
        // An index of an old version holds the name of a new one; the personnel columns were already added.
        {"Plaketten", QStringLiteral("tabellen.sql"), QStringLiteral("CREATE INDEX AUPlaketten_ixTyp ON AUPlaketten (Art)"),
         QStringLiteral(" Update der Plaketten fehlgeschlagen (siehe Hilfe)")},
        // Only ASU is missing: adding the training columns fails before and after the repair.
        {"Personal", {}, QStringLiteral("ALTER TABLE Personal DROP COLUMN ASU"),
         QStringLiteral(" Update der Personen fehlgeschlagen (siehe Hilfe)")},
        // The last statement fails after the column was added to the inspection records.
        {"Zusatzanweisung", {},
         QStringLiteral("ALTER TABLE AUPruefung DROP COLUMN EuroStufe; DROP INDEX LOGIM_FahrzeugKennzeichen; "
                        "ALTER TABLE LOGIM DROP COLUMN FahrzeugKennzeichen"),
         QStringLiteral(" Änderungen Datenbanken fehlgeschlagen (siehe Hilfe)")},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        neu();
        datenordner(fall.datei, fall.sql);
        // Taken after the case's own statements, so the state to return to includes the prepared
        // defect.
        const QString vorher = abbild();

        ui::TestPresenter presenter;
        QString status;
        upgradeBeantworten(presenter, status);
        EXPECT_FALSE(DatenbankstrukturPruefen(umgebung()));
        EXPECT_EQ(status, fall.status);
        // Covers the changes of earlier steps as well, such as columns that were added before a
        // later step failed.
        EXPECT_EQ(abbild(), vorher);
        // The backup was made before the changes.
        EXPECT_EQ(archive().size(), 1);
    }
}

// Records without a type get the type PL at program start, whether or not an upgrade ran before,
// and the user is told with a warning.
TEST_F(DatenbankstrukturPruefenTest, PlakettenOhneTypWerdenRepariert)
{
    struct Fall
    {
        const char* name;
        QString sql;
        bool upgrade;
    };
    const Fall faelle[] = {
        {"ohne Upgrade", {}, false},
        {"nach einem Upgrade", QStringLiteral("DROP INDEX AUPlaketten_ixJahrDatum"), true},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        neu();
        datenordner({}, fall.sql);
        // One record for each kind of content: NULL and the empty text both count as missing and
        // become PL, while NS has to stay. Read in the order of the IDs this gives "PL|PL|NS".
        AUDaten.ExecuteDirect(QStringLiteral("INSERT INTO AUPlaketten (ID, Typ, Art, Anzahl, PlakettenJahr) VALUES "
                                             "(1, NULL, 'ZU', 10, 2011), (2, '', 'ZU', 5, 2011), (3, 'NS', 'ZU', 3, 2011)"));
        ui::TestPresenter presenter;
        QString status;
        if (fall.upgrade)
            upgradeBeantworten(presenter, status);
        // Lined up after the answers for the upgrade, because the repair reports itself after it.
        presenter.answer(ui::Button::Ok);
        EXPECT_TRUE(DatenbankstrukturPruefen(umgebung()));
        EXPECT_EQ(werte(QStringLiteral("SELECT Typ FROM AUPlaketten ORDER BY ID")), QStringLiteral("PL|PL|NS"));
        // The last message is meant, since an upgrade shows the one about the backup before it.
        const ui::Message& meldung = presenter.messages().constLast();
        EXPECT_EQ(meldung.caption, QStringLiteral("Tarvex - Datenbankreparatur"));
        EXPECT_EQ(meldung.icon, ui::Icon::Warning);
        EXPECT_TRUE(meldung.text.startsWith(QStringLiteral("Tarvex hat festgestellt, daß Unstimmigkeiten in der Zuordnung "
                                                           "der AU-Plaketten\r\nzu den AU-Prüfnachweisen vorliegen.")));
        EXPECT_TRUE(meldung.text.endsWith(QStringLiteral("Gegenbuchungen\r\nwieder rückgängig machen.")));
    }
}

// When a table the check needs is missing, it must return false and show one error with the
// reason, instead of offering an upgrade.
TEST_F(DatenbankstrukturPruefenTest, FehlerDerPruefungWerdenVorDemEndeGezeigt)
{
    struct Fall
    {
        const char* name;
        QString sql;
        QString grund;
    };
    const Fall faelle[] = {
        {"Tabelle der Geräte fehlt", QStringLiteral("DROP TABLE Geraete"), QStringLiteral("Die Tabelle Geraete existiert nicht.")},
        {"Tabelle der Prüfnachweise fehlt", QStringLiteral("DROP TABLE AUPruefung"),
         QStringLiteral("Die Tabelle AUPruefung existiert nicht.")},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        neu();
        datenordner({}, fall.sql);
        ui::TestPresenter presenter;
        // One answer for the one expected message; there are none for upgrade dialogs.
        presenter.answer(ui::Button::Ok);
        EXPECT_FALSE(DatenbankstrukturPruefen(umgebung()));
        ASSERT_EQ(presenter.messages().size(), 1);
        EXPECT_EQ(presenter.messages()[0].icon, ui::Icon::Error);
        EXPECT_EQ(presenter.messages()[0].text,
                  QStringLiteral("Die Datenbankstruktur konnte nicht geprüft werden.\r\n\r\n") + fall.grund);
    }
}

// The notice about the defect statistics depends on two things: records of 2010 were corrected,
// and the day lies before March 2011. Before that month the entry "J" is written even if there was
// nothing to correct and no notice appeared; from March on neither notice nor entry is made.
TEST_F(DatenbankstrukturPruefenTest, HinweisZurMaengelstatistik2010)
{
    struct Fall
    {
        const char* name;
        QDate heute;
        QString sql; // empty: no corrections of 2010's defect data
        bool hinweis;
        QString vermerkt;
    };
    // A passed inspection of 2010 whose MangelSicht is NULL, which the upgrade has to correct.
    const QString korrektur = QStringLiteral(
        "INSERT INTO AUPruefung (ID, PruefungJahr, PruefungBestanden, MangelSicht) VALUES (1, 2010, 1, NULL)");
    // The two days are the last one before the limit and the first one after it, so a comparison
    // that is off by one day fails.
    const Fall faelle[] = {
        {"Korrektur vor März 2011", QDate(2011, 2, 28), korrektur, true, QStringLiteral("J")},
        {"Korrektur ab März 2011", QDate(2011, 3, 1), korrektur, false, QString()},
        {"ohne Korrektur vor März 2011", QDate(2011, 2, 28), {}, false, QStringLiteral("J")},
        {"ohne Korrektur ab März 2011", QDate(2011, 3, 1), {}, false, QString()},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        neu();
        Clock::setzeFest(QDateTime(fall.heute, QTime(9, 0)));
        // Written without the section Dialoge, so an entry found there at the end comes from the
        // check.
        dir().writeFile(QStringLiteral("tarvex.Ini"), "[Datensicherung]\r\nTage=7\r\n");
        datenordner({}, fall.sql);

        ui::TestPresenter presenter;
        QString status;
        // The correction runs as part of an upgrade, so its dialogs need answers too, and they
        // come before the notice.
        if (!fall.sql.isEmpty())
            upgradeBeantworten(presenter, status);
        if (fall.hinweis)
            presenter.answer(ui::Button::Ok);
        EXPECT_TRUE(DatenbankstrukturPruefen(umgebung()));
        if (fall.hinweis) {
            const ui::Message& hinweis = presenter.messages().constLast();
            EXPECT_EQ(hinweis.caption, QStringLiteral("Tarvex - Plausibilität der Mängelstatistik 2010"));
            EXPECT_EQ(hinweis.icon, ui::Icon::Information);
            EXPECT_TRUE(hinweis.text.startsWith(QStringLiteral("Tarvex hat die Prüfnachweise ab dem Jahr 2010")));
        }
        // Read from the file again. A missing entry gives an empty text, which equals the
        // QString() of the cases from March on.
        EXPECT_EQ(ini::IniFile(dir().filePath(QStringLiteral("tarvex.Ini"))).readString(u"Dialoge", u"DialogMaengelstatistik2010gezeigt"),
                  fall.vermerkt);
    }
}

} // namespace
