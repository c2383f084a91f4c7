// The statistics screen showing all ten categories of a year, tab after tab, the year computed and each tab
// laid out and painted in its viewer, on 200,000 inspections: all of that year, or spread over 20 years.
// Beside it in the same iteration the raw limit: the year's figures as Rohstatistik gets them (the year's rows
// read once by plain SQLite, their count and 25 sums by vehicle type and month added up by hand; checked to
// be the program's before the measuring) and the ten pages, taken from the screen beforehand, painted on a
// bare widget of the viewer's size with the same painter calls. Both sides are checked to have painted each
// of the ten pages (a window not exposed paints nothing, however often it is asked to). Runs on the offscreen
// platform.
#include "statistics/Frm_BerichtMaengelstatistik.h"
#include "statistics/Frm_Maengelstatistik.h"

#include "frame/Data.h"
#include "platform/core/Clock.h"
#include "platform/report/Viewer.h"
#include "platform/ui/MultiRowTabBar.h"

#include "../support/Fensterbenchmark.h"
#include "../support/Malzaehler.h"
#include "../support/Pruefungsanzahl.h"
#include "../support/Rohvergleich.h"
#include "../support/Rohstatistik.h"
#include "../support/Rohzeichnung.h"
#include "../support/Statistikbestand.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <vector>


namespace {

const int kPruefungen = Pruefungsanzahl();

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

// The raw limit's screen: the page of a category painted as the viewer places it (its border, the shadow,
// the white paper, the scale), from the pages the viewer showed.
class Rohschirm : public QWidget
{
public:
    // The viewer as it shows its pages, and those pages.
    Rohschirm(const report::Viewer& viewer, std::vector<Rohzeichnung> seiten)
        : m_pixelProMm(viewer.pixelsPerMm())
        , m_papier(viewer.document()->pageSetup().paperMm())
        , m_seiten(std::move(seiten))
    {
        resize(viewer.viewport()->size());
        setAutoFillBackground(true);
    }

    void zeigen(size_t seite)
    {
        m_seite = seite;
        repaint();
    }

    // The pages painted.
    int gemalt = 0;

protected:
    void paintEvent(QPaintEvent*) override
    {
        ++gemalt;
        QPainter painter(this);
        const QSize seite(qRound(m_papier.width() * m_pixelProMm), qRound(m_papier.height() * m_pixelProMm));
        const QRect papier(std::max(Rand, (width() - seite.width()) / 2), Rand, seite.width(), seite.height());
        painter.fillRect(papier.translated(3, 3), palette().color(QPalette::Shadow));
        painter.fillRect(papier, Qt::white);
        painter.setClipRect(papier);
        painter.translate(papier.topLeft());
        const double dpm = logicalDpiX() / 25.4;
        painter.scale(m_pixelProMm / dpm, m_pixelProMm / dpm);
        m_seiten[m_seite].zeichnen(painter, dpm);
    }

private:
    static constexpr int Rand = 12;
    double m_pixelProMm;
    QSizeF m_papier;
    std::vector<Rohzeichnung> m_seiten;
    size_t m_seite = 0;
};

// The time is that of the ten tabs; the counters give the raw limit's time and the ratio.
void BM_AlleKategorienAufDemSchirm(benchmark::State& state)
{
    Programm& p = programm(int(state.range(0)));
    TFo_Maengelstatistik& maske = *p.maske;
    const int jahr = maske.Statistik()->Daten.Statistikjahr;
    Rohstatistik roh(p.dm->AUDaten.handle(), jahr);
    Maengelstatistik statistik(p.dm->AUDaten);
    statistik.Statistikjahr = jahr;
    if (!GleicheStatistik(statistik.AlleKategorienBerechnen(), roh.berechnen(jahr), jahr)) {
        state.SkipWithError("the raw figures are not the program's");
        return;
    }
    const report::Viewer& viewer = *maske.Statistik()->ppViewer1;
    std::vector<Rohzeichnung> seiten;
    for (int kategorie = 0; kategorie < 10; ++kategorie) {
        maske.PageControl1->setCurrentIndex(kategorie);
        seiten.emplace_back(viewer.document()->page(0), *viewer.viewport());
    }
    // The screen laid out as the user sees it, so that the viewer paints at its size.
    QCoreApplication::processEvents();
    Rohschirm schirm(viewer, std::move(seiten));
    schirm.show();
    if (!QTest::qWaitForWindowExposed(&schirm) || !QTest::qWaitForWindowExposed(&maske)) {
        state.SkipWithError("a window was not exposed");
        return;
    }
    QCoreApplication::processEvents();
    schirm.gemalt = 0;
    Malzaehler anzeige(*maske.Statistik()->ppViewer1->viewport());
    int gemalt = 0;
    {
        Rohvergleich vergleich(state);
        for (auto _ : state)
            vergleich.messen(
                [&] {
                    benchmark::DoNotOptimize(roh.berechnen(jahr));
                    for (size_t kategorie = 0; kategorie < 10; ++kategorie)
                        schirm.zeigen(kategorie);
                },
                [&] {
                    // The year afresh, as after a change of year: computed once for the ten tabs.
                    const int vorher = anzeige.gemalt;
                    maske.Statistik()->Daten.AbfragenSchliessen();
                    for (int kategorie = 0; kategorie < 10; ++kategorie) {
                        maske.PageControl1->setCurrentIndex(kategorie);
                        maske.Statistik()->ppViewer1->viewport()->repaint();
                    }
                    gemalt += anzeige.gemalt - vorher;
                });
    }
    state.counters["gemalt"] = gemalt;
    if (schirm.gemalt != 10 * state.iterations())
        state.SkipWithError(qPrintable(QStringLiteral("the raw limit painted %1 pages in %2 iterations").arg(schirm.gemalt).arg(state.iterations())));
    else if (gemalt != 10 * state.iterations())
        state.SkipWithError(qPrintable(QStringLiteral("the screen painted %1 pages in %2 iterations").arg(gemalt).arg(state.iterations())));
}

// Argument: the number of years the 200,000 inspections are spread over.
BENCHMARK(BM_AlleKategorienAufDemSchirm)->Arg(20)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return FensterbenchmarksAusfuehren(argc, argv);
}
