#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

class Datensatz;

// Derives PlaketteJahr and PlaketteGueltigMonat from the inspection date, the vehicle type and the seal
// answer; writes a field only when its value changes.
void SiegeljahrSetzen(Datensatz& datensatz);

// The year box's single choice for a reference date.
QStringList Siegeljahre(const QDate& referenz);

// PlaketteJahr as text: 2010 reads "2010/ohne". The input "2010/ohne" stores 2010.
QString PlaketteJahrText(std::optional<int> jahr);
std::optional<int> PlaketteJahrAusText(const QString& text);

// The display field Plakette: the year, and "/" with the two-digit month when there is one.
QString PlaketteAnzeige(std::optional<int> jahr, std::optional<int> monat);
