/*
 * Keeps the number lists of two dialogs as tables in the in-memory database, so that they can be
 * shown, sorted and changed like stored tables. SiegelNummernEingabe collects new numbers:
 * hinzufuegen checks a range against the stock and its own list, then writes its rows.
 * SiegelNummernAuswahl loads the free numbers of the stock into an offered list and moves them to
 * a chosen list and back. Changes of many rows run inside a Listenaenderung, which undoes them
 * unless fertig() is reached.
 */
#include "records/core/SiegelNummernListe.h"

#include "platform/db/Catalogue.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "records/core/PlakettenArten.h"

namespace {

const QString InterneNummern = QStringLiteral("InterneNummern");
const QString InterneNummern2 = QStringLiteral("InterneNummern2");
const QString TIndex1 = QStringLiteral("TIndex1");

// A fresh list in the in-memory database, replacing one left over under that name.
std::unique_ptr<db::Table> listeAnlegen(db::Database& db, const QString& name, const db::TableDef& def)
{
    auto liste = std::make_unique<db::Table>(db, name, db::Storage::Memory);
    if (liste->Exists())
        liste->DeleteTable();
    liste->CreateTable(def);
    // The definition passed in has to bring an index of this name.
    liste->SetIndexName(TIndex1);
    liste->Open();
    return liste;
}

// Groups the writes of one list change. Deferred: the lists live in memory and must not lock the data folder.
class Listenaenderung
{
public:
    explicit Listenaenderung(db::Database& db) : m_db(db)
    {
        // A savepoint also works inside a transaction that is already open, where BEGIN would
        // fail.
        m_db.ExecuteDirect(QStringLiteral("SAVEPOINT nummernliste"));
    }
    // Runs on an early exit or an exception. ROLLBACK TO undoes the writes but leaves the
    // savepoint open, so the RELEASE must follow. Errors are swallowed because an exception
    // leaving a destructor ends the program.
    ~Listenaenderung()
    {
        if (m_fertig)
            return;
        try {
            m_db.ExecuteDirect(QStringLiteral("ROLLBACK TO nummernliste"));
            m_db.ExecuteDirect(QStringLiteral("RELEASE nummernliste"));
        } catch (const db::Error&) {
            // Nothing of the list change is kept when the connection closes.
        }
    }
    Listenaenderung(const Listenaenderung&) = delete;
    Listenaenderung& operator=(const Listenaenderung&) = delete;
    void fertig()
    {
        m_db.ExecuteDirect(QStringLiteral("RELEASE nummernliste"));
        // Set only after the RELEASE has succeeded; if that throws, the destructor still rolls
        // back.
        m_fertig = true;
    }

private:
    db::Database& m_db;
    bool m_fertig = false;
};

// Accepts a list that was never created, so destructors can call it in any state. The pointer is
// empty afterwards, which the other methods read as "no list".
void listeLoeschen(std::unique_ptr<db::Table>& liste)
{
    if (!liste)
        return;
    liste->Close();
    if (liste->Exists())
        liste->DeleteTable();
    liste.reset();
}

int zeilen(db::Database& db, const QString& tabelle)
{
    // A table name cannot be a bound value, so it goes into the text; the callers pass fixed names
    // only.
    db::Query q(db, QStringLiteral("SELECT COUNT(*) AS Anzahl FROM \"Memory\".\"%1\"").arg(tabelle));
    q.Open();
    return q.FieldByName(QStringLiteral("Anzahl")).AsInteger();
}

} // namespace

SiegelNummernEingabe::SiegelNummernEingabe(db::Database& db, NummernReihenfolge reihenfolge, int laenge)
    : m_db(db), m_reihenfolge(reihenfolge), m_laenge(laenge)
{
}

SiegelNummernEingabe::~SiegelNummernEingabe()
{
    listeLoeschen(m_liste);
}

void SiegelNummernEingabe::anlegen()
{
    // Adds the index that listeAnlegen selects, so the display order follows m_reihenfolge without
    // sorting in code.
    db::TableDef def = db::Catalogue::InterneNummernEingabe();
    db::IndexDef anzeige;
    anzeige.name = TIndex1;
    anzeige.fields = {QStringLiteral("Anzeige")};
    anzeige.caseInsensitive = true;
    anzeige.descending = m_reihenfolge == NummernReihenfolge::MaxZuMin;
    def.indexes.append(anzeige);
    m_liste = listeAnlegen(m_db, InterneNummern, def);
}

// A number with id_auplaketten_abgang set does not count and may be entered again. One with only
// id_abgang set still blocks the range, although FreieSiegelNummer does not call it free.
bool SiegelNummernEingabe::imBestand(const QString& hersteller, const Nummernbereich& bereich) const
{
    db::Query q(m_db, QStringLiteral("SELECT COUNT(*) AS Anzahl FROM AUSiegelNummern WHERE nummer BETWEEN :von AND :bis "
                                     "AND typ = :typ AND hersteller = :hersteller "
                                     "AND IFNULL(id_auplaketten_abgang, 0) = 0"));
    q.ParamByName(QStringLiteral("von")).SetValue(bereich.von);
    q.ParamByName(QStringLiteral("bis")).SetValue(bereich.bis);
    q.ParamByName(QStringLiteral("typ")).SetValue(PlakettenTyp::KfzSiegel);
    q.ParamByName(QStringLiteral("hersteller")).SetValue(hersteller);
    q.Open();
    return q.FieldByName(QStringLiteral("Anzahl")).AsInteger() > 0;
}

bool SiegelNummernEingabe::inListe(const QString& hersteller, const Nummernbereich& bereich) const
{
    // Before the first successful check the table may not exist and the query would fail.
    if (!m_liste)
        return false;
    db::Query q(m_db, QStringLiteral("SELECT COUNT(*) AS Anzahl FROM \"Memory\".\"InterneNummern\" "
                                     "WHERE Hersteller = :hersteller COLLATE NOCASE_DE AND Nummer BETWEEN :von AND :bis"));
    q.ParamByName(QStringLiteral("hersteller")).SetValue(hersteller);
    q.ParamByName(QStringLiteral("von")).SetValue(bereich.von);
    q.ParamByName(QStringLiteral("bis")).SetValue(bereich.bis);
    q.Open();
    return q.FieldByName(QStringLiteral("Anzahl")).AsInteger() > 0;
}

// The checks run from refusal to question, so nobody has to confirm a range that would then be
// turned down. A single number already present refuses the whole range. The answer of zeigen
// matters only for the question.
bool SiegelNummernEingabe::hinzufuegen(const QString& hersteller, const Nummernbereich& bereich,
                                       const PruefmeldungZeigen& zeigen)
{
    if (const auto ablehnung = NummernbereichAblehnung(bereich)) {
        zeigen({Pruefmeldung::Art::Warnung, *ablehnung, true});
        return false;
    }
    if (imBestand(hersteller, bereich) || inListe(hersteller, bereich)) {
        zeigen({Pruefmeldung::Art::Fehler, TextNummernVorhanden, false});
        return false;
    }
    if (NummernbereichNachfragen(bereich) && !zeigen({Pruefmeldung::Art::Frage, TextMehrAls1000, true}))
        return false;

    // Created only now, so a refused or declined first range leaves no list behind.
    if (!m_liste)
        anlegen();
    db::Query q(m_db, QStringLiteral("INSERT INTO \"Memory\".\"InterneNummern\" (Hersteller, Anzeige, Nummer) "
                                     "VALUES (:hersteller, :anzeige, :nummer)"));
    q.ParamByName(QStringLiteral("hersteller")).SetValue(hersteller);
    // If one insert throws, the whole range is undone and the list stays as it was.
    Listenaenderung aenderung(m_db);
    for (const NummernEintrag& e : NummernbereichEintraege(hersteller, bereich, m_laenge)) {
        q.ParamByName(QStringLiteral("anzeige")).SetValue(e.anzeige);
        q.ParamByName(QStringLiteral("nummer")).SetValue(e.nummer);
        q.ExecSQL();
    }
    aenderung.fertig();
    // The rows were written by a query, past the open table, which has to read them anew.
    m_liste->Refresh();
    return true;
}

// With nothing marked, the current row of the list is deleted; otherwise exactly the rows with the
// given IDs go.
void SiegelNummernEingabe::loeschen(const QList<int>& markierte)
{
    if (!m_liste || m_liste->IsEmpty())
        return;
    if (markierte.isEmpty()) {
        m_liste->Delete();
        return;
    }
    db::Query q(m_db, QStringLiteral("DELETE FROM \"Memory\".\"InterneNummern\" WHERE ID = :id"));
    for (int id : markierte) {
        q.ParamByName(QStringLiteral("id")).SetValue(id);
        q.ExecSQL();
    }
    m_liste->Refresh();
}

int SiegelNummernEingabe::anzahl() const
{
    return m_liste ? zeilen(m_db, InterneNummern) : 0;
}

QList<NummernEintrag> SiegelNummernEingabe::eintraege() const
{
    QList<NummernEintrag> eintraege;
    if (!m_liste)
        return eintraege;
    // Ordered by ID, not by the display order of TIndex1, so the result does not depend on
    // m_reihenfolge.
    db::Query q(m_db, QStringLiteral("SELECT Hersteller, Anzeige, Nummer FROM \"Memory\".\"InterneNummern\" ORDER BY ID"));
    q.Open();
    for (; !q.Eof(); q.Next())
        eintraege.append({q.Fields(0).AsString(), q.Fields(1).AsString(), q.Fields(2).AsLargeInt()});
    return eintraege;
}

// If the list does not count, the entered anzahl stays and saving is free. If it counts, its rows
// replace the entry: 5 rows against an entered 3 give 5 and free saving, 0 rows give 0 and no
// saving. Without a list the entry stays, the info shows 0 and saving is locked.
NummernlisteStand NummernlisteAktualisieren(std::optional<int> zeilen, bool listeZaehlt, std::optional<int> anzahl)
{
    NummernlisteStand stand;
    stand.info = QStringLiteral("Info: %1 Kfz-Klebesiegel-Nummern in Liste").arg(zeilen.value_or(0));
    stand.anzahl = anzahl;
    if (!listeZaehlt) {
        stand.speichernFrei = true;
        return stand;
    }
    if (zeilen)
        stand.anzahl = *zeilen;
    stand.speichernFrei = zeilen && stand.anzahl == zeilen && *zeilen > 0;
    return stand;
}

SiegelNummernAuswahl::SiegelNummernAuswahl(db::Database& db, NummernReihenfolge reihenfolge, int laenge)
    : m_db(db), m_reihenfolge(reihenfolge), m_laenge(laenge)
{
}

SiegelNummernAuswahl::~SiegelNummernAuswahl()
{
    leeren();
}

// Destroys both table objects, so a reference to either list taken earlier must not be used
// afterwards.
void SiegelNummernAuswahl::leeren()
{
    listeLoeschen(m_angeboten);
    listeLoeschen(m_gewaehlt);
}

// Starts over each time: numbers chosen before are dropped, and the chosen list begins empty.
void SiegelNummernAuswahl::FreieNummernLaden(const QString& koppeltyp)
{
    leeren();
    const db::TableDef def = db::Catalogue::InterneNummernAuswahl(m_reihenfolge == NummernReihenfolge::MaxZuMin);
    m_gewaehlt = listeAnlegen(m_db, InterneNummern2, def);

    db::Query frei(m_db, QStringLiteral("SELECT id, hersteller, nummer FROM AUSiegelNummern "
                                        "WHERE typ = :typ AND IFNULL(koppeltyp, '') = :koppeltyp AND ") +
                             FreieSiegelNummer);
    frei.ParamByName(QStringLiteral("typ")).SetValue(PlakettenTyp::KfzSiegel);
    // A comparison with NULL is never true in SQL, so a null koppeltyp is mapped to the same text
    // that IFNULL gives for rows without one.
    frei.ParamByName(QStringLiteral("koppeltyp")).SetValue(koppeltyp.isNull() ? QStringLiteral("") : koppeltyp);
    frei.Open();

    // Filled before it is opened, so no Refresh is needed, and held locally until complete: if
    // loading throws, m_angeboten stays empty.
    auto angeboten = std::make_unique<db::Table>(m_db, InterneNummern, db::Storage::Memory);
    if (angeboten->Exists())
        angeboten->DeleteTable();
    angeboten->CreateTable(def);
    db::Query einfuegen(m_db, QStringLiteral("INSERT INTO \"Memory\".\"InterneNummern\" (Anzeige, ID) VALUES (:anzeige, :id)"));
    Listenaenderung aenderung(m_db);
    for (; !frei.Eof(); frei.Next()) {
        einfuegen.ParamByName(QStringLiteral("anzeige"))
            .SetValue(SiegelNummerAnzeige(frei.Fields(1).AsString(), frei.Fields(2).AsLargeInt(), m_laenge));
        // The row keeps the id from AUSiegelNummern, which lets gewaehlteIds lead back to the
        // stock.
        einfuegen.ParamByName(QStringLiteral("id")).SetValue(frei.Fields(0).AsInteger());
        einfuegen.ExecSQL();
    }
    aenderung.fertig();
    angeboten->SetIndexName(TIndex1);
    angeboten->Open();
    m_angeboten = std::move(angeboten);
}

// Serves both directions, but the returned count is that of the chosen list, whichever way the
// numbers went.
int SiegelNummernAuswahl::NummernVerschieben(db::Table& von, db::Table& nach, const QList<int>& ids)
{
    const QString vonName = von.TableName();
    const QString nachName = nach.TableName();
    db::Query kopieren(m_db, QStringLiteral("INSERT INTO \"Memory\".\"%1\" (Anzeige, ID) SELECT Anzeige, ID FROM "
                                            "\"Memory\".\"%2\" WHERE ID = :id")
                                 .arg(nachName, vonName));
    db::Query entfernen(m_db, QStringLiteral("DELETE FROM \"Memory\".\"%1\" WHERE ID = :id").arg(vonName));
    Listenaenderung aenderung(m_db);
    // The copy reads the row from the source, so it must come before the delete. An ID that is not
    // in the source, or is given twice, finds no row and changes nothing.
    for (int id : ids) {
        kopieren.ParamByName(QStringLiteral("id")).SetValue(id);
        kopieren.ExecSQL();
        entfernen.ParamByName(QStringLiteral("id")).SetValue(id);
        entfernen.ExecSQL();
    }
    aenderung.fertig();
    von.Refresh();
    nach.Refresh();
    return zeilen(m_db, InterneNummern2);
}

// Empty until FreieNummernLaden has run. The query sets no order, so callers must not rely on one.
QList<int> SiegelNummernAuswahl::gewaehlteIds() const
{
    QList<int> ids;
    if (!m_gewaehlt)
        return ids;
    db::Query q(m_db, QStringLiteral("SELECT ID FROM \"Memory\".\"InterneNummern2\""));
    q.Open();
    for (; !q.Eof(); q.Next())
        ids.append(q.Fields(0).AsInteger());
    return ids;
}
