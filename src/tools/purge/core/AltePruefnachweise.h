#pragma once

#include <QDate>
#include <QString>

namespace db {
class Database;
}

// Inspection records dated before this day no longer fall under the three-year archiving duty.
inline const QDate Stichtag(2012, 1, 1);

// Deletes every inspection record (AUPruefung) dated before Stichtag in one statement inside one transaction
// and answers the number it deleted. Records without a date or with a value that is no date ("yyyy-MM-dd")
// stay, and so does everything else, the stock
// bookings of the deleted records among it. Like opening the table, it waits the lock retries while another
// program uses AUPruefung exclusively; then, and on any other failure, it throws db::Error having deleted
// nothing.
int AltePruefnachweiseLoeschen(db::Database& AUDaten);

// Compacts the data file after the deletion. While another program holds the database this fails, quietly:
// the file then stays as the deletion left it.
void AUPruefungKomprimieren(db::Database& AUDaten);

// The result sentence of the wizard's last page.
QString LoeschErgebnis(int Anzahl);
