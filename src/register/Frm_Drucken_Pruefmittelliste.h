#pragma once

#include <QComboBox>
#include <QDialog>
#include <QPushButton>
#include <QRadioButton>

namespace ui {
class Jahresfeld;
}
namespace db {
class Database;
}

// The print dialog of the test-equipment screen: the plan of a year or the list of the devices (of one
// kind, in a chosen order). Ends with 1 "Drucken", 2 "Vorschau" or 0 "Abbrechen" (also Escape).
class TFo_Drucken_Pruefmittelliste : public QDialog
{
    Q_OBJECT

public:
    explicit TFo_Drucken_Pruefmittelliste(db::Database& AUDaten, QWidget* parent = nullptr);

    // The plan year: the year field's value, a value below 1000 taken as that value plus 2000.
    int Jahr() const;

    QRadioButton* RB_Pruefmittel;
    ui::Jahresfeld* dxDBSpinEdit1;
    QRadioButton* RB_Geraete;
    QComboBox* CB_Art;
    QComboBox* CB_Sortierung;
    QPushButton* But_Drucken;
    QPushButton* But_Vorschau;
    QPushButton* But_Abbrechen;

private:
    void AuswahlGeaendert();
};
