/*
 * Turns a tester's XML result document into the values and per-position verdicts of m_werte. Laden
 * resets the state, parses, and hands over to auswerten; PruefnachweisLesen then walks the root's
 * children and, for an emission result of a known method, has LeserAusfuehren call the readers
 * that belong to it. The readers share m_abschnittsname, the element name under which they look
 * for sections, and m_lauf, the list entry they write to. Some readers advance m_lauf, so the
 * order of calls decides where later verdicts land. Header and summary values follow after the
 * last run.
 */
#include "import/core/XmlImport.h"

#include "import/core/Ablaufdatum.h"
#include "import/core/DateKonverter.h"
#include "import/core/Fahrzeugart.h"
#include "import/core/ImportFehler.h"
#include "records/core/Fahrzeugarten.h"

#include <QDate>
#include <QStringList>

#include <array>

namespace {

// Gate for the METHOD attribute: a result whose method is not listed is skipped without using up
// an entry. A name added here also needs a branch in FahrzeugartErmitteln and in LeserAusfuehren,
// or its run counts but yields neither vehicle type nor verdicts.
constexpr std::array<std::string_view, 9> bekannteMethoden = {
    "SMOKE", "SMOKE_TURBO", "SMOKE_OBD", "GAS", "GAS_OL_CATALYST",
    "GAS_CL_CATALYST", "GAS_OBD_CATALYST", "GAS_BIKE", "GAS_BIKE_CL_CATALYST",
};

// Copies the bytes into a QString, so the result does not depend on the document's memory. The
// length is passed along because a string_view need not end in a zero byte.
QString text(std::string_view utf8)
{
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

QString text(xml::Node element)
{
    return text(element.text());
}

// Ignores letter case but not surrounding blanks, so " GAS" is unknown unless the caller trims it
// first.
bool istBekannteMethode(const QString& methode)
{
    for (const std::string_view m : bekannteMethoden)
        if (methode.compare(QLatin1String(m.data(), static_cast<qsizetype>(m.size())), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Yields sonst for empty, non-numeric or overflowing text, so callers choose a fallback that fits
// their case: " 12 " gives 12, "12 kg" gives sonst.
int ganzzahl(const QString& s, int sonst)
{
    bool ok = false;
    const int wert = s.trimmed().toInt(&ok);
    return ok ? wert : sonst;
}

// Exact comparison, without trimming or case folding. A missing attribute equals nothing, not even
// an empty wert.
bool attributIst(xml::Node element, const char* name, std::string_view wert)
{
    const auto a = element.attribute(name);
    return a && *a == wert;
}

// The first child whose name begins with name (letter case counts).
xml::Node KindNamens(xml::Node element, std::string_view name)
{
    // The prefix match also accepts names with a suffix, such as "VALUE2" for "VALUE". Without a
    // match the result is an empty node; the readers chain lookups without checking and so depend
    // on an empty node having no children, text or attributes.
    for (const xml::Node kind : element.children())
        if (kind.name().starts_with(name))
            return kind;
    return {};
}

// The first child named name whose attribute equals wert.
xml::Node KindMit(xml::Node element, std::string_view name, const char* attribut, std::string_view wert)
{
    // The element name is matched as a prefix here too, while the attribute must match in full:
    // "REPAIRED_DEFECTS" does not find an OBJECT "REPAIRED_DEFECTS_NO5".
    for (const xml::Node kind : element.children())
        if (kind.name().starts_with(name) && attributIst(kind, attribut, wert))
            return kind;
    return {};
}

// Every child named name whose OBJECT equals objekt, in document order.
template <typename Aktion>
void JedesKindMitObjekt(xml::Node element, std::string_view name, std::string_view objekt, Aktion aktion)
{
    for (const xml::Node kind : element.children())
        if (kind.name().starts_with(name) && attributIst(kind, "OBJECT", objekt))
            aktion(kind);
}

xml::Node Messung(xml::Node element, std::string_view objekt)
{
    return KindMit(element, "MEAS", "OBJECT", objekt);
}

xml::Node Wert(xml::Node element)
{
    return KindNamens(element, "VALUE");
}

// Maps the raw RESULT code to a verdict. A code outside both groups, such as "4", an empty one or
// one with blanks around it, becomes NichtAngegeben.
int UrteilAus(std::string_view result)
{
    if (result == "1")
        return Urteil::Bestanden;
    if (result == "2" || result == "3" || result == "5" || result == "7")
        return Urteil::NichtBestanden;
    return Urteil::NichtAngegeben;
}

// Verdict of an element's RESULT attribute; none without the attribute.
std::optional<int> UrteilVon(xml::Node element)
{
    // Keeps "no RESULT" (nullopt) apart from "RESULT with an unmapped code" (NichtAngegeben). The
    // second still counts as a reading: it is written, ends searches for a first verdict and can
    // move Mehrfach on.
    const auto result = element.attribute("RESULT");
    if (!result)
        return std::nullopt;
    return UrteilAus(*result);
}

// Only builds the exception; the caller throws it. Shared by Schreiben and COLeerlauf so that both
// limits give the same message.
ImportFehler zuVieleWerte()
{
    return ImportFehler(QStringLiteral("Mehr als %1 Prüfwerte für eine Prüfposition").arg(Pruefnachweis::Eintraege));
}

// The verdict of a single reading folded with the verdicts before it.
std::optional<int> Falten(std::optional<int> bisher, std::optional<int> neu)
{
    // A missing side leaves the other unchanged, so a fold over readings can start from nullopt
    // and stays nullopt if no reading had a verdict.
    if (!neu)
        return bisher;
    if (!bisher)
        return neu;
    const int beide[] = {*bisher, *neu};
    return Pruefnachweis::Falten(beide);
}

} // namespace

TXmlImport::TXmlImport(QString Datumformat, Statusanzeige statusanzeige)
    : m_datumformat(std::move(Datumformat)), m_statusanzeige(std::move(statusanzeige))
{
}

// Flag and values are reset before parsing, so a file that fails to load does not leave the
// previous file's results behind.
int TXmlImport::Laden(const QString& Datei, int Nummer, bool& NachbesserungGefunden)
{
    NachbesserungGefunden = false;
    m_werte = Pruefnachweis();
    if (!m_dokument.loadFile(Datei))
        throw ImportFehler(m_dokument.errorText());
    return auswerten(Nummer, NachbesserungGefunden);
}

int TXmlImport::Laden(const QByteArray& Inhalt, const QString& Name, int Nummer, bool& NachbesserungGefunden)
{
    NachbesserungGefunden = false;
    m_werte = Pruefnachweis();
    if (!m_dokument.load(Inhalt, Name))
        throw ImportFehler(m_dokument.errorText());
    return auswerten(Nummer, NachbesserungGefunden);
}

// Answers 0 when PruefnachweisLesen breaks off. m_werte may then already hold the operator and the
// verdicts of runs read so far, but not the header and summary values, so it must not be taken for
// a complete result.
int TXmlImport::auswerten(int nummer, bool& nachbesserungGefunden)
{
    // Entity references would be taken over as literal text into plates and names.
    if (m_dokument.declaresEntities())
        throw ImportFehler(QStringLiteral("Die Datei deklariert Entitäten und wird nicht gelesen."));
    m_werte.Bediener = text(m_dokument.root().findPath("RESULT.HEADER.OPERATOR.NAME"));
    if (!PruefnachweisLesen(nummer, nachbesserungGefunden))
        return 0;
    // EmissionGefunden depends on the OBJECT attribute alone, so an emission result with an
    // unknown method also leads to 1.
    return m_werte.EmissionGefunden ? 1 : 2;
}

// Walks the results in document order and answers false to discard the file. A file without any
// emission result still gets its header and summary values and answers true, which auswerten turns
// into 2.
bool TXmlImport::PruefnachweisLesen(int nummer, bool& nachbesserungGefunden)
{
    const xml::Node root = m_dokument.root();
    // Starts one below the first entry because each accepted result increments before it writes.
    m_lauf = -1;
    const QString version = text(root.attribute("VERSION").value_or(std::string_view()));
    const qsizetype punkt = version.indexOf(u'.');
    // Only the number before the first point counts: "5.10" is the new format, "4.9" is not, and
    // neither is a version without a point.
    m_neuesFormat = punkt >= 0 && ganzzahl(version.left(punkt), 0) > 4;

    for (const xml::Node element : root.children()) {
        // Set anew for each child, because a repaired-defects section in the previous result
        // leaves "DEFECT" behind and the readers would then miss the normal sections.
        m_abschnittsname = "SECTION";
        if (element.name() != "RESULT" || !attributIst(element, "OBJECT", "EMISSION"))
            continue;
        m_werte.EmissionGefunden = true;
        // One demo result rejects the whole file, even after a real run has been read. Clearing
        // EmissionGefunden keeps m_werte consistent with that.
        if (attributIst(element, "MODE", "DEMO")) {
            m_werte.EmissionGefunden = false;
            return false;
        }
        const QString methode = text(element.attribute("METHOD").value_or(std::string_view()));
        if (!istBekannteMethode(methode.trimmed()))
            continue;

        // The first accepted result fixes method, vehicle type and responsible operator for the
        // whole file; a later run is read with the same method's readers.
        if (++m_lauf == 0) {
            FahrzeugartErmitteln(methode);
            // 0 is the starting value for vehicle types that allow this mark; MILSichtpruefung may
            // raise it to 1. It needs the vehicle type determined just before.
            if (ObdNichtPruefbarMoeglich())
                m_werte.NichtPruefbarOBD = 0;
            if (istBekannteMethode(methode))
                m_werte.Pruefer =
                    text(KindNamens(KindNamens(KindNamens(element, "HEADER"), "RESPONSIBLE_OPERATOR"), "NAME"));
        }
        // m_lauf counts entries, not just results: a repaired section and further readings of one
        // position advance it as well. A result that would start at entry 2 or later ends the
        // reading.
        if (m_lauf >= 2)
            return false;

        LeserAusfuehren(element);

        // The repaired section is read by the same readers as the run itself, but into the next
        // entry and with "DEFECT" as section name, so the verdicts from before the repair stay in
        // place.
        const xml::Node nachbesserung = KindMit(element, "SECTION", "OBJECT", "REPAIRED_DEFECTS");
        if (nachbesserung) {
            nachbesserungGefunden = true;
            m_werte.Nachbesserung = true;
            ++m_lauf;
            m_abschnittsname = "DEFECT";
            LeserAusfuehren(nachbesserung);
        }
    }

    KopfwerteLesen();
    if (m_statusanzeige)
        m_statusanzeige(QStringLiteral("Lese Prüfnachweis %1: %2 - %3 - %4")
                            .arg(QString::number(nummer), m_werte.PruefDatum, m_werte.FahrzeugIdentNr,
                                 m_werte.Kennzeichen));
    SchlusswerteLesen();
    return true;
}

// Derives the vehicle type from the method and, for diesel, from the weight class. Stores the
// trimmed method first, since LeserAusfuehren selects the readers by it.
void TXmlImport::FahrzeugartErmitteln(const QString& methode)
{
    namespace F = FahrzeugartText;
    namespace W = im::Fahrzeugart;
    m_werte.Methode = methode.trimmed();
    const QString m = m_werte.Methode.toUpper();

    auto gewicht = [this] {
        const xml::Node daten = m_dokument.root().findPath("RESULTSHEADER.VEHICLE.DATA");
        const int hoechstgewicht = ganzzahl(text(daten.findPath("TOTAL_WEIGHT_MAX")), 0);
        if (hoechstgewicht != 0)
            return hoechstgewicht;
        const std::string_view ueber35 = daten.findPath("DIESEL_GT_35").text();
        if (ueber35 == "0")
            return 1000;
        if (ueber35 == "1")
            return 4000;
        return 0;
    };
    // 3500 itself still belongs to the lower class, 3501 to the upper. Zero or a negative weight
    // gives waehlen, the text for a type still to be chosen.
    auto diesel = [&](const QString& bis, const QString& ueber, const QString& waehlen) {
        const int g = gewicht();
        if (g >= 1 && g <= 3500)
            return bis;
        if (g > 3500)
            return ueber;
        return waehlen;
    };

    QString art;
    if (m == u"SMOKE" || m == u"SMOKE_TURBO")
        art = diesel(F::DieselBis35, F::DieselUeber35, W::DieselGewichtWaehlen);
    else if (m == u"SMOKE_OBD")
        art = diesel(F::DieselBis35OBD, F::DieselUeber35OBD, W::DieselOBDGewichtWaehlen);
    else if (m == u"GAS" || m == u"GAS_OL_CATALYST")
        art = F::OttoOhneKat;
    else if (m == u"GAS_CL_CATALYST")
        art = F::OttoGKat;
    else if (m == u"GAS_OBD_CATALYST")
        art = F::OttoGKatOBD;
    else if (m == u"GAS_BIKE")
        art = F::KraftradOhneKat;
    else if (m == u"GAS_BIKE_CL_CATALYST")
        art = F::KraftradGKat;
    m_werte.Fahrzeugart = art;
}

// Tests one bit of the type code, so m_werte.Fahrzeugart must be set beforehand;
// FahrzeugartErmitteln does that in the first run.
bool TXmlImport::ObdNichtPruefbarMoeglich() const
{
    return (FahrzeugartCode(m_werte.Fahrzeugart) & Fahrzeugtypcode::NichtPruefbarOBDMoeglich) != 0;
}

// Reads the test date and the vehicle's data. Runs after the result loop, so a file given up there
// never gets this far.
void TXmlImport::KopfwerteLesen()
{
    const xml::Node root = m_dokument.root();
    const xml::Node kopf = root.findPath("RESULT.HEADER");
    // The end of the test is preferred as test date; its start is used only when the end is
    // missing or blank.
    QString pruefende = text(kopf.findPath("END_TEST")).trimmed();
    if (pruefende.isEmpty())
        pruefende = text(kopf.findPath("START_TEST")).trimmed();
    m_werte.PruefDatum = DateKonverter(pruefende, m_datumformat, false).DatumText;

    const xml::Node ident = root.findPath("RESULTSHEADER.VEHICLE.IDENT");
    m_werte.Kennzeichen = text(ident.findPath("REGISTRATION"));
    m_werte.FahrzeugIdentNr = text(ident.findPath("VIN"));
    // Removes one trailing '#' only, as in "ABC123#" to "ABC123"; further ones would stay.
    if (m_werte.FahrzeugIdentNr.endsWith(u'#'))
        m_werte.FahrzeugIdentNr.chop(1);
    m_werte.SchluesselNrZu1 = text(ident.findPath("EMISSIONCODE"));
    m_werte.SchluesselNrZu2 = text(ident.findPath("KEY2"));
    m_werte.SchluesselNrZu3 = text(ident.findPath("KEY3"));

    const xml::Node daten = root.findPath("RESULTSHEADER.VEHICLE.DATA");
    if (const xml::Node zulassung = daten.findPath("REGISTRATION_DATE"))
        m_werte.Erstzulassung = DateKonverter(text(zulassung), m_datumformat, true).DatumText;
    // Without a registration date the flag only tells the side of the 2006 boundary, so the
    // nearest day on that side is entered: 1 January 2006 for "1", 31 December 2005 for "0". These
    // are not real registration dates.
    if (m_werte.Erstzulassung.isEmpty()) {
        const QString ab2006 = text(daten.findPath("REGISTRATION_FROM_2006-01-01")).trimmed();
        if (ab2006 == u"1")
            m_werte.Erstzulassung = DatumAlsText(QDate(2006, 1, 1));
        else if (ab2006 == u"0")
            m_werte.Erstzulassung = DatumAlsText(QDate(2005, 12, 31));
    }
    // Last resort: a vehicle built after 2005 cannot have been registered before 2006. Production
    // year 2010 therefore gives 1 January 2006, while 2005 or earlier proves nothing about the
    // registration and leaves the field empty.
    if (m_werte.Erstzulassung.isEmpty()) {
        const QString herstellung = text(ident.findPath("PRODUCTIONDATE")).trimmed();
        if (!herstellung.isEmpty() && ganzzahl(DateKonverter(herstellung, m_datumformat, false).Jahr, 0) > 2005)
            m_werte.Erstzulassung = DatumAlsText(QDate(2006, 1, 1));
    }
}

void TXmlImport::SchlusswerteLesen()
{
    const xml::Node zusammenfassung = m_dokument.root().findPath("RESULT.SUMMARY");

    // The first expiration entry that has a VALUE decides.
    for (const xml::Node kind : zusammenfassung.children())
        if (attributIst(kind, "OBJECT", "EXPIRATION_DATE") && Wert(kind)) {
            const QString ablauf = AblaufdatumZerlegen(text(Wert(kind)));
            m_werte.PlaketteMonat = ganzzahl(ablauf.mid(0, 2), 0);
            // Two layouts are cut apart here: six characters hold the year right after the month
            // ("032026" gives 3 and 2026), otherwise one separator lies between them ("03.2026"
            // gives the same). Parts that are not numbers become 0.
            m_werte.PlaketteJahr = ganzzahl(ablauf.size() == 6 ? ablauf.mid(2, 4) : ablauf.mid(3, 4), 0);
            break;
        }

    // The overall result comes from the first of these summary entries that carries a RESULT;
    // entries without one are passed over rather than ending the search.
    for (const xml::Node kind : zusammenfassung.children()) {
        const auto objekt = kind.attribute("OBJECT");
        if (!objekt || (*objekt != "SMOKE" && *objekt != "GAS" && *objekt != "SMOKE_OBD"))
            continue;
        if (const auto urteil = UrteilVon(Wert(kind))) {
            m_werte.Gesamtergebnis = *urteil;
            break;
        }
    }

    // Blank notes are dropped before joining, so no empty lines appear in the remark; the others
    // keep their document order.
    QStringList bemerkungen;
    for (const xml::Node kind : zusammenfassung.children())
        if (attributIst(kind, "OBJECT", "NOTES") || attributIst(kind, "OBJECT", "NOTE")) {
            const QString bemerkung = text(Wert(kind)).trimmed();
            if (!bemerkung.isEmpty())
                bemerkungen.append(bemerkung);
        }
    m_werte.Bemerkung = bemerkungen.join(QStringLiteral("\r\n"));
}

// Reads the loaded document directly, so it needs a successful Laden first. A PERMISSION entry
// without RESULT is skipped in favour of a later one.
int TXmlImport::Plakettenfreigabe() const
{
    for (const xml::Node kind : m_dokument.root().findPath("RESULT.SUMMARY").children())
        if (attributIst(kind, "OBJECT", "PERMISSION"))
            if (const auto urteil = UrteilVon(Wert(kind)))
                return *urteil;
    return Urteil::NichtAngegeben;
}

// Leaves NachbesserungGefunden untouched when nothing is reported, so a true set by Laden survives
// the call.
int TXmlImport::MaengelBehoben(bool& NachbesserungGefunden) const
{
    // The section name is written out because m_abschnittsname may still be "DEFECT" after
    // loading.
    const xml::Node maengel = KindMit(m_dokument.root().findPath("RESULT"), "SECTION", "OBJECT", "DEFECTS");
    xml::Node wert = Wert(Messung(maengel, "REPAIRED_DEFECTS_NO5"));
    if (!wert)
        wert = Wert(Messung(maengel, "REPAIRED_DEFECTS"));
    if (!wert)
        return Urteil::NichtAngegeben;
    NachbesserungGefunden = true;
    // The raw code is compared, not the verdict: UrteilAus puts "3" in one group with "2", "5" and
    // "7", which must be told apart here.
    return attributIst(wert, "RESULT", "3") ? 1 : -1;
}

// Readers with a Mehrfach shift the entry for those after them. Example for GAS_CL_CATALYST from
// entry 0: two idle speeds fill entries 0 and 1, Zuendzeitpunkt writes to 1, two lambda readings
// go to 1 and 2, and the CO readings begin at 2. Reordering the calls therefore changes the stored
// result.
void TXmlImport::LeserAusfuehren(xml::Node element)
{
    const QString& m = m_werte.Methode;
    if (m == u"GAS" || m == u"GAS_OL_CATALYST") {
        AllgemeineSichtpruefung(element);
        LeerlaufNatuerlich(element, false);
        Zuendzeitpunkt(element);
        Schliesswinkel(element);
        COLeerlauf(element);
    } else if (m == u"GAS_CL_CATALYST") {
        AllgemeineSichtpruefung(element);
        LeerlaufNatuerlich(element, false);
        Zuendzeitpunkt(element);
        COLeerlauf(element);
        ErhoehterLeerlauf(element);
        Mehrfachmessung(element, Urteilsliste::Lambda, "LAMBDA");
        Mehrfachmessung(element, Urteilsliste::COErhoehterLeerlauf, "CO");
        Regelkreis(element);
        if (m_neuesFormat)
            MILSichtpruefung(element);
    } else if (m == u"GAS_OBD_CATALYST") {
        Sichtpruefung(element);
        MILSichtpruefung(element);
        MILMessung(element, Urteilsliste::MILAnsteuerung, "MI_CONTROL");
        MILMessung(element, Urteilsliste::MILStatus, "MI_STATE");
        LeerlaufNatuerlich(element, true);
        ErhoehterLeerlauf(element);
        Mehrfachmessung(element, Urteilsliste::Lambda, "LAMBDA");
        Mehrfachmessung(element, Urteilsliste::COErhoehterLeerlauf, "CO");
        OBDPruefung(element);
        Pruefbereitschaft(element);
        Sondentest(element);
        Fehlerspeicher(element);
        // A further OBD_CTRL section may sit in a nested emission result. Its verdict goes into
        // the same entry and replaces the one read above; only the first such result is looked at.
        for (const xml::Node kind : element.children())
            if (kind.name().starts_with("RESULT") && attributIst(kind, "OBJECT", "EMISSION")
                && attributIst(kind, "METHOD", "GAS_OBD_CATALYST")) {
                OBDPruefung(kind);
                break;
            }
        // Must follow the OBD readers, whose verdicts it compares. None of the calls from
        // OBDPruefung to here advances m_lauf, so all of them concern the same entry.
        OBDAbstufen();
        SichtpruefungZusammenfassen();
    } else if (m == u"SMOKE" || m == u"SMOKE_TURBO") {
        AllgemeineSichtpruefung(element);
        LeerlaufKonditionierung(element);
        Abregeldrehzahl(element);
        Truebungswert(element);
        if (m_neuesFormat)
            MILSichtpruefung(element);
    } else if (m == u"SMOKE_OBD") {
        AllgemeineSichtpruefung(element);
        LeerlaufKonditionierung(element);
        Abregeldrehzahl(element);
        Truebungswert(element);
        Sichtpruefung(element);
        MILSichtpruefung(element);
        MILMessung(element, Urteilsliste::MILAnsteuerung, "MI_CONTROL");
        MILMessung(element, Urteilsliste::MILStatus, "MI_STATE");
        OBDPruefung(element);
        Pruefbereitschaft(element);
        Sondentest(element);
        Fehlerspeicher(element);
        OBDAbstufen();
        // Comes last because it combines the lists filled by Sichtpruefung, MILSichtpruefung and
        // MILMessung.
        SichtpruefungZusammenfassen();
    } else if (m == u"GAS_BIKE") {
        LeerlaufKraftrad(element);
        COLeerlauf(element);
    } else if (m == u"GAS_BIKE_CL_CATALYST") {
        ErhoehterLeerlauf(element);
        Mehrfachmessung(element, Urteilsliste::COErhoehterLeerlauf, "CO");
    }
}

// Looks under "SECTION" in a normal run and under "DEFECT" in the repaired section, which lets the
// same readers serve both. Only the first match is returned.
xml::Node TXmlImport::Abschnitt(xml::Node element, std::string_view objekt) const
{
    return KindMit(element, m_abschnittsname, "OBJECT", objekt);
}

// Writes to the current entry and replaces what is there, so the last write wins. The range check
// stops a file whose readings have moved m_lauf past the end of the lists, instead of writing
// outside them.
void TXmlImport::Schreiben(Urteilsliste liste, int urteil)
{
    if (m_lauf < 0 || m_lauf >= Pruefnachweis::Eintraege)
        throw zuVieleWerte();
    m_werte.liste(liste)[static_cast<std::size_t>(m_lauf)] = urteil;
}

// Unlike Schreiben, an entry out of range is answered as not reported instead of being an error.
int TXmlImport::Eintrag(Urteilsliste liste) const
{
    if (m_lauf < 0 || m_lauf >= Pruefnachweis::Eintraege)
        return Urteil::NichtAngegeben;
    return m_werte.liste(liste)[static_cast<std::size_t>(m_lauf)];
}

namespace {

// A reader that may meet several readings: the first goes into the current entry,
// each further one moves every following reader on to the next entry.
class Mehrfach
{
public:
    // Create one per reader call: m_erste then starts afresh, and the reader's first verdict goes
    // into the entry the previous reader ended on.
    explicit Mehrfach(int& lauf) : m_lauf(lauf) {}

    template <typename Schreiben>
    void operator()(Schreiben schreiben)
    {
        // Advances before writing, not after, so that m_lauf remains on the last entry filled and
        // a single reading does not move it at all.
        if (!m_erste)
            ++m_lauf;
        m_erste = false;
        schreiben();
    }

private:
    // A reference to the importer's own counter, so the advance outlasts the reader.
    int& m_lauf;
    bool m_erste = true;
};

} // namespace

// The section's SUMMARY is consulted only if the measurement has no VALUE; a VALUE without RESULT
// writes nothing and does not lead to the fallback.
void TXmlImport::AllgemeineSichtpruefung(xml::Node element)
{
    const xml::Node abschnitt = Abschnitt(element, "VISUAL_INSPECTION");
    xml::Node wert = Wert(Messung(abschnitt, "VISUAL_INSPECTION"));
    if (!wert)
        wert = Wert(Messung(KindNamens(abschnitt, "SUMMARY"), "VISUAL_INSPECTION"));
    if (const auto urteil = UrteilVon(wert))
        Schreiben(Urteilsliste::Sichtmangel, *urteil);
}

// Reads the same measurement as AllgemeineSichtpruefung, but into the list that
// SichtpruefungZusammenfassen later combines with the MIL verdicts, and without the SUMMARY
// fallback.
void TXmlImport::Sichtpruefung(xml::Node element)
{
    if (const auto urteil = UrteilVon(Wert(Messung(Abschnitt(element, "VISUAL_INSPECTION"), "VISUAL_INSPECTION"))))
        Schreiben(Urteilsliste::SichtpruefungBauteile, *urteil);
}

// Gives each speed verdict from all idle sections its own entry. A section without any SPEED
// measurement falls back to IDLE_SPEED, sought in the section or, with ersatzImElement, directly
// under the element.
void TXmlImport::LeerlaufNatuerlich(xml::Node element, bool ersatzImElement)
{
    Mehrfach mehrfach(m_lauf);
    auto lesen = [&](xml::Node messung) {
        if (const auto urteil = UrteilVon(Wert(messung)))
            mehrfach([&] { Schreiben(Urteilsliste::Leerlaufdrehzahl, *urteil); });
    };
    JedesKindMitObjekt(element, m_abschnittsname, "NATURAL_IDLE", [&](xml::Node abschnitt) {
        bool drehzahl = false;
        JedesKindMitObjekt(abschnitt, "MEAS", "SPEED", [&](xml::Node messung) {
            // Set by the presence of SPEED, not by its verdict: a SPEED without RESULT still rules
            // out the fallback.
            drehzahl = true;
            lesen(messung);
        });
        if (!drehzahl)
            lesen(Messung(ersatzImElement ? element : abschnitt, "IDLE_SPEED"));
    });
}

// Fills the same list as LeerlaufNatuerlich, but from one reading in the conditioning section, so
// m_lauf stays put.
void TXmlImport::LeerlaufKonditionierung(xml::Node element)
{
    if (const auto urteil = UrteilVon(Wert(Messung(Abschnitt(element, "CONDITIONING"), "IDLE_SPEED"))))
        Schreiben(Urteilsliste::Leerlaufdrehzahl, *urteil);
}

// At most one verdict per idle section. Here a missing verdict, not just a missing measurement,
// leads to the section's SUMMARY.
void TXmlImport::LeerlaufKraftrad(xml::Node element)
{
    Mehrfach mehrfach(m_lauf);
    JedesKindMitObjekt(element, m_abschnittsname, "NATURAL_IDLE", [&](xml::Node abschnitt) {
        auto urteil = UrteilVon(Wert(Messung(abschnitt, "SPEED")));
        if (!urteil)
            urteil = UrteilVon(Wert(Messung(KindNamens(abschnitt, "SUMMARY"), "NATURAL_IDLE")));
        if (urteil)
            mehrfach([&] { Schreiben(Urteilsliste::Leerlaufdrehzahl, *urteil); });
    });
}

// A failure in either measurement decides: IGN_POINT passed and ALTERNATIV failed ends as failed.
// Unmapped codes are not written, so they cannot erase a pass.
void TXmlImport::Zuendzeitpunkt(xml::Node element)
{
    const xml::Node abschnitt = Abschnitt(element, "CONDITIONING");
    for (const std::string_view objekt : {"IGN_POINT", "ALTERNATIV"}) {
        const auto urteil = UrteilVon(Wert(Messung(abschnitt, objekt)));
        if (urteil == Urteil::NichtBestanden) {
            Schreiben(Urteilsliste::Zuendzeitpunkt, Urteil::NichtBestanden);
            return;
        }
        if (urteil == Urteil::Bestanden)
            Schreiben(Urteilsliste::Zuendzeitpunkt, Urteil::Bestanden);
    }
}

// Angle and ratio are folded into one verdict; if only one was measured, that one counts.
void TXmlImport::Schliesswinkel(xml::Node element)
{
    const xml::Node abschnitt = Abschnitt(element, "CONDITIONING");
    const auto urteil = Falten(UrteilVon(Wert(Messung(abschnitt, "DWELL_ANGLE"))),
                               UrteilVon(Wert(Messung(abschnitt, "DWELL_RATIO"))));
    if (urteil)
        Schreiben(Urteilsliste::Schliesswinkel, *urteil);
}

// Unlike the idle speeds, all CO readings are folded into a single verdict, written to the entry
// LeerlaufNatuerlich or LeerlaufKraftrad ended on.
void TXmlImport::COLeerlauf(xml::Node element)
{
    std::optional<int> urteil;
    int lesungen = 0;
    JedesKindMitObjekt(element, m_abschnittsname, "NATURAL_IDLE", [&](xml::Node abschnitt) {
        JedesKindMitObjekt(abschnitt, "MEAS", "CO", [&](xml::Node messung) {
            const auto neu = UrteilVon(Wert(messung));
            if (!neu)
                return;
            // The fold never advances m_lauf, so the check in Schreiben would not notice too many
            // readings; they are counted here. Readings without a verdict do not count.
            if (++lesungen > Pruefnachweis::Eintraege)
                throw zuVieleWerte();
            urteil = Falten(urteil, neu);
        });
    });
    if (urteil)
        Schreiben(Urteilsliste::COLeerlauf, *urteil);
}

// Two fallbacks with different triggers: IDLE_SPEED replaces a SPEED measurement that does not
// exist, SUMMARY steps in when the chosen measurement gave no verdict.
void TXmlImport::ErhoehterLeerlauf(xml::Node element)
{
    const xml::Node abschnitt = Abschnitt(element, "FAST_IDLE");
    xml::Node messung = Messung(abschnitt, "SPEED");
    if (!messung)
        messung = Messung(abschnitt, "IDLE_SPEED");
    auto urteil = UrteilVon(Wert(messung));
    if (!urteil)
        urteil = UrteilVon(Wert(Messung(KindNamens(abschnitt, "SUMMARY"), "FAST_IDLE")));
    if (urteil)
        Schreiben(Urteilsliste::ErhoehterLeerlauf, *urteil);
}

// Spreads the readings of all fast-idle sections over successive entries. When called twice in a
// row, the second list begins at the entry where the first ended.
void TXmlImport::Mehrfachmessung(xml::Node element, Urteilsliste liste, std::string_view objekt)
{
    Mehrfach mehrfach(m_lauf);
    JedesKindMitObjekt(element, m_abschnittsname, "FAST_IDLE", [&](xml::Node abschnitt) {
        JedesKindMitObjekt(abschnitt, "MEAS", objekt, [&](xml::Node messung) {
            if (const auto urteil = UrteilVon(Wert(messung)))
                mehrfach([&] { Schreiben(liste, *urteil); });
        });
    });
}

// The measurement's own verdict has priority over the one in the section's SUMMARY.
void TXmlImport::Regelkreis(xml::Node element)
{
    const xml::Node abschnitt = Abschnitt(element, "CLOSED_LOOP_CTRL");
    auto urteil = UrteilVon(Wert(Messung(abschnitt, "CLOSED_LOOP_CTRL")));
    if (!urteil)
        urteil = UrteilVon(Wert(Messung(KindNamens(abschnitt, "SUMMARY"), "CLOSED_LOOP_CTRL")));
    if (urteil)
        Schreiben(Urteilsliste::Regelkreis, *urteil);
}

// Several readings share the current entry, so the last one with a verdict stands.
void TXmlImport::MILMessung(xml::Node element, Urteilsliste liste, std::string_view objekt)
{
    JedesKindMitObjekt(Abschnitt(element, "MIL"), "MEAS", objekt, [&](xml::Node messung) {
        if (const auto urteil = UrteilVon(Wert(messung)))
            Schreiben(liste, *urteil);
    });
}

void TXmlImport::MILSichtpruefung(xml::Node element)
{
    const xml::Node wert = Wert(Messung(Abschnitt(element, "MIL"), "MI_VISUAL_INSPECTION"));
    if (const auto urteil = UrteilVon(wert))
        Schreiben(Urteilsliste::MILSichtpruefung, *urteil);
    // The presence of the VALUE is enough, whatever its RESULT. The format is checked here because
    // the OBD methods call this reader for older files too.
    if (m_neuesFormat && wert && ObdNichtPruefbarMoeglich())
        m_werte.NichtPruefbarOBD = 1;
}

// A verdict in the SUMMARY settles the matter. Without one the steps can only yield a failure:
// passed steps write nothing and the entry stays as it was.
void TXmlImport::OBDPruefung(xml::Node element)
{
    const xml::Node abschnitt = Abschnitt(element, "OBD_CTRL");
    if (const auto urteil = UrteilVon(Wert(Messung(KindNamens(abschnitt, "SUMMARY"), "OBD_CTRL")))) {
        Schreiben(Urteilsliste::OBDPruefung, *urteil);
        return;
    }
    for (const xml::Node schritt : abschnitt.children()) {
        if (!schritt.name().starts_with("STEP"))
            continue;
        if (attributIst(schritt, "OBJECT", "TROUBLE_CODES")) {
            for (const xml::Node messung : schritt.children())
                if (messung.name().starts_with("MEAS") && attributIst(messung, "OBJECT", "COUNT")
                    && UrteilVon(Wert(messung)) == Urteil::NichtBestanden) {
                    Schreiben(Urteilsliste::OBDPruefung, Urteil::NichtBestanden);
                    return;
                }
        } else if (attributIst(schritt, "OBJECT", "PROBE_TEST")) {
            for (const xml::Node messung : schritt.children())
                if (messung.name().starts_with("MEAS")
                    && (attributIst(messung, "OBJECT", "PROBE_SIGNAL") || attributIst(messung, "OBJECT", "SPEED"))
                    && UrteilVon(Wert(messung)) == Urteil::NichtBestanden) {
                    Schreiben(Urteilsliste::OBDPruefung, Urteil::NichtBestanden);
                    // Only a failed probe test also marks the record as needing rework; failed
                    // trouble codes do not.
                    m_werte.Nachbesserung = true;
                    return;
                }
        }
    }
}

void TXmlImport::Abregeldrehzahl(xml::Node element)
{
    if (const auto urteil = UrteilVon(Wert(Messung(Abschnitt(element, "CONDITIONING"), "CUTOFF_SPEED"))))
        Schreiben(Urteilsliste::Abregeldrehzahl, *urteil);
}

// Collects the mean and the difference separately over all opacity measurements, a later verdict
// replacing an earlier one of its kind, and folds the two at the end.
void TXmlImport::Truebungswert(xml::Node element)
{
    std::optional<int> mittelwert;
    std::optional<int> differenz;
    JedesKindMitObjekt(Abschnitt(element, "GAS_BLAST"), "MEAS", "OPACITY", [&](xml::Node messung) {
        // A measurement with an AVG value is never searched for DELTA, even if its AVG carries no
        // RESULT.
        if (const xml::Node avg = KindMit(messung, "VALUE", "TYPE", "AVG")) {
            if (const auto urteil = UrteilVon(avg))
                mittelwert = urteil;
        } else if (const auto urteil = UrteilVon(KindMit(messung, "VALUE", "TYPE", "DELTA"))) {
            differenz = urteil;
        }
    });
    if (const auto urteil = Falten(mittelwert, differenz))
        Schreiben(Urteilsliste::Truebungswert, *urteil);
}

// A RESULT attribute takes precedence over the count in the text.
void TXmlImport::Fehlerspeicher(xml::Node element)
{
    const xml::Node schritt = KindMit(Abschnitt(element, "OBD_CTRL"), "STEP", "OBJECT", "TROUBLE_CODES");
    const xml::Node wert = Wert(Messung(schritt, "COUNT"));
    if (!wert)
        return;
    if (const auto result = wert.attribute("RESULT")) {
        // Trimmed first, because UrteilAus compares exactly. The temporary string lives until the
        // call returns, as long as its view is in use.
        Schreiben(Urteilsliste::Fehlerspeicher, UrteilAus(text(*result).trimmed().toStdString()));
        return;
    }
    const QString anzahl = text(wert).trimmed();
    // Only a count of zero passes. The fallback 1 makes unreadable text a failure: "0" passes, "2"
    // and "x" fail. An empty text writes nothing.
    if (!anzahl.isEmpty())
        Schreiben(Urteilsliste::Fehlerspeicher, ganzzahl(anzahl, 1) == 0 ? Urteil::Bestanden : Urteil::NichtBestanden);
}

// In the older format the digit strings are judged first; the RESULT attributes only fill an entry
// that is still empty. The first failed step ends the search.
void TXmlImport::Pruefbereitschaft(xml::Node element)
{
    static constexpr std::string_view keineTests = "00000000000";
    // Stricter than UrteilAus: anything but "1" is a failure, including codes that would count as
    // not reported elsewhere.
    auto einsOderNull = [](std::string_view result) {
        return text(result).trimmed() == u"1" ? Urteil::Bestanden : Urteil::NichtBestanden;
    };
    for (const xml::Node schritt : Abschnitt(element, "OBD_CTRL").children()) {
        if (!schritt.name().starts_with("STEP") || !attributIst(schritt, "OBJECT", "READINESS"))
            continue;
        const xml::Node durchgefuehrt = Wert(Messung(schritt, "PERFORMED_TESTS"));
        if (!m_neuesFormat) {
            // Compared in full and untrimmed. "00100000000" fails because of its '1'; a text that
            // neither equals keineTests nor contains a '1' is left to the attributes below.
            const std::string_view tests = durchgefuehrt.text();
            if (tests == keineTests) {
                Schreiben(Urteilsliste::Pruefbereitschaft, Urteil::Bestanden);
                // Takes back the pass just written: if no tests are supported either, the
                // performed tests prove nothing and the entry fails.
                if (Wert(Messung(schritt, "SUPPORTED_TESTS")).text() == keineTests)
                    Schreiben(Urteilsliste::Pruefbereitschaft, Urteil::NichtBestanden);
            } else if (tests.find('1') != std::string_view::npos) {
                Schreiben(Urteilsliste::Pruefbereitschaft, Urteil::NichtBestanden);
            }
        }
        if (Eintrag(Urteilsliste::Pruefbereitschaft) == Urteil::NichtAngegeben)
            if (const auto result = durchgefuehrt.attribute("RESULT"))
                Schreiben(Urteilsliste::Pruefbereitschaft, einsOderNull(*result));
        if (Eintrag(Urteilsliste::Pruefbereitschaft) == Urteil::NichtAngegeben)
            if (const auto result = Wert(Messung(KindNamens(schritt, "SUMMARY"), "READINESS")).attribute("RESULT"))
                Schreiben(Urteilsliste::Pruefbereitschaft, einsOderNull(*result));
        if (Eintrag(Urteilsliste::Pruefbereitschaft) == Urteil::NichtBestanden)
            return;
    }
}

// A pass is written provisionally and stands only if no later reading fails. Readings without
// RESULT are skipped, while one that is not a number counts as failed.
void TXmlImport::Sondentest(xml::Node element)
{
    const xml::Node schritt = KindMit(Abschnitt(element, "OBD_CTRL"), "STEP", "OBJECT", "PROBE_TEST");
    for (const xml::Node messung : schritt.children()) {
        // Only the exact name "MEAS" is accepted here, not names that merely begin with it.
        if (messung.name() != "MEAS"
            || !(attributIst(messung, "OBJECT", "PROBE_SIGNAL") || attributIst(messung, "OBJECT", "SPEED")))
            continue;
        const auto result = Wert(messung).attribute("RESULT");
        if (!result)
            continue;
        if (ganzzahl(text(*result), 0) != 1) {
            Schreiben(Urteilsliste::Sondentest, Urteil::NichtBestanden);
            m_werte.Nachbesserung = true;
            return;
        }
        Schreiben(Urteilsliste::Sondentest, Urteil::Bestanden);
    }
}

// Only ever lowers the OBD verdict: a pass or a missing verdict becomes a failure if the trouble
// codes or the readiness failed. Nothing is raised to a pass.
void TXmlImport::OBDAbstufen()
{
    if (Eintrag(Urteilsliste::OBDPruefung) != Urteil::NichtBestanden
        && (Eintrag(Urteilsliste::Fehlerspeicher) == Urteil::NichtBestanden
            || Eintrag(Urteilsliste::Pruefbereitschaft) == Urteil::NichtBestanden))
        Schreiben(Urteilsliste::OBDPruefung, Urteil::NichtBestanden);
}

// Recomputes Sichtmangel for all entries from the four part lists, replacing what stood there. As
// it reads none of its own output, calling it again for a second run or a repaired section gives
// earlier entries the same value.
void TXmlImport::SichtpruefungZusammenfassen()
{
    const std::array<const Pruefnachweis::Liste*, 4> teile = {
        &m_werte.liste(Urteilsliste::SichtpruefungBauteile),
        &m_werte.liste(Urteilsliste::MILStatus),
        &m_werte.liste(Urteilsliste::MILSichtpruefung),
        &m_werte.liste(Urteilsliste::MILAnsteuerung),
    };
    Pruefnachweis::Liste& sicht = m_werte.liste(Urteilsliste::Sichtmangel);
    for (std::size_t eintrag = 0; eintrag < sicht.size(); ++eintrag) {
        bool nichtBestanden = false;
        bool alleOhne = true;
        for (const Pruefnachweis::Liste* teil : teile) {
            nichtBestanden = nichtBestanden || (*teil)[eintrag] == Urteil::NichtBestanden;
            alleOhne = alleOhne && (*teil)[eintrag] == Urteil::NichtAngegeben;
        }
        // One failure fails the entry; with no part reported it stays not reported; otherwise it
        // passes, even if just one of the four parts was reported.
        sicht[eintrag] = nichtBestanden ? Urteil::NichtBestanden : alleOhne ? Urteil::NichtAngegeben : Urteil::Bestanden;
    }
}
