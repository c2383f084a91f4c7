#pragma once

#include "platform/zip/WorkFolder.h"

#include <QList>
#include <QString>

namespace db {

// New files for a data folder and for the program folder that holds it, put in place as one. They wait in a
// staging folder inside the data folder; before the first of them is renamed into place, the journal
// "tarvex.db.swap" of the data folder lists every rename. Whatever ends the process from then on, whoever takes
// the data folder next (Database::Open, the next swap) carries the journal out to its end: the folders hold the
// old files or the new ones, never a mix, before any program opens the data. Swaps are made and finished only
// under the exclusive lock of the database file (DatabaseFileLock).
class DataSwap
{
public:
    // The beginning of the staging folders' names (shown to the user in the data folder).
    static const QString StagingPrefix;

    // Makes the staging folder in the data folder; staging folders of swaps ended by force before their journal
    // was written go then. Only after finishSwap, under the exclusive lock.
    explicit DataSwap(const QString& datenPath);

    bool isValid() const { return m_staging.isValid(); }
    QString stagingPath() const { return m_staging.path(); }

    enum class Folder { Data, Program };
    // The staged file (a bare name in the staging folder) replaces the file `target` (a bare name) of the folder.
    void add(const QString& staged, Folder folder, const QString& target);
    // Writes the journal, then moves every file into place (an ini file of the program folder under the lock that
    // every write of it takes). Empty on success; otherwise the German reason, and the journal stays for the next
    // one who takes the data folder to finish.
    QString carryOut();

private:
    struct Move
    {
        Folder folder;
        QString staged;
        QString target;
    };
    QString m_datenPath;
    archive::WorkFolder m_staging;
    QList<Move> m_moves;
};

// Whether the journal of an unfinished swap is in the data folder.
bool swapPending(const QString& datenPath);
// Finishes the swap of the data folder's journal: moves what is still in its staging folder into place, then
// removes the journal. Empty when done (or when no swap waits); otherwise the German reason, and it still waits.
// Under the exclusive lock of the database file.
QString finishSwap(const QString& datenPath);
// For a program that reads its settings before it opens the data: finishes a swap left half done (the settings
// files may be among the files still to be put in place), as opening the data would. A swap that cannot be finished
// now is left to be reported when the data are opened.
void finishPendingSwap(const QString& datenPath);
// Why the swap of the data folder cannot be finished, for the user: the reason given.
QString unfinishedSwapText(const QString& datenPath, const QString& reason);
// Removes staging folders of swaps ended by force. Only while no swap waits to be finished: they hold its files.
void removeAbandonedStaging(const QString& datenPath);

} // namespace db
