#include "records/core/PlakettenBestand.h"

#include "platform/db/Query.h"
#include "records/core/PlakettenArten.h"

namespace {

// SELECT [gruppe,] SUM(Anzahl) AS Summe over the rows of a kind (parameter :typ) that meet the further
// condition. Rows without a kind count as inspection stickers; their sum is taken in a part of its own and
// added, so that both parts seek in the stock index ixBestand (one condition joined by OR would first
// collect the row ids of every sticker row).
QString summeJeTyp(const QString& typ, const QString& gruppe = {}, const QString& bedingung = {})
{
    const QString spalten = gruppe.isEmpty() ? QString() : gruppe + QStringLiteral(", ");
    const QString gruppiert = gruppe.isEmpty() ? QString() : QStringLiteral(" GROUP BY ") + gruppe;
    const QString weitere = bedingung.isEmpty() ? QString() : QStringLiteral(" AND ") + bedingung;
    const QString teil = QStringLiteral("SELECT %1SUM(Anzahl) AS Summe FROM AUPlaketten WHERE %2%3%4");
    const QString mitTyp = teil.arg(spalten, QStringLiteral("Typ = :typ"), weitere, gruppiert);
    if (typ != PlakettenTyp::Pruefplakette)
        return mitTyp;
    const QString ohneTyp = teil.arg(spalten, QStringLiteral("(Typ IS NULL OR Typ = '')"), weitere, gruppiert);
    return QStringLiteral("SELECT %1SUM(Summe) AS Summe FROM (%2 UNION ALL %3)%4").arg(spalten, mitTyp, ohneTyp, gruppiert);
}

} // namespace

int PlakettenBestand(db::Database& db, const QString& typ)
{
    db::Query q(db, summeJeTyp(typ));
    q.ParamByName(QStringLiteral("typ")).SetValue(typ);
    q.Open();
    return q.FieldByName(QStringLiteral("Summe")).AsInteger();
}

int PlakettenBestandImJahr(db::Database& db, const QString& typ, int jahr)
{
    db::Query q(db, summeJeTyp(typ, {}, QStringLiteral("PlakettenJahr = :jahr")));
    q.ParamByName(QStringLiteral("typ")).SetValue(typ);
    q.ParamByName(QStringLiteral("jahr")).SetValue(jahr);
    q.Open();
    return q.FieldByName(QStringLiteral("Summe")).AsInteger();
}

std::array<int, BestandsFenster::Jahre> PlakettenBestandJeJahr(db::Database& db, const QString& typ,
                                                                const BestandsFenster& fenster)
{
    const auto jahre = fenster.jahre();
    db::Query q(db, summeJeTyp(typ, QStringLiteral("PlakettenJahr"), QStringLiteral("PlakettenJahr BETWEEN :von AND :bis")));
    q.ParamByName(QStringLiteral("typ")).SetValue(typ);
    q.ParamByName(QStringLiteral("von")).SetValue(jahre.front());
    q.ParamByName(QStringLiteral("bis")).SetValue(jahre.back());
    q.Open();
    std::array<int, BestandsFenster::Jahre> bestaende{};
    for (; !q.Eof(); q.Next())
        bestaende[q.FieldByName(QStringLiteral("PlakettenJahr")).AsInteger() - jahre.front()] =
            q.FieldByName(QStringLiteral("Summe")).AsInteger();
    return bestaende;
}

KfzSiegelBestaende KfzSiegelBestand(db::Database& db, bool nummernVerwalten)
{
    db::Query q(db, QStringLiteral("SELECT SUM(CASE WHEN IFNULL(Koppeltyp, '') = '' THEN Anzahl END) AS Siegel, "
                                   "SUM(CASE WHEN IFNULL(Koppeltyp, '') <> '' THEN Anzahl END) AS Eingedruckt "
                                   "FROM AUPlaketten WHERE Typ = :typ"));
    q.ParamByName(QStringLiteral("typ")).SetValue(PlakettenTyp::KfzSiegel);
    q.Open();
    const int siegel = q.FieldByName(QStringLiteral("Siegel")).AsInteger();
    const int eingedruckt = q.FieldByName(QStringLiteral("Eingedruckt")).AsInteger();
    if (nummernVerwalten)
        return {siegel, eingedruckt};
    return {siegel + eingedruckt, 0};
}

FeinstaubBestaende FeinstaubBestand(db::Database& db)
{
    db::Query q(db, QStringLiteral("SELECT Typ, SUM(Anzahl) AS Summe FROM AUPlaketten "
                                   "WHERE Typ IN (:rot, :gelb, :gruen) GROUP BY Typ"));
    q.ParamByName(QStringLiteral("rot")).SetValue(PlakettenTyp::FeinstaubRot);
    q.ParamByName(QStringLiteral("gelb")).SetValue(PlakettenTyp::FeinstaubGelb);
    q.ParamByName(QStringLiteral("gruen")).SetValue(PlakettenTyp::FeinstaubGruen);
    q.Open();
    FeinstaubBestaende bestaende;
    for (; !q.Eof(); q.Next()) {
        const QString typ = q.FieldByName(QStringLiteral("Typ")).AsString();
        const int summe = q.FieldByName(QStringLiteral("Summe")).AsInteger();
        if (typ == PlakettenTyp::FeinstaubRot)
            bestaende.rot = summe;
        else if (typ == PlakettenTyp::FeinstaubGelb)
            bestaende.gelb = summe;
        else
            bestaende.gruen = summe;
    }
    return bestaende;
}
