/*
 * Rows are inserted into AUPruefung by SQL, a filter choice is applied through Pruefnachweisliste,
 * and the IDs left in the table are compared with the expected ones. The list object works
 * directly on the shared db::Table: its filter narrows that table, and the tests then walk the
 * same table to see the result. Order matters, because the table is opened after the first rows
 * are inserted and a filter takes hold only between SeiteBetreten and SeiteVerlassen. Expected
 * lists are checked in order as well as content, so the dates given to the rows count too.
 */
#include "records/core/AUPruefungFelder.h"
#include "records/core/Pruefnachweisliste.h"
#include "DatenFixture.h"

#include "platform/db/Table.h"

namespace {

class PruefnachweislisteTest : public DatenFixture
{
protected:
    // With this index the rows come newest inspection first. Most expected ID lists rest on that
    // order, so a test that changes the index must expect another one.
    PruefnachweislisteTest()
    {
        tabelle.SetIndexName(QStringLiteral("Sortierung"));
    }

    // The map's keys serve both as column names and as named placeholders: keys A and B give "(A,
    // B) VALUES (:A, :B)". They go into the SQL text unchanged, so they must be real column names
    // and the map must not be empty. The new row's ID is read back as the highest one in the
    // table.
    int anlegen(const QVariantMap& werte)
    {
        const QStringList spalten = werte.keys();
        ausfuehren(QStringLiteral("INSERT INTO AUPruefung (%1) VALUES (:%2)")
                       .arg(spalten.join(QStringLiteral(", ")), spalten.join(QStringLiteral(", :"))),
                   werte);
        return zeilen(QStringLiteral("SELECT MAX(ID) FROM AUPruefung"))[0][0].toInt();
    }

    // Plate, date and year are inserted last and so replace entries of the same name in weitere.
    // The year is taken from the date to keep the two columns in step. A null string is stored as
    // SQL NULL, which gives a row without a plate.
    int zeile(const QString& kennzeichen, const QDate& datum, const QVariantMap& weitere = {})
    {
        QVariantMap werte = weitere;
        werte.insert(Feld::FahrzeugKennzeichen, kennzeichen.isNull() ? QVariant() : QVariant(kennzeichen));
        werte.insert(Feld::PruefungDatum, datum);
        werte.insert(Feld::PruefungJahr, datum.year());
        return anlegen(werte);
    }

    // The IDs the table shows, in its order.
    QList<int> angezeigt()
    {
        // The walk leaves the cursor behind the last row, so a test that needs a current record
        // must position the table again afterwards.
        QList<int> ids;
        for (tabelle.First(); !tabelle.Eof(); tabelle.Next())
            ids << tabelle.FieldByName(Feld::ID).AsInteger();
        return ids;
    }

    // The whole choice is replaced, so nothing from an earlier call stays set. The result is
    // filtered only if SeiteBetreten was called before; otherwise the choice is merely kept.
    QList<int> mitFilter(const PruefnachweisFilterAuswahl& auswahl)
    {
        liste.auswahl() = auswahl;
        liste.FilterSetzen();
        return angezeigt();
    }

    db::Table tabelle{datenbank, QStringLiteral("AUPruefung")};
    // Declared after tabelle because members are built in declaration order and this one takes the
    // table in its constructor.
    Pruefnachweisliste liste{datenbank, tabelle};
};

PruefnachweisFilterAuswahl kennzeichen(const QString& text)
{
    PruefnachweisFilterAuswahl a;
    a.kennzeichen = text;
    return a;
}

} // namespace

// Plates are compared by their beginning, with dashes, blanks and letter case left out on both
// sides. Each row is one day older than the one before, so the expected IDs stand in the order of
// insertion.
TEST_F(PruefnachweislisteTest, GetippteAnfaengeAlsKlartext)
{
    const int bindestrich = zeile(QStringLiteral("B-AB 12"), QDate(2024, 1, 5));
    const int ohne = zeile(QStringLiteral("BAB7"), QDate(2024, 1, 4));
    const int leerzeichen = zeile(QStringLiteral("B AB 99"), QDate(2024, 1, 3));
    const int klein = zeile(QStringLiteral("ba-b 1"), QDate(2024, 1, 2));
    zeile(QStringLiteral("BX 1"), QDate(2024, 1, 1));
    // A row without a plate: no typed beginning may find it, but it must show up again once no
    // condition is left.
    zeile(QString(), QDate(2023, 12, 31));
    const int umlaut = zeile(QStringLiteral("ÖHR-Ä 1"), QDate(2023, 12, 30));
    const int unterstrich = zeile(QStringLiteral("B_X 2"), QDate(2023, 12, 29));
    const int prozent = zeile(QStringLiteral("B%Y 3"), QDate(2023, 12, 28));
    const int quote = zeile(QStringLiteral("O'K 4"), QDate(2023, 12, 27));
    tabelle.Open();
    liste.SeiteBetreten();

    // "b-a" is reduced to BA, which begins BAB12, BAB7, BAB99 and BAB1 but not BX1.
    EXPECT_EQ(mitFilter(kennzeichen(QStringLiteral("b-a"))), (QList<int>{bindestrich, ohne, leerzeichen, klein}));
    EXPECT_EQ(mitFilter(kennzeichen(QStringLiteral(" B A B "))), (QList<int>{bindestrich, ohne, leerzeichen, klein}));
    EXPECT_EQ(mitFilter(kennzeichen(QStringLiteral("öhrä"))), QList<int>{umlaut}) << "umlauts without regard to case";
    // As an SQL pattern "_" would stand for one character of any kind and also find the BAB rows
    // and BX 1. Only the plate that really has an underscore in second place may appear.
    EXPECT_EQ(mitFilter(kennzeichen(QStringLiteral("b_"))), QList<int>{unterstrich}) << "no wildcard";
    EXPECT_EQ(mitFilter(kennzeichen(QStringLiteral("b%"))), QList<int>{prozent}) << "no wildcard";
    // No plate begins with a percent sign, so nothing is found; "B%Y 3" has one, but only in
    // second place.
    EXPECT_EQ(mitFilter(kennzeichen(QStringLiteral("%"))), QList<int>{});
    EXPECT_EQ(mitFilter(kennzeichen(QStringLiteral("o'k"))), QList<int>{quote});
    // The quote and the words after it are just more characters to compare. If they reached the
    // SQL as a condition, all rows would appear.
    EXPECT_EQ(mitFilter(kennzeichen(QStringLiteral("O' OR 1=1 --"))), QList<int>{});
    // Nothing is left of the text once dashes and blanks are gone, so no condition is built. All
    // ten rows appear, including the one without a plate, and the table is not filtered at all.
    EXPECT_EQ(mitFilter(kennzeichen(QStringLiteral(" - "))).size(), 10) << "dashes and blanks alone say nothing";
    EXPECT_FALSE(tabelle.Filtered());

    PruefnachweisFilterAuswahl vin;
    anlegen({{Feld::FahrzeugIdentNr, QStringLiteral("WVW-ZZZ 1K")}, {Feld::PruefungDatum, QDate(2022, 1, 1)}});
    const int vinId = zeilen(QStringLiteral("SELECT MAX(ID) FROM AUPruefung"))[0][0].toInt();
    // The identification number is reduced in the same way: "wvwzz" begins WVWZZZ1K. The row has
    // no plate, so adding the plate condition "B" below must leave nothing.
    vin.identNr = QStringLiteral("wvwzz");
    EXPECT_EQ(mitFilter(vin), QList<int>{vinId});
    vin.kennzeichen = QStringLiteral("B");
    EXPECT_EQ(mitFilter(vin), QList<int>{}) << "conditions are joined";
}

// The four rows differ in inspection year, seal year, vehicle type and deleted flag so that each
// choice picks out a different set. By date they stand in the order a, b, c, d.
TEST_F(PruefnachweislisteTest, AuswahlfelderUndZaehler)
{
    const QString otto = QStringLiteral("Otto mit G-Kat");
    const QString ottoObd = QStringLiteral("Otto mit G-Kat und OBD");
    // The three rows from here on carry the deleted flag as NULL, false and true; d leaves the
    // column out altogether. Only true counts as deleted.
    const int a = zeile(QStringLiteral("A 1"), QDate(2024, 3, 1),
                        {{Feld::PlaketteJahr, 2024}, {Feld::FahrzeugArt, otto}, {Feld::PruefungGeloescht, QVariant()}});
    const int b = zeile(QStringLiteral("A 2"), QDate(2023, 3, 1),
                        {{Feld::PlaketteJahr, 2023}, {Feld::FahrzeugArt, ottoObd}, {Feld::PruefungGeloescht, false}});
    const int c = zeile(QStringLiteral("A 3"), QDate(2023, 2, 1),
                        {{Feld::PlaketteJahr, QVariant()}, {Feld::FahrzeugArt, otto}, {Feld::PruefungGeloescht, true}});
    // No vehicle type is given here, so a type filter must leave this row out.
    const int d = zeile(QStringLiteral("A 4"), QDate(2010, 2, 1), {{Feld::PlaketteJahr, 2010}});
    tabelle.Open();
    liste.SeiteBetreten();

    // Two rows are from 2023, yet the year is offered once. Years run from newest to oldest below
    // the fixed entries.
    EXPECT_EQ(liste.pruefungsjahre(), (QStringList{"(alle)", "2024", "2023", "2010"}));
    EXPECT_EQ(liste.siegeljahre(), (QStringList{"(alle)", "(kein Siegel)", "2024", "2023", "2010"}));
    EXPECT_EQ(GeloeschteAuswahlListe(), (QStringList{"anzeigen", "verbergen", "allein anzeigen"}));

    struct Fall
    {
        const char* name;
        PruefnachweisFilterAuswahl auswahl;
        QList<int> erwartet;
    };
    PruefnachweisFilterAuswahl verbergen, allein, jahr, keinSiegel, siegel, siegel2010, typ, unbekannt;
    verbergen.geloescht = QStringLiteral("verbergen");
    allein.geloescht = QStringLiteral("allein anzeigen");
    jahr.pruefungsjahr = QStringLiteral("2023");
    keinSiegel.siegeljahr = QStringLiteral("(kein Siegel)");
    siegel.siegeljahr = QStringLiteral("2023");
    // The seal year is still recognised with something written after it: "2010/ohne" finds the row
    // whose seal year is 2010.
    siegel2010.siegeljahr = QStringLiteral("2010/ohne");
    // The type of b begins with the whole text of otto, so a search by beginning would wrongly
    // find b too. The upper-case spelling shows that case is ignored.
    typ.fahrzeugtyp = otto.toUpper();
    // Text that is not a year finds nothing, rather than being dropped and showing all rows.
    unbekannt.pruefungsjahr = QStringLiteral("abc");
    const Fall faelle[] = {
        {"empty flag is not deleted", verbergen, {a, b, d}},
        {"deleted alone", allein, {c}},
        {"inspection year", jahr, {b, c}},
        {"no seal", keinSiegel, {c}},
        {"seal year", siegel, {b}},
        {"seal year 2010", siegel2010, {d}},
        {"type equal, not partial, any case", typ, {a, c}},
        {"no year", unbekannt, {}},
        {"nothing chosen", {}, {a, b, c, d}},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        EXPECT_EQ(mitFilter(fall.auswahl), fall.erwartet);
    }

    // Only c is deleted, so one row of four is shown. The second number counts the table's rows
    // without the filter.
    liste.auswahl() = allein;
    liste.FilterSetzen();
    EXPECT_EQ(liste.AnzahlAnzeigen(), QStringLiteral("1 von 4 Prüfnachweise angezeigt."));

    // A chosen year that left the table falls back to "(alle)" when the list page is entered again.
    liste.auswahl() = jahr;
    // Two years are chosen, of which only one survives the deletion: b and c go, a (2024) and d
    // (2010) stay. Entering the page must reset the inspection year alone and still apply the seal
    // year, which leaves a.
    liste.auswahl().siegeljahr = QStringLiteral("2024");
    liste.SeiteVerlassen();
    ausfuehren(QStringLiteral("DELETE FROM AUPruefung WHERE PruefungJahr = 2023"));
    // The rows were deleted by an SQL statement, so the open table has to read its data again
    // before the page is entered.
    tabelle.Refresh();
    liste.SeiteBetreten();
    EXPECT_EQ(liste.auswahl().pruefungsjahr, QStringLiteral("(alle)"));
    EXPECT_EQ(liste.auswahl().siegeljahr, QStringLiteral("2024"));
    EXPECT_EQ(angezeigt(), QList<int>{a});

    // Resetting puts the choices back to their defaults and lifts the filter at once, without
    // leaving the page. The two remaining rows are then counted as 2 of 2.
    liste.FilterZuruecksetzen();
    EXPECT_FALSE(tabelle.Filtered());
    EXPECT_EQ(liste.auswahl().siegeljahr, QStringLiteral("(alle)"));
    EXPECT_EQ(liste.auswahl().geloescht, QStringLiteral("anzeigen"));
    EXPECT_EQ(liste.AnzahlAnzeigen(), QStringLiteral("2 von 2 Prüfnachweise angezeigt."));
}

// Leaving the list page lifts the filter but keeps the current record, so the form page can step
// on to neighbours that the filter had hidden.
TEST_F(PruefnachweislisteTest, FormularseiteZeigtDenselbenDatensatzUndAlleZeilen)
{
    const int erster = zeile(QStringLiteral("K 1"), QDate(2024, 5, 3));
    const int gefiltert = zeile(QStringLiteral("Z 1"), QDate(2024, 5, 2));
    const int letzter = zeile(QStringLiteral("K 2"), QDate(2024, 5, 1));
    tabelle.Open();

    liste.auswahl() = kennzeichen(QStringLiteral("z"));
    liste.FilterSetzen();
    EXPECT_FALSE(tabelle.Filtered()) << "the filter applies on the list page only";
    liste.SeiteBetreten();
    EXPECT_EQ(angezeigt(), QList<int>{gefiltert});
    // The walk in angezeigt ended behind the last row. Without this step there would be no current
    // record for SeiteVerlassen to keep.
    tabelle.First();
    liste.SeiteVerlassen();
    EXPECT_FALSE(tabelle.Filtered());
    EXPECT_EQ(tabelle.FieldByName(Feld::ID).AsInteger(), gefiltert);
    // By date the filtered row stands between the two others. Reaching erster and letzter from it
    // proves that all rows are back in their normal order.
    tabelle.Prior();
    EXPECT_EQ(tabelle.FieldByName(Feld::ID).AsInteger(), erster);
    tabelle.Last();
    EXPECT_EQ(tabelle.FieldByName(Feld::ID).AsInteger(), letzter);

    tabelle.Close();
    // A closed table has no count to show, which is reported as no text at all rather than as zero
    // rows.
    EXPECT_EQ(liste.AnzahlAnzeigen(), std::nullopt);
}

// Column headings are turned into index names by PruefnachweisSortierung. A field it does not know
// gives no value, so the caller's text never becomes an index name itself.
TEST_F(PruefnachweislisteTest, SpaltenkopfOrdnetNachFesterZuordnung)
{
    const int a = zeile(QStringLiteral("C 1"), QDate(2024, 1, 1),
                        {{Feld::PlaketteJahr, 2024}, {Feld::Person, QStringLiteral("berg")}});
    const int b = zeile(QStringLiteral("A 1"), QDate(2024, 2, 1),
                        {{Feld::PlaketteJahr, 2023}, {Feld::PlaketteGueltigMonat, 5}, {Feld::Person, QStringLiteral("Abel")}});
    const int c = zeile(QStringLiteral("B 1"), QDate(2024, 3, 1),
                        {{Feld::PlaketteJahr, 2023}, {Feld::PlaketteGueltigMonat, 2}, {Feld::Person, QStringLiteral("Zorn")}});
    tabelle.Open();
    // Switches the open table to the index for the field and returns the IDs in the new order. A
    // missing index is reported but does not end the test.
    const auto ordnen = [&](const QString& feld) {
        const std::optional<QString> index = PruefnachweisSortierung(feld);
        EXPECT_TRUE(index.has_value()) << feld.toStdString();
        tabelle.SetIndexName(index.value_or(QString()));
        return angezeigt();
    };

    EXPECT_EQ(angezeigt(), (QList<int>{c, b, a})) << "newest first";
    EXPECT_EQ(ordnen(Feld::FahrzeugKennzeichen), (QList<int>{b, c, a}));
    // The seal column sorts by year and then by month: 2023/2 is c, 2023/5 is b, and 2024 is a.
    EXPECT_EQ(ordnen(QStringLiteral("Plakette")), (QList<int>{c, b, a}));
    // Compared by character code, "berg" would come after "Zorn", because lower-case letters
    // follow the upper-case ones.
    EXPECT_EQ(ordnen(Feld::Person), (QList<int>{b, a, c})) << "names without regard to case";
    EXPECT_EQ(ordnen(Feld::PruefungDatum), (QList<int>{c, b, a}));
    // The rows hold no values in these columns, so there is no order to expect. The check is that
    // the index exists and loses no row.
    for (const QString& feld : {Feld::FahrzeugIdentNr, Feld::FahrzeugArt, Feld::PruefungBestanden})
        EXPECT_EQ(ordnen(feld).size(), 3);
    EXPECT_EQ(PruefnachweisSortierung(QStringLiteral("Erlaeuterung; DROP TABLE AUPruefung")), std::nullopt);
    // A real column of the table, but not one the list can be sorted by.
    EXPECT_EQ(PruefnachweisSortierung(Feld::PruefungGeloescht), std::nullopt);
}

// One list object is taken through a series of changing choices, and after each step it must show
// the same rows in the same order as a new list given that choice at once. This catches anything
// left over from the step before.
TEST_F(PruefnachweislisteTest, BuchstabeFuerBuchstabeWieAufEinmal)
{
    for (const char* kennzeichen : {"B-AB 12", "BAB7", "B A 99", "ba-c 1", "BX 1", "B-AB 3", "AB 1"})
        zeile(QString::fromUtf8(kennzeichen), QDate(2024, 1, 5), {{Feld::FahrzeugIdentNr, QStringLiteral("WVW 1")}});
    // The only deleted row, and the only one without an identification number. It drops out when
    // deleted rows are hidden.
    zeile(QStringLiteral("B-AB 4"), QDate(2024, 1, 6), {{Feld::PruefungGeloescht, true}});
    tabelle.Open();
    liste.SeiteBetreten();
    // Builds its own table and list for each call, so no state of the list under test can reach
    // the expected result.
    const auto aufEinmal = [this](const PruefnachweisFilterAuswahl& auswahl) {
        db::Table frisch{datenbank, QStringLiteral("AUPruefung")};
        frisch.SetIndexName(QStringLiteral("Sortierung"));
        frisch.Open();
        Pruefnachweisliste andere{datenbank, frisch};
        andere.SeiteBetreten();
        andere.auswahl() = auswahl;
        andere.FilterSetzen();
        QList<int> ids;
        for (frisch.First(); !frisch.Eof(); frisch.Next())
            ids << frisch.FieldByName(Feld::ID).AsInteger();
        return ids;
    };
    // Letters typed, deleted again and typed anew, beside other boxes and the second text field.
    PruefnachweisFilterAuswahl a;
    // Some steps narrow the result and others must widen it again: "B-AB1" leaves only B-AB 12,
    // and going back to "B-AB" has to bring the other rows back. "B-" and the trailing blank in
    // "B-AB " change the text but not its meaning.
    const struct
    {
        const char* kennzeichen;
        const char* identNr;
        const char* geloescht;
    } schritte[] = {{"B", "", "anzeigen"},    {"B-", "", "anzeigen"},   {"B-A", "", "anzeigen"},
                    {"B-AB", "", "anzeigen"}, {"B-AB1", "", "anzeigen"}, {"B-AB", "", "anzeigen"},
                    {"B-AB", "", "verbergen"}, {"B-AB ", "W", "verbergen"}, {"B-AB 1", "WVW", "verbergen"},
                    {"B-A", "WVW", "verbergen"}, {"", "WVW1", "verbergen"}};
    for (const auto& schritt : schritte) {
        a.kennzeichen = QString::fromUtf8(schritt.kennzeichen);
        a.identNr = QString::fromUtf8(schritt.identNr);
        a.geloescht = QString::fromUtf8(schritt.geloescht);
        SCOPED_TRACE(a.kennzeichen.toStdString() + " / " + a.identNr.toStdString() + " / " + a.geloescht.toStdString());
        EXPECT_EQ(mitFilter(a), aufEinmal(a));
    }
    a.kennzeichen = QStringLiteral("B-AB");
    a.identNr.clear();
    a.geloescht = QStringLiteral("anzeigen");
    // Two empty lists would also be equal in the loop above. Four rows begin with BAB: B-AB 12,
    // BAB7, B-AB 3 and the deleted B-AB 4.
    EXPECT_EQ(mitFilter(a).size(), 4) << "the rows the steps look at are there";
}
