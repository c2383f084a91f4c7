#pragma once

#include <QString>

#include <memory>
#include <vector>

namespace db {
class TableLocks;
}

// The exclusive-use test of the restore, held: every table of the data folder is locked exclusively for as
// long as the object lives, so that no program opens one while the restore replaces the data.
class Exklusivnutzung
{
public:
    Exklusivnutzung();
    ~Exklusivnutzung();
    Exklusivnutzung(const Exklusivnutzung&) = delete;
    Exklusivnutzung& operator=(const Exklusivnutzung&) = delete;

    // Takes the tables of the program's table list and every further table of the data folder whose name
    // does not begin with a digit. False, holding nothing, when another program or connection uses one or
    // the test itself fails. A database file that cannot be read does not block: its tables are then those
    // of the table list.
    bool Belegen(const QString& Datenordner);
    void Freigeben();

private:
    std::vector<std::unique_ptr<db::TableLocks>> m_sperren;
};
