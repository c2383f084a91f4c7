/*
 * Turns the values of one result file into the fields of an import record. Defaults are written
 * first, then the values of the file, then what is derived from them, and later steps overwrite or
 * read what earlier ones left, so their order matters. The defect table raises a flag that the
 * result step reads, and the result in turn decides whether a seal counts as assigned. Gaps are
 * filled at the end from an earlier inspection of the same vehicle. The search texts must be
 * loaded beforehand, otherwise the notes are not searched for communication defects.
 */
#include "import/core/ImportZuordnung.h"

#include "import/core/ImportFeld.h"
#include "import/core/XmlImport.h"
#include "records/core/AUPruefungDaten.h"
#include "records/core/AUPruefungFelder.h"
#include "records/core/Fahrzeugarten.h"
#include "records/core/Kennzeichen.h"

#include "platform/db/Query.h"

#include <algorithm>
#include <array>

namespace im {
namespace {

// An empty text is stored as null, so that the field counts as missing and not as an empty entry.
QVariant textWert(const QString& text)
{
    return text.isEmpty() ? QVariant() : QVariant(text);
}

// Applied to the search texts and to the notes alike, so "Keine Kommunikation" is found as
// "keinekommunikation". Blanks are the one character removed; tabs and line breaks stay.
QString ohneLeerzeichen(const QString& text)
{
    QString ergebnis = text.toLower();
    ergebnis.remove(QLatin1Char(' '));
    return ergebnis;
}

// Dates reach the engine as the reader's text, always dd.MM.yyyy; a missing date stays null.
QDate datumAus(const QString& text)
{
    return QDate::fromString(text, QStringLiteral("dd.MM.yyyy"));
}

// An empty optional equals neither number, so null is refused just like -1.
bool nullOderEins(const std::optional<int>& wert)
{
    return wert == 0 || wert == 1;
}

// One defect column together with the source of its verdict. A new defect column needs just
// another row in the table below and the matching array size.
struct Maengelspalte
{
    const char* spalte;
    // Member pointer, called on the reader's values in the loop of Zuordnen.
    int (Pruefnachweis::*urteil)() const;
    // With false, a failed verdict still writes 1 into the column but does not raise the defect
    // flag of the whole record.
    bool zaehltAlsMangel;
};

// The defect columns in the order they are set, each with the verdict list it comes from.
constexpr std::array<Maengelspalte, 18> Maengelspalten{{
    {"MangelSichtBauteile", &Pruefnachweis::SichtpruefungBauteile, true},
    {"Mangel04", &Pruefnachweis::MILStatus, true},
    {"MangelSichtKommunikation", &Pruefnachweis::MILAnsteuerung, true},
    {"MangelSichtKontrolleuchte", &Pruefnachweis::MILSichtpruefung, true},
    {"Mangel02", &Pruefnachweis::Pruefbereitschaft, false},
    {"Mangel03", &Pruefnachweis::Fehlerspeicher, true},
    {"Mangel06", &Pruefnachweis::Sondentest, true},
    {"MangelFunktionLeerlaufdrehzahl", &Pruefnachweis::Leerlaufdrehzahl, true},
    {"MangelFunktionErLeerlauf", &Pruefnachweis::ErhoehterLeerlauf, true},
    {"MangelFunktionLambda", &Pruefnachweis::Lambda, true},
    {"MangelFunktionCOErhLeerlauf", &Pruefnachweis::COErhoehterLeerlauf, true},
    {"MangelFunktionCOLeerlauf", &Pruefnachweis::COLeerlauf, true},
    {"MangelFunktionZuendzeitpunkt", &Pruefnachweis::Zuendzeitpunkt, true},
    {"MangelFunktionRegelkreis", &Pruefnachweis::Regelkreis, true},
    {"MangelFunktionAbregeldrehzahl", &Pruefnachweis::Abregeldrehzahl, true},
    {"MangelFunktionTruebungswert", &Pruefnachweis::Truebungswert, true},
    {"MangelFunktionOBD", &Pruefnachweis::OBDPruefung, false},
    {"MangelFunktionSchliesswinkel", &Pruefnachweis::Schliesswinkel, true},
}};

// A verdict into a defect column: passed 0, failed 1 (a defect), not reported leaves the column empty.
void MangelSetzen(Feldwerte& zeile, const Maengelspalte& spalte, int urteil, bool& mangel)
{
    if (urteil == Urteil::Bestanden) {
        zeile.setzen(QLatin1String(spalte.spalte), 0);
    } else if (urteil == Urteil::NichtBestanden) {
        zeile.setzen(QLatin1String(spalte.spalte), 1);
        // The flag is raised here and not lowered again, so one failed verdict in the table is
        // enough, whatever the later rows say.
        if (spalte.zaehltAlsMangel)
            mangel = true;
    }
}

// Works in two separate ways: in seal mode the year follows from the test date, otherwise sticker,
// year and month follow from the release the reader reports.
void PlaketteSetzen(Zuordnung& z, const TXmlImport& leser, const QDate& pruefdatum)
{
    Feldwerte& zeile = z.Zeile;
    const Pruefnachweis& w = leser.Werte();
    if (z.Siegelmodus) {
        if (pruefdatum.isValid()) {
            // The seal year is at least 2010: a motorcycle tested in 2008 gets 2010, a car tested
            // in 2014 gets 2014.
            zeile.setzen(Feld::PlaketteJahr, std::max(2010, pruefdatum.year()));
            // For later tests the default -1 stays for now; the end of Zuordnen replaces it once
            // the result is known.
            if (pruefdatum.year() <= 2009)
                zeile.setzen(Feld::PlaketteZugeteilt, 1);
        }
        // Leaving here keeps the release and the validity month of the file out of a seal record.
        return;
    }
    const int freigabe = leser.Plakettenfreigabe();
    // Without a clear verdict the default -1 stays, and the user is asked for the answer when
    // saving.
    if (freigabe == Urteil::Bestanden || freigabe == Urteil::NichtBestanden)
        zeile.setzen(Feld::PlaketteZugeteilt, freigabe);
    // Year and month are taken over as a pair; if one of them is missing, neither is written.
    if (freigabe == Urteil::Bestanden && w.PlaketteJahr > 0 && w.PlaketteMonat > 0) {
        zeile.setzen(Feld::PlaketteJahr, w.PlaketteJahr);
        zeile.setzen(Feld::PlaketteGueltigMonat, w.PlaketteMonat);
    }
}

// Must run after the defect columns, because it reads z.Mangel, and after PlaketteSetzen, because
// a failed test removes the seal or sticker year set there.
void ErgebnisSetzen(Zuordnung& z, const TXmlImport& leser)
{
    Feldwerte& zeile = z.Zeile;
    bool behobenGefunden = false;
    z.MaengelBehoben = leser.MaengelBehoben(behobenGefunden);
    // The flag from loading is kept when true; the section found here can add to it but not
    // withdraw it.
    z.Nachbesserungsdaten = z.Nachbesserungsdaten || behobenGefunden;
    z.Gesamtergebnis = leser.Werte().Gesamtergebnis;
    // Failed comes first and so outweighs repaired defects.
    if (z.Gesamtergebnis == Urteil::NichtBestanden) {
        zeile.setzen(Feld::PruefungBestanden, 0);
        zeile.leeren(Feld::PlaketteJahr);
    } else if (z.MaengelBehoben == 1) {
        // Repaired defects count as passed even when the file has no overall result.
        zeile.setzen(Feld::Mangel01, 1);
        zeile.setzen(Feld::PruefungBestanden, 1);
    } else if (z.Gesamtergebnis == Urteil::Bestanden) {
        // A passed test gets the mark Mangel01 just when the reader reports a repair and a defect
        // was found too. With no overall result and no repaired defects, PruefungBestanden stays
        // unset.
        zeile.setzen(Feld::PruefungBestanden, 1);
        if (leser.Werte().Nachbesserung && z.Mangel)
            zeile.setzen(Feld::Mangel01, 1);
    }
}

} // namespace

// The query for the earlier inspection is kept as a member and run again for each record with
// gaps. It yields at most one row, the newest by test date and, on the same day, the one with the
// highest ID. A deletion mark that is NULL does not exclude a row.
ImportZuordnung::ImportZuordnung(db::Database& db)
    : m_db(db)
    , m_frueherePruefung(db, QStringLiteral("SELECT SchluesselNrZu2, SchluesselNrZu3, SchluesselNrZu1, NichtPruefbarOBD, "
                                            "FahrzeugArt, Mangel10 FROM AUPruefung WHERE FahrzeugIdentNr = :Vin AND "
                                            "wahr(PruefungGeloescht) IS NOT 1 ORDER BY PruefungDatum DESC, ID DESC LIMIT 1"))
{
}

void ImportZuordnung::SuchtexteLaden()
{
    // Emptied first, so that loading again at the next scan replaces the texts and does not double
    // them.
    m_suchtexte.clear();
    db::Query q(m_db, QStringLiteral("SELECT WertTextLang FROM CODESIM WHERE Typ = 'SUCHTEXT' "
                                     "AND TextKurz = 'FehlerKommunkation' ORDER BY ID"));
    q.Open();
    for (; !q.Eof(); q.Next())
        m_suchtexte << ohneLeerzeichen(q.Fields(0).AsString());
}

// The sequence is fixed by what the steps read from each other: defaults, values of the file,
// sticker or seal, defects, result, completion and last the assigned seal.
Zuordnung ImportZuordnung::Zuordnen(const TXmlImport& Leser, bool NachbesserungGefunden)
{
    const Pruefnachweis& w = Leser.Werte();
    const QDate pruefdatum = datumAus(w.PruefDatum);
    Zuordnung z;
    z.Pruefer = w.Pruefer;
    z.FahrzeugIdentNr = w.FahrzeugIdentNr;
    z.Fahrzeugart = w.Fahrzeugart;
    z.Nachbesserungsdaten = NachbesserungGefunden;
    // Motorcycles are in seal mode for any test date. Other vehicles need a valid date from 2010
    // on, so a car without a readable date is treated as a sticker record.
    z.Siegelmodus = (FahrzeugartCode(w.Fahrzeugart) & Fahrzeugtypcode::Krad) != 0
                    || (pruefdatum.isValid() && pruefdatum.year() >= 2010);

    Feldwerte& zeile = z.Zeile;
    zeile.setzen(Feld::Mangel01, 0);
    // Stands for "undetermined" until the release, the result or the user settles it.
    zeile.setzen(Feld::PlaketteZugeteilt, -1);
    zeile.setzen(Feld::MangelSicht, 1);
    zeile.setzen(Feld::FahrzeugKennzeichen, textWert(w.Kennzeichen));
    zeile.setzen(Feld::FahrzeugIdentNr, textWert(w.FahrzeugIdentNr));
    zeile.setzen(Feld::SchluesselNrZu2, textWert(w.SchluesselNrZu2));
    zeile.setzen(Feld::SchluesselNrZu3, textWert(w.SchluesselNrZu3));
    zeile.setzen(Feld::FahrzeugArt, textWert(w.Fahrzeugart));
    zeile.setzen(Feld::SchluesselNrZu1, textWert(w.SchluesselNrZu1));
    // Comes before the emission class, which looks up the key as it stands in the record, and is
    // repeated after the completion, which can bring in keys from an earlier inspection.
    KennungenGrossschreiben(zeile);
    EmissionsklasseSetzen(zeile);
    // A value the file does not give leaves the field empty, so that the completion can fill it.
    if (w.NichtPruefbarOBD)
        zeile.setzen(Feld::NichtPruefbarOBD, *w.NichtPruefbarOBD);
    // The tester named in the file wins. The operator is looked up just when no tester is given,
    // and a lookup without a suitable person leaves the field null.
    zeile.setzen(Feld::Person, textWert(w.Pruefer.isEmpty() && !w.Bediener.trimmed().isEmpty()
                                            ? VerantwortlichePerson(w.Bediener.trimmed(), w.Fahrzeugart, pruefdatum)
                                            : w.Pruefer));
    zeile.setzen(Feld::Erlaeuterung, textWert(w.Bemerkung));
    const QString bemerkung = ohneLeerzeichen(w.Bemerkung);
    // Empty search texts are skipped, because an empty string is contained in any text and would
    // mark each record.
    if (std::any_of(m_suchtexte.begin(), m_suchtexte.end(),
                    [&](const QString& t) { return !t.isEmpty() && bemerkung.contains(t); }))
        zeile.setzen(QStringLiteral("Mangel05"), 1);

    // Without a valid date these fields all stay unset; the check before saving then demands a
    // date.
    if (pruefdatum.isValid()) {
        zeile.setzen(Feld::PruefungDatum, pruefdatum);
        zeile.setzen(ImportFeld::PruefDatum, pruefdatum);
        zeile.setzen(ImportFeld::PruefZeit, QTime(0, 0));
        zeile.setzen(Feld::PruefungJahr, pruefdatum.year());
        zeile.setzen(Feld::PruefungMonat, pruefdatum.month());
    }
    const QDate erstzulassung = datumAus(w.Erstzulassung);
    // A first registration on 31.12.2005 gives 0, on 01.01.2006 gives 1, and a missing or
    // unreadable date gives -1, which the completion may replace.
    zeile.setzen(Feld::Mangel10, !erstzulassung.isValid() ? -1 : erstzulassung < QDate(2006, 1, 1) ? 0 : 1);
    PlaketteSetzen(z, Leser, pruefdatum);
    // The column works the other way round than the verdict: a visual defect gives 0. For tests
    // from 2010 on the default 1 set above stays.
    if (!pruefdatum.isValid() || pruefdatum.year() <= 2009)
        zeile.setzen(Feld::MangelSicht, w.Sichtmangel() == 1 ? 0 : 1);

    // Has to finish before KeinMangel and the result are set, since both depend on the flag
    // gathered here.
    for (const Maengelspalte& spalte : Maengelspalten)
        MangelSetzen(zeile, spalte, (w.*spalte.urteil)(), z.Mangel);
    zeile.setzen(Feld::KeinMangel, z.Mangel ? 0 : 1);
    ErgebnisSetzen(z, Leser);
    Vervollstaendigen(zeile);
    KennungenGrossschreiben(zeile);

    // A seal counts as assigned once the result is known: for tests up to 2009 and for every verdict
    // other than failed.
    const std::optional<int> bestanden = zeile.zahl(Feld::PruefungBestanden);
    // A missing result is read as 0, so such a record keeps the value it had.
    if (z.Siegelmodus && ((pruefdatum.isValid() && pruefdatum.year() <= 2009) || bestanden.value_or(0) != 0))
        zeile.setzen(Feld::PlaketteZugeteilt, 1);
    return z;
}

// Tries the key as given first, then a short form in which the first two digits are masked. With
// "0162" the second search is for "**62".
void ImportZuordnung::EmissionsklasseSetzen(Feldwerte& zeile)
{
    const QString schluessel = zeile.text(Feld::SchluesselNrZu1);
    int klasse = 0;
    if (!schluessel.isEmpty()) {
        if (const std::optional<int> gefunden = EuroklasseSuchen(m_db, schluessel)) {
            klasse = *gefunden;
        } else if (schluessel.size() == 4
                   && (schluessel.startsWith(QLatin1String("01")) || schluessel.startsWith(QLatin1String("02")))) {
            const QString kurzform = QStringLiteral("**") + schluessel.mid(2);
            if (const std::optional<int> k = EuroklasseSuchen(m_db, kurzform)) {
                // The record takes over the form that was found, so key and class match the same
                // entry.
                zeile.setzen(Feld::SchluesselNrZu1, kurzform);
                klasse = *k;
            }
        }
    }
    // Written in each case; 0 stands for a missing or unknown key.
    zeile.setzen(Feld::EuroStufe, klasse);
}

// Finds the staff member assigned to the operator name of the tester device, without regard to
// case. If several assignments match, the one with the lowest id counts, and when that person
// lacks the training no other is tried.
QString ImportZuordnung::VerantwortlichePerson(const QString& bediener, const QString& fahrzeugart,
                                               const QDate& pruefdatum)
{
    // The lookup also writes: assignments to staff who no longer exist are removed first.
    db::Query verwaiste(m_db, QStringLiteral("DELETE FROM audpzuvp WHERE NOT EXISTS "
                                             "(SELECT 1 FROM Personal WHERE Personal.ID = audpzuvp.personal_id)"));
    verwaiste.ExecSQL();

    db::Query q(m_db, QStringLiteral("SELECT p.ID, p.Vorname, p.Name FROM audpzuvp a JOIN Personal p "
                                     "ON a.personal_id = p.ID WHERE lower(a.name) = lower(:Name) ORDER BY a.id LIMIT 1"));
    q.ParamByName(QStringLiteral("Name")).SetAsString(bediener);
    q.Open();
    if (q.Eof())
        return {};
    const QString vorname = q.FieldByName(QStringLiteral("Vorname")).AsString();
    const QString name = q.FieldByName(QStringLiteral("Name")).AsString();
    // Without a test date the training cannot be judged; the user completes the record.
    if (!fahrzeugart.trimmed().isEmpty() && pruefdatum.isValid()
        && !SchulungGueltig(q.FieldByName(QStringLiteral("ID")).AsInteger(), fahrzeugart, pruefdatum))
        return {};
    // The form is "Name, Vorname", or the name alone when there is no first name.
    return vorname.isEmpty() ? name : name + QStringLiteral(", ") + vorname;
}

int Schulungsarten(db::Database& db, const QString& Fahrzeugart)
{
    // Both bits together give 6. The table is not asked for a type whose weight class is still
    // open.
    if (IstGewichtOffen(Fahrzeugart))
        return 2 | 4;
    db::Query art(db, QStringLiteral("SELECT WertZahlInt FROM CODESIM WHERE Typ = 'FahrzeugArt' "
                                     "AND WertTextLang = :Art ORDER BY ID LIMIT 1"));
    art.ParamByName(QStringLiteral("Art")).SetAsString(Fahrzeugart.trimmed());
    art.Open();
    // An unknown vehicle type gives 0, a value without any training bit.
    return art.Eof() ? 0 : art.Fields(0).AsInteger();
}

bool ImportZuordnung::SchulungGueltig(int PersonalID, const QString& Fahrzeugart, const QDate& Pruefdatum)
{
    const QString bedingung = SchulungGueltigBedingung(Schulungsarten(m_db, Fahrzeugart));
    // No condition means no training can be proven; inserted into the query, the empty text would
    // also leave an incomplete AND.
    if (bedingung.isEmpty())
        return false;
    db::Query q(m_db, QStringLiteral("SELECT 1 FROM Personal WHERE ID = :ID AND wahr(FunktionAUVP) = 1 AND %1 LIMIT 1")
                          .arg(bedingung));
    q.ParamByName(QStringLiteral("ID")).SetAsInteger(PersonalID);
    // The inserted condition refers to the test date as :Tag, so its text and this binding must
    // keep the same name.
    q.ParamByName(QStringLiteral("Tag")).SetAsDate(Pruefdatum);
    q.Open();
    return !q.Eof();
}

// Values of the file have priority: the earlier inspection fills gaps, and a vehicle type is
// replaced just when its weight class was open.
void ImportZuordnung::Vervollstaendigen(Feldwerte& zeile)
{
    const QString art = zeile.text(Feld::FahrzeugArt);
    const bool vollstaendig = !zeile.leer(Feld::SchluesselNrZu2) && !zeile.leer(Feld::SchluesselNrZu3)
                              && !zeile.leer(Feld::SchluesselNrZu1) && !zeile.leer(Feld::NichtPruefbarOBD)
                              && !IstGewichtOffen(art) && nullOderEins(zeile.zahl(Feld::Mangel10));
    // Spares the query when nothing is missing. Without an identification number there is nothing
    // to search by.
    if (vollstaendig || zeile.leer(Feld::FahrzeugIdentNr))
        return;

    db::Query& q = m_frueherePruefung;
    // The query may still be open from the previous record, so it is closed before the new number
    // is bound.
    q.Close();
    q.ParamByName(QStringLiteral("Vin")).SetAsString(zeile.text(Feld::FahrzeugIdentNr));
    q.Open();
    if (q.Eof())
        return;
    for (const QString& feld : {Feld::SchluesselNrZu2, Feld::SchluesselNrZu3, Feld::SchluesselNrZu1,
                                Feld::NichtPruefbarOBD})
        if (zeile.leer(feld))
            zeile.setzen(feld, q.FieldByName(feld).Value());
    const QString frueher = q.FieldByName(Feld::FahrzeugArt).AsString();
    // The earlier type is taken just when it names the 3,5 t limit; an earlier type that was
    // itself open does not help.
    if (IstGewichtOffen(art) && frueher.contains(QLatin1String("3,5 t.")))
        zeile.setzen(Feld::FahrzeugArt, frueher);
    const db::Field& mangel10 = q.FieldByName(Feld::Mangel10);
    // Judged by the type from the file, not by one taken over above. The earlier answer is used
    // when it is 0 or 1; an earlier -1 is ignored.
    if (IstOBDFahrzeugart(art) && !nullOderEins(zeile.zahl(Feld::Mangel10)) && !mangel10.IsNull()
        && nullOderEins(mangel10.AsInteger()))
        zeile.setzen(Feld::Mangel10, mangel10.AsInteger());
}

} // namespace im
