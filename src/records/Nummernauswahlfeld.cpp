/*
 * Shows two lists of seal numbers side by side and moves the selected ones between them by arrow
 * button or by drag and drop. Both ways end in NummernVerschieben, which passes the IDs to the
 * booking process; the grids merely display the two data sets of its selection. binden attaches
 * those data sets and loesen detaches them, so the panel can be bound again when the selection has
 * changed.
 */
#include "records/Nummernauswahlfeld.h"

#include "records/core/Buchungsvorgang.h"

#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMimeData>

namespace {

const QString NummernMime = QStringLiteral("application/x-tarvex-siegelnummern");

// A list of seal numbers whose selection can be dragged onto the other list; a drop from there asks the
// panel to move that list's selection here.
class Nummernliste : public ui::DbGrid
{
public:
    // The callback is what a drop on this list triggers; the list itself moves no rows.
    Nummernliste(QWidget* parent, const char* name, std::function<void()> abgelegt)
        : ui::DbGrid(parent), m_abgelegt(std::move(abgelegt))
    {
        setObjectName(QLatin1String(name));
        setSelectionBehavior(QAbstractItemView::SelectRows);
        setSelectionMode(QAbstractItemView::ExtendedSelection);
        horizontalHeader()->hide();
        horizontalHeader()->setStretchLastSection(true);
        verticalHeader()->hide();
        setFixedWidth(170);
        setDragEnabled(true);
        setAcceptDrops(true);
        viewport()->setAcceptDrops(true);
        setDragDropMode(QAbstractItemView::DragDrop);
        setDefaultDropAction(Qt::MoveAction);
    }

    // Null until the panel has created both lists and linked them; until then drops are refused.
    Nummernliste* gegenueber = nullptr;

protected:
    // Replaces Qt's own drag, which would remove the dragged rows from the model after a move. The
    // drag carries just the name of its source list, and the receiving side reads the numbers from
    // that list's selection.
    void startDrag(Qt::DropActions) override
    {
        if (!selectionModel() || !selectionModel()->hasSelection())
            return;
        auto* drag = new QDrag(this);
        auto* daten = new QMimeData;
        daten->setData(NummernMime, objectName().toUtf8());
        drag->setMimeData(daten);
        drag->exec(Qt::MoveAction);
    }
    void dragEnterEvent(QDragEnterEvent* event) override { annehmen(event); }
    void dragMoveEvent(QDragMoveEvent* event) override { annehmen(event); }
    // The base class is not called, so Qt inserts nothing into the model, and the place of the
    // drop within the list does not matter.
    void dropEvent(QDropEvent* event) override
    {
        if (!vomGegenueber(event)) {
            event->ignore();
            return;
        }
        event->acceptProposedAction();
        m_abgelegt();
    }

private:
    // Only the other list's numbers: the drag names the list it comes from.
    bool vomGegenueber(const QDropEvent* event) const
    {
        // Grid_Gewaehlt accepts a drag marked "Grid_Angeboten" but refuses one marked with its own
        // name, so dropping a selection back on its own list changes nothing.
        return gegenueber && event->mimeData()->data(NummernMime) == gegenueber->objectName().toUtf8();
    }
    template <typename Event>
    void annehmen(Event* event)
    {
        if (vomGegenueber(event))
            event->acceptProposedAction();
        else
            event->ignore();
    }

    std::function<void()> m_abgelegt;
};

// Reads the IDs from column 1, which is the second entry of the column list set in the
// constructor; reordering those columns would break this. Yields an empty list when there is no
// selection model.
QList<int> markierteIds(const ui::DbGrid& liste)
{
    QList<int> ids;
    if (!liste.selectionModel())
        return ids;
    for (const QModelIndex& zeile : liste.selectionModel()->selectedRows())
        ids.append(zeile.siblingAtColumn(1).data().toInt());
    return ids;
}

} // namespace

// The direction follows the receiving list: a drop on Grid_Angeboten takes numbers back (false),
// one on Grid_Gewaehlt chooses them (true). Linking the lists has to wait until both exist.
Nummernauswahlfeld::Nummernauswahlfeld(Buchungsvorgang& Vorgang, std::function<void()> geaendert, QWidget* parent)
    : QWidget(parent)
    , Grid_Angeboten(new Nummernliste(this, "Grid_Angeboten", [this] { NummernVerschieben(false); }))
    , Grid_Gewaehlt(new Nummernliste(this, "Grid_Gewaehlt", [this] { NummernVerschieben(true); }))
    , But_Delete(new QPushButton(QStringLiteral(">"), this))
    , But_Undelete(new QPushButton(QStringLiteral("<"), this))
    , m_vorgang(Vorgang)
    , m_geaendert(std::move(geaendert))
{
    setObjectName(QStringLiteral("Panel_Nummernauswahl"));
    static_cast<Nummernliste*>(Grid_Angeboten)->gegenueber = static_cast<Nummernliste*>(Grid_Gewaehlt);
    static_cast<Nummernliste*>(Grid_Gewaehlt)->gegenueber = static_cast<Nummernliste*>(Grid_Angeboten);
    But_Delete->setObjectName(QStringLiteral("But_Delete"));
    But_Undelete->setObjectName(QStringLiteral("But_Undelete"));
    const QList<ui::DbGridColumn> spalten{{QStringLiteral("Anzeige"), QStringLiteral("Anzeige")},
                                          {QStringLiteral("ID"), QStringLiteral("ID"), {}, false}};
    Grid_Angeboten->setDataSource(&DS_Angeboten);
    Grid_Angeboten->setColumns(spalten);
    Grid_Gewaehlt->setDataSource(&DS_Gewaehlt);
    Grid_Gewaehlt->setColumns(spalten);

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(QStringLiteral("Liste aller Siegel-Nummern"), this), 0, 0);
    layout->addWidget(new QLabel(QStringLiteral("Liste zu löschender Siegel-Nummern"), this), 0, 2);
    layout->addWidget(Grid_Angeboten, 1, 0);
    auto* pfeile = new QVBoxLayout;
    pfeile->addStretch(1);
    pfeile->addWidget(But_Delete);
    pfeile->addWidget(But_Undelete);
    pfeile->addStretch(1);
    layout->addLayout(pfeile, 1, 1);
    layout->addWidget(Grid_Gewaehlt, 1, 2);
    layout->setRowStretch(1, 1);
    for (QPushButton* pfeil : {But_Delete, But_Undelete})
        pfeil->setFixedWidth(32);

    connect(But_Delete, &QPushButton::clicked, this, [this] { NummernVerschieben(true); });
    connect(But_Undelete, &QPushButton::clicked, this, [this] { NummernVerschieben(false); });
    binden();
}

Nummernauswahlfeld::~Nummernauswahlfeld()
{
    loesen();
}

// Afterwards both grids are without data until binden runs again.
void Nummernauswahlfeld::loesen()
{
    DS_Angeboten.SetDataSet(nullptr);
    DS_Gewaehlt.SetDataSet(nullptr);
}

// May be called repeatedly. Without a selection both sources get null. Qt::UniqueConnection
// prevents a second connection to the same selection model; it needs a member function and would
// not work with a lambda.
void Nummernauswahlfeld::binden()
{
    SiegelNummernAuswahl& auswahl = m_vorgang.Auswahl();
    DS_Angeboten.SetDataSet(auswahl.vorhanden() ? &auswahl.angeboten() : nullptr);
    DS_Gewaehlt.SetDataSet(auswahl.vorhanden() ? &auswahl.gewaehlt() : nullptr);
    for (ui::DbGrid* liste : {Grid_Angeboten, Grid_Gewaehlt})
        if (liste->selectionModel())
            connect(liste->selectionModel(), &QItemSelectionModel::selectionChanged, this,
                    &Nummernauswahlfeld::knoepfeFreigeben, Qt::UniqueConnection);
    knoepfeFreigeben();
}

void Nummernauswahlfeld::knoepfeFreigeben()
{
    But_Delete->setEnabled(!markierteIds(*Grid_Angeboten).isEmpty());
    But_Undelete->setEnabled(!markierteIds(*Grid_Gewaehlt).isEmpty());
}

// Moves the selection of the source list, chosen by the direction. The IDs are collected first
// because the move changes the rows they are read from.
void Nummernauswahlfeld::NummernVerschieben(bool zuGewaehlten)
{
    const QList<int> ids = markierteIds(zuGewaehlten ? *Grid_Angeboten : *Grid_Gewaehlt);
    if (ids.isEmpty())
        return;
    m_vorgang.NummernVerschieben(zuGewaehlten, ids);
    // Both selections are dropped, since after the move the marked positions may hold other
    // numbers and a second click would move those.
    for (ui::DbGrid* liste : {Grid_Angeboten, Grid_Gewaehlt})
        liste->clearSelection();
    knoepfeFreigeben();
    // Called last, so that the listener finds lists and buttons already up to date. It must hold a
    // callable, as an empty std::function throws here.
    m_geaendert();
}
