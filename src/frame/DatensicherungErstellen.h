#pragma once

#include <QString>

struct DatenbankUpgradeUmgebung;

// The backup before an upgrade, with its questions and messages: asks for the folder, tests that no other
// program uses the tables, checks the folder and writes the archive "tarvex_" + Praefix + date and time +
// ".Zip" there. The data sets of AUDaten that were open are open again afterwards. True when the archive
// was written.
bool DatensicherungErstellen(const QString& Praefix, const DatenbankUpgradeUmgebung& umgebung);
