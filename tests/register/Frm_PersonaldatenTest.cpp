/*
 * Checks the screen for staff and their training dates: the colours of the prescribed dates, the
 * input of a new person, the list view, readability and deletion. The tests open the screen with
 * "Personal" and step through the three persons of the fixture or add a fourth. Input goes in
 * through the real widgets, and the outcome is read back from the screen and from the table
 * Personal. Replies to messages are queued before the click that triggers them.
 */
#include "RegisterTestUmgebung.h"

#include "register/Frm_Personaldaten.h"

#include "platform/ui/DbCheckBox.h"
#include "platform/ui/DbDateEdit.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DbLookupComboBox.h"
#include "support/Lesbarkeit.h"

namespace {

class PersonaldatenTest : public RegisterTest
{
protected:
    // Gives null when no screen is open or another one is, so a test has to open the staff screen
    // before it uses the helpers below.
    TFo_Personaldaten* maske() const { return qobject_cast<TFo_Personaldaten*>(fenster->AktuelleMaske.data()); }
    // The index picks the kind of training. Index 0 is petrol and index 1 diesel up to 7.5 t, as
    // the checks below show; farben lists the colours in the same order.
    const TFo_Personaldaten::TFarbberechnung& art(int i) const { return maske()->Farbberechnungen.at(i); }
    QStringList farben() const
    {
        QStringList f;
        for (const auto& berechnung : maske()->Farbberechnungen)
            f << farbeVon(berechnung.vorgeschrieben);
        return f;
    }
};

// As the tests use them, lime means in order, yellow due soon and red overdue. Grey means there is
// nothing to warn about, for instance because the planned training is confirmed.
const QString Grau = QStringLiteral("#808080");
const QString Rot = QStringLiteral("#ff0000");
const QString Gelb = QStringLiteral("#ffff00");
const QString Lime = QStringLiteral("#00ff00");

TEST_F(PersonaldatenTest, FarbenFolgenDenSchulungsterminen)
{
    klicken("Personal");
    ASSERT_NE(maske(), nullptr);
    EXPECT_EQ(sichtbareToolbar(), QStringLiteral("Bar_Fo_Personaldaten"));
    // In name order on 10.03.2026 (see RegisterDaten.h).
    EXPECT_EQ(maske()->DBEdit2->text(), QStringLiteral("Albrecht"));
    EXPECT_EQ(farben(), (QStringList{Lime, Grau, Grau, Grau}));
    klicken("But_Vorwaerts");
    EXPECT_EQ(maske()->DBEdit2->text(), QStringLiteral("Meier"));
    EXPECT_EQ(farben(), (QStringList{Gelb, Lime, Lime, Grau})) << "petrol due by the end of April";
    klicken("But_Vorwaerts");
    EXPECT_EQ(maske()->DBEdit2->text(), QStringLiteral("Schulz"));
    EXPECT_EQ(farben(), (QStringList{Rot, Grau, Grau, Grau})) << "overdue whatever the confirmation says";

    // A new person: the salutation box takes the focus; a last training sets the prescribed date and
    // its colour, a planned date enables the confirmation, which turns the warning grey.
    klicken("But_Neu");
    EXPECT_EQ(QApplication::focusWidget(), maske()->CB_Anrede);
    EXPECT_EQ(maske()->CB_Anrede->count(), 2);
    // One step down picks an entry by keyboard; the saved value checked further down is "Frau".
    QTest::keyClick(maske()->CB_Anrede, Qt::Key_Down);
    eintippen(maske()->DBEdit2, QStringLiteral("Yilmaz"));
    eintippen(maske()->DBEdit1, QStringLiteral("Deniz"));
    QTest::mouseClick(maske()->CK_VerantwortlichePerson, Qt::LeftButton);
    EXPECT_TRUE(maske()->CK_AUBeauftragter->isEnabled());
    QTest::mouseClick(maske()->CK_Fachkraft, Qt::LeftButton);
    EXPECT_FALSE(maske()->CK_VerantwortlichePerson->isChecked()) << "the two functions exclude each other";

    eintippen(art(1).letzte, QStringLiteral("15.04.2023"));
    // The prescribed date is three years after the last training, moved to the end of the month:
    // 15.04.2023 gives 30.04.2026. Seen from 10.03.2026 that is due soon, hence yellow.
    EXPECT_EQ(art(1).vorgeschrieben->text(), QStringLiteral("30.04.2026"));
    EXPECT_EQ(farben()[1], Gelb);
    EXPECT_FALSE(art(1).bestaetigt->isEnabled());
    eintippen(art(1).geplant, QStringLiteral("20.04.2026"));
    EXPECT_TRUE(art(1).bestaetigt->isEnabled());
    QTest::mouseClick(art(1).bestaetigt, Qt::LeftButton);
    EXPECT_EQ(farben()[1], Grau);
    eintippen(art(3).letzte, QStringLiteral("01.02.2023"));
    // By the same rule a training on 01.02.2023 was due again in February 2026, which is already
    // past on 10.03.2026.
    EXPECT_EQ(farben()[3], Rot);

    // A planned repeat before the last training is refused; the input stays.
    eintippen(art(3).geplant, QStringLiteral("31.01.2023"));
    // The planned date 31.01.2023 lies one day before the last training on 01.02.2023, so it tests
    // the limit closely.
    presenter.answer([](const ui::Message& m) {
        EXPECT_EQ(m.text, PersonaldatenTexte::GeplantVorLetzter);
        return ui::Button::Ok;
    });
    klicken("But_Speichern");
    EXPECT_TRUE(maske()->Bearbeitet());
    // Still the three persons of the fixture: the new one is not in the table until saving
    // succeeds.
    EXPECT_EQ(wert(QStringLiteral("SELECT COUNT(*) FROM Personal")), QVariant(3));
    // Emptying the planned date removes the conflict, and the next save goes through without a
    // message.
    eintippen(art(3).geplant, QString());
    klicken("But_Speichern");
    EXPECT_FALSE(maske()->Bearbeitet());
    EXPECT_EQ(wert(QStringLiteral("SELECT SchulungDieselBis75GeplantB FROM Personal WHERE Name = 'Yilmaz'")).toBool(), true);
    EXPECT_EQ(wert(QStringLiteral("SELECT Anrede FROM Personal WHERE Name = 'Yilmaz'")), QVariant(QStringLiteral("Frau")));

    // The list is the training plan: a band per kind over its three columns.
    klicken("But_Tabelle");
    ui::DbGrid* liste = maske()->dxDBGrid1;
    QStringList baender;
    for (const ui::DbGridBand& band : liste->bandHeader()->bands())
        baender << band.caption;
    EXPECT_EQ(baender, (QStringList{"Personaldaten", "Otto", "Diesel bis 7,5t", "Diesel über 2,8 t.", "Kraftrad"}));
    // Bands count from 0, so column 6 belongs to "Otto".
    EXPECT_EQ(liste->bandHeader()->bandOf(6), 1);
    // Row 3 is the last one, since Yilmaz comes after Albrecht, Meier and Schulz in name order.
    EXPECT_EQ(liste->model()->index(3, 0).data().toString(), QStringLiteral("Yilmaz, Deniz"));
    EXPECT_EQ(liste->model()->index(3, 1).data().toString(), QStringLiteral("ja")) << "Fachkraft";
    EXPECT_EQ(liste->model()->index(3, 9).data().toString(), QStringLiteral("ja")) << "diesel up to 7.5 t confirmed";
}

// In view mode the salutation list takes no input yet shows its value as readable as in edit mode.
TEST_F(PersonaldatenTest, AnsichtZeigtDieAnredeLesbar)
{
    klicken("Personal");
    QComboBox* anrede = maske()->CB_Anrede;
    ASSERT_FALSE(anrede->isEnabled());
    ASSERT_FALSE(anrede->currentText().isEmpty());
    // The darkest point stands for the colour of the text. It is measured before editing starts,
    // because the same widget is redrawn afterwards.
    const int ansicht = dunkelsterPunkt(*anrede);
    klicken("But_Aendern");
    ASSERT_TRUE(anrede->isEnabled());
    EXPECT_NEAR(ansicht, dunkelsterPunkt(*anrede), 10) << "the value in the text colour, not in pale grey";
    // The comparison alone would also pass if both states were equally pale, so the value must be
    // dark in itself too.
    EXPECT_LT(ansicht, 80);
}

TEST_F(PersonaldatenTest, LoeschenFragtVorher)
{
    klicken("Personal");
    presenter.answer([](const ui::Message& m) {
        EXPECT_EQ(m.text, PersonaldatenTexte::DatensatzLoeschen);
        return ui::Button::Nein;
    });
    klicken("But_Loeschen");
    EXPECT_EQ(wert(QStringLiteral("SELECT COUNT(*) FROM Personal")), QVariant(3));
    // The first record, Albrecht, is still the current one after the refusal, so the second
    // attempt deletes exactly that person.
    presenter.answer(ui::Button::Ja);
    klicken("But_Loeschen");
    EXPECT_EQ(wert(QStringLiteral("SELECT COUNT(*) FROM Personal WHERE Name = 'Albrecht'")), QVariant(0));
}

} // namespace
