/*
 * Hosts the screens of the import tool in a stack and drives them through one shared set of
 * actions. AktuelleMaske is the screen that clicks, keys and state queries go to; the record sheet
 * stays docked, while an options screen is created per visit and closed again. A change of screen
 * sets AktuelleMaske first and then calls MaskeAnzeigen, which refreshes buttons, toolbar and
 * hints. Screens ask for a refresh by signal, so they are connected before their FormCreate. Keys
 * arrive through a filter on the whole application.
 */
#include "import/Frm_MainContainer.h"

#include "frame/Ausnahmebehandlung.h"
#include "frame/FenstergroesseHalten.h"
#include "import/Dialog_Reorg.h"
#include "import/Frm_Asa.h"
#include "import/Frm_Optionen.h"
#include "import/Frm_Pruefnachweisblatt.h"
#include "import/core/Data.h"
#include "import/core/Hauptfensterregeln.h"

#include "platform/core/Presenter.h"
#include "platform/ui/DbDateEdit.h"
#include "platform/ui/Help.h"
#include "platform/ui/Window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QHBoxLayout>

namespace im {
namespace {

// One action: name is its object name and the key for finding it, text and hinweis are UTF-8, and
// an empty taste means that the action itself has no shortcut.
struct SchaltflaechenDef
{
    const char* name;
    const char* text;
    const char* hinweis;
    QKeySequence taste;
};

// Toolbars, click handlers and the refresh find actions by these names, so a renamed entry must be
// changed there too. Strg+F4 and the page keys appear in hints but have no shortcut here, because
// tasteVerarbeiten handles them depending on the screen.
const SchaltflaechenDef Schaltflaechen[] = {
    {"Beenden", "Beenden", "Programm beenden (Alt+F4)", {}},
    {"But_Schliessen", "Schließen", "Fenster Schließen (Strg+F4)", {}},
    {"But_Zurueck", "Zurück", "vorherigen Datensatz anzeigen (Bild auf)", {}},
    {"But_Vorwaerts", "Vorwärts", "nächsten Datensatz anzeigen (Bild ab)", {}},
    {"But_Aendern", "Ändern", "", QKeySequence(Qt::CTRL | Qt::Key_E)},
    {"But_Speichern", "Speichern", "", QKeySequence(Qt::CTRL | Qt::Key_S)},
    {"But_Loeschen", "Löschen", "", QKeySequence(Qt::CTRL | Qt::Key_L)},
    {"But_Abbruch", "Abbrechen", "", {}},
    {"But_Tabelle", "Tabelle", "Ansicht als Tabelle", QKeySequence(Qt::Key_F2)},
    {"But_Optionen", "Optionen", "", {}},
    {"But_Import", "Import", "", {}},
    {"But_Hilfe", "Hilfe", "Tarvex Hilfe", {}},
    {"But_Reorg", "Reorg", "Importspeicher bereinigen", {}},
    // Set by the refresh of the buttons, on no toolbar.
    {"But_Neu", "Neu", "", QKeySequence(Qt::CTRL | Qt::Key_N)},
    {"But_Drucken", "Drucken", "", QKeySequence(Qt::CTRL | Qt::Key_D)},
    {"But_Abschliessen", "Abschließen", "", {}},
};

const QString BlattLeiste = QStringLiteral("Bar_Fo_Pruefnachweisblatt");
const QString OptionenLeiste = QStringLiteral("Bar_Fo_Optionen");

// Draws a dot of 12 pixels in a 16 pixel square; the margin of 2 on each side leaves room for the
// darker outline and its smoothing.
QPixmap verbindungsbild(const QColor& farbe)
{
    QPixmap bild(16, 16);
    bild.fill(Qt::transparent);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(farbe.darker(150));
    p.setBrush(farbe);
    p.drawEllipse(QRectF(2, 2, 12, 12));
    return bild;
}

// Runs an operation started by a click or an incoming call and shows its exception here, so that
// none travels on through Qt's event handling. What the operation had left to do after the throw
// is skipped.
void anzeigendAusfuehren(const std::function<void()>& operation)
{
    try {
        operation();
    } catch (...) {
        AusnahmeAnzeigen(std::current_exception());
    }
}

} // namespace

TFo_TarvexImport::TFo_TarvexImport(TDM& dm, QWidget* parent)
    : QMainWindow(parent)
    , LabelStatusbar(new QLabel(this))
    , PanelImages(new QWidget(this))
    , ImageAktiv(new QLabel(PanelImages))
    , ImageInaktiv(new QLabel(PanelImages))
    , m_dm(dm)
    , m_bereich(new QScrollArea(this))
    , m_masken(new QStackedWidget)
{
    setObjectName(QStringLiteral("Fo_TarvexImport"));
    setWindowTitle(QStringLiteral("Tarvex-Importmodul "));
    m_bereich->setObjectName(QStringLiteral("MaskenBereich"));
    m_bereich->setFrameShape(QFrame::NoFrame);
    m_bereich->setWidgetResizable(true);
    m_masken->setObjectName(QStringLiteral("Masken"));
    // The options do not keep the room of the record screen.
    ui::sizedByShownPage(*m_masken);
    m_bereich->setWidget(m_masken);
    setCentralWidget(m_bereich);

    // 1. The seal settings of the main program.
    Siegel = SiegelOptionenLesen(dm.Programm.Programmverzeichnis);

    // 2. The status line with the connection state of the receiver.
    LabelStatusbar->setObjectName(QStringLiteral("LabelStatusbar"));
    PanelImages->setObjectName(QStringLiteral("PanelImages"));
    ImageAktiv->setObjectName(QStringLiteral("ImageAktiv"));
    ImageInaktiv->setObjectName(QStringLiteral("ImageInaktiv"));
    ImageAktiv->setPixmap(verbindungsbild(QColor(0x2e, 0xb8, 0x3b)));
    ImageInaktiv->setPixmap(verbindungsbild(QColor(0xd0, 0x30, 0x30)));
    ImageAktiv->setToolTip(QStringLiteral("Verbunden mit ASA-Netzwerkmanager"));
    ImageInaktiv->setToolTip(QStringLiteral("Nicht mit ASA-Netzwerkmanager verbunden"));
    ImageAktiv->hide();
    auto* bilder = new QHBoxLayout(PanelImages);
    bilder->setContentsMargins(3, 0, 3, 0);
    bilder->addWidget(ImageAktiv);
    bilder->addWidget(ImageInaktiv);
    // One picture wide: 16 pixels plus the margins of 3 on both sides make 22. One of the two
    // pictures is meant to show at a time, starting with the unconnected one, so the panel keeps
    // its width when they swap.
    PanelImages->setFixedWidth(ImageAktiv->pixmap().width() + 6);
    PanelImages->hide();
    statusBar()->addWidget(LabelStatusbar, 1);
    statusBar()->addPermanentWidget(PanelImages);
    statusBar()->setSizeGripEnabled(false);

    // 3. The texts of the date editors.
    ui::DbDateEdit::Texte& texte = ui::DbDateEdit::texte();
    texte.heute = QStringLiteral("Heute");
    texte.nichts = QStringLiteral("Nichts");
    texte.jetzt = QStringLiteral("Jetzt");
    texte.ungueltigesDatum = QStringLiteral("ungültiges Datum");

    // 4. The toolbars.
    for (const SchaltflaechenDef& def : Schaltflaechen) {
        // The actions must exist before the toolbars and connections below, which look them up by
        // name and use the result unchecked. Being shared, one action has the same state on both
        // toolbars.
        auto* aktion = new QAction(QString::fromUtf8(def.text), this);
        aktion->setObjectName(QString::fromLatin1(def.name));
        aktion->setToolTip(QString::fromUtf8(def.hinweis));
        aktion->setShortcut(def.taste);
        aktion->setShortcutContext(Qt::WindowShortcut);
        m_schaltflaechen.insert(aktion->objectName(), aktion);
    }
    toolbarErzeugen(BlattLeiste, QStringLiteral("Beenden|But_Zurueck But_Vorwaerts|But_Aendern But_Speichern But_Loeschen "
                                                "But_Abbruch|But_Tabelle But_Optionen But_Import But_Hilfe"));
    toolbarErzeugen(OptionenLeiste, QStringLiteral("But_Schliessen|But_Aendern But_Speichern But_Abbruch|But_Reorg But_Hilfe"));
    // Hidden although it stands on the sheet's toolbar; the refresh still sets its enabled state.
    Schaltflaeche(QStringLiteral("But_Import"))->setVisible(false);

    const auto beiKlick = [this](const char* name, auto aktion) {
        connect(Schaltflaeche(QString::fromLatin1(name)), &QAction::triggered, this, aktion);
    };
    beiKlick("Beenden", [this] { close(); });
    beiKlick("But_Schliessen", [this] { But_SchliessenClick(); });
    beiKlick("But_Zurueck", [this] { aufMaske([](TFo_BasisAU& m) { m.Zurueck(); }); });
    beiKlick("But_Vorwaerts", [this] { aufMaske([](TFo_BasisAU& m) { m.Vorwaerts(); }); });
    beiKlick("But_Speichern", [this] { aufMaske([](TFo_BasisAU& m) { m.Speichern(); }); });
    beiKlick("But_Loeschen", [this] { aufMaske([](TFo_BasisAU& m) { m.Loeschen(); }); });
    beiKlick("But_Abbruch", [this] { aufMaske([](TFo_BasisAU& m) { m.Abbrechen(); }); });
    beiKlick("But_Drucken", [this] { aufMaske([](TFo_BasisAU& m) { m.Drucken(); }); });
    beiKlick("But_Import", [this] { aufMaske([](TFo_BasisAU& m) { m.Importieren(); }); });
    // Editing takes place on the form page, so an active list is switched to the form before the
    // screen is told to edit.
    beiKlick("But_Aendern", [this] {
        if (AktuelleMaske && AktuelleMaske->ListeAktiv())
            But_TabelleClick();
        aufMaske([](TFo_BasisAU& m) { m.Aendern(); });
    });
    beiKlick("But_Neu", [this] {
        if (AktuelleMaske && AktuelleMaske->ListeAktiv())
            But_TabelleClick();
        aufMaske([](TFo_BasisAU& m) { m.Neu(); });
    });
    beiKlick("But_Tabelle", [this] { But_TabelleClick(); });
    beiKlick("But_Optionen", [this] { But_OptionenClick(); });
    beiKlick("But_Reorg", [this] { But_ReorgClick(); });
    connect(Schaltflaeche(QStringLiteral("But_Hilfe")), &QAction::triggered, this,
            [this] { ui::showHelp(AktuelleMaske ? AktuelleMaske->Hilfekontext() : 100); });

    // 5. The size: 800 x 600 at 96 dots per inch, kept whatever a screen shows.
    new FenstergroesseHalten(*this, QSize(800, 600));
    new ui::ToolBarFitting(*this);

    // 6. No toolbar until a screen is docked.
    toolbarZeigen(QString());
    SchaltflaechenAktualisieren(nullptr);
    // Installed on the application because key presses go to the focused control and wouldn't
    // reach this window first.
    qApp->installEventFilter(this);
}

TFo_TarvexImport::~TFo_TarvexImport()
{
    // Taken off first, so that events during the teardown no longer reach the key handling. With
    // AktuelleMaske cleared, a late refresh request from a screen returns at once.
    qApp->removeEventFilter(this);
    AktuelleMaske = nullptr;
}

// Builds a toolbar from a string in which "|" separates groups and a blank separates names.
// "Beenden|But_Zurueck But_Vorwaerts" gives one button, a separator and two buttons. The actions
// must have been created before.
void TFo_TarvexImport::toolbarErzeugen(const QString& Name, const QString& Schaltflaechen)
{
    auto* toolbar = new QToolBar(Name, this);
    toolbar->setObjectName(Name);
    toolbar->setMovable(false);
    toolbar->setFloatable(false);
    toolbar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    toolbar->toggleViewAction()->setVisible(false);
    const QStringList gruppen = Schaltflaechen.split(u'|');
    for (int g = 0; g < gruppen.size(); ++g) {
        if (g > 0)
            toolbar->addSeparator();
        for (const QString& name : gruppen[g].split(u' ', Qt::SkipEmptyParts)) {
            // A stretching blank widget in front of the help button pushes it to the right edge.
            if (name == u"But_Hilfe") {
                auto* abstand = new QWidget(toolbar);
                abstand->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
                toolbar->addWidget(abstand);
            }
            QAction* aktion = Schaltflaeche(name);
            toolbar->addAction(aktion);
            // The tool button exists only once the action has been added, which is why the minimum
            // width is set afterwards.
            if (auto* knopf = qobject_cast<QToolButton*>(toolbar->widgetForAction(aktion)))
                knopf->setMinimumWidth(68);
        }
    }
    addToolBar(Qt::TopToolBarArea, toolbar);
    m_toolbars.insert(Name, toolbar);
}

// Shows the toolbar of that name and hides the others; an empty or unknown name hides them all.
void TFo_TarvexImport::toolbarZeigen(const QString& Name)
{
    for (QToolBar* toolbar : std::as_const(m_toolbars))
        toolbar->setVisible(toolbar->objectName() == Name);
}

QToolBar* TFo_TarvexImport::SichtbareToolbar() const
{
    for (QToolBar* toolbar : m_toolbars)
        if (!toolbar->isHidden())
            return toolbar;
    return nullptr;
}

// Without a menu a right click on a toolbar offers no way to switch toolbars off.
QMenu* TFo_TarvexImport::createPopupMenu()
{
    return nullptr;
}

// Docks the record sheet in the stack, which becomes its parent. It has to happen before the
// window is first shown, since the first showEvent puts the sheet on display.
void TFo_TarvexImport::PruefnachweisblattSetzen(TFo_Pruefnachweisblatt* maske)
{
    m_blatt = maske;
    m_masken->addWidget(maske);
    maskeVerbinden(*maske);
}

TFo_Pruefnachweisblatt* TFo_TarvexImport::Pruefnachweisblatt() const
{
    return m_blatt;
}

TFo_Asa* TFo_TarvexImport::Empfaenger() const
{
    return m_empfaenger;
}

// The receiver's window is just remembered. Until it is set, asaSchalten does nothing.
void TFo_TarvexImport::EmpfaengerSetzen(TFo_Asa* empfaenger)
{
    m_empfaenger = empfaenger;
}

// Needed for a screen before its FormCreate, which already emits the refresh and the hint; signals
// sent earlier would be lost.
void TFo_TarvexImport::maskeVerbinden(TFo_BasisAU& maske)
{
    connect(&maske, &TFo_BasisAU::SchaltflaechenAktualisierenAngefordert, this,
            &TFo_TarvexImport::SchaltflaechenAktualisieren);
    connect(&maske, &TFo_BasisAU::AnsichtWechselnAngefordert, this, &TFo_TarvexImport::But_TabelleClick);
    connect(&maske, &TFo_BasisAU::TabelleHinweisGeaendert, this,
            [this](const QString& hinweis) { Schaltflaeche(QStringLiteral("But_Tabelle"))->setToolTip(hinweis); });
}

void TFo_TarvexImport::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    for (QToolBar* toolbar : std::as_const(m_toolbars))
        if (toolbar->isVisible())
            toolbar->update();
    // exchange returns the old value: false at the first show, which goes on, and true at later
    // ones, such as after a restore, which end here and keep the current screen.
    if (std::exchange(m_gezeigt, true))
        return;
    // Once the event loop runs: closing the splash screen waits for this window and handles events meanwhile.
    if (BeimErstenZeigen)
        QTimer::singleShot(0, this, BeimErstenZeigen);
    if (m_blatt) {
        // Set before MaskeAnzeigen, because the refresh inside asks AktuelleMaske and not the
        // screen that was passed in.
        AktuelleMaske = m_blatt.data();
        MaskeAnzeigen(m_blatt, BlattLeiste);
        StatuszeileSetzen(QStringLiteral("Maske"));
    }
}

// Brings a docked screen to the front with its toolbar, on its form page. The caller has to set
// AktuelleMaske beforehand. An unknown toolbar name is reported, yet the screen is shown all the
// same.
void TFo_TarvexImport::MaskeAnzeigen(TFo_BasisAU* maske, const QString& Toolbar)
{
    if (maske)
        SchaltflaechenAktualisieren(maske->DS.dataSet());
    toolbarZeigen(Toolbar);
    if (!m_toolbars.contains(Toolbar)) {
        ui::Message meldung;
        meldung.caption = QStringLiteral("Tarvex - Importmodul");
        meldung.text = QStringLiteral("Toolbar nicht gefunden");
        meldung.buttons = {ui::Button::Ok};
        meldung.escapeButton = ui::Button::Ok;
        ui::Presenter::current().message(meldung);
    }
    if (!maske)
        return;
    // Each screen opens at its top.
    m_masken->setCurrentWidget(maske);
    m_bereich->verticalScrollBar()->setValue(0);
    m_bereich->horizontalScrollBar()->setValue(0);
    maske->show();
    maske->dxPageControl1->setCurrentWidget(maske->Tab_Bearbeiten);
    // The form page has just been chosen, so the button must again offer the table, whatever the
    // previous screen left on it.
    Schaltflaeche(QStringLiteral("But_Tabelle"))->setText(QStringLiteral("Tabelle"));
    const auto hinweis = [this](const char* name, const char* text) {
        Schaltflaeche(QString::fromLatin1(name))->setToolTip(QString::fromUtf8(text));
    };
    // The actions are shared between the screens, so their hints are rewritten at each change;
    // otherwise Speichern would keep the hint about handing over to Tarvex while the options are
    // open.
    if (maske == m_blatt) {
        hinweis("But_Zurueck", "vorheriges Prüfnachweisblatt anzeigen");
        hinweis("But_Vorwaerts", "nächstes Prüfnachweisblatt anzeigen");
        hinweis("But_Aendern", "Prüfnachweisblatt bearbeiten");
        hinweis("But_Speichern", "an Tarvex übergeben");
        hinweis("But_Loeschen", "endgültig löschen");
        hinweis("But_Abbruch", "Bearbeiten des Prüfnachweisblattes abbrechen");
        hinweis("But_Optionen", "Programmeinstellungen ändern");
        hinweis("But_Import", "Prüfnachweise importieren");
        maske->setHilfekontext(200);
    } else {
        hinweis("But_Aendern", "Optionen bearbeiten");
        hinweis("But_Speichern", "Optionen speichern");
        hinweis("But_Abbruch", "Bearbeiten der Optionen abbrechen");
        hinweis("But_Reorg", "Importspeicher reorganisieren");
    }
}

// Asks the current screen which operations are possible and enables the actions accordingly.
// DataSet matters just for the second half. Beenden, But_Schliessen and But_Hilfe aren't in the
// list and keep their state.
void TFo_TarvexImport::SchaltflaechenAktualisieren(db::DataSet* DataSet)
{
    TFo_BasisAU* maske = AktuelleMaske;
    if (!maske)
        return;
    const std::pair<const char*, std::function<bool()>> abfragen[] = {
        {"But_Drucken", [maske] { return maske->KannDrucken(); }},
        {"But_Zurueck", [maske] { return maske->KannZurueck(); }},
        {"But_Vorwaerts", [maske] { return maske->KannVorwaerts(); }},
        {"But_Loeschen", [maske] { return maske->KannLoeschen(); }},
        {"But_Aendern", [maske] { return maske->KannAendern(); }},
        {"But_Neu", [maske] { return maske->KannNeu(); }},
        {"But_Speichern", [maske] { return maske->KannSpeichern(); }},
        {"But_Abschliessen", [maske] { return maske->KannAbschliessen(); }},
        {"But_Tabelle", [maske] { return maske->KannTabelle(); }},
        {"But_Abbruch", [maske] { return maske->KannAbbrechen(); }},
        {"But_Optionen", [maske] { return maske->KannOptionen(); }},
        {"But_Import", [maske] { return maske->KannImportieren(); }},
        {"But_Reorg", [maske] { return maske->KannReorganisieren(); }},
    };
    for (const auto& [name, abfrage] : abfragen)
        Schaltflaeche(QString::fromLatin1(name))->setEnabled(abfrage());
    if (!DataSet || !DataSet->Active())
        return;
    // A data set that is already being edited or inserted opens the screen's controls for input.
    // The way back is not handled here.
    if (DataSet->State() == db::DataSetState::Insert || DataSet->State() == db::DataSetState::Edit) {
        maske->BearbeitbarSetzen(true);
        maske->DS.SetAutoEdit(true);
    }
}

// The argument is ignored: the line shows the version text, and if there is none, the label keeps
// what it had.
void TFo_TarvexImport::StatuszeileSetzen(const QString&)
{
    if (const std::optional<QString> version = Versionszeile(m_dm.Programm.Programmverzeichnis))
        LabelStatusbar->setText(*version);
}

// The common path of the buttons to the screen: does nothing without a screen and shows an
// exception of the operation.
void TFo_TarvexImport::aufMaske(const std::function<void(TFo_BasisAU&)>& operation)
{
    if (AktuelleMaske)
        anzeigendAusfuehren([&] { operation(*AktuelleMaske); });
}

void TFo_TarvexImport::But_TabelleClick()
{
    if (!AktuelleMaske)
        return;
    QAction* tabelle = Schaltflaeche(QStringLiteral("But_Tabelle"));
    // The caption names the view the next click leads to. From the form, ListeAktiv() is false, so
    // the list opens and the button then reads "Formular".
    const bool zurListe = !AktuelleMaske->ListeAktiv();
    AktuelleMaske->dxPageControl1->setCurrentWidget(zurListe ? AktuelleMaske->Tab_Liste : AktuelleMaske->Tab_Bearbeiten);
    tabelle->setText(zurListe ? QStringLiteral("Formular") : QStringLiteral("Tabelle"));
}

void TFo_TarvexImport::But_OptionenClick()
{
    if (!m_blatt)
        return;
    anzeigendAusfuehren([this] {
        // The options screen gets two functions to query and switch the sheet's polling timer
        // without knowing the sheet. Both check m_blatt again, as they run later. Switching on
        // with an interval of 0 stops the timer.
        auto* optionen = new TFo_Optionen(
            m_dm, [this] { return m_blatt && m_blatt->Timer2.isActive(); },
            [this](bool an) {
                if (m_blatt && an && m_blatt->blatt().pollingIntervallMs() > 0)
                    m_blatt->Timer2.start(m_blatt->blatt().pollingIntervallMs());
                else if (m_blatt)
                    m_blatt->Timer2.stop();
            },
            m_masken);
        m_masken->addWidget(optionen);
        maskeVerbinden(*optionen);
        // Must precede FormCreate: the refresh it requests is answered for AktuelleMaske and would
        // otherwise describe the record sheet.
        AktuelleMaske = optionen;
        try {
            optionen->FormCreate();
        } catch (...) {
            // MaskeAnzeigen hasn't run yet, so the sheet becomes the current screen again and the
            // half-built options screen is freed. The rethrow lets the surrounding wrapper show
            // the error.
            AktuelleMaske = m_blatt.data();
            optionen->Freigeben();
            throw;
        }
        MaskeAnzeigen(optionen, OptionenLeiste);
        StatuszeileSetzen(QStringLiteral("Optionen"));
    });
}

void TFo_TarvexImport::But_SchliessenClick()
{
    // Ctrl+F4 gets here without regard to the action's state, hence the checks. The record sheet
    // can't be closed this way.
    if (m_dm.Programm.ProgrammEndet || !AktuelleMaske || AktuelleMaske == m_blatt)
        return;
    // The screen may refuse to close, and then it remains the current one.
    if (!AktuelleMaske->Schliessen())
        return;
    AktuelleMaske = m_blatt.data();
    if (!m_blatt)
        return;
    anzeigendAusfuehren([this] {
        // The sheet reloads its options first, because the import and the switching of the
        // receiver that follow depend on them. If a step throws, the later ones are skipped and
        // the error is shown.
        m_blatt->OptionenLaden();
        MaskeAnzeigen(m_blatt, BlattLeiste);
        StatuszeileSetzen(QStringLiteral("Maske"));
        m_blatt->Importieren();
        asaSchalten();
    });
}

// Brings the receiver in line with the setting. UseASA "Y" starts it if a start is possible,
// another value stops it if a stop is possible, and a receiver already in the right state is left
// alone. A missing sheet counts as switched off.
void TFo_TarvexImport::asaSchalten()
{
    if (!m_empfaenger)
        return;
    const bool asa = m_blatt && m_blatt->blatt().einstellungen().UseASA == u"Y";
    if (!asa && m_empfaenger->empfaenger().stopAktiviert())
        m_empfaenger->btnStopImportClick();
    else if (asa && m_empfaenger->empfaenger().startAktiviert())
        m_empfaenger->btnStartImportClick();
}

void TFo_TarvexImport::But_ReorgClick()
{
    anzeigendAusfuehren([this] {
        TDlg_Reorg dialog(m_dm, this);
        ui::Presenter::current().exec(dialog);
    });
}

// An empty path means that just the window is wanted. A failed import is shown by the wrapper, so
// the window still comes to the front afterwards.
void TFo_TarvexImport::UebergabeEmpfangen(const QString& Pfad, bool VonAsanetwork)
{
    if (!Pfad.isEmpty() && m_blatt)
        anzeigendAusfuehren([&] { m_blatt->ImportAusfuehren(Pfad, VonAsanetwork); });
    InDenVordergrund();
}

// Locks the actions during an operation and restores them. Lock and unlock must come in pairs: a
// second lock would empty the list and find hardly anything enabled, so the first set would be
// forgotten.
void TFo_TarvexImport::WerkzeugleisteSperren(bool gesperrt)
{
    if (gesperrt) {
        m_gesperrt.clear();
        // Only actions that were enabled are noted, so unlocking doesn't switch on one that was
        // already off. Help stays available.
        for (QAction* aktion : std::as_const(m_schaltflaechen))
            if (aktion->isEnabled() && aktion->objectName() != u"But_Hilfe") {
                aktion->setEnabled(false);
                m_gesperrt << aktion;
            }
        return;
    }
    // Beenden and But_Schliessen are not covered by the refresh, so this loop is what brings them
    // back. The refresh then corrects the others to the screen's present state.
    for (QAction* aktion : std::as_const(m_gesperrt))
        aktion->setEnabled(true);
    m_gesperrt.clear();
    if (AktuelleMaske)
        SchaltflaechenAktualisieren(AktuelleMaske->DS.dataSet());
}

void TFo_TarvexImport::InDenVordergrund()
{
    // Removes just the minimised bit, so a maximised window comes back maximised.
    setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    show();
    raise();
    activateWindow();
}

void TFo_TarvexImport::ProgrammBeenden()
{
    // The flag is set at once and makes But_SchliessenClick return early, while the queued quit
    // lets the running code finish first.
    m_dm.Programm.ProgrammEndet = true;
    QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
}

bool TFo_TarvexImport::ausloesen(const QString& Name)
{
    QAction* aktion = Schaltflaeche(Name);
    // False tells the key handling that the key wasn't used, and it goes on to the focused
    // control.
    if (!aktion->isEnabled())
        return false;
    aktion->trigger();
    return true;
}

// True means that the key is used up. The modifiers must match exactly, so Ctrl+Shift+Delete
// doesn't count as Ctrl+Delete.
bool TFo_TarvexImport::tasteVerarbeiten(int taste, Qt::KeyboardModifiers modifikatoren)
{
    const bool strg = modifikatoren == Qt::ControlModifier;
    const bool ohne = modifikatoren == Qt::NoModifier;
    // Escape without a modifier is swallowed in this window and triggers no action.
    if (taste == Qt::Key_Escape && ohne)
        return true;
    if (strg && taste == Qt::Key_Delete)
        return ausloesen(QStringLiteral("But_Loeschen"));
    if (strg && taste == Qt::Key_Insert)
        return ausloesen(QStringLiteral("But_Neu"));
    if (strg && taste == Qt::Key_F4) {
        But_SchliessenClick();
        return true;
    }
    if (ohne && (taste == Qt::Key_PageDown || taste == Qt::Key_PageUp)) {
        // In the list and on other screens the page keys belong to the focused control.
        if (!AktuelleMaske || AktuelleMaske != m_blatt || AktuelleMaske->ListeAktiv())
            return false;
        // The result is ignored on purpose of the return below: at the last record the action is
        // disabled, yet the key is still used up and doesn't scroll the form.
        ausloesen(taste == Qt::Key_PageDown ? QStringLiteral("But_Vorwaerts") : QStringLiteral("But_Zurueck"));
        return true;
    }
    return false;
}

bool TFo_TarvexImport::eventFilter(QObject* watched, QEvent* event)
{
    // The filter sees the events of the whole application. Comparing window() leaves dialogs and
    // the receiver's window with their own keys.
    if (event->type() == QEvent::KeyPress && watched->isWidgetType()
        && static_cast<QWidget*>(watched)->window() == this) {
        auto* taste = static_cast<QKeyEvent*>(event);
        // Keys of the number pad carry an extra modifier; without removing it, its page keys would
        // fail the test for no modifier.
        if (tasteVerarbeiten(taste->key(), taste->modifiers() & ~Qt::KeypadModifier))
            return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void TFo_TarvexImport::closeEvent(QCloseEvent* event)
{
    // The screen may ask about unsaved input. If it answers false, the event is ignored and the
    // program goes on.
    if (AktuelleMaske && !AktuelleMaske->FormCloseQuery()) {
        event->ignore();
        return;
    }
    event->accept();
    // Queued, so the close event is finished before the event loop ends.
    QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
}

} // namespace im
