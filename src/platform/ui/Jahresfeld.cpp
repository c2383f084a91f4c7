#include "platform/ui/Jahresfeld.h"

#include <algorithm>

namespace ui {

namespace {

int jahr(const QString& text, bool* ok)
{
    return Jahresfeld::JahrAusEingabe(text.trimmed().toInt(ok));
}

} // namespace

Jahresfeld::Jahresfeld(QWidget* parent, int minimum)
    : QSpinBox(parent)
{
    setRange(minimum, 2100);
    setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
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
