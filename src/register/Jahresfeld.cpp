/*
 * A spin box that accepts short years and replaces them by full ones once editing finishes.
 */
#include "register/Jahresfeld.h"

#include "register/core/Druckjahr.h"

namespace {

constexpr int Hoechstjahr = 2100;

} // namespace

Jahresfeld::Jahresfeld(QWidget* eltern, int minimum, int jahr) : QSpinBox(eltern), m_minimum(minimum)
{
    // Starts at 0 instead of m_minimum, otherwise a short year such as 24 could not be typed.
    setRange(0, Hoechstjahr);
    setValue(jahr);
    connect(this, &QSpinBox::editingFinished, this, [this] { setValue(Jahr()); });
}

int Jahresfeld::Jahr() const
{
    // With a minimum of 2010, an entry of 5 becomes 2005 and is then raised to 2010.
    return qBound(m_minimum, Druckjahr(value()), Hoechstjahr);
}
