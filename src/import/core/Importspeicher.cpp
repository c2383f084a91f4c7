/*
 * Writes import records and their log rows, using the checksum of the source file to recognise one
 * that is already stored. Speichern converts the values, then runs the lookup of GespeichertAus
 * and inserts both rows in one transaction; the lookup can also be called alone beforehand.
 * FehlerProtokollieren adds only a log row, for a file that gave no record. The insert helpers
 * they share are built on first need.
 */
#include "import/core/Importspeicher.h"

#include "platform/core/Clock.h"
#include "import/core/ImportFehler.h"
#include "import/core/ImportFeld.h"
#include "records/core/AUPruefungFelder.h"
#include "records/core/Feldwerte.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"

namespace im {

const QString Importspeicher::FehlerhaftesXML = QStringLiteral("Fehlerhaftes XML");

Importspeicher::Importspeicher(db::Database& db)
    : m_db(db), m_suche(db, QStringLiteral("SELECT ID FROM tarveximp WHERE XMLPruefsumme = :Summe ORDER BY ID LIMIT 1"))
{
}

Importspeicher::~Importspeicher() = default;

// Creates the two insert helpers at the first call; until then both pointers are null, so a method
// must call this before it touches either.
void Importspeicher::vorbereiten()
{
    if (m_importdatensatz)
        return;
    m_importdatensatz = std::make_unique<Zeileneinfuegung>(m_db, QStringLiteral("tarveximp"));
    m_logzeile = std::make_unique<Zeileneinfuegung>(m_db, QStringLiteral("LOGIM"));
}

std::optional<qint64> Importspeicher::GespeichertAus(const QString& pruefsumme)
{
    vorbereiten();
    // A store the main program has not yet upgraded has no checksums.
    if (!m_importdatensatz->HatSpalte(ImportFeld::XMLPruefsumme))
        return std::nullopt;
    // The same query object serves every lookup: each call binds its checksum, and Close ends the
    // result once the ID is copied out.
    m_suche.ParamByName(QStringLiteral("Summe")).SetAsString(pruefsumme);
    m_suche.Open();
    const std::optional<qint64> id = m_suche.Eof() ? std::nullopt : std::optional<qint64>(m_suche.Fields(0).AsLargeInt());
    m_suche.Close();
    return id;
}

Importspeicher::Gespeichert Importspeicher::Speichern(const Feldwerte& zeile, QChar quelle, const QByteArray& xml,
                                                      const QString& pruefsumme)
{
    vorbereiten();
    // One clock reading serves both rows. Two readings around midnight could pair the old date
    // with the new time, such as 00:00:00 of the day just ended.
    const QDateTime jetzt = Clock::jetzt();
    Feldwerte datensatz = zeile;
    datensatz.setzen(ImportFeld::ImportDatum, jetzt.date());
    datensatz.setzen(ImportFeld::ImportZeit, jetzt.time());
    datensatz.setzen(ImportFeld::XMLPruefsumme, pruefsumme);
    Feldwerte werte;
    // Converted before the transaction opens, so a value that does not fit its column leaves as
    // ImportFehler with nothing written.
    try {
        werte = m_importdatensatz->Umwandeln(datensatz);
    } catch (const db::Error& e) {
        throw ImportFehler(e.message());
    }
    Feldwerte log;
    log.setzen(QStringLiteral("EingangDatum"), jetzt.date());
    log.setzen(QStringLiteral("EingangZeit"), jetzt.time());
    log.setzen(QStringLiteral("EingangQuelle"), QString(quelle));
    log.setzen(QStringLiteral("AUPruefungID"), QStringLiteral("0"));
    // A null xml leaves the column without a value; an empty but non-null array is still stored.
    log.setzen(QStringLiteral("XML"), xml.isNull() ? QVariant() : QVariant(xml));
    log.setzen(Feld::FahrzeugIdentNr, werte.wert(Feld::FahrzeugIdentNr));
    log.setzen(Feld::FahrzeugKennzeichen, werte.wert(Feld::FahrzeugKennzeichen));

    db::Transaction transaktion(m_db);
    // A hit returns without commit; up to here the transaction has written nothing.
    if (const std::optional<qint64> vorher = GespeichertAus(pruefsumme))
        return {*vorher, true};
    const qint64 id = m_importdatensatz->Einfuegen(werte);
    log.setzen(QStringLiteral("TarvexImID"), id);
    m_logzeile->Einfuegen(m_logzeile->Umwandeln(log));
    transaktion.commit();
    return {id, false};
}

void Importspeicher::FehlerProtokollieren(QChar quelle, const QByteArray& datei)
{
    // Files without content cannot be told apart; each gets its row.
    if (!datei.isEmpty()) {
        db::Query vorhanden(m_db, QStringLiteral("SELECT 1 FROM LOGIM WHERE FahrzeugIdentNr = :Fehler "
                                                 "AND TarvexImID IS NULL AND XML = :XML LIMIT 1"));
        vorhanden.ParamByName(QStringLiteral("Fehler")).SetAsString(FehlerhaftesXML);
        vorhanden.ParamByName(QStringLiteral("XML")).SetValue(datei);
        vorhanden.Open();
        if (!vorhanden.Eof())
            return;
    }

    vorbereiten();
    const QDateTime jetzt = Clock::jetzt();
    Feldwerte log;
    log.setzen(QStringLiteral("EingangDatum"), jetzt.date());
    log.setzen(QStringLiteral("EingangZeit"), jetzt.time());
    log.setzen(QStringLiteral("EingangQuelle"), QString(quelle));
    // TarvexImID stays unset here, which is what the lookup above tests with IS NULL.
    log.setzen(Feld::FahrzeugIdentNr, FehlerhaftesXML);
    log.setzen(QStringLiteral("XML"), datei);
    m_logzeile->Einfuegen(m_logzeile->Umwandeln(log));
}

} // namespace im
