#pragma once

#include "import/Dialog_Basis_AUImport.h"

class QCheckBox;

namespace im {

// The first question of a first start: where the results come from (the first-start sequence keeps the
// answer).
class TDlg_ErsterStart : public TDlg_Basis_AUImport
{
    Q_OBJECT

public:
    explicit TDlg_ErsterStart(QWidget* parent = nullptr);

    QCheckBox* dxCheckEdit1;
    QCheckBox* dxCheckEdit2;

};

} // namespace im
