#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

namespace db {
class Database;
}
struct Programmkontext;

// Backs up the data folder into "Tarvex_<AU number>[_date]_.zip" and, with MitDokumente, the folder
// "Dokumente" into "TarvexDokumente_..." in the folder Pfad. An empty Pfad takes the folder from tarvex.Ini
// (asking for one when none is set) and shows waiting windows while zipping; a given Pfad is used as it is.
// On return Pfad holds the folder used (with a trailing "/") and Zipname the name of the data archive.
// With MitTest and [Datensicherung] TestFileOpen "Y" the backup refuses while another program uses the
// data. While Programm.SicherungBeimBeenden is set, a folder that cannot be reached is reported as a failed
// backup. Shows every message itself and never throws; answers whether the last archive was written.
// A valid Sicherungsdatum is the date that the caller records in tarvex.Ini once the backup succeeded: the
// archive's copy of tarvex.Ini already names it, so that a restore brings back the date of its backup.
// The main program calls it as TDM::DatenbestandSichern.
bool DatenbestandSichern(db::Database& AUDaten, const Programmkontext& Programm, QString& Pfad, bool MitDokumente,
                         QString& Zipname, bool MitTest, const QDate& Sicherungsdatum = {});

// The names of the database files in the data folder: those the connection has open there (the tables of the
// table list live in them).
QStringList Datenbankdateien(db::Database& AUDaten);
