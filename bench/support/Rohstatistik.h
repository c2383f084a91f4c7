#pragma once

#include "statistics/core/Maengelstatistik.h"
#include "statistics/core/Statistikkategorien.h"

#include <sqlite3.h>

#include <QByteArray>
#include <QList>
#include <QStringList>

#include <algorithm>
#include <array>
#include <chrono>
#include <vector>

// The raw limit of the defect statistics: what the ten categories of a year are made of, straight through
// SQLite's C interface: the year's inspections, deleted ones left out, read in one statement with the 25
// values of each (no defect, the visual check, passed, failed, the seal used, not used and its summary form,
// and the 18 defect columns), and per vehicle type and month their count and the 25 sums added up by hand
// (a GROUP BY would sort the year's rows first, which costs more than the pass).
class Rohstatistik
{
public:
    // The figures of the statement after the type and the month: the count, then the sums.
    static constexpr int Werte = 26;
    static const QStringList& Maengelspalten()
    {
        static const QStringList spalten{
            QStringLiteral("MangelFunktionLeerlaufdrehzahl"), QStringLiteral("MangelFunktionZuendzeitpunkt"),
            QStringLiteral("MangelFunktionSchliesswinkel"),   QStringLiteral("MangelFunktionCOLeerlauf"),
            QStringLiteral("MangelFunktionLambda"),           QStringLiteral("MangelFunktionCOErhLeerlauf"),
            QStringLiteral("MangelFunktionRegelkreis"),       QStringLiteral("MangelSichtKontrolleuchte"),
            QStringLiteral("Mangel04"),                       QStringLiteral("MangelSichtKommunikation"),
            QStringLiteral("Mangel02"),                       QStringLiteral("Mangel06"),
            QStringLiteral("Mangel03"),                       QStringLiteral("Mangel05"),
            QStringLiteral("MangelFunktion Beschleunigungs"), QStringLiteral("MangelFunktionTruebungswert"),
            QStringLiteral("MangelFunktionAbregeldrehzahl"),  QStringLiteral("MangelFunktionErLeerlauf")};
        return spalten;
    }
    enum Wert { Anzahl, KeinMangel, Sicht, Bestanden, NichtBestanden, Siegel, SiegelNicht, SiegelGesamt, ErsterMangel };

    struct Gruppe
    {
        QByteArray art; // empty for none
        std::array<std::array<qint64, Werte>, 12> monate{};
    };

    // Prepares both plain ways to the year's rows and keeps the quicker on this data: one pass over the table,
    // or a seek per vehicle type in the index Statistik (the types found by one step each through an index).
    Rohstatistik(sqlite3* db, int jahr)
    {
        QString werte = QStringLiteral(
            "SELECT FahrzeugArt, PruefungMonat, KeinMangel, MangelSicht IS NOT 1, PruefungBestanden, "
            "PruefungBestanden = 0, PlaketteZugeteilt, PlaketteZugeteilt <> 1, "
            "CASE WHEN substr(FahrzeugArt, 1, 8) = 'Kraftrad' OR PruefungDatum >= '2010-01-01' THEN PlaketteZugeteilt END");
        for (const QString& spalte : Maengelspalten())
            werte += QStringLiteral(", \"%1\"").arg(spalte);
        const QString jahrUndNichtGeloescht = QStringLiteral(" PruefungJahr = ?1 AND PruefungGeloescht IS NOT 1");
        const QString durchgang = werte + QStringLiteral(" FROM AUPruefung WHERE") + jahrUndNichtGeloescht;
        const QString jeArt =
            QStringLiteral("WITH RECURSIVE arten(art) AS (SELECT MIN(FahrzeugArt) FROM AUPruefung UNION ALL "
                           "SELECT (SELECT MIN(FahrzeugArt) FROM AUPruefung WHERE FahrzeugArt > art) FROM arten "
                           "WHERE art IS NOT NULL) ")
            + werte + QStringLiteral(" FROM arten CROSS JOIN AUPruefung WHERE FahrzeugArt = art AND") + jahrUndNichtGeloescht
            + QStringLiteral(" UNION ALL ") + werte + QStringLiteral(" FROM AUPruefung WHERE FahrzeugArt IS NULL AND")
            + jahrUndNichtGeloescht;
        sqlite3_stmt* beste = nullptr;
        double schnellste = 0;
        for (const QString& sql : {durchgang, jeArt}) {
            sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &m_stmt, nullptr);
            berechnen(jahr); // the cache filled for either way alike
            const auto start = std::chrono::steady_clock::now();
            berechnen(jahr);
            const double dauer = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            if (!beste || dauer < schnellste) {
                sqlite3_finalize(beste);
                beste = m_stmt;
                schnellste = dauer;
            } else {
                sqlite3_finalize(m_stmt);
            }
        }
        m_stmt = beste;
    }
    ~Rohstatistik() { sqlite3_finalize(m_stmt); }
    Rohstatistik(const Rohstatistik&) = delete;
    Rohstatistik& operator=(const Rohstatistik&) = delete;

    const std::vector<Gruppe>& berechnen(int jahr)
    {
        for (Gruppe& g : m_gruppen)
            g.monate = {};
        sqlite3_bind_int(m_stmt, 1, jahr);
        Gruppe* letzte = nullptr;
        while (sqlite3_step(m_stmt) == SQLITE_ROW) {
            const int monat = sqlite3_column_int(m_stmt, 1);
            if (sqlite3_column_type(m_stmt, 1) != SQLITE_INTEGER || monat < 1 || monat > 12)
                continue;
            const QByteArrayView art(reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, 0)), sqlite3_column_bytes(m_stmt, 0));
            if (!letzte || letzte->art != art) {
                const auto gruppe = std::find_if(m_gruppen.begin(), m_gruppen.end(), [&](const Gruppe& g) { return g.art == art; });
                letzte = gruppe != m_gruppen.end() ? &*gruppe : &m_gruppen.emplace_back(Gruppe{art.toByteArray(), {}});
            }
            auto& werte = letzte->monate[size_t(monat - 1)];
            werte[Anzahl] += 1;
            for (int w = 1; w < Werte; ++w)
                werte[size_t(w)] += sqlite3_column_int64(m_stmt, w + 1);
        }
        sqlite3_reset(m_stmt);
        return m_gruppen;
    }

    // The figures arranged as the ten categories' tables [month][row], to compare with the program's (not
    // part of the raw limit: a rearrangement).
    static std::array<QList<QList<int>>, StatistikkategorieAnzahl> alsKategorien(const std::vector<Gruppe>& gruppen, int jahr)
    {
        std::array<QList<QList<int>>, StatistikkategorieAnzahl> tabellen;
        for (int k = 0; k < StatistikkategorieAnzahl; ++k) {
            const Statistikkategorie& kategorie = Statistikkategorien().at(size_t(k));
            tabellen[size_t(k)] = QList<QList<int>>(12, QList<int>(kategorie.zeilen.size(), 0));
            for (const Gruppe& g : gruppen) {
                if (kategorie.nachFahrzeugart && g.art != kategorie.text.toUtf8())
                    continue;
                for (int m = 0; m < 12; ++m)
                    for (int z = 0; z < kategorie.zeilen.size(); ++z)
                        tabellen[size_t(k)][m][z] += int(wert(kategorie.zeilen[z], g.monate[size_t(m)], jahr));
            }
        }
        return tabellen;
    }

private:
    static qint64 wert(const Statistikzeile& zeile, const std::array<qint64, Werte>& w, int jahr)
    {
        switch (zeile.wert) {
        case Zeilenwert::KeinMangel: return w[KeinMangel];
        case Zeilenwert::Mangelspalte: return w[size_t(ErsterMangel + Maengelspalten().indexOf(zeile.spalte))];
        case Zeilenwert::Sichtpruefung: return w[Sicht];
        case Zeilenwert::Anzahl: return w[Anzahl];
        case Zeilenwert::Bestanden: return w[Bestanden];
        case Zeilenwert::NichtBestanden: return w[NichtBestanden];
        case Zeilenwert::SiegelVerklebtAb2010: return jahr >= 2010 ? w[Siegel] : 0;
        case Zeilenwert::SiegelVerklebt: return w[Siegel];
        case Zeilenwert::SiegelVerklebtGesamt: return w[SiegelGesamt];
        case Zeilenwert::SiegelNichtVerklebt: return w[SiegelNicht];
        }
        return 0;
    }

    sqlite3_stmt* m_stmt = nullptr;
    std::vector<Gruppe> m_gruppen;
};

// Whether the raw figures are the program's, category by category.
inline bool GleicheStatistik(const std::array<Kategorieergebnis, StatistikkategorieAnzahl>& programm,
                             const std::vector<Rohstatistik::Gruppe>& roh, int jahr)
{
    const auto tabellen = Rohstatistik::alsKategorien(roh, jahr);
    for (int k = 0; k < StatistikkategorieAnzahl; ++k)
        if (programm[size_t(k)].werte != tabellen[size_t(k)])
            return false;
    return true;
}
