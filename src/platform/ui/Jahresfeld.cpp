#include "platform/ui/Jahresfeld.h"

#include <algorithm>

namespace ui {

Jahresfeld::Jahresfeld(QWidget* parent, int minimum, int maximum)
    : QSpinBox(parent)
{
    setRange(minimum, maximum);
    setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
}

void Jahresfeld::setNichtVor2000(bool an)
{
    m_nichtVor2000 = an;
    if (an)
        setMinimum(std::max(minimum(), 2000));
}

int Jahresfeld::jahr(const QString& text, bool* ok) const
{
    const int eingabe = JahrAusEingabe(text.trimmed().toInt(ok));
    return m_nichtVor2000 && eingabe < 2000 ? 2000 : eingabe;
}

QValidator::State Jahresfeld::validate(QString& text, int&) const
{
    if (text.trimmed().isEmpty())
        return QValidator::Intermediate;
    bool ok = false;
    const int wert = jahr(text, &ok);
    if (!ok || text.trimmed().size() > 4)
        return QValidator::Invalid;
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
    if (ok)
        text = QString::number(std::clamp(wert, minimum(), maximum()));
}

} // namespace ui
