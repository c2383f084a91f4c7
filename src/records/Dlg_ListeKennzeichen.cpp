/*
 * Shows a modal list of earlier inspection records for a vehicle and hands the chosen row back to
 * the calling screen. FahrzeugSuchen writes the search text into the dialog's own list object,
 * then either lets SortierungSetzen open it or opens it directly to see whether there is a hit.
 * The dialog binds that same list to its grid, so the list is shared state: showEvent opens it
 * only if it is still closed. Header clicks and the caller both sort through SortierungSetzen,
 * which keeps the order of the list and the mark in the header together.
 */
#include "records/Dlg_ListeKennzeichen.h"

#include "records/GeloeschteZeilen.h"
#include "records/core/AUPruefungFelder.h"
#include "records/core/VinPruefziffer.h"

#include "platform/core/Presenter.h"
#include "platform/ui/ScreenFitting.h"
#include "platform/ui/Window.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// Position of the date column in the column list built by the constructor; it has to follow if
// that list is reordered.
const int DatumSpalte = 0;

} // namespace

TFo_ListeKennzeichen::TFo_ListeKennzeichen(db::Database& AUDaten, QWidget* parent)
    : QDialog(parent ? parent : ui::mainWindow())
    , cxGrid1(new ui::DbGrid(this))
    , But_Uebernehmen(new QPushButton(QStringLiteral("&Übernehmen"), this))
    , But_Abbrechen(new QPushButton(QStringLiteral("&Abbrechen"), this))
    , m_liste(AUDaten)
{
    setObjectName(QStringLiteral("Fo_ListeKennzeichen"));
    setWindowTitle(QStringLiteral("Fahrzeug bereits vorhanden"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    But_Uebernehmen->setObjectName(QStringLiteral("But_Uebernehmen"));
    But_Abbrechen->setObjectName(QStringLiteral("But_Abbrechen"));
    But_Uebernehmen->setDefault(true);

    // The list is still closed here; the grid gets its rows when the caller or showEvent opens it.
    m_quelle.SetDataSet(&m_liste.liste());
    cxGrid1->setDataSource(&m_quelle);
    QList<ui::DbGridColumn> spalten{{QStringLiteral("Prüfungsdatum"), Feld::PruefungDatum},
                                    {QStringLiteral("Kennzeichen"), Feld::FahrzeugKennzeichen},
                                    {QStringLiteral("Ident-Nr"), Feld::FahrzeugIdentNr},
                                    {QStringLiteral("Fahrzeugtyp"), Feld::FahrzeugArt},
                                    {QStringLiteral("SchlüsselNr. zu 2 "), Feld::SchluesselNrZu2},
                                    {QStringLiteral("SchlüsselNr. zu 3"), Feld::SchluesselNrZu3},
                                    {QStringLiteral("gelöscht"), Feld::PruefungGeloescht, {}, false}};
    // Every column as wide as its caption or its widest value, the VIN at least as wide as 17 characters.
    for (ui::DbGridColumn& spalte : spalten)
        spalte.fitToValues = true;
    // Index 2 is the "Ident-Nr" column above, so a column inserted before it would shift this
    // setting to the wrong one.
    spalten[2].minimumCharacters = VinLaenge;
    cxGrid1->setColumns(spalten);
    cxGrid1->gridModel().setRowColor(GeloeschteZeileFarbe);
    // This marks the header without sorting; the order of the rows comes from m_liste, and a later
    // SortierungSetzen replaces the mark.
    cxGrid1->setSortMark(DatumSpalte, Qt::DescendingOrder);
    // The filter sees key presses before the grid does, which eventFilter uses to take Enter for
    // the dialog.
    cxGrid1->installEventFilter(this);
    cxGrid1->setStretchLastColumn(true);
    connect(cxGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this, &TFo_ListeKennzeichen::spalteGeklickt);
    connect(cxGrid1, &QAbstractItemView::doubleClicked, this, &QDialog::accept);
    connect(But_Uebernehmen, &QPushButton::clicked, this, &QDialog::accept);
    connect(But_Abbrechen, &QPushButton::clicked, this, &QDialog::reject);

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    knoepfe->addWidget(But_Uebernehmen);
    knoepfe->addWidget(But_Abbrechen);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(cxGrid1, 1);
    layout->addLayout(knoepfe);
}

void TFo_ListeKennzeichen::groesseSetzen()
{
    // As wide as its columns need (they grow with the density and the values), at most as wide as the screen
    // with the window's frame; as high as designed at that density.
    int breite = 2 * cxGrid1->frameWidth() + cxGrid1->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, cxGrid1);
    // Hidden columns take no room, so they must not count towards the width.
    for (int i = 0; i < cxGrid1->gridModel().columnCount(); ++i) {
        if (!cxGrid1->isColumnHidden(i))
            breite += cxGrid1->neededWidth(i);
    }
    const QMargins rand = layout()->contentsMargins();
    // The layout's minimum is the lower limit, so that narrow columns cannot squeeze the buttons.
    breite = std::max(breite + rand.left() + rand.right(), layout()->minimumSize().width());
    // The screen limit is applied last and therefore wins over both widths. The height scales with
    // the density: 360 pixels at 96 dpi become 540 at 144 dpi.
    setFixedSize(std::min(breite, ui::roomOnScreen(*this).width()), qRound(360 * logicalDpiY() / 96.0));
}

void TFo_ListeKennzeichen::SortierungSetzen(const QString& Feld)
{
    // If the list does not take the field, the existing marks and the focused cell stay as they
    // are.
    if (!m_liste.SortierungSetzen(Feld))
        return;
    cxGrid1->clearSortMarks();
    for (int i = 0; i < cxGrid1->gridModel().columnCount(); ++i) {
        // The comparison uses the field the list reports as its sort field, so the mark shows the
        // order really in force.
        if (cxGrid1->gridModel().column(i).fieldName == m_liste.sortierfeld()) {
            cxGrid1->setSortMark(i, Qt::AscendingOrder);
            // Read after sorting: the current row is kept and only the column moves; without a
            // current row the first one is taken.
            const QModelIndex aktuell = cxGrid1->currentIndex();
            cxGrid1->setCurrentIndex(cxGrid1->gridModel().index(aktuell.isValid() ? aktuell.row() : 0, i));
        }
    }
}

void TFo_ListeKennzeichen::spalteGeklickt(int spalte)
{
    // There is no toggling: a second click on the same header sorts and marks it ascending again.
    SortierungSetzen(cxGrid1->gridModel().column(spalte).fieldName);
}

void TFo_ListeKennzeichen::showEvent(QShowEvent* event)
{
    // FahrzeugSuchen may have opened the list already with its inputs and order; opening it again
    // here would discard that work.
    if (!m_liste.liste().Active())
        m_liste.Oeffnen();
    // The order matters: the column widths depend on the values of the open list, and centring
    // needs the final size.
    groesseSetzen();
    ui::centreOnMainWindow(*this);
    cxGrid1->setFocus();
    QDialog::showEvent(event);
}

bool TFo_ListeKennzeichen::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == cxGrid1 && event->type() == QEvent::KeyPress) {
        const auto* taste = static_cast<QKeyEvent*>(event);
        // Key_Enter is the key of the number pad. Returning true ends the key press here, so the
        // grid does not handle it as well.
        if (taste->key() == Qt::Key_Return || taste->key() == Qt::Key_Enter) {
            accept();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

std::optional<QVariantHash> FahrzeugSuchen(db::Database& AUDaten, const Fahrzeugsuche& suche, QWidget* parent)
{
    TFo_ListeKennzeichen dialog(AUDaten, parent);
    // A reference to the list inside the dialog, so the inputs set here are the ones the dialog
    // later shows.
    ListeKennzeichen& liste = dialog.liste();
    (suche.nachKennzeichen ? liste.Kennzeichen : liste.IdentNr) = suche.text;
    liste.zusatz = suche.zusatz;
    if (suche.immerZeigen) {
        // There is no test for an empty list on this path, so the dialog appears even without a
        // hit.
        dialog.SortierungSetzen(suche.nachKennzeichen ? Feld::FahrzeugKennzeichen : Feld::FahrzeugIdentNr);
    } else {
        // Opened before the dialog is shown, so an empty result returns without anything appearing
        // on the screen.
        liste.Oeffnen();
        if (liste.liste().IsEmpty())
            return std::nullopt;
    }
    if (ui::Presenter::current().exec(dialog) != QDialog::Accepted)
        return std::nullopt;
    // Read while the dialog, which owns the list, still exists; the result must not refer to it
    // after the return.
    return liste.Gewaehlt();
}

QAction* FahrzeugSuchknopf(QLineEdit& editor, const char* name)
{
    QPixmap lupe(16, 16);
    // A new pixmap has undefined content, so it is cleared before the magnifier is drawn.
    lupe.fill(Qt::transparent);
    QPainter maler(&lupe);
    maler.setRenderHint(QPainter::Antialiasing);
    // The colour is taken from the editor once; a later palette change does not recolour the icon.
    maler.setPen(QPen(editor.palette().color(QPalette::Text), 2));
    maler.drawEllipse(QRectF(2, 2, 8, 8));
    maler.drawLine(QPointF(9, 9), QPointF(14, 14));
    // Painting has to end before the icon takes over the pixmap.
    maler.end();
    // The editor owns the action. Nothing is connected here: the caller links its trigger to the
    // look-up.
    QAction* knopf = editor.addAction(QIcon(lupe), QLineEdit::TrailingPosition);
    knopf->setObjectName(QLatin1String(name));
    knopf->setToolTip(QStringLiteral("Fahrzeug suchen"));
    return knopf;
}
