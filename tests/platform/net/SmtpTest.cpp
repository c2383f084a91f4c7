#include "support/net/Mime.h"
#include "support/net/NetTestSupport.h"
#include "support/net/SmtpServer.h"

#include "platform/net/Mail.h"

#include <atomic>
#include <optional>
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

// The port travels in the server string after the colon, while the error texts expected below name
// the host alone. The 3500 ms limits of the stall tests build on this time-out of 2 s.
net::SmtpOptions optionsFor(const SmtpServer& server)
{
    net::SmtpOptions options;
    options.server = QStringLiteral("127.0.0.1:%1").arg(server.port());
    options.timeout = 2s;
    return options;
}

// Plain ASCII with short lines and no attachment, so it can go out as a single 7bit part.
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
    // Four rounds of the byte values 0 to 255 make 1024 bytes, so NUL, bare CR, bare LF and bytes
    // above 127 have to survive the transfer.
    QByteArray binary;
    for (int i = 0; i < 1024; ++i)
        binary += char(i % 256);
    // This sequence ends a mail in SMTP. Sent unencoded, it would cut the mail off inside the
    // attachment.
    binary += "\r\n.\r\n";
    net::MailMessage mail;
    mail.from = {"info@werkstatt.de", u"Kfz-Werkstatt Müller"_qs};
    mail.to = {{"statistik@innung.de", u"Innung Süd"_qs}, {"kopie@werkstatt.de", {}}};
    mail.subject = u"AUSTATISTIK 2025 09-12-34-567-8 Mängelstatistik für das Jahr"_qs;
    // Each piece strains the text encoding: the lone dot would end the mail if it went out as it
    // is, the umlauts are not 7-bit, and the 1200 x exceed the 998 characters a mail line may
    // hold.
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
    // The announced total has to cover the attachments too: it may be at most nine bytes below
    // what the server stored.
    EXPECT_GT(last.sendTotal, session.data.size() - 10);
    EXPECT_EQ(last.sent, last.sendTotal);
    // Splitting at LF leaves the CR on the line, so 999 is 998 characters plus the CR.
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
    // The LF breaks of the preamble arrive as CRLF, and an empty line separates it from the first
    // part.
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
    // A name outside ASCII goes out in the extended form, as percent-encoded UTF-8: ü becomes
    // %C3%BC and a blank %20. The ASCII name above stays a quoted string.
    EXPECT_EQ(parts[2].headers["content-disposition"],
              "attachment; filename*=UTF-8''Nachricht%20f%C3%BCr%20die%20Innung.txt");
    EXPECT_EQ(QByteArray::fromBase64(parts[2].body), "Hallo\r\n");
}

TEST(Smtp, PlainTextMailIsOneSevenBitPartAndLineBreaksStayInsideTheirHeader)
{
    SmtpServer server;
    net::MailMessage mail = shortMail();
    // Written out as it stands, this subject would add a Bcc header. The CRLF has to turn into one
    // blank, which keeps the rest as subject text.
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
    // In turn: a blank and no @, a line break followed by a second RCPT command, nothing at all,
    // and a letter outside ASCII.
    const QString addresses[] = {"info werkstatt.de", "info@werkstatt.de>\r\nRCPT TO:<jemand@anders.de", "",
                                 u"müller@werkstatt.de"_qs};
    for (const QString& address : addresses) {
        net::MailMessage mail = shortMail();
        mail.to = {{address, {}}};
        const NetError error = failureOf([&] { net::sendMail(mail, optionsFor(server)); });
        EXPECT_EQ(error.kind(), Kind::Invalid);
        EXPECT_EQ(error.text(), u"Die E-Mail-Adresse \"%1\" ist ungültig."_qs.arg(address));
    }
    // One server is shared by the whole loop, so a connection made for any of the four addresses
    // would show here.
    EXPECT_TRUE(server.sessions().isEmpty());
}

TEST(Smtp, LoginWithEitherMechanismAndARefusedLoginThatNeverSends)
{
    for (const QByteArray mechanism : {"PLAIN", "LOGIN"}) {
        SCOPED_TRACE(mechanism.constData());
        // The four values are the login mechanism, whether the login is refused, the step at which
        // the server hangs up, and the step it refuses.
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
    // After the refusal the send must not go on without a login, so no mail may have arrived.
    EXPECT_TRUE(refusing.sessions().value(0).data.isEmpty());
}

TEST(Smtp, DroppedConnectionOrRefusedMailIsAnErrorThatNamesTheServer)
{
    // Even at GREETING the loss counts as Interrupted and not as Connect, which the end of this
    // test expects for a port where the server is gone.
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

    // Declared outside the block so that it keeps the port number after the server that owned it
    // is destroyed. The connect then meets a closed port.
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
    // With Drip and Endless data keeps arriving, so a time-out that started anew with each read
    // would not expire in time. The limit has to hold for the complete answer, not for the next
    // byte.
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

// A stop ends the send at once and never completes a mail the server has only part of: what it has not taken
// yet is dropped, also what the system has buffered of a mail that fits its buffers whole.
TEST(Smtp, StopReturnsWithinASecondAndLeavesAHalfSentMailUnfinished)
{
    net::MailMessage large = shortMail();
    large.attachments = {{"V32_0812345670_2024.zip", QByteArray(6'000'000, 'x')}};
    net::MailMessage buffered = shortMail();
    buffered.attachments = {{"V32_0812345670_2024.zip", QByteArray(600'000, 'x')}};
    const struct
    {
        const char* name;
        nettest::SmtpStall stall;
        // How fast the server reads. 0 sets no limit, and the waiting loop below takes it as the
        // case in which no mail flows.
        qint64 readRate;
        net::MailMessage mail;
        int stopAtPart; // stopped once this part of the mail is taken (1/n)
    } cases[] = {
        {"waiting for the greeting", {"GREETING", nettest::SmtpStall::Mode::Silent}, 0, shortMail(), 1},
        {"in the middle of the mail", {}, 200'000, large, 1000},
        {"at a fifth of a mail the system buffers whole", {}, 100'000, buffered, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SmtpServer server({}, c.stall);
        server.setReadRate(c.readRate);
        std::atomic<bool> abort = false;
        net::SmtpOptions options = optionsFor(server);
        // Far longer than the second allowed below, so that the stop and not the time-out ends the
        // send.
        options.timeout = 60s;
        options.abort = &abort;
        std::atomic<bool> sending = false;
        options.progress = [&sending, &c](const net::Progress& step) {
            // Reached once sent / total is at least 1 / stopAtPart: with 5 and a total of 800,000,
            // from 160,000 bytes on. Without the first condition a report of 0 of 0 would already
            // count as reached.
            if (step.sendTotal > 0 && step.sent * c.stopAtPart >= step.sendTotal)
                sending = true;
        };

        // Not atomic: the thread writes it, and it is read only after join().
        nettest::Clock::time_point stoppedAt;
        std::thread user([&] {
            // Stop once a part of the mail is taken, or after a moment of waiting for the greeting.
            const auto start = nettest::Clock::now();
            // With a read rate the loop waits for the progress report alone. The greeting case
            // gets no mail under way, so there 300 ms of waiting lead to the stop.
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
        // The empty data and the absent QUIT prove something only once the session is over, since
        // either could still arrive before that.
        const auto drained = nettest::Clock::now();
        while (server.served() == 0 && nettest::millisecondsSince(drained) < 30000)
            std::this_thread::sleep_for(10ms);
        EXPECT_EQ(server.served(), 1);
        const SmtpSession session = server.sessions().value(0);
        EXPECT_TRUE(session.data.isEmpty()) << session.dataBytes << " bytes and the end arrived";
        EXPECT_FALSE(session.commands.contains("QUIT"));
    }
}

// Once the end of the mail is with the server, a stop can no longer take the mail back: the send waits for
// the server's answer and reports it, keeps reporting progress meanwhile (the window stays usable), and says
// no goodbye after the answer.
TEST(Smtp, StopAfterTheEndOfTheMailWaitsForTheAnswerAndSaysNoGoodbye)
{
    const struct
    {
        const char* name;
        QByteArray answer;
        std::optional<Kind> failure;
    } cases[] = {
        {"the server takes the mail", "250 OK queued", std::nullopt},
        {"the server refuses the mail", "554 Transaction failed", Kind::Refused},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SmtpBehaviour slowEnd;
        slowEnd.endAnswer = c.answer;
        // Long enough for the stop to fall between the end of the mail and the answer, and well
        // below the 5 s time-out.
        slowEnd.endDelay = 1500ms;
        SmtpServer server(slowEnd);
        std::atomic<bool> abort = false;
        net::SmtpOptions options = optionsFor(server);
        options.timeout = 5s;
        options.abort = &abort;
        QList<nettest::Clock::time_point> reports;
        options.progress = [&reports](const net::Progress&) { reports.append(nettest::Clock::now()); };

        nettest::Clock::time_point stoppedAt;
        std::thread user([&] {
            const auto start = nettest::Clock::now();
            // Recorded data is the sign that the end of the mail has reached the server; a stop
            // before that would test an ordinary abort. The 30 s bound lets the thread end if no
            // mail arrives.
            while (server.sessions().value(0).data.isEmpty() && nettest::millisecondsSince(start) < 30000)
                std::this_thread::sleep_for(5ms);
            stoppedAt = nettest::Clock::now();
            abort = true;
        });
        // One of the cases must not throw, so the error is caught by hand into an optional.
        std::optional<NetError> error;
        try {
            net::sendMail(shortMail(), options);
        } catch (const NetError& e) {
            error = e;
        }
        const auto endedAt = nettest::Clock::now();
        user.join();

        EXPECT_EQ(error ? std::optional(error->kind()) : std::nullopt, c.failure)
            << (error ? error->text().toStdString() : "sent");
        // The answer is due 1500 ms after the end of the mail and the stop follows that end
        // closely, so a send that returned at the stop would show a value near 0.
        EXPECT_GT(std::chrono::duration_cast<std::chrono::milliseconds>(endedAt - stoppedAt).count(), 1000)
            << "the answer is waited for";
        EXPECT_LT(std::chrono::duration_cast<std::chrono::milliseconds>(endedAt - stoppedAt).count(), 3500);
        qint64 longestGap = 0;
        // A silent wait for the answer would show as a gap of about 1500 ms. The explicit qint64
        // is there because std::max needs one type for both values and count() may return another
        // integer type.
        for (qsizetype i = 1; i < reports.size(); ++i)
            longestGap = std::max<qint64>(longestGap,
                                          std::chrono::duration_cast<std::chrono::milliseconds>(reports[i] - reports[i - 1]).count());
        EXPECT_LT(longestGap, 400) << "progress while the server answers the end of the mail";
        const auto start = nettest::Clock::now();
        // Waits for the session to end, so that a late QUIT would be on record before the check.
        while (server.served() == 0 && nettest::millisecondsSince(start) < 30000)
            std::this_thread::sleep_for(10ms);
        EXPECT_FALSE(server.sessions().value(0).commands.contains("QUIT"));
    }
}

// A slow server whose every answer comes within the time-out is waited for, however long the whole takes.
TEST(Smtp, ServerThatAnswersEachCommandWithinTheTimeoutIsWaitedFor)
{
    SmtpBehaviour slow;
    // Each answer takes 1.2 s, under the 2 s time-out, yet four of them add up to 4.8 s. A single
    // limit over the whole send would fail here.
    slow.answerDelay = 1200ms;
    slow.slowAnswers = 4; // the greeting, EHLO, MAIL and RCPT: about twice the time-out in all
    SmtpServer server(slow);

    EXPECT_NO_THROW(net::sendMail(shortMail(), optionsFor(server)));
    EXPECT_FALSE(server.sessions().value(0).data.isEmpty());
}
