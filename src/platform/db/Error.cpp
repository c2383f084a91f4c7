#include "platform/db/Error.h"

#include <sqlite3.h>

namespace db {

Error::Error(const QString& message, int code)
    : tarvex::Error(message), m_code(code)
{
}

bool Error::isLocked() const
{
    return (m_code & 0xff) == SQLITE_BUSY;
}

} // namespace db
