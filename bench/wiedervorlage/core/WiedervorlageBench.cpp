// The steps of the start page's reminder list on the data of a busy workshop after many years (200,000
// inspection records of the nine vehicle types mixed, 50,000 stock movements, 2,000 devices, 60 persons); the
// workshop no longer manages heavy diesels and motorcycles, and has soft-deleted its motorcycle records.
// BM_Schritt times each step alone (a step runs in one timer tick and should leave the window usable; a budget
// per tick, no raw side), warm and as on the first pass after the start (kalt: the connection's page cache
// emptied before each run). BM_Durchlauf times a whole pass beside its raw limit in the same run
// (Rohvergleich), warm and cold alike: the same questions asked of SQLite through its C interface (the company
// record, the persons and their trainings' dates, the stored counting queries, the stock sums, the waiting
// imports, the audit and its deviations, the devices' due dates worked out by hand, whether a record not
// deleted has a vehicle type the workshop does not manage, one look-up in the index per such type) and the
// same files tried (the settings file, a write into the program folder), the lines of due persons and devices
// put together.
#include "../../support/Pruefungsanzahl.h"
#include "../../support/Pruefungsbestand.h"
#include "../../support/Rohfaelligkeit.h"
#include "../../support/Rohvergleich.h"
#include "../../support/Rohzeilen.h"

#include "common/Programmkontext.h"
#include "frame/core/FirmaPruefung.h"
#include "register/core/Schulungsarten.h"
#include "frame/core/Einstellungen.h"
#include "wiedervorlage/core/Wiedervorlage.h"
#include "platform/db/Installation.h"
#include "platform/db/Query.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <vector>

namespace {

const QDate Heute(2026, 3, 10);

class Stumm : public Wiedervorlageliste
{
public:
    int zeilen = 0;
    void Leeren() override { zeilen = 0; }
    void BlockTrennen() override {}
    void Hinzufuegen(const QString&) override { ++zeilen; }
    void UpdateHinweisAnzeigen() override {}
};

struct Daten
{
    QTemporaryDir ordner;
    db::Database datenbank;
    Programmkontext programm;
    GemeinsameEinstellungen einstellungen;

    Daten()
    {
        const QString daten = QDir(ordner.path()).filePath(QStringLiteral("Daten"));
        QDir().mkpath(daten);
        db::createDataFolder(daten, QStringLiteral(TARVEX_INSTALL_DIR "/sql"));
        datenbank.Open(daten);
        programm.Programmverzeichnis = ordner.path() + u'/';
        PruefungenEinfuegen(datenbank, Pruefungsanzahl(), QDate(2016, 1, 4), 3700);
        db::Transaction t(datenbank);
        db::Query plakette(datenbank, QStringLiteral("INSERT INTO AUPlaketten (Typ, Art, Anzahl, PlakettenJahr, Datum) "
                                                     "VALUES (:typ, :art, :anzahl, :jahr, :datum)"));
        const char* const typen[] = {"PL", "NS", "RS", "F2", "F3", "F4"};
        for (int i = 0; i < 50000; ++i) {
            const bool zugang = i % 25 == 0;
            plakette.ParamByName(QStringLiteral("typ")).SetValue(QString::fromLatin1(typen[i % 6]));
            plakette.ParamByName(QStringLiteral("art")).SetValue(zugang ? QStringLiteral("ZU") : QStringLiteral("AU"));
            plakette.ParamByName(QStringLiteral("anzahl")).SetValue(zugang ? 25 : -1);
            plakette.ParamByName(QStringLiteral("jahr")).SetValue(2016 + i % 11);
            plakette.ParamByName(QStringLiteral("datum")).SetValue(QDate(2016, 1, 4).addDays(i % 3700));
            plakette.ExecSQL();
        }
        db::Query geraet(datenbank, QStringLiteral("INSERT INTO Geraete (Bezeichnung, au_geraet, Wartung, WartungIntervall, "
                                                   "WartungNaechsteDatum, Eichung, EichungIntervall, EichungNaechsteDatum) "
                                                   "VALUES (:b, :au, 1, 12, :w, 1, 24, :e)"));
        for (int i = 0; i < 2000; ++i) {
            geraet.ParamByName(QStringLiteral("b")).SetValue(QStringLiteral("Gerät %1").arg(i));
            geraet.ParamByName(QStringLiteral("au")).SetValue(i % 3 == 0);
            geraet.ParamByName(QStringLiteral("w")).SetValue(Heute.addDays(i % 400 - 30));
            geraet.ParamByName(QStringLiteral("e")).SetValue(Heute.addDays(i % 700 - 30));
            geraet.ExecSQL();
        }
        db::Query person(datenbank, QStringLiteral("INSERT INTO Personal (Anrede, Vorname, Name, FunktionAUVP, FunktionAUB, "
                                                   "SchulungNaechsteDatum, SchulungKradNaechsteD) VALUES ('Herr', :v, :n, 1, 1, :o, :k)"));
        for (int i = 0; i < 60; ++i) {
            person.ParamByName(QStringLiteral("v")).SetValue(QStringLiteral("Vorname %1").arg(i));
            person.ParamByName(QStringLiteral("n")).SetValue(QStringLiteral("Name %1").arg(i));
            person.ParamByName(QStringLiteral("o")).SetValue(Heute.addDays(i * 20 - 100));
            person.ParamByName(QStringLiteral("k")).SetValue(Heute.addDays(i * 15 - 50));
            person.ExecSQL();
        }
        db::Query(datenbank, QStringLiteral("INSERT INTO AURevision (Datum, Abgeschlossen) VALUES ('2025-02-01', 1)")).ExecSQL();
        t.commit();
        db::Query(datenbank, QStringLiteral("UPDATE AUPruefung SET PruefungGeloescht = 1 WHERE FahrzeugArt LIKE 'Kraftrad%'")).ExecSQL();
        einstellungen.FahrzeugtypOtto = true;
        einstellungen.FahrzeugtypDieselBis35 = true;
        einstellungen.FeinstaubplakettenVerwalten = true;
        einstellungen.KfzSiegelVerwalten = true;
        einstellungen.WarnungSiegelbestand = 100000;
        einstellungen.WarnungLandessiegelbestand = 100000;
    }
};

Daten& daten()
{
    static Daten d;
    return d;
}

// What the first pass after the start finds: nothing of the data file in the connection's page cache.
void kalt(Daten& d)
{
    sqlite3_db_release_memory(d.datenbank.handle());
}

// Arguments: the step, and 1 for a cold page cache.
void BM_Schritt(benchmark::State& state)
{
    Daten& d = daten();
    Stumm liste;
    for (auto _ : state) {
        if (state.range(1)) {
            state.PauseTiming();
            kalt(d);
            state.ResumeTiming();
        }
        WiedervorlageSchrittAusfuehren(int(state.range(0)), {d.datenbank, d.programm, d.einstellungen, {4, 4}, Heute}, liste);
    }
    state.counters["Zeilen"] = liste.zeilen;
}
BENCHMARK(BM_Schritt)
    ->ArgsProduct({benchmark::CreateDenseRange(0, WiedervorlageLetzterSchritt, 1), {0, 1}})
    ->ArgNames({"", "kalt"})
    ->Unit(benchmark::kMillisecond);

// The raw limit of a pass.
class Rohdurchlauf
{
public:
    Rohdurchlauf(Daten& d) : m_db(d.datenbank.handle()), m_programm(d.programm.Programmverzeichnis)
    {
        QStringList firma;
        for (const QString& feld : FirmaPflichtfelder)
            firma << QStringLiteral("IFNULL(\"%1\", '') <> ''").arg(feld);
        m_firma = vorbereiten(QStringLiteral("SELECT ID FROM Firma WHERE ") + firma.join(QStringLiteral(" AND ")) + QStringLiteral(" LIMIT 1"));
        m_personal = vorbereiten(QStringLiteral("SELECT COUNT(*) FROM Personal"));
        m_geraeteAnzahl = vorbereiten(QStringLiteral("SELECT COUNT(*) FROM Geraete"));
        m_abfrage = vorbereiten(QStringLiteral("SELECT SQL FROM Abfragen WHERE Name = ? ORDER BY ID LIMIT 1"));
        m_anmeldung = vorbereiten(QStringLiteral("SELECT WertZahlInt FROM Codes WHERE Typ = 'SchulungAnmeldung' AND "
                                                 "TextKurz = 'AU' ORDER BY ID LIMIT 1"));
        QStringList schulungen{QStringLiteral("Anrede"), QStringLiteral("Vorname"), QStringLiteral("Name")};
        for (const Schulungsart& art : Schulungsarten)
            schulungen << art.naechste << art.bestaetigt;
        m_schulungen = vorbereiten(QStringLiteral("SELECT %1 FROM Personal ORDER BY Name, Vorname").arg(schulungen.join(QStringLiteral(", "))));
        for (const char* sql :
             {"SELECT IFNULL((SELECT SUM(Anzahl) FROM AUPlaketten WHERE Typ = 'NS' AND PlakettenJahr = 2026), 0)",
              "SELECT IFNULL((SELECT SUM(Anzahl) FROM AUPlaketten WHERE Typ = 'RS'), 0)",
              "SELECT COUNT(ID) FROM tarveximp",
              "SELECT ID FROM AURevision WHERE Abgeschlossen IS NOT 1 LIMIT 1",
              "SELECT ID FROM AURevisionAntworten WHERE NachpruefungDatum <= '2026-03-10' AND MangelBehoben IS NOT 1 "
              "AND \"PruefpunktErfüllt\" IS NOT 1 LIMIT 1",
              "SELECT MAX(Datum) FROM AURevision",
              "SELECT IFNULL((SELECT SUM(Anzahl) FROM AUPlaketten WHERE Typ = 'F2'), 0), "
              "IFNULL((SELECT SUM(Anzahl) FROM AUPlaketten WHERE Typ = 'F3'), 0), "
              "IFNULL((SELECT SUM(Anzahl) FROM AUPlaketten WHERE Typ = 'F4'), 0)"})
            m_fragen.push_back(vorbereiten(QString::fromUtf8(sql)));
        // A record of the type not deleted: three seeks in the index on type and flag, around the flag 1.
        m_fahrzeugart = vorbereiten(QStringLiteral("SELECT EXISTS (SELECT 1 FROM AUPruefung WHERE FahrzeugArt = ?1 AND "
                                                   "PruefungGeloescht IS NULL) OR EXISTS (SELECT 1 FROM AUPruefung WHERE "
                                                   "FahrzeugArt = ?1 AND PruefungGeloescht < 1) OR EXISTS (SELECT 1 FROM "
                                                   "AUPruefung WHERE FahrzeugArt = ?1 AND PruefungGeloescht > 1)"));
        for (const char* sql : {"SELECT Bezeichnung, Wartung, WartungIntervall, WartungNaechsteDatum, WartungGeplantDatum, "
                                "WartungGeplantBestaetigt, Eichung, EichungIntervall, EichungNaechsteDatum, "
                                "EichungGeplantDatum, EichungGeplantBestaetigt FROM Geraete WHERE au_geraet IS 1 ORDER BY ID",
                                "SELECT Bezeichnung, Wartung, WartungIntervall, WartungNaechsteDatum, WartungGeplantDatum, "
                                "WartungGeplantBestaetigt, Eichung, EichungIntervall, EichungNaechsteDatum, "
                                "EichungGeplantDatum, EichungGeplantBestaetigt FROM Geraete WHERE au_geraet IS NOT 1 ORDER BY ID"})
            m_geraete.push_back(vorbereiten(QString::fromUtf8(sql)));
        const HaltbarTeiler teiler{4, 4};
        m_teiler[0] = teiler.WartungHaltbarTeiler;
        m_teiler[1] = teiler.EichungHaltbarTeiler;
    }
    ~Rohdurchlauf()
    {
        for (sqlite3_stmt* s : m_alle)
            sqlite3_finalize(s);
    }
    Rohdurchlauf(const Rohdurchlauf&) = delete;
    Rohdurchlauf& operator=(const Rohdurchlauf&) = delete;

    // Answers the lines of due persons and devices.
    int durchlaufen()
    {
        const int heute = rohfaelligkeit::tag(Heute);
        QStringList zeilen;
        benchmark::DoNotOptimize(QFileInfo::exists(m_programm + QStringLiteral("tarvex.Ini")));
        for (sqlite3_stmt* s : {m_firma, m_personal, m_geraeteAnzahl, m_personal})
            RohzeilenLesen(s);
        for (const char* name : {"Anzahl geschulte verantwortliche", "Anzahl geschulte AU-Beauftragte"}) {
            sqlite3_bind_text(m_abfrage, 1, name, -1, SQLITE_STATIC);
            if (sqlite3_step(m_abfrage) == SQLITE_ROW) {
                sqlite3_stmt* anzahl = nullptr;
                sqlite3_prepare_v2(m_db, reinterpret_cast<const char*>(sqlite3_column_text(m_abfrage, 0)), -1, &anzahl, nullptr);
                sqlite3_bind_text(anzahl, 1, "2026-03-10", -1, SQLITE_STATIC);
                RohzeilenLesen(anzahl);
                sqlite3_finalize(anzahl);
            }
            sqlite3_reset(m_abfrage);
        }
        const int vorlauf = sqlite3_step(m_anmeldung) == SQLITE_ROW ? sqlite3_column_int(m_anmeldung, 0) : 0;
        sqlite3_reset(m_anmeldung);
        while (sqlite3_step(m_schulungen) == SQLITE_ROW) {
            const QString person = text(m_schulungen, 0) + u' ' + text(m_schulungen, 1) + u' ' + text(m_schulungen, 2);
            for (int art = 0; art < int(Schulungsarten.size()); ++art) {
                const int naechste = rohfaelligkeit::tag(m_schulungen, 3 + 2 * art);
                if (!naechste)
                    continue;
                const int monate = (naechste / 10000 * 12 + naechste / 100 % 100) - (heute / 10000 * 12 + heute / 100 % 100);
                if (heute > naechste)
                    zeilen << person + QStringLiteral(" darf keine AU mehr durchführen.");
                else if (monate < vorlauf && !sqlite3_column_int(m_schulungen, 4 + 2 * art))
                    zeilen << QStringLiteral("Für ") + person + QStringLiteral(" muß die nächste Wiederholungsschulung");
            }
        }
        sqlite3_reset(m_schulungen);
        for (sqlite3_stmt* s : m_fragen)
            RohzeilenLesen(s);
        // The groups the workshop does not manage: heavy diesels, motorcycles; a group is done at its first find.
        for (const auto& gruppe : {std::array{"Diesel über 3,5 t. zul.ges.Gew.", "Diesel über 3,5 t. zul.ges.Gew. mit OBD"},
                                   std::array{"Kraftrad mit G-Kat", "Kraftrad ohne Kat/mit U-Kat"}})
            for (const char* art : gruppe) {
                sqlite3_bind_text(m_fahrzeugart, 1, art, -1, SQLITE_STATIC);
                const bool gefunden = sqlite3_step(m_fahrzeugart) == SQLITE_ROW && sqlite3_column_int(m_fahrzeugart, 0);
                sqlite3_reset(m_fahrzeugart);
                if (gefunden) {
                    zeilen << QString::fromUtf8(art);
                    break;
                }
            }
        for (sqlite3_stmt* s : m_geraete) {
            while (sqlite3_step(s) == SQLITE_ROW)
                for (int zyklus = 0; zyklus < 2; ++zyklus) {
                    const int c = 1 + zyklus * 5;
                    const auto frist = rohfaelligkeit::frist(s, {c, c + 1, c + 2, c + 3, c + 4}, m_teiler[zyklus], heute);
                    if (frist != rohfaelligkeit::Frist::Keine)
                        zeilen << QStringLiteral("Für das Gerät ") + text(s, 0)
                                      + (frist == rohfaelligkeit::Frist::Bald ? QStringLiteral(" muß die nächste")
                                                                              : QStringLiteral(" ist der Termin überschritten"));
                }
            sqlite3_reset(s);
        }
        // The program folder can be written to: a probe file written and removed.
        const QByteArray probe = QFile::encodeName(m_programm + QStringLiteral("roh_schreibtest.tmp"));
        const int fd = ::open(probe.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0) {
            benchmark::DoNotOptimize(::write(fd, "Test", 4));
            ::close(fd);
            ::unlink(probe.constData());
        }
        return int(zeilen.size());
    }

private:
    sqlite3_stmt* vorbereiten(const QString& sql)
    {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(m_db, sql.toUtf8().constData(), -1, &s, nullptr);
        m_alle.push_back(s);
        return s;
    }

    static QString text(sqlite3_stmt* s, int spalte)
    {
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, spalte)), sqlite3_column_bytes(s, spalte));
    }

    sqlite3* m_db;
    QString m_programm;
    std::vector<sqlite3_stmt*> m_alle;
    sqlite3_stmt* m_firma = nullptr;
    sqlite3_stmt* m_personal = nullptr;
    sqlite3_stmt* m_geraeteAnzahl = nullptr;
    sqlite3_stmt* m_abfrage = nullptr;
    sqlite3_stmt* m_anmeldung = nullptr;
    sqlite3_stmt* m_schulungen = nullptr;
    sqlite3_stmt* m_fahrzeugart = nullptr;
    std::vector<sqlite3_stmt*> m_fragen;
    std::vector<sqlite3_stmt*> m_geraete;
    int m_teiler[2];
};

// The time is the pass's; the counters give the raw limit's and the ratio. Argument: 1 for a cold page cache
// before each side.
void BM_Durchlauf(benchmark::State& state)
{
    Daten& d = daten();
    Stumm liste;
    Rohdurchlauf roh(d);
    Rohvergleich vergleich(state);
    for (auto _ : state)
        vergleich.messen([&] { benchmark::DoNotOptimize(roh.durchlaufen()); },
                         [&] {
                             for (int schritt = 0; schritt <= WiedervorlageLetzterSchritt; ++schritt)
                                 WiedervorlageSchrittAusfuehren(schritt, {d.datenbank, d.programm, d.einstellungen, {4, 4}, Heute},
                                                                liste);
                         },
                         [&] {
                             if (state.range(0))
                                 kalt(d);
                         });
}
BENCHMARK(BM_Durchlauf)->Arg(0)->Arg(1)->ArgNames({"kalt"})->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
