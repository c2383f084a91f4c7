// Result files through the import engine into the import store, from the folder to the database.
#include "ImportLauf.h"

#include "support/Sonderdateien.h"

#include <QFileInfo>
#include <QLocale>
#include <QScopeGuard>

#include <algorithm>

namespace {

using ImportEngineTest = ImportLauf;

// Columns left out when whole rows are compared: the ID is looked up separately, and the checksum
// is not spelled out in the expected texts.
const QStringList OhneSumme{QStringLiteral("ID"), QStringLiteral("XMLPruefsumme")};

// The folder comes from a compile-time definition joined to the literal, so the samples are found
// whatever the working directory is.
QString fixture(const QString& name)
{
    return QStringLiteral(TARVEX_FIXTURES_DIR "/import/") + name;
}

TEST_F(ImportEngineTest, FolderOfSampleFilesBecomesImportRecordsFieldByField)
{
    // The expected text leaves out empty columns, so a missing name is a check as well: the last
    // sample has no Person, and a person appearing there would fail the test. A value of 0 is
    // listed and differs from an empty column.
    struct Fall
    {
        const char* datei;
        const char* zeile; // every tarveximp column with a value, in column order
    };
    // In the order of the folder's names.
    const std::vector<Fall> faelle = {
        {"gas_alt_bestanden_latin1.xml",
         "Person=Jürgen Müller; FahrzeugKennzeichen=HH-AB 123; FahrzeugIdentNr=WDB1240231A123456; "
         "SchluesselNrZu2=406; SchluesselNrZu3=123; FahrzeugArt=Otto ohne Kat/mit U-Kat; "
         "Erlaeuterung=Prüfung ohne Beanstandung; PruefungDatum=2008-02-14; PlaketteZugeteilt=1; "
         "PlaketteJahr=2010; PlaketteGueltigMonat=2; MangelSicht=1; MangelFunktionLeerlaufdrehzahl=0; "
         "MangelFunktionCOLeerlauf=0; MangelFunktionZuendzeitpunkt=0; MangelFunktionSchliesswinkel=0; "
         "PruefungJahr=2008; PruefungMonat=2; KeinMangel=1; PruefungBestanden=1; Mangel01=0; Mangel10=0; "
         "ImportDatum=2026-03-12; SchluesselNrZu1=**23; EuroStufe=0; PruefDatum=2008-02-14; "
         "PruefZeit=00:00:00; ImportZeit=14:30:05"},
        {"gas_bike_cl_catalyst_neu_nicht_bestanden.xml",
         "Person=Ali Yilmaz; FahrzeugKennzeichen=D-KR 64; FahrzeugIdentNr=JYARN231000000006; "
         "FahrzeugArt=Kraftrad mit G-Kat; PruefungDatum=2009-09-09; PlaketteZugeteilt=1; MangelSicht=1; "
         "MangelFunktionErLeerlauf=0; MangelFunktionCOErhLeerlauf=1; PruefungJahr=2009; PruefungMonat=9; "
         "KeinMangel=0; PruefungBestanden=0; Mangel01=0; Mangel10=-1; ImportDatum=2026-03-12; EuroStufe=0; "
         "PruefDatum=2009-09-09; PruefZeit=00:00:00; ImportZeit=14:30:05"},
        {"gas_cl_catalyst_neu_bestanden.xml",
         "Person=Petra Schulz; FahrzeugKennzeichen=M-GK 2007; FahrzeugIdentNr=VF7ABC#; SchluesselNrZu2=0035; "
         "SchluesselNrZu3=550; FahrzeugArt=Otto mit G-Kat; PruefungDatum=2009-01-20; PlaketteZugeteilt=1; "
         "PlaketteJahr=2011; PlaketteGueltigMonat=3; MangelSicht=1; MangelSichtKontrolleuchte=0; "
         "MangelFunktionLeerlaufdrehzahl=0; MangelFunktionErLeerlauf=0; MangelFunktionLambda=0; "
         "MangelFunktionCOErhLeerlauf=0; MangelFunktionCOLeerlauf=0; MangelFunktionZuendzeitpunkt=0; "
         "MangelFunktionRegelkreis=0; PruefungJahr=2009; PruefungMonat=1; KeinMangel=1; PruefungBestanden=1; "
         "Mangel01=0; Mangel10=1; ImportDatum=2026-03-12; SchluesselNrZu1=0456; NichtPruefbarOBD=1; "
         "EuroStufe=3; PruefDatum=2009-01-20; PruefZeit=00:00:00; ImportZeit=14:30:05"},
        {"gas_ol_catalyst_neu_nicht_bestanden.xml",
         "Person=Hans Maier; FahrzeugKennzeichen=B-XY 42; FahrzeugIdentNr=WVWZZZ1JZ3W386752; "
         "SchluesselNrZu2=0600; SchluesselNrZu3=301; FahrzeugArt=Otto ohne Kat/mit U-Kat; "
         "Erlaeuterung=Zündung verstellt\r\nNachprüfung erforderlich; PruefungDatum=2009-04-03; "
         "PlaketteZugeteilt=0; MangelSicht=1; MangelFunktionLeerlaufdrehzahl=0; MangelFunktionCOLeerlauf=0; "
         "MangelFunktionZuendzeitpunkt=1; MangelFunktionSchliesswinkel=1; PruefungJahr=2009; PruefungMonat=4; "
         "KeinMangel=0; PruefungBestanden=0; Mangel01=0; Mangel10=0; ImportDatum=2026-03-12; "
         "SchluesselNrZu1=**01; EuroStufe=1; PruefDatum=2009-04-03; PruefZeit=00:00:00; ImportZeit=14:30:05"},
        {"smoke_alt_nicht_bestanden.xml",
         "Person=Uwe Krämer; FahrzeugKennzeichen=HB-DI 350; FahrzeugIdentNr=WDB9066331S000002; "
         "SchluesselNrZu2=0710; FahrzeugArt=Diesel bis 3,5 t. zul.ges.Gew.; PruefungDatum=2008-03-05; "
         "PlaketteZugeteilt=-1; MangelSicht=1; MangelFunktionLeerlaufdrehzahl=0; "
         "MangelFunktionAbregeldrehzahl=0; MangelFunktionTruebungswert=1; PruefungJahr=2008; PruefungMonat=3; "
         "KeinMangel=0; PruefungBestanden=0; Mangel01=0; Mangel10=1; ImportDatum=2026-03-12; "
         "SchluesselNrZu1=0501; NichtPruefbarOBD=0; EuroStufe=0; PruefDatum=2008-03-05; PruefZeit=00:00:00; "
         "ImportZeit=14:30:05"},
        {"smoke_obd_neu_nachbesserung.xml",
         "FahrzeugKennzeichen=F-OD 16; FahrzeugIdentNr=WF0XXXTTGX0000004; SchluesselNrZu2=0928; "
         "SchluesselNrZu3=321; FahrzeugArt=Diesel bis 3,5 t. zul.ges.Gew. mit OBD; "
         "Erlaeuterung=MIL nach Reparatur aus; PruefungDatum=2010-06-17; PlaketteZugeteilt=1; "
         "PlaketteJahr=2010; MangelSicht=1; MangelSichtBauteile=0; MangelSichtKontrolleuchte=0; "
         "MangelSichtKommunikation=0; MangelFunktionLeerlaufdrehzahl=0; MangelFunktionAbregeldrehzahl=0; "
         "MangelFunktionTruebungswert=0; MangelFunktionOBD=1; PruefungJahr=2010; PruefungMonat=6; "
         "KeinMangel=0; PruefungBestanden=1; Mangel01=1; Mangel02=0; Mangel03=1; Mangel04=1; Mangel10=-1; "
         "ImportDatum=2026-03-12; SchluesselNrZu1=0434; EuroStufe=1; PruefDatum=2010-06-17; "
         "PruefZeit=00:00:00; ImportZeit=14:30:05"},
    };
    // Copies the samples under their own names and is used twice. QFile::copy does not overwrite,
    // so the second use depends on the first import having renamed the .xml files.
    const auto ablegen = [&] {
        for (const Fall& f : faelle)
            ASSERT_TRUE(QFile::copy(fixture(QString::fromLatin1(f.datei)), imOrdner(QString::fromLatin1(f.datei))));
    };
    ablegen();
    // Set before the first import of this test. Tests that change a setting between imports hand
    // the options to the engine again with OptionenSetzen.
    optionen.Einstellungen.ShowAfterDirImport = QStringLiteral("VIEW");

    const im::ImportErgebnis ergebnis = ordnerImportieren();

    // Wartend counts the records waiting in the store and not the files read in this run; the
    // repeated import below stores nothing and reports 6 again.
    EXPECT_EQ(ergebnis.Wartend, 6);
    EXPECT_EQ(ergebnis.Anzeige, QStringLiteral("VIEW"));
    EXPECT_FALSE(ergebnis.Eingereiht);
    // Records are stored in the order of the file names, so sorting by ID pairs row i with sample
    // i.
    const QList<QVariantList> ids = zeilen(QStringLiteral("SELECT ID FROM tarveximp ORDER BY ID"));
    ASSERT_EQ(ids.size(), 6);
    EXPECT_EQ(ergebnis.LetzteID, ids.back()[0].toLongLong());
    for (std::size_t i = 0; i < faelle.size(); ++i) {
        SCOPED_TRACE(faelle[i].datei);
        const QString id = ids[qsizetype(i)][0].toString();
        EXPECT_EQ(belegt(QStringLiteral("SELECT * FROM tarveximp WHERE ID = ") + id, OhneSumme),
                  QString::fromUtf8(faelle[i].zeile));
        // A record from the folder gets the source V. AUPruefungID=0 and the absent outgoing date
        // mark a log row whose record has not been handed over yet.
        EXPECT_EQ(belegt(QStringLiteral("SELECT * FROM LOGIM WHERE TarvexImID = ") + id),
                  QStringLiteral("EingangDatum=2026-03-12; EingangZeit=14:30:05; EingangQuelle=V; TarvexImID=%1; "
                                 "AUPruefungID=0; FahrzeugIdentNr=%2; FahrzeugKennzeichen=%3")
                      .arg(id, wert(QStringLiteral("SELECT FahrzeugIdentNr FROM tarveximp WHERE ID = ") + id).toString(),
                           wert(QStringLiteral("SELECT FahrzeugKennzeichen FROM tarveximp WHERE ID = ") + id).toString()));
        const QString bak = QString::fromLatin1(faelle[i].datei).replace(QStringLiteral(".xml"), QStringLiteral(".BAK"));
        EXPECT_TRUE(QFileInfo::exists(imOrdner(bak)));
    }
    EXPECT_EQ(anzahl(QStringLiteral("LOGIM")), 6);
    EXPECT_EQ(fenster.status, QStringLiteral("Version 3.0")) << "the status line is restored";
    EXPECT_EQ(fenster.vordergrund, 1);
    const QString erste = imOrdner(QString::fromLatin1(faelle[0].datei));
    // The first six entries cover the start of the scan and two complete files, which shows that a
    // file is renamed before the next one is opened.
    EXPECT_EQ(protokoll.mid(0, 6),
              (QStringList{QStringLiteral("Parameter: ") + importordner() + QStringLiteral(" => Verzeichnis"),
                           QStringLiteral("Suche XML-Dateien..."), QStringLiteral("Importiere Datei: ") + erste,
                           QStringLiteral("Datei wird in gas_alt_bestanden_latin1.BAK umbenannt\t=> ok"),
                           QStringLiteral("Importiere Datei: ") + imOrdner(QString::fromLatin1(faelle[1].datei)),
                           QStringLiteral("Datei wird in gas_bike_cl_catalyst_neu_nicht_bestanden.BAK umbenannt\t=> ok")}));
    // These texts are replaced while the import runs, so they are looked up in the recorded course
    // of the status line and not in its final value.
    EXPECT_TRUE(fenster.statusverlauf.contains(QStringLiteral("Übertrage Prüfung zu Tarvex:  HH-AB 123")));
    EXPECT_TRUE(fenster.statusverlauf.contains(
        QStringLiteral("Lese Prüfnachweis 1: 14.02.2008 - WDB1240231A123456 - HH-AB 123")));

    // The same files once more, while their records still wait: nothing is stored twice.
    ablegen();
    protokoll.clear();
    const im::ImportErgebnis wieder = ordnerImportieren();
    EXPECT_EQ(wieder.Wartend, 6);
    EXPECT_EQ(wieder.LetzteID, ergebnis.LetzteID);
    EXPECT_EQ(anzahl(QStringLiteral("tarveximp")), 6);
    EXPECT_EQ(anzahl(QStringLiteral("LOGIM")), 6);
    // The first run's .BAK is kept; the second file gets a number before the extension instead of
    // overwriting it.
    EXPECT_TRUE(QFileInfo::exists(imOrdner(QStringLiteral("gas_alt_bestanden_latin1-1.BAK"))));
    // The entries before it are the parameter, the search and the name of the first file, so index
    // 3 is the verdict on that file. It names the record already holding the result.
    EXPECT_EQ(protokoll.value(3), QStringLiteral("\t=> bereits als Importdatensatz %1 gespeichert").arg(ids[0][0].toInt()));
}

TEST_F(ImportEngineTest, BadFilesEndAsErrWithTheirLogRow)
{
    // Well-formed XML with a result but no emission test. Whether this is an error depends on
    // where it came from: from asanetwork it is rejected, from the folder it is stored, as the end
    // of the test shows.
    const QByteArray ohneEmission = "<RESULTS><RESULT OBJECT=\"LIGHT\"/></RESULTS>";
    Ergebnisdatei demo;
    demo.Modus = QStringLiteral("DEMO");
    Ergebnisdatei datumFalsch;
    // The date has the right shape but no such day exists, so the case reaches the check of the
    // calendar and not merely that of the format.
    datumFalsch.Pruefende = QStringLiteral("30.02.2026");
    Ergebnisdatei entitaeten;
    entitaeten.Kennzeichen = QStringLiteral("&kz;");
    QByteArray mitEntitaeten = entitaeten.xml();
    // Puts the declaration in front of the root element. The search text has to match the opening
    // of the helper's XML; otherwise nothing would be replaced and the case would merely test an
    // undeclared entity.
    mitEntitaeten.replace("<RESULTS VERSION", "<!DOCTYPE RESULTS [<!ENTITY kz \"HH-XX 1\">]>\n<RESULTS VERSION");
    struct Fall
    {
        const char* name;
        QByteArray inhalt;
        bool vonAsanetwork;
        // The place %1 is filled with the full path of the file, since the parser's message names
        // it.
        const char* meldung;
    };
    const std::vector<Fall> faelle = {
        {"demo", demo.xml(), false, "\t*** F *** Ungültige Datei"},
        {"not well-formed", "<RESULTS><RESULT>", false, "\t*** F *** File %1:\nStart-end tags mismatch at line 1, column 17\n"},
        {"entities declared", mitEntitaeten, false, "\t*** F *** Die Datei deklariert Entitäten und wird nicht gelesen."},
        {"impossible date", datumFalsch.xml(), false, "\t*** F *** '30.02.2026' ist kein gültiges Datum"},
        {"no emission result from asanetwork", ohneEmission, true, "\t*** F *** Ungültige Datei"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // The log is emptied for every case because the count of one row below would otherwise
        // include the rows of the cases before.
        ausfuehren(QStringLiteral("DELETE FROM LOGIM"));
        protokoll.clear();
        // An older .err file lies in the way. Unlike a .BAK it is not kept under a numbered name
        // but deleted, and its different content lets the check below tell the two files apart.
        ablegen(QStringLiteral("a.err"), "older");
        ablegen(QStringLiteral("a.xml"), f.inhalt);

        const im::ImportErgebnis ergebnis = importieren(imOrdner(QStringLiteral("a.xml")), f.vonAsanetwork);

        EXPECT_EQ(ergebnis.Wartend, 0);
        EXPECT_EQ(dateien(), QStringList{QStringLiteral("a.err")});
        QFile err(imOrdner(QStringLiteral("a.err")));
        ASSERT_TRUE(err.open(QIODevice::ReadOnly));
        EXPECT_EQ(err.readAll(), f.inhalt);
        EXPECT_EQ(anzahl(QStringLiteral("tarveximp")), 0);
        // The link columns and the outgoing date are selected on purpose although the expected
        // text lacks them: a faulty file must leave them empty. The file's content is compared
        // separately as bytes.
        EXPECT_EQ(belegt(QStringLiteral("SELECT EingangDatum, EingangZeit, EingangQuelle, TarvexImID, AusgangDatum, "
                                        "AUPruefungID, FahrzeugIdentNr, FahrzeugKennzeichen FROM LOGIM")),
                  QStringLiteral("EingangDatum=2026-03-12; EingangZeit=14:30:05; EingangQuelle=D; "
                                 "FahrzeugIdentNr=Fehlerhaftes XML"));
        // The log keeps the faulty file byte for byte, so its content survives even when the .err
        // file is removed.
        EXPECT_EQ(wert(QStringLiteral("SELECT XML FROM LOGIM")).toByteArray(), f.inhalt);
        const QString datei = imOrdner(QStringLiteral("a.xml"));
        // The comparison runs to the end of the log, so an additional entry after the rename would
        // fail too.
        EXPECT_EQ(protokoll.mid(3),
                  (QStringList{QStringLiteral("Importiere Datei: ") + datei, QString::fromUtf8(f.meldung).replace(QStringLiteral("%1"), datei),
                               QStringLiteral("Datei a.err Schon vorhanden => Datei wird gelöscht\t=> ok"),
                               QStringLiteral("Datei wird in a.err umbenannt\t=> ok")}));

        // The same file again (a run that stopped before renaming it): no second log row.
        ablegen(QStringLiteral("a.xml"), f.inhalt);
        importieren(imOrdner(QStringLiteral("a.xml")), f.vonAsanetwork);
        EXPECT_EQ(anzahl(QStringLiteral("LOGIM")), 1);
        EXPECT_EQ(dateien(), QStringList{QStringLiteral("a.err")});
        // The folder has to be empty after the last case, because the check at the end of the test
        // expects b.BAK alone.
        QFile::remove(imOrdner(QStringLiteral("a.err")));
    }

    // From the folder, a readable result without emission test is an import record of its own.
    ablegen(QStringLiteral("b.xml"), ohneEmission);
    EXPECT_EQ(ordnerImportieren().Wartend, 1);
    EXPECT_EQ(dateien(), QStringList{QStringLiteral("b.BAK")});
}

// A result file in the folder that is a pipe, a link to an endless device or far larger than a result ends
// at once as a faulty file with its reason in the log.
TEST_F(ImportEngineTest, SpecialResultFilesEndAsFaultyAtOnce)
{
    for (const sonderdatei::Art art : sonderdatei::alle) {
        SCOPED_TRACE(sonderdatei::name(art));
        // The same name is used for every kind of file; an a.err left by the kind before is
        // replaced, as the test above shows for faulty files.
        const QString datei = imOrdner(QStringLiteral("a.xml"));
        sonderdatei::anlegen(datei, art);
        // The limit of 16777216 bytes is 16 times 1024 times 1024, or 16 MiB. The other kinds are
        // turned down because they are not regular files, whatever their size.
        const QString grund = art == sonderdatei::Art::Riesig
                                  ? QStringLiteral("\t*** F *** Die Datei ist größer als 16777216 Bytes")
                                  : QStringLiteral("\t*** F *** Die Datei kann nicht gelesen werden: Sie ist keine gewöhnliche Datei.");
        // The import is part of the checked expression and comes first. The operands are evaluated
        // from left to right, so the checks of log, folder and store look at the state after the
        // import.
        EXPECT_BEGRENZT(ordnerImportieren().Wartend == 0 && protokoll.contains(grund) && !QFileInfo::exists(datei)
                        && QFileInfo::exists(imOrdner(QStringLiteral("a.err"))) && anzahl(QStringLiteral("tarveximp")) == 0);
    }
}

// A file that another program takes between the listing and the reading is gone, not faulty.
TEST_F(ImportEngineTest, AFileGoneBeforeItIsReadIsSkipped)
{
    Ergebnisdatei ergebnis;
    ablegen(QStringLiteral("a.xml"), ergebnis.xml());
    // A blank after the root element is still valid XML and makes the bytes of b differ from those
    // of a, although both describe the same test.
    ablegen(QStringLiteral("b.xml"), ergebnis.xml() + " ");
    const QString weg = imOrdner(QStringLiteral("a.xml"));
    // This status text comes after the folder has been listed and before the file is opened, so
    // removing the file here hits the gap exactly and without any timing.
    fenster.beiStatus = [&](const QString& text) {
        if (text == QStringLiteral("Importiere Datei: ") + weg)
            QFile::remove(weg);
    };

    EXPECT_EQ(ordnerImportieren().Wartend, 1);

    EXPECT_EQ(dateien(), QStringList{QStringLiteral("b.BAK")});
    EXPECT_EQ(anzahl(QStringLiteral("tarveximp")), 1);
    // A file that has vanished must not be logged as faulty, so no row with the error mark may
    // exist.
    EXPECT_EQ(zeilen(QStringLiteral("SELECT FahrzeugIdentNr FROM LOGIM WHERE FahrzeugIdentNr = 'Fehlerhaftes XML'")),
              QList<QVariantList>{});
    // The entry is searched for by its text and the one after it is compared, so the check does
    // not depend on how many entries come before.
    const qsizetype bei = protokoll.indexOf(QStringLiteral("Importiere Datei: ") + weg);
    ASSERT_GE(bei, 0);
    EXPECT_EQ(protokoll.value(bei + 1), QStringLiteral("\t=> Datei nicht mehr vorhanden"));
}

TEST_F(ImportEngineTest, FilesAreRenamedOrDeletedAsTheSettingSays)
{
    struct Fall
    {
        const char* name;
        const char* renameAfterRead;
        bool vonAsanetwork;
        QStringList vorher;
        QStringList nachher;
        const char* protokoll;
    };
    // The first case shows the numbering: a.BAK and a-1.BAK are taken, so a-2.BAK is used. A file
    // from asanetwork is deleted although the setting says BAK. The value is compared with regard
    // to letter case, so bak is unknown and the file stays in place.
    const std::vector<Fall> faelle = {
        {"BAK", "BAK", false, {"a.BAK", "a-1.BAK"}, {"a-1.BAK", "a-2.BAK", "a.BAK"}, "Datei wird in a-2.BAK umbenannt\t=> ok"},
        {"DELETE", "DELETE", false, {}, {}, "Datei wird gelöscht\t=> ok"},
        {"asanetwork", "BAK", true, {}, {}, "Datei wird gelöscht\t=> ok"},
        {"unknown setting", "bak", false, {}, {"a.xml"}, "Ungültiger Wert für Parameter [RenameAfterRead]"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        for (const QString& name : dateien())
            QFile::remove(imOrdner(name));
        // Every case imports the same content. Without emptying the table the result would count
        // as stored already and the case would say nothing about storing.
        ausfuehren(QStringLiteral("DELETE FROM tarveximp"));
        protokoll.clear();
        for (const QString& name : f.vorher)
            ablegen(name, "old");
        ablegen(QStringLiteral("a.xml"), Ergebnisdatei().xml());
        optionen.Einstellungen.RenameAfterRead = QString::fromLatin1(f.renameAfterRead);
        // The engine is kept across the cases, so a changed setting has to be handed to it before
        // the next import.
        engine().OptionenSetzen(optionen);

        importieren(imOrdner(QStringLiteral("a.xml")), f.vonAsanetwork);

        // The names are compared in sorted order, where the hyphen comes before the dot; a-1.BAK
        // therefore stands before a.BAK.
        EXPECT_EQ(dateien(), f.nachher);
        EXPECT_EQ(protokoll.back(), QString::fromUtf8(f.protokoll));
        // The record is stored in every case, also with the unknown setting: what happens to the
        // file afterwards does not decide about its content.
        EXPECT_EQ(anzahl(QStringLiteral("tarveximp")), 1);
        // A file left in place is not stored again.
        importieren(imOrdner(QStringLiteral("a.xml")), f.vonAsanetwork);
        EXPECT_EQ(anzahl(QStringLiteral("tarveximp")), 1);
    }
}

// Two workstations scan one import folder. The other one takes b.xml at a moment between this one's reading
// and renaming of it: b is skipped as taken, without a warning, the scan goes on with c, and every result
// is in the store once.
TEST_F(ImportEngineTest, AFileTakenByAnotherWorkstationIsSkippedAndTheScanGoesOn)
{
    // Each case names the moment at which the other workstation steps in and the entry this one
    // then writes for b.
    struct Fall
    {
        const char* name;
        const char* renameAfterRead;
        bool gespeichert; // the other workstation comes after this one stored b's record, else before
        QStringList nachher;
        const char* protokoll; // this workstation's entry for b's disposal
    };
    const std::vector<Fall> faelle = {
        {"the other stores first", "BAK", false, {"a.BAK", "b.BAK", "c.BAK"}, "Datei wird in b-1.BAK umbenannt\t=> Datei nicht mehr vorhanden"},
        {"this one stores first", "BAK", true, {"a.BAK", "b.BAK", "c.BAK"}, "Datei wird in b.BAK umbenannt\t=> Datei nicht mehr vorhanden"},
        {"deleted by the other", "DELETE", true, {}, "Datei wird gelöscht\t=> Datei nicht mehr vorhanden"},
    };
    // The second workstation has its own connection to the same data and its own window. It shares
    // the database and the folder with the first, as two machines would.
    db::Database andereDatenbank;
    andereDatenbank.Open(ordner.dir.datenPath());
    TestFenster andererBildschirm;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        for (const QString& name : dateien())
            QFile::remove(imOrdner(name));
        ausfuehren(QStringLiteral("DELETE FROM tarveximp"));
        ausfuehren(QStringLiteral("DELETE FROM LOGIM"));
        protokoll.clear();
        fenster.warnungen.clear();
        optionen.Einstellungen.RenameAfterRead = QString::fromLatin1(f.renameAfterRead);
        engine().OptionenSetzen(optionen);
        // Built anew for every case after the setting has been changed, so both workstations treat
        // a file they have read in the same way.
        im::ImportEngine andere(andereDatenbank, andererBildschirm, optionen);
        // Different plates and vehicle numbers keep the three results apart. The plate HH-B 1 is
        // also what the status hook below looks for.
        for (const char* name : {"a", "b", "c"}) {
            Ergebnisdatei e;
            e.Kennzeichen = QStringLiteral("HH-%1 1").arg(QString::fromLatin1(name).toUpper());
            e.Vin = QStringLiteral("WDB2030461A00000") + QLatin1String(name);
            ablegen(QLatin1String(name) + QStringLiteral(".xml"), e.xml());
        }
        const QString b = imOrdner(QStringLiteral("b.xml"));
        bool genommen = false;
        // Lets the other workstation import b once. The flag is set before the call, so a hook
        // that fires again during that import does nothing.
        const auto nehmen = [&] {
            if (!std::exchange(genommen, true))
                andere.PfadImportieren(b, false);
        };
        // The plate appears in the status line once b has been read but before its record is
        // stored. The other workstation then stores b and makes b.BAK, so this one finds the
        // record present, picks b-1.BAK and discovers that the file is gone.
        fenster.beiStatus = [&](const QString& text) {
            if (!f.gespeichert && text == QStringLiteral("Übertrage Prüfung zu Tarvex:  HH-B 1"))
                nehmen();
        };
        // Finds the moment of b's disposal: two records are stored and b still exists. While a is
        // renamed there is one record, and when c's turn comes b is gone already. The name b.BAK
        // was chosen while it was still free, which is why the entry names it.
        beiProtokoll = [&](const QString& text) {
            if (f.gespeichert && text.startsWith(QStringLiteral("Datei wird")) && QFile::exists(b)
                && anzahl(QStringLiteral("tarveximp")) == 2)
                nehmen();
        };

        const im::ImportErgebnis ergebnis = ordnerImportieren();

        EXPECT_TRUE(genommen);
        // A file taken by someone else is normal operation and must not open a warning, unlike a
        // rename that fails with the file still there.
        EXPECT_TRUE(fenster.warnungen.isEmpty()) << fenster.warnungen.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(andererBildschirm.warnungen.isEmpty());
        // The folder holds one b.BAK and no b-1.BAK, so the numbered name in the first case was
        // chosen but no file was made under it.
        EXPECT_EQ(dateien(), f.nachher);
        EXPECT_TRUE(protokoll.contains(QString::fromUtf8(f.protokoll))) << protokoll.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(zeilen(QStringLiteral("SELECT FahrzeugKennzeichen, COUNT(*) FROM tarveximp GROUP BY FahrzeugKennzeichen "
                                        "ORDER BY FahrzeugKennzeichen")),
                  (QList<QVariantList>{{QStringLiteral("HH-A 1"), 1}, {QStringLiteral("HH-B 1"), 1}, {QStringLiteral("HH-C 1"), 1}}));
        // One log row for each result: the workstation that came second must not add a row for b
        // either.
        EXPECT_EQ(anzahl(QStringLiteral("LOGIM")), 3);
        EXPECT_EQ(ergebnis.Wartend, 3);
        // Both hooks refer to variables of this pass, such as b and genommen, and must be removed
        // before those go out of scope.
        fenster.beiStatus = {};
        beiProtokoll = {};
    }
}

TEST_F(ImportEngineTest, AFileThatCannotBeRenamedWarnsAndEndsTheScan)
{
    // A name at the length limit: its ".BAK" exists, and the numbered name is one character too long.
    const QString stamm(251, QLatin1Char('a'));
    // With .BAK the name has 251 + 4 = 255 characters, the usual limit for a file name on Linux.
    // The next free name would end in -1.BAK and have 257, so the rename fails while the file
    // itself stays readable.
    ablegen(stamm + QStringLiteral(".BAK"), "old");
    Ergebnisdatei erste;
    ablegen(stamm + QStringLiteral(".xml"), erste.xml());
    Ergebnisdatei zweite;
    // A different vehicle number makes the second file a result of its own, so the counts show
    // whether it was read.
    zweite.Vin = QStringLiteral("WDB2030461A000002");
    ablegen(QStringLiteral("b.xml"), zweite.xml());

    // The long name sorts before b.xml. Its record is stored before the rename fails, so one
    // record waits although the scan breaks off at this file.
    const im::ImportErgebnis ergebnis = ordnerImportieren();

    ASSERT_EQ(fenster.warnungen.size(), 1);
    EXPECT_TRUE(fenster.warnungen[0].startsWith(QStringLiteral("Die eingelesene Prüfdatei konnte nicht umbenannt werden.")));
    EXPECT_EQ(protokoll.back(), QStringLiteral("Datei wird in ") + stamm + QStringLiteral("-1.BAK umbenannt\t=> *** F ***  nicht erfolgreich"));
    EXPECT_EQ(ergebnis.Wartend, 1) << "the record of the file is stored";
    // A file that stays in place after a failed rename ends the scan, so b.xml is left untouched
    // for the next one.
    EXPECT_TRUE(QFileInfo::exists(imOrdner(QStringLiteral("b.xml")))) << "the scan ended";
    EXPECT_EQ(fenster.status, QStringLiteral("Version 3.0"));

    // Without the row in CODESIM the warning says which row is missing; the file is still not stored twice.
    ordner.codes("DELETE FROM CODESIM WHERE Typ = 'Dialog' AND TextKurz = 'RenameFailed'");
    ordnerImportieren();
    // The warnings are not cleared in between, so index 1 is the warning of the second run. The
    // long file was read again there and recognised by its stored record.
    EXPECT_EQ(fenster.warnungen.value(1),
              QStringLiteral("Wert in codesim Typ=\"Dialog\" und TextKurz=\"RenameFailed nicht gefunden\""));
    EXPECT_EQ(anzahl(QStringLiteral("tarveximp")), 1);

    // With the plain .BAK name free again the long file can be renamed without a second record,
    // and the scan goes on to b.xml, which makes two records and two log rows.
    QFile::remove(imOrdner(stamm + QStringLiteral(".BAK")));
    EXPECT_EQ(ordnerImportieren().Wartend, 2);
    EXPECT_EQ(anzahl(QStringLiteral("tarveximp")), 2);
    EXPECT_EQ(anzahl(QStringLiteral("LOGIM")), 2);
}

TEST_F(ImportEngineTest, FolderInNameOrderXmlBeforeAwnThenTheExitMarker)
{
    const auto datei = [](const char* vin) {
        Ergebnisdatei e;
        e.Vin = QString::fromLatin1(vin);
        return e.xml();
    };
    // The files are created in the reverse of the expected order, so the order of creation cannot
    // produce the right result by chance.
    ablegen(QStringLiteral("c.awn"), datei("VINCCCCC"));
    ablegen(QStringLiteral("b.xml"), datei("VINBBBBB"));
    // The extension in capitals is accepted as well, and the new name keeps the stem as it was:
    // A.XML becomes A.BAK.
    ablegen(QStringLiteral("A.XML"), datei("VINAAAAA"));
    ablegen(QStringLiteral("notes.txt"), "not a result");
    ablegen(QStringLiteral("EXIT.AUI"), "");
    optionen.Einstellungen.ShowAfterDirImport = QStringLiteral("NOTHING");
    // While a record is being edited the marker must not close the tool. It stays in the folder
    // and takes effect in a later scan.
    fenster.bearbeitung = true;

    ordnerImportieren();

    const auto reihenfolge = [&] {
        QStringList vins;
        // The IDs grow in the order of storing, so sorting by them gives the order in which the
        // files were read.
        for (const QVariantList& z : zeilen(QStringLiteral("SELECT FahrzeugIdentNr FROM tarveximp ORDER BY ID")))
            vins << z[0].toString();
        return vins;
    };
    EXPECT_EQ(reihenfolge(), (QStringList{QStringLiteral("VINAAAAA"), QStringLiteral("VINBBBBB"), QStringLiteral("VINCCCCC")}));
    EXPECT_EQ(fenster.vordergrund, 0) << "NOTHING leaves the window where it is";
    EXPECT_EQ(fenster.beendet, 0) << "a record is being edited";
    // Capitals sort before small letters here, so EXIT.AUI stands before b.BAK. The text file is
    // neither read nor renamed.
    EXPECT_EQ(dateien(), (QStringList{QStringLiteral("A.BAK"), QStringLiteral("EXIT.AUI"), QStringLiteral("b.BAK"),
                                      QStringLiteral("c.BAK"), QStringLiteral("notes.txt")}));

    fenster.bearbeitung = false;
    // No result files are left, so this run finds just the marker. It ends the tool once and
    // deletes the marker, which otherwise would close the tool again at the next start.
    ordnerImportieren();
    EXPECT_EQ(fenster.beendet, 1);
    EXPECT_EQ(protokoll.back(), QStringLiteral("Importiere Datei: ") + imOrdner(QStringLiteral("EXIT.AUI"))
                                    + QStringLiteral(" => Beende Importmodul"));
    EXPECT_FALSE(QFileInfo::exists(imOrdner(QStringLiteral("EXIT.AUI"))));

    // The marker named on its own ends the tool too; it is not read as a result.
    ablegen(QStringLiteral("exit.aui"), "");
    importieren(imOrdner(QStringLiteral("exit.aui")));
    EXPECT_EQ(fenster.beendet, 2);
    EXPECT_EQ(anzahl(QStringLiteral("LOGIM")), 3);
}

TEST_F(ImportEngineTest, PathsArrivingDuringAnImportWaitTheirTurn)
{
    for (const char* vin : {"VIN00001", "VIN00002"}) {
        Ergebnisdatei e;
        e.Vin = QString::fromLatin1(vin);
        ablegen(QString::fromLatin1(vin) + QStringLiteral(".xml"), e.xml());
    }
    Ergebnisdatei einzeln;
    einzeln.Vin = QStringLiteral("VIN00000");
    // This file lies outside the import folder, so the scan cannot find it by itself; it can enter
    // the store through the queue alone.
    const QString einzelPfad = ordner.dir.filePath(QStringLiteral("einzeln.xml"));
    ordner.dir.writeFile(QStringLiteral("einzeln.xml"), einzeln.xml());
    // Two different displays, one for the folder and one for single files, show which path decided
    // the result returned at the end.
    optionen.Einstellungen.ShowAfterDirImport = QStringLiteral("TABLE");
    optionen.Einstellungen.ShowAfterFileImport = QStringLiteral("EDIT");

    // Holds the answer of the nested call and also serves as the mark that this call has been
    // made.
    std::optional<im::ImportErgebnis> eingereiht;
    // The engine lets messages through during its work, and this is where a second request can
    // arrive. With one record stored the first file is done and the second still to come.
    fenster.beiNachrichten = [&] {
        if (!eingereiht && anzahl(QStringLiteral("tarveximp")) == 1)
            eingereiht = engine().PfadImportieren(einzelPfad, false);
    };
    const im::ImportErgebnis ergebnis = ordnerImportieren();

    ASSERT_TRUE(eingereiht);
    EXPECT_TRUE(eingereiht->Eingereiht);
    // The nested call returns at once without importing, so it has no count to report and says
    // that the path was queued.
    EXPECT_EQ(eingereiht->Wartend, 0);
    // The outer call works through the queue before it returns, so its count includes the file
    // that arrived in between.
    EXPECT_EQ(ergebnis.Wartend, 3);
    EXPECT_EQ(ergebnis.Anzeige, QStringLiteral("EDIT")) << "the display of the last path";
    // The queued file comes last although its vehicle number is the lowest: the folder is finished
    // first. It carries the source D of a single file, not the V of the running folder import.
    EXPECT_EQ(zeilen(QStringLiteral("SELECT t.FahrzeugIdentNr, l.EingangQuelle FROM tarveximp t JOIN LOGIM l "
                                    "ON l.TarvexImID = t.ID ORDER BY t.ID")),
              (QList<QVariantList>{{QStringLiteral("VIN00001"), QStringLiteral("V")},
                                   {QStringLiteral("VIN00002"), QStringLiteral("V")},
                                   {QStringLiteral("VIN00000"), QStringLiteral("D")}}));
    // The path appears once as a parameter, so queueing does not log it a second time or process
    // it twice.
    EXPECT_EQ(std::count(protokoll.begin(), protokoll.end(), QStringLiteral("Parameter: ") + einzelPfad), 1);
}

// The emission keys of today's registration certificates (field 14.1) get their Euro class; the form "01" or "02"
// and two digits becomes the "**" form; a key the list lacks gets 0, without a question.
TEST_F(ImportEngineTest, EmissionKeysGetTheirEuroClass)
{
    const struct
    {
        const char* schluessel;
        // The expected text covers both columns. 0162 is stored as **62 and the class belongs to
        // that form; 0499 keeps its form and gets an explicit 0, not an empty class.
        const char* erwartet;
    } faelle[] = {
        {"0456", "SchluesselNrZu1=0456; EuroStufe=3"}, {"35A0", "SchluesselNrZu1=35A0; EuroStufe=5"},
        {"36N0", "SchluesselNrZu1=36N0; EuroStufe=6"}, {"36AG", "SchluesselNrZu1=36AG; EuroStufe=6"},
        {"0684", "SchluesselNrZu1=0684; EuroStufe=5"}, {"0162", "SchluesselNrZu1=**62; EuroStufe=4"},
        {"0499", "SchluesselNrZu1=0499; EuroStufe=0"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.schluessel);
        // The results differ just in their key, and the table is emptied so that the query returns
        // the row of this case alone.
        ausfuehren(QStringLiteral("DELETE FROM tarveximp"));
        Ergebnisdatei e;
        e.Emissionsschluessel = QLatin1String(f.schluessel);
        ablegen(QStringLiteral("a.xml"), e.xml());
        ordnerImportieren();
        EXPECT_EQ(belegt(QStringLiteral("SELECT SchluesselNrZu1, EuroStufe FROM tarveximp")), QLatin1String(f.erwartet));
    }
}

TEST_F(ImportEngineTest, MappingRules)
{
    // Dates are read and shown the same whatever the machine's language.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // Sets the German locale when the test is left by whatever way, so the American one cannot
    // leak into the tests that follow.
    const auto deutsch = qScopeGuard([] { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); });
    // The test date is 2026-03-12. Person 7 is trained up to that very day, person 8 up to the day
    // before, and person 9 has a motorcycle training alone. The last two have no first name.
    ausfuehren(QStringLiteral("INSERT INTO Personal (ID, Name, Vorname, FunktionAUVP, SchulungNaechsteDatum, "
                              "SchulungKradNaechsteD) VALUES "
                              "(7, 'Becker', 'Klaus', 1, '2026-03-12', NULL), (8, 'Alt', NULL, 1, '2026-03-11', NULL), "
                              "(9, 'Solo', NULL, 1, NULL, '2026-12-31')"));
    // Maps operator names from the files to staff. One name is in small letters to test the
    // comparison, and the last entry points to person 99, who is not in the staff table.
    ausfuehren(QStringLiteral("INSERT INTO audpzuvp (name, personal_id) VALUES ('k. becker', 7), ('Alt', 8), "
                              "('Solo', 9), ('Weg', 99)"));
    // Three earlier inspections of one vehicle with different keys and types. The one of 2024 is
    // the newest but marked deleted, so the one of 2020 has to win over that of 2019.
    ausfuehren(QStringLiteral("INSERT INTO AUPruefung (FahrzeugIdentNr, PruefungDatum, SchluesselNrZu1, SchluesselNrZu2, "
                              "FahrzeugArt, Mangel10, PruefungGeloescht) VALUES "
                              "('WDBDIESEL01', '2020-01-01', '0130', '0001', 'Diesel über 3,5 t. zul.ges.Gew. mit OBD', 1, NULL), "
                              "('WDBDIESEL01', '2019-01-01', '0131', '9999', 'Diesel bis 3,5 t. zul.ges.Gew.', 0, NULL), "
                              "('WDBDIESEL01', '2024-01-01', '0132', '8888', 'Otto mit G-Kat', 0, 1)"));
    // Empty columns drop out of the text again, so a case without Person or PlaketteJahr in its
    // expectation requires these to be empty.
    const QString spalten = QStringLiteral("SELECT FahrzeugKennzeichen, FahrzeugIdentNr, SchluesselNrZu1, SchluesselNrZu2, "
                                           "SchluesselNrZu3, EuroStufe, Person, FahrzeugArt, PruefungDatum, PlaketteJahr, "
                                           "PlaketteZugeteilt, PruefungBestanden, Mangel01, Mangel05, Mangel10, "
                                           "MangelFunktionLambda, KeinMangel FROM tarveximp");
    struct Fall
    {
        const char* name;
        // Changes a complete, passed result before it is written, so a case names just what
        // differs from the first one.
        std::function<void(Ergebnisdatei&)> aendern;
        const char* erwartet;
    };
    const std::vector<Fall> faelle = {
        {"as written", [](Ergebnisdatei&) {},
         "FahrzeugKennzeichen=HH-IM 1; FahrzeugIdentNr=WDB2030461A000001; SchluesselNrZu1=0434; SchluesselNrZu2=0588; "
         "SchluesselNrZu3=AAB; EuroStufe=1; Person=Jürgen Müller; FahrzeugArt=Otto mit G-Kat und OBD; "
         "PruefungDatum=2026-03-12; PlaketteJahr=2026; PlaketteZugeteilt=1; PruefungBestanden=1; Mangel01=0; "
         "Mangel10=1; MangelFunktionLambda=0; KeinMangel=1"},
        {"upper case and the ** form of the emission key",
         [](Ergebnisdatei& e) {
             // The plate, the vehicle number and the third key are stored in capitals however the
             // file writes them. 0136 becomes **36, and the class changes from 1 to 3 with it.
             e.Kennzeichen = QStringLiteral("hh-im 1");
             e.Vin = QStringLiteral("wdb2030461a000001");
             e.Emissionsschluessel = QStringLiteral("0136");
             e.Schluessel3 = QStringLiteral("aab");
         },
         "FahrzeugKennzeichen=HH-IM 1; FahrzeugIdentNr=WDB2030461A000001; SchluesselNrZu1=**36; SchluesselNrZu2=0588; "
         "SchluesselNrZu3=AAB; EuroStufe=3; Person=Jürgen Müller; FahrzeugArt=Otto mit G-Kat und OBD; "
         "PruefungDatum=2026-03-12; PlaketteJahr=2026; PlaketteZugeteilt=1; PruefungBestanden=1; Mangel01=0; "
         "Mangel10=1; MangelFunktionLambda=0; KeinMangel=1"},
        {"operator mapped in other letter case, training valid",
         [](Ergebnisdatei& e) {
             // Without an inspector in the file the operator is looked up in the mapping, with the
             // blanks around the name removed. The last day of training still counts, so the
             // person is entered as Becker, Klaus.
             e.Pruefer.clear();
             e.Bediener = QStringLiteral(" K. Becker ");
         },
         "FahrzeugKennzeichen=HH-IM 1; FahrzeugIdentNr=WDB2030461A000001; SchluesselNrZu1=0434; SchluesselNrZu2=0588; "
         "SchluesselNrZu3=AAB; EuroStufe=1; Person=Becker, Klaus; FahrzeugArt=Otto mit G-Kat und OBD; "
         "PruefungDatum=2026-03-12; PlaketteJahr=2026; PlaketteZugeteilt=1; PruefungBestanden=1; Mangel01=0; "
         "Mangel10=1; MangelFunktionLambda=0; KeinMangel=1"},
        {"operator whose training expired the day before the test",
         [](Ergebnisdatei& e) {
             // The training ended on 2026-03-11, one day before the test. The person stays empty
             // for the user to choose, and the rest of the record is stored unchanged.
             e.Pruefer.clear();
             e.Bediener = QStringLiteral("Alt");
         },
         "FahrzeugKennzeichen=HH-IM 1; FahrzeugIdentNr=WDB2030461A000001; SchluesselNrZu1=0434; SchluesselNrZu2=0588; "
         "SchluesselNrZu3=AAB; EuroStufe=1; FahrzeugArt=Otto mit G-Kat und OBD; "
         "PruefungDatum=2026-03-12; PlaketteJahr=2026; PlaketteZugeteilt=1; PruefungBestanden=1; Mangel01=0; "
         "Mangel10=1; MangelFunktionLambda=0; KeinMangel=1"},
        {"operator without first name, with a motorcycle training",
         [](Ergebnisdatei& e) {
             // The method makes the vehicle a motorcycle, so the motorcycle training counts and
             // the missing car training does no harm. Without a first name the person is the
             // surname alone, with no comma.
             e.Pruefer.clear();
             e.Bediener = QStringLiteral("Solo");
             e.Methode = QStringLiteral("GAS_BIKE");
         },
         "FahrzeugKennzeichen=HH-IM 1; FahrzeugIdentNr=WDB2030461A000001; SchluesselNrZu1=0434; SchluesselNrZu2=0588; "
         "SchluesselNrZu3=AAB; EuroStufe=1; Person=Solo; FahrzeugArt=Kraftrad ohne Kat/mit U-Kat; "
         "PruefungDatum=2026-03-12; PlaketteJahr=2026; PlaketteZugeteilt=1; PruefungBestanden=1; Mangel01=0; "
         "Mangel10=1; KeinMangel=1"},
        {"motorcycle without test date and verdict, communication defect in the notes",
         [](Ergebnisdatei& e) {
             // Missing data is not guessed: without an end date the test date stays empty, without
             // a verdict the result stays empty and the seal is -1, and without a first
             // registration Mangel10 is -1. The note sets Mangel05 despite its capitals and its
             // double blank.
             e.Methode = QStringLiteral("GAS_BIKE_CL_CATALYST");
             e.Pruefende.clear();
             e.Gesamtergebnis.clear();
             e.MaengelBehoben.clear();
             e.Bemerkung = QStringLiteral("OBD: KEINE Kommunikation  möglich");
             e.Erstzulassung.clear();
         },
         "FahrzeugKennzeichen=HH-IM 1; FahrzeugIdentNr=WDB2030461A000001; SchluesselNrZu1=0434; SchluesselNrZu2=0588; "
         "SchluesselNrZu3=AAB; EuroStufe=1; Person=Jürgen Müller; FahrzeugArt=Kraftrad mit G-Kat; "
         "PlaketteZugeteilt=-1; Mangel01=0; Mangel05=1; Mangel10=-1; KeinMangel=1"},
        {"repaired defects with the result 3 pass a result without verdict",
         [](Ergebnisdatei& e) {
             // The file gives no verdict. The 3 for repaired defects sets Mangel01 and makes the
             // result a pass, while the lambda value 2 is still recorded as a defect, so
             // KeinMangel is 0.
             e.Gesamtergebnis.clear();
             e.MaengelBehoben = QStringLiteral("3");
             e.Lambda = QStringLiteral("2");
         },
         "FahrzeugKennzeichen=HH-IM 1; FahrzeugIdentNr=WDB2030461A000001; SchluesselNrZu1=0434; SchluesselNrZu2=0588; "
         "SchluesselNrZu3=AAB; EuroStufe=1; Person=Jürgen Müller; FahrzeugArt=Otto mit G-Kat und OBD; "
         "PruefungDatum=2026-03-12; PlaketteJahr=2026; PlaketteZugeteilt=1; PruefungBestanden=1; Mangel01=1; "
         "Mangel10=1; MangelFunktionLambda=1; KeinMangel=0"},
        {"undecided diesel completed from the newest earlier inspection not deleted",
         [](Ergebnisdatei& e) {
             // The method leaves the weight open and the file lacks two keys and the first
             // registration. These come from the inspection of 2020, including the weight class
             // and Mangel10. The key 0130 is taken as stored and not turned into the ** form; the
             // third key comes from the file.
             e.Methode = QStringLiteral("SMOKE_OBD");
             e.Vin = QStringLiteral("WDBDIESEL01");
             e.Emissionsschluessel.clear();
             e.Schluessel2.clear();
             e.Erstzulassung.clear();
         },
         "FahrzeugKennzeichen=HH-IM 1; FahrzeugIdentNr=WDBDIESEL01; SchluesselNrZu1=0130; SchluesselNrZu2=0001; "
         "SchluesselNrZu3=AAB; EuroStufe=0; Person=Jürgen Müller; FahrzeugArt=Diesel über 3,5 t. zul.ges.Gew. mit OBD; "
         "PruefungDatum=2026-03-12; PlaketteJahr=2026; PlaketteZugeteilt=1; PruefungBestanden=1; Mangel01=0; "
         "Mangel10=1; KeinMangel=1"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // Most cases describe the same vehicle, and the query has no condition, so the table must
        // hold the record of the current case alone.
        ausfuehren(QStringLiteral("DELETE FROM tarveximp"));
        Ergebnisdatei e;
        f.aendern(e);
        ablegen(QStringLiteral("a.xml"), e.xml());
        ordnerImportieren();
        EXPECT_EQ(belegt(spalten), QString::fromUtf8(f.erwartet));
    }
    EXPECT_EQ(anzahl(QStringLiteral("audpzuvp")), 3) << "the mapping to a person who is gone was deleted";
    // The date appears with the day first and with dots although the default locale is American,
    // so the display does not follow the machine's language.
    EXPECT_TRUE(fenster.statusverlauf.contains(QStringLiteral("Lese Prüfnachweis 1: 12.03.2026 - WDB2030461A000001 - HH-IM 1")));
}

} // namespace
