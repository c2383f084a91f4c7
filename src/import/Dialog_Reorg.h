#pragma once

#include "import/Dialog_Basis_AUImport.h"

class QCheckBox;
class QSpinBox;

namespace im {

class TDM;

// The reorganisation of the import store: shrinks and repairs tarveximp and LOGIM and deletes old log rows.
class TDlg_Reorg : public TDlg_Basis_AUImport
{
    Q_OBJECT

public:
    explicit TDlg_Reorg(TDM& dm, QWidget* parent = nullptr);

    QCheckBox* dxCheckEdit1;
    QSpinBox* dxSpinEdit1;

protected:
    void But_OkClick() override;

private:
    TDM& m_dm;
};

} // namespace im
