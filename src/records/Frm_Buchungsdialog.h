#pragma once

#include "platform/db/DataSource.h"
#include "platform/ui/DbDateEdit.h"
#include "platform/ui/DbMemo.h"
#include "platform/ui/DbSpinEdit.h"
#include "records/core/Buchungsfenster.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QList>
#include <QPixmap>
#include <QPushButton>
#include <QSpinBox>

#include <memory>

namespace db {
class Database;
}
struct GemeinsameEinstellungen;
class Buchungsvorgang;
class Nummerneingabefeld;
class Nummernauswahlfeld;

// The intake and special-issue dialogs, one class for the ten members: the member decides the caption, the
// controls and the checks (Buchungsfenster); the object name is the member's class name. It stores one
// booking through its Buchungsvorgang and closes with Accepted; Abbrechen, Escape and the close box discard it.
class TFo_Buchungsdialog : public QDialog
{
    Q_OBJECT

public:
    // Plaketten: the data module's six sticker pictures.
    TFo_Buchungsdialog(db::Database& AUDaten, Buchungsfenster Fenster, const GemeinsameEinstellungen& Einstellungen,
                       const QList<QPixmap>& Plaketten, QWidget* parent = nullptr);
    ~TFo_Buchungsdialog() override;

    Buchungsvorgang& Vorgang() { return *m_vorgang; }
    void But_SpeichernClick();

    QLabel* Image1;
    QSpinBox* SE_Jahr = nullptr;
    QComboBox* CB_Farbe = nullptr;
    QCheckBox* CK_Eingedruckt = nullptr;
    ui::DbSpinEdit* E_Anzahl;
    ui::DbDateEdit* E_Datum;
    QComboBox* CB_Grund;
    ui::DbMemo* M_Erlaeuterung;
    QPushButton* But_Speichern;
    QPushButton* But_Abbrechen;
    Nummerneingabefeld* Panel_Nummerneingabe = nullptr;
    Nummernauswahlfeld* Panel_Nummernauswahl = nullptr;
    db::DataSource DS_Buchung;

private:
    void zustandAktualisieren();
    void bildZeigen();
    // Changes that renew the booking's number lists: the grids let go of the old lists first.
    void nummernAendern(const std::function<void()>& aenderung);

    std::unique_ptr<Buchungsvorgang> m_vorgang;
    const QList<QPixmap>& m_plaketten;
    QWidget* m_nummern = nullptr;
};
