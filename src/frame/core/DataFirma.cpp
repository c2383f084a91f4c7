/*
 * Puts the AU number together from five columns of the company row with the lowest ID.
 */
#include "frame/core/DataFirma.h"

#include "platform/db/Query.h"

#include <QStringList>

QString AUNummerErmitteln(db::Database& datenbank, bool MitStrichen)
{
    db::Query q(datenbank, QStringLiteral("SELECT \"AUNummerBundesland\", \"AUNummerHandwerkskammer\", "
                                          "\"AUNummerKfzInnung\", \"AUNummerBetrieb\", \"AUNummerKennziffer\" "
                                          "FROM \"Firma\" ORDER BY \"ID\" LIMIT 1"));
    q.Open();
    QStringList teile;
    // Without a company row five empty parts are joined, which gives "----" with dashes and an
    // empty text without.
    for (int i = 0; i < 5; ++i)
        teile << (q.IsEmpty() ? QString() : q.Fields(i).AsString());
    return teile.join(MitStrichen ? QStringLiteral("-") : QString());
}
