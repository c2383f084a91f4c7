// The main window of Tarvex2 with every subsystem's screens.
#include "apps/Tarvex2/Hauptfenster.h"

#include "frame/Frm_BasisAU.h"
#include "frame/Frm_Startseite.h"
#include "frame/HauptfensterTestUmgebung.h"
#include "platform/db/Query.h"
#include "platform/ui/Application.h"
#include "records/core/Fahrzeugarten.h"
#include "records/Frm_Pruefnachweisblatt.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFile>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>

#include <cstdio>

namespace {

class ProgrammfensterTest : public HauptfensterTest
{
protected:
    // The program's font; every kind of stock is managed, numbered vehicle adhesive seals among them, so that
    // the stock screen shows all its groups.
    void vorbereiten() override
    {
        ui::setupFont();
        programm.writeFile(QStringLiteral("tarvex.Ini"), "[KFZSiegel]\r\nNummernVerwalten=J\r\n");
    }
    void TearDown() override
    {
        HauptfensterTest::TearDown();
        QApplication::setFont(m_schrift);
    }
    const QFont m_schrift = QApplication::font();

    std::unique_ptr<TFo_Tarvex> fensterErstellen() override { return Hauptfenster(*dm); }

    // The docked screen fits the window's width: its area scrolls at most downwards, no scroll area or list
    // inside it scrolls sideways (nor a box without a vertical scroll bar downwards), and no label, check box
    // or button is narrower than its text.
    void passtInDasFenster(const QString& wo) const
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::processEvents();
        const std::string ort = wo.toStdString();
        auto* bereich = fenster->findChild<QScrollArea*>(QStringLiteral("MaskenBereich"));
        ASSERT_NE(bereich, nullptr);
        EXPECT_EQ(bereich->horizontalScrollBar()->maximum(), 0)
            << ort << " is " << bereich->widget()->minimumSizeHint().width() - bereich->viewport()->width()
            << " px wider than the screen area";
        TFo_BasisAU* maske = fenster->AktuelleMaske;
        for (QAbstractScrollArea* innen : maske->findChildren<QAbstractScrollArea*>()) {
            if (!innen->isVisible() || breiteListe(*innen))
                continue;
            EXPECT_EQ(innen->horizontalScrollBar()->maximum(), 0)
                << ort << ": " << innen->objectName().toStdString() << " scrolls sideways";
            if (innen->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff) {
                EXPECT_EQ(innen->verticalScrollBar()->maximum(), 0)
                    << ort << ": the foot of " << innen->objectName().toStdString() << " is cut off";
            }
        }
        for (QTableView* liste : maske->findChildren<QTableView*>()) {
            if (!liste->isVisible())
                continue;
            const QHeaderView* kopf = liste->horizontalHeader();
            const int rand = 2 * kopf->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, kopf);
            for (int spalte = 0; spalte < kopf->count(); ++spalte) {
                const QString titel = liste->model()->headerData(spalte, Qt::Horizontal).toString();
                if (liste->isColumnHidden(spalte) || kopf->sectionViewportPosition(spalte) >= liste->viewport()->width())
                    continue;
                EXPECT_GE(kopf->sectionSize(spalte), kopf->fontMetrics().horizontalAdvance(titel) + rand)
                    << ort << ": the column \"" << titel.toStdString() << "\" is narrower than its title";
                // The last column takes what is left of the width; the wide lists cut a long name.
                if (spalte == letzteSichtbare(*liste) || breiteListe(*liste))
                    continue;
                for (int zeile = 0; zeile < liste->model()->rowCount(); ++zeile) {
                    const QModelIndex feld = liste->model()->index(zeile, spalte);
                    QStyleOptionViewItem option;
                    option.initFrom(liste->viewport());
                    EXPECT_LE(liste->itemDelegate()->sizeHint(option, feld).width(), kopf->sectionSize(spalte))
                        << ort << ": \"" << feld.data().toString().toStdString() << "\" is cut off in its column";
                }
            }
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

    static int letzteSichtbare(const QTableView& liste)
    {
        int letzte = liste.model()->columnCount() - 1;
        while (letzte > 0 && liste.isColumnHidden(letzte))
            --letzte;
        return letzte;
    }

    // Both pages of the docked screen fit.
    void seitenPassen(const QString& wo)
    {
        passtInDasFenster(wo + QStringLiteral(", form"));
        if (!knopf("But_Tabelle")->isEnabled())
            return;
        knopf("But_Tabelle")->trigger();
        passtInDasFenster(wo + QStringLiteral(", list"));
        knopf("But_Tabelle")->trigger();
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

// The window has one size (800 x 600 at 96 dpi on a screen wider than that, else the whole screen) and keeps
// it whichever screen is docked; a screen that needs more room scrolls inside it instead of being squeezed.
TEST_F(ProgrammfensterTest, KeepsItsSizeWithEveryScreen)
{
    const QScreen* bildschirm = fenster->screen();
    const QSize groesse = fenster->size();
    if (bildschirm->availableGeometry().width() > 800 && bildschirm->logicalDotsPerInch() == 96) {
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
        QCoreApplication::processEvents();
        TFo_BasisAU* maske = fenster->AktuelleMaske;
        ASSERT_NE(maske, nullptr);
        EXPECT_EQ(fenster->size(), groesse);
        EXPECT_GE(maske->width(), maske->minimumSizeHint().width());
        EXPECT_GE(maske->height(), maske->minimumSizeHint().height());
        toolbarGanz();
        fenster->Schaltflaeche(QStringLiteral("But_Schliessen"))->trigger();
        // The closed screen goes as the event loop would remove it, before the next one opens.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_EQ(fenster->AktuelleMaske, nullptr);
        EXPECT_EQ(fenster->size(), groesse);
    }
}

// Every screen fits the window's width, both its pages, the record sheet for every vehicle type, stored and
// being entered, with every group of defects it can show; the stock screen with every kind of stock managed.
TEST_F(ProgrammfensterTest, EveryScreenFitsTheWindowsWidth)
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
        QCoreApplication::processEvents();
        ASSERT_NE(fenster->AktuelleMaske, nullptr) << name.toStdString();
        seitenPassen(name);
        knopf("But_Schliessen")->trigger();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Stored records of every type, of before and after 2010 (the visual inspection shows before), untestable
    // OBD vehicles with the group that only they show.
    QStringList arten;
    for (const Fahrzeugart& art : Fahrzeugarten())
        arten << art.text;
    for (const QString& art : arten) {
        for (const char* datum : {"2009-06-15", "2026-03-02"}) {
            db::Query neu(dm->AUDaten, QStringLiteral("INSERT INTO AUPruefung (FahrzeugKennzeichen, FahrzeugIdentNr, "
                                                      "FahrzeugArt, PruefungDatum, PlaketteJahr, NichtPruefbarOBD, "
                                                      "Mangel10, Mangel02, PruefungBestanden, Person) "
                                                      "VALUES ('WES-AB 123', 'WVWZZZ1KZAW123456', :art, :datum, 2010, "
                                                      "1, 0, 1, 0, 'Schäfer-Hohenberger, Jürgen-Maximilian')"));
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
        QCoreApplication::processEvents();
        passtInDasFenster(QStringLiteral("record sheet, stored %1 of %2")
                              .arg(blatt->PE_Fahrzeugart->currentText(), blatt->cxDBDateEdit1->text()));
        knopf("But_Vorwaerts")->trigger();
    }

    // A new record, each type chosen as the user does.
    knopf("But_Neu")->trigger();
    QCoreApplication::processEvents();
    ASSERT_TRUE(blatt->Bearbeitet());
    for (const QString& art : arten) {
        const int index = blatt->PE_Fahrzeugart->findText(art);
        ASSERT_GE(index, 0) << art.toStdString();
        blatt->PE_Fahrzeugart->setCurrentIndex(index);
        emit blatt->PE_Fahrzeugart->activated(index);
        QCoreApplication::processEvents();
        if (blatt->CB_NP_OBDFahrzeug->isVisible() && !blatt->CB_NP_OBDFahrzeug->isChecked())
            blatt->CB_NP_OBDFahrzeug->click();
        QCoreApplication::processEvents();
        passtInDasFenster(QStringLiteral("record sheet, new ") + art);
    }
    blatt->DS.dataSet()->Cancel();
}

// On a screen no wider than the window it starts filling the screen; shown normal it has its own size, as it
// has from the start on a wider screen, and keeps it.
TEST_F(ProgrammfensterTest, NormalItHasItsOwnSizeAndKeepsIt)
{
    const QScreen* bildschirm = fenster->screen();
    std::printf("BILDSCHIRM %dx%d %d dpi: %s\n", bildschirm->geometry().width(), bildschirm->geometry().height(),
                int(bildschirm->logicalDotsPerInch()), fenster->isMaximized() ? "maximiert" : "normal");
    if (fenster->isMaximized()) {
        fenster->showNormal();
        ASSERT_TRUE(QTest::qWaitFor([this] { return !fenster->isMaximized(); }, 5000));
        QCoreApplication::processEvents();
    }
    const QSize groesse = fenster->size();
    std::printf("NORMAL %dx%d\n", groesse.width(), groesse.height());
    EXPECT_EQ(fenster->minimumSize(), groesse);
    EXPECT_EQ(fenster->maximumSize(), groesse);
    fenster->resize(groesse - QSize(40, 250));
    QCoreApplication::processEvents();
    EXPECT_EQ(fenster->size(), groesse);
}

// The tests above on the screens of the workshops, each in a program of its own started on such a screen: the
// window as the program sizes it at 96 and at 120 dots per inch (its text drawn at that density), and on a
// screen no wider than the window.
TEST(ProgrammfensterAufBildschirmen, EveryScreenFitsAt96And120DotsPerInch)
{
    struct Fall
    {
        int breite;
        int hoehe;
        int dpi;
        const char* start;
        const char* normal;
    };
    const Fall faelle[] = {
        {1280, 1024, 96, "normal", "800x600"},
        {1280, 1024, 120, "normal", "1000x750"},
        {800, 600, 96, "maximiert", "800x600"},
    };
    const QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    for (const Fall& fall : faelle) {
        const QString name = QStringLiteral("%1x%2 %3 dpi").arg(fall.breite).arg(fall.hoehe).arg(fall.dpi);
        SCOPED_TRACE(name.toStdString());
        // The density is the program's own (Qt scales nothing): the text is drawn at it and the window sized by it.
        const QJsonObject bildschirm{{"name", "Werkstatt"}, {"x", 0}, {"y", 0}, {"width", fall.breite},
                                     {"height", fall.hoehe}, {"logicalDpi", fall.dpi}, {"logicalBaseDpi", fall.dpi},
                                     {"dpr", 1}};
        const QString konfiguration = ordner.filePath(QStringLiteral("%1.json").arg(fall.dpi * 10000 + fall.breite));
        QFile datei(konfiguration);
        ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
        datei.write(QJsonDocument(QJsonObject{{"screens", QJsonArray{bildschirm}}}).toJson());
        datei.close();

        QProcess lauf;
        QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
        umgebung.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen:configfile=") + konfiguration);
        lauf.setProcessEnvironment(umgebung);
        lauf.setProcessChannelMode(QProcess::MergedChannels);
        lauf.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=ProgrammfensterTest.*")});
        ASSERT_TRUE(lauf.waitForFinished(240000));
        const QString ausgabe = QString::fromUtf8(lauf.readAll());
        EXPECT_EQ(lauf.exitCode(), 0) << ausgabe.toStdString();
        EXPECT_TRUE(ausgabe.contains(QStringLiteral("BILDSCHIRM ") + name + QStringLiteral(": ") + QLatin1String(fall.start)))
            << ausgabe.toStdString();
        EXPECT_TRUE(ausgabe.contains(QStringLiteral("NORMAL ") + QLatin1String(fall.normal))) << ausgabe.toStdString();
    }
}
