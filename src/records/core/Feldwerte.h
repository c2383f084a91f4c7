#pragma once

#include "records/core/Datensatz.h"

#include "platform/db/Query.h"
#include "platform/db/Schema.h"

#include <QList>
#include <QVariantHash>

// The fields of a record as plain values by name, before they are stored; a field without a value is empty.
class Feldwerte : public Datensatz
{
public:
    QVariant wert(const QString& feld) const override { return m_werte.value(feld); }
    void setzen(const QString& feld, const QVariant& wert) override;

private:
    QVariantHash m_werte;
};

// The fields of a data set's current record that a new row takes over: all but the calculated ones and the
// key `ID`.
Feldwerte FelderUebernehmen(const db::DataSet& quelle);

// New rows of one table from field values, the statement prepared once for every row. The columns are the
// table's as the database holds them, without its autoincrement key.
class Zeileneinfuegung
{
public:
    Zeileneinfuegung(db::Database& db, const QString& tabelle);

    bool HatSpalte(const QString& name) const;
    // The values of the table's columns as the columns take them (texts cut to their width). Throws
    // db::Error, as the field would, for a value a column refuses.
    Feldwerte Umwandeln(const Feldwerte& werte) const;
    // Inserts converted values and answers the new row's id. Database errors are thrown.
    qint64 Einfuegen(const Feldwerte& spaltenwerte);

private:
    db::Database& m_db;
    QList<db::ColumnDef> m_spalten;
    db::Query m_einfuegen;
};
