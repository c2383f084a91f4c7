#pragma once

#include <optional>

namespace db {
class Database;
}

// The inspection years next to a statistics year that hold inspections; deleted inspections count
// nowhere, an empty deletion flag is not deleted.
struct Nachbarjahre
{
    std::optional<int> vorher;  // the latest year before
    std::optional<int> nachher; // the earliest year after
};

// One pass over the inspections answers both. Throws db::Error.
Nachbarjahre NachbarjahreErmitteln(db::Database& datenbank, int jahr);
