#pragma once

#include <QString>

#include <memory>
#include <vector>

namespace db {
class DatabaseFileLock;
class TableLocks;
} // namespace db

// The exclusive-use test of the restore, held: the database file and every table of the data folder are
// locked exclusively for as long as the object lives, so that no program opens the database or a table while
// the restore replaces the data.
class Exklusivnutzung
{
public:
    enum class Belegung {
        Gehalten,
        InBenutzung,          // another program or connection has the database or a table open
        RuecksicherungLaeuft, // another restore replaces the data
        Fehler                // a lock file cannot be used, or an interrupted restore cannot be finished: Fehlertext()
    };

    Exklusivnutzung();
    ~Exklusivnutzung();
    Exklusivnutzung(const Exklusivnutzung&) = delete;
    Exklusivnutzung& operator=(const Exklusivnutzung&) = delete;

    // Takes the database file; finishes what a restore ended by force left half done and removes its staging
    // folder; then takes the tables of the program's table list and every further table of the data folder whose
    // name does not begin with a digit. Holds nothing unless it answers Gehalten. A database file that cannot be
    // read does not block: its tables are then those of the table list.
    Belegung Belegen(const QString& Datenordner);
    void Freigeben();

    // Why the test failed with Fehler: the German fault text of the lock file, or why the interrupted restore
    // cannot be finished.
    const QString& Fehlertext() const { return m_fehlertext; }
    // Whether the database file's lock held is still that of the data folder: its lock file was not removed or
    // replaced since it was taken.
    bool DateiGehalten() const;
    // The database file's lock file.
    QString Sperrdatei() const;

private:
    std::unique_ptr<db::DatabaseFileLock> m_datei;
    std::vector<std::unique_ptr<db::TableLocks>> m_sperren;
    QString m_fehlertext;
};
