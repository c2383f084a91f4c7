/*
 * Holds the fixed parameters of the booking dialogs and of the menu entries that open them, in
 * static tables that are only read. A menu entry is passed to BuchungsmenuepunktFrei to learn
 * whether it is enabled and to BuchungsfensterWaehlen to get its dialog, whose row then comes from
 * BuchungsfensterArtVon. The row names a Buchungsdialog, and title, direction and year range are
 * fetched through it instead of being kept twice. Settings are passed in on each call, so a
 * changed setting counts from the next call on.
 */
#include "records/core/Buchungsfenster.h"

#include "frame/core/Einstellungen.h"

namespace {

// Help contexts of the booking dialogs: one page for the intakes, one for the special issues.
constexpr int HilfeZugang = 141;
constexpr int HilfeAbgang = 142;

} // namespace

QString BuchungsfensterArt::datumText() const
{
    return istZugang() ? QStringLiteral("Kaufdatum:") : QStringLiteral("Datum des Sonderabgangs:");
}

QString BuchungsfensterArt::grundText() const
{
    return istZugang() ? QStringLiteral("Zugangsgrund:") : QStringLiteral("Abgangsgrund:");
}

const BuchungsfensterArt& BuchungsfensterArtVon(Buchungsfenster fenster)
{
    using B = Buchungsdialog;
    // Rows must stand in the order of the Buchungsfenster enumerators, because the enum value is
    // the index: ZugangKfzSiegelB is 5 and so gets the sixth row, with typed number ranges. The A
    // and B rows share one Buchungsdialog and thus the same checks; they differ in how they handle
    // numbers. The table is static, so callers such as Buchungsvorgang may keep the returned
    // reference.
    static const BuchungsfensterArt arten[] = {
        {QStringLiteral("TFo_Zugang_Pruefplaketten"), B::ZugangPruefplaketten, Buchungsbild::Pruefplakette,
         Siegelnummern::Keine, false, false, HilfeZugang},
        {QStringLiteral("TFo_Abgang_Pruefplaketten"), B::AbgangPruefplaketten, Buchungsbild::Pruefplakette,
         Siegelnummern::Keine, false, false, HilfeAbgang},
        {QStringLiteral("TFo_Zugang_Pruefprotokolle"), B::ZugangNachweisSiegel, Buchungsbild::NachweisSiegel,
         Siegelnummern::Keine, false, false, HilfeZugang},
        {QStringLiteral("TFo_Abgang_Pruefprotokolle"), B::AbgangNachweisSiegel, Buchungsbild::NachweisSiegel,
         Siegelnummern::Keine, false, true, HilfeAbgang},
        {QStringLiteral("TFo_Zugang_Regionale_Dokumentenklebesiegel_A"), B::ZugangKfzSiegel, Buchungsbild::KfzSiegel,
         Siegelnummern::Keine, false, false, HilfeZugang},
        {QStringLiteral("TFo_Zugang_Regionale_Dokumentenklebesiegel_B"), B::ZugangKfzSiegel, Buchungsbild::KfzSiegel,
         Siegelnummern::Eingabe, true, false, HilfeZugang},
        {QStringLiteral("TFo_Abgang_Regionale_Dokumentenklebesiegel_A"), B::AbgangKfzSiegel, Buchungsbild::KfzSiegel,
         Siegelnummern::Keine, false, false, HilfeAbgang},
        {QStringLiteral("TFo_Abgang_Regionale_Dokumentenklebesiegel_B"), B::AbgangKfzSiegel, Buchungsbild::KfzSiegel,
         Siegelnummern::Auswahl, true, false, HilfeAbgang},
        {QStringLiteral("TFo_Zugang_Feinstaubplaketten"), B::ZugangFeinstaubplaketten, Buchungsbild::Feinstaubplakette,
         Siegelnummern::Eingabe, false, false, HilfeZugang},
        {QStringLiteral("TFo_Abgang_Feinstaubplaketten"), B::AbgangFeinstaubplaketten, Buchungsbild::Feinstaubplakette,
         Siegelnummern::Auswahl, false, false, HilfeAbgang},
    };
    return arten[static_cast<int>(fenster)];
}

QList<Buchungsfenster> AlleBuchungsfenster()
{
    QList<Buchungsfenster> alle;
    // The bound is the last enumerator, included; a member added after it is listed only once this
    // bound names it.
    for (int i = 0; i <= static_cast<int>(Buchungsfenster::AbgangFeinstaubplaketten); ++i)
        alle.append(static_cast<Buchungsfenster>(i));
    return alle;
}

QStringList FarbAuswahlListe()
{
    return {QStringLiteral("grün"), QStringLiteral("gelb"), QStringLiteral("rot")};
}

const QList<Buchungsmenuepunkt>& Buchungsmenue()
{
    using F = Buchungsfenster;
    using Frei = Buchungsmenuepunkt::Freigabe;
    static const QList<Buchungsmenuepunkt> menue{
        {QStringLiteral("But_Zugang"), true, F::ZugangPruefplaketten, std::nullopt, Frei::Pruefplaketten},
        {QStringLiteral("But_ZugangSiegel"), true, F::ZugangPruefprotokolle, std::nullopt, Frei::Immer},
        {QStringLiteral("But_ZugangRegionalSiegel"), true, F::ZugangKfzSiegelA, F::ZugangKfzSiegelB, Frei::KfzSiegel},
        {QStringLiteral("ButZugangFeinstaubplaketten"), true, F::ZugangFeinstaubplaketten, std::nullopt,
         Frei::Feinstaubplaketten},
        {QStringLiteral("But_Abgang"), false, F::AbgangPruefplaketten, std::nullopt, Frei::Pruefplaketten},
        {QStringLiteral("But_AbgangSiegel"), false, F::AbgangPruefprotokolle, std::nullopt, Frei::Immer},
        {QStringLiteral("But_AbgangRegionalSiegel"), false, F::AbgangKfzSiegelA, F::AbgangKfzSiegelB, Frei::KfzSiegel},
        {QStringLiteral("But_AbgangFeinstaubplaketten"), false, F::AbgangFeinstaubplaketten, std::nullopt,
         Frei::Feinstaubplaketten},
    };
    return menue;
}

Buchungsfenster BuchungsfensterWaehlen(const Buchungsmenuepunkt& punkt, const GemeinsameEinstellungen& einstellungen)
{
    // Both conditions are needed: an entry without a by-number dialog keeps its normal one even
    // while numbers are managed, and the optional is read only when it is set.
    if (punkt.nachNummer && einstellungen.KfzSiegelNummernVerwalten)
        return *punkt.nachNummer;
    return punkt.fenster;
}

bool BuchungsmenuepunktFrei(const Buchungsmenuepunkt& punkt, const GemeinsameEinstellungen& einstellungen)
{
    // There is no default branch, so an enumerator without a case of its own would reach the final
    // return and count as enabled, just as Immer does.
    switch (punkt.freigabe) {
    case Buchungsmenuepunkt::Freigabe::Pruefplaketten:
        return einstellungen.PruefplakettenVerwalten;
    case Buchungsmenuepunkt::Freigabe::KfzSiegel:
        return einstellungen.KfzSiegelVerwalten;
    case Buchungsmenuepunkt::Freigabe::Feinstaubplaketten:
        return einstellungen.FeinstaubplakettenVerwalten;
    case Buchungsmenuepunkt::Freigabe::Immer:
        break;
    }
    return true;
}
