/*
 * Checks the stock screen for seals and badges: the yearly stock figures on the form page and the
 * list of movements behind But_Tabelle. The tests write movements straight into AUPlaketten with
 * zeile() before oeffnen(), so the figures are known beforehand. The stocks are computed by a
 * timer, which is why the tests wait for a label to change before they read the numbers. Bookings
 * made through the dialogs are expected to show at once, without such a wait.
 */
#include "BestandsfensterUmgebung.h"

#include "records/Frame_PlakettenFilter.h"

#include <QHeaderView>

namespace {

// Adds a way to write movements without the booking dialogs, and small readers that turn labels
// and grid columns into string lists, so that a whole group or column is compared in one
// expectation.
class PruefplakettenTest : public BestandsfensterTest
{
protected:
    // Inserts one movement. Anzahl is signed: intakes are positive, other movements negative. A
    // missing year, reason or test ID is stored as NULL and not as 0 or empty text, as with seals
    // that carry no year.
    void zeile(const QString& typ, const QString& art, int anzahl, std::optional<int> jahr, const QDate& datum,
               const QString& grund = {}, std::optional<int> pruefung = std::nullopt)
    {
        db::Query q(dm->AUDaten, "INSERT INTO AUPlaketten (Typ, Art, Anzahl, PlakettenJahr, Datum, ArtSonderabgang, "
                                 "AUPruefungID) VALUES (:typ, :art, :anzahl, :jahr, :datum, :grund, :pruefung)");
        q.ParamByName("typ").SetValue(typ);
        q.ParamByName("art").SetValue(art);
        q.ParamByName("anzahl").SetValue(anzahl);
        q.ParamByName("jahr").SetValue(jahr ? QVariant(*jahr) : QVariant());
        q.ParamByName("datum").SetValue(datum);
        q.ParamByName("grund").SetValue(grund.isEmpty() ? QVariant() : QVariant(grund));
        q.ParamByName("pruefung").SetValue(pruefung ? QVariant(*pruefung) : QVariant());
        q.ExecSQL();
    }

    // The stocks appear once the screen's timer has run.
    static bool warten(const std::function<bool()>& bedingung) { return QTest::qWaitFor(bedingung, 30000); }

    static QStringList jahre(const TFo_Pruefplaketten::Jahresgruppe& g)
    {
        QStringList t;
        for (QLabel* l : g.jahre)
            t << l->text();
        return t;
    }
    static QStringList bestaende(const TFo_Pruefplaketten::Jahresgruppe& g)
    {
        QStringList t;
        for (QLabel* l : g.bestaende)
            t << l->text();
        return t;
    }
    // Both conditions count: a label with a red palette does not paint its background unless
    // autoFillBackground is set.
    static bool rot(const QLabel* l)
    {
        return l->autoFillBackground() && l->palette().color(QPalette::Window) == QColor(Qt::red);
    }

    // Reads the texts through the grid's model from top to bottom, so the result reflects filter
    // and sort order as well as formatting.
    QStringList spalte(TFo_Pruefplaketten* m, int nummer) const
    {
        QStringList t;
        QAbstractItemModel* modell = m->dxDBGrid1->model();
        for (int z = 0; z < modell->rowCount(); ++z)
            t << modell->index(z, nummer).data().toString();
        return t;
    }

    // Clicks the header's viewport, which is the widget that receives the mouse. The point lies 5
    // pixels inside the left edge of the column, at half height.
    static void kopfKlicken(TFo_Pruefplaketten* m, int nummer)
    {
        QHeaderView* kopf = m->dxDBGrid1->horizontalHeader();
        QTest::mouseClick(kopf->viewport(), Qt::LeftButton, {},
                          QPoint(kopf->sectionViewportPosition(nummer) + 5, kopf->height() / 2));
    }
};

TEST_F(PruefplakettenTest, GruppenFensterUndRoteBestaende)
{
    zeile("NS", "ZU", 10, 2025, QDate(2025, 2, 1), "Kauf");
    // A negative stock for 2027, the third year of the window, to bring out the red label at index
    // 2.
    zeile("NS", "SA", -5, 2027, QDate(2026, 2, 1), "Verlust");
    zeile("PL", "ZU", 20, 2009, QDate(2009, 2, 1), "Kauf");
    TFo_Pruefplaketten* m = oeffnen();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(sichtbareToolbar(), "Bar_Fo_Pruefplaketten");
    EXPECT_EQ(fenster->Statuszeile(), dm->CodeTextLesen("STATUSZEILE", "Plaketten"));
    EXPECT_TRUE(m->GB_Pruefplaketten.gruppe->isVisible());
    EXPECT_TRUE(m->GB_KfzSiegel->isVisible());
    EXPECT_FALSE(m->GB_KfzSiegelEingedruckt->isVisible());
    EXPECT_TRUE(m->GB_Feinstaubplaketten->isVisible());
    EXPECT_TRUE(knopf("But_Drucken")->isEnabled()); // the stock proofs
    EXPECT_TRUE(knopf("But_Tabelle")->isEnabled());
    // Opening sets the timer; on a busy machine it may have run before the screen's opening ends.
    EXPECT_TRUE(m->Timer1.isActive() || !m->GB_NachweisSiegel.jahre[0]->text().isEmpty());

    // The labels are empty until the timer has run, so the first year label serves as the sign
    // that the stocks are there.
    ASSERT_TRUE(warten([&] { return !m->GB_NachweisSiegel.jahre[0]->text().isEmpty(); }));
    EXPECT_EQ(jahre(m->GB_NachweisSiegel), (QStringList{"2025", "2026", "2027", "2028"}));
    EXPECT_EQ(bestaende(m->GB_NachweisSiegel), (QStringList{"10", "0", "-5", "0"}));
    EXPECT_TRUE(rot(m->GB_NachweisSiegel.bestaende[2]));
    EXPECT_FALSE(rot(m->GB_NachweisSiegel.bestaende[0]));
    EXPECT_EQ(jahre(m->GB_Pruefplaketten), (QStringList{"2008", "2009", "2010", "2011"}));
    EXPECT_EQ(bestaende(m->GB_Pruefplaketten), (QStringList{"0", "20", "0", "0"}));
    EXPECT_FALSE(m->GB_Pruefplaketten.vor->isEnabled());
    EXPECT_FALSE(m->GB_Pruefplaketten.bilder[0]->pixmap().isNull());

    // An intake that lifts the stock above 0 takes the red away at once.
    buchen("But_AlleZugaenge", "But_ZugangSiegel", [](TFo_Buchungsdialog& d) {
        tippen(d.SE_Jahr, "2027");
        ausfuellen(d, 8, "10.03.2026");
        klick(d.But_Speichern);
    });
    // The stock was -5 and 8 are booked in, which makes 3. It is read without waiting for the
    // timer.
    EXPECT_EQ(m->GB_NachweisSiegel.bestaende[2]->text(), "3");
    EXPECT_FALSE(rot(m->GB_NachweisSiegel.bestaende[2]));

    // Quick clicks on the window buttons are computed once, 300 ms after the last.
    for (int i = 0; i < 3; ++i)
        QTest::mouseClick(m->GB_NachweisSiegel.vor, Qt::LeftButton);
    EXPECT_TRUE(m->Timer1.isActive());
    // The clicks are only collected so far; the labels still show the old window. The three clicks
    // then move it by three years in one go, from 2025 to 2028.
    EXPECT_EQ(m->GB_NachweisSiegel.jahre[0]->text(), "2025");
    ASSERT_TRUE(warten([&] { return m->GB_NachweisSiegel.jahre[0]->text() == "2028"; }));
    EXPECT_EQ(jahre(m->GB_NachweisSiegel), (QStringList{"2028", "2029", "2030", "2031"}));

    // Back to the first seal year: "2010/ohne", and the back button is disabled.
    for (int i = 0; i < 18; ++i)
        QTest::mouseClick(m->GB_NachweisSiegel.zurueck, Qt::LeftButton);
    ASSERT_TRUE(warten([&] { return m->GB_NachweisSiegel.jahre[0]->text() == "2010/ohne"; }));
    EXPECT_FALSE(m->GB_NachweisSiegel.zurueck->isEnabled());
}

TEST_F(PruefplakettenTest, NurDieVerwaltetenGruppen)
{
    // A reference to the shared settings, so the changes reach the screen. They have to be made
    // before oeffnen(), and the second half changes them again before the screen is reopened.
    GemeinsameEinstellungen& e = Einstellungen();
    e.PruefplakettenVerwalten = false;
    e.FeinstaubplakettenVerwalten = false;
    e.KfzSiegelNummernVerwalten = true;
    zeile("RS", "ZU", 7, std::nullopt, QDate(2025, 2, 1), "Kauf");
    TFo_Pruefplaketten* m = oeffnen();
    EXPECT_FALSE(m->GB_Pruefplaketten.gruppe->isVisible());
    EXPECT_TRUE(m->GB_NachweisSiegel.gruppe->isVisible());
    EXPECT_TRUE(m->GB_KfzSiegelEingedruckt->isVisible());
    EXPECT_FALSE(m->GB_Feinstaubplaketten->isVisible());
    ASSERT_TRUE(warten([&] { return m->La_KfzSiegel->text() == "7"; }));
    EXPECT_EQ(m->La_KfzSiegelEingedruckt->text(), "0");
    EXPECT_EQ(m->La_Gruen->text(), ""); // not managed, not computed
    klicken("But_Schliessen");

    e.KfzSiegelVerwalten = false;
    e.KfzSiegelNummernVerwalten = false;
    m = oeffnen();
    // With seals, numbered seals and fine dust badges all switched off, the panel around them
    // disappears as a whole.
    EXPECT_FALSE(m->Panel_Weitere->isVisible());
}

// Of the five movements only the three of kind ZU and SA belong in the list; the AU and FS rows
// are there to prove that they are left out.
TEST_F(PruefplakettenTest, BewegungslisteFilterUndSortierung)
{
    zeile("NS", "ZU", 10, 2010, QDate(2024, 2, 1), "Kauf");
    zeile("NS", "SA", -2, 2025, QDate(2025, 5, 1), "Verlust");
    zeile("RS", "ZU", 5, std::nullopt, QDate(2024, 5, 1), "Kauf");
    zeile("NS", "AU", -1, 2025, QDate(2025, 6, 1), {}, 7);
    zeile("F4", "FS", -1, std::nullopt, QDate(2025, 7, 1), {}, 3);
    TFo_Pruefplaketten* m = oeffnen();
    klicken("But_Tabelle");
    ASSERT_TRUE(m->ListeAktiv());
    TFra_PlakettenFilter* filter = m->Fra_PlakettenFilter;
    EXPECT_EQ(spalte(m, 0), (QStringList{"01.05.2025", "01.05.2024", "01.02.2024"})); // no use rows, newest first
    EXPECT_EQ(spalte(m, 1), (QStringList{"Nachweissiegel", "Kfz-Klebesiegel", "Nachweissiegel"}));
    EXPECT_EQ(spalte(m, 2), (QStringList{"2025", "", "2010/ohne"}));
    // The list shows amounts without a sign: the stored -2 appears as 2, and the column beside it
    // says whether it was an intake or an issue.
    EXPECT_EQ(spalte(m, 3), (QStringList{"2", "5", "10"}));
    EXPECT_EQ(spalte(m, 4), (QStringList{"Abgang", "Zugang", "Zugang"}));
    const auto eintraege = [](QComboBox* box) {
        QStringList t;
        for (int i = 0; i < box->count(); ++i)
            t << box->itemText(i);
        return t;
    };
    EXPECT_EQ(eintraege(filter->CB_Datum), (QStringList{"(alle)", "2025", "2024"}));
    // The year 2010 is offered as a plain number although the list prints "2010/ohne", and the
    // movement without a year adds no entry.
    EXPECT_EQ(eintraege(filter->CB_Jahreszahl), (QStringList{"(alle)", "2025", "2010"}));

    // The filters add up. "Zugang" leaves two rows and the type one of them; that row has the
    // reason "Kauf", so asking for "Verlust" leaves none.
    filter->CB_Art->setCurrentText("Zugang");
    EXPECT_EQ(spalte(m, 0), (QStringList{"01.05.2024", "01.02.2024"}));
    filter->CB_Typ->setCurrentText("Kfz-Klebesiegel");
    EXPECT_EQ(spalte(m, 1), QStringList{"Kfz-Klebesiegel"});
    filter->CB_Grund->setCurrentText("Verlust");
    EXPECT_TRUE(spalte(m, 0).isEmpty());
    klick(filter->But_FilterZuruecksetzen);
    EXPECT_EQ(spalte(m, 0).size(), 3);
    // Resetting clears the user's choices but keeps the basic restriction to SA and ZU, otherwise
    // the rows left out would appear.
    EXPECT_EQ(m->T_AUPlaketten.Filter(), "((Art='SA') or (Art='ZU')) ");
    for (QComboBox* box : {filter->CB_Typ, filter->CB_Datum, filter->CB_Jahreszahl, filter->CB_Art, filter->CB_Grund})
        EXPECT_EQ(box->currentText(), "(alle)");

    kopfKlicken(m, 1); // Typ, then date
    EXPECT_EQ(spalte(m, 1), (QStringList{"Nachweissiegel", "Nachweissiegel", "Kfz-Klebesiegel"}));
    EXPECT_EQ(spalte(m, 0).first(), "01.02.2024");
    kopfKlicken(m, 3); // the count alone
    // Sorted by the stored values -2, 5, 10, which is why the issue stands first.
    EXPECT_EQ(spalte(m, 3), (QStringList{"2", "5", "10"}));
    EXPECT_EQ(m->T_AUPlaketten.IndexFieldNames(), "Anzahl");
    kopfKlicken(m, 0); // date: back to the default order
    EXPECT_EQ(m->T_AUPlaketten.IndexName(), "Sortierung");
    EXPECT_EQ(m->T_AUPlaketten.IndexFieldNames(), "");
    EXPECT_EQ(spalte(m, 0).first(), "01.05.2025");
    // A second click on the date column does not reverse the order but changes to type and date.
    kopfKlicken(m, 0);
    EXPECT_EQ(m->T_AUPlaketten.IndexFieldNames(), "Typ;Datum");

    // A booking made on the list page shows in the list at once.
    buchen("But_AlleZugaenge", "But_ZugangRegionalSiegel", [](TFo_Buchungsdialog& d) {
        ausfuellen(d, 4, "10.03.2026");
        klick(d.But_Speichern);
    });
    EXPECT_EQ(spalte(m, 0).size(), 4);
    klicken("But_Tabelle");
    // Leaving the list page closes its table.
    EXPECT_FALSE(m->T_AUPlaketten.Active());
}

} // namespace
