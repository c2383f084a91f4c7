#include "GeraeteFixture.h"

#include "platform/ui/DbCheckBox.h"
#include "platform/ui/TJyxDBRadioButton.h"

#include <QTest>

TEST_F(GeraeteFixture, CheckBoxShowsAndWritesItsValues)
{
    struct Fall
    {
        QVariant gespeichert;
        bool haken;
        QVariant nachKlick;
    };
    // An integer field whose box stands for 0 (like the visual inspection, ticked for "not in order").
    const QList<Fall> faelle{{QVariant(), false, 0}, {0, true, 1}, {1, false, 0}, {5, false, 0}};
    ui::DbCheckBox box;
    box.setValues(0, 1);
    box.link().bind(&DS, QStringLiteral("WartungIntervall"));
    for (const Fall& f : faelle) {
        geraete.Edit();
        feld("WartungIntervall").SetValue(f.gespeichert);
        EXPECT_EQ(box.isChecked(), f.haken) << f.gespeichert.toString().toStdString();
        box.click();
        geraete.Post();
        EXPECT_EQ(feld("WartungIntervall").Value(), f.nachKlick) << f.gespeichert.toString().toStdString();
    }
}

TEST_F(GeraeteFixture, RadioButtonPairAnswersYesOrNoAndCannotBeSwitchedOff)
{
    TJyxDBRadioButton ja(QStringLiteral("Ja"));
    TJyxDBRadioButton nein(QStringLiteral("Nein"));
    ja.link().bind(&DS, QStringLiteral("Wartung"));
    nein.link().bind(&DS, QStringLiteral("Wartung"));
    nein.setValues(false, true);
    for (TJyxDBRadioButton* b : {&ja, &nein})
        b->link().setImmediatePost(true);
    geraete.Edit();

    EXPECT_FALSE(ja.isChecked());
    EXPECT_FALSE(nein.isChecked()) << "no answer yet";
    nein.click();
    EXPECT_EQ(feld("Wartung").Value(), QVariant(false));
    EXPECT_TRUE(nein.isChecked());
    nein.click();
    QTest::keyClick(&nein, Qt::Key_Space);
    EXPECT_TRUE(nein.isChecked()) << "a checked button stays checked";
    EXPECT_EQ(feld("Wartung").Value(), QVariant(false));
    ja.click();
    EXPECT_EQ(feld("Wartung").Value(), QVariant(true));
    EXPECT_TRUE(ja.isChecked());
    EXPECT_FALSE(nein.isChecked());
}
