#pragma once

#include "records/Nachweisfelder.h"
#include "records/core/Bestandsnachweise.h"

#include "frame/Berichtsausgabe.h"
#include "platform/report/Pipeline.h"
#include "platform/report/Report.h"

#include <functional>

namespace db {
class Database;
}

// A stock proof with one column per kind of item, each column's fields named with its ending ("" for the
// one column of vehicle adhesive seals, "_F2", "_F3", "_F4" for the particulate stickers). Pipelines:
// "Daten" (12 months: "Monat", "Text", and per column "Zugang", "Abgang" (empty in a month without rows),
// "Bestand" as the proof computes it and "Lagerbestand", the stock at the end of the month with the
// opening stock); "Anfangsbestaende" and "Endbestaende" ("Summe" per column); "Variablen" ("Jahr",
// "SummeZugaenge" and "SummeAbgaenge" 1..columns).
template <int Spalten>
class Spaltennachweisbericht
{
public:
    using Berechnung = std::function<Spaltennachweis<Spalten>(db::Database&, int jahr)>;

    Spaltennachweisbericht(db::Database& AUDaten, const QString& programmverzeichnis, const QString& vorlage,
                           std::array<QString, Spalten> endungen, Berechnung berechnung, bool bestandMitAnfang)
        : Daten(QStringLiteral("Daten"), felder(endungen), NachweisMonate,
                [this](int monat, const QString& feld) { return wert(monat, feld); })
        , Anfangsbestaende(QStringLiteral("Anfangsbestaende"))
        , Endbestaende(QStringLiteral("Endbestaende"))
        , Variablen(QStringLiteral("Variablen"))
        , ppReport1(report::templatePath(programmverzeichnis, vorlage))
        , m_daten(AUDaten)
        , m_programmverzeichnis(programmverzeichnis)
        , m_endungen(std::move(endungen))
        , m_berechnung(std::move(berechnung))
        , m_bestandMitAnfang(bestandMitAnfang)
    {
        for (report::Pipeline* p : std::initializer_list<report::Pipeline*>{&Daten, &Anfangsbestaende, &Endbestaende, &Variablen})
            ppReport1.addPipeline(*p);
    }

    // Stores the year and computes the proof. Throws db::Error.
    void SetBerichtsjahr(int jahr)
    {
        Nachweis = m_berechnung(m_daten, jahr);
        for (int i = 0; i < Spalten; ++i) {
            Anfangsbestaende.setValue(QStringLiteral("Summe") + m_endungen[i], Nachweis.anfangsbestand[i]);
            Endbestaende.setValue(QStringLiteral("Summe") + m_endungen[i], Nachweis.endbestand[i]);
        }
        Variablen.setValue(QStringLiteral("Jahr"), jahr);
        Spaltenwerte(Variablen, QStringLiteral("SummeZugaenge"), Nachweis.summeZugaenge, Spalten);
        Spaltenwerte(Variablen, QStringLiteral("SummeAbgaenge"), Nachweis.summeAbgaenge, Spalten);
    }

    // 1 prints, 2 previews.
    void Ausgeben(int ergebnis) { BerichtAusgeben(ppReport1, ergebnis, m_programmverzeichnis); }

    Spaltennachweis<Spalten> Nachweis;
    report::CallbackPipeline Daten;
    report::ValuesPipeline Anfangsbestaende;
    report::ValuesPipeline Endbestaende;
    report::ValuesPipeline Variablen;
    report::Report ppReport1;

private:
    static QStringList felder(const std::array<QString, Spalten>& endungen)
    {
        QStringList liste{QStringLiteral("Monat"), QStringLiteral("Text")};
        for (const char* name : {"Zugang", "Abgang", "Bestand", "Lagerbestand"})
            for (const QString& endung : endungen)
                liste << QLatin1String(name) + endung;
        return liste;
    }

    QVariant wert(int monat, const QString& feld) const
    {
        const Nachweismonat<Spalten>& m = Nachweis.monate[monat];
        if (feld == QLatin1String("Monat"))
            return monat + 1;
        if (feld == QLatin1String("Text"))
            return m.text;
        for (int i = 0; i < Spalten; ++i) {
            if (!feld.endsWith(m_endungen[i]))
                continue;
            const QString name = feld.chopped(m_endungen[i].size());
            if (name == QLatin1String("Zugang"))
                return m.zugang[i] ? QVariant(*m.zugang[i]) : QVariant();
            if (name == QLatin1String("Abgang"))
                return m.abgang[i] ? QVariant(*m.abgang[i]) : QVariant();
            if (name == QLatin1String("Bestand"))
                return m.bestand[i];
            if (name == QLatin1String("Lagerbestand"))
                return m.bestand[i] + (m_bestandMitAnfang ? 0 : Nachweis.anfangsbestand[i]);
        }
        return {};
    }

    db::Database& m_daten;
    QString m_programmverzeichnis;
    std::array<QString, Spalten> m_endungen;
    Berechnung m_berechnung;
    bool m_bestandMitAnfang;
};
