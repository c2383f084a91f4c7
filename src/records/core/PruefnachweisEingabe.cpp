/*
 * Keeps the state behind the input form of an inspection record and carries each change on to the
 * fields that depend on it. gespeichertenZeigen or neuBeginnen must come first, as they set
 * m_basis, which points to the caller's record and does not own it. User input passes through
 * schreiben, which stores the value and lets reagieren write the dependent fields, again through
 * schreiben, so one input can start a chain. m_bearbeitbar keeps a stored record from being
 * changed by input, and m_abgleich keeps the matching of result and defects from running inside
 * itself.
 */
#include "records/core/PruefnachweisEingabe.h"

#include "records/core/AUPruefungFelder.h"
#include "records/core/Fahrzeugarten.h"
#include "records/core/Kennzeichen.h"
#include "records/core/Maengelfelder.h"
#include "records/core/Siegeljahr.h"

#include "platform/core/Clock.h"

#include <QScopedValueRollback>

#include <array>
#include <utility>

namespace {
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

// The vehicle fields taken over from an earlier record, in this order: the later ones win over what the
// reactions of the earlier ones reset.
const std::array<QString, 9>& uebernommeneFelder()
{
    // FahrzeugArt comes first because its reaction empties the defects and resets
    // NichtPruefbarOBD; placed later it would wipe values already copied.
    static const std::array<QString, 9> felder{Feld::FahrzeugArt,     Feld::FahrzeugKennzeichen, Feld::FahrzeugIdentNr,
                                               Feld::SchluesselNrZu1, Feld::SchluesselNrZu2,     Feld::SchluesselNrZu3,
                                               Feld::EuroStufe,       Feld::NichtPruefbarOBD,    Feld::Mangel10};
    return felder;
}

const QDate Siegelzeit(2010, 1, 1);
}

Ergebnisboxen Ergebnisboxen::aus(const Datensatz& datensatz)
{
    // Mangel01 at 1 outranks PruefungBestanden: 1 and 1 ticks only the box for passing after
    // repair. With Mangel01 not 1 and no stored result, no box is ticked.
    const bool nachReparatur = datensatz.zahl(Feld::Mangel01) == 1;
    const std::optional<int> bestanden = datensatz.zahl(Feld::PruefungBestanden);
    return {!nachReparatur && bestanden == 1, !nachReparatur && bestanden == 0, nachReparatur};
}

bool Ergebnisboxen::angehakt(Ergebnisbox box) const
{
    switch (box) {
    case Ergebnisbox::Bestanden:
        return bestanden;
    case Ergebnisbox::NichtBestanden:
        return nichtBestanden;
    case Ergebnisbox::NachReparaturBestanden:
        return nachReparatur;
    }
    return false;
}

PruefnachweisEingabe::PruefnachweisEingabe(PruefnachweisDienste dienste)
    : m_dienste(std::move(dienste))
    , m_reagierend(*this)
{
}

void PruefnachweisEingabe::gespeichertenZeigen(Datensatz& datensatz)
{
    m_basis = &datensatz;
    // Set before ErgebnisAbgleichen runs, which then only derives the boxes from the record and
    // writes nothing into it.
    m_bearbeitbar = false;
    m_fahrzeugartText = datensatz.text(Feld::FahrzeugArt);
    SiegelModusSetzen();
    m_siegelAntwort = datensatz.zahl(Feld::PlaketteZugeteilt);
    ErgebnisAbgleichen(std::nullopt, false, false);
    m_dienste.anzeigeVormerken();
    m_personText = datensatz.text(Feld::Person);
    panelEZAusTyp();
    m_pruefziffer = PruefzifferAnzeigen(datensatz.text(Feld::FahrzeugIdentNr));
    ganzerDatensatzGeaendert();
}

void PruefnachweisEingabe::neuBeginnen(Datensatz& datensatz)
{
    m_pruefziffer = {};
    m_basis = &datensatz;
    m_bearbeitbar = true;
    m_fahrzeugartText.clear();
    m_personen.clear();

    schreiben(Feld::Mangel01, 0);
    m_siegelAntwort = datensatz.zahl(Feld::PlaketteZugeteilt);
    schreiben(Feld::MangelSicht, 1);
    ErgebnisAbgleichen(std::nullopt, false, false);
    AnzeigeAktualisieren();
    m_personText = datensatz.text(Feld::Person);

    personGewaehlt(QString());
    fahrzeugartGewaehlt(QString());
    // Comes last, because reactions to PlaketteZugeteilt in the steps above overwrite the answer.
    // The record itself is not changed here.
    m_siegelAntwort = 1;
}

void PruefnachweisEingabe::fahrzeugartGewaehlt(const QString& text)
{
    if (!m_bearbeitbar)
        return;
    m_fahrzeugartText = text;
    schreiben(Feld::MangelFunktion, QVariant());
    schreiben(Feld::MangelSicht, 1);
    schreiben(Feld::Mangel10, QVariant());
    m_panelEZWert.reset();
    AnzeigeAktualisieren();
    // AnzeigeAktualisieren above works from m_fahrzeugartText, but panelEZAusTyp below reads the
    // type from the record, so this write must come before it.
    schreiben(Feld::FahrzeugArt, textWert(text));
    panelEZAusTyp();
}

void PruefnachweisEingabe::personGewaehlt(const QString& text)
{
    m_personText = text;
    if (m_bearbeitbar && text != m_basis->text(Feld::Person))
        schreiben(Feld::Person, textWert(text));
}

void PruefnachweisEingabe::ergebnisGeklickt(Ergebnisbox box, bool jetztAngehakt)
{
    if (!m_bearbeitbar)
        return;
    // Unticking writes nothing: the boxes are derived from the record again, so a box taken off
    // comes back as long as the record says so.
    ErgebnisAbgleichen(box, jetztAngehakt, true);
    AnzeigeAktualisieren();
}

void PruefnachweisEingabe::siegelGeklickt(int wert)
{
    if (!m_bearbeitbar)
        return;
    schreiben(Feld::PlaketteZugeteilt, wert);
    SiegeljahreFuellen();
}

void PruefnachweisEingabe::erstzulassungGeklickt(int wert)
{
    if (!m_bearbeitbar)
        return;
    schreiben(Feld::Mangel10, wert);
    // The reaction to Mangel10 does not touch m_panelEZWert, so it is set here.
    m_panelEZWert = wert;
}

void PruefnachweisEingabe::mangelGeklickt(const QString& feld, bool angehakt)
{
    if (m_bearbeitbar)
        schreiben(feld, MangelBoxWert(feld, angehakt));
}

void PruefnachweisEingabe::nichtPruefbarGeklickt(bool angehakt)
{
    if (m_bearbeitbar)
        schreiben(Feld::NichtPruefbarOBD, angehakt ? 1 : 0);
}

void PruefnachweisEingabe::datumEingegeben(const std::optional<QDate>& datum)
{
    if (!m_bearbeitbar)
        return;
    schreiben(Feld::PruefungDatum, datum ? QVariant(*datum) : QVariant());
    SiegeljahreFuellen();
    AnzeigeAktualisieren();
}

void PruefnachweisEingabe::textEingegeben(const QString& feld, const QString& text)
{
    if (!m_bearbeitbar)
        return;
    const QString eingabe = Grossgeschrieben(feld) ? text.toUpper() : text;
    if (feld == Feld::FahrzeugKennzeichen) {
        const QString kennzeichen = KennzeichenNormalisieren(eingabe);
        schreiben(feld, textWert(kennzeichen));
        // The look-up runs after the write and with the same normalised text, so the values of a
        // vehicle found replace what was typed.
        FahrzeugSuchen(kennzeichen, true);
    } else if (feld == Feld::FahrzeugIdentNr) {
        schreiben(feld, textWert(eingabe));
        FahrzeugSuchen(eingabe, false);
    } else {
        schreiben(feld, textWert(eingabe));
    }
}

void PruefnachweisEingabe::vinEditorGeaendert(const QString& text)
{
    m_pruefziffer = PruefzifferAnzeigen(text);
}

void PruefnachweisEingabe::fahrzeugAuswaehlen(bool nachKennzeichen, const QString& kennzeichen, const QString& vin)
{
    if (!m_bearbeitbar)
        return;
    // The last value is true here and false for typed text in FahrzeugSuchen. Empty text is passed
    // on, while FahrzeugSuchen stops at it.
    const auto vorlage = m_dienste.fahrzeugsuche({nachKennzeichen ? kennzeichen : vin, nachKennzeichen, true});
    if (vorlage)
        FahrzeugUebernehmen(*vorlage);
    panelEZAusTyp();
}

void PruefnachweisEingabe::AnzeigeAktualisieren()
{
    m_kopfzeile = m_basis->wert(Feld::PruefungGeloescht).toBool() ? QStringLiteral("AU-Prüfnachweisblatt (gelöscht)")
                                                                   : QStringLiteral("AU-Prüfnachweisblatt");
    m_plan = MaengelAnzeigen(FahrzeugartCode(m_fahrzeugartText), referenzdatum(), *m_basis);
    // A missing value differs from 0 and is set to 0 as well. The comparison avoids a repeated
    // write when the reaction to this one leads back here.
    if (m_bearbeitbar && m_plan.bauteileNullen && m_basis->zahl(Feld::MangelSichtBauteile) != 0)
        schreiben(Feld::MangelSichtBauteile, 0);
}

void PruefnachweisEingabe::schreiben(const QString& feld, const QVariant& wert)
{
    // Stored first, because reagieren reads the value back from the record. The reactions run even
    // when the value is the same as before.
    m_basis->setzen(feld, wert);
    reagieren(feld);
}

// The reactions of one written field: first those that the field's own check ran before the value was
// taken, then those of the data change.
void PruefnachweisEingabe::reagieren(const QString& feld)
{
    if (feld == Feld::FahrzeugArt) {
        m_fahrzeugartText = m_basis->text(feld);
        SiegeljahrSetzen(m_reagierend);
        PersonalLaden();
        panelEZAusTyp();
        MaengelLeeren();
        const bool nichtPruefbarMoeglich =
            (FahrzeugartCode(m_fahrzeugartText) & Fahrzeugtypcode::NichtPruefbarOBDMoeglich) != 0;
        // Types that allow this mark start at 0, the others get no value; both lead to the
        // reaction that clears MangelSichtKontrolleuchte.
        schreiben(Feld::NichtPruefbarOBD, nichtPruefbarMoeglich ? QVariant(0) : QVariant());
        SiegelModusSetzen();
        SiegeljahrSetzen(m_reagierend);
        EuroStufeAuswerten(m_reagierend);
        m_panelEZWert = m_basis->zahl(Feld::Mangel10);
    } else if (feld == Feld::PruefungDatum) {
        const std::optional<QDate> datum = m_basis->datum(feld);
        schreiben(Feld::PruefungJahr, datum ? QVariant(datum->year()) : QVariant());
        schreiben(Feld::PruefungMonat, datum ? QVariant(datum->month()) : QVariant());
        // A date in March 2010 gives year 2010, month 3 and MangelSicht 1; for one in 2009 this
        // step leaves MangelSicht alone.
        if (datum && datum->year() > 2009)
            schreiben(Feld::MangelSicht, 1);
        SiegelModusSetzen();
        SiegeljahrSetzen(m_reagierend);
        AnzeigeAktualisieren();
    } else if (feld == Feld::Mangel10) {
        // Handled before the general branch for defect fields, so writing Mangel10 does not itself
        // match the result again.
        AnzeigeAktualisieren();
    } else if (feld == Feld::PruefungBestanden) {
        ErgebnisAbgleichen(std::nullopt, false, false);
        if (m_basis->zahl(feld).value_or(0) != 0)
            schreiben(Feld::PlaketteZugeteilt, 1);
        else
            schreiben(Feld::PlaketteZugeteilt, QVariant());
    } else if (feld == Feld::PlaketteZugeteilt) {
        // A missing value differs from 0, so it runs SiegeljahrSetzen just as 1 does; only an
        // explicit 0 clears year and month. A failed result, which writes no value, therefore
        // takes the first path.
        if (m_basis->zahl(feld) != 0) {
            SiegeljahrSetzen(m_reagierend);
        } else {
            schreiben(Feld::PlaketteJahr, QVariant());
            schreiben(Feld::PlaketteGueltigMonat, QVariant());
        }
        m_siegelAntwort = m_basis->zahl(feld);
    } else if (feld == Feld::NichtPruefbarOBD) {
        if (m_basis->zahl(feld).value_or(0) == 0)
            schreiben(Feld::MangelSichtKontrolleuchte, QVariant());
        AnzeigeAktualisieren();
    } else if (feld == Feld::SchluesselNrZu1) {
        if ((FahrzeugartCode(m_fahrzeugartText) & Fahrzeugtypcode::Krad) == 0) {
            const Emissionsschluessel ergebnis = EmissionsklasseErmitteln(m_reagierend, m_dienste.euroklasse,
                                                                          m_dienste.frage);
            if (ergebnis == Emissionsschluessel::Umgeschrieben)
                return;
            if (ergebnis == Emissionsschluessel::Abgelehnt)
                m_dienste.schluesselFokussieren();
        } else {
            EuroStufeAuswerten(m_reagierend);
        }
        m_panelEZWert = m_basis->zahl(Feld::Mangel10);
    } else if (feld == Feld::FahrzeugIdentNr) {
        m_pruefziffer = PruefzifferAnzeigen(m_basis->text(feld));
    } else if (IstMangelfeld(feld)) {
        if (istAbgasfeld(feld))
            m_dienste.anzeigeVormerken();
        ErgebnisAbgleichen(std::nullopt, false, false);
        if (feld == Feld::Mangel02)
            AnzeigeAktualisieren();
    }
}

void PruefnachweisEingabe::ganzerDatensatzGeaendert()
{
    m_panelEZWert = m_basis->zahl(Feld::Mangel10);
}

void PruefnachweisEingabe::ErgebnisAbgleichen(std::optional<Ergebnisbox> box, bool angehakt, bool vonKlick)
{
    // The writes below can react by calling this function again. Those inner calls end here, and
    // the boxes are derived once, after the last write.
    if (m_abgleich)
        return;
    const QScopedValueRollback laeuft(m_abgleich, true);

    if (vonKlick && box) {
        if (angehakt) {
            // Two fields hold three boxes: passed is Mangel01 0 and PruefungBestanden 1, failed is
            // 0 and 0, passed after repair is 1 and 1.
            schreiben(Feld::Mangel01, *box == Ergebnisbox::NachReparaturBestanden ? 1 : 0);
            schreiben(Feld::PruefungBestanden, *box == Ergebnisbox::NichtBestanden ? 0 : 1);
        }
    } else if (!vonKlick && m_bearbeitbar) {
        // Without a defect the record counts as passed. A defect turns a pass into a fail unless
        // Mangel01 is 1, the pass after repair, or has no value; a missing result stays missing.
        if (!MangelVorhanden(*m_basis)) {
            schreiben(Feld::PruefungBestanden, 1);
            schreiben(Feld::Mangel01, 0);
        } else if (m_basis->zahl(Feld::PruefungBestanden) == 1 && m_basis->zahl(Feld::Mangel01) == 0) {
            schreiben(Feld::PruefungBestanden, 0);
        }
    }

    m_ergebnis = Ergebnisboxen::aus(*m_basis);
    if (m_bearbeitbar)
        SiegeljahrSetzen(m_reagierend);
    SiegeljahreFuellen();
}

void PruefnachweisEingabe::PersonalLaden()
{
    // Without a type the list stays empty and the person in the record is left as it is.
    m_personen.clear();
    if (m_fahrzeugartText.isEmpty())
        return;
    m_personen = m_dienste.personalLaden(m_fahrzeugartText);
    // Nobody qualified, or a choice to make: the person must be chosen (again) for this type.
    if (m_personen.size() == 1) {
        schreiben(Feld::Person, m_personen.front());
        m_personText = m_personen.front();
    } else {
        personGewaehlt(QString());
    }
}

// The defects are emptied past the reactions, as with the data set's notifications suspended; only the
// visual inspection's reset reacts.
void PruefnachweisEingabe::MaengelLeeren()
{
    for (const Mangelfeld& m : Maengelfelder())
        m_basis->setzen(m.feld, QVariant());
    // setzen skips the reactions, so m_panelEZWert is brought up to date here.
    ganzerDatensatzGeaendert();
    schreiben(Feld::MangelSicht, 1);
}

void PruefnachweisEingabe::SiegelModusSetzen()
{
    // The date is tested before the type: a type with the Krad bit gets Anzeige on 1 January 2010
    // and Auswahl the day before. A record without a date counts as today's.
    if (referenzdatum() >= Siegelzeit)
        m_siegeljahrmodus = Siegeljahrmodus::Anzeige;
    else if ((FahrzeugartCode(m_fahrzeugartText) & Fahrzeugtypcode::Krad) != 0)
        m_siegeljahrmodus = Siegeljahrmodus::Auswahl;
    else
        m_siegeljahrmodus = Siegeljahrmodus::Keine;
    SiegeljahreFuellen();
}

void PruefnachweisEingabe::SiegeljahreFuellen()
{
    // A record that is only shown keeps the list as it was.
    if (m_bearbeitbar)
        m_siegeljahre = Siegeljahre(referenzdatum());
}

void PruefnachweisEingabe::FahrzeugSuchen(const QString& text, bool nachKennzeichen)
{
    if (text.isEmpty())
        return;
    const auto vorlage = m_dienste.fahrzeugsuche({text, nachKennzeichen, false});
    if (vorlage)
        FahrzeugUebernehmen(*vorlage);
}

// Plain field writes: only typed text looks for earlier vehicles, so the copy starts no look-up of its own.
void PruefnachweisEingabe::FahrzeugUebernehmen(const QVariantHash& vorlage)
{
    // A field missing from vorlage yields an invalid QVariant, so the current value is emptied,
    // not kept.
    for (const QString& feld : uebernommeneFelder())
        schreiben(feld, vorlage.value(feld));
    m_panelEZWert = m_basis->zahl(Feld::Mangel10);
}

void PruefnachweisEingabe::panelEZAusTyp()
{
    // Goes by the type in the record, not by m_fahrzeugartText, so a new type must be written
    // first.
    m_panelEZSichtbar = m_dienste.leitfaden4Aktiv && IstOBDFahrzeugart(m_basis->text(Feld::FahrzeugArt));
}

QDate PruefnachweisEingabe::referenzdatum() const
{
    // Today only for a record without a date: reading the clock looks up the time zone, and this runs for
    // every record shown.
    if (const std::optional<QDate> datum = m_basis->datum(Feld::PruefungDatum))
        return *datum;
    return Clock::heute();
}
