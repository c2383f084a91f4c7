// Packs a data folder of the size a busy workshop reaches with our writer (deflate at level 9), beside its
// raw limit in the same run (Rohvergleich): `zip -9 -j` of the same files into an archive of its own.
#include "platform/zip/Writer.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "../../support/Rohvergleich.h"

#include <benchmark/benchmark.h>

#include <random>

namespace {

struct DataFolder
{
    QTemporaryDir dir;
    QStringList files;

    DataFolder()
    {
        std::mt19937 random(1);
        const auto write = [this](const QString& name, const QByteArray& data) {
            QFile file(dir.filePath(name));
            if (file.open(QIODevice::WriteOnly))
                file.write(data);
            files << file.fileName();
        };
        QByteArray records;
        for (int i = 0; i < 200000; ++i)
            records += QByteArray::number(i) + ";HH-AB " + QByteArray::number(random() % 10000)
                + ";WVWZZZ1JZ" + QByteArray::number(random() % 100000000) + ";Otto mit G-Kat;"
                + QByteArray::number(random() % 2) + ";2025-" + QByteArray::number(1 + random() % 12) + "-01\n";
        write(QStringLiteral("aupruefung.dat"), records);
        write(QStringLiteral("auplaketten.dat"), records.left(records.size() / 3));
        write(QStringLiteral("version.dat"), "2.0\r\n");
        write(QStringLiteral("tarvex.Ini"), "[Datensicherung]\r\nPfad=/tmp/\r\n");
    }
};

DataFolder& dataFolder()
{
    static DataFolder folder;
    return folder;
}

// The time is the writer's; the counters give the zip command's time and the ratio, and both archives' sizes.
void BM_Writer(benchmark::State& state)
{
    DataFolder& data = dataFolder();
    const QString target = data.dir.filePath(QStringLiteral("writer.zip"));
    const QString command = data.dir.filePath(QStringLiteral("command.zip"));
    {
        Rohvergleich vergleich(state);
        for (auto _ : state) {
            QFile::remove(command);
            vergleich.messen(
                [&] {
                    QProcess zip;
                    zip.start(QStringLiteral("zip"), QStringList{"-9", "-j", "-q", command} + data.files);
                    if (!zip.waitForFinished(-1) || zip.exitCode() != 0)
                        state.SkipWithError("zip failed");
                },
                [&] {
                    archive::Writer writer(target);
                    for (const QString& file : data.files)
                        writer.addFile(file);
                    if (!writer.write(archive::Writer::Mode::Create))
                        state.SkipWithError(writer.errorText().toUtf8().constData());
                });
        }
    }
    state.counters["bytes"] = static_cast<double>(QFileInfo(target).size());
    state.counters["roh_bytes"] = static_cast<double>(QFileInfo(command).size());
}

BENCHMARK(BM_Writer)->Unit(benchmark::kMillisecond)->Iterations(4)->UseManualTime();

} // namespace

BENCHMARK_MAIN();
