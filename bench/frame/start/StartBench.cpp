// The start of the main program until the start page has filled its reminder list (the nineteen steps, one per
// 100 ms tick of its timer) and the program is idle, on a new data folder and on one with 200,000 inspection
// records (with their seal bookings) over 10 years. Beside it in the same iteration, a bare Qt main window
// started the same way: a reference that deliberately does less (no data read, no list filled), a floor for
// what starting a Qt program costs, not the same work. Both are started as programs of their own on the
// offscreen platform; the time runs from starting the process until it reports (see Startmessung.h), and each
// reports the CPU time it used, which leaves out the ticks' waiting.
#include "platform/db/Database.h"
#include "platform/db/Installation.h"
#include "platform/db/Query.h"
#include "records/core/Fahrzeugarten.h"
#include "../../support/Pruefungsanzahl.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <map>
#include <memory>

namespace {

const int kPruefungen = Pruefungsanzahl();
constexpr int kJahre = 10;

// Inspections entered day by day over the years up to 2024, the nine vehicle types in turn, as the record
// sheet leaves them (visual check done, a defect marked or "no defect"), each with the booking of its seal.
void pruefungenEinfuegen(db::Database& datenbank)
{
    const QDate erster(2024 - kJahre + 1, 1, 1);
    QString arten;
    for (size_t a = 0; a < Fahrzeugarten().size(); ++a)
        arten += QStringLiteral(" WHEN %1 THEN :a%1").arg(a);
    db::Query pruefungen(
        datenbank,
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < :anzahl - 1), "
                       "t(i, d) AS (SELECT i, date(:erster, '+' || (i * :tage / :anzahl) || ' days') FROM n) "
                       "INSERT INTO AUPruefung (Person, FahrzeugKennzeichen, FahrzeugIdentNr, FahrzeugArt, PruefungDatum, "
                       "PruefungJahr, PruefungMonat, PruefungBestanden, PlaketteZugeteilt, PlaketteJahr, MangelSicht, "
                       "KeinMangel, Mangel03) "
                       "SELECT 'Prüfer ' || (i % 7), 'S-AB ' || (i % 9999), printf('WVWZZZ1JZ%08d', i), CASE i % :arten")
            + arten
            + QStringLiteral(" END, d, CAST(strftime('%Y', d) AS INTEGER), CAST(strftime('%m', d) AS INTEGER), i % 9 <> 0, 1, "
                             "CAST(strftime('%Y', d) AS INTEGER) + 2, 1, i % 9 <> 0, i % 9 = 0 FROM t"));
    pruefungen.ParamByName(QStringLiteral("arten")).SetAsInteger(qint64(Fahrzeugarten().size()));
    for (size_t a = 0; a < Fahrzeugarten().size(); ++a)
        pruefungen.ParamByName(QStringLiteral("a%1").arg(a)).SetAsString(Fahrzeugarten().at(a).text);
    pruefungen.ParamByName(QStringLiteral("anzahl")).SetAsInteger(kPruefungen);
    pruefungen.ParamByName(QStringLiteral("erster")).SetAsDate(erster);
    pruefungen.ParamByName(QStringLiteral("tage")).SetAsInteger(erster.daysTo(QDate(2025, 1, 1)));
    pruefungen.ExecSQL();
    db::Query(datenbank, QStringLiteral("INSERT INTO AUPlaketten (AUPruefungID, PlakettenJahr, Art, Anzahl, Datum, Typ) "
                                        "SELECT ID, PruefungJahr, 'AU', -1, PruefungDatum, 'NS' FROM AUPruefung"))
        .ExecSQL();
}

// A program folder with its data folder and a copy of a program, which finds its folder beside itself; the
// background update check is off, so that no start asks the network; the workshop no longer manages
// motorcycles, of which the records hold many.
struct Programmordner
{
    Programmordner(const QString& programm, bool mitPruefungen)
    {
        db::createDataFolder(ordner.filePath(QStringLiteral("Daten")), QStringLiteral(TARVEX_INSTALL_DIR "/sql"));
        QFile ini(ordner.filePath(QStringLiteral("tarvex.Ini")));
        if (ini.open(QIODevice::WriteOnly))
            ini.write("[OnlineUpdate]\r\ncheckdays=0\r\n[Fahrzeugtypen]\r\nKrad=N\r\n");
        ini.close();
        if (mitPruefungen) {
            db::Database datenbank;
            datenbank.Open(ordner.filePath(QStringLiteral("Daten")));
            pruefungenEinfuegen(datenbank);
        }
        datei = ordner.filePath(QFileInfo(programm).fileName());
        QFile::copy(programm, datei);
    }
    QTemporaryDir ordner;
    QString datei;
};

struct Start
{
    double ms = 0;      // from starting the process until it reported
    double cpuMs = 0;   // the CPU time it reported
    double pauseMs = 0; // the longest its event loop did not come round after the window painted
};

// Starts the program and answers its times; waits for its end.
Start starten(const QString& programm, const QProcessEnvironment& umgebung, benchmark::State& state)
{
    QProcess prozess;
    prozess.setProcessEnvironment(umgebung);
    prozess.setProcessChannelMode(QProcess::SeparateChannels);
    QElapsedTimer uhr;
    uhr.start();
    prozess.start(programm, {});
    QByteArray ausgabe;
    while (!ausgabe.contains("bereit") && prozess.waitForReadyRead(30000))
        ausgabe += prozess.readAllStandardOutput();
    const double ms = double(uhr.nsecsElapsed()) / 1e6;
    prozess.waitForFinished(30000);
    const int bereit = int(ausgabe.indexOf("bereit "));
    if (bereit < 0) {
        state.SkipWithError(qPrintable(QStringLiteral("%1 reported nothing: %2").arg(programm, QString::fromLocal8Bit(prozess.readAllStandardError()))));
        return {ms, 0};
    }
    const QList<QByteArray> werte = ausgabe.mid(bereit + 7).trimmed().split(' ');
    return {ms, werte.value(0).toDouble(), werte.value(1).toDouble()};
}

struct Umgebung
{
    Umgebung()
    {
        QDir(heim.path()).mkpath(QStringLiteral("laufzeit"));
        QFile::setPermissions(heim.filePath(QStringLiteral("laufzeit")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        werte = QProcessEnvironment::systemEnvironment();
        werte.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        werte.insert(QStringLiteral("HOME"), heim.path());
        werte.insert(QStringLiteral("XDG_RUNTIME_DIR"), heim.filePath(QStringLiteral("laufzeit")));
    }
    QTemporaryDir heim;
    QProcessEnvironment werte;
};

// Argument: 0 a new data folder, 1 the one with 200,000 records. The time is the main program's until its
// reminder list is filled; the counters give its CPU time ("cpu_ms"), the longest its window could not react
// once it had painted, over all starts ("laengste_pause_ms"; a step of the start page runs in one tick), the
// bare window's times
// ("blankes_fenster_ms", "blankes_fenster_cpu_ms") and the ratios of the sums ("Verhaeltnis",
// "Verhaeltnis_cpu"). The two take turns at starting first.
void BM_ProgrammstartBisWiedervorlageliste(benchmark::State& state)
{
    static Umgebung umgebung;
    static std::map<int64_t, std::unique_ptr<Programmordner>> ordner;
    std::unique_ptr<Programmordner>& tarvex = ordner[state.range(0)];
    if (!tarvex)
        tarvex = std::make_unique<Programmordner>(QStringLiteral(TARVEX_START_PROGRAMM), state.range(0) == 1);
    const QString blankesFenster = QStringLiteral(BLANKES_FENSTER_PROGRAMM);
    Start fenster;
    Start programm;
    long runde = 0;
    for (auto _ : state) {
        Start f;
        Start p;
        if (runde++ % 2 == 0) {
            f = starten(blankesFenster, umgebung.werte, state);
            p = starten(tarvex->datei, umgebung.werte, state);
        } else {
            p = starten(tarvex->datei, umgebung.werte, state);
            f = starten(blankesFenster, umgebung.werte, state);
        }
        fenster.ms += f.ms;
        fenster.cpuMs += f.cpuMs;
        programm.ms += p.ms;
        programm.cpuMs += p.cpuMs;
        programm.pauseMs = std::max(programm.pauseMs, p.pauseMs);
        state.SetIterationTime(p.ms / 1000);
    }
    const double n = double(state.iterations());
    state.counters["cpu_ms"] = benchmark::Counter(programm.cpuMs / n);
    state.counters["laengste_pause_ms"] = benchmark::Counter(programm.pauseMs);
    state.counters["blankes_fenster_ms"] = benchmark::Counter(fenster.ms / n);
    state.counters["blankes_fenster_cpu_ms"] = benchmark::Counter(fenster.cpuMs / n);
    state.counters["Verhaeltnis"] = benchmark::Counter(programm.ms / fenster.ms);
    state.counters["Verhaeltnis_cpu"] = benchmark::Counter(programm.cpuMs / fenster.cpuMs);
}

BENCHMARK(BM_ProgrammstartBisWiedervorlageliste)->Arg(0)->Arg(1)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
