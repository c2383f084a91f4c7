/*
 * Drives the list page of the inspection sheet through its widgets and compares the rows it shows
 * with records whose IDs are known. The fixture stores three records, opens the sheet and presses
 * F2, so its tests start on the list; a second F2 goes back and forth between list and form. What
 * the list shows is read back through the table's own record pointer, so reading it also moves the
 * current record. The search dialog is tested on the same three records, while the paint test uses
 * the base fixture because it needs a table of exactly 300 rows.
 */
#include "PruefnachweisTestUmgebung.h"

#include <QHeaderView>

namespace {

// The three records differ in plate, seal, vehicle type, result and deleted mark, so that each
// filter setting in the tests picks out a different, predictable set of them.
class ListenseiteTest : public PruefnachweisTest
{
protected:
    void SetUp() override
    {
        // The base set-up comes first because the records below are stored through the environment
        // it prepares.
        PruefnachweisTest::SetUp();
        // Newest first: C (2025, deleted), B (2024, no seal), A (2023).
        a = pruefungAnlegen({{"FahrzeugKennzeichen", "K-AB 1"}, {"FahrzeugIdentNr", "VIN-A"}, {"PruefungDatum", QDate(2023, 5, 2)},
                             {"PruefungJahr", 2023}, {"PlaketteJahr", 2023}, {"PlaketteZugeteilt", 1},
                             {"FahrzeugArt", "Otto mit G-Kat"}, {"PruefungBestanden", 1}, {"Person", "Berg, Anna"}});
        // No PlaketteJahr and no PlaketteZugeteilt here: this record alone answers the "(kein
        // Siegel)" filter and sorts first by seal year.
        b = pruefungAnlegen({{"FahrzeugKennzeichen", "KA B 2"}, {"FahrzeugIdentNr", "VIN-B"}, {"PruefungDatum", QDate(2024, 5, 2)},
                             {"PruefungJahr", 2024}, {"FahrzeugArt", "Kraftrad mit G-Kat"}, {"PruefungBestanden", 0}});
        c = pruefungAnlegen({{"FahrzeugKennzeichen", "M-X 3"}, {"FahrzeugIdentNr", "VIN-C"}, {"PruefungDatum", QDate(2025, 5, 2)},
                             {"PruefungJahr", 2025}, {"PlaketteJahr", 2025}, {"PlaketteZugeteilt", 1},
                             {"FahrzeugArt", "Otto mit G-Kat"}, {"PruefungBestanden", 1}, {"PruefungGeloescht", true}});
        // Opened after the records are stored, so the filter boxes and the counter already have
        // all three to work with.
        m = oeffnen();
        taste(Qt::Key_F2);
    }

    // The IDs the list shows, top to bottom.
    QList<int> liste()
    {
        QList<int> ids;
        // A reference to the sheet's own table, not a copy: after the loop its current record is
        // the last row of the list, or unchanged when the list is empty.
        db::Table& t = m->blatt().auPruefung();
        for (int zeile = 0; zeile < m->dxDBGrid1->model()->rowCount(); ++zeile) {
            // Record numbers count from 1, grid rows from 0.
            t.SetRecNo(zeile + 1);
            ids << t.FieldByName(QStringLiteral("ID")).AsInteger();
        }
        return ids;
    }

    // IDs given by the database, filled in SetUp(); tests compare with them instead of fixed
    // numbers.
    int a = 0, b = 0, c = 0;
    TFo_Pruefnachweisblatt* m = nullptr;
};

// Applies the filters one after another without resetting in between, so each expectation depends
// on the settings left by the steps before it.
TEST_F(ListenseiteTest, FilterZaehlerUndZuruecksetzen)
{
    ASSERT_TRUE(m->ListeAktiv());
    EXPECT_EQ(knopf("But_Tabelle")->text(), QStringLiteral("Formular"));
    EXPECT_EQ(m->Panel1->text(), QStringLiteral("Prüfnachweise"));
    EXPECT_EQ(fenster->Statuszeile(), QStringLiteral("3 von 3 Prüfnachweise angezeigt."));
    EXPECT_EQ(liste(), (QList<int>{c, b, a}));
    // Row 0 is C, the deleted record, which gets the reddish background; B in row 1 has no
    // background of its own.
    EXPECT_EQ(m->dxDBGrid1->model()->index(0, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(255, 128, 128));
    EXPECT_FALSE(m->dxDBGrid1->model()->index(1, 0).data(Qt::BackgroundRole).isValid());
    EXPECT_EQ(m->dxDBGrid1->model()->index(2, 4).data().toString(), QStringLiteral("2023"));
    EXPECT_TRUE(m->dxDBGrid1->isColumnHidden(7));

    QStringList jahre;
    for (int i = 0; i < m->CB_Pruefungsjahr->count(); ++i)
        jahre << m->CB_Pruefungsjahr->itemText(i);
    // Each year appears once, newest first after "(alle)", and the year of the deleted record is
    // offered too.
    EXPECT_EQ(jahre, (QStringList{"(alle)", "2025", "2024", "2023"}));
    EXPECT_EQ(m->CB_Plakettenjahr->itemText(1), QStringLiteral("(kein Siegel)"));
    EXPECT_EQ(m->CB_Fahrzeugtyp->itemText(0), QStringLiteral("(alle)"));
    // As many visible entries as there are entries, so the list drops down without scrolling.
    EXPECT_EQ(m->CB_Fahrzeugtyp->maxVisibleItems(), m->CB_Fahrzeugtyp->count());

    // "ka" becomes "KA" and is compared with plates stripped of dashes and blanks: "K-AB 1" counts
    // as KAB1 and "KA B 2" as KAB2, while "M-X 3" as MX3 drops out.
    eintippen(m->E_Kennzeichen, QStringLiteral("ka"));
    EXPECT_EQ(m->E_Kennzeichen->text(), QStringLiteral("KA"));
    EXPECT_EQ(liste(), (QList<int>{b, a})) << "dashes and blanks do not count";
    EXPECT_EQ(fenster->Statuszeile(), QStringLiteral("2 von 3 Prüfnachweise angezeigt."));
    auswaehlen(m->CB_Plakettenjahr, QStringLiteral("(kein Siegel)"));
    EXPECT_EQ(liste(), QList<int>{b});
    auswaehlen(m->CB_Plakettenjahr, QStringLiteral("(alle)"));
    // The plate filter "KA" still holds. A and C share this vehicle type, but C's plate does not
    // match, which leaves A.
    auswaehlen(m->CB_Fahrzeugtyp, QStringLiteral("Otto mit G-Kat"));
    EXPECT_EQ(liste(), QList<int>{a});

    klickenAuf(m->But_FilterZuruecksetzen);
    EXPECT_TRUE(m->E_Kennzeichen->text().isEmpty());
    EXPECT_EQ(m->CB_Fahrzeugtyp->currentText(), QStringLiteral("(alle)"));
    EXPECT_EQ(liste(), (QList<int>{c, b, a}));
    auswaehlen(m->CB_Geloescht, QStringLiteral("verbergen"));
    EXPECT_EQ(liste(), (QList<int>{b, a}));
    auswaehlen(m->CB_Geloescht, QStringLiteral("allein anzeigen"));
    EXPECT_EQ(liste(), QList<int>{c});
    // The total stays 3: it counts the table, deleted records included, not what the filter lets
    // through.
    EXPECT_EQ(fenster->Statuszeile(), QStringLiteral("1 von 3 Prüfnachweise angezeigt."));
    // Still only deleted records, and the one there is dates from 2025, so 2024 leaves nothing.
    auswaehlen(m->CB_Pruefungsjahr, QStringLiteral("2024"));
    EXPECT_TRUE(liste().isEmpty());
}

// The filter belongs to the list alone: the form opens the chosen record but pages through the
// whole table.
TEST_F(ListenseiteTest, FormularseiteZeigtDenselbenDatensatzUndBlaettertDurchAlle)
{
    eintippen(m->E_IdentNr, QStringLiteral("vin-b"));
    ASSERT_EQ(liste(), QList<int>{b});
    m->dxDBGrid1->setFocus();
    taste(Qt::Key_Return);
    ASSERT_FALSE(m->ListeAktiv());
    EXPECT_EQ(m->DBEdit2->text(), QStringLiteral("KA B 2"));
    EXPECT_EQ(m->PE_Fahrzeugart->currentText(), QStringLiteral("Kraftrad mit G-Kat"));
    EXPECT_FALSE(m->EditSchluesselNrZu1->isVisibleTo(m)) << "no emission key for motorcycles";
    EXPECT_TRUE(m->CK_NichtBestanden->isChecked());
    // With the filter still in force B would be the only record and there would be nothing to go
    // back to.
    EXPECT_TRUE(knopf("But_Zurueck")->isEnabled()) << "the whole table again";
    taste(Qt::Key_PageUp);
    leerlauf();
    EXPECT_EQ(m->DBEdit2->text(), QStringLiteral("M-X 3"));
    EXPECT_EQ(m->Panel2->text(), QStringLiteral("AU-Prüfnachweisblatt (gelöscht)"));
    EXPECT_FALSE(knopf("But_Loeschen")->isEnabled());
    // From C past B to A, the oldest and last record, which is why the forward button is disabled
    // below.
    taste(Qt::Key_PageDown);
    taste(Qt::Key_PageDown);
    EXPECT_EQ(m->DBEdit2->text(), QStringLiteral("K-AB 1"));
    EXPECT_EQ(m->LA_Siegeljahr->text(), QStringLiteral("2023"));
    EXPECT_TRUE(knopf("But_Loeschen")->isEnabled());
    EXPECT_FALSE(knopf("But_Vorwaerts")->isEnabled());

    // Back in the list the filter applies again; Page Down moves the list, not the record.
    taste(Qt::Key_F2);
    EXPECT_EQ(liste(), QList<int>{b});
    // With the filter on B there would be one row and no room to move; the reset brings back
    // three.
    klickenAuf(m->But_FilterZuruecksetzen);
    m->dxDBGrid1->setFocus();
    // Starts from the top row; all three rows fit on one page, so a single Page Down ends on row
    // 2.
    m->dxDBGrid1->setCurrentIndex(m->dxDBGrid1->model()->index(0, 1));
    taste(Qt::Key_PageDown);
    EXPECT_TRUE(m->ListeAktiv());
    EXPECT_EQ(m->dxDBGrid1->currentIndex().row(), 2);
}

// Ctrl+End in a list longer than the page: the last record becomes the current one, and the grid is painted
// once.
TEST_F(PruefnachweisTest, LetzteZeileMaltDieListeEinmal)
{
    // The recursive query counts i from 1 to 300 and dates each record i days after 1 January
    // 2022, from 2 January to 28 October, so no two share a date.
    ausfuehren(QStringLiteral("INSERT INTO AUPruefung (FahrzeugKennzeichen, PruefungDatum, PruefungJahr) WITH RECURSIVE "
                              "n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) "
                              "SELECT 'S-A ' || i, date('2022-01-01', '+' || i || ' days'), 2022 FROM n"));
    TFo_Pruefnachweisblatt* m = oeffnen();
    taste(Qt::Key_F2);
    ui::DbGrid* grid = m->dxDBGrid1;
    ASSERT_TRUE(m->ListeAktiv());
    ASSERT_EQ(grid->model()->rowCount(), 300);
    // The first painting of the window has to be over before counting starts, or it would be added
    // to the one under test.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(grid));
    grid->setFocus();
    leerlauf();

    // Counts the paint events and returns false, so that the grid still receives and handles them.
    struct Malzaehler : QObject
    {
        int gemalt = 0;
        bool eventFilter(QObject*, QEvent* e) override
        {
            gemalt += e->type() == QEvent::Paint;
            return false;
        }
    } zaehler;
    // A scroll area paints its contents on the viewport, so a filter on the grid itself would miss
    // these events.
    grid->viewport()->installEventFilter(&zaehler);
    QTest::keyClick(grid, Qt::Key_End, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return zaehler.gemalt > 0; }, 10000));
    // Gives a second paint the chance to arrive; without it the count of 1 could be read too
    // early.
    leerlauf();
    // The same row twice: record number 300 counts from 1, grid row 299 from 0.
    EXPECT_EQ(m->blatt().auPruefung().RecNo(), 300);
    EXPECT_EQ(grid->rowAt(grid->viewport()->height() - 1), 299) << "the last row is in view";
    EXPECT_EQ(zaehler.gemalt, 1);
}

TEST_F(ListenseiteTest, SpaltenkopfOrdnetDieTabelleOhneSortiermarke)
{
    QHeaderView* kopf = m->dxDBGrid1->horizontalHeader();
    // Clicks the middle of a column heading. The position is taken within the viewport, so it
    // stays right if the grid is scrolled sideways.
    const auto klickeKopf = [&](int spalte) {
        QTest::mouseClick(kopf->viewport(), Qt::LeftButton, {},
                          QPoint(kopf->sectionViewportPosition(spalte) + kopf->sectionSize(spalte) / 2, kopf->height() / 2));
        QCoreApplication::processEvents();
    };
    // Sorting takes the plate as stored, unlike the filter: "-" comes before "A", so "K-AB 1"
    // precedes "KA B 2".
    klickeKopf(1);
    EXPECT_EQ(liste(), (QList<int>{a, b, c})) << "by plate: \"K-\" before \"KA\"";
    // -1 means that no column carries a sort mark, although the order has changed.
    EXPECT_EQ(kopf->sortIndicatorSection(), -1);
    klickeKopf(4);
    EXPECT_EQ(liste(), (QList<int>{b, a, c})) << "no seal first";
    // Column 0 sorts newest first, while columns 1 and 4 sort upwards.
    klickeKopf(0);
    EXPECT_EQ(liste(), (QList<int>{c, b, a}));
    klickeKopf(6);
    EXPECT_EQ(liste().size(), 3);
}

TEST_F(ListenseiteTest, SucheSortiertNachSpalteUndUebernimmtMitDoppelklick)
{
    TFo_ListeKennzeichen dialog(dm->AUDaten);
    // Unlike the list page, this grid does show its sort mark.
    EXPECT_EQ(dialog.cxGrid1->horizontalHeader()->sortIndicatorSection(), 0);
    EXPECT_EQ(dialog.cxGrid1->horizontalHeader()->sortIndicatorOrder(), Qt::DescendingOrder);
    EXPECT_EQ(dialog.cxGrid1->model()->headerData(4, Qt::Horizontal).toString(), QStringLiteral("SchlüsselNr. zu 2 "));
    EXPECT_TRUE(dialog.cxGrid1->isColumnHidden(6));
    // Set before the dialog runs, so B, the motorcycle, is already missing when the callback
    // counts the rows.
    dialog.liste().zusatz = Zusatzbedingung::OhneKraftraeder;
    // Registered before exec(), which does not return until the dialog is closed; the callback
    // plays the user meanwhile.
    presenter.onDialog([&](QDialog&) {
        QHeaderView* kopf = dialog.cxGrid1->horizontalHeader();
        ASSERT_EQ(dialog.cxGrid1->model()->rowCount(), 2) << "without the motorcycle";
        QTest::mouseClick(kopf->viewport(), Qt::LeftButton, {},
                          QPoint(kopf->sectionViewportPosition(1) + kopf->sectionSize(1) / 2, kopf->height() / 2));
        EXPECT_EQ(kopf->sortIndicatorSection(), 1);
        EXPECT_EQ(kopf->sortIndicatorOrder(), Qt::AscendingOrder);
        EXPECT_EQ(dialog.cxGrid1->model()->index(0, 1).data().toString(), QStringLiteral("K-AB 1"));
        // A double click as the mouse sends it: a click, then the second press.
        const QPoint zeile = dialog.cxGrid1->visualRect(dialog.cxGrid1->model()->index(1, 1)).center();
        QTest::mouseClick(dialog.cxGrid1->viewport(), Qt::LeftButton, {}, zeile);
        QTest::mouseDClick(dialog.cxGrid1->viewport(), Qt::LeftButton, {}, zeile);
    });
    ASSERT_EQ(ui::Presenter::current().exec(dialog), QDialog::Accepted);
    const std::optional<QVariantHash> gewaehlt = dialog.liste().Gewaehlt();
    ASSERT_TRUE(gewaehlt.has_value());
    // Sorted by plate, row 1 is C behind "K-AB 1" in row 0. C is marked deleted, so the search
    // offers deleted records as well.
    EXPECT_EQ(gewaehlt->value(QStringLiteral("ID")).toInt(), c);
}

} // namespace
