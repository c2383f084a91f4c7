/*
 * Brings identifying vehicle data into one spelling: plates lose surplus blanks, and the fields
 * listed in Kennungen are turned to upper case in a record. Grossgeschrieben answers from that
 * same list, so a field added there changes both.
 */
#include "records/core/Kennzeichen.h"

#include "records/core/AUPruefungFelder.h"
#include "records/core/Datensatz.h"

#include <algorithm>
#include <array>

QString KennzeichenNormalisieren(const QString& text)
{
    const QString getrimmt = text.trimmed();
    QString ergebnis;
    ergebnis.reserve(getrimmt.size());
    // "B -  AB 12" becomes "B-AB 12": the blank before the dash and the first one after it go by
    // looking ahead, the second by looking back at the kept dash, and the one before "12" stays.
    for (qsizetype i = 0; i < getrimmt.size(); ++i) {
        const QChar c = getrimmt.at(i);
        if (c == QLatin1Char(' ')) {
            const QChar naechstes = getrimmt.at(i + 1); // a trimmed text never ends in a blank
            if (naechstes == QLatin1Char(' ') || naechstes == QLatin1Char('-'))
                continue;
            // Judged against what was kept, so that "-  X" loses both blanks.
            if (!ergebnis.isEmpty() && ergebnis.back() == QLatin1Char('-'))
                continue;
        }
        ergebnis.append(c);
    }
    return ergebnis;
}

namespace {
const std::array<QString, 5>& Kennungen()
{
    static const std::array<QString, 5> felder{Feld::FahrzeugKennzeichen, Feld::FahrzeugIdentNr, Feld::SchluesselNrZu1,
                                               Feld::SchluesselNrZu2, Feld::SchluesselNrZu3};
    return felder;
}
}

bool Grossgeschrieben(const QString& feld)
{
    return std::find(Kennungen().begin(), Kennungen().end(), feld) != Kennungen().end();
}

void KennungenGrossschreiben(Datensatz& datensatz)
{
    for (const QString& feld : Kennungen()) {
        const QVariant wert = datensatz.wert(feld);
        // A null is skipped, because toString() would replace it with a text.
        if (!wert.isNull())
            datensatz.setzen(feld, wert.toString().toUpper());
    }
}
