/*
 * Supplies the program's table names and uses them to test for exclusive use; the actual work lies
 * with the catalogue, database and table classes.
 */
#include "frame/core/DataTabellen.h"

#include "platform/db/Catalogue.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Table.h"

void TabellenListe(QStringList& Liste, const QStringList& Endungen)
{
    Liste.clear();
    for (const QString& tabelle : db::Catalogue::TabellenListe()) {
        if (Endungen.isEmpty())
            Liste << tabelle;
        // The extensions vary fastest: with DAT and IDX each table gives two neighbouring entries,
        // .DAT and then .IDX.
        for (const QString& endung : Endungen)
            Liste << tabelle + QLatin1Char('.') + endung;
    }
}

bool TabellenExklusivPruefen(db::Database& datenbank, bool Pruefen)
{
    if (!Pruefen)
        return false;
    try {
        datenbank.CloseDataSets();
        return !datenbank.TableInUse(db::Catalogue::TabellenListe()).isEmpty();
    } catch (const db::Error&) {
        return true;
    }
}

void TabelleOeffnenMitReparatur(db::Table& Tabelle)
{
    Tabelle.OpenWithRepair();
}
