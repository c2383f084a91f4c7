/*
 * Declares the audit form as a layer over TFo_BasisAU: it overrides the base form's lifecycle,
 * toolbar and data source hooks, and adds RevisionAbschliessen as an extra entry point for the
 * main window. The rule object is a member of the form, so it lives and dies with it. The editors
 * are public pointers, which lets other code reach them directly.
 */
#pragma once

#include "register/core/InterneAURevision.h"

#include "frame/Frm_BasisAU.h"
#include "platform/ui/DbDateEdit.h"
#include "platform/ui/DbMemo.h"
#include "platform/ui/TJyxDBRadioButton.h"

#include <QGroupBox>

struct Programmkontext;

// The internal audit screen: the answers of the newest audit one check point at a time, started, answered,
// paused and closed through the toolbar. The rules live in InterneAURevision.
class TFo_InterneAURevision : public TFo_BasisAU
{
    Q_OBJECT

public:
    TFo_InterneAURevision(db::Database& AUDaten, const Programmkontext& Programm, QWidget* parent = nullptr);

    void FormCreate() override;
    bool FormCloseQuery() override;
    void FormClose() override;

    void Zurueck() override;
    void Vorwaerts() override;
    void Neu() override;
    void Aendern() override;
    void Speichern() override;
    bool KannVorwaerts() override;
    bool KannZurueck() override;
    bool KannAendern() override;
    bool KannNeu() override;
    bool KannSpeichern() override;
    bool KannDrucken() override;
    bool KannAbschliessen() override;
    bool KannTabelle() override;
    void Drucken() override;
    void BearbeitbarSetzen(bool Bearbeitbar) override;

    // "Abschließen" of the main window.
    void RevisionAbschliessen();

    // Hands out the form's own rule object, not a copy; the reference must not be kept beyond the
    // life of the form.
    InterneAURevision& Regeln() { return m_regeln; }

    QLabel* La_Pruefpunkt;
    QLabel* La_Frage;
    ui::DbMemo* DBMemo_Frage;
    QGroupBox* GB_Erfuellt;
    TJyxDBRadioButton* RB_Ja;
    TJyxDBRadioButton* RB_Nein;
    QWidget* Panel_Datum;
    ui::DbDateEdit* DBDate_Nachpruefung;
    ui::DbMemo* DBMemo_Massnahme;

protected:
    void DSStateChange() override;
    void DSDataChange(db::Field* field) override;
    void showEvent(QShowEvent* event) override;

private:
    void AntwortfelderSetzen();
    void jaFokussieren();
    void aktualisieren();

    // Held by reference, so the context passed to the constructor has to outlive the form.
    const Programmkontext& m_programm;
    InterneAURevision m_regeln;
    bool m_schliessend = false;
};
