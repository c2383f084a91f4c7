#include "support/net/Mime.h"
#include "support/net/NetTestSupport.h"
#include "support/net/SmtpServer.h"

#include "platform/net/Mail.h"

#include <atomic>
#include <thread>

using namespace std::chrono_literals;
using net::NetError;
using nettest::SmtpBehaviour;
using nettest::SmtpServer;
using nettest::SmtpSession;
using nettest::failureOf;
using nettest::MimePart;
using nettest::decoded;
using nettest::fromQuotedPrintable;
using nettest::parsePart;
using nettest::subparts;
using Kind = NetError::Kind;

namespace {

net::SmtpOptions optionsFor(const SmtpServer& server)
{
    net::SmtpOptions options;
    options.server = QStringLiteral("127.0.0.1:%1").arg(server.port());
    options.timeout = 2s;
    return options;
}

net::MailMessage shortMail()
{
    net::MailMessage mail;
    mail.from = {"info@werkstatt.de", {}};
    mail.to = {{"statistik@innung.de", {}}};
    mail.subject = "AUSTATISTIK 2025 09-12-34-567-8";
    mail.text = "Kontrollnummer=09-12-34-567-8\nJahr=2025\n";
    return mail;
}

} // namespace

TEST(Smtp, MailWithAttachmentsArrivesPartForPartByteForByte)
{
    QByteArray binary;
    for (int i = 0; i < 1024; ++i)
        binary += char(i % 256);
    binary += "\r\n.\r\n";
    net::MailMessage mail;
    mail.from = {"info@werkstatt.de", u"Kfz-Werkstatt Müller"_qs};
    mail.to = {{"statistik@innung.de", u"Innung Süd"_qs}, {"kopie@werkstatt.de", {}}};
    mail.subject = u"AUSTATISTIK 2025 09-12-34-567-8 Mängelstatistik für das Jahr"_qs;
    mail.text = u"Kontrollnummer=09-12-34-567-8\nJahr=2025\n.\nMit freundlichen Grüßen\n"_qs + QString(1200, u'x') + "\n";
    mail.attachments = {{"V32_0912345678_2025.zip", binary}, {u"Nachricht für die Innung.txt"_qs, "Hallo\r\n"}};
    mail.preamble = "This message is in MIME format. Since your mail reader does not\n"
                    "understand this format, some or all of this message may not be legible.";
    mail.mailer = "Tarvex";
    SmtpServer server;
    net::SmtpOptions options = optionsFor(server);
    net::Progress last;
    options.progress = [&last](const net::Progress& step) { last = step; };

    net::sendMail(mail, options);

    const SmtpSession session = server.sessions().value(0);
    EXPECT_EQ(session.mailFrom, "<info@werkstatt.de>");
    EXPECT_EQ(session.recipients, (QList<QByteArray>{"<statistik@innung.de>", "<kopie@werkstatt.de>"}));
    EXPECT_GT(last.sendTotal, session.data.size() - 10);
    EXPECT_EQ(last.sent, last.sendTotal);
    for (const QByteArray& line : session.data.split('\n'))
        EXPECT_LE(line.size(), 999);

    const MimePart message = parsePart(session.data);
    EXPECT_EQ(decoded(message.headers["subject"]), mail.subject);
    EXPECT_EQ(decoded(message.headers["from"]), u"Kfz-Werkstatt Müller <info@werkstatt.de>"_qs);
    EXPECT_EQ(decoded(message.headers["to"]), u"Innung Süd <statistik@innung.de>, kopie@werkstatt.de"_qs);
    EXPECT_EQ(message.headers["x-mailer"], "Tarvex");
    EXPECT_EQ(message.headers["mime-version"], "1.0");
    EXPECT_FALSE(message.headers["date"].isEmpty());

    QByteArray preamble;
    const QList<MimePart> parts = subparts(message, &preamble);
    EXPECT_EQ(preamble, "This message is in MIME format. Since your mail reader does not\r\n"
                        "understand this format, some or all of this message may not be legible.\r\n\r\n");
    ASSERT_EQ(parts.size(), 3);
    EXPECT_EQ(parts[0].headers["content-type"], "text/plain; charset=UTF-8");
    EXPECT_EQ(parts[0].headers["content-transfer-encoding"], "quoted-printable");
    QString crlfText = mail.text;
    EXPECT_EQ(fromQuotedPrintable(parts[0].body), crlfText.replace("\n", "\r\n").toUtf8());
    EXPECT_EQ(parts[1].headers["content-disposition"], "attachment; filename=\"V32_0912345678_2025.zip\"");
    EXPECT_EQ(parts[1].headers["content-transfer-encoding"], "base64");
    EXPECT_EQ(QByteArray::fromBase64(parts[1].body), binary);
    EXPECT_EQ(parts[2].headers["content-disposition"],
              "attachment; filename*=UTF-8''Nachricht%20f%C3%BCr%20die%20Innung.txt");
    EXPECT_EQ(QByteArray::fromBase64(parts[2].body), "Hallo\r\n");
}

TEST(Smtp, PlainTextMailIsOneSevenBitPartAndLineBreaksStayInsideTheirHeader)
{
    SmtpServer server;
    net::MailMessage mail = shortMail();
    mail.subject = "AUSTATISTIK 2025\r\nBcc: jemand@anders.de";

    net::sendMail(mail, optionsFor(server));

    const MimePart message = parsePart(server.sessions().value(0).data);
    EXPECT_EQ(message.headers["subject"], "AUSTATISTIK 2025 Bcc: jemand@anders.de");
    EXPECT_FALSE(message.headers.contains("bcc"));
    EXPECT_EQ(message.headers["content-type"], "text/plain; charset=UTF-8");
    EXPECT_EQ(message.headers["content-transfer-encoding"], "7bit");
    EXPECT_EQ(message.body, "Kontrollnummer=09-12-34-567-8\r\nJahr=2025\r\n\r\n");
}

TEST(Smtp, AddressesThatCannotBeSentToAreRefusedBeforeConnecting)
{
    SmtpServer server;
    const QString addresses[] = {"info werkstatt.de", "info@werkstatt.de>\r\nRCPT TO:<jemand@anders.de", "",
                                 u"müller@werkstatt.de"_qs};
    for (const QString& address : addresses) {
        net::MailMessage mail = shortMail();
        mail.to = {{address, {}}};
        const NetError error = failureOf([&] { net::sendMail(mail, optionsFor(server)); });
        EXPECT_EQ(error.kind(), Kind::Invalid);
        EXPECT_EQ(error.text(), u"Die E-Mail-Adresse \"%1\" ist ungültig."_qs.arg(address));
    }
    EXPECT_TRUE(server.sessions().isEmpty());
}

TEST(Smtp, LoginWithEitherMechanismAndARefusedLoginThatNeverSends)
{
    for (const QByteArray mechanism : {"PLAIN", "LOGIN"}) {
        SCOPED_TRACE(mechanism.constData());
        SmtpServer server({mechanism, false, {}, {}});
        net::SmtpOptions options = optionsFor(server);
        options.user = "werkstatt";
        options.password = "Geh3im!";
        net::sendMail(shortMail(), options);
        const SmtpSession session = server.sessions().value(0);
        EXPECT_EQ(session.user, "werkstatt");
        EXPECT_EQ(session.password, "Geh3im!");
        EXPECT_FALSE(session.data.isEmpty());
    }

    SmtpServer refusing({"LOGIN", true, {}, {}});
    net::SmtpOptions options = optionsFor(refusing);
    options.user = "werkstatt";
    options.password = "Geh3im!";
    const NetError error = failureOf([&] { net::sendMail(shortMail(), options); });
    EXPECT_EQ(error.kind(), Kind::Login);
    EXPECT_EQ(error.text(), u"Der Mailserver \"127.0.0.1\" hat die Anmeldung abgelehnt."_qs);
    EXPECT_TRUE(refusing.sessions().value(0).data.isEmpty());
}

TEST(Smtp, DroppedConnectionOrRefusedMailIsAnErrorThatNamesTheServer)
{
    for (const QByteArray hangUpAt : {"GREETING", "EHLO", "MAIL", "RCPT", "DATA"}) {
        SCOPED_TRACE(hangUpAt.constData());
        SmtpServer server({{}, false, hangUpAt, {}});
        const NetError error = failureOf([&] { net::sendMail(shortMail(), optionsFor(server)); });
        EXPECT_EQ(error.kind(), Kind::Interrupted);
        EXPECT_EQ(error.text(), u"Die Verbindung zum Mailserver \"127.0.0.1\" wurde unterbrochen."_qs);
        EXPECT_TRUE(server.sessions().value(0).data.isEmpty());
    }
    for (const QByteArray refuseAt : {"MAIL", "RCPT", "DATA"}) {
        SCOPED_TRACE(refuseAt.constData());
        SmtpServer server({{}, false, {}, refuseAt});
        const NetError error = failureOf([&] { net::sendMail(shortMail(), optionsFor(server)); });
        EXPECT_EQ(error.kind(), Kind::Refused);
        EXPECT_EQ(error.text(), u"Der Mailserver \"127.0.0.1\" hat die E-Mail abgelehnt (Antwort 550)."_qs);
    }

    net::SmtpOptions closed;
    {
        SmtpServer gone;
        closed = optionsFor(gone);
    }
    const NetError refused = failureOf([&] { net::sendMail(shortMail(), closed); });
    EXPECT_EQ(refused.kind(), Kind::Connect);
    EXPECT_EQ(refused.text(), u"Keine Verbindung zum Mailserver \"127.0.0.1\" möglich."_qs);
}

TEST(Smtp, SendEndsWithinItsTimeoutWhateverTheServerHoldsBack)
{
    using Mode = nettest::SmtpStall::Mode;
    const struct
    {
        const char* name;
        nettest::SmtpStall stall;
    } cases[] = {
        {"no greeting", {"GREETING", Mode::Silent}},
        {"greeting a byte a second", {"GREETING", Mode::Drip}},
        {"endless multi-line greeting", {"GREETING", Mode::Endless}},
        {"endless answer to EHLO", {"EHLO", Mode::Endless}},
        {"no answer to the mail", {".", Mode::Silent}},
        {"answer to the mail a byte a second", {".", Mode::Drip}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SmtpServer server({}, c.stall);

        const auto start = nettest::Clock::now();
        const NetError error = failureOf([&] { net::sendMail(shortMail(), optionsFor(server)); });
        EXPECT_LT(nettest::millisecondsSince(start), 3500);
        EXPECT_EQ(error.kind(), Kind::Timeout) << error.text().toStdString();
        EXPECT_EQ(error.text(), u"Der Mailserver \"127.0.0.1\" antwortet nicht (Zeitüberschreitung)."_qs);
    }
}

// A mail the server has taken is sent, though the server leaves the goodbye unanswered.
TEST(Smtp, MailTakenIsSentWithinItsTimeoutThoughTheGoodbyeStaysUnanswered)
{
    SmtpServer server({}, {"QUIT", nettest::SmtpStall::Mode::Silent});
    const auto start = nettest::Clock::now();
    EXPECT_NO_THROW(net::sendMail(shortMail(), optionsFor(server)));
    EXPECT_LT(nettest::millisecondsSince(start), 3500);
    EXPECT_FALSE(server.sessions().value(0).data.isEmpty());
}

// A stop ends the send at once and never completes a mail the server has only half of.
TEST(Smtp, StopReturnsWithinASecondAndLeavesAHalfSentMailUnfinished)
{
    net::MailMessage large = shortMail();
    large.attachments = {{"V32_0812345670_2024.zip", QByteArray(6'000'000, 'x')}};
    const struct
    {
        const char* name;
        nettest::SmtpStall stall;
        qint64 readRate;
        net::MailMessage mail;
    } cases[] = {
        {"waiting for the greeting", {"GREETING", nettest::SmtpStall::Mode::Silent}, 0, shortMail()},
        {"in the middle of the mail", {}, 200'000, large},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SmtpServer server({}, c.stall);
        server.setReadRate(c.readRate);
        std::atomic<bool> abort = false;
        net::SmtpOptions options = optionsFor(server);
        options.timeout = 60s;
        options.abort = &abort;
        std::atomic<bool> sending = false;
        options.progress = [&sending](const net::Progress& step) {
            if (step.sent > 0)
                sending = true;
        };

        nettest::Clock::time_point stoppedAt;
        std::thread user([&] {
            // Stop once the mail is on its way, or after a moment of waiting for the greeting.
            const auto start = nettest::Clock::now();
            while (!sending && (c.readRate > 0 || nettest::millisecondsSince(start) < 300))
                std::this_thread::sleep_for(5ms);
            stoppedAt = nettest::Clock::now();
            abort = true;
        });
        const NetError error = failureOf([&] { net::sendMail(c.mail, options); });
        const auto endedAt = nettest::Clock::now();
        user.join();

        EXPECT_LT(std::chrono::duration_cast<std::chrono::milliseconds>(endedAt - stoppedAt).count(), 1000);
        EXPECT_EQ(error.kind(), Kind::Aborted) << error.text().toStdString();
        EXPECT_EQ(error.text(), u"Die Übertragung mit dem Mailserver \"127.0.0.1\" wurde abgebrochen."_qs);
        // The server takes what is left and sees the connection end without the end of the mail.
        server.setReadRate(0);
        const auto drained = nettest::Clock::now();
        while (server.served() == 0 && nettest::millisecondsSince(drained) < 30000)
            std::this_thread::sleep_for(10ms);
        EXPECT_EQ(server.served(), 1);
        EXPECT_TRUE(server.sessions().value(0).data.isEmpty());
    }
}
