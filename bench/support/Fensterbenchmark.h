#pragma once

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLocale>

#include <functional>
#include <vector>

// What frees the objects of Fensterbestand, latest first, while the application object still exists.
inline std::vector<std::function<void()>>& Fensteraufraeumen()
{
    static std::vector<std::function<void()>> aufraeumen;
    return aufraeumen;
}

// An object that the runs of a benchmark of windows share (a window, the data module behind it), made from
// the arguments on first use and freed before the application object goes: a static object would outlive
// it and crash the program's end.
template <typename T, auto... Argumente>
T& Fensterbestand()
{
    static T* bestand = [] {
        T* neu = new T(Argumente...);
        Fensteraufraeumen().push_back([neu] { delete neu; });
        return neu;
    }();
    return *bestand;
}

// main() of a benchmark of windows: a QApplication on Qt's offscreen platform (unless another is chosen),
// in German as the programs run.
inline int FensterbenchmarksAusfuehren(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    while (!Fensteraufraeumen().empty()) {
        Fensteraufraeumen().back()();
        Fensteraufraeumen().pop_back();
    }
    return 0;
}
