/*
 * Drives the update window against a local HTTP server that plays both update servers. The four
 * addresses are put into the installation script before the data module is created, and each test
 * sets the server's answers before it opens the window, because the check begins by itself once
 * the window is shown. From there a test waits for the end of the check, reads the labels and
 * buttons, and may start or cancel the download. Whether an update was really started is read from
 * a marker file in the updates folder.
 */
#include "HauptfensterTestUmgebung.h"
#include "frame/core/Updatetest.h"

#include "frame/Frm_VersionsUpdateEx.h"
#include "support/net/HttpServer.h"

#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>

using namespace std::chrono_literals;
using nettest::HttpReply;
using nettest::HttpRequest;
using nettest::HttpServer;

namespace {

const QByteArray neuereListe = "0110\t3.2.0.9\t1\n0111\t3.2.0.10\t" + QByteArray::number(Updateskript.size()) + "\n";

// Update server 1 and 2 on one local server, its answers chosen by each test.
class VersionsUpdateTest : public HauptfensterTest
{
protected:
    // The window gets the public half in oeffnen(), so only signatures made with this object are
    // accepted.
    Testschluessel schluessel;
    // Declared before the server, whose handler calls it, so it is destroyed after the server. It
    // starts empty, and calling an empty std::function throws, so a test must set it before a
    // request comes.
    std::function<HttpReply(const HttpRequest&)> antwort;
    HttpServer server{[this](const HttpRequest& r) { return antwort(r); }};

    void vorbereiten() override
    {
        QByteArray sql;
        // The program address of server 1 has no slash at its end, yet updateAnbieten() expects
        // "/eins/updates/TarvexUpdate-3.2.0.10.txt", so the window has to put the separator in.
        for (const auto& [name, pfad] : {std::pair{"URL1-VERSION", "/eins/version.txt"},
                                         std::pair{"URL2-VERSION", "/zwei/version.txt"},
                                         std::pair{"URL1-PROGRAMM", "/eins/updates"},
                                         std::pair{"URL2-PROGRAMM", "/zwei/updates/"}})
            sql += "INSERT INTO Codes (Typ, TextKurz, WertTextLang) VALUES ('UPDATE', '" + QByteArray(name) + "', '" +
                   server.url(QString::fromLatin1(pfad)).toUtf8() + "');\n";
        programm.writeFile(QStringLiteral("install/zz_update.sql"), sql);
    }

    // The server with the newer list on server 1 and the update program (with its signature) beside it.
    void updateAnbieten(const QByteArray& programmDaten, const QByteArray& signatur)
    {
        // Captures by value, because the handler is called long after the arguments of this method
        // are gone.
        antwort = [=](const HttpRequest& r) {
            if (r.target == "/eins/version.txt")
                return HttpReply::ok(neuereListe);
            // The program data is sent as a complete raw reply, header included, so that a test
            // can promise more bytes than it delivers. Callers therefore pass
            // HttpReply::ok(...).data for a normal answer.
            if (r.target == "/eins/updates/TarvexUpdate-3.2.0.10.txt")
                return HttpReply{programmDaten};
            if (r.target == "/eins/updates/TarvexUpdate-3.2.0.10.txt.sig")
                return HttpReply::ok(signatur);
            // Server 2 falls in here as well, so an update can only come from server 1.
            return HttpReply::status(404);
        };
    }

    std::unique_ptr<TFo_VersionsUpdateEx> oeffnen()
    {
        // Shown without a loop of its own, so the test keeps control and can look at the window
        // between events.
        auto f = std::make_unique<TFo_VersionsUpdateEx>(*dm, schluessel.oeffentlichPem());
        f->show();
        return f;
    }

    static QString status(const TFo_VersionsUpdateEx& f) { return f.LabelSenden->text(); }

    // Waits until the check has ended (the window is enabled again).
    static bool geprueft(TFo_VersionsUpdateEx& f)
    {
        // Both conditions are needed: while Timer1 is active the check is not over, even if the
        // window is enabled.
        return QTest::qWaitFor([&f] { return f.isEnabled() && !f.Timer1->isActive(); }, 30000);
    }

    static bool bis(TFo_VersionsUpdateEx& f, const QString& text)
    {
        return QTest::qWaitFor([&] { return status(f) == text; }, 30000);
    }

    bool gestartet() const { return QFileInfo::exists(programm.filePath(QStringLiteral("updates/marker"))); }
};

TEST_F(VersionsUpdateTest, CheckShowsWhatTheServersSay)
{
    // An empty answer or an error from server 1 leads on to server 2. If server 2 then answers
    // with nothing, the connection counts as failed; only when both fail does the service area
    // appear. Of several entries the one with the highest leading number is expected, whether it
    // stands last (0111 after 0110) or first (0110 before 0109). An entry may lack that number, as
    // "3.3" does, and a list without a version counts as current.
    const struct
    {
        const char* name;
        HttpReply eins;
        HttpReply zwei;
        const char* aktuell;
        const char* status;
        bool installieren;
        bool service;
        QColor farbe;
    } faelle[] = {
        {"newer version on server 1", HttpReply::ok(neuereListe), HttpReply::status(500), "3.2.0.10",
         "Ihre Version ist nicht auf dem aktuellen Stand.", true, false, QColor()},
        {"current, by number", HttpReply::ok("0110 3.2.0 10\n0109 3.1.9.99 10"), HttpReply::status(500), "3.2.0",
         "Ihre Version ist auf dem aktuellen Stand.", false, false, QColor(0, 128, 0)},
        {"server 1 empty, server 2 newer", HttpReply::ok({}), HttpReply::ok("3.3\t5000"), "3.3",
         "Ihre Version ist nicht auf dem aktuellen Stand.", true, false, QColor()},
        {"server 1 fails, server 2 empty", HttpReply::status(404), HttpReply::ok({}), "wird ermittelt...",
         "Verbindung mit Updateserver fehlgeschlagen (s. Hilfe)", false, false, QColor()},
        {"both fail", HttpReply::status(404), HttpReply{"kein HTTP"}, "wird ermittelt...",
         "Updateserver nicht erreichbar", false, true, Qt::red},
        {"a list without a version", HttpReply::ok("Wartung"), HttpReply::status(500), "",
         "Ihre Version ist auf dem aktuellen Stand.", false, false, QColor(0, 128, 0)},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        antwort = [&f](const HttpRequest& r) { return r.target.startsWith("/eins/") ? f.eins : f.zwei; };
        const auto fenster = oeffnen();
        EXPECT_EQ(fenster->cxLabel1->text(), "3.2.0");
        EXPECT_EQ(fenster->cxLabel5->text(), "wird ermittelt...");
        // Read before events are handled again, so these are still the texts from opening and not
        // a quick result.
        EXPECT_EQ(status(*fenster), "Verbinde mit Updateserver...");
        ASSERT_TRUE(geprueft(*fenster));
        EXPECT_EQ(fenster->cxLabel5->text(), QString::fromUtf8(f.aktuell));
        EXPECT_EQ(status(*fenster), QString::fromUtf8(f.status));
        EXPECT_EQ(fenster->But_Installieren->isEnabled(), f.installieren);
        EXPECT_EQ(fenster->P_Servicebereich->isVisible(), f.service);
        EXPECT_FALSE(fenster->cxProgressBar1->isVisible());
        // An invalid colour marks a case in which colour and bold type are not checked.
        if (f.farbe.isValid()) {
            EXPECT_EQ(fenster->LabelSenden->palette().color(QPalette::WindowText), f.farbe);
            EXPECT_TRUE(fenster->LabelSenden->font().bold());
        }
    }
}

TEST_F(VersionsUpdateTest, ASignedUpdateStartsAndEndsTheProgram)
{
    updateAnbieten(HttpReply::ok(Updateskript).data, schluessel.signieren(Updateskript));
    const auto fenster = oeffnen();
    ASSERT_TRUE(geprueft(*fenster));
    QTest::mouseClick(fenster->But_Installieren, Qt::LeftButton);
    // The window closes itself once the update has been loaded, checked and started.
    ASSERT_TRUE(QTest::qWaitFor([&] { return fenster->isHidden(); }, 30000));
    EXPECT_EQ(fenster->result(), QDialog::Accepted);
    EXPECT_TRUE(dm->Programm.ProgrammEndet);
    // The update runs as a process of its own, so its marker may appear only after the window has
    // closed.
    EXPECT_TRUE(QTest::qWaitFor([this] { return gestartet(); }, 30000));
    // The file is requested with the ending ".txt" but stored without it and made executable.
    EXPECT_TRUE(QFileInfo(programm.filePath(QStringLiteral("updates/TarvexUpdate-3.2.0.10"))).isExecutable());
}

TEST_F(VersionsUpdateTest, AnUpdateThatFailsItsChecksStartsNothingAndSaysWhy)
{
    const QByteArray signatur = schluessel.signieren(Updateskript);
    // The header promises the full size but only 10 bytes follow, so the transfer itself fails.
    const QByteArray kurz = "HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(Updateskript.size()) + "\r\n\r\n" +
                            Updateskript.left(10);
    // The first case signs the right script with a fresh key pair, so only the key is wrong. The
    // second appends 7 bytes but keeps the old signature, so both size and signature are off; the
    // expected message shows that the size is checked first.
    const struct
    {
        const char* name;
        QByteArray programm;
        QByteArray signatur;
        const char* meldung; // null: no box
    } faelle[] = {
        {"wrong signature", HttpReply::ok(Updateskript).data, Testschluessel().signieren(Updateskript),
         "Die Echtheit des geladenen Updates konnte nicht bestätigt werden.\r\nDas Update wird nicht installiert."},
        {"size differs from the list", HttpReply::ok(Updateskript + "# mehr\n").data, signatur,
         "Das Update wurde nicht vollständig übertragen: Die Größe der geladenen Datei stimmt nicht mit der Angabe "
         "des Updateservers überein.\r\nDas Update wird nicht installiert. Bitte versuchen Sie es später noch einmal."},
        {"cut short", kurz, signatur, nullptr},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        updateAnbieten(f.programm, f.signatur);
        // An unanswered box fails the test, so the case without a message also proves that none
        // appears.
        if (f.meldung)
            presenter.answer(ui::Button::Ok);
        // The presenter keeps its messages across the cases, so each case counts from here.
        const qsizetype meldungen = presenter.messages().size();
        const auto fenster = oeffnen();
        ASSERT_TRUE(geprueft(*fenster));
        QTest::mouseClick(fenster->But_Installieren, Qt::LeftButton);
        // During the download the close button serves to cancel, and it gets its old text back
        // after the failure.
        EXPECT_EQ(fenster->But_Close->text(), "Abbrechen");
        EXPECT_FALSE(fenster->But_Hilfe->isEnabled());
        ASSERT_TRUE(bis(*fenster, QStringLiteral("Fehler bei Datenübertragung")));
        EXPECT_EQ(fenster->But_Close->text(), "Schließen");
        EXPECT_FALSE(fenster->But_Installieren->isEnabled());
        if (f.meldung) {
            ASSERT_EQ(presenter.messages().size(), meldungen + 1);
            EXPECT_EQ(presenter.messages().last().text, QString::fromUtf8(f.meldung));
            EXPECT_EQ(presenter.messages().last().caption, "Tarvex Online Update");
            EXPECT_EQ(presenter.messages().last().icon, ui::Icon::Error);
        }
        EXPECT_EQ(presenter.messages().size(), meldungen + (f.meldung ? 1 : 0));
        EXPECT_FALSE(dm->Programm.ProgrammEndet);
        EXPECT_FALSE(QFileInfo::exists(programm.filePath(QStringLiteral("updates/TarvexUpdate-3.2.0.10"))));
        QTest::mouseClick(fenster->But_Close, Qt::LeftButton);
        EXPECT_TRUE(fenster->isHidden());
    }
    EXPECT_FALSE(gestartet());
}

TEST_F(VersionsUpdateTest, AbbrechenStopsTheDownloadAndKeepsTheWindow)
{
    // Sent in pieces of 10,000 bytes with 10 ms between them, this makes 300 pieces and about 3
    // seconds, which leaves time to cancel in the middle.
    const QByteArray gross(3'000'000, '#');
    antwort = [&](const HttpRequest& r) {
        if (r.target == "/eins/version.txt")
            return HttpReply::ok("0111 3.2.0.10 " + QByteArray::number(gross.size()));
        HttpReply langsam = HttpReply::ok(gross);
        langsam.chunk = 10000;
        langsam.chunkDelay = 10ms;
        return langsam;
    };
    const auto fenster = oeffnen();
    ASSERT_TRUE(geprueft(*fenster));
    QTest::mouseClick(fenster->But_Installieren, Qt::LeftButton);
    EXPECT_EQ(status(*fenster), "Lade Update...");
    EXPECT_TRUE(fenster->cxProgressBar1->isVisible());
    ASSERT_TRUE(QTest::qWaitFor([&] { return fenster->cxProgressBar1->value() > 0; }, 30000));
    // The window is busy for a moment while the download goes on, as on a loaded machine: progress reports
    // wait in its queue when "Abbrechen" comes.
    QThread::msleep(150);
    QTest::mouseClick(fenster->But_Close, Qt::LeftButton);
    // The first click only cancels; the window stays open until it is closed separately, here with
    // Escape.
    EXPECT_TRUE(fenster->isVisible());
    EXPECT_EQ(status(*fenster), "Update abgebrochen");
    EXPECT_EQ(fenster->But_Close->text(), "Schließen");
    const int stand = fenster->cxProgressBar1->value();
    // Lets the waiting progress reports arrive; they must change neither the status nor the bar
    // after the cancel.
    QTest::qWait(100);
    EXPECT_EQ(status(*fenster), "Update abgebrochen");
    EXPECT_EQ(fenster->cxProgressBar1->value(), stand);
    EXPECT_FALSE(QFileInfo::exists(programm.filePath(QStringLiteral("updates/TarvexUpdate-3.2.0.10"))));
    QTest::keyClick(fenster.get(), Qt::Key_Escape);
    EXPECT_TRUE(fenster->isHidden());
    EXPECT_FALSE(dm->Programm.ProgrammEndet);
}

TEST_F(VersionsUpdateTest, TheUpdateButtonOpensTheWindow)
{
    // The same version as the installed one, so the window has nothing to offer and can simply be
    // closed.
    antwort = [](const HttpRequest&) { return HttpReply::ok("0111 3.2.0 1"); };
    // Has to be registered before the button is triggered. The cast is unchecked; the dialog name
    // compared at the end confirms which window was opened.
    presenter.onDialog([](QDialog& dialog) {
        auto& f = static_cast<TFo_VersionsUpdateEx&>(dialog);
        ASSERT_TRUE(geprueft(f));
        EXPECT_EQ(status(f), "Ihre Version ist auf dem aktuellen Stand.");
        QTest::mouseClick(f.But_Close, Qt::LeftButton);
    });
    knopf("But_Update")->trigger();
    EXPECT_EQ(presenter.dialogs(), QStringList{"Fo_VersionsUpdateEx"});
}

} // namespace
