#pragma once

#include <QString>

// The note on the defect statistics of 2010 that the upgrade corrected: due only before 1 March 2011 and
// until tarvex.Ini records it as shown ([Dialoge] DialogMaengelstatistik2010gezeigt = "J").
bool Maengelstatistik2010HinweisFaellig(const QString& Programmverzeichnis);
// Records the note as shown; writes only into an existing tarvex.Ini (a file that cannot be written leaves
// the note due).
void Maengelstatistik2010HinweisVermerken(const QString& Programmverzeichnis);
