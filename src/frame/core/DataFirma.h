#pragma once

#include <QString>

namespace db {
class Database;
}

// The AU control number of the company record: its five parts (Bundesland, Handwerkskammer, Kfz-Innung,
// Betrieb, Kennziffer) joined with "-" between them or run together. Reads the stored row as it is now.
QString AUNummerErmitteln(db::Database& datenbank, bool MitStrichen);
