/*
 * Reads the report data through the field names that a report asks for. The order is fixed: set
 * Statistikjahr, load a category with KategorieBerechnen or KategorieAusgeben, then read rows,
 * months and variables, which answer for the category loaded last. The figures are compared with
 * those of Maengelstatistik, while an SQLite trace counts how often the inspections are read. The
 * neighbouring years are looked up in the database directly, and the accompanying printout works
 * on a plain matrix of sums without any database.
 */
#include "StatistikFixture.h"

#include "statistics/core/Begleitausdruckdaten.h"
#include "statistics/core/MaengelstatistikBerichtsdaten.h"
#include "statistics/core/Statistikjahre.h"
#include "statistics/core/Statistikkategorien.h"

#include <sqlite3.h>

#include <functional>

namespace {

class BerichtsdatenTest : public StatistikFixture
{
protected:
    // The report joins these five parts to the number 08-1-23-4567-01, which the tests below
    // expect in the variable AUNummer.
    BerichtsdatenTest()
    {
        ausfuehren(QStringLiteral("INSERT INTO Firma (AUNummerBundesland, AUNummerHandwerkskammer, AUNummerKfzInnung, "
                                  "AUNummerBetrieb, AUNummerKennziffer) VALUES ('08', '1', '23', '4567', '01')"));
    }
};

TEST_F(BerichtsdatenTest, RowPipelineOfACategory)
{
    MaengelstatistikBerichtsdaten daten(datenbank);
    daten.Statistikjahr = 2024;
    daten.KategorieBerechnen(0);

    ASSERT_EQ(daten.Zeilenanzahl(), 11);
    EXPECT_EQ(daten.Zeilenwert(0, QStringLiteral("Text")), QStringLiteral("Keine"));
    // NText is the text of the following row, so the last row, 10, has none.
    EXPECT_EQ(daten.Zeilenwert(0, QStringLiteral("NText")), QStringLiteral("Leerlaufdrehzahl"));
    EXPECT_EQ(daten.Zeilenwert(10, QStringLiteral("NText")), QVariant());
    // Rows are addressed from 0 but RecNo counts from 1, so row 6 reports 7.
    EXPECT_EQ(daten.Zeilenwert(6, QStringLiteral("Summe")), 2);
    EXPECT_EQ(daten.Zeilenwert(6, QStringLiteral("RecNo")), 7);
    EXPECT_EQ(daten.Zeilenwert(3, QStringLiteral("recordcount")), 11);
    EXPECT_EQ(daten.Zeilenwert(3, QStringLiteral("IstKrad")), false);
    EXPECT_EQ(daten.Zeilenwert(6, QStringLiteral("Jahr")), QString());

    // The months carry the figures of the row the month pipeline is read for.
    ASSERT_EQ(daten.Monatsanzahl(), 12);
    // The first argument is the month from 0, the second the row whose figure is wanted. January
    // holds 2 in row 6 and 1 in row 3; February has no inspections.
    EXPECT_EQ(daten.Datenwert(0, 6, QStringLiteral("Text")), QStringLiteral("Januar"));
    EXPECT_EQ(daten.Datenwert(0, 6, QStringLiteral("Wert")), 2);
    EXPECT_EQ(daten.Datenwert(0, 3, QStringLiteral("Wert")), 1);
    EXPECT_EQ(daten.Datenwert(1, 6, QStringLiteral("Wert")), 0);

    // Jahr1 is the year itself, Jahr2 and Jahr3 are the two after it, and Jahr4 is the one before
    // it. An unknown field gives an empty variant, not an error.
    EXPECT_EQ(daten.Jahrewert(QStringLiteral("Jahr1")), 2024);
    EXPECT_EQ(daten.Jahrewert(QStringLiteral("Jahr2")), 2025);
    EXPECT_EQ(daten.Jahrewert(QStringLiteral("Jahr3")), 2026);
    EXPECT_EQ(daten.Jahrewert(QStringLiteral("Jahr4")), 2023);
    EXPECT_EQ(daten.Jahrewert(QStringLiteral("Jahr5")), QVariant());

    EXPECT_EQ(daten.Variablenwert(QStringLiteral("Jahr")), 2024);
    // The page is the category plus 1.
    EXPECT_EQ(daten.Variablenwert(QStringLiteral("Seite")), 1);
    EXPECT_EQ(daten.Variablenwert(QStringLiteral("AUNummer")), QStringLiteral("08-1-23-4567-01"));
    EXPECT_EQ(daten.Variablenwert(QStringLiteral("Fahrzeugtyp")), QStringLiteral("Otto ohne Kat/mit U-Kat"));
}

TEST_F(BerichtsdatenTest, GroupsAndYearsOfTheRows)
{
    // The year rows begin five before the end: row 6 of 11, row 11 of 16, row 0 of 5. In 2009
    // these expect 2009, and the third of them, rows 8 and 2, expects 2011. Category 8 has 8 rows,
    // so row 3 would be the first, yet motorcycles show no year there. An empty variant as group
    // means that the row belongs to none, as in the summary.
    const struct
    {
        int jahr;
        int kategorie;
        int zeile;
        QVariant gruppe;
        QString jahrtext;
        bool kraftrad;
    } faelle[] = {
        {2024, 0, 3, 1, {}, false},
        {2024, 0, 4, 2, {}, false},
        {2024, 5, 8, 1, {}, false},
        {2024, 5, 9, 2, {}, false},
        {2024, 7, 3, 1, {}, true},
        {2024, 7, 4, 2, {}, true},
        {2024, 9, 0, {}, {}, false},
        // before 2010 the three rows before the last two carry the year and the two after it
        {2009, 0, 5, 2, {}, false},
        {2009, 0, 6, 2, QStringLiteral("2009"), false},
        {2009, 0, 8, 2, QStringLiteral("2011"), false},
        {2009, 0, 9, 2, {}, false},
        {2009, 2, 11, 2, QStringLiteral("2009"), false},
        {2009, 9, 0, {}, QStringLiteral("2009"), false},
        {2009, 9, 2, {}, QStringLiteral("2011"), false},
        {2009, 8, 3, 1, {}, true},
    };
    // One object serves all the cases, so a value left over from the previous year or category
    // would show.
    MaengelstatistikBerichtsdaten daten(datenbank);
    for (const auto& f : faelle) {
        SCOPED_TRACE(testing::Message() << f.jahr << " category " << f.kategorie << " row " << f.zeile);
        daten.Statistikjahr = f.jahr;
        daten.KategorieBerechnen(f.kategorie);
        EXPECT_EQ(daten.Zeilenwert(f.zeile, QStringLiteral("Gruppe")), f.gruppe);
        EXPECT_EQ(daten.Zeilenwert(f.zeile, QStringLiteral("Jahr")), f.jahrtext);
        EXPECT_EQ(daten.Zeilenwert(f.zeile, QStringLiteral("IstKrad")), f.kraftrad);
    }
    // The year is still 2009 from the last case. Row 4 is the last of the summary, and its
    // following text is the row number 5, where category 0 gives an empty value.
    daten.KategorieBerechnen(9);
    EXPECT_EQ(daten.Zeilenwert(4, QStringLiteral("NText")), QStringLiteral("5"));
}

TEST_F(BerichtsdatenTest, OutputRemembersTheCategoryShownOnScreenAndClosingForgetsTheFigures)
{
    MaengelstatistikBerichtsdaten daten(datenbank);
    EXPECT_EQ(daten.Statistikjahr, 2025);
    // -1 stands for no category, both before the first computation and after closing.
    EXPECT_EQ(daten.Kategorie(), -1);
    EXPECT_EQ(daten.LetzteAngezeigteKategorie(), -1);
    EXPECT_TRUE(daten.Berechnungsfertig());

    daten.Statistikjahr = 2024;
    // Starts as true so that the check below also fails if the output callback is never run.
    bool fertigWaehrendAusgabe = true;
    daten.KategorieAusgeben(3, MaengelstatistikBerichtsdaten::Ausgabe::Bildschirm, [&] {
        fertigWaehrendAusgabe = daten.Berechnungsfertig();
        EXPECT_EQ(daten.Kategorie(), 3);
        EXPECT_EQ(daten.Zeilenanzahl(), 11);
    });
    EXPECT_FALSE(fertigWaehrendAusgabe);
    EXPECT_TRUE(daten.Berechnungsfertig());
    EXPECT_EQ(daten.LetzteAngezeigteKategorie(), 3);

    // Printing changes the loaded category but not the remembered one, which stays at the 3 last
    // shown on screen.
    daten.KategorieAusgeben(9, MaengelstatistikBerichtsdaten::Ausgabe::Drucker, [] {});
    EXPECT_EQ(daten.Kategorie(), 9);
    EXPECT_EQ(daten.LetzteAngezeigteKategorie(), 3);

    // The exception reaches the caller, yet the data must report itself as ready again; a flag
    // left unset would keep it busy for good.
    EXPECT_THROW(daten.KategorieAusgeben(1, MaengelstatistikBerichtsdaten::Ausgabe::Bildschirm,
                                         [] { throw std::runtime_error("Drucker fehlt"); }),
                 std::runtime_error);
    EXPECT_TRUE(daten.Berechnungsfertig());

    daten.AbfragenSchliessen();
    EXPECT_EQ(daten.Kategorie(), -1);
    EXPECT_EQ(daten.Zeilenanzahl(), 0);
    EXPECT_EQ(daten.Monatsanzahl(), 0);
}

// The statements that ran while the work ran and read the inspections.
int pruefungsabfragen(db::Database& datenbank, const std::function<void()>& arbeit)
{
    // Counts statement starts, not prepared statements, so a statement that is run twice counts
    // twice.
    int anzahl = 0;
    // SQLite takes a plain function pointer, so the lambda captures nothing and gets the counter
    // through the context pointer. The text of the statement decides whether it counts.
    const auto begonnen = [](unsigned, void* summe, void* anweisung, void*) {
        if (QByteArray(sqlite3_sql(static_cast<sqlite3_stmt*>(anweisung))).contains("AUPruefung"))
            ++*static_cast<int*>(summe);
        return 0;
    };
    sqlite3_trace_v2(datenbank.handle(), SQLITE_TRACE_STMT, begonnen, &anzahl);
    arbeit();
    // The trace must end here because it points to a local counter. A connection has one trace at
    // a time, so nested calls would switch each other off.
    sqlite3_trace_v2(datenbank.handle(), 0, nullptr, nullptr);
    return anzahl;
}

TEST_F(BerichtsdatenTest, TheTenCategoriesOfAYearReadTheInspectionsOnceAndShowTheFiguresOfEach)
{
    MaengelstatistikBerichtsdaten daten(datenbank);
    Maengelstatistik statistik(datenbank);
    // Every month and row of every category as the pipelines hand them over, against the category computed
    // on its own; with the statements that read the inspections meanwhile.
    const auto alleKategorien = [&](int jahr) {
        // Both objects need the year: daten is under test and statistik supplies the values to
        // compare with.
        daten.Statistikjahr = jahr;
        statistik.Statistikjahr = jahr;
        return pruefungsabfragen(datenbank, [&] {
            for (int kategorie = 0; kategorie < StatistikkategorieAnzahl; ++kategorie) {
                daten.KategorieBerechnen(kategorie);
                SCOPED_TRACE(testing::Message() << jahr << " category " << kategorie);
                EXPECT_EQ(daten.Kategorie(), kategorie);
                EXPECT_EQ(daten.Variablenwert(QStringLiteral("Seite")), kategorie + 1);
                EXPECT_EQ(daten.Variablenwert(QStringLiteral("AUNummer")), QStringLiteral("08-1-23-4567-01"));
                const Kategorieergebnis einzeln = statistik.KategorieBerechnen(kategorie);
                EXPECT_EQ(daten.Kategorietext(), einzeln.text);
                // Stops the comparison if the row counts differ, before rows are read that one
                // side does not have.
                ASSERT_EQ(daten.Zeilenanzahl(), einzeln.zeilentexte.size());
                for (int zeile = 0; zeile < daten.Zeilenanzahl(); ++zeile) {
                    EXPECT_EQ(daten.Zeilenwert(zeile, QStringLiteral("Summe")), einzeln.Summe(zeile)) << zeile;
                    for (int monat = 0; monat < 12; ++monat)
                        EXPECT_EQ(daten.Datenwert(monat, zeile, QStringLiteral("Wert")), einzeln.Wert(monat, zeile))
                            << "month " << monat + 1 << " row " << zeile;
                }
            }
        });
    };
    statistik.Statistikjahr = 2024;
    // The expected counts are measured, not written down, so the test still holds if a reading
    // needs more or fewer statements.
    const int einmal = pruefungsabfragen(datenbank, [&] { statistik.AlleKategorienBerechnen(); });
    // The single computations of the comparison read each category once more.
    int vergleich = 0;
    // Measured with 2024 but used for 2009 as well, so the number of statements must not depend on
    // the year.
    for (int kategorie = 0; kategorie < StatistikkategorieAnzahl; ++kategorie)
        vergleich += pruefungsabfragen(datenbank, [&] { statistik.KategorieBerechnen(kategorie); });

    // daten may add no more than the cost of one joint reading for all ten categories; the rest
    // belongs to the comparison. A further read by daten would exceed the sum.
    EXPECT_EQ(alleKategorien(2024), einmal + vergleich);
    // Another year is read afresh, and the same year again after the figures were forgotten.
    EXPECT_EQ(alleKategorien(2009), einmal + vergleich);
    // Row 1 of the 2009 summary was 2 from May plus 0 from November. With the November inspection
    // passed it becomes 3, which shows that the figures were read again after closing.
    ausfuehren(QStringLiteral("UPDATE AUPruefung SET PruefungBestanden = 1 WHERE PruefungDatum = '2009-11-11'"));
    daten.AbfragenSchliessen();
    EXPECT_EQ(alleKategorien(2009), einmal + vergleich);
    EXPECT_EQ(daten.Zeilenwert(1, QStringLiteral("Summe")), 3); // the summary's passed row
}

TEST_F(BerichtsdatenTest, NeighbouringYearsSkipDeletedInspectionsAndCountAnEmptyFlag)
{
    // 2015 has only a deleted inspection and must be passed over, so the year before 2016 is 2009.
    // The inspection of 2016 is inserted without a deletion flag and counts.
    einfuegen({.datum = "2015-03-01", .art = "Otto mit G-Kat", .geloescht = 1});
    einfuegen({.datum = "2016-03-01", .art = "Otto mit G-Kat"});
    einfuegen({.datum = "2018-03-01", .art = "Otto mit G-Kat", .geloescht = 0});

    // The year asked for needs no inspections itself, as 2012, 2000 and 2030 show. An empty
    // optional means that there is no year on that side.
    const struct
    {
        int jahr;
        std::optional<int> vorher;
        std::optional<int> nachher;
    } faelle[] = {
        {2012, 2009, 2016}, {2016, 2009, 2018}, {2024, 2018, std::nullopt},
        {2009, std::nullopt, 2016}, {2030, 2024, std::nullopt}, {2000, std::nullopt, 2009},
    };
    for (const auto& f : faelle) {
        const Nachbarjahre jahre = NachbarjahreErmitteln(datenbank, f.jahr);
        EXPECT_EQ(jahre.vorher, f.vorher) << f.jahr;
        EXPECT_EQ(jahre.nachher, f.nachher) << f.jahr;
    }
}

TEST(Begleitausdruckdaten, PipelinesTakeTheYearlySumsOfTheirRows)
{
    Begleitausdruckdaten daten;
    daten.Jahr = 2024;
    daten.AUNummer = QStringLiteral("08-1-23-4567-01");
    // Before any sums are taken over, a field answers -100. The diesel pipelines give their
    // figures as text and the others as numbers, so the expected types differ too.
    EXPECT_EQ(daten.Wert(QStringLiteral("OttoOhneKat"), QStringLiteral("Bestanden")), -100);
    EXPECT_EQ(daten.Wert(QStringLiteral("DieselBis35OhneOBD"), QStringLiteral("Keine")), QStringLiteral("-100"));

    QList<QList<int>> summen;
    // Each sum names its place: category times 100 plus row. A result of 306 thus comes from
    // category 3, row 6, and a mix-up of rows or categories shows in the number.
    for (int k = 0; k < 10; ++k) {
        QList<int> zeilen;
        for (int z = 0; z < 16; ++z)
            zeilen << k * 100 + z;
        summen << zeilen;
    }
    daten.SummenUebernehmen(summen);

    // Sichtpruefung and FunktionOBD of OttoMitKatOBD keep -100 even after the sums are in, because
    // no row supplies them.
    const struct
    {
        const char* pipeline;
        const char* feld;
        QVariant wert;
    } faelle[] = {
        {"OttoOhneKat", "NichtBestanden", 8},
        {"OttoMitKat", "Regelkreispruefung", 106},
        {"OttoMitKatOBD", "LambdaBeiErhoehterLeerlaufrehzahl", 202},
        {"OttoMitKatOBD", "Sichtpruefung", -100},
        {"OttoMitKatOBD", "FunktionOBD", -100},
        {"DieselBis35OhneOBD", "AnzahlFahrzeuge", QStringLiteral("306")},
        {"DieselUeber35OhneOBD", "Nichtbestanden", QStringLiteral("408")},
        {"DieselBis35MitOBD", "KeinKommAufbau", QStringLiteral("510")},
        {"DieselUeber35MitOBD", "Nichtbestanden", QStringLiteral("613")},
        {"KraftraederOhne_G_Kat", "Bestanden", 704},
        {"KraftraederMit_G_Kat", "ErhoehteLeerlaufdrehzahl", 801},
        {"Variablen", "AUNummer", QStringLiteral("08-1-23-4567-01")},
        {"Variablen", "Jahr", 2024},
        {"Variablen", "Statistikjahr", 2024},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(daten.Wert(QString::fromLatin1(f.pipeline), QString::fromLatin1(f.feld)), f.wert)
            << f.pipeline << "." << f.feld;
}

} // namespace
