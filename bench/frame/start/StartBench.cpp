// The start of the main program until its first idle moment after the main window has painted, on a new data
// folder and on one with 200,000 inspection records (with their seal bookings) over 10 years, each beside a bare
// Qt main window started the same way in the same iteration. Both are started as programs of their own on the
// offscreen platform; the time runs from starting the process until it reports (see Startmessung.cpp).
#include "platform/db/Database.h"
#include "platform/db/Installation.h"
#include "platform/db/Query.h"
#include "records/core/Fahrzeugarten.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <map>
#include <memory>

namespace {

constexpr int kPruefungen = 200000;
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

// A program folder with its data folder and a copy of a program, which finds its folder beside itself.
struct Programmordner
{
    Programmordner(const QString& programm, bool mitPruefungen)
    {
        db::createDataFolder(ordner.filePath(QStringLiteral("Daten")), QStringLiteral(TARVEX_INSTALL_DIR "/sql"));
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

// Starts the program and answers the milliseconds until it reported; waits for its end.
double starten(const QString& programm, const QProcessEnvironment& umgebung, benchmark::State& state)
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
    if (!ausgabe.contains("bereit"))
        state.SkipWithError(qPrintable(QStringLiteral("%1 reported nothing: %2").arg(programm, QString::fromLocal8Bit(prozess.readAllStandardError()))));
    return ms;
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

// Argument: 0 a new data folder, 1 the one with 200,000 records. The time is the main program's; the counters
// give the bare window's time and the ratio of the sums.
void BM_Programmstart(benchmark::State& state)
{
    static Umgebung umgebung;
    static std::map<int64_t, std::unique_ptr<Programmordner>> ordner;
    std::unique_ptr<Programmordner>& tarvex = ordner[state.range(0)];
    if (!tarvex)
        tarvex = std::make_unique<Programmordner>(QStringLiteral(TARVEX_START_PROGRAMM), state.range(0) == 1);
    const QString qt = QStringLiteral(QT_START_PROGRAMM);
    double qtSumme = 0;
    double tarvexSumme = 0;
    for (auto _ : state) {
        qtSumme += starten(qt, umgebung.werte, state);
        const double ms = starten(tarvex->datei, umgebung.werte, state);
        tarvexSumme += ms;
        state.SetIterationTime(ms / 1000);
    }
    state.counters["qt_ms"] = benchmark::Counter(qtSumme / double(state.iterations()));
    state.counters["Verhaeltnis"] = benchmark::Counter(tarvexSumme / qtSumme);
}

BENCHMARK(BM_Programmstart)->Arg(0)->Arg(1)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
