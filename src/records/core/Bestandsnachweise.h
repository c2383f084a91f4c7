#pragma once

#include <QString>

#include <array>
#include <optional>

namespace db {
class Database;
}

// The four stock proofs of a calendar year, computed from the stock journal: per month the intake (the
// sum of the positive counts, whatever the `Art`), the issue (the negative counts taken positive) and the
// stock, with the opening stock before the year and the closing stock after it. Months are those of the
// row's `Datum`. Rows without a kind count as inspection stickers. Database errors throw db::Error.

inline constexpr int NachweisMonate = 12;

// "Jan", "Feb", "Mrz", ... "Dez" for the months 1..12.
QString MonatKurzname(int monat);

template <int Spalten>
using Monatswerte = std::array<std::array<int, Spalten>, NachweisMonate>;

// Inspection stickers ("PL"), split into the sticker years J..J+3 (columns 0..3); rows of other sticker
// years are left out.
struct Plakettennachweis
{
    static constexpr int Spalten = 4;

    int jahr = 0;
    Monatswerte<Spalten> zugang{};
    Monatswerte<Spalten> abgang{};
    Monatswerte<Spalten> bestand{}; // at the end of the month
    std::array<int, Spalten> anfangsbestand{};
    std::array<int, Spalten> endbestand{};
    std::array<int, Spalten> summeZugaenge{};
    std::array<int, Spalten> summeAbgaenge{};

    // The two-digit sticker year of a column.
    int ziffer(int spalte) const { return jahr - 2000 + spalte; }
};
Plakettennachweis PlakettennachweisBerechnen(db::Database& db, int jahr);

// Evidence seals ("NS"), split into seal years: one column (2010) before 2010, two (2010, 2011) in 2010,
// three (J-1, J, J+1) after it.
struct Siegelnachweis
{
    static constexpr int MaxSpalten = 3;

    int jahr = 0;
    int spalten = 0;
    std::array<int, MaxSpalten> siegeljahre{};
    Monatswerte<MaxSpalten> zugang{};
    Monatswerte<MaxSpalten> abgang{};
    Monatswerte<MaxSpalten> bestand{}; // at the end of the month
    std::array<int, MaxSpalten> anfangsbestand{};
    std::array<int, MaxSpalten> endbestand{};
    std::array<int, MaxSpalten> summeZugaenge{};
    std::array<int, MaxSpalten> summeAbgaenge{};

    // The caption of a column: its seal year, "2010/ohne" for 2010; empty beyond the columns.
    QString ziffer(int spalte) const;
};
Siegelnachweis SiegelnachweisBerechnen(db::Database& db, int jahr);

// One month of the proofs with one column per kind. Intake and issue are empty when the month has no
// row of the proof's kinds at all.
template <int Spalten>
struct Nachweismonat
{
    QString text; // the month's name from the table `Monate`
    std::array<std::optional<int>, Spalten> zugang{};
    std::array<std::optional<int>, Spalten> abgang{};
    std::array<int, Spalten> bestand{};
};

template <int Spalten>
struct Spaltennachweis
{
    int jahr = 0;
    std::array<Nachweismonat<Spalten>, NachweisMonate> monate{};
    std::array<int, Spalten> anfangsbestand{};
    std::array<int, Spalten> endbestand{};
    std::array<int, Spalten> summeZugaenge{};
    std::array<int, Spalten> summeAbgaenge{};
};

// Vehicle adhesive seals ("RS"), one column; the month's stock includes the opening stock.
using KfzSiegelnachweis = Spaltennachweis<1>;
KfzSiegelnachweis KfzSiegelnachweisBerechnen(db::Database& db, int jahr);

// Particulate stickers, columns red ("F2"), yellow ("F3") and green ("F4"); the month's stock is the net
// movement since January of the year only, without the opening stock.
using Feinstaubnachweis = Spaltennachweis<3>;
Feinstaubnachweis FeinstaubnachweisBerechnen(db::Database& db, int jahr);
