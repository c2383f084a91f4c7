// The record printouts with the installation's templates: the period dialog, the record sheets with their
// marks and sums, the overview, and the information when the period holds nothing.
#include "records/Frm_Drucken_Periode_Pruefnachweisblaetter.h"
#include "records/Pruefnachweisdruck.h"
#include "records/Report_Pruefnachweiblaetter.h"
#include "records/Report_Pruefungsuebersicht.h"
#include "PruefnachweisTestUmgebung.h"

#include "platform/core/Clock.h"
#include "platform/db/Database.h"
#include "platform/db/Installation.h"
#include "platform/db/Query.h"
#include "platform/report/PrintJob.h"
#include "platform/report/RotatedLabel.h"
#include "platform/report/TFo_Vorschau.h"
#include "platform/report/Viewer.h"
#include "platform/ui/Jahresfeld.h"
#include "platform/ui/TestPresenter.h"
#include "support/PdfText.h"
#include "support/QtDruck.h"
#include "support/TempProgramDir.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>

#include <cmath>
#include <map>

namespace {

// The installation's report templates in the program folder's "Reports".
template <typename Programmordner>
void vorlagenKopieren(const Programmordner& programm)
{
    // A template, so that it takes the program folder of either fixture below; the folder only has
    // to offer writeFile().
    const QDir vorlagen(QStringLiteral(TARVEX_INSTALL_DIR "/Reports"));
    for (const QString& datei : vorlagen.entryList({QStringLiteral("*.rtm")}, QDir::Files)) {
        QFile quelle(vorlagen.filePath(datei));
        // Ends this function alone when a template cannot be read, which is also why the function
        // has to return void.
        ASSERT_TRUE(quelle.open(QIODevice::ReadOnly));
        programm.writeFile(QStringLiteral("Reports/") + datei, quelle.readAll());
    }
}

// Works without the main window: a temporary program folder with its own database, and a presenter
// that answers the dialogs. The records are chosen so that the first quarter of 2024 fills three
// of the four sheet categories.
class PruefnachweisDruck : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The dialog's preset month, May 2024, and the line "Gedruckt am 20.05.2024" both come
        // from this date.
        Clock::setzeFest(QDateTime(QDate(2024, 5, 20), QTime(9, 0)));
        // The data folder has to exist before the database can be opened on it, and the queries
        // below need the open database.
        db::createDataFolder(programm.datenPath(), QStringLiteral(TARVEX_INSTALL_DIR "/sql"));
        datenbank.Open(programm.datenPath());
        vorlagenKopieren(programm);
        // Removes whatever company the new data folder starts with, so that the next row is the
        // only one the printouts can use.
        ausfuehren("DELETE FROM Firma");
        // The five number parts reappear on the sheets joined by dashes as "08-1-23-4567-01".
        ausfuehren("INSERT INTO Firma (Name, Strasse, PLZ, Ort, AUNummerBundesland, AUNummerHandwerkskammer, "
                   "AUNummerKfzInnung, AUNummerBetrieb, AUNummerKennziffer) VALUES ('Autohaus Brenner', "
                   "'Hauptstraße 7', '70565', 'Stuttgart', '08', '1', '23', '4567', '01')");
        // January to March 2024, one deleted record and one after the period among them.
        ausfuehren("INSERT INTO AUPruefung (FahrzeugKennzeichen, FahrzeugIdentNr, Person, FahrzeugArt, PruefungDatum, "
                   "PruefungJahr, PruefungMonat, MangelSicht, KeinMangel, PruefungBestanden, Mangel01, PlaketteZugeteilt, "
                   "PlaketteJahr, MangelFunktionLeerlaufdrehzahl, Mangel03, PruefungGeloescht) VALUES "
                   "('S-AB 3', 'WVWZZZ1JZ3W000003', 'Zander, Ute', 'Otto ohne Kat/mit U-Kat', '2024-03-31', 2024, 3, 1, 1, 1, 0, 1, 2024, 0, 0, 0), "
                   "('S-AB 1', 'WVWZZZ1JZ3W000001', 'Albers, Jan', 'Otto mit G-Kat', '2024-01-05', 2024, 1, 1, NULL, 0, 0, NULL, NULL, 1, 0, 0), "
                   "('S-AB 2', 'WVWZZZ1JZ3W000002', 'Zander, Ute', 'Otto mit G-Kat und OBD', '2024-02-10', 2024, 2, 1, 1, 1, 0, 1, 2024, 0, 0, 0), "
                   "('S-ZZ 9', 'WVWZZZ1JZ3W000009', 'Albers, Jan', 'Otto mit G-Kat', '2024-02-01', 2024, 2, 1, NULL, 0, 0, NULL, NULL, 1, 0, 1), "
                   "('S-AB 4', 'WVWZZZ1JZ3W000004', 'Albers, Jan', 'Otto mit G-Kat', '2024-04-01', 2024, 4, 1, 1, 1, 0, 1, 2024, 0, 0, 0), "
                   "('M-D 1', 'WDB9066331S000001', 'Müller, Eva', 'Diesel bis 3,5 t. zul.ges.Gew. mit OBD', '2024-02-02', 2024, 2, 1, NULL, 1, 1, 1, 2024, 0, 1, 0), "
                   "('K-R 1', 'JH2RC4460XM000001', 'Müller, Eva', 'Kraftrad mit G-Kat', '2024-01-15', 2024, 1, 1, 1, 1, 0, 1, 2024, 0, 0, 0)");
    }
    // The fixed time is shared by the whole process, so it must not last into the next test.
    void TearDown() override { Clock::zuruecksetzen(); }

    // The statements contain umlauts in vehicle types and names, hence the explicit UTF-8
    // conversion.
    void ausfuehren(const char* sql) { db::Query(datenbank, QString::fromUtf8(sql)).ExecSQL(); }

    // Prints through the period dialog, which `waehlen` sets and closes; the printer writes a PDF file whose
    // pages' texts are answered.
    QStringList drucken(const std::function<void(TFo_Drucken_Periode_Pruefnachweisblaetter&)>& waehlen)
    {
        const QString pdf = programm.filePath(QStringLiteral("Ausdruck.pdf"));
        // A file left by an earlier printout would otherwise be read as the result of a run that
        // printed nothing.
        QFile::remove(pdf);
        // The callbacks are queued in the order the dialogs appear: first the period, then the
        // printer. The cast to a reference throws if a different dialog turns up, so a changed
        // order does not go unnoticed.
        presenter.onDialog([waehlen](QDialog& dialog) {
            waehlen(dynamic_cast<TFo_Drucken_Periode_Pruefnachweisblaetter&>(dialog));
        });
        presenter.onDialog([pdf](QDialog& dialog) {
            // Giving the printer a file name makes it write a PDF instead of using a device.
            dynamic_cast<QPrintDialog&>(dialog).printer()->setOutputFileName(pdf);
            dialog.done(QDialog::Accepted);
        });
        // Runs both dialogs before it returns, so both callbacks must be registered by now.
        PruefnachweiseDrucken(datenbank, programm.path(), nullptr);
        return pdfPages(pdf);
    }

    // Types into a spin box as a user does, for fields where the handling of the typed text itself
    // matters, such as a year of two digits.
    static void eintippen(QAbstractSpinBox* feld, const QString& text)
    {
        // lineEdit() is protected in QAbstractSpinBox, so the inner field is looked up as a child.
        QLineEdit* zeile = feld->findChild<QLineEdit*>();
        // Without the selection the typed text would be added to the old value.
        zeile->selectAll();
        QTest::keyClicks(zeile, text);
        // Turns the typed text into the value at once, without waiting for Enter or a change of
        // focus.
        feld->interpretText();
    }

    // Declared before the database, so it is destroyed after it: the folder goes only when the
    // database object is gone.
    TempProgramDir programm;
    db::Database datenbank;
    ui::TestPresenter presenter;
};

// What a record sheet shows in its grid: for each column heading (the plate, "Summe" for the sums) the rows
// with a value, by their place from the top, and the value; sums of 0 are left out.
std::map<QString, QString> raster(const report::Document& dokument, int seite)
{
    std::vector<std::pair<double, QString>> spalten; // left edge of the heading, heading
    // Pointers into the document's pages; they are used only within this function, while the
    // document is alive.
    std::vector<const report::DrawText*> texte;
    for (const auto& befehl : dokument.page(seite)) {
        // Rotated texts are the column headings, so they are tested for first; upright texts hold
        // row titles, marks and sums.
        if (const auto* gedreht = dynamic_cast<const TDrawRotatedText*>(befehl.get()))
            spalten.push_back({gedreht->rect().left(), gedreht->text()});
        else if (const auto* text = dynamic_cast<const report::DrawText*>(befehl.get()))
            texte.push_back(text);
    }
    // Row titles: the texts of the row header that share their top with a mark or sum.
    std::vector<double> zeilen;
    // Only the smallest of these tops is used later. It marks row 0, from which the places of all
    // marks are counted.
    for (const report::DrawText* t : texte)
        if (t->text() == QLatin1String("keine") || t->text().startsWith(QLatin1String("Siegel verklebt"))
            || t->text().startsWith(QLatin1String("Plakette /")))
            zeilen.push_back(t->rect().top());
    std::map<QString, QString> inhalt;
    // A page without any of these titles has no grid to measure from, and the answer is an empty
    // map.
    if (zeilen.empty())
        return inhalt;
    const double erste = *std::min_element(zeilen.begin(), zeilen.end());
    double zeilenhoehe = 0;
    // The height of the row title "keine" serves as the height of one row, since the rows are
    // evenly spaced.
    for (const report::DrawText* t : texte)
        if (t->text() == QLatin1String("keine"))
            zeilenhoehe = t->rect().height();
    for (const report::DrawText* t : texte) {
        // toInt() gives 0 for texts that are not numbers, so ordinary words and sums of 0 drop out
        // together. The comparison with the first row keeps out numbers in the page header, such
        // as the postal code 70565.
        const bool wert = t->text() == QLatin1String("X") || (t->text().toInt() > 0 && t->rect().top() >= erste);
        if (!wert || t->rect().left() < 60)
            continue;
        // A value belongs to the heading whose left edge lies within 3.7 of its own. Plates,
        // recognised by their dash, are tried first, and "Summe" is taken only if no plate is that
        // near.
        const QString* kopf = nullptr;
        for (const auto& [links, text] : spalten)
            if (std::abs(links - t->rect().left()) < 3.7 && text != QLatin1String("Summe") && text.contains(QLatin1Char('-')))
                kopf = &text;
        for (const auto& [links, text] : spalten)
            if (!kopf && text == QLatin1String("Summe") && std::abs(links - t->rect().left()) < 3.7)
                kopf = &text;
        if (!kopf)
            continue;
        // Rounded, because text positions are not exact multiples of the row height. With a row
        // height of 4, a mark 36.1 below the first row gives 9.025 and so row 9.
        const int zeile = int(std::lround((t->rect().top() - erste) / zeilenhoehe));
        // Creates an empty entry at the first value of a column; later ones are added after a
        // blank in drawing order, as in "9:X 17:X".
        QString& eintrag = inhalt[*kopf];
        eintrag += (eintrag.isEmpty() ? QString() : QStringLiteral(" ")) + QStringLiteral("%1:%2").arg(zeile).arg(t->text());
    }
    return inhalt;
}

// Checks the same sheets twice: first the drawn document, where marks can be tied to rows and
// columns, then the PDF file, where only the texts are compared.
TEST_F(PruefnachweisDruck, EveryCategoryWithRecordsGetsASheetWithItsMarksAndSums)
{
    TBericht_Pruefnachweiblaetter bericht(datenbank, programm.path());
    // Start year and month, then end year and month. Both months count in full: "S-AB 3" of 31
    // March is in, "S-AB 4" of 1 April is not.
    bericht.ZeitraumSetzen({2024, 1, 2024, 3});
    ASSERT_TRUE(bericht.DatenVorhanden());
    // The layout comes from the copied template and has to be loaded before generate() can fill
    // it.
    bericht.ppReport1.loadTemplate();
    const auto dokument = bericht.ppReport1.generate();
    ASSERT_EQ(dokument->pageCount(), 3) << "petrol, diesel up to 3.5 t and motorcycles; no diesel over 3.5 t";

    using Raster = std::map<QString, QString>;
    // Petrol: the sums add up each row over the three plates. Row 31 gives 2, since "S-AB 2" and
    // "S-AB 3" were given a seal and "S-AB 1" was not.
    EXPECT_EQ(raster(*dokument, 0), (Raster{{"S-AB 1", "9:X 17:X"},
                                           {"S-AB 2", "18:X 29:X 31:X"},
                                           {"S-AB 3", "0:X 6:X 31:X"},
                                           {"Summe", "0:1 6:1 9:1 17:1 18:1 29:1 31:2"}}));
    // Each category has its own row titles, so row 17 here is not row 17 of the petrol sheet.
    EXPECT_EQ(raster(*dokument, 1), (Raster{{"M-D 1", "17:X 19:X 21:X"}, {"Summe", "17:1 19:1 21:1"}}));
    EXPECT_EQ(raster(*dokument, 2), (Raster{{"K-R 1", "5:X 8:X 10:X"}, {"Summe", "5:1 8:1 10:1"}}));

    // The same pages as a PDF file, as the printer gets them.
    const QString pdf = programm.filePath(QStringLiteral("Blaetter.pdf"));
    report::PrintJob auftrag;
    auftrag.add(dokument);
    auftrag.writePdf(pdf);
    // Read back through pdfPages(), one text per page, in the order of the categories above.
    const QStringList seiten = pdfPages(pdf);
    ASSERT_EQ(seiten.size(), 3);
    // The company, the control number, the period and the print date have to stand on each sheet,
    // not just on the first.
    for (const QString& seite : seiten)
        for (const char* erwartet : {"Prüfnachweisblatt", "Autohaus Brenner", "Hauptstraße 7", "70565", "Stuttgart",
                                     "AU-Kontrollnummer: 08-1-23-4567-01", "Prüfungszeitraum: 01/2024 bis 03/2024",
                                     "Datum, Unterschrift der verantwortlichen Person", "Gedruckt am 20.05.2024"})
            EXPECT_TRUE(seite.contains(QString::fromUtf8(erwartet))) << erwartet << " in " << seite.toStdString();
    for (const char* erwartet : {"Otto", "S-AB 1", "05.01.24", "Zündzeitpunkt", "Schließwinkel",
                                 "L. bei erhöhter Leerlaufdrehzahl", "Regelkreisprüfung", "Signale Regelsonden",
                                 "Siegel verklebt (ab 2010)", "Summe", "Seite 1 von 3"})
        EXPECT_TRUE(seiten[0].contains(QString::fromUtf8(erwartet))) << erwartet << " in " << seiten[0].toStdString();
    // One is marked deleted although its date lies in the period, the other was inspected one day
    // after it.
    for (const char* fehlt : {"S-ZZ 9", "S-AB 4"})
        EXPECT_FALSE(seiten[0].contains(QString::fromUtf8(fehlt))) << fehlt;
    for (const char* erwartet : {"Diesel bis 3,5 t zul. Gesamtgewicht", "M-D 1", "Prüfbereitschaftstest", "Trübungswert"})
        EXPECT_TRUE(seiten[1].contains(QString::fromUtf8(erwartet))) << erwartet << " in " << seiten[1].toStdString();
    for (const char* erwartet : {"Krafträder", "K-R 1", "CO bei erhöhter Leerlaufdrehz.", "Plakette / Siegel verklebt"})
        EXPECT_TRUE(seiten[2].contains(QString::fromUtf8(erwartet))) << erwartet << " in " << seiten[2].toStdString();
}

// The year of the inspection decides whether the seal rows are filled, so the same records are
// moved back to 2009 and printed again.
TEST_F(PruefnachweisDruck, SheetsOfAYearBefore2010LeaveTheSealRowsOfPetrolAndDieselEmpty)
{
    // substr() starts at the fifth character, so '2024-03-31' keeps '-03-31' and becomes
    // '2009-03-31'. PlaketteJahr stays 2024, so it is not the seal's year that empties the rows.
    ausfuehren("UPDATE AUPruefung SET PruefungDatum = '2009' || substr(PruefungDatum, 5), PruefungJahr = 2009");
    TBericht_Pruefnachweiblaetter bericht(datenbank, programm.path());
    bericht.ZeitraumSetzen({2009, 1, 2009, 3});
    bericht.ppReport1.loadTemplate();
    const auto dokument = bericht.ppReport1.generate();
    ASSERT_EQ(dokument->pageCount(), 3);
    // The 2024 sheet shows "0:X 6:X 31:X" for this plate; the seal in row 31 is what is missing.
    EXPECT_EQ(raster(*dokument, 0).at(QStringLiteral("S-AB 3")), QStringLiteral("0:X 6:X"));
    // Compared with 2024 the sum in row 21, the seal row of the diesel sheet, is gone.
    EXPECT_EQ(raster(*dokument, 1).at(QStringLiteral("Summe")), QStringLiteral("17:1 19:1"));
    EXPECT_EQ(raster(*dokument, 2).at(QStringLiteral("K-R 1")), QStringLiteral("5:X 8:X 10:X")) << "motorcycles every year";
}

// A category with more records than fit across one sheet has to go on with the next, and its sums
// have to cover both.
TEST_F(PruefnachweisDruck, ManyRecordsContinueOnTheNextPageBehindTheRowTitles)
{
    // Plates "B-K 100" to "B-K 139", all passed without a defect and without a seal, so they add
    // to few rows and the sums stay easy to follow.
    for (int i = 0; i < 40; ++i)
        db::Query(datenbank, QStringLiteral("INSERT INTO AUPruefung (FahrzeugKennzeichen, FahrzeugArt, PruefungDatum, "
                                            "PruefungJahr, PruefungMonat, KeinMangel, PruefungBestanden, MangelSicht) "
                                            "VALUES ('B-K %1', 'Otto mit G-Kat', '2024-02-15', 2024, 2, 1, 1, 1)")
                                 .arg(100 + i))
            .ExecSQL();
    TBericht_Pruefnachweiblaetter bericht(datenbank, programm.path());
    bericht.ZeitraumSetzen({2024, 1, 2024, 3});
    bericht.ppReport1.loadTemplate();
    const auto dokument = bericht.ppReport1.generate();
    // Two petrol sheets, one for diesel and one for motorcycles.
    ASSERT_EQ(dokument->pageCount(), 4) << "43 petrol records and their sums take two sheets";
    const std::map<QString, QString> zweite = raster(*dokument, 1);
    // 43 records less the 14 found here leave 29 on the first sheet. The sums appear as one more
    // column after the last record.
    EXPECT_EQ(zweite.size(), 15u) << "14 records and the sums";
    // The sums of the whole category, not of this sheet: rows 8 and 16 count all 40 added records,
    // and the other rows keep the values of the three from SetUp(). Row 31 stays at 2 because the
    // added ones have no seal.
    EXPECT_EQ(zweite.at(QStringLiteral("Summe")), QStringLiteral("0:1 6:1 8:40 9:1 16:40 17:1 18:1 29:1 31:2"));
}

// Every word of a PDF file with its page and place (points, to a tenth), as pdftotext finds it.
QStringList woerterMitOrt(const QString& pdf)
{
    QProcess pdftotext;
    // With -bbox the program writes one element per word together with its box, and "-" sends that
    // to standard output. If pdftotext cannot be started, the output is empty and so is the list,
    // and the comparison with the stored words fails.
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    pdftotext.waitForFinished(30000);
    // Static, so the expression is compiled once and not for each printout.
    static const QRegularExpression wort(
        QStringLiteral(R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">(.*)</word>)re"));
    QStringList woerter;
    int seite = 0;
    for (const QString& zeile : QString::fromUtf8(pdftotext.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        // The page element comes before its words, so the counter already stands at the right
        // page, starting with 1.
        if (zeile.trimmed().startsWith(QLatin1String("<page ")))
            ++seite;
        const QRegularExpressionMatch treffer = wort.match(zeile);
        if (!treffer.hasMatch())
            continue;
        QString eintrag = QString::number(seite);
        for (int i = 1; i <= 4; ++i)
            eintrag += QLatin1Char(' ') + QString::number(treffer.captured(i).toDouble(), 'f', 1);
        woerter << eintrag + QLatin1Char(' ') + treffer.captured(5);
    }
    return woerter;
}

// A year of a workshop in small: every vehicle type, defects and seals in turn, plates that sort across the
// sheets' page breaks.
void jahrFuellen(db::Database& datenbank)
{
    // Nine types taken in turn by i % 9, so the 90 records give ten of each.
    static const char* const arten[] = {"Otto ohne Kat/mit U-Kat", "Otto mit G-Kat", "Otto mit G-Kat und OBD",
                                        "Diesel bis 3,5 t. zul.ges.Gew.", "Diesel bis 3,5 t. zul.ges.Gew. mit OBD",
                                        "Diesel über 3,5 t. zul.ges.Gew.", "Diesel über 3,5 t. zul.ges.Gew. mit OBD",
                                        "Kraftrad ohne Kat/mit U-Kat", "Kraftrad mit G-Kat"};
    // All values follow from i alone, without chance or today's date; otherwise the printouts
    // could not be compared with stored files.
    for (int i = 0; i < 90; ++i) {
        // Steps of four days, starting over after 90: i = 22 gives day 88, 29 March, and i = 23
        // gives 92 % 90 = 2, 3 January. No date leaves the first quarter.
        const QDate datum = QDate(2024, 1, 1).addDays(i * 4 % 90);
        // Each fourth record has a defect; the result and the defect columns below build on this.
        const bool mangel = i % 4 == 0;
        db::Query einfuegen(datenbank,
                            QStringLiteral("INSERT INTO AUPruefung (FahrzeugKennzeichen, FahrzeugIdentNr, Person, FahrzeugArt, "
                                           "PruefungDatum, PruefungJahr, PruefungMonat, MangelSicht, KeinMangel, "
                                           "PruefungBestanden, PlaketteZugeteilt, MangelFunktionLeerlaufdrehzahl, Mangel03, "
                                           "Mangel05, MangelFunktionTruebungswert, MangelFunktionCOErhLeerlauf) VALUES "
                                           "(:kennzeichen, :ident, :person, :art, :datum, 2024, :monat, :sicht, :kein, "
                                           ":bestanden, :plakette, :m1, :m2, :m3, :m4, :m5)"));
        // 37 and 1000 have no common factor, so the 90 plates all differ, yet they do not rise
        // with the ID: i = 27 gives 999, i = 28 gives 36. Sorting by plate therefore really
        // reorders the records.
        einfuegen.ParamByName(QStringLiteral("kennzeichen")).SetAsString(QStringLiteral("TÜ-V %1").arg(i * 37 % 1000));
        // Padded with zeros to eight digits, which makes 17 characters in all.
        einfuegen.ParamByName(QStringLiteral("ident")).SetAsString(QStringLiteral("WVWZZZ1JZ%1").arg(i, 8, 10, QLatin1Char('0')));
        einfuegen.ParamByName(QStringLiteral("person")).SetAsString(i % 3 ? QStringLiteral("Albers, Jan") : QStringLiteral("Zander, Ute"));
        einfuegen.ParamByName(QStringLiteral("art")).SetAsString(QString::fromUtf8(arten[i % 9]));
        einfuegen.ParamByName(QStringLiteral("datum")).SetAsDate(datum);
        einfuegen.ParamByName(QStringLiteral("monat")).SetAsInteger(datum.month());
        einfuegen.ParamByName(QStringLiteral("sicht")).SetAsInteger(i % 7 ? 1 : 0);
        einfuegen.ParamByName(QStringLiteral("kein")).SetAsInteger(mangel ? 0 : 1);
        // Of the records with a defect every second one failed: i = 8 did, while i = 4 has a
        // defect and still passed.
        einfuegen.ParamByName(QStringLiteral("bestanden")).SetAsInteger(mangel && i % 8 == 0 ? 0 : 1);
        einfuegen.ParamByName(QStringLiteral("plakette")).SetAsInteger(i % 5 ? 1 : 0);
        // Defect m is set when i is divisible by m + 1. For i = 12 that sets m1, m2, m3 and m5 but
        // not m4, as 12 % 5 is 2.
        for (int m = 1; m <= 5; ++m)
            einfuegen.ParamByName(QStringLiteral("m%1").arg(m)).SetAsInteger(mangel && i % (m + 1) == 0 ? 1 : 0);
        einfuegen.ExecSQL();
    }
}

// Both printouts of a fixed quarter, written to PDF, word for word and place for place as stored.
TEST_F(PruefnachweisDruck, PrintoutsOfAFixedQuarterStayTheSamePageForPage)
{
    // Added to the records from SetUp(), which are part of the stored printouts as well. A change
    // to either set of records, to the templates or to the company data therefore calls for new
    // stored files.
    jahrFuellen(datenbank);
    TBericht_Pruefnachweiblaetter blaetter(datenbank, programm.path());
    blaetter.ZeitraumSetzen({2024, 1, 2024, 3});
    TBericht_Pruefungsuebersicht uebersicht(datenbank, programm.path());
    // The overview also takes its sort order, here by plate.
    uebersicht.ZeitraumSetzen({2024, 1, 2024, 3}, QStringLiteral("Kennzeichen"));
    const struct
    {
        // A reference to the report inside the objects above, which outlive this table.
        report::Report& bericht;
        const char* erwartet;
    } faelle[] = {{blaetter.ppReport1, "Pruefnachweisblaetter.txt"}, {uebersicht.ppReport1, "Pruefungsuebersicht.txt"}};
    for (const auto& fall : faelle) {
        // Names the stored file in a failure message, since both printouts run through the same
        // lines.
        SCOPED_TRACE(fall.erwartet);
        fall.bericht.loadTemplate();
        const QString pdf = programm.filePath(QStringLiteral("Ausdruck.pdf"));
        report::PrintJob auftrag;
        auftrag.add(fall.bericht.generate());
        auftrag.writePdf(pdf);
        QFile erwartet(QStringLiteral(TARVEX_FIXTURES_DIR "/records/") + QString::fromUtf8(fall.erwartet));
        ASSERT_TRUE(erwartet.open(QIODevice::ReadOnly));
        // Skipping empty parts drops the one that the line break at the end of the file would
        // leave.
        EXPECT_EQ(woerterMitOrt(pdf), QString::fromUtf8(erwartet.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts));
    }
}

// Goes through the period dialog by hand: its presets, the way the two months pull each other
// along, the year typed with two digits, and the switch between the two sets of fields.
TEST_F(PruefnachweisDruck, TheDialogChoosesThePrintoutAndKeepsItsMonthsInOrder)
{
    presenter.onDialog([](QDialog& dialog) {
        auto& d = dynamic_cast<TFo_Drucken_Periode_Pruefnachweisblaetter&>(dialog);
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Drucken"));
        EXPECT_TRUE(d.RB_Pruefnachweisblaetter->isChecked());
        // The presets are the current month and year of the fixed clock.
        EXPECT_EQ(d.SE_MonatVon->value(), 5);
        EXPECT_EQ(d.SE_MonatBis->value(), 5);
        EXPECT_EQ(d.SE_Jahr->value(), 2024);
        // These fields belong to the overview and stay disabled while the record sheets are
        // chosen.
        EXPECT_FALSE(d.SE_VonMonat->isEnabled());
        EXPECT_FALSE(d.CB_Sortierung->isEnabled());

        d.SE_MonatBis->setValue(3);
        EXPECT_EQ(d.SE_MonatVon->value(), 3) << "the from-month follows a to-month set below it";
        d.SE_MonatVon->setValue(5);
        EXPECT_EQ(d.SE_MonatBis->value(), 5) << "the to-month follows a from-month set above it";
        // Two digits are completed to a full year, and the record sheets use it for both the start
        // and the end of the period.
        eintippen(d.SE_Jahr, QStringLiteral("23"));
        EXPECT_EQ(d.Zeitraum().startJahr, 2023);
        EXPECT_EQ(d.Zeitraum().endeJahr, 2023);

        // Clicks near the left edge, where the round mark is: the middle of a wide radio button
        // can lie outside the area that reacts to the mouse.
        QTest::mouseClick(d.RB_Pruefungsuebersicht, Qt::LeftButton, {}, QPoint(8, d.RB_Pruefungsuebersicht->height() / 2));
        EXPECT_FALSE(d.RB_Pruefnachweisblaetter->isChecked());
        EXPECT_FALSE(d.SE_MonatVon->isEnabled());
        EXPECT_TRUE(d.SE_BisJahr->isEnabled());
        EXPECT_EQ(d.CB_Sortierung->currentText(), QStringLiteral("Prüfungsdatum"));
        QTest::keyClick(&d, Qt::Key_Escape);
    });
    PruefnachweiseDrucken(datenbank, programm.path(), nullptr);
    // Just the period dialog was shown; a printout would have added the printer dialog.
    EXPECT_EQ(presenter.dialogs(), QStringList({"Fo_Drucken_Periode_Pruefnachweisblaetter"})) << "Escape prints nothing";
}

TEST_F(PruefnachweisDruck, RecordSheetsThroughTheDialogToThePrinter)
{
    // The dialog opens with May to May. Setting the start to 1 leaves the end alone, and the end
    // of 3 is then not below the start, so neither field moves the other.
    const QStringList seiten = drucken([](TFo_Drucken_Periode_Pruefnachweisblaetter& d) {
        d.SE_MonatVon->setValue(1);
        d.SE_MonatBis->setValue(3);
        QTest::mouseClick(d.But_Drucken, Qt::LeftButton);
    });
    ASSERT_EQ(seiten.size(), 3);
    EXPECT_TRUE(seiten[0].contains(QStringLiteral("Prüfungszeitraum: 01/2024 bis 03/2024")));
    // The marks of the petrol sheet: two for "S-AB 1" and three each for "S-AB 2" and "S-AB 3".
    EXPECT_EQ(seiten[0].count(QStringLiteral(" X")), 8) << seiten[0].toStdString();
}

// The overview may cross the turn of the year, so the period runs from December 2023 to March
// 2024.
TEST_F(PruefnachweisDruck, TheOverviewListsThePeriodInTheChosenOrder)
{
    const QStringList seiten = drucken([this](TFo_Drucken_Periode_Pruefnachweisblaetter& d) {
        QTest::mouseClick(d.RB_Pruefungsuebersicht, Qt::LeftButton, {}, QPoint(8, d.RB_Pruefungsuebersicht->height() / 2));
        d.SE_VonMonat->setValue(12);
        eintippen(d.SE_VonJahr, QStringLiteral("2023"));
        d.SE_BisMonat->setValue(3);
        d.CB_Sortierung->setCurrentText(QStringLiteral("Verantwortliche Person"));
        QTest::mouseClick(d.But_Drucken, Qt::LeftButton);
    });
    ASSERT_EQ(seiten.size(), 1);
    const QString& text = seiten[0];
    // Five of the seven records: without the deleted one and the one of April. Month and date are
    // written differently here than on the sheets, "3 / 2024" and "05.01.2024" instead of
    // "03/2024" and "05.01.24".
    for (const char* erwartet : {"Prüfungsübersicht", "Prüfungszeitraum: 12 / 2023 bis 3 / 2024", "Anzahl der Prüfungen: 5",
                                 "WDB9066331S000001", "Diesel bis 3,5 t. zul.ges.Gew. mit OBD", "Nach Reparatur bestanden",
                                 "nicht bestanden", "05.01.2024"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(erwartet))) << erwartet << " in " << text.toStdString();
    // By person: Albers, Müller (twice, by ID), Zander (twice, by ID).
    const QStringList reihenfolge{"S-AB 1", "M-D 1", "K-R 1", "S-AB 3", "S-AB 2"};
    // Compares the places of neighbouring plates in the page text, which proves the whole order
    // pair by pair.
    for (int i = 1; i < reihenfolge.size(); ++i)
        EXPECT_LT(text.indexOf(reihenfolge[i - 1]), text.indexOf(reihenfolge[i])) << reihenfolge[i].toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("S-ZZ 9")));
}

// Tries each printout with each of the two buttons, as all four ways have to stop at the same
// information.
TEST_F(PruefnachweisDruck, APeriodWithoutRecordsGivesTheInformationAndNoPage)
{
    for (bool vorschau : {false, true}) {
        for (bool blaetter : {true, false}) {
            SCOPED_TRACE(testing::Message() << vorschau << blaetter);
            // Leaves the period at its preset; the latest record is of 1 April 2024.
            presenter.onDialog([vorschau, blaetter](QDialog& dialog) {
                auto& d = dynamic_cast<TFo_Drucken_Periode_Pruefnachweisblaetter&>(dialog);
                if (!blaetter)
                    d.RB_Pruefungsuebersicht->setChecked(true);
                QTest::mouseClick(vorschau ? d.But_Vorschau : d.But_Drucken, Qt::LeftButton);
            });
            // The message has to match exactly, including the line break as carriage return and
            // line feed.
            presenter.answer([](const ui::Message& m) {
                EXPECT_EQ(m.text, QStringLiteral("Es sind keine Daten für den\r\nDruck vorhanden"));
                EXPECT_EQ(m.icon, ui::Icon::Information);
                return ui::Button::Ok;
            });
            PruefnachweiseDrucken(datenbank, programm.path(), nullptr); // May 2024 holds nothing
        }
    }
    EXPECT_EQ(presenter.dialogs().count(QStringLiteral("Fo_Drucken_Periode_Pruefnachweisblaetter")), 4)
        << "no printer and no preview";
    // Together with the count above: four period dialogs and nothing else.
    EXPECT_EQ(presenter.dialogs().size(), 4);
}

TEST_F(PruefnachweisDruck, ThePreviewShowsTheSheets)
{
    presenter.onDialog([](QDialog& dialog) {
        auto& d = dynamic_cast<TFo_Drucken_Periode_Pruefnachweisblaetter&>(dialog);
        d.SE_MonatVon->setValue(1);
        // January and February leave out "S-AB 3", but petrol, diesel and motorcycles each still
        // have a record, hence three pages.
        d.SE_MonatBis->setValue(2);
        QTest::mouseClick(d.But_Vorschau, Qt::LeftButton);
    });
    presenter.onDialog([](QDialog& fenster) {
        // The preview form sits inside the dialog that is shown, so it is searched for among its
        // children.
        auto* vorschau = fenster.findChild<TFo_Vorschau*>();
        ASSERT_NE(vorschau, nullptr);
        EXPECT_EQ(vorschau->Viewer->pageCount(), 3);
        EXPECT_TRUE(vorschau->pdfDatei().endsWith(QStringLiteral("Prüfnachweisblatt.rtm.pdf")));
        // Closes the preview; the call that printed would otherwise not return.
        fenster.reject();
    });
    PruefnachweiseDrucken(datenbank, programm.path(), nullptr);
}

// The print button of the record sheet in the main window.
class DruckenAusDemBlatt : public PruefnachweisTest
{
protected:
    // This environment has a program folder of its own, so the templates are needed there too.
    void vorbereiten() override { vorlagenKopieren(programm); }
};

TEST_F(DruckenAusDemBlatt, ThePrintButtonAsksForThePeriodAndPreviewsItsSheets)
{
    // Dated today, so that it falls into the month the dialog presets and the period need not be
    // touched.
    pruefungAnlegen({{QStringLiteral("FahrzeugKennzeichen"), QStringLiteral("S-AB 1")},
                     {QStringLiteral("FahrzeugArt"), QStringLiteral("Otto mit G-Kat")},
                     {QStringLiteral("PruefungDatum"), heute()},
                     {QStringLiteral("PruefungJahr"), heute().year()},
                     {QStringLiteral("PruefungMonat"), heute().month()},
                     {QStringLiteral("KeinMangel"), 1},
                     {QStringLiteral("PruefungBestanden"), 1},
                     {QStringLiteral("MangelSicht"), 1}});
    TFo_Pruefnachweisblatt* blatt = oeffnen();
    ASSERT_NE(blatt, nullptr);
    presenter.onDialog([blatt](QDialog& dialog) {
        auto& d = dynamic_cast<TFo_Drucken_Periode_Pruefnachweisblaetter&>(dialog);
        // Opened from the sheet, the dialog belongs to it; the other tests pass no parent.
        EXPECT_EQ(d.parentWidget(), blatt);
        // The environment's date lies in March, unlike the May of the fixture above.
        EXPECT_EQ(d.Zeitraum().startMonat, 3) << "this month of this year";
        QTest::mouseClick(d.But_Vorschau, Qt::LeftButton);
    });
    presenter.onDialog([](QDialog& fenster) {
        auto* vorschau = fenster.findChild<TFo_Vorschau*>();
        ASSERT_NE(vorschau, nullptr);
        EXPECT_EQ(vorschau->Viewer->pageCount(), 1);
        fenster.reject();
    });
    // Opens the period dialog and then the preview, which is why both callbacks are registered
    // before the click.
    klicken("But_Drucken");
    EXPECT_EQ(presenter.dialogs(), QStringList({"Fo_Drucken_Periode_Pruefnachweisblaetter", "Vorschaufenster"}));
}

} // namespace
