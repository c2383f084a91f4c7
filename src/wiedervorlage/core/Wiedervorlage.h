#pragma once

#include "register/core/Faelligkeit.h"

#include <QDate>
#include <QString>

namespace db {
class Database;
}
struct GemeinsameEinstellungen;
struct Programmkontext;

// The start page's reminder list ("Wiedervorlageliste"): a pass of nineteen steps, 0 to 18, one per timer
// tick, each looking at one part of the workshop's data on one day and adding blocks of text.

// What a step writes into: the start page, or a record of it in the tests.
class Wiedervorlageliste
{
public:
    virtual ~Wiedervorlageliste() = default;

    virtual void Leeren() = 0;
    // An empty line before a new block when the list's last line holds text.
    virtual void BlockTrennen() = 0;
    // Appends an entry; "\r\n" in it begins a new line.
    virtual void Hinzufuegen(const QString& Eintrag) = 0;
    // The update step: asks for the background update check once per run, later reminds of a newer
    // version.
    virtual void UpdateHinweisAnzeigen() = 0;
};

// What the steps read. Step 4 sets Programm.GeschultesPersonalVorhanden.
struct Wiedervorlagedaten
{
    db::Database& AUDaten;
    Programmkontext& Programm;
    const GemeinsameEinstellungen& Einstellungen;
    // The lead time of the equipment reminders (read when the start page is created).
    HaltbarTeiler Teiler;
    QDate Heute;
};

inline constexpr int WiedervorlageLetzterSchritt = 18;

// Runs one step of the pass. Database and file errors go to the caller (the pass ends there; what the
// list holds stays), except in the steps that ignore them: the pending imports and the backup date.
void WiedervorlageSchrittAusfuehren(int Schritt, const Wiedervorlagedaten& Daten, Wiedervorlageliste& Liste);

// Whether the table has no row.
bool TabelleLeer(db::Database& AUDaten, const QString& Tabelle);
