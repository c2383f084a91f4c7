#pragma once

#include "records/core/BuchungsPruefung.h"

#include <QList>
#include <QString>

#include <optional>

struct GemeinsameEinstellungen;

// The ten intake and special-issue dialogs: one parameter row per member, and the stock menus of the main
// window that open them.

enum class Buchungsfenster {
    ZugangPruefplaketten,
    AbgangPruefplaketten,
    ZugangPruefprotokolle,
    AbgangPruefprotokolle,
    ZugangKfzSiegelA,
    ZugangKfzSiegelB,
    AbgangKfzSiegelA,
    AbgangKfzSiegelB,
    ZugangFeinstaubplaketten,
    AbgangFeinstaubplaketten,
};

// The picture of a member: the sticker of the chosen year, the seal labelled with its year, the vehicle
// adhesive seal, or the particulate sticker (with printed-in seals while that box is ticked).
enum class Buchungsbild { Pruefplakette, NachweisSiegel, KfzSiegel, Feinstaubplakette };

// How a member handles seal numbers: none, ranges typed into an entry list (intakes), or free numbers
// picked from the offered list (special issues).
enum class Siegelnummern { Keine, Eingabe, Auswahl };

struct BuchungsfensterArt
{
    QString klasse;               // class and object name of the dialog
    Buchungsdialog regeln;        // what it books and the checks on save
    Buchungsbild bild;
    Siegelnummern nummern;
    // By-number members: the number panel always shows and its list governs the count. The particulate
    // members show it only while their seal box is ticked and numbers are managed.
    bool nummernImmer;
    bool datumBeimVerlassenFragen; // the six-month question also when the date field is left
    int hilfekontext;

    const BuchungsdialogArt& buchung() const { return BuchungsdialogArtVon(regeln); }
    QString titel() const { return buchung().titel; }
    bool istZugang() const { return buchung().istZugang(); }
    // Particulate stickers: a colour box and the box "mit eingedruckten Kfz-Klebesiegeln".
    bool hatFarbe() const { return buchung().hatFarbe(); }
    bool hatJahr() const { return buchung().jahre.has_value(); }
    QString datumText() const;   // "Kaufdatum:" / "Datum des Sonderabgangs:"
    QString grundText() const;   // "Zugangsgrund:" / "Abgangsgrund:"
};

const BuchungsfensterArt& BuchungsfensterArtVon(Buchungsfenster fenster);
QList<Buchungsfenster> AlleBuchungsfenster();

// Fixed list of the particulate members' colour box.
QStringList FarbAuswahlListe();
inline const QString TextEingedruckteSiegel = QStringLiteral("mit eingedruckten Kfz-Klebesiegeln");

// One entry of the drop-down menus "Zugang" and "Abgang" of the stock screen's toolbar.
struct Buchungsmenuepunkt
{
    enum class Freigabe { Pruefplaketten, Immer, KfzSiegel, Feinstaubplaketten };

    QString schaltflaeche;                    // the button's name
    bool zugang;                              // in "Zugang" (else "Abgang")
    Buchungsfenster fenster;                  // the dialog it opens
    std::optional<Buchungsfenster> nachNummer; // the dialog instead while seals are managed by number
    Freigabe freigabe;
};

// The eight entries, intakes first, each menu in its order.
const QList<Buchungsmenuepunkt>& Buchungsmenue();
// The dialog an entry opens under the settings.
Buchungsfenster BuchungsfensterWaehlen(const Buchungsmenuepunkt& punkt, const GemeinsameEinstellungen& einstellungen);
// Whether the entry's button is enabled: inspection stickers follow `PruefplakettenVerwalten`, vehicle adhesive
// seals `KfzSiegelVerwalten`, particulate stickers `FeinstaubplakettenVerwalten`; evidence seals always.
bool BuchungsmenuepunktFrei(const Buchungsmenuepunkt& punkt, const GemeinsameEinstellungen& einstellungen);
