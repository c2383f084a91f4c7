/*
 * Carries a record's values into a new table row. FelderUebernehmen collects them from a data
 * set's current record into a Feldwerte; Zeileneinfuegung builds one INSERT from the table's
 * column list and reuses it for each row. Umwandeln has to come before Einfuegen, which binds what
 * it is given without converting it.
 */
#include "records/core/Feldwerte.h"

#include "platform/db/Database.h"
#include "platform/db/Field.h"

#include <QStringList>

#include <sqlite3.h>

void Feldwerte::setzen(const QString& feld, const QVariant& wert)
{
    // Null and empty text both end as a missing entry, so wert() answers an invalid QVariant for
    // either; a 0 or a single blank stays a value.
    const bool leer = wert.isNull() || (wert.typeId() == QMetaType::QString && wert.toString().isEmpty());
    if (leer)
        m_werte.remove(feld);
    else
        m_werte.insert(feld, wert);
}

Feldwerte FelderUebernehmen(const db::DataSet& quelle)
{
    Feldwerte zeile;
    for (int i = 0; i < quelle.FieldCount(); ++i) {
        const db::Field& feld = quelle.Fields(i);
        if (!feld.Calculated() && feld.FieldName().compare(QStringLiteral("ID"), Qt::CaseInsensitive) != 0)
            zeile.setzen(feld.FieldName(), feld.Value());
    }
    return zeile;
}

Zeileneinfuegung::Zeileneinfuegung(db::Database& db, const QString& tabelle) : m_db(db), m_einfuegen(db)
{
    QStringList namen;
    QStringList parameter;
    for (const db::ColumnDef& spalte : db.Columns(tabelle)) {
        if (spalte.type == db::FieldType::AutoInc)
            continue;
        namen << db::quoteIdentifier(spalte.name);
        // The number is the column's index in m_spalten, taken before the append, so Einfuegen can
        // rebuild the name from its loop index.
        parameter << QStringLiteral(":p%1").arg(m_spalten.size());
        m_spalten << spalte;
    }
    m_einfuegen.SetSQL(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                           .arg(db::quoteIdentifier(tabelle), namen.join(QStringLiteral(", ")),
                                parameter.join(QStringLiteral(", "))));
}

// Compares with regard to case, and answers false for the autoincrement key, which the constructor
// left out.
bool Zeileneinfuegung::HatSpalte(const QString& name) const
{
    for (const db::ColumnDef& spalte : m_spalten)
        if (spalte.name == name)
            return true;
    return false;
}

Feldwerte Zeileneinfuegung::Umwandeln(const Feldwerte& werte) const
{
    Feldwerte ergebnis;
    for (const db::ColumnDef& spalte : m_spalten)
        ergebnis.setzen(spalte.name, db::convertValue(spalte, werte.wert(spalte.name)));
    return ergebnis;
}

qint64 Zeileneinfuegung::Einfuegen(const Feldwerte& spaltenwerte)
{
    // Each parameter is set anew, missing values included; otherwise the reused statement could
    // keep a value of the previous row.
    for (qsizetype i = 0; i < m_spalten.size(); ++i)
        m_einfuegen.ParamByName(QStringLiteral("p%1").arg(i)).SetValue(spaltenwerte.wert(m_spalten[i].name));
    m_einfuegen.ExecSQL();
    return sqlite3_last_insert_rowid(m_db.handle());
}
