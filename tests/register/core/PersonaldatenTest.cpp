/*
 * Exercises the personnel record: display fields, rules that fire when a field changes, checks on
 * saving and the colours of training deadlines. Tests put rows in first where they need them, then
 * call oeffnen(), and after that work on Q_Personal as the form would. Setting a field can change
 * others at once, so the order of assignments is part of what is tested. Some rules wait until the
 * record is written, and the colours follow the day set with heuteSetzen().
 */
#include "register/core/Personaldaten.h"

#include "RegisterFixture.h"

#include "platform/ui/TestPresenter.h"

class PersonaldatenTest : public RegisterFixture
{
protected:
    // Has to run before feld() or personal is used, and after rows are inserted that the query
    // should show. A second call would replace the object.
    void oeffnen()
    {
        personal = std::make_unique<Personaldaten>(datenbank);
        personal->Oeffnen();
    }
    db::Field& feld(const QString& name) { return personal->Q_Personal.FieldByName(name); }

    std::unique_ptr<Personaldaten> personal;
    ui::TestPresenter presenter;
};

TEST(Personaldaten, AnzeigefelderDerListe)
{
    EXPECT_EQ(GanzerName(QStringLiteral("Meier"), QStringLiteral("Anna")), QStringLiteral("Meier, Anna"));
    EXPECT_EQ(GanzerName(QStringLiteral("Meier"), QString()), QStringLiteral("Meier"));
    // A true first argument gives "ja" whatever the second says. The second decides between "nein"
    // and an empty text.
    EXPECT_EQ(TerminJaNein(true, true), QStringLiteral("ja"));
    EXPECT_EQ(TerminJaNein(true, false), QStringLiteral("ja"));
    EXPECT_EQ(TerminJaNein(false, true), QStringLiteral("nein"));
    EXPECT_EQ(TerminJaNein(false, false), QString());
}

TEST_F(PersonaldatenTest, EinstellungenUndAnredenAusDerInstallation)
{
    oeffnen();
    // Later tests rest on these two figures: 36 months from 31 January 2024 lead to 31 January
    // 2027, and a lead of 3 months puts the limit for 31 March 2026 at 31 December 2025.
    EXPECT_EQ(personal->SchulungHaltbar(), 36);
    EXPECT_EQ(personal->SchulungAnmeldung(), 3);
    EXPECT_EQ(personal->Anreden(), (QStringList{QStringLiteral("Frau"), QStringLiteral("Herr")}));
}

TEST_F(PersonaldatenTest, NeueLetzteSchulungLeertNurIhreArtUndRechnetDieFrist)
{
    // Two kinds of training have a confirmed plan, so that a reset reaching too far would show in
    // the second one.
    einfuegen(QStringLiteral("Personal"),
              {{"Name", "Meier"}, {"Vorname", "Anna"}, {"SchulungGeplantDatum", d(1, 2, 2026)},
               {"SchulungGeplantBestaetigung", true}, {"SchulungKradGeplantD", d(1, 3, 2026)}, {"SchulungKradGeplantB", true}});
    oeffnen();
    EXPECT_EQ(feld("GanzerName").AsString(), QStringLiteral("Meier, Anna"));
    EXPECT_EQ(feld("Termin_Ja_Nein").AsString(), QStringLiteral("ja"));
    EXPECT_EQ(feld("JaNeinDiesel75").AsString(), QString());

    personal->Q_Personal.Edit();
    // This one assignment calculates the next date and clears plan and confirmation of its own
    // kind. The Krad fields must come through unchanged.
    feld("SchulungLetzteDatum").SetAsDate(d(31, 1, 2024));
    EXPECT_EQ(feld("SchulungNaechsteDatum").AsDate(), d(31, 1, 2027));
    EXPECT_TRUE(feld("SchulungGeplantDatum").IsNull());
    EXPECT_FALSE(feld("SchulungGeplantBestaetigung").AsBoolean());
    EXPECT_EQ(feld("Termin_Ja_Nein").AsString(), QString());
    EXPECT_EQ(feld("SchulungKradGeplantD").AsDate(), d(1, 3, 2026));
    EXPECT_TRUE(feld("SchulungKradGeplantB").AsBoolean());

    // Without a last training there is no basis for a deadline, so the next date goes as well.
    feld("SchulungLetzteDatum").Clear();
    EXPECT_TRUE(feld("SchulungNaechsteDatum").IsNull());
    feld("SchulungKradGeplantD").Clear();
    EXPECT_FALSE(feld("SchulungKradGeplantB").AsBoolean());
}

TEST_F(PersonaldatenTest, FunktionenSchliessenSichAus)
{
    oeffnen();
    // A new record starts with false here, not null, and with the AUB box locked.
    personal->Q_Personal.Append();
    EXPECT_FALSE(feld("FunktionAUB").AsBoolean());
    EXPECT_FALSE(personal->AUBeauftragterFreigegeben());

    feld("FunktionAUFK").SetAsBoolean(true);
    EXPECT_TRUE(personal->AUBeauftragterFreigegeben());
    // AUB needs FunktionAUFK or FunktionAUVP beside it, so it is set after one of them.
    feld("FunktionAUB").SetAsBoolean(true);
    // The two functions exclude each other, and the one set last wins. In the switch AUB must not
    // be lost through a moment in which neither is set.
    feld("FunktionAUVP").SetAsBoolean(true);
    EXPECT_FALSE(feld("FunktionAUFK").AsBoolean());
    EXPECT_TRUE(feld("FunktionAUB").AsBoolean()) << "still one of the two functions";
    feld("FunktionAUFK").SetAsBoolean(true);
    EXPECT_FALSE(feld("FunktionAUVP").AsBoolean());
    // Now neither function is left, so AUB falls with it and is locked again.
    feld("FunktionAUFK").SetAsBoolean(false);
    EXPECT_FALSE(feld("FunktionAUB").AsBoolean());
    EXPECT_FALSE(personal->AUBeauftragterFreigegeben());
}

TEST_F(PersonaldatenTest, GeplanteWiederholungNichtVorDerLetztenSchulung)
{
    oeffnen();
    personal->Q_Personal.Append();
    feld("Name").SetAsString(QStringLiteral("Meier"));
    // The last date goes in before the planned one. Where a new last training empties the plan,
    // the reverse order would leave nothing to compare.
    feld("SchulungDieselUeber28LetzteD").SetAsDate(d(15, 3, 2024));
    feld("SchulungDieselUeber28GeplantD").SetAsDate(d(14, 3, 2024));
    presenter.answer(ui::Button::Ok);
    EXPECT_FALSE(personal->Speichern());
    EXPECT_EQ(presenter.messages().last().text, PersonaldatenTexte::GeplantVorLetzter);
    // A refused save keeps the record in insert with its input, and nothing has reached the table.
    EXPECT_EQ(personal->Q_Personal.State(), db::DataSetState::Insert);
    EXPECT_EQ(wert(QStringLiteral("SELECT COUNT(*) FROM Personal")), QVariant(0));

    feld("SchulungDieselUeber28GeplantD").SetAsDate(d(15, 3, 2024));
    EXPECT_TRUE(personal->Speichern()) << "the same day will do";
    personal->Q_Personal.Edit();
    feld("SchulungDieselUeber28LetzteD").Clear();
    feld("SchulungDieselUeber28GeplantD").SetAsDate(d(14, 3, 2024));
    EXPECT_TRUE(personal->Speichern()) << "without a last training any planned date will do";

    // The reply is for the question that Loeschen() asks before it removes the row.
    presenter.answer(ui::Button::Ja);
    EXPECT_TRUE(personal->Loeschen());
    EXPECT_EQ(wert(QStringLiteral("SELECT COUNT(*) FROM Personal")), QVariant(0));
}

TEST_F(PersonaldatenTest, VorDemSchreibenFunktionUndBestaetigungBereinigen)
{
    // A row as an older program version may have left it.
    einfuegen(QStringLiteral("Personal"),
              {{"Name", "Alt"}, {"FunktionAUB", true}, {"SchulungGeplantBestaetigung", true}, {"SchulungKradGeplantB", true}});
    oeffnen();
    personal->Q_Personal.Edit();
    // Posts the record directly and without changing a field, so the cleaning belongs to the
    // writing itself and does not depend on Speichern(). AUB goes because neither function is set,
    // the confirmation because no date is planned.
    personal->Q_Personal.Post();
    EXPECT_FALSE(feld("FunktionAUB").AsBoolean());
    EXPECT_FALSE(feld("SchulungGeplantBestaetigung").AsBoolean());
    EXPECT_TRUE(feld("SchulungKradGeplantB").AsBoolean()) << "only the petrol confirmation is checked on writing";
}

TEST_F(PersonaldatenTest, FarbenFolgenDemTag)
{
    einfuegen(QStringLiteral("Personal"), {{"Name", "Meier"}, {"SchulungNaechsteDatum", d(31, 3, 2026)},
                                           {"SchulungKradNaechsteD", d(31, 3, 2026)}, {"SchulungKradGeplantB", true}});
    oeffnen();
    // The kinds are picked by position, so a new order of Schulungsarten would make this test look
    // at other fields.
    const Schulungsart& otto = Schulungsarten[0];
    const Schulungsart& diesel = Schulungsarten[1];
    const Schulungsart& krad = Schulungsarten[3];
    // The day is changed while the record stays open, so Farbe() has to ask for it on each call.
    heuteSetzen(d(31, 12, 2025));
    EXPECT_EQ(personal->Farbe(otto), Fristfarbe::Lime);
    // No next date is stored for this kind, hence grey.
    EXPECT_EQ(personal->Farbe(diesel), Fristfarbe::Grau);
    heuteSetzen(d(1, 1, 2026));
    EXPECT_EQ(personal->Farbe(otto), Fristfarbe::Gelb);
    EXPECT_EQ(personal->Farbe(krad), Fristfarbe::Grau);
    heuteSetzen(d(1, 4, 2026));
    EXPECT_EQ(personal->Farbe(otto), Fristfarbe::Rot);
    // The confirmation kept Krad grey within the lead, but past the deadline it no longer counts.
    EXPECT_EQ(personal->Farbe(krad), Fristfarbe::Rot);
}
