#pragma once

#include <QString>

class TDM;

// Set by the main window while it offers a backup at program end: a backup folder that cannot be reached is
// then reported as a failed backup.
inline bool SicherungBeimBeenden = false;

// Backs up the data folder into "Tarvex_<AU number>[_date]_.zip" and, with MitDokumente, the folder
// "Dokumente" into "TarvexDokumente_..." in the folder Pfad. An empty Pfad takes the folder from tarvex.Ini
// (asking for one when none is set) and shows waiting windows while zipping; a given Pfad is used as it is.
// On return Pfad holds the folder used (with a trailing "/") and Zipname the name of the data archive.
// With MitTest and [Datensicherung] TestFileOpen "Y" the backup refuses while another program uses the
// data. Shows every message itself and never throws; answers whether the last archive was written.
bool DatenbestandSichern(TDM& dm, QString& Pfad, bool MitDokumente, QString& Zipname, bool MitTest);
