#pragma once

#include "frame/Frm_BasisAU.h"
#include "register/core/Personaldaten.h"

#include "platform/db/DataSource.h"
#include "platform/db/Query.h"

#include <QGroupBox>

namespace ui {
class DbCheckBox;
class DbDateEdit;
class DbEdit;
class DbLookupComboBox;
}
struct Programmkontext;

// The personnel screen: the persons with their functions and, per training kind, the last training, the
// planned repeat with its confirmation and the prescribed repeat coloured by how close it is; the list is
// the training plan with a band per kind. The rules are Personaldaten's.
class TFo_Personaldaten : public TFo_BasisAU
{
    Q_OBJECT

public:
    TFo_Personaldaten(db::Database& AUDaten, Programmkontext& Programm, QWidget* parent = nullptr);

    void FormCreate() override;
    void Loeschen() override;
    void Speichern() override;
    bool KannLoeschen() override;
    void Drucken() override;

    // The editors of one training kind, whose prescribed date it colours.
    struct TFarbberechnung
    {
        const Schulungsart* art;
        ui::DbDateEdit* letzte;
        ui::DbDateEdit* geplant;
        ui::DbEdit* vorgeschrieben;
        ui::DbCheckBox* bestaetigt;
    };

    Personaldaten Regeln;
    db::Table& Q_Personal;
    db::Query Q_Anrede;
    db::DataSource DS_Anrede;

    QGroupBox* GB_Personaldaten;
    ui::DbLookupComboBox* CB_Anrede;
    ui::DbEdit* DBEdit1;
    ui::DbEdit* DBEdit2;
    ui::DbCheckBox* CK_AUBeauftragter;
    ui::DbCheckBox* CK_Fachkraft;
    ui::DbCheckBox* CK_VerantwortlichePerson;
    QGroupBox* GB_Schulungsdaten;
    QList<TFarbberechnung> Farbberechnungen;

protected:
    void DSStateChange() override;
    void DSDataChange(db::Field* field) override;
    void dxPageControl1Change() override;

private:
    void FarbenSetzen();
    void FreigabenSetzen();

    Programmkontext& m_programm;
};
