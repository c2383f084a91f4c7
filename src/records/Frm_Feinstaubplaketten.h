/*
 * Declares a form that joins data-bound vehicle editors, check boxes, one tool button per sticker
 * colour and a row of list filters to a rules object it owns. Regeln() hands out a reference to
 * that object, which stays valid only as long as the form does. DSDataChange, dxPageControl1Change
 * and eventFilter are the overrides through which outside events come in. The idle timer and the
 * two flags are plain members, so they live and die with the form.
 */
#pragma once

#include "records/core/Feinstaubplaketten.h"

#include "frame/Frm_BasisAU.h"
#include "platform/ui/DbDateEdit.h"
#include "platform/ui/DbEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

struct Programmkontext;

// The particulate-sticker screen: the issues of particulate stickers to vehicles, one at a time on the form
// page and as a filtered list on the list page. The rules live in Feinstaubplaketten.
class TFo_Feinstaubplaketten : public TFo_BasisAU
{
    Q_OBJECT

public:
    // Programm is kept by reference, so the caller's object must outlive the form.
    TFo_Feinstaubplaketten(db::Database& AUDaten, const Programmkontext& Programm, QWidget* parent = nullptr);
    ~TFo_Feinstaubplaketten() override;

    void FormCreate() override;
    bool FormCloseQuery() override;

    void Neu() override;
    void Loeschen() override;
    void Speichern() override;
    void Abbrechen() override;
    bool KannLoeschen() override;
    void Drucken() override;

    Feinstaubplaketten& Regeln() { return m_regeln; }

    // The widget pointers have no initialisers here: until the constructor's work has assigned
    // them they hold no usable value.
    QGroupBox* GB_Fahrzeugdaten;
    ui::DbEdit* DBEdit2;
    QAction* DBEdit2Suche;
    ui::DbEdit* DBEditFahrzeugIdentNr;
    QAction* DBEditFahrzeugIdentNrSuche;
    QLabel* Image1;
    QWidget* Panel_Antriebsart;
    QCheckBox* CK_Otto;
    QCheckBox* CK_DieselOhnePartikelfilter;
    QCheckBox* CK_DieselMitPartikelfilter;
    QCheckBox* CK_Elektro;
    QWidget* Panel_Fahrzeugart;
    QCheckBox* CK_PKW;
    QCheckBox* CK_LKW;
    QWidget* Panel_Land;
    QCheckBox* CK_Inland;
    QCheckBox* CK_Ausland;
    QWidget* Panel_Inland;
    ui::DbEdit* DBEdit5;
    QWidget* Panel_Ausland;
    ui::DbDateEdit* cxDBDateEdit2;
    ui::DbDateEdit* cxDBDateEdit1;
    QGroupBox* GB_Feinstaubplakette;
    QToolButton* But_Keine;
    QToolButton* But_Rot;
    QToolButton* But_Gelb;
    QToolButton* But_Gruen;
    QLabel* La_Hinweis;
    QLabel* La_Hinweistext;

    QGroupBox* GB_Ansichtsfilter;
    QComboBox* CB_Ausgabejahr;
    QLineEdit* E_Kennzeichen;
    QCheckBox* CK_Rot;
    QCheckBox* CK_Gelb;
    QCheckBox* CK_Gruen;
    QComboBox* CB_Geloescht;
    QPushButton* But_FilterZuruecksetzen;

protected:
    void DSDataChange(db::Field* field) override;
    void dxPageControl1Change() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void formularAufbauen();
    void listeAufbauen();
    // Runs a rule and follows what it changed: the data set shown, the boxes, the buttons.
    void eingeben(const std::function<void()>& regel);
    void anzeigen();
    void SetButtons();
    void leerlaufVormerken();
    void AEIdle();
    void FilterSetzen();
    void But_FilterZuruecksetzenClick();
    void filterFelderFuellen();
    void AnzahlAnzeigen();
    // An empty result is distinct from the number 0.
    std::optional<int> siegelnummerWaehlen(const QString& koppeltyp);

    // Members are initialised in this order, so m_programm is bound before m_regeln is built.
    const Programmkontext& m_programm;
    Feinstaubplaketten m_regeln;
    QTimer m_leerlauf;
    QList<QToolButton*> m_farbknoepfe;
    bool m_filterAusgesetzt = false;
    bool m_geschlossen = false;
};
