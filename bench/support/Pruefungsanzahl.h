#pragma once

#include <QtGlobal>

// The number of inspection records the benchmarks on a workshop's records fill in: 200,000, or the number in the
// environment variable TARVEX_BENCH_PRUEFUNGEN (e.g. 75000).
inline int Pruefungsanzahl()
{
    bool gelesen = false;
    const int anzahl = qEnvironmentVariableIntValue("TARVEX_BENCH_PRUEFUNGEN", &gelesen);
    return gelesen && anzahl > 0 ? anzahl : 200000;
}
