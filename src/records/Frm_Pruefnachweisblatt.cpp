/*
 * Builds the test-certificate form and its list page in code and carries data between the widgets
 * and the rule objects m_blatt and m_liste. Clicks and committed field changes go through
 * eingeben, which runs one rule, turns to the data set the rules now show and redraws the form
 * with anzeigen. Work the rules have recorded for later is done from a zero-interval timer.
 * m_regelLaeuft keeps a rule's own field writes from counting as input, m_filterAusgesetzt does
 * the same for the filter boxes, and m_geschlossen stops the redraw once the form has closed. The
 * widgets must exist before the data set is attached.
 */
#include "records/Frm_Pruefnachweisblatt.h"

#include "records/Dlg_ListeKennzeichen.h"
#include "records/GeloeschteZeilen.h"
#include "records/Pruefnachweisdruck.h"
#include "records/core/AUPruefungFelder.h"
#include "records/core/Fahrzeugarten.h"
#include "records/core/Maengelfelder.h"
#include "records/core/VinPruefziffer.h"

#include "common/Programmkontext.h"
#include "frame/core/Einstellungen.h"
#include "platform/core/Presenter.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/DbFieldLink.h"
#include "platform/ui/TMyRadioGroup.h"
#include "platform/ui/UpperCaseValidator.h"

#include <QAction>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPainter>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

// Sent when the list page is left, to replace the count text that AnzahlAnzeigen put into the
// status line.
const QString Statusschluessel = QStringLiteral("AU-Daten");

// The fields whose editors take typed text.
bool Textfeld(const QString& feld)
{
    // feldEingegeben asks this last, after the date, the OBD flag and the defect fields. A new
    // text editor needs its field named here, otherwise a change in it reaches no rule.
    return feld == Feld::FahrzeugKennzeichen || feld == Feld::FahrzeugIdentNr || feld == Feld::SchluesselNrZu1
           || feld == Feld::SchluesselNrZu2 || feld == Feld::SchluesselNrZu3 || feld == Feld::Erlaeuterung;
}

// Creates a data-bound editor of the given kind; Editor must offer link(). The parent owns the
// widget. DS has no data set from this form yet while the form is being built, so binding here
// only ties the editor to its field name.
template <typename Editor>
Editor* editor(QWidget* parent, const char* name, db::DataSource& ds, const QString& feld)
{
    auto* e = new Editor(parent);
    e->setObjectName(QLatin1String(name));
    e->link().bind(&ds, feld);
    return e;
}

ui::DbEdit* kennungsEditor(QWidget* parent, const char* name, db::DataSource& ds, const QString& feld)
{
    ui::DbEdit* e = editor<ui::DbEdit>(parent, name, ds, feld);
    e->setUpperCase(true);
    return e;
}

// The default tag means that the box gets no tag property at all. The three result boxes are made
// that way, because they do not form a radio group.
QCheckBox* box(QWidget* parent, const char* name, const QString& text, int tag = TMyRadioGroup::LeererWert)
{
    auto* b = new QCheckBox(text, parent);
    b->setObjectName(QLatin1String(name));
    if (tag != TMyRadioGroup::LeererWert)
        b->setProperty(TMyRadioGroup::TagEigenschaft, tag);
    return b;
}

// Describes one box of a radio group. The first member points to the form's own pointer, which
// radiogruppe fills in, and the tag is the value the rules receive for this box.
struct Radiobox
{
    QCheckBox** box;
    const char* name;
    QString text;
    int tag;
};

// A panel whose check boxes, side by side, act as one radio group (TMyRadioGroup).
QWidget* radiogruppe(QWidget* parent, const char* name, std::initializer_list<Radiobox> boxen)
{
    auto* panel = new QWidget(parent);
    panel->setObjectName(QLatin1String(name));
    auto* reihe = new QHBoxLayout(panel);
    reihe->setContentsMargins(0, 0, 0, 0);
    // The new box is stored through b.box, so members such as CK_Vor2006 are usable as soon as
    // this function has returned.
    for (const Radiobox& b : boxen) {
        *b.box = box(panel, b.name, b.text, b.tag);
        reihe->addWidget(*b.box);
    }
    reihe->addStretch(1);
    return panel;
}

QComboBox* auswahl(QWidget* parent, const char* name)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(QLatin1String(name));
    return c;
}

QLabel* beschriftung(QWidget* parent, const char* name, const QString& text)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    return l;
}

QGroupBox* gruppe(QWidget* parent, const char* name, const QString& titel)
{
    auto* g = new QGroupBox(titel, parent);
    g->setObjectName(QLatin1String(name));
    return g;
}

// The small marker beside the check digit.
QPixmap pruefzifferZeichen(const QPalette& palette)
{
    // Draws an arrow pointing right: a shaft from (3,8) to (13,8) and two strokes that meet at its
    // tip. The colour is read from the palette once, when the form is built.
    QPixmap bild(16, 16);
    // A new pixmap has undefined content, so it has to be cleared before painting.
    bild.fill(Qt::transparent);
    QPainter maler(&bild);
    maler.setRenderHint(QPainter::Antialiasing);
    maler.setPen(QPen(palette.color(QPalette::Highlight), 2));
    maler.drawLine(QPointF(3, 8), QPointF(13, 8));
    maler.drawLine(QPointF(9, 4), QPointF(13, 8));
    maler.drawLine(QPointF(9, 12), QPointF(13, 8));
    return bild;
}

// Brings a combo box to the given entries and selection. The entries are rebuilt only if their
// number or one of the texts differs, so the frequent calls from anzeigen normally just set the
// selection.
void setzeAuswahl(QComboBox& box, const QStringList& eintraege, const QString& gewaehlt)
{
    // The filter boxes have currentIndexChanged connected to FilterSetzen; filling them from code
    // must not look like a choice made by the user.
    const QSignalBlocker still(box);
    if (box.count() != eintraege.size() || [&] {
            for (int i = 0; i < eintraege.size(); ++i)
                if (box.itemText(i) != eintraege[i])
                    return true;
            return false;
        }()) {
        box.clear();
        box.addItems(eintraege);
    }
    // findText gives -1 for an unknown text, and setting -1 leaves nothing selected. With the
    // entries A and B and the text C, the index is -1 and C appears as the placeholder; with the
    // text B, the index is 1 and the placeholder is emptied.
    const int index = box.findText(gewaehlt);
    box.setCurrentIndex(index);
    // A text that is not in the list (a stored person or type no longer offered) stands in the box as it is.
    box.setPlaceholderText(index < 0 ? gewaehlt : QString());
}

} // namespace

// The rules get callbacks for what needs the screen: the vehicle search, the focus and closing.
// The lambda for the focus reads EditSchluesselNrZu1 when it is called, so the pointer may still
// be unset here but not at the first call. m_liste is built from a data set of m_blatt, so the
// class has to declare m_blatt before m_liste. AUDaten and Programm must outlive the form.
TFo_Pruefnachweisblatt::TFo_Pruefnachweisblatt(db::Database& AUDaten, Programmkontext& Programm, QWidget* parent)
    : TFo_BasisAU(parent)
    , m_programm(Programm)
    , m_blatt(AUDaten, PruefnachweisblattUmgebung{
                           Programm.Leitfaden4Aktiv,
                           Programm.GeschultesPersonalVorhanden,
                           [this, &AUDaten](const Fahrzeugsuche& suche) { return FahrzeugSuchen(AUDaten, suche, this); },
                           [this] { EditSchluesselNrZu1->setFocus(); },
                           [this] { m_geschlossen = Schliessen(); },
                       })
    , m_liste(AUDaten, m_blatt.auPruefung())
{
    setObjectName(QStringLiteral("Fo_Pruefnachweisblatt"));
    setHilfekontext(110);
    Panel1->setText(QStringLiteral("Prüfnachweise"));
    // Single shot with interval 0 means that the slot runs once, after control has returned to the
    // event loop. Starting the timer again before that merely restarts it, so several requests
    // within one handler end in a single run.
    m_leerlauf.setSingleShot(true);
    m_leerlauf.setInterval(0);
    connect(&m_leerlauf, &QTimer::timeout, this, &TFo_Pruefnachweisblatt::SchwebendeAktionenAusfuehren);
    formularAufbauen();
    listeAufbauen();
    // Attached last, because a data change reported from now on can lead to anzeigen, which uses
    // the widgets and form rows built above.
    DS.SetDataSet(&m_blatt.auPruefung());
}

TFo_Pruefnachweisblatt::~TFo_Pruefnachweisblatt()
{
    // The data set comes from m_blatt, which is destroyed right after this body, so DS has to let
    // go of it first. With its signals blocked, letting go does not call back into a form that is
    // being taken down.
    DS.blockSignals(true);
    DS.SetDataSet(nullptr);
}

// Creates the form page from top to bottom: vehicle data beside the defects, and below them the
// result with the responsible person. The connections come last, when the widgets they name exist.
// The Qt parents own what is created here; the members are only pointers to it.
void TFo_Pruefnachweisblatt::formularAufbauen()
{
    PanelFahrzeug = new QWidget(Panel_Hintergrund);
    PanelFahrzeug->setObjectName(QStringLiteral("PanelFahrzeug"));

    GB_Fahrzeugdaten = gruppe(PanelFahrzeug, "GB_Fahrzeugdaten", QStringLiteral("Fahrzeugdaten"));
    DBEdit2 = kennungsEditor(GB_Fahrzeugdaten, "DBEdit2", DS, Feld::FahrzeugKennzeichen);
    DBEditFahrzeugIdentNr = kennungsEditor(GB_Fahrzeugdaten, "DBEditFahrzeugIdentNr", DS, Feld::FahrzeugIdentNr);
    Image1 = beschriftung(GB_Fahrzeugdaten, "Image1", QString());
    Image1->setPixmap(pruefzifferZeichen(palette()));
    La_PZ = beschriftung(GB_Fahrzeugdaten, "La_PZ", QString());
    QFont fett = La_PZ->font();
    fett.setBold(true);
    La_PZ->setFont(fett);
    // Measured after the bold font is set, since bold letters may be wider. Room for two wide
    // letters keeps the label from changing its width with the character it shows.
    La_PZ->setMinimumWidth(La_PZ->fontMetrics().horizontalAdvance(QStringLiteral("XX")));
    DBEditSchluesselNrZu2 = kennungsEditor(GB_Fahrzeugdaten, "DBEditSchluesselNrZu2", DS, Feld::SchluesselNrZu2);
    DBEditSchluesselNrZu3 = kennungsEditor(GB_Fahrzeugdaten, "DBEditSchluesselNrZu3", DS, Feld::SchluesselNrZu3);
    LabelSchluesselNrZu1 = beschriftung(GB_Fahrzeugdaten, "LabelSchluesselNrZu1", QStringLiteral("Schl.Nr. zu 1/Feld 14.1:"));
    EditSchluesselNrZu1 = kennungsEditor(GB_Fahrzeugdaten, "EditSchluesselNrZu1", DS, Feld::SchluesselNrZu1);
    for (ui::DbEdit* kurz : {DBEditSchluesselNrZu2, DBEditSchluesselNrZu3, EditSchluesselNrZu1})
        kurz->setFixedWidth(kurz->fontMetrics().horizontalAdvance(QStringLiteral("WWWWW")) + 12);
    PE_Fahrzeugart = auswahl(GB_Fahrzeugdaten, "PE_Fahrzeugart");
    PE_Fahrzeugart->setMaxVisibleItems(12);
    cxDBDateEdit1 = editor<ui::DbDateEdit>(GB_Fahrzeugdaten, "cxDBDateEdit1", DS, Feld::PruefungDatum);
    cxDBDateEdit1->link().setImmediatePost(true);
    cxDBDateEdit1->setFixedWidth(cxDBDateEdit1->fontMetrics().horizontalAdvance(QStringLiteral("00.00.00000")) + 40);
    // The tags are what the rules work with: 0 for before 2006, 1 for from 2006 on. The click
    // handler passes them to erstzulassungGeklickt, and anzeigen ticks the box whose tag equals
    // panelEZWert().
    PanelEZ = radiogruppe(GB_Fahrzeugdaten, "PanelEZ", {{&CK_Vor2006, "CK_Vor2006", QStringLiteral("vor 2006"), 0},
                                                         {&CK_Ab2006, "CK_Ab2006", QStringLiteral("ab 2006"), 1}});
    CB_NP_OBDFahrzeug = editor<ui::DbCheckBox>(GB_Fahrzeugdaten, "CB_NP_OBDFahrzeug", DS, Feld::NichtPruefbarOBD);
    CB_NP_OBDFahrzeug->setText(QStringLiteral("Nicht prüfbares OBD-Fahrzeug"));
    // Ticked is stored as 1 and unticked as 0; feldEingegeben relies on this when it compares the
    // field with 1.
    CB_NP_OBDFahrzeug->setValues(1, 0);
    CB_NP_OBDFahrzeug->link().setImmediatePost(true);

    auto* vin = new QHBoxLayout;
    vin->addWidget(DBEditFahrzeugIdentNr, 1);
    vin->addWidget(Image1);
    vin->addWidget(La_PZ);
    // Kept as a member because anzeigen shows and hides whole rows of this layout, finding them by
    // the field widget given to addRow.
    m_fahrzeugZeilen = new QFormLayout(GB_Fahrzeugdaten);
    m_fahrzeugZeilen->addRow(QStringLiteral("Amtliches Kennzeichen:"), DBEdit2);
    m_fahrzeugZeilen->addRow(QStringLiteral("Fahrzeug-Ident-Nr.:"), vin);
    m_fahrzeugZeilen->addRow(QStringLiteral("Schl.Nr. zu 2/Feld 2.1:"), DBEditSchluesselNrZu2);
    m_fahrzeugZeilen->addRow(QStringLiteral("Schl.Nr. zu 3/Feld 2.2:"), DBEditSchluesselNrZu3);
    m_fahrzeugZeilen->addRow(LabelSchluesselNrZu1, EditSchluesselNrZu1);
    m_fahrzeugZeilen->addRow(QStringLiteral("Fahrzeugart:"), PE_Fahrzeugart);
    m_fahrzeugZeilen->addRow(QStringLiteral("Datum der AU- Durchführung:"), cxDBDateEdit1);
    m_fahrzeugZeilen->addRow(QStringLiteral("Erstzulassung:"), PanelEZ);
    m_fahrzeugZeilen->addRow(QString(), CB_NP_OBDFahrzeug);

    GB_Maengel = gruppe(PanelFahrzeug, "GB_Maengel", QStringLiteral("festgestellte oder behobene Mängel"));
    SB = new QScrollArea(GB_Maengel);
    SB->setObjectName(QStringLiteral("SB"));
    SB->setFrameShape(QFrame::NoFrame);
    SB->setWidgetResizable(true);
    SB->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Created without a parent; the scroll area takes ownership in setWidget further down.
    auto* inhalt = new QWidget;
    // Carries the same title as the OBD group that follows. Which of them is seen is decided in
    // anzeigen, by gruppeOhneOBD and gruppeOBD of the plan.
    GB_FunktionspruefungOhneOBD =
        gruppe(inhalt, "GB_FunktionspruefungOhneOBD", Maengelgruppe::FunktionspruefungOBD);
    GB_FunktionspruefungOBD = gruppe(inhalt, "GB_FunktionspruefungOBD", Maengelgruppe::FunktionspruefungOBD);
    GB_FunktionspruefungAbgas = gruppe(inhalt, "GB_FunktionspruefungAbgas", Maengelgruppe::FunktionspruefungAbgas);
    GB_Sichtpruefung = gruppe(inhalt, "GB_Sichtpruefung", Maengelgruppe::Sichtpruefung);
    auto* gruppen = new QVBoxLayout(inhalt);
    gruppen->setContentsMargins(0, 0, 0, 0);
    for (QGroupBox* g : {GB_FunktionspruefungOhneOBD, GB_FunktionspruefungOBD, GB_FunktionspruefungAbgas, GB_Sichtpruefung}) {
        auto* boxen = new QVBoxLayout(g);
        boxen->setSpacing(2);
        boxen->setContentsMargins(4, 4, 4, 4);
        gruppen->addWidget(g);
    }
    gruppen->addStretch(1);
    const auto& felder = Maengelfelder();
    // The index i ties three things together: the entry in Maengelfelder(), the box in
    // Maengelboxen and the flag plan.box[i] that anzeigen reads. Maengelboxen needs a place for
    // each entry of the table, and the order must not be changed on one side alone.
    for (std::size_t i = 0; i < felder.size(); ++i) {
        const Mangelfeld& m = felder[i];
        // A group title that matches neither of the first two puts the box into the
        // visual-inspection group.
        QGroupBox* ziel = m.gruppe == Maengelgruppe::FunktionspruefungOBD     ? GB_FunktionspruefungOBD
                          : m.gruppe == Maengelgruppe::FunktionspruefungAbgas ? GB_FunktionspruefungAbgas
                                                                               : GB_Sichtpruefung;
        // Blanks are taken out of the field name, so a field called "A B" gives the object name
        // CK_AB. The byte array must stay alive during the call, because editor receives only a
        // pointer to its characters.
        const QByteArray name = "CK_" + QString(m.feld).remove(u' ').toLatin1();
        auto* b = editor<ui::DbCheckBox>(ziel, name.constData(), DS, m.feld);
        b->setText(m.beschriftung);
        // The stored numbers depend on the field, so they are asked for here and again in
        // feldEingegeben through the same function. Fixed numbers in one of the two places could
        // turn a tick into its opposite.
        b->setValues(MangelBoxWert(m.feld, true), MangelBoxWert(m.feld, false));
        b->link().setImmediatePost(true);
        ziel->layout()->addWidget(b);
        Maengelboxen[i] = b;
    }
    // This box stands outside Maengelboxen, so anzeigen does not switch it singly: it appears and
    // disappears with its group. Its values are fixed at 1 and 0, and they have to agree with
    // MangelBoxWert where feldEingegeben treats the field as a defect.
    CK_MangelSichtKontrolleuchteOhneOBD = editor<ui::DbCheckBox>(
        GB_FunktionspruefungOhneOBD, "CK_MangelSichtKontrolleuchteOhneOBD", DS, Feld::MangelSichtKontrolleuchte);
    CK_MangelSichtKontrolleuchteOhneOBD->setText(QStringLiteral("Sichtprüfung Kontrollleuchte"));
    CK_MangelSichtKontrolleuchteOhneOBD->setValues(1, 0);
    CK_MangelSichtKontrolleuchteOhneOBD->link().setImmediatePost(true);
    GB_FunktionspruefungOhneOBD->layout()->addWidget(CK_MangelSichtKontrolleuchteOhneOBD);
    // QScrollArea expects the widget to have its layout before it is handed over, so this comes
    // after the groups have been added.
    SB->setWidget(inhalt);
    m_maengelInhalt = inhalt;
    // Lets eventFilter see the layout requests that arise when anzeigen shows or hides groups and
    // boxes.
    inhalt->installEventFilter(this);
    auto* maengel = new QVBoxLayout(GB_Maengel);
    maengel->setContentsMargins(2, 4, 2, 4);
    maengel->addWidget(SB);

    auto* fahrzeug = new QHBoxLayout(PanelFahrzeug);
    fahrzeug->setContentsMargins(0, 0, 0, 0);
    fahrzeug->addWidget(GB_Fahrzeugdaten, 1);
    fahrzeug->addWidget(GB_Maengel, 1);

    GB_Ergebnis = gruppe(Panel_Hintergrund, "GB_Ergebnis", QStringLiteral("Ergebnis"));
    DBMemoErlaeuterung = editor<ui::DbMemo>(GB_Ergebnis, "DBMemoErlaeuterung", DS, Feld::Erlaeuterung);
    PanelErgebnis = new QWidget(GB_Ergebnis);
    PanelErgebnis->setObjectName(QStringLiteral("PanelErgebnis"));
    // These three boxes have no tags and exclude one another only as far as the rules say so: a
    // click is reported with its kind and new state, and anzeigen then sets the ticks from
    // ergebnisAngehakt.
    CK_Bestanden = box(PanelErgebnis, "CK_Bestanden", QStringLiteral("bestanden"));
    CK_NichtBestanden = box(PanelErgebnis, "CK_NichtBestanden", QStringLiteral("nicht bestanden"));
    CK_NachReperaturBestanden =
        box(PanelErgebnis, "CK_NachReperaturBestanden", QStringLiteral("Nach Reparatur bestanden  (Mangel 813)"));
    Label10 = beschriftung(PanelErgebnis, "Label10", QStringLiteral("Siegel verklebt:"));
    // The tags are the answers themselves, 1 for yes and 0 for no. No answer yet is a third state,
    // in which anzeigen passes LeererWert instead of a tag.
    Panel8 = radiogruppe(PanelErgebnis, "Panel8", {{&CK_SiegelJa, "CK_SiegelJa", QStringLiteral("Ja"), 1},
                                                   {&CK_SiegelNein, "CK_SiegelNein", QStringLiteral("Nein"), 0}});
    LabelSiegeljahr = beschriftung(PanelErgebnis, "LabelSiegeljahr", QStringLiteral("Siegeljahr:"));
    LA_Siegeljahr = beschriftung(PanelErgebnis, "LA_Siegeljahr", QString());
    PE_Siegeljahr = auswahl(PanelErgebnis, "PE_Siegeljahr");
    auto* jahr = new QHBoxLayout;
    // Label and combo box share one row; anzeigen shows at most one of them, depending on the
    // seal-year mode.
    jahr->addWidget(LA_Siegeljahr);
    jahr->addWidget(PE_Siegeljahr);
    jahr->addStretch(1);
    auto* gesamt = new QVBoxLayout;
    gesamt->setSpacing(2);
    for (QCheckBox* b : {CK_Bestanden, CK_NichtBestanden, CK_NachReperaturBestanden})
        gesamt->addWidget(b);
    auto* ergebnis = new QFormLayout(PanelErgebnis);
    ergebnis->setContentsMargins(0, 0, 0, 0);
    ergebnis->addRow(QStringLiteral("Gesamtergebnis:"), gesamt);
    ergebnis->addRow(Label10, Panel8);
    ergebnis->addRow(LabelSiegeljahr, jahr);

    PanelPerson = new QWidget(GB_Ergebnis);
    PanelPerson->setObjectName(QStringLiteral("PanelPerson"));
    ComboPersonal = auswahl(PanelPerson, "ComboPersonal");
    ComboPersonal->setMaxVisibleItems(4);
    ComboPersonal->setMinimumContentsLength(24);
    auto* person = new QFormLayout(PanelPerson);
    person->setContentsMargins(0, 0, 0, 0);
    person->addRow(QStringLiteral(" verantwortliche Person:"), ComboPersonal);

    auto* erlaeuterung = new QVBoxLayout;
    erlaeuterung->addWidget(new QLabel(QStringLiteral("Erläuterung:"), GB_Ergebnis));
    erlaeuterung->addWidget(DBMemoErlaeuterung);
    erlaeuterung->addStretch(1);
    DBMemoErlaeuterung->setFixedHeight(DBMemoErlaeuterung->fontMetrics().lineSpacing() * 4 + 12);
    auto* rechts = new QVBoxLayout;
    rechts->addWidget(PanelErgebnis);
    rechts->addWidget(PanelPerson);
    auto* ergebnisGruppe = new QHBoxLayout(GB_Ergebnis);
    ergebnisGruppe->addLayout(erlaeuterung, 1);
    ergebnisGruppe->addLayout(rechts, 1);

    auto* hintergrund = new QVBoxLayout(Panel_Hintergrund);
    hintergrund->setContentsMargins(2, 4, 2, 4);
    hintergrund->addWidget(PanelFahrzeug, 1);
    hintergrund->addWidget(GB_Ergebnis);

    // What the user does goes to the rules.
    PruefnachweisEingabe& e = m_blatt.eingabe();
    // activated is emitted for a choice made by the user and not for setCurrentIndex, so the
    // redraw in anzeigen cannot trigger the rule again. The lambdas may keep e after this function
    // has returned, because it refers to an object reached through m_blatt and not to a local one.
    connect(PE_Fahrzeugart, &QComboBox::activated, this,
            [this, &e](int index) { eingeben([&] { e.fahrzeugartGewaehlt(PE_Fahrzeugart->itemText(index)); }); });
    connect(ComboPersonal, &QComboBox::activated, this,
            [this, &e](int index) { eingeben([&] { e.personGewaehlt(ComboPersonal->itemText(index)); }); });
    const std::pair<QCheckBox*, Ergebnisbox> ergebnisse[] = {{CK_Bestanden, Ergebnisbox::Bestanden},
                                                             {CK_NichtBestanden, Ergebnisbox::NichtBestanden},
                                                             {CK_NachReperaturBestanden, Ergebnisbox::NachReparaturBestanden}};
    // clicked, unlike toggled, is not emitted by setChecked, so ticks set by anzeigen do not come
    // back as input. art is copied into the lambda because the loop variable is gone by the time
    // of the click.
    for (const auto& [b, art] : ergebnisse)
        connect(b, &QCheckBox::clicked, this,
                [this, &e, art](bool angehakt) { eingeben([&] { e.ergebnisGeklickt(art, angehakt); }); });
    // The group is brought into line with the clicked box first, then the rule gets that box's
    // tag: a click on CK_Ab2006 passes 1.
    for (QCheckBox* b : {CK_Vor2006, CK_Ab2006})
        connect(b, &QCheckBox::clicked, this, [this, &e, b] {
            MyRadioGroup.GruppeAbgleichen(b);
            eingeben([&] { e.erstzulassungGeklickt(TagVon(b)); });
        });
    for (QCheckBox* b : {CK_SiegelJa, CK_SiegelNein})
        connect(b, &QCheckBox::clicked, this, [this, &e, b] {
            MyRadioGroup.GruppeAbgleichen(b);
            eingeben([&] { e.siegelGeklickt(TagVon(b)); });
        });
    // textChanged comes with each change of the text, before the editor has written it to the
    // field, so the check digit follows the typing. It goes to the rule directly instead of
    // through eingeben: no data set is followed and no idle run is requested. Loading another
    // record changes the text too and also arrives here.
    connect(DBEditFahrzeugIdentNr, &QLineEdit::textChanged, this, [this, &e](const QString& text) {
        e.vinEditorGeaendert(text);
        anzeigen();
    });
    // Passes the texts as they stand in the editors, so typed text that has not yet reached the
    // fields is searched for as well. The argument chooses between a search by registration mark
    // (true) and by VIN (false). Both actions keep their own copy of this lambda.
    const auto suchen = [this, &e](bool nachKennzeichen) {
        eingeben([&] { e.fahrzeugAuswaehlen(nachKennzeichen, DBEdit2->text(), DBEditFahrzeugIdentNr->text()); });
    };
    connect(FahrzeugSuchknopf(*DBEdit2, "DBEdit2Suche"), &QAction::triggered, this, [suchen] { suchen(true); });
    connect(FahrzeugSuchknopf(*DBEditFahrzeugIdentNr, "DBEditFahrzeugIdentNrSuche"), &QAction::triggered, this,
            [suchen] { suchen(false); });
}

// The new minimum size is the content's own minimum plus the frame on both sides: a content of 200
// by 300 with a frame of 1 would give 202 by 302. Without a frame, as set in formularAufbauen,
// nothing is added.
bool TFo_Pruefnachweisblatt::eventFilter(QObject* watched, QEvent* event)
{
    // The defect box has no vertical scroll bar: it is as large as the groups it shows, and where the window
    // is smaller than that, the screen area scrolls.
    if (watched == m_maengelInhalt && event->type() == QEvent::LayoutRequest)
        SB->setMinimumSize(m_maengelInhalt->minimumSizeHint() + 2 * QSize(SB->frameWidth(), SB->frameWidth()));
    // The event is passed on and not swallowed, so the content still carries out its own layout.
    return TFo_BasisAU::eventFilter(watched, event);
}

void TFo_Pruefnachweisblatt::listeAufbauen()
{
    // Describes the list columns. The functions change only what is displayed: registration mark
    // and VIN appear in capitals, and a result other than 1 reads "nein".
    QList<ui::DbGridColumn> spalten{
        {QStringLiteral("Prüfungsdatum"), Feld::PruefungDatum},
        {QStringLiteral("Kennzeichen"), Feld::FahrzeugKennzeichen, [](const db::Field& f) { return f.AsString().toUpper(); }},
        {QStringLiteral("Ident-Nr"), Feld::FahrzeugIdentNr, [](const db::Field& f) { return f.AsString().toUpper(); }},
        {QStringLiteral("Fahrzeugtyp"), Feld::FahrzeugArt},
        {QStringLiteral("Siegel"), QStringLiteral("Plakette")},
        {QStringLiteral("Bestanden"), Feld::PruefungBestanden,
         [](const db::Field& f) { return f.AsInteger() == 1 ? QStringLiteral("ja") : QStringLiteral("nein"); }},
        {QStringLiteral("verantwortliche Person"), Feld::Person},
        {QStringLiteral("gelöscht"), Feld::PruefungGeloescht, {}, false},
    };
    for (ui::DbGridColumn& spalte : spalten) {
        // A column becomes sortable only if PruefnachweisSortierung knows an index for its field;
        // with an empty result the column keeps its defaults.
        if (const std::optional<QString> index = PruefnachweisSortierung(spalte.fieldName)) {
            spalte.sortable = true;
            spalte.sortIndex = *index;
        }
        // Each column as wide as its caption or its widest value, the VIN at least as wide as 17 characters;
        // the person takes the rest of the width.
        spalte.fitToValues = true;
    }
    // Addresses the VIN column by its position, so this number has to move along when columns are
    // inserted or reordered before it.
    spalten[2].minimumCharacters = VinLaenge;
    dxDBGrid1->setColumns(spalten);
    dxDBGrid1->gridModel().setRowColor(GeloeschteZeileFarbe);
    dxDBGrid1->setStretchLastColumn(true);
    // The table's order is the list's order: no column keeps a mark.
    connect(dxDBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, dxDBGrid1, &ui::DbGrid::clearSortMarks);

    GB_Ansichtsfilter = gruppe(Tab_Liste, "GB_Ansichtsfilter", QStringLiteral("Ansichtsfilter"));
    CB_Pruefungsjahr = auswahl(GB_Ansichtsfilter, "CB_Pruefungsjahr");
    E_Kennzeichen = new QLineEdit(GB_Ansichtsfilter);
    E_Kennzeichen->setObjectName(QStringLiteral("E_Kennzeichen"));
    E_IdentNr = new QLineEdit(GB_Ansichtsfilter);
    E_IdentNr->setObjectName(QStringLiteral("E_IdentNr"));
    // setValidator does not take ownership, so the edit itself is made the validator's parent and
    // deletes it with itself.
    for (QLineEdit* text : {E_Kennzeichen, E_IdentNr})
        text->setValidator(new ui::UpperCaseValidator(text));
    CB_Geloescht = auswahl(GB_Ansichtsfilter, "CB_Geloescht");
    // Filled before the signals are connected below: the first entry added to an empty box becomes
    // the current one, which would otherwise call FilterSetzen while other filter boxes do not
    // exist yet.
    CB_Geloescht->addItems(GeloeschteAuswahlListe());
    CB_Plakettenjahr = auswahl(GB_Ansichtsfilter, "CB_Plakettenjahr");
    CB_Fahrzeugtyp = auswahl(GB_Ansichtsfilter, "CB_Fahrzeugtyp");
    But_FilterZuruecksetzen = new QPushButton(QStringLiteral("Filter\nzurücksetzen"), GB_Ansichtsfilter);
    But_FilterZuruecksetzen->setObjectName(QStringLiteral("But_FilterZuruecksetzen"));

    // Two rows of three, each label above its field, the button beside them: the filter keeps within the
    // window's width, whichever vehicle type the widest box holds.
    auto* filter = new QGridLayout(GB_Ansichtsfilter);
    const std::pair<QString, QWidget*> felder[] = {
        {QStringLiteral("Prüfungsjahr:"), CB_Pruefungsjahr},
        {QStringLiteral("Kennzeichen:"), E_Kennzeichen},
        {QStringLiteral("Ident-Nr.:"), E_IdentNr},
        {QStringLiteral("gelöschte Datensätze:"), CB_Geloescht},
        {QStringLiteral("Siegeljahr:"), CB_Plakettenjahr},
        {QStringLiteral("Fahrzeugtyp:"), CB_Fahrzeugtyp},
    };
    constexpr int jeZeile = 3;
    for (int i = 0; i < int(std::size(felder)); ++i) {
        // Each group of three takes two grid rows, one for the labels and one for the fields. For
        // i = 4, 4 / 3 * 2 gives row 2, so the label of the seal year stands in row 2, column 1,
        // and its box in row 3 below it.
        const int zeile = i / jeZeile * 2;
        filter->addWidget(new QLabel(felder[i].first, GB_Ansichtsfilter), zeile, i % jeZeile);
        filter->addWidget(felder[i].second, zeile + 1, i % jeZeile);
    }
    // The button takes column 3, the first one free, and spans the four rows that six fields
    // occupy. A seventh field would need two more rows here.
    filter->addWidget(But_FilterZuruecksetzen, 0, jeZeile, 4, 1);
    filter->setColumnStretch(1, 1);
    filter->setColumnStretch(2, 1);
    // The cast is unchecked: the list page's layout must be a QVBoxLayout.
    static_cast<QVBoxLayout*>(Tab_Liste->layout())->addWidget(GB_Ansichtsfilter);

    // FilterSetzen runs for changes made by code as well as by the user, since currentIndexChanged
    // and textChanged report both. Code that fills these widgets therefore has to set
    // m_filterAusgesetzt or block the signals, unless the filter is meant to run.
    for (QComboBox* c : {CB_Pruefungsjahr, CB_Geloescht, CB_Plakettenjahr, CB_Fahrzeugtyp})
        connect(c, &QComboBox::currentIndexChanged, this, &TFo_Pruefnachweisblatt::FilterSetzen);
    for (QLineEdit* text : {E_Kennzeichen, E_IdentNr})
        connect(text, &QLineEdit::textChanged, this, &TFo_Pruefnachweisblatt::FilterSetzen);
    connect(But_FilterZuruecksetzen, &QPushButton::clicked, this, &TFo_Pruefnachweisblatt::But_FilterZuruecksetzenClick);
}

void TFo_Pruefnachweisblatt::FormCreate()
{
    La_PZ->clear();
    // Has to come before the vehicle types are added. The first entry put into the empty
    // CB_Fahrzeugtyp becomes current and thereby calls FilterSetzen, which reads every filter
    // widget; by then the others already show the reset values.
    But_FilterZuruecksetzenClick();
    const QStringList arten = FahrzeugartenLaden(Einstellungen());
    // anzeigen reads the entries back from this box, so they must be in place before it is called
    // below.
    PE_Fahrzeugart->addItems(arten);
    CB_Fahrzeugtyp->addItem(AlleEintraege);
    CB_Fahrzeugtyp->addItems(arten);
    // With as many visible lines as entries, the drop-down list asks for room to show them
    // together.
    CB_Fahrzeugtyp->setMaxVisibleItems(CB_Fahrzeugtyp->count());
    TFo_BasisAU::FormCreate();
    anzeigen();
    leerlaufVormerken();
}

// Text still waiting in the focused editor is handed to its field first, so that the rules judge
// the record as the user sees it.
bool TFo_Pruefnachweisblatt::FormCloseQuery()
{
    if (Bearbeitet())
        eingabeUebernehmen();
    if (m_blatt.SchliessenErlaubt())
        return true;
    // Closing is refused for now. If the rules have recorded SchliessenFragen, the idle run takes
    // it up, outside the close event; the callback given to m_blatt then closes the form.
    leerlaufVormerken();
    return false;
}

void TFo_Pruefnachweisblatt::Neu()
{
    eingeben([this] { m_blatt.Neu(); });
}

void TFo_Pruefnachweisblatt::Loeschen()
{
    // Does not go through eingeben: the redraw follows in the idle run, which carries out a
    // recorded deletion and then renews the count.
    m_blatt.Loeschen();
    leerlaufVormerken();
}

void TFo_Pruefnachweisblatt::Speichern()
{
    // If the focused editor cannot hand over its text, tryUpdateRecord returns false and nothing
    // is saved; the record stays in editing with the text still in the editor.
    if (Bearbeitet() && eingabeUebernehmen())
        eingeben([this] { m_blatt.Speichern(); });
    // Done whether or not a record was being edited or saved.
    DS.SetAutoEdit(false);
}

bool TFo_Pruefnachweisblatt::KannLoeschen()
{
    return m_blatt.KannLoeschen();
}

void TFo_Pruefnachweisblatt::Drucken()
{
    PruefnachweiseDrucken(m_blatt.auPruefung().database(), m_programm.Programmverzeichnis, this);
}

void TFo_Pruefnachweisblatt::BearbeitbarSetzen(bool Bearbeitbar)
{
    // A disabled parent would disable its children as well, so the background stays enabled and
    // the panels are switched one by one. GB_Ergebnis is left out because it holds the memo: that
    // is made read-only instead, so a long explanation can still be scrolled and selected.
    Panel_Hintergrund->setEnabled(true);
    for (QWidget* panel : {PanelFahrzeug, PanelErgebnis, PanelPerson})
        panel->setEnabled(Bearbeitbar);
    DBMemoErlaeuterung->setAlwaysReadOnly(!Bearbeitbar);
}

void TFo_Pruefnachweisblatt::DSStateChange()
{
    // The base class goes first, and the test below looks at the panel's state after it. The focus
    // is set only while editing on a visible form page with an enabled panel, since a disabled
    // widget cannot take it.
    TFo_BasisAU::DSStateChange();
    if (Bearbeitet() && !ListeAktiv() && PanelFahrzeug->isEnabled() && isVisible())
        DBEdit2->setFocus();
}

void TFo_Pruefnachweisblatt::DSDataChange(db::Field* field)
{
    TFo_BasisAU::DSDataChange(field);
    // While a rule runs, its own writes arrive here too. They are no input, and eingeben redraws
    // once the rule has finished.
    if (m_regelLaeuft)
        return;
    // No field means that the change concerns the record or the data set as a whole, so everything
    // is redrawn and recorded actions get their run.
    if (!field) {
        anzeigen();
        leerlaufVormerken();
        return;
    }
    // The data sets are compared by address, so a field of the same name in the list's table does
    // not count as input; nor does a change outside editing.
    if (&field->dataSet() == &m_blatt.md() && Bearbeitet())
        feldEingegeben(*field);
}

void TFo_Pruefnachweisblatt::dxPageControl1Change()
{
    TFo_BasisAU::dxPageControl1Change();
    // On entering the list the filter boxes are filled after SeiteBetreten, so that they show the
    // selection and years as that call left them.
    if (ListeAktiv()) {
        ui::runShowingErrors([this] {
            m_liste.SeiteBetreten();
            filterFelderFuellen();
        });
        AnzahlAnzeigen();
    } else {
        // The list works on the same table as the form, so the record may be another one on return
        // and the form is redrawn.
        ui::runShowingErrors([this] { m_liste.SeiteVerlassen(); });
        emit StatuszeileAngefordert(Statusschluessel);
        anzeigen();
    }
}

void TFo_Pruefnachweisblatt::eingeben(const std::function<void()>& regel)
{
    {
        // The rollback restores the previous value even if an exception passes through. Should one
        // rule lead to another, the inner call puts back true and not false, so the outer one
        // stays protected. The block ends before the redraw, so changes reported from there on are
        // handled normally again.
        const QScopedValueRollback laeuft(m_regelLaeuft, true);
        ui::runShowingErrors(regel);
    }
    // The rule may have closed the form through the callback given to m_blatt; after that nothing
    // is redrawn and no idle run is requested.
    if (m_geschlossen)
        return;
    DatenmengeFolgen(m_blatt.angezeigt(), m_blatt.auPruefung());
    anzeigen();
    leerlaufVormerken();
}

void TFo_Pruefnachweisblatt::feldEingegeben(const db::Field& feld)
{
    // Chooses the rule for a field the user has changed. The value is read out before the rule
    // starts, because the rule may itself write to the record. Fields that fit none of the
    // branches are ignored.
    PruefnachweisEingabe& e = m_blatt.eingabe();
    const QString name = feld.FieldName();
    if (name == Feld::PruefungDatum) {
        // An emptied date reaches the rule as an empty optional and not as some date value, so the
        // rule can tell the two apart.
        const std::optional<QDate> datum = feld.IsNull() ? std::nullopt : std::optional<QDate>(feld.AsDate());
        eingeben([&] { e.datumEingegeben(datum); });
    } else if (name == Feld::NichtPruefbarOBD) {
        const bool angehakt = feld.AsInteger() == 1;
        eingeben([&] { e.nichtPruefbarGeklickt(angehakt); });
    } else if (IstMangelfeld(name)) {
        // A field without a value counts as not ticked. Where MangelBoxWert gives 1 for ticked, a
        // stored 1 yields true, while 0 and null yield false.
        const bool angehakt = !feld.IsNull() && feld.AsInteger() == MangelBoxWert(name, true);
        eingeben([&] { e.mangelGeklickt(name, angehakt); });
    } else if (Textfeld(name)) {
        const QString text = feld.AsString();
        eingeben([&] { e.textEingegeben(name, text); });
    }
}

bool TFo_Pruefnachweisblatt::eingabeUebernehmen()
{
    // An editor may still hold typed text, for instance when a command was started without moving
    // the focus. focusWidget() is the child that has the focus or would get it back, so this works
    // even if another window is active.
    QWidget* fokus = focusWidget();
    if (auto* e = qobject_cast<ui::DbEdit*>(fokus))
        return e->link().tryUpdateRecord();
    if (auto* m = qobject_cast<ui::DbMemo*>(fokus))
        return m->link().tryUpdateRecord();
    if (auto* d = qobject_cast<ui::DbDateEdit*>(fokus))
        return d->link().tryUpdateRecord();
    // Other widgets, or no focus at all, have nothing waiting to be handed over, which counts as
    // success.
    return true;
}

// Draws the form from the state of the rules and the record shown. It is called after each rule
// and on record changes, so it must not start a rule itself: the boxes are set with signals
// blocked or through signals nobody takes for input.
void TFo_Pruefnachweisblatt::anzeigen()
{
    PruefnachweisEingabe& e = m_blatt.eingabe();
    Panel2->setText(e.kopfzeile());

    // The plan uses the same index as Maengelboxen, which formularAufbauen filled in the order of
    // Maengelfelder().
    const MaengelAnzeigePlan& plan = e.maengelPlan();
    for (std::size_t i = 0; i < Maengelboxen.size(); ++i)
        Maengelboxen[i]->setVisible(plan.box[i]);
    GB_FunktionspruefungOBD->setVisible(plan.gruppeOBD);
    GB_FunktionspruefungAbgas->setVisible(plan.gruppeAbgas);
    GB_Sichtpruefung->setVisible(plan.gruppeSicht);
    GB_FunktionspruefungOhneOBD->setVisible(plan.gruppeOhneOBD);
    // Hiding the row and not just the widget takes the label away too and leaves no gap in the
    // form.
    m_fahrzeugZeilen->setRowVisible(CB_NP_OBDFahrzeug, plan.nichtPruefbarOBD);
    m_fahrzeugZeilen->setRowVisible(EditSchluesselNrZu1, plan.schluesselNrZu1);
    m_fahrzeugZeilen->setRowVisible(PanelEZ, e.panelEZSichtbar());
    // Without a value LeererWert is passed, which is not the tag of a box, so that none is
    // selected. The same holds for the seal answer below.
    MyRadioGroup.TagAuswaehlen(PanelEZ, e.panelEZWert().value_or(TMyRadioGroup::LeererWert));
    MyRadioGroup.TagAuswaehlen(Panel8, e.siegelAntwort().value_or(TMyRadioGroup::LeererWert));

    const std::pair<QCheckBox*, Ergebnisbox> ergebnisse[] = {{CK_Bestanden, Ergebnisbox::Bestanden},
                                                             {CK_NichtBestanden, Ergebnisbox::NichtBestanden},
                                                             {CK_NachReperaturBestanden, Ergebnisbox::NachReparaturBestanden}};
    for (const auto& [b, art] : ergebnisse) {
        const QSignalBlocker still(b);
        b->setChecked(e.ergebnisAngehakt(art));
    }

    db::DataSet& daten = m_blatt.angezeigt();
    // A closed data set has no record to read from, so the texts taken from it are left empty.
    const bool offen = daten.Active();
    const QString fahrzeugart = offen ? daten.FieldByName(Feld::FahrzeugArt).AsString() : QString();
    // The box's own entries are passed back as the wanted list. setzeAuswahl thus finds no
    // difference and changes only the selection, or shows a type that is not on the list as a
    // placeholder.
    QStringList arten;
    for (int i = 0; i < PE_Fahrzeugart->count(); ++i)
        arten << PE_Fahrzeugart->itemText(i);
    setzeAuswahl(*PE_Fahrzeugart, arten, fahrzeugart);

    // One mode governs three widgets: Keine hides them all, Anzeige shows the caption with the
    // plain text, Auswahl the caption with the combo box. Both get the year in any case, so a
    // change of mode never uncovers an old one.
    const Siegeljahrmodus modus = e.siegeljahrmodus();
    LabelSiegeljahr->setVisible(modus != Siegeljahrmodus::Keine);
    LA_Siegeljahr->setVisible(modus == Siegeljahrmodus::Anzeige);
    PE_Siegeljahr->setVisible(modus == Siegeljahrmodus::Auswahl);
    const QString siegeljahr = offen ? daten.FieldByName(Feld::PlaketteJahr).Text() : QString();
    LA_Siegeljahr->setText(siegeljahr);
    setzeAuswahl(*PE_Siegeljahr, e.siegeljahre(), siegeljahr);
    setzeAuswahl(*ComboPersonal, e.personen(), e.personText());

    // Arrow and digit are switched separately. Without a digit the label is hidden and emptied, so
    // no digit of an earlier vehicle remains in it.
    const PruefzifferAnzeige& pz = e.pruefziffer();
    Image1->setVisible(pz.bild);
    La_PZ->setVisible(pz.ziffer.has_value());
    La_PZ->setText(pz.ziffer.value_or(QString()));
}

// The rules record their actions also from events of the data sets (a move records the display refresh after
// the move was reported): the idle run is due after everything the screen does, and finds what is recorded.
void TFo_Pruefnachweisblatt::leerlaufVormerken()
{
    m_leerlauf.start();
}

void TFo_Pruefnachweisblatt::SchwebendeAktionenAusfuehren()
{
    const auto vorgemerkt = [this](SchwebendeAktion aktion) { return m_blatt.istVorgemerkt(aktion); };
    // This early return is what ends the cycle: eingeben requests another idle run when it is
    // done, so without it the zero-interval timer would start itself again and again. A new kind
    // of recorded action has to be added to this test, or it will not start a run by itself.
    if (!vorgemerkt(SchwebendeAktion::AnzeigeAktualisieren) && !vorgemerkt(SchwebendeAktion::Loeschen)
        && !vorgemerkt(SchwebendeAktion::SchliessenFragen))
        return;
    // Noted before the run, because the action may no longer be recorded afterwards. The count is
    // renewed only if a deletion was due and the form is still open.
    const bool loeschen = vorgemerkt(SchwebendeAktion::Loeschen);
    eingeben([this] { m_blatt.SchwebendeAktionenAusfuehren(); });
    if (loeschen && !m_geschlossen)
        AnzahlAnzeigen();
}

void TFo_Pruefnachweisblatt::FilterSetzen()
{
    // Set while filterFelderFuellen writes the widgets; their signals must not be taken for a new
    // selection.
    if (m_filterAusgesetzt)
        return;
    // The selection is taken over as a whole, whichever widget has changed. This happens with each
    // character typed into the two text filters.
    PruefnachweisFilterAuswahl& a = m_liste.auswahl();
    a.pruefungsjahr = CB_Pruefungsjahr->currentText();
    a.kennzeichen = E_Kennzeichen->text();
    a.identNr = E_IdentNr->text();
    a.geloescht = CB_Geloescht->currentText();
    a.siegeljahr = CB_Plakettenjahr->currentText();
    a.fahrzeugtyp = CB_Fahrzeugtyp->currentText();
    ui::runShowingErrors([this] { m_liste.FilterSetzen(); });
    AnzahlAnzeigen();
}

void TFo_Pruefnachweisblatt::But_FilterZuruecksetzenClick()
{
    // The reset changes the selection in m_liste first; the widgets then follow it, and not the
    // other way round.
    ui::runShowingErrors([this] {
        m_liste.FilterZuruecksetzen();
        filterFelderFuellen();
    });
    AnzahlAnzeigen();
}

void TFo_Pruefnachweisblatt::filterFelderFuellen()
{
    // a refers to the very selection that FilterSetzen writes. Without the flag, a change of
    // CB_Geloescht would copy the old text of E_Kennzeichen over a.kennzeichen before that value
    // had been shown.
    const QScopedValueRollback ausgesetzt(m_filterAusgesetzt, true);
    const PruefnachweisFilterAuswahl& a = m_liste.auswahl();
    // The two year lists come from m_liste and may change, so entries and selection are set
    // together. The boxes below keep the entries they have and only change their selection; a text
    // they do not contain leaves it as it is.
    setzeAuswahl(*CB_Pruefungsjahr, m_liste.pruefungsjahre(), a.pruefungsjahr);
    setzeAuswahl(*CB_Plakettenjahr, m_liste.siegeljahre(), a.siegeljahr);
    CB_Geloescht->setCurrentText(a.geloescht);
    CB_Fahrzeugtyp->setCurrentText(a.fahrzeugtyp);
    E_Kennzeichen->setText(a.kennzeichen);
    E_IdentNr->setText(a.identNr);
}

void TFo_Pruefnachweisblatt::AnzahlAnzeigen()
{
    // With an empty result no signal is sent, and the status line keeps what it shows.
    if (const std::optional<QString> text = m_liste.AnzahlAnzeigen())
        emit StatuszeileTextAngefordert(*text);
}
