/*
 * Puts an explanation and one check box into the base dialog. Ok and Abbrechen stay as the base
 * handles them, so the answer is the state of the box, which the caller reads.
 */
#include "import/Dialog_Automatische_Uebergabe.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace im {

TDlg_Automatische_Uebergabe::TDlg_Automatische_Uebergabe(QWidget* parent)
    : TDlg_Basis_AUImport(parent)
    , CB_PruefungenWeiter(new QCheckBox(this))
{
    setObjectName(QStringLiteral("Dlg_Automatische_Uebergabe"));
    HelpContext = 130;
    Label2->setText(QStringLiteral("Automatische Übergabe an Tarvex"));
    text(QStringLiteral("Sie können Prüfnachweise mit dem Gesamtergebnis 'bestanden', welche alle notwendigen "
                        "Informationen enthalten, direkt an das Tarvex übergeben. Ein Nachweissiegel wird dann "
                        "automatisch abgezogen."));
    CB_PruefungenWeiter->setObjectName(QStringLiteral("CB_PruefungenWeiter"));
    // The base class measures its content column with this same constant, which is why the box
    // fits on one line; a check box doesn't wrap a longer text.
    CB_PruefungenWeiter->setText(UebergabeFrage);
    Inhalt->addSpacing(6);
    Inhalt->addWidget(CB_PruefungenWeiter);
}

} // namespace im
