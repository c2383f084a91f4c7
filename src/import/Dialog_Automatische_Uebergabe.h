#pragma once

#include "import/Dialog_Basis_AUImport.h"

class QCheckBox;

namespace im {

// The question whether complete passed results go to the inspection records at once. Ok writes it.
class TDlg_Automatische_Uebergabe : public TDlg_Basis_AUImport
{
    Q_OBJECT

public:
    TDlg_Automatische_Uebergabe(const QString& importIni, QWidget* parent = nullptr);

    QCheckBox* CB_PruefungenWeiter;

protected:
    void But_OkClick() override;

private:
    QString m_ini;
};

} // namespace im
