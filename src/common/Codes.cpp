/*
 * Looks up a single value in a table of codes with a query built anew for each call, so nothing
 * carries over between calls. ZahlLesen picks the key column, leaves the search to Lesen and turns
 * the value found into a number.
 */
#include "common/Codes.h"

#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Schema.h"

Codetabelle::Codetabelle(db::Database& datenbank, QString tabelle)
    : m_datenbank(datenbank)
    , m_tabelle(std::move(tabelle))
{
}

std::optional<QVariant> Codetabelle::Lesen(const QString& Spalte, const QString& Schluesselspalte, const QString& Typ,
                                           const QString& Schluessel, Vergleich vergleich) const
{
    // Goes into the query twice, at %3, so that Typ and the key are compared by the same rule.
    const QString collate = vergleich == Vergleich::OhneGrossKlein
                                ? QStringLiteral(" COLLATE ") + QLatin1String(db::kCaseInsensitiveCollation)
                                : QString();
    // The names are the program's own; only the values come from outside, as parameters.
    db::Query q(m_datenbank,
                QStringLiteral("SELECT \"%1\" FROM \"%4\" WHERE coalesce(\"Typ\", '') = coalesce(:Typ, '')%3"
                               " AND coalesce(\"%2\", '') = coalesce(:Schluessel, '')%3 ORDER BY \"ID\" LIMIT 1")
                    .arg(Spalte, Schluesselspalte, collate, m_tabelle));
    q.ParamByName(QStringLiteral("Typ")).SetAsString(Typ);
    q.ParamByName(QStringLiteral("Schluessel")).SetAsString(Schluessel);
    q.Open();
    if (q.IsEmpty())
        return std::nullopt;
    return q.Fields(0).Value();
}

std::optional<int> Codetabelle::ZahlLesen(const QString& Typ, const QString& TextKurz, const QString& WertTextLang) const
{
    std::optional<QVariant> wert;
    // A TextKurz that is given decides alone: if it finds no row, WertTextLang is not tried.
    if (!TextKurz.isEmpty())
        wert = Lesen(QStringLiteral("WertZahlInt"), QStringLiteral("TextKurz"), Typ, TextKurz);
    else if (const QString text = WertTextLang.trimmed(); !text.isEmpty())
        wert = Lesen(QStringLiteral("WertZahlInt"), QStringLiteral("WertTextLang"), Typ, text);
    if (!wert)
        return std::nullopt;
    // A row found with a null value yields 0; only a missing row or key gives nothing.
    return wert->toInt();
}
