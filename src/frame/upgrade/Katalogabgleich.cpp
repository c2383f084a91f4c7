/*
 * Compares the tables, columns and indexes of a database with the program's catalogue and either
 * lists the differences or removes them. One walk, abgleichen, finds them and hands each to a
 * callback; Luecken passes callbacks that collect text, Ergaenzen passes ones that execute SQL.
 * Since both share the walk, the list names what the repair would act on. The repair changes the
 * database while the walk is running, so a failure midway leaves the earlier changes to the
 * caller's transaction.
 */
#include "frame/upgrade/Katalogabgleich.h"

#include "platform/db/Catalogue.h"
#include "platform/db/Database.h"
#include "platform/db/Schema.h"

#include <algorithm>
#include <functional>

namespace Katalogabgleich {
namespace {

// SQLite ignores case in names, so a column stored as "id_art" satisfies "ID_Art".
bool enthaelt(const QStringList& namen, const QString& name)
{
    return namen.contains(name, Qt::CaseInsensitive);
}

// Whether a stored index has the catalogue's form (a collation only this program knows reads as another form;
// a partial index must hold the same rows).
bool gleicheForm(const db::IndexDef& gespeichert, const db::IndexDef& katalog)
{
    // Joining the fields makes their order count: "Typ;Datum" differs from "Datum;Typ". In the
    // condition and the expression only differences in spacing are ignored.
    return gespeichert.fields.join(QLatin1Char(';')).compare(katalog.fields.join(QLatin1Char(';')), Qt::CaseInsensitive) == 0
        && gespeichert.unique == katalog.unique && gespeichert.descending == katalog.descending
        && gespeichert.caseInsensitive == katalog.caseInsensitive
        && gespeichert.condition.simplified() == katalog.condition.simplified()
        && gespeichert.expression.simplified() == katalog.expression.simplified();
}

// All three callbacks must be set, because abgleichen calls them without testing.
struct Handlungen
{
    std::function<void(const db::TableDef&)> tabelle;
    std::function<void(const db::TableDef&, const db::ColumnDef&)> feld;
    // The index is missing (vorhanden false) or stored in another form.
    std::function<void(const db::TableDef&, const db::IndexDef&, bool vorhanden)> index;
};

// Walks the catalogue and reports each missing table, column and index.
void abgleichen(db::Database& AUDaten, const Handlungen& h)
{
    for (const db::TableDef& t : db::Catalogue::Tabellen()) {
        if (t.inCodes)
            continue;
        if (!AUDaten.TableExists(t.name)) {
            h.tabelle(t);
            // The columns and indexes of a missing table are not reported one by one, so the table
            // callback has to create the complete table.
            continue;
        }
        QStringList felder;
        for (const db::ColumnDef& c : AUDaten.Columns(t.name))
            felder << c.name;
        for (const db::ColumnDef& c : t.columns)
            if (!enthaelt(felder, c.name))
                h.feld(t, c);
        // Read after the column callbacks have run, so an index may use a column added a moment
        // ago. The list is a copy, which the index callback cannot disturb by dropping an entry.
        const QList<db::IndexDef> gespeichert = AUDaten.Indexes(t.name);
        for (const db::IndexDef& i : t.indexes) {
            // Primary keys are not compared; a table whose key differs from the catalogue stays as
            // it is and does not show up as a gap.
            if (i.primary)
                continue;
            const auto da = std::find_if(gespeichert.begin(), gespeichert.end(), [&i](const db::IndexDef& g) {
                return !g.primary && g.name.compare(i.name, Qt::CaseInsensitive) == 0;
            });
            if (da == gespeichert.end())
                h.index(t, i, false);
            else if (!gleicheForm(*da, i))
                h.index(t, i, true);
        }
    }
}

} // namespace

// Only reads, and does not tell a missing index from one of another form.
QStringList Luecken(db::Database& AUDaten)
{
    QStringList luecken;
    abgleichen(AUDaten, {[&](const db::TableDef& t) { luecken << QStringLiteral("Tabelle ") + t.name; },
                         [&](const db::TableDef& t, const db::ColumnDef& c) {
                             luecken << QStringLiteral("Feld ") + t.name + QLatin1Char('.') + c.name;
                         },
                         [&](const db::TableDef& t, const db::IndexDef& i, bool) {
                             luecken << QStringLiteral("Index ") + t.name + QLatin1Char('.') + i.name;
                         }});
    return luecken;
}

void Ergaenzen(db::Database& AUDaten)
{
    const QString main = QStringLiteral("main");
    abgleichen(AUDaten, {[&](const db::TableDef& t) {
                             AUDaten.ExecuteDirect(db::createTableSql(t, t.name, main));
                             // The walk moves on to the next table after this callback, so the
                             // indexes have to be created here.
                             for (const db::IndexDef& i : t.indexes)
                                 if (!i.primary)
                                     AUDaten.ExecuteDirect(db::createIndexSql(i, t.name, main));
                         },
                         [&](const db::TableDef& t, const db::ColumnDef& c) {
                             QString sql = QStringLiteral("ALTER TABLE main.%1 ADD COLUMN %2 %3")
                                               .arg(db::quoteIdentifier(t.name), db::quoteIdentifier(c.name),
                                                    db::sqlTypeName(c.type, c.size));
                             // With a default the existing rows take that value, otherwise they
                             // read NULL.
                             if (c.defaultValue.isValid())
                                 sql += QStringLiteral(" DEFAULT ") + db::sqlLiteral(c.defaultValue);
                             AUDaten.ExecuteDirect(sql);
                         },
                         [&](const db::TableDef& t, const db::IndexDef& i, bool vorhanden) {
                             // The old form occupies the name, so it has to be dropped before the
                             // new one is created.
                             if (vorhanden)
                                 AUDaten.ExecuteDirect(QStringLiteral("DROP INDEX main.%1")
                                                           .arg(db::quoteIdentifier(db::physicalIndexName(t.name, i.name))));
                             AUDaten.ExecuteDirect(db::createIndexSql(i, t.name, main));
                         }});
}

} // namespace Katalogabgleich
