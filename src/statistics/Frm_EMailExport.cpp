/*
 * Builds the sending dialog on top of the base dialog's panel and passes values between its fields
 * and m_versand. The constructor fills the fields from m_versand once; a click on Ok writes them
 * back and starts sending. In the other direction binden() copies status and button states to the
 * controls, after each sending and whenever the services report a change. Closing goes through
 * done(), which a running transfer can hold up.
 */
#include "statistics/Frm_EMailExport.h"

#include "platform/ui/Jahresfeld.h"
#include "statistics/Statistikdienste.h"
#include "statistics/Versandanzeige.h"
#include "statistics/core/EMailExportversand.h"

#include "frame/Data.h"

#include <QBoxLayout>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>

namespace {

// Returns the pointer with its concrete type, so a widget can be created, named and assigned to
// its member in one expression.
template<typename T>
T* benannt(T* widget, const char* name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

} // namespace

TFo_EMailExport::TFo_EMailExport(TDM& dm, bool support, QWidget* parent)
    : TDlg_Basis_AU(parent)
{
    setObjectName(QStringLiteral("TFo_EMailExport"));
    // The callback reads m_versand and the status controls, which are set only after this
    // statement or further down. It must therefore not run before the constructor has finished.
    m_versand = std::make_unique<EMailExportversand>(dm.AUDaten, dm.Programm.Programmverzeichnis,
                                                     VersanddiensteErstellen(dm, this, [this] {
                                                         binden();
                                                         VersandanzeigeAuffrischen(m_versand->Uebertraegt());
                                                     }),
                                                     support);
    setWindowTitle(m_versand->Titel());
    setHelpContext(m_versand->Hilfekontext());
    cxMemo1->setPlainText(support ? QStringLiteral("Ihr Datenbestand wird mit Ihrer Mitteilung an den Tarvex "
                                                   "Support übertragen.")
                                  : QStringLiteral("Die Mängelstatistik des gewählten Jahres wird mit Ihrer "
                                                   "Mitteilung an Ihre Innung übertragen."));
    cxMemo1->setMaximumHeight(50);

    Label_Jahr = benannt(new QLabel(QStringLiteral("Statistik des Jahres:"), Panel5), "Label_Jahr");
    SE_Jahr = benannt(new ui::Jahresfeld(Panel5), "SE_Jahr");
    SE_Jahr->setValue(m_versand->Jahr);
    Label_Email = benannt(new QLabel(QStringLiteral("E-Mail Betrieb:"), Panel5), "Label_Email");
    E_Email = benannt(new QLineEdit(m_versand->Adresse, Panel5), "E_Email");
    Label_Mitteilung = benannt(new QLabel(m_versand->Mitteilungsbeschriftung(), Panel5), "Label_Mitteilung");
    Memo_Mitteilung = benannt(new QPlainTextEdit(Panel5), "Memo_Mitteilung");
    Memo_Mitteilung->setPlainText(m_versand->Mitteilung.join(u'\n'));
    Label_Status = benannt(new QLabel(Panel5), "Label_Status");
    ProgressBar1 = benannt(new QProgressBar(Panel5), "ProgressBar1");
    ProgressBar1->setTextVisible(false);
    // Label and field are hidden together when the year plays no part; SE_Jahr still holds a
    // value, and But_OkClick reads it back all the same.
    Label_Jahr->setVisible(m_versand->JahrSichtbar());
    SE_Jahr->setVisible(m_versand->JahrSichtbar());

    auto* felder = new QFormLayout;
    felder->addRow(Label_Jahr, SE_Jahr);
    felder->addRow(Label_Email, E_Email);
    // The cast is unchecked and relies on Panel5 having a box layout.
    auto* spalte = static_cast<QBoxLayout*>(Panel5->layout());
    // The new parts go in front of Label4, each one place after the last. With Label4 at index 2,
    // the form rows take 2, the message label 3, the memo 4, the status 5 and the progress bar 6,
    // and Label4 ends up at 7.
    int stelle = spalte->indexOf(Label4);
    spalte->insertLayout(stelle++, felder);
    spalte->insertWidget(stelle++, Label_Mitteilung);
    spalte->insertWidget(stelle++, Memo_Mitteilung, 2);
    spalte->insertWidget(stelle++, Label_Status);
    spalte->insertWidget(stelle, ProgressBar1);
    setMinimumSize(560, 440);

    But_Ok->setText(QStringLiteral("Senden"));
    // Without this the click would also accept and close the dialog, while sending has to keep it
    // open to show progress and errors.
    disconnect(But_Ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(But_Ok, &QPushButton::clicked, this, &TFo_EMailExport::But_OkClick);
    But_Abbruch->show();
    binden();
}

TFo_EMailExport::~TFo_EMailExport() = default;

void TFo_EMailExport::binden()
{
    StatuszeileBinden(*Label_Status, *ProgressBar1, m_versand->Status());
    But_Ok->setEnabled(m_versand->SendenAktiv());
    But_Abbruch->setVisible(m_versand->SchliessenSichtbar());
}

void TFo_EMailExport::But_OkClick()
{
    m_versand->Jahr = SE_Jahr->value();
    m_versand->Adresse = E_Email->text();
    const QString mitteilung = Memo_Mitteilung->toPlainText();
    // Splitting an empty text would give a list with one empty line, so an empty memo is turned
    // into an empty list. Blank lines inside the message are kept.
    m_versand->Mitteilung = mitteilung.isEmpty() ? QStringList() : mitteilung.split(u'\n');
    const EMailExportversand::Nachbereitung folge = m_versand->Senden();
    binden();
    // The address was refused: bring the dialog back to the front and put the cursor where the
    // correction is needed.
    if (folge == EMailExportversand::Nachbereitung::AdresseKorrigieren) {
        raise();
        activateWindow();
        E_Email->setFocus();
    }
}

// Buttons, Escape and the window's close button all end up here. While the helper returns true the
// dialog stays open; otherwise m_versand is closed before the base class ends the dialog.
void TFo_EMailExport::done(int result)
{
    if (UebertragungStattSchliessenAbbrechen(*m_versand))
        return;
    m_versand->Schliessen();
    TDlg_Basis_AU::done(result);
}
