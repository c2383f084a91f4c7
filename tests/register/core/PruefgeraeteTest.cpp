/*
 * Tests the device form together with the documents attached to a device, which exist both as rows
 * in dokumente and as files named after the row's ID. A new device is stored at once and then
 * edited, so discarding has to undo rows and files and not just field values. Removed documents
 * are noted first and can come back, while added ones are there immediately. The other tests cover
 * the rules between fields, the checks on saving and the deletion of a device. Replies to
 * questions are queued on the presenter before the call that asks.
 */
#include "register/core/Dokumente.h"
#include "register/core/Pruefgeraete.h"

#include "RegisterFixture.h"

#include "platform/ui/TestPresenter.h"

// Opens the form on the fixture's database and document folder. The helpers reach into geraete, so
// oeffnen() has to come first.
class PruefgeraeteTest : public RegisterFixture
{
protected:
    void oeffnen()
    {
        geraete = std::make_unique<Pruefgeraete>(datenbank, dokumentenOrdner());
        geraete->Oeffnen();
    }
    db::Table& T() { return geraete->T_Geraete; }
    db::Field& feld(const QString& name) { return T().FieldByName(name); }
    int anzahl(const QString& tabelle) { return wert(QStringLiteral("SELECT COUNT(*) FROM ") + tabelle).toInt(); }

    std::unique_ptr<Pruefgeraete> geraete;
    ui::TestPresenter presenter;
};

TEST_F(PruefgeraeteTest, NeuesGeraetIstSofortGespeichertUndVerwerfenLaesstNichtsZurueck)
{
    oeffnen();
    geraete->Neu();
    // The state is Edit and not Insert because the row already exists. Its ID is needed for the
    // ID_Geraet of documents added before the first save.
    EXPECT_EQ(T().State(), db::DataSetState::Edit);
    EXPECT_EQ(anzahl(QStringLiteral("Geraete")), 1);
    EXPECT_TRUE(feld("Wartung").AsBoolean());
    EXPECT_TRUE(feld("Eichung").AsBoolean());
    EXPECT_TRUE(feld("au_geraet").AsBoolean());
    // Compares the raw value, since reading it as a number might not tell a stored 0 from null.
    EXPECT_EQ(feld("WartungIntervall").Value(), QVariant(0));
    EXPECT_EQ(feld("id_art").Value(), QVariant(0));

    EXPECT_TRUE(geraete->DokumentHinzufuegen(quelldatei(QStringLiteral("Handbuch.pdf"))));
    EXPECT_TRUE(geraete->DokumentHinzufuegen(quelldatei(QStringLiteral("Schein.txt"))));
    presenter.answer(ui::Button::Ja);
    EXPECT_TRUE(geraete->DokumentLoeschen());
    // The confirmed deletion has removed no file yet. Both must still be there, because the user
    // may discard the changes.
    EXPECT_EQ(dokumentdateien().size(), 2);

    // "Nein" to saving lets the form close and undoes the session: the device row, both document
    // rows and both files go, including the document that was marked for deletion.
    presenter.answer(ui::Button::Nein);
    EXPECT_TRUE(geraete->SchliessenErlaubt());
    EXPECT_EQ(presenter.messages().last().text, PruefgeraeteTexte::EingabenSpeichern);
    EXPECT_EQ(anzahl(QStringLiteral("Geraete")), 0);
    EXPECT_EQ(anzahl(QStringLiteral("dokumente")), 0);
    EXPECT_EQ(dokumentdateien(), QStringList());
}

TEST_F(PruefgeraeteTest, VerwerfenGibtVorgemerkteZurueckUndEntferntHinzugefuegte)
{
    const int geraet = einfuegen(QStringLiteral("Geraete"), {{"Bezeichnung", "Tester"}, {"Wartung", true}, {"WartungIntervall", 6}});
    const int alt = einfuegen(QStringLiteral("dokumente"), {{"ID_Geraet", geraet}, {"Dokument", "Alt"}});
    // The file has to carry the ID of its row, as that is the link between the two.
    programm.writeFile(QStringLiteral("Dokumente/Dokument-%1.pdf").arg(alt), "x");
    oeffnen();

    geraete->Aendern();
    presenter.answer(ui::Button::Nein);
    EXPECT_FALSE(geraete->DokumentLoeschen()) << "answered No";
    presenter.answer(ui::Button::Ja);
    EXPECT_TRUE(geraete->DokumentLoeschen());
    // The marked document no longer counts as present, although its row and file are kept.
    EXPECT_FALSE(geraete->DokumenteVorhanden());
    EXPECT_TRUE(geraete->DokumentHinzufuegen(quelldatei(QStringLiteral("Neu.pdf"))));
    presenter.answer(ui::Button::Abbrechen);
    EXPECT_FALSE(geraete->SchliessenErlaubt());
    // Abbrechen changes nothing, so the mark is still set when Verwerfen() runs.
    EXPECT_EQ(geraete->vorgemerkt(), QList<int>{alt});
    geraete->Verwerfen();

    EXPECT_EQ(T().State(), db::DataSetState::Browse);
    // The two kinds of change are undone in opposite ways: the marked document returns to the
    // list, and the added one loses its row and its file.
    EXPECT_EQ(DokumenteDesGeraets(datenbank, geraet), QList<int>{alt});
    EXPECT_EQ(dokumentdateien(), QStringList{QStringLiteral("Dokument-%1.pdf").arg(alt)});
    EXPECT_EQ(geraete->T_dokumente.FieldByName(QStringLiteral("Dokument")).AsString(), QStringLiteral("Alt"));
}

TEST_F(PruefgeraeteTest, KopierfehlerNimmtDieZeileZurueck)
{
    const int geraet = einfuegen(QStringLiteral("Geraete"), {{"Bezeichnung", "Tester"}});
    oeffnen();
    geraete->Aendern();
    // The next document's ID is taken by a stray file: the copy must not overwrite it.
    const int naechste = wert(QStringLiteral("SELECT IFNULL(MAX(seq), 0) + 1 FROM sqlite_sequence WHERE name = 'dokumente'")).toInt();
    programm.writeFile(QStringLiteral("Dokumente/Dokument-%1.pdf").arg(naechste), "fremd");

    presenter.answer(ui::Button::Ok);
    // The row has to exist before the copy, since the file name needs its ID. When the copy fails,
    // the row must be taken out again.
    EXPECT_FALSE(geraete->DokumentHinzufuegen(quelldatei(QStringLiteral("Neu.pdf"))));
    EXPECT_EQ(presenter.messages().last().icon, ui::Icon::Error);
    EXPECT_EQ(anzahl(QStringLiteral("dokumente")), 0);
    EXPECT_FALSE(geraete->DokumenteVorhanden());
    EXPECT_TRUE(geraete->hinzugefuegt().isEmpty());
    QFile fremd(dokumentenOrdner() + QStringLiteral("/Dokument-%1.pdf").arg(naechste));
    ASSERT_TRUE(fremd.open(QIODevice::ReadOnly));
    EXPECT_EQ(fremd.readAll(), "fremd");

    // The next try takes a new ID and succeeds.
    EXPECT_TRUE(geraete->DokumentHinzufuegen(quelldatei(QStringLiteral("Neu.pdf"))));
    // The failed try has used up its ID, so a first ID of 1 makes this one 2. Were the counter set
    // back as well, the retry would meet the same stray file again.
    EXPECT_EQ(DokumenteDesGeraets(datenbank, geraet), QList<int>{naechste + 1});
}

TEST_F(PruefgeraeteTest, NeuesLetztesDatumRechnetDieFristUndLeertNurDiesenPlan)
{
    oeffnen();
    geraete->Neu();
    // Both cycles get a confirmed plan before the last date is set, so the test can tell which of
    // them the change clears.
    feld("WartungIntervall").SetAsInteger(12);
    feld("WartungGeplantDatum").SetAsDate(d(1, 9, 2024));
    feld("WartungGeplantBestaetigt").SetAsBoolean(true);
    feld("EichungIntervall").SetAsInteger(24);
    feld("EichungGeplantDatum").SetAsDate(d(1, 10, 2024));
    feld("EichungGeplantBestaetigt").SetAsBoolean(true);

    // Calculates from the interval already entered: 31 January 2024 plus 12 months is 31 January
    // 2025. The maintenance plan is taken as carried out and cleared.
    feld("WartungLetzteDatum").SetAsDate(d(31, 1, 2024));
    EXPECT_EQ(feld("WartungNaechsteDatum").AsDate(), d(31, 1, 2025));
    EXPECT_TRUE(feld("WartungGeplantDatum").IsNull());
    EXPECT_FALSE(feld("WartungGeplantBestaetigt").AsBoolean());
    EXPECT_EQ(feld("EichungGeplantDatum").AsDate(), d(1, 10, 2024));
    EXPECT_TRUE(feld("EichungGeplantBestaetigt").AsBoolean());

    // A changed interval recalculates from the same last date. 13 months end on 28 February 2025,
    // and 0 months give back 31 January 2024.
    feld("WartungIntervall").SetAsInteger(13);
    EXPECT_EQ(feld("WartungNaechsteDatum").AsDate(), d(28, 2, 2025));
    feld("WartungIntervall").SetAsInteger(0);
    EXPECT_EQ(feld("WartungNaechsteDatum").AsDate(), d(31, 1, 2024));
    // Without a last date no deadline remains, whatever the interval.
    feld("WartungLetzteDatum").Clear();
    EXPECT_TRUE(feld("WartungNaechsteDatum").IsNull());

    // Clearing a planned date clears its confirmation; unticking maintenance clears its confirmation.
    feld("EichungGeplantDatum").Clear();
    EXPECT_FALSE(feld("EichungGeplantBestaetigt").AsBoolean());
    feld("WartungGeplantDatum").SetAsDate(d(1, 9, 2024));
    feld("WartungGeplantBestaetigt").SetAsBoolean(true);
    feld("Wartung").SetAsBoolean(false);
    EXPECT_FALSE(feld("WartungGeplantBestaetigt").AsBoolean());
}

TEST_F(PruefgeraeteTest, ArtSetztZyklenUndSpeichernLeertDenAbgewaehlten)
{
    oeffnen();
    geraete->Neu();
    // Gives calibration some values, so that there is something to empty when the cycle is dropped
    // on saving.
    feld("EichungIntervall").SetAsInteger(12);
    feld("EichungLetzteDatum").SetAsDate(d(15, 3, 2024));
    // Switched off beforehand, so that the true value checked below must come from the choice of
    // id_art.
    feld("au_geraet").SetAsBoolean(false);

    feld("id_art").SetAsInteger(3); // maintenance every 12 months, no calibration
    EXPECT_TRUE(feld("au_geraet").AsBoolean());
    EXPECT_TRUE(feld("Wartung").AsBoolean());
    EXPECT_EQ(feld("WartungIntervall").AsInteger(), 12);
    EXPECT_FALSE(feld("Eichung").AsBoolean());
    EXPECT_EQ(feld("EichungIntervall").AsInteger(), 12) << "an unused cycle keeps its interval until saved";
    EXPECT_FALSE(geraete->ZyklusFreigegeben(Eichungszyklus));
    // Confirming needs a planned date, which is passed in as an argument. The same cycle without
    // one stays locked.
    EXPECT_TRUE(geraete->BestaetigungFreigegeben(Wartungszyklus, d(1, 1, 2025)));
    EXPECT_FALSE(geraete->BestaetigungFreigegeben(Wartungszyklus, QDate()));

    feld("WartungGeplantDatum").SetAsDate(d(1, 1, 2025));
    EXPECT_TRUE(geraete->Speichern()) << "no calibration, so no note about it";
    // Saving empties interval, last, next and planned date of the unticked cycle, so no old
    // deadline is left behind in the row.
    for (const char* leer : {"EichungIntervall", "EichungLetzteDatum", "EichungNaechsteDatum", "EichungGeplantDatum"})
        EXPECT_TRUE(feld(QLatin1String(leer)).IsNull()) << leer;

    geraete->Aendern();
    feld("id_art").SetAsInteger(6); // not prescribed for the inspection
    EXPECT_FALSE(feld("au_geraet").AsBoolean());
}

TEST_F(PruefgeraeteTest, NurEinNeuesGeraetMitEichungWirdDerEichbehoerdeGemeldet)
{
    oeffnen();
    geraete->Neu();
    presenter.answer(ui::Button::Ok);
    // Neu() ticks both cycles with interval 0, and a ticked cycle with 0 counts as having no
    // interval. The record stays in edit so that the entry can be made.
    EXPECT_FALSE(geraete->Speichern());
    EXPECT_EQ(presenter.messages().last().text, PruefgeraeteTexte::IntervallFehlt);
    EXPECT_EQ(T().State(), db::DataSetState::Edit);
    feld("WartungIntervall").SetAsInteger(6);
    presenter.answer(ui::Button::Ok);
    EXPECT_FALSE(geraete->Speichern()) << "calibration still without interval";
    feld("EichungIntervall").SetAsInteger(12);
    presenter.answer(ui::Button::Ok);
    // Both intervals are present now, so the save succeeds. The message is a note and not a
    // refusal.
    EXPECT_TRUE(geraete->Speichern());
    EXPECT_EQ(presenter.messages().last().icon, ui::Icon::Information);
    EXPECT_TRUE(presenter.messages().last().text.endsWith(QStringLiteral("Dies kann im Internet unter www.eichamt.de erfolgen.")));

    geraete->Aendern();
    EXPECT_TRUE(geraete->Speichern()) << "a changed device is not new: no note";
    // Two refusals and one note make three. The last save must not have added another.
    EXPECT_EQ(presenter.messages().size(), 3);
}

TEST_F(PruefgeraeteTest, LoeschenNimmtDieDokumenteMit)
{
    // Two devices with a document each, so that a deletion reaching too far would be noticed.
    // After opening, the form stands on A.
    const int a = einfuegen(QStringLiteral("Geraete"), {{"Bezeichnung", "A"}});
    const int b = einfuegen(QStringLiteral("Geraete"), {{"Bezeichnung", "B"}});
    const int dokA = einfuegen(QStringLiteral("dokumente"), {{"ID_Geraet", a}, {"Dokument", "A"}});
    const int dokB = einfuegen(QStringLiteral("dokumente"), {{"ID_Geraet", b}, {"Dokument", "B"}});
    for (int id : {dokA, dokB})
        programm.writeFile(QStringLiteral("Dokumente/Dokument-%1.pdf").arg(id), "x");
    oeffnen();
    ASSERT_TRUE(geraete->KannLoeschen());
    presenter.answer(ui::Button::Nein);
    EXPECT_FALSE(geraete->Loeschen());
    // "Nein" must leave both devices in place.
    EXPECT_EQ(wert(QStringLiteral("SELECT COUNT(*) FROM Geraete")), QVariant(2));
    presenter.answer(ui::Button::Ja);
    EXPECT_TRUE(geraete->Loeschen());
    EXPECT_EQ(presenter.messages().last().text, PruefgeraeteTexte::GeraetLoeschen);

    EXPECT_EQ(wert(QStringLiteral("SELECT Bezeichnung FROM Geraete")), QVariant(QStringLiteral("B")));
    // The document row goes along with its device, and so does the file. What belongs to B has to
    // survive.
    EXPECT_EQ(wert(QStringLiteral("SELECT ID FROM dokumente")), QVariant(dokB));
    EXPECT_EQ(dokumentdateien(), QStringList{QStringLiteral("Dokument-%1.pdf").arg(dokB)});
    // After the deletion the form stands on B, and the document table has to follow and show B's
    // document.
    EXPECT_EQ(geraete->T_dokumente.FieldByName(QStringLiteral("ID")).AsInteger(), dokB);
}
