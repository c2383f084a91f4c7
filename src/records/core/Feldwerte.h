#pragma once

#include "records/core/Datensatz.h"

#include "platform/db/Schema.h"

#include <QList>
#include <QVariantHash>
#include <QVariantMap>

namespace db {
class Database;
}

// The fields of a record as plain values by name, before they are stored; a field without a value is empty.
class Feldwerte : public Datensatz
{
public:
    QVariant wert(const QString& feld) const override { return m_werte.value(feld); }
    void setzen(const QString& feld, const QVariant& wert) override;

    // The values as the columns of those names take them (texts cut to their width; an autoincrement key
    // and empty values left out). Throws db::Error, as the field would, for a value a column refuses.
    QVariantMap Spaltenwerte(const QList<db::ColumnDef>& spalten) const;

private:
    QVariantHash m_werte;
};

// Inserts a row with these column values and answers its row id (the autoincrement key). Database errors are
// thrown.
qint64 ZeileEinfuegen(db::Database& db, const QString& tabelle, const QVariantMap& spaltenwerte);
