#pragma once

#include "statistics/core/Maengelstatistik.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>

namespace db {
class Database;
}

// The statistics as the report templates read them: one category of one inspection year computed at a
// time, handed over through four pipelines. "Pipe_Zeilen" has one record per row of the category,
// "PipeDaten" one per month (its values are those of the current row of "Pipe_Zeilen"), "Jahre" and
// "Variablen" one each. The screen, the print and the PDF print read the same figures. The year's ten
// categories are computed together on the first category asked for and kept until the year changes or
// AbfragenSchliessen, so a change of tab reads no inspection.
class MaengelstatistikBerichtsdaten
{
public:
    explicit MaengelstatistikBerichtsdaten(db::Database& datenbank);

    // The inspection year; starts at the current year.
    int Statistikjahr;

    // The category last computed; -1 before the first computation and after AbfragenSchliessen.
    int Kategorie() const { return m_ergebnis ? m_ergebnis->kategorie : -1; }
    QString Kategorietext() const { return m_ergebnis ? m_ergebnis->text : QString(); }
    // The category last shown on the screen; -1 until then.
    int LetzteAngezeigteKategorie() const { return m_letzteAngezeigte; }
    // False while a category is computed or handed to its output.
    bool Berechnungsfertig() const { return m_fertig; }

    // Throws db::Error when the figures cannot be read.
    void KategorieBerechnen(int kategorie);

    enum class Ausgabe { Bildschirm, Drucker };
    // Computes the category and hands it to the output (which lays out and shows or prints the report).
    // A category shown on the screen is remembered as the last shown.
    void KategorieAusgeben(int kategorie, Ausgabe ziel, const std::function<void()>& ausgeben);

    // Forgets the figures: the next output computes the year afresh.
    void AbfragenSchliessen();

    // "Pipe_Zeilen": Text, NText, Summe, RecordCount, RecNo, IstKrad, Gruppe, Jahr.
    static const QStringList& ZeilenFelder();
    int Zeilenanzahl() const;
    QVariant Zeilenwert(int zeile, const QString& feld) const;

    // "PipeDaten": Text (the month's name), Wert (the month's figure of the row, empty sums as 0).
    static const QStringList& DatenFelder();
    int Monatsanzahl() const;
    QVariant Datenwert(int monat, int zeile, const QString& feld) const;

    // "Jahre": Jahr1 the year, Jahr2 the next, Jahr3 the one after, Jahr4 the year before; Jahr5 and Jahr6
    // carry no value.
    static const QStringList& JahreFelder();
    QVariant Jahrewert(const QString& feld) const;

    // "Variablen": Jahr, Seite (category + 1), AUNummer (with dashes); any other field the category's text
    // (the templates call it "Fahrzeugtyp").
    static const QStringList& VariablenFelder();
    QVariant Variablenwert(const QString& feld) const;

private:
    void berechnen(int kategorie);

    Maengelstatistik m_statistik;
    db::Database& m_datenbank;
    // The ten categories of the year m_statistik.Statistikjahr, once computed.
    std::optional<std::array<Kategorieergebnis, StatistikkategorieAnzahl>> m_jahr;
    const Kategorieergebnis* m_ergebnis = nullptr;
    QString m_auNummer;
    int m_letzteAngezeigte = -1;
    bool m_fertig = true;
};
