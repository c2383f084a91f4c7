/*
 * Drives an internal audit through its whole life: drafted from the question catalogue, answered,
 * paused, resumed, closed or discarded. Answers collect in the table that Antworten() returns, and
 * Speichern() carries them to AURevision and AURevisionAntworten. The tests therefore look at both
 * sides, at the draft through the object and at the stored rows through SQL. Where a step asks the
 * user something, the reply has to be queued with presenter.answer() before the call, and
 * gezeigt() then tells which texts appeared. A further instance on the same database picks up the
 * stored audit, which is how resuming is tested.
 */
#include "register/core/InterneAURevision.h"

#include "RevisionFixture.h"
#include "ZweiterSchreiber.h"

#include "platform/db/Error.h"
#include "platform/db/Table.h"

namespace {

using namespace RevisionFeld;

// These texts are compared character for character with what the user was shown, line breaks and
// spelling included. A change of wording has to be made here as well.
const QString TextUnbeantwortet = QStringLiteral("Abschließen ist erst möglich wenn Sie alle Fragen beantwortet haben.");
const QString TextNeinUnvollstaendig =
    QStringLiteral("Abschließen ist erst möglich wenn Sie zu allen Fragen, \r\ndie Sie mit nein beantwortet haben ein "
                   "gültiges Datum (ab heute)\r\nund eine Massnahme eingegeben haben.");
const QString TextAbschliessen =
    QStringLiteral("Nach dem Abschließen können Sie die Revision\r\nnicht mehr Ändern.\r\n\r\nMöchten Sie später an der "
                   "Revision\r\nweiterarbeiten so drücken Sie bitte Pause.\r\n\r\nMöchten Sie die Revision abschließen?");
const QString TextVerwerfen = QStringLiteral("Sie haben die Revison noch nicht gespeichert.\r\nSie können die Revision "
                                             "auch unterbrechen.\r\nWollen Sie wirklich alle Eingaben Verwerfen ?");
const QString TextSpeichern = QStringLiteral("Sollen Ihre Antworten zu den Revisionsfragen\r\ngespeichert werden?");

// Adds helpers for answering check points and for reading back what was stored. Heute, the
// presenter and the row helpers come from the base fixture.
class InterneAURevisionTest : public RevisionFixture
{
protected:
    // Answers check point nr (1-based) as the screen does: go there, edit, set the fields.
    static void beantworten(InterneAURevision& r, int nr, const QVariant& erfuellt, const QDate& nachpruefung = {},
                            const QString& massnahme = {})
    {
        db::Table& a = r.Antworten();
        // Moving to another record keeps the answer given before, so several calls in a row build
        // up one draft. The last answer stays in edit until something moves on or saves.
        a.SetRecNo(nr);
        a.Edit();
        // The answer goes in first. A change from "nein" to "ja" wipes the date and the measure,
        // so values entered earlier would be lost.
        a.FieldByName(PruefpunktErfuellt).SetValue(erfuellt);
        // An invalid date or an empty measure leaves the field as it is and does not clear it.
        // That is how a test makes an incomplete "nein", and why a second call for the same point
        // keeps older entries that it does not replace.
        if (nachpruefung.isValid())
            a.FieldByName(NachpruefungDatum).SetAsDate(nachpruefung);
        if (!massnahme.isEmpty())
            a.FieldByName(PruefpunktMassnahme).SetAsString(massnahme);
    }

    static void alleMitJa(InterneAURevision& r)
    {
        for (int nr = 1; nr <= r.Antworten().RecordCount(); ++nr)
            beantworten(r, nr, true);
    }

    // Number, answer, re-check date and measure of the stored answers of an audit, in check-point order.
    QList<QVariantList> gespeichert(int revision)
    {
        // Ordering by ID puts check point nr at index nr - 1. In each row, index 1 is the answer
        // and index 3 the measure, so [1][1] is the answer to the second point.
        return zeilen(QStringLiteral("SELECT PruefpunktNummer, \"PruefpunktErfüllt\", NachpruefungDatum, "
                                     "PruefpunktMassnahme FROM AURevisionAntworten WHERE RevisionID = %1 ORDER BY ID")
                          .arg(revision));
    }

    QStringList katalog()
    {
        // Read straight from Codes, so the draft is compared with the installed catalogue and not
        // with a list that would have to be kept in step here.
        QStringList ids;
        for (const QVariantList& z :
             zeilen(QStringLiteral("SELECT TextKurz FROM Codes WHERE Typ = 'AURevisionFrage' ORDER BY TextKurz")))
            ids << z[0].toString();
        return ids;
    }

    // A paused audit whose first answer is "Ja"; answers its ID.
    int pausierteRevision()
    {
        // The instance ends with this method, so a test that follows has to find the audit again
        // from the database.
        InterneAURevision r(datenbank);
        r.Neu(Heute);
        beantworten(r, 1, true);
        r.Speichern();
        return r.Revision()->id;
    }
};

// Follows one new audit from the empty screen to the stored rows and checks at each stage which
// actions are open.
TEST_F(InterneAURevisionTest, NeueRevisionEntstehtAusDemKatalogUndWirdErstBeimSpeichernGeschrieben)
{
    InterneAURevision r(datenbank);
    EXPECT_FALSE(r.Revision());
    EXPECT_TRUE(r.KannNeu());
    EXPECT_FALSE(r.KannAendern());
    EXPECT_FALSE(r.KannAbschliessen());

    r.Neu(Heute);
    const QStringList fragen = katalog();
    // Guards against an empty catalogue, with which the comparisons below would hold without
    // testing anything.
    ASSERT_GE(fragen.size(), 20);
    db::Table& a = r.Antworten();
    ASSERT_EQ(a.RecordCount(), fragen.size());
    EXPECT_EQ(a.RecNo(), 1);
    // The first question can be answered at once, without a separate step into edit.
    EXPECT_EQ(a.State(), db::DataSetState::Edit);
    EXPECT_TRUE(r.NeueRevision());
    EXPECT_FALSE(r.KannNeu());
    EXPECT_FALSE(r.KannAendern());
    EXPECT_FALSE(r.KannDrucken());
    EXPECT_TRUE(r.KannSpeichern());
    EXPECT_EQ(r.PositionText(), QStringLiteral("Prüfpunkt 1 von %1").arg(fragen.size()));
    EXPECT_EQ(r.FrageText(), QStringLiteral("Frage 1.1:"));
    QStringList ids;
    for (int nr = 1; nr <= a.RecordCount(); ++nr) {
        a.SetRecNo(nr);
        ids << a.FieldByName(PruefpunktID).AsString();
        // An unanswered question is null, which has to stay distinct from false, the stored form
        // of "nein".
        EXPECT_TRUE(a.FieldByName(PruefpunktErfuellt).IsNull()) << nr;
        EXPECT_TRUE(a.FieldByName(Frage).AsString().endsWith(a.FieldByName(PruefpunktText).AsString()));
    }
    EXPECT_EQ(ids, fragen);

    // Nothing reaches the data folder while the audit is being answered.
    beantworten(r, 1, true);
    beantworten(r, 2, false, Heute.addDays(30), QStringLiteral("Eichung veranlassen"));
    EXPECT_EQ(anzahl(QStringLiteral("AURevision")), 0);
    EXPECT_EQ(anzahl(QStringLiteral("AURevisionAntworten")), 0);

    r.Speichern();
    // Saving ends the draft but not the audit: it remains unfinished, so it can be changed and
    // printed while a new one is barred.
    EXPECT_FALSE(r.EntwurfAktiv());
    EXPECT_EQ(zeilen(QStringLiteral("SELECT Datum, Abgeschlossen FROM AURevision")),
              (QList<QVariantList>{{Heute, false}}));
    const QList<QVariantList> antworten = gespeichert(r.Revision()->id);
    ASSERT_EQ(antworten.size(), fragen.size());
    EXPECT_EQ(antworten[0], (QVariantList{QStringLiteral("1.1"), true, QVariant(), QVariant()}));
    EXPECT_EQ(antworten[1], (QVariantList{QStringLiteral("1.2"), false, Heute.addDays(30), QStringLiteral("Eichung veranlassen")}));
    // Questions without an answer are stored too, with null, so the number of rows equals the size
    // of the catalogue even after a pause.
    EXPECT_TRUE(antworten[2][1].isNull());
    EXPECT_EQ(a.RecNo(), 2) << "stays on the answer";
    EXPECT_TRUE(r.KannAendern());
    EXPECT_FALSE(r.KannNeu());
    EXPECT_TRUE(r.KannDrucken());
}

TEST_F(InterneAURevisionTest, VerworfeneNeueRevisionHinterlaesstKeineZeile)
{
    InterneAURevision r(datenbank);
    r.Neu(Heute);
    beantworten(r, 1, true);

    // For a new audit the question is whether to throw everything away, so "Nein" means stay and
    // the draft lives on.
    presenter.answer(ui::Button::Nein);
    EXPECT_FALSE(r.SchliessenErlaubt());
    EXPECT_TRUE(r.EntwurfAktiv());
    EXPECT_EQ(gezeigt(), QStringList{TextVerwerfen});
    EXPECT_EQ(presenter.messages().last().icon, ui::Icon::Warning);

    presenter.answer(ui::Button::Ja);
    EXPECT_TRUE(r.SchliessenErlaubt());
    // Permission to close and closing are two calls here. The test looks for the end of the draft
    // after this one.
    r.Schliessen();
    EXPECT_FALSE(r.EntwurfAktiv());
    EXPECT_FALSE(r.Revision());
    EXPECT_EQ(anzahl(QStringLiteral("AURevision")), 0);
    EXPECT_EQ(anzahl(QStringLiteral("AURevisionAntworten")), 0);
}

// Walks a "nein" from incomplete to complete and back to "ja", checking the locks at each step.
TEST_F(InterneAURevisionTest, NeinVerlangtDatumUndMassnahmeBevorEsWeitergeht)
{
    InterneAURevision r(datenbank);
    r.Neu(Heute);
    beantworten(r, 1, true);
    EXPECT_FALSE(r.AntwortfelderAktiv());
    beantworten(r, 2, false);
    EXPECT_TRUE(r.AntwortfelderAktiv());
    EXPECT_FALSE(r.AntwortVollstaendig());
    // The first call reports that the state switched to incomplete and uses the report up. Later
    // calls stay false until the state switches again, as it does once date and measure are both
    // there.
    EXPECT_TRUE(r.VollstaendigkeitGeaendert());
    EXPECT_FALSE(r.VollstaendigkeitGeaendert()) << "reports a change once";
    // An incomplete "nein" locks moving in both directions, saving, closing and the table view, so
    // the user can't leave it behind.
    for (bool kann : {r.KannVorwaerts(), r.KannZurueck(), r.KannSpeichern(), r.KannAbschliessen(), r.KannTabelle()})
        EXPECT_FALSE(kann);

    db::Table& a = r.Antworten();
    // Today itself is accepted as a re-check date. The date alone is not enough, though.
    a.FieldByName(NachpruefungDatum).SetAsDate(Heute);
    EXPECT_FALSE(r.AntwortVollstaendig()) << "the measure is still missing";
    a.FieldByName(PruefpunktMassnahme).SetAsString(QStringLiteral("  "));
    EXPECT_FALSE(r.AntwortVollstaendig()) << "blanks are no measure";
    a.FieldByName(PruefpunktMassnahme).SetAsString(QStringLiteral("Prüfer nachschulen"));
    EXPECT_TRUE(r.AntwortVollstaendig());
    EXPECT_TRUE(r.VollstaendigkeitGeaendert());
    for (bool kann : {r.KannVorwaerts(), r.KannZurueck(), r.KannSpeichern(), r.KannAbschliessen(), r.KannTabelle()})
        EXPECT_TRUE(kann);

    // From "nein" to "ja": the date and the measure go.
    a.FieldByName(PruefpunktErfuellt).SetAsBoolean(true);
    EXPECT_TRUE(a.FieldByName(NachpruefungDatum).IsNull());
    EXPECT_TRUE(a.FieldByName(PruefpunktMassnahme).IsNull());
    EXPECT_FALSE(r.AntwortfelderAktiv());
}

// Tries to close three times with one more obstacle removed each time: an unanswered question, a
// "nein" with a past date, and then the final question to the user.
TEST_F(InterneAURevisionTest, AbschliessenVerlangtVollstaendigeAntwortenUndPausiertBeiNein)
{
    InterneAURevision r(datenbank);
    r.Neu(Heute);
    const int letzte = r.Antworten().RecordCount();
    // Stops one short on purpose, so that the last question is the single one without an answer.
    for (int nr = 1; nr < letzte; ++nr)
        beantworten(r, nr, true);

    presenter.answer(ui::Button::Ok);
    r.RevisionAbschliessen(Heute);
    EXPECT_EQ(gezeigt(), QStringList{TextUnbeantwortet});
    EXPECT_TRUE(r.EntwurfAktiv()) << "stays open and editable";

    // Discards texts read or shown so far, so that the next comparison sees just the message of
    // the coming call.
    gezeigt();
    // Yesterday is the nearest date that fails. The measure is filled in, so the date must be the
    // reason for the refusal.
    beantworten(r, letzte, false, Heute.addDays(-1), QStringLiteral("Sonderabgänge nachtragen"));
    presenter.answer(ui::Button::Ok);
    r.RevisionAbschliessen(Heute);
    EXPECT_EQ(gezeigt(), QStringList{TextNeinUnvollstaendig}) << "a re-check date before today";
    EXPECT_EQ(anzahl(QStringLiteral("AURevision")), 0);

    // No to the question pauses the audit: stored, still open.
    gezeigt();
    beantworten(r, letzte, false, Heute, QStringLiteral("Sonderabgänge nachtragen"));
    presenter.answer(ui::Button::Nein);
    r.RevisionAbschliessen(Heute);
    EXPECT_EQ(gezeigt(), QStringList{TextAbschliessen});
    EXPECT_FALSE(r.EntwurfAktiv());
    EXPECT_EQ(zeilen(QStringLiteral("SELECT Abgeschlossen FROM AURevision")), (QList<QVariantList>{{false}}));
    // Pausing writes a row for each question, the same as an ordinary save.
    EXPECT_EQ(anzahl(QStringLiteral("AURevisionAntworten")), letzte);
    EXPECT_TRUE(r.KannAendern());
    EXPECT_TRUE(r.KannAbschliessen());

    // Closed later, straight from the paused state, by another screen instance.
    InterneAURevision spaeter(datenbank);
    presenter.answer(ui::Button::Ja);
    spaeter.RevisionAbschliessen(Heute);
    EXPECT_EQ(zeilen(QStringLiteral("SELECT Abgeschlossen FROM AURevision")), (QList<QVariantList>{{true}}));
    EXPECT_TRUE(spaeter.KannNeu());
    EXPECT_FALSE(spaeter.KannAendern());
    EXPECT_FALSE(spaeter.KannAbschliessen());

    // Its deviation is open: no new audit until it is fixed.
    gezeigt();
    presenter.answer(ui::Button::Ok);
    spaeter.Neu(Heute.addDays(1));
    // The date in this text is the day of the stored audit, so it depends on Heute being 15 June
    // 2024. Moving that day in the fixture means changing the text.
    EXPECT_EQ(gezeigt(), QStringList{QStringLiteral("Sie haben aus der letzten Revision vom\r\n15.06.2024 noch nicht alle "
                                                    "erkannten\r\nAbweichungen behoben.\r\n\r\nBeheben Sie zuerst "
                                                    "diese Abweichungen bevor\r\nSie eine neue Revision durchführen.")});
    EXPECT_FALSE(spaeter.EntwurfAktiv());
    // Marks the deviations as fixed behind the object's back. The same instance then permits a new
    // audit, which shows that Neu() looks at the stored rows again.
    ausfuehren(QStringLiteral("UPDATE AURevisionAntworten SET MangelBehoben = 1"));
    spaeter.Neu(Heute.addDays(1));
    EXPECT_TRUE(spaeter.NeueRevision());
}

TEST_F(InterneAURevisionTest, FortgesetzteRevisionFragtBeimSchliessen)
{
    const int id = pausierteRevision();
    InterneAURevision r(datenbank);
    // A fresh instance opens the paused audit by itself and stands on the first answer, which was
    // stored as "Ja".
    ASSERT_EQ(r.Revision()->id, id);
    EXPECT_EQ(r.Antworten().FieldByName(PruefpunktErfuellt).AsBoolean(), true);

    struct Fall
    {
        ui::Button antwort;
        bool schliesst;
        QVariant gespeichert;
    };
    // Abbrechen keeps the screen with the draft; Nein drops it; Ja writes it.
    for (const Fall& fall : {Fall{ui::Button::Abbrechen, false, QVariant()}, Fall{ui::Button::Nein, true, QVariant()},
                             Fall{ui::Button::Ja, true, true}}) {
        // The passes depend on their order. Abbrechen leaves the draft alive, so the second pass
        // goes on with it. Nein drops it, so the third pass has to begin a new one before there is
        // something to write.
        if (!r.EntwurfAktiv()) {
            r.Aendern();
            beantworten(r, 2, true);
        }
        presenter.answer(fall.antwort);
        gezeigt();
        EXPECT_EQ(r.SchliessenErlaubt(), fall.schliesst);
        EXPECT_EQ(gezeigt(), QStringList{TextSpeichern});
        EXPECT_EQ(r.EntwurfAktiv(), !fall.schliesst);
        // Point 2 stays null in the database after Abbrechen and after Nein, and becomes true with
        // Ja.
        EXPECT_EQ(gespeichert(id)[1][1], fall.gespeichert);
    }
}

TEST_F(InterneAURevisionTest, ZweiArbeitsplaetzeUeberschreibenEinanderKeineAntworten)
{
    const int id = pausierteRevision();
    // Stands for a second workstation on the same data folder. It is declared before the audit
    // that uses it, so it is destroyed after it.
    db::Database zweiteVerbindung;
    zweiteVerbindung.Open(ordner.datenPath());
    InterneAURevision hier(datenbank);
    InterneAURevision dort(zweiteVerbindung);
    // Both drafts start before either one is saved, so each is unaware of the other's answer.
    hier.Aendern();
    dort.Aendern();
    beantworten(hier, 2, true);
    beantworten(dort, 3, false, Heute, QStringLiteral("Prüfplatz räumen"));
    hier.Speichern();
    // This draft still has point 2 unanswered. Writing back its full set of answers would replace
    // the "ja" saved a moment ago with null, so unchanged answers have to be left alone.
    dort.Speichern();

    const QList<QVariantList> antworten = gespeichert(id);
    EXPECT_EQ(antworten[1][1], QVariant(true));
    EXPECT_EQ(antworten[2][1], QVariant(false));
    EXPECT_EQ(antworten[2][3], QVariant(QStringLiteral("Prüfplatz räumen")));
}

TEST_F(InterneAURevisionTest, FehlgeschlagenesSchreibenBehaeltDenEntwurf)
{
    InterneAURevision r(datenbank);
    r.Neu(Heute);
    beantworten(r, 1, false, Heute, QStringLiteral("Gerät warten"));
    // Makes inserts into the answers fail and leaves AURevision writable. A count of 0 there then
    // shows that both tables are written together or not at all.
    Stoerung(datenbank, QStringLiteral("AURevisionAntworten"), QStringLiteral("INSERT"));
    EXPECT_THROW(r.Speichern(), db::Error);
    EXPECT_EQ(anzahl(QStringLiteral("AURevision")), 0) << "nothing half written";
    EXPECT_TRUE(r.NeueRevision());
    // Back to the first point, to see that the text typed before the failure is still in the
    // draft.
    r.Antworten().First();
    EXPECT_EQ(r.Antworten().FieldByName(PruefpunktMassnahme).AsString(), QStringLiteral("Gerät warten"));

    StoerungBeheben(datenbank);
    // The same draft is saved again without new input once the fault is gone.
    r.Speichern();
    EXPECT_EQ(anzahl(QStringLiteral("AURevision")), 1);
    EXPECT_EQ(gespeichert(r.Revision()->id)[0][3], QVariant(QStringLiteral("Gerät warten")));
}

// A plain TEST, so no fixture database, folder or presenter is set up for it here.
TEST(ZweiterSchreiber, SpeichertEinenDatensatz)
{
    ZweiterSchreiberAusfuehren();
}

// An answer may stay open on the screen for a long time, so the draft must not hold a lock on the
// database that keeps others from writing.
TEST_F(InterneAURevisionTest, WaehrendBeantwortetWirdSpeichertEinZweiterProzessOhneZuWarten)
{
    pausierteRevision();
    InterneAURevision r(datenbank);
    r.Aendern();
    beantworten(r, 2, false, Heute, QStringLiteral("Schulung buchen")); // the answer stays in edit

    ZweiterSchreiberPruefen(ordner.datenPath());

    // The other writer's record must not end the edit that is still open here.
    EXPECT_EQ(r.Antworten().State(), db::DataSetState::Edit);
    r.Speichern();
    EXPECT_EQ(anzahl(QStringLiteral("AUPruefung")), 1);
    // Counts just the "nein" answers. Unanswered points are null, and null = 0 is not true in SQL,
    // so they drop out and one row remains.
    EXPECT_EQ(zeilen(QStringLiteral("SELECT COUNT(*) FROM AURevisionAntworten WHERE \"PruefpunktErfüllt\" = 0"))[0][0], 1);
}

} // namespace
