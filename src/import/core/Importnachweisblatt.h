#pragma once

#include "import/core/ImportEingabe.h"
#include "import/core/ImportEngine.h"
#include "import/core/ImportOptionen.h"
#include "import/core/Importliste.h"
#include "records/core/TabellenDatensatz.h"

#include "platform/db/Table.h"

#include <QList>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace im {

class ImportFenster;

// What the screen shows after an import, by the result-display mode.
enum class Ergebnisanzeige { Keine, Tabelle, Ansicht, Bearbeiten };

// What the import record screen needs from its window and the program.
struct ImportblattUmgebung
{
    QString programmverzeichnis;
    bool leitfaden4Aktiv = false;
    bool xmlDateiAufbewahren = false;
    SiegelOptionen siegel;
    QStringList fahrzeugarten;             // the vehicle-type choice list
    Protokoll protokoll;                   // the debug log
    std::function<bool()> geschultePerson; // a responsible person has a valid training today
    std::function<int(const QString& fahrzeugArt)> gueltigkeitMonate;
    std::function<void()> leerlaufVormerken; // call ImportEingabe::Leerlauf at the next idle moment
    // The folder polling of the screen.
    std::function<bool()> pollingLaeuft;
    std::function<void(bool)> pollingSetzen;
    // The main window's toolbar during a folder import: every enabled item but help off, then on again.
    std::function<void(bool gesperrt)> werkzeugleisteSperren;
    // The progress form while many records are deleted.
    std::function<void(int schritte)> fortschrittBeginnen;
    std::function<void()> fortschrittSchritt;
    std::function<void()> fortschrittEnde;
    // The screen is the main window's current screen.
    std::function<bool()> aktuelleMaske;
    // Shows the result of an import (see ImportAusfuehren); for Bearbeiten the form page, before the record opens.
    std::function<void(Ergebnisanzeige)> ergebnisAnzeigen;
};

// The import record screen without its window: the import store tarveximp while browsing, the
// in-memory record MD while an import record is completed, the imports, saving as the hand-over into
// the inspection records, saving for later and deleting.
class Importnachweisblatt
{
public:
    Importnachweisblatt(db::Database& db, ImportFenster& fenster, ImportblattUmgebung umgebung);
    ~Importnachweisblatt();
    Importnachweisblatt(const Importnachweisblatt&) = delete;
    Importnachweisblatt& operator=(const Importnachweisblatt&) = delete;

    db::Table& tarvexImport() { return m_tarvexImport; }
    db::Table& md() { return m_md; }
    // The data set the form shows: MD while a record is edited, tarveximp otherwise.
    db::DataSet& angezeigt() { return *m_angezeigt; }
    bool bearbeitet() const { return m_angezeigt == &m_md; }
    ImportEingabe& eingabe() { return m_eingabe; }
    const ImportEinstellungen& einstellungen() const { return m_einstellungen; }

    // Reads tarvexim.Ini again (the import folder with "%ProgramFiles%" resolved) and restarts the polling
    // when [Import] Timer asks for 10 seconds or more.
    void OptionenLaden();
    // Answers that tarvexim.Ini could not take: every later OptionenLaden of this run reads them in place
    // of the file's values.
    void AntwortenBehalten(const QList<ini::IniFile::Value>& Antworten) { m_antworten = Antworten; }
    int pollingIntervallMs() const;

    // The current import record shown again (after a move, an import, a post).
    void gespeichertenZeigen();

    // Opens the current import record for completion; false when there is none or no responsible person
    // has a valid training.
    bool Aendern();
    // The checks, then the hand-over; false when a check refused it (the record stays open). The
    // committing of the focused editor comes first; it answers false when the user doubted the key.
    bool Speichern(const std::function<bool()>& editorUebernehmen = {});
    // Asks whether to keep the entries for later; false when the record stays open.
    bool Abbrechen();
    // Begins a record without import record; false when no free seal number exists for it.
    bool Neu();
    // Deletes the import records after the question; the list page asks for the marked ones.
    bool Loeschen(const QList<qint64>& ausgewaehlt, bool listenseite);

    bool KannLoeschen();
    bool KannAbbrechen() const;
    bool KannOptionen() const { return !bearbeitet(); }
    bool KannImportieren() const;

    // Imports a path. When the screen is current and nothing is edited, the last stored record becomes
    // current and the result is shown as [Import] ShowAfterDirImport or ShowAfterFileImport say ("EDIT"
    // opens it for completion); errors of the import go to the caller.
    void ImportAusfuehren(const QString& Pfad, bool VonAsanetwork);
    // The import folder (when files come from a folder) and the command-line paths; answers whether the
    // Import button is to be shown.
    bool Importieren(const QStringList& argumente);

    // The list's view filter and order.
    void filterSetzen(const ImportFilter& filter);
    void filterAus();
    void sortieren(const Listensortierung& sortierung);
    const Listensortierung& sortierung() const { return m_sortierung; }
    QString zaehlzeile();

private:
    void zurTabelle();
    void pollingMerkenUndStoppen();
    void pollingZurueck();
    bool freieSiegelnummer();

    db::Database& m_db;
    ImportblattUmgebung m_umgebung;
    ImportEinstellungen m_einstellungen;
    QList<ini::IniFile::Value> m_antworten;
    db::Table m_tarvexImport;
    db::Table m_md;
    TabellenDatensatz m_importDatensatz;
    TabellenDatensatz m_mdDatensatz;
    db::DataSet* m_angezeigt;
    ImportEingabe m_eingabe;
    std::unique_ptr<ImportEngine> m_engine;
    std::optional<qint64> m_bearbeiteteID; // none for a record begun with Neu
    bool m_pollingVorher = false;
    Listensortierung m_sortierung;
    ImportFilter m_filter;
};

// An argument keeps the Import button shown when it names an existing folder.
bool ImportMarke(const QString& argument);

} // namespace im
