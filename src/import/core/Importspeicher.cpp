#include "import/core/Importspeicher.h"

#include "frame/core/Clock.h"
#include "import/core/ImportFehler.h"
#include "import/core/ImportFeld.h"
#include "records/core/AUPruefungFelder.h"
#include "records/core/Feldwerte.h"

#include "platform/db/Catalogue.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"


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
    m_spalten = m_db.Columns(Tarveximp);
    for (const db::ColumnDef& c : m_spalten)
        m_mitPruefsumme = m_mitPruefsumme || c.name == ImportFeld::XMLPruefsumme;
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

qint64 Importspeicher::Speichern(const Feldwerte& zeile, QChar quelle, const QByteArray& xml,
                                 const QString& pruefsumme)
{
    spaltenLesen();
    const QDateTime jetzt = Clock::jetzt();
    Feldwerte gespeichert = zeile;
    gespeichert.setzen(ImportFeld::ImportDatum, jetzt.date());
    gespeichert.setzen(ImportFeld::ImportZeit, jetzt.time());
    gespeichert.setzen(ImportFeld::XMLPruefsumme, pruefsumme);
    QVariantMap werte;
    try {
        werte = gespeichert.Spaltenwerte(m_spalten);
    } catch (const db::Error& e) {
        throw ImportFehler(e.message());
    }

    db::Transaction transaktion(m_db);
    const qint64 id = ZeileEinfuegen(m_db, Tarveximp, werte);
    db::Query log(m_db, QStringLiteral("INSERT INTO LOGIM (EingangDatum, EingangZeit, EingangQuelle, TarvexImID, "
                                       "AUPruefungID, XML, FahrzeugIdentNr, FahrzeugKennzeichen) VALUES (:Datum, :Zeit, "
                                       ":Quelle, :ID, '0', :XML, :Vin, :Kennzeichen)"));
    log.ParamByName(QStringLiteral("Datum")).SetAsDate(jetzt.date());
    log.ParamByName(QStringLiteral("Zeit")).SetValue(jetzt.time());
    log.ParamByName(QStringLiteral("Quelle")).SetAsString(QString(quelle));
    log.ParamByName(QStringLiteral("ID")).SetAsInteger(id);
    log.ParamByName(QStringLiteral("XML")).SetValue(xml.isNull() ? QVariant() : QVariant(xml));
    log.ParamByName(QStringLiteral("Vin")).SetValue(logimWert(QStringLiteral("FahrzeugIdentNr"), werte.value(Feld::FahrzeugIdentNr)));
    log.ParamByName(QStringLiteral("Kennzeichen"))
        .SetValue(logimWert(QStringLiteral("FahrzeugKennzeichen"), werte.value(Feld::FahrzeugKennzeichen)));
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
