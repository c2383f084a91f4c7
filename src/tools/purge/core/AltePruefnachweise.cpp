#include "tools/purge/core/AltePruefnachweise.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/db/TableLocks.h"

int AltePruefnachweiseLoeschen(db::Database& AUDaten)
{
    db::TableLocks tabelle(AUDaten.Directory(), QStringLiteral("AUPruefung"));
    tabelle.acquireUse(false);
    db::Transaction transaktion(AUDaten);
    // The number shown is the number this very statement deleted. Only a real date, as the program writes it,
    // counts: a blank, a number or a date in another form that other programs left there keeps its record.
    // The modifier makes the engine compute the day, so that a day the month lacks is no date either.
    db::Query loeschen(AUDaten, QStringLiteral("DELETE FROM AUPruefung WHERE typeof(PruefungDatum) = 'text' "
                                               "AND date(PruefungDatum, '+0 days') = PruefungDatum "
                                               "AND PruefungDatum < :Stichtag"));
    loeschen.ParamByName(QStringLiteral("Stichtag")).SetAsDate(Stichtag);
    const int anzahl = loeschen.ExecSQL();
    transaktion.commit();
    tabelle.releaseUse(false);
    return anzahl;
}

void AUPruefungKomprimieren(db::Database& AUDaten)
{
    try {
        AUDaten.Optimize();
    } catch (const db::Error&) {
        // Another program holds the database; the deletion stands all the same.
    }
}

QString LoeschErgebnis(int Anzahl)
{
    return Anzahl > 0 ? QStringLiteral("Es wurden ") + QString::number(Anzahl) + QStringLiteral(" Prüfnachweise gelöscht.")
                      : QStringLiteral("Es wurden keine Prüfnachweise gelöscht.");
}
