/*
 * Carries one booking from the opened dialog to the stored journal row. The constructor builds a
 * one-row memory table, and the setters keep its count, reason and explanation in step with the
 * year, colour and number lists held beside it. Speichern posts that row, which runs
 * zeileSpeichern through BeforePost: it gathers the entries, runs the checks and hands a Buchung
 * to PlakettenJournal. A refusal travels back as db::Abort and becomes false. While a number panel
 * shows, changes to its list also rewrite the count, so list and count must be changed through
 * these methods.
 */
#include "records/core/Buchungsvorgang.h"

#include "frame/core/Einstellungen.h"
#include "platform/db/Catalogue.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Field.h"
#include "records/core/BestandsFenster.h"
#include "records/core/PlakettenArten.h"
#include "records/core/PlakettenJournal.h"

namespace {

const QString MD_Buchung = QStringLiteral("MD_Buchung");
const QString FeldAnzahl = QStringLiteral("Anzahl");
const QString FeldDatum = QStringLiteral("Datum");
const QString FeldGrund = QStringLiteral("ArtSonderabgang");
const QString FeldErlaeuterung = QStringLiteral("Erlaeuterung");

// The new row: the columns of AUPlaketten without its key and indexes.
db::TableDef neueZeileDefinition()
{
    // Works on a copy, so the catalogue's own definition keeps its name, indexes and ID column.
    db::TableDef def = *db::Catalogue::Tabelle(QStringLiteral("AUPlaketten"));
    def.name = MD_Buchung;
    def.indexes.clear();
    def.columns.removeIf([](const db::ColumnDef& c) { return c.name == QLatin1String("ID"); });
    return def;
}

std::optional<QString> textOderLeer(const db::Field& feld)
{
    // Null and empty text become the same "nothing entered", so the checks and the reason rule
    // need not tell them apart.
    if (feld.IsNull() || feld.AsString().isEmpty())
        return std::nullopt;
    return feld.AsString();
}

} // namespace

// The reasons and the year preset are initialised from m_art, so m_art must stay declared before
// them. The setting for managing numbers is copied here; changing it later does not affect a
// booking already open.
Buchungsvorgang::Buchungsvorgang(db::Database& db, Buchungsfenster fenster,
                                 const GemeinsameEinstellungen& einstellungen, PruefmeldungZeigen zeigen)
    : m_db(db)
    , m_art(BuchungsfensterArtVon(fenster))
    , m_nummernVerwalten(einstellungen.KfzSiegelNummernVerwalten)
    , m_zeigen(std::move(zeigen))
    , m_md(db, MD_Buchung, db::Storage::Memory)
    , m_gruende(BuchungsgruendeLaden(db, m_art.istZugang()))
    , m_jahr(JahrVorbelegen(m_art.regeln))
    , m_eingabeliste(db, NummernReihenfolgeLesen(einstellungen.KfzSiegelNummernReihenfolge),
                     einstellungen.KfzSiegelNummernLaenge)
    , m_auswahl(db, NummernReihenfolgeLesen(einstellungen.KfzSiegelNummernReihenfolge),
                einstellungen.KfzSiegelNummernLaenge)
{
    // The table name is fixed, so a leftover from an earlier booking is dropped first. This also
    // means only one booking may be open per database at a time.
    if (m_md.Exists())
        m_md.DeleteTable();
    m_md.CreateTable(neueZeileDefinition());
    m_md.BeforePost = [this](db::DataSet&) { zeileSpeichern(); };
    m_md.Open();
    m_md.Append();
    m_md.FieldByName(FeldAnzahl).SetValue(0);
    if (m_art.datumBeimVerlassenFragen) {
        m_md.FieldByName(FeldDatum).OnValidate = [this](db::Field& feld) {
            // An emptied date raises no question. Any answer but "Ja" aborts the validation.
            const auto frage = DatumVergangenheitFrage(feld.IsNull() ? std::nullopt : std::optional(feld.AsDate()));
            if (frage && !m_zeigen(*frage))
                throw db::Abort();
        };
    }
    // Must come after Append, since it writes into the new row, and needs the loaded reasons to
    // find out whether "Kauf" wants an explanation.
    if (m_art.istZugang())
        GrundWaehlen(GrundKauf);
    // By-number vehicle seals load their free numbers at once. For particulate stickers the panel
    // is still hidden here, so this only empties the lists and sets the count to 0.
    if (m_art.nummern == Siegelnummern::Auswahl)
        auswahlNeuLaden();
}

Buchungsvorgang::~Buchungsvorgang()
{
    m_md.Close();
    // Without a connection the table is left alone; the constructor's check removes whatever
    // remains.
    if (m_db.Connected() && m_md.Exists())
        m_md.DeleteTable();
}

std::optional<int> Buchungsvorgang::Anzahl() const
{
    const db::Field& feld = m_md.FieldByName(FeldAnzahl);
    return feld.IsNull() ? std::nullopt : std::optional(feld.AsInteger());
}

void Buchungsvorgang::anzahlSetzen(int anzahl)
{
    // An emptied count differs from every number, so setting 0 on a null field does write 0.
    if (Anzahl() != anzahl)
        m_md.FieldByName(FeldAnzahl).SetValue(anzahl);
}

QString Buchungsvorgang::Grund() const
{
    return m_md.FieldByName(FeldGrund).AsString();
}

void Buchungsvorgang::GrundWaehlen(const QString& text)
{
    m_md.FieldByName(FeldGrund).SetValue(text.isEmpty() ? QVariant() : QVariant(text));
    std::optional<bool> noetig;
    // A text that is not in the list leaves noetig unset, which the reason rule treats like no
    // choice.
    for (const Buchungsgrund& grund : m_gruende)
        if (!text.isEmpty() && grund.text == text)
            noetig = grund.erlaeuterungNoetig;
    db::Field& erlaeuterung = m_md.FieldByName(FeldErlaeuterung);
    const ErlaeuterungsZustand zustand = GrundGewaehlt(noetig, textOderLeer(erlaeuterung));
    m_erlaeuterungAktiv = zustand.aktiv;
    // Only removal is carried out here; an explanation the rule lets stand is not written again.
    if (!zustand.erlaeuterung && !erlaeuterung.IsNull())
        erlaeuterung.Clear();
}

void Buchungsvorgang::JahrSetzen(int eingabe)
{
    // Kinds without a year stay without one. For inspection stickers a typed 12 is read as 2012
    // before the range is applied.
    if (m_jahr)
        m_jahr = JahrEinlesen(m_art.regeln, eingabe);
}

std::optional<int> Buchungsvorgang::Bildnummer() const
{
    if (m_art.bild != Buchungsbild::Pruefplakette || !m_jahr)
        return std::nullopt;
    return PlakettenBildNummer(*m_jahr);
}

QString Buchungsvorgang::Jahrtext() const
{
    if (!m_jahr)
        return {};
    return m_art.bild == Buchungsbild::NachweisSiegel ? SiegeljahrText(*m_jahr) : QString::number(*m_jahr);
}

void Buchungsvorgang::FarbeWaehlen(const QString& farbe)
{
    // An unknown colour gives an empty type, and auswahlNeuLaden then offers no numbers for
    // particulate stickers.
    m_farbtyp = FeinstaubTypZurFarbe(farbe).value_or(QString());
    if (m_art.nummern == Siegelnummern::Auswahl && NummernSichtbar())
        auswahlNeuLaden();
}

void Buchungsvorgang::EingedrucktSetzen(bool eingedruckt)
{
    // Set before the early return because the tick is stored with the booking even when numbers
    // are not managed.
    m_eingedruckt = eingedruckt;
    if (!m_nummernVerwalten)
        return;
    // Unticking comes through here too: the panel is hidden by then, so the reload drops the
    // chosen numbers and resets the count to 0.
    if (m_art.nummern == Siegelnummern::Auswahl)
        auswahlNeuLaden();
    else if (m_art.nummern == Siegelnummern::Eingabe)
        eingabelisteAktualisieren();
}

bool Buchungsvorgang::NummernSichtbar() const
{
    return m_art.nummern != Siegelnummern::Keine && (m_art.nummernImmer || (m_eingedruckt && m_nummernVerwalten));
}

std::optional<int> Buchungsvorgang::eingabezeilen() const
{
    return m_eingabeliste.vorhanden() ? std::optional(m_eingabeliste.anzahl()) : std::nullopt;
}

bool Buchungsvorgang::SpeichernFrei() const
{
    switch (m_art.nummern) {
    case Siegelnummern::Auswahl:
        return SpeichernFreigeben(Anzahl());
    case Siegelnummern::Eingabe:
        return NummernlisteAktualisieren(eingabezeilen(), NummernSichtbar(), Anzahl()).speichernFrei;
    case Siegelnummern::Keine:
        break;
    }
    return true;
}

QString Buchungsvorgang::Info() const
{
    return NummernlisteAktualisieren(eingabezeilen(), NummernSichtbar(), Anzahl()).info;
}

void Buchungsvorgang::eingabelisteAktualisieren()
{
    // SpeichernFrei and Info ask the same function with the same arguments, so count, message and
    // button follow one rule.
    const NummernlisteStand stand = NummernlisteAktualisieren(eingabezeilen(), NummernSichtbar(), Anzahl());
    if (stand.anzahl)
        anzahlSetzen(*stand.anzahl);
}

bool Buchungsvorgang::BereichHinzufuegen(const QString& buchstabe, const QString& ordnungsbuchstaben,
                                         const Nummernbereich& bereich)
{
    if (!m_eingabeliste.hinzufuegen(HerstellerKennzeichen(buchstabe, ordnungsbuchstaben), bereich, m_zeigen))
        return false;
    eingabelisteAktualisieren();
    return true;
}

void Buchungsvorgang::NummernLoeschen(const QList<int>& markierte)
{
    m_eingabeliste.loeschen(markierte);
    eingabelisteAktualisieren();
}

void Buchungsvorgang::auswahlNeuLaden()
{
    m_auswahl.leeren();
    // The chosen numbers are gone after emptying, so the count must drop with them. Particulate
    // stickers then load only once a colour is known; vehicle seals need none.
    anzahlSetzen(0);
    if (NummernSichtbar() && (!m_art.hatFarbe() || !m_farbtyp.isEmpty()))
        m_auswahl.FreieNummernLaden(m_art.hatFarbe() ? m_farbtyp : QString());
}

void Buchungsvorgang::NummernVerschieben(bool zuGewaehlten, const QList<int>& ids)
{
    if (!m_auswahl.vorhanden())
        return;
    db::Table& angeboten = m_auswahl.angeboten();
    db::Table& gewaehlt = m_auswahl.gewaehlt();
    // The source table comes first, so the direction swaps the arguments; either way the returned
    // number becomes the count.
    anzahlSetzen(zuGewaehlten ? m_auswahl.NummernVerschieben(angeboten, gewaehlt, ids)
                              : m_auswahl.NummernVerschieben(gewaehlt, angeboten, ids));
}

bool Buchungsvorgang::Speichern()
{
    try {
        // The journal booking happens inside this call. Only db::Abort is caught, so database
        // errors reach the caller.
        m_md.Post();
    } catch (const db::Abort&) {
        return false;
    }
    return true;
}

void Buchungsvorgang::zeileSpeichern()
{
    const db::Field& datum = m_md.FieldByName(FeldDatum);
    BuchungsEingabe eingabe;
    eingabe.anzahl = Anzahl();
    eingabe.datum = datum.IsNull() ? std::nullopt : std::optional(datum.AsDate());
    eingabe.grund = textOderLeer(m_md.FieldByName(FeldGrund));
    eingabe.farbtyp = m_farbtyp.isEmpty() ? std::nullopt : std::optional(m_farbtyp);
    eingabe.erlaeuterungAktiv = m_erlaeuterungAktiv;
    eingabe.erlaeuterung = textOderLeer(m_md.FieldByName(FeldErlaeuterung));
    // Must run before the Buchung is filled: count and date are dereferenced below and rely on the
    // checks having stopped a row that lacks either.
    if (!BuchungPruefen(m_art.regeln, eingabe, m_zeigen))
        throw db::Abort();

    const BuchungsdialogArt& art = m_art.buchung();
    Buchung buchung;
    buchung.art = art.art;
    buchung.typ = m_art.hatFarbe() ? m_farbtyp : art.typ;
    buchung.anzahl = *eingabe.anzahl;
    buchung.datum = *eingabe.datum;
    buchung.plakettenJahr = m_jahr;
    buchung.grund = eingabe.grund;
    buchung.erlaeuterung = eingabe.erlaeuterung;
    buchung.eingedruckteSiegel = m_art.hatFarbe() && m_eingedruckt;
    // Numbers go with the booking only while their panel shows and governs the count.
    if (NummernSichtbar() && m_art.nummern == Siegelnummern::Eingabe)
        buchung.neueNummern = m_eingabeliste.eintraege();
    if (NummernSichtbar() && m_art.nummern == Siegelnummern::Auswahl)
        buchung.abgehendeNummern = m_auswahl.gewaehlteIds();

    const Buchungsergebnis ergebnis = PlakettenJournal(m_db).buchen(buchung);
    if (!ergebnis) {
        // The journal's refusal is shown before aborting, since Speichern itself returns only
        // false.
        m_zeigen({Pruefmeldung::Art::Fehler, ergebnis.fehler, false});
        throw db::Abort();
    }
    // Set only after the journal accepted the booking, so GespeicherteId stays empty after a
    // refusal.
    m_id = ergebnis.id;
}
