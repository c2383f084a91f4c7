#pragma once

#include "records/core/Feinstaubliste.h"
#include "records/core/Plakettenvergabe.h"
#include "records/core/ListeKennzeichen.h"

#include "platform/db/Table.h"

#include <QVariantHash>

#include <functional>
#include <optional>

// What the particulate-sticker screen needs from its window and the program.
struct FeinstaubplakettenUmgebung
{
    Siegelverwaltung siegel = Siegelverwaltung::Anzahl;
    // Dialog D for a particulate type ("F2", "F3", "F4"): the `id` of the seal number the user chose, or
    // nothing when cancelled.
    std::function<std::optional<int>(const QString& koppeltyp)> siegelnummerWaehlen;
    // The vehicle look-up dialog without motorcycles: the fields of the earlier record the user took over.
    std::function<std::optional<QVariantHash>(const Fahrzeugsuche&)> fahrzeugsuche;
    std::function<void()> ausgabedatumFokussieren;
    std::function<void()> statuszeileZuruecksetzen; // the screen's own status text again
    std::function<void()> schliessen;               // close the screen
};

// Actions recorded for the application's next idle moment; they run in this order.
enum class FeinstaubAktion { SchliessenFragen = 1, FarbeErmitteln = 2, Loeschen = 4 };

inline const QString TextKeineFreieSiegelnummer = QStringLiteral(
    "Sie verwalten die Kfz-Klebesiegel mit den Siegelnummern.\r\nBitte geben Sie vor dem Verkleben der "
    "Feinstaubplaketten\r\nin der Maske Plaketten den Zugang Kfz-Klebesiegel mit \r\nden Nummernbereichen ein.");

// What the form shows beside the fields.
struct FeinstaubAnzeige
{
    QString ueberschrift;              // caption strips of both pages
    bool ausland = false;              // the foreign panel instead of the domestic one; one "Diesel" box
    bool schluesselAktiv = true;       // the key editor
    std::optional<int> markierteFarbe; // the colour button with the marker
    QString hinweis;                   // the remark; shown with its label while not blank
};

// The particulate-sticker screen without its window: Feinstaub in the order ixDatum while browsing, the
// in-memory table MD while a new issue is entered; the colour following the vehicle data, saving with the
// bookings of sticker and seal, deletion with the bookings undone, the question before closing during entry.
class Feinstaubplaketten
{
public:
    Feinstaubplaketten(db::Database& db, FeinstaubplakettenUmgebung umgebung);
    ~Feinstaubplaketten();

    Feinstaubplaketten(const Feinstaubplaketten&) = delete;
    Feinstaubplaketten& operator=(const Feinstaubplaketten&) = delete;

    db::Table& T_Feinstaub() { return m_feinstaub; }
    db::Table& MD() { return m_md; }
    // The data set the screen shows: MD during entry, Feinstaub otherwise.
    db::DataSet& angezeigt() { return *m_angezeigt; }
    Feinstaubliste& liste() { return m_liste; }
    bool bearbeitet() const;

    // Begins a new issue; false when seals are kept by number and none is free (warned).
    bool Neu();
    // Checks, stores and books the new issue; false when a check, the seal choice or a taken seal number
    // refused it (the input stays). Database errors are thrown, and nothing is stored then. The key editor
    // is enabled afterwards in any case.
    bool Speichern();
    // Drops the new issue.
    void Abbrechen();
    bool KannLoeschen();
    // The deletion runs at the next idle moment.
    void Loeschen();
    // Whether the screen may close now; during entry the question is asked at the next idle moment.
    bool SchliessenErlaubt();
    void SchwebendeAktionenAusfuehren();
    bool istVorgemerkt(FeinstaubAktion aktion) const { return (m_schwebend & int(aktion)) != 0; }

    // A click on a drive-type box, after the group wrote its value: electric vehicles are green without a key.
    void AntriebsartGewaehlt(int wert);
    // A click on a colour button.
    void FarbeGewaehlt(int wert);
    // A key released in the key editor: its text becomes the key at once.
    void SchluesselGetippt(const QString& text);
    // The look-up button of the plate (or VIN) editor with the editor's text: the list always shows, ordered
    // by that column.
    void FahrzeugAuswaehlen(const QString& text, bool nachKennzeichen);

    FeinstaubAnzeige anzeige() const;

private:
    void vormerken(FeinstaubAktion aktion) { m_schwebend |= int(aktion); }
    void mdEinrichten();
    void neuVerwerfen();
    void farbeErmitteln();
    void landGeaendert();
    void FahrzeugSuchen(const Fahrzeugsuche& suche);
    void FahrzeugUebernehmen(const QVariantHash& pruefung);
    void PlakettenvergabeLoeschen();
    // True when the screen was closed.
    bool SchliessenFragen();

    db::Database& m_db;
    FeinstaubplakettenUmgebung m_umgebung;
    db::Table m_feinstaub;
    db::Table m_md;
    db::DataSet* m_angezeigt;
    Feinstaubliste m_liste;
    int m_schwebend = 0;
    QString m_hinweis;
    bool m_schluesselAktiv = true;
    bool m_uebernahme = false; // a take-over from the look-up is running
};
