#pragma once

#include "records/core/Datensatz.h"
#include "records/core/Emissionsklasse.h"
#include "records/core/ListeKennzeichen.h"
#include "records/core/MaengelAnzeige.h"
#include "records/core/VinPruefziffer.h"

#include <QHash>
#include <QStringList>

#include <functional>
#include <optional>

// What the entry rules ask of the rest of the program.
struct PruefnachweisDienste
{
    bool leitfaden4Aktiv = false;
    // The responsible persons with a valid training for a vehicle type today, as "Name, Vorname".
    std::function<QStringList(const QString& fahrzeugArt)> personalLaden;
    EuroklasseSuche euroklasse;
    Frage frage;
    // The look-up dialog; the fields of the row the user took over, or nothing.
    std::function<std::optional<QVariantHash>(const Fahrzeugsuche&)> fahrzeugsuche;
    std::function<void()> anzeigeVormerken;         // refresh the display at the next idle moment
    std::function<void()> schluesselFokussieren;    // back to the editor "Schl.Nr. zu 1/Feld 14.1"
};

enum class Ergebnisbox { Bestanden, NichtBestanden, NachReparaturBestanden };

// The result boxes a record checks: "Nach Reparatur bestanden" alone when Mangel01 is 1, otherwise "bestanden"
// or "nicht bestanden" by PruefungBestanden (none while it is empty).
struct Ergebnisboxen
{
    bool bestanden = false;
    bool nichtBestanden = false;
    bool nachReparatur = false;

    static Ergebnisboxen aus(const Datensatz& datensatz);
    bool angehakt(Ergebnisbox box) const;
};

// How the seal year is shown: read-only beside "Siegeljahr:", in the year box, or not at all.
enum class Siegeljahrmodus { Anzeige, Auswahl, Keine };

// The entry rules of the inspection record sheet over the record it shows: every reaction to a field write
// runs at once, before the writing reaction goes on, and the sheet's display state follows.
class PruefnachweisEingabe
{
public:
    explicit PruefnachweisEingabe(PruefnachweisDienste dienste);

    PruefnachweisEingabe(const PruefnachweisEingabe&) = delete;
    PruefnachweisEingabe& operator=(const PruefnachweisEingabe&) = delete;

    // The stored row shown while browsing (its fields are empty when the table is). One of these two comes
    // before anything else.
    void gespeichertenZeigen(Datensatz& datensatz);
    // A new record was appended: it is shown and edited.
    void neuBeginnen(Datensatz& datensatz);
    bool bearbeitbar() const { return m_bearbeitbar; }

    // What the user does on the form page.
    void fahrzeugartGewaehlt(const QString& text);
    void personGewaehlt(const QString& text);
    void ergebnisGeklickt(Ergebnisbox box, bool jetztAngehakt);
    void siegelGeklickt(int wert);
    void erstzulassungGeklickt(int wert);
    void mangelGeklickt(const QString& feld, bool angehakt);
    void nichtPruefbarGeklickt(bool angehakt);
    void datumEingegeben(const std::optional<QDate>& datum);
    void textEingegeben(const QString& feld, const QString& text);
    void vinEditorGeaendert(const QString& text);
    void fahrzeugAuswaehlen(bool nachKennzeichen, const QString& kennzeichen, const QString& vin);

    void AnzeigeAktualisieren();

    // Display state.
    QString kopfzeile() const { return m_kopfzeile; }
    const MaengelAnzeigePlan& maengelPlan() const { return m_plan; }
    bool ergebnisAngehakt(Ergebnisbox box) const { return m_ergebnis.angehakt(box); }
    std::optional<int> siegelAntwort() const { return m_siegelAntwort; }
    bool panelEZSichtbar() const { return m_panelEZSichtbar; }
    std::optional<int> panelEZWert() const { return m_panelEZWert; }
    Siegeljahrmodus siegeljahrmodus() const { return m_siegeljahrmodus; }
    const QStringList& siegeljahre() const { return m_siegeljahre; }
    const QStringList& personen() const { return m_personen; }
    QString personText() const { return m_personText; }
    const PruefzifferAnzeige& pruefziffer() const { return m_pruefziffer; }

private:
    // The shown record as the shared rules see it: their writes react like the user's.
    class Reagierend : public Datensatz
    {
    public:
        explicit Reagierend(PruefnachweisEingabe& eingabe)
            : m_eingabe(eingabe)
        {
        }
        QVariant wert(const QString& feld) const override { return m_eingabe.m_basis->wert(feld); }
        void setzen(const QString& feld, const QVariant& wert) override { m_eingabe.schreiben(feld, wert); }

    private:
        PruefnachweisEingabe& m_eingabe;
    };

    void schreiben(const QString& feld, const QVariant& wert);
    void reagieren(const QString& feld);
    void ganzerDatensatzGeaendert();

    void ErgebnisAbgleichen(std::optional<Ergebnisbox> box, bool angehakt, bool vonKlick);
    void PersonalLaden();
    void MaengelLeeren();
    void SiegelModusSetzen();
    void SiegeljahreFuellen();
    void FahrzeugSuchen(const QString& text, bool nachKennzeichen);
    void FahrzeugUebernehmen(const QVariantHash& vorlage);
    void panelEZAusTyp();
    QDate referenzdatum() const;

    PruefnachweisDienste m_dienste;
    Datensatz* m_basis = nullptr;
    Reagierend m_reagierend;
    bool m_bearbeitbar = false;
    bool m_abgleich = false; // ErgebnisAbgleichen is running: calls from within it are ignored

    QString m_kopfzeile;
    MaengelAnzeigePlan m_plan;
    Ergebnisboxen m_ergebnis;
    std::optional<int> m_siegelAntwort;
    bool m_panelEZSichtbar = false;
    std::optional<int> m_panelEZWert;
    Siegeljahrmodus m_siegeljahrmodus = Siegeljahrmodus::Anzeige;
    QStringList m_siegeljahre;
    QStringList m_personen;
    QString m_personText;
    QString m_fahrzeugartText;
    PruefzifferAnzeige m_pruefziffer;
};
