/*
 * Offers a list of free numbers inside the window of the base dialog, whose own question is
 * hidden. The caller fills the list with SiegelnummernLaden, runs the dialog and reads GewaehlteId
 * once it has ended with Accepted. Ending is guarded by one flag: reject and closeEvent do nothing
 * lasting unless m_schliessenErlaubt is set, and the two button handlers set it just for their
 * call of done().
 */
#include "records/Frm_DialogVerklebteDokumentensiegel_D.h"

#include "platform/ui/DbFieldLink.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTimer>

namespace {
// Must match the position of `id` in the setColumns call, where Anzeige is column 0 and `id` is
// column 1.
constexpr int IdSpalte = 1;
}

TFo_DialogVerklebteDokumentensiegel_D::TFo_DialogVerklebteDokumentensiegel_D(db::Database& AUDaten,
                                                                             NummernReihenfolge Reihenfolge, int Laenge,
                                                                             QWidget* parent)
    : TFo_DialogVerklebteDokumentensiegel_C(AUDaten, parent)
    , Label2(new QLabel(QStringLiteral("Bitte geben Sie die Nummer des verklebten Siegels an:"), this))
    , cxGrid1(new ui::DbGrid(this))
    , But_Ok(new QPushButton(QStringLiteral("Ok"), this))
    , But_Abbrechen(new QPushButton(QStringLiteral("Abbrechen"), this))
    , m_liste(AUDaten, Reihenfolge, Laenge)
    , m_quelle(&m_liste.Nummern())
{
    setObjectName(QStringLiteral("Fo_DialogVerklebteDokumentensiegel_D"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setProperty("HelpContext", 358);
    Label2->setObjectName(QStringLiteral("Label2"));
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    But_Ok->setObjectName(QStringLiteral("But_Ok"));
    But_Ok->setDefault(true);
    But_Abbrechen->setObjectName(QStringLiteral("But_Abbrechen"));
    // The base constructor has already created these three. Hidden widgets take no room in a
    // layout, and the base pointers stay valid.
    for (QWidget* frage : {static_cast<QWidget*>(Label1), static_cast<QWidget*>(But_Ja), static_cast<QWidget*>(But_Nein)})
        frage->hide();

    cxGrid1->setDataSource(&m_quelle);
    cxGrid1->setColumns({{QString(), QStringLiteral("Anzeige")}, {QString(), QStringLiteral("id"), {}, false}});
    cxGrid1->horizontalHeader()->hide();
    cxGrid1->horizontalHeader()->setStretchLastSection(true);
    cxGrid1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    cxGrid1->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Room for eight rows plus 4 pixels: a row height of 30 gives 244.
    cxGrid1->setMinimumHeight(cxGrid1->verticalHeader()->defaultSectionSize() * 8 + 4);

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    knoepfe->addWidget(But_Ok);
    knoepfe->addWidget(But_Abbrechen);
    m_layout->addWidget(Label2);
    m_layout->addWidget(cxGrid1, 1);
    m_layout->addLayout(knoepfe);

    connect(But_Ok, &QPushButton::clicked, this, &TFo_DialogVerklebteDokumentensiegel_D::But_OkClick);
    connect(cxGrid1, &QAbstractItemView::doubleClicked, this, &TFo_DialogVerklebteDokumentensiegel_D::But_OkClick);
    connect(But_Abbrechen, &QPushButton::clicked, this, [this] {
        // done() may deliver a close event, depending on the Qt version, and closeEvent would
        // ignore it without this flag. The flag falls back when the handler returns.
        const QScopedValueRollback erlaubt(m_schliessenErlaubt, true);
        done(QDialog::Rejected);
    });
}

void TFo_DialogVerklebteDokumentensiegel_D::SiegelnummernLaden(const QString& Koppeltyp)
{
    ui::runShowingErrors([&] { m_liste.SiegelnummernLaden(Koppeltyp); });
}

void TFo_DialogVerklebteDokumentensiegel_D::But_OkClick()
{
    // Extended selection allows none, one or several marked rows, so the ids are collected first
    // and NummerUebernehmen decides.
    QList<int> markiert;
    for (const QModelIndex& zeile : cxGrid1->selectionModel()->selectedRows(IdSpalte))
        markiert << zeile.data().toInt();
    m_gewaehlt = Siegelnummernliste::NummerUebernehmen(markiert);
    // Without an accepted number the dialog stays open for another try, and m_gewaehlt is empty
    // again.
    if (!m_gewaehlt)
        return;
    const QScopedValueRollback erlaubt(m_schliessenErlaubt, true);
    done(QDialog::Accepted);
}

// Escape and the window's close box leave the dialog open.
void TFo_DialogVerklebteDokumentensiegel_D::reject()
{
    if (m_schliessenErlaubt)
        TFo_DialogVerklebteDokumentensiegel_C::reject();
}

void TFo_DialogVerklebteDokumentensiegel_D::closeEvent(QCloseEvent* event)
{
    // QDialog's own handler calls reject() on a visible dialog, so both overrides have to let the
    // close through together.
    if (m_schliessenErlaubt)
        TFo_DialogVerklebteDokumentensiegel_C::closeEvent(event);
    else
        event->ignore();
}

// Once shown, the first number is chosen and the list has the focus.
void TFo_DialogVerklebteDokumentensiegel_D::showEvent(QShowEvent* event)
{
    TFo_DialogVerklebteDokumentensiegel_C::showEvent(event);
    if (m_fokussiert)
        return;
    m_fokussiert = true;
    // The zero timer waits until the show event has been handled. With `this` as context it is
    // dropped if the dialog is destroyed first.
    QTimer::singleShot(0, this, [this] {
        if (cxGrid1->model()->rowCount() == 0)
            return;
        cxGrid1->selectRow(0);
        cxGrid1->setFocus();
    });
}
