/*
 * Runs the yearly statistics export against a filled test database and compares the files,
 * messages and return value with fixed expectations. The fixture replaces the services the export
 * calls with lambdas that record their arguments and answer from fixture members, so a test steers
 * a run by setting those members first. Answers and dialog handlers are queued in the presenter
 * before the run that needs them. Files are then read back as raw bytes, and the archive is
 * unpacked and queried as SQLite databases. The masking and cleaning of single texts is checked
 * separately, without the fixture.
 */
#include "statistics/core/StatistikFixture.h"

#include "statistics/StatistikExport.h"
#include "statistics/core/Pruefungsdatei.h"

#include "platform/db/Statement.h"
#include "platform/ini/IniFile.h"
#include "platform/ui/TestPresenter.h"
#include "platform/zip/Reader.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QSpinBox>
#include <QTemporaryDir>

#include <sqlite3.h>

namespace {

// Must stay above Abgebrochen, which is built from it: these strings are initialised at run time
// in the order of their definition.
const QString Fehlerbox = QStringLiteral("Der Export wurde nicht ordnungsgemäss durchgeführt.\r\nGrund: \r\n");
const QString Abgebrochen = Fehlerbox + QStringLiteral("Operation abgebrochen");
const QString Belegt = QStringLiteral("Tarvex kann nicht exklusiv auf die Daten zugreifen.\r\n\r\n"
                                      "Bitte beenden Sie ein evtl. vorhandenes Importmodul\r\n"
                                      "bzw. im Netzwerk laufende Tarvex Programme und\r\n"
                                      "starten Sie den Versand der Statistik erneut.");

// The number in the names is the five control number fields of the fixture's Firma row joined
// together: 08, 1, 23, 4567 and 01 give 08123456701. The year is passed as text because a category
// name can carry "9" where the other files carry "2009".
QStringList kategoriedateien(const QString& jahr)
{
    QStringList namen;
    for (const char* n : {"1", "2", "3", "4", "5", "6", "7", "8", "9", "A"})
        namen << QStringLiteral("V32_08123456701_%1_%2.csv").arg(jahr, QLatin1String(n));
    return namen;
}

QStringList sortiert(QStringList namen)
{
    namen.sort();
    return namen;
}

// Builds the line of a month without inspections. The line break comes first, as in the category
// files, so nullzeile("Feb", 5) gives a break and then "Feb;0;0;0;0;0;".
QByteArray nullzeile(const char* monat, int zeilen)
{
    QByteArray z = QByteArray("\r\n") + monat + ';';
    for (int i = 0; i < zeilen; ++i)
        z += "0;";
    return z;
}

class StatistikExportTest : public StatistikFixture
{
protected:
    StatistikExportTest()
    {
        // The same five fields show up in three forms: joined in the file names, as "08 1-23-4567
        // [43A4]" at the head of each category file, and as "08-1-23-4567" in the text file.
        ausfuehren(QStringLiteral("INSERT INTO Firma (Name, AUNummerBundesland, AUNummerHandwerkskammer, "
                                  "AUNummerKfzInnung, AUNummerBetrieb, AUNummerKennziffer) "
                                  "VALUES ('Werkstatt', '08', '1', '23', '4567', '01')"));
        // The second row has no XML on purpose: ArchiveHoldsTheImportLog checks that such a row
        // still keeps its place in both archived databases.
        ausfuehren(QStringLiteral("INSERT INTO LOGIM (EingangDatum, EingangQuelle, XML, FahrzeugIdentNr) VALUES "
                                  "('2024-01-10', 'A', :a, 'WVW1'), ('2024-01-11', 'D', NULL, 'WVW2'), "
                                  "('2024-01-12', 'A', :c, 'WVW3')"),
                   {{QStringLiteral("a"), QByteArray("<AU>1</AU>")}, {QStringLiteral("c"), QByteArray("<AU>3</AU>")}});
        QDir().mkpath(ziel());

        // Each call uses up one entry of belegt, and an empty list means the tables are free. The
        // test can therefore let the first check pass and the second fail with {false, true}. The
        // argument is recorded because it tells whether the setting asked for a real test.
        dienste.TabellenExklusivPruefen = [this](bool pruefen) {
            pruefungen << pruefen;
            return belegt.isEmpty() ? false : belegt.takeFirst();
        };
        dienste.SicherungspfadMeldung = [this](const QString& pfad) {
            pfade << pfad;
            return erreichbar;
        };
        dienste.DatenbestandSichern = [this](const QString& pfad) {
            sicherungen << pfad;
            return sicherungGelingt;
        };
        // Answers for this one key only, so a note appears in a test only if the export looks it
        // up under exactly Export and MIT_IMP.
        dienste.CodeMemoLesen = [this](const QString& typ, const QString& textKurz) {
            return typ == QLatin1String("Export") && textKurz == QLatin1String("MIT_IMP") ? hinweis : QString();
        };
        dienste.BegleitausdruckDrucken = [this](int jahr, const QList<QList<int>>& summen) {
            ausdrucke << jahr;
            ausdruckSummen = summen;
        };
    }

    QString ziel() const { return ordner.filePath(QStringLiteral("Export")); }
    QString zielDatei(const QString& name) const { return ziel() + QLatin1Char('/') + name; }

    // Folder and year are both filled in, so the run needs no dialog;
    // ExportButtonAsksYearAndFolderAndShowsTheNote leaves them out to get the dialogs. The order
    // points at the fixture's dateiliste, where the tests read the reported names.
    StatistikExportAuftrag auftrag(int jahr)
    {
        StatistikExportAuftrag a;
        a.Zielordner = ziel();
        a.Jahr = jahr;
        a.Dateiliste = &dateiliste;
        a.ExklusivPruefenUndDatenZip = true;
        return a;
    }

    bool exportieren(const StatistikExportAuftrag& a)
    {
        return StatistikExportieren(datenbank, ordner.path(), a, dienste);
    }

    // Uses EXPECT because the ASSERT macros return without a value and cannot stand in a function
    // that returns one. If the file can't be opened, the failure is recorded and the caller gets
    // an empty array.
    QByteArray lesen(const QString& name) const
    {
        QFile f(zielDatei(name));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
        return f.readAll();
    }

    // Lists plain files only and sorts them by name, which is why expected lists go through
    // sortiert before the comparison.
    QStringList imZiel() const { return QDir(ziel()).entryList(QDir::Files, QDir::Name); }

    QStringList meldungen() const { return presenter.messageTexts(); }

    ui::TestPresenter presenter;
    StatistikExportDienste dienste;
    QList<bool> belegt;
    QList<bool> pruefungen;
    QStringList pfade;
    QStringList sicherungen;
    QList<int> ausdrucke;
    QList<QList<int>> ausdruckSummen;
    // Both flags start as true so that a run succeeds unless a test sets one to false.
    bool erreichbar = true;
    bool sicherungGelingt = true;
    QString hinweis;
    QStringList dateiliste;
};

TEST_F(StatistikExportTest, WritesEveryFileOfTheYear)
{
    ASSERT_TRUE(exportieren(auftrag(2024)));

    // This is the order of writing: ten category files, the text file, then pruefung.csv. The
    // archive lies in the folder but is not reported in dateiliste, so it is added only for the
    // folder comparison.
    const QStringList geschrieben =
        kategoriedateien(QStringLiteral("2024")) << QStringLiteral("V32_08123456701_2024.txt") << QStringLiteral("pruefung.csv");
    EXPECT_EQ(dateiliste, geschrieben);
    EXPECT_EQ(imZiel(), sortiert(QStringList(geschrieben) << QStringLiteral("V32_08123456701_2024.zip")));
    EXPECT_TRUE(presenter.messages().isEmpty());
    EXPECT_EQ(pruefungen, (QList<bool>{false, false})); // no tarvex.Ini: test switched off
    EXPECT_EQ(pfade, QStringList{ziel() + QLatin1Char('/')});
    EXPECT_TRUE(ausdrucke.isEmpty());

    // The files are Latin-1, so umlauts are given as single bytes. The literals are cut after such
    // a byte because a hex escape swallows all hex digits that follow: without the cut, the "f" of
    // "fung" would become part of \xFC. January holds the only inspection of this category, so the
    // sum line repeats its values.
    QByteArray otto = "08 1-23-4567 [43A4];Keine;Leerlaufdrehzahl;Z\xFC"
                      "ndzeitpunkt;Schlie\xDF"
                      "winkel;CO-Gehalt bei Leerlauf;Sichtpr\xFC"
                      "fung (Bauteile, bis 31.12.2009);Anzahl Fahrzeuge;Bestanden oder nach Reparatur bestanden;"
                      "Nicht Bestanden;AU-Nachweissiegel verklebt;AU-Nachweissiegel nicht verklebt;"
                      "\r\nJan;1;0;1;1;0;1;2;1;1;1;1;";
    for (const char* monat : {"Feb", "Mrz", "Apr", "Mai", "Jun", "Jul", "Aug", "Sep", "Okt", "Nov", "Dez"})
        otto += nullzeile(monat, 11);
    otto += "\r\nSumme;1;0;1;1;0;1;2;1;1;1;1;";
    EXPECT_EQ(lesen(QStringLiteral("V32_08123456701_2024_1.csv")), otto);

    // The sum line adds the months: 2+2+2+2+2+1 gives 11 vehicles. Passed and failed make only 10
    // together, because July counts two vehicles, one passed and none failed.
    const QByteArray gesamt = "08 1-23-4567 [43A4];Anzahl Fahrzeuge;Bestanden oder nach Reparatur bestanden;"
                              "Nicht bestanden;AU-Nachweissiegel verklebt;AU-Nachweissiegel nicht verklebt;"
                              "\r\nJan;2;1;1;1;1;" + nullzeile("Feb", 5) + "\r\nMrz;2;1;1;1;0;" + nullzeile("Apr", 5)
                              + nullzeile("Mai", 5) + "\r\nJun;2;1;1;1;1;\r\nJul;2;1;0;2;0;" + nullzeile("Aug", 5)
                              + "\r\nSep;2;2;0;2;0;" + nullzeile("Okt", 5) + nullzeile("Nov", 5)
                              + "\r\nDez;1;0;1;0;1;\r\nSumme;11;6;4;7;3;";
    EXPECT_EQ(lesen(QStringLiteral("V32_08123456701_2024_A.csv")), gesamt);

    for (const QString& name : kategoriedateien(QStringLiteral("2024"))) {
        const QByteArray datei = lesen(name);
        // A header, twelve months and the sum are 14 lines, and the break stands between lines, so
        // there are 13. Counting the bare line feeds as well shows that none occurs without its
        // carriage return.
        EXPECT_EQ(datei.count("\r\n"), 13) << name.toStdString();
        EXPECT_EQ(datei.count('\n'), 13) << name.toStdString();
        EXPECT_TRUE(datei.startsWith("08 1-23-4567 [43A4];")) << name.toStdString();
        EXPECT_FALSE(datei.endsWith("\r\n")) << name.toStdString();
    }
    EXPECT_EQ(lesen(QStringLiteral("V32_08123456701_2024.txt")), QByteArray("08-1-23-4567\r\n"));
}

TEST_F(StatistikExportTest, PruefungCsvHoldsTheYearAnonymised)
{
    ASSERT_TRUE(exportieren(auftrag(2024)));
    const QByteArray datei = lesen(QStringLiteral("pruefung.csv"));
    ASSERT_TRUE(datei.endsWith("\r\n"));
    // The file ends with a break, so the split leaves an empty last element, which has to go
    // before the lines are counted.
    QList<QByteArray> zeilen = datei.split('\n');
    zeilen.removeLast();
    for (QByteArray& z : zeilen) {
        ASSERT_TRUE(z.endsWith('\r'));
        z.chop(1);
    }

    QStringList spalten;
    for (const db::ColumnDef& c : datenbank.Columns(QStringLiteral("AUPruefung")))
        spalten << c.name;
    // The header is compared with the column list of the table itself, so a new column in
    // AUPruefung is expected in the file without a change here.
    EXPECT_EQ(zeilen.first(), spalten.join(QLatin1Char(';')).toLatin1());
    ASSERT_EQ(zeilen.size(), 14); // the 13 inspections of 2024, the deleted ones included

    // A plain split is enough because semicolons inside texts are replaced before writing. The
    // count check fails if one slips through and shifts the columns.
    auto feld = [&](int zeile, const char* spalte) {
        const QList<QByteArray> felder = zeilen.at(zeile).split(';');
        EXPECT_EQ(felder.size(), spalten.size());
        return felder.value(spalten.indexOf(QLatin1String(spalte)));
    };
    // The deleted flag is expected in three forms, empty, False and True, while KeinMangel is
    // written as 1. Dates appear as day.month.year, and the person and the number plate stay
    // empty.
    const struct
    {
        int zeile;
        const char* spalte;
        QByteArray text;
    } faelle[] = {
        {1, "ID", "1"},
        {1, "PruefungGeloescht", ""},
        {1, "Person", ""},
        {1, "FahrzeugKennzeichen", ""},
        {1, "FahrzeugIdentNr", "WVWZZZ1KZAW123XXX"},
        {1, "Erlaeuterung", "M\xE4ngel behoben, Stra\xDF" "e/frei"},
        {1, "PruefungDatum", "10.01.2024"},
        {1, "PruefungJahr", "2024"},
        {1, "KeinMangel", "1"},
        {1, "MangelFunktionLambda", ""},
        {2, "PruefungGeloescht", "False"},
        {2, "FahrzeugIdentNr", "XXX"},
        {2, "MangelFunktionZuendzeitpunkt", "1"},
        {3, "PruefungGeloescht", "True"},
        {3, "FahrzeugIdentNr", "WDB1XXX"},
        {4, "FahrzeugIdentNr", ""},
        {7, "FahrzeugArt", "Diesel \xFC" "ber 3,5 t. zul.ges.Gew."},
        {13, "ID", "13"},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(feld(f.zeile, f.spalte), f.text) << f.zeile << " " << f.spalte;
}

TEST(Pruefungsdatei, MasksAndCleansTexts)
{
    // The last three characters become X and the length stays the same: ABCD gives AXXX. Numbers
    // of up to three characters vanish completely behind X, and an empty one stays empty.
    const std::pair<const char*, const char*> nummern[] = {
        {"", ""}, {"A", "X"}, {"ABC", "XXX"}, {"ABCD", "AXXX"}, {"WVWZZZ1KZAW123456", "WVWZZZ1KZAW123XXX"}};
    for (const auto& [nummer, maskiert] : nummern)
        EXPECT_EQ(FahrzeugIdentNrMaskieren(QString::fromLatin1(nummer)), QString::fromLatin1(maskiert)) << nummer;

    // A semicolon becomes a comma, since it separates the fields. Of neighbouring break
    // characters, two at a time give one slash, whatever their order, and a single one left over
    // gives its own: three line feeds make two slashes, not one or three.
    const std::pair<const char*, const char*> texte[] = {
        {"a;b\r\nc", "a,b/c"}, {"a\n\rb", "a/b"}, {"a\r\r\nb", "a//b"}, {"\n\n\n", "//"}, {"a\rb\nc", "a/b/c"}};
    for (const auto& [text, bereinigt] : texte)
        EXPECT_EQ(CsvTextBereinigen(QString::fromLatin1(text)), QString::fromLatin1(bereinigt)) << text;
}

TEST_F(StatistikExportTest, ExclusiveTestFollowsTheSetting)
{
    // The runs share one target folder, so from the second on the archive already exists; without
    // this setting each would ask about replacing it.
    StatistikExportAuftrag a = auftrag(2024);
    a.UeberschreibenFragen = false;
    // Only a capital Y or a missing key switches the test on. The missing key must come last: by
    // then the ini file exists, and WritesEveryFileOfTheYear shows that without any file the test
    // is off.
    const std::pair<const char*, bool> faelle[] = {{"Y", true}, {"N", false}, {"y", false}, {nullptr, true}};
    for (const auto& [wert, test] : faelle) {
        ini::IniFile ini(ordner.filePath(QStringLiteral("tarvex.Ini")));
        if (wert)
            ini.writeString(u"Datensicherung", u"TestFileOpen", QString::fromLatin1(wert));
        else
            ini.deleteKey(u"Datensicherung", u"TestFileOpen");
        pruefungen.clear();
        EXPECT_TRUE(exportieren(a));
        EXPECT_EQ(pruefungen, (QList<bool>{test, test})) << (wert ? wert : "missing key");
    }
    // Without this option the service is not called at all, which differs from being called with
    // false.
    a.ExklusivPruefenUndDatenZip = false;
    pruefungen.clear();
    EXPECT_TRUE(exportieren(a));
    EXPECT_TRUE(pruefungen.isEmpty());
}

TEST_F(StatistikExportTest, TablesInUseStopTheRun)
{
    // at the first test: no file at all
    belegt = {true};
    // Two boxes follow each other, the note that the data is in use and then the error box for the
    // cancelled run, so two answers are needed.
    presenter.answer(ui::Button::Ok);
    presenter.answer(ui::Button::Ok);
    EXPECT_FALSE(exportieren(auftrag(2024)));
    EXPECT_EQ(meldungen(), (QStringList{Belegt, Abgebrochen}));
    EXPECT_EQ(presenter.messages().at(1).icon, ui::Icon::Error);
    EXPECT_TRUE(imZiel().isEmpty());

    // at the second test: the category files stay
    belegt = {false, true};
    presenter.answer(ui::Button::Ok);
    presenter.answer(ui::Button::Ok);
    EXPECT_FALSE(exportieren(auftrag(2024)));
    // The text file is missing here, so the second test takes place after the category files and
    // before the identification file.
    EXPECT_EQ(imZiel(), kategoriedateien(QStringLiteral("2024")));
}

TEST_F(StatistikExportTest, UnreachableFolderCancelsAfterTheIdentificationFile)
{
    erreichbar = false;
    presenter.answer(ui::Button::Ok);
    EXPECT_FALSE(exportieren(auftrag(2024)));
    EXPECT_EQ(meldungen(), QStringList{Abgebrochen});
    // Neither pruefung.csv nor the archive exists, so the folder is checked between the text file
    // and these two.
    EXPECT_EQ(imZiel(), sortiert(kategoriedateien(QStringLiteral("2024")) << QStringLiteral("V32_08123456701_2024.txt")));
}

TEST_F(StatistikExportTest, AsksBeforeReplacingTheArchive)
{
    // The old file holds a short marker text instead of an archive, so its content shows later
    // whether it was replaced.
    const QString zip = zielDatei(QStringLiteral("V32_08123456701_2024.zip"));
    QFile alt(zip);
    ASSERT_TRUE(alt.open(QIODevice::WriteOnly));
    alt.write("alt");
    alt.close();
    const QString frage = QStringLiteral("Es existiert schon eine Datei mit dem Namen\r\n") + zip
                          + QStringLiteral("\r\nSoll diese Datei überschrieben werden?");

    // The answer is a function so that the text and the buttons can be checked while the box is
    // shown.
    presenter.answer([&frage](const ui::Message& m) {
        EXPECT_EQ(m.text, frage);
        EXPECT_EQ(m.buttons, (QList<ui::Button>{ui::Button::Ja, ui::Button::Nein}));
        return ui::Button::Nein;
    });
    presenter.answer(ui::Button::Ok);
    EXPECT_FALSE(exportieren(auftrag(2024)));
    EXPECT_EQ(meldungen().last(), Abgebrochen);
    EXPECT_EQ(lesen(QStringLiteral("V32_08123456701_2024.zip")), QByteArray("alt"));
    // The question comes before pruefung.csv is written, so a refusal leaves that file out as
    // well.
    EXPECT_FALSE(imZiel().contains(QStringLiteral("pruefung.csv")));

    presenter.answer(ui::Button::Ja);
    EXPECT_TRUE(exportieren(auftrag(2024)));
    archive::Reader reader(zip);
    ASSERT_TRUE(reader.open());
    EXPECT_EQ(reader.entries().size(), 2);
}

TEST_F(StatistikExportTest, ArchiveHoldsTheImportLog)
{
    ASSERT_TRUE(exportieren(auftrag(2024)));
    archive::Reader reader(zielDatei(QStringLiteral("V32_08123456701_2024.zip")));
    ASSERT_TRUE(reader.open());
    QStringList namen;
    for (const archive::Entry& e : reader.entries())
        namen << e.name;
    EXPECT_EQ(namen, (QStringList{QStringLiteral("logim.dat"), QStringLiteral("logim.blb")}));

    QTemporaryDir entpackt;
    ASSERT_TRUE(reader.extractAll(entpackt.path()));
    // Runs a query on one of the unpacked databases and returns each row as its values joined with
    // a bar.
    auto zeilen = [&entpackt](const char* datei, const char* sql) {
        sqlite3* verbindung = db::openConnection(entpackt.filePath(QString::fromLatin1(datei)), false);
        QStringList ergebnis;
        {
            // The inner block ends the statement before the connection is closed. sqlite3_close_v2
            // would otherwise keep the connection, and with it the file in the temporary folder,
            // open until the last statement is gone.
            db::Statement s(verbindung, QString::fromLatin1(sql));
            while (s.step()) {
                QStringList werte;
                // A NULL column gives a null pointer, which fromUtf8 turns into an empty string.
                // Row 2 without XML therefore reads "2|".
                for (int i = 0; i < sqlite3_column_count(s.handle()); ++i)
                    werte << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s.handle(), i)));
                ergebnis << werte.join(QLatin1Char('|'));
            }
        }
        sqlite3_close_v2(verbindung);
        return ergebnis;
    };
    EXPECT_EQ(zeilen("logim.dat", "SELECT rowid, EingangDatum, EingangQuelle, FahrzeugIdentNr FROM LOGIM ORDER BY rowid"),
              (QStringList{QStringLiteral("1|2024-01-10|A|WVW1"), QStringLiteral("2|2024-01-11|D|WVW2"),
                           QStringLiteral("3|2024-01-12|A|WVW3")}));
    // The table function returns one row per column, so an empty result means that logim.dat has
    // no XML column. The XML lies in logim.blb, and the rowid ties the two together.
    EXPECT_TRUE(zeilen("logim.dat", "SELECT * FROM pragma_table_info('LOGIM') WHERE name = 'XML'").isEmpty());
    EXPECT_EQ(zeilen("logim.blb", "SELECT rowid, XML FROM LOGIM ORDER BY rowid"),
              (QStringList{QStringLiteral("1|<AU>1</AU>"), QStringLiteral("2|"), QStringLiteral("3|<AU>3</AU>")}));
}

TEST_F(StatistikExportTest, FailedArchiveIsAFailure)
{
    // Puts a folder with a subfolder in the place of the archive, so a file of that name can't be
    // created, and the folder isn't empty either.
    QDir().mkpath(zielDatei(QStringLiteral("V32_08123456701_2024.zip/belegt")));
    StatistikExportAuftrag a = auftrag(2024);
    a.UeberschreibenFragen = false;
    presenter.answer([](const ui::Message& m) {
        EXPECT_TRUE(m.text.startsWith(Fehlerbox));
        // Only the fixed beginning is compared. The text must be longer than that, so a reason is
        // given, and it must not be the one for a cancelled run.
        EXPECT_GT(m.text.size(), Fehlerbox.size());
        EXPECT_NE(m.text, Abgebrochen);
        return ui::Button::Ok;
    });
    EXPECT_FALSE(exportieren(a));
}

TEST_F(StatistikExportTest, SupportModeWritesNoCategoryFiles)
{
    StatistikExportAuftrag a = auftrag(2024);
    a.Supportmodus = true;
    EXPECT_TRUE(exportieren(a));
    EXPECT_EQ(imZiel(), sortiert({QStringLiteral("V32_08123456701_2024.txt"), QStringLiteral("pruefung.csv")}));
    EXPECT_EQ(dateiliste, (QStringList{QStringLiteral("V32_08123456701_2024.txt"), QStringLiteral("pruefung.csv")}));
    // In this mode the backup service gets the target folder, with a slash at the end, and no V32
    // archive appears.
    EXPECT_EQ(sicherungen, QStringList{ziel() + QLatin1Char('/')});

    sicherungGelingt = false;
    presenter.answer(ui::Button::Ok);
    EXPECT_FALSE(exportieren(a));
    EXPECT_EQ(meldungen(), QStringList{Abgebrochen});

    // with the printout the categories are computed and written after all
    a.ExklusivPruefenUndDatenZip = false;
    // The backup is still set to fail, yet the run succeeds because ExklusivPruefenUndDatenZip is
    // now off.
    a.Begleitausdruck = true;
    EXPECT_TRUE(exportieren(a));
    // Ten category files, the text file and pruefung.csv.
    EXPECT_EQ(imZiel().size(), 12);
    EXPECT_EQ(ausdrucke, QList<int>{2024});
}

TEST_F(StatistikExportTest, PrintoutGetsTheYearlySums)
{
    StatistikExportAuftrag a = auftrag(2024);
    a.Begleitausdruck = true;
    a.ExklusivPruefenUndDatenZip = false;
    hinweis = QStringLiteral("nur mit dem Protokollarchiv");
    EXPECT_TRUE(exportieren(a));
    EXPECT_TRUE(presenter.messages().isEmpty()); // no log archive, so no note
    EXPECT_EQ(ausdrucke, QList<int>{2024});
    ASSERT_EQ(ausdruckSummen.size(), 10);
    // The lists follow the order of the categories: index 0 is file 1 and index 9 is file A. Each
    // holds the values of that file's sum line.
    EXPECT_EQ(ausdruckSummen.at(0), (QList<int>{1, 0, 1, 1, 0, 1, 2, 1, 1, 1, 1}));
    EXPECT_EQ(ausdruckSummen.at(9), (QList<int>{11, 6, 4, 7, 3}));
}

TEST_F(StatistikExportTest, ExportButtonAsksYearAndFolderAndShowsTheNote)
{
    hinweis = QStringLiteral("Bitte senden Sie die Dateien an Ihre Innung.");
    presenter.onDialog([](QDialog& d) {
        EXPECT_EQ(d.objectName(), QStringLiteral("TDialog_StatistikExport"));
        d.findChild<QSpinBox*>(QStringLiteral("SE_Jahr"))->setValue(9);
        d.accept();
    });
    // Handlers are used in the order they were queued, so this one belongs to the second dialog,
    // the folder choice after the year.
    presenter.onDialog([this](QDialog& d) {
        auto& dialog = dynamic_cast<QFileDialog&>(d);
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Exportpfad auswählen"));
        dialog.setDirectory(ziel());
        // QFileDialog declares accept as protected, so the call goes through QDialog, where it is
        // public. It is virtual and still runs the file dialog's version.
        static_cast<QDialog&>(dialog).accept();
    });
    presenter.answer([this](const ui::Message& m) {
        EXPECT_EQ(m.text, hinweis);
        EXPECT_EQ(m.icon, ui::Icon::Information);
        return ui::Button::Ok;
    });
    StatistikExportAuftrag a;
    a.ExklusivPruefenUndDatenZip = true;
    EXPECT_TRUE(exportieren(a));
    // The 9 entered in the dialog gives 2009 even in the category names, unlike a 9 passed
    // directly in the order.
    EXPECT_TRUE(QFileInfo::exists(zielDatei(QStringLiteral("V32_08123456701_2009_A.csv"))));
    // The order doesn't ask for the printout, and in WritesEveryFileOfTheYear that means none, but
    // a run through the dialogs prints.
    EXPECT_EQ(ausdrucke, QList<int>{2009});

    // cancelling the year dialog ends the run without a box and without files
    presenter.onDialog([](QDialog& d) { d.reject(); });
    const int vorher = imZiel().size();
    EXPECT_FALSE(exportieren(StatistikExportAuftrag{}));
    EXPECT_EQ(imZiel().size(), vorher);
    // The one message is the note of the first run, so the cancelled run has added none.
    EXPECT_EQ(presenter.messages().size(), 1);
}

// A year of 9 selects the records of 2009. The text file and the archive carry the full year, and
// only the category names keep the 9. The five breaks in pruefung.csv are the header and four
// records.
TEST_F(StatistikExportTest, YearBelowHundredKeepsItsDigitsOnlyInTheCategoryNames)
{
    ASSERT_TRUE(exportieren(auftrag(9)));
    EXPECT_EQ(dateiliste,
              kategoriedateien(QStringLiteral("9")) << QStringLiteral("V32_08123456701_2009.txt") << QStringLiteral("pruefung.csv"));
    EXPECT_TRUE(QFileInfo::exists(zielDatei(QStringLiteral("V32_08123456701_2009.zip"))));
    // the records of 2009, the deleted one included
    EXPECT_EQ(lesen(QStringLiteral("pruefung.csv")).count("\r\n"), 5);
}

TEST_F(StatistikExportTest, AControlNumberThatCannotNameAFileWritesNothing)
{
    struct Fall
    {
        const char* name;
        QString betrieb;
        QString grund;
    };
    const Fall faelle[] = {
        {"slash", QStringLiteral("../x"), QStringLiteral("Die AU-Kontrollnummer darf das Zeichen \"/\" nicht enthalten.")},
        // the system would end the file name at the NUL
        {"NUL", QStringLiteral("45") + QChar(0) + QStringLiteral("67"),
         QStringLiteral("Die AU-Kontrollnummer darf keine Steuerzeichen enthalten.")},
        {"line break", QStringLiteral("45\n67"), QStringLiteral("Die AU-Kontrollnummer darf keine Steuerzeichen enthalten.")},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        ausfuehren(QStringLiteral("UPDATE Firma SET AUNummerBetrieb = :b"), {{QStringLiteral("b"), fall.betrieb}});
        presenter.answer(ui::Button::Ok);
        EXPECT_FALSE(exportieren(auftrag(2024)));
        // Messages pile up over the three cases, so only the last one belongs to the current run.
        EXPECT_EQ(meldungen().constLast(), Fehlerbox + fall.grund);
        EXPECT_TRUE(imZiel().isEmpty());
        // Looks in the folder above the target too, because the first value contains "../" and
        // could lead a file out of the target folder.
        EXPECT_TRUE(QDir(ordner.path()).entryList(QStringList{QStringLiteral("*.csv")}, QDir::Files).isEmpty());
    }
}

} // namespace
