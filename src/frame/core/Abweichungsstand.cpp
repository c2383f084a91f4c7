/*
 * Answers two yes-or-no questions about open deviations with queries that fetch at most one row.
 * AbweichungenOffen asks for due dates first and then looks at the last audit, whose state can
 * overrule that first answer.
 */
#include "frame/core/Abweichungsstand.h"

#include "platform/db/Query.h"

namespace {

// IS NOT 1 is true for NULL too, whereas <> 1 would yield NULL and drop the row.
const char* const Offen = " wahr(\"MangelBehoben\") IS NOT 1 AND wahr(\"PruefpunktErfüllt\") IS NOT 1";

bool hatZeilen(db::Query& abfrage)
{
    abfrage.Open();
    const bool zeilen = !abfrage.IsEmpty();
    abfrage.Close();
    return zeilen;
}

} // namespace

bool FaelligeAbweichungVorhanden(db::Database& datenbank, const QDate& heute)
{
    // A comparison with NULL is not true, so an answer without a re-check date is never due.
    db::Query faellig(datenbank, QStringLiteral("SELECT \"ID\" FROM \"AURevisionAntworten\" WHERE "
                                                "\"NachpruefungDatum\" <= :Heute AND")
                                     + QString::fromUtf8(Offen) + QStringLiteral(" LIMIT 1"));
    faellig.ParamByName(QStringLiteral("Heute")).SetAsDate(heute);
    return hatZeilen(faellig);
}

bool AbweichungenOffen(db::Database& datenbank, const QDate& heute)
{
    const bool offen = FaelligeAbweichungVorhanden(datenbank, heute);

    // The audit with the highest ID counts as the last one.
    db::Query letzte(datenbank, QStringLiteral("SELECT \"ID\", \"Abgeschlossen\" FROM \"AURevision\" "
                                               "ORDER BY \"ID\" DESC LIMIT 1"));
    letzte.Open();
    if (letzte.IsEmpty())
        return offen;
    if (!letzte.FieldByName(QStringLiteral("Abgeschlossen")).AsBoolean())
        return false;
    db::Query antworten(datenbank, QStringLiteral("SELECT \"ID\" FROM \"AURevisionAntworten\" WHERE "
                                                  "\"RevisionID\" = :ID AND")
                                       + QString::fromUtf8(Offen) + QStringLiteral(" LIMIT 1"));
    antworten.ParamByName(QStringLiteral("ID")).SetAsInteger(letzte.FieldByName(QStringLiteral("ID")).AsInteger());
    // The second query is opened only when nothing is due.
    return offen || hatZeilen(antworten);
}
