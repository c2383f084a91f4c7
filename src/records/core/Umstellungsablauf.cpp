/*
 * Drives the wizard as a state machine: the page number and the flags for a running and an ended
 * run decide which buttons act. The candidates stay in one list, and m_sichtbar holds indexes into
 * it, so a tick or an outcome set through a visible row lands in the candidate itself. Weiter
 * reaches the last page only after the backup and there merely tells the caller to start Umbuchen.
 * Once a run has begun, the way back stays closed.
 */
#include "records/core/Umstellungsablauf.h"

#include "platform/core/Clock.h"
#include "platform/core/Error.h"
#include "platform/core/Meldungen.h"
#include "platform/db/Error.h"

namespace {

// The sticker use of a record that could not be rebooked, for the log; none when even that cannot be read.
std::optional<Journalzeile> bestehendeBuchung(db::Database& db, int pruefungId)
{
    // This runs while a failure is already being logged; a second database error must not keep the
    // first one out of the log.
    try {
        return PlakettenbuchungLesen(db, pruefungId);
    } catch (const db::Error&) {
        return std::nullopt;
    }
}

} // namespace

Umstellungsablauf::Umstellungsablauf(db::Database& db, QString Programmverzeichnis)
    : m_db(db)
    , m_programmverzeichnis(std::move(Programmverzeichnis))
{
}

void Umstellungsablauf::Ankreuzen(int zeile, bool umbuchen)
{
    if (m_seite != Auswahl || zeile < 0 || zeile >= ZeilenAnzahl())
        return;
    Umstellungskandidat& k = m_kandidaten[m_sichtbar[zeile]];
    // Leaving on an unchanged tick keeps m_angekreuzt right: it may move by one only when the
    // state really changes.
    if (k.umbuchen == umbuchen)
        return;
    k.umbuchen = umbuchen;
    m_angekreuzt += umbuchen ? 1 : -1;
}

QString Umstellungsablauf::WeiterText() const
{
    if (m_seite != Umbuchung)
        return QStringLiteral("Weiter >");
    return m_umgebucht ? QStringLiteral("Beenden") : QStringLiteral("Umbuchen");
}

bool Umstellungsablauf::WeiterAktiv() const
{
    return !m_laeuft && (m_seite != Auswahl || m_angekreuzt > 0);
}

bool Umstellungsablauf::ZurueckAktiv() const
{
    return !m_laeuft && !m_umgebucht && m_seite > Einleitung;
}

bool Umstellungsablauf::AbbrechenAktiv() const
{
    return !m_laeuft && !m_umgebucht;
}

Umstellungsablauf::Schritt Umstellungsablauf::Weiter(const std::function<bool()>& sichern)
{
    if (!WeiterAktiv())
        return Schritt::Geblieben;
    switch (m_seite) {
    case Einleitung:
    case Auswahl:
        seiteSetzen(m_seite + 1);
        return Schritt::Geblaettert;
    case Erklaerung:
        // The order matters: the backup is taken before JournalindexSicherstellen touches the
        // database, and the page changes last, so an exception leaves the wizard on the
        // explanation page.
        if (!sichern())
            return Schritt::Geblieben;
        JournalindexSicherstellen(m_db);
        seiteSetzen(Umbuchung);
        return Schritt::Geblaettert;
    default:
        return m_umgebucht ? Schritt::Schliessen : Schritt::Umbuchen;
    }
}

void Umstellungsablauf::Zurueck()
{
    if (ZurueckAktiv())
        seiteSetzen(m_seite - 1);
}

void Umstellungsablauf::seiteSetzen(int seite)
{
    m_seite = seite;
    // Coming back from the explanation page passes here too, so earlier ticks are replaced by
    // those of the freshly read candidates.
    if (m_seite == Auswahl) {
        kandidatenLaden();
        return;
    }
    m_sichtbar.clear();
    if (m_seite == Umbuchung) {
        // With candidates 0 and 2 ticked out of three, m_sichtbar is {0, 2} and row 1 of the last
        // page is candidate 2.
        for (int i = 0; i < m_kandidaten.size(); ++i)
            if (m_kandidaten[i].umbuchen)
                m_sichtbar << i;
    }
}

void Umstellungsablauf::kandidatenLaden()
{
    m_kandidaten = UmstellungskandidatenLesen(m_db);
    m_sichtbar.clear();
    for (int i = 0; i < m_kandidaten.size(); ++i)
        m_sichtbar << i;
    // Starting at the full count relies on the candidates being delivered with umbuchen set.
    m_angekreuzt = int(m_kandidaten.size());
}

QString Umstellungsablauf::Umbuchen(const std::function<void(int zeile)>& zeileBegonnen,
                                     const std::function<void(int zeile)>& zeileFertig)
{
    if (m_seite != Umbuchung || m_umgebucht || m_laeuft)
        return {};
    // The log is opened before any booking changes. If that fails, neither flag has been set, so
    // the user can start the run again or go back.
    std::optional<Umbuchungsprotokoll> protokoll;
    try {
        protokoll.emplace(m_programmverzeichnis, Clock::jetzt());
    } catch (const tarvex::Error& e) {
        MeldungAnzeigen(e.message() + QStringLiteral("\r\n\r\nEs wurde nichts umgebucht."), MeldungsArt::Fehler,
                        Schaltflaeche::Ok);
        return {};
    }
    // The callbacks hand control to the caller in mid-run; while this flag is set, Weiter, Zurueck
    // and a nested Umbuchen do nothing.
    m_laeuft = true;
    for (int zeile = 0; zeile < ZeilenAnzahl(); ++zeile) {
        zeileBegonnen(zeile);
        Umstellungskandidat& k = m_kandidaten[m_sichtbar[zeile]];
        const Umbuchungsergebnis ergebnis = PruefungUmbuchen(m_db, k);
        k.umbuchungText = ergebnis.erfolgt ? QStringLiteral("erfolgt") : QStringLiteral("Fehler");
        // The record's line goes into the log as soon as its transaction has ended.
        QString meldung;
        try {
            if (ergebnis.erfolgt)
                protokoll->Zeile(k, ergebnis.journal);
            else
                protokoll->Fehler(k, bestehendeBuchung(m_db, k.id), ergebnis.fehler);
        } catch (const tarvex::Error& e) {
            // A log error does not undo a finished rebooking, so the message names the record that
            // is missing from the log. If the rebooking failed as well, its text is appended below
            // and both appear in one message.
            meldung = e.message() + QStringLiteral("\r\n\r\n");
            if (ergebnis.erfolgt)
                meldung += QStringLiteral("Der Prüfnachweis %1 ist umgebucht, steht aber nicht im Protokoll. Die "
                                          "Umbuchung wurde abgebrochen.")
                               .arg(k.id);
        }
        if (!ergebnis.erfolgt)
            meldung += QStringLiteral("Der Prüfnachweis %1 konnte nicht umgebucht werden; er und seine Buchungen sind "
                                      "unverändert. Die Umbuchung wurde abgebrochen.\r\n\r\n")
                           .arg(k.id)
                       + ergebnis.fehler;
        // The row's outcome is reported before the message and the break, so the failed row is
        // updated on screen too.
        zeileFertig(zeile);
        if (!meldung.isEmpty()) {
            MeldungAnzeigen(meldung, MeldungsArt::Fehler, Schaltflaeche::Ok);
            break;
        }
    }
    m_laeuft = false;
    // Also set after a run that stopped early: the remaining rows cannot be resumed here, and the
    // button turns to "Beenden".
    m_umgebucht = true;
    return protokoll->Datei();
}
