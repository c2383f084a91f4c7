/*
 * Supplies the rows for the customer information and the issue overview. Both classes attach the
 * same calculated text fields to their query in the constructor, before it is opened. Oeffnen then
 * binds the parameters, opens the data and reports whether there is anything to print.
 */
#include "records/core/FeinstaubDruck.h"

#include "records/core/FeinstaubFelder.h"
#include "records/core/FeinstaubTexte.h"

#include <QHash>

namespace {

std::optional<int> zahl(const db::DataSet& daten, const QString& feld)
{
    // Null has to stay apart from 0: colour 0 prints as "keine", a null colour as an empty text.
    const db::Field& f = daten.FieldByName(feld);
    return f.IsNull() ? std::nullopt : std::optional<int>(f.AsInteger());
}

} // namespace

QStringList FeinstaubDruckSortierungen()
{
    return {QStringLiteral("Ausgabedatum"), QStringLiteral("Kennzeichen"), QStringLiteral("Ident.-Nr.")};
}

QString FeinstaubDruckSortierfeld(const QString& sortierung)
{
    static const QHash<QString, QString> felder{
        {QStringLiteral("Kennzeichen"), FeinstaubFeld::FahrzeugKennzeichen},
        {QStringLiteral("Ident.-Nr."), FeinstaubFeld::FahrzeugIdentNr},
    };
    // The choice "Ausgabedatum" has no entry of its own and gets its column through this default,
    // like an unknown text.
    return felder.value(sortierung, FeinstaubFeld::AusgabeDatum);
}

void FeinstaubTexteBerechnen(db::Query& daten)
{
    // The names must match those the handler below writes to. The longest text, "Diesel ohne
    // Partikelfilter", has 26 characters and fits into the 30.
    for (const char* feld : {"AntriebsartText", "FahrzeugartText", "ZulassungText", "PlaketteText"})
        daten.AddCalcField(QLatin1String(feld), db::FieldType::String, 30);
    daten.OnCalcFields = [](db::DataSet& zeile) {
        const std::optional<int> land = zahl(zeile, FeinstaubFeld::Land);
        zeile.FieldByName(QStringLiteral("AntriebsartText"))
            .SetValue(AntriebsartText(zahl(zeile, FeinstaubFeld::Antriebsart), land));
        zeile.FieldByName(QStringLiteral("FahrzeugartText"))
            .SetValue(FahrzeugartText(zahl(zeile, FeinstaubFeld::Fahrzeugart)));
        zeile.FieldByName(QStringLiteral("ZulassungText")).SetValue(ZulassungText(land));
        zeile.FieldByName(QStringLiteral("PlaketteText"))
            .SetValue(PlakettenfarbeText(zahl(zeile, FeinstaubFeld::Feinstaubplakette)));
    };
}

FSKundeninfoDaten::FSKundeninfoDaten(db::Database& db)
    : m_daten(db, QStringLiteral("SELECT * FROM Feinstaub WHERE ID = :ID"))
    , m_firma(db, QStringLiteral("SELECT * FROM Firma ORDER BY ID LIMIT 1"))
{
    FeinstaubTexteBerechnen(m_daten);
}

bool FSKundeninfoDaten::Oeffnen(int id)
{
    // Closed first, so that a further call reads the issue of the new ID instead of keeping the
    // rows of the last one.
    m_daten.Close();
    m_daten.ParamByName(QStringLiteral("ID")).SetAsInteger(id);
    m_daten.Open();
    m_firma.Close();
    m_firma.Open();
    return !m_daten.IsEmpty();
}

FsAusgabeDaten::FsAusgabeDaten(db::Database& db)
    : m_daten(db)
{
    FeinstaubTexteBerechnen(m_daten);
}

bool FsAusgabeDaten::Oeffnen(const Ausgabezeitraum& zeitraum, const QString& sortierung)
{
    // The sort column comes from the fixed choices, never from outside.
    m_daten.SetSQL(QStringLiteral("SELECT * FROM Feinstaub WHERE AusgabeDatum >= :Ab AND AusgabeDatum < :Bis "
                                  "AND wahr(Geloescht) IS NOT 1 ORDER BY %1, AusgabeDatum, ID")
                       .arg(FeinstaubDruckSortierfeld(sortierung)));
    const QDate ab(zeitraum.startJahr, zeitraum.startMonat, 1);
    // The upper bound is exclusive: an end of 12/2024 gives 1 January 2025, so 31 December is
    // included and neither the length of the month nor the turn of the year needs a special case.
    const QDate bis = QDate(zeitraum.endeJahr, zeitraum.endeMonat, 1).addMonths(1);
    m_daten.ParamByName(QStringLiteral("Ab")).SetAsDate(ab);
    m_daten.ParamByName(QStringLiteral("Bis")).SetAsDate(bis);
    m_daten.Open();
    return !m_daten.IsEmpty();
}
