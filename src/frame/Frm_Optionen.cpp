/*
 * Builds the options form and moves its values between the widgets and the ini file. Loading is
 * deferred: FormShow and some check boxes set bits in m_ladeTag, and a zero-interval timer runs
 * ApplicationEvents1Idle, which reads the settings and passes them to werteAnzeigen. Aendern
 * unlocks the two panels. From there speichern checks the input, collects it with werteLesen,
 * writes it and locks the panels again, while abbrechen locks them and requests a reload. The
 * enabled state of Panel4 serves as the edit flag, and m_laden tells the signal handlers that a
 * change comes from loading and not from the user.
 */
#include "frame/Frm_Optionen.h"

#include "common/IniDateien.h"
#include "common/Programmkontext.h"
#include "frame/Ausnahmebehandlung.h"
#include "frame/Data.h"
#include "frame/Programmstart.h"
#include "platform/core/Meldungen.h"
#include "platform/ini/IniFile.h"
#include "platform/ui/RowOrColumnLayout.h"
#include "platform/ui/SpinBox.h"
#include "platform/ui/VerzeichnisAuswaehlen.h"
#include "platform/ui/Window.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QShortcut>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// Creates a child widget or timer that Qt deletes together with its parent. The object name
// matters beyond styling: siegelnummernSetzen looks widgets up by it.
template<typename T>
T* teil(const char* name, QWidget* parent)
{
    auto* w = new T(parent);
    w->setObjectName(QLatin1String(name));
    return w;
}

QCheckBox* box(const char* name, const QString& text, QWidget* parent)
{
    auto* b = teil<QCheckBox>(name, parent);
    b->setText(text);
    return b;
}

QRadioButton* radio(const char* name, const QString& text, QWidget* parent)
{
    auto* r = teil<QRadioButton>(name, parent);
    r->setText(text);
    return r;
}

// Creates a whole-number field limited to minimum..maximum, both included. Values set from code
// are clamped to that range as well, so a range that is too tight would silently change a stored
// setting on the next save.
QSpinBox* zahl(const char* name, int minimum, int maximum, QWidget* parent)
{
    auto* s = teil<ui::SpinBox>(name, parent);
    s->setRange(minimum, maximum);
    // The stock thresholds start at -1, no warning for that stock.
    if (minimum == -1)
        s->setBelowMinimumMessage(SchwellenFehler.toString());
    // Sized for the longest text in use, a sign and five digits, plus 40 pixels beyond the text,
    // so that fields with small ranges such as 0 to 100 get the same minimum width.
    s->setMinimumWidth(s->fontMetrics().horizontalAdvance(QStringLiteral("-99999")) + 40);
    return s;
}

QLabel* label(const char* name, const QString& text, QWidget* parent)
{
    auto* l = teil<QLabel>(name, parent);
    l->setText(text);
    return l;
}

// Upper limit of the stock fields. Its five digits are what the minimum width in zahl is measured
// for.
constexpr int Groesste = 99999;

} // namespace

// Creates the widgets, lays them out and connects them; no settings are read here. The pages and
// panels in the initializer list are parents of one another, and C++ initializes members in the
// order the class declares them, so cxPageControl1, the two tab sheets and the panels must be
// declared in that order.
TFo_Optionen::TFo_Optionen(db::Database& AUDaten, Programmkontext& Programm, QWidget* parent)
    : TFo_BasisAU(parent)
    , cxPageControl1(teil<QTabWidget>("cxPageControl1", Panel_Hintergrund))
    , cxTabSheet1(teil<QWidget>("cxTabSheet1", cxPageControl1))
    , Tab_DatensicherungInternet(teil<QWidget>("Tab_DatensicherungInternet", cxPageControl1))
    , Panel4(teil<QWidget>("Panel4", cxTabSheet1))
    , Panel5(teil<QWidget>("Panel5", Tab_DatensicherungInternet))
    , StatusTimer(teil<QTimer>("StatusTimer", this))
    , ApplicationEvents1(teil<QTimer>("ApplicationEvents1", this))
    , m_AUDaten(AUDaten)
    , m_programm(Programm)
{
    setObjectName(QStringLiteral("Fo_Optionen"));
    setHilfekontext(400);
    Panel2->setText(QStringLiteral("Optionen "));
    Panel1->setText(QStringLiteral("Optionen"));
    // The pages can be turned while the options are read-only; their contents are disabled then.
    Panel_Hintergrund->setEnabled(true);

    // "Siegel & Plaketten"
    auto* bestand = new QGroupBox(QStringLiteral("Mindestbestand für die Wiedervorlageliste"), Panel4);
    dxCurrencyEdit2 = zahl("dxCurrencyEdit2", -1, Groesste, bestand);
    dxSpinEdit1 = zahl("dxSpinEdit1", 0, Groesste, bestand);
    SE_Dokumentklebesiegelbestand = zahl("SE_Dokumentklebesiegelbestand", -1, Groesste, bestand);
    SE_Gruen = zahl("SE_Gruen", -1, Groesste, bestand);
    SE_Gelb = zahl("SE_Gelb", -1, Groesste, bestand);
    SE_Rot = zahl("SE_Rot", -1, Groesste, bestand);
    auto* bestandLayout = new QGridLayout(bestand);
    // One entry per row of the stock grid. The loop below tells the rows apart by their field
    // pointer, so the spin boxes must exist before this table is built.
    const struct
    {
        const char* name;
        const char* text;
        QSpinBox* feld;
    } zeilen[] = {
        {"La_Plakettenbestand", "Plaketten eines Plakettenjahres", dxCurrencyEdit2},
        {"La_Siegelbestand", "Nachweis-Siegel eines Jahres", dxSpinEdit1},
        {"La_Klebesiegelbestand", "Kfz-Klebesiegel", SE_Dokumentklebesiegelbestand},
        {"La_Gruen", "Feinstaubplaketten grün", SE_Gruen},
        {"La_Gelb", "Feinstaubplaketten gelb", SE_Gelb},
        {"La_Rot", "Feinstaubplaketten rot", SE_Rot},
    };
    for (int i = 0; i < int(std::size(zeilen)); ++i) {
        QLabel* text = label(zeilen[i].name, QString::fromUtf8(zeilen[i].text), bestand);
        // The unit label takes its object name from the row, for example La_Gruen gives
        // La_GruenStueck. The temporary byte array lives until the end of the statement, and the
        // name has been copied by then.
        QLabel* stueck = label((QByteArray(zeilen[i].name) + "Stueck").constData(), QStringLiteral("Stück"), bestand);
        bestandLayout->addWidget(text, i, 0);
        bestandLayout->addWidget(zeilen[i].feld, i, 1);
        bestandLayout->addWidget(stueck, i, 2);
        // The three widgets of a row are shown and hidden together. The dxCurrencyEdit2 row is
        // hidden here and not shown again in this class, the dxSpinEdit1 row stays visible, the
        // seal row follows CB_Dokumentensiegel, and the green, yellow and red rows end up as nine
        // widgets in m_feinstaubFelder.
        const QList<QWidget*> zeile{text, zeilen[i].feld, stueck};
        if (zeilen[i].feld == dxCurrencyEdit2)
            for (QWidget* w : zeile)
                w->hide();
        else if (zeilen[i].feld == SE_Dokumentklebesiegelbestand)
            m_siegelbestandFelder = zeile;
        else if (zeilen[i].feld != dxSpinEdit1)
            m_feinstaubFelder << zeile;
    }
    bestandLayout->setColumnStretch(3, 1);

    auto* typen = new QGroupBox(QStringLiteral("verwaltete Fahrzeugtypen"), Panel4);
    CB_Kraftraeder = box("CB_Kraftraeder", QStringLiteral("Prüfnachweise Krafträder verwalten"), typen);
    CB_DieselKlein = box("CB_DieselKlein",
                         QStringLiteral("Prüfnachweise Kraftfahrzeuge Diesel bis 3,5 t. zul.ges.Gew. verwalten"), typen);
    CB_Otto = box("CB_Otto", QStringLiteral("Prüfnachweise Kraftfahrzeuge Otto verwalten"), typen);
    CB_DieselGross = box("CB_DieselGross",
                         QStringLiteral("Prüfnachweise Kraftfahrzeuge Diesel über 3,5 t. zul.ges.Gew. verwalten"), typen);
    auto* typenLayout = new QVBoxLayout(typen);
    for (QCheckBox* b : {CB_Kraftraeder, CB_DieselKlein, CB_Otto, CB_DieselGross})
        typenLayout->addWidget(b);

    auto* zusaetzlich = new QGroupBox(QStringLiteral("zusätzliche Siegel und Plaketten"), Panel4);
    CB_Dokumentensiegel = box("CB_Dokumentensiegel", QStringLiteral("Kfz-Klebesiegel verwalten."), zusaetzlich);
    CB_Siegelnummern = box("CB_Siegelnummern", QStringLiteral("Siegel-Nummern der Kfz-Klebesiegel verwalten."), zusaetzlich);
    QLabel* reihenfolge = label("La_Reihenfolge", QStringLiteral("Siegel-Nummern beginnen auf der Rolle mit"), zusaetzlich);
    CK_KleinsteNummer = box("CK_KleinsteNummer", QStringLiteral("kleinster Nummer zuerst"), zusaetzlich);
    CK_GroessteNummer = box("CK_GroessteNummer", QStringLiteral("größter Nummer zuerst"), zusaetzlich);
    QLabel* laenge = label("La_Nummernlaenge", QStringLiteral("Länge des Zahlenteils der Siegel-Nummer:"), zusaetzlich);
    // The range is symmetrical because the field is hidden below and merely carries the stored
    // length through load and save. Its minimum is not -1, so zahl adds no threshold message.
    SE_Nummernlaenge = zahl("SE_Nummernlaenge", -Groesste, Groesste, zusaetzlich);
    QLabel* stellen = label("La_Stellen", QStringLiteral("Stellen."), zusaetzlich);
    for (QWidget* w : {static_cast<QWidget*>(laenge), static_cast<QWidget*>(SE_Nummernlaenge), static_cast<QWidget*>(stellen)})
        w->hide();
    CB_FeinstabplakkettenVerwalten = box("CB_FeinstabplakkettenVerwalten", QStringLiteral("Feinstaubplaketten verwalten"),
                                         zusaetzlich);
    CB_KlebesiegelFuerAU = box("CB_KlebesiegelFuerAU",
                               QStringLiteral("Kfz-Klebesiegel auch für AU-Bescheinigung verwalten."), zusaetzlich);
    // Hidden, yet still in use: the CB_Dokumentensiegel handler changes it, and werteLesen saves
    // its state.
    CB_KlebesiegelFuerAU->hide();
    CB_PruefplakettenVerwalten = box("CB_PruefplakettenVerwalten", QStringLiteral("Prüfplaketten verwalten"), zusaetzlich);
    // Column 0 is a 20 pixel indent. The main check boxes span columns 0 to 2, while the settings
    // that depend on CB_Siegelnummern start in column 1.
    auto* zusaetzlichLayout = new QGridLayout(zusaetzlich);
    zusaetzlichLayout->setColumnMinimumWidth(0, 20);
    zusaetzlichLayout->addWidget(CB_Dokumentensiegel, 0, 0, 1, 3);
    zusaetzlichLayout->addWidget(CB_Siegelnummern, 1, 0, 1, 3);
    zusaetzlichLayout->addWidget(reihenfolge, 2, 1);
    zusaetzlichLayout->addWidget(CK_KleinsteNummer, 2, 2);
    zusaetzlichLayout->addWidget(CK_GroessteNummer, 3, 2);
    auto* laengeZeile = new QHBoxLayout;
    laengeZeile->addWidget(laenge);
    laengeZeile->addWidget(SE_Nummernlaenge);
    laengeZeile->addWidget(stellen);
    laengeZeile->addStretch(1);
    zusaetzlichLayout->addLayout(laengeZeile, 4, 1, 1, 2);
    zusaetzlichLayout->addWidget(CB_FeinstabplakkettenVerwalten, 5, 0, 1, 3);
    zusaetzlichLayout->addWidget(CB_KlebesiegelFuerAU, 6, 0, 1, 3);
    zusaetzlichLayout->addWidget(CB_PruefplakettenVerwalten, 7, 0, 1, 3);
    zusaetzlichLayout->setColumnStretch(3, 1);

    // The minimum stock and the vehicle types side by side, or one below the other on a screen too narrow.
    auto* oben = new ui::RowOrColumnLayout;
    oben->addWidget(bestand);
    oben->addWidget(typen, 1);
    auto* seite1 = new QVBoxLayout(Panel4);
    seite1->addLayout(oben);
    seite1->addWidget(zusaetzlich);
    seite1->addStretch(1);

    // "Datensicherung & Internet"
    auto* sicherung = new QGroupBox(QStringLiteral("Datensicherung"), Panel5);
    dxButtonEdit1 = teil<QLineEdit>("dxButtonEdit1", sicherung);
    // The folder icon sits inside the line edit at its right end. Its triggered signal is
    // connected further down.
    QAction* ordnerWaehlen = dxButtonEdit1->addAction(style()->standardIcon(QStyle::SP_DirOpenIcon), QLineEdit::TrailingPosition);
    ordnerWaehlen->setObjectName(QStringLiteral("dxButtonEdit1Button"));
    ordnerWaehlen->setToolTip(QStringLiteral("Verzeichnis auswählen"));
    dxCurrencyEdit1 = zahl("dxCurrencyEdit1", 0, 100, sicherung);
    // This text is a placeholder until werteAnzeigen replaces it on the first load.
    Label9 = label("Label9", QStringLiteral("Die letzte Sicherung wurde vor [XX] Tagen erstellt."), sicherung);
    dxCheckEdit1 = box("dxCheckEdit1", QStringLiteral("Name der Datensicherungsdatei mit Tagesdatum."), sicherung);
    dxCheckEdit2 = box("dxCheckEdit2", QStringLiteral("Dokumente aus Prüfgeräte/Ausrüstung mitsichern"), sicherung);
    // The two radio buttons exclude each other because they share a parent. The same holds for
    // cxRadioButton1 and cxRadioButton2 in the internet group, so checking one of a pair unchecks
    // the other.
    RB_Wiedervorlage = radio("RB_Wiedervorlage", QStringLiteral("Erinnerung in der Wiedervorlageliste"), sicherung);
    RB_Verlassen = radio("RB_Verlassen", QStringLiteral("beim Verlassen des Programms erstellen"), sicherung);
    auto* sicherungLayout = new QGridLayout(sicherung);
    sicherungLayout->addWidget(label("La_Pfad", QStringLiteral("Datensicherung nach Pfad:"), sicherung), 0, 0);
    sicherungLayout->addWidget(dxButtonEdit1, 0, 1, 1, 2);
    sicherungLayout->addWidget(label("La_Zeitintervall", QStringLiteral("Zeitintervall:"), sicherung), 1, 0);
    auto* intervall = new QHBoxLayout;
    intervall->addWidget(dxCurrencyEdit1);
    intervall->addWidget(label("La_Tage", QStringLiteral("Tag(e) nach der letzten Sicherung."), sicherung));
    intervall->addStretch(1);
    sicherungLayout->addLayout(intervall, 1, 1, 1, 2);
    sicherungLayout->addWidget(Label9, 2, 1, 1, 2);
    sicherungLayout->addWidget(dxCheckEdit1, 3, 1, 1, 2);
    sicherungLayout->addWidget(dxCheckEdit2, 4, 1, 1, 2);
    sicherungLayout->addWidget(RB_Wiedervorlage, 5, 1, 1, 2);
    sicherungLayout->addWidget(RB_Verlassen, 6, 1, 1, 2);
    sicherungLayout->setColumnStretch(2, 1);

    auto* internet = new QGroupBox(QStringLiteral("Internetverbindung"), Panel5);
    cxRadioButton1 = radio("cxRadioButton1", QStringLiteral("direkte Internetverbindung"), internet);
    cxRadioButton2 = radio("cxRadioButton2", QStringLiteral("Internetverbindung über einen Proxyserver"), internet);
    cxGroupBox4 = teil<QGroupBox>("cxGroupBox4", internet);
    ED_Adresse = teil<QLineEdit>("ED_Adresse", cxGroupBox4);
    SE_Port = zahl("SE_Port", 0, 65535, cxGroupBox4);
    ED_User = teil<QLineEdit>("ED_User", cxGroupBox4);
    ED_Passwort = teil<QLineEdit>("ED_Passwort", cxGroupBox4);
    ED_Passwort->setEchoMode(QLineEdit::Password);
    cxComboBox1 = teil<QComboBox>("cxComboBox1", cxGroupBox4);
    // The visible text is also the value that is saved and looked up again, so changing an entry
    // changes what werteAnzeigen can find in existing settings.
    for (QStringView art : ProxyAuthentifizierungen)
        cxComboBox1->addItem(art.toString());
    auto* proxyLayout = new QGridLayout(cxGroupBox4);
    proxyLayout->addWidget(label("La_Adresse", QStringLiteral("Adresse:"), cxGroupBox4), 0, 0);
    proxyLayout->addWidget(ED_Adresse, 0, 1);
    proxyLayout->addWidget(label("La_Port", QStringLiteral("Port:"), cxGroupBox4), 0, 2);
    proxyLayout->addWidget(SE_Port, 0, 3);
    proxyLayout->addWidget(label("La_User", QStringLiteral("Benutzer:"), cxGroupBox4), 1, 0);
    proxyLayout->addWidget(ED_User, 1, 1);
    proxyLayout->addWidget(label("La_Passwort", QStringLiteral("Passwort:"), cxGroupBox4), 1, 2);
    proxyLayout->addWidget(ED_Passwort, 1, 3);
    proxyLayout->addWidget(label("La_Authentifizierung", QStringLiteral("Authentifizierung:"), cxGroupBox4), 2, 0);
    proxyLayout->addWidget(cxComboBox1, 2, 1);
    proxyLayout->setColumnStretch(1, 1);
    cxButton1 = teil<QPushButton>("cxButton1", internet);
    cxButton1->setText(QStringLiteral("Verbindung Testen"));
    // Inside a dialog, Enter in a text field would otherwise trigger this button and start a
    // connection test.
    cxButton1->setAutoDefault(false);
    // The button and the status label appear in Aendern and disappear again on saving or
    // cancelling.
    cxButton1->hide();
    La_Status = label("La_Status", QString(), internet);
    La_Status->hide();
    auto* test = new QHBoxLayout;
    test->addWidget(cxButton1);
    test->addWidget(La_Status, 1);
    auto* internetLayout = new QVBoxLayout(internet);
    internetLayout->addWidget(cxRadioButton1);
    internetLayout->addWidget(cxRadioButton2);
    internetLayout->addWidget(cxGroupBox4);
    internetLayout->addLayout(test);

    auto* update = new QGroupBox(QStringLiteral("Onlineupdate"), Panel5);
    CB_Onlineupdate = teil<QComboBox>("CB_Onlineupdate", update);
    // The position in this list counts, not the text: werteLesen uses the current index to pick
    // the number of days from UpdatePruefAuswahlTage, so both arrays must keep the same order.
    for (QStringView text : UpdatePruefAuswahl)
        CB_Onlineupdate->addItem(text.toString());
    auto* updateLayout = new QHBoxLayout(update);
    updateLayout->addWidget(label("La_Onlineupdate", QStringLiteral("automatisch auf neuere Versionen prüfen "), update));
    updateLayout->addWidget(CB_Onlineupdate);
    updateLayout->addStretch(1);

    auto* seite2 = new QVBoxLayout(Panel5);
    seite2->addWidget(sicherung);
    seite2->addWidget(internet);
    seite2->addWidget(update);
    seite2->addStretch(1);

    // The panel sits one level below the tab page, so its contents can be disabled while the page
    // itself and the tab bar stay usable.
    for (auto [seite, panel] : {std::pair{cxTabSheet1, Panel4}, std::pair{Tab_DatensicherungInternet, Panel5}}) {
        auto* l = new QVBoxLayout(seite);
        l->addWidget(panel);
    }
    // A single & would mark a keyboard shortcut in a tab title; the doubled one is displayed as
    // one &.
    cxPageControl1->addTab(cxTabSheet1, QStringLiteral("Siegel && Plaketten"));
    cxPageControl1->addTab(Tab_DatensicherungInternet, QStringLiteral("Datensicherung && Internet"));
    auto* hintergrund = new QVBoxLayout(Panel_Hintergrund);
    hintergrund->setContentsMargins(0, 0, 0, 0);
    hintergrund->addWidget(cxPageControl1);

    // Single shot with interval 0 means one call once control is back in the event loop. Several
    // requests made before that are merged into one pass.
    ApplicationEvents1->setSingleShot(true);
    ApplicationEvents1->setInterval(0);
    StatusTimer->setInterval(500);

    connect(ApplicationEvents1, &QTimer::timeout, this, &TFo_Optionen::ApplicationEvents1Idle);
    // Adds one dot every 500 ms and stops after the fifth, about 2.5 seconds into the test. The
    // text then stays at "Teste Verbindung ....." until the result arrives.
    connect(StatusTimer, &QTimer::timeout, this, [this] {
        La_Status->setText(La_Status->text() + u'.');
        if (++m_statusTicks >= 5)
            StatusTimer->stop();
    });
    // The chosen directory comes back through pfad, which starts out as the current text. The
    // field stays as it is if the selection returns false.
    connect(ordnerWaehlen, &QAction::triggered, this, [this] {
        QString pfad = dxButtonEdit1->text();
        if (VerzeichnisAuswaehlen(QStringLiteral("Verzeichnis auswählen"), QString(), pfad))
            dxButtonEdit1->setText(pfad);
    });
    // The visibility of the stock row has to follow during loading too, so it is set before the
    // m_laden test. The question and the dependent check box are for user changes.
    connect(CB_Dokumentensiegel, &QCheckBox::toggled, this, [this](bool an) {
        SiegelbestandFeldSetzen();
        if (m_laden)
            return;
        if (an) {
            CB_KlebesiegelFuerAU->setEnabled(true);
        } else if (!KfzSiegelAbschaltenPruefen(CB_FeinstabplakkettenVerwalten->isChecked())) {
            // Switching off was refused. This call enters the handler again with an == true, which
            // shows the stock row again and enables CB_KlebesiegelFuerAU.
            CB_Dokumentensiegel->setChecked(true);
        } else {
            CB_KlebesiegelFuerAU->setChecked(false);
            CB_KlebesiegelFuerAU->setEnabled(false);
        }
    });
    // While CB_FeinstabplakkettenVerwalten is checked, a user change to either box also checks
    // CB_Dokumentensiegel. The threshold fields are refreshed through the timer, and this happens
    // during loading as well.
    for (QCheckBox* b : {CB_FeinstabplakkettenVerwalten, CB_PruefplakettenVerwalten}) {
        connect(b, &QCheckBox::toggled, this, [this] {
            if (!m_laden && CB_FeinstabplakkettenVerwalten->isChecked())
                CB_Dokumentensiegel->setChecked(true);
            ladenAnfordern(1);
        });
    }
    connect(CB_Siegelnummern, &QCheckBox::toggled, this, &TFo_Optionen::siegelnummernSetzen);
    // The two order boxes behave like a pair of radio buttons. Checking this one unchecks the
    // other, whose handler then sets this one to the state it already has; that emits no signal,
    // so the exchange ends there.
    connect(CK_KleinsteNummer, &QCheckBox::toggled, this, [this](bool an) {
        if (!m_laden)
            CK_GroessteNummer->setChecked(!an);
    });
    connect(CK_GroessteNummer, &QCheckBox::toggled, this, [this](bool an) {
        if (!m_laden)
            CK_KleinsteNummer->setChecked(!an);
    });
    const std::pair<QCheckBox*, Fahrzeugtypgruppe> typboxen[] = {{CB_Kraftraeder, Fahrzeugtypgruppe::Krad},
                                                                  {CB_Otto, Fahrzeugtypgruppe::Otto},
                                                                  {CB_DieselKlein, Fahrzeugtypgruppe::DieselBis35},
                                                                  {CB_DieselGross, Fahrzeugtypgruppe::DieselUeber35}};
    // The signal is clicked and not toggled, so neither werteAnzeigen nor the setChecked call
    // inside fahrzeugtypGeklickt triggers the check. The lambda holds copies of the pointer and
    // the group because the array is gone after the constructor.
    for (const auto& [typbox, gruppe] : typboxen)
        connect(typbox, &QCheckBox::clicked, this, [this, b = typbox, g = gruppe] { fahrzeugtypGeklickt(b, g); });
    // One button of the pair is enough, since its state flips whenever the choice changes.
    connect(cxRadioButton1, &QRadioButton::toggled, this, &TFo_Optionen::proxyWahlGeaendert);
    connect(cxButton1, &QPushButton::clicked, this, &TFo_Optionen::cxButton1Click);

    // Ctrl+R is the main window's restore button.
    auto* ruecksicherung = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_F3), this);
    connect(ruecksicherung, &QShortcut::activated, this, &TFo_Optionen::Ruecksicherung);
}

// Starts on the first page in read-only mode. The values are not there yet when this returns;
// FormShow merely queues the load.
void TFo_Optionen::FormCreate()
{
    TFo_BasisAU::FormCreate();
    cxPageControl1->setCurrentIndex(0);
    La_Status->clear();
    OptionenBearbeitbarSetzen(false);
    FormShow();
}

// Bit 2 requests the full load, bit 1 the dust badge thresholds. Bit 1 is requested explicitly
// because the check boxes emit toggled only when their state changes, and the visibility of those
// rows is set nowhere but in that second step.
void TFo_Optionen::FormShow()
{
    ladenAnfordern(2 | 1);
}

// Adds the bits to requests still waiting and restarts the timer, so repeated calls before the
// next pass cost nothing extra.
void TFo_Optionen::ladenAnfordern(int bits)
{
    m_ladeTag |= bits;
    ApplicationEvents1->start();
}

// Handles one step per pass, the full load first. After FormShow m_ladeTag is 3: the first pass
// clears bit 2 and loads, leaving 1, and restarts the timer; the second pass finds 1, sets it to 0
// and updates the threshold rows.
void TFo_Optionen::ApplicationEvents1Idle()
{
    if (m_ladeTag & 2) {
        // Cleared before loading, so a request that comes in while the values are being shown is
        // kept for the next pass.
        m_ladeTag &= ~2;
        // Must come before OptionswerteLesen, which is handed the result of Einstellungen().
        EinstellungenLaden(m_programm.Programmverzeichnis);
        const Optionswerte werte = OptionswerteLesen(
            Einstellungen(), ini::IniFile(m_programm.Programmverzeichnis + TarvexIniName.toString()));
        // The program context holds its own copy of this choice; speichern updates it in the same
        // way.
        m_programm.SicherungBeiProgrammEnde = werte.SicherungBeiProgrammEnde;
        werteAnzeigen(werte);
    } else if (m_ladeTag == 1) {
        m_ladeTag = 0;
        feinstaubSchwellenAnzeigen();
    }
    // What the load showed or hid on the page not in view changes the size of the pages all the same (a
    // hidden page's layout waits to be shown): the screen has the same size whichever page was shown last.
    for (int i = 0; i < cxPageControl1->count(); ++i)
        ui::layOutHidden(*cxPageControl1->widget(i));
    cxPageControl1->updateGeometry();
    if (m_ladeTag != 0)
        ApplicationEvents1->start();
}

// Fills the widgets from one set of values. While m_laden is set, the handlers neither ask
// questions nor change other boxes, so the stored combination appears as it is, even if a user
// could not click it together.
void TFo_Optionen::werteAnzeigen(const Optionswerte& w)
{
    m_laden = true;
    dxButtonEdit1->setText(w.Einstellungen.SicherungPfad);
    dxCurrencyEdit1->setValue(w.Einstellungen.SicherungTage);
    dxCheckEdit1->setChecked(w.Einstellungen.SicherungMitDatum);
    dxCheckEdit2->setChecked(w.Einstellungen.SicherungDokumente);
    dxCurrencyEdit2->setValue(w.Einstellungen.WarnungPlakettenbestand);
    dxSpinEdit1->setValue(w.Einstellungen.WarnungSiegelbestand);
    CB_Kraftraeder->setChecked(w.Einstellungen.FahrzeugtypKrad);
    CB_Otto->setChecked(w.Einstellungen.FahrzeugtypOtto);
    CB_DieselKlein->setChecked(w.Einstellungen.FahrzeugtypDieselBis35);
    CB_DieselGross->setChecked(w.Einstellungen.FahrzeugtypDieselUeber35);
    CB_PruefplakettenVerwalten->setChecked(w.Einstellungen.PruefplakettenVerwalten);
    CB_FeinstabplakkettenVerwalten->setChecked(w.Einstellungen.FeinstaubplakettenVerwalten);
    CB_Dokumentensiegel->setChecked(w.Einstellungen.KfzSiegelVerwalten);
    CB_Siegelnummern->setChecked(w.Einstellungen.KfzSiegelNummernVerwalten);
    // Any text other than these two leaves both boxes unchecked. Saving in that state writes
    // "maxzumin", because werteLesen looks at CK_KleinsteNummer alone.
    CK_KleinsteNummer->setChecked(w.Einstellungen.KfzSiegelNummernReihenfolge == QLatin1String("minzumax"));
    CK_GroessteNummer->setChecked(w.Einstellungen.KfzSiegelNummernReihenfolge == QLatin1String("maxzumin"));
    SE_Dokumentklebesiegelbestand->setValue(w.Einstellungen.WarnungLandessiegelbestand);
    SE_Nummernlaenge->setValue(w.Einstellungen.KfzSiegelNummernLaenge);
    CB_KlebesiegelFuerAU->setChecked(w.Einstellungen.KfzSiegelFuerAU);
    SE_Gruen->setValue(w.Einstellungen.WarnungFeinstaubplakettenGruen);
    SE_Gelb->setValue(w.Einstellungen.WarnungFeinstaubplakettenGelb);
    SE_Rot->setValue(w.Einstellungen.WarnungFeinstaubplakettenRot);
    (w.SicherungBeiProgrammEnde ? RB_Verlassen : RB_Wiedervorlage)->setChecked(true);
    (w.ProxyVerwenden ? cxRadioButton2 : cxRadioButton1)->setChecked(true);
    ED_Adresse->setText(w.ProxyAdresse);
    SE_Port->setValue(w.ProxyPort);
    ED_User->setText(w.ProxyBenutzer);
    ED_Passwort->setText(w.ProxyPasswort);
    // findText returns -1 for an unknown method, in which case the first entry is selected.
    const int auth = cxComboBox1->findText(w.ProxyAuthentifizierung);
    cxComboBox1->setCurrentIndex(auth >= 0 ? auth : 0);
    CB_Onlineupdate->setCurrentIndex(UpdatePruefAuswahlIndex(w.Einstellungen.UpdatePruefTage));
    Label9->setText(TDM::LetzteSicherungText());
    // These three are called directly because a widget whose state did not change emits no signal.
    // They must run before m_laden is reset; otherwise proxyWahlGeaendert could fill an empty
    // stored proxy address from the environment.
    SiegelbestandFeldSetzen();
    siegelnummernSetzen();
    proxyWahlGeaendert();
    m_laden = false;
}

// Counterpart of werteAnzeigen: a setting added to one needs adding to the other. Hidden and
// disabled fields are read as well, so their values survive a save.
Optionswerte TFo_Optionen::werteLesen() const
{
    Optionswerte w;
    w.Einstellungen.WarnungPlakettenbestand = dxCurrencyEdit2->value();
    w.Einstellungen.WarnungSiegelbestand = dxSpinEdit1->value();
    w.Einstellungen.WarnungLandessiegelbestand = SE_Dokumentklebesiegelbestand->value();
    w.Einstellungen.WarnungFeinstaubplakettenGruen = SE_Gruen->value();
    w.Einstellungen.WarnungFeinstaubplakettenGelb = SE_Gelb->value();
    w.Einstellungen.WarnungFeinstaubplakettenRot = SE_Rot->value();
    w.Einstellungen.FahrzeugtypKrad = CB_Kraftraeder->isChecked();
    w.Einstellungen.FahrzeugtypOtto = CB_Otto->isChecked();
    w.Einstellungen.FahrzeugtypDieselBis35 = CB_DieselKlein->isChecked();
    w.Einstellungen.FahrzeugtypDieselUeber35 = CB_DieselGross->isChecked();
    w.Einstellungen.KfzSiegelVerwalten = CB_Dokumentensiegel->isChecked();
    w.Einstellungen.KfzSiegelNummernVerwalten = CB_Siegelnummern->isChecked();
    w.Einstellungen.KfzSiegelNummernReihenfolge = CK_KleinsteNummer->isChecked() ? QStringLiteral("minzumax") : QStringLiteral("maxzumin");
    w.Einstellungen.KfzSiegelNummernLaenge = SE_Nummernlaenge->value();
    w.Einstellungen.FeinstaubplakettenVerwalten = CB_FeinstabplakkettenVerwalten->isChecked();
    w.Einstellungen.KfzSiegelFuerAU = CB_KlebesiegelFuerAU->isChecked();
    w.Einstellungen.PruefplakettenVerwalten = CB_PruefplakettenVerwalten->isChecked();
    w.Einstellungen.SicherungPfad = dxButtonEdit1->text();
    w.Einstellungen.SicherungTage = dxCurrencyEdit1->value();
    w.Einstellungen.SicherungMitDatum = dxCheckEdit1->isChecked();
    w.Einstellungen.SicherungDokumente = dxCheckEdit2->isChecked();
    w.SicherungBeiProgrammEnde = RB_Verlassen->isChecked();
    w.ProxyVerwenden = cxRadioButton2->isChecked();
    w.ProxyAdresse = ED_Adresse->text();
    w.ProxyPort = SE_Port->value();
    w.ProxyBenutzer = ED_User->text();
    w.ProxyPasswort = ED_Passwort->text();
    w.ProxyAuthentifizierung = cxComboBox1->currentText();
    // With nothing selected the index is -1; it is raised to 0 so that the array access stays
    // within bounds.
    w.Einstellungen.UpdatePruefTage = UpdatePruefAuswahlTage[std::size_t(std::max(CB_Onlineupdate->currentIndex(), 0))];
    return w;
}

// Shows or hides the three threshold rows according to the check box and sets the fields to the
// values in Einstellungen(). That is the state of the last load, so numbers typed since then are
// replaced when this runs.
void TFo_Optionen::feinstaubSchwellenAnzeigen()
{
    const bool sichtbar = CB_FeinstabplakkettenVerwalten->isChecked();
    for (QWidget* w : std::as_const(m_feinstaubFelder))
        w->setVisible(sichtbar);
    const GemeinsameEinstellungen& e = Einstellungen();
    SE_Gruen->setValue(e.WarnungFeinstaubplakettenGruen);
    SE_Gelb->setValue(e.WarnungFeinstaubplakettenGelb);
    SE_Rot->setValue(e.WarnungFeinstaubplakettenRot);
}

void TFo_Optionen::SiegelbestandFeldSetzen()
{
    const bool an = CB_Dokumentensiegel->isChecked();
    SE_Dokumentklebesiegelbestand->setEnabled(an);
    for (QWidget* w : std::as_const(m_siegelbestandFelder))
        w->setVisible(an);
}

// Finds the widgets by the object names given in the constructor. The results are used directly,
// so a renamed widget must be renamed here too. While Panel4 is disabled, the state set here is
// remembered by Qt and takes effect once the panel is enabled.
void TFo_Optionen::siegelnummernSetzen()
{
    const bool an = CB_Siegelnummern->isChecked();
    for (const char* name : {"La_Reihenfolge", "CK_KleinsteNummer", "CK_GroessteNummer", "La_Nummernlaenge",
                             "SE_Nummernlaenge", "La_Stellen"})
        findChild<QWidget*>(QLatin1String(name))->setEnabled(an);
}

// Shows the proxy fields for the proxy choice. If the user picks the proxy while the address is
// empty, address and port are suggested from the environment variables; an address already entered
// is left alone.
void TFo_Optionen::proxyWahlGeaendert()
{
    const bool proxy = cxRadioButton2->isChecked();
    cxGroupBox4->setVisible(proxy);
    if (proxy && !m_laden && ED_Adresse->text().isEmpty()) {
        if (const auto server = ProxyAusUmgebungLesen(QProcessEnvironment::systemEnvironment())) {
            ED_Adresse->setText(server->Adresse);
            SE_Port->setValue(server->Port);
        }
    }
}

// Checks whether a vehicle type may be switched off. Since the click has already unchecked the
// box, a refusal or an error checks it again. Switching a type on needs no check.
void TFo_Optionen::fahrzeugtypGeklickt(QCheckBox* box, Fahrzeugtypgruppe gruppe)
{
    if (!Bearbeitbar() || box->isChecked())
        return;
    try {
        if (!FahrzeugtypAbschaltenPruefen(m_AUDaten, gruppe))
            box->setChecked(true);
    } catch (...) {
        box->setChecked(true);
        AusnahmeAnzeigen(std::current_exception());
    }
}

// The colour goes into the style sheet as text, so it must be a name that Qt style sheets
// understand, such as "red".
void TFo_Optionen::statusSetzen(const QString& text, const char* farbe)
{
    La_Status->setText(text);
    La_Status->setStyleSheet(QStringLiteral("color: %1;").arg(QLatin1String(farbe)));
}

// Tests the connection with the values now in the widgets, saved or not. The result arrives in a
// callback, and the form stays disabled until then.
void TFo_Optionen::cxButton1Click()
{
    // Spaces alone count as an empty address. The same trimming is applied to the host below.
    if (cxRadioButton2->isChecked() && ED_Adresse->text().trimmed().isEmpty()) {
        QApplication::beep();
        statusSetzen(QStringLiteral("Bitte geben Sie die Adresse des Proxyservers an"), "red");
        return;
    }
    // For a direct connection the settings keep their default values.
    net::ProxySettings proxy;
    if (cxRadioButton2->isChecked()) {
        proxy.useProxy = true;
        proxy.host = ED_Adresse->text().trimmed();
        proxy.port = SE_Port->value();
        proxy.user = ED_User->text();
        proxy.password = ED_Passwort->text();
        proxy.auth = net::AuthSchemeAusText(cxComboBox1->currentText());
    }
    // The addresses are read before the form is disabled and the timer started, so a failure here
    // can simply return without undoing anything.
    Updateadressen adressen;
    try {
        adressen = UpdateadressenLesen(m_AUDaten);
    } catch (...) {
        AusnahmeAnzeigen(std::current_exception());
        return;
    }
    statusSetzen(QStringLiteral("Teste Verbindung "), "black");
    // Reset for each test, otherwise a second test would get a single dot before the timer stops.
    m_statusTicks = 0;
    StatusTimer->start();
    setEnabled(false);
    m_verbindungstest.Starten(adressen, proxy, [this](bool erfolgreich) {
        // Stopped first so that no dot is appended to the result text.
        StatusTimer->stop();
        if (erfolgreich)
            statusSetzen(QStringLiteral("Verbindung erfolgreich getestet"), "blue");
        else
            statusSetzen(QStringLiteral("Verbindung fehlgeschlagen"), "red");
        setEnabled(true);
    });
}

// The panel state is the edit flag; there is no separate variable. isEnabled takes parent widgets
// into account, so this also returns false while cxButton1Click has disabled the whole form.
bool TFo_Optionen::Bearbeitbar() const
{
    return Panel4->isEnabled();
}

// Both panels are switched together, which is why Bearbeitbar can look at Panel4 alone. The signal
// follows the change, so receivers that query the form see the new state.
void TFo_Optionen::OptionenBearbeitbarSetzen(bool Bearbeitbar)
{
    Panel4->setEnabled(Bearbeitbar);
    Panel5->setEnabled(Bearbeitbar);
    emit BearbeitbarGeaendert(Bearbeitbar);
}

void TFo_Optionen::Aendern()
{
    OptionenBearbeitbarSetzen(true);
    emit SchaltflaechenAktualisierenAngefordert(nullptr);
    // A test's outcome belongs to the edit it was made in.
    statusSetzen(QString(), "black");
    cxButton1->show();
    La_Status->show();
}

// Drops the result of speichern; FormCloseQuery calls that method directly because it needs to
// know whether saving worked.
void TFo_Optionen::Speichern()
{
    speichern();
}

// Returns true once the values are written and the form is locked again. On the false paths the
// form stays in edit mode with the input intact. The checks on the backup target, the numbers and
// the proxy password come before the write, so a rejected input changes nothing in the ini file.
bool TFo_Optionen::speichern()
{
    switch (SicherungszielPruefen(dxButtonEdit1->text(), m_programm.Programmverzeichnis)) {
    case Sicherungsziel::Wurzelverzeichnis:
        MeldungAnzeigen(WurzelverzeichnisMeldung.toString(), MeldungsArt::Warnung, Schaltflaeche::Ok);
        return false;
    case Sicherungsziel::Programmdatentraeger:
        // Ja leads back to the path field and stops the save; any other answer accepts the target
        // and goes on.
        if (MeldungAnzeigen(ProgrammdatentraegerFrage.toString(), MeldungsArt::Frage, Schaltflaeche::JaNein) == ui::Button::Ja) {
            cxPageControl1->setCurrentWidget(Tab_DatensicherungInternet);
            dxButtonEdit1->setFocus();
            return false;
        }
        break;
    case Sicherungsziel::Geeignet:
        break;
    }
    // Has to run before werteLesen, which takes its numbers from these fields.
    if (!ui::takeNumberInputs(*this))
        return false;
    const Optionswerte werte = werteLesen();
    try {
        // The object lives inside the try block, so it is destroyed before EinstellungenLaden
        // reloads the settings further down.
        ini::IniFile ini(m_programm.Programmverzeichnis + TarvexIniName.toString());
        if (const std::optional<QString> fehler = ProxyPasswortPruefen(werte.ProxyPasswort, ini)) {
            MeldungAnzeigen(*fehler, MeldungsArt::Fehler, Schaltflaeche::Ok);
            // The page must be in front before the field can take the focus, as the user may have
            // saved from the other tab.
            cxPageControl1->setCurrentWidget(Tab_DatensicherungInternet);
            ED_Passwort->setFocus();
            ED_Passwort->selectAll();
            return false;
        }
        OptionswerteSchreiben(werte, ini);
    } catch (...) {
        AusnahmeAnzeigen(std::current_exception());
        return false;
    }
    cxButton1->hide();
    La_Status->hide();
    m_programm.SicherungBeiProgrammEnde = werte.SicherungBeiProgrammEnde;
    m_programm.UpdatePruefungGestartet = false;
    // Brings Einstellungen() up to date with what was just written; feinstaubSchwellenAnzeigen
    // would otherwise go back to the old thresholds.
    EinstellungenLaden(m_programm.Programmverzeichnis);
    OptionenBearbeitbarSetzen(false);
    emit SchaltflaechenAktualisierenAngefordert(nullptr);
    emit Gespeichert();
    // The input fields are disabled now, while the page control still accepts the focus.
    cxPageControl1->setFocus();
    return true;
}

void TFo_Optionen::Abbrechen()
{
    abbrechen();
}

// Discards the input by loading the stored values again. The reload runs through the timer, so the
// widgets hold the discarded values until control returns to the event loop.
void TFo_Optionen::abbrechen()
{
    cxButton1->hide();
    La_Status->hide();
    OptionenBearbeitbarSetzen(false);
    emit SchaltflaechenAktualisierenAngefordert(nullptr);
    FormShow();
}

// Ignored during an edit, so a restore does not start on top of unsaved input.
void TFo_Optionen::Ruecksicherung()
{
    if (!Bearbeitbar())
        RuecksicherungStarten(m_programm);
}

// The three queries derive from the edit flag: changing is possible while locked, saving and
// cancelling while unlocked.
bool TFo_Optionen::KannAendern()
{
    return !Bearbeitbar();
}

bool TFo_Optionen::KannSpeichern()
{
    return Bearbeitbar();
}

bool TFo_Optionen::KannAbbrechen()
{
    return Bearbeitbar();
}

// Returns whether the form may close. Without an edit in progress it closes without a question.
bool TFo_Optionen::FormCloseQuery()
{
    if (!Bearbeitbar())
        return true;
    switch (MeldungAnzeigen(QStringLiteral("Möchten Sie Ihre Eingaben speichern?"), MeldungsArt::Warnung,
                            Schaltflaeche::JaNeinAbbrechen)) {
    case ui::Button::Ja:
        // If saving is refused or fails, the form stays open so that the input can be corrected.
        return speichern();
    case ui::Button::Nein:
        abbrechen();
        return true;
    // Covers cancelling: the form stays open and the edit continues.
    default:
        return false;
    }
}

// Reports the end of editing before the base class closes the form. The panels themselves are left
// as they are.
void TFo_Optionen::FormClose()
{
    emit BearbeitbarGeaendert(false);
    TFo_BasisAU::FormClose();
}
