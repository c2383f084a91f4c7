#pragma once

#include <QSpinBox>

// The year field of the print dialogs: a year from a minimum to 2100, starting at a given year. A value
// below 1000 is taken as that value plus 2000 (24 for 2024), also when the field is left.
class Jahresfeld : public QSpinBox
{
    Q_OBJECT

public:
    Jahresfeld(QWidget* eltern, int minimum, int jahr);

    // The year the field holds, by that rule, kept within the range.
    int Jahr() const;

private:
    int m_minimum;
};
