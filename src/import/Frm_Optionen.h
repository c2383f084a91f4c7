#pragma once

#include "import/Frm_BasisAU.h"
#include "import/core/ImportIni.h"
#include "import/core/Optionenmaske.h"
#include "import/core/Personenzuordnung.h"

#include "platform/db/DataSource.h"
#include "platform/db/Table.h"

#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QToolButton;

namespace ui {
class DbEdit;
class DbGrid;
class DbLookupComboBox;
}

namespace im {

class TDM;

// The options of the import tool: the settings of tarvexim.Ini, the mapping of performing operators to
// responsible persons, and the pass-through log (the data set the record buttons move through).
class TFo_Optionen : public TFo_BasisAU
{
    Q_OBJECT

public:
    // The polling of the import record screen stops while the options are edited.
    TFo_Optionen(TDM& dm, std::function<bool()> pollingLaeuft, std::function<void(bool)> pollingSetzen,
                 QWidget* parent = nullptr);
    ~TFo_Optionen() override;

    void FormCreate() override;
    bool FormCloseQuery() override;
    void Neu() override;
    void Aendern() override;
    void Speichern() override;
    void Abbrechen() override;
    bool KannAendern() override;
    bool KannSpeichern() override;
    bool KannAbbrechen() override;
    bool KannReorganisieren() override;
    void BearbeitbarSetzen(bool Bearbeitbar) override;

    bool Bearbeiten() const { return m_bearbeiten; }

    QTabWidget* cxPageControl1;
    QGroupBox* cxGroupBox1;
    QCheckBox* dxCheckEdit1;
    QLineEdit* cxButtonEdit1;
    QToolButton* cxButtonEdit1Button;
    QCheckBox* dxCheckEdit4;
    QSpinBox* cxSpinEdit1;
    QCheckBox* dxCheckEdit2;
    QComboBox* cxComboBox1;
    QComboBox* cxComboBox2;
    QCheckBox* dxCheckEdit3;
    QLabel* ImageKBA;
    QComboBox* cxComboBox3;
    QComboBox* cxComboBox4;
    QComboBox* cxComboBox5;
    QLabel* LabelDPzuVP;
    ui::DbGrid* TV_VeraPers;
    ui::DbEdit* E_Name;
    ui::DbLookupComboBox* CB_VerantwPerson;
    QPushButton* But_Add;
    QPushButton* But_Delete;
    ui::DbGrid* TV_Logim;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormShow();
    void bearbeitenBeenden();
    // Writes the settings; false when the folder check refused them (the screen stays in editing).
    bool speichern();
    Optionswerte werte() const;
    void But_AddClick();
    void But_DeleteClick();

    TDM& m_dm;
    std::function<bool()> m_pollingLaeuft;
    std::function<void(bool)> m_pollingSetzen;
    ImportEinstellungen m_einstellungen;
    QList<Auswahleintrag> m_datumsformate;
    Personenzuordnung m_zuordnung;
    db::Table m_logim;
    db::DataSource DS_VeraPers;
    db::DataSource DS_Personen;
    bool m_bearbeiten = false;
    bool m_pollingVorher = false;
};

} // namespace im
