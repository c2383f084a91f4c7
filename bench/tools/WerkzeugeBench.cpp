// The two maintenance tools on 200,000 inspection records, each beside its raw limit in the same run:
// restoring a data backup against `unzip` of the same archive plus the engine's integrity check, and
// purging ten years of records (2005 to 2014) against a bare DELETE and VACUUM.
#include "../support/Pruefungsbestand.h"
#include "platform/db/Database.h"
#include "platform/db/Installation.h"
#include "platform/db/Statement.h"
#include "platform/zip/Writer.h"
#include "tools/purge/core/AltePruefnachweise.h"
#include "tools/restore/core/Ruecksicherung.h"

#include <benchmark/benchmark.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <sqlite3.h>

namespace {

constexpr int kPruefungen = 200000;

// A program folder whose data folder holds the records, its backup archive and a copy of its database.
struct Bestand
{
    Bestand()
    {
        db::createDataFolder(daten(), QStringLiteral(TARVEX_INSTALL_DIR "/sql"));
        {
            db::Database datenbank;
            datenbank.Open(daten());
            PruefungenEinfuegen(datenbank, kPruefungen, QDate(2005, 1, 1), 3652);
            db::Statement alt(datenbank.handle(),
                              QStringLiteral("SELECT count(*) FROM AUPruefung WHERE PruefungDatum < '2012-01-01'"));
            alt.step();
            alte = sqlite3_column_int(alt.handle(), 0);
        }
        QFile::copy(QDir(daten()).filePath(QStringLiteral("tarvex.db")), vorlage());

        archive::Writer writer(archiv());
        for (const char* datei : {"tarvex.db", "codes.db", "version.dat"})
            writer.addFile(QDir(daten()).filePath(QString::fromLatin1(datei)));
        writer.addData(QStringLiteral("tarvex.Ini"), "[Datensicherung]\r\nTestFileOpen=Y\r\n");
        writer.write(archive::Writer::Mode::Create);
    }

    QString programm() const { return ordner.filePath(QStringLiteral("Programm")); }
    QString daten() const { return ordner.filePath(QStringLiteral("Programm/Daten")); }
    QString archiv() const { return ordner.filePath(QStringLiteral("Tarvex_08-1-23-4567-01_.zip")); }
    QString vorlage() const { return ordner.filePath(QStringLiteral("vorlage.db")); }

    QTemporaryDir ordner;
    int alte = 0; // records before 2012
};

Bestand& bestand()
{
    static Bestand b;
    return b;
}

void BM_Ruecksicherung(benchmark::State& state)
{
    for (auto _ : state) {
        Ruecksicherung ruecksicherung(bestand().programm());
        if (!ruecksicherung.ArchivOeffnen(bestand().archiv())
            || ruecksicherung.Ausfuehren() != Ruecksicherung::Ergebnis::Erfolgreich)
            state.SkipWithError(qPrintable(ruecksicherung.Fehlertext()));
    }
}

void BM_UnzipUndIntegritaetspruefung(benchmark::State& state)
{
    for (auto _ : state) {
        QTemporaryDir ziel;
        QProcess unzip;
        unzip.start(QStringLiteral("unzip"), {QStringLiteral("-o"), QStringLiteral("-q"), bestand().archiv(),
                                              QStringLiteral("-d"), ziel.path()});
        if (!unzip.waitForFinished(-1) || unzip.exitCode() != 0)
            state.SkipWithError("unzip failed");
        // The engine with the layer's collation, which the indexes use.
        sqlite3* verbindung = db::openConnection(ziel.filePath(QStringLiteral("tarvex.db")), false);
        if (sqlite3_exec(verbindung, "PRAGMA integrity_check", nullptr, nullptr, nullptr) != SQLITE_OK)
            state.SkipWithError("integrity_check failed");
        sqlite3_close(verbindung);
    }
}

// A fresh copy of the ten years before each run, outside the timing.
QString frischeDaten(benchmark::State& state, QTemporaryDir& ordner)
{
    state.PauseTiming();
    QFile::copy(QDir(bestand().daten()).filePath(QStringLiteral("codes.db")), ordner.filePath(QStringLiteral("codes.db")));
    QFile::copy(bestand().vorlage(), ordner.filePath(QStringLiteral("tarvex.db")));
    state.ResumeTiming();
    return ordner.path();
}

void BM_Delvaro(benchmark::State& state)
{
    for (auto _ : state) {
        QTemporaryDir ordner;
        const QString daten = frischeDaten(state, ordner);
        db::Database datenbank;
        datenbank.Open(daten);
        if (AltePruefnachweiseLoeschen(datenbank) != bestand().alte)
            state.SkipWithError("unexpected count");
        AUPruefungKomprimieren(datenbank);
    }
}

void BM_DeleteUndVacuum(benchmark::State& state)
{
    for (auto _ : state) {
        QTemporaryDir ordner;
        const QString daten = frischeDaten(state, ordner);
        sqlite3* verbindung = db::openConnection(QDir(daten).filePath(QStringLiteral("tarvex.db")), false);
        if (sqlite3_exec(verbindung, "DELETE FROM AUPruefung WHERE PruefungDatum < '2012-01-01'", nullptr, nullptr,
                         nullptr)
                != SQLITE_OK
            || sqlite3_exec(verbindung, "VACUUM", nullptr, nullptr, nullptr) != SQLITE_OK)
            state.SkipWithError("DELETE or VACUUM failed");
        sqlite3_close(verbindung);
    }
}

BENCHMARK(BM_Ruecksicherung)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_UnzipUndIntegritaetspruefung)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_Delvaro)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_DeleteUndVacuum)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    bestand();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
