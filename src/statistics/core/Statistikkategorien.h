#pragma once

#include <QList>
#include <QString>

#include <array>
#include <optional>

// What one row of a category counts over the inspections of a month.
enum class Zeilenwert {
    KeinMangel,             // sum of KeinMangel
    Mangelspalte,           // sum of one defect column
    Sichtpruefung,          // inspections whose MangelSicht is not 1 (empty counts)
    Anzahl,                 // inspections
    Bestanden,              // sum of PruefungBestanden
    NichtBestanden,         // inspections with PruefungBestanden = 0
    SiegelVerklebtAb2010,   // sum of PlaketteZugeteilt from inspection year 2010 on
    SiegelVerklebt,         // sum of PlaketteZugeteilt in every year
    SiegelVerklebtGesamt,   // motorcycles in every year, all others from 2010-01-01 on
    SiegelNichtVerklebt,    // inspections whose PlaketteZugeteilt is set and not 1
};

struct Statistikzeile
{
    QString text;
    Zeilenwert wert;
    QString spalte; // the defect column of Mangelspalte
};

struct Statistikkategorie
{
    QString text;          // the vehicle type counted; for the summary its label
    bool nachFahrzeugart;  // false: every vehicle type of the year
    QList<Statistikzeile> zeilen;
};

inline constexpr int StatistikkategorieAnzahl = 10;
inline constexpr int KategorieZusammenfassung = 9;

// Categories 0 to 8 are the nine vehicle types in the order of the record sheet, 9 the summary of all
// vehicles. The index is also the screen's tab and the number of the export file.
const std::array<Statistikkategorie, StatistikkategorieAnzahl>& Statistikkategorien();

// The label of a row; beyond its rows the summary answers the row number, the other categories nothing.
std::optional<QString> ZeilentextErmitteln(int kategorie, int zeile);
