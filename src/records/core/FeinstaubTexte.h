#pragma once

#include <QString>

#include <optional>

// How the values of an issue read on the screen's list and on the printouts.

// List column "Zulassung": "Ausland" for 1, "Inland" otherwise.
QString ZulassungText(std::optional<int> land);
// List column "Plakette": "Feinst. rot", "Feinst. gelb", "Feinst. grün", "keine" otherwise.
QString PlakettenListentext(std::optional<int> farbe);

// Printouts: the drive type as its box reads ("Diesel" abroad for a diesel without particulate filter),
// the vehicle kind, and the colour ("rot", "gelb", "grün", "keine"; empty while not determined).
QString AntriebsartText(std::optional<int> antriebsart, std::optional<int> land);
QString FahrzeugartText(std::optional<int> fahrzeugart);
QString PlakettenfarbeText(std::optional<int> farbe);
