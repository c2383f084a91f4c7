#pragma once

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLocale>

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
    return 0;
}
