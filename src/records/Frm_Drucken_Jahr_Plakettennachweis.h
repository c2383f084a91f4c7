#pragma once

#include "records/core/Bestandsdruckauswahl.h"

#include <QDialog>

#include <array>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
struct GemeinsameEinstellungen;

namespace ui {
class Jahresfeld;
}

// The print dialog of the stock screen: the four stock proofs and the eight lists in four groups, of which
// the settings show those the workshop manages; one choice across all groups, each year editor enabled
// only while its choice is selected. Ends with 1 "Drucken", 2 "Vorschau" or 0 "Abbrechen" (also Escape).
class TFo_Drucken_Jahr_Plakettennachweis : public QDialog
{
    Q_OBJECT

public:
    explicit TFo_Drucken_Jahr_Plakettennachweis(const GemeinsameEinstellungen& einstellungen, QWidget* parent = nullptr);

    // The selected choice and the year of its editor (0 for a choice without a year).
    Bestandsdruck Auswahl() const;
    int Jahr() const;

    QRadioButton* Wahl(Bestandsdruck druck) const { return m_wahlen[std::size_t(druck)]; }
    // The year editor of a choice; nullptr for one without a year.
    ui::Jahresfeld* Jahresfeld(Bestandsdruck druck) const { return m_jahre[std::size_t(druck)]; }
    QGroupBox* Gruppe(Bestandsgruppe gruppe) const { return m_gruppen[std::size_t(gruppe)]; }

    QLabel* Label1;
    QPushButton* But_Drucken;
    QPushButton* But_Vorschau;
    QPushButton* But_Abbrechen;

private:
    void AuswahlGeaendert();

    QButtonGroup* m_auswahl;
    std::array<QGroupBox*, 4> m_gruppen{};
    std::array<QRadioButton*, Bestandsdruckwahlen> m_wahlen{};
    std::array<ui::Jahresfeld*, Bestandsdruckwahlen> m_jahre{};
};
