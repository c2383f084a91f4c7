// Reading a folder of 1,000 result files, one reader per file as the import does (the document loaded, the
// record's values mapped, the sticker release and the repair looked up), beside its raw limit in the same run
// (Rohvergleich): each file read, parsed by pugixml in its declared encoding and walked once, every element's
// text and attribute looked at.
#include "import/core/XmlImport.h"

#include "../../support/Rohvergleich.h"

#include <benchmark/benchmark.h>

#include <pugixml.hpp>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstring>
#include <vector>

namespace {

constexpr int dateien = 1000;

struct Ergebnisdatei
{
    QString pfad;
    QString datumformat;
};

// Copies of the sample files; those named "_ymd" carry dates in that order.
std::vector<Ergebnisdatei> ergebnisdateienAnlegen(const QTemporaryDir& ordner)
{
    const QDir beispiele(QStringLiteral(TARVEX_FIXTURES_DIR "/import"));
    const QStringList namen = beispiele.entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name);
    std::vector<Ergebnisdatei> ergebnis;
    for (int i = 0; i < dateien; ++i) {
        const QString& name = namen[i % namen.size()];
        const QString ziel = ordner.filePath(QStringLiteral("%1.xml").arg(i, 4, 10, QLatin1Char('0')));
        QFile::copy(beispiele.filePath(name), ziel);
        ergebnis.push_back({ziel, name.contains(QLatin1String("_ymd")) ? QStringLiteral("ymd") : QStringLiteral("dmy")});
    }
    return ergebnis;
}

// Every element below the node, its attributes and text looked at; answers their bytes.
size_t ablaufen(const pugi::xml_node& knoten)
{
    size_t bytes = 0;
    for (const pugi::xml_node& kind : knoten.children()) {
        for (const pugi::xml_attribute& attribut : kind.attributes())
            bytes += std::strlen(attribut.value());
        bytes += std::strlen(kind.value()) + ablaufen(kind);
    }
    return bytes;
}

// The time is the reader's; the counters give the raw limit's and the ratio.
void BM_TausendErgebnisdateienLesen(benchmark::State& state)
{
    const QTemporaryDir ordner;
    const std::vector<Ergebnisdatei> ergebnisdateien = ergebnisdateienAnlegen(ordner);
    {
        Rohvergleich vergleich(state);
        for (auto _ : state)
            vergleich.messen(
                [&] {
                    for (const Ergebnisdatei& datei : ergebnisdateien) {
                        QFile f(datei.pfad);
                        if (!f.open(QIODevice::ReadOnly))
                            continue;
                        const QByteArray inhalt = f.readAll();
                        // The files declare UTF-8 or ISO-8859-1 in their first line.
                        const bool latin1 = inhalt.left(100).contains("ISO-8859-1");
                        pugi::xml_document dokument;
                        if (dokument.load_buffer(inhalt.constData(), size_t(inhalt.size()), pugi::parse_default | pugi::parse_doctype,
                                                 latin1 ? pugi::encoding_latin1 : pugi::encoding_utf8))
                            benchmark::DoNotOptimize(ablaufen(dokument));
                    }
                },
                [&] {
                    int nummer = 1;
                    for (const Ergebnisdatei& datei : ergebnisdateien) {
                        TXmlImport reader(datei.datumformat);
                        bool nachbesserung = false;
                        benchmark::DoNotOptimize(reader.Laden(datei.pfad, nummer++, nachbesserung));
                        benchmark::DoNotOptimize(reader.Plakettenfreigabe());
                        benchmark::DoNotOptimize(reader.MaengelBehoben(nachbesserung));
                    }
                });
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(ergebnisdateien.size()));
}

} // namespace

BENCHMARK(BM_TausendErgebnisdateienLesen)->Unit(benchmark::kMillisecond)->UseManualTime();

BENCHMARK_MAIN();
