#pragma once

#include "frame/core/Versionsupdate.h"

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;
class TDM;

// The online update window: shows the installed and the newest version and, when a newer one is listed,
// fetches, checks and starts its update program and ends the main program. Lays out and forwards to
// Versionsupdate.
class TFo_VersionsUpdateEx : public QDialog
{
    Q_OBJECT

public:
    static constexpr int Hilfekontext = 59;

    // The key against which the update program is checked is the built-in one unless a test gives its own.
    explicit TFo_VersionsUpdateEx(TDM& dm, const QByteArray& Schluessel = UpdateSchluessel(), QWidget* parent = nullptr);

    void Timer1Timer();
    void But_InstallierenClick();
    void But_CloseClick();
    void But_HilfeClick();
    void ServicebereichClick();

    // The close button, Escape and the title bar: while a download runs they stop it and the window stays.
    void reject() override;

    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label_Empfaenger;
    QLabel* cxLabel2;
    QLabel* cxLabel1;
    QLabel* cxLabel4;
    QLabel* cxLabel5;
    QLabel* LabelSenden;
    QProgressBar* cxProgressBar1;
    QPushButton* But_Hilfe;
    QPushButton* But_Installieren;
    QPushButton* But_Close;
    QWidget* P_Servicebereich;
    QLabel* La_Servicebereich;
    QTimer* Timer1;

private:
    void anzeigen();

    TDM& m_dm;
    Versionsupdate m_update;
};

// Creates the update window, shows it modally and frees it: the main window's "Update" button.
void VersionsUpdateStarten(TDM& dm);
