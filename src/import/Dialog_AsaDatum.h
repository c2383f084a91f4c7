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

    // The date entered; none when the field is empty or unreadable.
    std::optional<QDate> Datum() const;

    QLineEdit* dxDateEdit1;
};

} // namespace im
