#pragma once

#include "statistics/core/Statistikkategorien.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>

namespace db {
class Database;
}

// The figures of one category for one inspection year: twelve months by the category's rows.
struct Kategorieergebnis
{
    int kategorie = 0;
    QString text;             // vehicle type, or the summary's label
    QStringList zeilentexte;  // one label per row
    QStringList monatstexte;  // the twelve month names of the table Monate
    QList<QList<int>> werte;  // [month 0..11][row]; a month without inspections holds zeros

    int Wert(int monat, int zeile) const { return werte.at(monat).at(zeile); }
    // The row over the twelve months.
    int Summe(int zeile) const;
    QList<int> Summen() const;
};

// The yearly defect statistics computed from AUPruefung. Soft-deleted inspections count nowhere; an
// empty deletion flag is not deleted. The screen, its printouts and the export files read the same
// results.
class Maengelstatistik
{
public:
    explicit Maengelstatistik(db::Database& datenbank);

    // The inspection year; starts at the current year.
    int Statistikjahr;

    // Throws db::Error when the query fails or the table Monate does not hold the twelve months.
    Kategorieergebnis KategorieBerechnen(int kategorie) const;
    // The ten categories in their order, from one pass over the year's inspections (the same figures as
    // KategorieBerechnen of each).
    std::array<Kategorieergebnis, StatistikkategorieAnzahl> AlleKategorienBerechnen() const;

private:
    QList<Kategorieergebnis> berechnen(const QList<int>& kategorien) const;

    db::Database& m_datenbank;
};
