/*
 * Runs booking transactions against a test database, from opening a window to the rows left in
 * AUPlaketten and AUSiegelNummern. The fixture opens a Buchungsvorgang with a callback that logs
 * messages and answers questions from a queue, so a test can both script and inspect the dialogue.
 * Tests then fill the insert row, pick reason, year, colour or seal numbers, and call Speichern.
 * After a successful save, GespeicherteId links the journal row to its coupled row and seal
 * numbers. A refused save must leave the journal as it was.
 */
#include "records/core/Buchungsvorgang.h"

#include "frame/core/Einstellungen.h"
#include "platform/db/Error.h"
#include "platform/db/Field.h"
#include "records/core/PlakettenJournal.h"

#include "StockTestUmgebung.h"

namespace {

using Art = Pruefmeldung::Art;

// The expected default year 2026 and the 213-day limit below both depend on this day. 213 days
// earlier is 14.11.2025.
const QDate Heute(2026, 6, 15);

// Gives the tests a database through StockDaten plus the settings, queued answers and logged
// messages that the transactions share. The callback holds a pointer to the fixture, so a
// transaction must not outlive its test.
class Vorgangstest : public StockDaten
{
protected:
    // Seal numbers are managed unless a test switches them off before opening a transaction.
    Vorgangstest() { m_einstellungen.KfzSiegelNummernVerwalten = true; }

    std::unique_ptr<Buchungsvorgang> oeffnen(Buchungsfenster fenster)
    {
        // The message is logged before it is answered, so refused questions count too. Only a
        // question consumes an answer, and an empty queue means no. The isEmpty check has to come
        // before takeFirst, which must not be called on an empty list.
        return std::make_unique<Buchungsvorgang>(m_db, fenster, m_einstellungen, [this](const Pruefmeldung& m) {
            m_gezeigt.append(m);
            return m.art == Art::Frage && !m_ja.isEmpty() && m_ja.takeFirst();
        });
    }

    // Writes through the field of the open row, so the checks tied to a field change run as well.
    // A refused value comes out as db::Abort.
    static void setzen(Buchungsvorgang& v, const char* feld, const QVariant& wert)
    {
        v.Zeile().FieldByName(feld).SetValue(wert);
    }

    int zeilen() { return zahl("SELECT COUNT(*) FROM AUPlaketten"); }

    FesterTag m_tag{Heute};
    GemeinsameEinstellungen m_einstellungen;
    // Answers to coming questions, first one first. Left empty, it refuses them.
    QList<bool> m_ja;
    QList<Pruefmeldung> m_gezeigt;
};

} // namespace

TEST_F(Vorgangstest, GrundregelUndJahr)
{
    auto zugang = oeffnen(Buchungsfenster::ZugangPruefplaketten);
    EXPECT_EQ(zugang->Grund(), "Kauf");
    EXPECT_FALSE(zugang->ErlaeuterungAktiv());
    EXPECT_EQ(zugang->Anzahl(), 0);
    // The inspection stickers start at 2011 although the test day lies in 2026. A short year is
    // completed, 9 to 2009, and 2015 falls back to 2011. The picture number is the year modulo 6,
    // so 2009 gives 5.
    EXPECT_EQ(zugang->Jahr(), 2011);
    zugang->JahrSetzen(9);
    EXPECT_EQ(zugang->Jahr(), 2009);
    EXPECT_EQ(zugang->Bildnummer(), 2009 % 6);
    zugang->JahrSetzen(2015);
    EXPECT_EQ(zugang->Jahr(), 2011);
    zugang->GrundWaehlen("Korrektur");
    EXPECT_TRUE(zugang->ErlaeuterungAktiv());
    zugang.reset();

    // A special issue starts without a reason, unlike the receipt with its preset "Kauf", and its
    // year starts at that of the test day.
    auto abgang = oeffnen(Buchungsfenster::AbgangPruefprotokolle);
    EXPECT_EQ(abgang->Grund(), "");
    EXPECT_EQ(abgang->Jahr(), 2026);
    abgang->JahrSetzen(2010);
    EXPECT_EQ(abgang->Jahrtext(), "2010/ohne");
    // Whether the explanation survives depends on the next reason. The empty choice only disables
    // the field, while "Verlust", which takes no explanation, sets it to NULL.
    abgang->GrundWaehlen("Ersatz");
    EXPECT_TRUE(abgang->ErlaeuterungAktiv());
    setzen(*abgang, "Erlaeuterung", "HH-AB 123");
    abgang->GrundWaehlen("");
    EXPECT_FALSE(abgang->ErlaeuterungAktiv());
    EXPECT_EQ(abgang->Zeile().FieldByName("Erlaeuterung").AsString(), "HH-AB 123"); // none chosen keeps the text
    abgang->GrundWaehlen("Verlust");
    EXPECT_TRUE(abgang->Zeile().FieldByName("Erlaeuterung").IsNull());
}

TEST_F(Vorgangstest, AbgelehnteSpeicherungLaesstNichtsZurueck)
{
    // "Sonstiges" demands an explanation, which is still missing at the first save. That save
    // shows one warning, writes no row and leaves the dataset in insert state, so the same
    // transaction can be completed and saved again.
    auto abgang = oeffnen(Buchungsfenster::AbgangPruefprotokolle);
    setzen(*abgang, "Anzahl", 5);
    abgang->GrundWaehlen("Sonstiges");
    setzen(*abgang, "Datum", Heute);
    EXPECT_FALSE(abgang->Speichern());
    ASSERT_EQ(m_gezeigt.size(), 1);
    EXPECT_EQ(m_gezeigt[0].text, BuchungsdialogArtVon(Buchungsdialog::AbgangNachweisSiegel).erlaeuterungWarnung);
    EXPECT_EQ(abgang->Zeile().State(), db::DataSetState::Insert);
    EXPECT_EQ(zeilen(), 0);

    setzen(*abgang, "Erlaeuterung", "zerrissen");
    abgang->JahrSetzen(2012);
    ASSERT_TRUE(abgang->Speichern());
    // The count is entered as 5 but an issue is stored negative, so the journal holds -5.
    EXPECT_EQ(zahl("SELECT Anzahl FROM AUPlaketten WHERE Typ = 'NS' AND Art = 'SA' AND PlakettenJahr = 2012"), -5);
    EXPECT_EQ(abgang->GespeicherteId(), zahl("SELECT MAX(ID) FROM AUPlaketten"));
}

TEST_F(Vorgangstest, DatumBeimVerlassen)
{
    auto abgang = oeffnen(Buchungsfenster::AbgangPruefprotokolle);
    // 213 days back is accepted silently, 214 raises a question. With no answer queued that means
    // no, so the assignment throws and the field keeps the earlier date.
    setzen(*abgang, "Datum", Heute.addDays(-213));
    EXPECT_TRUE(m_gezeigt.isEmpty());
    EXPECT_THROW(setzen(*abgang, "Datum", Heute.addDays(-214)), db::Abort);
    EXPECT_EQ(abgang->Zeile().FieldByName("Datum").AsDate(), Heute.addDays(-213));
    // With one yes queued, even 300 days back is accepted. The log then holds two questions, the
    // refused one and this one.
    m_ja = {true};
    setzen(*abgang, "Datum", Heute.addDays(-300));
    EXPECT_EQ(abgang->Zeile().FieldByName("Datum").AsDate(), Heute.addDays(-300));
    EXPECT_EQ(m_gezeigt.size(), 2);

    // Only the evidence-seal special issue asks on leaving the field.
    auto zugang = oeffnen(Buchungsfenster::ZugangPruefprotokolle);
    setzen(*zugang, "Datum", Heute.addDays(-300));
    EXPECT_EQ(m_gezeigt.size(), 2);
}

TEST_F(Vorgangstest, ZugangNachNummern)
{
    auto zugang = oeffnen(Buchungsfenster::ZugangKfzSiegelB);
    EXPECT_TRUE(zugang->NummernSichtbar());
    EXPECT_TRUE(zugang->AnzahlGesperrt());
    EXPECT_FALSE(zugang->SpeichernFrei());
    EXPECT_EQ(zugang->Info(), "Info: 0 Kfz-Klebesiegel-Nummern in Liste");

    // Both ends of the range count, so 10 to 20 gives 11 numbers. The prefixes "a" and "bc" are
    // later found in the table as 'A-BC'.
    ASSERT_TRUE(zugang->BereichHinzufuegen("a", "bc", {10, 20}));
    EXPECT_EQ(zugang->Anzahl(), 11);
    EXPECT_TRUE(zugang->SpeichernFrei());
    EXPECT_EQ(zugang->Info(), "Info: 11 Kfz-Klebesiegel-Nummern in Liste");
    // An empty selection deletes the row under the cursor, which is why the list is moved to its
    // first row beforehand. That leaves 10 of the 11 numbers.
    zugang->Eingabeliste().liste().First();
    zugang->NummernLoeschen({});
    EXPECT_EQ(zugang->Anzahl(), 10);

    // The count is not set by hand, as it is locked and follows the list.
    setzen(*zugang, "Datum", Heute);
    ASSERT_TRUE(zugang->Speichern());
    EXPECT_EQ(zahl("SELECT Anzahl FROM AUPlaketten WHERE Typ = 'RS' AND Art = 'ZU'"), 10);
    EXPECT_EQ(zahl("SELECT COUNT(*) FROM AUSiegelNummern WHERE hersteller = 'A-BC' AND koppeltyp IS NULL "
                   "AND id_auplaketten_zugang = " + QString::number(*zugang->GespeicherteId())),
              10);
}

TEST_F(Vorgangstest, FeinstaubAbgangMitGewaehltenSiegeln)
{
    // Five numbers belong to F4 and one to F3, so the offered list tells the colours apart by its
    // size: 5 for green, 1 for yellow.
    QList<int> gruen;
    for (int n = 1; n <= 5; ++n)
        gruen << siegelNummer("A", n, "F4");
    siegelNummer("A", 9, "F3");

    auto abgang = oeffnen(Buchungsfenster::AbgangFeinstaubplaketten);
    EXPECT_FALSE(abgang->NummernSichtbar());
    // A typed count is enough to save as long as no numbers are shown. Once the box is ticked the
    // selection governs the count, so the typed 4 gives way to 0.
    setzen(*abgang, "Anzahl", 4);
    EXPECT_TRUE(abgang->SpeichernFrei());
    abgang->EingedrucktSetzen(true);
    EXPECT_TRUE(abgang->NummernSichtbar());
    EXPECT_EQ(abgang->Anzahl(), 0);
    EXPECT_FALSE(abgang->Auswahl().vorhanden()); // no colour, no lists
    abgang->FarbeWaehlen("grün");
    ASSERT_TRUE(abgang->Auswahl().vorhanden());
    EXPECT_EQ(abgang->Auswahl().angeboten().RecordCount(), 5);
    abgang->NummernVerschieben(true, {gruen[0], gruen[1], gruen[2]});
    EXPECT_EQ(abgang->Anzahl(), 3);

    // A new colour discards the three numbers chosen for the old one. The count returns to 0 and
    // saving is locked until something is chosen again.
    abgang->FarbeWaehlen("gelb");
    EXPECT_EQ(abgang->Anzahl(), 0);
    EXPECT_EQ(abgang->Auswahl().gewaehlt().RecordCount(), 0);
    EXPECT_EQ(abgang->Auswahl().angeboten().RecordCount(), 1);
    EXPECT_FALSE(abgang->SpeichernFrei());

    abgang->FarbeWaehlen("grün");
    // Three numbers go over and one comes back, so 3 - 1 = 2 are booked.
    abgang->NummernVerschieben(true, {gruen[0], gruen[1], gruen[4]});
    abgang->NummernVerschieben(false, {gruen[4]});
    EXPECT_EQ(abgang->Anzahl(), 2);
    abgang->GrundWaehlen("Verlust");
    setzen(*abgang, "Datum", Heute);
    ASSERT_TRUE(abgang->Speichern());
    // One save writes two journal rows of -2: the sticker row F4 and a seal row RS that points to
    // it through Koppelverweis. The two seal numbers carry the ID of the sticker row, not that of
    // the coupled one.
    const int id = *abgang->GespeicherteId();
    EXPECT_EQ(zahl(QString("SELECT Anzahl FROM AUPlaketten WHERE ID = %1 AND Typ = 'F4'").arg(id)), -2);
    EXPECT_EQ(zahl(QString("SELECT Anzahl FROM AUPlaketten WHERE Koppelverweis = %1 AND Typ = 'RS' "
                           "AND Koppeltyp = 'F4'").arg(id)),
              -2);
    EXPECT_EQ(zahl(QString("SELECT COUNT(*) FROM AUSiegelNummern WHERE id_auplaketten_abgang = %1 AND id IN (%2, %3)")
                       .arg(id)
                       .arg(gruen[0])
                       .arg(gruen[1])),
              2);
}

TEST_F(Vorgangstest, FeinstaubZugangNummernNurMitSichtbaremFeld)
{
    // Hiding the number list hands the count back to the typed field. The three numbers entered in
    // between are not booked: the save stores 7 stickers, no RS row and no seal number.
    auto zugang = oeffnen(Buchungsfenster::ZugangFeinstaubplaketten);
    zugang->FarbeWaehlen("rot");
    setzen(*zugang, "Anzahl", 7);
    setzen(*zugang, "Datum", Heute);
    zugang->EingedrucktSetzen(true);
    EXPECT_FALSE(zugang->SpeichernFrei()); // the list governs the count now and is still empty
    ASSERT_TRUE(zugang->BereichHinzufuegen("B", "", {1, 3}));
    EXPECT_EQ(zugang->Anzahl(), 3);
    zugang->EingedrucktSetzen(false);
    EXPECT_TRUE(zugang->SpeichernFrei());
    setzen(*zugang, "Anzahl", 7);
    ASSERT_TRUE(zugang->Speichern());
    EXPECT_EQ(zahl("SELECT Anzahl FROM AUPlaketten WHERE Typ = 'F2'"), 7);
    EXPECT_EQ(zahl("SELECT COUNT(*) FROM AUPlaketten WHERE Typ = 'RS'"), 0);
    EXPECT_EQ(zahl("SELECT COUNT(*) FROM AUSiegelNummern"), 0);

    // Without numbers managed the box only books the coupled row.
    m_einstellungen.KfzSiegelNummernVerwalten = false;
    auto ohneNummern = oeffnen(Buchungsfenster::ZugangFeinstaubplaketten);
    ohneNummern->FarbeWaehlen("grün");
    ohneNummern->EingedrucktSetzen(true);
    EXPECT_FALSE(ohneNummern->NummernSichtbar());
    setzen(*ohneNummern, "Anzahl", 10);
    setzen(*ohneNummern, "Datum", Heute);
    ASSERT_TRUE(ohneNummern->Speichern());
    const int id = *ohneNummern->GespeicherteId();
    // The coupled row takes over the typed count, positive because this is a receipt.
    EXPECT_EQ(zahl(QString("SELECT Anzahl FROM AUPlaketten WHERE Koppelverweis = %1 AND Koppeltyp = 'F4'").arg(id)), 10);
}

TEST_F(Vorgangstest, InzwischenVergebeneNummern)
{
    // The seal is still free when it is chosen and is taken only afterwards, so the save itself
    // has to notice. Reason and date are filled in to keep other checks from stopping it first.
    const int nummer = siegelNummer("A", 1);
    auto abgang = oeffnen(Buchungsfenster::AbgangKfzSiegelB);
    abgang->NummernVerschieben(true, {nummer});
    abgang->GrundWaehlen("Verlust");
    setzen(*abgang, "Datum", Heute);
    // Another workstation uses the seal before this one stores.
    db::Query q(m_db, "UPDATE AUSiegelNummern SET id_abgang = 5, Art = 'AU' WHERE id = :id");
    q.ParamByName("id").SetValue(nummer);
    q.ExecSQL();
    EXPECT_FALSE(abgang->Speichern());
    // Comparing the whole log shows that this error was the only message.
    EXPECT_EQ(m_gezeigt, (QList<Pruefmeldung>{{Art::Fehler, TextNummernVergeben, false}}));
    EXPECT_EQ(zeilen(), 0);
}
