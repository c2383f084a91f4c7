#pragma once

#include <QList>
#include <QString>

#include <memory>

class QMessageBox;

namespace db {
class DataSet;
class Database;
} // namespace db

// What the backups before a change of the data share (the upgrade's and the stock rebooking's): their two
// messages, their waiting window, and the data sets that the exclusive-use test closes, open again afterwards.

inline const QString SicherungZugriffVerweigert = QStringLiteral(
    "Die Sicherung konnte nicht durchgeführt werden,\r\nda der Zugriff auf die Daten verweigert wurde.\r\n\r\n"
    "Stellen Sie bitte sicher, daß kein weiterer\r\nBenutzer das Programm geöffnet hat und\r\n"
    "der Datenträger nicht defekt ist.");

inline const QString SicherungFehlgeschlagen = QStringLiteral(
    "Datensicherung fehlgeschlagen.\r\nStellen Sie bitte sicher, daß kein weiterer\r\n"
    "Benutzer das Programm oder das Importmodul geöffnet hat und\r\nder Datenträger nicht defekt ist.");

// The disabled window "Die Daten werden gesichert. Bitte warten...", shown and painted; it closes when freed.
std::unique_ptr<QMessageBox> SicherungsWartefenster();

// Notes the open data sets of the database and opens those that are still there and closed when it ends; a
// data set that cannot be opened again is shown as an error.
class OffeneDatenmengen
{
public:
    explicit OffeneDatenmengen(db::Database& daten);
    ~OffeneDatenmengen();
    OffeneDatenmengen(const OffeneDatenmengen&) = delete;
    OffeneDatenmengen& operator=(const OffeneDatenmengen&) = delete;

private:
    db::Database& m_daten;
    QList<db::DataSet*> m_offen;
};
