/*
 * Writes the kind condition as SQL text and binds its values separately. TypenBinden needs the
 * same list as TypBedingung, because the parameter names come from the positions.
 */
#include "records/core/Journalauswahl.h"

#include "records/core/PlakettenArten.h"

#include "platform/db/Query.h"

#include <QDate>

QString TypBedingung(const QStringList& typen, const QString& spalte)
{
    QStringList namen;
    for (int i = 0; i < typen.size(); ++i)
        namen << QStringLiteral(":typ%1").arg(i);
    const QString bedingung = QStringLiteral("%1 IN (%2)").arg(spalte, namen.join(QStringLiteral(", ")));
    // The outer brackets keep the OR terms together when the caller appends "AND ...".
    if (!typen.contains(PlakettenTyp::Pruefplakette))
        return bedingung;
    // Each term on its own, so that SQLite reads every kind through the journal's index on the kind.
    return QStringLiteral("(%1 OR %2 = '' OR %2 IS NULL)").arg(bedingung, spalte);
}

void TypenBinden(db::Query& q, const QStringList& typen)
{
    for (int i = 0; i < typen.size(); ++i)
        q.ParamByName(QStringLiteral("typ%1").arg(i)).SetValue(typen[i]);
}

void JahrBinden(db::Query& q, int jahr)
{
    q.ParamByName(QStringLiteral("anfang")).SetValue(QDate(jahr, 1, 1));
    // The end is exclusive: for 2024 the range runs up to, but not including, 1 January 2025.
    q.ParamByName(QStringLiteral("ende")).SetValue(QDate(jahr + 1, 1, 1));
}
