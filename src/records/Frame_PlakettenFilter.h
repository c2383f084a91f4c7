#pragma once

#include "records/core/PlakettenFilterRahmen.h"

#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>

namespace db {
class Database;
}

// The view filter of the stock screen's movement list: the boxes "Typ:", "Datum:", "Jahreszahl:", "Art:" and
// "Grund:" and the reset button. Every change of a box filters the table it is given (Rahmen.Tabelle).
class TFra_PlakettenFilter : public QGroupBox
{
    Q_OBJECT

public:
    explicit TFra_PlakettenFilter(QWidget* parent = nullptr);

    // Fills the boxes from the journal and the reasons; each starts at "(alle)".
    void ListenFuellen(db::Database& db);
    // Every box back to its first item, then the filter once.
    void AuswahlZuruecksetzen();

    PlakettenFilterRahmen Rahmen;

    QComboBox* CB_Typ;
    QComboBox* CB_Datum;
    QComboBox* CB_Jahreszahl;
    QComboBox* CB_Art;
    QComboBox* CB_Grund;
    QPushButton* But_FilterZuruecksetzen;

private:
    QComboBox* auswahl(const char* name, QString PlakettenFilterAuswahl::*feld);
    void fuellen(QComboBox* box, const QStringList& eintraege);
};
