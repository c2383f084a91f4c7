#pragma once

#include "import/Dialog_Basis_AUImport.h"

namespace im {

// The result of a reorganisation: the heading "Reorganisation", a text and the button Schließen.
class TDlg_ReorgMeldung : public TDlg_Basis_AUImport
{
    Q_OBJECT

public:
    TDlg_ReorgMeldung(const QString& text, QWidget* parent = nullptr);
};

// The reorganisation was refused or failed.
class TDlg_KeinExclusiv : public TDlg_ReorgMeldung
{
    Q_OBJECT

public:
    explicit TDlg_KeinExclusiv(QWidget* parent = nullptr);
};

// The reorganisation has run.
class TDlg_ReorgErfolgreich : public TDlg_ReorgMeldung
{
    Q_OBJECT

public:
    explicit TDlg_ReorgErfolgreich(QWidget* parent = nullptr);
};

} // namespace im
