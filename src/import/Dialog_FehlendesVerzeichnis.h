#pragma once

#include "import/Dialog_Basis_AUImport.h"

class QLineEdit;
class QToolButton;

namespace im {

// The question for the import folder. Ok writes it.
class TDlg_FehlendesVerzeichnis : public TDlg_Basis_AUImport
{
    Q_OBJECT

public:
    TDlg_FehlendesVerzeichnis(const QString& importIni, QWidget* parent = nullptr);

    QLineEdit* cxButtonEdit1;
    QToolButton* cxButtonEdit1Button;

protected:
    void But_OkClick() override;

private:
    QString m_ini;
};

} // namespace im
