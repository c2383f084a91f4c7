// The data of the record printouts without a report: the period, the X marks, the sums and the records
// of each vehicle category.
#include "DatenFixture.h"
#include "WerteDatensatz.h"

#include "records/core/Fahrzeugarten.h"
#include "records/core/PruefnachweisblattDruck.h"
#include "records/core/Pruefungsuebersicht.h"

#include "platform/db/Query.h"

namespace {

// The rows of a category's column that carry an "X".
QList<int> markierteZeilen(const QStringList& kreuze)
{
    // Indexes count from 0 over the whole column, across its title lists. A cell holding anything
    // but "X" or nothing fails the test here, with its row in the message.
    QList<int> zeilen;
    for (int i = 0; i < kreuze.size(); ++i) {
        if (kreuze[i] == QLatin1String("X"))
            zeilen << i;
        else
            EXPECT_TRUE(kreuze[i].isEmpty()) << i;
    }
    return zeilen;
}

// The end of a period is exclusive: bis() is the first day after the last month. December 2023
// therefore ends on 01.01.2024, with the year carried over, and November 2023 to February 2024
// ends on 01.03.2024.
TEST(Pruefungszeitraum, AMonthRunsToTheFirstOfTheNextAndTheMonthsStayInOrder)
{
    const Pruefungszeitraum dezember{2023, 12, 2023, 12};
    EXPECT_EQ(dezember.von(), QDate(2023, 12, 1));
    EXPECT_EQ(dezember.bis(), QDate(2024, 1, 1));
    EXPECT_EQ((Pruefungszeitraum{2023, 11, 2024, 2}.bis()), QDate(2024, 3, 1));

    // The month changed last wins and pulls the other one along when the range would run
    // backwards: {5, 3} becomes {5, 5} after a change of the first month and {3, 3} after a change
    // of the second. A range already in order stays as it is.
    EXPECT_EQ(VonMonatGeaendert({5, 3}), (Monatsbereich{5, 5}));
    EXPECT_EQ(VonMonatGeaendert({2, 3}), (Monatsbereich{2, 3}));
    EXPECT_EQ(BisMonatGeaendert({5, 3}), (Monatsbereich{3, 3}));
    EXPECT_EQ(BisMonatGeaendert({5, 7}), (Monatsbereich{5, 7}));
}

TEST(Pruefungsuebersicht, TheOrderComesFromAFixedMap)
{
    EXPECT_EQ(UebersichtSortierungen(), QStringList({"Prüfungsdatum", "Kennzeichen", "Ident.-Nr.", "Verantwortliche Person"}));
    // ID follows the date as a tie-breaker, so that records of the same day keep a fixed order.
    EXPECT_EQ(UebersichtOrdnung(QStringLiteral("Prüfungsdatum")), QStringLiteral("PruefungDatum, ID"));
    // The blank after the column name makes sure the name ends there; what follows it is left open
    // by this test.
    EXPECT_TRUE(UebersichtOrdnung(QStringLiteral("Verantwortliche Person")).startsWith(QLatin1String("Person ")));
    EXPECT_TRUE(UebersichtOrdnung(QStringLiteral("Ident.-Nr.")).startsWith(QLatin1String("FahrzeugIdentNr ")));
    // A text that is not exactly one of the offered entries falls back to the date order. The
    // match is case-sensitive, as "kennzeichen" shows, and no part of the given text ends up in
    // the order.
    for (const char* anderes : {"", "ID; DROP TABLE AUPruefung", "kennzeichen"})
        EXPECT_EQ(UebersichtOrdnung(QString::fromUtf8(anderes)), QStringLiteral("PruefungDatum, ID")) << anderes;
}

// A category keeps its rows in one flat list, and each title list covers a stretch of it given by
// a first row and a count. Marks and sums use the same row numbers, so inserting or moving a row
// shifts the expectations in the tests below as well.
TEST(PruefnachweisDruck, TitleListsHoldTheirRowsAndEveryRowButTheSealRowHasOne)
{
    const Pruefnachweiskategorie& otto = KategorieVon(Pruefnachweisart::Otto);
    // 31 rows with a title plus the seal row at the end.
    ASSERT_EQ(otto.punkte.size(), 32u);
    EXPECT_EQ(otto.titel(otto.titellisten[0]),
              QStringList({"keine", "Leerlaufdrehzahl", "Zündzeitpunkt", "Schließwinkel", "CO bei Leerlaufdrehzahl",
                           "Sichtprüfung (bis 31.12.2009)", "Bestanden oder nach Rep. best.", "Nicht bestanden"}));
    // The first list has eight titles, rows 0 to 7, so this one starts at row 8 and the three
    // titles compared here belong to rows 12 to 14.
    EXPECT_EQ(otto.titel(otto.titellisten[1]).mid(4, 3),
              QStringList({"L. bei erhöhter Leerlaufdrehzahl", "CO bei erhöhter Leerlaufdrehzahl", "Regelkreisprüfung"}));
    EXPECT_EQ(otto.titel(otto.titellisten[2]).mid(7, 4),
              QStringList({"Prüfbereitschaft", "Signale Regelsonden", "Fehlerspeicher", "kein Kommunikationsaufbau"}));
    const Pruefnachweiskategorie& diesel = KategorieVon(Pruefnachweisart::DieselUeber35);
    EXPECT_EQ(diesel.titel(diesel.titellisten[0]).mid(13, 5),
              QStringList({"Sichtprüfung (Kontrollleuchte)", "Status Kontrollleuchte", "Ansteuerung Kontrollleuchte",
                           "Prüfbereitschaftstest", "Fehlerspeicher"}));
    const Pruefnachweiskategorie& krad = KategorieVon(Pruefnachweisart::Krad);
    EXPECT_EQ(krad.titel(krad.titellisten[0]).mid(5, 3),
              QStringList({"keine", "erhöhte Leerlaufdrehzahl", "CO bei erhöhter Leerlaufdrehz."}));

    // The expected names stand in a fixed sequence: data, marks, sums, then the title lists in
    // their order. Petrol has three title lists, the others one.
    const std::pair<Pruefnachweisart, QStringList> namen[] = {
        {Pruefnachweisart::Otto, {"Pipe_otto", "DatenOtto", "Pipe_SummenOtto", "OttoUKat", "OttoGKat", "OttoGKatOBD"}},
        {Pruefnachweisart::DieselBis35, {"Pipe_Diesel", "DatenDieselBis35", "Pipe_SummenDieselBis35", "DieselBis35"}},
        {Pruefnachweisart::DieselUeber35,
         {"Pipe_Diesel2", "DatenDieselUeber35", "Pipe_SummenDieselUeber35", "DieselUeber35"}},
        {Pruefnachweisart::Krad, {"Krad", "DatenKrad", "SummenKrad", "Krad_Caption"}},
    };
    for (const auto& [art, erwartet] : namen) {
        const Pruefnachweiskategorie& k = KategorieVon(art);
        QStringList pipelines{k.datenPipeline, k.kreuzPipeline, k.summenPipeline};
        int zeilen = 0;
        for (const Titelliste& liste : k.titellisten) {
            pipelines << liste.name;
            // zeilen is the sum of the lists before this one, so a gap or an overlap between two
            // lists fails here. For petrol the second list has to start at 8.
            EXPECT_EQ(liste.erste, zeilen) << liste.name.toStdString();
            zeilen += liste.anzahl;
        }
        EXPECT_EQ(pipelines, erwartet);
        EXPECT_EQ(size_t(zeilen) + 1, k.punkte.size()) << "the titles cover every row but the seal row";
        EXPECT_TRUE(k.punkte.back().titel.isEmpty());
    }
}

// A category's column has one block of rows per vehicle type, and a record may mark rows in its
// own block and in the shared seal row at the end. Filling the defect fields of other types too
// shows that they don't leak into the column.
TEST(PruefnachweisDruck, MarksOnlyInTheBlockOfTheRecordsOwnType)
{
    using A = Pruefnachweisart;
    namespace T = FahrzeugartText;
    // Every defect field set: a record marks every defect row of its own block.
    const QStringList alleMaengel{"MangelFunktionLeerlaufdrehzahl", "MangelFunktionZuendzeitpunkt",
                                  "MangelFunktionSchliesswinkel", "MangelFunktionCOLeerlauf", "MangelFunktionLambda",
                                  "MangelFunktionCOErhLeerlauf", "MangelFunktionRegelkreis", "MangelFunktionErLeerlauf",
                                  "MangelFunktionAbregeldrehzahl", "MangelFunktion Beschleunigungs",
                                  "MangelFunktionTruebungswert", "MangelSichtKontrolleuchte", "MangelSichtKommunikation",
                                  "Mangel02", "Mangel03", "Mangel04", "Mangel05", "Mangel06"};
    // One record and the rows it must mark. The answers are QVariants because an unanswered field
    // is a case of its own, different from 0. The year is given separately, as Kreuze takes it as
    // an argument beside the record.
    struct Fall
    {
        const char* name;
        A art;
        QString fahrzeugArt;
        bool alleMaengel;
        QVariant mangelSicht, bestanden, keinMangel, siegel;
        int jahr;
        QList<int> zeilen;
    };
    // For G-Kat the block is rows 8 to 17: without defects it marks 8 "none", 16 "passed" and the
    // seal in 31; with every defect field set it marks 9 to 14 and 17 "not passed", while 15 stays
    // empty because the visual check is 1. A missing visual check marks its row like a defect, and
    // a missing result marks "not passed". A petrol seal of 2009 leaves row 31 empty, but a
    // motorcycle seal fills row 10 in that year too. A type text that matches no block leaves just
    // the seal.
    const Fall faelle[] = {
        {"G-Kat with every defect", A::Otto, T::OttoGKat, true, 1, 0, {}, {}, 2024, {9, 10, 11, 12, 13, 14, 17}},
        {"G-Kat without defects", A::Otto, T::OttoGKat, false, 1, 1, 1, 1, 2024, {8, 16, 31}},
        {"no visual check answer counts as a defect", A::Otto, T::OttoOhneKat, false, {}, 0, {}, {}, 2009, {5, 7}},
        {"no result is not passed", A::Otto, T::OttoGKatOBD, false, 1, {}, 1, 1, 2024, {18, 30, 31}},
        {"OBD petrol", A::Otto, T::OttoGKatOBD, true, 1, 0, {}, {}, 2024, {19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 30}},
        {"seal before 2010 stays empty", A::Otto, T::OttoGKat, false, 1, 1, 1, 1, 2009, {8, 16}},
        {"old type text: the seal alone", A::Otto, QStringLiteral("Otto ohne Kat/U-Kat"), true, 0, 1, {}, 1, 2024, {31}},
        {"diesel A", A::DieselBis35, T::DieselBis35, true, 0, 0, {}, {}, 2024, {1, 2, 3, 4, 5, 7}},
        {"diesel B", A::DieselUeber35, T::DieselUeber35OBD, true, 1, 1, {}, 1, 2024,
         {9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 21}},
        {"motorcycle seal in every year", A::Krad, T::KraftradGKat, false, 1, 1, 1, 1, 2009, {5, 8, 10}},
        {"motorcycle defects", A::Krad, T::KraftradOhneKat, true, 1, 0, {}, 0, 2024, {1, 2, 4}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        WerteDatensatz pruefung{{QStringLiteral("FahrzeugArt"), f.fahrzeugArt},
                                {QStringLiteral("MangelSicht"), f.mangelSicht},
                                {QStringLiteral("PruefungBestanden"), f.bestanden},
                                {QStringLiteral("KeinMangel"), f.keinMangel},
                                {QStringLiteral("PlaketteZugeteilt"), f.siegel}};
        // The list mixes fields of petrol, diesel and OBD records on purpose, so that the type
        // alone decides which of them count.
        if (f.alleMaengel)
            for (const QString& feld : alleMaengel)
                pruefung.setzen(feld, 1);
        const QStringList kreuze = Kreuze(KategorieVon(f.art), pruefung, f.jahr);
        // The column keeps its full length even if hardly anything is marked, so an index in it is
        // a row number of the category.
        EXPECT_EQ(kreuze.size(), int(KategorieVon(f.art).punkte.size()));
        EXPECT_EQ(markierteZeilen(kreuze), f.zeilen);
    }
}

// Puts records into AUPruefung by plain SQL, so the queries and sums are tested without the entry
// screen, and reads the plates back in query order.
class PruefnachweisDaten : public DatenFixture
{
protected:
    // Without further values the record is passed, free of defects and has a seal. Year and month
    // are stored beside the date and derived from it here, so that the three agree: 31.12.2023
    // gives 2023 and 12.
    void pruefung(const QString& kennzeichen, const QString& art, const QDate& datum, const QVariantMap& werte = {})
    {
        QVariantMap alle{{QStringLiteral("FahrzeugKennzeichen"), kennzeichen},
                         {QStringLiteral("FahrzeugArt"), art},
                         {QStringLiteral("PruefungDatum"), datum},
                         {QStringLiteral("PruefungJahr"), datum.year()},
                         {QStringLiteral("PruefungMonat"), datum.month()},
                         {QStringLiteral("MangelSicht"), 1},
                         {QStringLiteral("PruefungBestanden"), 1},
                         {QStringLiteral("KeinMangel"), 1},
                         {QStringLiteral("PlaketteZugeteilt"), 1}};
        // Replaces a default under the same name or adds a column. An empty QVariant stores NULL,
        // which is how the tests create unanswered fields.
        for (auto it = werte.begin(); it != werte.end(); ++it)
            alle.insert(it.key(), it.value());
        // keys() and the loop over the values both run in the map's key order, so column n,
        // placeholder pn and value n belong together. Filling one of them in another order would
        // put values into the wrong columns.
        QStringList spalten = alle.keys();
        // Quoted because a column name may contain a blank, such as "MangelFunktion
        // Beschleunigungs".
        for (QString& spalte : spalten)
            spalte = QLatin1Char('"') + spalte + QLatin1Char('"');
        QStringList parameter;
        for (int i = 0; i < alle.size(); ++i)
            parameter << QStringLiteral(":p%1").arg(i);
        QVariantMap gebunden;
        int i = 0;
        for (const QVariant& wert : alle)
            gebunden.insert(QStringLiteral("p%1").arg(i++), wert);
        ausfuehren(QStringLiteral("INSERT INTO AUPruefung (%1) VALUES (%2)")
                       .arg(spalten.join(QLatin1Char(',')), parameter.join(QLatin1Char(','))),
                   gebunden);
    }

    // Expects an open query and starts from its first record wherever it stands; afterwards the
    // query is at its end.
    QStringList kennzeichen(db::Query& q)
    {
        QStringList liste;
        for (q.First(); !q.Eof(); q.Next())
            liste << q.FieldByName(QStringLiteral("FahrzeugKennzeichen")).AsString();
        return liste;
    }
};

// The dates sit right at the edges: 1 and 31 December belong to the period, 30 November and 1
// January do not. S-Z 1 is stored before S-A 1 yet must be listed after it, which shows the order
// by plate. The OBD types appear in the same category as those without OBD.
TEST_F(PruefnachweisDaten, EachCategoryTakesItsRecordsOfThePeriodByPlateWithoutDeletedOnes)
{
    namespace T = FahrzeugartText;
    pruefung(QStringLiteral("S-Z 1"), T::OttoGKat, {2023, 12, 31});
    pruefung(QStringLiteral("S-A 1"), T::OttoGKatOBD, {2023, 12, 1});
    pruefung(QStringLiteral("S-M 1"), T::OttoOhneKat, {2023, 12, 15}, {{QStringLiteral("PruefungGeloescht"), true}});
    pruefung(QStringLiteral("S-N 1"), T::OttoGKat, {2024, 1, 1});
    pruefung(QStringLiteral("S-O 1"), T::OttoGKat, {2023, 11, 30});
    pruefung(QStringLiteral("S-D 1"), T::DieselBis35OBD, {2023, 12, 5});
    pruefung(QStringLiteral("S-D 2"), T::DieselUeber35, {2023, 12, 5});
    pruefung(QStringLiteral("S-K 1"), T::KraftradGKat, {2023, 12, 5});

    const std::pair<Pruefnachweisart, QStringList> erwartet[] = {
        {Pruefnachweisart::Otto, {"S-A 1", "S-Z 1"}},
        {Pruefnachweisart::DieselBis35, {"S-D 1"}},
        {Pruefnachweisart::DieselUeber35, {"S-D 2"}},
        {Pruefnachweisart::Krad, {"S-K 1"}},
    };
    for (const auto& [art, kennzeichenListe] : erwartet) {
        db::Query q(datenbank);
        PruefungenAbfragen(q, KategorieVon(art), {2023, 12, 2023, 12});
        q.Open();
        EXPECT_EQ(kennzeichen(q), kennzeichenListe);
    }
}

// Sums have the same rows as the marks but treat an empty result differently: in the marks it
// counts as not passed, here it is neither passed nor failed.
TEST_F(PruefnachweisDaten, SumsCountOnlyAStoredFailureAndSealsFrom2010)
{
    namespace T = FahrzeugartText;
    const QString bestanden = QStringLiteral("PruefungBestanden");
    const QString kein = QStringLiteral("KeinMangel");
    const QString leerlauf = QStringLiteral("MangelFunktionLeerlaufdrehzahl");
    // A supplies the idle speed defect in row 9 and the stored failure in row 17; its KeinMangel
    // is emptied so that it stays out of row 8.
    pruefung(QStringLiteral("A"), T::OttoGKat, {2009, 11, 3}, {{leerlauf, 1}, {bestanden, 0}, {kein, QVariant()}});
    // B keeps KeinMangel at 1 and so is the one record in row 8, although its missing visual check
    // also puts it into row 15.
    pruefung(QStringLiteral("B"), T::OttoGKat, {2009, 11, 4}, {{bestanden, QVariant()}, {QStringLiteral("MangelSicht"), QVariant()}});
    pruefung(QStringLiteral("C"), T::OttoOhneKat, {2009, 11, 5});
    pruefung(QStringLiteral("D"), T::OttoGKat, {2009, 11, 6}, {{QStringLiteral("PruefungGeloescht"), true}, {leerlauf, 1}});
    pruefung(QStringLiteral("E"), T::KraftradOhneKat, {2009, 11, 7});

    db::Query q(datenbank);
    PruefungenAbfragen(q, KategorieVon(Pruefnachweisart::Otto), {2009, 11, 2009, 11});
    q.Open();
    // Runs through the open query itself and returns one number per row of the category, the seal
    // row included.
    const QList<int> summen = Summen(KategorieVon(Pruefnachweisart::Otto), q);
    ASSERT_EQ(summen.size(), 32);
    EXPECT_EQ(summen[0], 1) << "keine, petrol without catalyst";
    EXPECT_EQ(summen[6], 1);
    EXPECT_EQ(summen[8], 1) << "keine, G-Kat";
    EXPECT_EQ(summen[9], 1) << "the deleted record adds nothing";
    EXPECT_EQ(summen[15], 1) << "an empty visual check counts as a defect";
    // Neither G-Kat record is passed: A is stored as failed, and B has no result.
    EXPECT_EQ(summen[16], 0);
    EXPECT_EQ(summen[17], 1) << "the empty result is no failure in the sums";
    EXPECT_EQ(summen[31], 0) << "no seals before 2010";
    // Summen has to rewind the query, so that a caller can go on to read the records without
    // calling First() again.
    EXPECT_EQ(q.RecNo(), 1) << "the records start again at the first";

    db::Query krad(datenbank);
    PruefungenAbfragen(krad, KategorieVon(Pruefnachweisart::Krad), {2009, 1, 2009, 12});
    krad.Open();
    // Record E alone: no defect in row 0, passed in row 3, and the seal in row 10, which counts
    // for motorcycles in 2009 too.
    EXPECT_EQ(Summen(KategorieVon(Pruefnachweisart::Krad), krad),
              QList<int>({1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1}));

    // The longer period takes in the 2009 records again, which also have a seal. The sum of 1
    // shows that the year of the record decides, not the start or end of the period.
    pruefung(QStringLiteral("F"), T::OttoGKat, {2010, 2, 1});
    db::Query spaeter(datenbank);
    PruefungenAbfragen(spaeter, KategorieVon(Pruefnachweisart::Otto), {2009, 1, 2010, 12});
    spaeter.Open();
    EXPECT_EQ(Summen(KategorieVon(Pruefnachweisart::Otto), spaeter)[31], 1) << "the 2010 record's seal";
}

// S-D 1 falls on 01.04.2024, the exclusive end of the period February to March, and S-E 1 is
// deleted, so neither may appear.
TEST_F(PruefnachweisDaten, TheOverviewListsThePeriodInTheChosenOrderWithResultAndSealTexts)
{
    namespace T = FahrzeugartText;
    const QString person = QStringLiteral("Person");
    pruefung(QStringLiteral("S-B 2"), T::OttoGKat, {2024, 3, 2}, {{person, QStringLiteral("Zander, Ute")}});
    // Same day as S-B 2 but stored later, so by date it comes second although its plate sorts
    // first.
    pruefung(QStringLiteral("S-A 9"), T::DieselBis35, {2024, 3, 2},
             {{person, QStringLiteral("Albers, Jan")}, {QStringLiteral("PruefungBestanden"), 0},
              {QStringLiteral("PlaketteZugeteilt"), QVariant()}});
    // The repair flag Mangel01 changes the text from "bestanden" to "Nach Reparatur bestanden".
    // This is also the one listed record with a seal year.
    pruefung(QStringLiteral("S-C 1"), T::KraftradGKat, {2024, 2, 1},
             {{person, QStringLiteral("Müller, Eva")}, {QStringLiteral("Mangel01"), 1}, {QStringLiteral("PlaketteJahr"), 2024}});
    pruefung(QStringLiteral("S-D 1"), T::OttoGKat, {2024, 4, 1});
    pruefung(QStringLiteral("S-E 1"), T::OttoGKat, {2024, 2, 3}, {{QStringLiteral("PruefungGeloescht"), true}});

    // By person the order is Albers, Müller, Zander, which differs from both the date order and
    // the plate order, so a mixed-up sorting would show.
    const std::pair<const char*, QStringList> faelle[] = {
        {"Prüfungsdatum", {"S-C 1", "S-B 2", "S-A 9"}},
        {"Kennzeichen", {"S-A 9", "S-B 2", "S-C 1"}},
        {"Verantwortliche Person", {"S-A 9", "S-C 1", "S-B 2"}},
    };
    for (const auto& [sortierung, erwartet] : faelle) {
        db::Query q(datenbank);
        UebersichtAbfragen(q, {2024, 2, 2024, 3}, QString::fromUtf8(sortierung));
        q.Open();
        EXPECT_EQ(kennzeichen(q), erwartet) << sortierung;
    }
    db::Query q(datenbank);
    // In date order the lists below read S-C 1, S-B 2, S-A 9.
    UebersichtAbfragen(q, {2024, 2, 2024, 3}, QStringLiteral("Prüfungsdatum"));
    q.Open();
    QStringList ergebnisse, plaketten;
    for (q.First(); !q.Eof(); q.Next()) {
        ergebnisse << q.FieldByName(QStringLiteral("Ergebnis")).AsString();
        plaketten << q.FieldByName(QStringLiteral("Plakette")).AsString();
    }
    EXPECT_EQ(ergebnisse, QStringList({"Nach Reparatur bestanden", "bestanden", "nicht bestanden"}));
    // S-B 2 has a seal but no year stored, and its text stays empty just like that of S-A 9, which
    // has no seal answer.
    EXPECT_EQ(plaketten, QStringList({"2024", "", ""}));
}

} // namespace
