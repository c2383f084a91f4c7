/*
 * Checks a combo box that lists the rows of one data set and, when bound, stores the chosen row's
 * key in a field of another. The first test follows the bound case through editing, browsing and
 * changes to the list; the second uses the box without a field. Both act through key presses and
 * then look at the box and the records.
 */
#include "GeraeteFixture.h"

#include "platform/ui/DbLookupComboBox.h"

#include <QTest>

namespace {

QStringList eintraege(const QComboBox& box)
{
    QStringList texte;
    for (int i = 0; i < box.count(); ++i)
        texte << box.itemText(i);
    return texte;
}

} // namespace

TEST_F(GeraeteFixture, LookupListsTheRowsAndShowsTheEntryOfTheKey)
{
    ui::DbLookupComboBox art;
    art.link().bind(&DS, QStringLiteral("id_art"));
    art.setListSource(&DS_codesgeraete, QStringLiteral("ID"), QStringLiteral("Art"));
    // Moves the list's cursor to record 2, off the first row, so that a cursor disturbed by
    // reading the list would show.
    codesgeraete.Last();
    EXPECT_EQ(eintraege(art), (QStringList{QStringLiteral("Abgastester"), QStringLiteral("Drehzahlmesser")}));
    EXPECT_EQ(codesgeraete.RecNo(), 2) << "reading the list leaves the list's cursor";
    EXPECT_EQ(art.currentIndex(), -1);

    geraete.Edit();
    feld("id_art").SetValue(2);
    EXPECT_EQ(art.currentText(), QStringLiteral("Drehzahlmesser"));
    // Up goes from the second entry to the first, so Post must leave key 1 in the field.
    QTest::keyClick(&art, Qt::Key_Up);
    geraete.Post();
    EXPECT_EQ(feld("id_art").Value(), QVariant(1));

    // The record was just posted and automatic edit is off, so the key press must change nothing.
    QTest::keyClick(&art, Qt::Key_Down);
    EXPECT_EQ(art.currentText(), QStringLiteral("Abgastester")) << "no choice while browsing";

    codesgeraete.Append();
    codesgeraete.FieldByName(QStringLiteral("ID")) = 3;
    codesgeraete.FieldByName(QStringLiteral("Art")) = QStringLiteral("Bremsenprüfstand");
    codesgeraete.Post();
    EXPECT_EQ(art.count(), 3) << "the list follows its data set";
    EXPECT_EQ(art.currentText(), QStringLiteral("Abgastester"));
    codesgeraete.Close();
    EXPECT_EQ(art.count(), 0);
}

TEST_F(GeraeteFixture, LookupWithoutFieldIsAPlainChoiceOfTheRows)
{
    ui::DbLookupComboBox art;
    art.setListSource(&DS_codesgeraete, QStringLiteral("ID"), QStringLiteral("Art"));
    // Nothing is chosen at first: one Down reaches the first entry, the second the one with key 2.
    QTest::keyClick(&art, Qt::Key_Down);
    QTest::keyClick(&art, Qt::Key_Down);
    EXPECT_EQ(art.keyValue(), QVariant(2));
    codesgeraete.Refresh();
    EXPECT_EQ(art.keyValue(), QVariant(2)) << "a refill keeps the choice";
}
