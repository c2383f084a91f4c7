#pragma once

#include "platform/zip/Entry.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

struct zip;

namespace archive {

// Reads a zip archive: open() reads its directory, then list, read or extract its entries.
class Reader
{
public:
    // Asked before an existing file is replaced, with the entry's path relative to the target
    // folder; false keeps the file.
    using OverwriteCallback = std::function<bool(const QString& relativePath)>;

    explicit Reader(QString archivePath);
    ~Reader();
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

    bool open();
    const QList<Entry>& entries() const { return m_entries; }
    // The whole entry in memory: for small entries only (extract() streams).
    std::optional<QByteArray> read(const QString& entryName);
    // Streams one entry into a file, through a temporary file renamed into place, so that a failure
    // leaves no file and an existing one as it was. Progress runs over this entry.
    bool extract(const QString& entryName, const QString& filePath);

    void setOverwriteCallback(OverwriteCallback callback);
    void setProgressCallback(ProgressCallback callback);
    void setCancelCallback(CancelCallback callback);

    // Unpacks every entry into an existing folder, with the entries' folders. Nothing is written
    // when an entry could land outside the folder (a name with "..", an absolute name, a link, or
    // a link in the folder on the entry's way) or declares an implausible size. Each file is written
    // to a temporary file and renamed into place, so a failure never leaves half a file; files
    // unpacked before it stay.
    bool extractAll(const QString& targetFolder);

    // Every way of reading an entry stops as soon as it unpacks more bytes than the archive
    // declares, and fails when it unpacks fewer, so the declared sizes can be trusted for space.

    // After a failure: the German text for the user, and whether the user cancelled.
    const QString& errorText() const { return m_errorText; }
    bool cancelled() const { return m_cancelled; }

private:
    struct Planned
    {
        quint64 index;
        QString relativePath;
        bool isFolder;
        qint64 size;
    };

    // Receives the unpacked bytes of an entry; false stops (the sink has set the error).
    using Sink = std::function<bool(const char* data, qint64 size)>;

    bool plan(const QString& root, QList<Planned>& planned);
    std::optional<quint64> indexOf(const QString& entryName);
    bool extractFile(const Planned& item, const QString& path, qint64& done, qint64 total);
    bool copyEntry(quint64 index, const Sink& sink, qint64& done, qint64 total);
    void reportProgress(qint64 done, qint64 total);
    bool isLink(quint64 index) const;
    bool implausible(const Entry& entry);
    bool fail(const QString& text);

    QString m_archivePath;
    struct zip* m_zip = nullptr;
    QList<Entry> m_entries;
    QHash<QString, qsizetype> m_indexes; // of the entries by name, so that a look-up costs the same in any archive
    OverwriteCallback m_overwrite;
    ProgressCallback m_progress;
    CancelCallback m_cancel;
    QString m_errorText;
    bool m_cancelled = false;
    int m_lastPercent = -1;
};

} // namespace archive
