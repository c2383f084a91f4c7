#pragma once

#include "platform/db/DataSource.h"
#include "platform/ui/DbGrid.h"

#include <QPushButton>
#include <QWidget>

#include <functional>

class Buchungsvorgang;

// The number panel of the special issues: the free numbers on offer and the numbers chosen for the special
// issue. Numbers move between the two lists by the arrow buttons or by dragging them onto the other list.
class Nummernauswahlfeld : public QWidget
{
    Q_OBJECT

public:
    // `geaendert` runs after every move (the dialog's count and "Speichern" follow the chosen list).
    Nummernauswahlfeld(Buchungsvorgang& Vorgang, std::function<void()> geaendert, QWidget* parent = nullptr);
    ~Nummernauswahlfeld() override;

    // Before the booking renews its lists: the grids let go of them.
    void loesen();
    // The grids show the booking's lists (none while there are none).
    void binden();
    // Moves the selection of the offered list into the chosen list, or back.
    void NummernVerschieben(bool zuGewaehlten);

    ui::DbGrid* Grid_Angeboten;
    ui::DbGrid* Grid_Gewaehlt;
    QPushButton* But_Delete;
    QPushButton* But_Undelete;
    db::DataSource DS_Angeboten;
    db::DataSource DS_Gewaehlt;

private:
    void knoepfeFreigeben();

    Buchungsvorgang& m_vorgang;
    std::function<void()> m_geaendert;
};
