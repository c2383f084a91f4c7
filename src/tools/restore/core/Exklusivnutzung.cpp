/*
 * Takes the locks of a restore step by step and keeps them until Freigeben or the destructor. The
 * database file's lock comes first; under it an interrupted swap is finished and old staging
 * folders go, and only then are the table names collected and locked. An attempt that does not
 * succeed gives back what it had taken. Ruecksicherung::Ausfuehren keeps the object alive until
 * the data is replaced.
 */
#include "tools/restore/core/Exklusivnutzung.h"

#include "platform/db/Catalogue.h"
#include "platform/db/DataSwap.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Statement.h"
#include "platform/db/TableLocks.h"

#include <QDir>
#include <QFileInfo>

#include <sqlite3.h>

namespace {

// The tables a database file of the data folder holds; none when it cannot be read.
QStringList tabellenDerDatei(const QString& datei)
{
    if (!QFileInfo(datei).isFile())
        return {};
    QStringList namen;
    // Declared outside the try block so that the close below is reached after an error too;
    // closing null does nothing.
    sqlite3* verbindung = nullptr;
    try {
        verbindung = db::openConnection(datei, false);
        // The escaped underscore is literal, so that only SQLite's own tables, such as
        // sqlite_sequence, are left out.
        db::Statement s(verbindung, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' "
                                                   "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'"));
        while (s.step())
            namen << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s.handle(), 0)));
    } catch (const db::Error&) {
        namen.clear();
    }
    sqlite3_close_v2(verbindung);
    return namen;
}

} // namespace

// Defined here, where the lock classes are complete, because unique_ptr needs that to delete them.
Exklusivnutzung::Exklusivnutzung() = default;
Exklusivnutzung::~Exklusivnutzung() = default;

Exklusivnutzung::Belegung Exklusivnutzung::Belegen(const QString& Datenordner)
{
    Freigeben();
    m_fehlertext.clear();
    const QDir daten(Datenordner);
    try {
        m_datei = std::make_unique<db::DatabaseFileLock>(Datenordner);
        if (!m_datei->tryExclusive()) {
            // Has to be asked before Freigeben, which destroys m_datei.
            const bool ruecksicherung = m_datei->restoreRunning();
            Freigeben();
            return ruecksicherung ? Belegung::RuecksicherungLaeuft : Belegung::InBenutzung;
        }
        // The tables are those of the database that a restore ended by force put in place, when it did.
        m_fehlertext = db::finishSwap(Datenordner);
        if (!m_fehlertext.isEmpty()) {
            Freigeben();
            return Belegung::Fehler;
        }
        db::removeAbandonedStaging(Datenordner);
        QStringList tabellen = db::Catalogue::TabellenListe();
        tabellen << tabellenDerDatei(daten.filePath(QStringLiteral("tarvex.db")))
                 << tabellenDerDatei(daten.filePath(QStringLiteral("codes.db")));
        QStringList belegt;
        for (const QString& tabelle : std::as_const(tabellen)) {
            // The lists overlap, and "Haus" and "HAUS" count as one table. The test for an empty
            // name comes first because front() needs a character.
            if (tabelle.isEmpty() || tabelle.front().isDigit() || belegt.contains(tabelle, Qt::CaseInsensitive))
                continue;
            auto sperre = std::make_unique<db::TableLocks>(Datenordner, tabelle);
            sperre->acquireUse(true);
            m_sperren.push_back(std::move(sperre));
            belegt << tabelle;
        }
    } catch (const db::Error& e) {
        Freigeben();
        // A table lock already held elsewhere arrives here as an exception and leaves Fehlertext()
        // empty.
        if (e.isLocked())
            return Belegung::InBenutzung;
        m_fehlertext = e.message();
        return Belegung::Fehler;
    }
    return Belegung::Gehalten;
}

void Exklusivnutzung::Freigeben()
{
    m_sperren.clear();
    m_datei.reset();
}

bool Exklusivnutzung::DateiGehalten() const
{
    // Also false when nothing is held.
    return m_datei && m_datei->inPlace();
}

QString Exklusivnutzung::Sperrdatei() const
{
    return m_datei ? m_datei->fileName() : QString();
}
