#include "import/core/Importspeicher.h"

#include "frame/core/Clock.h"
#include "import/core/ImportFehler.h"
#include "import/core/Importzeile.h"
#include "records/core/AUPruefungFelder.h"

#include "platform/db/Catalogue.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"

#include <sqlite3.h>

namespace im {
namespace {

const QString Tarveximp = QStringLiteral("tarveximp");

// A value as a column of LOGIM takes it (texts cut to their width).
QVariant logimWert(const QString& spalte, const QVariant& wert)
{
    for (const db::ColumnDef& c : db::Catalogue::Tabelle(QStringLiteral("LOGIM"))->columns)
        if (c.name == spalte)
            return db::convertValue(c, wert);
    Q_ASSERT(false);
    return wert;
}

} // namespace

const QString Importspeicher::FehlerhaftesXML = QStringLiteral("Fehlerhaftes XML");

Importspeicher::Importspeicher(db::Database& db) : m_db(db)
{
}

void Importspeicher::spaltenLesen()
{
    if (!m_spalten.isEmpty())
        return;
    for (const db::ColumnDef& c : m_db.Columns(Tarveximp)) {
        if (c.name.compare(Feld::ID, Qt::CaseInsensitive) == 0)
            continue;
        m_spalten << c;
        m_mitPruefsumme = m_mitPruefsumme || c.name == ImportFeld::XMLPruefsumme;
    }
}

std::optional<qint64> Importspeicher::GespeichertAus(const QString& pruefsumme)
{
    spaltenLesen();
    // A store the main program has not yet upgraded has no checksums.
    if (!m_mitPruefsumme)
        return std::nullopt;
    db::Query q(m_db, QStringLiteral("SELECT ID FROM tarveximp WHERE XMLPruefsumme = :Summe ORDER BY ID LIMIT 1"));
    q.ParamByName(QStringLiteral("Summe")).SetAsString(pruefsumme);
    q.Open();
    if (q.Eof())
        return std::nullopt;
    return q.Fields(0).AsLargeInt();
}

qint64 Importspeicher::Speichern(const Importzeile& zeile, QChar quelle, const QByteArray& xml,
                                 const QString& pruefsumme)
{
    spaltenLesen();
    const QDateTime jetzt = Clock::jetzt();
    QStringList namen;
    QStringList platzhalter;
    QVariantList werte;
    try {
        for (const db::ColumnDef& c : m_spalten) {
            QVariant wert = zeile.wert(c.name);
            if (c.name == ImportFeld::ImportDatum)
                wert = jetzt.date();
            else if (c.name == ImportFeld::ImportZeit)
                wert = jetzt.time();
            else if (c.name == ImportFeld::XMLPruefsumme)
                wert = pruefsumme;
            wert = db::convertValue(c, wert);
            if (wert.isNull())
                continue;
            namen << db::quoteIdentifier(c.name);
            platzhalter << QStringLiteral(":p%1").arg(werte.size());
            werte << wert;
        }
    } catch (const db::Error& e) {
        throw ImportFehler(e.message());
    }

    db::Transaction transaktion(m_db);
    db::Query einfuegen(m_db, QStringLiteral("INSERT INTO tarveximp (%1) VALUES (%2)")
                                  .arg(namen.join(QStringLiteral(", ")), platzhalter.join(QStringLiteral(", "))));
    for (qsizetype i = 0; i < werte.size(); ++i)
        einfuegen.ParamByName(QStringLiteral("p%1").arg(i)).SetValue(werte[i]);
    einfuegen.ExecSQL();
    const qint64 id = sqlite3_last_insert_rowid(m_db.handle());

    db::Query log(m_db, QStringLiteral("INSERT INTO LOGIM (EingangDatum, EingangZeit, EingangQuelle, TarvexImID, "
                                       "AUPruefungID, XML, FahrzeugIdentNr, FahrzeugKennzeichen) VALUES (:Datum, :Zeit, "
                                       ":Quelle, :ID, '0', :XML, :Vin, :Kennzeichen)"));
    log.ParamByName(QStringLiteral("Datum")).SetAsDate(jetzt.date());
    log.ParamByName(QStringLiteral("Zeit")).SetValue(jetzt.time());
    log.ParamByName(QStringLiteral("Quelle")).SetAsString(QString(quelle));
    log.ParamByName(QStringLiteral("ID")).SetAsInteger(id);
    log.ParamByName(QStringLiteral("XML")).SetValue(xml.isNull() ? QVariant() : QVariant(xml));
    log.ParamByName(QStringLiteral("Vin"))
        .SetValue(logimWert(QStringLiteral("FahrzeugIdentNr"), zeile.wert(Feld::FahrzeugIdentNr)));
    log.ParamByName(QStringLiteral("Kennzeichen"))
        .SetValue(logimWert(QStringLiteral("FahrzeugKennzeichen"), zeile.wert(Feld::FahrzeugKennzeichen)));
    log.ExecSQL();
    transaktion.commit();
    return id;
}

void Importspeicher::FehlerProtokollieren(QChar quelle, const QByteArray& datei)
{
    db::Query vorhanden(m_db, QStringLiteral("SELECT 1 FROM LOGIM WHERE FahrzeugIdentNr = :Fehler AND TarvexImID IS NULL "
                                             "AND XML = :XML LIMIT 1"));
    vorhanden.ParamByName(QStringLiteral("Fehler")).SetAsString(FehlerhaftesXML);
    vorhanden.ParamByName(QStringLiteral("XML")).SetValue(datei);
    vorhanden.Open();
    if (!vorhanden.Eof())
        return;

    const QDateTime jetzt = Clock::jetzt();
    db::Query log(m_db, QStringLiteral("INSERT INTO LOGIM (EingangDatum, EingangZeit, EingangQuelle, FahrzeugIdentNr, XML) "
                                       "VALUES (:Datum, :Zeit, :Quelle, :Fehler, :XML)"));
    log.ParamByName(QStringLiteral("Datum")).SetAsDate(jetzt.date());
    log.ParamByName(QStringLiteral("Zeit")).SetValue(jetzt.time());
    log.ParamByName(QStringLiteral("Quelle")).SetAsString(QString(quelle));
    log.ParamByName(QStringLiteral("Fehler")).SetAsString(FehlerhaftesXML);
    log.ParamByName(QStringLiteral("XML")).SetValue(datei);
    log.ExecSQL();
}

} // namespace im
