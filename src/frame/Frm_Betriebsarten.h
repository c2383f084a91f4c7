#pragma once

#include "frame/Frm_BasisAU.h"
#include "platform/db/Table.h"
#include "platform/ui/DbEdit.h"

namespace db {
class Database;
}
struct Programmkontext;

// The company data screen: the single record of Firma with the address and the AU control number.
class TFo_Betriebsarten : public TFo_BasisAU
{
    Q_OBJECT

public:
    TFo_Betriebsarten(db::Database& AUDaten, Programmkontext& Programm, QWidget* parent = nullptr);

    void FormCreate() override;
    void Aendern() override;

    db::Table T_Firma;
    ui::DbEdit* DBEdit1;
    ui::DbEdit* DBEdit2;
    ui::DbEdit* DBEdit3;
    ui::DbEdit* DBEdit4;
    ui::DbEdit* DBEdit5;
    ui::DbEdit* DBEdit6;
    ui::DbEdit* DBEdit7;
    ui::DbEdit* DBEdit8;
    ui::DbEdit* DBEdit9;
    ui::DbEdit* DBEdit10;
    ui::DbEdit* DBEdit11;
    ui::DbEdit* DBEdit12;

protected:
    void DSStateChange() override;

private:
    void T_FirmaBeforePost();
    // Starts the restore tool and ends the program, while the record is not being edited.
    void RuecksicherungStarten();

    Programmkontext& m_programm;
    // While set (creating the empty record), the check before posting is skipped.
    int m_tag = 0;
};
