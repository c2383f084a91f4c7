// A folder of 2,000 result files imported end to end (read, mapped, stored with its log row in its own
// transaction, renamed), beside the raw limit: the same files read by the reader alone plus one committed
// SQLite insert each, on a connection with the database layer's journal and sync settings, in the same
// temporary folder (the same disk). Both run in every iteration, taking turns at going first. A second
// benchmark hands every record over at once (a second transaction per file).
#include "platform/core/Clock.h"
#include "import/core/ImportEngine.h"
#include "import/core/XmlImport.h"
#include "platform/db/Database.h"
#include "platform/db/Installation.h"

#include "../../support/Rohvergleich.h"
#include "../../support/StillesFenster.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <sqlite3.h>
#include <unistd.h>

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

QString ablegen(const QTemporaryDir& ordner, const QString& name, const QList<QByteArray>& vorlagen)
{
    static const QRegularExpression vin(QStringLiteral("<VIN>[^<]*</VIN>"));
    const QString pfad = ordner.filePath(name);
    QDir().mkpath(pfad);
    for (int i = 0; i < Dateien; ++i) {
        QString inhalt = QString::fromUtf8(vorlagen[i % vorlagen.size()]);
        inhalt.replace(vin, QStringLiteral("<VIN>WDB20304610%1</VIN>").arg(i, 6, 10, QLatin1Char('0')));
        QFile f(QDir(pfad).filePath(QStringLiteral("%1.xml").arg(i, 4, 10, QLatin1Char('0'))));
        if (!f.open(QIODevice::WriteOnly))
            return {};
        f.write(inhalt.toUtf8());
    }
    return pfad;
}

// The raw limit: the reader, then one row per file in its own committed transaction.
class Rohimport
{
public:
    explicit Rohimport(const QString& datei) : m_db(db::openConnection(datei, true))
    {
        sqlite3_exec(m_db, "CREATE TABLE t (ID INTEGER PRIMARY KEY AUTOINCREMENT, FahrzeugIdentNr TEXT, Kennzeichen TEXT)",
                     nullptr, nullptr, nullptr);
        sqlite3_prepare_v2(m_db, "INSERT INTO t (FahrzeugIdentNr, Kennzeichen) VALUES (?, ?)", -1, &m_einfuegen, nullptr);
    }
    ~Rohimport()
    {
        sqlite3_finalize(m_einfuegen);
        sqlite3_close(m_db);
    }
    Rohimport(const Rohimport&) = delete;
    Rohimport& operator=(const Rohimport&) = delete;

    void ordner(const QString& pfad)
    {
        int nummer = 1;
        for (const QString& name : QDir(pfad).entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name)) {
            TXmlImport leser(QStringLiteral("dmy"));
            bool nachbesserung = false;
            leser.Laden(QDir(pfad).filePath(name), nummer++, nachbesserung);
            const QByteArray vin = leser.Werte().FahrzeugIdentNr.toUtf8();
            const QByteArray kennzeichen = leser.Werte().Kennzeichen.toUtf8();
            sqlite3_exec(m_db, "BEGIN", nullptr, nullptr, nullptr);
            sqlite3_bind_text(m_einfuegen, 1, vin.constData(), int(vin.size()), SQLITE_TRANSIENT);
            sqlite3_bind_text(m_einfuegen, 2, kennzeichen.constData(), int(kennzeichen.size()), SQLITE_TRANSIENT);
            sqlite3_step(m_einfuegen);
            sqlite3_reset(m_einfuegen);
            sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr);
        }
    }

    int zeilen()
    {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(m_db, "SELECT count(*) FROM t", -1, &s, nullptr);
        const int n = sqlite3_step(s) == SQLITE_ROW ? sqlite3_column_int(s, 0) : -1;
        sqlite3_finalize(s);
        return n;
    }

private:
    sqlite3* m_db;
    sqlite3_stmt* m_einfuegen = nullptr;
};

void Ende(benchmark::State& state, bool automatisch)
{
    const QList<QByteArray> vorlagen = automatisch ? QList<QByteArray>{uebergabeFertig()} : beispiele();
    Clock::setzeFest(QDateTime(QDate(2026, 3, 12), QTime(14, 30)));
    {
        Rohvergleich vergleich(state);
        for (auto _ : state) {
            const QTemporaryDir ordner;
            const QString rohordner = ablegen(ordner, QStringLiteral("Roh"), vorlagen);
            const QString importordner = ablegen(ordner, QStringLiteral("Import"), vorlagen);
            db::createDataFolder(ordner.filePath(QStringLiteral("Daten")), QStringLiteral(TARVEX_INSTALL_DIR "/sql"));
            db::Database datenbank;
            datenbank.Open(ordner.filePath(QStringLiteral("Daten")));
            StillesFenster fenster;
            im::ImportOptionen optionen;
            optionen.Einstellungen.CompleteToTarvex = automatisch;
            im::ImportEngine engine(datenbank, fenster, optionen);
            Rohimport roh(ordner.filePath(QStringLiteral("roh.db")));
            // What the set-up wrote must not be flushed during either side's syncs.
            ::sync();

            vergleich.messen([&] { roh.ordner(rohordner); },
                             [&] { benchmark::DoNotOptimize(engine.PfadImportieren(importordner, false)); });

            if (!QDir(importordner).entryList({QStringLiteral("*.xml")}, QDir::Files).isEmpty() || roh.zeilen() != Dateien)
                state.SkipWithError("not every file imported");
        }
        state.counters["files/s"] = benchmark::Counter(double(Dateien) * double(state.iterations()), benchmark::Counter::kIsRate);
        state.counters["roh_files/s"] = benchmark::Counter(double(Dateien) / vergleich.rohSekunden());
    }
    Clock::zuruecksetzen();
}

void BM_OrdnerImportieren(benchmark::State& state)
{
    Ende(state, false);
}

void BM_OrdnerImportierenMitUebergabe(benchmark::State& state)
{
    Ende(state, true);
}

} // namespace

// Two iterations, so that each side goes first once.
BENCHMARK(BM_OrdnerImportieren)->Unit(benchmark::kMillisecond)->Iterations(2)->UseManualTime();
BENCHMARK(BM_OrdnerImportierenMitUebergabe)->Unit(benchmark::kMillisecond)->Iterations(2)->UseManualTime();

BENCHMARK_MAIN();
