#pragma once

#include "records/core/Feldwerte.h"

#include "platform/db/Query.h"

#include <QByteArray>
#include <QChar>
#include <QString>

#include <memory>
#include <optional>

namespace db {
class Database;
}

namespace im {

// Writes of the import store: an import record in tarveximp with its row in the pass-through log LOGIM,
// and the log row of a file that could not be read.
class Importspeicher
{
public:
    // Quelle of a log row: a folder scan ("V") or a single file ("D").
    static constexpr QChar Verzeichnis = u'V';
    static constexpr QChar Einzeldatei = u'D';
    // FahrzeugIdentNr of the log row of a file that could not be read.
    static const QString FehlerhaftesXML;

    explicit Importspeicher(db::Database& db);
    ~Importspeicher();

    // The import record read from the file with this checksum, while it waits in the store.
    std::optional<qint64> GespeichertAus(const QString& pruefsumme);

    // What Speichern did: the ID of the import record of that file, and whether it was stored before.
    struct Gespeichert
    {
        qint64 ID = 0;
        bool vorher = false;
    };

    // Stores the record (ImportDatum today, ImportZeit now) and its log row (EingangQuelle quelle,
    // AUPruefungID "0", XML when xml is not null) in one transaction and answers the record's ID. When a
    // record of the file with that checksum waits in the store already (another workstation stored it since
    // it was looked for), nothing is stored: the test and the store are one transaction, so that a file read
    // by two workstations at once is stored once. ImportFehler, with nothing written, when a value does not
    // fit its column; database errors are thrown.
    Gespeichert Speichern(const Feldwerte& zeile, QChar quelle, const QByteArray& xml, const QString& pruefsumme);

    // The log row of a file that could not be read, with the whole file, unless a row holds that very
    // content already (a run that stopped before the file was renamed); an empty file always gets its row.
    void FehlerProtokollieren(QChar quelle, const QByteArray& datei);

private:
    void vorbereiten();

    db::Database& m_db;
    std::unique_ptr<Zeileneinfuegung> m_importdatensatz;
    std::unique_ptr<Zeileneinfuegung> m_logzeile;
    db::Query m_suche;
};

} // namespace im
