#pragma once

#include <QDateTime>
#include <QString>

namespace db {
class Database;
}

// The archive of the backup before an upgrade, in the format of the data backup: a consistent snapshot of
// each database file of the data folder, version.dat and every ini file of the program folder, all under
// their bare names.
namespace Umstellungssicherung {

// "tarvex_" + Praefix + "yyyy-MM-dd_hh_mm" + ".Zip".
QString Archivname(const QString& Praefix, const QDateTime& zeitpunkt);

// Writes the archive (an existing file of that name is replaced only once the new one is complete).
// False with the reason in fehler when it could not be written.
bool Schreiben(db::Database& AUDaten, const QString& Programmverzeichnis, const QString& archivPfad, QString& fehler);

} // namespace Umstellungssicherung
