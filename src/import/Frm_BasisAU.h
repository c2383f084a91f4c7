#pragma once

#include "frame/Frm_BasisAU.h"

namespace im {

// The import tool's variant of the work-screen base: the main program's base with the operations of the
// import (Importieren and the state queries of the buttons Optionen, Import and Reorg). Its screens are
// freed by the main window (there is no start page), and its question before closing is the import tool's.
class TFo_BasisAU : public ::TFo_BasisAU
{
    Q_OBJECT

public:
    explicit TFo_BasisAU(QWidget* parent = nullptr);

    // Refreshes the buttons but chooses no page: showing the screen chooses the form page.
    void FormCreate() override;
    bool FormCloseQuery() override;
    // Only frees the screen.
    void FormClose() override;

    virtual void Importieren();
    virtual bool KannOptionen();
    virtual bool KannImportieren();
    virtual bool KannReorganisieren();
};

} // namespace im
