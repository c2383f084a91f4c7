#pragma once

#include <QString>

namespace db {

// Creates a new data folder: Daten/tarvex.db and Daten/codes.db with every table of the catalogue, filled
// with the rows of every *.sql file of the installation's SQL folder (in name order), and Daten/version.dat
// copied from that folder. The folder may exist but must not hold a database yet. The files are built
// under temporary names and renamed into place at the end, so a failure leaves no half data folder.
void createDataFolder(const QString& datenPath, const QString& installSqlPath);

} // namespace db
