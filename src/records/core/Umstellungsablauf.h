#pragma once

#include "records/core/Plakettenumstellung.h"

#include <QList>
#include <QString>

#include <functional>

namespace db {
class Database;
}

// The rules of the stock rebooking wizard: its four pages (an introduction, the records to choose, an
// explanation before the backup, the chosen records with their outcome), its buttons and the rebooking run.
class Umstellungsablauf
{
public:
    enum Seite { Einleitung = 0, Auswahl = 1, Erklaerung = 2, Umbuchung = 3 };
    static constexpr int Seiten = 4;

    // What "Weiter >" did.
    enum class Schritt { Geblieben, Geblaettert, Umbuchen, Schliessen };

    // Programmverzeichnis: where the log is written.
    Umstellungsablauf(db::Database& db, QString Programmverzeichnis);

    int AktuelleSeite() const { return m_seite; }

    // The rows of the current page: every candidate on the choice page, the ticked ones on the last page, in
    // the order of the choice (newest inspection first).
    int ZeilenAnzahl() const { return int(m_sichtbar.size()); }
    const Umstellungskandidat& Zeile(int zeile) const { return m_kandidaten[m_sichtbar[zeile]]; }
    // Ticks or unticks a row of the choice page.
    void Ankreuzen(int zeile, bool umbuchen);
    int Angekreuzt() const { return m_angekreuzt; }

    QString WeiterText() const;
    bool WeiterAktiv() const;
    bool ZurueckAktiv() const;
    bool AbbrechenAktiv() const;
    // The rebooking is running: nothing but the run itself may act.
    bool Laeuft() const { return m_laeuft; }

    // "Weiter >". On the explanation page `sichern` takes the backup first; without it the wizard stays.
    // On the last page it answers Umbuchen before the run (the caller then starts Umbuchen) and Schliessen
    // after it.
    Schritt Weiter(const std::function<bool()>& sichern);
    // "< Zurück": one page back; the choice page reads its candidates anew.
    void Zurueck();

    // Rebooks the rows of the last page in their order, each record with its bookings on its own, and
    // writes the log into the program folder as it goes: each record's line once its transaction has ended.
    // `zeileFertig` follows every row (the window shows the outcome and lets the user see it). A row that
    // fails is shown as an error; it and its bookings stay as they were, the log says so and the run stops
    // there; so does a log that cannot be written further. Answers the log file; empty when the log cannot
    // be begun, which has been shown, and then nothing is rebooked.
    QString Umbuchen(const std::function<void(int zeile)>& zeileBegonnen, const std::function<void(int zeile)>& zeileFertig);
    bool Umgebucht() const { return m_umgebucht; }

private:
    void seiteSetzen(int seite);
    void kandidatenLaden();

    db::Database& m_db;
    QString m_programmverzeichnis;
    int m_seite = Einleitung;
    QList<Umstellungskandidat> m_kandidaten;
    QList<int> m_sichtbar;
    int m_angekreuzt = 0;
    bool m_laeuft = false;
    bool m_umgebucht = false;
};
