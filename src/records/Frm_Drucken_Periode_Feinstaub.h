#pragma once

#include "records/core/FeinstaubDruck.h"

#include <QDialog>

class QComboBox;
class QGroupBox;
class QPushButton;
class QRadioButton;
class QSpinBox;

// The print dialog of the particulate-sticker screen: the customer information of the current issue, or the
// overview of the issues of a period in a chosen order. Its result: 1 print, 2 preview, 0 cancel (Escape).
class TFo_Drucken_Periode_Feinstaub : public QDialog
{
    Q_OBJECT

public:
    explicit TFo_Drucken_Periode_Feinstaub(QWidget* parent = nullptr);

    FeinstaubAusdruck Ausdruck() const;
    Ausgabezeitraum Zeitraum() const;
    QString Sortierung() const;

    QRadioButton* RB_Kundeninfo;
    QRadioButton* RB_Ausgabeuebersicht;
    QGroupBox* GB_Zeitraum;
    QSpinBox* SE_VonMonat;
    QSpinBox* SE_VonJahr;
    QSpinBox* SE_BisMonat;
    QSpinBox* SE_BisJahr;
    QComboBox* CB_Sortierung;
    QPushButton* But_Drucken;
    QPushButton* But_Vorschau;
    QPushButton* But_Abbrechen;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void AuswahlClick();
};
