#include "GeraeteFixture.h"

#include "platform/ui/DbEdit.h"
#include "platform/ui/DbMemo.h"

#include <QTest>

TEST_F(GeraeteFixture, LineEditorWritesUpperCaseWithinTheFieldsWidth)
{
    ui::DbEdit edit;
    edit.setUpperCase(true);
    edit.link().bind(&DS, QStringLiteral("InventarNr"));
    EXPECT_TRUE(edit.isReadOnly());
    geraete.Edit();
    EXPECT_FALSE(edit.isReadOnly());
    EXPECT_EQ(edit.maxLength(), 20);
    QTest::keyClicks(&edit, QStringLiteral("nw-straße-0123456789xyz"));
    geraete.Post();
    EXPECT_EQ(feld("InventarNr").AsString().toStdString(), "NW-STRASSE-012345678");
    EXPECT_TRUE(edit.isReadOnly());

    edit.setAlwaysReadOnly(true);
    geraete.Edit();
    EXPECT_TRUE(edit.isReadOnly());
}

TEST_F(GeraeteFixture, MemoStopsAtTheWidthOfATextField)
{
    ui::DbMemo memo;
    memo.link().bind(&DS, QStringLiteral("Anzahl"));
    geraete.Edit();
    QTest::keyClicks(&memo, QStringLiteral("12345678901234"));
    EXPECT_EQ(memo.toPlainText(), QStringLiteral("1234567890"));
    geraete.Post();
    EXPECT_EQ(feld("Anzahl").AsString(), QStringLiteral("1234567890"));

    memo.setAlwaysReadOnly(true);
    geraete.Edit();
    EXPECT_TRUE(memo.isReadOnly());
}
