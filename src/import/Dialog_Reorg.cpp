/*
 * Runs the reorganisation of the import store from a small dialog: a check box and a number of
 * months decide about old log entries. Ok takes over the typed number, hides the dialog, does the
 * work under a wait cursor and reports the result in a second dialog before this one ends.
 */
#include "import/Dialog_Reorg.h"

#include "import/Dialog_ReorgMeldung.h"
#include "import/core/Data.h"
#include "import/core/Reorganisation.h"

#include "platform/core/Presenter.h"
#include "platform/ui/SpinBox.h"
#include "platform/ui/WaitCursor.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace im {

TDlg_Reorg::TDlg_Reorg(TDM& dm, QWidget* parent)
    : TDlg_Basis_AUImport(parent)
    , dxCheckEdit1(new QCheckBox(QStringLiteral("Löschen aller Protokolleinträge, die älter sind als"), this))
    , dxSpinEdit1(new ui::SpinBox(this))
    , m_dm(dm)
{
    setObjectName(QStringLiteral("Dlg_Reorg"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    HelpContext = 190;
    Label2->setText(QStringLiteral("Reorganisation"));
    text(QStringLiteral("Dieses Hilfsmittel verkleinert die Dateigröße des Importspeichers."));
    text(QStringLiteral("Zusätzlich können alte Einträge aus der Protokollierungsdatei gelöscht werden."));
    dxCheckEdit1->setObjectName(QStringLiteral("dxCheckEdit1"));
    dxSpinEdit1->setObjectName(QStringLiteral("dxSpinEdit1"));
    dxCheckEdit1->setChecked(true);
    // The range has to come before the value: a spin box starts with 0 to 99 and would cut a
    // stored 120 down to 99. With 36 as the lower bound a stored 12 is shown as 36.
    dxSpinEdit1->setRange(36, 999);
    dxSpinEdit1->setValue(dm.CodeZahlLesen(QStringLiteral("Log"), QStringLiteral("XMLMonate"), true));
    auto* monate = new QHBoxLayout;
    monate->addWidget(dxCheckEdit1);
    monate->addWidget(dxSpinEdit1);
    monate->addWidget(new QLabel(QStringLiteral("Monate"), this));
    monate->addStretch(1);
    Inhalt->addSpacing(6);
    Inhalt->addLayout(monate);
}

void TDlg_Reorg::But_OkClick()
{
    // If the typed number can't be taken over, the dialog stays open and nothing has run yet.
    if (!ui::takeNumberInputs(*this))
        return;
    // This window stays on top of others, so it goes away before the long run and before the
    // result dialog it could cover.
    hide();
    ui::WaitCursor warten;
    const bool erfolgreich = Reorganisieren(m_dm.AUDaten, dxCheckEdit1->isChecked(), dxSpinEdit1->value());
    // Ended by hand, since the wait cursor would otherwise last to the end of the method and cover
    // the result dialog too.
    warten.end();
    if (erfolgreich) {
        TDlg_ReorgErfolgreich meldung;
        ui::Presenter::current().exec(meldung);
    } else {
        TDlg_KeinExclusiv meldung;
        ui::Presenter::current().exec(meldung);
    }
    // Failure ends with accept() as well, so the return value of the dialog doesn't tell the
    // caller how the run went.
    accept();
}

} // namespace im
