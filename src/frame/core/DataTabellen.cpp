#include "frame/core/DataTabellen.h"

#include "platform/db/Catalogue.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Schema.h"
#include "platform/db/Table.h"

void TabellenListe(QStringList& Liste, const QStringList& Endungen)
{
    Liste.clear();
    for (const QString& tabelle : db::Catalogue::TabellenListe()) {
        if (Endungen.isEmpty())
            Liste << tabelle;
        for (const QString& endung : Endungen)
            Liste << tabelle + QLatin1Char('.') + endung;
    }
}

bool TabellenExklusivPruefen(db::Database& datenbank, bool Pruefen)
{
    if (!Pruefen)
        return false;
    const QList<db::DataSet*> datensaetze = datenbank.DataSets();
    for (const db::DataSet* ds : datensaetze) {
        if (ds->State() == db::DataSetState::Edit || ds->State() == db::DataSetState::Insert)
            return true;
    }
    for (db::DataSet* ds : datensaetze)
        ds->Close();
    // An exclusive transaction is granted only while no other connection reads or writes the data folder.
    if (datenbank.InTransaction())
        return true;
    try {
        datenbank.ExecuteDirect(QStringLiteral("BEGIN EXCLUSIVE"));
    } catch (const db::Error&) {
        return true;
    }
    datenbank.Rollback();
    return false;
}

void TabelleOeffnenMitReparatur(db::Table& Tabelle)
{
    try {
        Tabelle.Open();
        return;
    } catch (const db::Error&) {
        Tabelle.Close();
    }
    try {
        db::Database& datenbank = Tabelle.database();
        const QString schema = datenbank.SchemaOf(Tabelle.TableName(), Tabelle.storage());
        datenbank.ExecuteDirect(QStringLiteral("REINDEX ") + db::quoteIdentifier(schema) + QLatin1Char('.')
                                + db::quoteIdentifier(Tabelle.TableName()));
    } catch (const db::Error&) {
    }
    Tabelle.Open();
}
