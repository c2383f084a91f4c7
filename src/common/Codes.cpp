#include "common/Codes.h"

#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Schema.h"

#include <QVariant>

namespace {

enum class Vergleich { Genau, OhneGrossKlein };

// The value of the first row (in ID order) whose Typ and key column hold the texts; null when none.
QVariant wertLesen(db::Database& datenbank, const char* wertSpalte, const char* schluesselSpalte, Vergleich vergleich,
                   const QString& Typ, const QString& schluessel)
{
    const QString collate = vergleich == Vergleich::OhneGrossKlein
                                ? QStringLiteral(" COLLATE ") + QLatin1String(db::kCaseInsensitiveCollation)
                                : QString();
    db::Query q(datenbank,
                QStringLiteral("SELECT \"%1\" FROM \"Codes\" WHERE coalesce(\"Typ\", '') = coalesce(:Typ, '')%3"
                               " AND coalesce(\"%2\", '') = coalesce(:Schluessel, '')%3 ORDER BY \"ID\" LIMIT 1")
                    .arg(QLatin1String(wertSpalte), QLatin1String(schluesselSpalte), collate));
    q.ParamByName(QStringLiteral("Typ")).SetAsString(Typ);
    q.ParamByName(QStringLiteral("Schluessel")).SetAsString(schluessel);
    q.Open();
    return q.IsEmpty() ? QVariant() : q.Fields(0).Value();
}

} // namespace

int CodeZahlLesen(db::Database& datenbank, const QString& Typ, const QString& TextKurz, const QString& WertTextLang)
{
    if (!TextKurz.isEmpty())
        return wertLesen(datenbank, "WertZahlInt", "TextKurz", Vergleich::Genau, Typ, TextKurz).toInt();
    const QString text = WertTextLang.trimmed();
    if (!text.isEmpty())
        return wertLesen(datenbank, "WertZahlInt", "WertTextLang", Vergleich::Genau, Typ, text).toInt();
    return 0;
}

QString CodeTextKurzLesen(db::Database& datenbank, const QString& Typ, const QString& WertTextLang)
{
    return wertLesen(datenbank, "TextKurz", "WertTextLang", Vergleich::Genau, Typ, WertTextLang).toString();
}

QString CodeTextLesen(db::Database& datenbank, const QString& Typ, const QString& TextKurz)
{
    return wertLesen(datenbank, "WertTextLang", "TextKurz", Vergleich::OhneGrossKlein, Typ, TextKurz).toString();
}

QString CodeMemoLesen(db::Database& datenbank, const QString& Typ, const QString& TextKurz)
{
    return wertLesen(datenbank, "WertTextMemo", "TextKurz", Vergleich::OhneGrossKlein, Typ, TextKurz).toString();
}

QDate CodeDatumLesen(db::Database& datenbank, const QString& Typ, const QString& TextKurz)
{
    return wertLesen(datenbank, "WertDatum", "TextKurz", Vergleich::OhneGrossKlein, Typ, TextKurz).toDate();
}
