#pragma once

#include "import/Dialog_Basis_AUImport.h"

class QCheckBox;

namespace im {

// The question whether complete passed results go to the inspection records at once.
class TDlg_Automatische_Uebergabe : public TDlg_Basis_AUImport
{
    Q_OBJECT

public:
    explicit TDlg_Automatische_Uebergabe(QWidget* parent = nullptr);

    QCheckBox* CB_PruefungenWeiter;

};

} // namespace im
