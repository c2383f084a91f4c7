/*
 * Leads the user through a database change-over in one modal dialog: first a backup, then the
 * changes, then a closing click. m_schritt holds the state: 1 while the work is still to be done,
 * 2 once it has succeeded. Backup and change-over run inside the click handler itself, so progress
 * appears only because the status text is painted by hand between the steps. setBefunde() has to
 * deliver the findings before the first click, as the handler passes them on to
 * DatenbankUmstellung.
 */
#include "frame/Dialog_Update3.h"

#include "frame/DatensicherungErstellen.h"
#include "frame/upgrade/DatenbankUmstellung.h"
#include "frame/upgrade/Maengelstatistik2010.h"

#include "platform/core/Meldungen.h"
#include "platform/ui/LinkLabel.h"
#include "platform/ui/Window.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QWindow>

namespace {

// Shared by the status line and the width calculation in the constructor, so the label is measured
// with the very text it shows at the end.
const QString Erfolgreich = QStringLiteral(" Änderungen Datenbanken erfolgreich abgeschlossen");

// Lets the dialog repaint while But_WeiterClick is still running. User input stays queued,
// otherwise a click could re-enter the handler or close the dialog in the middle of the work.
void zeichnen()
{
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace

// Adapts the controls inherited from the base dialog. FormCreate() comes last because it fills the
// texts and sets the starting step.
TDlg_Update3::TDlg_Update3(DatenbankUpgradeUmgebung umgebung, QWidget* parent)
    : TDlg_Basis_AU(parent)
    , m_umgebung(std::move(umgebung))
{
    setObjectName(QStringLiteral("Dlg_Update3"));
    setWindowTitle(QStringLiteral("Tarvex - Datenbankupdate"));
    setHelpContext(710);
    // CustomizeWindowHint drops the default title bar buttons, so only the hints listed here apply
    // and no close box appears.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint);

    But_Ok->hide();
    But_Ok->setDefault(false);
    But_Abbruch->show();
    But_Weiter = new QPushButton(QStringLiteral("Weiter"), Panel2);
    But_Weiter->setObjectName(QStringLiteral("But_Weiter"));
    But_Weiter->setDefault(true);
    // Looks for the row that holds "Abbrechen" and puts "Weiter" in its place: with "Abbrechen" at
    // index 2, "Weiter" takes 2 and "Abbrechen" moves to 3. Layouts without the button answer -1
    // and are passed over.
    for (QBoxLayout* zeile : Panel2->findChildren<QBoxLayout*>()) {
        if (const int stelle = zeile->indexOf(But_Abbruch); stelle >= 0) {
            zeile->insertWidget(stelle, But_Weiter);
            break;
        }
    }
    connect(But_Weiter, &QPushButton::clicked, this, &TDlg_Update3::But_WeiterClick);

    Label8->hide();
    cxHyperLinkEdit1->hide();
    PanelAktionText = new QLabel(Panel5);
    PanelAktionText->setObjectName(QStringLiteral("PanelAktionText"));
    PanelAktionText->setFrameStyle(QFrame::Box | QFrame::Plain);
    // Long texts wrap instead of widening the fixed dialog.
    PanelAktionText->setWordWrap(true);
    // One text line plus 8 pixels, so the label keeps its room while it is still empty.
    PanelAktionText->setMinimumHeight(PanelAktionText->fontMetrics().height() + 8);
    QFont fett = PanelAktionText->font();
    fett.setBold(true);
    PanelAktionText->setFont(fett);
    // Wide enough for the success text with the frame and the indent of a framed label.
    PanelAktionText->setMinimumWidth(QFontMetrics(fett).horizontalAdvance(Erfolgreich + QStringLiteral("xx"))
                                     + 2 * PanelAktionText->frameWidth());
    QPalette farben = PanelAktionText->palette();
    farben.setColor(QPalette::WindowText, QColor(0, 0, 0x80));
    PanelAktionText->setPalette(farben);
    // The cast is unchecked and relies on the base giving Panel5 a box layout.
    static_cast<QBoxLayout*>(Panel5->layout())->addWidget(PanelAktionText);

    FormCreate();
}

void TDlg_Update3::FormCreate()
{
    m_schritt = 0;
    cxMemo1->setPlainText(QStringLiteral("Für die Umstellung auf Tarvex 3 müssen Änderungen an den Datenbanken vorgenommen "
                                         "werden.\nAus Sicherheitsgründen muss zuerst eine Datensicherung erstellt werden."));
    Label4->setText(QStringLiteral("Bitte stellen Sie sicher, dass bei einem Netzwerkbetrieb kein weiteres Tarvex geöffnet "
                                   "ist. Ebenso darf kein Importmodul geöffnet sein."));
    // With 1 the next click on "Weiter" starts the work; with another value it closes the dialog
    // with OK.
    m_schritt = 1;
}

// Keeps copies, so the caller's findings need not outlive the call.
void TDlg_Update3::setBefunde(const Tabellenbefunde& tabellen, const Geraetebefunde& geraete,
                              const Zusatzanweisungen& anweisungen, const Datenbefunde& daten)
{
    m_tabellen = tabellen;
    m_geraete = geraete;
    m_anweisungen = anweisungen;
    m_daten = daten;
}

void TDlg_Update3::FormShow()
{
    TDlg_Basis_AU::FormShow();
    // The height follows the picture: an image of 300 pixels, a button panel of 40 and a top
    // margin of 9 give 300 + 40 + 18 = 358. The width stays as it is.
    resize(width(), Image1->pixmap().height() + Panel2->height() + 2 * layout()->contentsMargins().top());
}

void TDlg_Update3::showEvent(QShowEvent* event)
{
    TDlg_Basis_AU::showEvent(event);
    ui::centreOnScreen(*this);
}

void TDlg_Update3::reject()
{
    // Qt sends Escape here too, so disabling the button also blocks the keyboard while the
    // databases are being changed.
    if (But_Abbruch->isVisible() && But_Abbruch->isEnabled())
        TDlg_Basis_AU::reject();
}

void TDlg_Update3::status(const QString& text)
{
    PanelAktionText->setText(text);
}

void TDlg_Update3::But_WeiterClick()
{
    if (m_schritt != 1) {
        accept();
        return;
    }
    But_Abbruch->setEnabled(false);
    But_Weiter->setEnabled(false);
    status(QStringLiteral(" Vorbereiten der Datensicherung ..."));
    But_Abbruch->setEnabled(true);
    zeichnen();

    // Without a backup the change-over is not started. "Weiter" stays disabled, which leaves
    // "Abbrechen" as the way out.
    if (!DatensicherungErstellen(QStringLiteral("DBUmstellung_"))) {
        status(QStringLiteral(" Datensicherung fehlgeschlagen ... (siehe Hilfe)"));
        return;
    }

    // From here until the end of the change-over the dialog cannot be cancelled.
    But_Abbruch->setEnabled(false);
    status(QStringLiteral(" Ändern der Datenbanken ..."));
    DatenbankUmstellung umstellung(m_umgebung.AUDaten, m_tabellen, m_geraete, m_daten, m_anweisungen);
    // The callback captures this; umstellung is local to the handler and is gone before the dialog
    // can be.
    umstellung.setStatusanzeige([this](const QString& text) {
        status(text);
        zeichnen();
    });
    umstellung.setZeichnen(zeichnen);
    // The last text reported stays visible as the reason. "Weiter" remains disabled, so there is
    // no second attempt in the same dialog.
    if (!umstellung.Ausfuehren()) {
        But_Abbruch->setEnabled(true);
        return;
    }
    if (umstellung.MaengelstatistikKorrigiert() && Maengelstatistik2010HinweisFaellig(m_umgebung.Programmverzeichnis)) {
        MeldungAnzeigen(m_umgebung.CodeMemoLesen(QStringLiteral("Dialog"), QStringLiteral("KorrekturMängelstatistik2010fe")),
                        MeldungsArt::Information, Schaltflaeche::Ok,
                        QStringLiteral("Tarvex - Plausibilität der Mängelstatistik 2010"));
        Maengelstatistik2010HinweisVermerken(m_umgebung.Programmverzeichnis);
    }
    status(Erfolgreich);
    But_Weiter->setEnabled(true);
    // "Abbrechen" is still disabled, so the next "Weiter", which accepts, is the only exit.
    m_schritt = 2;
}

bool TDlg_Update3::DatensicherungErstellen(const QString& Praefix)
{
    // A window on top would hide the folder dialog. Changed in place: setting the widget's flags
    // would hide the dialog and end its modal loop.
    const Qt::WindowFlags normal = windowFlags() & ~Qt::WindowStaysOnTopHint;
    overrideWindowFlags(normal);
    // overrideWindowFlags() changes just the widget's own record; the native window, if it exists
    // already, has to be told separately.
    if (QWindow* fenster = windowHandle())
        fenster->setFlags(normal);

    // The leading :: picks the free function; without it the method would call itself.
    const bool gesichert = ::DatensicherungErstellen(Praefix, m_umgebung);
    activateWindow();
    setFocus();
    return gesichert;
}
