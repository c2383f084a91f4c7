/*
 * Checks a number editor bound to a field by putting a value in the record, sending keys to the
 * editor, posting and reading the field back. One editor serves all cases, each in its own edit.
 */
#include "GeraeteFixture.h"

#include "platform/ui/DbSpinEdit.h"

#include <QLineEdit>
#include <QTest>

// Typed numbers go in as typed (one outside the range is refused, see DbFieldLinkTest); the arrows stay in the range.
TEST_F(GeraeteFixture, NumberEditorArrowsKeepItsRangeAndItCanBeEmpty)
{
    struct Fall
    {
        QVariant vorher;
        std::function<void(ui::DbSpinEdit&)> eingabe;
        QVariant nachher;
    };
    // Up in an empty editor gives the lower limit 1; 199 with two Ups stops at 200, and 1 with
    // Down stays 1. Deleting both digits of 12 stores null, not 0.
    const QList<Fall> faelle{
        {QVariant(), [](ui::DbSpinEdit& s) { QTest::keyClicks(&s, QStringLiteral("150")); }, 150},
        {QVariant(), [](ui::DbSpinEdit& s) { QTest::keyClick(&s, Qt::Key_Up); }, 1},
        {199, [](ui::DbSpinEdit& s) { QTest::keyClick(&s, Qt::Key_Up); QTest::keyClick(&s, Qt::Key_Up); }, 200},
        {1, [](ui::DbSpinEdit& s) { QTest::keyClick(&s, Qt::Key_Down); }, 1},
        {12, [](ui::DbSpinEdit& s) { QTest::keyClick(&s, Qt::Key_Backspace); QTest::keyClick(&s, Qt::Key_Backspace); }, QVariant()},
    };
    ui::DbSpinEdit spin;
    spin.setRange(1, 200);
    spin.link().bind(&DS, QStringLiteral("WartungIntervall"));
    for (const Fall& f : faelle) {
        geraete.Edit();
        feld("WartungIntervall").SetValue(f.vorher);
        EXPECT_EQ(spin.text(), f.vorher.isValid() ? f.vorher.toString() : QString());
        f.eingabe(spin);
        // The field is read only after Post, so whatever the editor still held must have reached
        // the record by then.
        geraete.Post();
        EXPECT_EQ(feld("WartungIntervall").Value(), f.nachher) << f.vorher.toString().toStdString();
    }
}
