/*
 * Looks up earlier inspection records by the beginning of a plate or VIN. Oeffnen turns the public
 * inputs and the stored sort field into one SELECT and opens it; SortierungSetzen changes the sort
 * field and runs Oeffnen again. The list holds only some columns, so Gewaehlt reads the full
 * record by the ID of the current row.
 */
#include "records/core/ListeKennzeichen.h"

#include "records/core/AUPruefungFelder.h"

#include "platform/db/PrefixSearch.h"

#include <array>
#include <utility>

namespace {

// The columns of the list, by the field each shows.
const std::array<QString, 7>& spaltenfelder()
{
    // m_sortierfeld is set only from these names, and it goes into the SQL text as it stands, so a
    // caller's own text never gets there.
    static const std::array<QString, 7> felder{Feld::PruefungDatum,   Feld::FahrzeugKennzeichen, Feld::FahrzeugIdentNr,
                                               Feld::FahrzeugArt,     Feld::SchluesselNrZu2,     Feld::SchluesselNrZu3,
                                               Feld::PruefungGeloescht};
    return felder;
}

// What plates and VINs are compared without.
const QString Trenner = QStringLiteral(" -");

// Removes the same two characters as Trenner names: the input has to lose what the field is
// compared without.
QString ohneTrenner(QString text)
{
    return text.remove(QLatin1Char('-')).remove(QLatin1Char(' '));
}

// "+" keeps the planner from walking an order's index and reading every row to test it: the rows found are
// few and sorted afterwards.
QString reihenfolge(const QString& sortierfeld)
{
    // The ID at the end settles ties, so records with the same plate and date keep a fixed order.
    const QString grund = QStringLiteral("+FahrzeugKennzeichen COLLATE NOCASE_DE, +PruefungDatum DESC, ID");
    if (sortierfeld.isEmpty())
        return QStringLiteral("+PruefungDatum DESC, ") + grund;
    // A chosen column sorts ascending. Choosing the date column therefore puts the oldest first,
    // the reverse of the default order.
    return QLatin1Char('+') + sortierfeld + QStringLiteral(" COLLATE NOCASE_DE, ") + grund;
}

} // namespace

ListeKennzeichen::ListeKennzeichen(db::Database& db)
    : m_db(db)
    , m_liste(db)
{
}

void ListeKennzeichen::Oeffnen()
{
    Kennzeichen = ohneTrenner(Kennzeichen);
    IdentNr = ohneTrenner(IdentNr);
    QString sql = QStringLiteral("SELECT ID, FahrzeugKennzeichen, FahrzeugIdentNr, PruefungDatum, FahrzeugArt, SchluesselNrZu2, "
                                 "SchluesselNrZu3, PruefungGeloescht, SchluesselNrZu1, EuroStufe FROM AUPruefung");
    sql.reserve(2048);
    // Values wait here because they can be bound only after SetSQL, when all conditions are known.
    QList<std::pair<QString, QVariant>> werte;
    bool erste = true;
    const auto bedingung = [&sql, &erste](const QString& text) {
        sql += std::exchange(erste, false) ? QStringLiteral(" WHERE ") : QStringLiteral(" AND ");
        sql += text;
    };
    // Without IFNULL a record with no vehicle type would drop out, since NULL NOT LIKE gives NULL
    // and not true.
    if (zusatz == Zusatzbedingung::OhneKraftraeder)
        bedingung(QStringLiteral("IFNULL(FahrzeugArt, '') NOT LIKE '%Kraftrad%'"));
    // The field, without blanks and dashes, begins with the input, found through the field's index of that
    // form; no character of the input has a special meaning.
    const auto beginntMit = [&](const QString& feld, const QString& eingabe, const QString& parameter) {
        // An empty input adds no condition: with both empty the list is not narrowed by plate or
        // VIN, with both filled a record must match both.
        if (eingabe.isEmpty())
            return;
        const db::PrefixCondition anfang = db::prefixCondition(feld, eingabe, Trenner, parameter);
        bedingung(anfang.sql);
        werte << anfang.parameters;
    };
    beginntMit(Feld::FahrzeugKennzeichen, Kennzeichen, QStringLiteral("Kennzeichen"));
    beginntMit(Feld::FahrzeugIdentNr, IdentNr, QStringLiteral("IdentNr"));
    sql += QStringLiteral(" ORDER BY ") + reihenfolge(m_sortierfeld);

    m_liste.Close();
    m_liste.SetSQL(sql);
    for (const auto& [name, wert] : werte)
        m_liste.ParamByName(name).SetValue(wert);
    m_liste.Open();
}

bool ListeKennzeichen::SortierungSetzen(const QString& feld)
{
    for (const QString& spalte : spaltenfelder()) {
        if (spalte.compare(feld, Qt::CaseInsensitive) == 0) {
            // Keeps the spelling from the column list, not the caller's.
            m_sortierfeld = spalte;
            Oeffnen();
            return true;
        }
    }
    return false;
}

std::optional<QVariantHash> ListeKennzeichen::Gewaehlt()
{
    if (!m_liste.Active() || m_liste.IsEmpty())
        return std::nullopt;
    db::Query zeile(m_db, QStringLiteral("SELECT * FROM AUPruefung WHERE ID = :ID"));
    zeile.ParamByName(QStringLiteral("ID")).SetValue(m_liste.FieldByName(Feld::ID).Value());
    zeile.Open();
    // The record may have been deleted since the list was opened.
    if (zeile.Eof())
        return std::nullopt;
    QVariantHash felder;
    for (int i = 0; i < zeile.FieldCount(); ++i)
        felder.insert(zeile.Fields(i).FieldName(), zeile.Fields(i).Value());
    return felder;
}
