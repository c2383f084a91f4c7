/*
 * Keeps an editable in-memory copy of audpzuvp beside a list of the persons who may be chosen, and
 * writes the edits back on request. Laden fills both tables; the table's own event handlers then
 * check each typed row and note that something changed. Speichern compares the copy with the
 * stored rows through m_ids, the set of ids to be kept, and ends by loading afresh. m_laden mutes
 * the handlers while rows are filled in by code, so Laden has to run before the tables are shown
 * or saved.
 */
#include "import/core/Personenzuordnung.h"

#include "import/core/Data.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/core/Meldungen.h"

#include <QStringList>

namespace im {
namespace {

const QString Name = QStringLiteral("name");
const QString PersonalId = QStringLiteral("personal_id");

void warnung(const QString& text)
{
    MeldungAnzeigen(text, MeldungsArt::Warnung, Schaltflaeche::Ok, Meldungstitel.toString());
}

// Drops a table of that name left over on the connection first, so that the definition given here
// is the one that applies.
void neuAnlegen(db::Table& t, const db::TableDef& def)
{
    if (t.Exists())
        t.DeleteTable();
    t.CreateTable(def);
}

db::TableDef tabelle(const QString& name, QList<db::ColumnDef> spalten)
{
    db::TableDef def;
    def.name = name;
    def.columns = std::move(spalten);
    return def;
}

db::ColumnDef spalte(const char* name, db::FieldType typ, int groesse = 0)
{
    db::ColumnDef c;
    c.name = QString::fromLatin1(name);
    c.type = typ;
    c.size = groesse;
    return c;
}

} // namespace

Personenzuordnung::Personenzuordnung(db::Database& db)
    : m_db(db)
    , m_zuordnung(db, QStringLiteral("MD_VeraPers"), db::Storage::Memory)
    , m_personen(db, QStringLiteral("MD_Personen"), db::Storage::Memory)
{
    using db::FieldType;
    db::TableDef zuordnung = tabelle(QStringLiteral("MD_VeraPers"),
                                     {spalte("Nr", FieldType::AutoInc), spalte("id", FieldType::Integer),
                                      spalte("name", FieldType::String, 50), spalte("personal_id", FieldType::Integer)});
    // Nr, not id, is the key: a newly typed row has no id until it has been saved, yet must be
    // told apart from the others.
    db::IndexDef schluessel;
    schluessel.fields = QStringList{QStringLiteral("Nr")};
    schluessel.primary = true;
    zuordnung.indexes << schluessel;
    neuAnlegen(m_zuordnung, zuordnung);
    neuAnlegen(m_personen, tabelle(QStringLiteral("MD_Personen"), {spalte("ID", FieldType::Integer),
                                                                   spalte("VerantwPerson", FieldType::String, 100)}));

    // Stored rows are copied unchecked, so that one with a blank name can still be loaded and
    // corrected. For typed rows the Abort keeps the row from being posted.
    m_zuordnung.BeforePost = [this](db::DataSet& ds) {
        if (m_laden)
            return;
        if (ds.FieldByName(Name).AsString().trimmed().isEmpty()) {
            warnung(QStringLiteral("Bitte geben Sie den Namen der durchführenden Person an."));
            throw db::Abort();
        }
        if (ds.FieldByName(PersonalId).IsNull()) {
            warnung(QStringLiteral("Bitte wählen Sie eine verantwortliche Person aus."));
            throw db::Abort();
        }
    };
    // Another row of the same name (letter case aside) refuses the new name and drops the row's entry, so
    // that no half-typed row blocks the saving of the others.
    m_zuordnung.AfterOpen = [this](db::DataSet& ds) {
        ds.FieldByName(Name).OnValidate = [this](db::Field& f) {
            if (m_laden || f.IsNull())
                return;
            // IS NOT also compares NULL: a new row whose Nr is still empty is checked against all
            // the others, where <> would match none. The row's own Nr is excluded, so that
            // retyping its name is no duplicate.
            db::Query q(m_db, QStringLiteral("SELECT 1 FROM Memory.MD_VeraPers WHERE lower(name) = lower(:Name) "
                                             "AND Nr IS NOT :Nr LIMIT 1"));
            q.ParamByName(QStringLiteral("Name")).SetAsString(f.AsString());
            q.ParamByName(QStringLiteral("Nr")).SetValue(f.dataSet().FieldByName(QStringLiteral("Nr")).Value());
            q.Open();
            if (q.Eof())
                return;
            warnung(QStringLiteral("Die durchführende Person \"") + f.AsString()
                    + QStringLiteral("\" ist bereits vorhanden."));
            f.dataSet().Cancel();
            throw db::Abort();
        };
    };
    const auto geaendert = [this](db::DataSet&) {
        if (!m_laden)
            m_geaendert = true;
    };
    m_zuordnung.AfterPost = geaendert;
    m_zuordnung.AfterDelete = geaendert;
}

Personenzuordnung::~Personenzuordnung()
{
    m_zuordnung.Close();
    m_personen.Close();
    // Dropping the tables needs a live connection.
    if (m_db.Connected()) {
        m_zuordnung.DeleteTable();
        m_personen.DeleteTable();
    }
}

// A row with an empty personal_id is deleted as well, since NULL equals no Personal.ID and NOT
// EXISTS is then true.
void Personenzuordnung::verwaisteLoeschen()
{
    db::Query q(m_db, QStringLiteral("DELETE FROM audpzuvp WHERE NOT EXISTS "
                                     "(SELECT 1 FROM Personal WHERE Personal.ID = audpzuvp.personal_id)"));
    q.ExecSQL();
}

void Personenzuordnung::Laden()
{
    verwaisteLoeschen();
    m_laden = true;
    // Called on success and on failure alike; if m_laden stayed set, later typing would be neither
    // checked nor noted as a change.
    const auto ende = [this] { m_laden = false; };
    try {
        m_personenTexte.clear();
        m_personen.Close();
        m_personen.EmptyTable();
        m_personen.Open();
        db::Query personal(m_db, QStringLiteral("SELECT ID, Anrede, Vorname, Name FROM Personal WHERE FunktionAUVP = 1 "
                                                "ORDER BY Name, Vorname"));
        personal.Open();
        for (personal.First(); !personal.Eof(); personal.Next()) {
            QStringList teile;
            // Fields 1 to 3 are Anrede, Vorname and Name. Empty ones are left out, so "Frau", ""
            // and "Muster" give "Frau Muster" with a single space. The cut at 100 matches the size
            // of VerantwPerson.
            for (int i = 1; i <= 3; ++i)
                if (!personal.Fields(i).AsString().isEmpty())
                    teile << personal.Fields(i).AsString();
            const QString text = teile.join(QLatin1Char(' ')).left(100);
            m_personenTexte.insert(personal.Fields(0).AsLargeInt(), text);
            m_personen.Append();
            m_personen.FieldByName(QStringLiteral("ID")).SetValue(personal.Fields(0).Value());
            m_personen.FieldByName(QStringLiteral("VerantwPerson")).SetAsString(text);
            m_personen.Post();
        }

        m_ids.clear();
        m_zuordnung.Close();
        m_zuordnung.EmptyTable();
        m_zuordnung.Open();
        db::Query zeilen(m_db, QStringLiteral("SELECT id, name, personal_id FROM audpzuvp ORDER BY id"));
        zeilen.Open();
        for (zeilen.First(); !zeilen.Eof(); zeilen.Next()) {
            m_ids.insert(zeilen.Fields(0).AsLargeInt());
            m_zuordnung.Append();
            m_zuordnung.FieldByName(QStringLiteral("id")).SetValue(zeilen.Fields(0).Value());
            m_zuordnung.FieldByName(Name).SetValue(zeilen.Fields(1).Value());
            m_zuordnung.FieldByName(PersonalId).SetValue(zeilen.Fields(2).Value());
            m_zuordnung.Post();
        }
        m_zuordnung.First();
    } catch (...) {
        ende();
        throw;
    }
    ende();
    m_geaendert = false;
}

void Personenzuordnung::Speichern()
{
    // The empty row that "Hinzufügen" leaves for the next name is dropped, not refused.
    m_zuordnung.CheckBrowseMode();
    if (m_geaendert) {
        db::Transaction transaktion(m_db);
        db::Query vorhanden(m_db, QStringLiteral("SELECT 1 FROM audpzuvp WHERE id = :id"));
        db::Query aendern(m_db, QStringLiteral("UPDATE audpzuvp SET name = :name, personal_id = :pid WHERE id = :id"));
        db::Query anlegen(m_db, QStringLiteral("INSERT INTO audpzuvp (name, personal_id) VALUES (:name, :pid)"));
        // Works on a copy, so that m_ids still matches the last loaded state if a statement fails
        // before the commit.
        QSet<qint64> ids = m_ids;
        for (m_zuordnung.First(); !m_zuordnung.Eof(); m_zuordnung.Next()) {
            const db::Field& id = m_zuordnung.FieldByName(QStringLiteral("id"));
            // An update needs an id that was loaded and is still stored. A row deleted from
            // audpzuvp in the meantime is inserted again, as an UPDATE would silently change
            // nothing.
            bool bekannt = !id.IsNull() && ids.contains(id.AsLargeInt());
            if (bekannt) {
                vorhanden.Close();
                vorhanden.ParamByName(QStringLiteral("id")).SetAsInteger(id.AsLargeInt());
                vorhanden.Open();
                bekannt = !vorhanden.Eof();
            }
            db::Query& q = bekannt ? aendern : anlegen;
            q.ParamByName(QStringLiteral("name")).SetValue(m_zuordnung.FieldByName(Name).Value());
            q.ParamByName(QStringLiteral("pid")).SetValue(m_zuordnung.FieldByName(PersonalId).Value());
            if (bekannt) {
                q.ParamByName(QStringLiteral("id")).SetAsInteger(id.AsLargeInt());
                q.ExecSQL();
            } else {
                q.ExecSQL();
                // Read directly after the insert, before another one replaces the value. Without
                // this id in the set, the clean-up below would delete the new row again.
                db::Query neu(m_db, QStringLiteral("SELECT last_insert_rowid()"));
                neu.Open();
                ids.insert(neu.Fields(0).AsLargeInt());
            }
        }
        db::Query anzahl(m_db, QStringLiteral("SELECT id FROM audpzuvp"));
        anzahl.Open();
        // Example: 1, 2 and 3 were loaded, 2 was removed and a new row got 4. The table then holds
        // four rows and ids three {1, 3, 4}, so 2 is deleted. Equal counts skip the pass.
        if (anzahl.RecordCount() != ids.size()) {
            db::Query loeschen(m_db, QStringLiteral("DELETE FROM audpzuvp WHERE id = :id"));
            for (anzahl.First(); !anzahl.Eof(); anzahl.Next()) {
                if (ids.contains(anzahl.Fields(0).AsLargeInt()))
                    continue;
                loeschen.ParamByName(QStringLiteral("id")).SetAsInteger(anzahl.Fields(0).AsLargeInt());
                loeschen.ExecSQL();
            }
        }
        verwaisteLoeschen();
        transaktion.commit();
        m_ids = ids;
        m_geaendert = false;
    } else {
        verwaisteLoeschen();
    }
    // Gives the newly inserted rows their ids in the copy; otherwise the next saving would insert
    // them a second time.
    Laden();
}

void Personenzuordnung::Hinzufuegen()
{
    m_zuordnung.Append();
}

void Personenzuordnung::Loeschen()
{
    // A row still being inserted is not stored anywhere yet, so cancelling it is enough and m_ids
    // stays as it is.
    if (m_zuordnung.State() == db::DataSetState::Insert) {
        m_zuordnung.Cancel();
        return;
    }
    if (m_zuordnung.IsEmpty())
        return;
    // Taking the id out of m_ids is what makes Speichern delete the stored row; audpzuvp itself is
    // untouched until then. It must happen before Delete, which moves off this row.
    const db::Field& id = m_zuordnung.FieldByName(QStringLiteral("id"));
    if (!id.IsNull())
        m_ids.remove(id.AsLargeInt());
    m_zuordnung.Delete();
}

} // namespace im
