/*
 * Runs the screen for sticker issues: stored ones are browsed in m_feinstaub, a new one is typed
 * into the memory table m_md, and m_angezeigt points to whichever is shown. Handlers on the fields
 * of MD search for the vehicle and determine the colour as values change. Closing, deleting and
 * some colour determinations are only noted and run later in SchwebendeAktionenAusfuehren.
 * Speichern checks the entry, has a seal number chosen where one is needed, stores the issue and
 * returns to the stored table.
 */
#include "records/core/Feinstaubplaketten.h"

#include "records/core/FeinstaubFelder.h"
#include "records/core/Kennzeichen.h"
#include "records/core/PlakettenfarbeErmitteln.h"
#include "records/core/TabellenDatensatz.h"
#include "records/core/Verklebesiegel.h"

#include "platform/core/Clock.h"
#include "platform/core/Meldungen.h"
#include "platform/db/Catalogue.h"
#include "platform/db/Database.h"

#include <QScopeGuard>
#include <QScopedValueRollback>

namespace {

using namespace FeinstaubFeld;

// MD: the fields of Feinstaub without ID; the key takes its last two characters only.
db::TableDef neueVergabeDefinition()
{
    // Starts from a copy of the catalogue's definition, so a column added to Feinstaub appears in
    // MD as well. ID is left out because PlakettenvergabeEintragen supplies it when the issue is
    // stored.
    db::TableDef def = *db::Catalogue::Tabelle(QStringLiteral("Feinstaub"));
    def.name = QStringLiteral("MD");
    def.indexes.clear();
    def.columns.removeIf([](const db::ColumnDef& c) { return c.name == ID; });
    for (db::ColumnDef& spalte : def.columns)
        if (spalte.name == SchluesselNrZu1)
            spalte.size = 2;
    return def;
}

bool imBearbeiten(const db::DataSet& datenmenge)
{
    return datenmenge.State() == db::DataSetState::Edit || datenmenge.State() == db::DataSetState::Insert;
}

std::optional<int> zahl(const db::DataSet& datenmenge, const QString& feld)
{
    const db::Field& f = datenmenge.FieldByName(feld);
    return f.IsNull() ? std::nullopt : std::optional<int>(f.AsInteger());
}

} // namespace

Feinstaubplaketten::Feinstaubplaketten(db::Database& db, FeinstaubplakettenUmgebung umgebung)
    : m_db(db)
    , m_umgebung(std::move(umgebung))
    , m_feinstaub(db, QStringLiteral("Feinstaub"))
    , m_md(db, db.NewMemoryTableName(QStringLiteral("MD")), db::Storage::Memory)
    , m_angezeigt(&m_feinstaub)
    , m_liste(db, m_feinstaub)
{
    // MD is created once and kept until the destructor; Neu merely empties it for each new issue.
    m_md.CreateTable(neueVergabeDefinition());
    m_md.OnNewRecord = [](db::DataSet& neu) { neu.FieldByName(Land).SetValue(Zulassung::Inland); };
    m_feinstaub.SetIndexName(QStringLiteral("ixDatum"));
    m_feinstaub.SetFilterCaseInsensitive(true);
    m_feinstaub.Open();
    m_liste.FilterZuruecksetzen();
    m_liste.AusgabejahreFuellen();
}

Feinstaubplaketten::~Feinstaubplaketten()
{
    m_feinstaub.Close();
    m_md.Close();
    // Dropping MD needs the connection, which may already be closed when the screen goes.
    if (m_db.Connected() && m_md.Exists())
        m_md.DeleteTable();
}

bool Feinstaubplaketten::bearbeitet() const
{
    // The input methods ask this first, so they do nothing while a stored issue is shown.
    return m_angezeigt == &m_md && imBearbeiten(m_md);
}

bool Feinstaubplaketten::Neu()
{
    if (bearbeitet())
        return false;
    // Asked before the form opens, so that nobody fills in an issue when there is no number left
    // to give it.
    if (m_umgebung.siegel == Siegelverwaltung::Nummern && !FreieSiegelnummerVorhanden(m_db)) {
        MeldungAnzeigen(TextKeineFreieSiegelnummer, MeldungsArt::Warnung, Schaltflaeche::Ok);
        return false;
    }
    m_md.Close();
    m_md.EmptyTable();
    m_md.Open();
    // The handlers need the opened fields, so this follows Open. It precedes Append, as does the
    // switch of m_angezeigt, so that the new record has its reactions from the start.
    mdEinrichten();
    m_hinweis.clear();
    m_schluesselAktiv = true;
    m_angezeigt = &m_md;
    m_md.Append();
    return true;
}

// The reactions of a new issue to its fields; the fields are new with every opening of MD.
void Feinstaubplaketten::mdEinrichten()
{
    m_md.FieldByName(FahrzeugKennzeichen).OnSetText = [this](db::Field& f, const QString& text) {
        const QString kennzeichen = KennzeichenNormalisieren(text).toUpper();
        // The typed value is stored before the search, because a vehicle that is found overwrites
        // it in FahrzeugUebernehmen.
        f.SetValue(kennzeichen);
        FahrzeugSuchen({kennzeichen, true, false});
    };
    m_md.FieldByName(FahrzeugIdentNr).OnSetText = [this](db::Field& f, const QString& text) {
        f.SetValue(text.toUpper());
        FahrzeugSuchen({text.toUpper(), false, false});
    };
    for (const QString& feld : {Antriebsart, Fahrzeugart, SchluesselNrZu1})
        m_md.FieldByName(feld).OnChange = [this](db::Field&) { farbeErmitteln(); };
    m_md.FieldByName(Land).OnChange = [this](db::Field&) { landGeaendert(); };
    // Unlike the three fields above, the registration date does not determine the colour at once.
    // The action is one bit in m_schwebend, so several changes lead to a single run.
    m_md.FieldByName(FahrzeugErstzulassung).OnChange = [this](db::Field&) {
        vormerken(FeinstaubAktion::FarbeErmitteln);
    };
}

bool Feinstaubplaketten::Speichern()
{
    // Runs on every way out, so the key field is active again even after a refused save.
    const auto schluesselFrei = qScopeGuard([this] { m_schluesselAktiv = true; });
    // Nothing being edited counts as saved, so callers may go on.
    if (!bearbeitet())
        return true;
    const TabellenDatensatz vergabe(m_md);
    switch (PlakettenvergabePruefen(vergabe, Clock::heute())) {
    case Vergabepruefung::DatumFehlt:
        if (m_umgebung.ausgabedatumFokussieren)
            m_umgebung.ausgabedatumFokussieren();
        return false;
    case Vergabepruefung::Abbruch:
        return false;
    case Vergabepruefung::Speichern:
        break;
    }
    // A missing colour counts as no sticker, for which no seal number is asked.
    const int farbe = vergabe.zahl(Feinstaubplakette).value_or(Plakettenfarbe::Keine);
    std::optional<int> siegelnummer;
    if (farbe != Plakettenfarbe::Keine && m_umgebung.siegel == Siegelverwaltung::Nummern) {
        // The number is chosen by journal type, "F3" for yellow. Without a choice nothing has been
        // written yet and the issue stays open for editing.
        siegelnummer = m_umgebung.siegelnummerWaehlen(FeinstaubTyp(farbe));
        if (!siegelnummer)
            return false;
    }
    // No id means the issue was not stored. MD is kept in that case, so the user can save again
    // with another number.
    const std::optional<int> id = PlakettenvergabeEintragen(m_db, m_md, m_umgebung.siegel, siegelnummer);
    if (!id) {
        MeldungAnzeigen(TextSiegelnummerVergeben, MeldungsArt::Warnung, Schaltflaeche::Ok);
        return false;
    }
    // The issue is in Feinstaub by now, so the copy in MD can go. The refresh has to come before
    // Locate for the new row to be found.
    neuVerwerfen();
    m_feinstaub.Refresh();
    m_feinstaub.Locate(ID, *id);
    return true;
}

void Feinstaubplaketten::Abbrechen()
{
    if (m_angezeigt == &m_md)
        neuVerwerfen();
}

// Ends the entry in MD, both after a successful save and when it is discarded. Hint and key field
// return to their initial state, so nothing of the entry carries over to the stored issue shown
// next.
void Feinstaubplaketten::neuVerwerfen()
{
    m_md.Cancel();
    m_md.Close();
    m_angezeigt = &m_feinstaub;
    m_hinweis.clear();
    m_schluesselAktiv = true;
}

bool Feinstaubplaketten::KannLoeschen()
{
    if (m_angezeigt != &m_feinstaub)
        return false;
    if (!m_feinstaub.Active())
        m_feinstaub.Open();
    // The order matters: Geloescht is read only once there is a row. An issue already marked as
    // deleted cannot be deleted again.
    return m_feinstaub.State() == db::DataSetState::Browse && m_feinstaub.RecordCount() > 0
           && !m_feinstaub.FieldByName(Geloescht).AsBoolean();
}

void Feinstaubplaketten::Loeschen()
{
    // KannLoeschen is asked when the action runs, not here, because the screen may have changed in
    // between.
    vormerken(FeinstaubAktion::Loeschen);
}

bool Feinstaubplaketten::SchliessenErlaubt()
{
    if (!bearbeitet())
        return true;
    // Closing is refused for now. The question follows with the pending actions, and
    // SchliessenFragen then calls the schliessen callback itself after Yes or No.
    vormerken(FeinstaubAktion::SchliessenFragen);
    return false;
}

void Feinstaubplaketten::SchwebendeAktionenAusfuehren()
{
    // The order is fixed here, whatever order the actions were noted in. Closing comes first,
    // since the others make no sense once the screen closes.
    for (const FeinstaubAktion aktion :
         {FeinstaubAktion::SchliessenFragen, FeinstaubAktion::FarbeErmitteln, FeinstaubAktion::Loeschen}) {
        if (!istVorgemerkt(aktion))
            continue;
        // Cleared before the action runs, so that a nested call during a message does not run it
        // twice and an action noted anew meanwhile is not lost.
        m_schwebend &= ~int(aktion);
        switch (aktion) {
        case FeinstaubAktion::SchliessenFragen:
            // True means the screen was told to close, so the remaining actions are not run. After
            // a cancelled question they still are.
            if (SchliessenFragen())
                return;
            break;
        case FeinstaubAktion::FarbeErmitteln:
            farbeErmitteln();
            break;
        case FeinstaubAktion::Loeschen:
            if (KannLoeschen())
                PlakettenvergabeLoeschen();
            break;
        }
    }
}

void Feinstaubplaketten::AntriebsartGewaehlt(int wert)
{
    if (!bearbeitet())
        return;
    // An electric vehicle needs no key: the field is locked and emptied, and the colour is green.
    m_schluesselAktiv = wert != Antrieb::Elektro;
    if (wert == Antrieb::Elektro) {
        // The key is cleared first, because its change handler determines the colour as well;
        // green set afterwards is what remains.
        m_md.FieldByName(SchluesselNrZu1).Clear();
        FarbeGewaehlt(Plakettenfarbe::Gruen);
    }
}

void Feinstaubplaketten::FarbeGewaehlt(int wert)
{
    // Writes only a different value, so choosing the colour already stored changes nothing. A null
    // colour differs from every value.
    if (bearbeitet() && zahl(m_md, Feinstaubplakette) != wert)
        m_md.FieldByName(Feinstaubplakette).SetValue(wert);
}

void Feinstaubplaketten::SchluesselGetippt(const QString& text)
{
    if (bearbeitet())
        m_md.FieldByName(SchluesselNrZu1).SetValue(text.toUpper());
}

void Feinstaubplaketten::farbeErmitteln()
{
    if (!bearbeitet())
        return;
    const TabellenDatensatz vergabe(m_md);
    const Farbermittlung ergebnis = PlakettenfarbeErmitteln(
        m_db, {vergabe.zahl(Antriebsart), vergabe.zahl(Fahrzeugart), vergabe.zahl(Land),
               vergabe.text(SchluesselNrZu1), vergabe.datum(FahrzeugErstzulassung)});
    // The hint is replaced on each run, so an outdated one does not linger.
    m_hinweis = ergebnis.hinweis;
    // Without a result the colour in the record stays as it is, including one the user has chosen.
    if (ergebnis.farbe && zahl(m_md, Feinstaubplakette) != ergebnis.farbe)
        m_md.FieldByName(Feinstaubplakette).SetValue(*ergebnis.farbe);
    if (ergebnis.statuszeileZuruecksetzen && m_umgebung.statuszeileZuruecksetzen)
        m_umgebung.statuszeileZuruecksetzen();
}

// Abroad only "Diesel" is offered: a diesel drive type chosen for a domestic vehicle is chosen again.
void Feinstaubplaketten::landGeaendert()
{
    if (!bearbeitet() || zahl(m_md, Land).value_or(Zulassung::Inland) == Zulassung::Inland)
        return;
    const std::optional<int> antrieb = zahl(m_md, Antriebsart);
    // 0 is no drive type, so the user has to choose again. The change handler of Antriebsart then
    // determines the colour anew.
    if (antrieb == Antrieb::DieselOhnePartikelfilter || antrieb == Antrieb::DieselMitPartikelfilter)
        m_md.FieldByName(Antriebsart).SetValue(0);
}

void Feinstaubplaketten::FahrzeugSuchen(const Fahrzeugsuche& suche)
{
    // While a found vehicle is being taken over, m_uebernahme blocks further searches; otherwise
    // writing its plate or ident number could start the next search from within the first.
    if (m_uebernahme || suche.text.isEmpty() || !m_umgebung.fahrzeugsuche)
        return;
    // Motorcycles get no particulate sticker, so their records are not offered.
    Fahrzeugsuche ohneKraftraeder = suche;
    ohneKraftraeder.zusatz = Zusatzbedingung::OhneKraftraeder;
    if (const std::optional<QVariantHash> pruefung = m_umgebung.fahrzeugsuche(ohneKraftraeder))
        FahrzeugUebernehmen(*pruefung);
}

void Feinstaubplaketten::FahrzeugAuswaehlen(const QString& text, bool nachKennzeichen)
{
    // The third value is true for this explicit selection, whereas typing a plate or ident number
    // passes false.
    if (bearbeitet())
        FahrzeugSuchen({text, nachKennzeichen, true});
}

void Feinstaubplaketten::FahrzeugUebernehmen(const QVariantHash& pruefung)
{
    // Reset automatically when the method ends, so later input searches again.
    const QScopedValueRollback laeuft(m_uebernahme, true);
    if (!imBearbeiten(m_md))
        m_md.Edit();
    m_md.FieldByName(FahrzeugKennzeichen).SetValue(pruefung.value(QStringLiteral("FahrzeugKennzeichen")));
    m_md.FieldByName(FahrzeugIdentNr).SetValue(pruefung.value(QStringLiteral("FahrzeugIdentNr")));
    const QString schluessel = pruefung.value(QStringLiteral("SchluesselNrZu1")).toString();
    // "0125" and "**25" both become "25", as MD keeps just the last two characters. A key of any
    // other length leaves the field untouched.
    if (schluessel.size() == 4)
        m_md.FieldByName(SchluesselNrZu1).SetValue(schluessel.right(2));
    // Only Otto can be derived. The diesel texts do not say whether there is a particulate filter,
    // so that choice stays with the user.
    if (pruefung.value(QStringLiteral("FahrzeugArt")).toString().startsWith(QStringLiteral("Otto"), Qt::CaseInsensitive))
        m_md.FieldByName(Antriebsart).SetValue(Antrieb::Otto);
}

void Feinstaubplaketten::PlakettenvergabeLoeschen()
{
    if (MeldungAnzeigen(QStringLiteral("Soll die aktuelle Plakettenvergabe\r\ngelöscht werden?"), MeldungsArt::Frage,
                        Schaltflaeche::JaNein)
        != ui::Button::Ja)
        return;
    // The ID is kept across the refresh. The row is only marked as deleted and stays in the table,
    // so it can be made current again.
    const int id = m_feinstaub.FieldByName(ID).AsInteger();
    PlakettenvergabeAlsGeloeschtMarkieren(m_db, id);
    m_feinstaub.Refresh();
    m_feinstaub.Locate(ID, id);
}

bool Feinstaubplaketten::SchliessenFragen()
{
    switch (MeldungAnzeigen(QStringLiteral("Möchten Sie Ihre Eingaben speichern?"), MeldungsArt::Frage,
                            Schaltflaeche::JaNeinAbbrechen)) {
    case ui::Button::Ja:
        // A refused save keeps the screen open with the input intact.
        if (!Speichern())
            return false;
        break;
    case ui::Button::Nein:
        neuVerwerfen();
        break;
    // Cancel and any other answer leave both the input and the screen as they are.
    default:
        return false;
    }
    if (m_umgebung.schliessen)
        m_umgebung.schliessen();
    return true;
}

FeinstaubAnzeige Feinstaubplaketten::anzeige() const
{
    FeinstaubAnzeige a;
    const db::DataSet& daten = *m_angezeigt;
    // A closed table has no values to read, so it shows as domestic, undeleted and without a
    // marked colour.
    const bool offen = daten.Active();
    const bool geloescht = offen && daten.FieldByName(Geloescht).AsBoolean();
    a.ueberschrift = geloescht ? QStringLiteral("Feinstaubplaketten (gelöscht)") : QStringLiteral("Feinstaubplaketten");
    a.ausland = offen && zahl(daten, Land).value_or(Zulassung::Inland) != Zulassung::Inland;
    a.schluesselAktiv = m_schluesselAktiv;
    const std::optional<int> farbe = offen ? zahl(daten, Feinstaubplakette) : std::nullopt;
    // -1 marks no colour at all, while 0 marks the choice "keine".
    if (farbe && *farbe != Plakettenfarbe::NichtErmittelt)
        a.markierteFarbe = farbe;
    a.hinweis = m_hinweis;
    return a;
}
