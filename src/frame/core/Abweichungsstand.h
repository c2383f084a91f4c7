#pragma once

#include <QDate>

namespace db {
class Database;
}

// Whether the start page offers the deviations screen: a re-check date of an answer is due (on or before
// today) with the deviation neither fixed nor met, or the last audit is closed and still has such a
// deviation. While the last audit is open, nothing is offered.
bool AbweichungenOffen(db::Database& datenbank, const QDate& heute);

// Whether an answer's re-check date is due (on or before today) while its deviation is neither fixed nor met.
bool FaelligeAbweichungVorhanden(db::Database& datenbank, const QDate& heute);
