/*
 * Checks the data behind three printed lists: the yearly grid of the devices, the device list by
 * kind and sort order, and the training plan by weeks. In each test rows are inserted, a function
 * sets up the query, and the result is read from it or computed from its current row. The plan
 * year is passed in, and dates of other years must leave no mark.
 */
#include "register/core/Pruefmittelliste.h"
#include "register/core/Schulungsplan.h"

#include "RegisterFixture.h"

#include "platform/db/Table.h"

namespace {

// Turns the grid into the indexes of its marked cells, so that a failure shows which cells differ.
QList<int> kreuze(const Pruefmittelgitter& gitter)
{
    QList<int> zellen;
    for (std::size_t i = 0; i < gitter.size(); ++i)
        if (gitter[i])
            zellen << int(i);
    return zellen;
}

} // namespace

class Druckdaten : public RegisterFixture
{
protected:
    // Opens the query itself, so it needs one whose statement has already been set.
    QStringList spalte(db::Query& q, const QString& feld)
    {
        QStringList werte;
        for (q.Open(); !q.Eof(); q.Next())
            werte << q.FieldByName(feld).AsString();
        return werte;
    }
};

TEST_F(Druckdaten, JahresgitterDerGeraete)
{
    einfuegen(QStringLiteral("Geraete"), {{"Bezeichnung", "Tester"}, {"WartungLetzteDatum", d(10, 3, 2011)},
                                          {"WartungGeplantDatum", d(15, 9, 2011)}, {"EichungGeplantDatum", d(31, 12, 2011)},
                                          {"EichungLetzteDatum", d(1, 1, 2012)}});
    einfuegen(QStringLiteral("Geraete"), {{"Bezeichnung", "Leer"}});
    db::Query q(datenbank);
    PruefmittelAbfrage(q);
    q.Open();
    EXPECT_EQ(q.FieldCount(), 17) << "only the Geraete columns of the plan";
    EXPECT_EQ(q.FieldByName(QStringLiteral("Bezeichnung")).AsString(), QStringLiteral("Leer"));
    EXPECT_EQ(kreuze(PruefmittelGitter(q, 2011)), QList<int>());
    q.Next();
    // A cell is the row times 12 plus the month counted from 0. Planned maintenance in September
    // is 8, last maintenance in March 12 + 2 = 14, planned calibration in December 24 + 11 = 35.
    // The last calibration falls in January 2012 and so gives 36 + 0 = 36 in the next year's grid.
    EXPECT_EQ(kreuze(PruefmittelGitter(q, 2011)), (QList<int>{8, 14, 35}));
    EXPECT_EQ(kreuze(PruefmittelGitter(q, 2012)), QList<int>{36});
    EXPECT_EQ(kreuze(PruefmittelGitter(q, 2010)), QList<int>());
}

TEST_F(Druckdaten, GeraetelisteNachArtUndSortierung)
{
    einfuegen(QStringLiteral("Geraete"), {{"Bezeichnung", "C-Gerät"}, {"InventarNr", "1"}, {"id_art", 1},
                                          {"WartungLetzteDatum", d(1, 1, 2024)}, {"WartungNaechsteDatum", d(31, 12, 2024)}});
    einfuegen(QStringLiteral("Geraete"), {{"Bezeichnung", "A-Gerät"}, {"InventarNr", "3"}, {"id_art", 3},
                                          {"WartungLetzteDatum", d(1, 3, 2024)}, {"WartungNaechsteDatum", d(31, 3, 2024)}});
    einfuegen(QStringLiteral("Geraete"), {{"Bezeichnung", "B-Gerät"}, {"InventarNr", "2"}, {"id_art", 1},
                                          {"WartungLetzteDatum", d(1, 2, 2024)}, {"WartungNaechsteDatum", d(31, 1, 2025)}});
    einfuegen(QStringLiteral("Geraete"), {{"Bezeichnung", "D-Gerät"}, {"InventarNr", "0"}, {"id_art", 0}});

    // Only kinds that occur among the devices are offered, each once although two devices share
    // kind 1. The device with kind 0 adds no entry.
    EXPECT_EQ(GeraeteArtenAuswahl(datenbank),
              (QStringList{AlleArten, QStringLiteral("Abgasmessgerät für Ottomotoren"), QStringLiteral("Drehzahlmessgerät")}));

    db::Query q(datenbank);
    // The dates are chosen so that the sort orders differ: by last maintenance the devices come as
    // D, C, B, A, by deadline it would be D, A, C, B. The lower-case "inventar-nr." shows that
    // case does not matter, and the kind with a quote in it must match nothing instead of ending
    // the statement.
    const struct
    {
        const char* art;
        const char* sortierung;
        QStringList geraete;
    } faelle[] = {
        {"(alle)", "Bezeichnung", {"A-Gerät", "B-Gerät", "C-Gerät", "D-Gerät"}},
        {"(alle)", "inventar-nr.", {"D-Gerät", "C-Gerät", "B-Gerät", "A-Gerät"}},
        // By the last maintenance, not by the deadline; a device without one comes first.
        {"(alle)", "vorg. Wartung", {"D-Gerät", "C-Gerät", "B-Gerät", "A-Gerät"}},
        {"Abgasmessgerät für Ottomotoren", "Bezeichnung", {"B-Gerät", "C-Gerät"}},
        {"Abgasmessgerät für Ottomotoren'; --", "Bezeichnung", {}},
    };
    for (const auto& f : faelle) {
        GeraetelisteAbfrage(q, QString::fromUtf8(f.art), QString::fromUtf8(f.sortierung));
        EXPECT_EQ(spalte(q, QStringLiteral("Bezeichnung")), f.geraete) << f.art << " / " << f.sortierung;
    }
    GeraetelisteAbfrage(q, AlleArten, QStringLiteral("Bezeichnung"));
    // The device without a known kind stays in the list with an empty kind; it must not be lost
    // when the kinds are looked up.
    EXPECT_EQ(spalte(q, QStringLiteral("art")),
              (QStringList{"Drehzahlmessgerät", "Abgasmessgerät für Ottomotoren", "Abgasmessgerät für Ottomotoren", ""}));
    EXPECT_EQ(GeraeteSortierfeld(QStringLiteral("unbekannt")), QString());
}

TEST_F(Druckdaten, SchulungswochenDesPlanjahrs)
{
    // 20.03.2024 lies in the program's week 12 of 2024.
    einfuegen(QStringLiteral("Personal"),
              {{"Name", "Meier"}, {"SchulungLetzteDatum", d(20, 3, 2024)}, {"SchulungNaechsteDatum", d(31, 3, 2027)},
               {"SchulungGeplantDatum", d(3, 7, 2024)}, {"SchulungKradGeplantD", d(4, 7, 2024)},
               {"SchulungDieselBis75GeplantD", d(3, 7, 2025)}});
    db::Query q(datenbank);
    SchulungsplanAbfrage(q);
    q.Open();
    const Schulungswochen wochen = SchulungswochenErmitteln(q, 2024);
    // Each array has one place per kind of training, with -1 where no date falls in the plan year.
    // The first place is the general training, the last the one for Krad. The next training, due
    // in 2027, gives no week in the 2024 plan.
    EXPECT_EQ(wochen.Erfolgt, (std::array<int, 4>{12, -1, -1, -1}));
    EXPECT_EQ(wochen.Vorgeschrieben, (std::array<int, 4>{-1, -1, -1, -1}));
    EXPECT_EQ(wochen.Geplant, (std::array<int, 4>{27, -1, -1, 27})) << "a planned date of another year gives no week";

    QStringList geplant;
    QStringList erfolgt;
    // The row number is the week itself, so week 27 is found at index 27.
    for (int n = 0; n < Schulungsplanwochen; ++n) {
        const Schulungsplanzeile zeile = SchulungsplanzeileErmitteln(wochen, n);
        EXPECT_EQ(zeile.Vorgeschrieben, QString()) << n;
        geplant << zeile.Geplant;
        erfolgt << zeile.Erfolgt;
    }
    // The general and the Krad training are both planned for week 27, yet they share one cell and
    // give a single "X".
    EXPECT_EQ(geplant.count(QStringLiteral("X")), 1);
    EXPECT_EQ(geplant[27], QStringLiteral("X"));
    EXPECT_EQ(erfolgt.count(QStringLiteral("X")), 1);
    EXPECT_EQ(erfolgt[12], QStringLiteral("X"));
}
