#pragma once

#include "frame/Frm_BasisAU.h"
#include "frame/core/Optionen.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>

namespace db {
class Database;
}
struct Programmkontext;

// The options screen: the settings of tarvex.Ini on two pages, read-only until "Ändern", written by
// "Speichern" (the rules are in frame/core/Optionen.h). It edits no data set. Its controls are filled at the
// next idle moments after it is shown: first every value, then the particulate thresholds.
class TFo_Optionen : public TFo_BasisAU
{
    Q_OBJECT

public:
    TFo_Optionen(db::Database& AUDaten, Programmkontext& Programm, QWidget* parent = nullptr);

    void FormCreate() override;
    // Asks for the controls to be filled from tarvex.Ini again (also after a backup).
    void FormShow();
    bool FormCloseQuery() override;
    void FormClose() override;
    void Aendern() override;
    void Speichern() override;
    void Abbrechen() override;
    // Starts the restore tool and ends the program, while the options are not being edited.
    void Ruecksicherung() override;
    bool KannAendern() override;
    bool KannSpeichern() override;
    bool KannAbbrechen() override;

    // The options are being edited.
    bool Bearbeitbar() const;
    void OptionenBearbeitbarSetzen(bool Bearbeitbar);

    QTabWidget* cxPageControl1;
    QWidget* cxTabSheet1;
    QWidget* Tab_DatensicherungInternet;
    QWidget* Panel4;
    QWidget* Panel5;

    QSpinBox* dxCurrencyEdit2;
    QSpinBox* dxSpinEdit1;
    QSpinBox* SE_Dokumentklebesiegelbestand;
    QSpinBox* SE_Gruen;
    QSpinBox* SE_Gelb;
    QSpinBox* SE_Rot;
    QCheckBox* CB_Kraftraeder;
    QCheckBox* CB_DieselKlein;
    QCheckBox* CB_Otto;
    QCheckBox* CB_DieselGross;
    QCheckBox* CB_Dokumentensiegel;
    QCheckBox* CB_Siegelnummern;
    QCheckBox* CK_KleinsteNummer;
    QCheckBox* CK_GroessteNummer;
    QSpinBox* SE_Nummernlaenge;
    QCheckBox* CB_FeinstabplakkettenVerwalten;
    QCheckBox* CB_KlebesiegelFuerAU;
    QCheckBox* CB_PruefplakettenVerwalten;

    QLineEdit* dxButtonEdit1;
    QSpinBox* dxCurrencyEdit1;
    QLabel* Label9;
    QCheckBox* dxCheckEdit1;
    QCheckBox* dxCheckEdit2;
    QRadioButton* RB_Wiedervorlage;
    QRadioButton* RB_Verlassen;
    QRadioButton* cxRadioButton1;
    QRadioButton* cxRadioButton2;
    QGroupBox* cxGroupBox4;
    QLineEdit* ED_Adresse;
    QSpinBox* SE_Port;
    QLineEdit* ED_User;
    QLineEdit* ED_Passwort;
    QComboBox* cxComboBox1;
    QPushButton* cxButton1;
    QLabel* La_Status;
    QComboBox* CB_Onlineupdate;

    QTimer* StatusTimer;
    // The idle moment of the deferred load.
    QTimer* ApplicationEvents1;

signals:
    // Editing began or ended: the main window's backup, restore, update and information buttons follow.
    void BearbeitbarGeaendert(bool Bearbeitbar);
    // The settings were written and loaded again.
    void Gespeichert();

private:
    // The save; false when a check stopped it (the options stay in edit state).
    bool speichern();
    void abbrechen();
    void ladenAnfordern(int bits);
    void ApplicationEvents1Idle();
    void werteAnzeigen(const Optionswerte& werte);
    Optionswerte werteLesen() const;
    void feinstaubSchwellenAnzeigen();
    void SiegelbestandFeldSetzen();
    void siegelnummernSetzen();
    void statusSetzen(const QString& text, const char* farbe);
    void cxButton1Click();
    void proxyWahlGeaendert();
    void fahrzeugtypGeklickt(QCheckBox* box, Fahrzeugtypgruppe gruppe);

    db::Database& m_AUDaten;
    Programmkontext& m_programm;
    Verbindungstest m_verbindungstest;
    int m_ladeTag = 0;  // bit 2: every value, bit 1: the particulate thresholds
    bool m_laden = false; // while the controls are filled: no questions, no dependent changes
    int m_statusTicks = 0;
    QList<QWidget*> m_feinstaubFelder;
    QList<QWidget*> m_siegelbestandFelder;
};
