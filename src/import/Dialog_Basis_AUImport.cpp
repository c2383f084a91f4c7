/*
 * Builds the frame shared by the first-start and reorganisation dialogs: picture, heading, a
 * content column of fixed width and the three buttons. Derived constructors run after this one and
 * fill the column through text() and Inhalt, change captions and set HelpContext. The button
 * handlers look up But_OkClick and HelpContext at the click, so what a derived class sets or
 * overrides later still takes effect.
 */
#include "import/Dialog_Basis_AUImport.h"

#include "frame/AUZeichen.h"
#include "import/core/Data.h"
#include "platform/ui/Help.h"
#include "platform/ui/InputRefusal.h"
#include "platform/ui/Window.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>

namespace im {

// Without a parent the dialog attaches itself to the main window.
TDlg_Basis_AUImport::TDlg_Basis_AUImport(QWidget* parent)
    : QDialog(parent ? parent : ui::mainWindow(),
              Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint)
    , Label2(new QLabel(QStringLiteral("Info"), this))
    , But_Ok(new QPushButton(QStringLiteral("Ok"), this))
    , BitBtn2(new QPushButton(QStringLiteral("Abbrechen"), this))
    , But_Hilfe(new QPushButton(QStringLiteral("Hilfe"), this))
    , Inhalt(new QVBoxLayout)
{
    setObjectName(QStringLiteral("Dlg_Basis_AUImport"));
    setWindowTitle(Meldungstitel.toString());
    Label2->setObjectName(QStringLiteral("Label2"));
    But_Ok->setObjectName(QStringLiteral("But_Ok"));
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    But_Hilfe->setObjectName(QStringLiteral("But_Hilfe"));
    But_Ok->setDefault(true);
    QFont fett = Label2->font();
    fett.setBold(true);
    fett.setPointSizeF(fett.pointSizeF() * 1.2);
    Label2->setFont(fett);

    auto* bildRahmen = new QLabel(this);
    bildRahmen->setObjectName(QStringLiteral("Image1"));
    bildRahmen->setPixmap(Dialogbild());
    bildRahmen->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    bildRahmen->setAlignment(Qt::AlignTop);

    auto* linie = new QFrame(this);
    linie->setFrameShape(QFrame::HLine);
    linie->setFrameShadow(QFrame::Sunken);

    auto* spalte = new QWidget(this);
    spalte->setObjectName(QStringLiteral("Spalte"));
    // A throwaway check box, used just to measure how wide the longest line is in this style and
    // font. It dies at the end of the constructor and thereby leaves the dialog's child list, so
    // it doesn't appear in the window.
    const QCheckBox breiteste(UebergabeFrage, this);
    spalte->setFixedWidth(breiteste.sizeHint().width());
    auto* rechts = new QVBoxLayout(spalte);
    rechts->setContentsMargins(0, 0, 0, 0);
    rechts->addWidget(Label2);
    rechts->addWidget(linie);
    rechts->addLayout(Inhalt);
    rechts->addStretch(1);
    auto* oben = new QHBoxLayout;
    oben->addWidget(bildRahmen, 0, Qt::AlignTop);
    oben->addSpacing(8);
    oben->addWidget(spalte, 1);

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    knoepfe->addWidget(But_Ok);
    knoepfe->addWidget(BitBtn2);
    knoepfe->addWidget(But_Hilfe);

    auto* haupt = new QVBoxLayout(this);
    haupt->addLayout(oben, 1);
    haupt->addLayout(knoepfe);
    // Ties the window to the layout's size hint, so it grows with the texts and controls that
    // derived constructors add afterwards, and the user can't resize it.
    haupt->setSizeConstraint(QLayout::SetFixedSize);

    // The lambda makes a virtual call at click time, so an override in a derived class runs
    // although the connection is made in the base constructor.
    connect(But_Ok, &QPushButton::clicked, this, [this] { But_OkClick(); });
    ui::makeCancelButton(*BitBtn2);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    connect(But_Hilfe, &QPushButton::clicked, this, [this] { ui::showHelp(HelpContext); });
}

// Appends to the column, so the order of the calls is the order on screen, also relative to
// controls added through Inhalt. The dialog owns the label; word wrap keeps long texts within the
// fixed column.
QLabel* TDlg_Basis_AUImport::text(const QString& text)
{
    auto* label = new QLabel(text, this);
    label->setWordWrap(true);
    Inhalt->addWidget(label);
    return label;
}

// Accepts without a check. An override that wants to keep the dialog open returns without calling
// this.
void TDlg_Basis_AUImport::But_OkClick()
{
    accept();
}

} // namespace im
