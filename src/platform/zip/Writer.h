#pragma once

#include "platform/zip/Entry.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

struct zip;

namespace archive {

// Suffixes (without the dot) of already packed formats, which are stored without compression.
QStringList defaultStoredSuffixes();

// Writes a zip archive: collect files and data with add..., then write(). Every other entry is
// deflated at level 9. The archive is built in a work folder in the target folder and renamed
// over the target only when complete, so a failed or cancelled write leaves any existing archive
// as it was and adds no file; what a write ended by force left there goes with the next write.
// No two entries of an archive have names that differ only in letter case: such files fail the
// write with a German text naming both.
class Writer
{
public:
    enum class Mode {
        Create, // the new archive replaces an existing file of that name
        Update  // an existing archive keeps its entries; entries of the same name, letter case ignored,
                // are replaced
    };

    explicit Writer(QString archivePath);

    // Matched against the entry's suffix, letter case ignored.
    void setStoredSuffixes(QStringList suffixes);
    // Encrypts every added entry with the traditional zip cipher: weak, but the one every zip tool
    // of the recipients opens.
    void setPassword(QByteArray password);
    void setProgressCallback(ProgressCallback callback);
    void setCancelCallback(CancelCallback callback);

    // The entry takes the file's bare name, without folders.
    void addFile(const QString& filePath);
    void addFile(const QString& filePath, const QString& entryName);
    // The copy of a file (a snapshot taken for the archive), stored under the file's bare name; messages name the
    // file, not its copy.
    void addCopy(const QString& copyPath, const QString& filePath);
    void addData(const QString& entryName, const QByteArray& data);

    bool write(Mode mode);

    // After a failed write: the German text for the user, and whether the user cancelled.
    const QString& errorText() const { return m_errorText; }
    bool cancelled() const { return m_cancelled; }

    struct Item
    {
        QString entryName;
        QString filePath; // empty for data
        QByteArray data;
        QString shownPath; // the file that filePath is a copy of; empty when it is none
    };

private:
    bool checkItems();
    bool replaceOtherSpellings(struct zip* za);
    bool namesDistinct(struct zip* za);
    bool isStored(const QString& entryName) const;
    bool fail(const QString& text);

    QString m_archivePath;
    QStringList m_storedSuffixes = defaultStoredSuffixes();
    QByteArray m_password;
    ProgressCallback m_progress;
    CancelCallback m_cancel;
    std::vector<Item> m_items;
    QString m_errorText;
    bool m_cancelled = false;
};

} // namespace archive
