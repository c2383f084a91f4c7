// The two maintenance tools on 200,000 inspection records, each beside its raw limit in the same run
// (Rohvergleich), each side on a program folder of its own made before the measuring:
// - restoring a data backup (exclusive use, the archive checked, unpacked beside the data, the database's
//   integrity and tables checked, the files put in place); raw: the database's and the tables' lock files
//   taken by hand (Rohsperren), `unzip` of the entries a restore puts back (not the kept codes.db) into a
//   folder beside the data, the engine's integrity check, the tables and fields read from the schema, the
//   database locked, the list of the renames written and synced, the files renamed into place (the ini file
//   under its write lock), the folders synced and the list removed;
// - purging the records dated before 2012 (of ten years from 2005) and compacting the file; raw: the
//   database's and the table's lock files shared by hand, the same DELETE (a real date before the day) and
//   VACUUM.
#include "../support/Pruefungsbestand.h"
#include "../support/Rohsperren.h"
#include "../support/Rohvergleich.h"
#include "platform/db/Catalogue.h"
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
#include <QSet>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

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

// A program folder of its own with the data folder as it was before the restore or the purge.
struct Programmordner
{
    Programmordner()
    {
        QDir().mkpath(daten());
        QFile::copy(QDir(bestand().daten()).filePath(QStringLiteral("codes.db")), QDir(daten()).filePath(QStringLiteral("codes.db")));
        QFile::copy(QDir(bestand().daten()).filePath(QStringLiteral("version.dat")), QDir(daten()).filePath(QStringLiteral("version.dat")));
        QFile::copy(bestand().vorlage(), QDir(daten()).filePath(QStringLiteral("tarvex.db")));
    }
    QString programm() const { return ordner.path(); }
    QString daten() const { return ordner.filePath(QStringLiteral("Daten")); }
    QTemporaryDir ordner;
};

void ordnerSyncen(const QString& ordner)
{
    const int fd = ::open(QFile::encodeName(ordner).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// Whether a database has every table and field of a data file of the program (those the next start adds
// apart), read from its schema.
bool datenbankVollstaendig(sqlite3* db)
{
    QSet<QString> felder; // "table.field" in lower case
    sqlite3_stmt* schema = nullptr;
    sqlite3_prepare_v2(db, "SELECT lower(m.name || '.' || p.name) FROM sqlite_master AS m "
                           "JOIN pragma_table_info(m.name) AS p WHERE m.type = 'table'", -1, &schema, nullptr);
    while (sqlite3_step(schema) == SQLITE_ROW)
        felder.insert(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(schema, 0))));
    sqlite3_finalize(schema);
    for (const db::TableDef& t : db::Catalogue::Tabellen())
        for (const db::ColumnDef& c : t.columns)
            if (!t.inCodes && !felder.contains((t.name + QLatin1Char('.') + c.name).toLower())
                && !db::Catalogue::DurchUmstellungErgaenzt(t.name, c.name))
                return false;
    return true;
}

// The raw restore; false when a step fails.
bool rohZuruecksichern(const Programmordner& p)
{
    const QDir daten(p.daten());
    sqlite3* alt = db::openConnection(daten.filePath(QStringLiteral("tarvex.db")), false);
    Rohsperren sperren;
    bool ok = sperren.dateiBelegen(p.daten()) && sperren.belegen(alt, p.daten());
    QTemporaryDir neben(daten.filePath(QStringLiteral("roh-XXXXXX")));
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-o"), QStringLiteral("-q"), bestand().archiv(), QStringLiteral("tarvex.db"),
                                          QStringLiteral("version.dat"), QStringLiteral("tarvex.Ini"), QStringLiteral("-d"), neben.path()});
    ok = ok && unzip.waitForFinished(-1) && unzip.exitCode() == 0;
    // The engine with the layer's collation, which the indexes use.
    sqlite3* neu = db::openConnection(neben.filePath(QStringLiteral("tarvex.db")), false);
    sqlite3_stmt* pruefung = nullptr;
    sqlite3_prepare_v2(neu, "PRAGMA integrity_check", -1, &pruefung, nullptr);
    ok = ok && sqlite3_step(pruefung) == SQLITE_ROW
         && std::strcmp(reinterpret_cast<const char*>(sqlite3_column_text(pruefung, 0)), "ok") == 0;
    sqlite3_finalize(pruefung);
    ok = ok && datenbankVollstaendig(neu);
    sqlite3_close(neu);
    ok = ok && sqlite3_exec(alt, "BEGIN EXCLUSIVE; SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) == SQLITE_OK;
    const QByteArray liste = QFile::encodeName(daten.filePath(QStringLiteral("tarvex.db.swap")));
    const int listeFd = ::open(liste.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    const QByteArray umbenennungen = "tarvex.db\nversion.dat\ntarvex.Ini\n";
    ok = ok && listeFd >= 0 && ::write(listeFd, umbenennungen.constData(), size_t(umbenennungen.size())) == umbenennungen.size()
         && ::fsync(listeFd) == 0;
    if (listeFd >= 0)
        ::close(listeFd);
    ordnerSyncen(p.daten());
    ok = ok && std::rename(QFile::encodeName(neben.filePath(QStringLiteral("tarvex.db"))).constData(),
                           QFile::encodeName(daten.filePath(QStringLiteral("tarvex.db"))).constData()) == 0;
    sqlite3_close(alt);
    ok = ok && std::rename(QFile::encodeName(neben.filePath(QStringLiteral("version.dat"))).constData(),
                           QFile::encodeName(daten.filePath(QStringLiteral("version.dat"))).constData()) == 0;
    const int iniSperre = ::open(QFile::encodeName(QDir(p.programm()).filePath(QStringLiteral("tarvex.Ini.lock"))).constData(),
                                 O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    ok = ok && iniSperre >= 0 && ::flock(iniSperre, LOCK_EX) == 0;
    ok = ok && std::rename(QFile::encodeName(neben.filePath(QStringLiteral("tarvex.Ini"))).constData(),
                           QFile::encodeName(QDir(p.programm()).filePath(QStringLiteral("tarvex.Ini"))).constData()) == 0;
    if (iniSperre >= 0)
        ::close(iniSperre);
    ordnerSyncen(p.daten());
    ordnerSyncen(p.programm());
    ok = ok && ::unlink(liste.constData()) == 0;
    ordnerSyncen(p.daten());
    return ok;
}

// The time is the restore tool's; the counters give the raw limit's and the ratio.
void BM_Ruecksicherung(benchmark::State& state)
{
    Rohvergleich vergleich(state);
    for (auto _ : state) {
        Programmordner werkzeug;
        Programmordner roh;
        vergleich.messen(
            [&] {
                if (!rohZuruecksichern(roh))
                    state.SkipWithError("the raw restore failed");
            },
            [&] {
                Ruecksicherung ruecksicherung(werkzeug.programm());
                if (!ruecksicherung.ArchivOeffnen(bestand().archiv())
                    || ruecksicherung.Ausfuehren() != Ruecksicherung::Ergebnis::Erfolgreich)
                    state.SkipWithError(qPrintable(ruecksicherung.Fehlertext()));
            });
    }
}

// The raw purge; answers the records deleted.
int rohLoeschen(const QString& daten)
{
    const auto geteilt = [&daten](const char* name) {
        const int fd = ::open(QFile::encodeName(QDir(daten).filePath(QLatin1String(name))).constData(),
                              O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        return fd >= 0 && Rohsperren::setzen(fd, F_RDLCK) ? fd : -1;
    };
    const int datei = geteilt("tarvex.db.lck");
    sqlite3* db = db::openConnection(QDir(daten).filePath(QStringLiteral("tarvex.db")), false);
    const int sperre = geteilt("aupruefung.lck");
    int geloescht = -1;
    if (datei >= 0 && sperre >= 0
        && sqlite3_exec(db, "DELETE FROM AUPruefung WHERE typeof(PruefungDatum) = 'text' AND "
                            "date(PruefungDatum, '+0 days') = PruefungDatum AND PruefungDatum < '2012-01-01'",
                        nullptr, nullptr, nullptr)
               == SQLITE_OK)
        geloescht = sqlite3_changes(db);
    if (sperre >= 0)
        ::close(sperre);
    if (sqlite3_exec(db, "VACUUM", nullptr, nullptr, nullptr) != SQLITE_OK)
        geloescht = -1;
    sqlite3_close(db);
    if (datei >= 0)
        ::close(datei);
    return geloescht;
}

// The time is the purge tool's; the counters give the raw limit's and the ratio.
void BM_Delvaro(benchmark::State& state)
{
    Rohvergleich vergleich(state);
    for (auto _ : state) {
        Programmordner werkzeug;
        Programmordner roh;
        vergleich.messen(
            [&] {
                if (rohLoeschen(roh.daten()) != bestand().alte)
                    state.SkipWithError("the raw purge deleted another count");
            },
            [&] {
                db::Database datenbank;
                datenbank.Open(werkzeug.daten());
                if (AltePruefnachweiseLoeschen(datenbank) != bestand().alte)
                    state.SkipWithError("unexpected count");
                AUPruefungKomprimieren(datenbank);
            });
    }
}

BENCHMARK(BM_Ruecksicherung)->Unit(benchmark::kMillisecond)->Iterations(4)->UseManualTime();
BENCHMARK(BM_Delvaro)->Unit(benchmark::kMillisecond)->Iterations(4)->UseManualTime();

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    bestand();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
