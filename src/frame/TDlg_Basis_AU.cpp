/*
 * Builds a dialog of fixed size from two rows: picture and information column side by side above,
 * the button bar below. The constructor creates and connects every widget but leaves the memo, the
 * note and the link line without text. When the dialog is shown, showEvent first runs the virtual
 * FormShow, then freezes the size and centres the window, so what a derived FormShow fills in
 * still counts for the layout. The widgets belong to their Qt parents, which delete them; the
 * member pointers own nothing.
 */
#include "frame/TDlg_Basis_AU.h"

#include "frame/AUZeichen.h"
#include "platform/ui/Help.h"
#include "platform/ui/InputRefusal.h"
#include "platform/ui/LinkLabel.h"
#include "platform/ui/Window.h"

#include <QBoxLayout>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>

namespace {

constexpr int Randbreite = 10;

QFrame* linie(QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

// A plain QFrame draws no border, so a panel is just an invisible container until its caller sets
// a frame style, as Panel1 does.
QFrame* panel(const char* name, QWidget* parent)
{
    auto* p = new QFrame(parent);
    p->setObjectName(QLatin1String(name));
    return p;
}

} // namespace

TDlg_Basis_AU::TDlg_Basis_AU(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                          | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("Dlg_Basis_AU"));
    setWindowTitle(QStringLiteral("Tarvex"));

    auto* haupt = new QVBoxLayout(this);
    haupt->setContentsMargins(Randbreite, Randbreite, Randbreite, Randbreite);
    haupt->setSpacing(0);

    auto* oben = new QHBoxLayout;
    oben->setSpacing(0);
    haupt->addLayout(oben, 1);

    Panel1 = panel("Panel1", this);
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel1->setFixedWidth(116);
    auto* bildRahmen = new QVBoxLayout(Panel1);
    bildRahmen->setContentsMargins(1, 1, 1, 1);
    Image1 = new QLabel(Panel1);
    Image1->setObjectName(QStringLiteral("Image1"));
    const QPixmap bild = Dialogbild();
    Image1->setPixmap(bild);
    // A taller dialog does not stretch the picture: below it the panel goes on in the colour it ends in.
    Image1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    QPalette farbe = Image1->palette();
    // The bottom-left pixel supplies that colour. QPixmap gives no access to single pixels, hence
    // the step through QImage.
    farbe.setColor(QPalette::Window, bild.toImage().pixelColor(0, bild.height() - 1));
    Image1->setPalette(farbe);
    // A label does not fill its background by itself; without this the colour set above would not
    // be seen.
    Image1->setAutoFillBackground(true);
    bildRahmen->addWidget(Image1);
    oben->addWidget(Panel1);

    Panel3 = panel("Panel3", this);
    auto* info = new QHBoxLayout(Panel3);
    info->setContentsMargins(0, 0, 0, 0);
    info->setSpacing(0);
    Panel4 = panel("Panel4", Panel3);
    Panel4->setFixedWidth(10);
    info->addWidget(Panel4);
    Panel5 = panel("Panel5", Panel3);
    info->addWidget(Panel5, 1);
    oben->addWidget(Panel3, 1);

    auto* spalte = new QVBoxLayout(Panel5);
    spalte->setContentsMargins(0, 0, 0, 0);
    Label2 = new QLabel(QStringLiteral("Info"), Panel5);
    Label2->setObjectName(QStringLiteral("Label2"));
    QFont fett = Label2->font();
    fett.setBold(true);
    // Scales the dialog's own font instead of setting a fixed size: 9 pt becomes 10.8 pt. This
    // relies on a font that is sized in points, not in pixels.
    fett.setPointSizeF(fett.pointSizeF() * 1.2);
    Label2->setFont(fett);
    spalte->addWidget(Label2);
    spalte->addWidget(linie(Panel5));

    cxMemo1 = new QPlainTextEdit(Panel5);
    cxMemo1->setObjectName(QStringLiteral("cxMemo1"));
    cxMemo1->setReadOnly(true);
    cxMemo1->setFrameShape(QFrame::NoFrame);
    // With the viewport unfilled, the dialog's background shows behind the text.
    cxMemo1->viewport()->setAutoFillBackground(false);
    cxMemo1->setBackgroundRole(QPalette::Window);
    // This holds the column open. With the picture panel, the gap and both margins the dialog is
    // at least 116 + 10 + 360 + 2 * 10 = 506 pixels wide.
    cxMemo1->setMinimumWidth(360);
    spalte->addWidget(cxMemo1, 1);

    Label4 = new QLabel(Panel5);
    Label4->setObjectName(QStringLiteral("Label4"));
    Label4->setWordWrap(true);
    spalte->addWidget(Label4);

    auto* linkZeile = new QHBoxLayout;
    Label8 = new QLabel(Panel5);
    Label8->setObjectName(QStringLiteral("Label8"));
    linkZeile->addWidget(Label8);
    cxHyperLinkEdit1 = new ui::LinkLabel(Panel5);
    cxHyperLinkEdit1->setObjectName(QStringLiteral("cxHyperLinkEdit1"));
    linkZeile->addWidget(cxHyperLinkEdit1, 1);
    spalte->addLayout(linkZeile);

    Panel2 = panel("Panel2", this);
    Panel2->setFixedHeight(48);
    auto* fuss = new QVBoxLayout(Panel2);
    fuss->setContentsMargins(0, 0, 0, 0);
    fuss->addWidget(linie(Panel2));
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    But_Ok = new QPushButton(QStringLiteral("Ok"), Panel2);
    But_Ok->setObjectName(QStringLiteral("But_Ok"));
    But_Ok->setDefault(true);
    But_Abbruch = new QPushButton(QStringLiteral("Abbrechen"), Panel2);
    But_Abbruch->setObjectName(QStringLiteral("But_Abbruch"));
    // A child hidden explicitly stays hidden when its dialog is shown and takes no room in the
    // layout, until a derived class shows it.
    But_Abbruch->hide();
    But_Hilfe = new QPushButton(QStringLiteral("Hilfe"), Panel2);
    But_Hilfe->setObjectName(QStringLiteral("But_Hilfe"));
    // Push buttons in a dialog become the default button when they get the focus. With that
    // switched off here and for Abbrechen, Ok stays the default wherever the focus is.
    But_Hilfe->setAutoDefault(false);
    But_Abbruch->setAutoDefault(false);
    ui::makeCancelButton(*But_Abbruch);
    knoepfe->addWidget(But_Ok);
    knoepfe->addWidget(But_Abbruch);
    knoepfe->addWidget(But_Hilfe);
    fuss->addLayout(knoepfe, 1);
    haupt->addWidget(Panel2);

    connect(But_Ok, &QPushButton::clicked, this, &QDialog::accept);
    // Both handlers are bound to this class and are not virtual: a derived method of the same name
    // is not called by these connections.
    connect(But_Abbruch, &QPushButton::clicked, this, &TDlg_Basis_AU::But_AbbruchClick);
    connect(But_Hilfe, &QPushButton::clicked, this, &TDlg_Basis_AU::But_HilfeClick);
}

void TDlg_Basis_AU::But_HilfeClick()
{
    // The context is read at the click, so a value set later through the property still takes
    // effect.
    ui::showHelp(m_helpContext);
}

void TDlg_Basis_AU::But_AbbruchClick()
{
    // Goes through the virtual reject, as the Escape key does, so one override in a derived class
    // catches both.
    reject();
}

void TDlg_Basis_AU::FormShow()
{
    // The information text reads like a label: it takes no focus, no clicks and no scrolling.
    cxMemo1->setFocusPolicy(Qt::NoFocus);
    // setReadOnly alone still leaves the text selectable with the mouse.
    cxMemo1->setTextInteractionFlags(Qt::NoTextInteraction);
    cxMemo1->setAttribute(Qt::WA_TransparentForMouseEvents);
    cxMemo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    cxMemo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

// The order matters: the size is frozen after FormShow, and centring needs the final size. From
// the first show on the size is fixed, so longer texts set for a later show do not make the dialog
// grow.
void TDlg_Basis_AU::showEvent(QShowEvent* event)
{
    FormShow();
    QDialog::showEvent(event);
    setFixedSize(size());
    ui::centreOnMainWindow(*this);
}
