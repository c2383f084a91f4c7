#pragma once

#include <QString>

#include <array>
#include <optional>
#include <span>

// A verdict of the result file: 1 passed, 0 failed, -1 not reported.
namespace Urteil {
inline constexpr int Bestanden = 1;
inline constexpr int NichtBestanden = 0;
inline constexpr int NichtAngegeben = -1;
} // namespace Urteil

// The defect positions that a result file gives verdicts for, one list each.
enum class Urteilsliste {
    SichtpruefungBauteile,
    Leerlaufdrehzahl,
    Zuendzeitpunkt,
    Schliesswinkel,
    COLeerlauf,
    ErhoehterLeerlauf,
    Lambda,
    COErhoehterLeerlauf,
    Regelkreis,
    MILStatus,
    MILAnsteuerung,
    MILSichtpruefung,
    OBDPruefung,
    Abregeldrehzahl,
    Truebungswert,
    Sichtmangel,
    Fehlerspeicher,
    Pruefbereitschaft,
    Sondentest,
};

// What one result file says, as the import engine takes it over.
struct Pruefnachweis
{
    // Entries per verdict list: one per emission run and repaired-defects pass.
    static constexpr int Eintraege = 9;
    static constexpr int Listen = 19;
    using Liste = std::array<int, Eintraege>;

    Pruefnachweis();

    QString Methode;
    QString Fahrzeugart;
    QString Kennzeichen;
    QString FahrzeugIdentNr;
    QString SchluesselNrZu1;
    QString SchluesselNrZu2;
    QString SchluesselNrZu3;
    QString PruefDatum;    // dd.MM.yyyy or empty
    QString Erstzulassung; // dd.MM.yyyy or empty
    QString Pruefer;
    QString Bediener;
    QString Bemerkung;
    int PlaketteJahr = 0;
    int PlaketteMonat = 0;
    int Gesamtergebnis = Urteil::NichtAngegeben;
    std::optional<int> NichtPruefbarOBD;
    bool Nachbesserung = false;
    bool EmissionGefunden = false;
    std::array<Liste, Listen> Urteile;

    Liste& liste(Urteilsliste l) { return Urteile[static_cast<std::size_t>(l)]; }
    const Liste& liste(Urteilsliste l) const { return Urteile[static_cast<std::size_t>(l)]; }

    // 0 when any entry is 0, else 1 when any entry is 1, else -1.
    static int Falten(std::span<const int> urteile);
    int gefaltet(Urteilsliste l) const { return Falten(liste(l)); }

    int SichtpruefungBauteile() const { return gefaltet(Urteilsliste::SichtpruefungBauteile); }
    int Leerlaufdrehzahl() const { return gefaltet(Urteilsliste::Leerlaufdrehzahl); }
    int Zuendzeitpunkt() const { return gefaltet(Urteilsliste::Zuendzeitpunkt); }
    int Schliesswinkel() const { return gefaltet(Urteilsliste::Schliesswinkel); }
    int COLeerlauf() const { return gefaltet(Urteilsliste::COLeerlauf); }
    int ErhoehterLeerlauf() const { return gefaltet(Urteilsliste::ErhoehterLeerlauf); }
    int Lambda() const { return gefaltet(Urteilsliste::Lambda); }
    int COErhoehterLeerlauf() const { return gefaltet(Urteilsliste::COErhoehterLeerlauf); }
    int Regelkreis() const { return gefaltet(Urteilsliste::Regelkreis); }
    int MILStatus() const { return gefaltet(Urteilsliste::MILStatus); }
    int MILAnsteuerung() const { return gefaltet(Urteilsliste::MILAnsteuerung); }
    int MILSichtpruefung() const { return gefaltet(Urteilsliste::MILSichtpruefung); }
    int OBDPruefung() const { return gefaltet(Urteilsliste::OBDPruefung); }
    int Abregeldrehzahl() const { return gefaltet(Urteilsliste::Abregeldrehzahl); }
    int Truebungswert() const { return gefaltet(Urteilsliste::Truebungswert); }
    // Inverted: 1 = a visual defect, 0 = none, -1 = not reported.
    int Sichtmangel() const;
    int Fehlerspeicher() const { return gefaltet(Urteilsliste::Fehlerspeicher); }
    int Pruefbereitschaft() const { return gefaltet(Urteilsliste::Pruefbereitschaft); }
    int Sondentest() const { return gefaltet(Urteilsliste::Sondentest); }

    // The function check as a whole: idle to closed loop, OBD, cut-off speed and opacity.
    int Funktionspruefung() const;
};
