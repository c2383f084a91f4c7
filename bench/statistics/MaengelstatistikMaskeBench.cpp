// The statistics screen showing all ten categories of a year, tab after tab, the year computed and each tab
// laid out and painted in its viewer, on 200,000 inspections: all of that year, or spread over 20 years.
// Beside it in the same iteration the raw limit: one grouped count of the year's rows by month in plain
// SQLite. Runs on the offscreen platform.
#include "statistics/Frm_BerichtMaengelstatistik.h"
#include "statistics/Frm_Maengelstatistik.h"

#include "frame/Data.h"
#include "platform/core/Clock.h"
#include "platform/report/Viewer.h"
#include "platform/ui/MultiRowTabBar.h"

#include "../support/Fensterbenchmark.h"
#include "../support/Rohvergleich.h"
#include "../support/Rohzaehlung.h"
#include "../support/Statistikbestand.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>


namespace {

constexpr int kPruefungen = 200000;

void kopieren(const QString& von, const QString& nach, const QString& muster)
{
    QDir().mkpath(nach);
    for (const QString& datei : QDir(von).entryList({muster}, QDir::Files))
        QFile::copy(QDir(von).filePath(datei), QDir(nach).filePath(datei));
}

// A program folder with the installation's tables and templates, its inspections up to this year, and the
// statistics screen on it, shown at the main window's size.
struct Programm
{
    explicit Programm(int jahre)
    {
        kopieren(QStringLiteral(TARVEX_INSTALL_DIR "/sql"), ordner.filePath(QStringLiteral("install")), QStringLiteral("*"));
        kopieren(QStringLiteral(TARVEX_INSTALL_DIR "/Reports"), ordner.filePath(QStringLiteral("Reports")),
                 QStringLiteral("*.rtm"));
        dm = std::make_unique<TDM>(ordner.path() + QLatin1Char('/'));
        dm->DataModuleCreate();
        StatistikbestandEinfuegen(dm->AUDaten, kPruefungen, Clock::heute().year(), jahre);
        maske = std::make_unique<TFo_Maengelstatistik>(*dm);
        maske->resize(800, 520);
        maske->FormCreate();
        maske->show();
        maske->Timer1Timer();
    }
    QTemporaryDir ordner;
    std::unique_ptr<TDM> dm;
    std::unique_ptr<TFo_Maengelstatistik> maske;
};

Programm& programm(int jahre)
{
    return jahre == 1 ? Fensterbestand<Programm, 1>() : Fensterbestand<Programm, 20>();
}

// The time is that of the ten tabs; the counters give the raw count's time and the ratio.
void BM_AlleKategorienAufDemSchirm(benchmark::State& state)
{
    Programm& p = programm(int(state.range(0)));
    TFo_Maengelstatistik& maske = *p.maske;
    Rohzaehlung roh(p.dm->AUDaten.handle());
    const int jahr = maske.Statistik()->Daten.Statistikjahr;
    Rohvergleich vergleich(state);
    for (auto _ : state)
        vergleich.messen([&] { benchmark::DoNotOptimize(roh.zaehlen(jahr)); },
                         [&] {
                             // The year afresh, as after a change of year: computed once for the ten tabs.
                             maske.Statistik()->Daten.AbfragenSchliessen();
                             for (int kategorie = 0; kategorie < 10; ++kategorie) {
                                 maske.PageControl1->setCurrentIndex(kategorie);
                                 maske.Statistik()->ppViewer1->viewport()->repaint();
                             }
                         });
}

// Argument: the number of years the 200,000 inspections are spread over.
BENCHMARK(BM_AlleKategorienAufDemSchirm)->Arg(20)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return FensterbenchmarksAusfuehren(argc, argv);
}
