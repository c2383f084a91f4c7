#pragma once

#include "records/core/Umstellungsablauf.h"

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QTableView;
class TDM;

class Umstellungsliste;

// The stock rebooking wizard: an introduction, the inspection records from 2010 on that were booked with a
// sticker (each ticked), an explanation before the backup, and the ticked records, which "Umbuchen" rebooks
// one by one. The rules are Umstellungsablauf's; the window lays out, shows and forwards.
class TFo_Umstellungsassistent : public QDialog
{
    Q_OBJECT

public:
    static constexpr int Hilfekontext = 720;

    // Width of the main window, half its height, centred on it; on the first page.
    explicit TFo_Umstellungsassistent(TDM& dm, QWidget* parent = nullptr);
    ~TFo_Umstellungsassistent() override;

    // The backup before the rebooking into a folder the user chooses; true when it was written.
    bool UmstellungSichern();

    void But_WeiterClick();
    void But_ZurueckClick();

    // The pause after each rebooked row, so that the user sees the outcome appear row by row.
    void setPause(int millisekunden) { m_pause = millisekunden; }
    const Umstellungsablauf& Ablauf() const { return m_ablauf; }

    QLabel* La_Ueberschrift;
    QLabel* La_Seite;
    QStackedWidget* dxPageControl1;
    QPlainTextEdit* Memo1;
    QTableView* Grid_Auswahl;
    QPlainTextEdit* Memo2;
    QTableView* Grid_Umbuchung;
    QPushButton* But_Hilfe;
    QPushButton* But_Zurueck;
    QPushButton* But_Weiter;
    QPushButton* But_Abbrechen;

public slots:
    // Closes unless the rebooking is running.
    void reject() override;

private:
    void seiteZeigen();
    void knoepfeSetzen();
    void umbuchen();

    TDM& m_dm;
    Umstellungsablauf m_ablauf;
    Umstellungsliste* m_auswahl;
    Umstellungsliste* m_umbuchung;
    int m_pause = 200;
};
