#pragma once

#include "platform/core/Error.h"

#include <exception>

namespace db {

// What is wrong when a failure lies in the files of the database rather than in a statement: the file is
// damaged or no database at all, it or its folder may not be written, the disk is full, or the disk failed.
enum class FileFault { None, Damaged, NoAccess, DiskFull, DiskError };

// Every failure of the database layer. The message is German and meant for the user; for a fault of the
// files it names the file and what is wrong, never the engine's own text.
class Error : public tarvex::Error
{
public:
    explicit Error(const QString& message, int code = 0);

    // SQLite result code; 0 for the layer's own checks.
    int code() const { return m_code; }
    // True when another program held the lock through every retry.
    bool isLocked() const;
    FileFault fileFault() const;

private:
    int m_code;
};

// The fault of a SQLite result code, and of a system error number met on a file of the data folder.
FileFault fileFaultOf(int sqliteCode);
int sqliteCodeOfErrno(int errorNumber);
// The German description of a fault of a file (the file named with its full path).
QString fileFaultMessage(FileFault fault, const QString& file);
// The failure of a system call (errno) on a file of the data folder, with its German description; a folder or
// another kind of file where a file belongs (EISDIR) is said as such.
Error fileError(int errorNumber, const QString& file);

// Thrown by an event handler (BeforePost, BeforeInsert, BeforeEdit, BeforeDelete, a field's OnValidate)
// to cancel the operation silently: nothing is written and the state stays as it was.
class Abort : public std::exception
{
public:
    const char* what() const noexcept override { return "db::Abort"; }
};

} // namespace db
