#include "records/core/Kennzeichen.h"

QString KennzeichenNormalisieren(const QString& text)
{
    const QString getrimmt = text.trimmed();
    QString ergebnis;
    ergebnis.reserve(getrimmt.size());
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
