#pragma once

#include "records/core/Pruefnachweisblatt.h"
#include "records/core/Pruefnachweisliste.h"

#include "frame/Frm_BasisAU.h"
#include "platform/ui/DbCheckBox.h"
#include "platform/ui/DbDateEdit.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbMemo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>

#include <array>

struct Programmkontext;

// The inspection record sheet: one AU record sheet per emission inspection is entered on the form page and
// the stored ones are browsed, soft-deleted, and listed on the list page with its view filter. The rules
// are those of Pruefnachweisblatt and Pruefnachweisliste: the editors show the fields of the record shown,
// and what the user types, ticks or chooses goes to the rules, whose reactions then show.
class TFo_Pruefnachweisblatt : public TFo_BasisAU
{
    Q_OBJECT

public:
    TFo_Pruefnachweisblatt(db::Database& AUDaten, Programmkontext& Programm, QWidget* parent = nullptr);
    ~TFo_Pruefnachweisblatt() override;

    void FormCreate() override;
    bool FormCloseQuery() override;
    void Neu() override;
    void Loeschen() override;
    void Speichern() override;
    bool KannLoeschen() override;
    // The record sheets or the overview of a period (Pruefnachweisdruck.h).
    void Drucken() override;
    void BearbeitbarSetzen(bool Bearbeitbar) override;

    Pruefnachweisblatt& blatt() { return m_blatt; }

    // Form page. PanelFahrzeug holds the vehicle data and the defects.
    QWidget* PanelFahrzeug;
    QGroupBox* GB_Fahrzeugdaten;
    ui::DbEdit* DBEdit2;
    ui::DbEdit* DBEditFahrzeugIdentNr;
    QLabel* Image1;
    QLabel* La_PZ;
    ui::DbEdit* DBEditSchluesselNrZu2;
    ui::DbEdit* DBEditSchluesselNrZu3;
    QLabel* LabelSchluesselNrZu1;
    ui::DbEdit* EditSchluesselNrZu1;
    QComboBox* PE_Fahrzeugart;
    ui::DbDateEdit* cxDBDateEdit1;
    QWidget* PanelEZ;
    QCheckBox* CK_Vor2006;
    QCheckBox* CK_Ab2006;
    ui::DbCheckBox* CB_NP_OBDFahrzeug;
    QGroupBox* GB_Maengel;
    QScrollArea* SB;
    QGroupBox* GB_FunktionspruefungOBD;
    QGroupBox* GB_FunktionspruefungAbgas;
    QGroupBox* GB_Sichtpruefung;
    QGroupBox* GB_FunktionspruefungOhneOBD;
    // The defect boxes in the order of Maengelfelder(), and the second box of MangelSichtKontrolleuchte.
    std::array<ui::DbCheckBox*, 19> Maengelboxen;
    ui::DbCheckBox* CK_MangelSichtKontrolleuchteOhneOBD;
    QGroupBox* GB_Ergebnis;
    ui::DbMemo* DBMemoErlaeuterung;
    QWidget* PanelErgebnis;
    QCheckBox* CK_Bestanden;
    QCheckBox* CK_NichtBestanden;
    QCheckBox* CK_NachReperaturBestanden;
    QLabel* Label10;
    QWidget* Panel8;
    QCheckBox* CK_SiegelJa;
    QCheckBox* CK_SiegelNein;
    QLabel* LabelSiegeljahr;
    QLabel* LA_Siegeljahr;
    QComboBox* PE_Siegeljahr;
    QWidget* PanelPerson;
    QComboBox* ComboPersonal;

    // List page.
    QGroupBox* GB_Ansichtsfilter;
    QComboBox* CB_Pruefungsjahr;
    QLineEdit* E_Kennzeichen;
    QLineEdit* E_IdentNr;
    QComboBox* CB_Geloescht;
    QComboBox* CB_Plakettenjahr;
    QComboBox* CB_Fahrzeugtyp;
    QPushButton* But_FilterZuruecksetzen;

protected:
    void DSStateChange() override;
    void DSDataChange(db::Field* field) override;
    void dxPageControl1Change() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void formularAufbauen();
    void listeAufbauen();

    // Runs an entry rule with the sheet's own writes kept from being taken as the user's; then the display
    // follows and the idle actions are due.
    void eingeben(const std::function<void()>& regel);
    // An editor wrote a field of the new record: the rule of that field.
    void feldEingegeben(const db::Field& feld);
    // Writes the text of the focused editor into its field; false when the field refused it.
    bool eingabeUebernehmen();
    // What the editors bound to fields cannot show themselves.
    void anzeigen();
    void leerlaufVormerken();
    void SchwebendeAktionenAusfuehren();

    void FilterSetzen();
    void But_FilterZuruecksetzenClick();
    void filterFelderFuellen();
    void AnzahlAnzeigen();

    Programmkontext& m_programm;
    Pruefnachweisblatt m_blatt;
    Pruefnachweisliste m_liste;
    QFormLayout* m_fahrzeugZeilen = nullptr;
    QTimer m_leerlauf;
    // What the defect box SB holds.
    QWidget* m_maengelInhalt = nullptr;
    bool m_regelLaeuft = false;
    bool m_geschlossen = false;
    bool m_filterAusgesetzt = false;
};
