#pragma once

#include "import/Dialog_Basis_AUImport.h"

class QCheckBox;

namespace im {

// The first question of a first start: where the results come from. Ok writes both answers.
class TDlg_ErsterStart : public TDlg_Basis_AUImport
{
    Q_OBJECT

public:
    TDlg_ErsterStart(const QString& importIni, QWidget* parent = nullptr);

    QCheckBox* dxCheckEdit1;
    QCheckBox* dxCheckEdit2;

protected:
    void But_OkClick() override;

private:
    QString m_ini;
};

} // namespace im
