#pragma once

#include "frame/Frm_BasisAU.h"
#include "platform/db/Table.h"

#include <QLineEdit>
#include <QList>

namespace db {
class Database;
}

// The company data screen: the single record of Firma with the address and the AU control number.
class TFo_Betriebsarten : public TFo_BasisAU
{
    Q_OBJECT

public:
    explicit TFo_Betriebsarten(db::Database& AUDaten, QWidget* parent = nullptr);

    void FormCreate() override;
    void Aendern() override;

    db::Table T_Firma;
    QLineEdit* DBEdit1;
    QLineEdit* DBEdit2;
    QLineEdit* DBEdit3;
    QLineEdit* DBEdit4;
    QLineEdit* DBEdit5;
    QLineEdit* DBEdit6;
    QLineEdit* DBEdit7;
    QLineEdit* DBEdit8;
    QLineEdit* DBEdit9;
    QLineEdit* DBEdit10;
    QLineEdit* DBEdit11;
    QLineEdit* DBEdit12;

protected:
    void DSStateChange() override;
    void DSDataChange(db::Field* field) override;

private:
    void T_FirmaBeforePost();
    // Starts the restore tool and ends the program, while the record is not being edited.
    void RuecksicherungStarten();
    void anzeigen(QLineEdit* editor);
    void eingabenUebernehmen();

    // While set (creating the empty record), the check before posting is skipped.
    int m_tag = 0;
    QList<QLineEdit*> m_editoren;
};
