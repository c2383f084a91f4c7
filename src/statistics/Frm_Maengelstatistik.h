#pragma once

#include "statistics/Frm_BerichtMaengelstatistik.h"
#include "statistics/core/Statistikjahre.h"

#include "frame/Frm_BasisAU.h"

#include <QPointer>

class QPushButton;
class TDM;

namespace ui {
class MultiRowTabBar;
}

// The defect statistics screen: the statistics of one inspection year, one category per tab, in a report
// viewer. Back and forward step to the previous or next year with inspections; printing puts the chosen
// categories of a year into one print job or one PDF file. The first display comes from a timer, so the
// screen shows before the first computation runs.
class TFo_Maengelstatistik : public TFo_BasisAU
{
    Q_OBJECT

public:
    explicit TFo_Maengelstatistik(TDM& dm, QWidget* parent = nullptr);
    ~TFo_Maengelstatistik() override;

    void FormCreate() override;
    bool FormCloseQuery() override;

    void Zurueck() override;
    void Vorwaerts() override;
    bool KannZurueck() override;
    bool KannVorwaerts() override;
    bool KannDrucken() override;
    void Drucken() override;

    // The e-mail to the product's support with the data of the workshop.
    static void SupportMailen(TDM& dm, QWidget* besitzer);

    // The statistics form, once the first timer tick has made it.
    TFo_BerichtMaengelstatistik* Statistik() const { return m_statistik; }

    ui::MultiRowTabBar* PageControl1;
    QWidget* Panel_Report;
    QPushButton* But_Designer;

    void Timer1Timer();
    void PageControl1Change(int index);
    void But_DesignerClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();
    // Shows the selected category of the year and finds the years next to it.
    void jahrAnzeigen(int jahr);
    void jahrWechseln(const std::optional<int>& jahr);

    TDM& m_dm;
    QPointer<TFo_BerichtMaengelstatistik> m_statistik;
    bool m_erstanzeige = false;
    bool m_bereit = true;
    Nachbarjahre m_nachbarjahre;
};
