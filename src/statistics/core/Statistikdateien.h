#pragma once

#include <QByteArray>
#include <QString>

struct AUKontrollnummer;
struct Kategorieergebnis;

// Names and contents of the statistics export files. <aunr> is the AU control number run together.

// The year made four-digit for the names of the identification file and the archive: "20" before a year
// below 100, "200" before one below 10; any other year as it is.
QString VierstelligesJahr(int jahr);

// V32_<aunr>_<year>_1.csv ... _9.csv for categories 0 to 8, V32_<aunr>_<year>_A.csv for the summary.
QString KategorieDateiname(const QString& aunr, int jahr, int kategorie);
// V32_<aunr>_<yyyy>.txt
QString KennungDateiname(const QString& aunr, int jahr);
// V32_<aunr>_<yyyy>.zip
QString ArchivDateiname(const QString& aunr, int jahr);

// A category file in Windows-1252: the header (AU line, then every row label, each field followed by
// ";"), then per month CR LF, the month's abbreviation and its values, then CR LF and the sums; no line
// break at the end.
QByteArray KategorieDatei(const AUKontrollnummer& nummer, const Kategorieergebnis& ergebnis);

// The identification file: the AU control number's line and CR LF.
QByteArray KennungDatei(const AUKontrollnummer& nummer);
