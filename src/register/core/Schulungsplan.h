#pragma once

#include <QString>

#include <array>

namespace db {
class DataSet;
class Query;
}

// The data of the training plan ("Schulungsplan.rtm") and the personnel list ("personaldaten.rtm").

// The persons of both printouts: every Personal row, ordered by name.
void SchulungsplanAbfrage(db::Query& q);

// The program's week numbers of one person's trainings in the plan year, per kind (petrol, diesel up to
// 7.5 t, diesel over 2.8 t, motorcycles); -1 for an empty date or one of another year.
struct Schulungswochen
{
    std::array<int, 4> Geplant{-1, -1, -1, -1};
    std::array<int, 4> Vorgeschrieben{-1, -1, -1, -1};
    std::array<int, 4> Erfolgt{-1, -1, -1, -1};
};
Schulungswochen SchulungswochenErmitteln(const db::DataSet& person, int jahr);

// The marks of week n (0 to 53) of the pipeline "Schulungen": "X" where one of the four kinds has its
// week there.
inline constexpr int Schulungsplanwochen = 54;
struct Schulungsplanzeile
{
    QString Vorgeschrieben;
    QString Geplant;
    QString Erfolgt;
};
Schulungsplanzeile SchulungsplanzeileErmitteln(const Schulungswochen& wochen, int woche);
