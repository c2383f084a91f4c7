#include "frame/upgrade/Katalogabgleich.h"

#include "platform/db/Catalogue.h"
#include "platform/db/Database.h"

#include <functional>

namespace Katalogabgleich {
namespace {

QString vorgabe(const QVariant& wert)
{
    if (wert.typeId() == QMetaType::Bool)
        return wert.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    if (wert.typeId() == QMetaType::QString)
        return QLatin1Char('\'') + wert.toString().replace(QLatin1Char('\''), QLatin1String("''")) + QLatin1Char('\'');
    return wert.toString();
}

bool enthaelt(const QStringList& namen, const QString& name)
{
    return namen.contains(name, Qt::CaseInsensitive);
}

struct Handlungen
{
    std::function<void(const db::TableDef&)> tabelle;
    std::function<void(const db::TableDef&, const db::ColumnDef&)> feld;
    std::function<void(const db::TableDef&, const db::IndexDef&)> index;
};

// Walks the catalogue and reports each missing table, column and index.
void abgleichen(db::Database& AUDaten, const Handlungen& h)
{
    for (const db::TableDef& t : db::Catalogue::Tabellen()) {
        if (t.inCodes)
            continue;
        if (!AUDaten.TableExists(t.name)) {
            h.tabelle(t);
            continue;
        }
        QStringList felder;
        for (const db::ColumnDef& c : AUDaten.Columns(t.name))
            felder << c.name;
        for (const db::ColumnDef& c : t.columns)
            if (!enthaelt(felder, c.name))
                h.feld(t, c);
        QStringList indexe;
        for (const db::IndexDef& i : AUDaten.Indexes(t.name))
            indexe << i.name;
        for (const db::IndexDef& i : t.indexes)
            if (!i.primary && !enthaelt(indexe, i.name))
                h.index(t, i);
    }
}

} // namespace

QStringList Luecken(db::Database& AUDaten)
{
    QStringList luecken;
    abgleichen(AUDaten, {[&](const db::TableDef& t) { luecken << QStringLiteral("Tabelle ") + t.name; },
                         [&](const db::TableDef& t, const db::ColumnDef& c) {
                             luecken << QStringLiteral("Feld ") + t.name + QLatin1Char('.') + c.name;
                         },
                         [&](const db::TableDef& t, const db::IndexDef& i) {
                             luecken << QStringLiteral("Index ") + t.name + QLatin1Char('.') + i.name;
                         }});
    return luecken;
}

void Ergaenzen(db::Database& AUDaten)
{
    const QString main = QStringLiteral("main");
    abgleichen(AUDaten, {[&](const db::TableDef& t) {
                             AUDaten.ExecuteDirect(db::createTableSql(t, t.name, main));
                             for (const db::IndexDef& i : t.indexes)
                                 if (!i.primary)
                                     AUDaten.ExecuteDirect(db::createIndexSql(i, t.name, main));
                         },
                         [&](const db::TableDef& t, const db::ColumnDef& c) {
                             QString sql = QStringLiteral("ALTER TABLE main.%1 ADD COLUMN %2 %3")
                                               .arg(db::quoteIdentifier(t.name), db::quoteIdentifier(c.name),
                                                    db::sqlTypeName(c.type, c.size));
                             if (c.defaultValue.isValid())
                                 sql += QStringLiteral(" DEFAULT ") + vorgabe(c.defaultValue);
                             AUDaten.ExecuteDirect(sql);
                         },
                         [&](const db::TableDef& t, const db::IndexDef& i) {
                             AUDaten.ExecuteDirect(db::createIndexSql(i, t.name, main));
                         }});
}

} // namespace Katalogabgleich
