#pragma once

#include "frame/TDlg_Basis_AU.h"
#include "frame/upgrade/DatenbankStrukturBefunde.h"
#include "frame/upgrade/DatenbankUpgradeUmgebung.h"

class QLabel;
class QPushButton;

// The upgrade dialog: "Weiter" makes the backup and then the changes; after success "Weiter" closes it
// with OK, "Abbrechen" (while enabled) closes it with cancel, which ends the program.
class TDlg_Update3 : public TDlg_Basis_AU
{
    Q_OBJECT

public:
    explicit TDlg_Update3(DatenbankUpgradeUmgebung umgebung, QWidget* parent = nullptr);

    void setBefunde(const Tabellenbefunde& tabellen, const Geraetebefunde& geraete,
                    const Zusatzanweisungen& anweisungen, const Datenbefunde& daten);

    void But_WeiterClick();
    bool DatensicherungErstellen(const QString& Praefix);

    // Only through an enabled "Abbrechen" (also Escape then); the window has no close box.
    void reject() override;

protected:
    void FormShow() override;
    void showEvent(QShowEvent* event) override;

private:
    void FormCreate();
    void status(const QString& text);

    QPushButton* But_Weiter;
    QLabel* PanelAktionText;

    DatenbankUpgradeUmgebung m_umgebung;
    Tabellenbefunde m_tabellen;
    Geraetebefunde m_geraete;
    Datenbefunde m_daten;
    Zusatzanweisungen m_anweisungen;
    int m_schritt = 0;
};
