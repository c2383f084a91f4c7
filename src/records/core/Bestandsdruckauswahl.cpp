/*
 * Holds the table of print choices and decides from the settings which of them are shown.
 * WahlSichtbar first asks GruppeSichtbar about the choice's group and then applies one extra
 * condition of its own, so hiding a group hides its choices too. Apart from the constant table
 * there is no state, and visibility is worked out afresh on each call.
 */
#include "records/core/Bestandsdruckauswahl.h"

#include "frame/core/Einstellungen.h"

const std::array<Bestandsdruckwahl, Bestandsdruckwahlen>& BestandsdruckAuswahl()
{
    using D = Bestandsdruck;
    using G = Bestandsgruppe;
    // Built on the first call; later calls return the same array by reference. Rows that stop
    // after the text keep mitJahr false and the range 0 to 0. PlakettenZugaenge fixes its start
    // year at 2011, the top of its range, because a later current year would lie outside 1990 to
    // 2011.
    static const std::array<Bestandsdruckwahl, Bestandsdruckwahlen> wahlen{{
        {D::Plakettennachweis, G::Pruefplaketten, QStringLiteral("Bestandsnachweis AU-Plaketten für das Kalenderjahr:"),
         true, 1990, 2100},
        {D::PlakettenZugaenge, G::Pruefplaketten,
         QStringLiteral("Nachweis der Zugänge/Sonderabgänge an AU-Plaketten für das Plakettenjahr:"), true, 1990, 2011,
         2011},
        {D::Siegelnachweis, G::Siegel, QStringLiteral("Bestandsnachweis AU-Nachweis-Siegel für das Kalenderjahr:"),
         true, 1990, 2100},
        {D::SiegelZugaenge, G::Siegel,
         QStringLiteral("Nachweis der Zugänge/Sonderabgänge an AU-Nachweis-Siegeln für das Siegeljahr:"), true, 2010,
         2100},
        {D::Fahrzeuguebersicht, G::Siegel,
         QStringLiteral("Übersicht Fahrzeuge mit mehrfach vergebenen Siegeln des Siegelahres:"), true, 2010, 2100},
        {D::KfzSiegelnachweis, G::KfzSiegel, QStringLiteral("Bestandsnachweis Kfz-Klebesiegel für das Kalenderjahr:"),
         true, 1990, 2100},
        {D::KfzSiegelZugaenge, G::KfzSiegel, QStringLiteral("Nachweis der Zugänge/Sonderabgänge an Kfz-Klebesiegeln")},
        {D::KfzSiegelVerklebt, G::KfzSiegel,
         QStringLiteral("Nachweis der verklebten Kfz-Klebesiegel für das Kalenderjahr:"), true, 1990, 2100},
        {D::FreieSiegelnummern, G::KfzSiegel, QStringLiteral("Bestand an freien Siegel-Nummern der Kfz-Klebesiegel")},
        {D::Feinstaubnachweis, G::Feinstaub,
         QStringLiteral("Bestandsnachweis Feinstaubplaketten für das Kalenderjahr:"), true, 1990, 2100},
        {D::FeinstaubZugaenge, G::Feinstaub, QStringLiteral("Nachweis der Zugänge/Sonderabgänge an Feinstaubplaketten")},
        {D::FeinstaubVerklebt, G::Feinstaub,
         QStringLiteral("Nachweis der verklebten Feinstaubplaketten für das Kalenderjahr:"), true, 1990, 2100},
    }};
    return wahlen;
}

bool GruppeSichtbar(Bestandsgruppe gruppe, const GemeinsameEinstellungen& e)
{
    switch (gruppe) {
    case Bestandsgruppe::Pruefplaketten:
        return e.PruefplakettenVerwalten && (e.FahrzeugtypOtto || e.FahrzeugtypDieselBis35 || e.FahrzeugtypDieselUeber35);
    case Bestandsgruppe::Siegel:
        return true;
    case Bestandsgruppe::KfzSiegel:
        return e.KfzSiegelVerwalten;
    case Bestandsgruppe::Feinstaub:
        return e.FeinstaubplakettenVerwalten;
    }
    // Reached only with a value outside the enumerators, which then counts as hidden.
    return false;
}

bool WahlSichtbar(const Bestandsdruckwahl& wahl, const GemeinsameEinstellungen& e)
{
    // The free numbers belong to the KfzSiegel group, so they need both settings: with
    // KfzSiegelNummernVerwalten on but KfzSiegelVerwalten off the first test already hides them.
    return GruppeSichtbar(wahl.gruppe, e) && (wahl.druck != Bestandsdruck::FreieSiegelnummern || e.KfzSiegelNummernVerwalten);
}
