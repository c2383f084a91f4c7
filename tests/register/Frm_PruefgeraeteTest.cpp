/*
 * Checks the screen for test devices: their documents, their maintenance and calibration dates,
 * and what remains after saving or leaving without saving. A document exists in three places, the
 * list on the screen, the table dokumente and a copy in the document folder, and the tests compare
 * these at each stage. A new device gets its row at once, while the removal of a document waits
 * for a successful save. Dialogs and messages are answered through handlers queued before the
 * click that opens them.
 */
#include "RegisterTestUmgebung.h"

#include "register/Frm_Pruefgeraete.h"
#include "register/core/Dokumente.h"
#include "register/core/Pruefgeraete.h"

#include "platform/ui/DbCheckBox.h"
#include "platform/ui/DbDateEdit.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DbLookupComboBox.h"
#include "platform/ui/DbSpinEdit.h"

#include <QFileDialog>
#include <QPushButton>

namespace {

class PruefgeraeteTest : public RegisterTest
{
protected:
    TFo_Pruefgeraete* maske() const { return qobject_cast<TFo_Pruefgeraete*>(fenster->AktuelleMaske.data()); }

    // "Hinzufügen" with the file chosen in the open dialog.
    void dokumentHinzufuegen(const QString& datei)
    {
        // The handler is queued before But_Add is clicked, because the file dialog runs during
        // that click. It keeps its own copy of the file name.
        presenter.onDialog([datei](QDialog& dialog) {
            auto& auswahl = dynamic_cast<QFileDialog&>(dialog);
            EXPECT_EQ(auswahl.windowTitle(), QStringLiteral("Dokument hinzufügen"));
            auswahl.selectFile(datei);
            dialog.done(QDialog::Accepted);
        });
        QTest::mouseClick(maske()->But_Add, Qt::LeftButton);
    }

    // Reads the first column of the grid from top to bottom, so the order shown on the screen is
    // compared as well.
    QStringList gelisteteDokumente() const
    {
        QStringList namen;
        const auto& modell = maske()->TV_dxDBGrid2->gridModel();
        for (int zeile = 0; zeile < modell.rowCount(); ++zeile)
            namen << modell.index(zeile, 0).data().toString();
        return namen;
    }
};

TEST_F(PruefgeraeteTest, DokumenteBleibenBisZumGelungenenSpeichern)
{
    klicken("Geraete");
    ASSERT_NE(maske(), nullptr);
    EXPECT_EQ(sichtbareToolbar(), QStringLiteral("Bar_Fo_Pruefgeraete"));
    EXPECT_EQ(fenster->Statuszeile(), QStringLiteral("Prüfgeräte und Ausrüstung mit Wartungs- und Eichterminen"));
    EXPECT_FALSE(maske()->But_Add->isEnabled()) << "documents are added while editing only";

    klicken("But_Neu");
    ASSERT_TRUE(maske()->Bearbeitet());
    EXPECT_EQ(QApplication::focusWidget(), maske()->Combo_Art);
    // The id is available before the first save because the row is created at once. The documents
    // added below are looked up by it.
    const int geraet = maske()->T_Geraete.FieldByName(QStringLiteral("ID")).AsInteger();
    EXPECT_EQ(wert(QStringLiteral("SELECT COUNT(*) FROM Geraete WHERE ID = %1").arg(geraet)), QVariant(1))
        << "a new device is stored at once";
    eintippen(maske()->DBEdit1, QStringLiteral("Gasanalyse 5"));
    // The kind of exhaust analyser: maintenance every 6, calibration every 12 months.
    maske()->Combo_Art->setFocus();
    const int otto = maske()->Combo_Art->findText(QStringLiteral("Abgasmessgerät für Ottomotoren"));
    ASSERT_GE(otto, 0);
    // Goes down the list key by key as a user would, so that the kind's intervals are filled in.
    // If nothing is chosen yet the index is -1 and the loop presses once more, since the first key
    // press only reaches entry 0.
    for (int i = maske()->Combo_Art->currentIndex(); i < otto; ++i)
        QTest::keyClick(maske()->Combo_Art, Qt::Key_Down);
    EXPECT_EQ(maske()->DBSpinEdit1->text(), QStringLiteral("6"));
    EXPECT_EQ(maske()->DBSpinEdit2->text(), QStringLiteral("12"));

    // The two dots in the name are deliberate input. The list shows the part before the first dot,
    // "Handbuch", while the stored copy takes its ending from the part after the last dot, "pdf".
    const QString handbuch = quelldatei(QStringLiteral("Handbuch.Ausgabe 2024.pdf"));
    const QString eichschein = quelldatei(QStringLiteral("Eichschein.txt"));
    dokumentHinzufuegen(handbuch);
    dokumentHinzufuegen(eichschein);
    EXPECT_EQ(gelisteteDokumente(), (QStringList{"Handbuch", "Eichschein"}));
    // The ids come back in the order the documents were added, so ids[0] is the manual and ids[1]
    // the calibration certificate.
    const QList<int> ids = DokumenteDesGeraets(dm->AUDaten, geraet);
    ASSERT_EQ(ids.size(), 2);
    // The copy is named after the id and not after the source file: a document with id 7 would be
    // stored as "Dokument-7.pdf". Equal source names therefore do not collide.
    const QString handbuchDatei = QStringLiteral("Dokument-%1.pdf").arg(ids[0]);
    const QString eichscheinDatei = QStringLiteral("Dokument-%1.txt").arg(ids[1]);
    EXPECT_EQ(dokumentdateien(), (QStringList{handbuchDatei, eichscheinDatei}));

    presenter.answer([](const ui::Message& m) {
        EXPECT_EQ(m.icon, ui::Icon::Information);
        EXPECT_TRUE(m.text.startsWith(QStringLiteral("Wenn Sie neue oder erneuerte Messgeräte verwenden")));
        return ui::Button::Ok;
    });
    klicken("But_Speichern");
    EXPECT_FALSE(maske()->Bearbeitet());
    EXPECT_EQ(wert(QStringLiteral("SELECT Bezeichnung FROM Geraete WHERE ID = %1").arg(geraet)),
              QVariant(QStringLiteral("Gasanalyse 5")));

    // The first document goes: out of the list at once, out of the folder only when saved.
    klicken("But_Aendern");
    // Deleting works on the current row, so the first document has to be made current before the
    // button is clicked.
    maske()->TV_dxDBGrid2->setCurrentIndex(maske()->TV_dxDBGrid2->gridModel().index(0, 0));
    presenter.answer([](const ui::Message& m) {
        EXPECT_EQ(m.text, PruefgeraeteTexte::DokumentLoeschen);
        return ui::Button::Ja;
    });
    QTest::mouseClick(maske()->But_Delete, Qt::LeftButton);
    EXPECT_EQ(gelisteteDokumente(), QStringList{QStringLiteral("Eichschein")});
    // Both copies are still there. Until the save succeeds the removal can be undone, which would
    // not be possible if the file were already gone.
    EXPECT_EQ(dokumentdateien(), (QStringList{handbuchDatei, eichscheinDatei}));

    // A refused save (maintenance without interval) deletes nothing.
    eintippen(maske()->DBSpinEdit1, QStringLiteral("0"));
    presenter.answer([](const ui::Message& m) {
        EXPECT_EQ(m.text, PruefgeraeteTexte::IntervallFehlt);
        EXPECT_EQ(m.icon, ui::Icon::Warning);
        return ui::Button::Ok;
    });
    klicken("But_Speichern");
    EXPECT_TRUE(maske()->Bearbeitet());
    EXPECT_EQ(dokumentdateien(), (QStringList{handbuchDatei, eichscheinDatei}));
    // The table still holds the document that has left the list, so the refused save has changed
    // neither the folder nor the rows.
    EXPECT_EQ(wert(QStringLiteral("SELECT COUNT(*) FROM dokumente")).toInt(), 5) << "three of the fixture and both";

    // With an interval above 0 the save is accepted, and now the pending removal is carried out in
    // the folder and in the table.
    eintippen(maske()->DBSpinEdit1, QStringLiteral("3"));
    klicken("But_Speichern");
    EXPECT_FALSE(maske()->Bearbeitet());
    EXPECT_EQ(dokumentdateien(), QStringList{eichscheinDatei});
    EXPECT_EQ(DokumenteDesGeraets(dm->AUDaten, geraet), QList<int>{ids[1]});
    EXPECT_EQ(wert(QStringLiteral("SELECT COUNT(*) FROM dokumente WHERE ID = %1").arg(ids[0])), QVariant(0));
    EXPECT_EQ(wert(QStringLiteral("SELECT WartungIntervall FROM Geraete WHERE ID = %1").arg(geraet)), QVariant(3));

    // "Anzeigen" hands the stored copy to the desktop. A copy that is there but that nothing can show is
    // reported as such, with the reason; a copy that is gone gives the not-found warning.
    const QString kopie = programm.filePath(QStringLiteral("Dokumente/") + eichscheinDatei);
    EXPECT_TRUE(maske()->But_Anzeigen->isEnabled());
    QTest::mouseClick(maske()->But_Anzeigen, Qt::LeftButton);
    EXPECT_EQ(presenter.openedFiles(), QStringList{kopie});
    const QString grund = QStringLiteral("Auf diesem Rechner ist kein Programm eingerichtet, das Dateien dieser Art anzeigt.");
    // Makes the presenter turn down the opening with this reason. The copy itself still exists, so
    // the message has to say that it is present but cannot be shown.
    presenter.refuseOpening(grund);
    presenter.answer([&](const ui::Message& m) {
        EXPECT_EQ(m.text, QStringLiteral("Das Dokument\r\n%1\r\nist vorhanden, kann aber nicht angezeigt werden.\r\n\r\n%2")
                              .arg(QDir::toNativeSeparators(kopie), grund));
        EXPECT_EQ(m.icon, ui::Icon::Warning);
        return ui::Button::Ok;
    });
    QTest::mouseClick(maske()->But_Anzeigen, Qt::LeftButton);
    // Now the copy is really gone, which must lead to the other warning.
    QFile::remove(kopie);
    presenter.answer([](const ui::Message& m) {
        EXPECT_TRUE(m.text.startsWith(QStringLiteral("Das gewählte Dokument konnte nicht gefunden werden.")));
        return ui::Button::Ok;
    });
    // The Return key in the document grid takes the same path as the button Anzeigen.
    QTest::keyClick(maske()->TV_dxDBGrid2, Qt::Key_Return);
    // Two entries for three attempts: the first opening and the refused one are recorded, while
    // the missing file is noticed before anything is handed over.
    EXPECT_EQ(presenter.openedFiles(), (QStringList{kopie, kopie}));
}

TEST_F(PruefgeraeteTest, NeuUndSchliessenOhneSpeichernLaesstKeinGeraetZurueck)
{
    klicken("Geraete");
    klicken("But_Neu");
    // Adds a document to the unsaved device, so that closing has a device row, a document row and
    // a copied file to clear away.
    dokumentHinzufuegen(quelldatei(QStringLiteral("Angebot.pdf")));
    presenter.answer([](const ui::Message& m) {
        EXPECT_EQ(m.text, PruefgeraeteTexte::EingabenSpeichern);
        return ui::Button::Nein;
    });
    klicken("But_Schliessen");
    EXPECT_EQ(fenster->AktuelleMaske, nullptr);
    // The new device had its row from the start, so answering No has to delete it again. The
    // counts return to the three devices and three documents of the fixture.
    EXPECT_EQ(wert(QStringLiteral("SELECT COUNT(*) FROM Geraete")), QVariant(3));
    EXPECT_EQ(wert(QStringLiteral("SELECT COUNT(*) FROM dokumente")), QVariant(3));
    // The folder ends up empty because the fixture's documents are rows without a file in it.
    EXPECT_EQ(dokumentdateien(), QStringList());
}

TEST_F(PruefgeraeteTest, FristenSindNachIhremStandGefaerbt)
{
    klicken("Geraete");
    // In name order: AMG 4000, Drehzahl Multi, Opazimeter D2 (see RegisterDaten.h), on 10.03.2026.
    const struct
    {
        // Each case names a device with the expected colours of its maintenance and calibration
        // dates. The order must be that of the screen, because the loop steps forward one record
        // at a time.
        const char* geraet;
        const char* wartung;
        const char* eichung;
    } faelle[] = {
        {"AMG 4000", "#00ff00", "#ffff00"},       // calibration due by the end of March
        {"Drehzahl Multi", "#00ff00", "#808080"}, // no calibration
        {"Opazimeter D2", "#ff0000", "#00ff00"},  // maintenance overdue since February
    };
    for (const auto& f : faelle) {
        EXPECT_EQ(maske()->DBEdit1->text(), QLatin1String(f.geraet));
        EXPECT_EQ(farbeVon(maske()->DBEdit7), QLatin1String(f.wartung)) << f.geraet;
        EXPECT_EQ(farbeVon(maske()->DBEdit11), QLatin1String(f.eichung)) << f.geraet;
        // After the third device this click has nowhere to go, so the screen stays on the last
        // record. That is why two steps back are enough to return to AMG 4000.
        klicken("But_Vorwaerts");
    }

    // A planned calibration that is confirmed is no longer due shortly; unticking calibration disables its
    // inputs.
    klicken("But_Zurueck");
    klicken("But_Zurueck");
    klicken("But_Aendern");
    EXPECT_TRUE(maske()->CheckEichungBestaetigt->isEnabled()) << "a planned date is set";
    // Confirming turns the calibration date from yellow to lime. This differs from the staff
    // screen, where a confirmed training turns grey.
    klickenAuf(maske()->CheckEichungBestaetigt);
    EXPECT_EQ(farbeVon(maske()->DBEdit11), QStringLiteral("#00ff00"));
    eintippen(maske()->DBDateEdit4, QString());
    // Without a planned date there is nothing to confirm, so emptying the field both clears the
    // tick and locks the box.
    EXPECT_FALSE(maske()->CheckEichungBestaetigt->isChecked());
    EXPECT_FALSE(maske()->CheckEichungBestaetigt->isEnabled());
    klickenAuf(maske()->CheckEichung);
    EXPECT_FALSE(maske()->DBSpinEdit2->isEnabled());
    EXPECT_FALSE(maske()->DBDateEdit3->isEnabled());
    klicken("But_Speichern");
    // Device 1 is AMG 4000, the record just edited. Switching calibration off must also empty its
    // next date in the table, not just lock the inputs.
    EXPECT_TRUE(wert(QStringLiteral("SELECT EichungNaechsteDatum FROM Geraete WHERE ID = 1")).isNull());
}

} // namespace
