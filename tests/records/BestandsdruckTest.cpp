// The stock proofs and stock lists through their print dialog, printed into PDF files and read back.
#include "records/Bestandsnachweisdruck.h"
#include "records/Frm_Drucken_Jahr_Plakettennachweis.h"

#include "BestandsfensterUmgebung.h"
#include "core/Journaldaten.h"
#include "support/PdfText.h"
#include "support/QtDruck.h"
#include "support/TempProgramDir.h"

#include "frame/core/Einstellungen.h"
#include "platform/core/Clock.h"
#include "platform/db/Database.h"
#include "platform/db/Installation.h"
#include "platform/ui/Jahresfeld.h"
#include "platform/ui/TestPresenter.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace journaldaten;

namespace {

// The report templates of the installation into the program folder.
void vorlagenKopieren(const TempProgramDir& programm)
{
    // Working on copies lets VorschauUndFehlendeVorlage delete two templates without touching the
    // installation they come from.
    const QDir vorlagen(QStringLiteral(TARVEX_INSTALL_DIR "/Reports"));
    for (const QString& datei : vorlagen.entryList({QStringLiteral("*.rtm")}, QDir::Files)) {
        QFile quelle(vorlagen.filePath(datei));
        ASSERT_TRUE(quelle.open(QIODevice::ReadOnly));
        programm.writeFile(QStringLiteral("Reports/") + datei, quelle.readAll());
    }
}

// Fixture for the print tests that call BestandsnachweiseDrucken directly, without the main
// window. It fixes the clock, fills a temporary program folder with a database and templates, and
// switches on stickers, numbered adhesive seals and particulate stickers, so that each choice of
// the dialog is on offer unless a test changes the settings.
class Bestandsausdruck : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Clock::setzeFest(QDateTime(QDate(2026, 3, 10), QTime(9, 0)));
        db::createDataFolder(programm.datenPath(), QStringLiteral(TARVEX_INSTALL_DIR "/sql"));
        vorlagenKopieren(programm);
        daten.Open(programm.datenPath());
        daten.ExecuteDirect(QStringLiteral("INSERT INTO Firma (AUNummerBundesland, AUNummerHandwerkskammer, AUNummerKfzInnung, "
                                           "AUNummerBetrieb, AUNummerKennziffer) VALUES ('08', '1', '23', '4567', '01')"));
        // Einstellungen() hands out one shared object by reference, so these assignments reach the
        // dialog and the reports too; the length of 6 turns number 123 with the letter A into
        // A000123.
        GemeinsameEinstellungen& e = Einstellungen();
        e.PruefplakettenVerwalten = true;
        e.FahrzeugtypOtto = true;
        e.KfzSiegelVerwalten = true;
        e.KfzSiegelNummernVerwalten = true;
        e.KfzSiegelNummernLaenge = 6;
        e.FeinstaubplakettenVerwalten = true;
    }

    void TearDown() override
    {
        // The settings and the clock outlive the fixture, so both are put back here; otherwise
        // later tests in the same process would start with them.
        Einstellungen() = GemeinsameEinstellungen();
        Clock::zuruecksetzen();
    }

    // Prints what `waehlen` chooses in the print dialog (it clicks "Drucken"); the printer writes a PDF file
    // whose pages are answered as text.
    QStringList drucken(const std::function<void(TFo_Drucken_Jahr_Plakettennachweis&)>& waehlen)
    {
        const QString pdf = programm.filePath(QStringLiteral("Ausdruck.pdf"));
        // Without this, a run that prints nothing would read back the pages of the previous one,
        // as the table test calls this helper once per case with the same file name.
        QFile::remove(pdf);
        // The two handlers are registered in the order the dialogs open: the choice first, then
        // the printer dialog. The casts are to references, so a dialog out of turn throws
        // std::bad_cast instead of passing unnoticed.
        presenter.onDialog([waehlen](QDialog& d) { waehlen(dynamic_cast<TFo_Drucken_Jahr_Plakettennachweis&>(d)); });
        presenter.onDialog([pdf](QDialog& d) {
            // Giving the printer an output file name makes it write a PDF file instead of using a
            // device; done() then closes the dialog as accepted without its own buttons.
            dynamic_cast<QPrintDialog&>(d).printer()->setOutputFileName(pdf);
            d.done(QDialog::Accepted);
        });
        BestandsnachweiseDrucken(daten, programm.path());
        return pdfPages(pdf);
    }

    // Selects a choice and types its year as the user does.
    static void waehlen(TFo_Drucken_Jahr_Plakettennachweis& d, Bestandsdruck druck, const QString& jahr = {})
    {
        QRadioButton* wahl = d.Wahl(druck);
        // The button can be wider than its text, and a click on its middle would then miss; 8
        // pixels from the left at half height hits the round mark.
        QTest::mouseClick(wahl, Qt::LeftButton, {}, QPoint(8, wahl->height() / 2));
        // An empty year leaves the editor at its default, and is required for KfzSiegelZugaenge,
        // where Jahresfeld() gives null and findChild would have no object to work on.
        if (!jahr.isEmpty()) {
            QLineEdit* feld = d.Jahresfeld(druck)->findChild<QLineEdit*>();
            feld->selectAll();
            QTest::keyClicks(feld, jahr);
        }
        QTest::mouseClick(d.But_Drucken, Qt::LeftButton);
    }

    static void enthaelt(const QString& seite, std::initializer_list<const char*> texte)
    {
        for (const char* text : texte)
            EXPECT_TRUE(seite.contains(QString::fromUtf8(text))) << text << " in " << seite.toStdString();
    }

    // Members are destroyed in reverse order, so the database goes before the temporary folder
    // that holds its files.
    TempProgramDir programm;
    db::Database daten;
    ui::TestPresenter presenter;
};

} // namespace

// The journal, records and issues that every printout below reads.
void Bestandsdaten(db::Database& d)
{
    // The 30 stickers for 2008 arrive in November 2007 and so form the opening stock of calendar
    // year 2008; the one issued in January leaves 29, and the 100 for 2010 appear in March.
    // Columns follow the sticker year, rows the booking date.
    Buchen(d, {"PL", "ZU", 30, 2008, QDate(2007, 11, 20)});
    Buchen(d, {"PL", "AU", -1, 2008, QDate(2008, 1, 15)});
    Buchen(d, {"PL", "ZU", 100, 2010, QDate(2008, 3, 5)});
    Buchen(d, {"PL", "ZU", 200, 2011, QDate(2010, 12, 1)});
    Buchen(d, {"PL", "SA", -2, 2011, QDate(2011, 2, 2)});

    // For calendar year 2012 the 20 seals of 2011 are opening stock, and 50 - 1 = 49 of those for
    // 2012 remain in February. The withdrawal of 4 in July counts against seal year 2011: 20 - 4 =
    // 16.
    Buchen(d, {"NS", "ZU", 20, 2011, QDate(2011, 5, 1)});
    Buchen(d, {"NS", "ZU", 50, 2012, QDate(2012, 1, 10)});
    Buchen(d, {"NS", "AU", -1, 2012, QDate(2012, 2, 3), 1});
    Buchen(d, {"NS", "SA", -4, 2011, QDate(2012, 7, 7)});

    // The ids of the inspection and the sticker issue are kept because the bookings and the seal
    // number below refer to them; the lists of used seals get plate and VIN through them.
    const int pruefung = PruefungAnlegen(d, {QDate(2024, 7, 1), "Otto mit G-Kat", 2024, std::nullopt, std::nullopt,
                                             "S-CD 45", "WVW2"});
    const int ausgabe = FeinstaubAnlegen(d, "S-AB 123", "WVW1", QDate(2024, 5, 10), 4);
    // These bookings are not in date order: the January one comes last. For 2024 the proof must
    // start at 30 and run through 40, 50, 49 and 48 in January, February, May and July.
    Buchen(d, {"RS", "ZU", 30, std::nullopt, QDate(2023, 6, 1)});
    Buchen(d, {"RS", "ZU", 10, std::nullopt, QDate(2024, 2, 10)});
    Buchen(d, {"RS", "AU", -1, std::nullopt, QDate(2024, 7, 1), pruefung});
    Buchen(d, {"RS", "FS", -1, std::nullopt, QDate(2024, 5, 10), ausgabe, QStringLiteral("F4")});
    Buchen(d, {"RS", "ZU", 10, std::nullopt, QDate(2024, 1, 20), std::nullopt, QStringLiteral("F4")});
    // Number 123 is tied to the issue and so counts as used, as A000123; 124 and B 7 have no issue
    // and make up the two free numbers.
    SiegelnummerAnlegen(d, "A", 123, ausgabe, "FS", std::nullopt, QStringLiteral("F4"));
    SiegelnummerAnlegen(d, "A", 124, std::nullopt, "ZU", std::nullopt, QStringLiteral("F4"));
    SiegelnummerAnlegen(d, "B", 7);

    Buchen(d, {"F3", "ZU", 10, std::nullopt, QDate(2023, 9, 1)});
    Buchen(d, {"F4", "ZU", 10, std::nullopt, QDate(2024, 1, 20)});
    Buchen(d, {"F4", "FS", -1, std::nullopt, QDate(2024, 5, 10), ausgabe});

    // Two inspections of VIN-X in the same year are what brings the vehicle into the overview of
    // multiple seals, with the count 2; the other inspection in this data stands alone in 2024.
    for (const QDate& datum : {QDate(2012, 5, 1), QDate(2012, 2, 1)})
        PruefungAnlegen(d, {datum, "Diesel bis 3,5 t. zul.ges.Gew.", 2012, std::nullopt, std::nullopt, "S-XY 9", "VIN-X"});
}

// Prints twelve choices in turn from one set of data and looks for fragments of text on the page.
// In the sticker and seal proofs a month holds three figures per year, taken in, given out and
// stock: "Jan 0 1 29" means none in, one out, 29 left.
TEST_F(Bestandsausdruck, JederAusdruckMitSeinenDaten)
{
    Bestandsdaten(daten);
    const struct
    {
        Bestandsdruck druck;
        const char* jahr;
        std::initializer_list<const char*> texte;
    } faelle[] = {
        {Bestandsdruck::Plakettennachweis, "8",
         {"Bestandsnachweis AU-Plaketten", "Kalenderjahr 2008", "Plakettenjahr 8 9 10 11", "Anfangsbestand 30 0 0 0",
          "Jan 0 1 29 0 0 0 0 0 0 0 0 0", "Mrz 0 0 29 0 0 0 100 0 100", "Endbestand 29 0 100 0"}},
        {Bestandsdruck::PlakettenZugaenge, "11",
         {"Nachweis der Zugänge/Sonderabgänge an AU-Plaketten", "Plakettenjahr: 2011", "01.12.2010 Zugang 200",
          "02.02.2011 Abgang -2", "Saldo 198 Buchungen: 2"}},
        {Bestandsdruck::Siegelnachweis, "2012",
         {"Bestandsnachweis AU-Nachweis-Siegel", "Siegeljahr 2011 2012 2013", "Anfangsbestand 20 0 0",
          "Feb 0 0 20 0 1 49 0 0 0", "Jul 0 4 16 0 0 49", "Endbestand 16 49 0"}},
        {Bestandsdruck::SiegelZugaenge, "2012", {"an AU-Nachweis-Siegeln", "Siegeljahr: 2012", "10.01.2012 Zugang 50"}},
        {Bestandsdruck::Fahrzeuguebersicht, "12",
         {"Übersicht Fahrzeuge mit mehrfach vergebenen Siegeln", "Siegeljahr: 2012", "Fahrzeug-Ident-Nr.: VIN-X 2",
          "01.02.2012 S-XY 9 Diesel bis 3,5 t. zul.ges.Gew. 2012", "01.05.2012 S-XY 9"}},
        {Bestandsdruck::KfzSiegelnachweis, "2024",
         {"Bestandsnachweis Kfz-Klebesiegel", "Kalenderjahr 2024", "Anfangsbestand 30", "Januar 10 0 40",
          "Februar 10 0 50", "März 50", "Mai 0 1 49", "Juli 0 1 48", "Summe 20 2", "Endbestand 48"}},
        {Bestandsdruck::KfzSiegelZugaenge, "",
         {"an Kfz-Klebesiegeln", "01.06.2023 Zugang 30", "20.01.2024 Zugang 10 Feinst. grün", "Saldo 50"}},
        {Bestandsdruck::KfzSiegelVerklebt, "2024",
         {"Nachweis der verklebten Kfz-Klebesiegel", "Kalenderjahr: 2024", "AU-Kontrollnummer: 08-1-23-4567-01",
          "01.07.2024 S-CD 45 WVW2 AU 01.07.2024", "10.05.2024 S-AB 123 WVW1 FS A000123 10.05.2024",
          "Verklebte Siegel: 2"}},
        {Bestandsdruck::FreieSiegelnummern, "", {"Bestand an freien Siegel-Nummern", "A000124 Feinst. grün", "B000007",
                                                 "Freie Nummern: 2"}},
        {Bestandsdruck::Feinstaubnachweis, "2024",
         {"Bestandsnachweis Feinstaubplaketten", "rot gelb grün", "Anfangsbestand 0 10 0", "Januar 0 0 0 0 0 10 10 0 10",
          "Februar 0 10 10", "Mai 0 0 0 0 0 10 0 1 9", "Endbestand 0 10 9"}},
        {Bestandsdruck::FeinstaubZugaenge, "", {"an Feinstaubplaketten", "01.09.2023 Zugang 10 Feinst. gelb",
                                                "20.01.2024 Zugang 10 Feinst. grün"}},
        {Bestandsdruck::FeinstaubVerklebt, "2024",
         {"Nachweis der verklebten Feinstaubplaketten", "AU-Kontrollnummer: 08-1-23-4567-01",
          "10.05.2024 S-AB 123 WVW1 Feinst. grün 10.05.2024", "Verklebte Feinstaubplaketten: 1"}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(int(f.druck));
        const QString jahr = QString::fromLatin1(f.jahr);
        const QStringList seiten = drucken([&f, jahr](TFo_Drucken_Jahr_Plakettennachweis& d) { waehlen(d, f.druck, jahr); });
        ASSERT_EQ(seiten.size(), 1);
        enthaelt(seiten[0], f.texte);
    }
}

TEST_F(Bestandsausdruck, GruppenNachDenEinstellungenUndEineWahlUeberAlle)
{
    // The dialog is built but not shown, so isVisibleTo() is asked: it tells whether a widget
    // would appear once the dialog does, where isVisible() would be false throughout.
    TFo_Drucken_Jahr_Plakettennachweis alle(Einstellungen());
    alle.adjustSize();
    for (const Bestandsdruckwahl& wahl : BestandsdruckAuswahl())
        EXPECT_TRUE(alle.Wahl(wahl.druck)->isVisibleTo(&alle)) << wahl.text.toStdString();
    EXPECT_TRUE(alle.Wahl(Bestandsdruck::Plakettennachweis)->isChecked());
    EXPECT_EQ(alle.Jahresfeld(Bestandsdruck::PlakettenZugaenge)->value(), 2011);
    EXPECT_EQ(alle.Jahresfeld(Bestandsdruck::SiegelZugaenge)->value(), 2026);
    EXPECT_EQ(alle.Jahresfeld(Bestandsdruck::KfzSiegelZugaenge), nullptr);

    // One choice across the groups; only its year editor is enabled.
    alle.Wahl(Bestandsdruck::FeinstaubVerklebt)->click();
    EXPECT_FALSE(alle.Wahl(Bestandsdruck::Plakettennachweis)->isChecked());
    EXPECT_TRUE(alle.Jahresfeld(Bestandsdruck::FeinstaubVerklebt)->isEnabled());
    EXPECT_FALSE(alle.Jahresfeld(Bestandsdruck::Plakettennachweis)->isEnabled());
    EXPECT_EQ(alle.Auswahl(), Bestandsdruck::FeinstaubVerklebt);

    // Years typed with two digits, and years before 2000.
    ui::Jahresfeld* jahr = alle.Jahresfeld(Bestandsdruck::FeinstaubVerklebt);
    QLineEdit* feld = jahr->findChild<QLineEdit*>();
    // One or two digits count from 2000, so 12 gives 2012 and 7 gives 2007; years below 2000 are
    // raised to 2000. interpretText() takes over the typed text before value() is read.
    for (const auto& [eingabe, erwartet] : {std::pair{"12", 2012}, {"1999", 2000}, {"1000", 2000}, {"7", 2007}}) {
        feld->selectAll();
        QTest::keyClicks(feld, QLatin1String(eingabe));
        jahr->interpretText();
        EXPECT_EQ(jahr->value(), erwartet) << eingabe;
    }
    QTest::keyClick(feld, Qt::Key_Down);
    EXPECT_EQ(jahr->value(), 2006);
    jahr->setValue(2000);
    QTest::keyClick(feld, Qt::Key_Down);
    EXPECT_EQ(jahr->value(), 2000) << "no year before 2000";

    // Without stickers, adhesive seals by number and particulate stickers: only the seal group, and still the
    // sticker proof is the choice.
    GemeinsameEinstellungen& e = Einstellungen();
    // e refers to the shared settings, so these changes also hold for the print run at the end of
    // the test.
    e.FahrzeugtypOtto = false;
    e.FahrzeugtypKrad = true;
    e.KfzSiegelNummernVerwalten = false;
    e.FeinstaubplakettenVerwalten = false;
    TFo_Drucken_Jahr_Plakettennachweis wenige(e);
    wenige.adjustSize();
    EXPECT_FALSE(wenige.Gruppe(Bestandsgruppe::Pruefplaketten)->isVisibleTo(&wenige));
    EXPECT_TRUE(wenige.Gruppe(Bestandsgruppe::Siegel)->isVisibleTo(&wenige));
    EXPECT_TRUE(wenige.Wahl(Bestandsdruck::KfzSiegelVerklebt)->isVisibleTo(&wenige));
    EXPECT_FALSE(wenige.Wahl(Bestandsdruck::FreieSiegelnummern)->isVisibleTo(&wenige));
    EXPECT_FALSE(wenige.Gruppe(Bestandsgruppe::Feinstaub)->isVisibleTo(&wenige));
    EXPECT_TRUE(wenige.Wahl(Bestandsdruck::Plakettennachweis)->isChecked());
    EXPECT_LT(wenige.height(), alle.height());

    // This printout uses the choice the dialog opens with, although its group is hidden, and the
    // current year 2026. The 12 stickers are for 2027, so in the February row they stand in the
    // second group of three figures, after three zeros for 2026.
    Buchen(daten, {"PL", "ZU", 12, 2027, QDate(2026, 2, 1)});
    const QStringList seiten = drucken([](TFo_Drucken_Jahr_Plakettennachweis& d) { QTest::mouseClick(d.But_Drucken, Qt::LeftButton); });
    ASSERT_EQ(seiten.size(), 1);
    enthaelt(seiten[0], {"Bestandsnachweis AU-Plaketten", "Kalenderjahr 2026", "Plakettenjahr 26 27 28 29",
                         "Feb 0 0 0 12 0 12"});
}

TEST_F(Bestandsausdruck, AbbrechenUndEscapeDruckenNichts)
{
    Bestandsdaten(daten);
    presenter.onDialog([](QDialog& d) {
        auto& dialog = dynamic_cast<TFo_Drucken_Jahr_Plakettennachweis&>(d);
        dialog.Wahl(Bestandsdruck::Siegelnachweis)->click();
        QTest::mouseClick(dialog.But_Abbrechen, Qt::LeftButton);
    });
    BestandsnachweiseDrucken(daten, programm.path());
    presenter.onDialog([](QDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); });
    BestandsnachweiseDrucken(daten, programm.path());
    // The two dialogs counted are the choice dialogs themselves; a printer dialog or preview would
    // raise the number.
    EXPECT_EQ(presenter.dialogs().size(), 2) << "no printer and no preview";
    EXPECT_TRUE(presenter.messages().isEmpty());
}

TEST_F(Bestandsausdruck, OhneDatenHinweisWarnungOderLeereListe)
{
    // Expects a message instead of a printout: the dialog handler and the answer are both queued
    // before the call that needs them. The lists of additions and of vehicles report missing data
    // as information, the lists of used seals and stickers as a warning.
    const auto ohneDaten = [this](Bestandsdruck druck, ui::Icon symbol) {
        presenter.onDialog([druck](QDialog& d) { waehlen(dynamic_cast<TFo_Drucken_Jahr_Plakettennachweis&>(d), druck); });
        presenter.answer([symbol](const ui::Message& m) {
            EXPECT_EQ(m.text, QStringLiteral("Es sind keine Daten für den\r\nDruck vorhanden"));
            EXPECT_EQ(m.caption, QStringLiteral("Tarvex"));
            EXPECT_EQ(m.icon, symbol);
            return ui::Button::Ok;
        });
        BestandsnachweiseDrucken(daten, programm.path());
    };
    ohneDaten(Bestandsdruck::PlakettenZugaenge, ui::Icon::Information);
    ohneDaten(Bestandsdruck::Fahrzeuguebersicht, ui::Icon::Information);
    ohneDaten(Bestandsdruck::KfzSiegelVerklebt, ui::Icon::Warning);
    ohneDaten(Bestandsdruck::FeinstaubVerklebt, ui::Icon::Warning);
    EXPECT_EQ(presenter.dialogs().size(), 4) << "no printer asked for";

    // The free numbers and the proofs print without rows.
    QStringList seiten = drucken([](TFo_Drucken_Jahr_Plakettennachweis& d) { waehlen(d, Bestandsdruck::FreieSiegelnummern); });
    ASSERT_EQ(seiten.size(), 1);
    enthaelt(seiten[0], {"Bestand an freien Siegel-Nummern der Kfz-Klebesiegel", "Siegel-Nr. eingedruckt in"});
    seiten = drucken([](TFo_Drucken_Jahr_Plakettennachweis& d) { waehlen(d, Bestandsdruck::KfzSiegelnachweis); });
    ASSERT_EQ(seiten.size(), 1);
    enthaelt(seiten[0], {"Anfangsbestand 0", "Dezember 0", "Endbestand 0"});
}

TEST_F(Bestandsausdruck, VorschauUndFehlendeVorlage)
{
    Bestandsdaten(daten);
    presenter.onDialog([](QDialog& d) {
        auto& dialog = dynamic_cast<TFo_Drucken_Jahr_Plakettennachweis&>(d);
        dialog.Wahl(Bestandsdruck::Siegelnachweis)->click();
        QTest::mouseClick(dialog.But_Vorschau, Qt::LeftButton);
    });
    presenter.onDialog([](QDialog& fenster) {
        EXPECT_EQ(fenster.windowTitle(), QStringLiteral("Vorschau"));
        fenster.reject();
    });
    BestandsnachweiseDrucken(daten, programm.path());
    // value(1) gives an empty string when no second dialog opened, so the comparison fails without
    // reading past the end of the list.
    EXPECT_EQ(presenter.dialogs().value(1), QStringLiteral("Vorschaufenster"));

    // A template that cannot be read is shown as an error; nothing is printed.
    for (const Bestandsdruck druck : {Bestandsdruck::Plakettennachweis, Bestandsdruck::KfzSiegelZugaenge}) {
        QFile::remove(programm.filePath(druck == Bestandsdruck::Plakettennachweis ? "Reports/Plakettennachweis.rtm"
                                                                                   : "Reports/SonderabgaengeKfzSiegel.rtm"));
        presenter.onDialog([druck](QDialog& d) { waehlen(dynamic_cast<TFo_Drucken_Jahr_Plakettennachweis&>(d), druck); });
        presenter.answer([](const ui::Message& m) {
            EXPECT_EQ(m.icon, ui::Icon::Error);
            EXPECT_TRUE(m.text.contains(QStringLiteral(".rtm"))) << m.text.toStdString();
            return ui::Button::Ok;
        });
        BestandsnachweiseDrucken(daten, programm.path());
    }
    // The list of dialogs grows over the whole test: choice and preview from the first part, then
    // one choice dialog for each of the two templates.
    EXPECT_EQ(presenter.dialogs().size(), 4);
}

namespace {

// The stock screen in the main window, with the report templates of the installation.
class DruckVomBestandsfenster : public BestandsfensterTest
{
protected:
    void vorbereiten() override { vorlagenKopieren(programm); }
};

} // namespace

// Starts the same printout from the toolbar button of the stock screen, with bookings in the main
// window's database. The dialog opens with the sticker proof chosen, and the test switches to the
// seal proof.
TEST_F(DruckVomBestandsfenster, DruckenDerBestandsmaskeDrucktDenGewaehltenNachweis)
{
    Buchen(dm->AUDaten, {"NS", "ZU", 40, 2026, QDate(2026, 2, 1)});
    Buchen(dm->AUDaten, {"NS", "AU", -1, 2026, QDate(2026, 3, 2), 1});
    oeffnen();
    ASSERT_TRUE(knopf("But_Drucken")->isEnabled());

    const QString pdf = programm.filePath(QStringLiteral("Ausdruck.pdf"));
    presenter.onDialog([](QDialog& d) {
        auto& dialog = dynamic_cast<TFo_Drucken_Jahr_Plakettennachweis&>(d);
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Drucken"));
        EXPECT_TRUE(dialog.Wahl(Bestandsdruck::Plakettennachweis)->isChecked());
        dialog.Wahl(Bestandsdruck::Siegelnachweis)->click();
        QTest::mouseClick(dialog.But_Drucken, Qt::LeftButton);
    });
    presenter.onDialog([pdf](QDialog& d) {
        dynamic_cast<QPrintDialog&>(d).printer()->setOutputFileName(pdf);
        d.done(QDialog::Accepted);
    });
    klicken("But_Drucken");

    const QStringList seiten = pdfPages(pdf);
    ASSERT_EQ(seiten.size(), 1);
    // The 40 seals taken in for 2026 in February less one in March leave 39; the three leading
    // zeros belong to seal year 2025.
    for (const char* text : {"Bestandsnachweis AU-Nachweis-Siegel", "Kalenderjahr 2026", "Siegeljahr 2025 2026 2027",
                             "Feb 0 0 0 40 0 40", "Mrz 0 0 0 0 1 39", "Endbestand 0 39 0"})
        EXPECT_TRUE(seiten[0].contains(QString::fromUtf8(text))) << text << " in " << seiten[0].toStdString();
}
