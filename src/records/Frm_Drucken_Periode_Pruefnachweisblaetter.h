#pragma once

#include "records/core/Pruefungszeitraum.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;
namespace ui {
class Jahresfeld;
}

// The print dialog of the record sheet: the record sheets of some months of a year, or the inspection
// overview of a period in a chosen order. Ends with 2 "Vorschau", 1 "Drucken" or 0 "Abbrechen" (also Escape).
class TFo_Drucken_Periode_Pruefnachweisblaetter : public QDialog
{
    Q_OBJECT

public:
    // Months and years start at today's.
    explicit TFo_Drucken_Periode_Pruefnachweisblaetter(QWidget* parent = nullptr);

    // The record sheets are chosen (otherwise the overview).
    bool Pruefnachweisblaetter() const;
    // The period of the chosen printout; the record sheets' year is its start and end year.
    Pruefungszeitraum Zeitraum() const;
    // The text chosen under "Sortierung:".
    QString Sortierung() const;

    QRadioButton* RB_Pruefnachweisblaetter;
    QLabel* La_ZeitraumBlaetter;
    QSpinBox* SE_MonatVon;
    QSpinBox* SE_MonatBis;
    ui::Jahresfeld* SE_Jahr;
    QRadioButton* RB_Pruefungsuebersicht;
    QLabel* La_ZeitraumUebersicht;
    QSpinBox* SE_VonMonat;
    ui::Jahresfeld* SE_VonJahr;
    QSpinBox* SE_BisMonat;
    ui::Jahresfeld* SE_BisJahr;
    QComboBox* CB_Sortierung;
    QPushButton* But_Vorschau;
    QPushButton* But_Drucken;
    QPushButton* But_Abbrechen;

private:
    void AuswahlGeaendert();
    void MonateSetzen(Monatsbereich bereich);

    // Each option's inputs with their captions.
    QList<QWidget*> m_blaetterFelder;
    QList<QWidget*> m_uebersichtFelder;
};
