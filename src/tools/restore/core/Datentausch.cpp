/*
 * Checks an unpacked database, locks the old one, and finds the names under which files go into a
 * folder. For a data archive, Ruecksicherung calls DatenbankPruefen, then AlteDatenbank::Sperren,
 * then NamenImOrdner, and leaves the moving to db::DataSwap; documents are moved by
 * DateienEinsetzen. Checks and moves answer a German text that is empty on success, and a
 * db::Error thrown while a database is read or locked is caught here.
 */
#include "tools/restore/core/Datentausch.h"

#include "platform/core/FileMove.h"
#include "platform/db/Catalogue.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Statement.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMap>
#include <QSet>

#include <sqlite3.h>

#include <memory>

namespace {

struct Schliessen
{
    // With statements still open, sqlite3_close_v2 puts the closing off until they are finalized
    // instead of failing.
    void operator()(sqlite3* verbindung) const { sqlite3_close_v2(verbindung); }
};
using Verbindung = std::unique_ptr<sqlite3, Schliessen>;

QString nativ(const QString& pfad)
{
    return QDir::toNativeSeparators(pfad);
}

// What the database lacks of a data file of this program, that the next start could bring up to date: the tables
// of the catalogue kept in the data file, with each field but those the upgrade adds ("Tabelle X", "Feld X.Y").
QStringList fehlendeTeile(sqlite3* verbindung)
{
    QMap<QString, QStringList> felder; // by the table's name in lower case
    // The join gives one row for each column, so a single query reads the whole schema: a table
    // with three columns yields three rows and one key with three names.
    db::Statement s(verbindung, QStringLiteral("SELECT m.name, p.name FROM sqlite_master AS m "
                                               "JOIN pragma_table_info(m.name) AS p WHERE m.type = 'table'"));
    while (s.step())
        felder[QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s.handle(), 0))).toLower()]
            << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s.handle(), 1)));
    QStringList fehlend;
    for (const db::TableDef& t : db::Catalogue::Tabellen()) {
        // Tables kept in the codes file are not expected in this database.
        if (t.inCodes)
            continue;
        const auto da = felder.constFind(t.name.toLower());
        // A missing table is named once, without its fields.
        if (da == felder.constEnd()) {
            fehlend << QStringLiteral("Tabelle ") + t.name;
            continue;
        }
        for (const db::ColumnDef& c : t.columns) {
            // A field that the upgrade adds may be missing, so that backups from before that
            // upgrade can still be restored.
            if (!da->contains(c.name, Qt::CaseInsensitive) && !db::Catalogue::DurchUmstellungErgaenzt(t.name, c.name))
                fehlend << QStringLiteral("Feld ") + t.name + QLatin1Char('.') + c.name;
        }
    }
    return fehlend;
}

// The names of a folder's entries, listed once: the name under which a file of a given name, letter case
// ignored, is there (its own spelling first).
class Ordnernamen
{
public:
    explicit Ordnernamen(const QString& ordner)
    {
        // Hidden and system entries are listed as well; without them, a file could be put in
        // beside one that differs only in letter case.
        const QStringList namen =
            QDir(ordner).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        for (const QString& name : namen)
            hinzufuegen(name);
    }

    QString name(const QString& dateiname) const
    {
        // With only "Codes.db" in the folder, "codes.db" gives "Codes.db"; with both there it
        // gives "codes.db"; with neither, the name comes back unchanged.
        return m_genau.contains(dateiname) ? dateiname : m_namen.value(dateiname.toLower(), dateiname);
    }

    void hinzufuegen(const QString& name)
    {
        m_genau.insert(name);
        // Of several spellings, the first one added stays the answer for names that match none of
        // them exactly.
        if (!m_namen.contains(name.toLower()))
            m_namen.insert(name.toLower(), name);
    }

private:
    QSet<QString> m_genau;
    QHash<QString, QString> m_namen; // by the name in lower case
};

} // namespace

QString DatenbankPruefen(const QString& Datei)
{
    const QString anfang = QStringLiteral("Die Datenbank %1 der Sicherung ").arg(QFileInfo(Datei).fileName());
    try {
        const Verbindung verbindung(db::openConnection(Datei, false));
        db::Statement pruefung(verbindung.get(), QStringLiteral("PRAGMA integrity_check"));
        QStringList befunde;
        while (pruefung.step())
            befunde << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(pruefung.handle(), 0)));
        // A sound database gives the single row "ok". Anything else, even no row at all, is a
        // refusal, which shows at most five findings.
        if (befunde != QStringList{QStringLiteral("ok")})
            return anfang + QStringLiteral("ist beschädigt:\r\n") + befunde.mid(0, 5).join(QStringLiteral("\r\n"));
        // Asked ahead of the catalogue comparison, so that a database without inspection records
        // gets a message of its own.
        db::Statement tabelle(verbindung.get(), QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' "
                                                               "AND name = 'AUPruefung' COLLATE NOCASE"));
        if (!tabelle.step())
            return anfang + QStringLiteral("enthält keine Prüfnachweise (Tabelle AUPruefung).");
        const QStringList fehlend = fehlendeTeile(verbindung.get());
        // With seven missing parts, the text names the first five and ends in " …".
        if (!fehlend.isEmpty())
            return anfang + QStringLiteral("ist keine Datenbank von Tarvex. Es fehlen: ")
                + fehlend.mid(0, 5).join(QStringLiteral(", ")) + (fehlend.size() > 5 ? QStringLiteral(" …") : QString());
    } catch (const db::Error& e) {
        return anfang + QStringLiteral("kann nicht gelesen werden:\r\n") + e.message();
    }
    return {};
}

AlteDatenbank::~AlteDatenbank()
{
    // Closing the connection ends its open transaction and with it the lock; a null handle is a
    // harmless no-op.
    sqlite3_close_v2(m_verbindung);
}

QString AlteDatenbank::Sperren(const QString& Datenordner)
{
    const QString datei = QDir(Datenordner).filePath(QStringLiteral("tarvex.db"));
    if (QFileInfo::exists(datei)) {
        try {
            Verbindung sperre(db::openConnection(datei, false));
            // The exclusive lock rolls a hot journal back before it is taken; reading makes sure of that.
            db::Statement(sperre.get(), QStringLiteral("BEGIN EXCLUSIVE")).execute();
            db::Statement(sperre.get(), QStringLiteral("SELECT count(*) FROM sqlite_master")).execute();
            // Until here the local pointer closes the connection if a statement throws; from now
            // on the destructor does. Sperren is meant for one call per object, as another would
            // overwrite the handle.
            m_verbindung = sperre.release();
        } catch (const db::Error& e) {
            // Only a lock held elsewhere stops the restore. After other errors the method goes on
            // without holding the database, since that file is about to be replaced.
            if (e.isLocked())
                return QStringLiteral("Die Datenbank %1 wird von einem anderen Programm verwendet.").arg(nativ(datei));
        }
    }
    // SQLite finds these files by the database's name, so one left behind would be taken as
    // belonging to the restored database. The loop also runs when tarvex.db is missing or could
    // not be opened.
    for (const char* endung : {"-journal", "-wal", "-shm"}) {
        const QString journal = datei + QLatin1String(endung);
        if (QFileInfo::exists(journal) && !QFile::remove(journal))
            return QStringLiteral("Die Datei %1 kann nicht entfernt werden.").arg(nativ(journal));
    }
    return {};
}

QString NameImOrdner(const QString& Ordner, const QString& Dateiname)
{
    // Spares listing the folder when the name is there as given.
    if (QFileInfo::exists(QDir(Ordner).filePath(Dateiname)))
        return Dateiname;
    return Ordnernamen(Ordner).name(Dateiname);
}

QStringList NamenImOrdner(const QString& Ordner, const QStringList& Dateinamen)
{
    Ordnernamen namen(Ordner);
    QStringList ergebnis;
    for (const QString& dateiname : Dateinamen) {
        ergebnis << namen.name(dateiname);
        // Makes later names of the same list agree: in an empty folder, "A.pdf" followed by
        // "a.pdf" gives "A.pdf" twice.
        namen.hinzufuegen(ergebnis.last());
    }
    return ergebnis;
}

QString DateienEinsetzen(const QStringList& Dateien, const QString& Ordner)
{
    QStringList namen;
    for (const QString& datei : Dateien)
        namen << QFileInfo(datei).fileName();
    namen = NamenImOrdner(Ordner, namen);
    for (qsizetype i = 0; i < Dateien.size(); ++i) {
        const QString ziel = QDir(Ordner).filePath(namen.at(i));
        // The first failure ends the loop; files moved before it stay in place.
        if (!tarvex::moveFile(Dateien.at(i), ziel))
            return tarvex::moveFailure(ziel);
    }
    tarvex::syncFolder(Ordner);
    return {};
}
