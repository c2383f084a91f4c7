#pragma once

#include <QDialog>

class QCheckBox;
class QPushButton;
class QSpinBox;

namespace im {

class TDM;

// The reorganisation of the import store: shrinks and repairs tarveximp and LOGIM and deletes old log rows.
class TDlg_Reorg : public QDialog
{
    Q_OBJECT

public:
    explicit TDlg_Reorg(TDM& dm, QWidget* parent = nullptr);

    void But_OkClick();

    QCheckBox* dxCheckEdit1;
    QSpinBox* dxSpinEdit1;
    QPushButton* But_Ok;
    QPushButton* BitBtn2;
    QPushButton* But_Hilfe;

private:
    TDM& m_dm;
};

} // namespace im
