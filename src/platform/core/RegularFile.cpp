/*
 * Opens and reads files from outside only when they are regular and within a size limit.
 * openRegularFile opens the path first and checks the opened descriptor, so that the file checked
 * is the file read. readRegularFile builds on it and applies the limit once more to the bytes it
 * gets. Refusals take their German text from refusal, except an error while reading, which carries
 * the text of QFile.
 */
#include "platform/core/RegularFile.h"

#include <QFile>
#include <QLocale>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tarvex {

namespace {

constexpr qint64 kPiece = 64 * 1024;

} // namespace

FileCheck refusal(FileFault fault, qint64 maxBytes, int error)
{
    switch (fault) {
    case FileFault::None:
        break;
    case FileFault::Missing:
        return {fault, QStringLiteral("Die Datei ist nicht vorhanden.")};
    case FileFault::NotAFile:
        return {fault, QStringLiteral("Sie ist keine gewöhnliche Datei.")};
    case FileFault::TooLarge:
        return {fault, QStringLiteral("Sie ist größer als %1 Bytes.").arg(QLocale().toString(maxBytes))};
    case FileFault::Unreadable:
        return {fault, qt_error_string(error)};
    }
    return {};
}

FileCheck openRegularFile(QFile& file, const QString& path, qint64 maxBytes, struct stat* status)
{
    // Without O_NONBLOCK, opening a pipe waits for a writer.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // Saved at once, since later calls may change errno.
        const int error = errno;
        if (error == ENOENT || error == ENOTDIR)
            return refusal(FileFault::Missing);
        // A socket cannot be opened at all.
        return refusal(error == ENXIO ? FileFault::NotAFile : FileFault::Unreadable, maxBytes, error);
    }
    struct stat st;
    FileCheck check;
    if (::fstat(fd, &st) != 0)
        check = refusal(FileFault::Unreadable, maxBytes, errno);
    else if (!S_ISREG(st.st_mode))
        check = refusal(FileFault::NotAFile);
    else if (maxBytes >= 0 && st.st_size > maxBytes)
        check = refusal(FileFault::TooLarge, maxBytes);
    else if (::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0
             || !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        check = refusal(FileFault::Unreadable, maxBytes, errno);
    if (!check.ok()) {
        ::close(fd);
        return check;
    }
    if (status)
        *status = st;
    return check;
}

FileContent readRegularFile(const QString& path, qint64 maxBytes, struct stat* status)
{
    FileContent content;
    QFile file;
    // Assigns the FileCheck part alone and leaves data as it is.
    static_cast<FileCheck&>(content) = openRegularFile(file, path, maxBytes, status);
    if (!content.ok())
        return content;
    content.data.reserve(maxBytes >= 0 ? qMin(file.size(), maxBytes) : file.size());
    for (;;) {
        const QByteArray piece = file.read(kPiece);
        if (piece.isEmpty())
            break;
        content.data += piece;
        // The size at opening was within the limit, so this catches a file that has grown since.
        // With a limit of 100000, pieces of 65536 and 40000 bytes make 105536 and are refused.
        if (maxBytes >= 0 && content.data.size() > maxBytes) {
            static_cast<FileCheck&>(content) = refusal(FileFault::TooLarge, maxBytes);
            content.data.clear();
            return content;
        }
    }
    // An empty piece means the end or an error; only the error state tells them apart, and half a
    // file is not handed out.
    if (file.error() != QFileDevice::NoError) {
        static_cast<FileCheck&>(content) = {FileFault::Unreadable, file.errorString()};
        content.data.clear();
    }
    return content;
}

} // namespace tarvex
