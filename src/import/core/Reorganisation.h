#pragma once

#include <QDate>

namespace db {
class Database;
}

namespace im {

// The day up to which log rows are deleted: today N months back on the same day of the month, or on the
// last day of that month when it is shorter.
QDate ReorgStichtag(const QDate& heute, int monate);

// Shrinks and repairs the import store tarveximp and the pass-through log LOGIM, and deletes the log rows
// received on or before the cut-off day when LogLoeschen. The import tool's own data sets are closed
// meanwhile and reopened on the row they showed. Refused, with nothing changed, while another program or
// workstation has one of the two tables open; false when it was refused or a step failed (what was done
// before a failure stays done).
bool Reorganisieren(db::Database& db, bool LogLoeschen, int monate);

} // namespace im
