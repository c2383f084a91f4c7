/*
 * Supplies the common behaviour of a work screen: two stacked pages, default record operations and
 * the queries that go with them. The record operations fetch their data set through offeneDaten(),
 * so without an open one they do nothing and the queries answer false. Data source notices and
 * page changes arrive in virtual handlers, which pass them on as signals. Closing runs in a fixed
 * order: FormCloseQuery() settles pending input, FormClose() announces the end, and Freigeben()
 * detaches the data before the screen is deleted.
 */
#include "frame/Frm_BasisAU.h"

#include "frame/Ausnahmebehandlung.h"
#include "frame/DataFeldmarkierung.h"
#include "platform/core/Meldungen.h"
#include "platform/db/Database.h"
#include "platform/ui/Window.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QVBoxLayout>

#include <functional>

namespace {

QLabel* ueberschrift(const QString& text, QWidget* parent, const char* name)
{
    auto* panel = new QLabel(text, parent);
    panel->setObjectName(QLatin1String(name));
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Raised);
    panel->setMargin(4);
    QFont schrift = panel->font();
    schrift.setBold(true);
    panel->setFont(schrift);
    return panel;
}

// Runs a record operation of a handler; a failure is shown (a refused check silently) and answers false.
bool ausfuehren(const std::function<void()>& aktion)
{
    try {
        aktion();
        return true;
    } catch (...) {
        // Inside the handler the exception is still current, so it can be handed on whatever its
        // type.
        AusnahmeAnzeigen(std::current_exception());
        return false;
    }
}

} // namespace

// The initialisers run in the order of the declarations in the header. Each page needs the page
// control as its parent and each panel needs its page, so reordering those fields would pass on
// pointers that are not set yet.
TFo_BasisAU::TFo_BasisAU(QWidget* parent)
    : QWidget(parent)
    , dxPageControl1(new QStackedWidget(this))
    , Tab_Bearbeiten(new QWidget(dxPageControl1))
    , Tab_Liste(new QWidget(dxPageControl1))
    , Panel_Hintergrund(new QWidget(Tab_Bearbeiten))
    , Panel2(ueberschrift(QStringLiteral("Fenster neu beschriften"), Tab_Bearbeiten, "Panel2"))
    , Panel1(ueberschrift(QStringLiteral("Listenüberschrift je Fenster anpassen"), Tab_Liste, "Panel1"))
    , dxDBGrid1(new ui::DbGrid(Tab_Liste))
{
    setObjectName(QStringLiteral("Fo_BasisAU"));
    AlsArbeitsmaskeKennzeichnen(*this);
    dxPageControl1->setObjectName(QStringLiteral("dxPageControl1"));
    Tab_Bearbeiten->setObjectName(QStringLiteral("Tab_Bearbeiten"));
    Tab_Liste->setObjectName(QStringLiteral("Tab_Liste"));
    Panel_Hintergrund->setObjectName(QStringLiteral("Panel_Hintergrund"));
    // A screen starts locked; BearbeitbarSetzen() unlocks it.
    Panel_Hintergrund->setEnabled(false);
    // Outside edit state the panel is disabled, yet its data is there to be read: values and labels keep the
    // normal text colour (buttons still show that they cannot be pressed).
    QPalette lesbar = Panel_Hintergrund->palette();
    for (const QPalette::ColorRole rolle : {QPalette::WindowText, QPalette::Text})
        lesbar.setColor(QPalette::Disabled, rolle, lesbar.color(QPalette::Active, rolle));
    Panel_Hintergrund->setPalette(lesbar);
    dxDBGrid1->setObjectName(QStringLiteral("dxDBGrid1"));
    // The list is for reading and choosing a row. Without edit triggers Enter and double click are
    // free to switch the view, and Tab leaves the grid instead of walking its cells.
    dxDBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dxDBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    dxDBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    dxDBGrid1->setTabKeyNavigation(false);
    dxDBGrid1->verticalHeader()->hide();
    dxDBGrid1->setDataSource(&DS);
    // The grid and the screen share one filter, which tells them apart by the watched object.
    dxDBGrid1->installEventFilter(this);
    installEventFilter(this);
    DS.setObjectName(QStringLiteral("DS"));
    Timer1.setObjectName(QStringLiteral("Timer1"));
    // Only the interval is set here; the base neither starts nor connects the timer.
    Timer1.setInterval(200);

    auto* bearbeiten = new QVBoxLayout(Tab_Bearbeiten);
    bearbeiten->setContentsMargins(0, 0, 0, 0);
    bearbeiten->addWidget(Panel2);
    bearbeiten->addWidget(Panel_Hintergrund, 1);
    auto* liste = new QVBoxLayout(Tab_Liste);
    liste->setContentsMargins(0, 0, 0, 0);
    liste->addWidget(Panel1);
    liste->addWidget(dxDBGrid1, 1);
    dxPageControl1->addWidget(Tab_Bearbeiten);
    dxPageControl1->addWidget(Tab_Liste);
    auto* form = new QVBoxLayout(this);
    form->setContentsMargins(0, 0, 0, 0);
    form->addWidget(dxPageControl1);

    connect(&DS, &db::DataSource::stateChanged, this, [this] { DSStateChange(); });
    connect(&DS, &db::DataSource::dataChanged, this, [this](db::Field* field) { DSDataChange(field); });
    // A list page does not keep the room of a tall form (its list's own scroll bars stay in view).
    ui::sizedByShownPage(*dxPageControl1);
    // Connected after both pages were added, because adding the first one already changes the
    // current page and would call the handler during construction.
    connect(dxPageControl1, &QStackedWidget::currentChanged, this, [this] { dxPageControl1Change(); });
    connect(dxDBGrid1, &QAbstractItemView::doubleClicked, this, &TFo_BasisAU::AnsichtWechselnAngefordert);
}

TFo_BasisAU::~TFo_BasisAU() = default;

void TFo_BasisAU::FormCreate()
{
    dxPageControl1->setCurrentWidget(Tab_Bearbeiten);
    // Sent explicitly: the form page is normally current already, and then setCurrentWidget()
    // reports no change.
    emit TabelleHinweisGeaendert(tabelleHinweis());
    emit SchaltflaechenAktualisierenAngefordert(DS.dataSet());
}

// Without pending input the answer is true at once. "Abbrechen" answers false and touches nothing,
// "Nein" discards the input, "Ja" posts it.
bool TFo_BasisAU::FormCloseQuery()
{
    if (!Bearbeitet())
        return true;
    const ui::Button antwort = MeldungAnzeigen(QStringLiteral("Möchten Sie Ihre Eingaben speichern?"), MeldungsArt::Frage,
                                               Schaltflaeche::JaNeinAbbrechen);
    if (antwort == ui::Button::Abbrechen)
        return false;
    // If discarding fails, the error is shown and the screen stays open.
    if (antwort == ui::Button::Nein)
        return ausfuehren([this] { DS.dataSet()->Cancel(); });
    // A refused check leaves the data set in edit state: the screen stays open with the input.
    ausfuehren([this] { DS.dataSet()->Post(); });
    // The state of the data set decides here, not the result of ausfuehren().
    return !Bearbeitet();
}

void TFo_BasisAU::FormClose()
{
    hide();
    // Emitted while the screen still exists and its data is still attached, so receivers can use
    // both.
    emit Geschlossen();
    Freigeben();
}

void TFo_BasisAU::Freigeben()
{
    // Blocked before the detach, so that the change to no data set does not reach the screen's
    // handlers. The signals stay blocked, as the screen is about to go.
    DS.blockSignals(true);
    DS.SetDataSet(nullptr);
    // Deferred, since the call may come from one of the screen's own handlers.
    deleteLater();
}

bool TFo_BasisAU::Schliessen()
{
    if (!FormCloseQuery())
        return false;
    FormClose();
    return true;
}

void TFo_BasisAU::Zurueck()
{
    if (db::DataSet* daten = offeneDaten())
        daten->Prior();
}

void TFo_BasisAU::Vorwaerts()
{
    if (db::DataSet* daten = offeneDaten())
        daten->Next();
}

void TFo_BasisAU::Neu()
{
    if (db::DataSet* daten = offeneDaten())
        daten->Append();
}

void TFo_BasisAU::Loeschen()
{
    db::DataSet* daten = offeneDaten();
    if (!daten)
        return;
    if (MeldungAnzeigen(QStringLiteral("Möchten Sie den aktuellen Datensatz wirklich löschen?"), MeldungsArt::Frage,
                        Schaltflaeche::JaNein)
        == ui::Button::Ja)
        daten->Delete();
}

void TFo_BasisAU::Aendern()
{
    if (db::DataSet* daten = offeneDaten())
        daten->Edit();
}

// With nothing pending, only the automatic start of editing is switched off. If Post() throws, the
// exception goes to the caller and that last step is skipped.
void TFo_BasisAU::Speichern()
{
    db::DataSet* daten = offeneDaten();
    if (!daten)
        return;
    if (Bearbeitet())
        daten->Post();
    DS.SetAutoEdit(false);
}

// Does nothing in the base, like the other empty methods here; a screen that offers the action
// overrides it.
void TFo_BasisAU::Behoben() {}

void TFo_BasisAU::Abbrechen() {}

void TFo_BasisAU::Ruecksicherung() {}

// Deleting is refused by default although Loeschen() is implemented, so a screen has to allow it
// by overriding this query.
bool TFo_BasisAU::KannLoeschen()
{
    return false;
}

// Record numbers start at 1: with 3 records, number 2 answers true and number 3 false. During
// editing the answer is false, which keeps the user on the record being entered.
bool TFo_BasisAU::KannVorwaerts()
{
    db::DataSet* daten = offeneDaten();
    return daten && daten->State() == db::DataSetState::Browse && daten->RecNo() < daten->RecordCount();
}

bool TFo_BasisAU::KannZurueck()
{
    db::DataSet* daten = offeneDaten();
    return daten && daten->State() == db::DataSetState::Browse && daten->RecNo() > 1;
}

// Needs at least one record, whereas KannNeu() also accepts an empty table.
bool TFo_BasisAU::KannAendern()
{
    db::DataSet* daten = offeneDaten();
    return daten && !Bearbeitet() && daten->RecordCount() > 0;
}

bool TFo_BasisAU::KannNeu()
{
    return imZustand(db::DataSetState::Browse);
}

bool TFo_BasisAU::KannSpeichern()
{
    return Bearbeitet();
}

// Requires browse state and no transaction running on the data set's database, so unfinished
// changes are not printed.
bool TFo_BasisAU::KannDrucken()
{
    db::DataSet* daten = offeneDaten();
    return daten && !daten->database().InTransaction() && daten->State() == db::DataSetState::Browse;
}

bool TFo_BasisAU::KannAbschliessen()
{
    return false;
}

bool TFo_BasisAU::KannTabelle()
{
    return imZustand(db::DataSetState::Browse);
}

bool TFo_BasisAU::KannAbbrechen()
{
    return false;
}

void TFo_BasisAU::Drucken() {}

void TFo_BasisAU::NachBuchung() {}

void TFo_BasisAU::BearbeitbarSetzen(bool Bearbeitbar)
{
    Panel_Hintergrund->setEnabled(Bearbeitbar);
    // A choice list shows its value as button text: readable as well (the screen's lists exist only now).
    for (QComboBox* liste : Panel_Hintergrund->findChildren<QComboBox*>()) {
        QPalette lesbar = liste->palette();
        lesbar.setColor(QPalette::Disabled, QPalette::ButtonText, lesbar.color(QPalette::Active, QPalette::ButtonText));
        liste->setPalette(lesbar);
    }
}

void TFo_BasisAU::NachSchaltflaechenAktualisieren() {}

// Kept as a dynamic property; a screen that never set one answers 0.
int TFo_BasisAU::Hilfekontext() const
{
    return property("HelpContext").toInt();
}

void TFo_BasisAU::setHilfekontext(int kontext)
{
    setProperty("HelpContext", kontext);
}

bool TFo_BasisAU::ListeAktiv() const
{
    return dxPageControl1->currentWidget() == Tab_Liste;
}

void TFo_BasisAU::DSStateChange()
{
    emit SchaltflaechenAktualisierenAngefordert(DS.dataSet());
}

void TFo_BasisAU::DSDataChange(db::Field* field)
{
    // A notice that names a field is passed over, so a change to a single field does not refresh
    // the buttons.
    if (!field)
        emit SchaltflaechenAktualisierenAngefordert(DS.dataSet());
}

void TFo_BasisAU::dxPageControl1Change()
{
    emit TabelleHinweisGeaendert(tabelleHinweis());
    // The list takes the focus so that its keys, Enter among them, work straight away.
    if (ListeAktiv())
        dxDBGrid1->setFocus();
}

// Names the view the button leads to, not the one being shown.
QString TFo_BasisAU::tabelleHinweis() const
{
    return ListeAktiv() ? QStringLiteral("Ansicht als Formular") : QStringLiteral("Ansicht als Tabelle");
}

bool TFo_BasisAU::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == dxDBGrid1 && event->type() == QEvent::KeyPress) {
        auto* taste = static_cast<QKeyEvent*>(event);
        const bool enter = taste->key() == Qt::Key_Return || taste->key() == Qt::Key_Enter;
        // Enter on the number pad carries the keypad modifier, which must not count. Ctrl+Enter
        // still has a modifier left and goes on to the grid.
        const auto modifikatoren = taste->modifiers() & ~Qt::KeypadModifier;
        if (enter && modifikatoren == Qt::NoModifier) {
            emit AnsichtWechselnAngefordert();
            return true;
        }
    }
    // Escape while browsing closes a screen shown modally in a window of its own; a docked screen leaves
    // the key to the main window.
    if (watched == this && event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape
        && isWindow() && windowModality() != Qt::NonModal && imZustand(db::DataSetState::Browse)) {
        // Pending input means edit or insert state, which the condition excludes, so Escape does
        // not close over unsaved entries.
        close();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TFo_BasisAU::DatenmengeFolgen(db::DataSet& angezeigt, const db::DataSet& tabelle)
{
    // Already bound: return early, so that a repeated call leaves the automatic editing setting
    // alone.
    if (DS.dataSet() == &angezeigt)
        return;
    if (&angezeigt == &tabelle)
        DS.SetAutoEdit(false);
    DS.SetDataSet(&angezeigt);
}

// Answers null both for no data set and for a closed one, so callers need a single test.
db::DataSet* TFo_BasisAU::offeneDaten() const
{
    db::DataSet* daten = DS.dataSet();
    return daten && daten->Active() ? daten : nullptr;
}

bool TFo_BasisAU::imZustand(db::DataSetState zustand) const
{
    db::DataSet* daten = offeneDaten();
    return daten && daten->State() == zustand;
}

bool TFo_BasisAU::Bearbeitet() const
{
    return imZustand(db::DataSetState::Edit) || imZustand(db::DataSetState::Insert);
}
