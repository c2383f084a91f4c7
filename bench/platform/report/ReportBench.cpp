// A 1,000-row list with page header, group and report sums and "Seite n von m": layout alone (no raw side:
// the layout is the work measured) and layout plus PDF beside its raw limit in the same run (Rohvergleich:
// the same rows asked of the data source, the group and report sums added up by hand, and the same pages,
// taken beforehand, drawn into a bare QPdfWriter with the same painter calls). The counter "pages/s" is report
// pages per second.
#include "platform/report/PrintJob.h"
#include "platform/report/Report.h"

#include "../../support/Fensterbenchmark.h"
#include "../../support/Rohvergleich.h"
#include "../../support/Rohzeichnung.h"

#include <benchmark/benchmark.h>

#include <QDate>
#include <QFile>
#include <QTemporaryDir>

namespace {

constexpr int kRows = 1000;

const char* const kTemplate = R"(<report pipeline="Daten" marginLeft="20" marginTop="15" marginRight="15" marginBottom="15">
  <pageHeader height="14">
    <text left="0" top="0" width="110" height="7" size="14" bold="true">Nachweis der Zugänge</text>
    <field pipeline="Firma" field="Name" left="110" top="1" width="65" height="6" align="right"/>
    <line x1="0" y1="11" x2="175" y2="11"/>
  </pageHeader>
  <group field="Monat">
    <header height="7"><field field="Monat" width="60" height="6" bold="true"/></header>
    <footer height="7"><text left="100" width="40" height="5">Summe</text>
      <variable kind="sum" field="Anzahl" left="140" width="35" height="5" align="right"/></footer>
  </group>
  <detail height="5">
    <field field="Nummer" left="5" width="40" height="5"/>
    <field field="Datum" left="50" width="30" height="5"/>
    <field field="Art" left="85" width="40" height="5"/>
    <field field="Anzahl" left="140" width="35" height="5" align="right"/>
  </detail>
  <summary height="10"><text left="100" top="2" width="40" height="5" bold="true">Gesamt</text>
    <variable kind="sum" field="Anzahl" left="140" top="2" width="35" height="5" align="right" bold="true"/></summary>
  <pageFooter height="8"><variable kind="pageOfPages" left="115" top="2" width="60" height="5" size="8" align="right"/></pageFooter>
</report>)";

const QStringList kFields{QStringLiteral("Monat"), QStringLiteral("Nummer"), QStringLiteral("Datum"), QStringLiteral("Art"),
                          QStringLiteral("Anzahl")};

// The data source: a field of a row.
QVariant value(int r, const QString& field)
{
    const QDate date = QDate(2011, 1, 1).addDays(r * 365 / kRows);
    if (field == QLatin1String("Monat"))
        return date.month();
    if (field == QLatin1String("Nummer"))
        return QStringLiteral("NS-%1").arg(r, 6, 10, QLatin1Char('0'));
    if (field == QLatin1String("Datum"))
        return date;
    if (field == QLatin1String("Art"))
        return r % 3 ? QStringLiteral("Zugang") : QStringLiteral("Sonderabgang");
    return r % 50 + 1;
}

struct Fixture
{
    QTemporaryDir dir;
    report::ValuesPipeline firma{QStringLiteral("Firma")};
    report::CallbackPipeline daten{QStringLiteral("Daten"), kFields, kRows, value};
    report::Report report{dir.filePath(QStringLiteral("Liste.rtm"))};

    Fixture()
    {
        QFile file(report.templateFile());
        file.open(QIODevice::WriteOnly);
        file.write(kTemplate);
        file.close();
        firma.setValue(QStringLiteral("Name"), QStringLiteral("Kfz-Meisterbetrieb Müller"));
        report.addPipeline(firma);
        report.addPipeline(daten);
        report.loadTemplate();
    }
};

void BM_Layout(benchmark::State& state)
{
    Fixture f;
    int pages = 0;
    for (auto _ : state)
        pages += f.report.generate()->pageCount();
    state.counters["pages/s"] = benchmark::Counter(pages, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Layout)->Unit(benchmark::kMillisecond);

// The raw limit: every field of every row asked, the month and report sums added up, the pages drawn.
void rawPdf(const Rohpdf& pages, const QString& path)
{
    int month = 0;
    int sum = 0;
    int total = 0;
    for (int r = 0; r < kRows; ++r) {
        for (const QString& field : kFields)
            benchmark::DoNotOptimize(value(r, field));
        const int m = value(r, kFields[0]).toInt();
        if (m != month) {
            benchmark::DoNotOptimize(sum);
            month = m;
            sum = 0;
        }
        const int count = value(r, kFields[4]).toInt();
        sum += count;
        total += count;
    }
    benchmark::DoNotOptimize(total);
    pages.schreiben(path);
}

// The time is the report's; the counters give the raw limit's and the ratio.
void BM_LayoutAndPdf(benchmark::State& state)
{
    Fixture f;
    const Rohpdf raw(*f.report.generate());
    int pages = 0;
    {
        Rohvergleich vergleich(state);
        for (auto _ : state)
            vergleich.messen([&] { rawPdf(raw, f.dir.filePath(QStringLiteral("Roh.pdf"))); },
                             [&] {
                                 report::PrintJob job;
                                 job.add(f.report.generate());
                                 job.writePdf(f.dir.filePath(QStringLiteral("Liste.pdf")));
                                 pages += job.pageCount();
                             });
    }
    state.counters["pages/s"] = benchmark::Counter(pages, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LayoutAndPdf)->Unit(benchmark::kMillisecond)->UseManualTime();

} // namespace

int main(int argc, char** argv)
{
    return FensterbenchmarksAusfuehren(argc, argv);
}
