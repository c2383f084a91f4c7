/*
 * Controls the page of import records: browsing, editing, importing and deleting. The table
 * tarveximp is browsed, while editing works on a one-row copy in memory, and m_angezeigt points to
 * whichever is shown. Aendern and Neu open the copy and stop the polling; Speichern hands the copy
 * over as an inspection, Abbrechen stores it back or drops it, and both return through zurTabelle.
 * Imports run in the engine, after which the list is refreshed and the result shown if no record
 * is open.
 */
#include "import/core/Importnachweisblatt.h"

#include "import/core/Data.h"
#include "import/core/ImportIni.h"
#include "import/core/ImportPruefung.h"
#include "import/core/ImportZuordnung.h"
#include "import/core/Programmstart.h"
#include "import/core/Uebergabe.h"
#include "records/core/AUPruefungDaten.h"
#include "records/core/AUPruefungFelder.h"

#include "platform/core/Clock.h"
#include "platform/db/Catalogue.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/ini/IniFile.h"
#include "platform/core/Meldungen.h"

#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>

namespace im {
namespace {

const QString Plakette = QStringLiteral("Plakette");
const QString Importiert = QStringLiteral("Importiert");

bool ja(const QString& text)
{
    return MeldungAnzeigen(text, MeldungsArt::Frage, Schaltflaeche::JaNein, Meldungstitel.toString()) == ui::Button::Ja;
}

// MD: the fields of tarveximp without ID.
db::TableDef mdDefinition()
{
    // The structure comes from the catalogue, so a new column of tarveximp reaches the copy by
    // itself. The ID is left out, so the copy loops below cannot overwrite the key of a record.
    db::TableDef def = *db::Catalogue::Tabelle(QStringLiteral("tarveximp"));
    def.name = QStringLiteral("MD");
    def.indexes.clear();
    def.columns.removeIf([](const db::ColumnDef& c) { return c.name == Feld::ID; });
    return def;
}

// Keeps null apart from 0, which matters for the seal column: no year gives an empty text, no
// month the year alone.
std::optional<int> zahl(const db::Field& f)
{
    return f.IsNull() ? std::nullopt : std::optional<int>(f.AsInteger());
}

bool inBearbeitung(const db::DataSet& ds)
{
    return ds.State() == db::DataSetState::Edit || ds.State() == db::DataSetState::Insert;
}

} // namespace

// True for an existing directory; a file or a path that does not exist gives false.
bool ImportMarke(const QString& argument)
{
    return QFileInfo(argument).isDir();
}

// The order of the body matters: the memory table is created before use, calculated fields and
// events are set before the list opens, and the settings are read before the engine is built with
// them.
Importnachweisblatt::Importnachweisblatt(db::Database& db, ImportFenster& fenster, ImportblattUmgebung umgebung)
    : m_db(db)
    , m_umgebung(std::move(umgebung))
    , m_tarvexImport(db, QStringLiteral("tarveximp"))
    , m_md(db, db.NewMemoryTableName(QStringLiteral("MD")), db::Storage::Memory)
    , m_importDatensatz(m_tarvexImport)
    , m_mdDatensatz(m_md)
    , m_angezeigt(&m_tarvexImport)
    , m_eingabe(ImportEingabeDienste{
          m_umgebung.leitfaden4Aktiv,
          m_umgebung.fahrzeugarten,
          [&db](const QString& art) {
              // The persons offered for input are judged by today's date, whereas the import
              // itself judges the training on the test date.
              return VerantwortlichePersonenMitSchulung(db, Schulungsarten(db, art), Clock::heute());
          },
          [&db](const QString& schluessel) { return EuroklasseSuchen(db, schluessel); },
          ja,
          m_umgebung.gueltigkeitMonate,
          m_umgebung.leerlaufVormerken,
      })
    , m_sortierung(Anfangssortierung())
{
    m_md.CreateTable(mdDefinition());
    // Gives each new row of the copy a defined Mangel01; Aendern then overwrites it with the
    // stored value.
    m_md.OnNewRecord = [](db::DataSet& ds) { ds.FieldByName(Feld::Mangel01).SetValue(0); };

    m_tarvexImport.AddCalcField(Plakette, db::FieldType::String, 10);
    m_tarvexImport.AddCalcField(Importiert, db::FieldType::String, 20);
    m_tarvexImport.OnCalcFields = [](db::DataSet& ds) {
        ds.FieldByName(Plakette).SetValue(PlaketteSpalte(zahl(ds.FieldByName(Feld::PlaketteJahr)),
                                                         zahl(ds.FieldByName(Feld::PlaketteGueltigMonat))));
        const db::Field& datum = ds.FieldByName(QStringLiteral("ImportDatum"));
        const db::Field& zeit = ds.FieldByName(QStringLiteral("ImportZeit"));
        // Without an import date the text is empty even if a time is stored; without a time the
        // date stands alone.
        ds.FieldByName(Importiert)
            .SetValue(datum.IsNull() ? QString()
                                     : datum.AsDate().toString(QStringLiteral("dd.MM.yyyy"))
                                           + (zeit.IsNull() ? QString()
                                                            : QLatin1Char(' ') + zeit.AsTime().toString(QStringLiteral("HH:mm:ss"))));
    };
    // A month of 0 is stored as null. Otherwise the seal column would show "00/2009" and not just
    // the year.
    m_tarvexImport.BeforePost = [](db::DataSet& ds) {
        db::Field& monat = ds.FieldByName(Feld::PlaketteGueltigMonat);
        if (!monat.IsNull() && monat.AsInteger() == 0)
            monat.Clear();
    };
    // While the controls are disabled, as during import and deletion, moving through the rows does
    // not update the input page.
    m_tarvexImport.AfterScroll = [this](db::DataSet& ds) {
        if (!ds.ControlsDisabled())
            gespeichertenZeigen();
    };

    // The engine does not exist yet at this point, so the settings reach it through its
    // constructor below; a later call hands them to the running engine.
    OptionenLaden();
    ImportOptionen optionen;
    optionen.Einstellungen = m_einstellungen;
    optionen.Siegel = m_umgebung.siegel;
    optionen.XMLDateiAufbewahren = m_umgebung.xmlDateiAufbewahren;
    optionen.Leitfaden4Aktiv = m_umgebung.leitfaden4Aktiv;
    m_engine = std::make_unique<ImportEngine>(db, fenster, optionen, m_umgebung.protokoll);

    SortierungAnwenden(m_tarvexImport, m_sortierung);
    m_tarvexImport.Open();
    gespeichertenZeigen();
}

Importnachweisblatt::~Importnachweisblatt()
{
    m_tarvexImport.Close();
    m_md.Close();
    // The memory table is dropped just while the connection is open, since dropping it needs the
    // database.
    if (m_db.Connected() && m_md.Exists())
        m_md.DeleteTable();
}

// Can be called again after the options were changed. It reads the settings anew, passes them to
// the engine and switches the polling on or off to suit the new interval.
void Importnachweisblatt::OptionenLaden()
{
    const ini::IniFile ini(QDir(m_umgebung.programmverzeichnis).filePath(ImportIniName.toString()));
    m_einstellungen = ImportEinstellungenLesen(ini, m_antworten);
    m_einstellungen.Dir = ImportverzeichnisAufloesen(m_einstellungen.Dir, m_umgebung.programmverzeichnis);
    if (m_engine) {
        // Starts from the engine's current options, so that the seal settings and the other values
        // that do not come from this ini file are kept.
        ImportOptionen optionen = m_engine->Optionen();
        optionen.Einstellungen = m_einstellungen;
        m_engine->OptionenSetzen(optionen);
    }
    if (m_umgebung.pollingSetzen)
        m_umgebung.pollingSetzen(pollingIntervallMs() > 0);
}

// Gives 0, meaning no polling, for less than 10 seconds and for values beyond int. A timer of 9
// gives 9000 ms and so 0, a timer of 10 gives 10000. The product is formed in 64 bits so that a
// large number of seconds cannot overflow before the comparison.
int Importnachweisblatt::pollingIntervallMs() const
{
    const qint64 ms = qint64(m_einstellungen.Timer) * 1000;
    return ms > 9999 && ms <= std::numeric_limits<int>::max() ? int(ms) : 0;
}

void Importnachweisblatt::gespeichertenZeigen()
{
    // While a record is being edited, the input belongs to the copy and must not be replaced by
    // the current list row.
    if (!bearbeitet())
        m_eingabe.gespeichertenZeigen(m_importDatensatz);
}

// Copies the current row of the list into the memory table and starts editing it. The result is
// false when a record is already open, the list is empty or no trained person exists.
bool Importnachweisblatt::Aendern()
{
    if (bearbeitet() || !m_tarvexImport.Active() || m_tarvexImport.IsEmpty())
        return false;
    // From here on each way out without an open record has to restore the polling, as the one
    // below does.
    pollingMerkenUndStoppen();
    if (m_umgebung.geschultePerson && !m_umgebung.geschultePerson()) {
        MeldungAnzeigen(QStringLiteral("Sie haben keine geschulte verantwortliche Person.\r\nBitte starten Sie Tarvex "
                                       "und geben Sie unter Personal\r\ndie Personen ein, welche die AU durchführen."),
                        MeldungsArt::Warnung, Schaltflaeche::Ok, Meldungstitel.toString());
        pollingZurueck();
        return false;
    }
    m_md.Close();
    // Leaves no row of an earlier edit behind, so the copy holds exactly one record.
    m_md.EmptyTable();
    m_md.Open();
    m_md.Append();
    // Runs over the fields of the copy and not of the list, which leaves out the ID and the
    // calculated columns.
    for (int i = 0; i < m_md.FieldCount(); ++i) {
        db::Field& ziel = m_md.Fields(i);
        ziel.SetValue(m_tarvexImport.FieldByName(ziel.FieldName()).Value());
    }
    // The copy has no ID, so the origin is remembered here; saving and storing back find the
    // record by it.
    m_bearbeiteteID = m_tarvexImport.FieldByName(Feld::ID).AsLargeInt();
    m_angezeigt = &m_md;
    m_eingabe.bearbeitenBeginnen(m_mdDatensatz);
    return true;
}

// Returns true when nothing is open for editing, so a caller may go on. After false the record
// stays open and the polling stays off.
bool Importnachweisblatt::Speichern(const std::function<bool()>& editorUebernehmen)
{
    if (!bearbeitet() || !inBearbeitung(m_md))
        return true;
    // Text still in an active editor must reach the copy first, because the checks below read the
    // copy.
    if (editorUebernehmen && !editorUebernehmen())
        return false;
    // The environment reflects what the input page shows at this moment, so the user is not asked
    // about questions that are hidden.
    const ImportPruefungUmgebung pruefung{
        m_eingabe.maengelPlan().schluesselNrZu1,
        m_eingabe.panelEZSichtbar(),
        m_eingabe.siegelModus(),
        [this](const QString& vin, const QVariant& jahr) { return FruehereSiegel(m_db, vin, jahr); },
    };
    // The full check runs after the precheck has passed, and a rejected record is not handed over.
    if (!ImportSpeichernVorpruefen(m_mdDatensatz, pruefung) || !ImportPruefen(m_mdDatensatz, pruefung))
        return false;
    // A record begun with Neu has no import record and passes 0. If the hand-over throws, the
    // lines below are skipped and the record remains open.
    PruefungUebergeben(m_db, m_md, m_bearbeiteteID.value_or(0), false, m_umgebung.siegel);
    zurTabelle();
    pollingZurueck();
    return true;
}

// True means that no record is open any more. Yes stores the entries back into the import record,
// No drops them, and Cancel leaves the record open and returns false.
bool Importnachweisblatt::Abbrechen()
{
    if (!bearbeitet())
        return true;
    const ui::Button antwort =
        MeldungAnzeigen(QStringLiteral("Möchten Sie Ihre Eingaben speichern um sie später zu vervollständigen?"),
                        MeldungsArt::Frage, Schaltflaeche::JaNeinAbbrechen, Meldungstitel.toString());
    if (antwort == ui::Button::Ja) {
        const auto polling = qScopeGuard([this] { pollingZurueck(); });
        // A table object of its own is used for the search, so the position in the displayed list
        // is not moved by it.
        db::Table ziel(m_db, QStringLiteral("tarveximp"));
        ziel.Open();
        // A record begun without import record has none to keep its entries: it stays open.
        if (!m_bearbeiteteID || !ziel.Locate(Feld::ID, *m_bearbeiteteID)) {
            MeldungAnzeigen(QStringLiteral("Datensatz nicht gefunden"), MeldungsArt::Fehler, Schaltflaeche::Ok,
                            Meldungstitel.toString());
            return false;
        }
        // The entries are stored without the checks of Speichern, since an incomplete record is to
        // be completed later.
        ziel.Edit();
        try {
            for (int i = 0; i < m_md.FieldCount(); ++i) {
                const db::Field& quelle = m_md.Fields(i);
                db::Field& feld = ziel.FieldByName(quelle.FieldName());
                // A validity month outside 1 to 12, such as 0 or 13, is stored as empty.
                const bool ausserhalb = quelle.FieldName() == Feld::PlaketteGueltigMonat
                                        && (quelle.AsInteger() < 1 || quelle.AsInteger() > 12);
                if (quelle.IsNull() || ausserhalb)
                    feld.Clear();
                else
                    feld.SetValue(quelle.Value());
            }
            ziel.Post();
        } catch (...) {
            // Ends the half-filled edit before the error is passed on; the copy stays open with
            // the user's entries.
            ziel.Cancel();
            throw;
        }
        zurTabelle();
        return true;
    }
    if (antwort == ui::Button::Nein) {
        // The import record itself was not touched during editing, so dropping the copy is enough.
        zurTabelle();
        pollingZurueck();
        return true;
    }
    return false;
}

// Begins an empty record without an import record behind it.
bool Importnachweisblatt::Neu()
{
    if (bearbeitet())
        return false;
    const SiegelOptionen& siegel = m_umgebung.siegel;
    // The query for free numbers runs just when all three seal settings are on. This stands before
    // the polling is stopped, so the return needs no restoring.
    if (siegel.KfzSiegelVerwalten && siegel.KfzSiegelNummernVerwalten && siegel.KfzSiegelFuerAU && !freieSiegelnummer()) {
        MeldungAnzeigen(QStringLiteral("Sie verwalten die Kfz-Klebesiegel mit den Siegelnummern.\r\nBitte geben Sie "
                                       "zuerst in der Maske Plaketten den Zugang\r\nKfz-Klebesiegel mit den "
                                       "Nummernbereichen ein."),
                        MeldungsArt::Warnung, Schaltflaeche::Ok);
        return false;
    }
    pollingMerkenUndStoppen();
    m_md.Close();
    m_md.EmptyTable();
    m_md.Open();
    m_md.Append();
    // Marks the record as having no origin: Speichern then passes 0, and storing back through
    // Abbrechen is refused.
    m_bearbeiteteID.reset();
    m_angezeigt = &m_md;
    m_eingabe.neuBeginnen(m_mdDatensatz);
    return true;
}

// Deletes the selected records or, without a selection, the current one. False means that nothing
// was deleted because a record is open, the list is empty or the user declined.
bool Importnachweisblatt::Loeschen(const QList<qint64>& ausgewaehlt, bool listenseite)
{
    if (!KannLoeschen())
        return false;
    QList<qint64> ids = ausgewaehlt;
    if (ids.isEmpty())
        ids << m_tarvexImport.FieldByName(Feld::ID).AsLargeInt();
    const qsizetype n = ids.size();
    QString frage;
    if (listenseite && n > 1)
        frage = QStringLiteral("Möchten Sie die %1 markierten Prüfnachweisblätter wirklich löschen?").arg(n);
    else if (n == 1)
        frage = QStringLiteral("Möchten Sie das Prüfnachweisblatt wirklich löschen?");
    else
        frage = QStringLiteral("Möchten Sie die %1 ausgewählten Prüfnachweisblätter wirklich löschen?").arg(n);
    if (!ja(frage))
        return false;

    // Progress is shown from 51 records on, and just on the list page. Whoever sets
    // fortschrittBeginnen must also set the functions for step and end, which are called without a
    // test.
    const bool fortschritt = listenseite && n > 50 && m_umgebung.fortschrittBeginnen;
    const auto schritt = [&] {
        if (fortschritt)
            m_umgebung.fortschrittSchritt();
    };
    // Each record counts twice, once for the log and once for the deletion: 60 records give 120
    // steps.
    if (fortschritt)
        m_umgebung.fortschrittBeginnen(int(2 * n));
    // Declared before the transaction and therefore run after it has ended, on an error too, so
    // that the refresh reads the final state and the controls are enabled again.
    const auto ende = qScopeGuard([&] {
        if (fortschritt)
            m_umgebung.fortschrittEnde();
        m_tarvexImport.EnableControls();
        m_tarvexImport.Refresh();
        gespeichertenZeigen();
    });
    m_tarvexImport.DisableControls();
    // Log entries and deletions belong together: both take effect with the commit at the end.
    db::Transaction transaktion(m_db);
    for (const qint64 id : ids) {
        LogimAusgangSetzen(m_db, id, 0, Ausgang::Geloescht);
        schritt();
    }
    db::Query loeschen(m_db, QStringLiteral("DELETE FROM tarveximp WHERE ID = :ID"));
    for (const qint64 id : ids) {
        loeschen.ParamByName(QStringLiteral("ID")).SetAsInteger(id);
        loeschen.ExecSQL();
        schritt();
    }
    transaktion.commit();
    return true;
}

bool Importnachweisblatt::KannLoeschen()
{
    return !bearbeitet() && m_tarvexImport.Active() && !m_tarvexImport.IsEmpty();
}

bool Importnachweisblatt::KannAbbrechen() const
{
    return bearbeitet() && inBearbeitung(m_md);
}

// Importing is possible while the shown dataset is just being browsed; an open edit or a closed
// table rules it out.
bool Importnachweisblatt::KannImportieren() const
{
    return m_angezeigt->State() == db::DataSetState::Browse;
}

// Runs the import for one path and then shows its result. The page changes just when this mask is
// the current one, and a record opened by the user is left alone.
void Importnachweisblatt::ImportAusfuehren(const QString& Pfad, bool VonAsanetwork)
{
    ImportErgebnis ergebnis;
    {
        m_tarvexImport.DisableControls();
        // The inner block ends before the result is shown, so that the new rows are loaded when
        // Locate searches for them. It also enables the controls if the import throws.
        const auto freigeben = qScopeGuard([this] {
            m_tarvexImport.EnableControls();
            m_tarvexImport.Refresh();
        });
        ergebnis = m_engine->PfadImportieren(Pfad, VonAsanetwork);
    }
    // A queued import has no result yet, and with no waiting records there is nothing to show.
    if (ergebnis.Eingereiht || ergebnis.Wartend == 0)
        return;
    const bool aktuell = m_umgebung.aktuelleMaske && m_umgebung.aktuelleMaske();
    if (aktuell && !bearbeitet()) {
        Ergebnisanzeige anzeige = Ergebnisanzeige::Keine;
        if (ergebnis.Anzeige == u"TABLE")
            anzeige = Ergebnisanzeige::Tabelle;
        else if (ergebnis.Anzeige == u"VIEW")
            anzeige = Ergebnisanzeige::Ansicht;
        else if (ergebnis.Anzeige == u"EDIT")
            anzeige = Ergebnisanzeige::Bearbeiten;
        // The view and the edit form show a single record, so the list is moved to the last
        // imported one first; Aendern below copies the row that is current then.
        if (anzeige != Ergebnisanzeige::Keine && anzeige != Ergebnisanzeige::Tabelle && ergebnis.LetzteID)
            m_tarvexImport.Locate(Feld::ID, *ergebnis.LetzteID);
        if (m_umgebung.ergebnisAnzeigen)
            m_umgebung.ergebnisAnzeigen(anzeige);
        if (anzeige == Ergebnisanzeige::Bearbeiten)
            Aendern();
    }
    if (aktuell)
        gespeichertenZeigen();
}

// Imports the configured directory first, if it is set and switched on, then the paths from the
// arguments.
bool Importnachweisblatt::Importieren(const QStringList& argumente)
{
    bool marke = false;
    if (!m_einstellungen.Dir.isEmpty() && m_einstellungen.UseDirImport == u"Y") {
        // The state is read before the polling is switched off, because the guard below has to
        // restore it.
        const bool lief = m_umgebung.pollingLaeuft && m_umgebung.pollingLaeuft();
        if (m_umgebung.pollingSetzen)
            m_umgebung.pollingSetzen(false);
        if (m_umgebung.werkzeugleisteSperren)
            m_umgebung.werkzeugleisteSperren(true);
        // If the import opened a record, Aendern has noted the polling as off, since it was
        // stopped here before. The guard replaces that with the real earlier state, which
        // pollingZurueck uses when the record is closed.
        const auto zurueck = qScopeGuard([&] {
            if (m_umgebung.werkzeugleisteSperren)
                m_umgebung.werkzeugleisteSperren(false);
            // A record opened by the import keeps the polling off until it is closed.
            if (bearbeitet())
                m_pollingVorher = lief;
            else if (m_umgebung.pollingSetzen)
                m_umgebung.pollingSetzen(lief);
        });
        ImportAusfuehren(m_einstellungen.Dir, false);
        marke = true;
    }
    for (const QString& argument : UebergabePfade(argumente)) {
        ImportAusfuehren(argument, false);
        marke = ImportMarke(argument);
    }
    gespeichertenZeigen();
    return marke;
}

void Importnachweisblatt::filterSetzen(const ImportFilter& filter)
{
    m_filter = filter;
    ImportFilterAnwenden(m_tarvexImport, m_filter);
}

// The stored filter values are kept; just their effect on the list ends.
void Importnachweisblatt::filterAus()
{
    m_tarvexImport.SetFiltered(false);
}

void Importnachweisblatt::sortieren(const Listensortierung& sortierung)
{
    m_sortierung = sortierung;
    SortierungAnwenden(m_tarvexImport, m_sortierung);
}

// The first number follows the filter of the list, the second counts the whole table, as in "12
// von 40".
QString Importnachweisblatt::zaehlzeile()
{
    db::Query alle(m_db, QStringLiteral("SELECT COUNT(*) FROM tarveximp"));
    alle.Open();
    return Zaehlzeile(m_tarvexImport.RecordCount(), alle.Fields(0).AsInteger());
}

// Ends the editing for all ways out. The copy is closed and m_angezeigt set back before
// gespeichertenZeigen is called, which does nothing while a record is open.
void Importnachweisblatt::zurTabelle()
{
    if (inBearbeitung(m_md))
        m_md.Cancel();
    m_md.Close();
    m_angezeigt = &m_tarvexImport;
    m_bearbeiteteID.reset();
    m_tarvexImport.Refresh();
    gespeichertenZeigen();
}

void Importnachweisblatt::pollingMerkenUndStoppen()
{
    // Without a function to ask, the polling counts as not running and is not started again later.
    m_pollingVorher = m_umgebung.pollingLaeuft && m_umgebung.pollingLaeuft();
    if (m_umgebung.pollingSetzen)
        m_umgebung.pollingSetzen(false);
}

void Importnachweisblatt::pollingZurueck()
{
    if (m_umgebung.pollingSetzen)
        m_umgebung.pollingSetzen(m_pollingVorher);
}

// A number is free when neither outgoing reference is set; NULL and 0 both mean not set.
bool Importnachweisblatt::freieSiegelnummer()
{
    db::Query q(m_db, QStringLiteral("SELECT COUNT(*) FROM AUSiegelNummern WHERE IFNULL(id_abgang, 0) = 0 "
                                     "AND IFNULL(id_auplaketten_abgang, 0) = 0"));
    q.Open();
    return q.Fields(0).AsInteger() > 0;
}

} // namespace im
