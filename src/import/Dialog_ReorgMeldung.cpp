#include "import/Dialog_ReorgMeldung.h"

#include "import/core/Data.h"
#include "platform/ui/Help.h"
#include "platform/ui/Window.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace im {

TDlg_ReorgMeldung::TDlg_ReorgMeldung(const QString& text, QWidget* parent)
    : QDialog(parent ? parent : ui::mainWindow(),
              Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint)
    , Label2(new QLabel(QStringLiteral("Reorganisation"), this))
    , LabelText(new QLabel(text, this))
    , But_Schliessen(new QPushButton(QStringLiteral("Schließen"), this))
    , But_Hilfe(new QPushButton(QStringLiteral("Hilfe"), this))
{
    setWindowTitle(Meldungstitel.toString());
    setProperty("HelpContext", 190);
    Label2->setObjectName(QStringLiteral("Label2"));
    LabelText->setObjectName(QStringLiteral("LabelText"));
    But_Schliessen->setObjectName(QStringLiteral("But_Schliessen"));
    But_Hilfe->setObjectName(QStringLiteral("But_Hilfe"));
    QFont fett = Label2->font();
    fett.setBold(true);
    Label2->setFont(fett);
    LabelText->setWordWrap(true);
    LabelText->setMinimumWidth(360);
    But_Schliessen->setDefault(true);
    auto* linie = new QFrame(this);
    linie->setFrameShape(QFrame::HLine);
    linie->setFrameShadow(QFrame::Sunken);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    knoepfe->addWidget(But_Schliessen);
    knoepfe->addWidget(But_Hilfe);
    auto* haupt = new QVBoxLayout(this);
    haupt->addWidget(Label2);
    haupt->addWidget(linie);
    haupt->addWidget(LabelText);
    haupt->addSpacing(8);
    haupt->addLayout(knoepfe);
    haupt->setSizeConstraint(QLayout::SetFixedSize);
    connect(But_Schliessen, &QPushButton::clicked, this, &QDialog::accept);
    connect(But_Hilfe, &QPushButton::clicked, this, [] { ui::showHelp(190); });
}

TDlg_KeinExclusiv::TDlg_KeinExclusiv(QWidget* parent)
    : TDlg_ReorgMeldung(QStringLiteral("Die Reorganisation konnte nicht durchgeführt werden. Das Importmodul darf während "
                                       "der Reorganisation an keinem weiteren Arbeitsplatz im Netzwerk geöffnet sein."),
                        parent)
{
    setObjectName(QStringLiteral("Dlg_KeinExclusiv"));
}

TDlg_ReorgErfolgreich::TDlg_ReorgErfolgreich(QWidget* parent)
    : TDlg_ReorgMeldung(QStringLiteral("Die Reorganisation wurde erfolgreich durchgeführt."), parent)
{
    setObjectName(QStringLiteral("Dlg_ReorgErfolgreich"));
}

} // namespace im
