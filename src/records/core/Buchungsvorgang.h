#pragma once

#include "records/core/BuchungsGruende.h"
#include "records/core/Buchungsfenster.h"
#include "records/core/SiegelNummernListe.h"

#include "platform/db/Table.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace db {
class Database;
}
struct GemeinsameEinstellungen;

// One booking of an intake or special-issue dialog. The new journal row is typed into the in-memory table
// MD_Buchung (the data set of the dialog's editors: Anzahl, Datum, Erlaeuterung); year, reason, colour and
// the seal numbers come through the calls below. Nothing reaches the data folder before Speichern, which
// checks the row and stores it with its coupled row and its numbers in one go.
class Buchungsvorgang
{
public:
    // `zeigen` shows the checks' messages and answers the questions.
    Buchungsvorgang(db::Database& db, Buchungsfenster fenster, const GemeinsameEinstellungen& einstellungen,
                    PruefmeldungZeigen zeigen);
    ~Buchungsvorgang();
    Buchungsvorgang(const Buchungsvorgang&) = delete;
    Buchungsvorgang& operator=(const Buchungsvorgang&) = delete;

    const BuchungsfensterArt& Art() const { return m_art; }
    // The new row, in insert state until it is stored.
    db::Table& Zeile() { return m_md; }
    std::optional<int> Anzahl() const;

    // The reasons of the dialog's list; intakes start with "Kauf" chosen.
    const QList<Buchungsgrund>& Gruende() const { return m_gruende; }
    QString Grund() const;
    // Chooses a reason by its text (empty: none) and applies the reason rule to the explanation.
    void GrundWaehlen(const QString& text);
    bool ErlaeuterungAktiv() const { return m_erlaeuterungAktiv; }

    // Sticker or seal year; std::nullopt for kinds without one.
    std::optional<int> Jahr() const { return m_jahr; }
    // A typed or stepped year, read and kept inside the member's range.
    void JahrSetzen(int eingabe);
    // The picture of the sticker year; the label of the seal year.
    std::optional<int> Bildnummer() const;
    QString Jahrtext() const;

    // Particulate stickers: colour ("grün", "gelb", "rot") and the box of printed-in seals.
    void FarbeWaehlen(const QString& farbe);
    QString Farbtyp() const { return m_farbtyp; }
    void EingedrucktSetzen(bool eingedruckt);

    // The number panels show; while they do, their list governs the count.
    bool NummernSichtbar() const;
    bool AnzahlGesperrt() const { return NummernSichtbar(); }
    bool SpeichernFrei() const;
    // `LabelInfo` of the intakes.
    QString Info() const;

    // Intakes: the entry list and its range ("Hinzufügen") and delete ("Nummer löschen").
    SiegelNummernEingabe& Eingabeliste() { return m_eingabeliste; }
    bool BereichHinzufuegen(const QString& buchstabe, const QString& ordnungsbuchstaben, const Nummernbereich& bereich);
    void NummernLoeschen(const QList<int>& markierte);
    // Special issues: the offered and the chosen numbers; moving rows (by `ID`) between them.
    SiegelNummernAuswahl& Auswahl() { return m_auswahl; }
    void NummernVerschieben(bool zuGewaehlten, const QList<int>& ids);

    // Checks the row and stores it; false (nothing stored, entries kept) when a check or the journal refused.
    // Database errors are thrown.
    bool Speichern();
    // `ID` of the stored journal row.
    std::optional<int> GespeicherteId() const { return m_id; }

private:
    void anzahlSetzen(int anzahl);
    void eingabelisteAktualisieren();
    void auswahlNeuLaden();
    void zeileSpeichern();
    std::optional<int> eingabezeilen() const;

    db::Database& m_db;
    const BuchungsfensterArt& m_art;
    bool m_nummernVerwalten;
    PruefmeldungZeigen m_zeigen;
    db::Table m_md;
    QList<Buchungsgrund> m_gruende;
    bool m_erlaeuterungAktiv = false;
    std::optional<int> m_jahr;
    QString m_farbtyp;
    bool m_eingedruckt = false;
    SiegelNummernEingabe m_eingabeliste;
    SiegelNummernAuswahl m_auswahl;
    std::optional<int> m_id;
};
