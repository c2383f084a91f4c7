#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

namespace db {
class Database;
}

// What the export asks of the rest of the program. Every member must be set.
struct StatistikExportDienste
{
    // True when the test was made and another program holds a table (false at once when Pruefen is false).
    std::function<bool(bool Pruefen)> TabellenExklusivPruefen;
    // Whether the folder can be reached; when not, it tells the user why and answers false.
    std::function<bool(const QString& Pfad)> SicherungspfadMeldung;
    // A full data backup into the folder; false when it failed (it tells the user itself).
    std::function<bool(const QString& Pfad)> DatenbestandSichern;
    // The memo of a row of Codes; empty when there is none.
    std::function<QString(const QString& Typ, const QString& TextKurz)> CodeMemoLesen;
    // Prints the accompanying printout of the year. Summen holds per category the yearly sum of every
    // row; it is empty when no category was computed.
    std::function<void(int Jahr, const QList<QList<int>>& Summen)> BegleitausdruckDrucken;
};

struct StatistikExportAuftrag
{
    QWidget* Besitzer = nullptr;       // owns the dialogs; disabled while the log archive is written
    bool UeberschreibenFragen = true;  // ask before an existing archive of the same name is replaced
    QString Zielordner;                // empty: ask the user, and show a wait window
    int Jahr = 0;                      // 0: ask with TDialog_StatistikExport
    bool Supportmodus = false;         // no category files (unless the printout is asked for); the data
                                       // archive is a full data backup instead of the log archive
    QStringList* Dateiliste = nullptr; // receives the names of the files written, in their order
    bool ExklusivPruefenUndDatenZip = false;
    bool Begleitausdruck = false;
};

// Writes the statistics files of a year into a folder: the ten category files, the identification file,
// the anonymised inspection records "pruefung.csv" and, when asked, the archive of the import log (or a
// full data backup in support mode). Every failure, a cancellation by the user included, is shown in an
// error box and answers false; files written before it stay. Cancelling the year or the folder dialog
// answers false without a box.
bool StatistikExportieren(db::Database& datenbank, const QString& Programmverzeichnis,
                          const StatistikExportAuftrag& auftrag, const StatistikExportDienste& dienste);
