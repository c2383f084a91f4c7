/*
 * Runs the inspection record sheet as a switch between two data sets: m_angezeigt points to the
 * stored rows in m_auPruefung or, during entry, to the in-memory m_md. Neu leads into entry; a
 * successful Speichern or a No to the closing question leads back through neuVerwerfen. m_eingabe
 * has to be told when the shown record changes, which gespeichertenZeigen and neuBeginnen do.
 * Deleting, the closing question and the refreshes asked for by the entry rules are only noted as
 * bits in m_schwebend and run when SchwebendeAktionenAusfuehren is called.
 */
#include "records/core/Pruefnachweisblatt.h"

#include "records/core/AUPruefungDaten.h"
#include "records/core/AUPruefungFelder.h"
#include "records/core/PruefnachweisPruefung.h"
#include "records/core/Siegeljahr.h"

#include "platform/core/Clock.h"
#include "platform/core/Meldungen.h"
#include "platform/db/Catalogue.h"
#include "platform/db/Database.h"

namespace {
const QString Plakette = QStringLiteral("Plakette");

bool ja(const QString& text)
{
    return MeldungAnzeigen(text, MeldungsArt::Frage, Schaltflaeche::JaNein) == ui::Button::Ja;
}

// MD: the fields of AUPruefung without ID, in the same order.
db::TableDef neuerDatensatzDefinition()
{
    // A copy, so that the changes below leave the catalogue's own definition alone. The pointer is
    // not tested: the catalogue has to know AUPruefung.
    db::TableDef def = *db::Catalogue::Tabelle(QStringLiteral("AUPruefung"));
    def.name = QStringLiteral("MD");
    def.indexes.clear();
    // A record in entry has no ID yet; Speichern gets it from PruefnachweisEintragen.
    def.columns.removeIf([](const db::ColumnDef& c) { return c.name == Feld::ID; });
    return def;
}

void plaketteBerechnen(db::DataSet& datenmenge)
{
    const TabellenDatensatz ds(datenmenge);
    datenmenge.FieldByName(Plakette).SetValue(
        PlaketteAnzeige(ds.zahl(Feld::PlaketteJahr), ds.zahl(Feld::PlaketteGueltigMonat)));
}

bool bearbeitet(const db::DataSet& datenmenge)
{
    return datenmenge.State() == db::DataSetState::Edit || datenmenge.State() == db::DataSetState::Insert;
}
}

// Members are initialised in the order of their declaration, so m_umgebung is filled before
// m_eingabe copies from it; the parameter itself has been moved from by then. The callbacks hold
// `db` by reference and `this`, so the database must outlive the sheet.
Pruefnachweisblatt::Pruefnachweisblatt(db::Database& db, PruefnachweisblattUmgebung umgebung)
    : m_db(db)
    , m_umgebung(std::move(umgebung))
    , m_auPruefung(db, QStringLiteral("AUPruefung"))
    , m_md(db, db.NewMemoryTableName(QStringLiteral("MD")), db::Storage::Memory)
    , m_auDatensatz(m_auPruefung)
    , m_mdDatensatz(m_md)
    , m_angezeigt(&m_auPruefung)
    , m_eingabe(PruefnachweisDienste{
          m_umgebung.leitfaden4Aktiv,
          [&db](const QString& art) { return VerantwortlichePersonen(db, art, Clock::heute()); },
          [&db](const QString& schluessel) { return EuroklasseSuchen(db, schluessel); },
          ja,
          m_umgebung.fahrzeugsuche,
          [this] { vormerken(SchwebendeAktion::AnzeigeAktualisieren); },
          m_umgebung.schluesselFokussieren,
      })
{
    m_md.CreateTable(neuerDatensatzDefinition());
    for (db::Table* t : {&m_auPruefung, &m_md}) {
        t->AddCalcField(Plakette, db::FieldType::String, 10);
        t->OnCalcFields = plaketteBerechnen;
    }

    m_auPruefung.SetIndexName(QStringLiteral("Sortierung"));
    // The guard keeps a scroll in the stored rows from replacing the new record on display while
    // MD is being edited.
    m_auPruefung.AfterScroll = [this](db::DataSet&) {
        if (m_angezeigt == &m_auPruefung)
            gespeichertenZeigen();
    };
    m_auPruefung.Open();
    textHandlerSetzen(m_auPruefung);
    // m_eingabe has no record until this call and needs one before anything else, whether or not
    // Open has already caused a scroll.
    gespeichertenZeigen();
}

Pruefnachweisblatt::~Pruefnachweisblatt()
{
    m_auPruefung.Close();
    m_md.Close();
    // The memory table can only be dropped over a live connection, and it is closed first.
    if (m_db.Connected() && m_md.Exists())
        m_md.DeleteTable();
}

bool Pruefnachweisblatt::Neu()
{
    // A record already in entry is kept: a second call must not empty MD under it.
    if (bearbeitet(*m_angezeigt))
        return false;
    if (!m_umgebung.geschultesPersonalVorhanden) {
        MeldungAnzeigen(QStringLiteral("Sie haben keine verantwortliche Person oder \r\nkeinen AU-Beauftragten mit "
                                       "gültiger Schulung"),
                        MeldungsArt::Warnung, Schaltflaeche::Ok);
        return false;
    }
    // Emptying removes what an earlier entry left in MD. The handler is set after Open, as in the
    // constructor, and neuBeginnen comes last because it needs the appended record to write to.
    m_md.Close();
    m_md.EmptyTable();
    m_md.Open();
    textHandlerSetzen(m_md);
    m_angezeigt = &m_md;
    m_md.Append();
    m_eingabe.neuBeginnen(m_mdDatensatz);
    return true;
}

bool Pruefnachweisblatt::Speichern()
{
    // With nothing in entry there is nothing to store, and true lets a caller such as
    // SchliessenFragen go on.
    if (m_angezeigt != &m_md || !bearbeitet(m_md))
        return true;
    if (m_eingabe.maengelPlan().schluesselNrZu1 && m_mdDatensatz.leer(Feld::SchluesselNrZu1)) {
        MeldungAnzeigen(QStringLiteral("Bitte geben Sie die Emissionsschlüsselnummer\r\nbei 'Schl. Nr. zu 1/Feld "
                                       "14.1' ein."),
                        MeldungsArt::Warnung, Schaltflaeche::Ok);
        return false;
    }
    if (!PruefnachweisPruefen(m_mdDatensatz, m_eingabe.panelEZSichtbar(), [this](const QString& vin, const QDate& d) {
            return PruefnachweisMitSiegelVorhanden(m_db, vin, d);
        }))
        return false;

    // The new row is built from m_md, so MD may be discarded only afterwards. If storing throws,
    // neuVerwerfen is not reached and the input stays.
    const int id = PruefnachweisEintragen(m_db, m_md);
    neuVerwerfen();
    m_auPruefung.Locate(Feld::ID, id); // the new row takes its place in the shown list
    // Called directly so that the sheet leaves the MD record even if Locate causes no scroll.
    gespeichertenZeigen();
    return true;
}

bool Pruefnachweisblatt::KannLoeschen()
{
    // IsEmpty stands before the field access, so the deleted flag is read only when there is a
    // row.
    return m_angezeigt == &m_auPruefung && m_auPruefung.State() == db::DataSetState::Browse && !m_auPruefung.IsEmpty()
           && !m_auPruefung.FieldByName(Feld::PruefungGeloescht).AsBoolean();
}

void Pruefnachweisblatt::Loeschen()
{
    // KannLoeschen is not asked here or when the action runs; that check rests with the caller.
    vormerken(SchwebendeAktion::Loeschen);
}

bool Pruefnachweisblatt::SchliessenErlaubt()
{
    if (!bearbeitet(*m_angezeigt))
        return true;
    vormerken(SchwebendeAktion::SchliessenFragen);
    return false;
}

void Pruefnachweisblatt::SchwebendeAktionenAusfuehren()
{
    // The closing question comes last, so a refresh or deletion noted at the same time runs while
    // the screen is still open. An action noted during the pass runs in it only if its turn is
    // still to come; otherwise it waits for the next call.
    for (const SchwebendeAktion aktion :
         {SchwebendeAktion::AnzeigeAktualisieren, SchwebendeAktion::Loeschen, SchwebendeAktion::SchliessenFragen}) {
        if (!istVorgemerkt(aktion))
            continue;
        // With refresh and closing noted, m_schwebend is 1 + 4 = 5; clearing 1 leaves 4. Clearing
        // before the run keeps a nested call during a message box from starting the same action
        // again.
        m_schwebend &= ~int(aktion);
        switch (aktion) {
        case SchwebendeAktion::AnzeigeAktualisieren:
            m_eingabe.AnzeigeAktualisieren();
            break;
        case SchwebendeAktion::Loeschen:
            PruefnachweisLoeschen();
            break;
        case SchwebendeAktion::SchliessenFragen:
            SchliessenFragen();
            break;
        }
    }
}

void Pruefnachweisblatt::gespeichertenZeigen()
{
    m_eingabe.gespeichertenZeigen(m_auDatensatz);
}

void Pruefnachweisblatt::neuVerwerfen()
{
    // m_eingabe is not told here: Speichern calls gespeichertenZeigen next, while after a No the
    // screen closes.
    m_md.Cancel();
    m_md.Close();
    m_angezeigt = &m_auPruefung;
}

void Pruefnachweisblatt::PruefnachweisLoeschen()
{
    if (!ja(QStringLiteral("Soll das aktuelle Prüfnachweisblatt gelöscht werden?")))
        return;
    // Taken before the row is marked, because the message needs the seal as it was booked and
    // Locate needs the ID after the refresh.
    const int id = m_auPruefung.FieldByName(Feld::ID).AsInteger();
    const std::optional<int> zugeteilt = m_auDatensatz.zahl(Feld::PlaketteZugeteilt);
    const std::optional<int> siegeljahr = m_auDatensatz.zahl(Feld::PlaketteJahr);

    PruefnachweisAlsGeloeschtMarkieren(m_db, id);

    // An empty year becomes 0 and gives no message, so siegeljahr is dereferenced only when it has
    // a value. 2010 gives the message, 2009 does not.
    if (zugeteilt == 1 && siegeljahr.value_or(0) >= 2010)
        MeldungAnzeigen(QStringLiteral("Für dieses Prüfnachweisblatt wurde ein AU-Nachweissiegel ")
                            + QString::number(*siegeljahr)
                            + QStringLiteral(" verbucht.\r\n\r\nMit dem Löschen des Prüfnachweisblatt wird das "
                                             "Siegel wieder freigegeben.\r\n\r\nSollten Sie ein AU-Nachweissiegel "
                                             "verklebt haben, so tragen Sie dies bitte in der Maske 'Siegel' als "
                                             "Sonderabgang ein."),
                        MeldungsArt::Information, Schaltflaeche::Ok);
    m_auPruefung.Refresh();
    m_auPruefung.Locate(Feld::ID, id);
    gespeichertenZeigen();
    m_eingabe.AnzeigeAktualisieren();
}

void Pruefnachweisblatt::SchliessenFragen()
{
    switch (MeldungAnzeigen(QStringLiteral("Möchten Sie Ihre Eingaben speichern?"), MeldungsArt::Frage,
                            Schaltflaeche::JaNeinAbbrechen)) {
    case ui::Button::Ja:
        // A refused check leaves the screen open with the input in place. After a successful save
        // the sheet is back on the stored rows, so SchliessenErlaubt no longer finds an entry in
        // MD.
        if (Speichern())
            m_umgebung.schliessen();
        break;
    case ui::Button::Nein:
        neuVerwerfen();
        m_umgebung.schliessen();
        break;
    default:
        break;
    }
}

// PlaketteJahr reads and takes "2010/ohne" for 2010.
void Pruefnachweisblatt::textHandlerSetzen(db::DataSet& datenmenge)
{
    db::Field& jahr = datenmenge.FieldByName(Feld::PlaketteJahr);
    jahr.OnGetText = [](const db::Field& f) {
        return PlaketteJahrText(f.IsNull() ? std::nullopt : std::optional<int>(f.AsInteger()));
    };
    jahr.OnSetText = [](db::Field& f, const QString& text) {
        // Text that PlaketteJahrAusText cannot read is not dropped but passed on trimmed, as text,
        // and the field has to deal with it.
        const std::optional<int> wert = PlaketteJahrAusText(text);
        f.SetValue(wert ? QVariant(*wert) : QVariant(text.trimmed()));
    };
}
