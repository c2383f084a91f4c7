#include "platform/ui/Jahresfeld.h"

#include <algorithm>

namespace ui {

Jahresfeld::Jahresfeld(QWidget* parent, int minimum, int maximum)
    : SpinBox(parent)
{
    setRange(minimum, maximum);
}

void Jahresfeld::setNichtVor2000(bool an)
{
    m_nichtVor2000 = an;
    if (an)
        setMinimum(std::max(minimum(), 2000));
}

qint64 Jahresfeld::read(qint64 typed) const
{
    if (typed < 0 || typed > 9999)
        return typed;
    const int jahr = JahrAusEingabe(int(typed));
    return m_nichtVor2000 && jahr < 2000 ? 2000 : jahr;
}

} // namespace ui
