#include "StatistikMaskeUmgebung.h"

#include "statistics/Dlg_JahresstatistikSenden.h"
#include "statistics/Frm_EMailExport.h"
#include "statistics/core/EMailExportversand.h"
#include "statistics/core/Jahresstatistikversand.h"
#include "platform/ui/Jahresfeld.h"

#include "support/net/SmtpServer.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include <chrono>
#include <functional>

namespace {

using Uhr = std::chrono::steady_clock;

// The statistics screen whose upload addresses reach nobody and whose mail server takes the connection and
// never says a word: the sending falls back to the mail, which waits for the server.
class VersandStoppTest : public StatistikMaskeTest
{
protected:
    void vorbereiten() override
    {
        for (const char* adresse : {"https://statistik.tarvex.de/upload/v32.php", "https://statistik2.tarvex.de/upload/v32.php"})
            programm.sqlAendern(QStringLiteral("075_statistikversand.sql"), adresse, "http://127.0.0.1:1/upload.php");
        programm.sqlAendern(QStringLiteral("075_statistikversand.sql"), "'mail.tarvex.de'",
                            "'127.0.0.1:" + QByteArray::number(stumm.port()) + "'");
    }

    // Clicks the stop button of the open dialog once its mail waits for the server; then tells how long the
    // user waited from that click until the dialog had control again.
    struct Stopp
    {
        bool geklickt = false;
        Uhr::time_point um;
    };
    static void stoppenWennDieMailWartet(QDialog& dialog, const std::function<bool()>& mailWartet,
                                         QPushButton* stoppknopf, Stopp& stopp)
    {
        auto* warten = new QTimer(&dialog);
        QObject::connect(warten, &QTimer::timeout, &dialog, [=, &stopp] {
            if (!mailWartet())
                return;
            warten->stop();
            stopp.geklickt = true;
            stopp.um = Uhr::now();
            QTest::mouseClick(stoppknopf, Qt::LeftButton);
        });
        warten->start(20);
    }

    // Sends the statistics of 2024 from the sending dialog and clicks "Abbrechen" once the transfer is on its
    // way and `wann` holds: the dialog gives control back within a second, says that it stopped, stays usable
    // and records nothing.
    void sendenUndStoppen(const std::function<bool(TDialogJahresstatistikSenden&)>& wann)
    {
        ASSERT_NE(oeffnen(), nullptr);
        const QString abgabe = tarvexIni().readString(u"AbgabeMaengelstatistik", u"2024");
        presenter.onDialog([&wann](QDialog& fenster) {
            auto& d = dynamic_cast<TDialogJahresstatistikSenden&>(fenster);
            d.SE_Jahr->setValue(2024);
            Stopp stopp;
            stoppenWennDieMailWartet(d, [&d, &wann] { return d.Versand().Uebertraegt() && wann(d); }, d.But_Schliessen, stopp);
            QTest::mouseClick(d.But_Senden, Qt::LeftButton);

            ASSERT_TRUE(stopp.geklickt);
            EXPECT_LT(Uhr::now() - stopp.um, std::chrono::seconds(1));
            EXPECT_TRUE(d.isVisible());
            EXPECT_EQ(d.Label_Status->text(), QStringLiteral("Der Versand wurde abgebrochen."));
            EXPECT_TRUE(d.But_Senden->isEnabled());
            QTest::mouseClick(d.But_Schliessen, Qt::LeftButton);
        });
        klicken("But_NeuerExport");

        EXPECT_EQ(presenter.dialogs(), QStringList{"TDialogJahresstatistikSenden"});
        EXPECT_TRUE(presenter.messages().isEmpty());
        EXPECT_EQ(tarvexIni().readString(u"AbgabeMaengelstatistik", u"2024"), abgabe);
    }

    nettest::SmtpServer stumm{{}, {"GREETING", nettest::SmtpStall::Mode::Silent}};
};

TEST_F(VersandStoppTest, TheSendingStoppedWhileItsMailWaitsGivesControlBackWithinASecond)
{
    sendenUndStoppen([](TDialogJahresstatistikSenden& d) { return d.Label_Status->text() == QStringLiteral("Senden..."); });
    EXPECT_TRUE(stumm.sessions().value(0).data.isEmpty());
}

TEST_F(VersandStoppTest, TheEMailExportStoppedWhileItsMailWaitsGivesControlBackWithinASecond)
{
    presenter.onDialog([](QDialog& fenster) {
        auto& d = dynamic_cast<TFo_EMailExport&>(fenster);
        Stopp stopp;
        stoppenWennDieMailWartet(
            d, [&d] { return d.Versand().Uebertraegt() && d.Label_Status->text() == QStringLiteral("Senden..."); },
            d.findChild<QPushButton*>(QStringLiteral("But_Abbruch")), stopp);
        QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("But_Ok")), Qt::LeftButton);

        ASSERT_TRUE(stopp.geklickt);
        EXPECT_LT(Uhr::now() - stopp.um, std::chrono::seconds(1));
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(d.Label_Status->text(), QStringLiteral("Der Versand wurde abgebrochen."));
        QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("But_Abbruch")), Qt::LeftButton);
    });
    knopf("But_EMailExport")->trigger();

    EXPECT_EQ(presenter.dialogs(), QStringList{"TFo_EMailExport"});
    EXPECT_TRUE(presenter.messages().isEmpty());
    EXPECT_TRUE(stumm.sessions().value(0).data.isEmpty());
}

// The mail server takes 200 KB a second, and the import log holds 1 MB that no archive shrinks: more than the
// system buffers between program and server.
class LangsamerVersandTest : public VersandStoppTest
{
protected:
    void vorbereiten() override
    {
        VersandStoppTest::vorbereiten();
        programm.sqlAendern(QStringLiteral("075_statistikversand.sql"), "'127.0.0.1:" + QByteArray::number(stumm.port()) + "'",
                            "'127.0.0.1:" + QByteArray::number(langsam.port()) + "'");
        langsam.setReadRate(200'000);
    }

    nettest::SmtpServer langsam;
};

TEST_F(LangsamerVersandTest, AbbrechenAtAFifthOfTheMailLeavesTheOfficeWithoutIt)
{
    ausfuehren(QStringLiteral("INSERT INTO LOGIM (EingangDatum, EingangQuelle, XML, FahrzeugIdentNr) "
                              "VALUES ('2024-02-01', 'D', randomblob(1000000), 'WVW3')"));
    sendenUndStoppen([](TDialogJahresstatistikSenden& d) { return d.ProgressBar1->isVisible() && d.ProgressBar1->value() >= 200; });

    // The server takes what reached it and sees the connection end without the end of the mail.
    langsam.setReadRate(0);
    EXPECT_TRUE(QTest::qWaitFor([this] { return langsam.served() == 1; }, 30000));
    ASSERT_EQ(langsam.sessions().size(), 1);
    EXPECT_GT(langsam.sessions()[0].dataBytes, 0);
    EXPECT_TRUE(langsam.sessions()[0].data.isEmpty()) << "the whole mail arrived after the stop";
}

} // namespace
