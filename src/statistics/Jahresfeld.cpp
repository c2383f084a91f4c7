/*
 * Accepts a year typed short or in full. The three overrides share jahr, so checking, correcting
 * and converting expand a short year alike.
 */
#include "statistics/Jahresfeld.h"

#include <algorithm>

namespace {

int jahr(const QString& text, bool* ok)
{
    // toInt gives 0 for unreadable text, which then becomes 2000; callers that care must look at
    // ok.
    const int wert = text.trimmed().toInt(ok);
    return wert < 1000 ? wert + 2000 : wert;
}

} // namespace

Jahresfeld::Jahresfeld(QWidget* parent)
    : QSpinBox(parent)
{
    setRange(1990, 2100);
}

QValidator::State Jahresfeld::validate(QString& text, int&) const
{
    if (text.trimmed().isEmpty())
        return QValidator::Intermediate;
    bool ok = false;
    const int wert = jahr(text, &ok);
    if (!ok || text.trimmed().size() > 4)
        return QValidator::Invalid;
    // Out of range is still Intermediate, so typing can go on: "199" counts as 2199 but may become
    // 1999.
    return wert >= minimum() && wert <= maximum() ? QValidator::Acceptable : QValidator::Intermediate;
}

int Jahresfeld::valueFromText(const QString& text) const
{
    bool ok = false;
    return jahr(text, &ok);
}

void Jahresfeld::fixup(QString& text) const
{
    bool ok = false;
    const int wert = jahr(text, &ok);
    // Clamps to the nearest limit: 1850 becomes 1990.
    if (ok)
        text = QString::number(std::clamp(wert, minimum(), maximum()));
}
