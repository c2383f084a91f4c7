/*
 * Shows how a reorganisation ended. The common class turns the base dialog into a notice with a
 * single closing button beside Hilfe, and the two derived classes supply just the sentence and
 * their object name.
 */
#include "import/Dialog_ReorgMeldung.h"

#include <QLabel>
#include <QPushButton>

namespace im {

TDlg_ReorgMeldung::TDlg_ReorgMeldung(const QString& text, QWidget* parent)
    : TDlg_Basis_AUImport(parent)
{
    HelpContext = 190;
    Label2->setText(QStringLiteral("Reorganisation"));
    // The parameter hides the inherited method of the same name, hence the explicit this.
    this->text(text);
    But_Ok->setText(QStringLiteral("Schließen"));
    BitBtn2->hide();
}

TDlg_KeinExclusiv::TDlg_KeinExclusiv(QWidget* parent)
    : TDlg_ReorgMeldung(QStringLiteral("Die Reorganisation konnte nicht durchgeführt werden. Das Importmodul darf während "
                                       "der Reorganisation an keinem weiteren Arbeitsplatz im Netzwerk geöffnet sein."),
                        parent)
{
    // Set after the base constructors, which have already given the object the name of the basic
    // dialog.
    setObjectName(QStringLiteral("Dlg_KeinExclusiv"));
}

TDlg_ReorgErfolgreich::TDlg_ReorgErfolgreich(QWidget* parent)
    : TDlg_ReorgMeldung(QStringLiteral("Die Reorganisation wurde erfolgreich durchgeführt."), parent)
{
    setObjectName(QStringLiteral("Dlg_ReorgErfolgreich"));
}

} // namespace im
