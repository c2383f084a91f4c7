#pragma once

#include "import/core/AsaEmpfaenger.h"

#include <QWidget>

class QDateEdit;
class QGroupBox;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace im {

// The window of the asanetwork receiver: the import mode, Start and Stop, and the action log. It lives from
// the start of the program to its end and is shown only with the switch -L.
class TFo_Asa : public QWidget
{
    Q_OBJECT

public:
    TFo_Asa(AsaUmgebung umgebung, QWidget* parent = nullptr);
    ~TFo_Asa() override;

    AsaEmpfaenger& empfaenger() { return *m_empfaenger; }

    void btnStartImportClick();
    void btnStopImportClick();
    // The receiver fetches all results since that day ("Alle Prüfergebnisse seit").
    void AbDatum(const QDate& datum);
    // Adds the line to the action log and selects it.
    void AktionProtokollieren(const QString& text);

    QGroupBox* rgpImportMode;
    QRadioButton* rbNeue;
    QRadioButton* rbAlle;
    QDateEdit* dtpImportSince;
    QPushButton* btnStartImport;
    QPushButton* btnStopImport;
    QListWidget* lbxActionLog;

private:
    void knoepfeZeigen();
    void modusUebernehmen();

    std::unique_ptr<AsaEmpfaenger> m_empfaenger;
};

} // namespace im
