/*
 * Turns loosely written dates into checked ones: runs of digits are collected whatever separates
 * them, the letters of the format decide which run is day, month or year, and short parts are
 * padded before QDate checks the result. An incomplete date is returned as far as it was read; a
 * complete but impossible one throws.
 */
#include "import/core/DateKonverter.h"

#include "import/core/ImportFehler.h"

#include <array>

namespace {

QString gruppeNachFormat(const std::array<QString, 3>& gruppen, const QString& format, QChar buchstabe)
{
    // The letter's index in the format is the index of its group: in "ymd" the d stands at 2 and
    // gets the third group.
    const qsizetype position = format.indexOf(buchstabe);
    if (position < 0 || position >= static_cast<qsizetype>(gruppen.size()))
        return {};
    return gruppen[static_cast<std::size_t>(position)];
}

} // namespace

QString DatumAlsText(const QDate& datum)
{
    return datum.toString(QStringLiteral("dd.MM.yyyy"));
}

KonvertiertesDatum DateKonverter(const QString& Eingabe, const QString& Datumformat, bool TagErgaenzen)
{
    std::array<QString, 3> gruppen;
    std::size_t aktuell = 0;
    for (const QChar zeichen : Eingabe) {
        if (zeichen >= u'0' && zeichen <= u'9') {
            gruppen[aktuell].append(zeichen);
        } else if (!gruppen[aktuell].isEmpty()) {
            // Stops once the third group has ended, so a time behind "01.02.2024 " is ignored and
            // the index stays in range.
            if (++aktuell == gruppen.size())
                break;
        }
    }
    // With "03/2024" the groups become 01, 03 and 2024, which suits a format with the day first.
    if (TagErgaenzen && aktuell == 1) {
        gruppen[2] = gruppen[1];
        gruppen[1] = gruppen[0];
        gruppen[0] = QStringLiteral("01");
    }

    KonvertiertesDatum ergebnis;
    ergebnis.Tag = gruppeNachFormat(gruppen, Datumformat, u'd');
    if (ergebnis.Tag.size() == 1)
        ergebnis.Tag.prepend(u'0');
    ergebnis.Jahr = gruppeNachFormat(gruppen, Datumformat, u'y');
    // "5" becomes 2005 and "24" becomes 2024; longer years stay as written.
    if (ergebnis.Jahr.size() == 1)
        ergebnis.Jahr.prepend(QStringLiteral("200"));
    else if (ergebnis.Jahr.size() == 2)
        ergebnis.Jahr.prepend(QStringLiteral("20"));
    ergebnis.Monat = gruppeNachFormat(gruppen, Datumformat, u'm');
    if (ergebnis.Monat.size() == 1)
        ergebnis.Monat.prepend(u'0');

    if (ergebnis.Tag.isEmpty() || ergebnis.Monat.isEmpty() || ergebnis.Jahr.isEmpty())
        return ergebnis;

    bool tagOk = false, monatOk = false, jahrOk = false;
    const int tag = ergebnis.Tag.toInt(&tagOk);
    const int monat = ergebnis.Monat.toInt(&monatOk);
    const int jahr = ergebnis.Jahr.toInt(&jahrOk);
    const QDate datum(jahr, monat, tag);
    if (!tagOk || !monatOk || !jahrOk || jahr < 1 || jahr > 9999 || !datum.isValid())
        throw ImportFehler(QStringLiteral("'%1' ist kein gültiges Datum").arg(Eingabe));
    ergebnis.Datum = datum;
    ergebnis.DatumText = DatumAlsText(datum);
    return ergebnis;
}
