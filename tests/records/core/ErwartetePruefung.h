#pragma once

#include "records/core/Fahrzeugarten.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QVariantMap>

// The AUPruefung row of a record filled in as the record sheet's tests fill it: key numbers "0603" and "ABC",
// the emission key typed as 0114 (stored **14, Euro class 1) except for motorcycles, the remark "Kunde wartet",
// the one responsible person "Berg, Anna", passed with a seal or failed with one defect.
inline QVariantMap ErwartetePruefung(const Fahrzeugart& art, const QString& kennzeichen, const QString& vin,
                                     const QDate& datum, bool bestanden, const QVariant& mangel10)
{
    const bool krad = (art.code & Fahrzeugtypcode::Krad) != 0;
    const bool npMoeglich = (art.code & Fahrzeugtypcode::NichtPruefbarOBDMoeglich) != 0;
    const QVariant leer;
    return {
        {"FahrzeugArt", art.text},
        {"FahrzeugKennzeichen", kennzeichen},
        {"FahrzeugIdentNr", vin},
        {"SchluesselNrZu1", krad ? leer : QVariant("**14")},
        {"SchluesselNrZu2", "0603"},
        {"SchluesselNrZu3", "ABC"},
        {"EuroStufe", krad ? leer : QVariant(1)},
        {"PruefungDatum", datum},
        {"PruefungJahr", datum.year()},
        {"PruefungMonat", datum.month()},
        {"Person", "Berg, Anna"},
        {"Erlaeuterung", "Kunde wartet"},
        {"PruefungBestanden", bestanden ? 1 : 0},
        {"Mangel01", 0},
        {"KeinMangel", bestanden ? QVariant(1) : leer},
        {"PlaketteZugeteilt", bestanden ? 1 : 0},
        {"PlaketteJahr", bestanden ? QVariant(datum.year()) : leer},
        {"PlaketteGueltigMonat", leer},
        {"MangelSicht", 1},
        {"MangelSichtBauteile", 0},
        {"Mangel10", (art.code & Fahrzeugtypcode::OBD) != 0 ? mangel10 : leer},
        {"NichtPruefbarOBD", npMoeglich ? QVariant(0) : leer},
        {"Mangel07", leer},
        {"Mangel08", leer},
        {"Mangel09", leer},
        {"MangelFunktionOBD", leer},
        {"ImportDatensatz", leer},
        {"ImportDatum", leer},
        {"PruefungGeloescht", leer},
    };
}

// Every expected field of the stored row, each reported on its own.
inline void PruefungVergleichen(const QVariantMap& zeile, const QVariantMap& erwartet)
{
    for (auto it = erwartet.begin(); it != erwartet.end(); ++it)
        EXPECT_EQ(zeile.value(it.key()), it.value()) << it.key().toStdString();
}
