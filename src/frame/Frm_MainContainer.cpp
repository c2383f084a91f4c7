/*
 * Builds the main window's buttons and toolbars from name lists and keeps them in step with
 * whichever work screen is docked. Subsystems add screen factories, navigation rows and toolbars;
 * a click on a navigation button then leads through MaskeAnzeigen, which creates, connects and
 * initialises the screen before showing it. From there AktuelleMaske is the shared state: button
 * handlers, keyboard handling and refreshes read it at the moment they run, and null means that
 * the start page is in charge. A screen's Geschlossen signal leads to StartseiteAnzeigen, which
 * clears the pointer. Buttons are found by name, so a button has to be registered before a
 * toolbar, navigation row or handler refers to it.
 */
#include "frame/Frm_MainContainer.h"

#include "frame/Ausnahmebehandlung.h"
#include "frame/Data.h"
#include "frame/Frm_BasisAU.h"
#include "frame/FenstergroesseHalten.h"
#include "frame/Frm_Startseite.h"
#include "frame/Programmstart.h"
#include "frame/core/Abweichungsstand.h"
#include "frame/core/Einstellungen.h"
#include "frame/core/SicherungBeimBeenden.h"
#include "common/Versionsdatei.h"
#include "platform/core/Clock.h"
#include "platform/core/Meldungen.h"
#include "platform/report/Report.h"
#include "platform/report/TFo_Vorschau.h"
#include "platform/ui/Window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// One row of the button table below; the texts are UTF-8 literals, and an empty taste means that
// the window gives the button no shortcut of its own.
struct SchaltflaechenDef
{
    const char* name;
    const char* text;
    const char* hinweis;
    QKeySequence taste;
};

// The window's own buttons: the start page's, and those that act on whatever screen is docked. The subsystems
// add the buttons of their screens (SchaltflaecheRegistrieren).
const SchaltflaechenDef Schaltflaechen[] = {
    {"Beenden", "Beenden", "Programm beenden (Alt+F4)", {}},
    {"AU_Daten", "AU-Daten", "AU-Prüfnachweisblätter", {}},
    {"But_Feinstaub", "Feinstaub", "Feinstaub", {}},
    {"Personal", "Personal", "Personal / Schulungsdaten", {}},
    {"Geraete", "Geräte", "Prüfgeräte / Ausrüstung", {}},
    {"Revision", "Revision", "Interne AU-Revision", {}},
    {"But_Abweichung", "Abweichung", "Erkannte Abweichungen", {}},
    {"Betrieb", "Betrieb", "Betriebsdaten", {}},
    {"Statistik", "Statistik", "Mängelstatistik", {}},
    {"Plaketten", "Siegel", "Plaketten- und Siegelverwaltung", {}},
    {"But_Optionen", "Optionen", "Optionen", {}},
    {"But_Hilfe", "Hilfe", "Tarvex Hilfe", QKeySequence(Qt::Key_F1)},
    {"But_Schliessen", "Schließen", "Fenster Schließen (Strg+F4)", {}},
    {"But_Zurueck", "Zurück", "vorherigen Datensatz anzeigen (Bild auf)", {}},
    {"But_Vorwaerts", "Vorwärts", "nächsten Datensatz anzeigen (Bild ab)", {}},
    {"But_Drucken", "Drucken", "Drucken", QKeySequence(Qt::CTRL | Qt::Key_D)},
    {"But_Neu", "Neu", "Neuen Datensatz anlegen", QKeySequence(Qt::CTRL | Qt::Key_N)},
    {"But_Aendern", "Ändern", "Datensatz ändern", QKeySequence(Qt::CTRL | Qt::Key_E)},
    {"But_Speichern", "Speichern", "Datensatz speichern", QKeySequence(Qt::CTRL | Qt::Key_S)},
    {"But_Pause", "Pause", "Pause", QKeySequence(Qt::CTRL | Qt::Key_S)},
    {"But_Loeschen", "Löschen", "Datensatz löschen", QKeySequence(Qt::CTRL | Qt::Key_L)},
    {"But_Tabelle", "Tabelle", "Ansicht als Tabelle", QKeySequence(Qt::Key_F2)},
    {"But_Abschliessen", "Abschließen", "Revision endgültig speichern", {}},
    {"But_Behoben", "Behoben", "Mangel als behoben markieren", {}},
    {"But_Abbruch", "Abbrechen", "Abbrechen", {}},
    {"But_Sichern", "Sichern", "Datensicherung", {}},
    {"But_Ruecksicherung", "Rücksicherung", "Rücksicherung", QKeySequence(Qt::CTRL | Qt::Key_R)},
};

// Written in the format ToolbarRegistrieren reads. The constructor also splits it at blanks and
// bars to get the start page's button names, so a name added here needs a row in Schaltflaechen.
const char* const Startleiste = "Beenden|AU_Daten But_Feinstaub|Personal Geraete Revision|But_Abweichung Betrieb|"
                                "Statistik Plaketten But_Optionen But_Hilfe";

// A record operation of a button: a refused check shows its own message, other failures their text; the
// screen stays as it is.
void anzeigendAusfuehren(const std::function<void()>& operation)
{
    try {
        operation();
    } catch (...) {
        // The exception is still current only inside this handler, so it has to be picked up here.
        AusnahmeAnzeigen(std::current_exception());
    }
}

// The literals contain umlauts, so they are decoded as UTF-8 explicitly.
QString name(const char* text)
{
    return QString::fromUtf8(text);
}

// A button's hint as the toolbar shows it: with its shortcut in brackets, in the key names of a German
// keyboard ("Strg+D").
QString hinweisMitTaste(const QString& hinweis, const QKeySequence& taste)
{
    if (taste.isEmpty())
        return hinweis;
    // PortableText gives the English key names whatever the system language is, so the
    // replacements below find them: "Drucken" with Ctrl+D becomes "Drucken (Strg+D)", while F2
    // stays "F2".
    QString text = taste.toString(QKeySequence::PortableText);
    text.replace(QLatin1String("Ctrl+"), QLatin1String("Strg+")).replace(QLatin1String("Shift+"), QLatin1String("Umschalt+"));
    return hinweis + QStringLiteral(" (") + text + QLatin1Char(')');
}

} // namespace

// The callback handed to Variablen captures the window and looks up a field only when a report
// asks for it, so it may be set up before m_dm, which is initialised later.
TFo_Tarvex::TFo_Tarvex(TDM& dm, QWidget* parent)
    : QMainWindow(parent)
    , Variablen(QStringLiteral("GlobaleVariablen"), {QStringLiteral("AUNummer"), QStringLiteral("Nummernlaenge")}, 1,
                [this](int, const QString& feld) { return GlobaleVariablen().value(feld); })
    , Startseite(new TFo_Startseite(dm))
    , PC_Main(new QStackedWidget(this))
    , MaskenSeite(new QWidget(PC_Main))
    , StatusBar1(new QLabel(this))
    , PopupZugaenge(new QMenu(this))
    , PopupAbgaenge(new QMenu(this))
    , m_dm(dm)
{
    setObjectName(QStringLiteral("Fo_Tarvex"));
    setWindowTitle(AnwendungsTitel.toString());
    setProperty("HelpContext", HauptfensterHilfekontext);
    // CustomizeWindowHint drops the default title bar buttons; only those named here come back, so
    // there is no maximise button.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    PC_Main->setObjectName(QStringLiteral("PC_Main"));
    MaskenSeite->setObjectName(QStringLiteral("MaskenSeite"));
    // The window keeps its size: a screen that needs more room than it has scrolls.
    auto* seitenLayout = new QVBoxLayout(MaskenSeite);
    seitenLayout->setContentsMargins(0, 0, 0, 0);
    m_maskenBereich = new QScrollArea(MaskenSeite);
    m_maskenBereich->setObjectName(QStringLiteral("MaskenBereich"));
    m_maskenBereich->setFrameShape(QFrame::NoFrame);
    m_maskenBereich->setWidgetResizable(true);
    m_maskenInhalt = new QWidget;
    m_maskenInhalt->setObjectName(QStringLiteral("MaskenInhalt"));
    auto* maskenLayout = new QVBoxLayout(m_maskenInhalt);
    maskenLayout->setContentsMargins(0, 0, 0, 0);
    m_maskenBereich->setWidget(m_maskenInhalt);
    seitenLayout->addWidget(m_maskenBereich);
    Startseite->setParent(PC_Main);
    PC_Main->addWidget(Startseite);
    PC_Main->addWidget(MaskenSeite);
    // The reminder steps read what a docked screen works on: they pause until the start page comes back.
    connect(PC_Main, &QStackedWidget::currentChanged, Startseite, [this] {
        if (PC_Main->currentWidget() != Startseite)
            Startseite->Timer1->stop();
    });
    setCentralWidget(PC_Main);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    statusBar()->addWidget(StatusBar1, 1);
    statusBar()->setSizeGripEnabled(false);
    PopupZugaenge->setObjectName(QStringLiteral("PopupZugaenge"));
    PopupAbgaenge->setObjectName(QStringLiteral("PopupAbgaenge"));

    // Has to come before everything below that looks up a button: Schaltflaeche returns null for
    // an unregistered name, and the following steps use its result unchecked.
    for (const SchaltflaechenDef& def : Schaltflaechen)
        SchaltflaecheRegistrieren(name(def.name), name(def.text), name(def.hinweis), def.taste);
    // A navigation button opens its screen once a subsystem registers both.
    for (const QString& knopf : name(Startleiste).split(QRegularExpression(QStringLiteral("[ |]"))))
        Schaltflaeche(knopf)->setEnabled(knopf == QLatin1String("Beenden") || knopf == QLatin1String("But_Hilfe"));
    Schaltflaeche(QStringLiteral("But_Abschliessen"))->setEnabled(false);
    Schaltflaeche(QStringLiteral("But_Sichern"))->setEnabled(false);
    ToolbarRegistrieren(QStringLiteral("Bar_Fo_Startseite"), name(Startleiste));
    // Connects only the window's own buttons, which exist by now; subsystems connect theirs after
    // registering them.
    verbinden();

    // Needs But_Feinstaub to be registered. The stock buttons are not in the window's own table,
    // so at this point they are skipped; later refreshes apply the settings to them.
    EinstellungenLaden();

    // A single border: neither the user nor a screen being opened changes the window's size (docked screens
    // scroll where they need more room), unless the screen has no room for it.
    new FenstergroesseHalten(*this, QSize(800, 600));
    new ui::ToolBarFitting(*this);

    toolbarZeigen(QStringLiteral("Bar_Fo_Startseite"));
    PC_Main->setCurrentWidget(Startseite);
    StatuszeileSetzen(QStringLiteral("Startmaske"));
    SchaltflaechenAktualisieren(nullptr);
    // Installed on the application because key presses go to the focused child widget, not to the
    // window. The destructor has to take it off again.
    qApp->installEventFilter(this);
    report::Report::addGlobalPipeline(Variablen);
    Startseite->FormShow();
}

// Reports and the application must stop calling into the window first. The docked screen is then
// released and deleted here, while the window's members still exist; left to the base class as an
// ordinary child, it would be destroyed only after them.
TFo_Tarvex::~TFo_Tarvex()
{
    report::Report::removeGlobalPipeline(Variablen);
    qApp->removeEventFilter(this);
    if (AktuelleMaske) {
        AktuelleMaske->Freigeben();
        delete AktuelleMaske.data();
    }
}

// The window owns the action, which starts enabled. Registering a name again replaces the entry
// for lookups, but toolbars and connections made earlier keep the old action. Qt activates a
// shortcut only through a visible widget holding the action, which lets But_Speichern and
// But_Pause share Ctrl+S as long as they are not on the same visible toolbar.
QAction* TFo_Tarvex::SchaltflaecheRegistrieren(const QString& Name, const QString& Text, const QString& Hinweis,
                                               const QKeySequence& Taste)
{
    auto* aktion = new QAction(Text, this);
    aktion->setObjectName(Name);
    aktion->setToolTip(hinweisMitTaste(Hinweis, Taste));
    aktion->setShortcut(Taste);
    aktion->setShortcutContext(Qt::WindowShortcut);
    m_schaltflaechen.insert(Name, aktion);
    return aktion;
}

// Splits first at "|" and then at blanks: "Beenden|AU_Daten But_Feinstaub" gives one button, a
// separator and two more buttons. The toolbar starts hidden unless it is the start page's;
// toolbarZeigen switches it later.
void TFo_Tarvex::ToolbarRegistrieren(const QString& Name, const QString& Schaltflaechen)
{
    auto* toolbar = new QToolBar(Name, this);
    toolbar->setObjectName(Name);
    toolbar->setMovable(false);
    toolbar->setFloatable(false);
    toolbar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Narrow buttons: the start page's twelve fit side by side into the window's width.
    toolbar->setStyleSheet(QStringLiteral("QToolBar { spacing: 0px; } QToolButton { padding: 3px 0px; }"));
    toolbar->toggleViewAction()->setVisible(false);
    const QStringList gruppen = Schaltflaechen.split(u'|');
    for (int g = 0; g < gruppen.size(); ++g) {
        if (g > 0)
            toolbar->addSeparator();
        // Skipping empty parts lets doubled or trailing blanks pass without looking up a button
        // with an empty name.
        for (const QString& schaltflaeche : gruppen[g].split(u' ', Qt::SkipEmptyParts)) {
            if (schaltflaeche == QLatin1String("But_Hilfe")) {
                // The expanding empty widget takes up the free width and so pushes But_Hilfe, and
                // whatever is listed after it, to the right end.
                auto* abstand = new QWidget(toolbar);
                abstand->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
                toolbar->addWidget(abstand);
            }
            QAction* aktion = Schaltflaeche(schaltflaeche);
            Q_ASSERT_X(aktion, "ToolbarRegistrieren", "a toolbar names a button that is not registered");
            toolbar->addAction(aktion);
            auto* knopf = qobject_cast<QToolButton*>(toolbar->widgetForAction(aktion));
            // Checked once, while the toolbar is built: a menu has to be attached to the action
            // before its toolbar is registered, or the button does not get the instant popup.
            if (aktion->menu())
                knopf->setPopupMode(QToolButton::InstantPopup);
            // Reduced to no width instead of being left off: the action stays on the toolbar, so
            // Ctrl+R can still trigger it without a button to be seen.
            if (schaltflaeche == QLatin1String("But_Ruecksicherung"))
                knopf->setFixedWidth(0);
        }
    }
    addToolBar(Qt::TopToolBarArea, toolbar);
    toolbar->setVisible(Name == QLatin1String("Bar_Fo_Startseite"));
    m_toolbars.insert(Name, toolbar);
}

// The button must already be registered, its screen need not be: the button is enabled as soon as
// both the row and the factory are there, in either order. Each call adds a handler, so a second
// row for the same button would open both screens on one click.
void TFo_Tarvex::NavigationRegistrieren(const Navigation& Zeile)
{
    m_navigation.append(Zeile);
    // The row is captured by value because the caller's object may be gone by the time the button
    // is clicked.
    connect(Schaltflaeche(Zeile.Schaltflaeche), &QAction::triggered, this, [this, Zeile] {
        if (Zeile.Sperren)
            setEnabled(false);
        // A guard rather than a plain call at the end: if creating the screen throws, the window
        // would otherwise stay disabled.
        const auto freigeben = qScopeGuard([this, &Zeile] {
            if (Zeile.Sperren)
                setEnabled(true);
        });
        MaskeAnzeigen(Zeile.Klasse, Zeile.Toolbar, true);
        // Skipped when MaskeAnzeigen throws, so the start page's status text, restored by then, is
        // not overwritten.
        StatuszeileSetzen(Zeile.Statusschluessel);
    });
    navigationAktualisieren();
}

// Called once from the constructor; a second call would connect each handler again and run
// operations twice per click.
void TFo_Tarvex::verbinden()
{
    auto beiKlick = [this](const char* schaltflaeche, auto aktion) {
        connect(Schaltflaeche(name(schaltflaeche)), &QAction::triggered, this, aktion);
    };
    // Binds a button to an operation of whichever screen is docked at the time of the click, not
    // of connecting, so the connections outlast the single screens. With no screen docked the
    // click does nothing.
    auto aufMaske = [this](const char* schaltflaeche, void (TFo_BasisAU::*operation)()) {
        connect(Schaltflaeche(name(schaltflaeche)), &QAction::triggered, this, [this, operation] {
            if (AktuelleMaske)
                anzeigendAusfuehren([this, operation] { (AktuelleMaske->*operation)(); });
        });
    };
    beiKlick("Beenden", [this] { close(); });
    aufMaske("But_Zurueck", &TFo_BasisAU::Zurueck);
    aufMaske("But_Vorwaerts", &TFo_BasisAU::Vorwaerts);
    aufMaske("But_Speichern", &TFo_BasisAU::Speichern);
    // Runs the same operation as But_Speichern; the two differ in name, label and in the toolbars
    // that list them.
    aufMaske("But_Pause", &TFo_BasisAU::Speichern);
    aufMaske("But_Loeschen", &TFo_BasisAU::Loeschen);
    aufMaske("But_Behoben", &TFo_BasisAU::Behoben);
    aufMaske("But_Abbruch", &TFo_BasisAU::Abbrechen);
    aufMaske("But_Drucken", &TFo_BasisAU::Drucken);
    aufMaske("But_Ruecksicherung", &TFo_BasisAU::Ruecksicherung);
    beiKlick("But_Neu", [this] {
        if (!AktuelleMaske)
            return;
        // Goes back to the form first, so that the new record is entered there and not behind the
        // list.
        if (AktuelleMaske->ListeAktiv())
            But_TabelleClick();
        // The company screen works on a single record, so no second one is created there. The
        // check goes by class name, which spares the window from including that screen's header.
        if (!AktuelleMaske->inherits("TFo_Betriebsarten"))
            anzeigendAusfuehren([this] { AktuelleMaske->Neu(); });
    });
    beiKlick("But_Aendern", [this] {
        if (!AktuelleMaske)
            return;
        if (AktuelleMaske->ListeAktiv())
            But_TabelleClick();
        anzeigendAusfuehren([this] { AktuelleMaske->Aendern(); });
    });
    beiKlick("But_Tabelle", [this] { But_TabelleClick(); });
    beiKlick("But_Schliessen", [this] {
        // Once the program is ending, the button no longer closes the screen.
        if (AktuelleMaske && !m_dm.Programm.ProgrammEndet)
            AktuelleMaske->Schliessen();
    });
    beiKlick("But_Hilfe", [this] {
        m_dm.ApplicationEvents1Help(AktuelleMaske ? AktuelleMaske->Hilfekontext() : HauptfensterHilfekontext);
    });
    beiKlick("But_Sichern", [this] {
        if (m_sicherung)
            m_sicherung();
    });
}

// Registering a class again replaces its factory. The refresh afterwards enables the navigation
// buttons whose screen has just become available.
void TFo_Tarvex::MaskeRegistrieren(const QString& Klasse, MaskenFabrik Fabrik)
{
    m_masken.insert(Klasse, std::move(Fabrik));
    navigationAktualisieren();
}

// With Erzeugen set, no screen should be docked any more: AktuelleMaske is overwritten without
// closing or deleting the one before. Navigation meets this because its buttons are on the start
// page's toolbar and StartseiteAnzeigen clears the pointer. Without Erzeugen, the screen already
// docked is shown again with the given toolbar.
void TFo_Tarvex::MaskeAnzeigen(const QString& Klasse, const QString& Toolbar, bool Erzeugen)
{
    // Closed and reopened so that Firma's data is fetched again before a screen uses it.
    m_dm.Firma.Close();
    m_dm.Firma.Open();
    if (Erzeugen) {
        const MaskenFabrik fabrik = m_masken.value(Klasse);
        // An unknown class leaves the current page and toolbar as they are.
        if (!fabrik)
            return;
        AktuelleMaske = fabrik();
        // Becoming a child of the scroll area's content ties the screen's lifetime to the window
        // and lets it scroll when it needs more room.
        AktuelleMaske->setParent(m_maskenInhalt);
        m_maskenInhalt->layout()->addWidget(AktuelleMaske);
        // Each screen opens at its top, wherever the one before was scrolled to.
        m_maskenBereich->verticalScrollBar()->setValue(0);
        m_maskenBereich->horizontalScrollBar()->setValue(0);
        // Connected before FormCreate, so that signals the screen sends while it initialises
        // already reach the window.
        maskeVerbinden(*AktuelleMaske);
        try {
            AktuelleMaske->FormCreate();
        } catch (...) {
            // Released before StartseiteAnzeigen, which clears AktuelleMaske. Rethrowing tells the
            // caller that nothing was opened.
            AktuelleMaske->Freigeben();
            StartseiteAnzeigen();
            throw;
        }
    }
    if (AktuelleMaske)
        SchaltflaechenAktualisieren(AktuelleMaske->DS.dataSet());
    toolbarZeigen(Toolbar);
    // An unregistered name has just hidden every toolbar; the message reports that, and the screen
    // is shown all the same.
    if (!m_toolbars.contains(Toolbar))
    {
        ui::Message meldung;
        meldung.caption = AnwendungsTitel.toString();
        meldung.text = QStringLiteral("Toolbar nicht gefunden");
        meldung.buttons = {ui::Button::Ok};
        meldung.escapeButton = ui::Button::Ok;
        ui::Presenter::current().message(meldung);
    }
    if (AktuelleMaske) {
        AktuelleMaske->dxPageControl1->setCurrentWidget(AktuelleMaske->Tab_Bearbeiten);
        AktuelleMaske->show();
    }
    PC_Main->setCurrentWidget(MaskenSeite);
    // The previous screen may have been left in list view with the label "Formular"; the new one
    // starts in form view.
    Schaltflaeche(QStringLiteral("But_Tabelle"))->setText(QStringLiteral("Tabelle"));
}

// Qt drops these connections when the screen is destroyed, so they are made anew for each created
// screen and never undone by hand.
void TFo_Tarvex::maskeVerbinden(TFo_BasisAU& maske)
{
    connect(&maske, &TFo_BasisAU::SchaltflaechenAktualisierenAngefordert, this, &TFo_Tarvex::SchaltflaechenAktualisieren);
    connect(&maske, &TFo_BasisAU::Geschlossen, this, &TFo_Tarvex::StartseiteAnzeigen);
    connect(&maske, &TFo_BasisAU::AnsichtWechselnAngefordert, this, &TFo_Tarvex::But_TabelleClick);
    connect(&maske, &TFo_BasisAU::TabelleHinweisGeaendert, this, &TFo_Tarvex::TabelleHinweisSetzen);
    connect(&maske, &TFo_BasisAU::StatuszeileAngefordert, this, &TFo_Tarvex::StatuszeileSetzen);
    connect(&maske, &TFo_BasisAU::StatuszeileTextAngefordert, StatusBar1, &QLabel::setText);
}

void TFo_Tarvex::StartseiteAnzeigen()
{
    Startseite->FormShow();
    PC_Main->setCurrentWidget(Startseite);
    toolbarZeigen(QStringLiteral("Bar_Fo_Startseite"));
    // Cleared before the refresh below, which otherwise would query the closed screen instead of
    // updating the navigation buttons. The screen object itself is not deleted here.
    AktuelleMaske = nullptr;
    SchaltflaechenAktualisieren(nullptr);
    StatuszeileSetzen(QStringLiteral("Startmaske"));
}

// Loads through the global function of the same name, hence the "::", and then applies the result.
// It may run repeatedly, as each step sets a state from the settings rather than toggling it.
void TFo_Tarvex::EinstellungenLaden()
{
    ::EinstellungenLaden(m_dm.Programm.Programmverzeichnis);
    const GemeinsameEinstellungen& einstellungen = Einstellungen();
    Startseite->PanelDesigner->setVisible(einstellungen.DesignerAktiv);
    TFo_Vorschau::setDesignerAktiv(einstellungen.DesignerAktiv);
    Schaltflaeche(QStringLiteral("But_Feinstaub"))->setVisible(einstellungen.FeinstaubplakettenVerwalten);
    bestandsschaltflaechenSetzen();
}

void TFo_Tarvex::bestandsschaltflaechenSetzen()
{
    const GemeinsameEinstellungen& einstellungen = Einstellungen();
    const std::pair<const char*, bool> schaltflaechen[] = {
        {"But_Zugang", einstellungen.PruefplakettenVerwalten},
        {"But_Abgang", einstellungen.PruefplakettenVerwalten},
        {"But_ZugangRegionalSiegel", einstellungen.KfzSiegelVerwalten},
        {"But_AbgangRegionalSiegel", einstellungen.KfzSiegelVerwalten},
        {"ButZugangFeinstaubplaketten", einstellungen.FeinstaubplakettenVerwalten},
        {"But_AbgangFeinstaubplaketten", einstellungen.FeinstaubplakettenVerwalten},
    };
    for (const auto& [name, erlaubt] : schaltflaechen) {
        // These buttons are registered by subsystems, so one may not exist yet; it is then passed
        // over until a later refresh.
        QAction* aktion = Schaltflaeche(QLatin1String(name));
        if (!aktion)
            continue;
        // Only a button found enabled is remembered when its setting is off. Example: But_Zugang
        // is enabled, the setting goes off, it is noted and disabled; further refreshes leave the
        // note alone; once the setting is on again, the note is removed and the button enabled. A
        // button its subsystem had disabled is never noted and so stays disabled.
        if (!erlaubt) {
            if (aktion->isEnabled())
                m_durchEinstellungGesperrt.insert(aktion);
            aktion->setEnabled(false);
        } else if (m_durchEinstellungGesperrt.remove(aktion)) {
            aktion->setEnabled(true);
        }
    }
}

// With a screen docked, its queries decide the buttons; without one, the navigation rows do.
// DataSet only matters for the last step, which switches the screen's fields between editable and
// locked.
void TFo_Tarvex::SchaltflaechenAktualisieren(db::DataSet* DataSet)
{
    if (SchaltflaechenGesperrt)
        return;
    bestandsschaltflaechenSetzen();
    if (TFo_BasisAU* maske = AktuelleMaske) {
        const std::pair<const char*, bool (TFo_BasisAU::*)()> abfragen[] = {
            {"But_Drucken", &TFo_BasisAU::KannDrucken},
            {"But_Zurueck", &TFo_BasisAU::KannZurueck},
            {"But_Vorwaerts", &TFo_BasisAU::KannVorwaerts},
            {"But_Loeschen", &TFo_BasisAU::KannLoeschen},
            {"But_Aendern", &TFo_BasisAU::KannAendern},
            {"But_Neu", &TFo_BasisAU::KannNeu},
            {"But_Speichern", &TFo_BasisAU::KannSpeichern},
            {"But_Abschliessen", &TFo_BasisAU::KannAbschliessen},
            {"But_Tabelle", &TFo_BasisAU::KannTabelle},
            {"But_Abbruch", &TFo_BasisAU::KannAbbrechen},
        };
        for (const auto& [schaltflaeche, abfrage] : abfragen)
            Schaltflaeche(name(schaltflaeche))->setEnabled((maske->*abfrage)());
        // Runs after the table above, so the screen can override those states. But_Pause is set
        // after it and therefore always follows KannSpeichern.
        maske->NachSchaltflaechenAktualisieren();
        Schaltflaeche(QStringLiteral("But_Pause"))->setEnabled(maske->KannSpeichern());
    } else {
        navigationAktualisieren();
    }
    if (DataSet && DataSet->Active() && AktuelleMaske) {
        const auto zustand = DataSet->State();
        // Browsing or any other state locks the fields; only a record being changed or inserted
        // opens them.
        const bool bearbeitbar = zustand == db::DataSetState::Edit || zustand == db::DataSetState::Insert;
        AktuelleMaske->BearbeitbarSetzen(bearbeitbar);
        if (bearbeitbar)
            AktuelleMaske->DS.SetAutoEdit(true);
    }
}

// Lets the current handler finish before the buttons are set. Screen and data set are read when
// the timer fires, so one closed in the meantime is not touched, and the call lapses if the window
// is destroyed first.
void TFo_Tarvex::SchaltflaechenSpaeterAktualisieren()
{
    QTimer::singleShot(0, this, [this] { SchaltflaechenAktualisieren(AktuelleMaske ? AktuelleMaske->DS.dataSet() : nullptr); });
}

void TFo_Tarvex::navigationAktualisieren()
{
    for (const Navigation& zeile : std::as_const(m_navigation))
        Schaltflaeche(zeile.Schaltflaeche)->setEnabled(m_masken.contains(zeile.Klasse));
    // The loop has just enabled the button if its screen exists; this narrows it to the case that
    // deviations are open. The database is asked only when the screen is available at all.
    QAction* abweichung = Schaltflaeche(QStringLiteral("But_Abweichung"));
    if (abweichung->isEnabled())
        abweichung->setEnabled(AbweichungenOffen(m_dm.AUDaten, Clock::heute()));
}

void TFo_Tarvex::StatuszeileSetzen(const QString& Schluessel)
{
    // The start page's key, in any letter case, shows the program title and version; other keys
    // are looked up as code texts.
    if (Schluessel.compare(QLatin1String("Startmaske"), Qt::CaseInsensitive) != 0) {
        StatusBar1->setText(m_dm.CodeTextLesen(QStringLiteral("STATUSZEILE"), Schluessel));
        return;
    }
    const std::optional<QString> zeile =
        VersionsdateiErsteZeile(m_dm.Programm.Programmverzeichnis + QStringLiteral("Daten/version.dat"));
    // A missing file or an empty first line clears the status bar and leaves InstallierteVersion
    // at its previous value.
    if (!zeile || zeile->isEmpty()) {
        StatusBar1->clear();
        return;
    }
    QString& installiert = m_dm.Programm.InstallierteVersion;
    // Stored as read; only the display below trims it. Title and version are joined without a
    // separator added here.
    installiert = *zeile;
    StatusBar1->setText(AnwendungsTitel.toString() + installiert.trimmed());
}

// The label names the view the next click leads to, so it reads "Formular" while the list is
// showing.
void TFo_Tarvex::But_TabelleClick()
{
    if (!AktuelleMaske)
        return;
    QAction* tabelle = Schaltflaeche(QStringLiteral("But_Tabelle"));
    if (AktuelleMaske->ListeAktiv()) {
        AktuelleMaske->dxPageControl1->setCurrentWidget(AktuelleMaske->Tab_Bearbeiten);
        tabelle->setText(QStringLiteral("Tabelle"));
    } else {
        AktuelleMaske->dxPageControl1->setCurrentWidget(AktuelleMaske->Tab_Liste);
        tabelle->setText(QStringLiteral("Formular"));
    }
}

void TFo_Tarvex::TabelleHinweisSetzen(const QString& Hinweis)
{
    QAction* tabelle = Schaltflaeche(QStringLiteral("But_Tabelle"));
    // The shortcut is appended here, so Hinweis has to come without it: with F2 set, " (F2)" is
    // added.
    tabelle->setToolTip(hinweisMitTaste(Hinweis, tabelle->shortcut()));
}

// Both values are worked out on each call, so a report reading just one field through Variablen
// also pays for determining the AU number.
QVariantMap TFo_Tarvex::GlobaleVariablen() const
{
    return {{QStringLiteral("AUNummer"), m_dm.AUNummerErmitteln(true)},
            {QStringLiteral("Nummernlaenge"), TDM::KfzSiegelNummernLaenge()}};
}

void TFo_Tarvex::DatensicherungSetzen(std::function<void()> Sicherung)
{
    m_sicherung = std::move(Sicherung);
    // Passing an empty function disables the button again and also stops the offer at closing.
    Schaltflaeche(QStringLiteral("But_Sichern"))->setEnabled(bool(m_sicherung));
}

// Returns null for a name that is not registered; bestandsschaltflaechenSetzen relies on that to
// skip buttons.
QAction* TFo_Tarvex::Schaltflaeche(const QString& Name) const
{
    return m_schaltflaechen.value(Name);
}

QToolBar* TFo_Tarvex::SichtbareToolbar() const
{
    for (QToolBar* toolbar : m_toolbars) {
        // isHidden reflects only the toolbar's own setting, so the right one is found even while
        // the window itself is not on screen; isVisible would fail then.
        if (!toolbar->isHidden())
            return toolbar;
    }
    return nullptr;
}

QString TFo_Tarvex::Statuszeile() const
{
    return StatusBar1->text();
}

// Compares by object name, so an unknown name hides all toolbars.
void TFo_Tarvex::toolbarZeigen(const QString& Name)
{
    for (QToolBar* toolbar : m_toolbars)
        toolbar->setVisible(toolbar->objectName() == Name);
}

bool TFo_Tarvex::ausloesen(const QString& Name)
{
    QAction* aktion = Schaltflaeche(Name);
    QToolBar* toolbar = SichtbareToolbar();
    // The keys handled in code bypass Qt's shortcut system, so its limit to the visible toolbar
    // has to be checked here. Name must be registered, as the action is used unchecked.
    if (!aktion->isEnabled() || !toolbar || !toolbar->actions().contains(aktion))
        return false;
    aktion->trigger();
    return true;
}

// Returning true consumes the key; false passes it on to the focused widget. Modifiers must match
// exactly, so Ctrl+Shift+Delete does not delete a record.
bool TFo_Tarvex::tasteVerarbeiten(int taste, Qt::KeyboardModifiers modifikatoren)
{
    const bool strg = modifikatoren == Qt::ControlModifier;
    const bool ohne = modifikatoren == Qt::NoModifier;
    if (taste == Qt::Key_Escape && ohne) {
        // While a record is being edited, Escape goes to the focused widget and does not close the
        // screen.
        if (!AktuelleMaske || AktuelleMaske->Bearbeitet())
            return false;
        AktuelleMaske->Schliessen();
        return true;
    }
    if (strg && taste == Qt::Key_Delete)
        return ausloesen(QStringLiteral("But_Loeschen"));
    if (strg && taste == Qt::Key_Insert)
        return ausloesen(QStringLiteral("But_Neu"));
    if (strg && taste == Qt::Key_F4)
        return ausloesen(QStringLiteral("But_Schliessen"));
    if (ohne && (taste == Qt::Key_PageDown || taste == Qt::Key_PageUp)) {
        // In list view the page keys are left to the list for scrolling.
        if (AktuelleMaske && AktuelleMaske->ListeAktiv())
            return false;
        // The result is ignored on purpose of the return below: the page keys are consumed even if
        // the button is disabled or not on the toolbar.
        ausloesen(taste == Qt::Key_PageDown ? QStringLiteral("But_Vorwaerts") : QStringLiteral("But_Zurueck"));
        return true;
    }
    return false;
}

bool TFo_Tarvex::eventFilter(QObject* watched, QEvent* event)
{
    // The filter sees events of the whole application. Comparing the top-level window keeps keys
    // typed in dialogs and other windows out, and the widget check comes first because the cast
    // depends on it.
    if (event->type() == QEvent::KeyPress && watched->isWidgetType()
        && static_cast<QWidget*>(watched)->window() == this) {
        auto* taste = static_cast<QKeyEvent*>(event);
        // Keypad keys carry an extra modifier; without masking it, Page Down on the number pad
        // would fail the exact comparison.
        if (tasteVerarbeiten(taste->key(), taste->modifiers() & ~Qt::KeypadModifier))
            return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

// Without a menu, a right click offers no way to hide toolbars, which toolbarZeigen alone
// controls.
QMenu* TFo_Tarvex::createPopupMenu()
{
    return nullptr;
}

// The order matters: the screen closes first and can refuse, which keeps the program open before
// anything else has happened. Then the backup may be offered, and only after it the Markierung, if
// there is one, is signed off.
void TFo_Tarvex::closeEvent(QCloseEvent* event)
{
    if (AktuelleMaske && !AktuelleMaske->Schliessen()) {
        event->ignore();
        return;
    }
    Programmkontext& programm = m_dm.Programm;
    // Tested first, so that without a backup function the question of whether one is due is not
    // even asked.
    if (m_sicherung
        && SicherungBeimBeendenAnbieten(programm.SicherungBeiProgrammEnde,
                                        programm.Programmverzeichnis + TarvexIniName.toString(), Clock::heute()))
        SicherungAnbieten();
    if (m_dm.Markierung)
        m_dm.Markierung->Abmelden();
    event->accept();
}

void TFo_Tarvex::SicherungAnbieten()
{
    // A backup started here reports a failed path as "Datensicherung fehlgeschlagen".
    m_dm.Programm.SicherungBeimBeenden = true;
    // Resets the flag however the function is left, including a backup that throws, so that a
    // later backup does not count as one made at closing.
    const auto zuruecksetzen = qScopeGuard([this] { m_dm.Programm.SicherungBeimBeenden = false; });
    if (MeldungAnzeigen(TDM::LetzteSicherungText() + QStringLiteral("\r\nSoll eine Datensicherung ausgeführt werden?"),
                        MeldungsArt::Warnung, ::Schaltflaeche::JaNein)
        == ui::Button::Ja)
        m_sicherung();
}
