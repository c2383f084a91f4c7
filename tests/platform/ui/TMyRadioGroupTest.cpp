/*
 * Checks how the shared MyRadioGroup object makes tagged check boxes on one panel act as a radio
 * group for a database field. Gruppe builds the panel and imitates clicks, and the fixture
 * supplies the geraete table, its fields and the data source DS. Values travel both ways:
 * WertAnzeigen turns a field value into checks, and KlickUebernehmen turns a click into checks
 * and, in edit state, into a field write. Tests that expect a write must therefore call
 * geraete.Edit() first.
 */
#include "GeraeteFixture.h"

#include "platform/ui/TMyRadioGroup.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QWidget>

namespace {

// A panel with check boxes tagged as given (and a line editor, which the group ignores).
struct Gruppe
{
    // Creates one box per tag, in the given order. The indexes used by haken() and klick() are
    // positions in this list, not tags: with {0, 1, 1} index 2 is the second box tagged 1.
    explicit Gruppe(std::initializer_list<int> tags)
    {
        new QLineEdit(&panel);
        for (int tag : tags) {
            auto* box = new QCheckBox(&panel);
            box->setProperty(TMyRadioGroup::TagEigenschaft, tag);
            boxes << box;
        }
    }

    QList<bool> haken() const
    {
        QList<bool> h;
        for (const QCheckBox* b : boxes)
            h << b->isChecked();
        return h;
    }

    // What a user's click does to a plain check box, followed by the screens' handler.
    void klick(int index, db::Field* feld)
    {
        // The box flips before the handler runs, as with a real click. A click on a checked box
        // therefore reaches the group unchecked, and the group has to check it again.
        boxes[index]->toggle();
        MyRadioGroup.KlickUebernehmen(boxes[index], feld);
    }

    QWidget panel;
    QList<QCheckBox*> boxes;
};

class TMyRadioGroupTest : public GeraeteFixture
{
protected:
    // Writes of the field, counted through the data source.
    int schreibvorgaenge(const char* name)
    {
        int n = 0;
        // Adds 1 for each signal whose first argument is the address of this very field, so
        // signals about other fields do not count.
        for (const QList<QVariant>& args : std::as_const(datenAenderungen))
            n += args.first().value<db::Field*>() == &feld(name);
        return n;
    }

    // Records from the construction of the fixture on and is not cleared, so the counts add up
    // over a whole test.
    QSignalSpy datenAenderungen{&DS, &db::DataSource::dataChanged};
};

} // namespace

TEST_F(TMyRadioGroupTest, ShowsTheFieldsValue)
{
    struct Fall
    {
        const char* feld;
        QVariant wert;
        QList<bool> haken; // boxes tagged 0, 1, 1, 2
    };
    // A boolean is matched as 1 or 0, so true checks both boxes tagged 1. Null, and a value such
    // as 7 that no box carries, leave every box unchecked.
    const QList<Fall> faelle{
        {"Wartung", QVariant(), {false, false, false, false}},
        {"Wartung", true, {false, true, true, false}},
        {"Wartung", false, {true, false, false, false}},
        {"WartungIntervall", 2, {false, false, false, true}},
        {"WartungIntervall", 0, {true, false, false, false}},
        {"WartungIntervall", 7, {false, false, false, false}},
    };
    Gruppe g{0, 1, 1, 2};
    geraete.Edit();
    // The panel is reused, so each case must also clear the checks of the one before: 7 has to
    // remove the check that 0 set.
    for (const Fall& f : faelle) {
        feld(f.feld).SetValue(f.wert);
        MyRadioGroup.WertAnzeigen(&g.panel, feld(f.feld));
        EXPECT_EQ(g.haken(), f.haken) << f.feld << " " << f.wert.toString().toStdString();
    }
}

TEST_F(TMyRadioGroupTest, ClickChecksTheBoxesOfItsTagAndWritesTheValueOnce)
{
    Gruppe g{0, 1, 1};
    geraete.Edit();

    g.klick(1, &feld("Wartung"));
    EXPECT_EQ(g.haken(), (QList<bool>{false, true, true})) << "boxes with the same tag are checked together";
    EXPECT_EQ(feld("Wartung").Value(), QVariant(true));
    EXPECT_EQ(schreibvorgaenge("Wartung"), 1);

    g.klick(1, &feld("Wartung"));
    EXPECT_EQ(g.haken(), (QList<bool>{false, true, true})) << "a click on a checked box keeps it checked";
    g.klick(2, &feld("Wartung"));
    EXPECT_EQ(schreibvorgaenge("Wartung"), 1) << "the field already holds the value: nothing written";

    g.klick(0, &feld("Wartung"));
    EXPECT_EQ(g.haken(), (QList<bool>{true, false, false}));
    EXPECT_EQ(feld("Wartung").Value(), QVariant(false));

    // Box 2 is unchecked here, so the first click writes 1. The second finds the 1 in place and
    // writes nothing.
    g.klick(2, &feld("WartungIntervall"));
    g.klick(2, &feld("WartungIntervall"));
    EXPECT_EQ(feld("WartungIntervall").Value(), QVariant(1));
    EXPECT_EQ(schreibvorgaenge("WartungIntervall"), 1);
}

TEST_F(TMyRadioGroupTest, ClickWhileBrowsingOnlyMovesTheChecks)
{
    Gruppe g{0, 1};
    g.klick(1, &feld("Wartung"));
    EXPECT_EQ(g.haken(), (QList<bool>{false, true}));
    EXPECT_TRUE(feld("Wartung").IsNull());
    EXPECT_EQ(geraete.State(), db::DataSetState::Browse);
    EXPECT_EQ(schreibvorgaenge("Wartung"), 0);
}

TEST_F(TMyRadioGroupTest, SuspendedGroupLeavesTheOtherBoxes)
{
    Gruppe g{0, 1};
    geraete.Edit();
    MyRadioGroup.TagAuswaehlen(&g.panel, 0);
    RadioGroupAnhalten();
    g.klick(1, &feld("Wartung"));
    RadioGroupFortsetzen();
    // While suspended, the click only flipped box 1 itself; box 0 kept the check from
    // TagAuswaehlen.
    EXPECT_EQ(g.haken(), (QList<bool>{true, true}));
    EXPECT_EQ(RadioGroupSperrzaehler, 0);
    g.klick(1, &feld("Wartung"));
    EXPECT_EQ(g.haken(), (QList<bool>{false, true}));
}

TEST_F(TMyRadioGroupTest, CheckingSendsNoChangeSignalsAndTouchesOnlyDirectChildren)
{
    Gruppe g{0, 1};
    auto* innen = new QWidget(&g.panel);
    auto* verschachtelt = new QCheckBox(innen);
    verschachtelt->setProperty(TMyRadioGroup::TagEigenschaft, 1);
    // Watches box 1 because it goes from unchecked to checked, which would normally emit toggled.
    QSignalSpy umgeschaltet(g.boxes[1], &QCheckBox::toggled);

    MyRadioGroup.TagAuswaehlen(&g.panel, 1);
    EXPECT_EQ(g.haken(), (QList<bool>{false, true}));
    EXPECT_EQ(umgeschaltet.count(), 0);
    EXPECT_FALSE(verschachtelt->isChecked());
}
