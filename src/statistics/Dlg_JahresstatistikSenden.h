#pragma once

#include <QDialog>

#include <memory>

namespace ui {
class Jahresfeld;
}
class Jahresstatistikversand;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class TDM;

// Hands the yearly statistics in to the guild: online, as a protected archive for the user's own mail
// program, or by post on a data carrier. The rules are Jahresstatistikversand's; the dialog lays out,
// binds and forwards.
class TDialogJahresstatistikSenden : public QDialog
{
    Q_OBJECT

public:
    TDialogJahresstatistikSenden(TDM& dm, QWidget* parent = nullptr);
    ~TDialogJahresstatistikSenden() override;

    Jahresstatistikversand& Versand() { return *m_versand; }

    QRadioButton* RB_Online;
    QRadioButton* RB_EMailProgramm;
    QRadioButton* RB_Post;
    QLabel* Label_Jahr;
    ui::Jahresfeld* SE_Jahr;
    QLabel* Label_Email;
    QLineEdit* E_Email;
    QLabel* Label_Ordner;
    QLineEdit* E_Ordner;
    QPushButton* But_ZielWaehlen;
    QLabel* Label_Wichtig;
    QLabel* Label_Status;
    QProgressBar* ProgressBar1;
    QPushButton* But_VerzeichnisOeffnen;
    QPushButton* But_Senden;
    QPushButton* But_Schliessen;
    QPushButton* But_Hilfe;

    void But_SendenClick();
    void But_ZielWaehlenClick();
    void But_VerzeichnisOeffnenClick();
    void But_HilfeClick();

    void done(int result) override;

private:
    // The fields' values into the rules, and the rules' state onto the controls.
    void uebernehmen();
    void binden();

    std::unique_ptr<Jahresstatistikversand> m_versand;
};

// Shows the sending dialog modally and enables the owner again afterwards.
void JahresstatistikSendenAnzeigen(QWidget* besitzer, TDM& dm);
