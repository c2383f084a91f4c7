/*
 * Turns bookings and uses into rows of `AUPlaketten` and keeps the related `AUSiegelNummern` rows
 * in step. For a booking or a use, the values are gathered in a Journalzeile, which zeileEinfuegen
 * converts field by field and inserts; undoing a use and marking a number run their own
 * statements. Every public write opens a Buchungstransaktion first, and an early return or an
 * exception before its commit() takes back what was written so far. The ID of the new journal row
 * links coupled rows and seal numbers to it, so that row has to be inserted first.
 */
#include "records/core/PlakettenJournal.h"

#include "platform/db/Catalogue.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "records/core/PlakettenArten.h"

#include <QHash>

#include <algorithm>

#include <sqlite3.h>

namespace {

// The caller's transaction when one is open (as a savepoint, so that a refusal takes back only this
// booking's rows), otherwise an own one.
class Buchungstransaktion
{
public:
    // Whether a transaction is open has to be read before one is started here, since this decides
    // how commit() and the destructor end it.
    explicit Buchungstransaktion(db::Database& db) : m_db(db), m_eigene(!db.InTransaction())
    {
        if (m_eigene)
            m_db.StartTransaction();
        else
            m_db.ExecuteDirect(QStringLiteral("SAVEPOINT buchung"));
    }

    ~Buchungstransaktion()
    {
        // Reached without commit() on every refusal and exception, which is why callers can simply
        // return to undo their rows.
        if (m_fertig)
            return;
        try {
            if (m_eigene) {
                m_db.Rollback();
            } else {
                // ROLLBACK TO undoes the changes but leaves the savepoint on SQLite's stack;
                // RELEASE then removes it and the caller's transaction goes on.
                m_db.ExecuteDirect(QStringLiteral("ROLLBACK TO buchung"));
                m_db.ExecuteDirect(QStringLiteral("RELEASE buchung"));
            }
        } catch (const db::Error&) {
            // A connection that cannot roll back loses the transaction when it closes.
        }
    }

    Buchungstransaktion(const Buchungstransaktion&) = delete;
    Buchungstransaktion& operator=(const Buchungstransaktion&) = delete;

    void commit()
    {
        if (m_eigene)
            m_db.Commit();
        else
            m_db.ExecuteDirect(QStringLiteral("RELEASE buchung"));
        // Set only after the statement succeeded, so a commit that throws still leads to the
        // rollback in the destructor.
        m_fertig = true;
    }

private:
    db::Database& m_db;
    bool m_eigene;
    bool m_fertig = false;
};

// A value as the table's field takes it: texts cut to their width, numbers refused outside their range.
QVariant feldwert(const QString& tabelle, const QString& spalte, const QVariant& wert)
{
    // The column must exist in the catalogue: the assertion checks this in debug builds only, and
    // the iterator is dereferenced right after.
    const QList<db::ColumnDef>& spalten = db::Catalogue::Tabelle(tabelle)->columns;
    const auto it = std::find_if(spalten.begin(), spalten.end(), [&](const db::ColumnDef& c) {
        return c.name.compare(spalte, Qt::CaseInsensitive) == 0;
    });
    Q_ASSERT(it != spalten.end());
    return db::convertValue(*it, wert);
}

// A missing value becomes an invalid QVariant, the same form zeileEinfuegen uses for an invalid
// date.
template <typename T>
QVariant wertOderLeer(const std::optional<T>& wert)
{
    return wert ? QVariant::fromValue(*wert) : QVariant();
}

bool istFeinstaub(const QString& typ)
{
    return typ == PlakettenTyp::FeinstaubRot || typ == PlakettenTyp::FeinstaubGelb ||
           typ == PlakettenTyp::FeinstaubGruen;
}

const QString AUPlaketten = QStringLiteral("AUPlaketten");
const QString AUSiegelNummern = QStringLiteral("AUSiegelNummern");

// One row of `AUPlaketten` before conversion. Fields left untouched stay invalid QVariants, so a
// booking leaves verwendetVon empty and a plain row leaves both coupling fields empty.
struct Journalzeile
{
    QString typ;
    QString art;
    QVariant anzahl;
    QDate datum;
    QVariant verwendetVon;
    QVariant plakettenJahr;
    QVariant grund;
    QVariant erlaeuterung;
    QVariant koppeltyp;
    QVariant koppelverweis;
};

int zeileEinfuegen(db::Database& db, const Journalzeile& z)
{
    db::Query q(db, QStringLiteral("INSERT INTO AUPlaketten (AUPruefungID, PlakettenJahr, Art, ArtSonderabgang, "
                                   "Anzahl, Datum, Erlaeuterung, Typ, Koppeltyp, Koppelverweis) VALUES (:pruefung, "
                                   ":jahr, :art, :grund, :anzahl, :datum, :erlaeuterung, :typ, :koppeltyp, :verweis)"));
    const auto setze = [&](const char* param, const char* spalte, const QVariant& wert) {
        q.ParamByName(QLatin1String(param)).SetValue(feldwert(AUPlaketten, QLatin1String(spalte), wert));
    };
    setze("pruefung", "AUPruefungID", z.verwendetVon);
    setze("jahr", "PlakettenJahr", z.plakettenJahr);
    setze("art", "Art", z.art);
    setze("grund", "ArtSonderabgang", z.grund);
    setze("anzahl", "Anzahl", z.anzahl);
    setze("datum", "Datum", z.datum.isValid() ? QVariant(z.datum) : QVariant());
    setze("erlaeuterung", "Erlaeuterung", z.erlaeuterung);
    setze("typ", "Typ", z.typ);
    setze("koppeltyp", "Koppeltyp", z.koppeltyp);
    setze("verweis", "Koppelverweis", z.koppelverweis);
    q.ExecSQL();
    // SQLite keeps this value per connection, so it must be read before anything else is inserted
    // on the same one.
    return int(sqlite3_last_insert_rowid(db.handle()));
}

// Whether a number of the list is held already: taken in for the same maker mark and not special-issued
// (or listed twice).
bool nummernVorhanden(db::Database& db, const QList<NummernEintrag>& nummern)
{
    // Grouped by maker mark because the same number may exist once for each maker.
    QHash<QString, std::vector<qint64>> jeHersteller;
    for (const NummernEintrag& e : nummern)
        jeHersteller[e.hersteller].push_back(e.nummer);

    // Only a special issue releases a number for a new intake. One used on a record still counts
    // as held, since `id_abgang` is not tested.
    db::Query q(db, QStringLiteral("SELECT nummer FROM AUSiegelNummern WHERE typ = :typ AND hersteller = :hersteller "
                                   "AND nummer BETWEEN :von AND :bis AND IFNULL(id_auplaketten_abgang, 0) = 0"));
    q.ParamByName(QStringLiteral("typ")).SetValue(PlakettenTyp::KfzSiegel);
    for (auto it = jeHersteller.begin(); it != jeHersteller.end(); ++it) {
        std::vector<qint64>& liste = it.value();
        std::sort(liste.begin(), liste.end());
        // Sorting puts equal numbers side by side, so a number entered twice for one maker is
        // found without a query. The sorted list also serves the range and the binary search
        // below.
        if (std::adjacent_find(liste.begin(), liste.end()) != liste.end())
            return true;
        q.ParamByName(QStringLiteral("hersteller")).SetValue(it.key());
        q.ParamByName(QStringLiteral("von")).SetValue(liste.front());
        q.ParamByName(QStringLiteral("bis")).SetValue(liste.back());
        q.Open();
        // The range can contain numbers that were not entered. For 100 and 105 the query may also
        // return a held 103, which the search in the list rules out.
        for (; !q.Eof(); q.Next())
            if (std::binary_search(liste.begin(), liste.end(), q.Fields(0).AsLargeInt()))
                return true;
        q.Close();
    }
    return false;
}

void nummernEinfuegen(db::Database& db, const QList<NummernEintrag>& nummern, int zugang, const QVariant& koppeltyp)
{
    db::Query q(db, QStringLiteral("INSERT INTO AUSiegelNummern (typ, hersteller, nummer, id_auplaketten_zugang, Art, "
                                   "koppeltyp) VALUES (:typ, :hersteller, :nummer, :zugang, :art, :koppeltyp)"));
    // Kind, intake row, `Art` and coupling are the same for the whole list and are bound once;
    // only maker and number change per row.
    q.ParamByName(QStringLiteral("typ")).SetValue(PlakettenTyp::KfzSiegel);
    q.ParamByName(QStringLiteral("zugang")).SetValue(zugang);
    q.ParamByName(QStringLiteral("art")).SetValue(PlakettenArt::Zugang);
    q.ParamByName(QStringLiteral("koppeltyp")).SetValue(koppeltyp);
    for (const NummernEintrag& e : nummern) {
        q.ParamByName(QStringLiteral("hersteller"))
            .SetValue(feldwert(AUSiegelNummern, QStringLiteral("hersteller"), e.hersteller));
        q.ParamByName(QStringLiteral("nummer")).SetValue(feldwert(AUSiegelNummern, QStringLiteral("nummer"), e.nummer));
        q.ExecSQL();
    }
}

// Special-issues the chosen numbers; false when one of them is no longer free.
bool nummernAusbuchen(db::Database& db, const QList<int>& ids, int abgang)
{
    // Test and change are one statement, so a number that is no longer free simply matches no row.
    // Numbers already marked in this loop are not reset here; the caller must leave its
    // transaction uncommitted on false.
    db::Query q(db, QStringLiteral("UPDATE AUSiegelNummern SET id_auplaketten_abgang = :abgang WHERE id = :id AND ") +
                        FreieSiegelNummer);
    q.ParamByName(QStringLiteral("abgang")).SetValue(abgang);
    for (int id : ids) {
        q.ParamByName(QStringLiteral("id")).SetValue(id);
        if (q.ExecSQL() != 1)
            return false;
    }
    return true;
}

} // namespace

PlakettenJournal::PlakettenJournal(db::Database& db) : m_db(db)
{
}

Buchungsergebnis PlakettenJournal::buchen(const Buchung& buchung)
{
    const bool sonderabgang = buchung.art == PlakettenArt::Sonderabgang;
    Journalzeile zeile;
    zeile.typ = buchung.typ;
    zeile.art = buchung.art;
    // The count is checked as entered, before a special issue turns it negative.
    feldwert(AUPlaketten, QStringLiteral("Anzahl"), buchung.anzahl);
    // Stock is a plain sum of `Anzahl`, so the sign alone makes a special issue reduce it: 5
    // pieces entered are stored as -5.
    zeile.anzahl = sonderabgang ? -buchung.anzahl : buchung.anzahl;
    zeile.datum = buchung.datum;
    zeile.plakettenJahr = wertOderLeer(buchung.plakettenJahr);
    zeile.grund = wertOderLeer(buchung.grund);
    zeile.erlaeuterung = wertOderLeer(buchung.erlaeuterung);

    // Each number is checked as a range of one, before the transaction opens, so a refusal here
    // has touched no data.
    for (const NummernEintrag& e : buchung.neueNummern) {
        if (const auto ablehnung = NummernbereichAblehnung({e.nummer, e.nummer}))
            return {std::nullopt, *ablehnung};
    }

    Buchungstransaktion transaktion(m_db);
    if (!buchung.neueNummern.isEmpty() && nummernVorhanden(m_db, buchung.neueNummern))
        return {std::nullopt, TextNummernVorhanden};

    const int id = zeileEinfuegen(m_db, zeile);
    // The copy keeps count, sign, date, year and reason. An intake of 10 green stickers gives an
    // "F4" row with 10 and an "RS" row with 10, whose `Koppeltyp` is "F4" and whose
    // `Koppelverweis` is the sticker row's ID. KfzSiegelBestand tells printed-in seals from plain
    // ones by that `Koppeltyp`.
    if (buchung.eingedruckteSiegel) {
        Journalzeile gekoppelt = zeile;
        gekoppelt.typ = PlakettenTyp::KfzSiegel;
        gekoppelt.koppeltyp = buchung.typ;
        gekoppelt.koppelverweis = id;
        zeileEinfuegen(m_db, gekoppelt);
    }
    // The numbers point to the row of the booked kind, not to the coupled "RS" row. Only
    // particulate stickers give them a `koppeltyp`; for plain seals it stays empty.
    if (!buchung.neueNummern.isEmpty())
        nummernEinfuegen(m_db, buchung.neueNummern, id, istFeinstaub(buchung.typ) ? QVariant(buchung.typ) : QVariant());
    // By now the journal rows are already inserted; returning without commit() removes them again.
    // An empty list passes without running a statement.
    if (!nummernAusbuchen(m_db, buchung.abgehendeNummern, id))
        return {std::nullopt, TextNummernVergeben};
    transaktion.commit();
    return {id, {}};
}

// Writes the journal row only. A numbered seal is marked separately by siegelNummerVerwenden,
// whose answer fits the `koppeltyp` field here.
int PlakettenJournal::verbrauchBuchen(const Verbrauch& verbrauch)
{
    Journalzeile zeile;
    zeile.typ = verbrauch.typ;
    zeile.art = verbrauch.art;
    zeile.anzahl = -1;
    zeile.datum = verbrauch.datum;
    zeile.verwendetVon = verbrauch.verwendetVon;
    zeile.plakettenJahr = wertOderLeer(verbrauch.plakettenJahr);
    zeile.koppeltyp = wertOderLeer(verbrauch.koppeltyp);
    zeile.koppelverweis = wertOderLeer(verbrauch.koppelverweis);
    Buchungstransaktion transaktion(m_db);
    const int id = zeileEinfuegen(m_db, zeile);
    transaktion.commit();
    return id;
}

void PlakettenJournal::verbrauchAufheben(int verwendetVon, const QString& art)
{
    Buchungstransaktion transaktion(m_db);
    // `Art` is needed beside the ID because the ID may belong to an inspection record or to a
    // particulate issue, and the same number can occur in both tables.
    db::Query zeilen(m_db, QStringLiteral("DELETE FROM AUPlaketten WHERE AUPruefungID = :id AND Art = :art"));
    zeilen.ParamByName(QStringLiteral("id")).SetValue(verwendetVon);
    zeilen.ParamByName(QStringLiteral("art")).SetValue(art);
    zeilen.ExecSQL();
    // Has to happen in the same transaction as the delete; otherwise stock would be restored while
    // the numbers stayed marked as used, or the reverse.
    db::Query nummern(m_db, QStringLiteral("UPDATE AUSiegelNummern SET id_abgang = 0, Art = NULL "
                                           "WHERE id_abgang = :id AND Art = :art"));
    nummern.ParamByName(QStringLiteral("id")).SetValue(verwendetVon);
    nummern.ParamByName(QStringLiteral("art")).SetValue(art);
    nummern.ExecSQL();
    transaktion.commit();
}

std::optional<QString> PlakettenJournal::siegelNummerVerwenden(int nummerId, int verwendetVon, const QString& art)
{
    Buchungstransaktion transaktion(m_db);
    db::Query markieren(m_db, QStringLiteral("UPDATE AUSiegelNummern SET id_abgang = :abgang, Art = :art "
                                             "WHERE id = :id AND ") +
                                  FreieSiegelNummer);
    markieren.ParamByName(QStringLiteral("abgang")).SetValue(verwendetVon);
    markieren.ParamByName(QStringLiteral("art")).SetValue(art);
    markieren.ParamByName(QStringLiteral("id")).SetValue(nummerId);
    // Covers both an unknown ID and a number taken in the meantime, as the condition is part of
    // the update itself.
    if (markieren.ExecSQL() != 1)
        return std::nullopt;
    db::Query lesen(m_db, QStringLiteral("SELECT koppeltyp FROM AUSiegelNummern WHERE id = :id"));
    lesen.ParamByName(QStringLiteral("id")).SetValue(nummerId);
    lesen.Open();
    const QString koppeltyp = lesen.FieldByName(QStringLiteral("koppeltyp")).AsString();
    lesen.Close();
    transaktion.commit();
    // An empty text is a success for a plain seal, so callers must test the optional and not the
    // text.
    return koppeltyp;
}
