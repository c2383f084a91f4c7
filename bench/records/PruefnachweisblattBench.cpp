// The record sheet on 200,000 inspection records over 20 years (the nine vehicle types mixed), driven through
// the main window as a user does: opening the list page, typing a plate start into the view filter, jumping to
// the last row, saving a new record with its seal booking. Each iteration runs the screen beside what plain
// SQLite needs for the same data (the raw limit, Rohvergleich); the time is the screen's, the counters give the
// raw time and the ratio. Where both draw, each is checked to have painted once per iteration: a window not
// exposed paints nothing, and a screen painted twice does the work twice.
#include "records/Frm_Pruefnachweisblatt.h"
#include "records/Masken.h"
#include "records/core/Fahrzeugarten.h"

#include "frame/Data.h"
#include "frame/Frm_MainContainer.h"
#include "frame/Masken.h"
#include "platform/core/Clock.h"
#include "platform/db/Statement.h"
#include "../support/Fensterbenchmark.h"
#include "../support/Kennzeichenanfang.h"
#include "../support/Malzaehler.h"
#include "../support/Pruefungsanzahl.h"
#include "../support/Rohvergleich.h"
#include "../support/Rohzeilen.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QHeaderView>
#include <QPainter>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <sqlite3.h>

#include <array>
#include <memory>
#include <vector>

namespace {

const int kPruefungen = Pruefungsanzahl();
const QDate kErster(2006, 1, 1);
const QDate kHeute(2026, 3, 10);

const char* const kOrte[] = {"B",  "M",  "HH", "K",  "S",  "F",  "D",   "DO", "E",  "HB", "H",  "L",  "DD", "N",
                             "MZ", "WI", "KA", "HD", "BN", "AC", "MS",  "BI", "GE", "OB", "KR", "MG", "SB", "ES",
                             "LB", "BB", "RT", "TÜ", "UL", "A",  "R",   "PA", "WÜ", "BA", "BT", "KS", "GÖ", "OS"};
const char* const kPersonen[] = {"Berger, Anna", "Schäfer, Jürgen", "Yilmaz, Deniz"};

// The workshop's records, day by day as they were entered.
void pruefungenEinfuegen(db::Database& datenbank)
{
    db::Transaction transaktion(datenbank);
    db::Statement insert(datenbank.handle(),
                         QStringLiteral("INSERT INTO AUPruefung (Person, FahrzeugKennzeichen, FahrzeugIdentNr, "
                                        "SchluesselNrZu1, SchluesselNrZu2, SchluesselNrZu3, FahrzeugArt, PruefungDatum, "
                                        "PruefungJahr, PruefungMonat, PruefungBestanden, KeinMangel, PlaketteZugeteilt, "
                                        "PlaketteJahr, MangelSicht, Mangel01, EuroStufe, PruefungGeloescht) "
                                        "VALUES (?, ?, ?, '**14', '0603', 'ABC', ?, ?, ?, ?, ?, ?, ?, ?, 1, 0, 2, ?)"));
    QRandomGenerator zufall(19);
    const qint64 tage = kErster.daysTo(QDate(2025, 12, 31)) + 1;
    for (int i = 0; i < kPruefungen; ++i) {
        const QDate datum = kErster.addDays(qint64(i) * tage / kPruefungen);
        const QString kennzeichen = QStringLiteral("%1-%2%3 %4")
                                        .arg(QString::fromUtf8(kOrte[zufall.bounded(int(std::size(kOrte)))]))
                                        .arg(QChar(u'A' + zufall.bounded(26)))
                                        .arg(zufall.bounded(2) ? QString(QChar(u'A' + zufall.bounded(26))) : QString())
                                        .arg(zufall.bounded(1, 9999));
        QString vin = QStringLiteral("WVWZZZ");
        for (int stelle = 0; stelle < 11; ++stelle)
            vin += QChar(u'0' + zufall.bounded(10));
        const bool bestanden = zufall.bounded(10) != 0;
        insert.bindAll({QString::fromUtf8(kPersonen[i % 3]), kennzeichen, vin,
                        Fahrzeugarten()[size_t(zufall.bounded(int(Fahrzeugarten().size())))].text, datum, datum.year(),
                        datum.month(), bestanden ? 1 : 0, bestanden ? QVariant(1) : QVariant(), bestanden ? 1 : 0,
                        bestanden ? QVariant(std::max(2010, datum.year())) : QVariant(),
                        zufall.bounded(100) == 0 ? QVariant(1) : QVariant()});
        insert.execute();
    }
    transaktion.commit();
}

// A program folder with the records, the data module and the main window with the record sheet open.
struct Arbeitsplatz
{
    Arbeitsplatz()
    {
        Clock::setzeFest(QDateTime(kHeute, QTime(9, 0)));
        QDir(ordner.path()).mkpath(QStringLiteral("install"));
        const QDir installation(QStringLiteral(TARVEX_INSTALL_DIR "/sql"));
        for (const QString& datei : installation.entryList(QDir::Files))
            QFile::copy(installation.filePath(datei), ordner.filePath(QStringLiteral("install/") + datei));
        dm = std::make_unique<TDM>(ordner.path());
        dm->DataModuleCreate();
        dm->Programm.GeschultesPersonalVorhanden = true;
        db::Statement(dm->AUDaten.handle(),
                      QStringLiteral("INSERT INTO Personal (Name, Vorname, FunktionAUVP, SchulungNaechsteDatum, "
                                     "SchulungDieselBis75NaechsteD, SchulungDieselUeber28NaechsteD, SchulungKradNaechsteD) "
                                     "VALUES ('Berger', 'Anna', 1, '2027-01-01', '2027-01-01', '2027-01-01', '2027-01-01')"))
            .execute();
        pruefungenEinfuegen(dm->AUDaten);

        fenster = std::make_unique<TFo_Tarvex>(*dm);
        frame::MaskenRegistrieren(*fenster, *dm);
        records::MaskenRegistrieren(*fenster, *dm);
        fenster->show();
        fenster->activateWindow();
        if (!QTest::qWaitForWindowActive(fenster.get()))
            qFatal("the main window did not become active");
        knopf("AU_Daten");
        maske = qobject_cast<TFo_Pruefnachweisblatt*>(fenster->AktuelleMaske.data());
    }

    void knopf(const char* name)
    {
        fenster->Schaltflaeche(QLatin1String(name))->trigger();
        QCoreApplication::processEvents();
    }

    void zurListe(bool liste)
    {
        if (maske->ListeAktiv() != liste)
            knopf("But_Tabelle");
    }

    QTemporaryDir ordner;
    std::unique_ptr<TDM> dm;
    std::unique_ptr<TFo_Tarvex> fenster;
    TFo_Pruefnachweisblatt* maske = nullptr;
};

Arbeitsplatz& arbeitsplatz()
{
    return Fensterbestand<Arbeitsplatz>();
}

void zeilenLesen(sqlite3* db, const char* sql)
{
    db::Statement s(db, QString::fromUtf8(sql));
    RohzeilenLesen(s.handle());
}

// The raw limit's list: the screenful of rows painted with bare QPainter calls on a widget of the grid's
// size, at the grid's column places and row height: the header's captions, each row's seven texts (the date
// as dd.MM.yyyy, plate and number in capitals, the type, the seal year, "ja"/"nein", the person), soft-deleted
// rows on their colour, the cell lines.
class Rohraster : public QWidget
{
public:
    // The columns the raw list reads for a row, in that order.
    static constexpr const char* Spalten = "PruefungDatum, FahrzeugKennzeichen, FahrzeugIdentNr, FahrzeugArt, PlaketteJahr, "
                                           "PlaketteGueltigMonat, PruefungBestanden, Person, PruefungGeloescht";

    explicit Rohraster(ui::DbGrid& grid)
        : m_zeilenhoehe(grid.rowHeight(0) > 0 ? grid.rowHeight(0) : grid.verticalHeader()->defaultSectionSize())
        , m_kopfhoehe(grid.horizontalHeader()->height())
    {
        for (int s = 0; s < 7; ++s)
            m_spalten.push_back({grid.horizontalHeader()->sectionViewportPosition(s), grid.columnWidth(s),
                                 grid.model()->headerData(s, Qt::Horizontal).toString()});
        resize(grid.size());
    }

    // Reads the row of the statement's current step into the screenful.
    void zeileLesen(sqlite3_stmt* s)
    {
        const auto text = [s](int c) {
            return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, c)), sqlite3_column_bytes(s, c));
        };
        const QString iso = text(0);
        QString plakette = text(4);
        if (sqlite3_column_type(s, 5) != SQLITE_NULL && !plakette.isEmpty())
            plakette += QStringLiteral("/%1").arg(sqlite3_column_int(s, 5), 2, 10, QLatin1Char('0'));
        m_zeilen.push_back({{iso.size() == 10 ? iso.mid(8, 2) + u'.' + iso.mid(5, 2) + u'.' + iso.left(4) : iso,
                             text(1).toUpper(), text(2).toUpper(), text(3), plakette,
                             sqlite3_column_int(s, 6) == 1 ? QStringLiteral("ja") : QStringLiteral("nein"), text(7)},
                            sqlite3_column_int(s, 8) == 1});
    }

    void zeigen()
    {
        repaint();
        m_zeilen.clear();
    }

    // The screenfuls painted.
    int gemalt = 0;

protected:
    void paintEvent(QPaintEvent*) override
    {
        ++gemalt;
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        p.setPen(Qt::gray);
        for (const Spalte& s : m_spalten) {
            p.drawText(QRect(s.x + 3, 0, s.breite - 6, m_kopfhoehe), Qt::AlignLeft | Qt::AlignVCenter, s.titel);
            p.drawLine(s.x + s.breite - 1, 0, s.x + s.breite - 1, height());
        }
        int y = m_kopfhoehe;
        for (const Zeile& z : m_zeilen) {
            if (z.geloescht)
                p.fillRect(QRect(0, y, width(), m_zeilenhoehe), QColor(0xFF, 0x80, 0x80));
            p.setPen(Qt::black);
            for (size_t c = 0; c < m_spalten.size(); ++c)
                p.drawText(QRect(m_spalten[c].x + 3, y, m_spalten[c].breite - 6, m_zeilenhoehe),
                           Qt::AlignLeft | Qt::AlignVCenter, z.texte[c]);
            y += m_zeilenhoehe;
            p.setPen(Qt::lightGray);
            p.drawLine(0, y - 1, width(), y - 1);
        }
    }

private:
    struct Spalte
    {
        int x;
        int breite;
        QString titel;
    };
    struct Zeile
    {
        std::array<QString, 7> texte;
        bool geloescht;
    };

    int m_zeilenhoehe;
    int m_kopfhoehe;
    std::vector<Spalte> m_spalten;
    std::vector<Zeile> m_zeilen;
};

// Shows the raw limit's screen and waits until it can be painted.
void zeigen(Rohraster& raster)
{
    raster.show();
    if (!QTest::qWaitForWindowExposed(&raster))
        qFatal("the raw limit's screen was not exposed");
    QCoreApplication::processEvents();
    raster.gemalt = 0;
}

// The grid's paints while the screen's side of an iteration is timed.
class Gridmalen
{
public:
    explicit Gridmalen(ui::DbGrid& grid) : m_zaehler(*grid.viewport()) {}

    template <typename Arbeit>
    auto messen(Arbeit&& arbeit)
    {
        return [this, &arbeit] {
            const int vorher = m_zaehler.gemalt;
            arbeit();
            gemalt += m_zaehler.gemalt - vorher;
        };
    }

    int gemalt = 0;

private:
    Malzaehler m_zaehler;
};

// After the measuring: both sides painted once per iteration.
void gemaltPruefen(benchmark::State& state, const Rohraster& raster, const Gridmalen& programm)
{
    state.counters["gemalt"] = programm.gemalt;
    if (raster.gemalt != state.iterations())
        state.SkipWithError(qPrintable(QStringLiteral("the raw limit painted %1 times in %2 iterations").arg(raster.gemalt).arg(state.iterations())));
    else if (programm.gemalt != state.iterations())
        state.SkipWithError(qPrintable(QStringLiteral("the screen painted %1 times in %2 iterations").arg(programm.gemalt).arg(state.iterations())));
}

// The rows of a statement painted as the list's screenful.
void rasterZeigen(Rohraster& raster, db::Statement& s)
{
    while (s.step())
        raster.zeileLesen(s.handle());
    raster.zeigen();
}

// What plain SQLite reads for the list page: the two year lists (the distinct years step by step down an
// index: per vehicle type through the index on type and year, the seal years through their own), the count,
// and the first screen of rows painted.
void listeRoh(sqlite3* db, Rohraster& raster)
{
    for (const char* sql :
         {"WITH RECURSIVE arten(art) AS (SELECT MIN(FahrzeugArt) FROM AUPruefung UNION ALL SELECT (SELECT MIN(FahrzeugArt) "
          "FROM AUPruefung WHERE FahrzeugArt > art) FROM arten WHERE art IS NOT NULL), jahre(art, jahr) AS (SELECT art, "
          "(SELECT MAX(PruefungJahr) FROM AUPruefung WHERE FahrzeugArt IS art) FROM arten UNION ALL SELECT art, (SELECT "
          "MAX(PruefungJahr) FROM AUPruefung WHERE FahrzeugArt IS art AND PruefungJahr < jahr) FROM jahre WHERE jahr > 0) "
          "SELECT DISTINCT jahr FROM jahre WHERE jahr > 0 ORDER BY jahr DESC",
          "WITH RECURSIVE jahre(jahr) AS (SELECT MAX(PlaketteJahr) FROM AUPruefung UNION ALL SELECT (SELECT MAX(PlaketteJahr) "
          "FROM AUPruefung WHERE PlaketteJahr < jahr) FROM jahre WHERE jahr > 0) SELECT jahr FROM jahre WHERE jahr > 0 "
          "ORDER BY jahr DESC",
          "SELECT COUNT(*) FROM AUPruefung"})
        zeilenLesen(db, sql);
    db::Statement erste(db, QStringLiteral("SELECT %1 FROM AUPruefung ORDER BY PruefungDatum DESC, FahrzeugIdentNr DESC "
                                           "LIMIT 30").arg(QLatin1String(Rohraster::Spalten)));
    rasterZeigen(raster, erste);
}

// F2 on the form page: the year boxes filled, the count in the status line, the grid's first screen painted.
void BM_ListenseiteOeffnen(benchmark::State& state)
{
    Arbeitsplatz& a = arbeitsplatz();
    sqlite3* db = a.dm->AUDaten.handle();
    a.zurListe(true);
    Rohraster raster(*a.maske->dxDBGrid1);
    zeigen(raster);
    Gridmalen liste(*a.maske->dxDBGrid1);
    {
        Rohvergleich vergleich(state);
        for (auto _ : state) {
            a.zurListe(false);
            vergleich.messen([&] { listeRoh(db, raster); }, liste.messen([&] { a.zurListe(true); }));
        }
    }
    gemaltPruefen(state, raster, liste);
}
BENCHMARK(BM_ListenseiteOeffnen)->UseManualTime()->Unit(benchmark::kMillisecond);

// A raw list of records: their row ids and plates in the list's order.
struct Rohliste
{
    std::vector<qint64> ids;
    std::vector<QByteArray> kennzeichen;
};

// The list of the records whose plate starts with the letters: one pass over the table, the matches sorted
// into the list's order.
Rohliste rohFiltern(sqlite3* db, const char* anfang)
{
    Rohliste liste;
    db::Statement s(db, QStringLiteral("SELECT rowid, FahrzeugKennzeichen FROM AUPruefung NOT INDEXED WHERE "
                                       "platten_anfang(FahrzeugKennzeichen, ?) ORDER BY PruefungDatum DESC, "
                                       "FahrzeugIdentNr DESC"));
    s.bind(1, QString::fromLatin1(anfang));
    while (s.step()) {
        liste.ids.push_back(sqlite3_column_int64(s.handle(), 0));
        liste.kennzeichen.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(s.handle(), 1)));
    }
    return liste;
}

// A longer start narrows the list shown, in memory.
Rohliste rohEingrenzen(const Rohliste& bisher, const char* anfang)
{
    Rohliste liste;
    for (size_t i = 0; i < bisher.ids.size(); ++i)
        if (plattenAnfangIst(bisher.kennzeichen[i].constData(), anfang)) {
            liste.ids.push_back(bisher.ids[i]);
            liste.kennzeichen.push_back(bisher.kennzeichen[i]);
        }
    return liste;
}

// The first screen of a list's rows, read and painted.
void ersteZeilenZeigen(sqlite3* db, const Rohliste& liste, Rohraster& raster)
{
    db::Statement zeile(db, QStringLiteral("SELECT %1 FROM AUPruefung WHERE rowid = ?").arg(QLatin1String(Rohraster::Spalten)));
    for (size_t i = 0; i < liste.ids.size() && i < 30; ++i) {
        zeile.bind(1, liste.ids[i]);
        if (zeile.step())
            raster.zeileLesen(zeile.handle());
        zeile.reset();
    }
    raster.zeigen();
}

// The plate start "S-A" in the view filter: the third letter typed after "S-" (which narrows the list of
// "S"), and all three typed into the empty filter (the list of "S" filtered from the table, "-" changing
// nothing, then narrowed); the grid's first screen painted. Raw: the same lists, the first from one pass over
// the table, the narrower ones in memory, and the first screen of rows read and painted.
void BM_KennzeichenFilter(benchmark::State& state)
{
    Arbeitsplatz& a = arbeitsplatz();
    sqlite3* db = a.dm->AUDaten.handle();
    plattenAnfangEinrichten(db);
    const bool ganz = state.range(0) == 0;
    a.zurListe(true);
    QLineEdit* filter = a.maske->E_Kennzeichen;
    filter->setFocus();
    const Rohliste mitS = rohFiltern(db, "S");
    Rohraster raster(*a.maske->dxDBGrid1);
    zeigen(raster);
    Gridmalen liste(*a.maske->dxDBGrid1);
    size_t rohZeilen = 0;
    {
        Rohvergleich vergleich(state);
        for (auto _ : state) {
            filter->setText(ganz ? QString() : QStringLiteral("S-"));
            QCoreApplication::processEvents();
            vergleich.messen(
                [&] {
                    const Rohliste liste = rohEingrenzen(ganz ? rohFiltern(db, "S") : mitS, "SA");
                    ersteZeilenZeigen(db, liste, raster);
                    rohZeilen = liste.ids.size();
                },
                liste.messen([&] {
                    QTest::keyClicks(filter, ganz ? QStringLiteral("s-a") : QStringLiteral("a"));
                    QCoreApplication::processEvents();
                }));
        }
    }
    state.counters["Zeilen"] = a.maske->dxDBGrid1->model()->rowCount();
    if (size_t(a.maske->dxDBGrid1->model()->rowCount()) != rohZeilen)
        state.SkipWithError("the raw list is not the screen's");
    else
        gemaltPruefen(state, raster, liste);
    filter->clear();
    QCoreApplication::processEvents();
}
BENCHMARK(BM_KennzeichenFilter)->Arg(1)->Arg(0)->ArgNames({"DritterBuchstabeStattAlle"})->UseManualTime()->Unit(benchmark::kMillisecond);

// Ctrl+End in the list of all records: the last row becomes the current record. Raw: the last screenful read
// and painted.
void BM_LetzteZeile(benchmark::State& state)
{
    Arbeitsplatz& a = arbeitsplatz();
    sqlite3* db = a.dm->AUDaten.handle();
    a.zurListe(true);
    ui::DbGrid* grid = a.maske->dxDBGrid1;
    grid->setFocus();
    Rohraster raster(*grid);
    zeigen(raster);
    Gridmalen liste(*grid);
    {
        Rohvergleich vergleich(state);
        for (auto _ : state) {
            QTest::keyClick(grid, Qt::Key_Home, Qt::ControlModifier);
            QCoreApplication::processEvents();
            vergleich.messen(
                [&] {
                    db::Statement letzte(db, QStringLiteral("SELECT %1 FROM AUPruefung ORDER BY PruefungDatum, FahrzeugIdentNr "
                                                            "LIMIT 30").arg(QLatin1String(Rohraster::Spalten)));
                    rasterZeigen(raster, letzte);
                },
                liste.messen([&] {
                    QTest::keyClick(grid, Qt::Key_End, Qt::ControlModifier);
                    QCoreApplication::processEvents();
                }));
        }
    }
    state.counters["Zeile"] = a.maske->blatt().auPruefung().RecNo();
    gemaltPruefen(state, raster, liste);
}
BENCHMARK(BM_LetzteZeile)->UseManualTime()->Unit(benchmark::kMillisecond);

// A new record with its evidence seal, filled in, saved with the toolbar's Speichern. Raw: the check that
// the vehicle has no record with a seal that day, the row and its booking inserted in one transaction, and
// the new row read back to be shown.
void BM_Speichern(benchmark::State& state)
{
    Arbeitsplatz& a = arbeitsplatz();
    sqlite3* db = a.dm->AUDaten.handle();
    a.zurListe(false);
    TFo_Pruefnachweisblatt* m = a.maske;
    db::Statement pruefung(db, QStringLiteral("INSERT INTO AUPruefung (Person, FahrzeugKennzeichen, FahrzeugIdentNr, "
                                              "SchluesselNrZu1, FahrzeugArt, PruefungDatum, PruefungJahr, PruefungMonat, "
                                              "PruefungBestanden, KeinMangel, PlaketteZugeteilt, PlaketteJahr, MangelSicht, "
                                              "Mangel01, EuroStufe, NichtPruefbarOBD) VALUES ('Berger, Anna', 'ZY-R 1', "
                                              "'WVWZZZ1JZXW999999', '**14', 'Otto mit G-Kat', '2026-03-10', 2026, 3, 1, 1, "
                                              "1, 2026, 1, 0, 2, 0)"));
    db::Statement buchung(db, QStringLiteral("INSERT INTO AUPlaketten (AUPruefungID, PlakettenJahr, Art, Anzahl, Datum, "
                                             "Typ) VALUES (?, 2026, 'AU', -1, '2026-03-10', 'NS')"));
    db::Statement mitSiegel(db, QStringLiteral("SELECT ID FROM AUPruefung WHERE FahrzeugIdentNr = 'WVWZZZ1JZXW999999' AND "
                                               "PruefungDatum = '2026-03-10' AND PruefungGeloescht IS NOT 1 AND "
                                               "+PlaketteZugeteilt = 1 LIMIT 1"));
    db::Statement neu(db, QStringLiteral("SELECT * FROM AUPruefung WHERE rowid = ?"));
    const auto eintragen = [](auto* editor, const QString& text) {
        editor->setText(text);
        editor->link().modified();
        editor->link().tryUpdateRecord();
    };
    static int nummer = 0;
    Rohvergleich vergleich(state);
    for (auto _ : state) {
        a.knopf("But_Neu");
        eintragen(m->DBEdit2, QStringLiteral("ZZ-Q %1").arg(++nummer));
        eintragen(m->DBEditFahrzeugIdentNr, QStringLiteral("WVWZZZ1JZXW%1").arg(nummer, 6, 10, QLatin1Char('0')));
        m->PE_Fahrzeugart->setCurrentIndex(1);
        emit m->PE_Fahrzeugart->activated(1);
        eintragen(m->EditSchluesselNrZu1, QStringLiteral("**14"));
        eintragen(m->cxDBDateEdit1, kHeute.toString(QStringLiteral("dd.MM.yyyy")));
        QCoreApplication::processEvents();
        vergleich.messen(
            [&] {
                RohzeilenLesen(mitSiegel.handle());
                sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
                pruefung.execute();
                const qint64 id = sqlite3_last_insert_rowid(db);
                buchung.bindAll({id});
                buchung.execute();
                sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
                neu.bind(1, id);
                RohzeilenLesen(neu.handle());
            },
            [&] { a.knopf("But_Speichern"); });
        if (m->Bearbeitet())
            state.SkipWithError("the record was refused");
    }
}
BENCHMARK(BM_Speichern)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
