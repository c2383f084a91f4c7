/*
 * Sorts a typed address into four results and supplies the text to show for it. The tests run from
 * hard to soft: empty and impossible input return at once, so only an address of possible form is
 * searched for misspellings. Only the form is judged; no mailbox is contacted.
 */
#include "statistics/core/EmailAdresspruefung.h"

namespace {

bool ungueltig(const QString& adresse)
{
    const qsizetype at = adresse.indexOf(QLatin1Char('@'));
    if (adresse.contains(QLatin1Char(' ')) || at < 0 || adresse.count(QLatin1Char('@')) > 1)
        return true;
    // With "@" as the last character the null QChar matches none of the three signs; the missing
    // dot then rejects the input.
    const QChar danach = at + 1 < adresse.size() ? adresse.at(at + 1) : QChar();
    if (danach == QLatin1Char('-') || danach == QLatin1Char('.') || danach == QLatin1Char('_'))
        return true;
    // For "a.b@c" the "@" is at 3 and the search from 4 finds no dot: invalid.
    return adresse.indexOf(QLatin1Char('.'), at + 1) < 0;
}

} // namespace

EmailAdresspruefung EmailAdressePruefen(const QString& eingabe, const QStringList& providerFehler)
{
    using Ergebnis = EmailAdresspruefung::Ergebnis;
    EmailAdresspruefung pruefung;
    pruefung.adresse = eingabe.trimmed();
    const QString& adresse = pruefung.adresse;
    if (adresse.isEmpty()) {
        pruefung.ergebnis = Ergebnis::Leer;
        pruefung.meldung = QStringLiteral("Bitte geben Sie Ihre E-Mail-Adresse ein.");
        return pruefung;
    }
    if (ungueltig(adresse)) {
        pruefung.ergebnis = Ergebnis::Ungueltig;
        pruefung.meldung = QStringLiteral("Bitte geben Sie eine gültige E-Mail-Adresse ein.");
        return pruefung;
    }
    QString wer;
    // An empty entry is skipped because every address contains the empty string.
    for (const QString& fehler : providerFehler)
        if (!fehler.isEmpty() && adresse.toLower().contains(fehler.toLower()))
            wer = QStringLiteral("Der Provider");
    if (wer.isEmpty() && adresse.startsWith(u"www.", Qt::CaseInsensitive))
        wer = QStringLiteral("Das Postfach");
    if (!wer.isEmpty()) {
        pruefung.ergebnis = Ergebnis::Nachfragen;
        pruefung.meldung = wer + QStringLiteral(" scheint bei Ihrer E-Mail Adresse falsch geschrieben zu sein.\r\n"
                                                "Sind Sie sicher, daß Ihre E-Mail Adresse \"")
                           + adresse + QStringLiteral("\" lautet? ");
    }
    return pruefung;
}
