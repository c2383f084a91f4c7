#include "records/core/PlakettenBestand.h"

#include "platform/db/Query.h"
#include "records/core/PlakettenArten.h"

namespace {

// One sum over the stock index ixBestand: a plain SUM of the rows of one seek, 0 without rows. On a large
// journal grouping or a CASE per row costs more than the sum itself, so every figure is a seek of its own.
QString summe(const QString& typBedingung, const QString& weitere = {})
{
    const QString und = weitere.isEmpty() ? QString() : QStringLiteral(" AND ") + weitere;
    return QStringLiteral("IFNULL((SELECT SUM(Anzahl) FROM AUPlaketten WHERE %1%2), 0)").arg(typBedingung, und);
}

// The rows of the kind given as :typ. Rows without a kind count as inspection stickers; they are summed in
// seeks of their own (NULL and empty) and added.
QString summeJeTyp(const QString& typ, const QString& weitere = {})
{
    QString ausdruck = summe(QStringLiteral("Typ = :typ"), weitere);
    if (typ == PlakettenTyp::Pruefplakette)
        ausdruck += QStringLiteral(" + ") + summe(QStringLiteral("Typ IS NULL"), weitere) + QStringLiteral(" + ") +
                    summe(QStringLiteral("Typ = ''"), weitere);
    return ausdruck;
}

} // namespace

int PlakettenBestand(db::Database& db, const QString& typ)
{
    db::Query q(db, QStringLiteral("SELECT ") + summeJeTyp(typ) + QStringLiteral(" AS Summe"));
    q.ParamByName(QStringLiteral("typ")).SetValue(typ);
    q.Open();
    return q.FieldByName(QStringLiteral("Summe")).AsInteger();
}

int PlakettenBestandImJahr(db::Database& db, const QString& typ, int jahr)
{
    db::Query q(db, QStringLiteral("SELECT ") + summeJeTyp(typ, QStringLiteral("PlakettenJahr = :jahr"))
                        + QStringLiteral(" AS Summe"));
    q.ParamByName(QStringLiteral("typ")).SetValue(typ);
    q.ParamByName(QStringLiteral("jahr")).SetValue(jahr);
    q.Open();
    return q.FieldByName(QStringLiteral("Summe")).AsInteger();
}

std::array<int, BestandsFenster::Jahre> PlakettenBestandJeJahr(db::Database& db, const QString& typ,
                                                                const BestandsFenster& fenster)
{
    const auto jahre = fenster.jahre();
    QStringList spalten;
    for (int i = 0; i < BestandsFenster::Jahre; ++i)
        spalten << summeJeTyp(typ, QStringLiteral("PlakettenJahr = :jahr%1").arg(i));
    db::Query q(db, QStringLiteral("SELECT ") + spalten.join(QStringLiteral(", ")));
    q.ParamByName(QStringLiteral("typ")).SetValue(typ);
    for (int i = 0; i < BestandsFenster::Jahre; ++i)
        q.ParamByName(QStringLiteral("jahr%1").arg(i)).SetValue(jahre[i]);
    q.Open();
    std::array<int, BestandsFenster::Jahre> bestaende{};
    for (int i = 0; i < BestandsFenster::Jahre; ++i)
        bestaende[i] = q.Fields(i).AsInteger();
    return bestaende;
}

KfzSiegelBestaende KfzSiegelBestand(db::Database& db, bool nummernVerwalten)
{
    // The coupled rows carry no year; split by year, their coupling is a range of the index, not a filter
    // over every seal row.
    const QString typ = QStringLiteral("Typ = :typ");
    db::Query q(db, QStringLiteral("SELECT ") + summe(typ) + QStringLiteral(" AS Gesamt, ") +
                        summe(typ, QStringLiteral("PlakettenJahr IS NULL AND Koppeltyp > ''")) + QStringLiteral(" + ") +
                        summe(typ, QStringLiteral("PlakettenJahr IS NOT NULL AND Koppeltyp > ''")) +
                        QStringLiteral(" AS Eingedruckt"));
    q.ParamByName(QStringLiteral("typ")).SetValue(PlakettenTyp::KfzSiegel);
    q.Open();
    const int gesamt = q.FieldByName(QStringLiteral("Gesamt")).AsInteger();
    const int eingedruckt = q.FieldByName(QStringLiteral("Eingedruckt")).AsInteger();
    if (nummernVerwalten)
        return {gesamt - eingedruckt, eingedruckt};
    return {gesamt, 0};
}

FeinstaubBestaende FeinstaubBestand(db::Database& db)
{
    db::Query q(db, QStringLiteral("SELECT ") + summe(QStringLiteral("Typ = :rot")) + QStringLiteral(" AS Rot, ") +
                        summe(QStringLiteral("Typ = :gelb")) + QStringLiteral(" AS Gelb, ") +
                        summe(QStringLiteral("Typ = :gruen")) + QStringLiteral(" AS Gruen"));
    q.ParamByName(QStringLiteral("rot")).SetValue(PlakettenTyp::FeinstaubRot);
    q.ParamByName(QStringLiteral("gelb")).SetValue(PlakettenTyp::FeinstaubGelb);
    q.ParamByName(QStringLiteral("gruen")).SetValue(PlakettenTyp::FeinstaubGruen);
    q.Open();
    return {q.FieldByName(QStringLiteral("Rot")).AsInteger(), q.FieldByName(QStringLiteral("Gelb")).AsInteger(),
            q.FieldByName(QStringLiteral("Gruen")).AsInteger()};
}
