/*
 * Opens the first start with the question of the source and offers two check boxes, one for a
 * folder and one for the network. Nothing is evaluated here; the caller reads both boxes.
 */
#include "import/Dialog_ErsterStart.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace im {

TDlg_ErsterStart::TDlg_ErsterStart(QWidget* parent)
    : TDlg_Basis_AUImport(parent)
{
    setObjectName(QStringLiteral("Dlg_ErsterStart"));
    HelpContext = 100;
    Label2->setText(QStringLiteral("Quelle der Prüfnachweisblätter"));
    But_Ok->setText(QStringLiteral("Weiter"));
    text(QStringLiteral("Sie starten das Importmodul zum ersten Mal."));
    text(QStringLiteral("Bitte geben Sie an, wie die Prüfnachweise importiert werden sollen:"));
    // Check boxes and not radio buttons: the two sources don't exclude each other, so both or
    // neither may be ticked when Ok accepts the dialog.
    dxCheckEdit1 = new QCheckBox(QStringLiteral("die Prüfnachweise liegen als Dateien in einem Verzeichnis."), this);
    dxCheckEdit1->setObjectName(QStringLiteral("dxCheckEdit1"));
    dxCheckEdit2 = new QCheckBox(QStringLiteral("die Prüfnachweise werden über das ASA-Netzwerk empfangen."), this);
    dxCheckEdit2->setObjectName(QStringLiteral("dxCheckEdit2"));
    Inhalt->addSpacing(6);
    Inhalt->addWidget(dxCheckEdit1);
    Inhalt->addWidget(dxCheckEdit2);
}

} // namespace im
