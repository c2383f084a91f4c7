/*
 * Presents a Versionsupdate object in a dialog of fixed size and passes the user's actions on to
 * it. Clicks and the start timer call methods of m_update; its Geaendert callback leads back to
 * anzeigen, which copies the complete state from Anzeige() into the widgets. The second callback,
 * ProgrammBeenden, closes the dialog and ends the application. The constructor has to create the
 * widgets before it sets the callbacks, because anzeigen uses nearly all of them.
 */
#include "frame/Frm_VersionsUpdateEx.h"

#include "frame/Data.h"
#include "frame/Dialog_Systeminfo.h"
#include "frame/Programmstart.h"
#include "platform/core/Presenter.h"
#include "platform/ui/Help.h"
#include "platform/ui/Window.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

namespace {

// The parent owns the new label, so no caller deletes it; the object name makes it findable with
// findChild.
QLabel* label(const char* name, const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    return l;
}

QPushButton* knopf(const char* name, const QString& text, QWidget* parent)
{
    auto* k = new QPushButton(text, parent);
    k->setObjectName(QLatin1String(name));
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter could then start
    // the installation.
    k->setAutoDefault(false);
    return k;
}

// "\r\n" of the system's texts as the label's line break.
QString zeilen(const QString& text)
{
    return QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

} // namespace

TFo_VersionsUpdateEx::TFo_VersionsUpdateEx(TDM& dm, const QByteArray& Schluessel, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowCloseButtonHint)
    , m_dm(dm)
    , m_update(
          [&dm, &Schluessel] {
              // The environment has to be complete when m_update is constructed, so it is read and
              // given its key within the initializer list. The lambda runs at once, which is why
              // it may capture the parameters by reference.
              VersionsupdateUmgebung u = VersionsupdateUmgebungLesen(dm.AUDaten, dm.Programm.Programmverzeichnis);
              u.Schluessel = Schluessel;
              return u;
          }())
{
    setObjectName(QStringLiteral("Fo_VersionsUpdateEx"));
    setWindowTitle(QStringLiteral("Tarvex"));
    setProperty("HelpContext", Hilfekontext);

    Label1 = label("Label1", QStringLiteral("Online Update"), this);
    QFont titel = Label1->font();
    // Scales the platform's own font size instead of fixing one: 10 points become 15.
    titel.setPointSizeF(titel.pointSizeF() * 1.5);
    titel.setBold(true);
    Label1->setFont(titel);
    Label2 = label("Label2", QStringLiteral("Halten Sie Ihre Tarvex Installation mit dem Online Update auf dem "
                                            "aktuellen Stand."),
                   this);
    QFont fett = Label2->font();
    fett.setBold(true);
    Label2->setFont(fett);
    Label_Empfaenger = label(
        "Label_Empfaenger",
        zeilen(QStringLiteral("Tarvex ermittelt Online, ob Ihre Version auf dem aktuellen Stand ist. \r\nSollte Ihre "
                              "Version nicht aktuell sein, installieren Sie bitte das Update.\r\nBei der Installation "
                              "darf Tarvex und ein evtl. gestartetes Importmodul an keinem weiteren Arbeitsplatz im "
                              "Netzwerk geöffnet sein.")),
        this);
    Label_Empfaenger->setWordWrap(true);

    cxLabel2 = label("cxLabel2", QStringLiteral("installierte Version:"), this);
    cxLabel1 = label("cxLabel1", QString(), this);
    cxLabel4 = label("cxLabel4", QStringLiteral("aktuelle Version:"), this);
    cxLabel5 = label("cxLabel5", QString(), this);
    // The values use the same bold font as Label2, while their captions in the left column stay
    // normal.
    for (QLabel* wert : {cxLabel1, cxLabel5})
        wert->setFont(fett);
    LabelSenden = label("LabelSenden", QString(), this);
    cxProgressBar1 = new QProgressBar(this);
    cxProgressBar1->setObjectName(QStringLiteral("cxProgressBar1"));
    cxProgressBar1->setRange(0, 100);

    P_Servicebereich = new QWidget(this);
    P_Servicebereich->setObjectName(QStringLiteral("P_Servicebereich"));
    La_Servicebereich = label("La_Servicebereich",
                              QStringLiteral("Alternativ kann das Update aus dem <a href=\"#\">Servicebereich im "
                                             "Internet</a> geladen werden."),
                              P_Servicebereich);
    // The text has to be rich text with mouse-accessible links, or a click would not emit
    // linkActivated. The "#" is only a placeholder: ServicebereichClick takes no argument and
    // finds its target through the database.
    La_Servicebereich->setTextFormat(Qt::RichText);
    La_Servicebereich->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    connect(La_Servicebereich, &QLabel::linkActivated, this, &TFo_VersionsUpdateEx::ServicebereichClick);
    auto* service = new QHBoxLayout(P_Servicebereich);
    service->setContentsMargins(0, 0, 0, 0);
    service->addWidget(La_Servicebereich);

    But_Hilfe = knopf("But_Hilfe", QStringLiteral("Hilfe"), this);
    But_Installieren = knopf("But_Installieren", QStringLiteral("Update installieren"), this);
    But_Close = knopf("But_Close", QStringLiteral("Schließen"), this);
    // Wide enough for "Abbrechen" and "Schließen" alike.
    But_Close->setMinimumWidth(std::max(But_Close->sizeHint().width(),
                                        But_Close->fontMetrics().horizontalAdvance(QStringLiteral("Abbrechen")) + 32));
    connect(But_Hilfe, &QPushButton::clicked, this, &TFo_VersionsUpdateEx::But_HilfeClick);
    connect(But_Installieren, &QPushButton::clicked, this, &TFo_VersionsUpdateEx::But_InstallierenClick);
    connect(But_Close, &QPushButton::clicked, this, &TFo_VersionsUpdateEx::But_CloseClick);

    auto* versionen = new QGridLayout;
    versionen->setHorizontalSpacing(12);
    versionen->addWidget(cxLabel2, 0, 0);
    versionen->addWidget(cxLabel1, 0, 1);
    versionen->addWidget(cxLabel4, 1, 0);
    versionen->addWidget(cxLabel5, 1, 1);
    versionen->setColumnStretch(1, 1);

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(But_Hilfe);
    knoepfe->addStretch(1);
    knoepfe->addWidget(But_Installieren);
    knoepfe->addWidget(But_Close);

    auto* haupt = new QVBoxLayout(this);
    haupt->setContentsMargins(16, 16, 16, 12);
    haupt->setSpacing(8);
    haupt->addWidget(Label1);
    haupt->addWidget(Label2);
    haupt->addWidget(Label_Empfaenger);
    haupt->addSpacing(8);
    haupt->addLayout(versionen);
    haupt->addSpacing(8);
    haupt->addWidget(LabelSenden);
    haupt->addWidget(cxProgressBar1);
    haupt->addWidget(P_Servicebereich);
    haupt->addStretch(1);
    haupt->addLayout(knoepfe);
    // A wrapping label's height depends on its width. Fixing the width here lets the sizeHint
    // below reckon with the right number of lines, so this has to come before setFixedSize.
    Label_Empfaenger->setFixedWidth(520);
    // Hidden without giving up their room, so that the window keeps its size.
    for (QWidget* zeitweise : {static_cast<QWidget*>(cxProgressBar1), P_Servicebereich}) {
        // sizePolicy() returns a copy, so the changed policy must be set again to take effect.
        QSizePolicy platz = zeitweise->sizePolicy();
        platz.setRetainSizeWhenHidden(true);
        zeitweise->setSizePolicy(platz);
    }
    // Taken before the first anzeigen(), so the size does not depend on the version numbers or the
    // status text; later texts have to fit into it.
    setFixedSize(sizeHint());

    m_update.Geaendert = [this] { anzeigen(); };
    // accept() does not pass through the overridden reject(), so Schliessen() cannot hold the
    // window open here. The dialog is closed first, then the application is told to end.
    m_update.ProgrammBeenden = [this] {
        accept();
        AnwendungBeenden(m_dm.Programm);
    };
    // Shows the initial state, before any change has been reported.
    anzeigen();

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setSingleShot(true);
    // The timer can fire only while an event loop runs, so the check begins once the dialog is
    // executing and the window has had time to appear.
    Timer1->setInterval(600);
    connect(Timer1, &QTimer::timeout, this, &TFo_VersionsUpdateEx::Timer1Timer);
    Timer1->start();
    ui::centreOnScreen(*this);
}

// Sets every shown property from the state each time, not just what changed, so it can be called
// at any moment and as often as needed.
void TFo_VersionsUpdateEx::anzeigen()
{
    const VersionsupdateAnzeige& a = m_update.Anzeige();
    cxLabel1->setText(a.InstallierteVersion);
    cxLabel5->setText(a.AktuelleVersion);
    LabelSenden->setText(a.Status);
    // Starts from the dialog's font and palette, not the label's: after a red, bold error a status
    // with Hervorhebung::Keine is plain again.
    QFont schrift = font();
    schrift.setBold(a.StatusArt != VersionsupdateAnzeige::Hervorhebung::Keine);
    LabelSenden->setFont(schrift);
    QPalette farben = palette();
    if (a.StatusArt == VersionsupdateAnzeige::Hervorhebung::Fehler)
        farben.setColor(QPalette::WindowText, Qt::red);
    else if (a.StatusArt == VersionsupdateAnzeige::Hervorhebung::Aktuell)
        farben.setColor(QPalette::WindowText, QColor(0, 128, 0));
    LabelSenden->setPalette(farben);
    // A disabled window disables its children too. Enabling a button below has no visible effect
    // until the window is enabled again; the close button has no flag of its own and follows the
    // window.
    setEnabled(a.FensterAktiv);
    But_Hilfe->setEnabled(a.HilfeAktiv);
    But_Installieren->setEnabled(a.InstallierenAktiv);
    // Only the caption changes. The click goes to reject() in both cases, and Schliessen() decides
    // what it means.
    But_Close->setText(a.Abbrechen ? QStringLiteral("Abbrechen") : QStringLiteral("Schließen"));
    cxProgressBar1->setVisible(a.FortschrittSichtbar);
    // QProgressBar ignores values outside the range of 0 to 100 set in the constructor.
    cxProgressBar1->setValue(a.Fortschritt);
    P_Servicebereich->setVisible(a.ServicebereichSichtbar);
}

void TFo_VersionsUpdateEx::Timer1Timer()
{
    m_update.Pruefen();
}

void TFo_VersionsUpdateEx::But_InstallierenClick()
{
    m_update.Installieren();
}

void TFo_VersionsUpdateEx::But_CloseClick()
{
    reject();
}

void TFo_VersionsUpdateEx::reject()
{
    // QDialog sends Escape and its close event through this virtual method, so one check covers
    // every way of closing by the user. When Schliessen() returns false the dialog simply stays
    // open.
    if (m_update.Schliessen())
        QDialog::reject();
}

void TFo_VersionsUpdateEx::But_HilfeClick()
{
    ui::showHelp(Hilfekontext);
}

void TFo_VersionsUpdateEx::ServicebereichClick()
{
    ServicebereichOeffnen(m_dm.AUDaten);
}

void VersionsUpdateStarten(TDM& dm)
{
    // Lives on the stack: exec blocks until the dialog is closed, and the widgets and m_update go
    // with it on return.
    TFo_VersionsUpdateEx fenster(dm);
    ui::Presenter::current().exec(fenster);
}
