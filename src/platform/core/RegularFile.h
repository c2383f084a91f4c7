#pragma once

#include <QByteArray>
#include <QString>

class QFile;
struct stat;

namespace tarvex {

// Why a file from outside (settings, version file, templates, pictures, results, documents) was not taken.
enum class FileFault {
    None,
    Missing,    // no such file
    NotAFile,   // a folder, pipe, device or socket
    TooLarge,   // larger than its purpose allows
    Unreadable, // the system refused it
};

struct FileCheck
{
    FileFault fault = FileFault::None;
    // For the user, in German: why the file was not taken (the system's reason where it gave one).
    QString reason;

    bool ok() const { return fault == FileFault::None; }
};

// Why a file was not taken, for the fault (the maximum size for TooLarge, the system's error number for
// Unreadable).
FileCheck refusal(FileFault fault, qint64 maxBytes = -1, int error = 0);

// Opens the file for reading into `file`, which then owns it, only when it is a regular file (links
// followed) of at most maxBytes (no limit when negative). Never waits: a pipe without writer, a device or a
// socket is refused as NotAFile without being read. `status`, when given, receives the opened file's status.
FileCheck openRegularFile(QFile& file, const QString& path, qint64 maxBytes, struct stat* status = nullptr);

struct FileContent : FileCheck
{
    QByteArray data;
};

// The whole file, under the rules of openRegularFile; a file that grows beyond maxBytes while it is read is
// refused as TooLarge. `status`, when given, receives the opened file's status.
FileContent readRegularFile(const QString& path, qint64 maxBytes, struct stat* status = nullptr);

} // namespace tarvex
