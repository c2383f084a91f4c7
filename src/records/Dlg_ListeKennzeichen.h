#pragma once

#include "records/core/ListeKennzeichen.h"

#include "platform/db/DataSource.h"
#include "platform/ui/DbGrid.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

// The vehicle look-up: earlier inspection records of a vehicle, found by the beginning of its plate or VIN,
// from which the caller takes the vehicle data of the row the user chooses ("&Übernehmen", Enter or a double
// click in the list; "&Abbrechen" or Escape cancels). The caller sets the inputs of liste() before the
// dialog is shown; the list opens when the dialog is shown unless the caller opened it before.
class TFo_ListeKennzeichen : public QDialog
{
    Q_OBJECT

public:
    explicit TFo_ListeKennzeichen(db::Database& AUDaten, QWidget* parent = nullptr);

    ListeKennzeichen& liste() { return m_liste; }
    // Opens the list in the order of the column bound to the field and marks and focuses that column; a field
    // no column shows changes nothing.
    void SortierungSetzen(const QString& Feld);

    ui::DbGrid* cxGrid1;
    QPushButton* But_Uebernehmen;
    QPushButton* But_Abbrechen;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void spalteGeklickt(int spalte);
    void groesseSetzen();

    ListeKennzeichen m_liste;
    db::DataSource m_quelle;
};

// Runs the look-up for a screen: the list in the order of the searched column when it must always show,
// otherwise only when it finds a record. The fields of the row the user took over, or nothing.
std::optional<QVariantHash> FahrzeugSuchen(db::Database& AUDaten, const Fahrzeugsuche& suche, QWidget* parent);

// The search button at the end of a plate or VIN editor that opens the look-up.
QAction* FahrzeugSuchknopf(QLineEdit& editor, const char* name);
