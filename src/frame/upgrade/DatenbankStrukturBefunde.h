#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace db {
class Database;
class Table;
} // namespace db

// What the structure check found out of date in the tables of an older data folder.
struct Tabellenbefunde
{
    bool A1 = false; // AUPruefung.FahrzeugArt is not 40 characters wide
    bool A2 = false; // Personal has no column ASU
    bool A3 = false; // AUPlaketten has no column Typ
    bool A4 = false; // AUPlaketten has no index ixTyp2
    bool A5 = false; // AUPlaketten has no index on Typ;Datum
    bool A6 = false; // AUPlaketten has no index on PlakettenJahr;Datum
    bool A7 = false; // AUPlaketten has no index on Art;Datum

    bool irgendeiner() const { return A1 || A2 || A3 || A4 || A5 || A6 || A7; }
};

struct Geraetebefunde
{
    bool B1 = false; // Geraete has no column id_art
    bool B2 = false; // Geraete has no column au_geraet

    bool irgendeiner() const { return B1 || B2; }
};

struct Datenbefunde
{
    bool C1 = false;  // evidence seals without a sticker year from 2010 on
    bool C2 = false;  // inspection records with the old vehicle type "Otto ohne Kat/U-Kat"
    bool C3 = false;  // the same in the import store
    bool C4 = false;  // motorcycle records with a sticker but no sticker year
    bool C5 = false;  // the import store's index Sortierung is missing or in its old form
    bool C6 = false;  // passed records from 2010 on without a visual check
    bool C7 = false;  // records from 2010 on with a visual defect but no defect marked and no "no defect"
    bool C8 = false;  // AUSiegelNummern has no column koppeltyp
    bool C9 = false;  // AUPlaketten has no column koppeltyp
    bool C10 = false; // AUPlaketten has no column Koppelverweis

    bool irgendeiner() const { return C1 || C2 || C3 || C4 || C5 || C6 || C7 || C8 || C9 || C10; }
};

// The program's own statements run after the other changes (no outside text ever enters them).
using Zusatzanweisungen = QStringList;

// Opens a table of the data folder; when that fails, repairs it once and opens it again.
using TabellenOeffner = std::function<void(db::Table&)>;

// The checks of the structure and the data of a data folder. Each throws db::Error when a table cannot be read.
namespace Strukturpruefung {

Tabellenbefunde TabellenPruefen(db::Database& AUDaten, const TabellenOeffner& oeffnen);
Geraetebefunde GeraetePruefen(db::Database& AUDaten, const TabellenOeffner& oeffnen);

// The data findings. The tests of the import store count an error as "no"; the first other error is
// returned in fehler (the remaining tests still run). A fault of the database's files is thrown.
Datenbefunde DatenPruefen(db::Database& AUDaten, bool ohneTypSpalte, QString& fehler);

// The columns that AUPruefung and the import store lack, as statements that add them, in their order.
Zusatzanweisungen ZusatzanweisungenSammeln(db::Database& AUDaten);
// The three statements that write the plates and vehicle identification numbers in upper case.
QStringList GrossschreibungAnweisungen();

// SQL conditions on AUPruefung (and the import store) of the findings C6 and C7.
QString SichtpruefungFehltBedingung();
QString KeinMangelFehltBedingung();

} // namespace Strukturpruefung
