/*
 * Shows the stock of inspection stickers and seals on the form page and the table AUPlaketten,
 * with filter and column sorting, on the list page. Paging buttons, form creation and bookings
 * hand the affected kinds of stock to m_zeitgeber, whose callback runs BestaendeAnzeigen; that
 * gets the numbers from m_anzeige and writes them into the labels. The table is open while the
 * list page is active and is closed on leaving it. The base class must run its own FormCreate and
 * page change first, as the steps here build on them.
 */
#include "records/Frm_Pruefplaketten.h"

#include "frame/core/Einstellungen.h"
#include "platform/core/Meldungen.h"
#include "platform/db/Error.h"
#include "platform/db/Field.h"
#include "platform/ui/RowOrColumnLayout.h"
#include "records/Bestandsbilder.h"
#include "records/Frame_PlakettenFilter.h"
#include "records/core/PlakettenArten.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

namespace {

// The pictures of the form page are shown at this share of their size, so that every group fits the window.
constexpr double Bildmass = 0.7;

// Scales width and height by Bildmass, each rounded to whole pixels: 87 x 104 becomes 61 x 73.
QPixmap verkleinert(const QPixmap& bild)
{
    return bild.scaled(bild.size() * Bildmass, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

// The parent owns the label. Without a name the object name stays unset, as for captions that
// nothing looks up.
QLabel* label(QWidget* parent, const QString& name, const QString& text = {})
{
    auto* l = new QLabel(text, parent);
    if (!name.isEmpty())
        l->setObjectName(name);
    l->setAlignment(Qt::AlignCenter);
    return l;
}

// The minimum width keeps short numbers from making the label narrow, which also sets the size of
// the red field BestandZeigen draws behind a negative stock.
QLabel* bestandslabel(QWidget* parent, const QString& name)
{
    QLabel* l = label(parent, name);
    l->setMinimumWidth(48);
    QFont fett = l->font();
    fett.setBold(true);
    l->setFont(fett);
    return l;
}

// Where a stock stands under its picture: beside "Soll-Bestand:", or below it where the groups share a row.
enum class Bestandsform
{
    Zeile,
    Untereinander,
};

// A picture with its name and its stock, centred under each other.
QVBoxLayout* bestandsspalte(QWidget* parent, QLabel* bild, QLabel* name, QLabel* bestand, Bestandsform form)
{
    // The layout has no parent yet; it gets its owner when the caller passes it to addLayout.
    auto* spalte = new QVBoxLayout;
    spalte->setSpacing(2);
    spalte->addWidget(bild, 0, Qt::AlignHCenter);
    // The Kfz seal groups pass no name, since their group title already says what the picture
    // shows.
    if (name)
        spalte->addWidget(name, 0, Qt::AlignHCenter);
    QLabel* beschriftung = label(parent, {}, QStringLiteral("Soll-Bestand:"));
    if (form == Bestandsform::Untereinander) {
        spalte->addWidget(beschriftung, 0, Qt::AlignHCenter);
        spalte->addWidget(bestand, 0, Qt::AlignHCenter);
        return spalte;
    }
    // The stretches at both ends hold caption and number together in the middle of the column.
    auto* zeile = new QHBoxLayout;
    zeile->addStretch(1);
    zeile->addWidget(beschriftung);
    zeile->addWidget(bestand);
    zeile->addStretch(1);
    spalte->addLayout(zeile);
    return spalte;
}

} // namespace

// Builds both pages, but opens no table and reads no stock. Members are initialised in the order
// of their declaration in the class, not of this list, so each group box must be declared before
// the stock label that takes it as parent. The base is complete by then, which is why
// Panel_Hintergrund and Tab_Liste can already serve as parents.
TFo_Pruefplaketten::TFo_Pruefplaketten(db::Database& AUDaten, const GemeinsameEinstellungen& Einstellungen,
                                       const QList<QPixmap>& Plaketten, QWidget* parent)
    : TFo_BasisAU(parent)
    , GB_Pruefplaketten(jahresgruppe("GB_Pruefplaketten", QStringLiteral("Prüfplaketten"), "Plaketten"))
    , GB_NachweisSiegel(jahresgruppe("GB_NachweisSiegel", QStringLiteral("Nachweis-Siegel"), "Siegel"))
    , Panel_Weitere(new QWidget(Panel_Hintergrund))
    , GB_KfzSiegel(new QGroupBox(QStringLiteral("Kfz-Klebesiegel"), Panel_Weitere))
    , La_KfzSiegel(bestandslabel(GB_KfzSiegel, QStringLiteral("La_KfzSiegel")))
    , GB_KfzSiegelEingedruckt(new QGroupBox(QStringLiteral("Kfz-Klebesiegel (aufgespendet/eingedruckt)"), Panel_Weitere))
    , La_KfzSiegelEingedruckt(bestandslabel(GB_KfzSiegelEingedruckt, QStringLiteral("La_KfzSiegelEingedruckt")))
    , GB_Feinstaubplaketten(new QGroupBox(QStringLiteral("Feinstaubplaketten"), Panel_Weitere))
    , La_Rot(bestandslabel(GB_Feinstaubplaketten, QStringLiteral("La_Rot")))
    , La_Gelb(bestandslabel(GB_Feinstaubplaketten, QStringLiteral("La_Gelb")))
    , La_Gruen(bestandslabel(GB_Feinstaubplaketten, QStringLiteral("La_Gruen")))
    , T_AUPlaketten(AUDaten, QStringLiteral("AUPlaketten"))
    , Fra_PlakettenFilter(new TFra_PlakettenFilter(Tab_Liste))
    , m_db(AUDaten)
    , m_gruppen(GruppenSichtbarkeitErmitteln(Einstellungen))
    , m_plaketten(Plaketten)
    , m_anzeige(AUDaten, Einstellungen)
    , m_zeitgeber(Timer1, [this](int arten) { BestaendeAnzeigen(arten); })
{
    setObjectName(QStringLiteral("Fo_Pruefplaketten"));
    setHilfekontext(140);
    Panel2->setText(QStringLiteral("Siegel und Plaketten"));
    Panel1->setText(QStringLiteral("Zugänge und Sonderabgänge"));
    // The form page shows stock and window buttons; it is never a record being edited.
    Panel_Hintergrund->setEnabled(true);
    Panel_Weitere->setObjectName(QStringLiteral("Panel_Weitere"));
    GB_KfzSiegel->setObjectName(QStringLiteral("GB_KfzSiegel"));
    GB_KfzSiegelEingedruckt->setObjectName(QStringLiteral("GB_KfzSiegelEingedruckt"));
    GB_Feinstaubplaketten->setObjectName(QStringLiteral("GB_Feinstaubplaketten"));

    // The handlers change no label themselves. They call the paging method of m_anzeige and note
    // its result with m_zeitgeber; the display follows when the callback runs BestaendeAnzeigen.
    connect(GB_Pruefplaketten.zurueck, &QPushButton::clicked, this,
            [this] { m_zeitgeber.vormerken(m_anzeige.plakettenZurueck()); });
    connect(GB_Pruefplaketten.vor, &QPushButton::clicked, this,
            [this] { m_zeitgeber.vormerken(m_anzeige.plakettenVor()); });
    connect(GB_NachweisSiegel.zurueck, &QPushButton::clicked, this,
            [this] { m_zeitgeber.vormerken(m_anzeige.siegelZurueck()); });
    connect(GB_NachweisSiegel.vor, &QPushButton::clicked, this, [this] { m_zeitgeber.vormerken(m_anzeige.siegelVor()); });

    const QPixmap kfzSiegel = verkleinert(KfzSiegelBild());
    for (auto [gruppe, bestand] : {std::pair{GB_KfzSiegel, La_KfzSiegel}, std::pair{GB_KfzSiegelEingedruckt, La_KfzSiegelEingedruckt}}) {
        QLabel* bild = label(gruppe, {});
        bild->setPixmap(kfzSiegel);
        auto* layout = new QHBoxLayout(gruppe);
        layout->addStretch(1);
        layout->addLayout(bestandsspalte(gruppe, bild, nullptr, bestand, Bestandsform::Untereinander));
        layout->addStretch(1);
    }
    // The three particulate stickers spread with equal gaps, each stock centred under its picture; the layout
    // keeps it so whenever the group changes its size.
    auto* feinstaub = new QHBoxLayout(GB_Feinstaubplaketten);
    // One stretch before the first sticker and one after each make four equal gaps around three
    // columns.
    feinstaub->addStretch(1);
    // Each row ties the type that selects the picture to its caption and to the label
    // BestaendeAnzeigen later fills.
    const std::tuple<QString, const char*, QLabel*> farben[] = {
        {PlakettenTyp::FeinstaubRot, "rot", La_Rot},
        {PlakettenTyp::FeinstaubGelb, "gelb", La_Gelb},
        {PlakettenTyp::FeinstaubGruen, "gruen", La_Gruen},
    };
    for (const auto& [typ, name, bestand] : farben) {
        QLabel* bild = label(GB_Feinstaubplaketten, {});
        bild->setPixmap(verkleinert(FeinstaubplakettenBild(typ)));
        feinstaub->addLayout(bestandsspalte(GB_Feinstaubplaketten, bild, label(GB_Feinstaubplaketten, {}, QLatin1String(name)),
                                            bestand, Bestandsform::Untereinander));
        feinstaub->addStretch(1);
    }
    // Side by side, or one below the other on a screen too narrow for that.
    auto* weitere = new ui::RowOrColumnLayout(Panel_Weitere);
    weitere->setContentsMargins(0, 0, 0, 0);
    weitere->addWidget(GB_KfzSiegel);
    weitere->addWidget(GB_KfzSiegelEingedruckt);
    weitere->addWidget(GB_Feinstaubplaketten, 1);

    // Evidence seals on top; the other groups follow, each 2 pixels below the one before that shows.
    auto* form = new QVBoxLayout(Panel_Hintergrund);
    form->setSpacing(2);
    form->addWidget(GB_NachweisSiegel.gruppe);
    form->addWidget(GB_Pruefplaketten.gruppe);
    form->addWidget(Panel_Weitere);
    form->addStretch(1);

    // The list starts in this order; dxDBGrid1ColumnClick marks the same index as column 0
    // descending.
    T_AUPlaketten.SetIndexName(SortierungIndex);
    DS_AUPlaketten.setObjectName(QStringLiteral("DS_AUPlaketten"));
    DS_AUPlaketten.SetDataSet(&T_AUPlaketten);
    dxDBGrid1->setDataSource(&DS_AUPlaketten);
    // Looks up the type in the record the given field belongs to, because the year column needs it
    // as well as its own value.
    const auto typ = [](const db::Field& f) { return f.dataSet().FieldByName(QStringLiteral("Typ")).AsString(); };
    QList<ui::DbGridColumn> spalten{
        {QStringLiteral("Datum"), QStringLiteral("Datum")},
        {QStringLiteral("Typ"), QStringLiteral("Typ"), [typ](const db::Field& f) { return TypAnzeigeText(typ(f)); }},
        {QStringLiteral("Jahreszahl"), QStringLiteral("PlakettenJahr"),
         [typ](const db::Field& f) {
             // A missing year is passed on as no value rather than as 0, so JahrTextLiefern can
             // tell the two apart. The piece count below does the same.
             return JahrTextLiefern(typ(f), f.IsNull() ? std::nullopt : std::optional(f.AsInteger()));
         }},
        {QStringLiteral("Stück"), QStringLiteral("Anzahl"),
         [](const db::Field& f) { return StueckText(f.IsNull() ? std::nullopt : std::optional(f.AsInteger())); }, true,
         Qt::AlignRight | Qt::AlignVCenter},
        {QStringLiteral("Art"), QStringLiteral("Art"), [](const db::Field& f) { return ArtAnzeigeText(f.AsString()); }},
        {QStringLiteral("Grund"), QStringLiteral("ArtSonderabgang")},
        {QStringLiteral("Erläuterung"), QStringLiteral("Erlaeuterung")},
    };
    // Each column as wide as its caption or its widest value; the explanation takes the rest of the width.
    for (ui::DbGridColumn& spalte : spalten)
        spalte.fitToValues = true;
    dxDBGrid1->setColumns(spalten);
    dxDBGrid1->setStretchLastColumn(true);
    connect(dxDBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int spalte) { dxDBGrid1ColumnClick(spalte); });
    // Only a change reported without a particular field asks for the buttons to be updated; a
    // change of a single field is passed over.
    connect(&DS_AUPlaketten, &db::DataSource::dataChanged, this, [this](db::Field* feld) {
        if (!feld)
            emit SchaltflaechenAktualisierenAngefordert(DS.dataSet());
    });
    Fra_PlakettenFilter->Rahmen.Defaultfilter = PlakettenDefaultfilter;
    // The cast relies on the base class giving Tab_Liste a QVBoxLayout. Index 1 puts the filter
    // frame after the first item of that layout.
    static_cast<QVBoxLayout*>(Tab_Liste->layout())->insertWidget(1, Fra_PlakettenFilter);
}

TFo_Pruefplaketten::~TFo_Pruefplaketten()
{
    // A screen being freed reports nothing to the main window any more.
    Fra_PlakettenFilter->Rahmen.Tabelle = nullptr;
    // Signals are blocked before the table is detached, so that a dataChanged raised by detaching
    // cannot reach the lambda connected in the constructor.
    DS_AUPlaketten.blockSignals(true);
    DS_AUPlaketten.SetDataSet(nullptr);
}

// Builds one group with a back button, a column for each year of the window and a forward button.
// It runs from the constructor's initialiser list, so it may use the base class's widgets but not
// members declared after the groups. The knopfName goes into the object names: "Siegel" gives
// But_SiegelZurueck, Image_Siegel1, La_SiegelJahr1 and La_Siegel1.
TFo_Pruefplaketten::Jahresgruppe TFo_Pruefplaketten::jahresgruppe(const char* name, const QString& titel,
                                                                    const char* knopfName)
{
    Jahresgruppe g;
    g.gruppe = new QGroupBox(titel, Panel_Hintergrund);
    g.gruppe->setObjectName(QLatin1String(name));
    g.zurueck = new QPushButton(QStringLiteral("<"), g.gruppe);
    g.zurueck->setObjectName(QStringLiteral("But_%1Zurueck").arg(QLatin1String(knopfName)));
    g.vor = new QPushButton(QStringLiteral(">"), g.gruppe);
    g.vor->setObjectName(QStringLiteral("But_%1Vor").arg(QLatin1String(knopfName)));
    for (QPushButton* knopf : {g.zurueck, g.vor}) {
        knopf->setFixedWidth(28);
        // Expanding vertically lets the narrow paging buttons fill the height of the group.
        knopf->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    }
    auto* layout = new QHBoxLayout(g.gruppe);
    layout->addWidget(g.zurueck);
    for (int i = 0; i < BestandsFenster::Jahre; ++i) {
        const QString nummer = QString::number(i + 1);
        g.bilder[i] = label(g.gruppe, QStringLiteral("Image_%1%2").arg(QLatin1String(knopfName), nummer));
        // The pixmap serves only as a measure and is never shown. With a fixed size, the columns
        // stay in place when jahreZeigen clears a picture.
        g.bilder[i]->setFixedSize(verkleinert(QPixmap(87, 104)).size());
        g.jahre[i] = label(g.gruppe, QStringLiteral("La_%1Jahr%2").arg(QLatin1String(knopfName), nummer));
        g.bestaende[i] = bestandslabel(g.gruppe, QStringLiteral("La_%1%2").arg(QLatin1String(knopfName), nummer));
        layout->addStretch(1);
        layout->addLayout(bestandsspalte(g.gruppe, g.bilder[i], g.jahre[i], g.bestaende[i], Bestandsform::Zeile));
    }
    layout->addStretch(1);
    layout->addWidget(g.vor);
    return g;
}

// The stock is only noted here with m_zeitgeber, for all kinds; the labels are filled once the
// callback runs.
void TFo_Pruefplaketten::FormCreate()
{
    TFo_BasisAU::FormCreate();
    m_zeitgeber.vormerken(Bestandsart::Alle);
    GruppenSichtbarkeitSetzen();
}

bool TFo_Pruefplaketten::KannVorwaerts()
{
    return true;
}

bool TFo_Pruefplaketten::KannZurueck()
{
    return true;
}

// Printing is possible only while DruckenSetzen has supplied a function; an empty one takes the
// ability away again.
bool TFo_Pruefplaketten::KannDrucken()
{
    return bool(m_druck);
}

bool TFo_Pruefplaketten::KannTabelle()
{
    return true;
}

void TFo_Pruefplaketten::Drucken()
{
    if (m_druck)
        m_druck();
}

void TFo_Pruefplaketten::DruckenSetzen(std::function<void()> Druck)
{
    m_druck = std::move(Druck);
    // The answer of KannDrucken may just have changed, so the buttons have to be asked for anew.
    emit SchaltflaechenAktualisierenAngefordert(DS.dataSet());
}

// Brings both pages up to date after a booking. The table is refreshed only when it is open on the
// list page; otherwise the next switch to that page opens it afresh. The stock goes through sofort
// here, not through vormerken as paging does.
void TFo_Pruefplaketten::NachBuchung()
{
    if (ListeAktiv() && T_AUPlaketten.Active())
        T_AUPlaketten.Refresh();
    m_zeitgeber.sofort(Bestandsart::Alle);
}

// Deliberately empty in effect: the base class's handling does not run, so Panel_Hintergrund stays
// enabled as the constructor set it and the paging buttons remain usable.
void TFo_Pruefplaketten::BearbeitbarSetzen(bool) {}

void TFo_Pruefplaketten::GruppenSichtbarkeitSetzen()
{
    GB_Pruefplaketten.gruppe->setVisible(m_gruppen.pruefplaketten);
    GB_NachweisSiegel.gruppe->setVisible(m_gruppen.nachweisSiegel);
    GB_KfzSiegel->setVisible(m_gruppen.kfzSiegel);
    GB_KfzSiegelEingedruckt->setVisible(m_gruppen.kfzSiegelEingedruckt);
    GB_Feinstaubplaketten->setVisible(m_gruppen.feinstaubplaketten);
    // The panel has its own flag, so that the whole row can go and the layout leaves no space for
    // it.
    Panel_Weitere->setVisible(m_gruppen.weitereGruppen);
}

// Shows a stock and puts a red background behind it when it is below zero; zero counts as normal.
void TFo_Pruefplaketten::BestandZeigen(int Wert, QLabel& Label)
{
    Label.setText(QString::number(Wert));
    if (Wert < 0) {
        QPalette rot = Label.palette();
        rot.setColor(QPalette::Window, Qt::red);
        Label.setPalette(rot);
        // A label does not paint its own background by default, so the red palette colour would
        // not show without this.
        Label.setAutoFillBackground(true);
    } else {
        // The same label is used again and again, so going from -3 to 2 must take back both the
        // fill and the palette.
        Label.setAutoFillBackground(false);
        Label.setPalette(QPalette());
    }
}

// Fills one year group from a finished state. The flag plaketten chooses the picture source: false
// takes the seal picture for the year text, true takes an index into m_plaketten. With no index,
// or one past the end, the picture is cleared so that the one of an earlier year does not remain:
// given six pictures, index 5 shows the last and index 6 shows none.
void TFo_Pruefplaketten::jahreZeigen(Jahresgruppe& gruppe, const Jahresbestaende& stand, bool plaketten)
{
    for (int i = 0; i < BestandsFenster::Jahre; ++i) {
        gruppe.jahre[i]->setText(stand.jahre[i]);
        BestandZeigen(stand.bestaende[i], *gruppe.bestaende[i]);
        if (!plaketten)
            gruppe.bilder[i]->setPixmap(verkleinert(NachweissiegelBild(stand.jahre[i])));
        else if (stand.bilder[i] && *stand.bilder[i] < m_plaketten.size())
            gruppe.bilder[i]->setPixmap(verkleinert(m_plaketten[*stand.bilder[i]]));
        else
            gruppe.bilder[i]->clear();
    }
    gruppe.zurueck->setEnabled(stand.zurueckFrei);
    gruppe.vor->setEnabled(stand.vorFrei);
}

// Arten says which kinds are wanted, and m_anzeige fills only some parts of the result. A part
// without a value leaves its labels as they are, so a paging step need not redraw the other
// groups.
void TFo_Pruefplaketten::BestaendeAnzeigen(int Arten)
{
    const Bestandsstand stand = m_anzeige.BestaendeAnzeigen(Arten);
    if (stand.nachweisSiegel)
        jahreZeigen(GB_NachweisSiegel, *stand.nachweisSiegel, false);
    if (stand.pruefplaketten)
        jahreZeigen(GB_Pruefplaketten, *stand.pruefplaketten, true);
    if (stand.kfzSiegel) {
        BestandZeigen(stand.kfzSiegel->siegel, *La_KfzSiegel);
        BestandZeigen(stand.kfzSiegel->eingedruckt, *La_KfzSiegelEingedruckt);
    }
    if (stand.feinstaubplaketten) {
        BestandZeigen(stand.feinstaubplaketten->rot, *La_Rot);
        BestandZeigen(stand.feinstaubplaketten->gelb, *La_Gelb);
        BestandZeigen(stand.feinstaubplaketten->gruen, *La_Gruen);
    }
}

void TFo_Pruefplaketten::dxPageControl1Change()
{
    TFo_BasisAU::dxPageControl1Change();
    if (ListeAktiv()) {
        // The boxes start at "(alle)", so the list starts with the filter they stand for.
        T_AUPlaketten.SetFilter(PlakettenDefaultfilter);
        // Filter text and switch are set before Open, so the table does not first open with
        // unfiltered rows.
        T_AUPlaketten.SetFiltered(true);
        T_AUPlaketten.Open();
        Fra_PlakettenFilter->Rahmen.Tabelle = &T_AUPlaketten;
        Fra_PlakettenFilter->ListenFuellen(m_db);
    } else {
        // The filter frame lets go of the table before it closes, so it holds no table while the
        // form page is shown.
        Fra_PlakettenFilter->Rahmen.Tabelle = nullptr;
        T_AUPlaketten.Close();
    }
}

// Sorts the list by the clicked column. SpaltenSortierung works out the new order from the
// column's field and the present order; when it gives none, or the table is closed, a message
// appears and nothing changes.
void TFo_Pruefplaketten::dxDBGrid1ColumnClick(int spalte)
{
    // Ordered by fields, the table uses no index, whatever index name it keeps.
    const QString felder = T_AUPlaketten.IndexFieldNames();
    // Holds either an index name or a field list, never both, so the handler below can tell which
    // of the two to restore.
    const Listenordnung bisher{felder.isEmpty() ? T_AUPlaketten.IndexName() : QString(), felder};
    const std::optional<Listenordnung> ordnung =
        SpaltenSortierung(dxDBGrid1->gridModel().column(spalte).fieldName, bisher);
    const auto nichtMoeglich = [] {
        MeldungAnzeigen(TextSortierungNichtMoeglich, MeldungsArt::Warnung, Schaltflaeche::Ok);
    };
    if (!ordnung || !T_AUPlaketten.Active()) {
        nichtMoeglich();
        return;
    }
    // Keeps the grid from painting between the new order and its mark. The error branch does not
    // return, so painting is switched on again at the end.
    dxDBGrid1->setUpdatesEnabled(false);
    try {
        if (!ordnung->indexName.isEmpty())
            T_AUPlaketten.SetIndexName(ordnung->indexName);
        else
            T_AUPlaketten.SetIndexFieldNames(ordnung->indexFelder);
        // The default index has its mark on the date column whichever column was clicked. For any
        // other order the clicked column gets it: "Stück" is column 3, marked ascending.
        if (ordnung->indexName == SortierungIndex)
            dxDBGrid1->setSortMark(0, Qt::DescendingOrder);
        else
            dxDBGrid1->setSortMark(spalte, Qt::AscendingOrder);
    } catch (const db::Error&) {
        // Puts the former order back by the same kind of setting it came from. An error while
        // setting the new order skips setSortMark, so the old mark still fits.
        if (bisher.indexFelder.isEmpty())
            T_AUPlaketten.SetIndexName(bisher.indexName);
        else
            T_AUPlaketten.SetIndexFieldNames(bisher.indexFelder);
        nichtMoeglich();
    }
    dxDBGrid1->setUpdatesEnabled(true);
}
