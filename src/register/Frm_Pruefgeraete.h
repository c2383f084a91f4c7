/*
 * The form for editing devices and their documents. It holds the rules object Regeln by value, a
 * reference to the device table and two data sources, one for devices and one for documents. The
 * overridden actions and data-change hooks are called through TFo_BasisAU, while the private
 * helpers set colours, enabled state and document buttons. Maintenance and calibration have
 * matching sets of editors, which m_zyklen pairs with their cycle descriptions.
 */
#pragma once

#include "frame/Frm_BasisAU.h"
#include "register/core/Pruefgeraete.h"

#include "platform/db/DataSource.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>

namespace db {
class Database;
}
namespace ui {
class DbCheckBox;
class DbDateEdit;
class DbEdit;
class DbGrid;
class DbLookupComboBox;
class DbMemo;
class DbSpinEdit;
}
struct Programmkontext;

// The test-equipment screen: the devices with their maintenance and calibration cycles, the deadlines
// coloured by how close they are, and the documents of each device. The rules are Pruefgeraete's.
class TFo_Pruefgeraete : public TFo_BasisAU
{
    Q_OBJECT

public:
    TFo_Pruefgeraete(db::Database& AUDaten, Programmkontext& Programm, QWidget* parent = nullptr);

    void FormCreate() override;
    bool FormCloseQuery() override;
    void Neu() override;
    void Loeschen() override;
    void Aendern() override;
    void Speichern() override;
    void Abbrechen() override;
    bool KannLoeschen() override;
    void Drucken() override;
    void BearbeitbarSetzen(bool Bearbeitbar) override;
    void NachSchaltflaechenAktualisieren() override;

    // Members are constructed in declaration order, so Regeln exists before the table reference
    // and the data sources and is destroyed after them. Keep it first.
    Pruefgeraete Regeln;
    db::Table& T_Geraete;
    db::DataSource DS_codesgeraete;
    db::DataSource DS_dokumente;

    QGroupBox* GB_Geraet;
    QWidget* Panel_Geraet;
    ui::DbEdit* DBEdit1;
    ui::DbMemo* DBMemo1;
    ui::DbEdit* DBEdit2;
    ui::DbEdit* DBEdit3;
    ui::DbLookupComboBox* Combo_Art;
    ui::DbCheckBox* CheckAUGeraet;

    QGroupBox* GB_Wartung;
    ui::DbCheckBox* CheckWartung;
    ui::DbSpinEdit* DBSpinEdit1;
    ui::DbDateEdit* DBDateEdit1;
    ui::DbDateEdit* DBDateEdit2;
    ui::DbEdit* DBEdit7;
    ui::DbCheckBox* CheckWartungBestaetigt;

    QGroupBox* GB_Eichung;
    ui::DbCheckBox* CheckEichung;
    ui::DbSpinEdit* DBSpinEdit2;
    ui::DbDateEdit* DBDateEdit3;
    ui::DbDateEdit* DBDateEdit4;
    ui::DbEdit* DBEdit11;
    ui::DbCheckBox* CheckEichungBestaetigt;

    QGroupBox* GB_Dokumente;
    ui::DbGrid* TV_dxDBGrid2;
    QPushButton* But_Anzeigen;
    QPushButton* But_Add;
    QPushButton* But_Delete;

protected:
    void DSStateChange() override;
    void DSDataChange(db::Field* field) override;
    void dxPageControl1Change() override;
    // Qt calls this only for objects on which the form was installed as event filter; returning
    // true stops the event there.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Ties one cycle's field names to the editors that show it, so that the same code can serve
    // both cycles.
    struct Zyklusanzeige
    {
        // Not owned: Wartungszyklus and Eichungszyklus, the two descriptions of this type, live as
        // long as the program.
        const Geraetezyklus* zyklus;
        ui::DbCheckBox* aktiv;
        QWidget* intervall;
        QWidget* letzte;
        ui::DbDateEdit* geplant;
        ui::DbEdit* frist;
        ui::DbCheckBox* bestaetigt;
    };

    void FristFarbenSetzen();
    void EingabenFreigeben();
    void DokumentSchaltflaechenSetzen();
    void DokumentHinzufuegen();
    void DokumentLoeschen();
    void DokumentAnzeigen();
    // The planned date as its editor holds it (typed but not yet written, too).
    QDate geplantImEditor(const Zyklusanzeige& anzeige) const;

    // Kept as a reference, so the context handed to the constructor must outlive the form.
    Programmkontext& m_programm;
    QList<Zyklusanzeige> m_zyklen;
};
