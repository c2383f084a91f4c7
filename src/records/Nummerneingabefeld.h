#pragma once

#include "platform/db/DataSource.h"
#include "platform/ui/DbGrid.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

#include <functional>

class Buchungsvorgang;

// The number panel of the intakes: a range of seal numbers for a maker mark is added to the list of the
// booking; numbers marked in the list are taken out again.
class Nummerneingabefeld : public QWidget
{
    Q_OBJECT

public:
    // `geaendert` runs after every change of the list (the dialog's count and "Speichern" follow it).
    Nummerneingabefeld(Buchungsvorgang& Vorgang, std::function<void()> geaendert, QWidget* parent = nullptr);
    ~Nummerneingabefeld() override;

    void Bt_HinzufuegenClick();
    void NummerLoeschenClick();

    QLineEdit* E_Hersteller;
    QLineEdit* E_Ordnungsbuchstabe;
    QLineEdit* E_von;
    QLineEdit* E_Bis;
    QPushButton* Bt_Hinzufuegen;
    QPushButton* Bt_NummerLoeschen;
    QLabel* LabelInfo;
    ui::DbGrid* Grid_Nummern;
    db::DataSource DS_Nummern;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void HinzufuegenFreigeben();
    void binden();

    Buchungsvorgang& m_vorgang;
    std::function<void()> m_geaendert;
};
