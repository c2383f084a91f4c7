// The printouts of the register through their print dialogs, printed into PDF files.
#include "RegisterTestUmgebung.h"

#include "register/Frm_Drucken_Pruefmittelliste.h"
#include "register/Frm_Drucken_Schulungsplan.h"
#include "platform/ui/Jahresfeld.h"
#include "support/PdfText.h"

#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>

namespace {

class DruckTest : public RegisterTest
{
protected:
    void SetUp() override
    {
        RegisterTest::SetUp();
        // The five parts are joined with hyphens in the printed heading: 08, 1, 23, 4567 and 01
        // become "08-1-23-4567-01", which the list tests look for.
        db::Query(dm->AUDaten, QStringLiteral("UPDATE Firma SET AUNummerBundesland = '08', AUNummerHandwerkskammer = '1', "
                                              "AUNummerKfzInnung = '23', AUNummerBetrieb = '4567', "
                                              "AUNummerKennziffer = '01'"))
            .ExecSQL();
    }

    // Prints from the screen opened by `knopf`: the print dialog is set by `waehlen`, which clicks one of its
    // buttons; the printer writes a PDF file whose text is answered, page by page.
    template <typename Dialog>
    QStringList drucken(const char* knopf, const std::function<void(Dialog&)>& waehlen)
    {
        // Opens the screen whose But_Drucken is clicked further down. It stays open afterwards, so
        // a test that goes on has to close it itself.
        klicken(knopf);
        const QString pdf = programm.filePath(QStringLiteral("Ausdruck.pdf"));
        // Removes the output of an earlier print, so that a print that fails cannot be mistaken
        // for a good one.
        QFile::remove(pdf);
        // The two handlers are used in the order they are queued: first the program's own dialog,
        // then the printer dialog that follows it. Both must be in place before But_Drucken is
        // clicked, because both dialogs open during that click. The cast to a reference throws if
        // a dialog of another kind turns up.
        presenter.onDialog([waehlen](QDialog& dialog) { waehlen(dynamic_cast<Dialog&>(dialog)); });
        presenter.onDialog([pdf](QDialog& dialog) {
            auto& drucker = dynamic_cast<QPrintDialog&>(dialog);
            // With an output file name set, Qt writes a PDF instead of sending the pages to a
            // printer.
            drucker.printer()->setOutputFileName(pdf);
            dialog.done(QDialog::Accepted);
        });
        klicken("But_Drucken");
        return pdfPages(pdf);
    }
};

TEST_F(DruckTest, PruefmittellisteMitDemJahresgitter)
{
    const QStringList seiten = drucken<TFo_Drucken_Pruefmittelliste>("Geraete", [](TFo_Drucken_Pruefmittelliste& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Drucken"));
        EXPECT_TRUE(d.RB_Pruefmittel->isChecked());
        EXPECT_FALSE(d.CB_Art->isEnabled());
        // The year is typed into the inner edit field as a user would do it. Selecting the old
        // text first makes the typed digits replace it.
        QLineEdit* jahr = d.dxDBSpinEdit1->findChild<QLineEdit*>();
        jahr->selectAll();
        QTest::keyClicks(jahr, QStringLiteral("26"));
        // Makes the spin box take over the typed text before the button is clicked. The two digits
        // 26 become 2026, as the heading "Jahr 2026" below confirms.
        d.dxDBSpinEdit1->interpretText();
        QTest::mouseClick(d.But_Drucken, Qt::LeftButton);
    });
    // Stops the test here if the page count is wrong, since the next line reads the first page
    // without a further check.
    ASSERT_EQ(seiten.size(), 1);
    const QString& text = seiten[0];
    for (const char* erwartet : {"Prüfmittelliste / Prüfplan", "Jahr 2026", "AU-Kontrollnummer: 08-1-23-4567-01",
                                 "Jan Feb Mrz Apr Mai Jun Jul Aug Sep Okt Nov Dez", "AMG 4000", "Drehzahl Multi",
                                 "Opazimeter D2", "INV-0815", "31.07.2026"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(erwartet))) << erwartet << " in " << text.toStdString();
    // Done in January and planned for March 2026: the only marks of that year.
    EXPECT_EQ(text.count(QStringLiteral(" X ")) + text.endsWith(QStringLiteral(" X")), 2) << text.toStdString();
    EXPECT_LT(text.indexOf(QStringLiteral("AMG 4000")), text.indexOf(QStringLiteral("Opazimeter D2")));
}

TEST_F(DruckTest, GeraetelisteEinerArt)
{
    const QStringList seiten = drucken<TFo_Drucken_Pruefmittelliste>("Geraete", [](TFo_Drucken_Pruefmittelliste& d) {
        // The click goes near the left edge, at half the height. A radio button reacts just on its
        // mark and label, and the middle of a wide button may lie outside both.
        QTest::mouseClick(d.RB_Geraete, Qt::LeftButton, {}, QPoint(8, d.RB_Geraete->height() / 2));
        EXPECT_FALSE(d.dxDBSpinEdit1->isEnabled());
        EXPECT_EQ(d.CB_Art->count(), 4) << "(alle) and the three kinds in use";
        // On a list that cannot be edited, setCurrentText selects an entry with exactly this text
        // and changes nothing if there is none, so the wording has to match.
        d.CB_Art->setCurrentText(QStringLiteral("Abgasmessgerät für Ottomotoren"));
        d.CB_Sortierung->setCurrentText(QStringLiteral("vorg. Wartung"));
        QTest::mouseClick(d.But_Drucken, Qt::LeftButton);
    });
    ASSERT_EQ(seiten.size(), 1);
    for (const char* erwartet : {"Geräteliste", "AU-Kontrollnummer: 08-1-23-4567-01", "AMG 4000",
                                 "Abgasmessgerät für Ottomotoren", "15.01.2026", "Geräte: 1"})
        EXPECT_TRUE(seiten[0].contains(QString::fromUtf8(erwartet))) << erwartet << " in " << seiten[0].toStdString();
    // The Opazimeter is a device of another kind, so the filter must leave it out. This agrees
    // with the count "Geräte: 1" above.
    EXPECT_FALSE(seiten[0].contains(QStringLiteral("Opazimeter")));
}

TEST_F(DruckTest, SchulungsplanMitDenWochenDesJahres)
{
    const QStringList seiten = drucken<TFo_Drucken_Schulungsplan>("Personal", [](TFo_Drucken_Schulungsplan& d) {
        EXPECT_TRUE(d.RB_Schulungsplan->isChecked());
        d.SE_Jahr->setValue(2026);
        QTest::mouseClick(d.But_Drucken, Qt::LeftButton);
    });
    ASSERT_EQ(seiten.size(), 1);
    // By ISO counting 2026 has 53 weeks, because it begins on a Thursday. The plan therefore has
    // to reach week 53 and not stop at 52.
    for (const char* erwartet : {"Schulungsplan", "Jahr 2026", "Albrecht", "Meier", "Schulz", "vorgeschrieben",
                                 "geplant", "erfolgt", "53"})
        EXPECT_TRUE(seiten[0].contains(QString::fromUtf8(erwartet))) << erwartet << " in " << seiten[0].toStdString();
    // Prescribed and planned in 2026 for Meier and Schulz; nobody trained in 2026.
    EXPECT_EQ(seiten[0].count(QStringLiteral("X")), 4) << seiten[0].toStdString();
}

TEST_F(DruckTest, PersonallisteUndLeereTabelle)
{
    const QStringList seiten = drucken<TFo_Drucken_Schulungsplan>("Personal", [](TFo_Drucken_Schulungsplan& d) {
        // Clicked near the left edge for the same reason as in the device list: the middle of the
        // button may miss its mark and label.
        QTest::mouseClick(d.RB_Personaldaten, Qt::LeftButton, {}, QPoint(8, d.RB_Personaldaten->height() / 2));
        EXPECT_FALSE(d.SE_Jahr->isEnabled());
        QTest::mouseClick(d.But_Drucken, Qt::LeftButton);
    });
    ASSERT_EQ(seiten.size(), 1);
    for (const char* erwartet : {"Personaldaten / Schulungsdaten", "Frau", "Meier", "Anna", "Diesel über 2,8 t.",
                                 "30.04.2026", "14.04.2026"})
        EXPECT_TRUE(seiten[0].contains(QString::fromUtf8(erwartet))) << erwartet << " in " << seiten[0].toStdString();

    // Without persons only the information comes, and no printer is asked for.
    klicken("But_Schliessen");
    // The screen is closed before the rows are deleted and opened again afterwards, so that it
    // starts with the empty table.
    db::Query(dm->AUDaten, QStringLiteral("DELETE FROM Personal")).ExecSQL();
    klicken("Personal");
    // Just the program's own dialog is prepared here. A printer dialog would find no handler, and
    // the count at the end would no longer be right.
    presenter.onDialog([](QDialog& dialog) {
        QTest::mouseClick(dynamic_cast<TFo_Drucken_Schulungsplan&>(dialog).But_Vorschau, Qt::LeftButton);
    });
    presenter.answer([](const ui::Message& m) {
        EXPECT_EQ(m.text, QStringLiteral("Es sind keine Daten für den\r\nDruck vorhanden"));
        EXPECT_EQ(m.icon, ui::Icon::Information);
        return ui::Button::Ok;
    });
    klicken("But_Drucken");
    // The first print accounts for two dialogs, the program's own and the printer's, and the
    // attempt without persons for the third. The message is not counted among them.
    EXPECT_EQ(presenter.dialogs().size(), 3) << "the two print dialogs and this one";
}

TEST_F(DruckTest, AbbrechenUndEscapeDruckenNichts)
{
    klicken("Geraete");
    presenter.onDialog([](QDialog& dialog) {
        QTest::mouseClick(dynamic_cast<TFo_Drucken_Pruefmittelliste&>(dialog).But_Abbrechen, Qt::LeftButton);
    });
    klicken("But_Drucken");
    // Escape rejects a QDialog, so this must end the same way as the button Abbrechen.
    presenter.onDialog([](QDialog& dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); });
    klicken("But_Drucken");
    // One dialog for each of the two attempts. A printer dialog or a preview after either of them
    // would raise the number.
    EXPECT_EQ(presenter.dialogs().size(), 2) << "no printer and no preview";
}

} // namespace
