#pragma once

#include <QString>

#include <array>

// One of the four statutory training kinds of table Personal: its texts and the names of its fields.
struct Schulungsart
{
    QString zeile;      // row caption of the form
    QString band;       // band caption of the list
    QString letzte;     // last training
    QString naechste;   // prescribed repeat (derived)
    QString geplant;    // planned repeat
    QString bestaetigt; // planned repeat confirmed
    QString jaNein;     // display field of the confirmation
};

// Petrol, diesel up to 7.5 t, diesel over 2.8 t, motorcycles.
inline const std::array<Schulungsart, 4> Schulungsarten{{
    {QStringLiteral("Otto:"), QStringLiteral("Otto"), QStringLiteral("SchulungLetzteDatum"),
     QStringLiteral("SchulungNaechsteDatum"), QStringLiteral("SchulungGeplantDatum"),
     QStringLiteral("SchulungGeplantBestaetigung"), QStringLiteral("Termin_Ja_Nein")},
    {QStringLiteral("Diesel bis 7,5 t.:"), QStringLiteral("Diesel bis 7,5t"), QStringLiteral("SchulungDieselBis75LetzteD"),
     QStringLiteral("SchulungDieselBis75NaechsteD"), QStringLiteral("SchulungDieselBis75GeplantD"),
     QStringLiteral("SchulungDieselBis75GeplantB"), QStringLiteral("JaNeinDiesel75")},
    {QStringLiteral("Diesel über 2,8 t.:"), QStringLiteral("Diesel über 2,8 t."),
     QStringLiteral("SchulungDieselUeber28LetzteD"), QStringLiteral("SchulungDieselUeber28NaechsteD"),
     QStringLiteral("SchulungDieselUeber28GeplantD"), QStringLiteral("SchulungDieselUeber28GeplantB"),
     QStringLiteral("JaNeinDiesel28")},
    {QStringLiteral("Kraftrad:"), QStringLiteral("Kraftrad"), QStringLiteral("SchulungKradLetzteD"),
     QStringLiteral("SchulungKradNaechsteD"), QStringLiteral("SchulungKradGeplantD"),
     QStringLiteral("SchulungKradGeplantB"), QStringLiteral("JaNeinKraftrad")},
}};
