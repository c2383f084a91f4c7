#pragma once

#include <QString>

#include <array>
#include <optional>

struct GemeinsameEinstellungen;

// The choices of the stock screen's print dialog: four stock proofs and eight lists in four groups, one
// radio group across all of them.

enum class Bestandsgruppe { Pruefplaketten, Siegel, KfzSiegel, Feinstaub };

enum class Bestandsdruck {
    Plakettennachweis,
    PlakettenZugaenge,
    Siegelnachweis,
    SiegelZugaenge,
    Fahrzeuguebersicht,
    KfzSiegelnachweis,
    KfzSiegelZugaenge,
    KfzSiegelVerklebt,
    FreieSiegelnummern,
    Feinstaubnachweis,
    FeinstaubZugaenge,
    FeinstaubVerklebt,
};

struct Bestandsdruckwahl
{
    Bestandsdruck druck;
    Bestandsgruppe gruppe;
    QString text;
    bool mitJahr = false;
    int minimum = 0;
    int maximum = 0;
    // The year the editor starts with: the current year unless one is fixed here.
    std::optional<int> vorgabe = std::nullopt;
};

inline constexpr int Bestandsdruckwahlen = 12;

// The choices from top to bottom; the first one is selected when the dialog opens.
const std::array<Bestandsdruckwahl, Bestandsdruckwahlen>& BestandsdruckAuswahl();

// A group is shown by the settings: inspection stickers when they are managed and a petrol or diesel type
// is offered (motorcycles do not count), evidence seals always, vehicle adhesive seals and particulate
// stickers when they are managed.
bool GruppeSichtbar(Bestandsgruppe gruppe, const GemeinsameEinstellungen& einstellungen);
// A choice is shown with its group; the free seal numbers only while seals are managed by number.
bool WahlSichtbar(const Bestandsdruckwahl& wahl, const GemeinsameEinstellungen& einstellungen);
