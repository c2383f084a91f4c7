/*
 * Holds the state behind the entry form for an imported inspection record and keeps dependent
 * fields consistent while it is edited. One of three methods first binds a record for viewing,
 * editing or new entry; only a pointer to it is kept, so the record must outlive its use here.
 * User input is written to the record, and a central reaction method then derives further fields,
 * whose writes can trigger reactions of their own. Comparing before writing and a guard flag stop
 * these chains from circling, and some refreshes wait for idle time. A record opened for viewing
 * is not written to.
 */
#include "import/core/ImportEingabe.h"

#include "records/core/AUPruefungFelder.h"
#include "records/core/Fahrzeugarten.h"
#include "records/core/Kennzeichen.h"
#include "records/core/Maengelfelder.h"
#include "records/core/Siegeljahr.h"

#include "platform/core/Clock.h"

#include <QScopedValueRollback>

#include <utility>

namespace im {
namespace {

// Inspections from this day on use the seal rules; earlier ones use the Plakette rules, except for
// motorcycles.
const QDate Siegelzeit(2010, 1, 1);
const QString Waehlen = QStringLiteral("wählen");

// Empty text is stored as null, so that gleich does not take a cleared field and a field never
// filled for different values.
QVariant textWert(const QString& text)
{
    return text.isEmpty() ? QVariant() : QVariant(text);
}

bool istAbgasfeld(const QString& feld)
{
    for (const Mangelfeld& m : Maengelfelder())
        if (m.feld == feld)
            return m.gruppe == Maengelgruppe::FunktionspruefungAbgas;
    return false;
}

// Null equals only null, so an empty field and a 0 differ. Other values are compared as text,
// which makes the number 1 and the text "1" equal.
bool gleich(const QVariant& a, const QVariant& b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull();
    return a.toString() == b.toString();
}

} // namespace

// The two diesel texts with an open weight class get their code here, so the defects can be
// displayed before the user has chosen the weight.
int MaskeVonFahrzeugart(const QString& fahrzeugArt)
{
    if (fahrzeugArt == FahrzeugartOffen::Diesel)
        return Fahrzeugtypcode::Diesel;
    if (fahrzeugArt == FahrzeugartOffen::DieselOBD)
        return Fahrzeugtypcode::DieselOBD;
    return FahrzeugartCode(fahrzeugArt);
}

// Takes the general display plan and corrects its exhaust group for OBD vehicles; other masks get
// the general plan unchanged.
ImportMaengelPlan ImportMaengelAnzeigen(int maske, const QDate& referenz, const Datensatz& datensatz)
{
    ImportMaengelPlan plan;
    static_cast<MaengelAnzeigePlan&>(plan) = MaengelAnzeigen(maske, referenz, datensatz);
    if ((maske & Fahrzeugtypcode::OBD) == 0)
        return plan;

    bool abgasBox = false;
    bool abgasAngehakt = false;
    const auto& felder = Maengelfelder();
    // The index links a field to its box, so plan.box must keep the order of Maengelfelder(). The
    // exhaust group is shown only if at least one of its boxes is.
    for (std::size_t i = 0; i < felder.size(); ++i) {
        if (felder[i].gruppe != Maengelgruppe::FunktionspruefungAbgas || !plan.box[i])
            continue;
        abgasBox = true;
        abgasAngehakt |= datensatz.zahl(felder[i].feld) == 1;
    }
    plan.gruppeAbgas = abgasBox;
    // First registered from 2006: the exhaust is measured only after a failed readiness check.
    if (datensatz.zahl(Feld::Mangel10) == 1 && datensatz.zahl(Feld::Mangel02).value_or(0) == 0 && !abgasAngehakt) {
        // Reached with Mangel10 at 1, Mangel02 empty or 0 and no visible exhaust box ticked. A
        // ticked exhaust defect therefore keeps the group open and its values intact.
        plan.gruppeAbgas = false;
        plan.abgasNullen = true;
    }
    return plan;
}

ImportEingabe::ImportEingabe(ImportEingabeDienste dienste)
    : m_dienste(std::move(dienste))
    , m_reagierend(*this)
{
}

void ImportEingabe::gespeichertenZeigen(Datensatz& datensatz)
{
    m_basis = &datensatz;
    // Must be cleared before the calls below: SiegelModusSetzen, ErgebnisAbgleichen and
    // AnzeigeAktualisieren write to the record while it is editable and otherwise only work out
    // what to show.
    m_bearbeitbar = false;
    m_gewichtWaehlen = false;
    m_fokus = ImportFokus::Keiner;
    m_fahrzeugartText = datensatz.text(Feld::FahrzeugArt);
    m_fahrzeugartAuswahl = m_dienste.fahrzeugarten;
    m_fahrzeugartAktiviert = true;
    m_siegelAntwort = datensatz.zahl(Feld::PlaketteZugeteilt);
    m_monatGesperrt = false;
    SiegelModusSetzen();
    ErgebnisAbgleichen(std::nullopt, false);
    AnzeigeAktualisieren();
    m_personText = datensatz.text(Feld::Person);
    m_panelEZWert = datensatz.zahl(Feld::Mangel10);
    panelEZSetzen(false);
    m_pruefziffer = PruefzifferAnzeigen(datensatz.text(Feld::FahrzeugIdentNr));
}

void ImportEingabe::bearbeitenBeginnen(Datensatz& datensatz)
{
    m_basis = &datensatz;
    const QString art = datensatz.text(Feld::FahrzeugArt);
    m_fahrzeugartText = art;
    // Remembered for the whole edit: when only the weight class is open, choosing it must not
    // discard the defects already in the record.
    m_gewichtWaehlen = art.contains(Waehlen);

    // Loads the list without touching the record. It needs m_fahrzeugartText, which is why that is
    // set first.
    PersonalLaden(false);
    const QString person = datensatz.text(Feld::Person).trimmed();
    // A stored tester who is not in the list is added, so the name can still be selected.
    if (!art.isEmpty() && !person.isEmpty() && !m_personen.contains(person, Qt::CaseInsensitive))
        m_personen << person;
    if (datensatz.leer(Feld::Person) && m_personen.size() == 1)
        datensatz.setzen(Feld::Person, m_personen.front());

    m_bearbeitbar = true;
    // With the weight open, only the two matching classes are offered. A type text longer than
    // five characters counts as known and locks the choice, and anything shorter leaves the full
    // list open.
    if (IstGewichtOffen(art)) {
        const QString zusatz = art == FahrzeugartOffen::DieselOBD ? QStringLiteral(" mit OBD") : QString();
        m_fahrzeugartAuswahl = {QStringLiteral("Diesel bis 3,5 t. zul.ges.Gew.") + zusatz,
                                QStringLiteral("Diesel über 3,5 t. zul.ges.Gew.") + zusatz};
        m_fahrzeugartAktiviert = true;
        m_fokus = ImportFokus::Fahrzeugart;
    } else if (art.size() > 5) {
        m_fahrzeugartAuswahl = m_dienste.fahrzeugarten;
        m_fahrzeugartAktiviert = false;
        m_fokus = ImportFokus::Kennzeichen;
    } else {
        m_fahrzeugartAuswahl = m_dienste.fahrzeugarten;
        m_fahrzeugartAktiviert = true;
        m_fokus = ImportFokus::Fahrzeugart;
    }

    m_personText = datensatz.text(Feld::Person);
    m_siegelAntwort = datensatz.zahl(Feld::PlaketteZugeteilt);
    m_monatGesperrt = true;
    m_panelEZWert = datensatz.zahl(Feld::Mangel10);
    panelEZSetzen(false);
    // Mode and result are only computed here. SiegelModusSetzen and ErgebnisAbgleichen would write
    // to the record now that it is editable, changing an imported result merely by opening it.
    m_siegelModus = siegelModusFuer(referenzdatum());
    m_ergebnis = Ergebnisboxen::aus(*m_basis);
    m_pruefziffer = PruefzifferAnzeigen(datensatz.text(Feld::FahrzeugIdentNr));
    AnzeigeAktualisieren();
    vormerken(false, true);
}

void ImportEingabe::neuBeginnen(Datensatz& datensatz)
{
    m_basis = &datensatz;
    m_bearbeitbar = true;
    m_gewichtWaehlen = false;
    m_personen.clear();
    m_pruefziffer = {};
    m_fahrzeugartText.clear();
    m_fahrzeugartAuswahl = m_dienste.fahrzeugarten;
    m_fahrzeugartAktiviert = true;
    m_fokus = ImportFokus::Fahrzeugart;
    m_monatGesperrt = true;
    datensatz.setzen(Feld::Mangel01, 0);
    m_siegelAntwort = datensatz.zahl(Feld::PlaketteZugeteilt);
    // Runs the reaction to a type change on the new record to fill in its starting values.
    // m_bearbeitbar must already be true, or the steps that depend on it would write nothing.
    reagieren(Feld::FahrzeugArt);
    m_personText = datensatz.text(Feld::Person);
    m_panelEZWert = datensatz.zahl(Feld::Mangel10);
    m_ergebnis = Ergebnisboxen::aus(*m_basis);
    AnzeigeAktualisieren();
}

void ImportEingabe::fahrzeugartGewaehlt(const QString& text)
{
    if (!m_bearbeitbar)
        return;
    // The defect display follows the choice at once.
    m_fahrzeugartText = text;
    // Not done when only the weight is being chosen; MaengelLeeren checks the same flag, so the
    // imported defects survive.
    if (!m_gewichtWaehlen) {
        schreiben(Feld::MangelFunktion, QVariant());
        schreiben(Feld::Mangel10, QVariant());
        schreiben(Feld::MangelSicht, 1);
    }
    schreiben(Feld::FahrzeugArt, textWert(text));
    AnzeigeAktualisieren();
}

void ImportEingabe::personGewaehlt(const QString& text)
{
    m_personText = text;
    // The displayed name changes in any case, the record only while editing and only for a
    // different name.
    if (m_bearbeitbar && text != m_basis->text(Feld::Person))
        schreiben(Feld::Person, textWert(text));
}

void ImportEingabe::ergebnisGeklickt(Ergebnisbox box, bool jetztAngehakt)
{
    if (!m_bearbeitbar)
        return;
    ErgebnisAbgleichen(box, jetztAngehakt);
    AnzeigeAktualisieren();
}

// The list of years is filled after the write, because SiegeljahreFuellen depends on the answer
// that the reaction has just stored in m_siegelAntwort.
void ImportEingabe::siegelGeklickt(int wert)
{
    if (!m_bearbeitbar)
        return;
    schreiben(Feld::PlaketteZugeteilt, wert);
    SiegeljahreFuellen();
}

void ImportEingabe::erstzulassungGeklickt(int wert)
{
    if (!m_bearbeitbar)
        return;
    m_panelEZWert = wert;
    schreiben(Feld::Mangel10, wert);
}

void ImportEingabe::mangelGeklickt(const QString& feld, bool angehakt)
{
    if (m_bearbeitbar)
        schreiben(feld, MangelBoxWert(feld, angehakt));
}

void ImportEingabe::nichtPruefbarGeklickt(bool angehakt)
{
    if (m_bearbeitbar)
        schreiben(Feld::NichtPruefbarOBD, angehakt ? 1 : 0);
}

void ImportEingabe::datumEingegeben(const std::optional<QDate>& datum)
{
    if (m_bearbeitbar)
        schreiben(Feld::PruefungDatum, datum ? QVariant(*datum) : QVariant());
}

// Returns false only when the key number lookup triggered by this input was rejected. Input that
// is ignored because the record is not editable counts as accepted.
bool ImportEingabe::textEingegeben(const QString& feld, const QString& text)
{
    if (!m_bearbeitbar)
        return true;
    QString eingabe = Grossgeschrieben(feld) ? text.toUpper() : text;
    if (feld == Feld::FahrzeugKennzeichen)
        eingabe = KennzeichenNormalisieren(eingabe);
    // The flag is reset first because reagieren only ever sets it. Unchanged text is not written,
    // so leaving the key field again does not repeat the lookup and its question.
    m_schluesselAbgelehnt = false;
    if (!gleich(m_basis->wert(feld), textWert(eingabe)))
        schreiben(feld, textWert(eingabe));
    return !m_schluesselAbgelehnt;
}

void ImportEingabe::siegeljahrEingegeben(const QString& text)
{
    if (!m_bearbeitbar)
        return;
    // Text that gives no year empties the field. A year entered here stands until SiegeljahrSetzen
    // next runs, for example after a new inspection date.
    const std::optional<int> jahr = PlaketteJahrAusText(text);
    schreibenWennAnders(Feld::PlaketteJahr, jahr ? QVariant(*jahr) : QVariant());
}

void ImportEingabe::monatEingegeben(std::optional<int> monat)
{
    if (m_bearbeitbar)
        schreibenWennAnders(Feld::PlaketteGueltigMonat, monat ? QVariant(*monat) : QVariant());
}

// Updates the check digit display only; the record changes when the text arrives through
// textEingegeben.
void ImportEingabe::vinEditorGeaendert(const QString& text)
{
    m_pruefziffer = PruefzifferAnzeigen(text);
}

// Rebuilds heading and defect plan from the record and, while editing, resets defects that the
// plan no longer allows. Those writes react in turn and can request another refresh, which then
// finds nothing left to change.
void ImportEingabe::AnzeigeAktualisieren()
{
    m_kopfzeile = m_basis->wert(Feld::PruefungGeloescht).toBool()
                      ? QStringLiteral("Importiertes AU-Prüfnachweisblatt (gelöscht)")
                      : QStringLiteral("Importiertes AU-Prüfnachweisblatt");
    const QString art = m_bearbeitbar ? m_fahrzeugartText : m_basis->text(Feld::FahrzeugArt);
    m_plan = ImportMaengelAnzeigen(MaskeVonFahrzeugart(art), referenzdatum(), *m_basis);
    if (!m_bearbeitbar)
        return;
    if (m_plan.bauteileNullen && m_basis->zahl(Feld::MangelSichtBauteile).value_or(0) != 0)
        schreiben(Feld::MangelSichtBauteile, 0);
    // Unlike the field above, an empty exhaust field is also set to 0 here, because gleich tells
    // null from 0.
    if (m_plan.abgasNullen)
        for (const Mangelfeld& m : Maengelfelder())
            if (m.gruppe == Maengelgruppe::FunktionspruefungAbgas)
                schreibenWennAnders(m.feld, 0);
}

void ImportEingabe::Leerlauf()
{
    // The flags are taken and cleared before the work starts, since the work can request another
    // idle run; clearing them afterwards would lose that request.
    const bool anzeige = std::exchange(m_anzeigeVorgemerkt, false);
    const bool jahre = std::exchange(m_jahreVorgemerkt, false);
    if (!m_basis)
        return;
    if (anzeige)
        AnzeigeAktualisieren();
    if (jahre)
        SiegeljahreFuellen();
}

QString ImportEingabe::siegelBeschriftung() const
{
    return m_siegelModus ? QStringLiteral("Siegel verklebt:") : QStringLiteral("Plakette zugeteilt:");
}

QString ImportEingabe::jahrBeschriftung() const
{
    return m_siegelModus ? QStringLiteral("Siegeljahr:") : QStringLiteral("gültig bis:");
}

bool ImportEingabe::jahrEditorSichtbar() const
{
    // In seal mode the editor appears only for a date before 2010, which means a motorcycle, as
    // other vehicles are not in seal mode then.
    return !m_siegelModus || referenzdatum() < Siegelzeit;
}

QString ImportEingabe::jahrText() const
{
    if (!m_basis)
        return {};
    const std::optional<int> jahr = m_basis->zahl(Feld::PlaketteJahr);
    if (m_siegelModus || m_basis->zahl(Feld::PruefungJahr).value_or(0) >= Siegelzeit.year())
        return PlaketteJahrText(jahr);
    return jahr ? QString::number(*jahr) : QString();
}

void ImportEingabe::schreiben(const QString& feld, const QVariant& wert)
{
    // The value must be stored first, because reagieren reads it back from the record.
    m_basis->setzen(feld, wert);
    reagieren(feld);
}

// Skipping equal values stops the chain of reactions; fields that depend on each other would
// otherwise keep triggering one another.
void ImportEingabe::schreibenWennAnders(const QString& feld, const QVariant& wert)
{
    if (!gleich(m_basis->wert(feld), wert))
        schreiben(feld, wert);
}

void ImportEingabe::vormerken(bool anzeige, bool jahre)
{
    // Requests add up, so several changes before the next idle moment lead to a single refresh.
    // Without a callback the flags simply wait until Leerlauf is called.
    m_anzeigeVorgemerkt |= anzeige;
    m_jahreVorgemerkt |= jahre;
    if (m_dienste.leerlaufVormerken)
        m_dienste.leerlaufVormerken();
}

// Derives the dependent fields after a write. Within a branch the order matters: the type text
// comes before the tester list and the seal mode, which read it, and the mode comes before the
// year, which is calculated differently in each mode.
void ImportEingabe::reagieren(const QString& feld)
{
    if (feld == Feld::FahrzeugArt) {
        m_fahrzeugartText = m_basis->text(feld);
        PersonalLaden(true);
        panelEZSetzen(true);
        MaengelLeeren();
        SiegelModusSetzen();
        const int code = FahrzeugartCode(m_fahrzeugartText);
        // Types whose code allows the answer start at 0; for the others the field is emptied, so
        // that null means not applicable.
        schreibenWennAnders(Feld::NichtPruefbarOBD,
                            (code & Fahrzeugtypcode::NichtPruefbarOBDMoeglich) != 0 ? QVariant(0) : QVariant());
        SiegeljahrSetzen();
    } else if (feld == Feld::PruefungDatum) {
        // 15.03.2009 gives year 2009 and month 3, and a removed date empties both. From 2010 on
        // the visual inspection is also set to 1.
        const std::optional<QDate> datum = m_basis->datum(feld);
        schreibenWennAnders(Feld::PruefungJahr, datum ? QVariant(datum->year()) : QVariant());
        schreibenWennAnders(Feld::PruefungMonat, datum ? QVariant(datum->month()) : QVariant());
        if (datum && datum->year() >= Siegelzeit.year())
            schreibenWennAnders(Feld::MangelSicht, 1);
        SiegelModusSetzen();
        SiegeljahrSetzen();
        AnzeigeAktualisieren();
    } else if (feld == Feld::NichtPruefbarOBD) {
        if (m_basis->zahl(feld).value_or(0) == 0)
            schreibenWennAnders(Feld::MangelSichtKontrolleuchte, QVariant());
        AnzeigeAktualisieren();
    } else if (feld == Feld::PruefungBestanden) {
        // In seal mode the result decides about the seal: passed gives 1, failed gives an empty
        // answer rather than 0. The two differ, as 0 also stops the list of years from being
        // refilled.
        if (m_siegelModus)
            schreibenWennAnders(Feld::PlaketteZugeteilt,
                                m_basis->zahl(feld).value_or(0) != 0 ? QVariant(1) : QVariant());
        ErgebnisAbgleichen(std::nullopt, false);
    } else if (feld == Feld::SchluesselNrZu1) {
        // Looked up only if the current plan has the key number switched on. The rejection reaches
        // textEingegeben through the flag, as reagieren returns nothing.
        if (m_plan.schluesselNrZu1 && !EmissionsklasseErmitteln())
            m_schluesselAbgelehnt = true;
    } else if (feld == Feld::Mangel10) {
        m_panelEZWert = m_basis->zahl(feld);
        AnzeigeAktualisieren();
    } else if (feld == Feld::PlaketteZugeteilt) {
        m_siegelAntwort = m_basis->zahl(feld);
        if (m_siegelAntwort == 1) {
            // From here the month can be edited. Only starting another edit or a new record locks
            // it again.
            m_monatGesperrt = false;
            SiegeljahrSetzen();
        } else if (m_siegelAntwort == 0) {
            schreibenWennAnders(Feld::PlaketteJahr, QVariant());
            schreibenWennAnders(Feld::PlaketteGueltigMonat, QVariant());
        }
        vormerken(false, true);
    } else if (feld == Feld::FahrzeugIdentNr) {
        m_pruefziffer = PruefzifferAnzeigen(m_basis->text(feld));
    } else if (IstMangelfeld(feld)) {
        // Left for idle time because AnzeigeAktualisieren writes the exhaust fields itself;
        // calling it here would nest it inside its own loop.
        if (istAbgasfeld(feld))
            vormerken(true, false);
        ErgebnisAbgleichen(std::nullopt, false);
        if (feld == Feld::Mangel02)
            AnzeigeAktualisieren();
    }
}

// Brings result, repair mark and defects into line. With a box the user's click decides, without
// one the defects in the record do.
void ImportEingabe::ErgebnisAbgleichen(std::optional<Ergebnisbox> box, bool angehakt)
{
    // The writes below lead back here through reagieren. Without the guard, ticking "passed" on a
    // record with defects would be turned into "failed" halfway through.
    if (m_abgleich)
        return;
    const QScopedValueRollback laeuft(m_abgleich, true);

    if (box) {
        // Ticking "passed after repair" gives Mangel01 1 and PruefungBestanden 1, "failed" gives 0
        // and 0. Unticking a box writes nothing, and the boxes are read from the record again
        // below.
        if (angehakt) {
            schreiben(Feld::Mangel01, *box == Ergebnisbox::NachReparaturBestanden ? 1 : 0);
            schreiben(Feld::PruefungBestanden, *box == Ergebnisbox::NichtBestanden ? 0 : 1);
            if (m_siegelModus)
                schreibenWennAnders(Feld::PlaketteZugeteilt, m_basis->zahl(Feld::PruefungBestanden).value_or(0) != 0
                                                                 ? QVariant(1)
                                                                 : QVariant());
        }
    } else if (m_bearbeitbar) {
        if (MangelVorhanden(*m_basis)) {
            // With a defect present, "passed" with Mangel01 at 0 becomes "failed", while "passed"
            // with Mangel01 at 1 stands, since the defect was repaired.
            if (m_basis->zahl(Feld::PruefungBestanden) == 1 && m_basis->zahl(Feld::Mangel01) == 0) {
                schreiben(Feld::PruefungBestanden, 0);
                if (m_siegelModus)
                    schreibenWennAnders(Feld::PlaketteZugeteilt, QVariant());
            }
        } else {
            schreibenWennAnders(Feld::PruefungBestanden, 1);
            schreibenWennAnders(Feld::Mangel01, 0);
            // Needed here as well: if PruefungBestanden was already 1, nothing was written and its
            // reaction did not set the seal.
            if (m_siegelModus)
                schreibenWennAnders(Feld::PlaketteZugeteilt, 1);
        }
    }

    m_ergebnis = Ergebnisboxen::aus(*m_basis);
    if (m_bearbeitbar)
        SiegeljahrSetzen();
    SiegeljahreFuellen();
}

// Fetches the testers for the current type. With uebernehmen and an editable record, the record's
// tester is adjusted too.
void ImportEingabe::PersonalLaden(bool uebernehmen)
{
    m_personen.clear();
    if (m_fahrzeugartText.isEmpty())
        return;
    m_personen = m_dienste.personalLaden(m_fahrzeugartText);
    // With no tester or several, the choice is open, so the previous name is removed instead of
    // being carried over to the new type.
    if (m_personen.size() != 1) {
        // The emptied choice empties the person.
        m_personText.clear();
        if (m_bearbeitbar && uebernehmen)
            schreibenWennAnders(Feld::Person, QVariant());
    } else if (uebernehmen && m_bearbeitbar && m_basis->leer(Feld::Person)) {
        // A single tester is entered only where the record names none; a stored name is not
        // overwritten.
        schreiben(Feld::Person, m_personen.front());
        m_personText = m_personen.front();
    }
}

// The defects are emptied past the reactions; only the visual inspection's reset reacts.
void ImportEingabe::MaengelLeeren()
{
    if (m_gewichtWaehlen)
        return;
    // Going through schreiben would run ErgebnisAbgleichen after each field and judge a
    // half-emptied record.
    for (const Mangelfeld& m : Maengelfelder())
        m_basis->setzen(m.feld, QVariant());
    schreiben(Feld::MangelSicht, 1);
}

bool ImportEingabe::siegelModusFuer(const QDate& referenz) const
{
    // A motorcycle inspected in 2008 is in seal mode, a car inspected on 31.12.2009 is not, and
    // from 01.01.2010 every type is.
    const bool kraftrad = (FahrzeugartCode(m_fahrzeugartText) & Fahrzeugtypcode::Krad) != 0;
    return kraftrad || referenz >= Siegelzeit;
}

void ImportEingabe::SiegelModusSetzen()
{
    const QDate referenz = referenzdatum();
    m_siegelModus = siegelModusFuer(referenz);
    if (m_bearbeitbar) {
        if (!m_siegelModus)
            schreibenWennAnders(Feld::PlaketteGueltigMonat, 1);
        else if (referenz < Siegelzeit)
            schreibenWennAnders(Feld::PlaketteGueltigMonat, 0);
    }
    SiegeljahreFuellen();
}

// Derives year and month of the seal or Plakette. Both are emptied while date or type is missing,
// the weight is open or nothing was granted.
void ImportEingabe::SiegeljahrSetzen()
{
    const std::optional<QDate> datum = m_basis->datum(Feld::PruefungDatum);
    const QString art = m_basis->text(Feld::FahrzeugArt);
    if (!datum || art.isEmpty() || IstGewichtOffen(art) || m_basis->zahl(Feld::PlaketteZugeteilt).value_or(0) == 0) {
        schreibenWennAnders(Feld::PlaketteJahr, QVariant());
        schreibenWennAnders(Feld::PlaketteGueltigMonat, QVariant());
        return;
    }
    // Outside seal mode the validity is added in whole years: 2009 with 24 months gives 2011. In
    // seal mode the inspection year counts, but at least 2010, so a motorcycle from 2008 gets
    // 2010.
    int jahr = datum->year();
    if (!m_siegelModus && m_dienste.gueltigkeitMonate)
        jahr += m_dienste.gueltigkeitMonate(art) / 12;
    if (m_siegelModus)
        jahr = std::max(jahr, Siegelzeit.year());
    schreibenWennAnders(Feld::PlaketteJahr, jahr);
    // Only inspections before 2010 carry a month, taken from the inspection date.
    schreibenWennAnders(Feld::PlaketteGueltigMonat, *datum < Siegelzeit ? QVariant(datum->month()) : QVariant());
}

void ImportEingabe::SiegeljahreFuellen()
{
    // Only an explicit 0 keeps the list as it is; an unanswered question still fills it.
    if (!m_bearbeitbar || m_siegelAntwort == 0)
        return;
    const QDate referenz = referenzdatum();
    if (m_siegelModus) {
        m_siegeljahre = Siegeljahre(referenz);
        return;
    }
    m_siegeljahre.clear();
    // For a reference date in 2009 this offers 2008 to 2011.
    for (int jahr = referenz.year() - 1; jahr <= referenz.year() + 2; ++jahr)
        m_siegeljahre << QString::number(jahr);
}

bool ImportEingabe::EmissionsklasseErmitteln()
{
    const Emissionsschluessel ergebnis =
        EmissionsschluesselNachschlagen(m_reagierend, m_dienste.euroklasse, [this](const QString& schluessel) {
            return m_dienste.frage(QStringLiteral("Die Emissionsschlüsselnummer ") + schluessel
                                   + QStringLiteral(" ist nicht hinterlegt.") + QStringLiteral("\r\n")
                                   + QStringLiteral("Sind Sie sicher, dass die Schlüsselnummer richtig ist?"));
        });
    // Only an explicit rejection counts as failure; every other outcome of the lookup lets the
    // input stand.
    return ergebnis != Emissionsschluessel::Abgelehnt;
}

void ImportEingabe::panelEZSetzen(bool nurEntschieden)
{
    const QString art = m_basis->text(Feld::FahrzeugArt);
    // nurEntschieden hides the panel while the weight of an OBD diesel is still open. The reaction
    // to a type change asks for that, opening a record does not.
    m_panelEZSichtbar = m_dienste.leitfaden4Aktiv && IstOBDFahrzeugart(art) && !(nurEntschieden && IstGewichtOffen(art));
}

QDate ImportEingabe::referenzdatum() const
{
    // Today only for a record without a date: reading the clock looks up the time zone, and this runs for
    // every record shown.
    if (const std::optional<QDate> datum = m_basis->datum(Feld::PruefungDatum))
        return *datum;
    return Clock::heute();
}

} // namespace im
