// The record printouts of a busy year, 10,000 inspections, written to PDF with the installation's
// templates: the record sheets (one column per inspection) and the overview (one line per inspection).
// Each iteration first runs the raw limit, a bare QPdfWriter painting the same pages' texts (taken from them
// beforehand), then the printout; the time is the printout's, "pages/s" its report pages per second, the
// counters "roh_ms" and "Verhaeltnis" the raw limit and the ratio.
#include "records/Report_Pruefnachweiblaetter.h"
#include "records/Report_Pruefungsuebersicht.h"
#include "../support/Fensterbenchmark.h"
#include "../support/Rohvergleich.h"

#include "platform/core/Clock.h"
#include "platform/db/Database.h"
#include "platform/db/Installation.h"
#include "platform/db/Statement.h"
#include "platform/report/Document.h"
#include "platform/report/DrawCommand.h"
#include "platform/report/PrintJob.h"
#include "platform/report/RotatedLabel.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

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

// The texts of a printout's pages, as the raw limit paints them.
struct Text
{
    QRectF rect;
    QFont font;
    int flags;
    QString text;
    bool gedreht;
};
using Seitentexte = std::vector<std::vector<Text>>;

Seitentexte texteSammeln(const report::Document& dokument)
{
    Seitentexte seiten(size_t(dokument.pageCount()));
    for (int s = 0; s < dokument.pageCount(); ++s)
        for (const auto& befehl : dokument.page(s))
            if (const auto* t = dynamic_cast<const report::DrawText*>(befehl.get()))
                seiten[size_t(s)].push_back(
                    {t->rect(), t->font(), t->flags(), t->text(), dynamic_cast<const TDrawRotatedText*>(t) != nullptr});
    return seiten;
}

// The raw limit: the texts painted straight into a QPdfWriter, upright ones turned as the sheets turn them.
void rohSchreiben(const Seitentexte& seiten)
{
    QPdfWriter writer(jahrgang().pdf());
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF()));
    writer.setResolution(1200);
    QPainter painter(&writer);
    const double dpm = 1200 / 25.4;
    for (size_t s = 0; s < seiten.size(); ++s) {
        if (s > 0)
            writer.newPage();
        for (const Text& t : seiten[s]) {
            painter.setFont(t.font);
            const QRectF r(t.rect.topLeft() * dpm, t.rect.size() * dpm);
            if (t.gedreht) {
                painter.save();
                painter.translate(r.bottomLeft());
                painter.rotate(-90);
                painter.drawText(QRectF(0, 0, r.height(), r.width()), t.flags, t.text);
                painter.restore();
            } else {
                painter.drawText(r, t.flags, t.text);
            }
        }
    }
}

void pdfVergleichen(benchmark::State& state, std::shared_ptr<const report::Document> (*erzeugen)())
{
    const Seitentexte roh = texteSammeln(*erzeugen());
    int seiten = 0;
    {
        Rohvergleich vergleich(state);
        for (auto _ : state)
            vergleich.messen([&] { rohSchreiben(roh); },
                             [&] {
                                 report::PrintJob auftrag;
                                 auftrag.add(erzeugen());
                                 auftrag.writePdf(jahrgang().pdf());
                                 seiten += auftrag.pageCount();
                             });
    }
    state.counters["pages/s"] = benchmark::Counter(seiten, benchmark::Counter::kIsRate);
    state.counters["Seiten"] = double(roh.size());
}

void BM_Pruefnachweisblaetter(benchmark::State& state)
{
    pdfVergleichen(state, blaetterErzeugen);
}
BENCHMARK(BM_Pruefnachweisblaetter)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3);

void BM_Pruefungsuebersicht(benchmark::State& state)
{
    pdfVergleichen(state, uebersichtErzeugen);
}
BENCHMARK(BM_Pruefungsuebersicht)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3);

} // namespace

int main(int argc, char** argv)
{
    return FensterbenchmarksAusfuehren(argc, argv);
}
