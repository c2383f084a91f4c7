/*
 * Turns a typed range of seal numbers into an entry in the booking's list and takes marked entries
 * out again. Edits in the four fields run the release check of the add button, while focus leaving
 * the two number fields passes through the event filter, which can refuse a number or fill in the
 * upper bound. The list belongs to the booking; the panel only points its data source at it. After
 * a successful add or a delete the handlers call binden() first and then the callback, so the grid
 * and the info text are up to date when the dialog reacts.
 */
#include "records/Nummerneingabefeld.h"

#include "platform/ui/InputRefusal.h"
#include "platform/ui/WholeNumber.h"
#include "records/core/Buchungsvorgang.h"

#include <QApplication>
#include <QFocusEvent>
#include <QFormLayout>
#include <QHeaderView>
#include <QRegularExpressionValidator>
#include <QScopeGuard>
#include <QVBoxLayout>

#include <limits>

namespace {

// The result is optional: callers hand it on or test it, and must not dereference it before a
// check.
std::optional<qint64> zahl(const QLineEdit* feld)
{
    return ui::wholeNumber(feld->text());
}

QLineEdit* buchstaben(QWidget* parent, const char* name, int laenge)
{
    auto* feld = new QLineEdit(parent);
    feld->setObjectName(QLatin1String(name));
    feld->setMaxLength(laenge);
    feld->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[A-Za-zÄÖÜäöü]*")), feld));
    // textEdited fires for typing but not for setText(), so the correction does not call this
    // handler again. The validator keeps "ß" out, whose upper case would be two letters and could
    // exceed the maximum length.
    QObject::connect(feld, &QLineEdit::textEdited, feld, [feld](const QString& text) {
        if (text != text.toUpper())
            feld->setText(text.toUpper());
    });
    return feld;
}

// Seal numbers are kept as typed; one the list cannot take is refused when the field is left.
QLineEdit* nummer(QWidget* parent, const char* name)
{
    auto* feld = new QLineEdit(parent);
    feld->setObjectName(QLatin1String(name));
    return feld;
}

// Returns the reason for refusing the text, or nothing when it may stay. An empty field passes, so
// the user can leave it without entering a number. The upper limit is that of a 32-bit integer:
// 2147483647 is within it, while 2147483648 would still fit the qint64 of zahl() but lies outside.
std::optional<QString> nummerAbgelehnt(const QLineEdit* feld)
{
    if (feld->text().trimmed().isEmpty())
        return std::nullopt;
    return ui::wholeNumberRefusal(feld->text(), 0, std::numeric_limits<qint32>::max());
}

} // namespace

Nummerneingabefeld::Nummerneingabefeld(Buchungsvorgang& Vorgang, std::function<void()> geaendert, QWidget* parent)
    : QWidget(parent)
    , E_Hersteller(buchstaben(this, "E_Hersteller", 1))
    , E_Ordnungsbuchstabe(buchstaben(this, "E_Ordnungsbuchstabe", 2))
    , E_von(nummer(this, "E_von"))
    , E_Bis(nummer(this, "E_Bis"))
    , Bt_Hinzufuegen(new QPushButton(QStringLiteral("Hinzufügen"), this))
    , Bt_NummerLoeschen(new QPushButton(QStringLiteral("Nummer\nlöschen"), this))
    , LabelInfo(new QLabel(this))
    , Grid_Nummern(new ui::DbGrid(this))
    , m_vorgang(Vorgang)
    , m_geaendert(std::move(geaendert))
{
    setObjectName(QStringLiteral("Panel_Nummerneingabe"));
    Bt_Hinzufuegen->setObjectName(QStringLiteral("Bt_Hinzufuegen"));
    Bt_NummerLoeschen->setObjectName(QStringLiteral("Bt_NummerLoeschen"));
    LabelInfo->setObjectName(QStringLiteral("LabelInfo"));
    Grid_Nummern->setObjectName(QStringLiteral("Grid_Nummern"));
    Grid_Nummern->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid_Nummern->setSelectionMode(QAbstractItemView::ExtendedSelection);
    Grid_Nummern->horizontalHeader()->hide();
    Grid_Nummern->horizontalHeader()->setStretchLastSection(true);
    Grid_Nummern->verticalHeader()->hide();
    Grid_Nummern->setDataSource(&DS_Nummern);
    // The column order matters: NummerLoeschenClick() reads the ID from column 1.
    Grid_Nummern->setColumns({{QStringLiteral("Anzeige"), QStringLiteral("Anzeige")},
                              {QStringLiteral("ID"), QStringLiteral("ID"), {}, false}});
    E_Hersteller->setFixedWidth(40);
    E_Ordnungsbuchstabe->setFixedWidth(40);

    auto* eingabe = new QFormLayout;
    eingabe->addRow(QStringLiteral("Hersteller- Kennzeichen:"), E_Hersteller);
    eingabe->addRow(QStringLiteral("vorangestellter Ordnungsbuchstabe:"), E_Ordnungsbuchstabe);
    eingabe->addRow(QStringLiteral("Siegel-Nummer von:"), E_von);
    eingabe->addRow(QStringLiteral("bis:"), E_Bis);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(Bt_Hinzufuegen);
    knoepfe->addWidget(Bt_NummerLoeschen);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(eingabe);
    layout->addLayout(knoepfe);
    layout->addWidget(Grid_Nummern, 1);
    layout->addWidget(LabelInfo);

    // textChanged also fires for setText(), unlike textEdited. The button therefore follows the
    // values set by code too, such as the reset to 0 after an add and the filled-in "bis".
    for (QLineEdit* feld : {E_Hersteller, E_Ordnungsbuchstabe, E_von, E_Bis})
        connect(feld, &QLineEdit::textChanged, this, &Nummerneingabefeld::HinzufuegenFreigeben);
    E_von->installEventFilter(this);
    E_Bis->installEventFilter(this);
    connect(Bt_Hinzufuegen, &QPushButton::clicked, this, &Nummerneingabefeld::Bt_HinzufuegenClick);
    connect(Bt_NummerLoeschen, &QPushButton::clicked, this, &Nummerneingabefeld::NummerLoeschenClick);
    // No field has changed yet, so no signal has set the button; its first state is worked out
    // here from the empty fields.
    HinzufuegenFreigeben();
    binden();
}

// Detaches from the booking's list while the grid still exists. DS_Nummern is a member and is
// destroyed before QWidget deletes its child widgets, the grid among them.
Nummerneingabefeld::~Nummerneingabefeld()
{
    DS_Nummern.SetDataSet(nullptr);
}

void Nummerneingabefeld::HinzufuegenFreigeben()
{
    // The leading :: picks the free function of the same name; without it the lookup would find
    // this method, which takes no arguments.
    Bt_Hinzufuegen->setEnabled(::HinzufuegenFreigeben(zahl(E_von), zahl(E_Bis), E_Hersteller->text()));
}

bool Nummerneingabefeld::eventFilter(QObject* watched, QEvent* event)
{
    // The type test comes before the cast and guards it: only a FocusOut event may be read as a
    // QFocusEvent here.
    if ((watched == E_von || watched == E_Bis) && event->type() == QEvent::FocusOut
        && ui::focusMovedOn(*static_cast<QFocusEvent*>(event))) {
        auto* feld = static_cast<QLineEdit*>(watched);
        if (const std::optional<QString> grund = nummerAbgelehnt(feld)) {
            // The field keeps the focus: it does not hear that it lost it (which would drop its selection).
            ui::refuseInput(*feld, *grund);
            return true;
        }
    }
    // Leaving "von" of the intake by number with "bis" empty or 0 takes "von" as "bis".
    if (watched == E_von && event->type() == QEvent::FocusOut && m_vorgang.Art().nummernImmer) {
        // An empty field compares unequal to any number, so it gets filled; a "bis" that already
        // holds the result is not written again. With "von" 500 and "bis" 0, "bis" becomes 500. A
        // "von" refused above has returned already and is not carried over.
        if (const auto bis = BisNachVonVerlassen(zahl(E_von), zahl(E_Bis)); bis && bis != zahl(E_Bis))
            E_Bis->setText(QString::number(*bis));
    }
    // The base class does not hold the event back, so the field still handles its own loss of
    // focus.
    return QWidget::eventFilter(watched, event);
}

// Points the grid at the list as it stands now, or at nothing while the booking has none. It has
// to run after each change, because the list may have come into being or gone since the last call.
void Nummerneingabefeld::binden()
{
    DS_Nummern.SetDataSet(m_vorgang.Eingabeliste().vorhanden() ? &m_vorgang.Eingabeliste().liste() : nullptr);
    LabelInfo->setText(m_vorgang.Info());
}

void Nummerneingabefeld::Bt_HinzufuegenClick()
{
    const auto von = zahl(E_von);
    const auto bis = zahl(E_Bis);
    // Applies the same condition as the button, since this public method can also be called
    // directly. Dereferencing von and bis below relies on this check turning away missing numbers.
    if (!::HinzufuegenFreigeben(von, bis, E_Hersteller->text()))
        return;
    bool hinzugefuegt = false;
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        Grid_Nummern->setUpdatesEnabled(false);
        // The guard undoes both settings when the inner block ends, even by an exception. The wait
        // cursor is thus gone before the fields are reset and the callback runs.
        const auto zurueck = qScopeGuard([this] {
            Grid_Nummern->setUpdatesEnabled(true);
            QApplication::restoreOverrideCursor();
        });
        hinzugefuegt = m_vorgang.BereichHinzufuegen(E_Hersteller->text(), E_Ordnungsbuchstabe->text(), {*von, *bis});
    }
    // When nothing was added, the fields keep what was typed and the callback is not run.
    if (!hinzugefuegt)
        return;
    // The next range is typed where this one was: the button disables itself, and the focus must not pass on
    // to "Nummer löschen", where the next Enter would delete a number.
    E_von->setFocus();
    E_von->setText(QStringLiteral("0"));
    E_Bis->setText(QStringLiteral("0"));
    // With the 0 selected, the next digit typed replaces it. Maker mark and letter stay as they
    // are for the next range.
    E_von->selectAll();
    binden();
    // The callback must hold a function: calling an empty std::function throws.
    m_geaendert();
}

void Nummerneingabefeld::NummerLoeschenClick()
{
    if (!DS_Nummern.dataSet())
        return;
    QList<int> markiert;
    // The IDs are gathered before anything is deleted, because deleting changes the list the
    // selected rows refer to. selectedRows() yields indexes of column 0, hence the step to the ID
    // column. Two marked rows with the IDs 3 and 7 give {3, 7}.
    for (const QModelIndex& zeile : Grid_Nummern->selectionModel()->selectedRows())
        markiert.append(zeile.siblingAtColumn(1).data().toInt());
    m_vorgang.NummernLoeschen(markiert);
    binden();
    m_geaendert();
}
