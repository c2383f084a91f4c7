/*
 * Changes column types or the primary key of an SQLite table by copying it into a new table that
 * then takes over its name. Both public functions first look up the stored table name, edit a copy
 * of the column list and hand it to umbauen, which does the work. Indexes and the key counter are
 * read beforehand, because dropping the old table deletes them.
 */
#include "frame/upgrade/Tabellenumbau.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Statement.h"

#include <sqlite3.h>

namespace Tabellenumbau {
namespace {

// A NULL column yields an empty string.
QString text(const db::Statement& s, int spalte)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s.handle(), spalte)));
}

// The table's name as stored (the programs spell table names in varying case).
QString gespeicherterName(db::Database& AUDaten, const QString& tabelle)
{
    // The later lookups in sqlite_master and sqlite_sequence compare with a plain =, which
    // respects case, so they need exactly this spelling.
    db::Statement s(AUDaten.handle(),
                    QStringLiteral("SELECT name FROM main.sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE"));
    s.bind(1, tabelle);
    if (!s.step())
        throw db::Error(QStringLiteral("Die Tabelle %1 existiert nicht.").arg(tabelle));
    return text(s, 0);
}

QStringList indexAnweisungen(db::Database& AUDaten, const QString& tabelle)
{
    // Indexes that SQLite creates itself for a key have no SQL text and cannot be recreated by a
    // statement.
    db::Statement s(AUDaten.handle(),
                    QStringLiteral("SELECT sql FROM main.sqlite_master WHERE type = 'index' AND tbl_name = ? AND sql IS NOT NULL"));
    s.bind(1, tabelle);
    QStringList liste;
    while (s.step())
        liste << text(s, 0);
    return liste;
}

// SQLite creates this table with the first AUTOINCREMENT table; querying it earlier would be an
// error.
bool hatZaehlerTabelle(db::Database& AUDaten)
{
    db::Statement s(AUDaten.handle(), QStringLiteral("SELECT 1 FROM main.sqlite_master WHERE name = 'sqlite_sequence'"));
    return s.step();
}

qint64 zaehler(db::Database& AUDaten, const QString& tabelle)
{
    if (!hatZaehlerTabelle(AUDaten))
        return 0;
    db::Statement s(AUDaten.handle(), QStringLiteral("SELECT seq FROM main.sqlite_sequence WHERE name = ?"));
    s.bind(1, tabelle);
    return s.step() ? sqlite3_column_int64(s.handle(), 0) : 0;
}

// Only ever raises the counter. If it stood at 120 and the highest copied key is 97, the next key
// is 121, and the deleted numbers 98 to 120 are not given out again.
void zaehlerWiederherstellen(db::Database& AUDaten, const QString& tabelle, qint64 wert)
{
    if (wert <= 0 || !hatZaehlerTabelle(AUDaten))
        return;
    db::Statement s(AUDaten.handle(), QStringLiteral("UPDATE main.sqlite_sequence SET seq = max(seq, ?) WHERE name = ?"));
    s.bind(1, wert);
    s.bind(2, tabelle);
    s.execute();
}

// Empty means that the table has no key. A key of several columns is refused, as umbauen can set
// just one.
QString schluesselVon(db::Database& AUDaten, const QString& tabelle)
{
    for (const db::IndexDef& i : AUDaten.Indexes(tabelle)) {
        if (!i.primary)
            continue;
        if (i.fields.size() != 1)
            throw db::Error(QStringLiteral("Die Tabelle %1 kann nicht umgebaut werden.").arg(tabelle));
        return i.fields.first();
    }
    return QString();
}

void umbauen(db::Database& AUDaten, const QString& tabelle, const QList<db::ColumnDef>& spalten, const QString& schluessel)
{
    db::TableDef neu;
    neu.name = tabelle;
    neu.columns = spalten;
    // An integer key column is the row number itself and is copied with the other columns; in
    // every other case rowid is copied explicitly.
    bool zeilennummerImSchluessel = false;
    if (!schluessel.isEmpty()) {
        db::IndexDef pk;
        pk.fields = {schluessel};
        pk.primary = true;
        neu.indexes = {pk};
        for (const db::ColumnDef& c : spalten)
            if (c.name.compare(schluessel, Qt::CaseInsensitive) == 0)
                zeilennummerImSchluessel = c.type == db::FieldType::Integer || c.type == db::FieldType::AutoInc;
    }

    // Has to happen before DROP TABLE, which removes the indexes and the counter's entry.
    const QStringList indexe = indexAnweisungen(AUDaten, tabelle);
    const qint64 alterZaehler = zaehler(AUDaten, tabelle);
    const QString zwischenname = tabelle + QStringLiteral("_umbau");

    QStringList namen;
    for (const db::ColumnDef& c : spalten)
        namen << db::quoteIdentifier(c.name);
    if (!zeilennummerImSchluessel)
        namen.prepend(QStringLiteral("rowid"));
    const QString liste = namen.join(QStringLiteral(", "));
    // Rows with a key come first, so that rows without one get new keys above every existing key.
    const QString reihenfolge = zeilennummerImSchluessel
        ? QStringLiteral("%1 IS NULL, rowid").arg(db::quoteIdentifier(schluessel))
        : QStringLiteral("rowid");

    AUDaten.ExecuteDirect(db::createTableSql(neu, zwischenname, QStringLiteral("main")));
    // With the keys 5, NULL and 9 the order is 5, 9, NULL, and the last row receives 10. In stored
    // order it would receive 6, which could collide with a key still to come.
    AUDaten.ExecuteDirect(QStringLiteral("INSERT INTO main.%1 (%2) SELECT %2 FROM main.%3 ORDER BY %4")
                              .arg(db::quoteIdentifier(zwischenname), liste, db::quoteIdentifier(tabelle), reihenfolge));
    AUDaten.ExecuteDirect(QStringLiteral("DROP TABLE main.%1").arg(db::quoteIdentifier(tabelle)));
    AUDaten.ExecuteDirect(QStringLiteral("ALTER TABLE main.%1 RENAME TO %2")
                              .arg(db::quoteIdentifier(zwischenname), db::quoteIdentifier(tabelle)));
    // The saved statements name the table by its original name, and their index names are free
    // only after the drop.
    for (const QString& sql : indexe)
        AUDaten.ExecuteDirect(sql);
    // Must follow the rename, because the entry is looked up under the final name.
    zaehlerWiederherstellen(AUDaten, tabelle, alterZaehler);
}

// Returns a reference into the caller's list, so changing the result changes the list.
db::ColumnDef& spalteVon(QList<db::ColumnDef>& spalten, const QString& name, const QString& tabelle)
{
    for (db::ColumnDef& c : spalten)
        if (c.name.compare(name, Qt::CaseInsensitive) == 0)
            return c;
    throw db::Error(QStringLiteral("Das Feld %1 der Tabelle %2 existiert nicht.").arg(name, tabelle));
}

} // namespace

void SpaltenUmdefinieren(db::Database& AUDaten, const QString& tabelle, const QList<db::ColumnDef>& spalten)
{
    const QString name = gespeicherterName(AUDaten, tabelle);
    QList<db::ColumnDef> neu = AUDaten.Columns(name);
    for (const db::ColumnDef& s : spalten) {
        db::ColumnDef& c = spalteVon(neu, s.name, name);
        // Only type and width are replaced; everything else in the definition stays as stored.
        c.type = s.type;
        c.size = s.size;
    }
    umbauen(AUDaten, name, neu, schluesselVon(AUDaten, name));
}

void PrimaerschluesselSetzen(db::Database& AUDaten, const QString& tabelle, const QString& spalte)
{
    const QString name = gespeicherterName(AUDaten, tabelle);
    // A column that already is the key is left alone, whatever its type.
    if (schluesselVon(AUDaten, name).compare(spalte, Qt::CaseInsensitive) == 0)
        return;
    QList<db::ColumnDef> neu = AUDaten.Columns(name);
    db::ColumnDef& c = spalteVon(neu, spalte, name);
    c.type = db::FieldType::AutoInc;
    c.size = 0;
    umbauen(AUDaten, name, neu, c.name);
}

} // namespace Tabellenumbau
