/*
 * Runs the screen for imported AU records: a form page and a filtered list page in front of one
 * record object, `m_blatt`, which keeps the data and carries out editing, filtering and imports.
 * User input goes to that object mostly through `handeln`, which shows an exception, points `DS`
 * at the data set on display and redraws the widgets from the record. The widgets therefore only
 * mirror the record. Showing the screen starts `Timer1` for the first-start sequence; after that
 * `Timer1` sets delayed focus, while `Timer2` repeats the import as polling. Services of the main
 * window arrive as functions in `m_dienste` that may be unset.
 */
#include "import/Frm_Pruefnachweisblatt.h"

#include "frame/Ausnahmebehandlung.h"
#include "frame/core/Einstellungen.h"
#include "import/Dialog_AsaDatum.h"
#include "import/Dialog_Automatische_Uebergabe.h"
#include "import/Dialog_ErsterStart.h"
#include "import/Dialog_FehlendesVerzeichnis.h"
#include "import/Dialog_InstallationAbgeschlossen.h"
#include "import/Frm_Fortschritt.h"
#include "import/core/Data.h"
#include "import/core/ErsterStart.h"
#include "import/core/ImportIni.h"
#include "records/core/AUPruefungFelder.h"
#include "records/core/Fahrzeugarten.h"
#include "records/core/Maengelfelder.h"
#include "records/core/VinPruefziffer.h"

#include "common/IniDateien.h"
#include "platform/core/Meldungen.h"
#include "platform/db/Database.h"
#include "platform/ini/IniFile.h"
#include "platform/ui/DbDateEdit.h"
#include "platform/ui/InputRefusal.h"
#include "platform/ui/SpinBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QScrollArea>
#include <QSpinBox>
#include <QStackedWidget>

namespace im {
namespace {

// Dynamic property that ties a defect box to its record field. It is written when the box is built
// and read back at each redraw.
const char* const FeldEigenschaft = "Feld";

// Returns the widget it was given, with its type kept, so that creating, naming and assigning a
// member fit in one expression.
template <typename T>
T* benannt(T* widget, const char* name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// A null field gives an empty text. 5 March 2024 becomes "05.03.2024".
QString datumText(const db::Field& f)
{
    return f.IsNull() ? QString() : f.AsDate().toString(QStringLiteral("dd.MM.yyyy"));
}

// Shows a text in a combo box whether or not its list holds it.
void kombiZeigen(QComboBox* kombi, const QStringList& eintraege, const QString& text)
{
    // The copy takes an unlisted text for this display only: entries A and B with the text C give
    // A, B, C, and C is selected at index 2. The caller's list stays as it is.
    QStringList liste = eintraege;
    if (!text.isEmpty() && !liste.contains(text))
        liste << text;
    // The box is refilled only when the count or an entry differs, because a redraw follows nearly
    // every action. The count is compared first, so the loop only runs over lists of equal length.
    if (kombi->count() != liste.size()
        || [&] {
               for (int i = 0; i < liste.size(); ++i)
                   if (kombi->itemText(i) != liste[i])
                       return true;
               return false;
           }()) {
        kombi->clear();
        kombi->addItems(liste);
    }
    // An empty text that is not in the list gives index -1, which leaves nothing selected. Other
    // texts are found, since a missing one was appended above.
    kombi->setCurrentIndex(liste.indexOf(text));
    if (kombi->isEditable())
        kombi->setEditText(text);
}

} // namespace

// The widgets are built first, then the record object, then the two are joined. The widget
// handlers use `m_blatt` without testing it, so none of them may run before it is set;
// `AnzeigeAktualisieren` does test it.
TFo_Pruefnachweisblatt::TFo_Pruefnachweisblatt(TDM& dm, const SiegelOptionen& siegel, const QStringList& argumente,
                                               Maskendienste dienste, QWidget* parent)
    : TFo_BasisAU(parent)
    , m_dm(dm)
    , m_argumente(argumente)
    , m_dienste(std::move(dienste))
{
    setObjectName(QStringLiteral("Fo_Pruefnachweisblatt"));
    setHilfekontext(200);
    Timer2.setObjectName(QStringLiteral("Timer2"));
    Panel2->setText(QStringLiteral("Importiertes AU-Prüfnachweisblatt"));
    Panel1->setText(QStringLiteral("Importierte AU-Prüfnachweisblätter"));

    formularAufbauen();
    listeAufbauen();

    const QString programm = dm.Programm.Programmverzeichnis;
    const ini::IniFile tarvexIni(QDir(programm).filePath(TarvexIniName.toString()));
    // The same list serves the record object and the type filter of the list page, so both offer
    // the same vehicle types.
    const QStringList fahrzeugarten = FahrzeugartenLaden(EinstellungenLesen(tarvexIni));

    ImportblattUmgebung u;
    u.programmverzeichnis = programm;
    u.leitfaden4Aktiv = dm.Programm.Leitfaden4Aktiv;
    u.xmlDateiAufbewahren = dm.Programm.XMLDateiAufbewahren;
    u.siegel = siegel;
    u.fahrzeugarten = fahrzeugarten;
    // These callbacks hold `dm` by reference, so the data module must outlive `m_blatt`.
    u.protokoll = [&dm](const QString& text, bool neueZeile) { dm.Protokollieren(text, neueZeile); };
    u.geschultePerson = [&dm] { return dm.VerantwortlichePersonGeschult(); };
    u.gueltigkeitMonate = [&dm](const QString& art) {
        return dm.CodeZahlLesen(QStringLiteral("AUGueltigkeitFzArt"), QString(), false, art);
    };
    // The zero timer runs the idle step once control is back in the event loop, after the handler
    // that asked for it. Passing `this` as context drops the call when the screen is destroyed
    // first.
    u.leerlaufVormerken = [this] {
        QTimer::singleShot(0, this, [this] {
            if (m_blatt) {
                m_blatt->eingabe().Leerlauf();
                AnzeigeAktualisieren();
            }
        });
    };
    u.pollingLaeuft = [this] { return Timer2.isActive(); };
    // Stopping first means that switching on again restarts the timer with the interval now in the
    // settings. An interval of 0 or less leaves polling off, as does a call made before `m_blatt`
    // is set.
    u.pollingSetzen = [this](bool an) {
        Timer2.stop();
        if (an && m_blatt && m_blatt->pollingIntervallMs() > 0) {
            Timer2.setInterval(m_blatt->pollingIntervallMs());
            Timer2.start();
        }
    };
    // After locking, pending events are processed so that the locked state gets drawn before the
    // caller goes on with its work. Handlers of other waiting events can run inside this call too.
    u.werkzeugleisteSperren = [this](bool gesperrt) {
        if (m_dienste.werkzeugleisteSperren)
            m_dienste.werkzeugleisteSperren(gesperrt);
        if (gesperrt)
            QCoreApplication::processEvents();
    };
    // The main window is locked before the progress window appears, and `fortschrittEnde` removes
    // that window before it unlocks. A step reported while no progress window exists is ignored.
    u.fortschrittBeginnen = [this](int schritte) {
        if (m_dienste.hauptfensterSperren)
            m_dienste.hauptfensterSperren(true);
        m_fortschritt = std::make_unique<TFo_Fortschritt>();
        m_fortschritt->Beginnen(schritte);
    };
    u.fortschrittSchritt = [this] {
        if (m_fortschritt)
            m_fortschritt->Schritt();
    };
    u.fortschrittEnde = [this] {
        m_fortschritt.reset();
        if (m_dienste.hauptfensterSperren)
            m_dienste.hauptfensterSperren(false);
    };
    // Without the service the answer is false: the screen then does not count as the current one.
    u.aktuelleMaske = [this] { return m_dienste.aktuelleMaske && m_dienste.aktuelleMaske(); };
    u.ergebnisAnzeigen = [this](Ergebnisanzeige anzeige) { ergebnisAnzeigen(anzeige); };
    // The callbacks have to be in `u` before this call. Some of them test `m_blatt`, which is
    // still null while this constructor runs.
    m_blatt = std::make_unique<Importnachweisblatt>(dm.AUDaten, *this, u);

    DS_Liste.SetDataSet(&m_blatt->tarvexImport());
    datenquelleAbgleichen();
    jahreFuellen();
    // `Alle` must stay at index 0, the entry that the reset button selects. Adding the first entry
    // changes the index and so calls `filterAnwenden`, which does nothing unless the list page is
    // active.
    CB_Fahrzeugtyp->addItem(Alle);
    CB_Fahrzeugtyp->addItems(fahrzeugarten);
    // Only an exact "Y" counts as on; an empty or different value switches the display off.
    if (m_dienste.asaAnzeigen)
        m_dienste.asaAnzeigen(m_blatt->einstellungen().UseASA == u"Y");

    // `Timer1Timer` is called bare, since it wraps the first start in `handeln` itself. The
    // polling tick is wrapped here, so that a failed import is shown to the user and does not
    // leave the timer's slot as an exception.
    connect(&Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    connect(&Timer2, &QTimer::timeout, this, [this] { handeln([this] { Importieren(); }); });
    AnzeigeAktualisieren();
}

TFo_Pruefnachweisblatt::~TFo_Pruefnachweisblatt()
{
    // Nothing the data sets report while they close reaches the main window any more.
    blockSignals(true);
    DS.blockSignals(true);
    Timer1.stop();
    Timer2.stop();
    // The members are destroyed after this body, `m_blatt` with its data sets among them.
    // Detaching here keeps both data sources from pointing at a data set that is gone.
    DS.SetDataSet(nullptr);
    DS_Liste.SetDataSet(nullptr);
}

// ---------------------------------------------------------------- layout

QCheckBox* TFo_Pruefnachweisblatt::mangelBox(const QString& feld, const QString& text, QGroupBox* gruppe)
{
    auto* box = new QCheckBox(text, gruppe);
    // A field name can contain a space: "MangelFunktion Beschleunigungs" gives the object name
    // "CB_MangelFunktionBeschleunigungs". The property keeps the name unchanged, because it is
    // used to look the field up.
    QString name = QStringLiteral("CB_") + feld;
    box->setObjectName(name.remove(QLatin1Char(' ')));
    box->setProperty(FeldEigenschaft, feld);
    gruppe->layout()->addWidget(box);
    // `clicked` comes from the user and not from `setChecked`, so a redraw is not taken for input.
    // `feld` is captured by value, as the referenced string may be gone when the click comes; the
    // inner lambda can capture by reference because `handeln` runs it at once.
    connect(box, &QCheckBox::clicked, this, [this, feld](bool angehakt) {
        handeln([&] { m_blatt->eingabe().mangelGeklickt(feld, angehakt); });
    });
    return box;
}

// Builds the form page in two columns and connects its editors. None of the widgets is bound to a
// field: `AnzeigeAktualisieren` fills them, and the handlers pass input to `m_blatt->eingabe()`.
// This runs before `m_blatt` exists, so it may only be used inside the handlers.
void TFo_Pruefnachweisblatt::formularAufbauen()
{
    // Narrow margins: the two columns fit an 800-pixel window beside its vertical scroll bar.
    auto* spalten = new QHBoxLayout(Panel_Hintergrund);
    spalten->setContentsMargins(2, 4, 2, 4);
    auto* links = new QVBoxLayout;
    // Stretch 3 here against 2 for the defects: a width of 780 pixels is shared as about 468 to
    // 312, as long as the minimum sizes allow it.
    spalten->addLayout(links, 3);

    // Vehicle data.
    GB_Fahrzeugdaten = benannt(new QGroupBox(QStringLiteral("Fahrzeugdaten"), Panel_Hintergrund), "GB_Fahrzeugdaten");
    auto* fz = new QGridLayout(GB_Fahrzeugdaten);
    int zeile = 0;
    // A row of a label and its editor, or of the label and a row that holds the editor.
    const auto feldZeile = [&](const QString& beschriftung, QWidget* editor, QWidget* reihe = nullptr) {
        auto* label = new QLabel(beschriftung, GB_Fahrzeugdaten);
        label->setBuddy(editor);
        fz->addWidget(label, zeile, 0);
        // With a wrapper row, as for the VIN with its check digit, the grid takes the wrapper
        // while the label's buddy remains the editor itself.
        fz->addWidget(reihe ? reihe : editor, zeile, 1);
        // The counter is captured by reference and shared with the rows added by hand further
        // down, so the order of the calls is the order on the form.
        ++zeile;
        return label;
    };
    cxDBTextEdit2 = benannt(new QLineEdit(GB_Fahrzeugdaten), "cxDBTextEdit2");
    // The length limit applies to text set by a redraw as well as to typing.
    cxDBTextEdit2->setMaxLength(15);
    feldZeile(QStringLiteral("Amtliches Kennzeichen:"), cxDBTextEdit2);
    DBEditFahrzeugIdentNr = benannt(new QLineEdit(GB_Fahrzeugdaten), "DBEditFahrzeugIdentNr");
    DBEditFahrzeugIdentNr->setMaxLength(50);
    La_PZ = benannt(new QLabel(GB_Fahrzeugdaten), "La_PZ");
    // The minimum width keeps the place of the digit while the label is empty, so the editor does
    // not change its width as the digit comes and goes.
    La_PZ->setMinimumWidth(16);
    La_PZ->setToolTip(QStringLiteral("Prüfziffer"));
    auto* vin = new QWidget(GB_Fahrzeugdaten);
    auto* vinZeile = new QHBoxLayout(vin);
    vinZeile->setContentsMargins(0, 0, 0, 0);
    vinZeile->addWidget(DBEditFahrzeugIdentNr, 1);
    vinZeile->addWidget(La_PZ);
    feldZeile(QStringLiteral("Fahrzeug-Ident-Nr.:"), DBEditFahrzeugIdentNr, vin);
    PE_Fahrzeugart = benannt(new QComboBox(GB_Fahrzeugdaten), "PE_Fahrzeugart");
    PE_Fahrzeugart->setMaxVisibleItems(12);
    PE_Fahrzeugart->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    feldZeile(QStringLiteral("Fahrzeugart:"), PE_Fahrzeugart);
    cxDBDateEdit1 = benannt(new QLineEdit(GB_Fahrzeugdaten), "cxDBDateEdit1");
    cxDBDateEdit1->setFixedWidth(100);
    feldZeile(QStringLiteral("Datum der AU- Durchführung:"), cxDBDateEdit1);
    EditSchluesselNrZu1 = benannt(new QLineEdit(GB_Fahrzeugdaten), "EditSchluesselNrZu1");
    EditSchluesselNrZu1->setMaxLength(4);
    EditSchluesselNrZu1->setFixedWidth(60);
    // This label is kept in a member because it has to be hidden and shown together with its
    // editor.
    LabelSchluesselNrZu1 = feldZeile(QStringLiteral("Schl.Nr. zu 1/Feld 14.1:"), EditSchluesselNrZu1);
    DBEdit5 = benannt(new QLineEdit(GB_Fahrzeugdaten), "DBEdit5");
    DBEdit5->setMaxLength(4);
    DBEdit5->setFixedWidth(60);
    feldZeile(QStringLiteral("Schl.Nr. zu 2/Feld 2.1:"), DBEdit5);
    DBEdit8 = benannt(new QLineEdit(GB_Fahrzeugdaten), "DBEdit8");
    DBEdit8->setMaxLength(3);
    DBEdit8->setFixedWidth(60);
    feldZeile(QStringLiteral("Schl.Nr. zu 3/Feld 2.2:"), DBEdit8);
    PanelEZ = benannt(new QWidget(GB_Fahrzeugdaten), "PanelEZ");
    auto* ez = new QHBoxLayout(PanelEZ);
    ez->setContentsMargins(0, 0, 0, 0);
    ez->addWidget(new QLabel(QStringLiteral("Erstzulassung:"), PanelEZ));
    CB_Vor2006 = benannt(new QCheckBox(QStringLiteral("vor 2006"), PanelEZ), "CB_Vor2006");
    CB_Ab2006 = benannt(new QCheckBox(QStringLiteral("ab 2006"), PanelEZ), "CB_Ab2006");
    ez->addWidget(CB_Vor2006);
    ez->addWidget(CB_Ab2006);
    ez->addStretch(1);
    fz->addWidget(PanelEZ, zeile++, 0, 1, 2);
    CB_NP_OBDFahrzeug = benannt(new QCheckBox(QStringLiteral("Nicht prüfbares OBD-Fahrzeug"), GB_Fahrzeugdaten),
                                "CB_NP_OBDFahrzeug");
    fz->addWidget(CB_NP_OBDFahrzeug, zeile++, 0, 1, 2);
    fz->setColumnStretch(1, 1);
    links->addWidget(GB_Fahrzeugdaten);

    // Result, seal and person.
    GB_Ergebnis = benannt(new QGroupBox(QStringLiteral("Ergebnis"), Panel_Hintergrund), "GB_Ergebnis");
    auto* erg = new QGridLayout(GB_Ergebnis);
    CK_Bestanden = benannt(new QCheckBox(QStringLiteral("bestanden"), GB_Ergebnis), "CK_Bestanden");
    CK_NichtBestanden = benannt(new QCheckBox(QStringLiteral("nicht bestanden"), GB_Ergebnis), "CK_NichtBestanden");
    CK_NachReperaturBestanden = benannt(new QCheckBox(QStringLiteral("Nach Reparatur bestanden  (Mangel 813)"), GB_Ergebnis),
                                        "CK_NachReperaturBestanden");
    erg->addWidget(CK_Bestanden, 0, 0, 1, 3);
    erg->addWidget(CK_NichtBestanden, 1, 0, 1, 3);
    erg->addWidget(CK_NachReperaturBestanden, 2, 0, 1, 3);
    Label10 = benannt(new QLabel(QStringLiteral("Siegel verklebt:"), GB_Ergebnis), "Label10");
    Panel8 = benannt(new QWidget(GB_Ergebnis), "Panel8");
    auto* siegel = new QHBoxLayout(Panel8);
    siegel->setContentsMargins(0, 0, 0, 0);
    CB_Ja = benannt(new QCheckBox(QStringLiteral("Ja"), Panel8), "CB_Ja");
    CB_Nein = benannt(new QCheckBox(QStringLiteral("Nein"), Panel8), "CB_Nein");
    siegel->addWidget(CB_Ja);
    siegel->addWidget(CB_Nein);
    siegel->addStretch(1);
    erg->addWidget(Label10, 3, 0);
    erg->addWidget(Panel8, 3, 1, 1, 2);
    Label12 = benannt(new QLabel(QStringLiteral("Siegeljahr:"), GB_Ergebnis), "Label12");
    auto* jahr = new QHBoxLayout;
    dxDBSpinEdit1 = benannt(new ui::SpinBox(GB_Ergebnis), "dxDBSpinEdit1");
    // The 0 stands for "no month". As the minimum of the range it is displayed with the special
    // text, a blank, so an unset month does not appear as a number.
    dxDBSpinEdit1->setRange(0, 12);
    dxDBSpinEdit1->setSpecialValueText(QStringLiteral(" "));
    LabelJahr = benannt(new QLabel(QStringLiteral("Jahr"), GB_Ergebnis), "LabelJahr");
    EditSiegeljahr = benannt(new QComboBox(GB_Ergebnis), "EditSiegeljahr");
    // The year can be picked or typed, which is why two signals are connected further down, one
    // for the list and one for the line editor.
    EditSiegeljahr->setEditable(true);
    EditSiegeljahr->setMinimumWidth(100);
    LA_Siegeljahr = benannt(new QLabel(GB_Ergebnis), "LA_Siegeljahr");
    jahr->addWidget(dxDBSpinEdit1);
    jahr->addWidget(LabelJahr);
    jahr->addWidget(EditSiegeljahr);
    jahr->addWidget(LA_Siegeljahr);
    jahr->addStretch(1);
    erg->addWidget(Label12, 4, 0);
    erg->addLayout(jahr, 4, 1, 1, 2);
    ComboPersonal = benannt(new QComboBox(GB_Ergebnis), "ComboPersonal");
    ComboPersonal->setMinimumWidth(200);
    erg->addWidget(new QLabel(QStringLiteral(" verantwortliche Person:"), GB_Ergebnis), 5, 0);
    erg->addWidget(ComboPersonal, 5, 1, 1, 2);
    dxDBMemo1 = benannt(new QPlainTextEdit(GB_Ergebnis), "dxDBMemo1");
    dxDBMemo1->setFixedHeight(52);
    // A plain text editor has no `editingFinished` signal. The event filter takes the text over
    // when the focus leaves.
    dxDBMemo1->installEventFilter(this);
    erg->addWidget(new QLabel(QStringLiteral("Erläuterung:"), GB_Ergebnis), 6, 0, Qt::AlignTop);
    erg->addWidget(dxDBMemo1, 6, 1, 1, 2);
    erg->setColumnStretch(2, 1);
    links->addWidget(GB_Ergebnis);
    links->addStretch(1);

    // Defects.
    GB_Maengel = benannt(new QGroupBox(QStringLiteral("festgestellte oder behobene Mängel"), Panel_Hintergrund), "GB_Maengel");
    auto* maengel = new QVBoxLayout(GB_Maengel);
    maengel->setContentsMargins(2, 4, 2, 4);
    const auto gruppe = [&](const QString& titel, const char* name) {
        auto* g = benannt(new QGroupBox(titel, GB_Maengel), name);
        auto* l = new QVBoxLayout(g);
        l->setSpacing(2);
        l->setContentsMargins(4, 4, 4, 4);
        maengel->addWidget(g);
        return g;
    };
    GB_FunktionspruefungOhneOBD = gruppe(Maengelgruppe::FunktionspruefungOBD, "GB_FunktionspruefungOhneOBD");
    // Second box for a field that also has a box in the OBD group; both groups carry the same
    // title and the defect plan decides which is shown. It is not part of `m_mangelBoxen`, so its
    // click is connected here and the redraw sets it separately.
    m_zweiteKontrollleuchte = new QCheckBox(QStringLiteral("Sichtprüfung Kontrollleuchte"), GB_FunktionspruefungOhneOBD);
    m_zweiteKontrollleuchte->setObjectName(QStringLiteral("CB_MangelSichtKontrolleuchte2"));
    m_zweiteKontrollleuchte->setProperty(FeldEigenschaft, QStringLiteral("MangelSichtKontrolleuchte"));
    GB_FunktionspruefungOhneOBD->layout()->addWidget(m_zweiteKontrollleuchte);
    connect(m_zweiteKontrollleuchte, &QCheckBox::clicked, this, [this](bool angehakt) {
        handeln([&] { m_blatt->eingabe().mangelGeklickt(QStringLiteral("MangelSichtKontrolleuchte"), angehakt); });
    });
    GB_FunktionspruefungOBD = gruppe(Maengelgruppe::FunktionspruefungOBD, "GB_FunktionspruefungOBD");
    GB_FunktionspruefungAbgas = gruppe(Maengelgruppe::FunktionspruefungAbgas, "GB_FunktionspruefungAbgas");
    GB_Sichtpruefung = gruppe(Maengelgruppe::Sichtpruefung, "GB_Sichtpruefung");
    // The boxes of a group in the order of the form: OBD, exhaust, visual inspection.
    static const char* const reihenfolge[] = {
        "Mangel05", "Mangel02", "Mangel03", "MangelSichtKontrolleuchte", "Mangel04", "MangelSichtKommunikation",
        "Mangel06", "MangelFunktionZuendzeitpunkt", "MangelFunktionSchliesswinkel", "MangelFunktionLeerlaufdrehzahl",
        "MangelFunktionCOLeerlauf", "MangelFunktionErLeerlauf", "MangelFunktionCOErhLeerlauf", "MangelFunktionLambda",
        "MangelFunktionRegelkreis", "MangelFunktionAbregeldrehzahl", "MangelFunktionTruebungswert",
        "MangelFunktion Beschleunigungs", "MangelSicht"};
    // The array gives the order on the form, the table of defects gives caption and group. A name
    // without an entry in the table produces no box. The order in `m_mangelBoxen` is thus that of
    // the array, and nobody may use a position in it as an index into the table.
    for (const char* feld : reihenfolge) {
        for (const Mangelfeld& m : Maengelfelder()) {
            if (m.feld != QLatin1String(feld))
                continue;
            // A group other than OBD or exhaust ends up under visual inspection.
            QGroupBox* g = m.gruppe == Maengelgruppe::FunktionspruefungOBD     ? GB_FunktionspruefungOBD
                           : m.gruppe == Maengelgruppe::FunktionspruefungAbgas ? GB_FunktionspruefungAbgas
                                                                               : GB_Sichtpruefung;
            m_mangelBoxen << mangelBox(m.feld, m.beschriftung, g);
        }
    }
    maengel->addStretch(1);
    spalten->addWidget(GB_Maengel, 2);

    // The user's actions.
    for (QLineEdit* editor : {cxDBTextEdit2, DBEditFahrzeugIdentNr, EditSchluesselNrZu1, DBEdit5, DBEdit8})
        connect(editor, &QLineEdit::editingFinished, this, [this, editor] { handeln([&] { textUebernehmen(editor); }); });
    // `editingFinished` comes on Return and on loss of focus, so input is taken over when the user
    // leaves the editor and not at each key.
    connect(cxDBDateEdit1, &QLineEdit::editingFinished, this, [this] { handeln([&] { textUebernehmen(cxDBDateEdit1); }); });
    // Bypasses `handeln` on purpose of the cursor: a redraw would call `setText` during typing,
    // which replaces the text with that of the field and moves the cursor to the end. Only the
    // check digit beside the editor is refreshed; the field itself is handled on
    // `editingFinished`.
    connect(DBEditFahrzeugIdentNr, &QLineEdit::textEdited, this, [this](const QString& text) {
        m_blatt->eingabe().vinEditorGeaendert(text);
        const PruefzifferAnzeige& pz = m_blatt->eingabe().pruefziffer();
        La_PZ->setText(pz.ziffer.value_or(QString()));
    });
    // `activated` reports a choice by the user only, so the index set by `kombiZeigen` does not
    // come back as input.
    connect(PE_Fahrzeugart, &QComboBox::activated, this, [this](int index) {
        handeln([&] { m_blatt->eingabe().fahrzeugartGewaehlt(PE_Fahrzeugart->itemText(index)); });
    });
    connect(ComboPersonal, &QComboBox::activated, this, [this](int index) {
        handeln([&] { m_blatt->eingabe().personGewaehlt(ComboPersonal->itemText(index)); });
    });
    // The click has already toggled the box, but the redraw at the end of `handeln` sets all three
    // from `ergebnisAngehakt`. Which results exclude each other is therefore decided by the
    // record's input logic and not here.
    const auto ergebnisBox = [this](QCheckBox* box, Ergebnisbox art) {
        connect(box, &QCheckBox::clicked, this, [this, art](bool angehakt) {
            handeln([&] { m_blatt->eingabe().ergebnisGeklickt(art, angehakt); });
        });
    };
    ergebnisBox(CK_Bestanden, Ergebnisbox::Bestanden);
    ergebnisBox(CK_NichtBestanden, Ergebnisbox::NichtBestanden);
    ergebnisBox(CK_NachReperaturBestanden, Ergebnisbox::NachReparaturBestanden);
    // The new check state is not passed on, only which answer was clicked. The redraw then ticks
    // the box that matches `siegelAntwort`; the two boxes for the first registration work the same
    // way.
    connect(CB_Ja, &QCheckBox::clicked, this, [this] { handeln([&] { m_blatt->eingabe().siegelGeklickt(1); }); });
    connect(CB_Nein, &QCheckBox::clicked, this, [this] { handeln([&] { m_blatt->eingabe().siegelGeklickt(0); }); });
    connect(CB_Vor2006, &QCheckBox::clicked, this, [this] { handeln([&] { m_blatt->eingabe().erstzulassungGeklickt(0); }); });
    connect(CB_Ab2006, &QCheckBox::clicked, this, [this] { handeln([&] { m_blatt->eingabe().erstzulassungGeklickt(1); }); });
    connect(CB_NP_OBDFahrzeug, &QCheckBox::clicked, this, [this](bool angehakt) {
        handeln([&] { m_blatt->eingabe().nichtPruefbarGeklickt(angehakt); });
    });
    connect(EditSiegeljahr, &QComboBox::activated, this, [this](int index) {
        handeln([&] { m_blatt->eingabe().siegeljahrEingegeben(EditSiegeljahr->itemText(index)); });
    });
    connect(EditSiegeljahr->lineEdit(), &QLineEdit::editingFinished, this, [this] {
        handeln([&] { m_blatt->eingabe().siegeljahrEingegeben(EditSiegeljahr->currentText()); });
    });
    // Unlike `clicked` and `activated`, `valueChanged` also fires for `setValue`, so `m_zeigt`
    // keeps a redraw from being written back as input. A value of 0 is passed on as no month, 7 as
    // 7.
    connect(dxDBSpinEdit1, &QSpinBox::valueChanged, this, [this](int monat) {
        if (!m_zeigt)
            handeln([&] { m_blatt->eingabe().monatEingegeben(monat == 0 ? std::nullopt : std::optional<int>(monat)); });
    });
}

// Adds the filter row to the list page and sets up the grid. The filter editors hold the filter
// themselves: a change in one of them makes `filterAnwenden` read all five again.
void TFo_Pruefnachweisblatt::listeAufbauen()
{
    auto* filter = benannt(new QGroupBox(QStringLiteral("Ansichtsfilter"), Tab_Liste), "GB_Ansichtsfilter");
    auto* f = new QGridLayout(filter);
    E_Kennzeichen = benannt(new QLineEdit(filter), "E_Kennzeichen");
    E_IdentNr = benannt(new QLineEdit(filter), "E_IdentNr");
    CB_Jahr = benannt(new QComboBox(filter), "CB_Jahr");
    cxComboBox1 = benannt(new QComboBox(filter), "cxComboBox1");
    CB_Fahrzeugtyp = benannt(new QComboBox(filter), "CB_Fahrzeugtyp");
    But_FilterZuruecksetzen = benannt(new QPushButton(QStringLiteral("Filter zurücksetzen"), filter), "But_FilterZuruecksetzen");
    // The position in this list is the grid column, with the label in row 0 and the editor below
    // it in row 1.
    const QList<std::pair<QString, QWidget*>> teile{{QStringLiteral("Kennzeichen:"), E_Kennzeichen},
                                                    {QStringLiteral("Ident-Nr.:"), E_IdentNr},
                                                    {QStringLiteral("Prüfungsjahr:"), CB_Jahr},
                                                    {QStringLiteral("Siegeljahr:"), cxComboBox1},
                                                    {QStringLiteral("Fahrzeugtyp:"), CB_Fahrzeugtyp}};
    for (int i = 0; i < teile.size(); ++i) {
        auto* label = new QLabel(teile[i].first, filter);
        label->setBuddy(teile[i].second);
        f->addWidget(label, 0, i);
        f->addWidget(teile[i].second, 1, i);
    }
    // Column 5, right after the five filters numbered 0 to 4. The stretch goes to column 4, the
    // vehicle type, so that filter takes the spare width.
    f->addWidget(But_FilterZuruecksetzen, 1, int(teile.size()));
    f->setColumnStretch(4, 1);
    // The cast is unchecked and relies on the page having a vertical box layout. Index 1 puts the
    // filter below the first entry of that layout.
    static_cast<QVBoxLayout*>(Tab_Liste->layout())->insertWidget(1, filter);

    for (QLineEdit* e : {E_Kennzeichen, E_IdentNr})
        connect(e, &QLineEdit::textEdited, this, [this, e](const QString& text) {
            // `setText` moves the cursor to the end, so its position is saved and put back;
            // otherwise typing in the middle of a text would jump. `setText` does not emit
            // `textEdited`, so this handler does not call itself.
            const int pos = e->cursorPosition();
            e->setText(text.toUpper());
            e->setCursorPosition(pos);
            filterAnwenden();
        });
    // This signal also fires when the program fills or resets a box. Code that does so raises
    // `m_filterLaden`, which makes `filterAnwenden` return.
    for (QComboBox* c : {CB_Jahr, cxComboBox1, CB_Fahrzeugtyp})
        connect(c, &QComboBox::currentIndexChanged, this, [this] { filterAnwenden(); });
    connect(But_FilterZuruecksetzen, &QPushButton::clicked, this, [this] {
        {
            // Without this flag each box that changes would filter the list on its own. The inner
            // block ends the flag before the one call below, which would otherwise return without
            // filtering.
            const QScopedValueRollback laden(m_filterLaden, true);
            E_Kennzeichen->clear();
            E_IdentNr->clear();
            CB_Jahr->setCurrentIndex(0);
            cxComboBox1->setCurrentIndex(0);
            CB_Fahrzeugtyp->setCurrentIndex(0);
        }
        filterAnwenden();
    });

    dxDBGrid1->setDataSource(&DS_Liste);
    // Several rows can be marked, because `Loeschen` works on the whole selection.
    dxDBGrid1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    const auto feld = [](const char* name) { return QString::fromLatin1(name); };
    QList<ui::DbGridColumn> spalten{
        {.caption = QStringLiteral("Prüfungsdatum"), .fieldName = feld("PruefungDatum"), .text = datumText},
        {.caption = QStringLiteral("Kennzeichen"), .fieldName = feld("FahrzeugKennzeichen")},
        {.caption = QStringLiteral("Ident-Nr"), .fieldName = feld("FahrzeugIdentNr"),
         .text = [](const db::Field& f) { return f.AsString().toUpper(); }},
        {.caption = QStringLiteral("Fahrzeugtyp"), .fieldName = feld("FahrzeugArt")},
        {.caption = QStringLiteral("Siegel"), .fieldName = feld("Plakette")},
        {.caption = QStringLiteral("Bestanden"), .fieldName = feld("PruefungBestanden"),
         .text = [](const db::Field& f) {
             // Null is passed on as "no value" and not as 0, so a record without a result stays
             // distinct from one with the value 0.
             return BestandenSpalte(f.IsNull() ? std::nullopt : std::optional<int>(f.AsInteger()));
         }},
        {.caption = QStringLiteral("verantwortliche Person"), .fieldName = feld("Person")},
    };
    // Every text whole, the VIN at least as wide as 17 characters; the person takes the rest of the width, and
    // a list wider than the window scrolls.
    for (ui::DbGridColumn& spalte : spalten)
        spalte.fitToValues = true;
    // Index 2 is the VIN column by its place in the list above and has to move along when columns
    // are inserted or reordered.
    spalten[2].minimumCharacters = VinLaenge;
    dxDBGrid1->setColumns(spalten);
    dxDBGrid1->setStretchLastColumn(true);
    dxDBGrid1->setSortMark(0, Qt::DescendingOrder);
    // The new order follows from the clicked field and the current sorting. The data are sorted
    // first and the mark is set afterwards, so an exception while sorting leaves the old mark in
    // place. The state without sorting clears the marks.
    connect(dxDBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int spalte) {
        handeln([&] {
            const Listensortierung s = SpaltenSortierung(dxDBGrid1->gridModel().column(spalte).fieldName, m_blatt->sortierung());
            m_blatt->sortieren(s);
            if (s.marke == Sortiermarke::Keine)
                dxDBGrid1->clearSortMarks();
            else
                dxDBGrid1->setSortMark(spalte, s.marke == Sortiermarke::Aufsteigend ? Qt::AscendingOrder : Qt::DescendingOrder);
        });
    });
}

// ---------------------------------------------------------------- display

QString TFo_Pruefnachweisblatt::feldText(const QString& feld) const
{
    db::DataSet& ds = m_blatt->angezeigt();
    // With no open data set the text is empty, so a redraw clears the editors and unticks the
    // boxes instead of reading a field.
    if (!ds.Active())
        return {};
    return ds.FieldByName(feld).AsString();
}

// Copies the state of the record into the widgets and writes nothing back. It runs after almost
// every action and must therefore cope with a closed or empty data set. `m_zeigt` is raised
// meanwhile, so that `DSDataChange` does not start another redraw inside this one.
void TFo_Pruefnachweisblatt::AnzeigeAktualisieren()
{
    if (!m_blatt)
        return;
    const QScopedValueRollback zeigt(m_zeigt, true);
    const QList<QWidget*> alle = Panel_Hintergrund->findChildren<QWidget*>();
    // Setting texts, indexes and check states would emit change signals; blocking them keeps the
    // handlers quiet. The list includes nested children such as the line editor of the year box.
    for (QWidget* w : alle)
        w->blockSignals(true);
    // Releases the signals on an exception too; otherwise the form would stay deaf. It sets them
    // to false, not to their former state, so a redraw nested in another would release them too
    // early.
    const auto freigeben = qScopeGuard([&] {
        for (QWidget* w : alle)
            w->blockSignals(false);
    });

    db::DataSet& ds = m_blatt->angezeigt();
    const ImportEingabe& e = m_blatt->eingabe();
    const bool offen = ds.Active() && !ds.IsEmpty();
    Panel2->setText(e.kopfzeile());
    cxDBTextEdit2->setText(feldText(Feld::FahrzeugKennzeichen));
    DBEditFahrzeugIdentNr->setText(feldText(Feld::FahrzeugIdentNr));
    La_PZ->setText(e.pruefziffer().ziffer.value_or(QString()));
    kombiZeigen(PE_Fahrzeugart, e.fahrzeugartAuswahl(), offen ? e.fahrzeugartText() : QString());
    PE_Fahrzeugart->setEnabled(e.fahrzeugartAktiviert());
    // A refused date stays as typed while the record is being edited.
    m_datumAbgelehnt = m_datumAbgelehnt && m_blatt->bearbeitet();
    if (!m_datumAbgelehnt)
        cxDBDateEdit1->setText(offen ? datumText(ds.FieldByName(Feld::PruefungDatum)) : QString());
    EditSchluesselNrZu1->setText(feldText(Feld::SchluesselNrZu1));
    DBEdit5->setText(feldText(Feld::SchluesselNrZu2));
    DBEdit8->setText(feldText(Feld::SchluesselNrZu3));
    const ImportMaengelPlan& plan = e.maengelPlan();
    LabelSchluesselNrZu1->setVisible(plan.schluesselNrZu1);
    EditSchluesselNrZu1->setVisible(plan.schluesselNrZu1);
    PanelEZ->setVisible(e.panelEZSichtbar());
    // The value 0 ticks "vor 2006", 1 ticks "ab 2006", and another value leaves both boxes empty.
    // The seal question below follows the same pattern with 1 for yes and 0 for no.
    CB_Vor2006->setChecked(e.panelEZWert() == 0);
    CB_Ab2006->setChecked(e.panelEZWert() == 1);
    CB_NP_OBDFahrzeug->setVisible(plan.nichtPruefbarOBD);
    CB_NP_OBDFahrzeug->setChecked(feldText(Feld::NichtPruefbarOBD) == u"1");

    CK_Bestanden->setChecked(e.ergebnisAngehakt(Ergebnisbox::Bestanden));
    CK_NichtBestanden->setChecked(e.ergebnisAngehakt(Ergebnisbox::NichtBestanden));
    CK_NachReperaturBestanden->setChecked(e.ergebnisAngehakt(Ergebnisbox::NachReparaturBestanden));
    Label10->setText(e.siegelBeschriftung());
    CB_Ja->setChecked(e.siegelAntwort() == 1);
    CB_Nein->setChecked(e.siegelAntwort() == 0);
    Label12->setText(e.jahrBeschriftung());
    dxDBSpinEdit1->setVisible(e.monatSichtbar());
    LabelJahr->setVisible(e.monatSichtbar());
    const QString monat = feldText(Feld::PlaketteGueltigMonat);
    // An empty month converts to 0, which the spin box displays as a blank; "7" gives 7.
    dxDBSpinEdit1->setValue(monat.toInt());
    dxDBSpinEdit1->setEnabled(e.monatAktiviert());
    // The year appears either in the editor or in the plain label, never in both. Both get the
    // text, so switching needs no further step.
    EditSiegeljahr->setVisible(e.jahrEditorSichtbar());
    EditSiegeljahr->setEnabled(e.jahrAktiviert());
    kombiZeigen(EditSiegeljahr, e.siegeljahre(), e.jahrText());
    LA_Siegeljahr->setVisible(!e.jahrEditorSichtbar());
    LA_Siegeljahr->setText(e.jahrText());
    kombiZeigen(ComboPersonal, e.personen(), e.personText());
    // `setPlainText` resets the cursor and the undo history, so it is called only when the text
    // really differs.
    if (dxDBMemo1->toPlainText() != feldText(Feld::Erlaeuterung))
        dxDBMemo1->setPlainText(feldText(Feld::Erlaeuterung));

    const auto& felder = Maengelfelder();
    for (QCheckBox* box : std::as_const(m_mangelBoxen)) {
        const QString feld = box->property(FeldEigenschaft).toString();
        const QString wert = feldText(feld);
        // `MangelSicht` is stored the other way round: "0" ticks its box, while the other defects
        // are ticked by "1". An empty value ticks neither kind.
        box->setChecked(feld == Feld::MangelSicht ? wert == u"0" : wert == u"1");
        // `plan.box` is ordered like the table of defects and the boxes are ordered like the form,
        // so the entry is found by field name and not by position.
        for (std::size_t i = 0; i < felder.size(); ++i)
            if (felder[i].feld == feld)
                box->setVisible(plan.box[i]);
    }
    // This box is outside the list handled above. Its visibility comes from its group alone.
    m_zweiteKontrollleuchte->setChecked(feldText(QStringLiteral("MangelSichtKontrolleuchte")) == u"1");
    GB_FunktionspruefungOhneOBD->setVisible(plan.gruppeOhneOBD);
    GB_FunktionspruefungOBD->setVisible(plan.gruppeOBD);
    GB_FunktionspruefungAbgas->setVisible(plan.gruppeAbgas);
    GB_Sichtpruefung->setVisible(plan.gruppeSicht);
}

// The record object can switch to another data set during an action, so this runs before the
// buttons are updated from `DS`. An unchanged data set is not attached again.
void TFo_Pruefnachweisblatt::datenquelleAbgleichen()
{
    db::DataSet* soll = &m_blatt->angezeigt();
    if (DS.dataSet() != soll)
        DS.SetDataSet(soll);
}

// Common frame for user actions. An exception ends here and is shown; the steps after it run in
// either case, so the widgets display what the record really holds even if the action stopped
// halfway. Callers get no sign of the failure and must ask for the state, as `FormCloseQuery` does
// with `bearbeitet()`.
void TFo_Pruefnachweisblatt::handeln(const std::function<void()>& aktion)
{
    try {
        aktion();
    } catch (...) {
        AusnahmeAnzeigen(std::current_exception());
    }
    datenquelleAbgleichen();
    AnzeigeAktualisieren();
    emit SchaltflaechenAktualisierenAngefordert(DS.dataSet());
}

// Passes the text of one editor of the vehicle data to the record. False means the input was
// refused, and `editorUebernehmen` uses this to stop saving. Outside editing there is nothing to
// take over, which counts as success.
bool TFo_Pruefnachweisblatt::textUebernehmen(QLineEdit* editor)
{
    if (!m_blatt->bearbeitet())
        return true;
    ImportEingabe& e = m_blatt->eingabe();
    if (editor == cxDBDateEdit1) {
        // Two cases have to be told apart: no value at all means the text cannot be accepted as a
        // date, while a value holding an invalid date means that no date is entered.
        const std::optional<QDateTime> datum = ui::DbDateEdit::lesen(editor->text(), false);
        // Set before the message opens, because a redraw while it is shown would otherwise replace
        // the typed text with the stored date.
        m_datumAbgelehnt = !datum;
        if (!datum) {
            MeldungAnzeigen(ui::DbDateEdit::texte().ungueltigesDatum, MeldungsArt::Fehler, Schaltflaeche::Ok,
                            Meldungstitel.toString());
            ui::takeFocusBack(*editor);
            return false;
        }
        const QDate neu = datum->isValid() ? datum->date() : QDate();
        // Only a changed date is passed on, so leaving the editor without a change does not count
        // as input. A missing date is handed over as `nullopt`.
        if (neu != m_blatt->md().FieldByName(Feld::PruefungDatum).AsDate())
            e.datumEingegeben(neu.isValid() ? std::optional<QDate>(neu) : std::nullopt);
        return true;
    }
    // The last branch takes whatever editor is left, so a new editor needs a branch of its own
    // before it.
    const QString feld = editor == cxDBTextEdit2           ? Feld::FahrzeugKennzeichen
                         : editor == DBEditFahrzeugIdentNr ? Feld::FahrzeugIdentNr
                         : editor == EditSchluesselNrZu1   ? Feld::SchluesselNrZu1
                         : editor == DBEdit5               ? Feld::SchluesselNrZu2
                                                           : Feld::SchluesselNrZu3;
    if (e.textEingegeben(feld, editor->text()))
        return true;
    // After a refusal the focus goes to this editor, whichever one was being left. `fokusSetzen`
    // drops the request if it is hidden or disabled at the moment.
    m_fokus = EditSchluesselNrZu1;
    fokusSetzen();
    return false;
}

// The value of the focused editor is taken before the record is saved.
bool TFo_Pruefnachweisblatt::editorUebernehmen()
{
    // Number inputs come first; if one of them is refused, the record is not saved.
    if (!ui::takeNumberInputs(*GB_Ergebnis))
        return false;
    // A date refused earlier is checked again even though the focus has moved on, since the form
    // still shows text that the record does not hold. When the date editor has the focus, the step
    // below checks it, so the message does not appear twice.
    if (m_datumAbgelehnt && QApplication::focusWidget() != cxDBDateEdit1 && !textUebernehmen(cxDBDateEdit1))
        return false;
    QWidget* fokus = QApplication::focusWidget();
    if (auto* zeile = qobject_cast<QLineEdit*>(fokus); zeile && zeile->parentWidget() == GB_Fahrzeugdaten)
        return textUebernehmen(zeile);
    // With the focus still in the memo, its focus-out event has not come yet and the latest typing
    // is missing from the record.
    if (fokus == dxDBMemo1)
        m_blatt->eingabe().textEingegeben(Feld::Erlaeuterung, dxDBMemo1->toPlainText());
    return true;
}

// Takes over the explanation when the memo loses the focus during editing. The event is still
// passed to the base class, so the memo handles its loss of focus as usual.
bool TFo_Pruefnachweisblatt::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == dxDBMemo1 && event->type() == QEvent::FocusOut && m_blatt->bearbeitet())
        handeln([this] { m_blatt->eingabe().textEingegeben(Feld::Erlaeuterung, dxDBMemo1->toPlainText()); });
    return TFo_BasisAU::eventFilter(watched, event);
}

void TFo_Pruefnachweisblatt::DSDataChange(db::Field* field)
{
    // Only a change reported without a field leads to a redraw here. Changes of single fields made
    // by an action are shown by the redraw at the end of `handeln`.
    TFo_BasisAU::DSDataChange(field);
    if (!field && !m_zeigt)
        AnzeigeAktualisieren();
}

void TFo_Pruefnachweisblatt::BearbeitbarSetzen(bool Bearbeitbar)
{
    TFo_BasisAU::BearbeitbarSetzen(Bearbeitbar);
    // Read-only rather than disabled: a long explanation can still be scrolled and copied outside
    // editing.
    dxDBMemo1->setReadOnly(!Bearbeitbar);
}

// Carries out a focus request once. The request is cleared even when the widget cannot take the
// focus, so a later tick of `Timer1` does not pull the focus away from the user.
void TFo_Pruefnachweisblatt::fokusSetzen()
{
    if (m_fokus && m_fokus->isVisible() && m_fokus->isEnabled())
        m_fokus->setFocus();
    m_fokus = nullptr;
}

// ---------------------------------------------------------------- start and timers

void TFo_Pruefnachweisblatt::showEvent(QShowEvent* event)
{
    TFo_BasisAU::showEvent(event);
    // The first start opens dialogs, so it is left to a timer tick after this event has returned.
    // Showing the screen again after the sequence has begun does not start the timer.
    if (!m_ersterStartGelaufen) {
        // Only the difference from 0 matters: it tells `Timer1Timer` to run the first start
        // instead of setting the focus.
        m_timerTag = 77;
        Timer1.start();
    }
}

// One timer with two jobs. After the screen is shown the tag is 77, so the first tick resets it to
// 0 and runs `ErsterStart`; a later start from `Neu` or `Aendern` finds 0 and sets the focus. Tag
// and timer are reset before the sequence, because its dialogs keep the event loop running. Both
// paths stop the timer, so each start gives one tick.
void TFo_Pruefnachweisblatt::Timer1Timer()
{
    if (m_timerTag == 0) {
        Timer1.stop();
        fokusSetzen();
        return;
    }
    m_timerTag = 0;
    Timer1.stop();
    handeln([this] { ErsterStart(); });
}

void TFo_Pruefnachweisblatt::ErsterStart()
{
    // The flag is raised before the work begins, so a second call returns even while the dialogs
    // of the first are still open.
    if (std::exchange(m_ersterStartGelaufen, true))
        return;
    ErsterStartUmgebung u;
    u.ini = QDir(m_dm.Programm.Programmverzeichnis).filePath(ImportIniName.toString());
    u.dateiGemeldet = m_dm.Programm.EinstellungsdateiGemeldet;
    // Given as a function, so the sequence sees the current settings after it has called
    // `optionenLaden`, not a state from its beginning.
    u.einstellungen = [this] { return m_blatt->einstellungen(); };
    u.optionenLaden = [this] { OptionenLaden(); };
    u.antwortenBehalten = [this](const QList<ini::IniFile::Value>& antworten) { m_blatt->AntwortenBehalten(antworten); };
    // This and the following dialogs share a rule: `nullopt` means the dialog was not accepted,
    // and the inputs are read only after acceptance.
    u.ersterStart = []() -> std::optional<Importquellen> {
        TDlg_ErsterStart dialog;
        if (ui::Presenter::current().exec(dialog) != QDialog::Accepted)
            return std::nullopt;
        return Importquellen{dialog.dxCheckEdit1->isChecked(), dialog.dxCheckEdit2->isChecked()};
    };
    u.fehlendesVerzeichnis = []() -> std::optional<QString> {
        TDlg_FehlendesVerzeichnis dialog;
        if (ui::Presenter::current().exec(dialog) != QDialog::Accepted)
            return std::nullopt;
        return dialog.cxButtonEdit1->text();
    };
    // Two nested optionals: the outer one is empty when the dialog was not accepted, the inner one
    // carries the date from the dialog, which may be missing although the dialog was accepted.
    u.asaDatum = []() -> std::optional<std::optional<QDate>> {
        TDlg_AsaDatum dialog;
        if (ui::Presenter::current().exec(dialog) != QDialog::Accepted)
            return std::nullopt;
        return dialog.Datum();
    };
    u.automatischeUebergabe = []() -> std::optional<bool> {
        TDlg_Automatische_Uebergabe dialog;
        if (ui::Presenter::current().exec(dialog) != QDialog::Accepted)
            return std::nullopt;
        return dialog.CB_PruefungenWeiter->isChecked();
    };
    u.installationAbgeschlossen = [] {
        TDlg_InstallationAbgeschlossen dialog;
        ui::Presenter::current().exec(dialog);
    };
    // Replaces an unset service with an empty function, so the sequence can call it without a
    // test. The service with a date gets the same treatment below.
    const auto dienst = [](const std::function<void()>& f) { return f ? f : [] {}; };
    u.empfaengerStoppen = dienst(m_dienste.empfaengerStoppen);
    u.empfaengerStarten = dienst(m_dienste.empfaengerStarten);
    u.empfaengerAbDatum = m_dienste.empfaengerAbDatum ? m_dienste.empfaengerAbDatum : [](const QDate&) {};
    u.importieren = [this] { Importieren(); };
    ErsterStartAblauf(u);
}

void TFo_Pruefnachweisblatt::OptionenLaden()
{
    // The settings are reloaded first, because the display is derived from the value just read.
    m_blatt->OptionenLaden();
    if (m_dienste.asaAnzeigen)
        m_dienste.asaAnzeigen(m_blatt->einstellungen().UseASA == u"Y");
}

// ---------------------------------------------------------------- imports

void TFo_Pruefnachweisblatt::ImportAusfuehren(const QString& Pfad, bool VonAsanetwork)
{
    // Does the same final steps as `handeln` but catches nothing: the display is brought up to
    // date even on an exception, and the exception goes on to the caller.
    const auto danach = qScopeGuard([this] {
        datenquelleAbgleichen();
        AnzeigeAktualisieren();
        emit SchaltflaechenAktualisierenAngefordert(DS.dataSet());
    });
    m_blatt->ImportAusfuehren(Pfad, VonAsanetwork);
}

void TFo_Pruefnachweisblatt::ergebnisAnzeigen(Ergebnisanzeige anzeige)
{
    if (anzeige == Ergebnisanzeige::Keine)
        return;
    // The caption names the page the user can switch to, not the one shown: on the list it reads
    // "Formular", on the form "Tabelle".
    const bool liste = anzeige == Ergebnisanzeige::Tabelle;
    dxPageControl1->setCurrentWidget(liste ? Tab_Liste : Tab_Bearbeiten);
    if (m_dienste.tabelleBeschriften)
        m_dienste.tabelleBeschriften(liste ? QStringLiteral("Formular") : QStringLiteral("Tabelle"));
    InDenVordergrund();
    // Editing is enabled last, after the form page has been brought to the front.
    if (anzeige == Ergebnisanzeige::Bearbeiten)
        BearbeitbarSetzen(true);
}

// Runs from the polling timer and within the first-start sequence. It syncs and redraws on its
// own, so the result is visible at once even if the caller still has further steps. The return
// value of the import decides whether the import button is shown.
void TFo_Pruefnachweisblatt::Importieren()
{
    const bool marke = m_blatt->Importieren(m_argumente);
    datenquelleAbgleichen();
    if (m_dienste.importSchaltflaecheZeigen)
        m_dienste.importSchaltflaecheZeigen(marke);
    AnzeigeAktualisieren();
}

QString TFo_Pruefnachweisblatt::Statustext() const
{
    return m_dienste.statustext ? m_dienste.statustext() : QString();
}

void TFo_Pruefnachweisblatt::StatustextSetzen(const QString& Text)
{
    if (m_dienste.statustextSetzen)
        m_dienste.statustextSetzen(Text);
}

// Handlers of waiting events, timer ticks included, can run in here while the caller is still in
// the middle of its work.
void TFo_Pruefnachweisblatt::NachrichtenVerarbeiten()
{
    QCoreApplication::processEvents();
}

void TFo_Pruefnachweisblatt::InDenVordergrund()
{
    if (m_dienste.inDenVordergrund)
        m_dienste.inDenVordergrund();
}

bool TFo_Pruefnachweisblatt::DatensatzInBearbeitung() const
{
    return m_blatt->bearbeitet();
}

void TFo_Pruefnachweisblatt::Warnung(const QString& Text)
{
    MeldungAnzeigen(Text, MeldungsArt::Warnung, Schaltflaeche::Ok, Meldungstitel.toString());
}

void TFo_Pruefnachweisblatt::ProgrammBeenden()
{
    if (m_dienste.programmBeenden)
        m_dienste.programmBeenden();
}

// ---------------------------------------------------------------- record operations

void TFo_Pruefnachweisblatt::Zurueck()
{
    // Moving to another record is ignored during editing, so the input stays with its record.
    // `Vorwaerts` keeps the same rule.
    if (!m_blatt->bearbeitet())
        handeln([this] { TFo_BasisAU::Zurueck(); });
}

void TFo_Pruefnachweisblatt::Vorwaerts()
{
    if (!m_blatt->bearbeitet())
        handeln([this] { TFo_BasisAU::Vorwaerts(); });
}

// If the record object refuses, the form stays locked. The focus is only noted here and set by the
// next tick of `Timer1`: the redraw that shows and enables the editors comes after this action,
// and `fokusSetzen` skips a widget that is hidden or disabled.
void TFo_Pruefnachweisblatt::Neu()
{
    handeln([this] {
        if (!m_blatt->Neu())
            return;
        BearbeitbarSetzen(true);
        m_fokus = PE_Fahrzeugart;
        Timer1.start();
    });
}

void TFo_Pruefnachweisblatt::Aendern()
{
    handeln([this] {
        if (!m_blatt->Aendern())
            return;
        BearbeitbarSetzen(true);
        // The casts give both branches a common type, as the two widget classes do not convert
        // into each other.
        m_fokus = m_blatt->eingabe().fokus() == ImportFokus::Fahrzeugart ? static_cast<QWidget*>(PE_Fahrzeugart)
                                                                         : static_cast<QWidget*>(cxDBTextEdit2);
        Timer1.start();
    });
}

// The step that takes over the focused editor is handed in as a function, so the record object
// decides when it runs and can stop if it returns false. The form is locked only after success;
// otherwise the user stays in editing.
void TFo_Pruefnachweisblatt::Speichern()
{
    handeln([this] {
        if (m_blatt->Speichern([this] { return editorUebernehmen(); }))
            BearbeitbarSetzen(false);
    });
}

void TFo_Pruefnachweisblatt::Abbrechen()
{
    handeln([this] {
        if (m_blatt->Abbrechen())
            BearbeitbarSetzen(false);
    });
}

// Collects IDs and not row numbers, because rows shift once records are deleted.
QList<qint64> TFo_Pruefnachweisblatt::ausgewaehlteIDs()
{
    QList<qint64> ids;
    db::Table& t = m_blatt->tarvexImport();
    const QModelIndexList zeilen = dxDBGrid1->selectionModel()->selectedRows();
    for (const QModelIndex& zeile : zeilen) {
        // Not used by name, but needed: it ties the read of `t` below to the selected row and has
        // to live until the ID is read.
        const db::RowView sicht(t, zeile.row());
        ids << t.FieldByName(Feld::ID).AsLargeInt();
    }
    return ids;
}

// On the form page a selection of at most one row is dropped, and the empty list leaves the record
// on display as the target. Three marked rows are still passed on as three IDs there. On the list
// page the selection is passed on unchanged.
void TFo_Pruefnachweisblatt::Loeschen()
{
    handeln([this] {
        QList<qint64> ids = ausgewaehlteIDs();
        const bool liste = ListeAktiv();
        if (!liste && ids.size() <= 1)
            ids.clear();
        if (!m_blatt->Loeschen(ids, liste))
            return;
        // The list page gets a new count after the deletion, the form page its fixed text.
        if (liste)
            StatustextSetzen(m_blatt->zaehlzeile());
        else if (m_dienste.statuszeileSetzen)
            m_dienste.statuszeileSetzen(QStringLiteral("Maske"));
    });
}

bool TFo_Pruefnachweisblatt::KannLoeschen()
{
    return m_blatt->KannLoeschen();
}

bool TFo_Pruefnachweisblatt::KannAbbrechen()
{
    return m_blatt->KannAbbrechen();
}

bool TFo_Pruefnachweisblatt::KannDrucken()
{
    return false;
}

bool TFo_Pruefnachweisblatt::KannOptionen()
{
    return m_blatt->KannOptionen();
}

bool TFo_Pruefnachweisblatt::KannImportieren()
{
    return m_blatt->KannImportieren();
}

// Closing is allowed only when no record is being edited any more. The state is asked again at the
// end because `Speichern` and `handeln` return nothing: a refused save or a shown exception leaves
// the record in editing and the window open. The answer "cancel" changes nothing and so also keeps
// it open.
bool TFo_Pruefnachweisblatt::FormCloseQuery()
{
    if (!m_blatt->bearbeitet())
        return true;
    const ui::Button antwort = MeldungAnzeigen(QStringLiteral("Möchten Sie Ihre Eingaben speichern?"), MeldungsArt::Frage,
                                               Schaltflaeche::JaNeinAbbrechen, Meldungstitel.toString());
    if (antwort == ui::Button::Ja)
        Speichern();
    else if (antwort == ui::Button::Nein)
        handeln([this] {
            if (m_blatt->Abbrechen())
                BearbeitbarSetzen(false);
        });
    return !m_blatt->bearbeitet();
}

// ---------------------------------------------------------------- list page

void TFo_Pruefnachweisblatt::jahreFuellen()
{
    // Refilling changes the index of both boxes several times; the flag keeps each of these
    // changes from filtering the list.
    const QScopedValueRollback laden(m_filterLaden, true);
    for (auto [kombi, spalte] : {std::pair{CB_Jahr, QStringLiteral("PruefungJahr")},
                                 std::pair{cxComboBox1, QStringLiteral("PlaketteJahr")}}) {
        // Read before `clear()`, which would lose it. `AuswahlBehalten` then picks the entry to
        // select from the new list and this old choice.
        const QString vorher = kombi->currentText();
        const QStringList jahre = Jahresauswahl(m_dm.AUDaten, spalte);
        kombi->clear();
        kombi->addItems(jahre);
        kombi->setCurrentText(AuswahlBehalten(jahre, vorher));
    }
}

// Reads all filter editors and filters the list in one go. It does nothing while the boxes are
// being filled or the form page is active; switching to the list calls it again, so nothing is
// missed. The count is written after filtering, as it is meant for the filtered list.
void TFo_Pruefnachweisblatt::filterAnwenden()
{
    if (m_filterLaden || !ListeAktiv())
        return;
    ImportFilter f;
    f.kennzeichen = E_Kennzeichen->text();
    f.identNr = E_IdentNr->text();
    f.pruefungsjahr = CB_Jahr->currentText();
    f.siegeljahr = cxComboBox1->currentText();
    f.fahrzeugtyp = CB_Fahrzeugtyp->currentText();
    handeln([&] { m_blatt->filterSetzen(f); });
    StatustextSetzen(m_blatt->zaehlzeile());
}

// Entering the list refills the years, since records may have been added, and then filters once.
// Leaving it removes the filter but keeps the user's record, so the form opens with the one that
// was current in the list.
void TFo_Pruefnachweisblatt::dxPageControl1Change()
{
    TFo_BasisAU::dxPageControl1Change();
    if (ListeAktiv()) {
        setHilfekontext(300);
        jahreFuellen();
        filterAnwenden();
        return;
    }
    setHilfekontext(200);
    handeln([this] {
        db::Table& t = m_blatt->tarvexImport();
        // The ID is read before the filter is removed, because that can change the current record.
        // An empty or closed table gives a null ID, and the search is skipped.
        const QVariant id = t.Active() && !t.IsEmpty() ? t.FieldByName(Feld::ID).Value() : QVariant();
        m_blatt->filterAus();
        if (!id.isNull())
            t.Locate(Feld::ID, id);
        m_blatt->gespeichertenZeigen();
    });
    if (m_dienste.statuszeileSetzen)
        m_dienste.statuszeileSetzen(QStringLiteral("Maske"));
}

} // namespace im
