#pragma once

#include "platform/ui/SpinBox.h"

namespace ui {

// The year field of the print and sending dialogs: a year from a minimum to a maximum (2100 unless given); a
// year typed below 1000 is taken as that value plus 2000 ("24" is 2024). A year outside the range is refused.
class Jahresfeld : public SpinBox
{
    Q_OBJECT

public:
    explicit Jahresfeld(QWidget* parent = nullptr, int minimum = 1990, int maximum = 2100);

    int Jahr() const { return value(); }

    // Also a year typed from 1000 to 1999 is taken as 2000, so the field holds no year before 2000.
    void setNichtVor2000(bool an);

    // The year a typed number stands for.
    static int JahrAusEingabe(int eingabe) { return eingabe < 1000 ? eingabe + 2000 : eingabe; }

protected:
    qint64 read(qint64 typed) const override;

private:
    bool m_nichtVor2000 = false;
};

} // namespace ui
