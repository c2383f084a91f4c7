#pragma once

#include "records/core/Datensatz.h"
#include "records/core/Emissionsklasse.h"
#include "records/core/MaengelAnzeige.h"
#include "records/core/PruefnachweisEingabe.h"
#include "records/core/VinPruefziffer.h"

#include <QStringList>

#include <functional>
#include <optional>

namespace im {

// What the form rules of an import record ask of the rest of the import tool.
struct ImportEingabeDienste
{
    bool leitfaden4Aktiv = false;
    // The vehicle types of the choice list ([Fahrzeugtypen] of tarvex.Ini), in list order.
    QStringList fahrzeugarten;
    // The responsible persons trained today for a vehicle type, as "Name, Vorname".
    std::function<QStringList(const QString& fahrzeugArt)> personalLaden;
    EuroklasseSuche euroklasse;
    // A Yes/No question captioned "Tarvex - Importmodul"; true for Yes.
    Frage frage;
    // The months of validity of a sticker for a vehicle type (CODESIM "AUGueltigkeitFzArt").
    std::function<int(const QString& fahrzeugArt)> gueltigkeitMonate;
    // Asks for a call of Leerlauf() at the application's next idle moment.
    std::function<void()> leerlaufVormerken;
};

// The vehicle type code of the defect masks, counting a diesel of open weight class as its diesel type.
int MaskeVonFahrzeugart(const QString& fahrzeugArt);

// Which defect boxes and groups the import record form shows. Like the record sheet's plan; for the OBD
// types with first registration from 2006 the exhaust group stays only while readiness or one of its own
// defects is reported (abgasNullen: it is hidden, and its defects count as checked without finding).
struct ImportMaengelPlan : MaengelAnzeigePlan
{
    bool abgasNullen = false;
};
ImportMaengelPlan ImportMaengelAnzeigen(int maske, const QDate& referenz, const Datensatz& datensatz);

// Where the focus goes when editing begins.
enum class ImportFokus { Keiner, Fahrzeugart, Kennzeichen };

// The rules of the import record form over the record it shows: the stored import record while browsing,
// the in-memory copy while it is completed. Every write through the rules runs the field's reactions at
// once, and the form's display state follows.
class ImportEingabe
{
public:
    explicit ImportEingabe(ImportEingabeDienste dienste);
    ImportEingabe(const ImportEingabe&) = delete;
    ImportEingabe& operator=(const ImportEingabe&) = delete;

    // A stored import record is shown (the table's fields are empty when it is).
    void gespeichertenZeigen(Datensatz& datensatz);
    // The import record was copied into the record being edited: persons, vehicle-type choices, focus.
    void bearbeitenBeginnen(Datensatz& datensatz);
    // A new record without import record was appended.
    void neuBeginnen(Datensatz& datensatz);
    bool bearbeitbar() const { return m_bearbeitbar; }

    // What the user does on the form.
    void fahrzeugartGewaehlt(const QString& text);
    void personGewaehlt(const QString& text);
    void ergebnisGeklickt(Ergebnisbox box, bool jetztAngehakt);
    void siegelGeklickt(int wert);
    void erstzulassungGeklickt(int wert);
    void mangelGeklickt(const QString& feld, bool angehakt);
    void nichtPruefbarGeklickt(bool angehakt);
    void datumEingegeben(const std::optional<QDate>& datum);
    // Plate, VIN, key numbers, notes. Answers false when the user doubted an unknown emission key.
    bool textEingegeben(const QString& feld, const QString& text);
    void siegeljahrEingegeben(const QString& text);
    void monatEingegeben(std::optional<int> monat);
    void vinEditorGeaendert(const QString& text);

    void AnzeigeAktualisieren();
    // The deferred refreshes of the display and the seal years.
    void Leerlauf();

    // Display state.
    QString kopfzeile() const { return m_kopfzeile; }
    const ImportMaengelPlan& maengelPlan() const { return m_plan; }
    bool ergebnisAngehakt(Ergebnisbox box) const { return m_ergebnis.angehakt(box); }
    std::optional<int> siegelAntwort() const { return m_siegelAntwort; }
    bool siegelModus() const { return m_siegelModus; }
    QString siegelBeschriftung() const;  // "Siegel verklebt:" or "Plakette zugeteilt:"
    QString jahrBeschriftung() const;    // "Siegeljahr:" or "gültig bis:"
    bool monatSichtbar() const { return !m_siegelModus; }
    bool jahrEditorSichtbar() const;     // the year box; otherwise the year is shown read-only
    // The year and month editors are enabled unless the answer is "Nein"; the month editor only after the
    // answer was given while editing.
    bool jahrAktiviert() const { return m_siegelAntwort != 0; }
    bool monatAktiviert() const { return m_siegelAntwort != 0 && !m_monatGesperrt; }
    QString jahrText() const;
    const QStringList& siegeljahre() const { return m_siegeljahre; }
    const QStringList& personen() const { return m_personen; }
    QString personText() const { return m_personText; }
    bool panelEZSichtbar() const { return m_panelEZSichtbar; }
    std::optional<int> panelEZWert() const { return m_panelEZWert; }
    const QStringList& fahrzeugartAuswahl() const { return m_fahrzeugartAuswahl; }
    bool fahrzeugartAktiviert() const { return m_fahrzeugartAktiviert; }
    QString fahrzeugartText() const { return m_fahrzeugartText; }
    ImportFokus fokus() const { return m_fokus; }
    const PruefzifferAnzeige& pruefziffer() const { return m_pruefziffer; }

private:
    class Reagierend : public Datensatz
    {
    public:
        explicit Reagierend(ImportEingabe& eingabe)
            : m_eingabe(eingabe)
        {
        }
        QVariant wert(const QString& feld) const override { return m_eingabe.m_basis->wert(feld); }
        void setzen(const QString& feld, const QVariant& wert) override { m_eingabe.schreiben(feld, wert); }

    private:
        ImportEingabe& m_eingabe;
    };

    void schreiben(const QString& feld, const QVariant& wert);
    void schreibenWennAnders(const QString& feld, const QVariant& wert);
    void reagieren(const QString& feld);
    void vormerken(bool anzeige, bool jahre);
    bool siegelModusFuer(const QDate& referenz) const;

    void ErgebnisAbgleichen(std::optional<Ergebnisbox> box, bool angehakt);
    void PersonalLaden(bool uebernehmen);
    void MaengelLeeren();
    void SiegelModusSetzen();
    void SiegeljahrSetzen();
    void SiegeljahreFuellen();
    bool EmissionsklasseErmitteln();
    void panelEZSetzen(bool nurEntschieden);
    QDate referenzdatum() const;

    ImportEingabeDienste m_dienste;
    Datensatz* m_basis = nullptr;
    Reagierend m_reagierend;
    bool m_bearbeitbar = false;
    bool m_gewichtWaehlen = false; // the record came with an open diesel weight class: its defects stay
    bool m_abgleich = false;
    bool m_anzeigeVorgemerkt = false;
    bool m_jahreVorgemerkt = false;
    bool m_monatGesperrt = false;
    bool m_schluesselAbgelehnt = false;

    QString m_kopfzeile;
    ImportMaengelPlan m_plan;
    Ergebnisboxen m_ergebnis;
    std::optional<int> m_siegelAntwort;
    bool m_siegelModus = true;
    QStringList m_siegeljahre;
    QStringList m_personen;
    QString m_personText;
    bool m_panelEZSichtbar = false;
    std::optional<int> m_panelEZWert;
    QStringList m_fahrzeugartAuswahl;
    bool m_fahrzeugartAktiviert = true;
    QString m_fahrzeugartText;
    ImportFokus m_fokus = ImportFokus::Keiner;
    PruefzifferAnzeige m_pruefziffer;
};

} // namespace im
