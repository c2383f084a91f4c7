#pragma once

#include "import/core/ImportIni.h"
#include "import/core/Importliste.h"

#include <QList>
#include <QString>

namespace db {
class Database;
}

namespace ini {
class IniFile;
}

namespace im {

// One entry of a choice list of the options: the text shown and the code stored in tarvexim.Ini.
struct Auswahleintrag
{
    QString text;
    QString code;
};

// What the screen shows after an import: [Import] ShowAfterFileImport, ShowAfterDirImport, ShowAfterASAImport.
const QList<Auswahleintrag>& Anzeigemodi();
// What becomes of a result file after it was read: [XML-File] RenameAfterRead.
const QList<Auswahleintrag>& Dateiweiterverarbeitungen();
// The orders of the tester's dates (CODESIM "DATUM"), by their text.
QList<Auswahleintrag> Datumsformate(db::Database& db);
// The text of a code; empty when the list has none.
QString TextVonCode(const QList<Auswahleintrag>& liste, const QString& code);
// The code of a text; empty when the list has none.
QString CodeVonText(const QList<Auswahleintrag>& liste, const QString& text);

// The explanation above the operator mapping: CODESIM "Dialog"/"DPzuVP", or the screen's own text.
QString ZuordnungErklaerung(db::Database& db);

// The settings as the options screen shows and edits them.
struct Optionswerte
{
    bool dateiuebergabe = false;  // "Dateiübergabe aus Verzeichnis:"
    QString verzeichnis;
    bool automatisch = false;     // "Verzeichnis automatisch alle"
    int sekunden = 600;           // ... "Sekunden auslesen."
    bool asa = false;             // "ASA Netzwerk"
    QString weiterverarbeitung;   // text of a Dateiweiterverarbeitungen() entry
    QString datumformat;          // code of the chosen date order; empty when none is chosen
    bool direktUebergeben = false;
    QString beiDateiimport;       // texts of Anzeigemodi() entries
    QString beiVerzeichnisimport;
    QString beiAsaImport;
};

inline constexpr int SekundenMin = 10;
inline constexpr int SekundenMax = 3600;

// The stored settings as the screen shows them. A display code without entry shows an empty behaviour
// list; weiterverarbeitungBisher stays when RenameAfterRead has no entry.
Optionswerte OptionenAnzeigen(const ImportEinstellungen& e, const QList<Auswahleintrag>& datumsformate,
                              const QString& weiterverarbeitungBisher);

// The check before saving: a folder is required for the folder import. Shows the warning and answers false.
bool OptionenPruefen(const Optionswerte& werte);
// Writes the settings into tarvexim.Ini and into the current settings. An empty date order keeps the stored one.
void OptionenSchreiben(ini::IniFile& ini, const Optionswerte& werte, ImportEinstellungen& aktuell);

// The pass-through log's columns "Quelle" and "Art des Ausgangs".
QString QuelleText(const QString& eingangQuelle);
QString AusgangArtText(const QString& ausgangArt);
// A click on a log column header ("EingangDatum", "AusgangDatum" or another field): the order (applied with
// SortierungAnwenden), newest first, and its mark.
Listensortierung LogSortierung(const QString& spalte);

} // namespace im
