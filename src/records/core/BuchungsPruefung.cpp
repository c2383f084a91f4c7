/*
 * Keeps what differs between the booking dialogs in one table and checks an entry against the row
 * of its dialog. BuchungPruefen stops at the first failed rule and reports through the callback
 * `zeigen`: a warning refuses the booking whatever the callback answers, while a question leaves
 * the decision to that answer. The year is not part of this check; JahrVorbelegen supplies its
 * start value and JahrEinlesen brings an entry into range. Nothing is stored, but results depend
 * on the current date from Clock.
 */
#include "records/core/BuchungsPruefung.h"

#include "platform/core/Clock.h"
#include "records/core/PlakettenArten.h"

#include <algorithm>
#include <cmath>

namespace {

const QString ErlaeuterungAnfang = QStringLiteral(
    "Bei Sonderabgängen durch sonstige Gründe\r\nmüssen Sie unter Erläuterung den Grund für den\r\n"
    "Sonderabgang eingeben.\r\n\r\nHaben Sie ");
const QString ErlaeuterungEnde = QStringLiteral(
    " ausgegeben müssen\r\nSie unter Erläuterung die Fahrzeugdaten \r\neingeben");

// Puts the name of the replacement item between the two fixed halves, as in "Haben Sie
// Ersatzplaketten ausgegeben müssen". `schluss` lets a single dialog end its text differently.
QString erlaeuterungWarnung(const QString& ersatz, const QString& schluss = {})
{
    return ErlaeuterungAnfang + ersatz + ErlaeuterungEnde + schluss;
}

QString anzahlZugang(const QString& was)
{
    return QStringLiteral("Bitte geben Sie die Anzahl der\r\nzugegangenen ") + was + QStringLiteral(" ein.");
}

QString anzahlAbgang(const QString& was)
{
    return QStringLiteral("Bitte geben Sie die Anzahl der\r\nabgegangenen ") + was + QStringLiteral(" ein.");
}

QString kaufdatum(const QString& was)
{
    return QStringLiteral("Bitte geben Sie ein Kaufdatum für die\r\nzugegangenen ") + was + QStringLiteral(" ein.");
}

constexpr Jahresbereich PlakettenJahre{1990, 2011};
constexpr Jahresbereich SiegelJahre{ErstesSiegeljahr, 2100};
// Has to stay within PlakettenJahre, because JahrVorbelegen returns it without limiting it.
constexpr int PlakettenJahrVorgabe = 2011;
// Whole months back are counted as days / 30.4375, rounded down.
constexpr double TageJeMonat = 30.4375;
constexpr int HoechstensMonateZurueck = 6;

const QString TextFarbe = QStringLiteral("Bitte wählen Sie die Farbe der Feinstaubplaketten.");
const QString TextGrund = QStringLiteral("Sie müssen einen Grund für den Sonderabgang\r\neingeben.");
const QString TextDatumSonderabgang = QStringLiteral("Bitte geben Sie ein Datum für\r\nden Sonderabgang ein.");
const QString TextZukunft = QStringLiteral("Das Datum liegt in der Zukunft.\r\nSind Sie sicher?");
const QString TextVergangenheit =
    QStringLiteral("Das Datum liegt mehr als 6 Monate in der Vergangenheit.\r\nSind Sie sicher?");

// A missing text and an empty one count alike; a text of blanks counts as filled in.
bool leer(const std::optional<QString>& text)
{
    return !text || text->isEmpty();
}

Pruefmeldung warnung(const QString& text)
{
    return {Pruefmeldung::Art::Warnung, text, true};
}

} // namespace

bool BuchungsdialogArt::istZugang() const
{
    return art == PlakettenArt::Zugang;
}

const BuchungsdialogArt& BuchungsdialogArtVon(Buchungsdialog dialog)
{
    // The rows are picked by the enumerator's number, so their order must match Buchungsdialog.
    // Intake rows carry the text for a missing purchase date and special issue rows the one for a
    // missing explanation, matching the branches of BuchungPruefen that read them. A row with
    // std::nullopt has no year, and JahrEinlesen then returns none.
    static const BuchungsdialogArt arten[] = {
        {QStringLiteral("Zugang Prüfplaketten"), PlakettenArt::Zugang, PlakettenTyp::Pruefplakette, PlakettenJahre,
         anzahlZugang(QStringLiteral("Plaketten")), kaufdatum(QStringLiteral("Plaketten")), {}},
        {QStringLiteral("Sonderabgang Prüfplaketten"), PlakettenArt::Sonderabgang, PlakettenTyp::Pruefplakette,
         PlakettenJahre, anzahlAbgang(QStringLiteral("Plaketten")), {},
         erlaeuterungWarnung(QStringLiteral("Ersatzplaketten"))},
        {QStringLiteral("Zugang Nachweis-Siegel"), PlakettenArt::Zugang, PlakettenTyp::NachweisSiegel, SiegelJahre,
         anzahlZugang(QStringLiteral("Prüfnachweis-Siegel")), kaufdatum(QStringLiteral("Prüfnachweis-Siegel")), {}},
        {QStringLiteral("Sonderabgang Nachweis-Siegel"), PlakettenArt::Sonderabgang, PlakettenTyp::NachweisSiegel,
         SiegelJahre, anzahlAbgang(QStringLiteral("Prüfnachweis-Siegel")), {},
         erlaeuterungWarnung(QStringLiteral("Ersatzsiegel"), QStringLiteral("."))},
        {QStringLiteral("Zugang Kfz-Klebesiegel"), PlakettenArt::Zugang, PlakettenTyp::KfzSiegel, std::nullopt,
         anzahlZugang(QStringLiteral("Kfz-Klebesiegel")), kaufdatum(QStringLiteral("Kfz-Klebesiegel")), {}},
        {QStringLiteral("Sonderabgang Kfz-Klebesiegel"), PlakettenArt::Sonderabgang, PlakettenTyp::KfzSiegel,
         std::nullopt,
         QStringLiteral("Bitte wählen Sie die zu löschenden Siegel-Nummern\r\naus, indem  Sie diese in das rechte "
                        "Fenster verschieben."),
         {}, erlaeuterungWarnung(QStringLiteral("Ersat-Kfz-Klebesiegel"))},
        {QStringLiteral("Zugang Feinstaubplaketten"), PlakettenArt::Zugang, QString(), std::nullopt,
         anzahlZugang(QStringLiteral("Feinstaubplaketten")), kaufdatum(QStringLiteral("Feinstaubplaketten")), {}},
        {QStringLiteral("Sonderabgang Feinstaubplaketten"), PlakettenArt::Sonderabgang, QString(), std::nullopt,
         anzahlAbgang(QStringLiteral("Feinstaubplaketten")), {},
         erlaeuterungWarnung(QStringLiteral("Ersatzfeinstaubplaketten"))},
    };
    return arten[static_cast<int>(dialog)];
}

std::optional<int> JahrVorbelegen(Buchungsdialog dialog)
{
    const BuchungsdialogArt& art = BuchungsdialogArtVon(dialog);
    if (art.typ == PlakettenTyp::Pruefplakette)
        return PlakettenJahrVorgabe;
    // In a year before the first seal year the start value is raised to that year; otherwise it is
    // the current year.
    if (art.typ == PlakettenTyp::NachweisSiegel)
        return std::max(Clock::heute().year(), ErstesSiegeljahr);
    return std::nullopt;
}

int JahrLesen(Buchungsdialog dialog, int eingabe)
{
    // Short sticker years are completed, so 11 becomes 2011. Negative numbers, numbers from 1000
    // up and entries in the other dialogs stay as typed.
    return BuchungsdialogArtVon(dialog).typ == PlakettenTyp::Pruefplakette && eingabe >= 0 && eingabe < 1000
               ? 2000 + eingabe
               : eingabe;
}

std::optional<int> JahrEinlesen(Buchungsdialog dialog, int eingabe)
{
    const BuchungsdialogArt& art = BuchungsdialogArtVon(dialog);
    if (!art.jahre)
        return std::nullopt;
    // The year is completed before it is limited: for stickers 9 becomes 2009 and stays, while
    // limiting first would turn it into 1990. An entry of 12 becomes 2012 and ends at 2011.
    return std::clamp(JahrLesen(dialog, eingabe), art.jahre->von, art.jahre->bis);
}

// Without a known reason the answer is false but the text already typed is kept. A reason that
// needs an explanation answers true and keeps it too; one that needs none answers false and drops
// the text.
ErlaeuterungsZustand GrundGewaehlt(std::optional<bool> erlaeuterungNoetig, const std::optional<QString>& erlaeuterung)
{
    if (!erlaeuterungNoetig)
        return {false, erlaeuterung};
    if (*erlaeuterungNoetig)
        return {true, erlaeuterung};
    return {false, std::nullopt};
}

std::optional<Pruefmeldung> DatumVergangenheitFrage(std::optional<QDate> datum)
{
    const QDate heute = Clock::heute();
    // Today and later dates raise no question here; BuchungPruefen asks about future dates itself.
    if (!datum || *datum >= heute)
        return std::nullopt;
    // 213 days give 6.998, rounded down to 6, and pass without a question; 214 days give 7.03,
    // hence 7, and are asked about.
    const auto monate = static_cast<int>(std::floor(datum->daysTo(heute) / TageJeMonat));
    if (monate <= HoechstensMonateZurueck)
        return std::nullopt;
    return Pruefmeldung{Pruefmeldung::Art::Frage, TextVergangenheit, false};
}

bool BuchungPruefen(Buchungsdialog dialog, const BuchungsEingabe& eingabe, const PruefmeldungZeigen& zeigen)
{
    const BuchungsdialogArt& art = BuchungsdialogArtVon(dialog);
    // Ignores what the callback answers, so a warning cannot be overruled.
    const auto ablehnen = [&](const QString& text) {
        zeigen(warnung(text));
        return false;
    };

    // A missing count is treated as 0, so missing, zero and negative counts get the same warning.
    if (eingabe.anzahl.value_or(0) < 1)
        return ablehnen(art.anzahlWarnung);
    if (art.hatFarbe() && leer(eingabe.farbtyp))
        return ablehnen(TextFarbe);
    // Both branches refuse a missing date, which the dereference of eingabe.datum after them
    // relies on.
    if (art.istZugang()) {
        if (!eingabe.datum)
            return ablehnen(art.kaufdatumWarnung);
    } else {
        if (leer(eingabe.grund))
            return ablehnen(TextGrund);
        if (!eingabe.datum)
            return ablehnen(TextDatumSonderabgang);
    }

    if (*eingabe.datum > Clock::heute() && !zeigen({Pruefmeldung::Art::Frage, TextZukunft, true}))
        return false;
    // Asked only when the previous test let the entry through; a date cannot trigger both
    // questions, since one needs a future day and the other a past one.
    if (const auto frage = DatumVergangenheitFrage(eingabe.datum); frage && !zeigen(*frage))
        return false;

    // Comes after the date questions, so a missing explanation is reported only once those are
    // accepted. It is required only while the explanation is active, and never for an intake.
    if (!art.istZugang() && eingabe.erlaeuterungAktiv && leer(eingabe.erlaeuterung))
        return ablehnen(art.erlaeuterungWarnung);
    return true;
}
