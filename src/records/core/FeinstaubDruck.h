#pragma once

#include "platform/db/Query.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

// What the two particulate-sticker printouts read, and the rules of their print dialog.

// The choice of the print dialog: result 1 print, 2 preview, 0 cancel.
enum class FeinstaubAusdruck { Kundeninformation, Ausgabeuebersicht };

// The fixed sort choices of the overview, the first preset.
QStringList FeinstaubDruckSortierungen();
// The column a sort choice orders by ("Ausgabedatum" for an unknown choice).
QString FeinstaubDruckSortierfeld(const QString& sortierung);

// Calculated fields of the pipelines "Daten": the drive type, vehicle kind, registration and colour as
// the screen names them.
void FeinstaubTexteBerechnen(db::Query& daten);

// The customer information: the issue with that `ID` (deleted ones included) as "Daten" and the company
// record as "Firma".
class FSKundeninfoDaten
{
public:
    explicit FSKundeninfoDaten(db::Database& db);

    // Opens both; true when there is an issue to print.
    bool Oeffnen(int id);
    db::Query& Daten() { return m_daten; }
    db::Query& Firma() { return m_firma; }

private:
    db::Query m_daten;
    db::Query m_firma;
};

struct Ausgabezeitraum
{
    int startJahr = 0;
    int startMonat = 1;
    int endeJahr = 0;
    int endeMonat = 12;
};

// The issue overview: the undeleted issues dated from the first day of the start month up to the last day of
// the end month, ordered by the column of the sort choice.
class FsAusgabeDaten
{
public:
    explicit FsAusgabeDaten(db::Database& db);

    // Opens the issues; true when there is one.
    bool Oeffnen(const Ausgabezeitraum& zeitraum, const QString& sortierung);
    db::Query& Daten() { return m_daten; }

private:
    db::Query m_daten;
};
