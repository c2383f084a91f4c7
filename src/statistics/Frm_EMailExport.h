#pragma once

#include "frame/TDlg_Basis_AU.h"

#include <memory>

class EMailExportversand;
namespace ui {
class Jahresfeld;
}
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class TDM;

// Sends the statistics of a year, or in the support variant a full data backup, with a message to the
// guild's office or to the product's support. The rules are EMailExportversand's; the dialog lays out,
// binds and forwards. Its Ok button sends.
class TFo_EMailExport : public TDlg_Basis_AU
{
    Q_OBJECT

public:
    TFo_EMailExport(TDM& dm, bool support, QWidget* parent = nullptr);
    ~TFo_EMailExport() override;

    EMailExportversand& Versand() { return *m_versand; }

    QLabel* Label_Jahr;
    ui::Jahresfeld* SE_Jahr;
    QLabel* Label_Email;
    QLineEdit* E_Email;
    QLabel* Label_Mitteilung;
    QPlainTextEdit* Memo_Mitteilung;
    QLabel* Label_Status;
    QProgressBar* ProgressBar1;

    void But_OkClick();
    void done(int result) override;

private:
    void binden();

    std::unique_ptr<EMailExportversand> m_versand;
};
