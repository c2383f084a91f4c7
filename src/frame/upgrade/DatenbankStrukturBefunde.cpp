/*
 * Examines a data folder's tables and reports as flags what is out of date in them, and builds the
 * SQL texts that add columns and write plates in upper case. Those statements are returned, not
 * run; the checks themselves only read. TabellenPruefen and GeraetePruefen look at columns, widths
 * and indexes through the caller's opener, while DatenPruefen also searches rows and sorts errors
 * into reported, ignored and thrown ones. Findings C1 to C10 are tested one by one, so that one
 * failed query does not hide the others.
 */
#include "frame/upgrade/DatenbankStrukturBefunde.h"

#include "platform/db/Catalogue.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"

namespace Strukturpruefung {
namespace {

const QString OttoAlt = QStringLiteral("Otto ohne Kat/U-Kat");

bool hatSpalte(const db::Table& t, const QString& name)
{
    return t.FindField(name) != nullptr;
}

// The primary key is passed over, so only a secondary index can satisfy the name.
bool hatIndexNamens(const QList<db::IndexDef>& indexe, const QString& name)
{
    for (const db::IndexDef& i : indexe)
        if (!i.primary && i.name.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Any name will do, and the primary key counts too, but the order of the fields matters: an index
// on Datum;Typ does not satisfy "Typ;Datum".
bool hatIndexAuf(const QList<db::IndexDef>& indexe, const QString& felder)
{
    for (const db::IndexDef& i : indexe)
        if (i.fields.join(QLatin1Char(';')).compare(felder, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// True when the query finds at least one row.
bool findet(db::Database& AUDaten, const QString& sql, const QVariantMap& parameter = {})
{
    db::Query q(AUDaten, sql);
    // Values are bound by name and never become part of the SQL text.
    for (auto it = parameter.constBegin(); it != parameter.constEnd(); ++it)
        q.ParamByName(it.key()).SetValue(it.value());
    q.Open();
    return !q.IsEmpty();
}

// Whether AUPruefung has a record that meets the condition of one of its partial indexes: through that index,
// without reading the other records, where the data folder has it in this form (a folder the upgrade has not
// brought up to date yet is searched record by record).
bool pruefungFindet(db::Database& AUDaten, const QString& index, const QString& bedingung)
{
    const QString tabelle = QStringLiteral("AUPruefung");
    QString von = tabelle;
    // INDEXED BY makes a statement fail when the index is missing or cannot serve the query, so it
    // is added only when an index of that name with the same condition exists. simplified() evens
    // out differences in white space. Otherwise von stays the bare table name and the query still
    // gives the right answer, only more slowly.
    for (const db::IndexDef& i : AUDaten.Indexes(tabelle))
        if (i.name.compare(index, Qt::CaseInsensitive) == 0 && i.condition.simplified() == bedingung.simplified())
            von += QStringLiteral(" INDEXED BY ") + db::quoteIdentifier(db::physicalIndexName(tabelle, index));
    return findet(AUDaten, QStringLiteral("SELECT 1 FROM %1 WHERE %2 LIMIT 1").arg(von, bedingung));
}

// Goes by the name first: an index called Sortierung is out of date only with exactly the fields
// ImportDatum;ImportZeit, and other field lists pass as current. Without such an index the answer
// is true.
bool sortierungVeraltet(db::Database& AUDaten)
{
    for (const db::IndexDef& i : AUDaten.Indexes(QStringLiteral("tarveximp")))
        if (!i.primary && i.name.compare(QLatin1String("Sortierung"), Qt::CaseInsensitive) == 0)
            return i.fields.join(QLatin1Char(';')).compare(QLatin1String("ImportDatum;ImportZeit"), Qt::CaseInsensitive) == 0;
    return true;
}

QString ergaenzung(const QString& tabelle, const QString& spalte, const QString& typ)
{
    // The names go in unquoted, so they must be plain identifiers like the literals used below.
    return QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3").arg(tabelle, spalte, typ);
}

} // namespace

// The text comes from the catalogue because pruefungFindet compares it with the condition stored
// in the index; a differently worded condition would lose the use of the index.
QString SichtpruefungFehltBedingung()
{
    return db::Catalogue::SichtpruefungFehlt();
}

QString KeinMangelFehltBedingung()
{
    return db::Catalogue::KeinMangelFehlt();
}

// One table object is used for three tables in turn, closed before it takes the next name. An
// error from the opener is not caught here and ends the check.
Tabellenbefunde TabellenPruefen(db::Database& AUDaten, const TabellenOeffner& oeffnen)
{
    Tabellenbefunde b;
    db::Table t(AUDaten, QStringLiteral("AUPruefung"));
    oeffnen(t);
    b.A1 = t.FieldByName(QStringLiteral("FahrzeugArt")).Size() != 40;
    t.Close();

    t.SetTableName(QStringLiteral("Personal"));
    oeffnen(t);
    b.A2 = !hatSpalte(t, QStringLiteral("ASU"));
    t.Close();

    t.SetTableName(QStringLiteral("AUPlaketten"));
    oeffnen(t);
    const QList<db::IndexDef> indexe = t.IndexDefs();
    b.A3 = !hatSpalte(t, QStringLiteral("Typ"));
    // A4 goes by the index name alone, A5 to A7 by the fields alone, so one index can settle two
    // of them: ixTyp2 on Typ;Datum clears both A4 and A5.
    b.A4 = !hatIndexNamens(indexe, QStringLiteral("ixTyp2"));
    b.A5 = !hatIndexAuf(indexe, QStringLiteral("Typ;Datum"));
    b.A6 = !hatIndexAuf(indexe, QStringLiteral("PlakettenJahr;Datum"));
    b.A7 = !hatIndexAuf(indexe, QStringLiteral("Art;Datum"));
    return b;
}

Geraetebefunde GeraetePruefen(db::Database& AUDaten, const TabellenOeffner& oeffnen)
{
    Geraetebefunde b;
    db::Table t(AUDaten, QStringLiteral("Geraete"));
    oeffnen(t);
    b.B1 = !hatSpalte(t, QStringLiteral("id_art"));
    b.B2 = !hatSpalte(t, QStringLiteral("au_geraet"));
    return b;
}

Datenbefunde DatenPruefen(db::Database& AUDaten, bool ohneTypSpalte, QString& fehler)
{
    Datenbefunde b;
    // A failed test leaves its flag off; only the first failure is reported.
    // A fault of the file itself is no finding: it goes to the caller.
    const auto pruefe = [&fehler](bool& flag, const std::function<bool()>& test) {
        try {
            // When the test throws, the assignment does not happen and the flag keeps its initial
            // false.
            flag = test();
        } catch (const db::Error& e) {
            // Rethrown so that a damaged file does not pass for a finding that is merely absent.
            if (e.fileFault() != db::FileFault::None)
                throw;
            if (fehler.isEmpty())
                fehler = e.message();
        }
    };
    // For tests on the import store: unlike pruefe it leaves fehler untouched, so an ordinary
    // error there means false and is not reported.
    const auto ohneFehler = [](const std::function<bool()>& test) {
        try {
            return test();
        } catch (const db::Error& e) {
            if (e.fileFault() != db::FileFault::None)
                throw;
            return false;
        }
    };
    // Reads the column definitions without opening the table. An empty list also counts as a
    // missing column.
    const auto fehltSpalte = [&AUDaten](const QString& tabelle, const QString& spalte) {
        for (const db::ColumnDef& c : AUDaten.Columns(tabelle))
            if (c.name.compare(spalte, Qt::CaseInsensitive) == 0)
                return false;
        return true;
    };

    // The queries for C1 name the column Typ and would fail without it; C1 then stays false.
    if (!ohneTypSpalte)
        pruefe(b.C1, [&] {
            // Two searches along the index on Typ and PlakettenJahr, where one condition with OR reads every seal.
            const QVariantMap typ{{QStringLiteral("Typ"), QStringLiteral("NS")}};
            // NULL < 2010 is not true in SQL, so seals without a year need a search of their own.
            // A year of 2009 is found, 2010 is not; the second search runs only when the first
            // finds nothing.
            return findet(AUDaten, QStringLiteral("SELECT 1 FROM AUPlaketten WHERE Typ = :Typ AND PlakettenJahr IS NULL LIMIT 1"), typ)
                || findet(AUDaten, QStringLiteral("SELECT 1 FROM AUPlaketten WHERE Typ = :Typ AND PlakettenJahr < 2010 LIMIT 1"), typ);
        });
    pruefe(b.C2, [&] {
        return findet(AUDaten, QStringLiteral("SELECT 1 FROM AUPruefung WHERE FahrzeugArt = :Art LIMIT 1"),
                      {{QStringLiteral("Art"), OttoAlt}});
    });
    b.C3 = ohneFehler([&] {
        return findet(AUDaten, QStringLiteral("SELECT 1 FROM tarveximp WHERE FahrzeugArt = :Art LIMIT 1"),
                      {{QStringLiteral("Art"), OttoAlt}});
    });
    pruefe(b.C4, [&] {
        // The index name and the catalogue's condition belong together; if either differs from the
        // data folder, the search falls back to reading the records.
        return pruefungFindet(AUDaten, QStringLiteral("OhnePlakettenjahr"), db::Catalogue::KradOhnePlakettenjahr());
    });
    b.C5 = ohneFehler([&] { return sortierungVeraltet(AUDaten); });
    pruefe(b.C6, [&] { return pruefungFindet(AUDaten, QStringLiteral("OhneSichtpruefung"), SichtpruefungFehltBedingung()); });
    pruefe(b.C7, [&] { return pruefungFindet(AUDaten, QStringLiteral("OhneMangelangabe"), KeinMangelFehltBedingung()); });
    pruefe(b.C8, [&] { return fehltSpalte(QStringLiteral("AUSiegelNummern"), QStringLiteral("koppeltyp")); });
    pruefe(b.C9, [&] { return fehltSpalte(QStringLiteral("AUPlaketten"), QStringLiteral("koppeltyp")); });
    pruefe(b.C10, [&] { return fehltSpalte(QStringLiteral("AUPlaketten"), QStringLiteral("Koppelverweis")); });
    return b;
}

// Opens the tables directly, without the repairing opener, so an error goes straight to the
// caller. Up to six statements result, those for AUPruefung first; a folder that has the columns
// gives an empty list.
Zusatzanweisungen ZusatzanweisungenSammeln(db::Database& AUDaten)
{
    Zusatzanweisungen liste;
    for (const QString& tabelle : {QStringLiteral("AUPruefung"), QStringLiteral("tarveximp")}) {
        db::Table t(AUDaten, tabelle);
        t.Open();
        // Asked for each column separately, because ALTER TABLE ADD COLUMN fails on a column that
        // already exists.
        if (!hatSpalte(t, QStringLiteral("SchluesselNrZu1")))
            liste << ergaenzung(tabelle, QStringLiteral("SchluesselNrZu1"), db::sqlTypeName(db::FieldType::String, 4));
        if (!hatSpalte(t, QStringLiteral("NichtPruefbarOBD")))
            liste << ergaenzung(tabelle, QStringLiteral("NichtPruefbarOBD"), db::sqlTypeName(db::FieldType::Integer, 0));
        if (!hatSpalte(t, QStringLiteral("EuroStufe")))
            liste << ergaenzung(tabelle, QStringLiteral("EuroStufe"), db::sqlTypeName(db::FieldType::Integer, 0));
    }
    return liste;
}

// The statements have no WHERE and so touch every row of the three tables. Running them again
// changes no text, and NULL stays NULL.
QStringList GrossschreibungAnweisungen()
{
    QStringList liste;
    for (const char* tabelle : {"AUPruefung", "tarveximp", "LOGIM"})
        liste << QStringLiteral("UPDATE %1 SET FahrzeugKennzeichen = upper(FahrzeugKennzeichen), "
                                "FahrzeugIdentNr = upper(FahrzeugIdentNr)")
                     .arg(QLatin1String(tabelle));
    return liste;
}

} // namespace Strukturpruefung
