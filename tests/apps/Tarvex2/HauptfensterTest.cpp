// The main window of Tarvex2 with every subsystem's screens.
#include "apps/Tarvex2/Hauptfenster.h"

#include "frame/Frm_BasisAU.h"
#include "frame/Frm_Startseite.h"
#include "frame/HauptfensterTestUmgebung.h"
#include "platform/db/Query.h"
#include "platform/report/Viewer.h"
#include "platform/ui/Application.h"
#include "platform/ui/DbGrid.h"
#include "records/Dlg_ListeKennzeichen.h"
#include "records/core/Fahrzeugarten.h"
#include "records/Frm_Pruefnachweisblatt.h"
#include "support/Berichtsvorlagen.h"
#include "support/AufBildschirm.h"
#include "support/Erreichbarkeit.h"
#include "support/GanzeWerte.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QRandomGenerator>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolBar>

#include <cmath>
#include <cstdio>

namespace {

class ProgrammfensterTest : public HauptfensterTest
{
protected:
    // The program's font; every kind of stock is managed, numbered vehicle adhesive seals among them, so that
    // the stock screen shows all its groups. The statistics screen's template is there: the screen loads it
    // once its timer runs, which on a busy machine comes before the screen is closed.
    void vorbereiten() override
    {
        ui::setupFont();
        programm.writeFile(QStringLiteral("tarvex.Ini"), "[KFZSiegel]\r\nNummernVerwalten=J\r\n");
        BerichtsvorlagenKopieren(programm.path(), {"Maengelstatistik.rtm"});
    }
    void TearDown() override
    {
        HauptfensterTest::TearDown();
        QApplication::setFont(m_schrift);
    }
    const QFont m_schrift = QApplication::font();

    std::unique_ptr<TFo_Tarvex> fensterErstellen() override { return Hauptfenster(*dm); }

    QScrollArea* maskenBereich() const { return fenster->findChild<QScrollArea*>(QStringLiteral("MaskenBereich")); }

    // What comes due meanwhile (a screen's timer, its deferred load at the next idle moment) is laid out.
    static void auslegen()
    {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        }
    }

    // The docked screen fits the window: its area scrolls whenever a control lies beyond it (every control of
    // the window can be reached with the mouse), sideways only in a window narrower than its own width (a
    // screen too small for it); no scroll area inside it scrolls sideways (nor a box without a vertical
    // scroll bar downwards), a list only where its values need it; no label, check box or button is narrower
    // than its text; the window keeps within the screen.
    void passtInDasFenster(const QString& wo) const
    {
        auslegen();
        const std::string ort = wo.toStdString();
        QScrollArea* bereich = maskenBereich();
        ASSERT_NE(bereich, nullptr);
        // The equipment, stock and options screens turn their groups one below the other where they do not fit
        // side by side.
        const QString name = wo.section(QLatin1Char(','), 0, 0);
        if (fenster->width() >= qRound(800 * fenster->logicalDpiX() / 96.0)
            || QStringList{QStringLiteral("Geraete"), QStringLiteral("Plaketten"), QStringLiteral("But_Optionen")}
                   .contains(name)) {
            EXPECT_EQ(bereich->horizontalScrollBar()->maximum(), 0)
                << ort << " is " << bereich->widget()->minimumSizeHint().width() - bereich->viewport()->width()
                << " px wider than the screen area";
        }
        for (const QString& teil : UnerreichbareBedienelemente(*fenster))
            ADD_FAILURE() << ort << ": " << teil.toStdString();
        const QString heraus = FensterRagtHeraus(*fenster);
        EXPECT_TRUE(heraus.isEmpty()) << ort << ": " << heraus.toStdString();
        TFo_BasisAU* maske = fenster->AktuelleMaske;
        for (QAbstractScrollArea* innen : maske->findChildren<QAbstractScrollArea*>()) {
            // A report's page is shown at the zoom its screen sets and scrolls as paper does.
            if (!innen->isVisible() || qobject_cast<QTableView*>(innen) || qobject_cast<report::Viewer*>(innen))
                continue;
            EXPECT_EQ(innen->horizontalScrollBar()->maximum(), 0)
                << ort << ": " << innen->objectName().toStdString() << " scrolls sideways";
            if (innen->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff) {
                EXPECT_EQ(innen->verticalScrollBar()->maximum(), 0)
                    << ort << ": the foot of " << innen->objectName().toStdString() << " is cut off";
            }
        }
        for (QTableView* liste : maske->findChildren<QTableView*>()) {
            if (liste->isVisible())
                GanzeWerte(*liste, ort, breiteListe(*liste));
        }
        for (QWidget* teil : maske->findChildren<QWidget*>()) {
            if (!teil->isVisible())
                continue;
            // A label or check box needs its whole text; a button its text's width (a narrow one is meant so).
            int noetig = 0;
            QString text;
            if (auto* label = qobject_cast<QLabel*>(teil)) {
                text = label->text();
                noetig = label->minimumSizeHint().width();
            } else if (auto* box = qobject_cast<QCheckBox*>(teil)) {
                text = box->text();
                noetig = box->minimumSizeHint().width();
            } else if (auto* schalter = qobject_cast<QPushButton*>(teil)) {
                text = schalter->text();
                noetig = schalter->fontMetrics().size(Qt::TextShowMnemonic, text).width() + 8;
            } else {
                continue;
            }
            EXPECT_GE(teil->width(), noetig) << ort << ": \"" << text.toStdString() << "\" ("
                                             << teil->objectName().toStdString() << ") is cut off";
        }
    }

    // The lists of the personnel and of the test equipment hold more training and due-date columns than any
    // window is wide: they scroll sideways by design.
    static bool breiteListe(const QAbstractScrollArea& liste)
    {
        const QWidget* maske = liste.parentWidget();
        while (maske && !qobject_cast<const TFo_BasisAU*>(maske))
            maske = maske->parentWidget();
        return liste.objectName() == u"dxDBGrid1" && maske
               && (maske->inherits("TFo_Personaldaten") || maske->inherits("TFo_Pruefgeraete"));
    }

    // Both pages of the docked screen fit; the list page so that its list needs no scrolling of the screen
    // area (its own scroll bars stay in view). The form's size does not depend on which of its tabs was
    // shown last.
    void seitenPassen(const QString& wo)
    {
        passtInDasFenster(wo + QStringLiteral(", form"));
        tabsAendernNichts(wo);
        if (!knopf("But_Tabelle")->isEnabled())
            return;
        knopf("But_Tabelle")->trigger();
        passtInDasFenster(wo + QStringLiteral(", list"));
        EXPECT_EQ(maskenBereich()->verticalScrollBar()->maximum(), 0)
            << wo.toStdString() << ", list: the screen area scrolls, the list's own scroll bars go out of view";
        knopf("But_Tabelle")->trigger();
    }

    void tabsAendernNichts(const QString& wo)
    {
        const QScrollBar* senkrecht = maskenBereich()->verticalScrollBar();
        const int vorher = senkrecht->maximum();
        const int breite = maskenBereich()->viewport()->width();
        for (QTabWidget* tabs : fenster->AktuelleMaske->findChildren<QTabWidget*>()) {
            if (!tabs->isVisible())
                continue;
            const int gewaehlt = tabs->currentIndex();
            const QSize tabsVorher = tabs->minimumSizeHint();
            for (int i = 0; i < tabs->count(); ++i) {
                tabs->setCurrentIndex(i);
                auslegen();
            }
            tabs->setCurrentIndex(gewaehlt);
            auslegen();
            EXPECT_EQ(senkrecht->maximum(), vorher) << wo.toStdString() << ": " << tabs->objectName().toStdString()
                                                   << " needs another height once every tab was shown";
            EXPECT_EQ(tabs->minimumSizeHint(), tabsVorher) << wo.toStdString() << ": " << tabs->objectName().toStdString();
            EXPECT_EQ(maskenBereich()->viewport()->width(), breite)
                << wo.toStdString() << ": " << tabs->objectName().toStdString() << " changes the screen's width";
        }
    }

    // Every button of the visible toolbar that the settings show is on it, none in an overflow menu.
    void toolbarGanz() const
    {
        QToolBar* leiste = fenster->SichtbareToolbar();
        ASSERT_NE(leiste, nullptr);
        for (QAction* aktion : leiste->actions()) {
            if (aktion->isVisible() && !aktion->isSeparator() && !aktion->objectName().isEmpty()) {
                EXPECT_TRUE(leiste->widgetForAction(aktion)->isVisible())
                    << aktion->objectName().toStdString() << " is cut off " << leiste->objectName().toStdString();
            }
        }
    }
};

} // namespace

// The window has one size (800 x 600 at 96 dpi on a screen that has room for it, else the whole screen) and
// keeps it whichever screen is docked; a screen that needs more room scrolls inside it instead of being
// squeezed, and each opens at its top, whatever the screen before it was scrolled to.
TEST_F(ProgrammfensterTest, KeepsItsSizeWithEveryScreen)
{
    const QScreen* bildschirm = fenster->screen();
    const QSize groesse = fenster->size();
    if (!fenster->isMaximized() && bildschirm->logicalDotsPerInch() == 96) {
        EXPECT_EQ(groesse, QSize(800, 600));
        EXPECT_EQ(fenster->minimumSize(), groesse);
        EXPECT_EQ(fenster->maximumSize(), groesse);
    }
    EXPECT_GE(fenster->Startseite->width(), fenster->Startseite->minimumSizeHint().width());
    EXPECT_GE(fenster->Startseite->height(), fenster->Startseite->minimumSizeHint().height());
    toolbarGanz();

    auto* startleiste = fenster->findChild<QToolBar*>(QStringLiteral("Bar_Fo_Startseite"));
    for (QAction* knopf : startleiste->actions()) {
        const QString name = knopf->objectName();
        if (name.isEmpty() || knopf->isSeparator() || name == u"Beenden" || name == u"But_Hilfe")
            continue;
        SCOPED_TRACE(name.toStdString());
        // The deviations screen opens only while deviations are open; its size matters all the same.
        knopf->setEnabled(true);
        knopf->trigger();
        auslegen();
        TFo_BasisAU* maske = fenster->AktuelleMaske;
        ASSERT_NE(maske, nullptr);
        EXPECT_EQ(fenster->size(), groesse);
        EXPECT_GE(maske->width(), maske->minimumSizeHint().width());
        EXPECT_GE(maske->height(), maske->minimumSizeHint().height());
        toolbarGanz();
        QScrollBar* senkrecht = maskenBereich()->verticalScrollBar();
        EXPECT_EQ(senkrecht->value(), 0) << "opens scrolled down";
        senkrecht->setValue(senkrecht->maximum());
        fenster->Schaltflaeche(QStringLiteral("But_Schliessen"))->trigger();
        // The closed screen goes as the event loop would remove it, before the next one opens.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_EQ(fenster->AktuelleMaske, nullptr);
        EXPECT_EQ(fenster->size(), groesse);
    }
}

// Every screen fits the window, both its pages, the record sheet for every vehicle type, stored and being
// entered, with every group of defects it can show; the stock screen with every kind of stock managed. The
// record list and the vehicle look-up show long plates and VINs of the workshops whole.
TEST_F(ProgrammfensterTest, EveryScreenFitsTheWindow)
{
    dm->Programm.GeschultesPersonalVorhanden = true;
    db::Query(dm->AUDaten, QStringLiteral("INSERT INTO Personal (Name, Vorname, FunktionAUVP, FunktionAUB, "
                                          "SchulungNaechsteDatum, SchulungDieselBis75NaechsteD, "
                                          "SchulungDieselUeber28NaechsteD, SchulungKradNaechsteD) VALUES ('Schäfer-"
                                          "Hohenberger', 'Jürgen-Maximilian', 1, 1, '2027-01-01', '2027-01-01', "
                                          "'2027-01-01', '2027-01-01')"))
        .ExecSQL();
    auto* startleiste = fenster->findChild<QToolBar*>(QStringLiteral("Bar_Fo_Startseite"));
    for (QAction* navigation : startleiste->actions()) {
        const QString name = navigation->objectName();
        if (name.isEmpty() || navigation->isSeparator() || name == u"Beenden" || name == u"But_Hilfe")
            continue;
        navigation->setEnabled(true);
        navigation->trigger();
        auslegen();
        ASSERT_NE(fenster->AktuelleMaske, nullptr) << name.toStdString();
        seitenPassen(name);
        knopf("But_Schliessen")->trigger();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Stored records of every type, of before and after 2010 (the visual inspection shows before), untestable
    // OBD vehicles with the group that only they show; plates and VINs as the workshops have them, and VINs
    // made of the letters and digits a VIN may hold.
    QStringList arten;
    for (const Fahrzeugart& art : Fahrzeugarten())
        arten << art.text;
    QStringList kennzeichen{QStringLiteral("WES-AB 123H"), QStringLiteral("DÜW-MW 999"), QStringLiteral("MÜ-MW 8888"),
                            QStringLiteral("KLE-WW 8888")};
    QStringList vins{QStringLiteral("WF0AXXWPMAHA12345"), QStringLiteral("WVWZZZ1KZAW123456")};
    QRandomGenerator zufall(49);
    const QString zeichen = QStringLiteral("0123456789ABCDEFGHJKLMNPRSTUVWXYZ");
    while (vins.size() < 2 * arten.size()) {
        QString vin;
        for (int i = 0; i < 17; ++i)
            vin += zeichen.at(zufall.bounded(int(zeichen.size())));
        vins << vin;
    }
    int nummer = 0;
    for (const QString& art : arten) {
        for (const char* datum : {"2009-06-15", "2026-03-02"}) {
            db::Query neu(dm->AUDaten, QStringLiteral("INSERT INTO AUPruefung (FahrzeugKennzeichen, FahrzeugIdentNr, "
                                                      "FahrzeugArt, PruefungDatum, PlaketteJahr, NichtPruefbarOBD, "
                                                      "Mangel10, Mangel02, PruefungBestanden, Person) "
                                                      "VALUES (:kennzeichen, :vin, :art, :datum, 2010, "
                                                      "1, 0, 1, 0, 'Schäfer-Hohenberger, Jürgen-Maximilian')"));
            neu.ParamByName(QStringLiteral("kennzeichen")).SetValue(kennzeichen.at(nummer % kennzeichen.size()));
            neu.ParamByName(QStringLiteral("vin")).SetValue(vins.at(nummer++));
            neu.ParamByName(QStringLiteral("art")).SetValue(art);
            neu.ParamByName(QStringLiteral("datum")).SetValue(QString::fromLatin1(datum));
            neu.ExecSQL();
        }
    }
    knopf("AU_Daten")->trigger();
    auto* blatt = qobject_cast<TFo_Pruefnachweisblatt*>(fenster->AktuelleMaske.data());
    ASSERT_NE(blatt, nullptr);
    knopf("But_Tabelle")->trigger();
    passtInDasFenster(QStringLiteral("record list of every type"));
    knopf("But_Tabelle")->trigger();
    for (int zeile = 0; zeile < 2 * arten.size(); ++zeile) {
        auslegen();
        passtInDasFenster(QStringLiteral("record sheet, stored %1 of %2")
                              .arg(blatt->PE_Fahrzeugart->currentText(), blatt->cxDBDateEdit1->text()));
        knopf("But_Vorwaerts")->trigger();
    }

    // A new record, each type chosen as the user does.
    knopf("But_Neu")->trigger();
    auslegen();
    ASSERT_TRUE(blatt->Bearbeitet());
    for (const QString& art : arten) {
        const int index = blatt->PE_Fahrzeugart->findText(art);
        ASSERT_GE(index, 0) << art.toStdString();
        blatt->PE_Fahrzeugart->setCurrentIndex(index);
        emit blatt->PE_Fahrzeugart->activated(index);
        auslegen();
        if (blatt->CB_NP_OBDFahrzeug->isVisible() && !blatt->CB_NP_OBDFahrzeug->isChecked())
            blatt->CB_NP_OBDFahrzeug->click();
        passtInDasFenster(QStringLiteral("record sheet, new ") + art);
    }

    // The look-up of a vehicle by its plate: within the screen, every column whole; as wide as its columns,
    // or, where the screen is narrower, as the screen, its list scrolling sideways.
    bool gezeigt = false;
    presenter.onDialog([&gezeigt](QDialog& dialog) {
        gezeigt = true;
        auto* suche = qobject_cast<TFo_ListeKennzeichen*>(&dialog);
        ASSERT_NE(suche, nullptr);
        auslegen();
        EXPECT_GT(suche->cxGrid1->model()->rowCount(), 1);
        GanzeWerte(*suche->cxGrid1, "vehicle look-up", false);
        if (suche->cxGrid1->horizontalScrollBar()->maximum() > 0) {
            EXPECT_EQ(dialog.frameGeometry().width(), dialog.screen()->availableGeometry().width())
                << "the look-up scrolls sideways, narrower than the screen";
        }
        const QString heraus = FensterRagtHeraus(dialog);
        EXPECT_TRUE(heraus.isEmpty()) << "vehicle look-up: " << heraus.toStdString();
        QTest::keyClick(suche->cxGrid1, Qt::Key_Escape);
    });
    blatt->DBEdit2->setFocus();
    QTest::keyClicks(blatt->DBEdit2, QStringLiteral("w"));
    QTest::keyClick(blatt->DBEdit2, Qt::Key_Tab);
    EXPECT_TRUE(gezeigt);
    blatt->DS.dataSet()->Cancel();
}

// On a screen without room for it the window starts filling the screen; shown normal it keeps within the
// screen and can be maximised again. With room it has its own size from the start and keeps it.
TEST_F(ProgrammfensterTest, NormalItHasItsOwnSizeAndKeepsIt)
{
    const QScreen* bildschirm = fenster->screen();
    const bool maximiert = fenster->isMaximized();
    std::printf("BILDSCHIRM %dx%d %d dpi: %s %dx%d\n", bildschirm->geometry().width(), bildschirm->geometry().height(),
                int(bildschirm->logicalDotsPerInch()), maximiert ? "maximiert" : "normal", fenster->width(),
                fenster->height());
    // The window fills the free area (give or take a pixel of rounding where Qt scales).
    const auto fuellt = [this, bildschirm] {
        const QRect rahmen = fenster->frameGeometry();
        const QRect frei = bildschirm->availableGeometry();
        return std::abs(rahmen.left() - frei.left()) <= 1 && std::abs(rahmen.top() - frei.top()) <= 1
               && std::abs(rahmen.width() - frei.width()) <= 1 && std::abs(rahmen.height() - frei.height()) <= 1;
    };
    if (maximiert) {
        EXPECT_TRUE(fuellt());
        fenster->showNormal();
        ASSERT_TRUE(QTest::qWaitFor([this] { return !fenster->isMaximized(); }, 30000));
        QCoreApplication::processEvents();
    }
    const QSize groesse = fenster->size();
    std::printf("NORMAL %dx%d\n", groesse.width(), groesse.height());
    const QString heraus = FensterRagtHeraus(*fenster);
    EXPECT_TRUE(heraus.isEmpty()) << heraus.toStdString();
    if (maximiert) {
        EXPECT_TRUE(fenster->windowFlags() & Qt::WindowMaximizeButtonHint);
        EXPECT_NE(fenster->minimumSize(), fenster->maximumSize()) << "a window of a fixed size cannot be maximised";
        fenster->showMaximized();
        ASSERT_TRUE(QTest::qWaitFor([this] { return fenster->isMaximized(); }, 30000));
        QCoreApplication::processEvents();
        EXPECT_TRUE(fuellt());
        return;
    }
    EXPECT_EQ(fenster->minimumSize(), groesse);
    EXPECT_EQ(fenster->maximumSize(), groesse);
    fenster->resize(groesse - QSize(40, 250));
    QCoreApplication::processEvents();
    EXPECT_EQ(fenster->size(), groesse);
}

// The tests above on the screens of the workshops, each in a program of its own started on such a screen:
// the window as the program sizes it at 96 and at 120 dots per inch (its text drawn at that density), on
// screens too narrow or too low for it. The free area is what the desktop leaves, and the window's frame
// takes 2 pixels a side: an 804 x 555 area leaves an 800 x 551 window, the window on an 800 x 600 screen with
// a 30-pixel taskbar and a title bar; 1024 x 570 is a 1024 x 600 screen with that taskbar, 1024 x 738 one of
// 1024 x 768. On 1024 x 752 at 120 dpi the window fits until its frame is known.
struct Werkstattbildschirm
{
    int breite;
    int hoehe;
    int dpi;
    const char* start;
    const char* normal;
    // Qt scales the program's pixels as on a desktop set to the density (the program sees a smaller screen
    // at 96 dpi).
    bool skaliert = false;
};

void PrintTo(const Werkstattbildschirm& bildschirm, std::ostream* aus)
{
    *aus << bildschirm.breite << " x " << bildschirm.hoehe << " at " << bildschirm.dpi << " dpi"
         << (bildschirm.skaliert ? ", scaled by Qt" : "");
}

class ProgrammfensterAufBildschirmen : public ::testing::TestWithParam<Werkstattbildschirm>
{
};

TEST_P(ProgrammfensterAufBildschirmen, EveryScreenFits)
{
    const Werkstattbildschirm& fall = GetParam();
    const double skala = fall.skaliert ? fall.dpi / 96.0 : 1;
    const QString name = QStringLiteral("%1x%2 %3 dpi")
                             .arg(qRound(fall.breite / skala))
                             .arg(qRound(fall.hoehe / skala))
                             .arg(fall.skaliert ? 96 : fall.dpi);
    const Bildschirmlauf lauf = AufBildschirmLaufen(QSize(fall.breite, fall.hoehe), fall.dpi,
                                                    QStringLiteral("ProgrammfensterTest.*"), fall.skaliert ? 96 : 0);
    const std::string ausgabe = lauf.ausgabe.toStdString();
    EXPECT_EQ(lauf.exitCode, 0) << ausgabe;
    EXPECT_TRUE(lauf.ausgabe.contains(QStringLiteral("BILDSCHIRM ") + name + QStringLiteral(": ") + QLatin1String(fall.start)))
        << ausgabe;
    EXPECT_TRUE(lauf.ausgabe.contains(QStringLiteral("NORMAL ") + QLatin1String(fall.normal))) << ausgabe;
}

INSTANTIATE_TEST_SUITE_P(Werkstaetten, ProgrammfensterAufBildschirmen,
                         ::testing::Values(Werkstattbildschirm{1280, 1024, 96, "normal 800x600", "800x600"},
                                           Werkstattbildschirm{1280, 1024, 120, "normal 1000x750", "1000x750"},
                                           Werkstattbildschirm{800, 600, 96, "maximiert 796x596", "796x596"},
                                           Werkstattbildschirm{804, 555, 96, "maximiert 800x551", "800x551"},
                                           Werkstattbildschirm{800, 600, 120, "maximiert 796x596", "796x596"},
                                           Werkstattbildschirm{804, 555, 120, "maximiert 800x551", "800x551"},
                                           Werkstattbildschirm{1024, 570, 96, "maximiert 1020x566", "800x566"},
                                           Werkstattbildschirm{1024, 738, 120, "maximiert 1020x734", "1000x734"},
                                           Werkstattbildschirm{1024, 752, 120, "maximiert 1020x748", "1000x748"},
                                           Werkstattbildschirm{800, 600, 120, "maximiert 637x477", "636x476", true},
                                           Werkstattbildschirm{1024, 738, 120, "maximiert 816x587", "800x586", true}),
                         [](const ::testing::TestParamInfo<Werkstattbildschirm>& info) {
                             return std::to_string(info.param.breite) + "x" + std::to_string(info.param.hoehe) + "_"
                                    + std::to_string(info.param.dpi) + "dpi" + (info.param.skaliert ? "_skaliert" : "");
                         });
