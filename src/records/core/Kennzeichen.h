#pragma once

#include <QString>

class Datensatz;

// A typed number plate tidied: trimmed, runs of blanks shrunk to one, no blanks around a "-".
QString KennzeichenNormalisieren(const QString& text);

// Plate, VIN and the three key numbers are stored in upper case, whoever writes them.
bool Grossgeschrieben(const QString& feld);
void KennungenGrossschreiben(Datensatz& datensatz);
