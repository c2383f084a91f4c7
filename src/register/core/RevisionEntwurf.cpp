/*
 * Copies an audit's answers into an in-memory table, lets them be edited there and writes them
 * back in one transaction. laden fills the table from a stored audit and remembers the answers in
 * m_geladen; NeuBeginnen fills it from the question catalogue instead. Schreiben then inserts a
 * whole new audit when the head's ID is 0, and otherwise updates the rows that differ from
 * m_geladen. Both writing and discarding end by loading the newest stored audit. The counting
 * methods query the in-memory table, so they see the draft and not the stored rows.
 */
#include "register/core/RevisionEntwurf.h"

#include "platform/db/Catalogue.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"

#include <algorithm>

namespace {

// What the user answers; the rest of an answer comes from the catalogue.
const QString Antwortspalten = QStringLiteral("\"PruefpunktErfüllt\", PruefpunktMassnahme, NachpruefungDatum");
const QString Spalten = QStringLiteral("RevisionID, PruefpunktID, PruefpunktNummer, PruefpunktGesehen, PruefpunktText, "
                                       "\"PruefpunktErfüllt\", PruefpunktMassnahme, NachpruefungDatum, MangelBehoben");

// The answers of AURevisionAntworten with the stored answer's ID as a plain number (empty in a new audit),
// in the order they were added.
db::TableDef entwurfDefinition(const QString& name)
{
    // Works on a copy of the catalogue's definition, so the stored table's own definition keeps
    // its name, indexes and ID type.
    db::TableDef def = *db::Catalogue::Tabelle(QStringLiteral("AURevisionAntworten"));
    def.name = name;
    def.indexes.clear();
    for (db::ColumnDef& spalte : def.columns) {
        if (spalte.name == RevisionFeld::ID)
            spalte.type = db::FieldType::Integer;
    }
    return def;
}

// Reads by position: the query must select ID first and then Antwortspalten, as both callers do.
// The order of the result is answer, measure, date, which aenderungenSchreiben relies on for its
// indexes 0 to 2.
QVariantList antwort(const db::DataSet& zeile)
{
    return {zeile.Fields(1).Value(), zeile.Fields(2).Value(), zeile.Fields(3).Value()};
}

} // namespace

std::optional<RevisionKopf> NeuesteRevision(db::Database& db)
{
    db::Query q(db, QStringLiteral("SELECT ID, Datum, Abgeschlossen FROM AURevision ORDER BY ID DESC LIMIT 1"));
    q.Open();
    if (q.IsEmpty())
        return std::nullopt;
    return RevisionKopf{q.Fields(0).AsInteger(), q.Fields(1).AsDate(), q.Fields(2).AsBoolean()};
}

void AntwortfelderBerechnen(db::DataSet& antworten)
{
    antworten.AddCalcField(RevisionFeld::Frage, db::FieldType::String, 2000);
    antworten.AddCalcField(RevisionFeld::Erfuellt, db::FieldType::String, 4);
    antworten.OnCalcFields = [](db::DataSet& ds) {
        ds.FieldByName(RevisionFeld::Frage)
            .SetValue(ds.FieldByName(RevisionFeld::PruefpunktNummer).AsString() + QLatin1Char('\n')
                      + ds.FieldByName(RevisionFeld::PruefpunktText).AsString());
        // NULL is tested first because an unanswered point has to stay empty instead of showing as
        // "nein".
        const db::Field& erfuellt = ds.FieldByName(RevisionFeld::PruefpunktErfuellt);
        ds.FieldByName(RevisionFeld::Erfuellt)
            .SetValue(erfuellt.IsNull() ? QString() : erfuellt.AsBoolean() ? QStringLiteral("ja") : QStringLiteral("nein"));
    };
}

// Creates the table and declares the calculated fields but does not open it; the first load or new
// draft does that. m_entwurf is built from m_antworten's name, so m_antworten must stay declared
// before it in the class.
RevisionEntwurf::RevisionEntwurf(db::Database& db)
    : m_db(db)
    , m_antworten(db, db.NewMemoryTableName(QStringLiteral("MD_RevisionAntworten")), db::Storage::Memory)
    , m_entwurf(QStringLiteral("\"Memory\".") + db::quoteIdentifier(m_antworten.TableName()))
{
    m_antworten.CreateTable(entwurfDefinition(m_antworten.TableName()));
    AntwortfelderBerechnen(m_antworten);
}

RevisionEntwurf::~RevisionEntwurf()
{
    m_antworten.Close();
    // The table can be dropped only while the connection still exists.
    if (m_db.Connected() && m_antworten.Exists())
        m_antworten.DeleteTable();
}

void RevisionEntwurf::NeuesteLaden()
{
    laden(NeuesteRevision(m_db));
    m_aktiv = false;
}

void RevisionEntwurf::NeuBeginnen(const QDate& heute)
{
    // The table is closed while SQL empties and refills it, and opened again at the end. m_geladen
    // is cleared because a new audit has no stored answers to compare with.
    m_antworten.Close();
    m_antworten.EmptyTable();
    m_geladen.clear();
    // The rows are inserted in TextKurz order, which neuSchreiben later keeps by sorting on rowid.
    // PruefpunktNummer comes from WertTextLang, so the sort key and the number shown are different
    // columns; ID and number are cut to 10 characters.
    db::Query fragen(m_db, QStringLiteral("INSERT INTO ") + m_entwurf
                               + QStringLiteral(" (PruefpunktID, PruefpunktNummer, PruefpunktText) "
                                                "SELECT substr(TextKurz, 1, 10), substr(WertTextLang, 1, 10), "
                                                "WertTextMemo FROM Codes WHERE Typ = :Typ ORDER BY TextKurz"));
    fragen.ParamByName(QStringLiteral("Typ")).SetAsString(QStringLiteral("AURevisionFrage"));
    fragen.ExecSQL();
    // The ID 0 makes Neu true and sends Schreiben to the insert branch.
    m_revision = RevisionKopf{0, heute, false};
    m_aktiv = true;
    m_antworten.Open();
}

void RevisionEntwurf::Beginnen()
{
    laden(NeuesteRevision(m_db));
    // With no stored audit there is nothing to edit, so no draft begins.
    m_aktiv = m_revision.has_value();
}

void RevisionEntwurf::Schreiben(bool abschliessen)
{
    if (!m_revision)
        return;
    // The write reads the answers by SQL from the in-memory table, so the row being edited is
    // settled first.
    m_antworten.CheckBrowseMode();
    db::Transaction transaktion(m_db);
    if (m_revision->id == 0)
        neuSchreiben(abschliessen);
    else
        aenderungenSchreiben(abschliessen);
    // An exception before this point skips the reload below, so head, answers and m_geladen keep
    // the draft's state and the write can be tried again.
    transaktion.commit();
    NeuesteLaden();
}

void RevisionEntwurf::Verwerfen()
{
    // An edit still open on the current row is abandoned before the table is closed and refilled.
    m_antworten.Cancel();
    NeuesteLaden();
}

int RevisionEntwurf::Unbeantwortet()
{
    db::Query anzahl(m_db, QStringLiteral("SELECT COUNT(*) FROM ") + m_entwurf
                               + QStringLiteral(" WHERE wahr(\"PruefpunktErfüllt\") IS NULL"));
    // A COUNT without grouping returns one row even for an empty table, so the field can be read
    // without a test for emptiness.
    anzahl.Open();
    return anzahl.Fields(0).AsInteger();
}

int RevisionEntwurf::NeinUnvollstaendig(const QDate& heute)
{
    // A row with several gaps counts once. With heute at 10 March, a re-check date of 9 March
    // counts and 10 March does not; a measure that is NULL or only blanks counts as empty.
    db::Query anzahl(m_db, QStringLiteral("SELECT COUNT(*) FROM ") + m_entwurf
                               + QStringLiteral(" WHERE wahr(\"PruefpunktErfüllt\") = 0 AND (NachpruefungDatum IS NULL "
                                                "OR NachpruefungDatum < :Heute "
                                                "OR trim(coalesce(PruefpunktMassnahme, '')) = '')"));
    anzahl.ParamByName(QStringLiteral("Heute")).SetAsDate(heute);
    anzahl.Open();
    return anzahl.Fields(0).AsInteger();
}

void RevisionEntwurf::laden(const std::optional<RevisionKopf>& revision)
{
    // The position has to be read before the table is closed; it is 0 on the first load, when the
    // table is not open yet.
    const int position = m_antworten.Active() ? m_antworten.RecNo() : 0;
    m_antworten.Close();
    m_antworten.EmptyTable();
    m_geladen.clear();
    if (revision) {
        db::Query kopieren(m_db, QStringLiteral("INSERT INTO ") + m_entwurf + QStringLiteral(" (ID, ") + Spalten
                                     + QStringLiteral(") SELECT ID, ") + Spalten
                                     + QStringLiteral(" FROM AURevisionAntworten WHERE RevisionID = :ID ORDER BY ID"));
        kopieren.ParamByName(RevisionFeld::ID).SetAsInteger(revision->id);
        kopieren.ExecSQL();
        // The snapshot is read back from the in-memory copy, the same source aenderungenSchreiben
        // compares with later, so an untouched answer has equal values on both sides.
        db::Query geladen(m_db, QStringLiteral("SELECT ID, ") + Antwortspalten + QStringLiteral(" FROM ") + m_entwurf);
        for (geladen.Open(); !geladen.Eof(); geladen.Next())
            m_geladen.insert(geladen.Fields(0).AsInteger(), antwort(geladen));
    }
    m_revision = revision;
    m_antworten.Open();
    // Positions 0 and 1 need no move. If row 12 was current and 10 rows are loaded now, the last
    // one, row 10, becomes current.
    if (position > 1)
        m_antworten.SetRecNo(std::min(position, m_antworten.RecordCount()));
}

void RevisionEntwurf::neuSchreiben(bool abschliessen)
{
    db::Query kopf(m_db, QStringLiteral("INSERT INTO AURevision (Datum, Abgeschlossen) VALUES (:Datum, :Abgeschlossen)"));
    kopf.ParamByName(RevisionFeld::Datum).SetAsDate(m_revision->datum);
    kopf.ParamByName(RevisionFeld::Abgeschlossen).SetAsBoolean(abschliessen);
    kopf.ExecSQL();
    // Must run before the answers are inserted, because that insert changes last_insert_rowid as
    // well.
    db::Query id(m_db, QStringLiteral("SELECT last_insert_rowid()"));
    id.Open();
    // The SELECT must follow the column order of Spalten. Its first value is the new audit's ID,
    // since the draft's rows have no RevisionID, and the answers' own ID is left out of the
    // insert.
    db::Query antworten(m_db, QStringLiteral("INSERT INTO AURevisionAntworten (") + Spalten
                                  + QStringLiteral(") SELECT :ID, PruefpunktID, PruefpunktNummer, PruefpunktGesehen, "
                                                   "PruefpunktText, ")
                                  + Antwortspalten + QStringLiteral(", MangelBehoben FROM ") + m_entwurf
                                  + QStringLiteral(" ORDER BY rowid"));
    antworten.ParamByName(RevisionFeld::ID).SetAsInteger(id.Fields(0).AsInteger());
    antworten.ExecSQL();
}

void RevisionEntwurf::aenderungenSchreiben(bool abschliessen)
{
    db::Query zeilen(m_db, QStringLiteral("SELECT ID, ") + Antwortspalten + QStringLiteral(" FROM ") + m_entwurf);
    db::Query aendern(m_db, QStringLiteral("UPDATE AURevisionAntworten SET \"PruefpunktErfüllt\" = :Erfuellt, "
                                           "PruefpunktMassnahme = :Massnahme, NachpruefungDatum = :Datum "
                                           "WHERE ID = :ID"));
    for (zeilen.Open(); !zeilen.Eof(); zeilen.Next()) {
        const int id = zeilen.Fields(0).AsInteger();
        const QVariantList jetzt = antwort(zeilen);
        // An ID missing from m_geladen yields an empty list, which differs from the three values,
        // so such a row is written. Changing one value of a row writes its three columns together;
        // unchanged rows are left alone.
        if (m_geladen.value(id) == jetzt)
            continue;
        aendern.ParamByName(QStringLiteral("Erfuellt")).SetValue(jetzt[0]);
        aendern.ParamByName(QStringLiteral("Massnahme")).SetValue(jetzt[1]);
        aendern.ParamByName(QStringLiteral("Datum")).SetValue(jetzt[2]);
        aendern.ParamByName(QStringLiteral("ID")).SetAsInteger(id);
        aendern.ExecSQL();
    }
    // Without abschliessen the stored flag stays as it is; this branch can close an audit but not
    // reopen it.
    if (abschliessen) {
        db::Query schliessen(m_db, QStringLiteral("UPDATE AURevision SET Abgeschlossen = 1 WHERE ID = :ID"));
        schliessen.ParamByName(RevisionFeld::ID).SetAsInteger(m_revision->id);
        schliessen.ExecSQL();
    }
}
