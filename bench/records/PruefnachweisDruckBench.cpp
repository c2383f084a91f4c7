// The record printouts of a busy year, 10,000 inspections, written to PDF with the installation's
// templates: the record sheets (one column per inspection) and the overview (one line per inspection).
// Each iteration runs the printout (its rows read, the template laid out, the PDF written) beside its raw
// limit (Rohdruck: the same rows read by plain SQLite statements and the same pages, taken beforehand, drawn
// into a bare QPdfWriter with the same painter calls); the time is the printout's, "pages/s" its report
// pages per second, the counters "roh_ms" and "Verhaeltnis" the raw limit and the ratio.
#include "records/Report_Pruefnachweiblaetter.h"
#include "records/Report_Pruefungsuebersicht.h"
#include "records/core/PruefnachweisblattDruck.h"
#include "../support/Fensterbenchmark.h"
#include "../support/Rohvergleich.h"
#include "../support/Rohzeilen.h"
#include "../support/Rohzeichnung.h"

#include "platform/core/Clock.h"
#include "platform/db/Database.h"
#include "platform/db/Installation.h"
#include "platform/db/Statement.h"
#include "platform/report/Document.h"
#include "platform/report/DrawCommand.h"
#include "platform/report/PrintJob.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <memory>
#include <vector>

namespace {

constexpr int Pruefungen = 10000;
constexpr int Jahr = 2024;

// What a workshop's year looks like: mostly petrol, a quarter light diesel, some heavy diesel and
// motorcycles; every fifth with a defect, most of them passed after repair.
void jahrFuellen(db::Database& datenbank)
{
    static const char* const arten[] = {
        "Otto mit G-Kat", "Otto mit G-Kat und OBD", "Otto mit G-Kat und OBD", "Otto mit G-Kat",
        "Otto ohne Kat/mit U-Kat", "Otto mit G-Kat und OBD", "Diesel bis 3,5 t. zul.ges.Gew. mit OBD",
        "Diesel bis 3,5 t. zul.ges.Gew.", "Diesel über 3,5 t. zul.ges.Gew. mit OBD", "Otto mit G-Kat und OBD",
        "Diesel bis 3,5 t. zul.ges.Gew. mit OBD", "Otto mit G-Kat", "Diesel über 3,5 t. zul.ges.Gew.",
        "Otto mit G-Kat und OBD", "Diesel bis 3,5 t. zul.ges.Gew. mit OBD", "Otto mit G-Kat", "Kraftrad mit G-Kat",
        "Otto mit G-Kat und OBD", "Otto mit G-Kat", "Kraftrad ohne Kat/mit U-Kat"};
    db::Transaction transaktion(datenbank);
    db::Statement insert(datenbank.handle(),
                         QStringLiteral("INSERT INTO AUPruefung (Person, FahrzeugKennzeichen, FahrzeugIdentNr, FahrzeugArt, "
                                        "PruefungDatum, PruefungJahr, PruefungMonat, MangelSicht, KeinMangel, "
                                        "PruefungBestanden, Mangel01, PlaketteZugeteilt, PlaketteJahr, "
                                        "MangelFunktionLeerlaufdrehzahl, Mangel03, MangelFunktionTruebungswert) "
                                        "VALUES (?, ?, ?, ?, ?, ?, ?, 1, ?, ?, ?, ?, ?, ?, ?, ?)"));
    for (int i = 0; i < Pruefungen; ++i) {
        const QDate datum = QDate(Jahr, 1, 2).addDays(i % 360);
        const bool mangel = i % 5 == 0;
        const bool bestanden = !mangel || i % 15 != 0;
        insert.bindAll({QStringLiteral("Prüfer %1, Max").arg(i % 4), QStringLiteral("S-AB %1").arg(1000 + i),
                        QStringLiteral("WVWZZZ1JZ%1").arg(i, 8, 10, QLatin1Char('0')),
                        QString::fromUtf8(arten[i % 20]), datum, Jahr, datum.month(),
                        mangel ? QVariant() : QVariant(1), bestanden ? 1 : 0, mangel && bestanden ? 1 : 0,
                        bestanden ? QVariant(1) : QVariant(), bestanden ? QVariant(Jahr) : QVariant(), mangel ? 1 : 0,
                        mangel && i % 2 ? 1 : 0, mangel ? 1 : 0});
        insert.execute();
    }
    transaktion.commit();
}

struct Jahrgang
{
    QTemporaryDir ordner;
    db::Database datenbank;

    Jahrgang()
    {
        Clock::setzeFest(QDateTime(QDate(Jahr + 1, 1, 10), QTime(9, 0)));
        db::createDataFolder(ordner.filePath(QStringLiteral("Daten")), QStringLiteral(TARVEX_INSTALL_DIR "/sql"));
        datenbank.Open(ordner.filePath(QStringLiteral("Daten")));
        QDir().mkpath(ordner.filePath(QStringLiteral("Reports")));
        const QDir vorlagen(QStringLiteral(TARVEX_INSTALL_DIR "/Reports"));
        for (const QString& datei : vorlagen.entryList({QStringLiteral("*.rtm")}, QDir::Files))
            QFile::copy(vorlagen.filePath(datei), ordner.filePath(QStringLiteral("Reports/") + datei));
        db::Statement(datenbank.handle(),
                      QStringLiteral("INSERT INTO Firma (Name, Strasse, PLZ, Ort) VALUES ('Autohaus Brenner', "
                                     "'Hauptstraße 7', '70565', 'Stuttgart')"))
            .execute();
        jahrFuellen(datenbank);
    }

    QString pdf() const { return ordner.filePath(QStringLiteral("Ausdruck.pdf")); }
    QString rohPdf() const { return ordner.filePath(QStringLiteral("Roh.pdf")); }
};

Jahrgang& jahrgang()
{
    static Jahrgang j;
    return j;
}

std::shared_ptr<const report::Document> blaetterErzeugen()
{
    TBericht_Pruefnachweiblaetter bericht(jahrgang().datenbank, jahrgang().ordner.path());
    bericht.ZeitraumSetzen({Jahr, 1, Jahr, 12});
    bericht.ppReport1.loadTemplate();
    return bericht.ppReport1.generate();
}

std::shared_ptr<const report::Document> uebersichtErzeugen()
{
    TBericht_Pruefungsuebersicht bericht(jahrgang().datenbank, jahrgang().ordner.path());
    bericht.ZeitraumSetzen({Jahr, 1, Jahr, 12}, QStringLiteral("Prüfungsdatum"));
    bericht.ppReport1.loadTemplate();
    return bericht.ppReport1.generate();
}

// A statement of the raw limit, prepared once with its values bound.
class Rohabfrage
{
public:
    Rohabfrage(sqlite3* db, const QString& sql, const QStringList& werte)
    {
        sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &m_stmt, nullptr);
        for (int i = 0; i < werte.size(); ++i)
            sqlite3_bind_text(m_stmt, i + 1, werte[i].toUtf8().constData(), -1, SQLITE_TRANSIENT);
    }
    ~Rohabfrage() { sqlite3_finalize(m_stmt); }
    Rohabfrage(const Rohabfrage&) = delete;
    Rohabfrage& operator=(const Rohabfrage&) = delete;

    // Every row with every column read as it is stored; answers the number of rows.
    int lesen() { return RohzeilenLesen(m_stmt); }

private:
    sqlite3_stmt* m_stmt = nullptr;
};

const QString Von = QDate(Jahr, 1, 1).toString(Qt::ISODate);
const QString Bis = QDate(Jahr + 1, 1, 1).toString(Qt::ISODate);

// The rows of the record sheets: per vehicle category its records of the year by plate, with the columns
// the sheet prints (plate, date) and those its marks and sums test; the company and its AU number.
std::vector<std::unique_ptr<Rohabfrage>> blaetterAbfragen(sqlite3* db)
{
    std::vector<std::unique_ptr<Rohabfrage>> abfragen;
    abfragen.push_back(std::make_unique<Rohabfrage>(db, QStringLiteral("SELECT * FROM Firma"), QStringList()));
    for (const Pruefnachweiskategorie& k : Pruefnachweiskategorien()) {
        QStringList spalten{QStringLiteral("FahrzeugKennzeichen"), QStringLiteral("PruefungDatum"),
                            QStringLiteral("FahrzeugArt"), QStringLiteral("PruefungJahr")};
        for (const Pruefpunkt& punkt : k.punkte)
            if (!spalten.contains(punkt.feld))
                spalten << punkt.feld;
        for (QString& spalte : spalten)
            spalte = QLatin1Char('"') + spalte + QLatin1Char('"');
        abfragen.push_back(std::make_unique<Rohabfrage>(
            db,
            QStringLiteral("SELECT %1 FROM AUPruefung WHERE PruefungDatum >= ?1 AND PruefungDatum < ?2 AND "
                           "PruefungGeloescht IS NOT 1 AND FahrzeugArt LIKE ?3 ORDER BY FahrzeugKennzeichen, ID")
                .arg(spalten.join(QStringLiteral(", "))),
            QStringList{Von, Bis, k.fahrzeugartMuster}));
    }
    return abfragen;
}

// The rows of the overview: the year's records by date with the columns it prints and those its sticker and
// result columns are made of.
std::vector<std::unique_ptr<Rohabfrage>> uebersichtAbfragen(sqlite3* db)
{
    std::vector<std::unique_ptr<Rohabfrage>> abfragen;
    abfragen.push_back(std::make_unique<Rohabfrage>(
        db,
        QStringLiteral("SELECT PruefungDatum, FahrzeugKennzeichen, FahrzeugIdentNr, FahrzeugArt, Person, PlaketteJahr, "
                       "PlaketteGueltigMonat, Mangel01, PruefungBestanden FROM AUPruefung WHERE PruefungDatum >= ?1 AND "
                       "PruefungDatum < ?2 AND PruefungGeloescht IS NOT 1 ORDER BY PruefungDatum, ID"),
        QStringList{Von, Bis}));
    return abfragen;
}

// The raw limit of a printout: its rows read by plain SQLite statements, then its pages, taken beforehand,
// drawn into a bare QPdfWriter with the same painter calls (texts, lines, boxes, turned headings).
class Rohdruck
{
public:
    Rohdruck(const report::Document& dokument, std::vector<std::unique_ptr<Rohabfrage>> abfragen)
        : m_abfragen(std::move(abfragen)), m_seiten(dokument)
    {
    }

    int seiten() const { return m_seiten.seiten(); }

    void schreiben(const QString& pfad)
    {
        for (const auto& abfrage : m_abfragen)
            benchmark::DoNotOptimize(abfrage->lesen());
        m_seiten.schreiben(pfad);
    }

private:
    std::vector<std::unique_ptr<Rohabfrage>> m_abfragen;
    Rohpdf m_seiten;
};

void pdfVergleichen(benchmark::State& state, std::shared_ptr<const report::Document> (*erzeugen)(),
                    std::vector<std::unique_ptr<Rohabfrage>> (*abfragen)(sqlite3*))
{
    Rohdruck roh(*erzeugen(), abfragen(jahrgang().datenbank.handle()));
    int seiten = 0;
    {
        Rohvergleich vergleich(state);
        for (auto _ : state)
            vergleich.messen([&] { roh.schreiben(jahrgang().rohPdf()); },
                             [&] {
                                 report::PrintJob auftrag;
                                 auftrag.add(erzeugen());
                                 auftrag.writePdf(jahrgang().pdf());
                                 seiten += auftrag.pageCount();
                             });
    }
    state.counters["pages/s"] = benchmark::Counter(seiten, benchmark::Counter::kIsRate);
    state.counters["Seiten"] = double(roh.seiten());
}

void BM_Pruefnachweisblaetter(benchmark::State& state)
{
    pdfVergleichen(state, blaetterErzeugen, blaetterAbfragen);
}
BENCHMARK(BM_Pruefnachweisblaetter)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3);

void BM_Pruefungsuebersicht(benchmark::State& state)
{
    pdfVergleichen(state, uebersichtErzeugen, uebersichtAbfragen);
}
BENCHMARK(BM_Pruefungsuebersicht)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3);

} // namespace

int main(int argc, char** argv)
{
    return FensterbenchmarksAusfuehren(argc, argv);
}
