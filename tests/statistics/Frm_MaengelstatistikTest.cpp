/*
 * Drives the statistics mask through its real widgets and compares what the report viewer, the
 * printer and the PDF export show. Each test opens the mask with oeffnen(), presses toolbar
 * buttons with klicken() and reads the shown report back as rows keyed by their label, or the
 * written PDF as text per page. Dialogs come up inside klicken(), so their handlers and message
 * answers are handed to the presenter before the click. Ini entries that shape the mask are
 * written before it is opened.
 */
#include "StatistikMaskeUmgebung.h"

#include "statistics/Frm_Drucken_Maengelstatistik.h"
#include "statistics/core/Maengelstatistik.h"
#include "platform/ui/Jahresfeld.h"

#include "platform/ui/MultiRowTabBar.h"
#include "support/PdfText.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>

namespace {

// A click on the box itself, as the user ticks it.
void ankreuzen(QCheckBox* kasten)
{
    // mouseClick aims at the centre of the widget by default, and in a check box wider than its
    // caption that point hits neither box nor text. Six pixels from the left edge at half height
    // lands on the indicator.
    QTest::mouseClick(kasten, Qt::LeftButton, {}, QPoint(6, kasten->height() / 2));
}

// Object names of the tab buttons; the position in the array is the category number, so index 3 is
// Diesel_Bis35 and index 9 the summary. They are keys for findChild, so the uneven spelling must
// match the form exactly and the order must follow the pages of PageControl1.
const char* const Reiter[] = {"Tab_OttoOhneGKat",   "Tab_OttoMitGKat",         "Tab_OttomitG_KatundOBD",
                              "Diesel_Bis35",       "Tab_DieselUeber35",       "Tab_DieselBis35OBD",
                              "Tab_DieselUeber35MitOBD", "Tab_Kraftrad",       "Tab_KraftradMitOBD",
                              "TabSheet6"};

TEST_F(StatistikMaskeTest, ToolbarAndButtonsOfTheStatistics)
{
    EXPECT_EQ(toolbarInhalt(QStringLiteral("Bar_Fo_BerichtMaengelstatistik")).toStdString(),
              "But_Schliessen|But_Zurueck But_Vorwaerts But_Drucken|But_NeuerExport * But_Hilfe");
    EXPECT_TRUE(knopf("Statistik")->isEnabled());
    EXPECT_TRUE(knopf("But_NeuerExport")->isEnabled());
    EXPECT_TRUE(knopf("But_EMailExport")->isEnabled());
}

// Walks the years 2026, 2024 and 2021 with the two step buttons. The expected figures are written
// out by hand here, while the next test compares against a fresh calculation.
TEST_F(StatistikMaskeTest, ShowsEveryCategoryOfTheYearAndStepsToTheYearsWithInspections)
{
    TFo_Maengelstatistik* maske = oeffnen();
    ASSERT_NE(maske, nullptr);
    EXPECT_EQ(sichtbareToolbar(), QStringLiteral("Bar_Fo_BerichtMaengelstatistik"));
    EXPECT_EQ(maske->Panel2->text(), QStringLiteral("Mängelstatistik für Prüfungsjahr 2026"));
    // Page 9 is the summary of all vehicles, so the mask opens on the totals and not on the first
    // category.
    EXPECT_EQ(maske->PageControl1->currentIndex(), 9);
    report::Viewer* viewer = maske->Statistik()->ppViewer1;
    EXPECT_EQ(viewer->zoomPercent(), 72);
    EXPECT_FALSE(maske->But_Designer->isVisible());
    EXPECT_EQ(zeilen(*viewer->document())[QStringLiteral("Anzahl Fahrzeuge")], monate({{2, 1}}));
    // No year after 2026; 2023 holds only a deleted inspection.
    EXPECT_TRUE(knopf("But_Zurueck")->isEnabled());
    EXPECT_FALSE(knopf("But_Vorwaerts")->isEnabled());
    EXPECT_TRUE(knopf("But_Drucken")->isEnabled());

    // One step back goes from 2026 straight to 2024: a year without inspections is skipped and not
    // shown empty.
    klicken("But_Zurueck");
    EXPECT_EQ(maske->Panel2->text(), QStringLiteral("Mängelstatistik für Prüfungsjahr 2024"));
    // monate() takes pairs of month and count and gives the full row: three in March, two in June
    // and one in September stand for 0 0 3 0 0 2 0 0 1 0 0 0 and the sum 6.
    EXPECT_EQ(zeilen(*viewer->document())[QStringLiteral("Anzahl Fahrzeuge")], monate({{3, 3}, {6, 2}, {9, 1}}));
    EXPECT_TRUE(knopf("But_Vorwaerts")->isEnabled());

    // Each tab shows its category: the vehicle type and its rows by month.
    for (int kategorie = 0; kategorie < 10; ++kategorie) {
        auto* reiter = maske->findChild<QToolButton*>(QLatin1String(Reiter[kategorie]));
        ASSERT_NE(reiter, nullptr) << Reiter[kategorie];
        QTest::mouseClick(reiter, Qt::LeftButton);
        EXPECT_EQ(maske->PageControl1->currentIndex(), kategorie);
        EXPECT_EQ(maske->Statistik()->Daten.LetzteAngezeigteKategorie(), kategorie);
        const auto inhalt = zeilen(*viewer->document());
        EXPECT_EQ(inhalt.count(QStringLiteral("Bestanden oder nach Reparatur bestanden")), 1u) << kategorie;
        // The caption of a category's tab is also a label in its report. The summary, category 9,
        // is left out of this check.
        if (kategorie < 9) {
            EXPECT_TRUE(inhalt.count(reiter->text())) << kategorie;
        }
    }
    // Back to category 3, whose June figures are known. This choice of tab also matters for the
    // next year step below.
    QTest::mouseClick(maske->findChild<QToolButton*>(QStringLiteral("Diesel_Bis35")), Qt::LeftButton);
    const auto diesel = zeilen(*viewer->document());
    EXPECT_EQ(diesel.at(QStringLiteral("Trübungswert")), monate({{6, 1}}));
    EXPECT_EQ(diesel.at(QStringLiteral("Keine")), monate({{6, 1}}));
    EXPECT_EQ(diesel.at(QStringLiteral("Nicht bestanden")), monate({{6, 1}}));
    EXPECT_EQ(diesel.at(QStringLiteral("AU-Nachweissiegel verklebt")), monate({{6, 1}}));

    // The step passes over 2023, whose only inspection is deleted, and ends at 2021, the earliest
    // year, where stepping back is disabled.
    klicken("But_Zurueck");
    EXPECT_EQ(maske->Panel2->text(), QStringLiteral("Mängelstatistik für Prüfungsjahr 2021"));
    // The tab chosen in 2024 survives the change of year; only a newly opened mask starts on the
    // summary.
    EXPECT_EQ(maske->PageControl1->currentIndex(), 3);
    EXPECT_FALSE(knopf("But_Zurueck")->isEnabled());
    klicken("But_Vorwaerts");
    EXPECT_EQ(maske->Panel2->text(), QStringLiteral("Mängelstatistik für Prüfungsjahr 2024"));

    klicken("But_Schliessen");
    EXPECT_EQ(sichtbareToolbar(), QStringLiteral("Bar_Fo_Startseite"));
}

// Recalculates each category with a Maengelstatistik object of its own and compares it with the
// tab on screen, so a figure shown under the wrong tab or kept from another year is noticed.
TEST_F(StatistikMaskeTest, EveryTabShowsTheFiguresOfItsCategoryComputedOnItsOwn)
{
    TFo_Maengelstatistik* maske = oeffnen();
    ASSERT_NE(maske, nullptr);
    report::Viewer* viewer = maske->Statistik()->ppViewer1;
    Maengelstatistik statistik(dm->AUDaten);
    // The shown tab's rows: each label with its twelve months and the sum.
    const auto vergleichen = [&](int jahr, int kategorie) {
        SCOPED_TRACE(testing::Message() << jahr << " category " << kategorie);
        // KategorieBerechnen takes only the category, so the year has to be set on the object
        // before each calculation.
        statistik.Statistikjahr = jahr;
        const Kategorieergebnis einzeln = statistik.KategorieBerechnen(kategorie);
        const auto inhalt = zeilen(*viewer->document());
        for (int zeile = 0; zeile < einzeln.zeilentexte.size(); ++zeile) {
            // Thirteen texts per row: the months 0 to 11 and then the sum, in the column order of
            // the report.
            QStringList erwartet;
            for (int monat = 0; monat < 12; ++monat)
                erwartet << QString::number(einzeln.Wert(monat, zeile));
            erwartet << QString::number(einzeln.Summe(zeile));
            const auto gezeigt = inhalt.find(einzeln.zeilentexte.at(zeile));
            // A failed ASSERT leaves only this lambda. The remaining rows of the category are
            // skipped, but the loop of the caller goes on with the next category.
            ASSERT_NE(gezeigt, inhalt.end()) << einzeln.zeilentexte.at(zeile).toStdString();
            EXPECT_EQ(gezeigt->second, erwartet) << einzeln.zeilentexte.at(zeile).toStdString();
        }
    };
    klicken("But_Zurueck");
    for (int kategorie = 0; kategorie < 10; ++kategorie) {
        QTest::mouseClick(maske->findChild<QToolButton*>(QLatin1String(Reiter[kategorie])), Qt::LeftButton);
        vergleichen(2024, kategorie);
    }
    // Another year shows its own figures.
    klicken("But_Zurueck");
    // The loop above ended on tab 9 and the year step keeps the tab, so the summary is what is
    // compared here.
    vergleichen(2021, 9);
    QTest::mouseClick(maske->findChild<QToolButton*>(QLatin1String(Reiter[0])), Qt::LeftButton);
    vergleichen(2021, 0);
}

// Only a capital "N" switches a vehicle type off. Otto loses its tabs 0 to 2 and its print group,
// while Krad with a small "n" keeps both.
TEST_F(StatistikMaskeTest, VehicleTypesSwitchedOffLeaveTheirTabsAndPrintGroups)
{
    tarvexIni().writeString(u"Fahrzeugtypen", u"Otto", QStringLiteral("N"));
    tarvexIni().writeString(u"Fahrzeugtypen", u"Krad", QStringLiteral("n"));
    TFo_Maengelstatistik* maske = oeffnen();
    ASSERT_NE(maske, nullptr);
    for (int kategorie = 0; kategorie < 10; ++kategorie)
        EXPECT_EQ(maske->PageControl1->isTabVisible(kategorie), kategorie > 2) << kategorie;

    presenter.onDialog([](QDialog& dialog) {
        auto& druck = dynamic_cast<TFo_Drucken_Maengelstatistik&>(dialog);
        EXPECT_TRUE(druck.CK_Otto->isHidden());
        EXPECT_FALSE(druck.CK_Otto->isChecked());
        EXPECT_FALSE(druck.CK_Krad->isHidden());
        EXPECT_TRUE(druck.CK_Gesamt->isChecked());
        // The dialog starts with a year of its own, 2025, and does not take over the year 2026 at
        // which the mask opens.
        EXPECT_EQ(druck.dxSpinEdit2->value(), 2025);
        // Without a ticked group nothing is printed, and a PDF of nothing is not written.
        for (QCheckBox* kasten : {druck.CK_DieselBis35, druck.CK_DieselUeber35, druck.CK_Krad, druck.CK_Gesamt})
            ankreuzen(kasten);
        // A click toggles a box. The four visible groups start out ticked, so one click on each
        // clears them, and the hidden Otto group was never ticked.
        EXPECT_FALSE(druck.But_Drucken->isEnabled());
        QTest::mouseClick(druck.BitBtn1, Qt::LeftButton);
    });
    klicken("But_Drucken");
    EXPECT_FALSE(QFileInfo::exists(programm.filePath(QStringLiteral("Mängelstatistik.pdf"))));
    EXPECT_TRUE(presenter.openedFiles().isEmpty());
}

// Takes the way through both dialogs: first the program's own choice of year and groups, then the
// system's print dialog, which is pointed at a PDF file so that the pages can be read back.
TEST_F(StatistikMaskeTest, PrintingPutsTheChosenCategoriesIntoOneJobEachAsOftenAsTheCopies)
{
    TFo_Maengelstatistik* maske = oeffnen();
    ASSERT_NE(maske, nullptr);
    QTemporaryDir ablage;
    const QString pdf = ablage.filePath(QStringLiteral("druck.pdf"));
    presenter.onDialog([](QDialog& dialog) {
        auto& druck = dynamic_cast<TFo_Drucken_Maengelstatistik&>(dialog);
        // Types into the edit field inside the spin box as a user would. The two digits "24" have
        // become the year 2024 once Tab has left the field.
        QLineEdit* jahr = druck.dxSpinEdit2->findChild<QLineEdit*>();
        jahr->selectAll();
        QTest::keyClicks(jahr, QStringLiteral("24"));
        QTest::keyClick(jahr, Qt::Key_Tab);
        EXPECT_EQ(druck.Jahr(), 2024);
        // Both boxes start out ticked, so these clicks take Otto and Krad out and leave the two
        // Diesel groups and the summary.
        ankreuzen(druck.CK_Otto);
        ankreuzen(druck.CK_Krad);
        QTest::mouseClick(druck.But_Drucken, Qt::LeftButton);
    });
    // Belongs to the second dialog, which the same click on But_Drucken brings up after the first,
    // so it is registered second.
    presenter.onDialog([&pdf](QDialog& dialog) {
        EXPECT_EQ(dialog.objectName(), QStringLiteral("PrintDialog1"));
        QPrinter* drucker = dynamic_cast<QPrintDialog&>(dialog).printer();
        EXPECT_EQ(drucker->docName(), QStringLiteral("Mängelstatistik"));
        drucker->setOutputFileName(pdf);
        drucker->setCopyCount(2);
        dialog.done(QDialog::Accepted);
    });
    klicken("But_Drucken");

    // Diesel up to 3.5 t (3, 5), over 3.5 t (4, 6), all vehicles (9): each twice in a row.
    const QStringList seiten = pdfPages(pdf);
    // Five categories times two copies.
    ASSERT_EQ(seiten.size(), 10);
    const char* const kopf[] = {"Diesel bis 3,5 t. zul.ges.Gew.", "Diesel bis 3,5 t. zul.ges.Gew. mit OBD",
                                "Diesel über 3,5 t. zul.ges.Gew.", "Diesel über 3,5 t. zul.ges.Gew. mit OBD",
                                "Zusammenfassung alle Fahrzeuge"};
    for (int i = 0; i < 10; ++i) {
        // i / 2 maps the copies to their heading: pages 4 and 5 both give index 2, Diesel over 3.5
        // t. Copies sorted as whole sets would put another heading on page 1 already.
        EXPECT_TRUE(seiten[i].contains(QString::fromUtf8(kopf[i / 2]) + QStringLiteral(" Prüfpunkt Januar")))
            << i << ": " << seiten[i].toStdString();
        EXPECT_TRUE(seiten[i].contains(QStringLiteral("Prüfungsjahr: 2024")));
        EXPECT_TRUE(seiten[i].contains(QStringLiteral("08-1-23-4567-01")));
    }
    // The figures are twelve months and the sum, so a single 1 in the sixth place stands for June
    // and is repeated at the end.
    EXPECT_TRUE(seiten[0].contains(QStringLiteral("Trübungswert 0 0 0 0 0 1 0 0 0 0 0 0 1")));
    EXPECT_TRUE(seiten[0].contains(QStringLiteral("Anzahl Fahrzeuge 0 0 0 0 0 2 0 0 0 0 0 0 2")));
    EXPECT_TRUE(seiten[8].contains(QStringLiteral("Anzahl Fahrzeuge 0 0 3 0 0 2 0 0 1 0 0 0 6")));
    // The screen keeps its year.
    EXPECT_EQ(maske->Panel2->text(), QStringLiteral("Mängelstatistik für Prüfungsjahr 2026"));
}

// Exports with the groups as the dialog offers them. Nothing is unticked, so the file holds all
// ten categories, each on one page in the order of their numbers.
TEST_F(StatistikMaskeTest, PdfExportWritesOneFileBesideTheProgramAndOpensIt)
{
    ASSERT_NE(oeffnen(), nullptr);
    presenter.onDialog([](QDialog& dialog) {
        auto& druck = dynamic_cast<TFo_Drucken_Maengelstatistik&>(dialog);
        druck.dxSpinEdit2->setValue(2024);
        QTest::mouseClick(druck.BitBtn1, Qt::LeftButton);
    });
    klicken("But_Drucken");

    const QString pdf = QDir(programm.path()).filePath(QStringLiteral("Mängelstatistik.pdf"));
    EXPECT_EQ(presenter.openedFiles(), QStringList{pdf});
    const QStringList seiten = pdfPages(pdf);
    ASSERT_EQ(seiten.size(), 10);
    EXPECT_TRUE(seiten[0].contains(QStringLiteral("Otto ohne Kat/mit U-Kat")));
    // Page index 1 is category 1. Its three vehicles in March are the whole March figure of the
    // 2024 summary.
    EXPECT_TRUE(seiten[1].contains(QStringLiteral("Anzahl Fahrzeuge 0 0 3 0 0 0 0 0 0 0 0 0 3")));
    EXPECT_TRUE(seiten[8].contains(QStringLiteral("Kraftrad mit G-Kat")));
    EXPECT_TRUE(seiten[9].contains(QStringLiteral("Blatt 10")));
}

// Where nothing can show the PDF, the user learns where it was written.
TEST_F(StatistikMaskeTest, PdfExportThatNothingCanOpenSaysWhereItWasWritten)
{
    ASSERT_NE(oeffnen(), nullptr);
    const QString grund = QStringLiteral("Auf diesem Rechner ist kein Programm eingerichtet, das Dateien dieser Art anzeigt.");
    presenter.refuseOpening(grund);
    presenter.onDialog([](QDialog& dialog) {
        QTest::mouseClick(dynamic_cast<TFo_Drucken_Maengelstatistik&>(dialog).BitBtn1, Qt::LeftButton);
    });
    // The answer to the message must be waiting before the click, since the message appears while
    // klicken() is still running.
    presenter.answer(ui::Button::Ok);
    klicken("But_Drucken");

    const QString pdf = QDir(programm.path()).filePath(QStringLiteral("Mängelstatistik.pdf"));
    ASSERT_EQ(presenter.messages().size(), 1);
    EXPECT_EQ(presenter.messages()[0].text,
              QStringLiteral("Die Datei wurde unter\r\n%1\r\ngespeichert, kann aber nicht geöffnet werden.\r\n\r\n%2")
                  .arg(pdf, grund));
    // The year was left at the dialog's 2025, which the step buttons skip for want of inspections.
    // The export still writes a page for each of the ten categories.
    EXPECT_EQ(pdfPages(pdf).size(), 10);
}

} // namespace
