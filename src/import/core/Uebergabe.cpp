/*
 * Turns an import record into an inspection within one transaction: the inspection is created, the
 * log row gets its exit, a seal may be booked as used, and the import row is deleted before the
 * commit. An ImportID of 0 stands for no import row, so logging and deletion are skipped.
 */
#include "import/core/Uebergabe.h"

#include "platform/core/Clock.h"
#include "records/core/AUPruefungDaten.h"
#include "records/core/AUPruefungFelder.h"
#include "records/core/Datensatz.h"
#include "records/core/Fahrzeugarten.h"
#include "records/core/PlakettenArten.h"
#include "records/core/PlakettenJournal.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"

namespace im {

int PruefungUebergeben(db::Database& db, const db::DataSet& Quelle, qint64 ImportID, bool Automatisch,
                       const SiegelOptionen& Siegel)
{
    db::Transaction transaktion(db);
    const int id = PruefungAnlegen(db, Quelle, [](Datensatz& zeile) {
        zeile.setzen(QStringLiteral("ImportVerbuchtDatum"), Clock::heute());
    });
    // Needs the id of the inspection just created, which the log row and the seal booking both
    // refer to.
    LogimAusgangSetzen(db, ImportID, id, Ausgang::Uebergeben);

    const bool kraftrad = (FahrzeugartCode(Quelle.FieldByName(Feld::FahrzeugArt).AsString()) & Fahrzeugtypcode::Krad) != 0;
    // Booked only for automatic handovers of vehicles without the Krad bit, and only when seals
    // are managed without individual numbers.
    if (Automatisch && !kraftrad && Siegel.KfzSiegelVerwalten && Siegel.KfzSiegelFuerAU && !Siegel.KfzSiegelNummernVerwalten)
        PlakettenJournal(db).verbrauchBuchen({.typ = PlakettenTyp::KfzSiegel,
                                              .art = PlakettenArt::Pruefung,
                                              .verwendetVon = id,
                                              .datum = Quelle.FieldByName(Feld::PruefungDatum).AsDate()});

    if (ImportID != 0) {
        db::Query loeschen(db, QStringLiteral("DELETE FROM tarveximp WHERE ID = :ID"));
        loeschen.ParamByName(QStringLiteral("ID")).SetAsInteger(ImportID);
        // Handed over or deleted meanwhile on another workstation: no second inspection.
        if (loeschen.ExecSQL() != 1)
            throw db::Error(QStringLiteral("Der Importdatensatz %1 ist nicht mehr vorhanden; er wurde inzwischen "
                                           "übergeben oder gelöscht.")
                                .arg(ImportID));
    }
    transaktion.commit();
    return id;
}

void LogimAusgangSetzen(db::Database& db, qint64 ImportID, qint64 AUPruefungID, const QString& Art)
{
    if (ImportID == 0)
        return;
    // A deletion yields no inspection, so AUPruefungID is then left out of the statement and its
    // parameter is not set.
    const bool uebergeben = Art != Ausgang::Geloescht;
    // Exactly one log row is updated: those without an exit date sort first, then the lowest
    // rowid. With rows 5 (closed), 7 and 9 (open), row 7 is taken.
    db::Query q(db, QStringLiteral("UPDATE LOGIM SET %1AusgangDatum = :Datum, AusgangZeit = :Zeit, AusgangArt = :Art "
                                   "WHERE rowid = (SELECT rowid FROM LOGIM WHERE TarvexImID = :ImportID "
                                   "ORDER BY AusgangDatum IS NOT NULL, rowid LIMIT 1)")
                        .arg(uebergeben ? QStringLiteral("AUPruefungID = :Pruefung, ") : QString()));
    // Date and time come from one reading, so they cannot fall on different sides of midnight.
    const QDateTime jetzt = Clock::jetzt();
    if (uebergeben)
        q.ParamByName(QStringLiteral("Pruefung")).SetAsString(QString::number(AUPruefungID));
    q.ParamByName(QStringLiteral("Datum")).SetAsDate(jetzt.date());
    q.ParamByName(QStringLiteral("Zeit")).SetValue(jetzt.time());
    q.ParamByName(QStringLiteral("Art")).SetAsString(Art);
    q.ParamByName(QStringLiteral("ImportID")).SetAsInteger(ImportID);
    q.ExecSQL();
}

} // namespace im
