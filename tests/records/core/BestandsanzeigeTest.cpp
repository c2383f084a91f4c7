/*
 * Checks the stock display on its three levels: which groups the settings make visible, which
 * figures a snapshot holds for the kinds asked for, and how the four-year windows step. The
 * figures come from journal rows put into the test database, and the window starts depend on the
 * fixed day, so a test sets the day before it builds the display. Stepping returns the kind whose
 * group has to be read again. The timer test covers the other end of that path, where several such
 * requests are gathered into one run.
 */
#include "records/core/Bestandsanzeige.h"
#include "records/core/Bestandszeitgeber.h"

#include "frame/core/Einstellungen.h"

#include "StockTestUmgebung.h"

#include <QSignalSpy>
#include <QTimer>

namespace {

// The four flags are passed by position in the order stickers, seals, seal numbers, particulate
// stickers. Other settings keep their defaults.
GemeinsameEinstellungen einstellungen(bool pruef, bool kfz, bool nummern, bool feinstaub)
{
    GemeinsameEinstellungen e;
    e.PruefplakettenVerwalten = pruef;
    e.KfzSiegelVerwalten = kfz;
    e.KfzSiegelNummernVerwalten = nummern;
    e.FeinstaubplakettenVerwalten = feinstaub;
    return e;
}

using Bestandsanzeigetest = StockDaten;

} // namespace

TEST(Bestandsanzeige, GruppenNachDenEinstellungen)
{
    // The six expected flags follow from the four inputs: stickers, a constant true, seals,
    // numbers, particulate, and last seals or particulate. For (true, false, false, true) this
    // gives true, true, false, false, true, true.
    const struct {
        GemeinsameEinstellungen e;
        GruppenSichtbarkeit g;
    } faelle[] = {
        {einstellungen(true, true, false, true), {true, true, true, false, true, true}},
        {einstellungen(false, false, false, false), {false, true, false, false, false, false}},
        {einstellungen(false, true, true, false), {false, true, true, true, false, true}},
        {einstellungen(true, false, false, true), {true, true, false, false, true, true}},
        // Numbers without managed seals: the printed-in group shows, the panel follows the two others only.
        {einstellungen(true, false, true, false), {true, true, false, true, false, false}},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(GruppenSichtbarkeitErmitteln(f.e), f.g);
}

TEST_F(Bestandsanzeigetest, NurDieGefragtenArten)
{
    // Needs a name so that it lives to the end of the test; the seal window starts one year before
    // this day.
    const FesterTag tag(QDate(2026, 6, 1));
    zeile({"NS", "ZU", 100, 2025});
    zeile({"NS", "SA", -5, 2027});
    zeile({"PL", "ZU", 20, 2009});
    // The fifth value couples these ten seals with F4, which keeps them apart from the three plain
    // ones below.
    zeile({"RS", "ZU", 10, std::nullopt, "F4"});
    zeile({"RS", "ZU", 3});
    zeile({"F3", "SA", -2});

    const Bestandsanzeige anzeige(m_db, einstellungen(true, true, true, true));
    const Bestandsstand alles = anzeige.BestaendeAnzeigen(Bestandsart::Alle);
    // Stops the test here if a group is missing, since the lines below dereference all four.
    ASSERT_TRUE(alles.nachweisSiegel && alles.pruefplaketten && alles.kfzSiegel && alles.feinstaubplaketten);
    EXPECT_EQ(alles.nachweisSiegel->jahre, (std::array<QString, 4>{"2025", "2026", "2027", "2028"}));
    EXPECT_EQ(alles.nachweisSiegel->bestaende, (std::array<int, 4>{100, 0, -5, 0}));
    EXPECT_TRUE(alles.nachweisSiegel->zurueckFrei);
    // The sticker window ends at 2011 although the day lies in 2026, so stepping forward is
    // blocked.
    EXPECT_EQ(alles.pruefplaketten->jahre, (std::array<QString, 4>{"2008", "2009", "2010", "2011"}));
    EXPECT_EQ(alles.pruefplaketten->bestaende, (std::array<int, 4>{0, 20, 0, 0}));
    // The picture is the year's remainder by six: 2008 = 334 * 6 + 4 gives 4, and 2010 divides
    // evenly and gives 0.
    EXPECT_EQ(alles.pruefplaketten->bilder, (std::array<std::optional<int>, 4>{4, 5, 0, 1}));
    EXPECT_FALSE(alles.pruefplaketten->vorFrei);
    EXPECT_EQ(alles.kfzSiegel->siegel, 3);
    EXPECT_EQ(alles.kfzSiegel->eingedruckt, 10);
    EXPECT_EQ(alles.feinstaubplaketten->gelb, -2);

    // Kinds combine as bits; a group that was not asked for stays empty even though the settings
    // allow it.
    const Bestandsstand siegel = anzeige.BestaendeAnzeigen(Bestandsart::NachweisSiegel | Bestandsart::KfzSiegel);
    EXPECT_TRUE(siegel.nachweisSiegel && siegel.kfzSiegel);
    EXPECT_FALSE(siegel.pruefplaketten || siegel.feinstaubplaketten);

    const Bestandsanzeige ohne(m_db, einstellungen(true, true, false, false));
    const Bestandsstand ohneFeinstaub = ohne.BestaendeAnzeigen(Bestandsart::Alle);
    EXPECT_FALSE(ohneFeinstaub.feinstaubplaketten);
    // With numbers and particulate stickers switched off the coupled seals are no longer shown
    // apart: 3 + 10 = 13.
    EXPECT_EQ(ohneFeinstaub.kfzSiegel->siegel, 13);
}

TEST_F(Bestandsanzeigetest, FensterknoepfeUndBilder)
{
    {
        const FesterTag tag(QDate(2010, 3, 1));
        Bestandsanzeige anzeige(m_db, einstellungen(true, false, false, false));
        const Jahresbestaende siegel = *anzeige.BestaendeAnzeigen(Bestandsart::NachweisSiegel).nachweisSiegel;
        EXPECT_EQ(siegel.jahre[0], "2010/ohne");
        EXPECT_FALSE(siegel.zurueckFrei);
        // At the lower limit the step still reports its kind, but the window start stays at 2010.
        EXPECT_EQ(anzeige.siegelZurueck(), Bestandsart::NachweisSiegel);
        EXPECT_EQ(anzeige.siegelFenster().start(), 2010);
        EXPECT_EQ(anzeige.siegelVor(), Bestandsart::NachweisSiegel);
        EXPECT_TRUE(anzeige.BestaendeAnzeigen(Bestandsart::NachweisSiegel).nachweisSiegel->zurueckFrei);
    }
    const FesterTag tag(QDate(2003, 3, 1));
    Bestandsanzeige anzeige(m_db, einstellungen(true, false, false, false));
    EXPECT_EQ(anzeige.plakettenFenster().start(), 2002);
    EXPECT_EQ(anzeige.plakettenVor(), Bestandsart::Pruefplaketten);
    EXPECT_TRUE(anzeige.BestaendeAnzeigen(Bestandsart::Pruefplaketten).pruefplaketten->vorFrei);

    // Stepped back to the year 0 the window shows no pictures; before it no year has one.
    while (anzeige.plakettenFenster().start() > 0)
        anzeige.plakettenZurueck();
    // The window from 0 to 3 is blank as a whole, while two steps further back the years 0 and 1
    // do get pictures 0 and 1.
    EXPECT_EQ(anzeige.BestaendeAnzeigen(Bestandsart::Pruefplaketten).pruefplaketten->bilder,
              (std::array<std::optional<int>, 4>{}));
    anzeige.plakettenZurueck();
    anzeige.plakettenZurueck();
    const Jahresbestaende vorJahrNull = *anzeige.BestaendeAnzeigen(Bestandsart::Pruefplaketten).pruefplaketten;
    EXPECT_EQ(vorJahrNull.jahre[0], "-2");
    EXPECT_EQ(vorJahrNull.bilder, (std::array<std::optional<int>, 4>{std::nullopt, std::nullopt, 0, 1}));
    // In C++ -6 % 6 is 0, so the remainder alone would yield a picture here; the sign has to be
    // tested as well.
    EXPECT_EQ(PlakettenBildNummer(-6), std::nullopt);
}

TEST(Bestandszeitgeber, WiederholteKlicksRechnenEinmal)
{
    QTimer timer;
    QList<int> laeufe;
    // The timer and the list are declared first because the callback and the object refer to them.
    Bestandszeitgeber zeitgeber(timer, [&](int arten) { laeufe.append(arten); });
    EXPECT_EQ(timer.interval(), 300);

    zeitgeber.vormerken(Bestandsart::Pruefplaketten);
    zeitgeber.vormerken(Bestandsart::Pruefplaketten);
    zeitgeber.vormerken(Bestandsart::NachweisSiegel);
    EXPECT_TRUE(timer.isActive());
    EXPECT_TRUE(laeufe.isEmpty());
    // Two kinds are two bits, together 3; the repeated sticker request adds nothing.
    EXPECT_EQ(zeitgeber.Tag(), 3);
    QSignalSpy abgelaufen(&timer, &QTimer::timeout);
    // Waiting runs the event loop, without which the timer could not fire. The 30 seconds are only
    // an upper limit.
    ASSERT_TRUE(abgelaufen.wait(30000));
    EXPECT_EQ(laeufe, QList<int>{3});
    EXPECT_EQ(zeitgeber.Tag(), 0);
    EXPECT_FALSE(timer.isActive());

    // After a booking everything at once; what waited is dropped with the timer.
    zeitgeber.vormerken(Bestandsart::NachweisSiegel);
    zeitgeber.sofort(Bestandsart::Alle);
    EXPECT_EQ(laeufe, (QList<int>{3, 15}));
    EXPECT_FALSE(timer.isActive());
}
