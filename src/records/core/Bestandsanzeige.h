#pragma once

#include "records/core/BestandsFenster.h"
#include "records/core/PlakettenBestand.h"

#include <QString>

#include <array>
#include <optional>

namespace db {
class Database;
}
struct GemeinsameEinstellungen;

// The form page of the stock screen: which groups show, the two four-year windows and the stocks of the
// kinds asked for.

// Kinds still to be recomputed, as bits.
namespace Bestandsart {
enum : int { NachweisSiegel = 1, Pruefplaketten = 2, KfzSiegel = 4, Feinstaubplaketten = 8, Alle = 15 };
}

struct GruppenSichtbarkeit
{
    bool pruefplaketten = false;
    bool nachweisSiegel = true;
    bool kfzSiegel = false;
    bool kfzSiegelEingedruckt = false;
    bool feinstaubplaketten = false;
    // The panel that holds the last three groups.
    bool weitereGruppen = false;

    bool operator==(const GruppenSichtbarkeit&) const = default;
};
GruppenSichtbarkeit GruppenSichtbarkeitErmitteln(const GemeinsameEinstellungen& einstellungen);

// One window of four years: their labels, stocks, sticker pictures (stickers only) and the window buttons.
struct Jahresbestaende
{
    std::array<QString, BestandsFenster::Jahre> jahre{};
    std::array<int, BestandsFenster::Jahre> bestaende{};
    std::array<std::optional<int>, BestandsFenster::Jahre> bilder{};
    bool zurueckFrei = false;
    bool vorFrei = false;
};

// What a recomputation found; a kind that was not asked for stays empty.
struct Bestandsstand
{
    std::optional<Jahresbestaende> nachweisSiegel{};
    std::optional<Jahresbestaende> pruefplaketten{};
    std::optional<KfzSiegelBestaende> kfzSiegel{};
    std::optional<FeinstaubBestaende> feinstaubplaketten{};
};

class Bestandsanzeige
{
public:
    // The windows start from today: stickers at last year (2008 from 2010 on), seals at last year (at
    // least 2010).
    Bestandsanzeige(db::Database& db, const GemeinsameEinstellungen& einstellungen);

    // Grouped sums for the kinds in `arten`; particulate stickers only while they are managed.
    Bestandsstand BestaendeAnzeigen(int arten) const;

    // The window buttons move their window and answer the kind to recompute.
    int plakettenZurueck();
    int plakettenVor();
    int siegelZurueck();
    int siegelVor();

    const BestandsFenster& plakettenFenster() const { return m_plaketten; }
    const BestandsFenster& siegelFenster() const { return m_siegel; }

private:
    db::Database& m_db;
    bool m_kfzSiegelNummernVerwalten;
    bool m_feinstaubplakettenVerwalten;
    BestandsFenster m_plaketten;
    BestandsFenster m_siegel;
};
