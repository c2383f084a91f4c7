#include "import/Dialog_Reorg.h"

#include "import/Dialog_ReorgMeldung.h"
#include "import/core/Data.h"
#include "import/core/Reorganisation.h"

#include "platform/core/Presenter.h"
#include "platform/ui/Help.h"
#include "platform/ui/WaitCursor.h"
#include "platform/ui/Window.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace im {

TDlg_Reorg::TDlg_Reorg(TDM& dm, QWidget* parent)
    : QDialog(parent ? parent : ui::mainWindow(), Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                                                      | Qt::WindowSystemMenuHint | Qt::WindowStaysOnTopHint)
    , dxCheckEdit1(new QCheckBox(QStringLiteral("Löschen aller Protokolleinträge, die älter sind als"), this))
    , dxSpinEdit1(new QSpinBox(this))
    , But_Ok(new QPushButton(QStringLiteral("Ok"), this))
    , BitBtn2(new QPushButton(QStringLiteral("Abbrechen"), this))
    , But_Hilfe(new QPushButton(QStringLiteral("Hilfe"), this))
    , m_dm(dm)
{
    setObjectName(QStringLiteral("Dlg_Reorg"));
    setWindowTitle(Meldungstitel.toString());
    setProperty("HelpContext", 190);
    dxCheckEdit1->setObjectName(QStringLiteral("dxCheckEdit1"));
    dxSpinEdit1->setObjectName(QStringLiteral("dxSpinEdit1"));
    But_Ok->setObjectName(QStringLiteral("But_Ok"));
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    But_Hilfe->setObjectName(QStringLiteral("But_Hilfe"));
    dxCheckEdit1->setChecked(true);
    dxSpinEdit1->setRange(36, 999);
    dxSpinEdit1->setValue(dm.CodeZahlLesen(QStringLiteral("Log"), QStringLiteral("XMLMonate"), true));
    But_Ok->setDefault(true);

    auto* kopf = new QLabel(QStringLiteral("Reorganisation"), this);
    QFont fett = kopf->font();
    fett.setBold(true);
    kopf->setFont(fett);
    auto* linie = new QFrame(this);
    linie->setFrameShape(QFrame::HLine);
    linie->setFrameShadow(QFrame::Sunken);
    auto* text1 = new QLabel(QStringLiteral("Dieses Hilfsmittel verkleinert die Dateigröße des Importspeichers."), this);
    auto* text2 = new QLabel(QStringLiteral("Zusätzlich können alte Einträge aus der Protokollierungsdatei gelöscht werden."),
                             this);
    auto* monate = new QHBoxLayout;
    monate->addWidget(dxCheckEdit1);
    monate->addWidget(dxSpinEdit1);
    monate->addWidget(new QLabel(QStringLiteral("Monate"), this));
    monate->addStretch(1);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    knoepfe->addWidget(But_Ok);
    knoepfe->addWidget(BitBtn2);
    knoepfe->addWidget(But_Hilfe);
    auto* haupt = new QVBoxLayout(this);
    haupt->addWidget(kopf);
    haupt->addWidget(linie);
    haupt->addWidget(text1);
    haupt->addWidget(text2);
    haupt->addSpacing(8);
    haupt->addLayout(monate);
    haupt->addSpacing(8);
    haupt->addLayout(knoepfe);
    haupt->setSizeConstraint(QLayout::SetFixedSize);

    connect(But_Ok, &QPushButton::clicked, this, &TDlg_Reorg::But_OkClick);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    connect(But_Hilfe, &QPushButton::clicked, this, [] { ui::showHelp(190); });
}

void TDlg_Reorg::But_OkClick()
{
    hide();
    bool erfolgreich = false;
    {
        ui::WaitCursor warten;
        erfolgreich = Reorganisieren(m_dm.AUDaten, dxCheckEdit1->isChecked(), dxSpinEdit1->value());
        warten.end();
        if (erfolgreich) {
            TDlg_ReorgErfolgreich meldung;
            ui::Presenter::current().exec(meldung);
        } else {
            TDlg_KeinExclusiv meldung;
            ui::Presenter::current().exec(meldung);
        }
    }
    accept();
}

} // namespace im
