#pragma once

#include "statistics/core/Statistikgruppen.h"

#include <QDialog>

namespace ui {
class Jahresfeld;
}
class QCheckBox;
class QLabel;
class QPushButton;

// Asks the inspection year and the vehicle-type groups of the printed statistics, and whether they go to
// the printer or into a PDF file. Ends with 1 (Drucken), 2 (PDF-Export) or 0 (Abbrechen, Escape).
class TFo_Drucken_Maengelstatistik : public QDialog
{
    Q_OBJECT

public:
    enum Ergebnis { Abbruch = 0, Drucken = 1, PdfExport = 2 };

    // The groups that [Fahrzeugtypen] of tarvex.Ini leaves out are neither ticked nor shown.
    TFo_Drucken_Maengelstatistik(const QString& programmverzeichnis, QWidget* parent = nullptr);

    int Jahr() const;
    QList<Statistikgruppe> Gruppen() const;

    QLabel* Label1;
    QLabel* Label2;
    ui::Jahresfeld* dxSpinEdit2;
    QCheckBox* CK_Otto;
    QCheckBox* CK_DieselBis35;
    QCheckBox* CK_DieselUeber35;
    QCheckBox* CK_Krad;
    QCheckBox* CK_Gesamt;
    QPushButton* But_Drucken;
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;

    void CK_Click();

private:
    QList<std::pair<QCheckBox*, Statistikgruppe>> m_gruppen;
};
