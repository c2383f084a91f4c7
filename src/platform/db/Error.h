#pragma once

#include "platform/core/Error.h"

#include <exception>

namespace db {

// Every failure of the database layer. The message is German and meant for the user.
class Error : public tarvex::Error
{
public:
    explicit Error(const QString& message, int code = 0);

    // SQLite result code; 0 for the layer's own checks.
    int code() const { return m_code; }
    // True when another program held the lock through every retry.
    bool isLocked() const;

private:
    int m_code;
};

// Thrown by an event handler (BeforePost, BeforeInsert, BeforeEdit, BeforeDelete, a field's OnValidate)
// to cancel the operation silently: nothing is written and the state stays as it was.
class Abort : public std::exception
{
public:
    const char* what() const noexcept override { return "db::Abort"; }
};

} // namespace db
