// The hand-over of import records into the inspection records, automatic and from the screen's record.
#include "ImportLauf.h"

#include "import/core/Uebergabe.h"
#include "platform/db/Catalogue.h"
#include "platform/db/Error.h"
#include "platform/db/Table.h"

namespace {

// Imports result files with the automatic hand-over switched on and seals managed, then looks at
// the database. The tests start from these options and change the member or a copy of it before
// importing.
class UebergabeTest : public ImportLauf
{
protected:
    void SetUp() override
    {
        ImportLauf::SetUp();
        optionen.Einstellungen.CompleteToTarvex = true;
        optionen.Leitfaden4Aktiv = true;
        optionen.Siegel = {.KfzSiegelVerwalten = true, .KfzSiegelFuerAU = true, .KfzSiegelNummernVerwalten = false};
    }

    // Imports one file from the folder; answers whether it went on to the inspection records.
    bool importiert(const Ergebnisdatei& datei)
    {
        // Wartend counts the records left waiting for the user, so 0 means that the one file was
        // passed on.
        ablegen(QStringLiteral("a.xml"), datei.xml());
        return ordnerImportieren().Wartend == 0;
    }

    // Bookings in the order of their IDs; a seal used up appears with the count -1.
    QList<QVariantList> buchungen()
    {
        return zeilen(QStringLiteral("SELECT Typ, Art, Anzahl, Datum, PlakettenJahr, AUPruefungID FROM AUPlaketten ORDER BY ID"));
    }
};

TEST_F(UebergabeTest, CompletePassedResultGoesStraightToTheInspectionRecords)
{
    ASSERT_TRUE(importiert(Ergebnisdatei()));

    EXPECT_EQ(anzahl(QStringLiteral("tarveximp")), 0);
    const QVariant id = wert(QStringLiteral("SELECT ID FROM AUPruefung"));
    // ID is left out of the comparison because the database assigns it; the same value must turn
    // up in the bookings and the log below.
    EXPECT_EQ(belegt(QStringLiteral("SELECT * FROM AUPruefung"), {QStringLiteral("ID")}),
              QStringLiteral("Person=Jürgen Müller; FahrzeugKennzeichen=HH-IM 1; FahrzeugIdentNr=WDB2030461A000001; "
                             "SchluesselNrZu2=0588; SchluesselNrZu3=AAB; FahrzeugArt=Otto mit G-Kat und OBD; "
                             "PruefungDatum=2026-03-12; PlaketteZugeteilt=1; PlaketteJahr=2026; MangelSicht=1; "
                             "MangelFunktionLambda=0; MangelFunktionCOErhLeerlauf=0; PruefungJahr=2026; PruefungMonat=3; "
                             "KeinMangel=1; PruefungBestanden=1; Mangel01=0; Mangel10=1; ImportDatum=2026-03-12; "
                             "ImportVerbuchtDatum=2026-03-12; SchluesselNrZu1=0434; EuroStufe=1"));
    // A car uses two seals, NS for the inspection year and RS without a year, both tied to the new
    // inspection.
    EXPECT_EQ(buchungen(), (QList<QVariantList>{{QStringLiteral("NS"), QStringLiteral("AU"), -1, Heute, 2026, id},
                                                {QStringLiteral("RS"), QStringLiteral("AU"), -1, Heute, QVariant(), id}}));
    EXPECT_EQ(belegt(QStringLiteral("SELECT EingangQuelle, AusgangDatum, AusgangZeit, AusgangArt, AUPruefungID FROM LOGIM")),
              QStringLiteral("EingangQuelle=V; AusgangDatum=2026-03-12; AusgangZeit=14:30:05; AusgangArt=A; AUPruefungID=")
                  + id.toString());
    EXPECT_TRUE(protokoll.contains(QStringLiteral("Test auf kompletten Import: ")));

    // A motorcycle uses its evidence seal, never a vehicle adhesive seal.
    Ergebnisdatei krad;
    krad.Methode = QStringLiteral("GAS_BIKE");
    // The motorcycle gets its own identification number, because a seal already given to the same
    // vehicle for 2026 can keep a record waiting, as a case in the next test shows.
    krad.Vin = QStringLiteral("ZDM1234567B000009");
    ASSERT_TRUE(importiert(krad));
    const QVariant kradId = wert(QStringLiteral("SELECT MAX(ID) FROM AUPruefung"));
    EXPECT_EQ(zeilen(QStringLiteral("SELECT Typ FROM AUPlaketten WHERE AUPruefungID = ") + kradId.toString()),
              (QList<QVariantList>{{QStringLiteral("NS")}}));
    // The first import record has been deleted, so counting on from the highest ID in tarveximp
    // would give 1 again and put the log rows of two files under one ID.
    EXPECT_EQ(zeilen(QStringLiteral("SELECT TarvexImID FROM LOGIM ORDER BY rowid")), (QList<QVariantList>{{1}, {2}}))
        << "the ID of a handed-over import record is not given again";
}

TEST_F(UebergabeTest, OnlyCompleteUnambiguousResultsAreHandedOver)
{
    // Each case alters a complete result or a copy of the options and states whether the record
    // may go on. Where it may not, the record has to stay in tarveximp for the user.
    struct Fall
    {
        const char* name;
        std::function<void(Ergebnisdatei&, im::ImportOptionen&)> aendern;
        bool uebergeben;
        QStringList protokoll; // the completeness test's findings
    };
    const auto kein = [](Ergebnisdatei&, im::ImportOptionen&) {};
    const std::vector<Fall> faelle = {
        {"complete", kein, true, {}},
        {"failed", [](Ergebnisdatei& e, im::ImportOptionen&) { e.Gesamtergebnis = QStringLiteral("2"); }, false, {}},
        {"no overall verdict", [](Ergebnisdatei& e, im::ImportOptionen&) { e.Gesamtergebnis.clear(); }, false, {}},
        {"no repaired-defect data", [](Ergebnisdatei& e, im::ImportOptionen&) { e.MaengelBehoben.clear(); }, false, {}},
        {"repaired with result 3 but no defect", [](Ergebnisdatei& e, im::ImportOptionen&) { e.MaengelBehoben = QStringLiteral("3"); },
         false, {}},
        {"repaired with result 3 after a defect",
         [](Ergebnisdatei& e, im::ImportOptionen&) {
             // Result 3 needs a defect that could be repaired: Lambda 2 supplies it, while the
             // case before has none and waits.
             e.MaengelBehoben = QStringLiteral("3");
             e.Lambda = QStringLiteral("2");
         },
         true, {}},
        {"tested in 2011", [](Ergebnisdatei& e, im::ImportOptionen&) { e.Pruefende = QStringLiteral("30.12.2011"); }, false, {}},
        {"no emission key", [](Ergebnisdatei& e, im::ImportOptionen&) { e.Emissionsschluessel.clear(); }, false, {}},
        {"automatic hand-over off", [](Ergebnisdatei&, im::ImportOptionen& o) { o.Einstellungen.CompleteToTarvex = false; },
         false, {}},
        {"seal already assigned for the vehicle and year",
         [this](Ergebnisdatei& e, im::ImportOptionen&) {
             // The row has the file's identification number and seal year 2026, by which a second
             // seal is recognised. It has no ImportVerbuchtDatum, so the count of handed-over
             // records below passes it over.
             e.Vin = QStringLiteral("WDBDOPPELT0000001");
             ausfuehren(QStringLiteral("INSERT INTO AUPruefung (FahrzeugIdentNr, PlaketteJahr, PlaketteZugeteilt) "
                                       "VALUES ('WDBDOPPELT0000001', 2026, 1)"));
         },
         false, {}},
        {"seal of a deleted record",
         [this](Ergebnisdatei& e, im::ImportOptionen&) {
             // The same kind of row with PruefungGeloescht set no longer blocks the seal, so the
             // vehicle can get one for the year again.
             e.Vin = QStringLiteral("WDBGELOESCHT00001");
             ausfuehren(QStringLiteral("INSERT INTO AUPruefung (FahrzeugIdentNr, PlaketteJahr, PlaketteZugeteilt, "
                                       "PruefungGeloescht) VALUES ('WDBGELOESCHT00001', 2026, 1, 1)"));
         },
         true, {}},
        {"seals managed by number: a car stays",
         [](Ergebnisdatei&, im::ImportOptionen& o) { o.Siegel.KfzSiegelNummernVerwalten = true; }, false, {}},
        {"seals managed by number: a motorcycle goes",
         [](Ergebnisdatei& e, im::ImportOptionen& o) {
             // The numbers concern the adhesive seal, which a motorcycle does not use, so the
             // setting that stops the car in the case before lets this one through.
             o.Siegel.KfzSiegelNummernVerwalten = true;
             e.Methode = QStringLiteral("GAS_BIKE_CL_CATALYST");
         },
         true, {}},
        {"seals not for the certificate",
         [](Ergebnisdatei&, im::ImportOptionen& o) {
             // With seals not managed for the certificate the number setting has no say, and even
             // a car goes on.
             o.Siegel.KfzSiegelFuerAU = false;
             o.Siegel.KfzSiegelNummernVerwalten = true;
         },
         true, {}},
        {"diesel without weight class",
         [](Ergebnisdatei& e, im::ImportOptionen&) { e.Methode = QStringLiteral("SMOKE"); }, false,
         {QStringLiteral("\t\"Diesel (bitte zul. ges. Gew. wählen)\" => Fahrzeugart nicht gesetzt (evtl. fehlt "
                         "zul.ges.Gew. bei Diesel)")}},
        {"no responsible person, identification number too short",
         [](Ergebnisdatei& e, im::ImportOptionen&) {
             // Neither the operator name Unbekannt nor the six-character number is accepted. Both
             // findings are expected, so the completeness test must go on after the first one.
             e.Pruefer.clear();
             e.Bediener = QStringLiteral("Unbekannt");
             e.Vin = QStringLiteral("abc123");
         },
         false,
         {QStringLiteral("\t\"\" => Verantwortliche Person fehlt"),
          QStringLiteral("\t\"abc123\" => Fahrzeug-Ident-Nr. zu kurz oder nicht vorhanden")}},
        {"first registration unknown under the guideline",
         [](Ergebnisdatei& e, im::ImportOptionen&) { e.Erstzulassung.clear(); }, false,
         {QStringLiteral("\t\"Erstzulassung vor/ab 01.0.2006 kann nicht ermittelt werden")}},
        {"first registration unknown before the guideline",
         [](Ergebnisdatei& e, im::ImportOptionen& o) {
             // The same gap as in the case before; with the guideline off, the date of first
             // registration is not needed.
             e.Erstzulassung.clear();
             o.Leitfaden4Aktiv = false;
         },
         true, {}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // Emptied before each case, since a seal left by one car would block the next with the
        // same number and year, and the counts below take in whole tables.
        datenbank.ExecuteDirect(QStringLiteral("BEGIN; DELETE FROM AUPruefung; DELETE FROM AUPlaketten; "
                                               "DELETE FROM tarveximp; DELETE FROM LOGIM; COMMIT"));
        protokoll.clear();
        Ergebnisdatei datei;
        im::ImportOptionen o = optionen;
        // Runs after the tables are emptied because some cases insert rows of their own, and
        // before OptionenSetzen because others change the options.
        f.aendern(datei, o);
        engine().OptionenSetzen(o);

        EXPECT_EQ(importiert(datei), f.uebergeben);

        EXPECT_EQ(anzahl(QStringLiteral("tarveximp")), f.uebergeben ? 0 : 1);
        EXPECT_EQ(wert(QStringLiteral("SELECT COUNT(*) FROM AUPruefung WHERE ImportVerbuchtDatum IS NOT NULL")).toInt(),
                  f.uebergeben ? 1 : 0);
        // A waiting record keeps an open log row without AusgangArt, which a later hand-over can
        // close.
        EXPECT_EQ(wert(QStringLiteral("SELECT AusgangArt FROM LOGIM")), f.uebergeben ? QVariant(QStringLiteral("A")) : QVariant());
        // The findings are the lines after the heading up to the end of the log. Without the
        // heading the list counts as empty; a new message after the findings would break the
        // comparison.
        const qsizetype test = protokoll.indexOf(QStringLiteral("Test auf kompletten Import: "));
        EXPECT_EQ(test >= 0 ? protokoll.mid(test + 1) : QStringList(), f.protokoll);
    }
}

TEST_F(UebergabeTest, AFailureInsideTheHandOverLeavesEverythingAsItWas)
{
    // A row that was there before: the count of 1 below shows both that no booking was kept and
    // that the rollback did not reach too far.
    ausfuehren(QStringLiteral("INSERT INTO AUPlaketten (Typ, Art, Anzahl, Datum, PlakettenJahr) "
                              "VALUES ('NS', 'ZU', 10, '2026-01-02', 2026)"));
    // Whole contents of the four tables the hand-over writes to, so that a single changed column
    // is noticed.
    const auto stand = [&] {
        return QList<QList<QVariantList>>{zeilen(QStringLiteral("SELECT * FROM tarveximp")),
                                          zeilen(QStringLiteral("SELECT * FROM LOGIM")),
                                          zeilen(QStringLiteral("SELECT * FROM AUPlaketten")),
                                          zeilen(QStringLiteral("SELECT * FROM AUPruefung"))};
    };

    // In the automatic path a failure of the last write but one: the record waits, its file is disposed of.
    Stoerung(datenbank, QStringLiteral("LOGIM"), QStringLiteral("UPDATE"));
    ablegen(QStringLiteral("a.xml"), Ergebnisdatei().xml());
    // The error reaches the caller, but the import itself is kept: the file is already a.BAK and
    // its record waits in tarveximp, while inspection and bookings are taken back.
    EXPECT_THROW(ordnerImportieren(), db::Error);
    EXPECT_EQ(dateien(), QStringList{QStringLiteral("a.BAK")});
    EXPECT_EQ(anzahl(QStringLiteral("tarveximp")), 1);
    EXPECT_EQ(anzahl(QStringLiteral("AUPruefung")), 0);
    EXPECT_EQ(anzahl(QStringLiteral("AUPlaketten")), 1);
    EXPECT_EQ(wert(QStringLiteral("SELECT AUPruefungID FROM LOGIM")), QVariant(QStringLiteral("0")));
    StoerungBeheben(datenbank);

    const qint64 id = wert(QStringLiteral("SELECT ID FROM tarveximp")).toLongLong();
    const auto vorher = stand();
    // Together with the LOGIM update above, each of the four tables fails once. If the DELETE
    // failed and the inspection stayed, a second attempt would store the same inspection twice.
    for (const auto& [tabelle, vorgang] : {std::pair{"AUPruefung", "INSERT"}, std::pair{"AUPlaketten", "INSERT"},
                                           std::pair{"tarveximp", "DELETE"}}) {
        SCOPED_TRACE(tabelle);
        Stoerung(datenbank, QLatin1String(tabelle), QLatin1String(vorgang));
        db::Query datensatz(datenbank, QStringLiteral("SELECT * FROM tarveximp"));
        datensatz.Open();
        EXPECT_THROW(im::PruefungUebergeben(datenbank, datensatz, id, true, optionen.Siegel), db::Error);
        EXPECT_EQ(stand(), vorher);
        StoerungBeheben(datenbank);
    }
}

TEST_F(UebergabeTest, HandOverOfTheRecordEditedOnTheScreen)
{
    // Keeps the record in tarveximp although it is complete, so that it can be handed over from
    // the screen's copy.
    optionen.Einstellungen.CompleteToTarvex = false;
    ASSERT_FALSE(importiert(Ergebnisdatei()));
    const qint64 id = wert(QStringLiteral("SELECT ID FROM tarveximp")).toLongLong();

    // The screen edits a copy of the import record; the user typed in lower case and assigned no seal.
    db::TableDef def = *db::Catalogue::Tabelle(QStringLiteral("AUPruefung"));
    def.name = QStringLiteral("MD");
    def.indexes.clear();
    // The copy has no ID, so the new inspection has to get its own.
    def.columns.removeIf([](const db::ColumnDef& c) { return c.name == QLatin1String("ID"); });
    db::Table md(datenbank, QStringLiteral("MD"), db::Storage::Memory);
    md.CreateTable(def);
    md.Open();
    md.Append();
    md.FieldByName(QStringLiteral("FahrzeugKennzeichen")).SetValue(QStringLiteral("hh-neu 7"));
    md.FieldByName(QStringLiteral("FahrzeugIdentNr")).SetValue(QStringLiteral("wdb2030461a000001"));
    md.FieldByName(QStringLiteral("FahrzeugArt")).SetValue(QStringLiteral("Otto mit G-Kat"));
    md.FieldByName(QStringLiteral("PruefungDatum")).SetValue(Heute);
    md.FieldByName(QStringLiteral("PlaketteZugeteilt")).SetValue(0);
    // Ten days before today, to tell the import date, which is kept, from the booking date, which
    // the hand-over sets itself.
    md.FieldByName(QStringLiteral("ImportDatum")).SetValue(QDate(2026, 3, 2));
    md.Post();

    // The values come from md, while id names the import record to delete and the log row to
    // close. That is why Person, filled by the import, is missing from the inspection below.
    const int neu = im::PruefungUebergeben(datenbank, md, id, false, optionen.Siegel);

    EXPECT_EQ(belegt(QStringLiteral("SELECT * FROM AUPruefung"), {QStringLiteral("ID")}),
              QStringLiteral("FahrzeugKennzeichen=HH-NEU 7; FahrzeugIdentNr=WDB2030461A000001; FahrzeugArt=Otto mit G-Kat; "
                             "PruefungDatum=2026-03-12; PlaketteZugeteilt=0; ImportDatum=2026-03-02; "
                             "ImportVerbuchtDatum=2026-03-12"));
    EXPECT_EQ(anzahl(QStringLiteral("AUPlaketten")), 0) << "no seal assigned, and by hand no adhesive seal";
    EXPECT_EQ(anzahl(QStringLiteral("tarveximp")), 0);
    // Joined with ||, the value is NULL if either column is, so one comparison covers both.
    EXPECT_EQ(wert(QStringLiteral("SELECT AUPruefungID || AusgangArt FROM LOGIM")), QVariant(QString::number(neu) + "A"));

    // Handed over on another workstation meanwhile: no second inspection.
    EXPECT_THROW(im::PruefungUebergeben(datenbank, md, id, false, optionen.Siegel), db::Error);
    EXPECT_EQ(anzahl(QStringLiteral("AUPruefung")), 1);

    // A record begun on the screen has no import record and no log row.
    im::PruefungUebergeben(datenbank, md, 0, false, optionen.Siegel);
    EXPECT_EQ(anzahl(QStringLiteral("AUPruefung")), 2);
    EXPECT_EQ(wert(QStringLiteral("SELECT AUPruefungID FROM LOGIM")), QVariant(QString::number(neu)));
}

TEST_F(UebergabeTest, LogimAusgangSetzenClosesTheOpenRowOfTheRecord)
{
    // Record 5 has a closed and an open row. Closing must be limited to the open one, or the
    // earlier hand-over to inspection 3 would be overwritten.
    ausfuehren(QStringLiteral("INSERT INTO LOGIM (EingangDatum, TarvexImID, AusgangDatum, AusgangArt, AUPruefungID) VALUES "
                              "('2026-01-01', 5, '2026-01-02', 'A', '3'), ('2026-02-01', 5, NULL, NULL, '0'), "
                              "('2026-02-01', 6, NULL, NULL, '0')"));
    const auto logim = [&] {
        return zeilen(QStringLiteral("SELECT TarvexImID, AusgangDatum, AusgangArt, AUPruefungID FROM LOGIM ORDER BY rowid"));
    };

    im::LogimAusgangSetzen(datenbank, 5, 9, im::Ausgang::Uebergeben);
    // For a deleted record the number 4 is not stored: the row gets L and today's date and keeps
    // its 0.
    im::LogimAusgangSetzen(datenbank, 6, 4, im::Ausgang::Geloescht);
    // An ID of 0 stands for a record without an import and must change no row.
    im::LogimAusgangSetzen(datenbank, 0, 4, im::Ausgang::Uebergeben);

    EXPECT_EQ(logim(), (QList<QVariantList>{{5, QDate(2026, 1, 2), QStringLiteral("A"), QStringLiteral("3")},
                                            {5, Heute, QStringLiteral("A"), QStringLiteral("9")},
                                            {6, Heute, QStringLiteral("L"), QStringLiteral("0")}}));
}

} // namespace
