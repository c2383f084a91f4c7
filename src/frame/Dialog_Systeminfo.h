#pragma once

#include <QDialog>

#include <functional>

class QLabel;
class QPushButton;
class TDM;

namespace db {
class Database;
}

// The system information: installation folder, counts of inspection and import records, the import
// tool's source, the AU control number and the wrong bookings (stickers where a seal was due), with the
// stock rebooking wizard for them, the service page, a backup for the support and the network set-up.
class TDlg_Systeminfo : public QDialog
{
    Q_OBJECT

public:
    explicit TDlg_Systeminfo(TDM& dm, QWidget* parent = nullptr);

    // The stock rebooking wizard, shown modally by the stock subsystem's function; while none is set the
    // button "Umstellungsassistent" stays disabled.
    static void UmstellungsassistentSetzen(std::function<void()> Assistent);

    // Computes and shows every value.
    void FormCreate();
    void La_verzeichnisPropertiesStartClick();
    void La_ImportverzeichnisPropertiesStartClick();
    void But_UmstellungsassistentClick();
    void cxHyperLinkEdit1PropertiesStartClick();
    void cxHyperLinkEdit2PropertiesStartClick();
    void cxHyperLinkEdit3PropertiesStartClick();
    void But_WeiterClick();

    QLabel* Label3;
    QLabel* La_verzeichnis;
    QLabel* La_Pruefprotokolle;
    QLabel* La_ProtokolleInArbeit;
    QLabel* La_Uebergebene;
    QLabel* Label15;
    QLabel* La_Importverzeichnis;
    QLabel* La_Fehlbuchungen;
    QLabel* Label9;
    QPushButton* But_Umstellungsassistent;
    QLabel* cxHyperLinkEdit1;
    QLabel* cxHyperLinkEdit2;
    QLabel* cxHyperLinkEdit3;
    QPushButton* But_Weiter;

private:
    TDM& m_dm;
};

// Opens the maker's service page for the company's AU control number in the web browser.
void ServicebereichOeffnen(db::Database& datenbank);
