#pragma once

#include "records/core/Pruefungszeitraum.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <vector>

class Datensatz;

namespace db {
class DataSet;
class Query;
}

// One row of a record sheet: a test of one field for the records of one block of vehicle types.
struct Pruefpunkt
{
    enum class Test {
        Eins,      // the field holds 1
        NichtEins, // the field does not hold 1; empty counts
        Null,      // the mark: 0 or empty; the sum: 0 only
        Siegel     // PlaketteZugeteilt 1, for petrol and diesel only from 2010 on
    };

    int block;    // -1: the seal row, for every record of the category
    QString titel; // empty for the seal row, which the template labels
    QString feld;
    Test test;
};

// A title list handed to the templates: the titles of rows erste .. erste + anzahl - 1.
struct Titelliste
{
    QString name;
    int erste;
    int anzahl;
};

// A vehicle category of the record sheets: its records, its rows and the names of its pipelines.
struct Pruefnachweiskategorie
{
    QString fahrzeugartMuster; // LIKE on FahrzeugArt
    QString datenPipeline;
    QList<Titelliste> titellisten;
    QString kreuzPipeline;
    QString summenPipeline;
    std::vector<Pruefpunkt> punkte;
    // The block of rows a vehicle type marks; -1 for a type of no block.
    int (*block)(const QString& fahrzeugArt);
    // The seal row counts only from 2010 on (petrol and diesel); motorcycles count every year.
    bool siegelAb2010;

    QStringList titel(const Titelliste& liste) const;
};

enum class Pruefnachweisart { Otto, DieselBis35, DieselUeber35, Krad };

// In the order of the sheets: petrol, diesel up to 3.5 t, diesel over 3.5 t, motorcycles.
const std::array<Pruefnachweiskategorie, 4>& Pruefnachweiskategorien();
const Pruefnachweiskategorie& KategorieVon(Pruefnachweisart art);

// The column of one record: "X" where a row's test holds in the record's own block, empty elsewhere.
// druckjahr: the year the sheets are printed for; the petrol and diesel seal rows stay empty before 2010.
QStringList Kreuze(const Pruefnachweiskategorie& kategorie, const Datensatz& pruefung, int druckjahr);

// The sums of the rows over the records of the category, an empty field counting as in the marks except that
// only a stored 0 is "Nicht bestanden". Walks the data set from its first record.
QList<int> Summen(const Pruefnachweiskategorie& kategorie, db::DataSet& pruefungen);

// Sets a query to the category's records in the period, not soft-deleted, by plate; the dates and the
// pattern are bound values.
void PruefungenAbfragen(db::Query& abfrage, const Pruefnachweiskategorie& kategorie,
                        const Pruefungszeitraum& zeitraum);
