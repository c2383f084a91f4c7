#include "import/core/Ablaufdatum.h"

namespace {

bool istZiffer(QChar c)
{
    return c >= u'0' && c <= u'9';
}

} // namespace

QString AblaufdatumZerlegen(const QString& text)
{
    if (text.size() <= 2)
        return {};
    const QString getrimmt = text.trimmed();
    qsizetype i = 0;
    while (i < getrimmt.size() && !istZiffer(getrimmt[i]))
        ++i;

    QString monat;
    while (i < getrimmt.size() && istZiffer(getrimmt[i]))
        monat.append(getrimmt[i++]);

    QString jahr;
    if (i < getrimmt.size()) {
        for (; i < getrimmt.size(); ++i)
            if (istZiffer(getrimmt[i]))
                jahr.append(getrimmt[i]);
    } else {
        // No separator: the digits alone say where the month ends.
        const QString ziffern = monat;
        switch (ziffern.size()) {
        case 3:
        case 5:
            monat = ziffern.left(1);
            break;
        case 4:
        case 6:
            monat = ziffern.left(2);
            break;
        default:
            return {};
        }
        jahr = ziffern.mid(monat.size());
    }
    if (jahr.size() == 2)
        jahr.prepend(QStringLiteral("20"));

    bool monatOk = false, jahrOk = false;
    const int m = monat.toInt(&monatOk);
    const int j = jahr.toInt(&jahrOk);
    if (!monatOk || !jahrOk || m < 1 || m > 12 || j < 1000 || j > 2100)
        return {};
    // Built from the numbers, so that a month written with extra leading zeros
    // still gives two month digits followed by four year digits.
    return QStringLiteral("%1%2").arg(m, 2, 10, QLatin1Char('0')).arg(j);
}
