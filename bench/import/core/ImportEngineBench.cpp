// A folder of 2,000 result files imported end to end (read, mapped, stored with its log row in its own
// transaction, renamed), beside the raw limit: the same files read by the reader alone plus one committed
// SQLite insert each. A third run hands every record over at once (a second transaction per file).
#include "platform/core/Clock.h"
#include "import/core/ImportEngine.h"
#include "import/core/XmlImport.h"
#include "platform/db/Database.h"
#include "platform/db/Installation.h"

#include "../../support/StillesFenster.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <sqlite3.h>

namespace {

constexpr int Dateien = 2000;

// The reader's sample files written in "dmy", each copy with a vehicle identification number of its own.
QList<QByteArray> beispiele()
{
    const QDir ordner(QStringLiteral(TARVEX_FIXTURES_DIR "/import"));
    QList<QByteArray> inhalte;
    for (const QString& name : ordner.entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name)) {
        QFile f(ordner.filePath(name));
        if (!name.contains(QLatin1String("_ymd")) && f.open(QIODevice::ReadOnly))
            inhalte << f.readAll();
    }
    return inhalte;
}

// A passed test of 2026 with repaired-defect data: it qualifies for the automatic hand-over.
QByteArray uebergabeFertig()
{
    return QByteArrayLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<RESULTS VERSION=\"5.3\"><RESULTSHEADER><VEHICLE><IDENT>"
        "<REGISTRATION>HH-IM 1</REGISTRATION><VIN>X</VIN><EMISSIONCODE>0434</EMISSIONCODE><KEY2>0588</KEY2>"
        "<KEY3>AAB</KEY3></IDENT><DATA><REGISTRATION_DATE>05.2009</REGISTRATION_DATE></DATA></VEHICLE>"
        "</RESULTSHEADER><RESULT OBJECT=\"EMISSION\" METHOD=\"GAS_OBD_CATALYST\" MODE=\"NORMAL\"><HEADER>"
        "<END_TEST>12.03.2026 10:15</END_TEST><RESPONSIBLE_OPERATOR><NAME>Petra Schulz</NAME>"
        "</RESPONSIBLE_OPERATOR></HEADER><SECTION OBJECT=\"FAST_IDLE\"><MEAS OBJECT=\"LAMBDA\"><VALUE RESULT=\"1\">"
        "1.0</VALUE></MEAS></SECTION><SECTION OBJECT=\"DEFECTS\"><MEAS OBJECT=\"REPAIRED_DEFECTS_NO5\">"
        "<VALUE RESULT=\"1\"/></MEAS></SECTION><SUMMARY><MEAS OBJECT=\"GAS\"><VALUE RESULT=\"1\"/></MEAS>"
        "</SUMMARY></RESULT></RESULTS>\n");
}

QString ablegen(const QTemporaryDir& ordner, const QList<QByteArray>& vorlagen)
{
    static const QRegularExpression vin(QStringLiteral("<VIN>[^<]*</VIN>"));
    const QString importordner = ordner.filePath(QStringLiteral("Import"));
    QDir(importordner).removeRecursively();
    QDir().mkpath(importordner);
    for (int i = 0; i < Dateien; ++i) {
        QString inhalt = QString::fromUtf8(vorlagen[i % vorlagen.size()]);
        inhalt.replace(vin, QStringLiteral("<VIN>WDB20304610%1</VIN>").arg(i, 6, 10, QLatin1Char('0')));
        QFile f(QDir(importordner).filePath(QStringLiteral("%1.xml").arg(i, 4, 10, QLatin1Char('0'))));
        if (!f.open(QIODevice::WriteOnly))
            return {};
        f.write(inhalt.toUtf8());
    }
    return importordner;
}

void Ende(benchmark::State& state, bool automatisch)
{
    const QList<QByteArray> vorlagen = automatisch ? QList<QByteArray>{uebergabeFertig()} : beispiele();
    Clock::setzeFest(QDateTime(QDate(2026, 3, 12), QTime(14, 30)));
    for (auto _ : state) {
        state.PauseTiming();
        const QTemporaryDir ordner;
        const QString importordner = ablegen(ordner, vorlagen);
        db::createDataFolder(ordner.filePath(QStringLiteral("Daten")), QStringLiteral(TARVEX_INSTALL_DIR "/sql"));
        db::Database datenbank;
        datenbank.Open(ordner.filePath(QStringLiteral("Daten")));
        StillesFenster fenster;
        im::ImportOptionen optionen;
        optionen.Einstellungen.CompleteToTarvex = automatisch;
        im::ImportEngine engine(datenbank, fenster, optionen);
        state.ResumeTiming();

        benchmark::DoNotOptimize(engine.PfadImportieren(importordner, false));

        state.PauseTiming();
        if (!QDir(importordner).entryList({QStringLiteral("*.xml")}, QDir::Files).isEmpty())
            state.SkipWithError("files left in the folder");
        datenbank.Close();
        state.ResumeTiming();
    }
    Clock::zuruecksetzen();
    state.counters["files/s"] = benchmark::Counter(double(Dateien) * double(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_OrdnerImportieren(benchmark::State& state)
{
    Ende(state, false);
}

void BM_OrdnerImportierenMitUebergabe(benchmark::State& state)
{
    Ende(state, true);
}

// The raw limit: the reader, then one row per file in its own committed transaction, in a database with
// the same journal and sync settings.
void BM_LeserUndEinfuegen(benchmark::State& state)
{
    const QList<QByteArray> vorlagen = beispiele();
    for (auto _ : state) {
        state.PauseTiming();
        const QTemporaryDir ordner;
        const QString importordner = ablegen(ordner, vorlagen);
        const QStringList namen = QDir(importordner).entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name);
        sqlite3* db = nullptr;
        sqlite3_open(QDir(ordner.path()).filePath(QStringLiteral("roh.db")).toUtf8().constData(), &db);
        sqlite3_exec(db, "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL; "
                         "CREATE TABLE t (ID INTEGER PRIMARY KEY AUTOINCREMENT, FahrzeugIdentNr TEXT, Kennzeichen TEXT)",
                     nullptr, nullptr, nullptr);
        sqlite3_stmt* einfuegen = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO t (FahrzeugIdentNr, Kennzeichen) VALUES (?, ?)", -1, &einfuegen, nullptr);
        state.ResumeTiming();

        int nummer = 1;
        for (const QString& name : namen) {
            TXmlImport leser(QStringLiteral("dmy"));
            bool nachbesserung = false;
            leser.Laden(QDir(importordner).filePath(name), nummer++, nachbesserung);
            const QByteArray vin = leser.Werte().FahrzeugIdentNr.toUtf8();
            const QByteArray kennzeichen = leser.Werte().Kennzeichen.toUtf8();
            sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
            sqlite3_bind_text(einfuegen, 1, vin.constData(), int(vin.size()), SQLITE_TRANSIENT);
            sqlite3_bind_text(einfuegen, 2, kennzeichen.constData(), int(kennzeichen.size()), SQLITE_TRANSIENT);
            sqlite3_step(einfuegen);
            sqlite3_reset(einfuegen);
            sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        }

        state.PauseTiming();
        sqlite3_finalize(einfuegen);
        sqlite3_close(db);
        state.ResumeTiming();
    }
    state.counters["files/s"] = benchmark::Counter(double(Dateien) * double(state.iterations()), benchmark::Counter::kIsRate);
}

} // namespace

BENCHMARK(BM_LeserUndEinfuegen)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_OrdnerImportieren)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_OrdnerImportierenMitUebergabe)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

BENCHMARK_MAIN();
