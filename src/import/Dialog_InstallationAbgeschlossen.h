#pragma once

#include "import/Dialog_Basis_AUImport.h"

namespace im {

// The end of the first start's questions.
class TDlg_InstallationAbgeschlossen : public TDlg_Basis_AUImport
{
    Q_OBJECT

public:
    explicit TDlg_InstallationAbgeschlossen(QWidget* parent = nullptr);
};

} // namespace im
