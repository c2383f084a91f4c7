#pragma once

#include <QDialog>
#include <QPushButton>
#include <QRadioButton>

namespace ui {
class Jahresfeld;
}

// The print dialog of the personnel screen: the training plan of a year or the personnel list. Ends with
// 2 "Vorschau", 1 "Drucken" or 0 "Abbrechen" (also Escape).
class TFo_Drucken_Schulungsplan : public QDialog
{
    Q_OBJECT

public:
    explicit TFo_Drucken_Schulungsplan(QWidget* parent = nullptr);

    // The plan year: the year field's value, a value below 1000 taken as that value plus 2000.
    int Jahr() const;

    QRadioButton* RB_Schulungsplan;
    ui::Jahresfeld* SE_Jahr;
    QRadioButton* RB_Personaldaten;
    QPushButton* But_Vorschau;
    QPushButton* But_Drucken;
    QPushButton* But_Abbrechen;
};
