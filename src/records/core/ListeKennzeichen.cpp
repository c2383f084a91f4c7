#include "records/core/ListeKennzeichen.h"

#include "records/core/AUPruefungFelder.h"

#include <QStringList>

#include <array>

namespace {

// The columns of the list, by the field each shows.
const std::array<QString, 7>& spaltenfelder()
{
    static const std::array<QString, 7> felder{Feld::PruefungDatum,   Feld::FahrzeugKennzeichen, Feld::FahrzeugIdentNr,
                                               Feld::FahrzeugArt,     Feld::SchluesselNrZu2,     Feld::SchluesselNrZu3,
                                               Feld::PruefungGeloescht};
    return felder;
}

QString ohneTrenner(QString text)
{
    return text.remove(QLatin1Char('-')).remove(QLatin1Char(' '));
}

// The field, without blanks and dashes, begins with the input; no character of the input has a special
// meaning.
QString beginntMit(const QString& feld, const QString& parameter)
{
    return QStringLiteral("starts_with_ignoring(%1, :%2, ' -')").arg(feld, parameter);
}

// "+" keeps the planner from walking an order's index and reading every row to test it: the rows found are
// few and sorted afterwards.
QString reihenfolge(const QString& sortierfeld)
{
    const QString grund = QStringLiteral("+FahrzeugKennzeichen COLLATE NOCASE_DE, +PruefungDatum DESC, ID");
    if (sortierfeld.isEmpty())
        return QStringLiteral("+PruefungDatum DESC, ") + grund;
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
    QStringList bedingungen;
    if (zusatz == Zusatzbedingung::OhneKraftraeder)
        bedingungen << QStringLiteral("IFNULL(FahrzeugArt, '') NOT LIKE '%Kraftrad%'");
    if (!Kennzeichen.isEmpty())
        bedingungen << beginntMit(Feld::FahrzeugKennzeichen, QStringLiteral("Kennzeichen"));
    if (!IdentNr.isEmpty())
        bedingungen << beginntMit(Feld::FahrzeugIdentNr, QStringLiteral("IdentNr"));

    m_liste.Close();
    m_liste.SetSQL(QStringLiteral("SELECT ID, FahrzeugKennzeichen, FahrzeugIdentNr, PruefungDatum, FahrzeugArt, "
                                  "SchluesselNrZu2, SchluesselNrZu3, PruefungGeloescht, SchluesselNrZu1, EuroStufe "
                                  "FROM AUPruefung%1 ORDER BY %2")
                       .arg(bedingungen.isEmpty() ? QString()
                                                  : QStringLiteral(" WHERE ") + bedingungen.join(QStringLiteral(" AND ")),
                            reihenfolge(m_sortierfeld)));
    if (!Kennzeichen.isEmpty())
        m_liste.ParamByName(QStringLiteral("Kennzeichen")).SetAsString(Kennzeichen);
    if (!IdentNr.isEmpty())
        m_liste.ParamByName(QStringLiteral("IdentNr")).SetAsString(IdentNr);
    m_liste.Open();
}

bool ListeKennzeichen::SortierungSetzen(const QString& feld)
{
    for (const QString& spalte : spaltenfelder()) {
        if (spalte.compare(feld, Qt::CaseInsensitive) == 0) {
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
    if (zeile.Eof())
        return std::nullopt;
    QVariantHash felder;
    for (int i = 0; i < zeile.FieldCount(); ++i)
        felder.insert(zeile.Fields(i).FieldName(), zeile.Fields(i).Value());
    return felder;
}
