/*
 * Shows the dialog for sending the yearly statistics and passes what is entered to a
 * Jahresstatistikversand object, which holds the state and decides what is enabled. uebernehmen
 * copies the fields into that object and binden copies its state back into the widgets. Handlers
 * that act on the object's input call uebernehmen first, let the object act and then call binden,
 * because binden overwrites the fields. During a sending the object's services call back into
 * binden to refresh the display. Closing passes through done, which can refuse it.
 */
#include "statistics/Dlg_JahresstatistikSenden.h"

#include "platform/ui/Jahresfeld.h"
#include "statistics/Statistikdienste.h"
#include "statistics/Versandanzeige.h"
#include "statistics/core/Jahresstatistikversand.h"

#include "frame/Data.h"
#include "platform/core/OpenExternally.h"
#include "platform/core/Presenter.h"
#include "platform/ui/Help.h"
#include "platform/ui/InputRefusal.h"
#include "platform/ui/VerzeichnisAuswaehlen.h"

#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace {

constexpr int Hilfekontext = 34;
// F1 on the help button itself uses this context, while a click on it opens Hilfekontext.
constexpr int HilfekontextKnopf = 710;

// Sets the object name and returns the widget with its own type, so that creation, naming and
// assignment fit in one expression.
template<typename T>
T* benannt(T* widget, const char* name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

} // namespace

TDialogJahresstatistikSenden::TDialogJahresstatistikSenden(TDM& dm, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TDialogJahresstatistikSenden"));
    setWindowTitle(QStringLiteral("Jahresstatistik an Innung senden"));

    auto* versandart = benannt(new QGroupBox(QStringLiteral("Versandart"), this), "GB_Versandart");
    RB_Online = benannt(new QRadioButton(QStringLiteral("Online"), versandart), "RB_Online");
    RB_EMailProgramm =
        benannt(new QRadioButton(QStringLiteral("Mit Ihrem E-Mail-Programm"), versandart), "RB_EMailProgramm");
    RB_Post = benannt(new QRadioButton(QStringLiteral("per Post"), versandart), "RB_Post");
    auto* arten = new QVBoxLayout(versandart);
    for (QRadioButton* art : {RB_Online, RB_EMailProgramm, RB_Post})
        arten->addWidget(art);

    Label_Jahr = benannt(new QLabel(QStringLiteral("Statistik des Jahres:"), this), "Label_Jahr");
    SE_Jahr = benannt(new ui::Jahresfeld(this), "SE_Jahr");
    Label_Jahr->setBuddy(SE_Jahr);
    Label_Email = benannt(new QLabel(QStringLiteral("E-Mail Betrieb:"), this), "Label_Email");
    E_Email = benannt(new QLineEdit(this), "E_Email");
    Label_Email->setBuddy(E_Email);
    Label_Ordner = benannt(new QLabel(QStringLiteral("Speichern unter:"), this), "Label_Ordner");
    E_Ordner = benannt(new QLineEdit(this), "E_Ordner");
    Label_Ordner->setBuddy(E_Ordner);
    But_ZielWaehlen = benannt(new QPushButton(QStringLiteral("Ziel wählen"), this), "But_ZielWaehlen");
    Label_Wichtig = benannt(new QLabel(QStringLiteral("Wichtig: Bitte senden Sie die gespeicherte Datei mit dem "
                                                      "Betreff 'Mängelstatistik' an Ihre Innung, oder beschriften "
                                                      "Sie den Datenträger mit Ihrer AU-Kontrollnummer und legen "
                                                      "Sie den Begleitausdruck bei."),
                                       this),
                            "Label_Wichtig");
    Label_Wichtig->setWordWrap(true);
    Label_Status = benannt(new QLabel(this), "Label_Status");
    ProgressBar1 = benannt(new QProgressBar(this), "ProgressBar1");
    ProgressBar1->setTextVisible(false);

    But_VerzeichnisOeffnen = benannt(new QPushButton(QStringLiteral("Verzeichnis öffnen"), this), "But_VerzeichnisOeffnen");
    // Gets its caption from binden, as does But_Schliessen, since both texts depend on the state
    // of the sending.
    But_Senden = benannt(new QPushButton(this), "But_Senden");
    But_Senden->setDefault(true);
    But_Schliessen = benannt(new QPushButton(this), "But_Schliessen");
    ui::makeCancelButton(*But_Schliessen);
    But_Hilfe = benannt(new QPushButton(QStringLiteral("Hilfe"), this), "But_Hilfe");
    // Push buttons in a dialog are auto-default and would take over Enter when focused; switched
    // off here, Enter stays with But_Senden.
    for (QPushButton* knopf : {But_VerzeichnisOeffnen, But_Schliessen, But_Hilfe, But_ZielWaehlen})
        knopf->setAutoDefault(false);

    auto* felder = new QGridLayout;
    felder->addWidget(Label_Jahr, 0, 0);
    felder->addWidget(SE_Jahr, 0, 1, Qt::AlignLeft);
    felder->addWidget(Label_Email, 1, 0);
    // Spans the column that holds the folder button one row below, so both rows end at the same
    // edge.
    felder->addWidget(E_Email, 1, 1, 1, 2);
    felder->addWidget(Label_Ordner, 2, 0);
    felder->addWidget(E_Ordner, 2, 1);
    felder->addWidget(But_ZielWaehlen, 2, 2);
    felder->setColumnStretch(1, 1);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(But_VerzeichnisOeffnen);
    knoepfe->addStretch(1);
    knoepfe->addWidget(But_Senden);
    knoepfe->addWidget(But_Schliessen);
    knoepfe->addWidget(But_Hilfe);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(versandart);
    layout->addLayout(felder);
    layout->addWidget(Label_Wichtig);
    layout->addSpacing(6);
    layout->addWidget(Label_Status);
    layout->addWidget(ProgressBar1);
    layout->addStretch(1);
    layout->addLayout(knoepfe);
    setMinimumWidth(540);

    // The callback dereferences m_versand, which is assigned only after make_unique returns, so it
    // must not be called while the object is being constructed. It binds the new state first and
    // then refreshes the display with the current transfer state.
    m_versand = std::make_unique<Jahresstatistikversand>(
        dm.AUDaten, dm.Programm.Programmverzeichnis, VersanddiensteErstellen(dm, this, [this] {
            binden();
            VersandanzeigeAuffrischen(m_versand->Uebertraegt());
        }),
        QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));

    // Builds the slot for one mode. A change from Online to Post emits toggled(false) from
    // RB_Online and toggled(true) from RB_Post; the first is ignored, so the mode is set once.
    const auto modusSetzen = [this](Jahresstatistikversand::Modus modus) {
        return [this, modus](bool an) {
            if (!an)
                return;
            // Saves what was typed before binden rewrites the fields from the object; without it a
            // change of mode would lose the input.
            uebernehmen();
            m_versand->ModusSetzen(modus);
            binden();
        };
    };
    connect(RB_Online, &QRadioButton::toggled, this, modusSetzen(Jahresstatistikversand::Modus::Online));
    connect(RB_EMailProgramm, &QRadioButton::toggled, this, modusSetzen(Jahresstatistikversand::Modus::EMailProgramm));
    connect(RB_Post, &QRadioButton::toggled, this, modusSetzen(Jahresstatistikversand::Modus::Post));
    connect(But_Senden, &QPushButton::clicked, this, &TDialogJahresstatistikSenden::But_SendenClick);
    connect(But_Schliessen, &QPushButton::clicked, this, &QDialog::reject);
    connect(But_ZielWaehlen, &QPushButton::clicked, this, &TDialogJahresstatistikSenden::But_ZielWaehlenClick);
    connect(But_VerzeichnisOeffnen, &QPushButton::clicked, this,
            &TDialogJahresstatistikSenden::But_VerzeichnisOeffnenClick);
    connect(But_Hilfe, &QPushButton::clicked, this, &TDialogJahresstatistikSenden::But_HilfeClick);
    // F1 asks for the help of the focused widget or of the nearest one around it that has a context.
    setProperty("HelpContext", Hilfekontext);
    But_Hilfe->setProperty("HelpContext", HilfekontextKnopf);
    // Comes last because it needs m_versand and the finished widgets; it gives the dialog its
    // first contents.
    binden();
}

// Defined here, where Jahresstatistikversand is a complete type, as the smart pointer needs to
// delete it.
TDialogJahresstatistikSenden::~TDialogJahresstatistikSenden() = default;

// Copies year, address and folder. The mode is missing because the radio buttons' slots set it
// directly.
void TDialogJahresstatistikSenden::uebernehmen()
{
    m_versand->Jahr = SE_Jahr->value();
    m_versand->Adresse = E_Email->text();
    m_versand->Ordner = E_Ordner->text();
}

// Writes the object's whole state into the widgets. Text typed since the last uebernehmen is
// overwritten, so callers that want to keep it have to take it over beforehand.
void TDialogJahresstatistikSenden::binden()
{
    const Jahresstatistikversand& v = *m_versand;
    using Modus = Jahresstatistikversand::Modus;
    {
        // Checking one button also unchecks another, so the signals of all three are blocked.
        // Otherwise the slots would run uebernehmen while the fields still hold old values, and
        // call binden again from within itself.
        const QSignalBlocker online(RB_Online);
        const QSignalBlocker mail(RB_EMailProgramm);
        const QSignalBlocker post(RB_Post);
        (v.modus() == Modus::Online ? RB_Online : v.modus() == Modus::Post ? RB_Post : RB_EMailProgramm)->setChecked(true);
    }
    // E_Email is left out because it follows its own rule, AdresseAktiv, below; its label goes
    // with the general inputs.
    for (QWidget* eingabe : std::initializer_list<QWidget*>{RB_Online, RB_EMailProgramm, RB_Post, SE_Jahr, Label_Jahr,
                                                            Label_Email})
        eingabe->setEnabled(v.EingabenAktiv());
    SE_Jahr->setValue(v.Jahr);
    E_Email->setText(v.Adresse);
    E_Email->setEnabled(v.AdresseAktiv());
    E_Ordner->setText(v.Ordner);
    for (QWidget* ordner : std::initializer_list<QWidget*>{Label_Ordner, E_Ordner, But_ZielWaehlen})
        ordner->setEnabled(v.OrdnerAktiv());
    Label_Wichtig->setStyleSheet(v.HinweisHervorgehoben() ? QStringLiteral("color: #c00000;")
                                                          : QStringLiteral("color: palette(mid);"));
    StatuszeileBinden(*Label_Status, *ProgressBar1, v.Status());
    But_Senden->setText(v.SendenText());
    But_Senden->setEnabled(v.SendenAktiv());
    But_Schliessen->setText(v.SchliessenText());
    But_Schliessen->setEnabled(v.SchliessenAktiv());
    But_VerzeichnisOeffnen->setVisible(v.VerzeichnisOeffnenSichtbar());
}

void TDialogJahresstatistikSenden::But_SendenClick()
{
    // The fields have to be taken over before sending, also because callbacks during Senden run
    // binden and would put the old values back.
    uebernehmen();
    const Jahresstatistikversand::Nachbereitung folge = m_versand->Senden();
    binden();
    // The focus is set after binden, since binden decides whether E_Email is enabled and a
    // disabled field cannot take the focus. The window is brought to the front first so that the
    // user sees the field to correct.
    if (folge == Jahresstatistikversand::Nachbereitung::AdresseKorrigieren) {
        raise();
        activateWindow();
        E_Email->setFocus();
    }
}

void TDialogJahresstatistikSenden::But_ZielWaehlenClick()
{
    // ordner serves as both start folder and result: a blank field starts in the home directory,
    // and if the selection returns false the field keeps its text. The choice goes into the field
    // only and reaches m_versand with the next uebernehmen.
    QString ordner = E_Ordner->text();
    if (ordner.trimmed().isEmpty())
        ordner = QDir::homePath();
    if (VerzeichnisAuswaehlen(QStringLiteral("Exportpfad auswählen"), QString(), ordner))
        E_Ordner->setText(ordner);
}

void TDialogJahresstatistikSenden::But_VerzeichnisOeffnenClick()
{
    // Asks the object for the folder instead of reading E_Ordner, so a path typed afterwards and
    // not yet taken over has no effect here.
    ui::openExternally(QUrl::fromLocalFile(m_versand->Speicherordner()));
}

void TDialogJahresstatistikSenden::But_HilfeClick()
{
    ui::showHelp(Hilfekontext);
}

// Reached by the close button, Escape and the window's own close, which QDialog routes through
// reject. When the first call returns true the dialog stays open, so one attempt to close need not
// end it. Otherwise Schliessen runs before QDialog::done, while the dialog and its fields still
// exist.
void TDialogJahresstatistikSenden::done(int result)
{
    if (UebertragungStattSchliessenAbbrechen(*m_versand))
        return;
    m_versand->Schliessen();
    QDialog::done(result);
}

// Runs the dialog modally. The inner block destroys it before the owner is enabled again, and
// besitzer may be null.
void JahresstatistikSendenAnzeigen(QWidget* besitzer, TDM& dm)
{
    {
        TDialogJahresstatistikSenden dialog(dm, besitzer);
        ui::Presenter::current().exec(dialog);
    }
    if (besitzer)
        besitzer->setEnabled(true);
}
