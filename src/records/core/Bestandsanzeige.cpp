/*
 * Gathers the stock figures for the screen, limited to the kinds asked for and steered by the
 * settings. Bestandsanzeige keeps one year window for stickers and one for seals; stepping a
 * window reads nothing but answers the bit of the kind it affects, which BestaendeAnzeigen() takes
 * to read that kind again.
 */
#include "records/core/Bestandsanzeige.h"

#include "frame/core/Einstellungen.h"
#include "records/core/PlakettenArten.h"

GruppenSichtbarkeit GruppenSichtbarkeitErmitteln(const GemeinsameEinstellungen& einstellungen)
{
    GruppenSichtbarkeit g;
    g.pruefplaketten = einstellungen.PruefplakettenVerwalten;
    g.kfzSiegel = einstellungen.KfzSiegelVerwalten;
    g.kfzSiegelEingedruckt = einstellungen.KfzSiegelNummernVerwalten;
    g.feinstaubplaketten = einstellungen.FeinstaubplakettenVerwalten;
    // Only these two settings count here; inspection stickers and the numbered seals do not make
    // it true.
    g.weitereGruppen = g.kfzSiegel || g.feinstaubplaketten;
    return g;
}

namespace {

// The four years of a window: seal years labelled as on the seal ("2010/ohne"), sticker years with their
// pictures.
Jahresbestaende jahresbestaende(db::Database& db, const QString& typ, const BestandsFenster& fenster)
{
    // The kind decides both the labels and the pictures: seal years get their seal text and no
    // pictures.
    const bool siegel = typ == PlakettenTyp::NachweisSiegel;
    Jahresbestaende stand;
    const auto jahre = fenster.jahre();
    for (int i = 0; i < BestandsFenster::Jahre; ++i)
        stand.jahre[i] = siegel ? SiegeljahrText(jahre[i]) : QString::number(jahre[i]);
    stand.bestaende = PlakettenBestandJeJahr(db, typ, fenster);
    if (!siegel)
        stand.bilder = fenster.bilder();
    // Whether a further step is possible, taken from the same window as the years so that both
    // agree.
    stand.zurueckFrei = fenster.kannZurueck();
    stand.vorFrei = fenster.kannVor();
    return stand;
}

} // namespace

// The windows take their start from the date at construction and afterwards move only by the four
// step methods.
Bestandsanzeige::Bestandsanzeige(db::Database& db, const GemeinsameEinstellungen& einstellungen)
    : m_db(db)
    , m_kfzSiegelNummernVerwalten(einstellungen.KfzSiegelNummernVerwalten)
    , m_feinstaubplakettenVerwalten(einstellungen.FeinstaubplakettenVerwalten)
    , m_plaketten(BestandsFenster::Plaketten())
    , m_siegel(BestandsFenster::Siegel())
{
}

Bestandsstand Bestandsanzeige::BestaendeAnzeigen(int arten) const
{
    // Kinds that are not asked for keep their initial state in the answer, so a caller must not
    // take them for a stock that was read.
    Bestandsstand stand;
    if (arten & Bestandsart::NachweisSiegel)
        stand.nachweisSiegel = jahresbestaende(m_db, PlakettenTyp::NachweisSiegel, m_siegel);
    if (arten & Bestandsart::Pruefplaketten)
        stand.pruefplaketten = jahresbestaende(m_db, PlakettenTyp::Pruefplakette, m_plaketten);
    if (arten & Bestandsart::KfzSiegel)
        stand.kfzSiegel = KfzSiegelBestand(m_db, m_kfzSiegelNummernVerwalten);
    // Needs the setting as well as the bit; the other kinds are read on their bit alone.
    if ((arten & Bestandsart::Feinstaubplaketten) && m_feinstaubplakettenVerwalten)
        stand.feinstaubplaketten = FeinstaubBestand(m_db);
    return stand;
}

int Bestandsanzeige::plakettenZurueck()
{
    // At the window's limit nothing moves, yet the bit is still answered.
    m_plaketten.zurueck();
    return Bestandsart::Pruefplaketten;
}

int Bestandsanzeige::plakettenVor()
{
    m_plaketten.vor();
    return Bestandsart::Pruefplaketten;
}

int Bestandsanzeige::siegelZurueck()
{
    m_siegel.zurueck();
    return Bestandsart::NachweisSiegel;
}

int Bestandsanzeige::siegelVor()
{
    m_siegel.vor();
    return Bestandsart::NachweisSiegel;
}
