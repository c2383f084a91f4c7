/*
 * Connects the form and list for particulate stickers with the rules object m_regeln, which takes
 * the decisions. User input runs through eingeben: it calls a rule, lets DS follow the data set
 * the rules want shown, refreshes the form in anzeigen and starts the idle timer. Work the rules
 * have put off is carried out by AEIdle once control is back in the event loop. The rules reach
 * the form through callbacks given in the constructor. On the list page the filter controls and
 * the selection in m_regeln.liste() are copied to and fro, with m_filterAusgesetzt keeping the two
 * directions apart.
 */
#include "records/Frm_Feinstaubplaketten.h"

#include "records/Dlg_ListeKennzeichen.h"
#include "records/Frm_DialogVerklebteDokumentensiegel_D.h"
#include "records/Frm_Drucken_Periode_Feinstaub.h"
#include "records/Plakettenbilder.h"
#include "records/Report_FSKundeninfo.h"
#include "records/Report_PruefungsuebersichtFeinstaubplaketten.h"
#include "records/core/FeinstaubFelder.h"
#include "records/core/FeinstaubTexte.h"
#include "records/core/VinPruefziffer.h"

#include "common/Programmkontext.h"
#include "frame/core/Einstellungen.h"
#include "platform/core/Presenter.h"
#include "platform/db/Field.h"
#include "platform/report/Printing.h"
#include "platform/ui/DbFieldLink.h"
#include "platform/ui/PendingInput.h"
#include "platform/ui/TMyRadioGroup.h"

#include <QAction>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

using namespace FeinstaubFeld;

// The key under which the form requests its status line, both from the rules' callback and on
// return to the form page.
const QString Statusschluessel = QStringLiteral("Feinstaub");

// Names a control and returns it with its own type, for use inside a larger expression.
template <typename T>
T* benannt(T* komponente, const char* name)
{
    komponente->setObjectName(QLatin1String(name));
    return komponente;
}

QCheckBox* box(QWidget* parent, const char* name, const QString& text, int tag)
{
    auto* b = benannt(new QCheckBox(text, parent), name);
    // The tag is the value the box stands for. The click handlers read it back through TagVon, so
    // it must be the constant that belongs to the field.
    b->setProperty(TMyRadioGroup::TagEigenschaft, tag);
    return b;
}

QWidget* boxenPanel(QWidget* parent, const char* name, const QList<QWidget*>& inhalt)
{
    auto* panel = benannt(new QWidget(parent), name);
    auto* zeile = new QHBoxLayout(panel);
    zeile->setContentsMargins(0, 0, 0, 0);
    // Adding a widget to the layout makes it a child of the panel, whatever parent it was created
    // with. The panel is what anzeigen later passes to MyRadioGroup as the group.
    for (QWidget* w : inhalt)
        zeile->addWidget(w);
    zeile->addStretch(1);
    return panel;
}

// The mark beside a VIN of full length.
QPixmap vollstaendigZeichen(const QPalette& palette)
{
    QPixmap bild(16, 16);
    bild.fill(Qt::transparent);
    QPainter maler(&bild);
    maler.setRenderHint(QPainter::Antialiasing);
    maler.setPen(QPen(palette.color(QPalette::Highlight), 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    maler.drawLine(QPointF(3, 8), QPointF(7, 12));
    maler.drawLine(QPointF(7, 12), QPointF(13, 3));
    return bild;
}

// The colour stays visible while the form is not editable.
QIcon farbbild(int farbe, bool markiert)
{
    const QPixmap bild = Plakettenbild(farbe, markiert);
    QIcon icon(bild);
    icon.addPixmap(bild, QIcon::Disabled);
    return icon;
}

std::optional<int> zahl(const db::Field& f)
{
    // Keeps NULL apart from a stored 0, so the list texts can treat a missing value differently
    // from a real one.
    return f.IsNull() ? std::nullopt : std::optional<int>(f.AsInteger());
}

void setzeAuswahl(QComboBox& box, const QStringList& eintraege, const QString& gewaehlt)
{
    // clear() and addItems() change the current index and would report each step as a choice by
    // the user.
    const QSignalBlocker still(box);
    box.clear();
    box.addItems(eintraege);
    // findText gives -1 for an unknown text, which turns into the first entry. In an empty box
    // index 0 does not exist and nothing is selected.
    box.setCurrentIndex(std::max(0, int(box.findText(gewaehlt))));
}

} // namespace

// The rules know the form through the callbacks listed here, in the order of the members of
// FeinstaubplakettenUmgebung. They are set up before the controls exist, so none of them may be
// called until formularAufbauen has run: the focus callback, for one, uses cxDBDateEdit1. The last
// one records in m_geschlossen whether the form has closed, which eingeben and AEIdle test
// afterwards.
TFo_Feinstaubplaketten::TFo_Feinstaubplaketten(db::Database& AUDaten, const Programmkontext& Programm, QWidget* parent)
    : TFo_BasisAU(parent)
    , m_programm(Programm)
    , m_regeln(AUDaten, FeinstaubplakettenUmgebung{
                            SiegelverwaltungLesen(Einstellungen().KfzSiegelVerwalten,
                                                  Einstellungen().KfzSiegelNummernVerwalten),
                            [this](const QString& typ) { return siegelnummerWaehlen(typ); },
                            [this, &AUDaten](const Fahrzeugsuche& suche) { return FahrzeugSuchen(AUDaten, suche, this); },
                            [this] { cxDBDateEdit1->setFocus(); },
                            [this] { emit StatuszeileAngefordert(Statusschluessel); },
                            [this] { m_geschlossen = Schliessen(); },
                        })
{
    setObjectName(QStringLiteral("Fo_Feinstaubplaketten"));
    Panel1->setText(QStringLiteral("Feinstaubplaketten"));
    Panel2->setText(QStringLiteral("Feinstaubplaketten"));
    // A single shot with interval 0 fires once when the event loop is next reached. Several
    // requests during one event therefore end in one run of AEIdle.
    m_leerlauf.setSingleShot(true);
    m_leerlauf.setInterval(0);
    connect(&m_leerlauf, &QTimer::timeout, this, &TFo_Feinstaubplaketten::AEIdle);
    formularAufbauen();
    listeAufbauen();
    // Attached last, because a data change leads to anzeigen, which uses the controls created by
    // the two calls above.
    DS.SetDataSet(&m_regeln.T_Feinstaub());
}

TFo_Feinstaubplaketten::~TFo_Feinstaubplaketten()
{
    // The table is reached through m_regeln, a member that is destroyed after this body, so DS has
    // to let go of it here. Signals are blocked first so that detaching does not start a refresh
    // of a form that is being taken down.
    DS.blockSignals(true);
    DS.SetDataSet(nullptr);
}

// Creates the controls of the form page, arranges them and, at the end, connects them with the
// rules. Editors are bound to fields of DS, while the check boxes carry tags and are written
// through MyRadioGroup.
void TFo_Feinstaubplaketten::formularAufbauen()
{
    GB_Fahrzeugdaten = benannt(new QGroupBox(QStringLiteral("Fahrzeugdaten"), Panel_Hintergrund), "GB_Fahrzeugdaten");
    DBEdit2 = benannt(new ui::DbEdit(GB_Fahrzeugdaten), "DBEdit2");
    DBEditFahrzeugIdentNr = benannt(new ui::DbEdit(GB_Fahrzeugdaten), "DBEditFahrzeugIdentNr");
    for (auto [editor, feld] : {std::pair{DBEdit2, FahrzeugKennzeichen}, std::pair{DBEditFahrzeugIdentNr, FahrzeugIdentNr}}) {
        editor->setUpperCase(true);
        editor->link().bind(&DS, feld);
    }
    DBEdit2->setFixedWidth(DBEdit2->fontMetrics().horizontalAdvance(QStringLiteral("WWW-WW 99999")) + 40);
    // Measured with 17 times the wide letter W, the length of a full VIN, so a complete number
    // fits in any font.
    DBEditFahrzeugIdentNr->setFixedWidth(
        DBEditFahrzeugIdentNr->fontMetrics().horizontalAdvance(QStringLiteral("WWWWWWWWWWWWWWWWW")) + 40);
    DBEdit2Suche = FahrzeugSuchknopf(*DBEdit2, "DBEdit2Suche");
    DBEditFahrzeugIdentNrSuche = FahrzeugSuchknopf(*DBEditFahrzeugIdentNr, "DBEditFahrzeugIdentNrSuche");
    Image1 = benannt(new QLabel(GB_Fahrzeugdaten), "Image1");
    Image1->setPixmap(vollstaendigZeichen(palette()));
    Image1->setFixedWidth(18);
    Image1->hide();

    Panel_Antriebsart = benannt(new QWidget(GB_Fahrzeugdaten), "Panel_Antriebsart");
    CK_Otto = box(Panel_Antriebsart, "CK_Otto", QStringLiteral("Otto"), Antrieb::Otto);
    CK_DieselOhnePartikelfilter = box(Panel_Antriebsart, "CK_DieselOhnePartikelfilter",
                                      QStringLiteral("Diesel ohne Partikelfilter"), Antrieb::DieselOhnePartikelfilter);
    CK_DieselMitPartikelfilter = box(Panel_Antriebsart, "CK_DieselMitPartikelfilter",
                                     QStringLiteral("Diesel mit Partikelfilter"), Antrieb::DieselMitPartikelfilter);
    CK_Elektro = box(Panel_Antriebsart, "CK_Elektro", QStringLiteral("Elektrofahrzeuge"), Antrieb::Elektro);
    auto* antrieb = new QGridLayout(Panel_Antriebsart);
    antrieb->setContentsMargins(0, 0, 0, 0);
    antrieb->addWidget(CK_Otto, 0, 0);
    antrieb->addWidget(CK_DieselOhnePartikelfilter, 0, 1);
    antrieb->addWidget(CK_Elektro, 1, 0);
    antrieb->addWidget(CK_DieselMitPartikelfilter, 1, 1);
    antrieb->addWidget(new QLabel(QStringLiteral("(ohne Verbrennungsmotor)"), Panel_Antriebsart), 2, 0);
    antrieb->setColumnStretch(2, 1);

    CK_PKW = box(GB_Fahrzeugdaten, "CK_PKW", QStringLiteral("PKW"), FeinstaubFahrzeugart::PKW);
    CK_LKW = box(GB_Fahrzeugdaten, "CK_LKW", QStringLiteral("LKW"), FeinstaubFahrzeugart::LKW);
    Panel_Fahrzeugart = boxenPanel(GB_Fahrzeugdaten, "Panel_Fahrzeugart", {CK_PKW, CK_LKW});
    CK_Inland = box(GB_Fahrzeugdaten, "CK_Inland", QStringLiteral("Inland"), Zulassung::Inland);
    CK_Ausland = box(GB_Fahrzeugdaten, "CK_Ausland", QStringLiteral("Ausland"), Zulassung::Ausland);
    Panel_Land = boxenPanel(GB_Fahrzeugdaten, "Panel_Land", {CK_Inland, CK_Ausland});

    Panel_Inland = benannt(new QWidget(GB_Fahrzeugdaten), "Panel_Inland");
    DBEdit5 = benannt(new ui::DbEdit(Panel_Inland), "DBEdit5");
    DBEdit5->setUpperCase(true);
    DBEdit5->link().bind(&DS, SchluesselNrZu1);
    DBEdit5->setFixedWidth(DBEdit5->fontMetrics().horizontalAdvance(QStringLiteral("WWW")) + 12);
    auto* inland = new QHBoxLayout(Panel_Inland);
    inland->setContentsMargins(0, 0, 0, 0);
    inland->addWidget(new QLabel(QStringLiteral("letzten 2 Stellen von Schl.Nr. zu 1 / Feld 14.1:"), Panel_Inland));
    inland->addWidget(DBEdit5);
    inland->addStretch(1);
    Panel_Ausland = benannt(new QWidget(GB_Fahrzeugdaten), "Panel_Ausland");
    cxDBDateEdit2 = benannt(new ui::DbDateEdit(Panel_Ausland), "cxDBDateEdit2");
    cxDBDateEdit1 = benannt(new ui::DbDateEdit(GB_Fahrzeugdaten), "cxDBDateEdit1");
    for (auto [editor, feld] : {std::pair{cxDBDateEdit2, FahrzeugErstzulassung}, std::pair{cxDBDateEdit1, AusgabeDatum}}) {
        editor->link().bind(&DS, feld);
        editor->setFixedWidth(editor->fontMetrics().horizontalAdvance(QStringLiteral("00.00.00000")) + 40);
    }
    auto* ausland = new QHBoxLayout(Panel_Ausland);
    ausland->setContentsMargins(0, 0, 0, 0);
    ausland->addWidget(new QLabel(QStringLiteral("Datum der Erstzulassung:"), Panel_Ausland));
    ausland->addWidget(cxDBDateEdit2);
    ausland->addStretch(1);
    // Starts with the domestic inputs; from then on anzeigen shows one of the two panels and hides
    // the other.
    Panel_Ausland->hide();

    auto* vin = new QHBoxLayout;
    vin->addWidget(DBEditFahrzeugIdentNr);
    vin->addWidget(Image1);
    vin->addStretch(1);
    auto* daten = new QGridLayout(GB_Fahrzeugdaten);
    int zeile = 0;
    // Adds a captioned row from a widget or, when w is null, from a layout, and moves zeile on.
    // The counter is captured by reference, so rows appear in the order of the calls.
    const auto reihe = [&](const QString& text, QWidget* w, QLayout* l = nullptr) {
        auto* beschriftung = new QLabel(text, GB_Fahrzeugdaten);
        // Beside a group of boxes the label stands at the first line.
        const bool oben = w == Panel_Antriebsart;
        if (oben)
            beschriftung->setContentsMargins(0, 3, 0, 0);
        daten->addWidget(beschriftung, zeile, 0, Qt::AlignLeft | (oben ? Qt::AlignTop : Qt::AlignVCenter));
        if (w)
            daten->addWidget(w, zeile, 1);
        else
            daten->addLayout(l, zeile, 1);
        ++zeile;
    };
    reihe(QStringLiteral("Amtliches Kennzeichen:"), DBEdit2);
    reihe(QStringLiteral("Fahrzeug-Ident-Nr.:"), nullptr, vin);
    reihe(QStringLiteral("Antriebsart:"), Panel_Antriebsart);
    reihe(QStringLiteral("Fahrzeugart:"), Panel_Fahrzeugart);
    reihe(QStringLiteral("Zulassung im: "), Panel_Land);
    // Both panels occupy the same grid cell, and zeile advances once for the pair. That works
    // because they are not visible at the same time.
    daten->addWidget(Panel_Inland, zeile, 0, 1, 2);
    daten->addWidget(Panel_Ausland, zeile, 0, 1, 2);
    ++zeile;
    reihe(QStringLiteral("Datum Ausgabe:"), cxDBDateEdit1);
    daten->setColumnStretch(2, 1);

    GB_Feinstaubplakette =
        benannt(new QGroupBox(QStringLiteral("Feinstaubplakette"), Panel_Hintergrund), "GB_Feinstaubplakette");
    // The order counts: the buttons are appended to m_farbknoepfe as listed, and the four members
    // below are taken from it by index.
    const std::pair<const char*, int> knoepfe[] = {{"But_Keine", Plakettenfarbe::Keine},
                                                   {"But_Rot", Plakettenfarbe::Rot},
                                                   {"But_Gelb", Plakettenfarbe::Gelb},
                                                   {"But_Gruen", Plakettenfarbe::Gruen}};
    auto* farben = new QHBoxLayout;
    for (const auto& [name, farbe] : knoepfe) {
        auto* knopf = benannt(new QToolButton(GB_Feinstaubplakette), name);
        // SetButtons reads this tag to find out which colour a button stands for.
        knopf->setProperty(TMyRadioGroup::TagEigenschaft, farbe);
        knopf->setIconSize(QSize(PlakettenbildGroesse, PlakettenbildGroesse));
        knopf->setIcon(farbbild(farbe, false));
        knopf->setAutoRaise(true);
        farben->addWidget(knopf);
        m_farbknoepfe << knopf;
        connect(knopf, &QToolButton::clicked, this, [this, farbe] { eingeben([&] { m_regeln.FarbeGewaehlt(farbe); }); });
    }
    farben->addStretch(1);
    But_Keine = m_farbknoepfe[0];
    But_Rot = m_farbknoepfe[1];
    But_Gelb = m_farbknoepfe[2];
    But_Gruen = m_farbknoepfe[3];
    La_Hinweis = benannt(new QLabel(QStringLiteral("zusätzlicher Hinweis:"), GB_Feinstaubplakette), "La_Hinweis");
    La_Hinweistext = benannt(new QLabel(GB_Feinstaubplakette), "La_Hinweistext");
    La_Hinweistext->setWordWrap(true);
    La_Hinweis->hide();
    La_Hinweistext->hide();
    auto* plakette = new QVBoxLayout(GB_Feinstaubplakette);
    plakette->addLayout(farben);
    plakette->addWidget(La_Hinweis);
    plakette->addWidget(La_Hinweistext);

    auto* hintergrund = new QVBoxLayout(Panel_Hintergrund);
    hintergrund->setContentsMargins(4, 4, 4, 4);
    hintergrund->addWidget(GB_Fahrzeugdaten);
    hintergrund->addWidget(GB_Feinstaubplakette);
    hintergrund->addStretch(1);

    // What the user does goes to the rules.
    for (QCheckBox* b : {CK_Otto, CK_DieselOhnePartikelfilter, CK_DieselMitPartikelfilter, CK_Elektro})
        connect(b, &QCheckBox::clicked, this, [this, b] {
            // The click is first written to the field and then reported to the rules, so these
            // already find the new value in the record. Without a data set, KlickUebernehmen gets
            // a null field.
            eingeben([&] {
                MyRadioGroup.KlickUebernehmen(b, DS.dataSet() ? DS.dataSet()->FindField(Antriebsart) : nullptr);
                m_regeln.AntriebsartGewaehlt(TagVon(b));
            });
        });
    for (auto [b, feld] : {std::pair{CK_PKW, Fahrzeugart}, std::pair{CK_LKW, Fahrzeugart},
                           std::pair{CK_Inland, Land}, std::pair{CK_Ausland, Land}})
        connect(b, &QCheckBox::clicked, this, [this, b, feld] {
            // Vehicle kind and registration only store their value; no separate rule is called for
            // them.
            eingeben([&] { MyRadioGroup.KlickUebernehmen(b, DS.dataSet() ? DS.dataSet()->FindField(feld) : nullptr); });
        });
    // textEdited reports typing alone. Text that arrives because another record is shown must not
    // count as input to the rules.
    connect(DBEdit5, &QLineEdit::textEdited, this,
            [this](const QString& text) { eingeben([&] { m_regeln.SchluesselGetippt(text); }); });
    // textChanged, by contrast, also covers text set by the program, so the mark is right after
    // moving to another record too.
    connect(DBEditFahrzeugIdentNr, &QLineEdit::textChanged, this,
            [this](const QString& text) { Image1->setVisible(text.size() == VinLaenge); });
    // The flag says what the text is: true for the licence plate here, false for the VIN in the
    // next connection.
    connect(DBEdit2Suche, &QAction::triggered, this,
            [this] { eingeben([&] { m_regeln.FahrzeugAuswaehlen(DBEdit2->text(), true); }); });
    connect(DBEditFahrzeugIdentNrSuche, &QAction::triggered, this,
            [this] { eingeben([&] { m_regeln.FahrzeugAuswaehlen(DBEditFahrzeugIdentNr->text(), false); }); });
}

// Sets up the list page: the grid columns, the filter box above the grid and the connections that
// apply a changed filter at once.
void TFo_Feinstaubplaketten::listeAufbauen()
{
    QList<ui::DbGridColumn> spalten{
        {QStringLiteral("Ausgabedatum "), AusgabeDatum},
        {QStringLiteral("Kennzeichen"), FahrzeugKennzeichen},
        {QStringLiteral("Ident-Nr."), FahrzeugIdentNr},
        {QStringLiteral("Zulassung"), Land, [](const db::Field& f) { return ZulassungText(zahl(f)); }},
        {QStringLiteral("Plakette"), Feinstaubplakette, [](const db::Field& f) { return PlakettenListentext(zahl(f)); }},
        {QStringLiteral("Geloescht"), Geloescht, {}, false},
    };
    for (ui::DbGridColumn& spalte : spalten) {
        // A column can be sorted if FeinstaubSortierung knows an order for its field; the order
        // also supplies the index name and fields. The others keep their defaults.
        if (const std::optional<Listenordnung> ordnung = FeinstaubSortierung(spalte.fieldName)) {
            spalte.sortable = true;
            spalte.sortIndex = ordnung->indexName;
            spalte.sortFields = ordnung->indexFelder;
        }
        // Each column as wide as its caption or its widest value, the VIN at least as wide as 17 characters.
        spalte.fitToValues = true;
    }
    // Index 2 is the VIN column in the list above and has to move with it when columns are added
    // or reordered.
    spalten[2].minimumCharacters = VinLaenge;
    dxDBGrid1->setColumns(spalten);
    dxDBGrid1->gridModel().setRowColor([](const db::DataSet& zeile) {
        // Deleted records stand out in light red. An invalid QColor leaves the row without a
        // colour of its own.
        return zeile.FieldByName(Geloescht).AsBoolean() ? QColor(255, 128, 128) : QColor();
    });
    dxDBGrid1->setStretchLastColumn(true);

    GB_Ansichtsfilter = benannt(new QGroupBox(QStringLiteral("Ansichtsfilter"), Tab_Liste), "GB_Ansichtsfilter");
    CB_Ausgabejahr = benannt(new QComboBox(GB_Ansichtsfilter), "CB_Ausgabejahr");
    CB_Ausgabejahr->setMinimumContentsLength(6);
    E_Kennzeichen = benannt(new QLineEdit(GB_Ansichtsfilter), "E_Kennzeichen");
    auto* farbe = benannt(new QGroupBox(QStringLiteral("Plakettenfarbe"), GB_Ansichtsfilter), "GB_Plakettenfarbe");
    CK_Rot = benannt(new QCheckBox(QStringLiteral("rot"), farbe), "CK_Rot");
    CK_Gelb = benannt(new QCheckBox(QStringLiteral("gelb"), farbe), "CK_Gelb");
    CK_Gruen = benannt(new QCheckBox(QStringLiteral("grün"), farbe), "CK_Gruen");
    auto* farben = new QHBoxLayout(farbe);
    for (QCheckBox* b : {CK_Rot, CK_Gelb, CK_Gruen})
        farben->addWidget(b);
    CB_Geloescht = benannt(new QComboBox(GB_Ansichtsfilter), "CB_Geloescht");
    CB_Geloescht->addItems(GeloeschteAuswahlListe());
    But_FilterZuruecksetzen =
        benannt(new QPushButton(QStringLiteral("Filter\nzurücksetzen"), GB_Ansichtsfilter), "But_FilterZuruecksetzen");

    auto* filter = new QGridLayout(GB_Ansichtsfilter);
    filter->addWidget(new QLabel(QStringLiteral("Augabejahr:"), GB_Ansichtsfilter), 0, 0);
    filter->addWidget(CB_Ausgabejahr, 0, 1);
    filter->addWidget(new QLabel(QStringLiteral("Kennzeichen:"), GB_Ansichtsfilter), 1, 0);
    filter->addWidget(E_Kennzeichen, 1, 1);
    filter->addWidget(farbe, 0, 2, 2, 1);
    filter->addWidget(new QLabel(QStringLiteral("gelöschte Datensätze:"), GB_Ansichtsfilter), 0, 3);
    filter->addWidget(CB_Geloescht, 1, 3);
    filter->addWidget(But_FilterZuruecksetzen, 0, 4, 2, 1);
    filter->setColumnStretch(5, 1);
    // The cast is unchecked and relies on the base form giving Tab_Liste a QVBoxLayout. Position 1
    // puts the filter after the first item of that layout.
    static_cast<QVBoxLayout*>(Tab_Liste->layout())->insertWidget(1, GB_Ansichtsfilter);
    Tab_Liste->installEventFilter(this);

    // The entries of CB_Geloescht were added before these connections, so filling that box did not
    // set off a filter run.
    connect(CB_Ausgabejahr, &QComboBox::currentIndexChanged, this, &TFo_Feinstaubplaketten::FilterSetzen);
    connect(E_Kennzeichen, &QLineEdit::textChanged, this, &TFo_Feinstaubplaketten::FilterSetzen);
    for (QCheckBox* b : {CK_Rot, CK_Gelb, CK_Gruen})
        connect(b, &QCheckBox::toggled, this, &TFo_Feinstaubplaketten::FilterSetzen);
    connect(CB_Geloescht, &QComboBox::currentIndexChanged, this, &TFo_Feinstaubplaketten::FilterSetzen);
    connect(But_FilterZuruecksetzen, &QPushButton::clicked, this, &TFo_Feinstaubplaketten::But_FilterZuruecksetzenClick);
}

void TFo_Feinstaubplaketten::FormCreate()
{
    TFo_BasisAU::FormCreate();
    // Takes the filter's starting values from the rules, so controls and selection agree before
    // the list page is first opened.
    filterFelderFuellen();
    anzeigen();
}

bool TFo_Feinstaubplaketten::FormCloseQuery()
{
    // When the rules refuse, the timer is started so that a noted SchliessenFragen is handled by
    // AEIdle after this query has returned, and not in the middle of the attempt to close.
    const bool erlaubt = m_regeln.SchliessenErlaubt();
    if (!erlaubt)
        leerlaufVormerken();
    return erlaubt;
}

void TFo_Feinstaubplaketten::Neu()
{
    // Stays false if the rule declines or fails with an error that eingeben shows; the focus is
    // then left where it was.
    bool begonnen = false;
    eingeben([&] { begonnen = m_regeln.Neu(); });
    if (begonnen)
        DBEdit2->setFocus();
}

void TFo_Feinstaubplaketten::Loeschen()
{
    // Called directly and not through eingeben. A deletion the rules have noted as
    // FeinstaubAktion::Loeschen is carried out by AEIdle, which also refreshes the form.
    m_regeln.Loeschen();
    leerlaufVormerken();
}

void TFo_Feinstaubplaketten::Speichern()
{
    // The focused editor may hold text that has not reached its field yet. It is written first,
    // and if that does not succeed the record is not saved.
    if (Bearbeitet() && ui::writePendingInput(focusWidget()))
        eingeben([this] { m_regeln.Speichern(); });
    DS.SetAutoEdit(false);
}

void TFo_Feinstaubplaketten::Abbrechen()
{
    TFo_BasisAU::Abbrechen();
    eingeben([this] { m_regeln.Abbrechen(); });
}

bool TFo_Feinstaubplaketten::KannLoeschen()
{
    // DS can point to a data set other than the table, since DatenmengeFolgen switches it to what
    // the rules display. Deletion is offered for records of the table alone.
    return DS.dataSet() == &m_regeln.T_Feinstaub() && m_regeln.KannLoeschen();
}

void TFo_Feinstaubplaketten::Drucken()
{
    TFo_Drucken_Periode_Feinstaub dialog(this);
    const int wahl = ui::Presenter::current().exec(dialog);
    // Covers Cancel and Escape, which both end the dialog with 0.
    if (wahl != report::PrintChoice::Print && wahl != report::PrintChoice::Preview)
        return;
    db::Database& datenbank = m_regeln.T_Feinstaub().database();
    const QString& ordner = m_programm.Programmverzeichnis;
    ui::runShowingErrors([&] {
        // The customer information is printed for the current record, identified by its ID; period
        // and order are not needed. The overview takes both from the dialog, which still holds
        // them although it is closed. In either case wahl tells the report whether to print or to
        // preview.
        if (dialog.Ausdruck() == FeinstaubAusdruck::Kundeninformation) {
            TBericht_FSKundeninfo(datenbank, report::templatePath(ordner, QStringLiteral("FsKundeninfo.rtm")))
                .Ausgeben(m_regeln.T_Feinstaub().FieldByName(ID).AsInteger(), wahl, ordner, this);
        } else {
            TBericht_PruefungsuebersichtFeinstaubplaketten(datenbank,
                                                           report::templatePath(ordner, QStringLiteral("FsAusgabe.rtm")),
                                                           dialog.Zeitraum(), dialog.Sortierung())
                .Ausgeben(wahl, ordner, this);
        }
    });
}

void TFo_Feinstaubplaketten::DSDataChange(db::Field* field)
{
    TFo_BasisAU::DSDataChange(field);
    // Moving to another record or changing a field can alter heading, panels and marked colour,
    // and the rules may have noted an action such as FarbeErmitteln, so the form is refreshed and
    // the timer started.
    anzeigen();
    leerlaufVormerken();
}

void TFo_Feinstaubplaketten::dxPageControl1Change()
{
    if (ListeAktiv()) {
        // The list has to be entered before the filter controls are filled, because their years
        // and selection are read from it.
        ui::runShowingErrors([this] { m_regeln.liste().SeiteBetreten(); });
        filterFelderFuellen();
    } else {
        ui::runShowingErrors([this] { m_regeln.liste().SeiteVerlassen(); });
    }
    TFo_BasisAU::dxPageControl1Change();
    if (ListeAktiv()) {
        AnzahlAnzeigen();
    } else {
        // anzeigen leaves the colour buttons alone while the list is active, so they are brought
        // up to date on the way back to the form.
        SetButtons();
        emit StatuszeileAngefordert(Statusschluessel);
    }
}

// A click on the free area of the list page resets the filter.
bool TFo_Feinstaubplaketten::eventFilter(QObject* watched, QEvent* event)
{
    // The press is not swallowed: it goes on to the base class after the reset.
    if (watched == Tab_Liste && event->type() == QEvent::MouseButtonPress)
        But_FilterZuruecksetzenClick();
    return TFo_BasisAU::eventFilter(watched, event);
}

// The common path for user input. Errors of the rule are shown and not passed on, so callers need
// a flag of their own, as in Neu, to learn whether it worked.
void TFo_Feinstaubplaketten::eingeben(const std::function<void()>& regel)
{
    ui::runShowingErrors(regel);
    // The rule may have closed the form through its callback; nothing of it should be refreshed
    // after that.
    if (m_geschlossen)
        return;
    // A rule can change which data set is to be shown. DS has to follow before anzeigen reads the
    // fields from it.
    DatenmengeFolgen(m_regeln.angezeigt(), m_regeln.T_Feinstaub());
    anzeigen();
    leerlaufVormerken();
    emit SchaltflaechenAktualisierenAngefordert(DS.dataSet());
}

// Brings the controls that are not bound to a field into line with the rules. It changes no
// selection of its own and can be called as often as needed.
void TFo_Feinstaubplaketten::anzeigen()
{
    const FeinstaubAnzeige a = m_regeln.anzeige();
    Panel1->setText(a.ueberschrift);
    Panel2->setText(a.ueberschrift);
    Panel_Inland->setVisible(!a.ausland);
    Panel_Ausland->setVisible(a.ausland);
    CK_DieselMitPartikelfilter->setVisible(!a.ausland);
    // Abroad the choice with a particle filter is hidden, so the remaining diesel box loses its
    // addition "ohne Partikelfilter".
    CK_DieselOhnePartikelfilter->setText(a.ausland ? QStringLiteral("Diesel") : QStringLiteral("Diesel ohne Partikelfilter"));
    DBEdit5->setEnabled(a.schluesselAktiv);
    db::DataSet* daten = DS.dataSet();
    // Fields can be read from an open data set only; otherwise the three groups are set to the
    // empty value.
    const bool offen = daten && daten->Active();
    for (auto [panel, feld] : {std::pair{Panel_Antriebsart, Antriebsart}, std::pair{Panel_Fahrzeugart, Fahrzeugart},
                               std::pair{Panel_Land, Land}}) {
        if (offen)
            MyRadioGroup.WertAnzeigen(panel, daten->FieldByName(feld));
        else
            MyRadioGroup.TagAuswaehlen(panel, TMyRadioGroup::LeererWert);
    }
    if (!ListeAktiv())
        SetButtons();
    La_Hinweis->setVisible(!a.hinweis.trimmed().isEmpty());
    La_Hinweistext->setVisible(La_Hinweis->isVisible());
    La_Hinweistext->setText(a.hinweis);
}

// The button of the colour carries the marker.
void TFo_Feinstaubplaketten::SetButtons()
{
    // Without a marked colour the optional is empty and compares unequal to each tag, so no button
    // gets the marker.
    const std::optional<int> markiert = m_regeln.anzeige().markierteFarbe;
    for (QToolButton* knopf : std::as_const(m_farbknoepfe)) {
        const int farbe = TagVon(knopf);
        const bool mitMarke = markiert == farbe;
        // Redraws just the buttons whose state changes. When the marker moves from yellow to
        // green, those two get new icons and the other two are skipped. A button without the
        // property yet counts as unmarked, which matches its first icon.
        if (knopf->property("markiert").toBool() == mitMarke && !knopf->icon().isNull())
            continue;
        knopf->setProperty("markiert", mitMarke);
        knopf->setIcon(farbbild(farbe, mitMarke));
    }
}

void TFo_Feinstaubplaketten::leerlaufVormerken()
{
    // Starting a running timer restarts it, so requests do not pile up.
    m_leerlauf.start();
}

void TFo_Feinstaubplaketten::AEIdle()
{
    // Remembered before the actions run, because afterwards the request may no longer be noted.
    const bool loeschen = m_regeln.istVorgemerkt(FeinstaubAktion::Loeschen);
    // This test is what lets the timer come to rest: eingeben starts it again at its end, so
    // without the early return AEIdle would keep calling itself for ever.
    if (!loeschen && !m_regeln.istVorgemerkt(FeinstaubAktion::SchliessenFragen)
        && !m_regeln.istVorgemerkt(FeinstaubAktion::FarbeErmitteln))
        return;
    eingeben([this] { m_regeln.SchwebendeAktionenAusfuehren(); });
    // A deletion changes the number of records shown, so the count in the status line is renewed
    // if the list is visible.
    if (loeschen && !m_geschlossen && ListeAktiv())
        AnzahlAnzeigen();
}

void TFo_Feinstaubplaketten::FilterSetzen()
{
    // Set while filterFelderFuellen writes the controls, whose change signals lead here.
    if (m_filterAusgesetzt)
        return;
    // A reference into the list's own selection: the controls are copied there first, then
    // FilterSetzen of the list applies them.
    FeinstaubFilterAuswahl& a = m_regeln.liste().auswahl();
    a.ausgabejahr = CB_Ausgabejahr->currentText();
    a.kennzeichen = E_Kennzeichen->text();
    a.rot = CK_Rot->isChecked();
    a.gelb = CK_Gelb->isChecked();
    a.gruen = CK_Gruen->isChecked();
    a.geloescht = CB_Geloescht->currentText();
    ui::runShowingErrors([this] { m_regeln.liste().FilterSetzen(); });
    AnzahlAnzeigen();
}

void TFo_Feinstaubplaketten::But_FilterZuruecksetzenClick()
{
    // The selection is reset in the rules and then copied to the controls, so the default values
    // are kept in one place.
    ui::runShowingErrors([this] { m_regeln.liste().FilterZuruecksetzen(); });
    filterFelderFuellen();
    AnzahlAnzeigen();
}

void TFo_Feinstaubplaketten::filterFelderFuellen()
{
    // The selection is read by reference while the controls change one after another. Unguarded,
    // setting the licence plate would run FilterSetzen, which would copy the old state of the
    // colour boxes over a.rot, a.gelb and a.gruen before they are read below.
    const QScopedValueRollback ausgesetzt(m_filterAusgesetzt, true);
    const FeinstaubFilterAuswahl& a = m_regeln.liste().auswahl();
    setzeAuswahl(*CB_Ausgabejahr, m_regeln.liste().ausgabejahre(), a.ausgabejahr);
    E_Kennzeichen->setText(a.kennzeichen);
    CK_Rot->setChecked(a.rot);
    CK_Gelb->setChecked(a.gelb);
    CK_Gruen->setChecked(a.gruen);
    CB_Geloescht->setCurrentIndex(std::max(0, int(CB_Geloescht->findText(a.geloescht))));
}

void TFo_Feinstaubplaketten::AnzahlAnzeigen()
{
    // Stays empty if counting fails or the list has no text to give; the status line then keeps
    // its content.
    std::optional<QString> text;
    ui::runShowingErrors([&] { text = m_regeln.liste().AnzahlAnzeigen(); });
    if (text)
        emit StatuszeileTextAngefordert(*text);
}

// Called by the rules when a numbered seal has to be chosen. An empty result means the user
// cancelled; after Accepted the id is set, because the dialog does not accept without a number.
std::optional<int> TFo_Feinstaubplaketten::siegelnummerWaehlen(const QString& koppeltyp)
{
    TFo_DialogVerklebteDokumentensiegel_D dialog(m_regeln.T_Feinstaub().database(),
                                                 NummernReihenfolgeLesen(Einstellungen().KfzSiegelNummernReihenfolge),
                                                 Einstellungen().KfzSiegelNummernLaenge, this);
    // The list has to be loaded before the dialog runs, since it selects its first row shortly
    // after it is shown.
    dialog.SiegelnummernLaden(koppeltyp);
    if (ui::Presenter::current().exec(dialog) != QDialog::Accepted)
        return std::nullopt;
    return dialog.GewaehlteId();
}
