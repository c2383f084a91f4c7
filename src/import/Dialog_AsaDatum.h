#pragma once

#include "import/Dialog_Basis_AUImport.h"

#include <QDate>

#include <optional>

class QLineEdit;

namespace im {

// The question from which day old results of the workshop network are fetched.
class TDlg_AsaDatum : public TDlg_Basis_AUImport
{
    Q_OBJECT

public:
    explicit TDlg_AsaDatum(QWidget* parent = nullptr);

    // The date entered; none when the field is empty.
    std::optional<QDate> Datum() const;

    QLineEdit* dxDateEdit1;

protected:
    // A date that cannot be read is refused; the dialog stays open.
    void But_OkClick() override;
};

} // namespace im
