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
    g.weitereGruppen = g.kfzSiegel || g.feinstaubplaketten;
    g.weitereUnterPruefplaketten = g.pruefplaketten;
    return g;
}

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
    Bestandsstand stand;
    if (arten & Bestandsart::NachweisSiegel) {
        Jahresbestaende siegel;
        const auto jahre = m_siegel.jahre();
        for (int i = 0; i < BestandsFenster::Jahre; ++i)
            siegel.jahre[i] = SiegeljahrText(jahre[i]);
        siegel.bestaende = PlakettenBestandJeJahr(m_db, PlakettenTyp::NachweisSiegel, m_siegel);
        siegel.zurueckFrei = m_siegel.kannZurueck();
        siegel.vorFrei = m_siegel.kannVor();
        stand.nachweisSiegel = siegel;
    }
    if (arten & Bestandsart::Pruefplaketten) {
        Jahresbestaende plaketten;
        const auto jahre = m_plaketten.jahre();
        for (int i = 0; i < BestandsFenster::Jahre; ++i)
            plaketten.jahre[i] = QString::number(jahre[i]);
        plaketten.bestaende = PlakettenBestandJeJahr(m_db, PlakettenTyp::Pruefplakette, m_plaketten);
        plaketten.bilder = m_plaketten.bilder();
        plaketten.zurueckFrei = m_plaketten.kannZurueck();
        plaketten.vorFrei = m_plaketten.kannVor();
        stand.pruefplaketten = plaketten;
    }
    if (arten & Bestandsart::KfzSiegel)
        stand.kfzSiegel = KfzSiegelBestand(m_db, m_kfzSiegelNummernVerwalten);
    if ((arten & Bestandsart::Feinstaubplaketten) && m_feinstaubplakettenVerwalten)
        stand.feinstaubplaketten = FeinstaubBestand(m_db);
    return stand;
}

int Bestandsanzeige::plakettenZurueck()
{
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
