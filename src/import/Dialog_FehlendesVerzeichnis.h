#pragma once

#include "import/Dialog_Basis_AUImport.h"

class QLineEdit;
class QToolButton;

namespace im {

// The question for the import folder.
class TDlg_FehlendesVerzeichnis : public TDlg_Basis_AUImport
{
    Q_OBJECT

public:
    explicit TDlg_FehlendesVerzeichnis(QWidget* parent = nullptr);

    QLineEdit* cxButtonEdit1;
    QToolButton* cxButtonEdit1Button;

};

} // namespace im
