#pragma once

#include "register/core/Abweichungen.h"

#include "frame/Frm_BasisAU.h"
#include "platform/ui/DbDateEdit.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbMemo.h"

#include <QCheckBox>
#include <QGroupBox>

struct Programmkontext;

// The deviations screen: the open deviations of the newest audit, edited after "Ändern" and marked fixed
// with "Behoben". The rules live in Abweichungen.
class TFo_Abweichungen : public TFo_BasisAU
{
    Q_OBJECT

public:
    TFo_Abweichungen(db::Database& AUDaten, const Programmkontext& Programm, QWidget* parent = nullptr);

    bool KannVorwaerts() override;
    bool KannZurueck() override;
    void Aendern() override;
    void Behoben() override;
    void Drucken() override;
    void BearbeitbarSetzen(bool Bearbeitbar) override;

    Abweichungen& Regeln() { return m_regeln; }

    ui::DbEdit* DBEdit_Pruefpunkt;
    ui::DbMemo* DBMemo_Frage;
    QGroupBox* GB_Erfuellt;
    QCheckBox* CK_Ja;
    QCheckBox* CK_Nein;
    ui::DbDateEdit* DBDate_Nachpruefung;
    ui::DbMemo* DBMemo_Massnahme;

protected:
    void DSDataChange(db::Field* field) override;

private:
    void antwortZeigen();

    const Programmkontext& m_programm;
    Abweichungen m_regeln;
};
