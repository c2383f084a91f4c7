/*
 * Checks a new inspection record before it is stored, from the entries it must have to the
 * questions a user may answer with Yes. PruefnachweisPruefen only reads the record and stops at
 * the first failure, so one warning appears at a time. ErgebnisWiderspruch compares the overall
 * result with the defects; it shows nothing itself but returns the text, which leaves the display
 * to its caller.
 */
#include "records/core/PruefnachweisPruefung.h"

#include "records/core/AUPruefungFelder.h"
#include "records/core/Datensatz.h"
#include "records/core/Maengelfelder.h"

#include "platform/core/Clock.h"
#include "platform/core/Meldungen.h"

namespace {
// The result is constant, so that `return warnung(...)` shows the text and ends the checks in one
// statement.
bool warnung(const QString& text)
{
    MeldungAnzeigen(text, MeldungsArt::Warnung, Schaltflaeche::Ok);
    return false;
}

bool ja(const QString& text)
{
    return MeldungAnzeigen(text, MeldungsArt::Frage, Schaltflaeche::JaNein) == ui::Button::Ja;
}

QString datumText(const QDate& datum)
{
    return datum.toString(QStringLiteral("dd.MM.yyyy"));
}
}

std::optional<QString> ErgebnisWiderspruch(const Datensatz& datensatz, bool mangel, const QString& maengelText)
{
    const std::optional<int> bestanden = datensatz.zahl(Feld::PruefungBestanden);
    const bool nachReparatur = datensatz.zahl(Feld::Mangel01) == 1;
    // An empty optional equals neither 0 nor 1, so a missing result does not count as passed here.
    // With Mangel01 = 1, defects and a result of 1 go together and no text is returned.
    if (mangel && bestanden == 1 && !nachReparatur)
        return maengelText;
    if (nachReparatur && !mangel)
        return QStringLiteral("Geben Sie bitte die Mängel an, welche Sie\r\nvor der Abgasuntersuchung beseitigt haben.");
    // An empty result is treated like 0: without a defect, both ask for one. An empty result with
    // a defect gets past all three tests and yields nullopt.
    if (bestanden.value_or(0) == 0 && !mangel)
        return QStringLiteral("Als Gesamtergebnis wurde nicht bestanden ausgewählt. \r\nBitte geben Sie mindestens "
                              "einen aufgetretenen Mangel an.");
    return std::nullopt;
}

bool PruefnachweisPruefen(const Datensatz& datensatz, bool panelEZSichtbar, const DoppelterPruefnachweis& doppelt)
{
    // Must stay ahead of the field checks, or a deleted record with gaps would be refused.
    if (datensatz.wert(Feld::PruefungGeloescht).toBool())
        return true;

    if (datensatz.text(Feld::FahrzeugArt).isEmpty())
        return warnung(QStringLiteral("Sie müssen die Fahrzeugart angeben."));
    const std::optional<QDate> datum = datensatz.datum(Feld::PruefungDatum);
    if (!datum)
        return warnung(QStringLiteral("Sie müssen das Datum der AU-Durchführung eingeben."));
    if (*datum < QDate(2012, 1, 1))
        return warnung(QStringLiteral("Bitte geben Sie ein Prüfungsdatum ab 01.01.2012 ein."));
    if (datensatz.text(Feld::Person).isEmpty())
        return warnung(QStringLiteral("Sie müssen eine verantwortliche Person eingeben."));
    const QString vin = datensatz.text(Feld::FahrzeugIdentNr);
    if (vin.size() < 7)
        return warnung(QStringLiteral("Sie müssen mindestens die letzten 7 Zeichen der FIN eingeben."));

    const bool mangel = MangelVorhanden(datensatz);
    const std::optional<int> zugeteilt = datensatz.zahl(Feld::PlaketteZugeteilt);
    // A 1 needs both year and month. An empty value fails the comparison with 1 and is caught by
    // the next test, so after these two zugeteilt holds a value.
    if (zugeteilt == 1 && (!datensatz.zahl(Feld::PlaketteJahr) || !datensatz.zahl(Feld::PlaketteGueltigMonat)))
        return warnung(QStringLiteral("Bitte geben Sie das Siegeljahr an"));
    if (!zugeteilt)
        return warnung(QStringLiteral("Sie müssen angeben, ob Sie ein Siegel zugeteilt haben."));
    if (panelEZSichtbar && !datensatz.zahl(Feld::Mangel10))
        return warnung(QStringLiteral("Bitte geben Sie an, ob das Fahrzeug vor oder\r\nab dem 01.01.2006 erstmalig "
                                      "zugelassen wurde."));

    // Read once, so that the future question and the 180-day question measure against the same day
    // even around midnight.
    const QDate heute = Clock::heute();
    if (*datum > heute
        && !ja(QStringLiteral("Das eingegebene Prüfungsdatum liegt in der Zukunft.\r\nSind Sie sicher, daß die "
                              "Prüfung am ")
               + datumText(*datum) + QStringLiteral(" durchgeführt wurde?")))
        return false;

    if (const auto widerspruch = ErgebnisWiderspruch(
            datensatz, mangel,
            QStringLiteral("Es lagen Mängel an dem Fahrzeug vor.\r\n\r\nWenn Sie die Mängel repariert haben wählen Sie "
                           "als Gesamtergebnis 'Nach Reparatur bestanden.'\r\n\r\nWenn die Mängel nicht repariert "
                           "wurden, muss das Gesamtergebnis 'nicht bestanden' sein.")))
        return warnung(*widerspruch);
    const std::optional<int> bestanden = datensatz.zahl(Feld::PruefungBestanden);
    if (bestanden == 1 && zugeteilt == 0
        && !ja(QStringLiteral("Sind Sie sicher, dass auf dem Prüfnachweis\r\nkein Nachweis-Siegel verklebt wurde?")))
        return false;
    // Exactly 180 days pass without a question, 181 ask. For a future date daysTo is negative, so
    // this question cannot follow the one about the future.
    if (datum->daysTo(heute) > 180
        && !ja(QStringLiteral("Das Datum der AU-Durchführung liegt mehr\r\nals 6 Monate in der "
                              "Vergangenheit.\r\n\r\nPrüfnachweis trotzdem speichern?")))
        return false;
    // The short circuit calls doppelt only for a record with a seal. The VIN is passed as entered,
    // which may be just its last 7 characters.
    if (zugeteilt != 0 && doppelt(vin, *datum)
        && !ja(QStringLiteral("Für das Fahrzeug mit der Fahrzeug-Ident.-Nr. ") + vin + QStringLiteral("\r\nwurde für den ")
               + datumText(*datum)
               + QStringLiteral(" bereits ein AU-Prüfnachweisblatt mit \r\nzugeteilter Plakette bzw. "
                                "Nachweissiegel eingetragen.\r\n\r\nMöchten Sie das Prüfnachweisblatt trotzdem "
                                "speichern?")))
        return false;
    return true;
}
