#include "records/core/PlakettenBestand.h"

#include "platform/db/Query.h"
#include "records/core/PlakettenArten.h"

int PlakettenBestand(db::Database& db, const QString& typ)
{
    db::Query q(db, QStringLiteral("SELECT SUM(Anzahl) AS Summe FROM AUPlaketten WHERE Typ = :typ"));
    q.ParamByName(QStringLiteral("typ")).SetValue(typ);
    q.Open();
    return q.FieldByName(QStringLiteral("Summe")).AsInteger();
}

std::array<int, BestandsFenster::Jahre> PlakettenBestandJeJahr(db::Database& db, const QString& typ,
                                                                const BestandsFenster& fenster)
{
    const auto jahre = fenster.jahre();
    db::Query q(db, QStringLiteral("SELECT PlakettenJahr, SUM(Anzahl) AS Summe FROM AUPlaketten "
                                   "WHERE Typ = :typ AND PlakettenJahr BETWEEN :von AND :bis "
                                   "GROUP BY PlakettenJahr"));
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
