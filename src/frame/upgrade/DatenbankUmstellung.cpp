/*
 * Brings an SQLite database to a newer structure inside a single transaction, with the findings
 * handed to the constructor choosing the changes. Ausfuehren drives the steps in a fixed order:
 * tables, devices, data, extra statements and finally the catalogue comparison. Risky steps run in
 * savepoints, so that one of them can be undone, repeated or skipped without losing the rest. A
 * step fails either by returning false after showing its own status text or by throwing db::Error;
 * both ways bypass the commit. Meanwhile a progress handler of the engine keeps the windows
 * painting.
 */
#include "frame/upgrade/DatenbankUmstellung.h"

#include "frame/upgrade/Katalogabgleich.h"
#include "frame/upgrade/Tabellenumbau.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"

#include <sqlite3.h>

namespace {

// Engine steps between two looks at the clock, and the time between two paints.
constexpr int FortschrittSchritte = 10000;
// Limits painting to about 20 times a second; as the clock is read only when the engine calls
// back, a paint can come later than that.
constexpr int ZeichnenAbstandMs = 50;

// Matched by equality, so rows that already carry the new text are left alone and the renaming can
// run twice without harm.
const QString OttoAlt = QStringLiteral("Otto ohne Kat/U-Kat");
const QString OttoNeu = QStringLiteral("Otto ohne Kat/mit U-Kat");

QString typ(db::FieldType t, int breite = 0)
{
    return db::sqlTypeName(t, breite);
}

} // namespace

// The findings are copied, but the database is held by reference and must outlive this object.
DatenbankUmstellung::DatenbankUmstellung(db::Database& AUDaten, const Tabellenbefunde& tabellen,
                                         const Geraetebefunde& geraete, const Datenbefunde& daten,
                                         Zusatzanweisungen anweisungen)
    : m_db(AUDaten)
    , m_tabellen(tabellen)
    , m_geraete(geraete)
    , m_daten(daten)
    , m_anweisungen(std::move(anweisungen))
{
}

bool DatenbankUmstellung::Ausfuehren()
{
    m_fehlertextGezeigt = false;
    m_letztesZeichnen.start();
    // The engine keeps the bare this pointer, so the handler has to be removed before this method
    // returns.
    sqlite3_progress_handler(m_db.handle(), FortschrittSchritte, &DatenbankUmstellung::fortschritt, this);
    bool erfolgreich = false;
    try {
        db::Transaction transaktion(m_db);
        // A false from either method skips everything below including the commit, and the
        // transaction object then goes out of scope uncommitted.
        if (TabellenAendern() && GeraeteAendern()) {
            DatenKorrigieren();
            AnweisungenAusfuehren();
            // Comes last so that it sees the columns and indexes made above. Run earlier, it could
            // add a column that a later ALTER TABLE then fails on as a duplicate.
            Katalogabgleich::Ergaenzen(m_db);
            transaktion.commit();
            erfolgreich = true;
        }
    } catch (const db::Error&) {
        erfolgreich = false;
    }
    sqlite3_progress_handler(m_db.handle(), 0, nullptr, nullptr);
    // A step that named its own failure keeps its text; this general one covers the errors that
    // were merely thrown.
    if (!erfolgreich && !m_fehlertextGezeigt)
        status(QStringLiteral(" Änderungen Datenbanken fehlgeschlagen (siehe Hilfe)"));
    return erfolgreich;
}

bool DatenbankUmstellung::TabellenAendern()
{
    // Without a table finding the renamings at the end are skipped too; findings C2 and C3 can
    // still trigger those of the vehicle types.
    if (!m_tabellen.irgendeiner())
        return true;

    if (m_tabellen.A2) {
        // All 13 columns form one unit: if the seventh fails, the first six are undone, and the
        // second attempt does not stumble over columns that already exist.
        const bool ok = mitReparatur(QStringLiteral("Personal"), [this] {
            const std::pair<const char*, db::FieldType> spalten[] = {
                {"SchulungDieselBis75LetzteD", db::FieldType::Date},     {"SchulungDieselBis75NaechsteD", db::FieldType::Date},
                {"SchulungDieselBis75GeplantD", db::FieldType::Date},    {"SchulungDieselBis75GeplantB", db::FieldType::Boolean},
                {"SchulungDieselUeber28LetzteD", db::FieldType::Date},   {"SchulungDieselUeber28NaechsteD", db::FieldType::Date},
                {"SchulungDieselUeber28GeplantD", db::FieldType::Date},  {"SchulungDieselUeber28GeplantB", db::FieldType::Boolean},
                {"SchulungKradLetzteD", db::FieldType::Date},            {"SchulungKradNaechsteD", db::FieldType::Date},
                {"SchulungKradGeplantD", db::FieldType::Date},           {"SchulungKradGeplantB", db::FieldType::Boolean},
                {"ASU", db::FieldType::Boolean}};
            // The default makes existing rows read 0 in the Boolean columns; the date columns stay
            // NULL there.
            for (const auto& [name, art] : spalten)
                spalteErgaenzen(QStringLiteral("Personal"), QLatin1String(name),
                                art == db::FieldType::Boolean ? typ(art) + QStringLiteral(" DEFAULT 0") : typ(art));
        });
        if (!ok)
            return scheitern(QStringLiteral(" Update der Personen fehlgeschlagen (siehe Hilfe)"));
    }

    if (m_tabellen.A3) {
        try {
            // Typ is added first because the two steps at the end, the index ixTyp and the update,
            // need it; the rebuild in between reads the current columns and so carries Typ along.
            einheit([this] {
                spalteErgaenzen(QStringLiteral("AUPlaketten"), QStringLiteral("Typ"), typ(db::FieldType::String, 2));
                Tabellenumbau::SpaltenUmdefinieren(m_db, QStringLiteral("AUPlaketten"),
                                                   {{QStringLiteral("ArtSonderabgang"), db::FieldType::String, 40, {}},
                                                    {QStringLiteral("AuPruefungID"), db::FieldType::Integer, 0, {}}});
                indexAnlegen(QStringLiteral("AUPlaketten"), QStringLiteral("ixDatum"), {QStringLiteral("Datum")});
                indexAnlegen(QStringLiteral("AUPlaketten"), QStringLiteral("ixTyp"), {QStringLiteral("Typ"), QStringLiteral("Datum")});
                // Has no WHERE clause: every row present at this point becomes "PL".
                aendern(QStringLiteral("UPDATE AUPlaketten SET Typ = :Typ"), {{QStringLiteral("Typ"), QStringLiteral("PL")}});
            });
        } catch (const db::Error&) {
            // No test for a lost transaction is needed here, since false ends the whole run
            // anyway.
            return scheitern(QStringLiteral(" Update der Plaketten fehlgeschlagen (siehe Hilfe)"));
        }
    }

    try {
        // A1 and A4 to A7 share one unit, so a failure in one of them undoes the others as well.
        einheit([this] {
            if (m_tabellen.A4)
                indexAnlegen(QStringLiteral("AUPlaketten"), QStringLiteral("ixTyp2"), {QStringLiteral("Typ")});
            if (m_tabellen.A5)
                indexAnlegen(QStringLiteral("AUPlaketten"), QStringLiteral("ixTypdatum"), {QStringLiteral("Typ"), QStringLiteral("Datum")});
            if (m_tabellen.A6)
                indexAnlegen(QStringLiteral("AUPlaketten"), QStringLiteral("ixJahrDatum"),
                             {QStringLiteral("Plakettenjahr"), QStringLiteral("Datum")});
            if (m_tabellen.A7)
                indexAnlegen(QStringLiteral("AUPlaketten"), QStringLiteral("ixArtDatum"), {QStringLiteral("Art"), QStringLiteral("Datum")});
            if (m_tabellen.A1) {
                const db::ColumnDef fahrzeugArt{QStringLiteral("FahrzeugArt"), db::FieldType::String, 40, {}};
                Tabellenumbau::SpaltenUmdefinieren(m_db, QStringLiteral("AUPruefung"), {fahrzeugArt});
                // The rebuild above has recreated the table's old indexes, so this one must go
                // before its successor of the same name is created. Without IF EXISTS, a missing
                // index makes the whole unit fail.
                m_db.ExecuteDirect(QStringLiteral("DROP INDEX main.%1")
                                       .arg(db::quoteIdentifier(db::physicalIndexName(QStringLiteral("AUPruefung"),
                                                                                      QStringLiteral("Sortierung")))));
                indexAnlegen(QStringLiteral("AUPruefung"), QStringLiteral("Sortierung"),
                             {QStringLiteral("PruefungDatum"), QStringLiteral("FahrzeugIdentNr")}, true);
                // A savepoint within the unit: if tarveximp cannot be rebuilt, the changes to
                // AUPruefung still stand.
                versuchen([this, fahrzeugArt] { Tabellenumbau::SpaltenUmdefinieren(m_db, QStringLiteral("tarveximp"), {fahrzeugArt}); });
            }
        });
    } catch (const db::Error&) {
        return scheitern(QStringLiteral(" Update der Prüfungen fehlgeschlagen (siehe Hilfe)"));
    }

    status(QStringLiteral(" Ändern der Bezeichnungen bei den Plakettenabgangsgründen ... "));
    // These updates run outside any unit, so an error goes straight up to Ausfuehren and ends the
    // run with the general text.
    const QString abgang = QStringLiteral("UPDATE AUPlaketten SET ArtSonderabgang = :Neu WHERE ArtSonderabgang = :Alt");
    aendern(abgang, {{QStringLiteral("Alt"), QStringLiteral("Anfangsb.")}, {QStringLiteral("Neu"), QStringLiteral("Anfangsbestand")}});
    aendern(abgang, {{QStringLiteral("Alt"), QStringLiteral("Fehleing.")}, {QStringLiteral("Neu"), QStringLiteral("Fehleingabe")}});
    status(QStringLiteral(" Ändern der Fahrzeugtypen bei den Prüfnachweisen ... "));
    const QVariantMap otto{{QStringLiteral("Alt"), OttoAlt}, {QStringLiteral("Neu"), OttoNeu}};
    aendern(QStringLiteral("UPDATE AUPruefung SET FahrzeugArt = :Neu WHERE FahrzeugArt = :Alt"), otto);
    // Tolerated here, whereas the same update under finding C3 ends the run when it fails.
    versuchen([this, otto] { aendern(QStringLiteral("UPDATE tarveximp SET FahrzeugArt = :Neu WHERE FahrzeugArt = :Alt"), otto); });
    return true;
}

bool DatenbankUmstellung::GeraeteAendern()
{
    if (!m_geraete.irgendeiner())
        return true;

    // Equal keys or a missing table make this fail; Feinstaub then stays as it was and the upgrade
    // goes on.
    versuchen([this] { Tabellenumbau::PrimaerschluesselSetzen(m_db, QStringLiteral("Feinstaub"), QStringLiteral("ID")); });
    // Each index has a unit of its own, so one that fails does not keep the others from being
    // created. "Anzahl" gives the name "ixAnzahl".
    for (const char* feld : {"Anzahl", "ArtSonderabgang", "Erlaeuterung"})
        versuchen([this, feld] {
            indexAnlegen(QStringLiteral("AUPlaketten"), QStringLiteral("ix") + QLatin1String(feld), {QLatin1String(feld)});
        });

    const bool ok = mitReparatur(QStringLiteral("Geraete"), [this] {
        if (m_geraete.B1)
            spalteErgaenzen(QStringLiteral("Geraete"), QStringLiteral("id_art"), typ(db::FieldType::Integer));
        if (m_geraete.B2)
            spalteErgaenzen(QStringLiteral("Geraete"), QStringLiteral("au_geraet"), typ(db::FieldType::Boolean));
        // Fills the rows that existed before the column was added. The different spelling of
        // id_art does not matter, as SQLite ignores case in column names.
        if (m_geraete.B1)
            aendern(QStringLiteral("UPDATE Geraete SET ID_Art = 0"));
        if (m_geraete.B2)
            aendern(QStringLiteral("UPDATE Geraete SET au_geraet = 0"));
    });
    return ok || scheitern(QStringLiteral(" Update der Geräte fehlgeschlagen (siehe Hilfe)"));
}

// Nothing here is wrapped in a unit: the first error leaves the method and gives up the whole
// upgrade.
void DatenbankUmstellung::DatenKorrigieren()
{
    const QVariantMap otto{{QStringLiteral("Alt"), OttoAlt}, {QStringLiteral("Neu"), OttoNeu}};
    // COALESCE counts an empty year as 0, so NULL and 2009 both become 2010 while 2012 stays.
    if (m_daten.C1)
        aendern(QStringLiteral("UPDATE AUPlaketten SET PlakettenJahr = 2010 WHERE Typ = :Typ AND COALESCE(PlakettenJahr, 0) < 2010"),
                {{QStringLiteral("Typ"), QStringLiteral("NS")}});
    if (m_daten.C2)
        aendern(QStringLiteral("UPDATE AUPruefung SET FahrzeugArt = :Neu WHERE FahrzeugArt = :Alt"), otto);
    if (m_daten.C3)
        aendern(QStringLiteral("UPDATE tarveximp SET FahrzeugArt = :Neu WHERE FahrzeugArt = :Alt"), otto);
    // Compares the first 8 characters, the length of "Kraftrad", so longer names beginning with it
    // match too. A year already entered is kept.
    if (m_daten.C4)
        aendern(QStringLiteral("UPDATE AUPruefung SET PlaketteJahr = 2010 WHERE substr(FahrzeugArt, 1, 8) = :Krad "
                               "AND PlaketteZugeteilt = 1 AND PlaketteJahr IS NULL"),
                {{QStringLiteral("Krad"), QStringLiteral("Kraftrad")}});
    // IF EXISTS lets a table without this index simply receive the new one.
    if (m_daten.C5) {
        m_db.ExecuteDirect(QStringLiteral("DROP INDEX IF EXISTS main.%1")
                               .arg(db::quoteIdentifier(db::physicalIndexName(QStringLiteral("tarveximp"), QStringLiteral("Sortierung")))));
        indexAnlegen(QStringLiteral("tarveximp"), QStringLiteral("Sortierung"),
                     {QStringLiteral("PruefungDatum"), QStringLiteral("ImportDatum"), QStringLiteral("ImportZeit")});
    }
    // Either finding runs all three updates; their conditions pick the rows.
    if (m_daten.C6 || m_daten.C7) {
        aendern(QStringLiteral("UPDATE AUPruefung SET MangelSicht = 1 WHERE ") + Strukturpruefung::SichtpruefungFehltBedingung());
        aendern(QStringLiteral("UPDATE AUPruefung SET KeinMangel = 1 WHERE ") + Strukturpruefung::KeinMangelFehltBedingung());
        aendern(QStringLiteral("UPDATE tarveximp SET MangelSicht = 1 WHERE ") + Strukturpruefung::SichtpruefungFehltBedingung());
    }
    if (m_daten.C8)
        spalteErgaenzen(QStringLiteral("AUSiegelNummern"), QStringLiteral("koppeltyp"), typ(db::FieldType::String, 2));
    if (m_daten.C9)
        spalteErgaenzen(QStringLiteral("AUPlaketten"), QStringLiteral("Koppeltyp"), typ(db::FieldType::String, 2));
    if (m_daten.C10)
        spalteErgaenzen(QStringLiteral("AUPlaketten"), QStringLiteral("Koppelverweis"), typ(db::FieldType::Integer));
}

void DatenbankUmstellung::AnweisungenAusfuehren()
{
    // Runs in list order, and the first failing statement throws, so the later ones are not
    // reached.
    for (const QString& sql : m_anweisungen)
        m_db.ExecuteDirect(sql);
}

// Needs an open transaction: an outermost savepoint would commit on RELEASE, and the changes could
// no longer be undone together.
void DatenbankUmstellung::einheit(const std::function<void()>& arbeit)
{
    // Units may nest under the same name, because SQLite resolves it to the innermost savepoint.
    m_db.ExecuteDirect(QStringLiteral("SAVEPOINT einheit"));
    try {
        arbeit();
    } catch (const db::Error&) {
        // Some errors end the whole transaction; then there is nothing left to undo here.
        if (m_db.InTransaction()) {
            // ROLLBACK TO undoes the changes but leaves the savepoint on the stack, so the RELEASE
            // must follow.
            m_db.ExecuteDirect(QStringLiteral("ROLLBACK TO einheit"));
            m_db.ExecuteDirect(QStringLiteral("RELEASE einheit"));
        }
        throw;
    }
    m_db.ExecuteDirect(QStringLiteral("RELEASE einheit"));
}

void DatenbankUmstellung::versuchen(const std::function<void()>& arbeit)
{
    try {
        einheit(arbeit);
    } catch (const db::Error&) {
        // Swallowing the error after a lost transaction would let the following statements commit
        // one by one.
        if (!m_db.InTransaction())
            throw;
    }
}

bool DatenbankUmstellung::mitReparatur(const QString& tabelle, const std::function<void()>& arbeit)
{
    try {
        einheit(arbeit);
        return true;
    } catch (const db::Error&) {
        if (!m_db.InTransaction())
            throw;
    }
    // An error of the repair itself is ignored; the second attempt decides.
    versuchen([this, &tabelle] { m_db.RepairTable(tabelle); });
    try {
        einheit(arbeit);
        return true;
    } catch (const db::Error&) {
        if (!m_db.InTransaction())
            throw;
        // The unit is already undone here, and the caller shows the text for its table.
        return false;
    }
}

// Returns false so that callers can report and leave in one statement; the flag keeps Ausfuehren
// from replacing the text.
bool DatenbankUmstellung::scheitern(const QString& statustext)
{
    status(statustext);
    m_fehlertextGezeigt = true;
    return false;
}

void DatenbankUmstellung::status(const QString& text)
{
    if (m_status)
        m_status(text);
}

// The map's keys are the parameter names without the colon: "Typ" fills :Typ.
void DatenbankUmstellung::aendern(const QString& sql, const QVariantMap& parameter)
{
    db::Query q(m_db, sql);
    for (auto it = parameter.constBegin(); it != parameter.constEnd(); ++it)
        q.ParamByName(it.key()).SetValue(it.value());
    q.ExecSQL();
}

void DatenbankUmstellung::indexAnlegen(const QString& tabelle, const QString& name, const QStringList& felder, bool absteigend)
{
    db::IndexDef index;
    index.name = name;
    index.fields = felder;
    index.descending = absteigend;
    m_db.ExecuteDirect(db::createIndexSql(index, tabelle, QStringLiteral("main")));
}

// The type goes into the statement as raw SQL, which lets callers append a clause such as DEFAULT
// 0. A column that already exists makes the statement fail.
void DatenbankUmstellung::spalteErgaenzen(const QString& tabelle, const QString& spalte, const QString& typ)
{
    m_db.ExecuteDirect(QStringLiteral("ALTER TABLE main.%1 ADD COLUMN %2 %3")
                           .arg(db::quoteIdentifier(tabelle), db::quoteIdentifier(spalte), typ));
}

// Called by SQLite in the middle of a statement, so the paint callback must not use this
// connection. A return value other than 0 would interrupt the statement.
int DatenbankUmstellung::fortschritt(void* umstellung)
{
    auto* self = static_cast<DatenbankUmstellung*>(umstellung);
    if (self->m_zeichnen && self->m_letztesZeichnen.elapsed() >= ZeichnenAbstandMs) {
        self->m_zeichnen();
        // Restarted after painting, so that a slow paint does not bring on the next one at once.
        self->m_letztesZeichnen.restart();
    }
    return 0;
}
