/*
 * Tests what the seal dialogs work with: the text shown for a seal number, the list of free
 * numbers, the rule of picking exactly one, and the booking of a used seal. Rows are placed with
 * siegelNummer, and angeboten reads back what a dialog would offer. Messages go to a presenter
 * whose answers the tests set beforehand.
 */
#include "records/core/Verklebesiegel.h"

#include "FeinstaubTestUmgebung.h"

namespace {

class Siegeldialoge : public FeinstaubDaten
{
protected:
    QStringList angeboten(const QString& koppeltyp, NummernReihenfolge reihenfolge = NummernReihenfolge::MinZuMax,
                          int laenge = 6)
    {
        // The list is loaded for one coupling type and then walked from the first row, so the
        // texts keep its order.
        Siegelnummernliste liste(m_db, reihenfolge, laenge);
        liste.SiegelnummernLaden(koppeltyp);
        QStringList texte;
        for (liste.Nummern().First(); !liste.Nummern().Eof(); liste.Nummern().Next())
            texte << liste.Nummern().FieldByName("Anzeige").AsString();
        return texte;
    }
};

TEST_F(Siegeldialoge, AnzeigeFuelltNurUnterFuenfStellen)
{
    // With length 6, 1234 becomes "001234", but 12345 has five digits and stays unfilled. Longer
    // numbers are not cut.
    const struct {
        const char* hersteller;
        qint64 nummer;
        int laenge;
        const char* anzeige;
    } faelle[] = {{"B", 123, 6, "B000123"}, {"B", 1234, 6, "B001234"}, {"B", 12345, 6, "B12345"},
                  {"A-BC", 7, 3, "A-BC007"}, {"A", 1234567, 6, "A1234567"}, {"A", 42, 2, "A42"}};
    for (const auto& f : faelle)
        EXPECT_EQ(AnzeigeVerklebtesSiegel(f.hersteller, f.nummer, f.laenge), f.anzeige) << f.anzeige;
}

TEST_F(Siegeldialoge, DialogDBietetFreieNummernDerFarbeUndUngekoppelteAn)
{
    siegelNummer("A", 5);
    siegelNummer("A", 3, "F3");
    siegelNummer("A", 4, "F4");
    siegelNummer("B", 1);
    siegelNummer("A", 6, {}, 99);                       // special-issued
    siegelNummer("A", 7, {}, std::nullopt, 12, "FS");    // used
    siegelNummer("A", 8, "F3", std::nullopt, 0, "ZU");   // free: 0 is no use

    // F3 gets its own numbers and the uncoupled ones, sorted by manufacturer and then by number.
    // F2 has none of its own and gets only the uncoupled.
    EXPECT_EQ(angeboten("F3"), (QStringList{"A000003", "A000005", "A000008", "B000001"}));
    EXPECT_EQ(angeboten("F4"), (QStringList{"A000004", "A000005", "B000001"}));
    EXPECT_EQ(angeboten("F2"), (QStringList{"A000005", "B000001"}));
    // The descending order turns the manufacturers round too, so B comes before A.
    EXPECT_EQ(angeboten("F3", NummernReihenfolge::MaxZuMin), (QStringList{"B000001", "A000008", "A000005", "A000003"}));
}

TEST_F(Siegeldialoge, OkVerlangtGenauEineNummer)
{
    EXPECT_EQ(Siegelnummernliste::NummerUebernehmen({17}), 17);
    // One answer for each of the two messages below; a valid choice shows none.
    m_presenter.answer(ui::Button::Ok);
    m_presenter.answer(ui::Button::Ok);
    EXPECT_EQ(Siegelnummernliste::NummerUebernehmen({}), std::nullopt);
    EXPECT_EQ(Siegelnummernliste::NummerUebernehmen({17, 18}), std::nullopt);
    EXPECT_EQ(gezeigt(), (QStringList{"Es muß eine Nummer in der Liste ausgewählt werden.",
                                      "Es darf nur eine Nummer in der Liste ausgewählt werden."}));
}

TEST_F(Siegeldialoge, DialogCBuchtEinSiegelAb)
{
    Siegelabgang abgang = SiegelabgangVorbelegen();
    EXPECT_EQ(abgang.datum, Heute);
    abgang.verwendetVon = 9;
    abgang.art = "FS";
    abgang.datum = QDate(2024, 6, 1);
    SiegelabgangBuchen(m_db, abgang);
    // One seal leaves the stock, under the date that was set and not the prefilled one.
    EXPECT_EQ(journal(), QStringList{"RS|FS|-1|9|-|-|01.06.2024"});
}

TEST_F(Siegeldialoge, IrgendeineFreieNummer)
{
    EXPECT_FALSE(FreieSiegelnummerVorhanden(m_db));
    siegelNummer("A", 1, {}, 99);
    siegelNummer("A", 2, {}, std::nullopt, 3, "AU");
    EXPECT_FALSE(FreieSiegelnummerVorhanden(m_db));
    // A number coupled to a type counts too, as this check does not ask for one.
    siegelNummer("A", 3, "F2");
    EXPECT_TRUE(FreieSiegelnummerVorhanden(m_db));
}

} // namespace
