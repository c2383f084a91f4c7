#include "records/core/Feldwerte.h"

#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"

#include <QStringList>

#include <sqlite3.h>

void Feldwerte::setzen(const QString& feld, const QVariant& wert)
{
    const bool leer = wert.isNull() || (wert.typeId() == QMetaType::QString && wert.toString().isEmpty());
    if (leer)
        m_werte.remove(feld);
    else
        m_werte.insert(feld, wert);
}

QVariantMap Feldwerte::Spaltenwerte(const QList<db::ColumnDef>& spalten) const
{
    QVariantMap werte;
    for (const db::ColumnDef& spalte : spalten) {
        if (spalte.type == db::FieldType::AutoInc)
            continue;
        const QVariant wert = db::convertValue(spalte, m_werte.value(spalte.name));
        if (!wert.isNull())
            werte.insert(spalte.name, wert);
    }
    return werte;
}

qint64 ZeileEinfuegen(db::Database& db, const QString& tabelle, const QVariantMap& spaltenwerte)
{
    QStringList namen;
    QStringList parameter;
    for (auto it = spaltenwerte.begin(); it != spaltenwerte.end(); ++it) {
        namen << db::quoteIdentifier(it.key());
        parameter << QStringLiteral(":p%1").arg(parameter.size());
    }
    db::Query einfuegen(db, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                .arg(db::quoteIdentifier(tabelle), namen.join(QStringLiteral(", ")),
                                     parameter.join(QStringLiteral(", "))));
    int i = 0;
    for (const QVariant& wert : spaltenwerte)
        einfuegen.ParamByName(QStringLiteral("p%1").arg(i++)).SetValue(wert);
    einfuegen.ExecSQL();
    return sqlite3_last_insert_rowid(db.handle());
}
