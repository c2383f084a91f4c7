/*
 * Checks what happens between filling in a booking dialog and saving it. The entry is tested in a
 * fixed order: count, colour, reason, missing date, date range, explanation, where some steps
 * apply only to certain dialogs. A warning ends the check, while a question lets it go on if the
 * answer is yes. Messages leave through a callback, which a recorder replaces here, so that their
 * order and wording can be compared. Further tests cover the text table of the dialogs, the limits
 * of the year and the rule for the explanation field.
 */
#include "records/core/BuchungsPruefung.h"

#include "StockTestUmgebung.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

// All relative dates below count from this day, so the day set in a test must be the same one.
const QDate Heute(2026, 6, 15);

using Art = Pruefmeldung::Art;

// Answers every question with the next answer and records what was shown.
struct Aufzeichnung
{
    // Taken from the front, one for each question.
    QList<bool> antworten;
    // Holds warnings and questions in the order shown.
    QList<Pruefmeldung> gezeigt;

    // The returned function works on this object, which must therefore stay alive and in place
    // while the check runs.
    PruefmeldungZeigen zeigen()
    {
        return [this](const Pruefmeldung& m) {
            // Recorded before the answer is worked out, so a question that is declined appears in
            // the list too.
            gezeigt.append(m);
            // Warnings use up no answer. A question without a prepared answer counts as no, so an
            // unexpected one stops the saving and shows up in the comparison.
            return m.art == Art::Frage && !antworten.isEmpty() ? antworten.takeFirst() : false;
        };
    }
};

// An entry that passes as it stands and from which the cases deviate. The explanation is left out,
// since it is asked for only when its field is active.
BuchungsEingabe gueltig()
{
    BuchungsEingabe e;
    e.anzahl = 5;
    e.datum = Heute;
    e.grund = QStringLiteral("Verlust");
    // Needed by the two particulate dialogs only; the others ignore it.
    e.farbtyp = QStringLiteral("F4");
    return e;
}

// The messages are compared character by character, including the line breaks as \r\n.
const QString Zukunft = "Das Datum liegt in der Zukunft.\r\nSind Sie sicher?";
// The text speaks of six months, the check counts days: 213 days before the fixed day, 14 November
// 2025, pass silently, and 13 November brings the question.
const QString Vergangenheit = "Das Datum liegt mehr als 6 Monate in der Vergangenheit.\r\nSind Sie sicher?";
const QString Farbe = "Bitte wählen Sie die Farbe der Feinstaubplaketten.";
const QString Grund = "Sie müssen einen Grund für den Sonderabgang\r\neingeben.";
const QString DatumSonderabgang = "Bitte geben Sie ein Datum für\r\nden Sonderabgang ein.";

} // namespace

TEST(BuchungsPruefung, PruefungenInIhrerReihenfolge)
{
    const FesterTag tag(Heute);
    // Applies a change to a fresh valid entry, so no case can influence another.
    const auto mit = [](auto aendern) {
        BuchungsEingabe e = gueltig();
        aendern(e);
        return e;
    };
    const QString siegelAnzahl = "Bitte geben Sie die Anzahl der\r\nabgegangenen Prüfnachweis-Siegel ein.";
    // Taken from the table that the code itself uses, which proves only that the right text is
    // shown. The wording is pinned in the next test.
    const QString siegelErlaeuterung = BuchungsdialogArtVon(Buchungsdialog::AbgangNachweisSiegel).erlaeuterungWarnung;

    // Cases with two mistakes fix the order, because only the message of the earlier step may
    // appear: with count, reason and date all missing the count is reported alone. The pairs show
    // count before colour, colour before reason and date, reason before date, and the date
    // question before the explanation.
    const struct {
        const char* fall;
        // Intake dialogs skip reason and explanation, and only the particulate dialogs ask for a
        // colour.
        Buchungsdialog dialog;
        BuchungsEingabe eingabe;
        // Answers to the questions of this case in their order; for a mere warning the list stays
        // empty.
        QList<bool> antworten;
        // The third value of a message is true throughout, except for the question about a date
        // far in the past.
        QList<Pruefmeldung> erwartet;
        // True if nothing was shown or if the question was answered with yes and no later step
        // objected.
        bool speichern;
    } faelle[] = {
        {"alles gut", Buchungsdialog::AbgangNachweisSiegel, gueltig(), {}, {}, true},
        {"Anzahl 0", Buchungsdialog::AbgangNachweisSiegel, mit([](auto& e) { e.anzahl = 0; }), {},
         {{Art::Warnung, siegelAnzahl, true}}, false},
        {"Anzahl leer vor allem anderen", Buchungsdialog::AbgangNachweisSiegel,
         mit([](auto& e) { e.anzahl.reset(); e.grund.reset(); e.datum.reset(); }), {},
         {{Art::Warnung, siegelAnzahl, true}}, false},
        {"Grund leer vor Datum", Buchungsdialog::AbgangNachweisSiegel,
         mit([](auto& e) { e.grund = QString(); e.datum.reset(); }), {}, {{Art::Warnung, Grund, true}}, false},
        {"Datum leer", Buchungsdialog::AbgangNachweisSiegel, mit([](auto& e) { e.datum.reset(); }), {},
         {{Art::Warnung, DatumSonderabgang, true}}, false},
        {"morgen, Nein", Buchungsdialog::AbgangNachweisSiegel, mit([](auto& e) { e.datum = Heute.addDays(1); }),
         {false}, {{Art::Frage, Zukunft, true}}, false},
        {"morgen, Ja", Buchungsdialog::AbgangNachweisSiegel, mit([](auto& e) { e.datum = Heute.addDays(1); }),
         {true}, {{Art::Frage, Zukunft, true}}, true},
        {"gestern", Buchungsdialog::AbgangNachweisSiegel, mit([](auto& e) { e.datum = Heute.addDays(-1); }), {}, {},
         true},
        {"213 Tage zurück", Buchungsdialog::AbgangNachweisSiegel,
         mit([](auto& e) { e.datum = Heute.addDays(-213); }), {}, {}, true},
        {"214 Tage zurück, Nein", Buchungsdialog::AbgangNachweisSiegel,
         mit([](auto& e) { e.datum = Heute.addDays(-214); }), {false}, {{Art::Frage, Vergangenheit, false}}, false},
        {"214 Tage zurück, Ja, dann Erläuterung leer", Buchungsdialog::AbgangNachweisSiegel,
         mit([](auto& e) { e.datum = Heute.addDays(-214); e.erlaeuterungAktiv = true; }), {true},
         {{Art::Frage, Vergangenheit, false}, {Art::Warnung, siegelErlaeuterung, true}}, false},
        {"Erläuterung verlangt und gegeben", Buchungsdialog::AbgangNachweisSiegel,
         mit([](auto& e) { e.erlaeuterungAktiv = true; e.erlaeuterung = QStringLiteral("Ersatz für HH-AB 12"); }),
         {}, {}, true},
        {"Zugang prüft weder Grund noch Erläuterung", Buchungsdialog::ZugangNachweisSiegel,
         mit([](auto& e) { e.grund.reset(); e.erlaeuterungAktiv = true; }), {}, {}, true},
        {"Zugang ohne Kaufdatum", Buchungsdialog::ZugangPruefplaketten, mit([](auto& e) { e.datum.reset(); }), {},
         {{Art::Warnung, "Bitte geben Sie ein Kaufdatum für die\r\nzugegangenen Plaketten ein.", true}}, false},
        {"Zugang in der Zukunft", Buchungsdialog::ZugangKfzSiegel, mit([](auto& e) { e.datum = Heute.addYears(1); }),
         {false}, {{Art::Frage, Zukunft, true}}, false},
        {"Feinstaub-Zugang ohne Farbe vor dem Datum", Buchungsdialog::ZugangFeinstaubplaketten,
         mit([](auto& e) { e.farbtyp.reset(); e.datum.reset(); }), {}, {{Art::Warnung, Farbe, true}}, false},
        {"Feinstaub-Abgang ohne Farbe vor dem Grund", Buchungsdialog::AbgangFeinstaubplaketten,
         mit([](auto& e) { e.farbtyp.reset(); e.grund.reset(); }), {}, {{Art::Warnung, Farbe, true}}, false},
        {"Feinstaub-Abgang: Anzahl vor Farbe", Buchungsdialog::AbgangFeinstaubplaketten,
         mit([](auto& e) { e.farbtyp.reset(); e.anzahl = 0; }), {},
         {{Art::Warnung, "Bitte geben Sie die Anzahl der\r\nabgegangenen Feinstaubplaketten ein.", true}}, false},
        {"Plaketten brauchen keine Farbe", Buchungsdialog::AbgangPruefplaketten,
         mit([](auto& e) { e.farbtyp.reset(); }), {}, {}, true},
    };
    for (const auto& f : faelle) {
        // A new recorder for each case, since the answers are used up.
        Aufzeichnung a{f.antworten, {}};
        EXPECT_EQ(BuchungPruefen(f.dialog, f.eingabe, a.zeigen()), f.speichern) << f.fall;
        // The whole list must match, so a second message after the first warning would fail here
        // even with the right return value.
        EXPECT_EQ(a.gezeigt, f.erwartet) << f.fall;
    }
}

TEST(BuchungsPruefung, TexteJeDialog)
{
    // Opening part shared by the explanation texts of the four special issue dialogs; only the
    // word for the replacement item differs.
    const QString erl = "Bei Sonderabgängen durch sonstige Gründe\r\nmüssen Sie unter Erläuterung den Grund für den\r\n"
                        "Sonderabgang eingeben.\r\n\r\nHaben Sie ";
    // Closing part of the same texts, without a full stop. The seal dialog adds one, and the space
    // before the second line break is part of the text.
    const QString erlEnde = " ausgegeben müssen\r\nSie unter Erläuterung die Fahrzeugdaten \r\neingeben";
    const struct {
        Buchungsdialog dialog;
        // The type is empty for the particulate dialogs, where the chosen colour has to supply it.
        // The last text is the missing purchase date for an intake and the missing explanation for
        // a special issue.
        QString titel, art, typ, anzahl, zweiter;
    } faelle[] = {
        {Buchungsdialog::ZugangPruefplaketten, "Zugang Prüfplaketten", "ZU", "PL",
         "Bitte geben Sie die Anzahl der\r\nzugegangenen Plaketten ein.",
         "Bitte geben Sie ein Kaufdatum für die\r\nzugegangenen Plaketten ein."},
        {Buchungsdialog::AbgangPruefplaketten, "Sonderabgang Prüfplaketten", "SA", "PL",
         "Bitte geben Sie die Anzahl der\r\nabgegangenen Plaketten ein.", erl + "Ersatzplaketten" + erlEnde},
        {Buchungsdialog::ZugangNachweisSiegel, "Zugang Nachweis-Siegel", "ZU", "NS",
         "Bitte geben Sie die Anzahl der\r\nzugegangenen Prüfnachweis-Siegel ein.",
         "Bitte geben Sie ein Kaufdatum für die\r\nzugegangenen Prüfnachweis-Siegel ein."},
        {Buchungsdialog::AbgangNachweisSiegel, "Sonderabgang Nachweis-Siegel", "SA", "NS",
         "Bitte geben Sie die Anzahl der\r\nabgegangenen Prüfnachweis-Siegel ein.",
         erl + "Ersatzsiegel" + erlEnde + "."},
        {Buchungsdialog::ZugangKfzSiegel, "Zugang Kfz-Klebesiegel", "ZU", "RS",
         "Bitte geben Sie die Anzahl der\r\nzugegangenen Kfz-Klebesiegel ein.",
         "Bitte geben Sie ein Kaufdatum für die\r\nzugegangenen Kfz-Klebesiegel ein."},
        {Buchungsdialog::AbgangKfzSiegel, "Sonderabgang Kfz-Klebesiegel", "SA", "RS",
         "Bitte wählen Sie die zu löschenden Siegel-Nummern\r\naus, indem  Sie diese in das rechte Fenster "
         "verschieben.",
         erl + "Ersat-Kfz-Klebesiegel" + erlEnde},
        {Buchungsdialog::ZugangFeinstaubplaketten, "Zugang Feinstaubplaketten", "ZU", "",
         "Bitte geben Sie die Anzahl der\r\nzugegangenen Feinstaubplaketten ein.",
         "Bitte geben Sie ein Kaufdatum für die\r\nzugegangenen Feinstaubplaketten ein."},
        {Buchungsdialog::AbgangFeinstaubplaketten, "Sonderabgang Feinstaubplaketten", "SA", "",
         "Bitte geben Sie die Anzahl der\r\nabgegangenen Feinstaubplaketten ein.",
         erl + "Ersatzfeinstaubplaketten" + erlEnde},
    };
    for (const auto& f : faelle) {
        const BuchungsdialogArt& art = BuchungsdialogArtVon(f.dialog);
        EXPECT_EQ(art.titel, f.titel);
        EXPECT_EQ(art.art, f.art) << f.titel.toStdString();
        EXPECT_EQ(art.typ, f.typ) << f.titel.toStdString();
        EXPECT_EQ(art.anzahlWarnung, f.anzahl) << f.titel.toStdString();
        // Each direction has a second warning of its own, so the dialog's kind picks the one to
        // compare.
        EXPECT_EQ(art.istZugang() ? art.kaufdatumWarnung : art.erlaeuterungWarnung, f.zweiter) << f.titel.toStdString();
    }
}

TEST(BuchungsPruefung, JahrVorbelegenUndEinlesen)
{
    {
        const FesterTag tag(Heute);
        // Stickers end with 2011, so the current year 2026 is cut down to it.
        EXPECT_EQ(JahrVorbelegen(Buchungsdialog::ZugangPruefplaketten), 2011);
        // Seals reach further, and the current year can be used as it is.
        EXPECT_EQ(JahrVorbelegen(Buchungsdialog::AbgangNachweisSiegel), 2026);
        // Kinds that are kept without a year get no default.
        EXPECT_EQ(JahrVorbelegen(Buchungsdialog::ZugangKfzSiegel), std::nullopt);
    }
    {
        // A block of its own, so that the first fixed day has ended before this one begins.
        const FesterTag tag(QDate(2009, 12, 31));
        // Seal years start with 2010, hence 2009 is raised to the lower limit.
        EXPECT_EQ(JahrVorbelegen(Buchungsdialog::ZugangNachweisSiegel), 2010);
    }

    // Short years are completed first and limited afterwards: 9 becomes 2009, which is valid for
    // stickers but is raised to 2010 for seals. The limits are 1990 to 2011 for stickers and 2010
    // to 2100 for seals, so 1985 gives 1990 and 2200 gives 2100. Particulate stickers have no year
    // and return nothing, whatever was typed.
    const struct {
        Buchungsdialog dialog;
        int eingabe;
        std::optional<int> jahr;
    } faelle[] = {
        {Buchungsdialog::ZugangPruefplaketten, 9, 2009},
        {Buchungsdialog::AbgangPruefplaketten, 11, 2011},
        {Buchungsdialog::ZugangPruefplaketten, 2015, 2011},
        {Buchungsdialog::ZugangPruefplaketten, 1985, 1990},
        {Buchungsdialog::ZugangNachweisSiegel, 2012, 2012},
        {Buchungsdialog::AbgangNachweisSiegel, 9, 2010},
        {Buchungsdialog::AbgangNachweisSiegel, 2200, 2100},
        {Buchungsdialog::ZugangFeinstaubplaketten, 2012, std::nullopt},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(JahrEinlesen(f.dialog, f.eingabe), f.jahr) << f.eingabe;
}

TEST(BuchungsPruefung, GrundRegel)
{
    const std::optional<QString> text = QStringLiteral("Ersatz");
    const struct {
        // Three states: true activates the field and keeps its text, false deactivates it and
        // clears the text, and no value deactivates it but leaves the text alone.
        std::optional<bool> noetig;
        bool aktiv;
        std::optional<QString> erlaeuterung;
    } faelle[] = {
        {true, true, text},
        {false, false, std::nullopt},
        {std::nullopt, false, text},
    };
    for (const auto& f : faelle) {
        // Each case starts with the same text, so a missing result can only come from the rule
        // itself.
        const ErlaeuterungsZustand z = GrundGewaehlt(f.noetig, text);
        EXPECT_EQ(z.aktiv, f.aktiv);
        EXPECT_EQ(z.erlaeuterung, f.erlaeuterung);
    }
}
