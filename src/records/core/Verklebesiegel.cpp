/*
 * Serves two seal dialogs: one books a used seal through the journal, the other lists free seal
 * numbers and accepts a single choice. FreieSiegelnummerVorhanden and the list build on the same
 * condition for a free number, but the list also filters by type and coupling, so it can be empty
 * although the check says yes. The constructor only prepares the display column;
 * SiegelnummernLaden sets the SQL and opens the query.
 */
#include "records/core/Verklebesiegel.h"

#include "records/core/PlakettenArten.h"
#include "records/core/PlakettenJournal.h"

#include "platform/core/Clock.h"
#include "platform/core/Meldungen.h"

Siegelabgang SiegelabgangVorbelegen()
{
    return {0, QString(), Clock::heute()};
}

int SiegelabgangBuchen(db::Database& db, const Siegelabgang& abgang)
{
    return PlakettenJournal(db).verbrauchBuchen(
        {.typ = PlakettenTyp::KfzSiegel, .art = abgang.art, .verwendetVon = abgang.verwendetVon, .datum = abgang.datum});
}

QString AnzeigeVerklebtesSiegel(const QString& hersteller, qint64 nummer, int laenge)
{
    const QString ziffern = QString::number(nummer);
    // With laenge 6, number 123 becomes "000123", while 12345 stays "12345" although it is shorter
    // than 6. A laenge below the digit count cuts nothing off.
    return hersteller + (ziffern.size() < 5 ? ziffern.rightJustified(laenge, QLatin1Char('0')) : ziffern);
}

bool FreieSiegelnummerVorhanden(db::Database& db)
{
    db::Query q(db, QStringLiteral("SELECT 1 FROM AUSiegelNummern WHERE ") + FreieSiegelNummer + QStringLiteral(" LIMIT 1"));
    q.Open();
    return !q.Eof();
}

Siegelnummernliste::Siegelnummernliste(db::Database& db, NummernReihenfolge reihenfolge, int laenge)
    : m_nummern(db)
    , m_reihenfolge(reihenfolge)
    , m_laenge(laenge)
{
    m_nummern.AddCalcField(QStringLiteral("Anzeige"), db::FieldType::String, 50);
    // The callback reads m_laenge through `this`, so the list object must stay in place for as
    // long as its query is used.
    m_nummern.OnCalcFields = [this](db::DataSet& zeile) {
        zeile.FieldByName(QStringLiteral("Anzeige"))
            .SetValue(AnzeigeVerklebtesSiegel(zeile.FieldByName(QStringLiteral("hersteller")).AsString(),
                                          zeile.FieldByName(QStringLiteral("nummer")).AsLargeInt(), m_laenge));
    };
}

void Siegelnummernliste::SiegelnummernLaden(const QString& koppeltyp)
{
    const QString richtung = m_reihenfolge == NummernReihenfolge::MaxZuMin ? QStringLiteral(" DESC")
                                                                            : QString();
    // The single arg call fills both %1 marks, so maker mark and number always sort in the same
    // direction. IFNULL lets a null koppeltyp count as uncoupled, just like an empty one.
    m_nummern.SetSQL(QStringLiteral("SELECT * FROM AUSiegelNummern WHERE ") + FreieSiegelNummer
                     + QStringLiteral(" AND typ = :typ AND (koppeltyp = :koppeltyp OR IFNULL(koppeltyp, '') = '') "
                                      "ORDER BY hersteller%1, nummer%1")
                           .arg(richtung));
    m_nummern.ParamByName(QStringLiteral("typ")).SetAsString(PlakettenTyp::KfzSiegel);
    m_nummern.ParamByName(QStringLiteral("koppeltyp")).SetAsString(koppeltyp);
    m_nummern.Open();
}

std::optional<int> Siegelnummernliste::NummerUebernehmen(const QList<int>& markiert)
{
    if (markiert.size() == 1)
        return markiert.front();
    MeldungAnzeigen(markiert.isEmpty() ? TextKeineNummerGewaehlt : TextMehrereNummernGewaehlt, MeldungsArt::Warnung,
                    Schaltflaeche::Ok);
    return std::nullopt;
}
