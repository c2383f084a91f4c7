/*
 * Runs the hand-in of the yearly statistics against HTTP and SMTP servers started in the test, and
 * checks what they receive, the state offered to the window and the flag that records the year as
 * handed in. Online, the first upload address is asked with do=test, then the second, and only if
 * neither is ready does the mail go out; the other two ways write an encrypted archive into a
 * folder. The servers come first, versandcodes() then enters their addresses and ports, and
 * versand() creates the object under test last. Message answers are queued before Senden(), which
 * returns when the sending has ended.
 */
#include "VersandUmgebung.h"

#include "statistics/core/Jahresstatistikversand.h"

#include "frame/core/Passwort.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "support/net/HttpServer.h"
#include "support/net/Mime.h"
#include "support/net/SmtpServer.h"

#include <zip.h>

#include <mutex>
#include <optional>
#include <thread>

using namespace std::chrono_literals;
using nettest::HttpReply;
using nettest::HttpRequest;
using nettest::HttpServer;
using nettest::SmtpServer;
using Modus = Jahresstatistikversand::Modus;

namespace {

// An endpoint counts as ready when it answers do=test with this text; only then does the archive
// follow by POST.
const QString Bereit = QStringLiteral("OK : bereit");
// A port on which nothing listens.
const QString Niemand = QStringLiteral("http://127.0.0.1:1/upload.php");

// %1 takes the reason, which is either the server's own words or a description of the transfer
// error.
const QString Fehlschlag = QStringLiteral("Die Statistik konnte nicht übertragen werden\r\n\r\n%1\r\n\r\n"
                                          "Sollte der Online-Versand nicht funktionieren, \r\n"
                                          "so versenden Sie die Statistik bitte mit Ihrem E-Mail-Programm \r\n"
                                          "oder auf einem Datenträger per Post.");

// An upload service: the test answers "OK : bereit", the post what the test sets.
class Uploaddienst
{
public:
    // The handler and antworten() take the same lock, so a test can change the reply while the
    // server is running.
    Uploaddienst()
        : server([this](const HttpRequest& r) {
              std::lock_guard lock(mutex);
              // Any request without do=test counts as the upload itself and gets the reply set by
              // the test, "ok" by default.
              return r.target.contains("do=test") ? HttpReply::ok(Bereit.toUtf8()) : postAntwort;
          })
    {
    }
    // Replaces the reply for the posts that follow. The do=test request is still answered as
    // ready, so a failure set here strikes after the endpoint has been chosen.
    void antworten(HttpReply antwort)
    {
        std::lock_guard lock(mutex);
        postAntwort = std::move(antwort);
    }
    // The server is declared last because its handler uses the mutex and the reply: members are
    // built in the order of their declaration and destroyed in reverse, so both exist for as long
    // as the server does.
    std::mutex mutex;
    HttpReply postAntwort = HttpReply::ok("ok");
    HttpServer server;
};

class JahresstatistikversandTest : public VersandUmgebung
{
protected:
    // Creates the object under test from the settings as they are now, so versandcodes() and
    // changes to dienste belong before the call. Each call gives a new object with fresh status
    // and input fields.
    std::unique_ptr<Jahresstatistikversand> versand()
    {
        auto v = std::make_unique<Jahresstatistikversand>(datenbank, ordner.path(), dienste,
                                                          ordner.filePath(QStringLiteral("Dokumente")));
        // Keeps a mail server that does not answer from holding up the tests for long. Tests with
        // slow servers raise the limit again.
        v->Mailzeitlimit = 5s;
        return v;
    }
};

TEST_F(JahresstatistikversandTest, OnlineUploadArrivesExactlyAndRecordsTheYear)
{
    Uploaddienst dienst;
    SmtpServer mail;
    versandcodes(dienst.server.url(QStringLiteral("/upload.php")), Niemand, mail.port());
    // Fetched before the sending, as the reference for the contents of the archive.
    const QMap<QString, QByteArray> erwartet = exportdateien();
    auto v = versand();
    EXPECT_EQ(v->Jahr, 2024);
    // The blanks around the address must be gone in the request and in the ini file. The plus sign
    // checks the escaping, since form decoding turns a bare plus in a query into a blank.
    v->Adresse = QStringLiteral(" max+muster@werkstatt.de ");

    EXPECT_EQ(v->Senden(), Jahresstatistikversand::Nachbereitung::Keine);

    const QList<HttpRequest> anfragen = dienst.server.requests();
    ASSERT_EQ(anfragen.size(), 2);
    EXPECT_EQ(anfragen[0].method, "GET");
    EXPECT_EQ(anfragen[0].target, "/upload.php?do=test");
    EXPECT_EQ(anfragen[1].method, "POST");
    EXPECT_TRUE(anfragen[1].target.startsWith("/upload.php?do=post&"));
    const QMap<QString, QString> felder = abfrage(anfragen[1].target);
    // Comparing the whole map also catches a surplus field. In aunr only the first hyphen of the
    // control number 08-1-23-4567-01 becomes an underscore, and size must equal the length of the
    // body actually received.
    EXPECT_EQ(felder, (QMap<QString, QString>{{"do", "post"},
                                              {"version", "3.2.0"},
                                              {"size", QString::number(anfragen[1].body.size())},
                                              {"year", "2024"},
                                              {"aunr", "08_1-23-4567-01"},
                                              {"email", "max+muster@werkstatt.de"},
                                              {"aktion", "statistik"}}));
    EXPECT_TRUE(anfragen[1].header("Content-Type").isEmpty());

    // The archive: the export files as written, the tables as SQLite files, an empty message.
    QMap<QString, QByteArray> archiv = entpacken(anfragen[1].body);
    // take() removes the entry it returns. Once the message and the three tables are taken out,
    // the rest must equal the export files exactly, so an unexpected file in the archive fails the
    // comparison below.
    EXPECT_EQ(archiv.take(QStringLiteral("Message.txt")), QByteArray());
    for (const char* tabelle : {"aupruefung.dat", "logim.dat", "logim.blb"})
        EXPECT_TRUE(archiv.take(QString::fromLatin1(tabelle)).startsWith("SQLite format 3")) << tabelle;
    EXPECT_EQ(archiv, erwartet);

    EXPECT_EQ(abgabestatus(), QStringLiteral("Y"));
    EXPECT_EQ(tarvexIni().readString(u"Statistik", u"Emailadresse"), QStringLiteral("max+muster@werkstatt.de"));
    EXPECT_EQ(pruefungen, (QList<bool>{true, true}));
    EXPECT_TRUE(presenter.messages().isEmpty());
    EXPECT_EQ(v->Status().text, QStringLiteral("Daten erfolgreich übertragen."));
    EXPECT_EQ(v->Status().art, Statusart::Erfolg);
    EXPECT_EQ(v->Status().fortschritt, v->Status().fortschrittMaximum);
    // Locked, so that the same statistics are not sent twice.
    EXPECT_FALSE(v->SendenAktiv());
    EXPECT_FALSE(v->EingabenAktiv());
    EXPECT_FALSE(v->AdresseAktiv());
    EXPECT_TRUE(v->SchliessenAktiv());
    EXPECT_EQ(v->SchliessenText(), QStringLiteral("Schließen"));
    EXPECT_FALSE(v->VerzeichnisOeffnenSichtbar());
    // Mail is a substitute for the upload and not an addition to it.
    EXPECT_TRUE(mail.sessions().isEmpty());

    // The working folder is looked at after Schliessen(), by which time nothing of the export may
    // be left in it.
    v->Schliessen();
    EXPECT_TRUE(QDir(arbeitsordner()).isEmpty());
}

// The endpoint is ready in each case and fails only at the post. The year stays open, the inputs
// are released for another attempt and the user is told the reason.
TEST_F(JahresstatistikversandTest, FailuresOfTheUploadLeaveTheHandInStateAlone)
{
    Uploaddienst dienst;
    SmtpServer mail;
    // The last argument is the time limit in seconds. One second is shorter than the 3 s for which
    // the hanging reply below is held back, so that case ends in a time-out.
    versandcodes(dienst.server.url(QStringLiteral("/upload.php")), Niemand, mail.port(), 1);
    HttpReply haengt = HttpReply::ok("ok");
    haengt.delay = 3s;
    // A reply beginning with ERROR is a refusal, and the text after that word becomes the reason.
    // "ok" confirms the receipt, and other text such as "Wartungsarbeiten" counts as not
    // confirmed.
    const struct
    {
        const char* fall;
        HttpReply antwort;
        QString grund;
    } faelle[] = {
        {"refused", HttpReply::ok("ERROR Kontrollnummer unbekannt"), QStringLiteral("Kontrollnummer unbekannt")},
        {"unconfirmed", HttpReply::ok("Wartungsarbeiten"),
         QStringLiteral("Der Statistikserver hat den Empfang der Daten nicht bestätigt.")},
        {"server error", HttpReply::status(500, "kaputt"),
         QStringLiteral("Übertragungsfehler\r\nDer Server \"127.0.0.1\" hat mit dem Fehler 500 geantwortet.")},
        // last: the server sleeps on after the time-out
        {"time-out", haengt,
         QStringLiteral("Übertragungsfehler\r\nDer Server \"127.0.0.1\" antwortet nicht (Zeitüberschreitung).")},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fall);
        dienst.antworten(f.antwort);
        presenter.answer(ui::Button::Ok);
        // A new object per case, so that the status and the released inputs come from this run and
        // not from the one before.
        auto v = versand();
        v->Senden();
        // The presenter collects the messages of all cases, so the last one belongs to this case.
        // value() yields an empty text where no message came, which fails the comparison without
        // an index error.
        EXPECT_EQ(meldungen().value(presenter.messages().size() - 1), Fehlschlag.arg(f.grund));
        EXPECT_EQ(abgabestatus(), QStringLiteral("N"));
        EXPECT_EQ(v->Status().text, QStringLiteral("Datenübertragung fehlgeschlagen."));
        EXPECT_EQ(v->Status().art, Statusart::Fehler);
        EXPECT_TRUE(v->SendenAktiv());
        EXPECT_TRUE(v->EingabenAktiv());
        EXPECT_EQ(v->SchliessenText(), QStringLiteral("Abbrechen"));
    }
    // A failure after the endpoint has accepted do=test does not lead to the mail. That way is
    // taken only when no endpoint is ready.
    EXPECT_TRUE(mail.sessions().isEmpty());
}

TEST_F(JahresstatistikversandTest, AStopWhileTheEndpointIsAskedEndsAtOnceWithoutMailAndRecordsNothing)
{
    // The endpoint answers the test a few bytes at a time; the stop comes while it drips.
    HttpServer dienst([](const HttpRequest&) {
        // 2011 bytes in pieces of 40 with 300 ms between them take about 15 seconds. An end within
        // one second therefore shows that the running reply was broken off and not read to its
        // end.
        return HttpReply{HttpReply::ok("OK : bereit" + QByteArray(2000, ' ')).data, 0ms, 40, 300ms};
    });
    // This endpoint would be ready at once, so its empty request list shows that a stop is not
    // treated like an unreachable first address.
    HttpServer zweiter([](const HttpRequest&) { return HttpReply::ok("OK : bereit"); });
    SmtpServer mail;
    versandcodes(dienst.url(QStringLiteral("/upload.php")), zweiter.url(QStringLiteral("/upload.php")), mail.port(), 60);
    // Declared empty because stoppenWenn() needs a reference to it before the object exists;
    // versand() fills it afterwards. gestoppt receives the moment of the stop and stays empty if
    // the condition is never met, which the ASSERT after Senden() catches.
    std::unique_ptr<Jahresstatistikversand> v;
    std::optional<std::chrono::steady_clock::time_point> gestoppt;
    stoppenWenn(v, [&](const Versandstatus&) { return dienst.requests().size() == 1; }, gestoppt);
    v = versand();
    v->Jahr = 2024;

    v->Senden();
    ASSERT_TRUE(gestoppt);
    EXPECT_LT(std::chrono::steady_clock::now() - *gestoppt, 1s);

    EXPECT_EQ(dienst.requests().size(), 1);
    EXPECT_TRUE(zweiter.requests().isEmpty());
    EXPECT_TRUE(mail.sessions().isEmpty());
    // A stop wanted by the user brings up no message box, unlike a failure; only the status line
    // tells of it.
    EXPECT_TRUE(meldungen().isEmpty()) << meldungen().join(u'|').toStdString();
    EXPECT_EQ(abgabestatus(), QStringLiteral("N"));
    EXPECT_EQ(v->Status().text, QStringLiteral("Der Versand wurde abgebrochen."));
    EXPECT_EQ(v->Status().art, Statusart::Fehler);
    EXPECT_FALSE(v->Uebertraegt());
    EXPECT_TRUE(v->SendenAktiv());
    EXPECT_TRUE(v->SchliessenAktiv());
    EXPECT_TRUE(v->EingabenAktiv());
}

// Stopped at a fifth, on a line the office reads at 200 KB a second: the office never gets the whole archive
// or the whole mail, though the system could have buffered all of it, and the program says it stopped.
TEST_F(JahresstatistikversandTest, AStopBeforeTheOfficeHasAllOfItNeverDeliversIt)
{
    // An import log of 1 MB that no archive shrinks: more than the system buffers between program and office.
    ausfuehren(QStringLiteral("INSERT INTO LOGIM (EingangDatum, EingangQuelle, XML, FahrzeugIdentNr) "
                              "VALUES ('2024-02-01', 'D', randomblob(1000000), 'WVW3')"));
    // Random bytes do not compress, so the archive stays at about 1 MB, which takes some 5 seconds
    // at 200,000 bytes a second. Base64 makes the mail a third larger, about 7 seconds. A stop at
    // a fifth therefore comes a second or more after the start, with most of the data still to go.
    for (const bool perMail : {false, true}) {
        SCOPED_TRACE(perMail ? "mail" : "upload");
        Uploaddienst dienst;
        dienst.server.setReadRate(200'000);
        SmtpServer mail;
        mail.setReadRate(200'000);
        // With no listener at either address the sending goes over to the mail. The limit of 60
        // seconds keeps a time-out from ending the slow transfer before the stop does.
        versandcodes(perMail ? Niemand : dienst.server.url(QStringLiteral("/upload.php")), Niemand, mail.port(), 60);
        std::unique_ptr<Jahresstatistikversand> v;
        std::optional<std::chrono::steady_clock::time_point> gestoppt;
        stoppenWenn(v, einFuenftel, gestoppt);
        v = versand();
        // Lifts the 5 seconds set by versand(), which the throttled mail could exceed.
        v->Mailzeitlimit = 60s;
        v->Jahr = 2024;

        v->Senden();
        ASSERT_TRUE(gestoppt);
        EXPECT_EQ(v->Status().text, QStringLiteral("Der Versand wurde abgebrochen."));
        EXPECT_EQ(abgabestatus(), QStringLiteral("N"));
        EXPECT_TRUE(meldungen().isEmpty()) << meldungen().join(u'|').toStdString();

        // The office takes what reached it and sees the connection end.
        dienst.server.setReadRate(0);
        mail.setReadRate(0);
        const auto start = std::chrono::steady_clock::now();
        // Waits until the servers are done with their connections, because what they received is
        // final only then. The upload counts two requests, do=test and the post, the mail one
        // session. After 30 seconds the wait gives up and the checks below decide.
        while ((perMail ? mail.served() : dienst.server.served()) < (perMail ? 1 : 2)
               && std::chrono::steady_clock::now() - start < 30s)
            std::this_thread::sleep_for(10ms);
        if (perMail) {
            ASSERT_EQ(mail.sessions().size(), 1);
            // dataBytes counts what arrived of the mail, while data is filled only once the mail
            // is complete. Together they show a transfer that began and did not finish.
            EXPECT_GT(mail.sessions()[0].dataBytes, 0);
            EXPECT_TRUE(mail.sessions()[0].data.isEmpty()) << "the whole mail arrived after the stop";
        } else {
            const QList<HttpRequest> anfragen = dienst.server.requests();
            ASSERT_EQ(anfragen.size(), 2);
            // The post was begun, so it is listed as the second request, but its body must have
            // ended short.
            EXPECT_FALSE(anfragen[1].complete) << "the whole archive arrived after the stop";
            EXPECT_TRUE(mail.sessions().isEmpty());
        }
    }
}

// Stopped once the office has all of it, the sending waits for the office's answer and reports that, with
// the window kept up to date meanwhile.
TEST_F(JahresstatistikversandTest, AStopAfterTheOfficeHasAllOfItReportsTheOfficesAnswer)
{
    // Each case names the server's final answer and what must follow from it. The stop no longer
    // decides the outcome: the year is recorded if the office took the data, and a refusal is
    // reported with one message.
    const struct
    {
        const char* fall;
        bool perMail;
        QByteArray mailantwort;
        QString status;
        QString abgabe;
        qsizetype meldungen;
    } faelle[] = {
        {"upload taken", false, {}, QStringLiteral("Daten erfolgreich übertragen."), QStringLiteral("Y"), 0},
        {"mail taken", true, "250 OK queued", QStringLiteral("E-Mail erfolgreich versendet"), QStringLiteral("Y"), 0},
        {"mail refused", true, "554 Transaction failed", QStringLiteral("Fehler bei Datenübertragung"),
         QStringLiteral("N"), 1},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fall);
        // The case before may have set the flag to Y, so it is put back to show what this run
        // records.
        tarvexIni().writeString(u"AbgabeMaengelstatistik", u"2024", QStringLiteral("N"));
        // Queues exactly as many answers as the case expects messages.
        for (qsizetype i = 0; i < f.meldungen; ++i)
            presenter.answer(ui::Button::Ok);
        // Messages add up over the cases, so only the difference from this count belongs to the
        // current one.
        const qsizetype vorher = presenter.messages().size();
        Uploaddienst dienst;
        HttpReply spaet = HttpReply::ok("ok");
        // The answer is held back for 1.5 seconds, for the upload here and for the mail through
        // endDelay. The stop falls into this pause, and more than a second must still pass after
        // it if the answer is really waited for.
        spaet.delay = 1500ms;
        dienst.antworten(spaet);
        nettest::SmtpBehaviour langsam;
        langsam.endAnswer = f.mailantwort;
        langsam.endDelay = 1500ms;
        SmtpServer mail(langsam);
        versandcodes(f.perMail ? Niemand : dienst.server.url(QStringLiteral("/upload.php")), Niemand, mail.port(), 60);
        std::unique_ptr<Jahresstatistikversand> v;
        std::optional<std::chrono::steady_clock::time_point> gestoppt;
        // The stop comes once the server holds the data: for the mail when data is filled, for the
        // upload when the post follows do=test as the second request. value(0) gives an empty
        // session as long as none has begun.
        stoppenWenn(v, [&](const Versandstatus&) {
            return f.perMail ? !mail.sessions().value(0).data.isEmpty() : dienst.server.requests().size() == 2;
        }, gestoppt);
        QList<std::chrono::steady_clock::time_point> angezeigt;
        // The capture copies the earlier function before the assignment replaces it, so the
        // wrapper can pass the call on. Calling dienste.Anzeigen from inside would call the
        // wrapper itself without end.
        dienste.Anzeigen = [&, anzeigen = dienste.Anzeigen] {
            // gestoppt is tested first because v is still empty until versand() returns; a stop
            // can only come during Senden(). Just the refreshes between the stop and the end of
            // the transfer are recorded.
            if (gestoppt && v->Uebertraegt())
                angezeigt << std::chrono::steady_clock::now();
            anzeigen();
        };
        v = versand();
        v->Jahr = 2024;

        v->Senden();
        ASSERT_TRUE(gestoppt);
        EXPECT_GT(std::chrono::steady_clock::now() - *gestoppt, 1s) << "the answer is waited for";
        EXPECT_EQ(v->Status().text, f.status);
        EXPECT_EQ(abgabestatus(), f.abgabe);
        EXPECT_EQ(presenter.messages().size() - vorher, f.meldungen);
        // The longest pause between two refreshes. A sending that simply blocked on the delayed
        // answer would show a gap of about 1.5 seconds, far over the 400 ms allowed.
        std::chrono::steady_clock::duration laengsteLuecke{};
        for (qsizetype i = 1; i < angezeigt.size(); ++i)
            laengsteLuecke = std::max(laengsteLuecke, angezeigt[i] - angezeigt[i - 1]);
        EXPECT_LT(laengsteLuecke, 400ms) << "the window waits for input while the office answers";
        if (f.perMail) {
            // The session may still be open on the server's side when Senden() returns, so its
            // list of commands is read only after it has been served.
            const auto start = std::chrono::steady_clock::now();
            while (mail.served() == 0 && std::chrono::steady_clock::now() - start < 30s)
                std::this_thread::sleep_for(10ms);
            // After a stop the connection is dropped once the answer is in, without the usual
            // QUIT.
            EXPECT_FALSE(mail.sessions().value(0).commands.contains("QUIT"));
        }
    }
}

// Two refusals in a row: the proxy turns away both upload addresses, then the mail server turns
// away the mail. The user sees only the message about the mail, and the year stays open.
TEST_F(JahresstatistikversandTest, RefusedProxyLoginFallsBackToTheMailAndARefusedMailChangesNothing)
{
    // Answers each request with 407 and a Basic challenge, even when the login is already
    // included, so no endpoint can be reached through it.
    HttpServer proxy([](const HttpRequest&) {
        return HttpReply::status(407, {}, "Proxy-Authenticate: Basic realm=\"Werkstatt\"\r\n");
    });
    SmtpServer mail({{}, false, {}, "MAIL"});
    // These hosts need not exist. A client that uses a proxy sends it the full address and leaves
    // the name for it to resolve.
    versandcodes(QStringLiteral("http://statistik.innung.example/upload.php"),
                 QStringLiteral("http://statistik2.innung.example/upload.php"), mail.port());
    ini::IniFile ini = tarvexIni();
    ini.writeString(u"Proxy", u"useproxy", QStringLiteral("1"));
    ini.writeString(u"Proxy", u"proxy", QStringLiteral("127.0.0.1"));
    ini.writeInteger(u"Proxy", u"proxy_port", proxy.port());
    ini.writeString(u"Proxy", u"username", QStringLiteral("werkstatt"));
    // The ini file holds the password encrypted with a key that is obtained from the same file.
    // The header checked below contains it in clear, so the sending must have decrypted it.
    ini.writeString(u"Proxy", u"passwordCrypt", PasswortVerschluesseln(QStringLiteral("geheim"), Passwortschluessel(ini)));
    presenter.answer(ui::Button::Ok);
    auto v = versand();

    v->Senden();

    const QList<HttpRequest> anfragen = proxy.requests();
    ASSERT_FALSE(anfragen.isEmpty());
    // The target is the complete address, not just the path, which shows that the request went to
    // the proxy as such.
    EXPECT_EQ(anfragen.first().target, "http://statistik.innung.example/upload.php?do=test");
    EXPECT_EQ(anfragen.first().header("Proxy-Authorization"), "Basic " + QByteArray("werkstatt:geheim").toBase64());
    // The last request is for the second address, so both were tried before the mail.
    EXPECT_TRUE(anfragen.last().target.startsWith("http://statistik2.innung.example/"));
    EXPECT_EQ(mail.sessions().size(), 1);
    EXPECT_EQ(meldungen(),
              QStringList{QStringLiteral(
                  "Die E-Mail konnte nicht gesendet werden.\r\n\r\nStellen Sie bitte sicher, daß eine "
                  "Internetverbindung besteht und Tarvex nicht von einer\r\nFirewall behindert wird. Ggf. hilft Ihnen "
                  "dabei Ihr Netzwerkadministrator.\r\n\r\nSollte der Export nicht per E-Mail funktionieren, können "
                  "Sie den Export auch auf einem\r\nDatenträger an die Innung senden. Wählen Sie dazu bitte "
                  "\"Export\".")});
    EXPECT_EQ(v->Status().text, QStringLiteral("Fehler bei Datenübertragung"));
    EXPECT_EQ(v->Status().art, Statusart::Fehler);
    EXPECT_EQ(abgabestatus(), QStringLiteral("N"));
    EXPECT_TRUE(v->SendenAktiv());
}

// Follows the substitute way to its end: with both addresses dead, the mail carries the same files
// as the upload, as separate attachments and not as one archive.
TEST_F(JahresstatistikversandTest, WithoutAnEndpointTheExportFilesGoByMail)
{
    SmtpServer mail;
    versandcodes(Niemand, Niemand, mail.port());
    const QMap<QString, QByteArray> erwartet = exportdateien();
    QStringList status;
    // Stays null until versand() has returned, so a refresh during the construction does not touch
    // an unfinished object.
    const Jahresstatistikversand* lauf = nullptr;
    dienste.Anzeigen = [&] {
        // Notes a text only when it differs from the last one noted, which leaves the sequence of
        // status texts without repeats. For an empty list value() gives an empty text, so an empty
        // status at the start is not noted.
        if (lauf && status.value(status.size() - 1) != lauf->Status().text)
            status << lauf->Status().text;
    };
    auto v = versand();
    lauf = v.get();

    v->Senden();

    ASSERT_EQ(mail.sessions().size(), 1);
    const nettest::SmtpSession sitzung = mail.sessions().first();
    EXPECT_EQ(sitzung.mailFrom, "<info@werkstatt.de>");
    EXPECT_EQ(sitzung.recipients, QList<QByteArray>{"<statistik@innung.example>"});
    const nettest::MimePart nachricht = nettest::parsePart(sitzung.data);
    EXPECT_EQ(nettest::decoded(nachricht.headers["subject"]), QStringLiteral("AUSTATISTIK 2024 08-1-23-4567-01"));
    EXPECT_EQ(nachricht.headers["x-mailer"], "Internet Professional");
    QByteArray praeambel;
    // Besides the parts this returns the preamble, the text before the first boundary, which only
    // mail readers without MIME support show.
    const QList<nettest::MimePart> teile = nettest::subparts(nachricht, &praeambel);
    EXPECT_TRUE(praeambel.startsWith("This message is in MIME format. Since your mail reader does not\r\n"));
    ASSERT_FALSE(teile.isEmpty());
    // The first part is the readable text with control number, year and sender, closed by a line
    // of 61 underscores. The attachments begin with the second part.
    EXPECT_EQ(teile[0].body, "Kontrollnummer=08-1-23-4567-01\r\nJahr=2024\r\nAbsender=info@werkstatt.de\r\n"
                                 + QByteArray(61, '_') + "\r\n");
    QMap<QString, QByteArray> anhaenge;
    for (const nettest::MimePart& teil : teile.mid(1)) {
        const QByteArray art = teil.headers["content-disposition"];
        // The search text filename=" is 10 characters long, so mid() starts right behind the
        // opening quote and chopped(1) drops the closing one: filename="logim.dat" gives
        // logim.dat. This relies on the name being the last parameter of the header.
        anhaenge.insert(QString::fromUtf8(art.mid(art.indexOf("filename=\"") + 10).chopped(1)),
                        QByteArray::fromBase64(teil.body));
    }
    for (const char* tabelle : {"aupruefung.dat", "logim.dat", "logim.blb"})
        EXPECT_TRUE(anhaenge.take(QString::fromLatin1(tabelle)).startsWith("SQLite format 3")) << tabelle;
    // The three tables have been taken out above, so the remaining attachments must be the export
    // files, no more and no fewer.
    EXPECT_EQ(anhaenge, erwartet);

    // This text is replaced by later ones before Senden() returns, so it can be found only in the
    // recorded sequence.
    EXPECT_TRUE(status.contains(QStringLiteral("Server nicht erreichbar, weitere Informationen finden Sie in der Hilfe.")));
    EXPECT_EQ(v->Status().text, QStringLiteral("E-Mail erfolgreich versendet"));
    EXPECT_EQ(v->Status().art, Statusart::Erfolg);
    EXPECT_EQ(abgabestatus(), QStringLiteral("Y"));
    // Here the working folder is already empty after the sending, without a call to Schliessen().
    EXPECT_TRUE(QDir(arbeitsordner()).isEmpty());
    EXPECT_FALSE(v->SendenAktiv());
    EXPECT_TRUE(presenter.messages().isEmpty());
}

// The entry of an archive encrypted with the password.
QByteArray entschluesseln(const QString& archiv, const QString& eintrag, const char* kennwort)
{
    int fehler = 0;
    // libzip expects the path as bytes, so it is converted to the encoding of the file system. An
    // archive that cannot be opened gives an empty result, which then differs from the expected
    // content.
    zip_t* z = zip_open(QFile::encodeName(archiv).constData(), ZIP_RDONLY, &fehler);
    if (!z)
        return {};
    QByteArray inhalt;
    // A missing entry or a wrong password yields a null pointer here, and the result stays empty.
    if (zip_file_t* f = zip_fopen_encrypted(z, eintrag.toUtf8().constData(), 0, kennwort)) {
        char puffer[4096];
        zip_int64_t n = 0;
        // zip_fread returns 0 at the end and -1 on an error. Both end the loop, and what was read
        // up to then is returned.
        while ((n = zip_fread(f, puffer, sizeof puffer)) > 0)
            inhalt.append(puffer, qsizetype(n));
        // The entry is closed before the archive it was opened from.
        zip_fclose(f);
    }
    zip_close(z);
    return inhalt;
}

// Both ways that store the archive locally must write the same encrypted file and record the year.
// They differ in the closing message and in the printout.
TEST_F(JahresstatistikversandTest, OwnMailProgramAndPostLeaveTheProtectedArchive)
{
    versandcodes(Niemand, Niemand, 1);
    const QMap<QString, QByteArray> erwartet = exportdateien();
    // The name holds the control number without its hyphens, so 08-1-23-4567-01 becomes
    // 08123456701, followed by the year.
    const QString archivname = QStringLiteral("V32_08123456701_2024.zip");
    for (const Modus modus : {Modus::EMailProgramm, Modus::Post}) {
        SCOPED_TRACE(int(modus));
        // A folder for each way, so that the listing below sees the file of this run only. The
        // test does not create it; Senden() has to.
        const QString ablage = ordner.filePath(QStringLiteral("Ablage%1").arg(int(modus)));
        tarvexIni().writeString(u"AbgabeMaengelstatistik", u"2024", QStringLiteral("N"));
        presenter.answer(ui::Button::Ok);
        auto v = versand();
        // The way is set before the folder, because ModusSetzen() puts its own texts into the
        // input fields and would overwrite the folder.
        v->ModusSetzen(modus);
        v->Ordner = ablage;

        v->Senden();

        const QString pfad = ablage + QLatin1Char('/') + archivname;
        EXPECT_EQ(QDir(ablage).entryList(QDir::Files), QStringList{archivname});
        archive::Reader reader(pfad);
        ASSERT_TRUE(reader.open());
        QStringList namen;
        for (const archive::Entry& e : reader.entries()) {
            // Each entry has to be encrypted on its own, since a zip archive can mix protected and
            // open entries.
            EXPECT_TRUE(e.encrypted) << e.name.toStdString();
            namen << e.name;
        }
        // keys() of a QMap comes in ascending order, so the names are sorted before the
        // comparison. The list must match exactly: the table files that go along with upload and
        // mail are absent here.
        namen.sort();
        EXPECT_EQ(namen, erwartet.keys());
        for (const QString& name : erwartet.keys())
            EXPECT_EQ(entschluesseln(pfad, name, "Qd4Tv8Wk2P"), erwartet.value(name)) << name.toStdString();

        QString meldung = QStringLiteral("Die Statistikdatei wurde unter\r\n") + QDir::toNativeSeparators(pfad)
                          + QStringLiteral("\r\ngespeichert.");
        // Only the way by the user's own mail program names the subject and the recipient; by post
        // the message ends after the path.
        if (modus == Modus::EMailProgramm)
            meldung += QStringLiteral("\r\n\r\nBitte senden Sie diese Datei mit Ihrer E-Mail Software \r\n"
                                      "und dem Betreff 'Mängelstatistik' an \r\nstatistik@innung.example.");
        EXPECT_EQ(meldungen().value(presenter.messages().size() - 1), meldung);
        EXPECT_EQ(v->Status().text, QStringLiteral("Jahresstatistik erfolgreich gespeichert."));
        EXPECT_EQ(v->Status().art, Statusart::Erfolg);
        EXPECT_EQ(abgabestatus(), QStringLiteral("Y"));
        EXPECT_TRUE(v->VerzeichnisOeffnenSichtbar());
        // The folder is reported with a closing slash, although it was entered without one.
        EXPECT_EQ(v->Speicherordner(), ablage + QLatin1Char('/'));
        EXPECT_FALSE(v->OrdnerAktiv());
        EXPECT_FALSE(v->SendenAktiv());
    }
    // Only the post carries the accompanying printout.
    EXPECT_EQ(ausdrucke, QList<int>{2024});
    // The last export is that of the post, made without exclusive access and without the tables,
    // which fits the list of names checked above.
    EXPECT_FALSE(exporte.last().exklusivPruefenUndDatenZip);
}

// Each case must be turned away before the export starts. The return value tells the window
// whether to lead the user back to the address.
TEST_F(JahresstatistikversandTest, StopsBeforeAnythingGoesOut)
{
    Uploaddienst dienst;
    versandcodes(dienst.server.url(QStringLiteral("/upload.php")), Niemand, 1);
    const QString belegtText = QStringLiteral("Tarvex kann nicht exklusiv auf die Daten zugreifen.\r\n\r\n"
                                              "Bitte beenden Sie ein evtl. vorhandenes Importmodul\r\n"
                                              "bzw. im Netzwerk laufende Tarvex Programme und\r\n"
                                              "starten Sie den Versand der Statistik erneut.");
    // The address cases ask for a correction, while the others return Keine because there is no
    // address to correct. /proc exists but takes no new files, and a folder below it cannot be
    // created, so the two folder cases meet different checks and different messages.
    const struct
    {
        const char* fall;
        bool belegt;
        Modus modus;
        QString eingabe; // the address online, the folder otherwise
        ui::Button antwort;
        QString meldung;
        Jahresstatistikversand::Nachbereitung nachbereitung;
    } faelle[] = {
        {"tables in use", true, Modus::Online, QStringLiteral("info@werkstatt.de"), ui::Button::Ok, belegtText,
         Jahresstatistikversand::Nachbereitung::Keine},
        {"no address", false, Modus::Online, QStringLiteral("  "), ui::Button::Ok,
         QStringLiteral("Bitte geben Sie Ihre E-Mail-Adresse ein."),
         Jahresstatistikversand::Nachbereitung::AdresseKorrigieren},
        {"misspelt address kept", false, Modus::Online, QStringLiteral("info@gmx.dee"), ui::Button::Nein,
         QStringLiteral("Der Provider scheint bei Ihrer E-Mail Adresse falsch geschrieben zu sein.\r\n"
                        "Sind Sie sicher, daß Ihre E-Mail Adresse \"info@gmx.dee\" lautet? "),
         Jahresstatistikversand::Nachbereitung::AdresseKorrigieren},
        {"folder without rights", false, Modus::Post, QStringLiteral("/proc"), ui::Button::Ok,
         QStringLiteral("Für das ausgewählte Verzeichnis bestehen \r\nkeine Rechte zum Speichern von Dateien.\r\n"
                        "Bitte wähle Sie ein anderes Verzeichnis aus."),
         Jahresstatistikversand::Nachbereitung::Keine},
        {"folder that cannot be made", false, Modus::EMailProgramm, QStringLiteral("/proc/tarvex/Statistik"),
         ui::Button::Ok, QStringLiteral("Der Exportpfad konnte nicht erstellt werden"),
         Jahresstatistikversand::Nachbereitung::Keine},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fall);
        belegt = f.belegt;
        presenter.answer(f.antwort);
        auto v = versand();
        // ModusSetzen() has to come first because it changes both input fields. The line after it
        // then picks the field that belongs to the way.
        v->ModusSetzen(f.modus);
        (f.modus == Modus::Online ? v->Adresse : v->Ordner) = f.eingabe;
        EXPECT_EQ(v->Senden(), f.nachbereitung);
        EXPECT_EQ(meldungen().value(presenter.messages().size() - 1), f.meldung);
        EXPECT_TRUE(v->SendenAktiv());
        EXPECT_TRUE(v->EingabenAktiv());
    }
    // Not even do=test may have been sent, and no export may have been started, in any of the
    // cases.
    EXPECT_TRUE(exporte.isEmpty());
    EXPECT_TRUE(dienst.server.requests().isEmpty());
    EXPECT_EQ(abgabestatus(), QStringLiteral("N"));
}

// Address and folder each keep their own text. The field that does not belong to the chosen way is
// shown empty, but its text comes back when the way is chosen again.
TEST_F(JahresstatistikversandTest, WaysSwitchTheFieldsAndKeepTheirTexts)
{
    versandcodes(Niemand, Niemand, 1);
    auto v = versand();
    EXPECT_EQ(v->modus(), Modus::Online);
    EXPECT_EQ(v->Adresse, QStringLiteral("info@werkstatt.de"));
    EXPECT_TRUE(v->Ordner.isEmpty());
    EXPECT_TRUE(v->AdresseAktiv());
    EXPECT_FALSE(v->OrdnerAktiv());
    EXPECT_EQ(v->SendenText(), QStringLiteral("Senden"));
    EXPECT_FALSE(v->HinweisHervorgehoben());
    EXPECT_FALSE(v->Status().fortschrittSichtbar);

    v->ModusSetzen(Modus::EMailProgramm);
    EXPECT_TRUE(v->Adresse.isEmpty());
    // With no folder entered yet, the one handed to the constructor in versand() is proposed.
    EXPECT_EQ(v->Ordner, ordner.filePath(QStringLiteral("Dokumente")));
    EXPECT_FALSE(v->AdresseAktiv());
    EXPECT_TRUE(v->OrdnerAktiv());
    EXPECT_EQ(v->SendenText(), QStringLiteral("Speichern"));
    EXPECT_TRUE(v->HinweisHervorgehoben());

    // A change by the user must hold both when switching between the two ways that store a file
    // and after a detour over the online way, which empties the field.
    v->Ordner = QStringLiteral("/tmp/Statistik");
    v->ModusSetzen(Modus::Post);
    EXPECT_EQ(v->Ordner, QStringLiteral("/tmp/Statistik"));
    v->ModusSetzen(Modus::Online);
    EXPECT_EQ(v->Adresse, QStringLiteral("info@werkstatt.de"));
    EXPECT_TRUE(v->Ordner.isEmpty());
    v->ModusSetzen(Modus::Post);
    EXPECT_EQ(v->Ordner, QStringLiteral("/tmp/Statistik"));
}

} // namespace
