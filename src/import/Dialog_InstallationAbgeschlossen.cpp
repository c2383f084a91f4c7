/*
 * Closes the first-start questions with a plain notice whose Ok button finishes the sequence.
 */
#include "import/Dialog_InstallationAbgeschlossen.h"

#include <QLabel>
#include <QPushButton>

namespace im {

TDlg_InstallationAbgeschlossen::TDlg_InstallationAbgeschlossen(QWidget* parent)
    : TDlg_Basis_AUImport(parent)
{
    setObjectName(QStringLiteral("Dlg_InstallationAbgeschlossen"));
    HelpContext = 10;
    Label2->setText(QStringLiteral("Die Installation ist abgeschlossen"));
    text(QStringLiteral("Sie können das Tarvex-Importmodul nun verwenden."));
    But_Ok->setText(QStringLiteral("Fertig stellen  "));
    // With no question left there is nothing to call off; the base's layout closes the gap.
    BitBtn2->hide();
}

} // namespace im
