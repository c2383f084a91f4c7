/*
 * Checks which answers of an audit count as open deviations, how they leave the list, and which
 * rows the printed audit is built from. The tests store audits through the fixture, then work on
 * the list or the print data and read the table back. The newest audit alone decides what is open:
 * an answer counts while it is "Nein" and not marked as remedied.
 */
#include "register/core/Abweichungen.h"
#include "register/core/RevisionDruck.h"

#include "RevisionFixture.h"

namespace {

using namespace RevisionFeld;

const QString TextBehoben = QStringLiteral("Haben Sie den Mangel endgültig abgestellt ?");
const QString TextKeineMehr = QStringLiteral("Keine weiteren erkannten Abweichungen mehr vorhanden.");

class AbweichungenTest : public RevisionFixture
{
protected:
    // Walks the whole data set and leaves the cursor at the end, so a test that goes on with the
    // current row has to call First() again.
    QStringList nummern(db::DataSet& ds)
    {
        QStringList n;
        for (ds.First(); !ds.Eof(); ds.Next())
            n << ds.FieldByName(PruefpunktNummer).AsString();
        return n;
    }

    // A null result means that nobody has decided yet. The row must exist, since the first one is
    // taken unchecked.
    QVariant behoben(int revision, const QString& nummer)
    {
        return zeilen(QStringLiteral("SELECT MangelBehoben FROM AURevisionAntworten WHERE RevisionID = %1 AND "
                                     "PruefpunktNummer = '%2'")
                          .arg(revision)
                          .arg(nummer))[0][0];
    }
};

TEST_F(AbweichungenTest, NurOffeneDerNeuestenRevisionBisZurLetzten)
{
    const QDate frist{2024, 7, 1};
    RevisionAnlegen(datenbank, {2023, 6, 1}, true, {{"1.1", false, {}, frist, "alt"}});
    // Covers each combination: 1.1 is fulfilled and 1.3 remedied, so both drop out; 1.2 and 1.5
    // are undecided and 1.4 is marked as not remedied, so these three stay. The open 1.1 of the
    // 2023 audit must not appear.
    const int id = RevisionAnlegen(datenbank, {2024, 6, 1}, true,
                                   {{"1.1", true},
                                    {"1.2", false, {}, frist, "Eichen"},
                                    {"1.3", false, true, frist, "erledigt"},
                                    {"1.4", false, false, frist, "Schulen"},
                                    {"1.5", false, {}, frist, "Räumen"}});
    Abweichungen a(datenbank);
    EXPECT_EQ(a.RevisionID(), id);
    EXPECT_EQ(nummern(a.Offene()), (QStringList{"1.2", "1.4", "1.5"}));
    a.Offene().First();
    EXPECT_FALSE(a.KannZurueck());
    EXPECT_TRUE(a.KannVorwaerts());

    presenter.answer(ui::Button::Nein);
    EXPECT_FALSE(a.Behoben());
    EXPECT_TRUE(behoben(id, "1.2").isNull()) << "Nein changes nothing";

    presenter.answer(ui::Button::Ja);
    // Returns false although the row was marked, because 1.4 and 1.5 are still open; true is kept
    // for the moment the list runs empty.
    EXPECT_FALSE(a.Behoben());
    EXPECT_EQ(behoben(id, "1.2"), QVariant(true));
    EXPECT_EQ(nummern(a.Offene()), (QStringList{"1.4", "1.5"}));

    // An answer changed to "Ja" and stored leaves the list as well.
    a.Offene().First();
    a.Aendern();
    EXPECT_FALSE(a.KannVorwaerts()) << "not while editing";
    a.Offene().FieldByName(PruefpunktErfuellt).SetAsBoolean(true);
    a.Offene().Post();
    EXPECT_EQ(nummern(a.Offene()), QStringList{"1.5"});

    // The last deviation raises two boxes, the question and then the notice that none is left, so
    // two answers are queued. The gezeigt() after them only drops the messages of the earlier
    // steps.
    presenter.answer(ui::Button::Ja);
    presenter.answer(ui::Button::Ok);
    gezeigt();
    EXPECT_TRUE(a.Behoben());
    EXPECT_EQ(gezeigt(), (QStringList{TextBehoben, TextKeineMehr}));
    EXPECT_TRUE(a.Offene().IsEmpty());
}

TEST_F(AbweichungenTest, OhneOffeneAbweichungIstDieListeLeer)
{
    RevisionAnlegen(datenbank, {2024, 6, 1}, true, {{"1.1", true}, {"1.2", false, true, {2024, 7, 1}, "erledigt"}});
    Abweichungen a(datenbank);
    EXPECT_TRUE(a.Offene().IsEmpty());
    EXPECT_FALSE(a.Behoben()) << "asks nothing";
    EXPECT_TRUE(gezeigt().isEmpty());
}

TEST_F(AbweichungenTest, DruckdatenEinerGewaehltenRevisionUndDerOffenenAbweichungen)
{
    RevisionDruck ohne(datenbank);
    ohne.RevisionWaehlen(0);
    EXPECT_TRUE(ohne.Leer()) << "no audit stored";

    // The numbers are stored as 2, 10, 1, so neither the order of entry nor a numeric sort would
    // give the expected 1, 10, 2.
    const int alt = RevisionAnlegen(datenbank, {2023, 5, 10}, true, {{"2", true}, {"10", false, true, {}, "a"}, {"1", true}});
    const int neu = RevisionAnlegen(datenbank, {2024, 6, 1}, true, {{"1", true}, {"2", false, {}, {2024, 7, 1}, "b"}});
    EXPECT_EQ(AlleRevisionen(datenbank).size(), 2);
    EXPECT_EQ(AlleRevisionen(datenbank).first().id, alt);

    RevisionDruck druck(datenbank);
    druck.RevisionWaehlen(alt);
    EXPECT_EQ(druck.Jahr(), 2023);
    ASSERT_FALSE(druck.Leer());
    EXPECT_EQ(nummern(druck.Antworten()), (QStringList{"1", "10", "2"})) << "numbers in text order";
    druck.Revision().First();
    EXPECT_EQ(druck.Revision().RecordCount(), 1);
    EXPECT_EQ(druck.Revision().FieldByName(ID).AsInteger(), alt);

    // Switches from the chosen audit to the newest one and keeps only its open answers, so the
    // fulfilled number 1 is left out.
    druck.SetAbweichung(true);
    EXPECT_EQ(druck.RevisionID(), neu);
    EXPECT_EQ(druck.Jahr(), 2024);
    ASSERT_FALSE(druck.Leer());
    EXPECT_EQ(nummern(druck.Antworten()), QStringList{"2"});

    // Marks the deviation as remedied behind the objects' back; a new object is used so that the
    // data is read afresh.
    ausfuehren(QStringLiteral("UPDATE AURevisionAntworten SET MangelBehoben = 1 WHERE RevisionID = :p0"), {neu});
    RevisionDruck keine(datenbank);
    keine.SetAbweichung(true);
    EXPECT_TRUE(keine.Leer());
}

} // namespace
