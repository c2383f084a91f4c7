/*
 * Runs the blocking HTTP calls against small servers inside the test process and checks the
 * result, the error and what went over the line. A test gives HttpServer a handler that builds an
 * HttpReply, paced by a delay, a piece size and a pause between pieces, then makes the call and
 * looks at the requests the server recorded. Failures come back through failureOf as a NetError,
 * whose kind and German text are compared. Handlers often refer to local variables of the test, so
 * these are declared before the server and outlive it.
 */
#include "support/net/HttpServer.h"
#include "support/net/NetTestSupport.h"

#include "platform/net/Http.h"
#include "platform/net/ReplyText.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <optional>
#include <thread>

using namespace std::chrono_literals;
using net::NetError;
using nettest::HttpReply;
using nettest::HttpRequest;
using nettest::HttpServer;
using nettest::failureOf;
using Kind = NetError::Kind;

namespace {

// Short enough that a test that goes wrong fails quickly.
net::HttpOptions options()
{
    // Only the time-out is set. The test for replies above the limit relies on the default of
    // maxBytes, since the error text it expects names 65.536 bytes.
    net::HttpOptions options;
    options.timeout = 2s;
    return options;
}

// Byte i is i * 7 modulo 251, so the values run 0, 7, 14 and so on, and byte 36 is 252 % 251 = 1.
// As 251 is prime, the sequence repeats only every 251 bytes and does not line up with blocks of a
// power of two, so a lost, doubled or shifted block shows up in a comparison.
QByteArray pattern(qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = char(i * 7 % 251);
    return bytes;
}

// A target left from an earlier download, which only a complete download replaces.
QString earlierDownload(const QTemporaryDir& folder)
{
    const QString target = folder.filePath("TarvexUpdate-3.3.Exe");
    QFile file(target);
    // The old content is 12 bytes long, so a short write is reported as well. The file is closed
    // on return, before the download touches it.
    if (!file.open(QIODevice::WriteOnly) || file.write("alte Fassung") != 12)
        ADD_FAILURE() << "cannot write " << target.toStdString();
    return target;
}

// A missing or unreadable file gives the same empty result as an empty one, so callers compare
// with content that is not empty.
QByteArray contentOf(const QString& fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Hidden files are listed too, so that a partial download left under a hidden name is noticed.
QStringList filesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden);
}

// A self-signed certificate for 127.0.0.1 and its key, written into the folder.
std::pair<QString, QString> certificateIn(const QTemporaryDir& folder)
{
    const QString certificate = folder.filePath("server.pem");
    const QString key = folder.filePath("key.pem");
    QProcess openssl;
    // The address goes into subjectAltName because clients match an IP address against that entry,
    // and -nodes leaves the key without a passphrase, so that the server can load it unattended.
    // The openssl program must be on the path; if it cannot be started, waitForFinished returns
    // false and the test fails below.
    openssl.start("openssl", {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:P-256", "-nodes",
                              "-days", "1", "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1",
                              "-keyout", key, "-out", certificate});
    if (!openssl.waitForFinished(20000) || openssl.exitCode() != 0)
        ADD_FAILURE() << "openssl: " << openssl.readAllStandardError().constData();
    return {certificate, key};
}

} // namespace

TEST(Http, TextReplyIsDecodedWithoutBomAndSplitAtEveryLineEndAfterARedirect)
{
    const QStringList expected{"0109\t3.2.0.9\t1000", u"Prüfung 3.3 5000"_qs, "", "letzte"};
    // These are the UTF-8 bytes of the expected lines. The literal is split after \xBC because the
    // f of "fung" is a hex digit and would otherwise be read as part of the escape.
    const QByteArray lines[] = {"0109\t3.2.0.9\t1000", "Pr\xC3\xBC" "fung 3.3 5000", "", "letzte"};
    struct Case
    {
        const char* name;
        QByteArray bom;
        QByteArray lineEnd;
        bool endsWithLineEnd;
    } cases[] = {
        {"LF", "", "\n", true},
        {"BOM and CR LF", "\xEF\xBB\xBF", "\r\n", false},
        {"CR", "", "\r", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray body = c.bom;
        for (const QByteArray& line : lines)
            body += line + c.lineEnd;
        // The chop removes the whole line end, two bytes for CR LF. All cases expect the same four
        // entries, so a line end after the last line must not add a fifth.
        if (!c.endsWithLineEnd)
            body.chop(c.lineEnd.size());
        HttpServer server([&body](const HttpRequest& request) {
            return request.target == "/start" ? HttpReply::status(302, {}, "Location: /version.txt\r\n")
                                              : HttpReply::ok(body);
        });

        EXPECT_EQ(net::splitLines(net::replyText(net::httpGet(server.url("/start"), options()))), expected);
        QList<QByteArray> targets;
        for (const HttpRequest& request : server.requests())
            targets.append(request.method + ' ' + request.target);
        // The recorded requests prove that the text came by way of the redirect: one GET for
        // /start, then one for the address in its Location line.
        EXPECT_EQ(targets, (QList<QByteArray>{"GET /start", "GET /version.txt"}));
    }
}

TEST(Http, DownloadReplacesTheTargetWhenCompleteAndReportsProgress)
{
    const QByteArray program = pattern(300000);
    HttpServer server([&program](const HttpRequest&) {
        HttpReply reply = HttpReply::ok(program);
        // Pieces of 32768 bytes cut the 300000 bytes into about ten, so the transfer has
        // intermediate states for progress to report.
        reply.chunk = 32768;
        reply.chunkDelay = 1ms;
        return reply;
    });
    QTemporaryDir updates;
    const QString target = earlierDownload(updates);

    QList<net::Progress> progress;
    net::HttpOptions download = options();
    // The limit counts the reply's header lines too.
    download.maxBytes = program.size() + 1024;
    download.progress = [&progress](const net::Progress& step) { progress.append(step); };
    net::httpDownload(server.url("/updates/TarvexUpdate-3.3.txt"), target, download);

    EXPECT_EQ(contentOf(target), program);
    // The earlier file had the same name, so a single entry means that it was replaced and no
    // temporary file was left beside it.
    EXPECT_EQ(filesIn(updates.path()), QStringList{"TarvexUpdate-3.3.Exe"});
    // Fatal, because last() on an empty list is not allowed.
    ASSERT_FALSE(progress.isEmpty());
    EXPECT_EQ(progress.last().received, program.size());
    EXPECT_EQ(progress.last().receiveTotal, program.size());
    for (qsizetype i = 1; i < progress.size(); ++i)
        EXPECT_LE(progress[i - 1].received, progress[i].received);
}

TEST(Http, ReplyAboveTheLimitIsRefusedAndLeavesNoPartialFile)
{
    const QByteArray tooMuch = pattern(70000);
    // Both bodies have 70000 bytes, above the default limit of 65536. With an announced length the
    // excess is known from the header; without one it shows only by counting the bytes as they
    // come in.
    struct Case
    {
        const char* name;
        QByteArray data;
    } cases[] = {
        {"announced length", HttpReply::ok(tooMuch).data},
        {"no length, streamed until hang-up", "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + tooMuch},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HttpServer server([&c](const HttpRequest&) { return HttpReply{c.data}; });

        const NetError get = failureOf([&] { net::httpGet(server.url("/version.txt"), options()); });
        EXPECT_EQ(get.kind(), Kind::TooLarge);
        EXPECT_EQ(get.text(), u"Die Antwort vom Server \"127.0.0.1\" ist größer als erlaubt (höchstens 65.536 Bytes)."_qs);

        QTemporaryDir updates;
        const QString target = earlierDownload(updates);
        EXPECT_EQ(failureOf([&] { net::httpDownload(server.url("/x.txt"), target, options()); }).kind(), Kind::TooLarge);
        EXPECT_EQ(filesIn(updates.path()), QStringList{"TarvexUpdate-3.3.Exe"});
        // The refused download must leave the old file as it was, not emptied or half overwritten.
        EXPECT_EQ(contentOf(target), "alte Fassung");
    }
}

TEST(Http, SilenceLongerThanTheTimeoutEndsTheRequest)
{
    const QByteArray body = pattern(1000);
    struct Case
    {
        const char* name;
        // The values are the data, the delay before the reply, the piece size and the pause
        // between pieces. The first case holds everything back for 5 s; the second sends 500
        // bytes, which takes it into the body, and then pauses for 5 s.
        HttpReply reply;
    } cases[] = {
        {"no answer", {HttpReply::ok(body).data, 5s, 0, {}}},
        {"stalls in the body", {HttpReply::ok(body).data, 0ms, 500, 5s}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HttpServer server([&c](const HttpRequest&) { return c.reply; });
        net::HttpOptions quick = options();
        quick.timeout = 300ms;

        const auto start = nettest::Clock::now();
        const NetError error = failureOf([&] { net::httpGet(server.url("/version.txt"), quick); });
        EXPECT_LT(nettest::millisecondsSince(start), 1000) << "the time-out of 300 ms, not the server's 5 s";
        EXPECT_EQ(error.kind(), Kind::Timeout);
        EXPECT_EQ(error.text(), u"Der Server \"127.0.0.1\" antwortet nicht (Zeitüberschreitung)."_qs);
    }
}

TEST(Http, AbortFromAnotherThreadEndsTheTransferWithin200Milliseconds)
{
    const qsizetype size = 100'000'000;
    HttpServer server([](const HttpRequest&) {
        // The reply announces 100 MB but holds only 200000 bytes of body, sent as 1000 bytes every
        // 5 ms. That keeps data flowing for about a second, so the stop comes in the middle of a
        // running transfer and the download can never complete.
        HttpReply reply{"HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(size) + "\r\n\r\n" + pattern(200000)};
        reply.chunk = 1000;
        reply.chunkDelay = 5ms;
        return reply;
    });
    QTemporaryDir updates;
    std::atomic<bool> abort = false;
    std::atomic<bool> receiving = false;
    net::HttpOptions download = options();
    // Without this the announced length would exceed the default limit and the transfer would fail
    // as too large instead of being aborted.
    download.maxBytes = size;
    download.abort = &abort;
    download.progress = [&receiving](const net::Progress& step) {
        // Progress can also be reported before any byte has come in, and the stop should hit a
        // transfer that is already receiving.
        if (step.received > 0)
            receiving = true;
    };

    nettest::Clock::time_point abortedAt;
    std::thread user([&] {
        while (!receiving)
            std::this_thread::sleep_for(5ms);
        std::this_thread::sleep_for(50ms);
        // The time is taken before the flag is set, so the measured span covers the whole
        // reaction. The variable needs no atomic because the main thread reads it only after join.
        abortedAt = nettest::Clock::now();
        abort = true;
    });
    const NetError error = failureOf([&] { net::httpDownload(server.url("/u.txt"), updates.filePath("u.Exe"), download); });
    const auto endedAt = nettest::Clock::now();
    user.join();

    EXPECT_LT(std::chrono::duration_cast<std::chrono::milliseconds>(endedAt - abortedAt).count(), 200);
    EXPECT_EQ(error.kind(), Kind::Aborted);
    EXPECT_EQ(error.text(), u"Die Übertragung mit dem Server \"127.0.0.1\" wurde abgebrochen."_qs);
    // No earlier file exists here, so the folder must be empty: neither the target nor a partial
    // file may remain.
    EXPECT_TRUE(filesIn(updates.path()).isEmpty());
}

TEST(Http, BrokenRepliesAreErrorsThatNameTheServer)
{
    // Each entry is the raw reply and the kind and text it must lead to. A reply that breaks off,
    // such as 100 bytes after a promise of 1000, counts as interrupted, while one that makes no
    // sense or redirects to another scheme is a bad reply.
    struct Case
    {
        const char* name;
        QByteArray data;
        Kind kind;
        QString text;
    } cases[] = {
        {"garbage", "Dies ist keine Antwort\r\n\r\n", Kind::BadReply,
         u"Der Server \"127.0.0.1\" hat eine unverständliche Antwort gesendet."_qs},
        {"cut in the body", "HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\n" + pattern(100), Kind::Interrupted,
         u"Die Verbindung zum Server \"127.0.0.1\" wurde unterbrochen."_qs},
        {"hang-up without a word", "", Kind::Interrupted,
         u"Die Verbindung zum Server \"127.0.0.1\" wurde unterbrochen."_qs},
        {"not found", HttpReply::status(404, "nicht da").data, Kind::HttpStatus,
         u"Der Server \"127.0.0.1\" hat mit dem Fehler 404 geantwortet."_qs},
        {"redirect to ftp", HttpReply::status(302, {}, "Location: ftp://127.0.0.1/version.txt\r\n").data,
         Kind::BadReply, u"Der Server \"127.0.0.1\" leitet auf eine nicht erlaubte Adresse weiter."_qs},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HttpServer server([&c](const HttpRequest&) { return HttpReply{c.data}; });
        const NetError error = failureOf([&] { net::httpGet(server.url("/version.txt"), options()); });
        EXPECT_EQ(error.kind(), c.kind);
        EXPECT_EQ(error.text(), c.text);
    }

    QString closed;
    {
        // The server lives only inside this block. Its port was in use a moment ago and has no
        // listener afterwards, so connecting to the saved address is refused.
        HttpServer gone([](const HttpRequest&) { return HttpReply{}; });
        closed = gone.url("/version.txt");
    }
    const NetError refused = failureOf([&] { net::httpGet(closed, options()); });
    EXPECT_EQ(refused.kind(), Kind::Connect);
    EXPECT_EQ(refused.text(), u"Keine Verbindung zum Server \"127.0.0.1\" möglich."_qs);

    // An address that is not HTTP gets a kind of its own, Invalid, apart from the errors a server
    // causes.
    const NetError notHttp = failureOf([] { net::httpGet("file:///etc/passwd", options()); });
    EXPECT_EQ(notHttp.kind(), Kind::Invalid);
}

TEST(Http, ProxySeesTheAbsoluteUrlAndTheLoginOfEachScheme)
{
    // The test starts no server at this address, so the answer can come only from the proxy.
    const QString target = "http://127.0.0.1:9/updates/tarvex/version.txt";
    struct Case
    {
        net::ProxyAuth auth;
        const char* challenge; // the scheme's answer to a request without login
        // Only the start is compared, because a Digest login goes on with values that the client
        // chooses anew. The Basic entry is the complete value, the user and password joined by a
        // colon in Base64.
        QByteArray expectedStart;
    } cases[] = {
        {net::ProxyAuth::Basic, "Basic realm=\"proxy\"", "Basic " + QByteArray("werkstatt:Geh3im!").toBase64()},
        {net::ProxyAuth::Digest, "Digest realm=\"proxy\", nonce=\"4f1c2a\", qop=\"auth\"", "Digest username=\"werkstatt\""},
        {net::ProxyAuth::Ntlm, "NTLM", "NTLM TlRMTVNTUAAB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.challenge);
        HttpServer proxy([&c](const HttpRequest& request) {
            // The proxy challenges a request without a login and accepts whatever login follows,
            // without checking it. NTLM therefore ends after its first message.
            return request.header("Proxy-Authorization").isEmpty()
                       ? HttpReply::status(407, {}, QByteArray("Proxy-Authenticate: ") + c.challenge + "\r\n")
                       : HttpReply::ok("3.3\t5000\n");
        });
        net::HttpOptions viaProxy = options();
        viaProxy.proxy = {true, "127.0.0.1", proxy.port(), "werkstatt", "Geh3im!", c.auth};

        EXPECT_EQ(net::httpGet(target, viaProxy), "3.3\t5000\n");
        const HttpRequest last = proxy.requests().last();
        // A proxy gets the complete URL in the request line, where a server would see only the
        // path.
        EXPECT_EQ(last.target, target.toUtf8());
        EXPECT_TRUE(last.header("Proxy-Authorization").startsWith(c.expectedStart)) << last.header("Proxy-Authorization").constData();
        // Digest and NTLM prove knowledge of the password without sending it. Basic is left out
        // since it carries the password anyway, merely encoded.
        if (c.auth != net::ProxyAuth::Basic) {
            EXPECT_FALSE(last.header("Proxy-Authorization").contains("Geh3im!"));
        }
    }
}

TEST(Http, RefusedProxyLoginIsAnErrorThatNamesTheProxyAndNotThePassword)
{
    // Every request is answered with 407, with or without a login. The client must give up and
    // report a login error that names the proxy, not the target server or a plain HTTP status.
    HttpServer proxy([](const HttpRequest&) {
        return HttpReply::status(407, "Zugang verweigert", "Proxy-Authenticate: Basic realm=\"proxy\"\r\n");
    });
    net::HttpOptions viaProxy = options();
    viaProxy.proxy = {true, "127.0.0.1", proxy.port(), "werkstatt", "Geh3im!", net::ProxyAuth::Basic};

    const NetError error = failureOf([&] { net::httpGet("http://127.0.0.1:9/version.txt", viaProxy); });
    EXPECT_EQ(error.kind(), Kind::Login);
    EXPECT_EQ(error.text(), u"Der Proxyserver \"127.0.0.1\" hat die Anmeldung abgelehnt."_qs);
}

TEST(Http, PostSendsQueryFieldsAndBodyExactlyWithoutContentType)
{
    // The explicit length of 6 keeps the zero byte, at which a plain literal would end. With the 4
    // bytes in front and 5000 of pattern the archive has 5010 bytes, and the zeros, line ends and
    // lone dot in it must arrive unchanged.
    const QByteArray archive = "PK\x03\x04" + pattern(5000) + QByteArray("\0\r\n.\r\n", 6);
    HttpServer server([](const HttpRequest&) { return HttpReply::ok("ok danke"); });
    const QByteArray query = "/upload?do=post&version=3.2.0.9&size=" + QByteArray::number(archive.size())
                             + "&year=2025&aunr=09_12-34-567-8&email=info@werkstatt.de&aktion=statistik";
    qint64 sent = 0;
    net::HttpOptions upload = options();
    upload.progress = [&sent](const net::Progress& step) { sent = step.sent; };

    EXPECT_EQ(net::httpPost(server.url(QString::fromUtf8(query)), archive, {}, upload), "ok danke");
    // value(0) gives an empty request if none was recorded, so the checks below fail instead of
    // reading past the end of the list.
    const HttpRequest request = server.requests().value(0);
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.target, query);
    EXPECT_EQ(request.body, archive);
    // Header names are compared in lower case because HTTP does not distinguish case in them.
    for (const auto& [name, value] : request.headers)
        EXPECT_NE(name.toLower(), "content-type");
    EXPECT_EQ(sent, archive.size());
}

TEST(Http, HttpsTrustsTheGivenCertificatesAndRefusesAnUnknownOne)
{
    QTemporaryDir folder;
    const auto [certificate, key] = certificateIn(folder);
    HttpServer server([](const HttpRequest&) { return HttpReply::ok("ok : bereit"); }, certificate, key);

    net::HttpOptions trusting = options();
    // The certificate is self-signed, so it is accepted only when given as caFile. The second
    // request goes to the same server without it and must fail.
    trusting.caFile = certificate;
    EXPECT_EQ(net::httpGet(server.url("/upload?do=test"), trusting), "ok : bereit");

    const NetError error = failureOf([&] { net::httpGet(server.url("/upload?do=test"), options()); });
    EXPECT_EQ(error.kind(), Kind::Certificate);
    EXPECT_EQ(error.text(), u"Der Server \"127.0.0.1\" weist sich mit einem nicht vertrauenswürdigen Zertifikat aus."_qs);
}

TEST(Http, RequestEndsWithinSecondsWhateverTheServerKeepsSending)
{
    // The drip sends the status and header lines in its first piece, then the body piece by piece.
    const QByteArray body = pattern(1000);
    const QByteArray dripped = HttpReply::ok(body).data;
    // The first case streams 20 MB as the body of an error reply, which must end at the size limit
    // and not be read through for the sake of status 500. The second pauses for 1.5 s between
    // pieces, less than the time-out of 2 s, so waiting for a silence of that length alone would
    // never end it.
    struct Case
    {
        const char* name;
        HttpReply reply;
        Kind kind;
    } cases[] = {
        {"error reply with an endless body",
         {"HTTP/1.1 500 Internal Server Error\r\nConnection: close\r\n\r\n" + QByteArray(20'000'000, 'x'), 0ms, 65536, 1ms},
         Kind::TooLarge},
        {"a few bytes every 1.5 s", {dripped, 0ms, dripped.size() - body.size(), 1500ms}, Kind::Timeout},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HttpServer server([&c](const HttpRequest&) { return c.reply; });

        const auto start = nettest::Clock::now();
        const NetError error = failureOf([&] { net::httpGet(server.url("/version.txt"), options()); });
        EXPECT_LT(nettest::millisecondsSince(start), 5000);
        EXPECT_EQ(error.kind(), c.kind) << error.text().toStdString();
    }
}

TEST(Http, RequestStartedOnHttpsFollowsRedirectsOnlyToHttps)
{
    QTemporaryDir folder;
    const auto [certificate, key] = certificateIn(folder);
    HttpServer plain([](const HttpRequest&) { return HttpReply::ok("ok danke"); });
    HttpServer secure(
        [&plain](const HttpRequest& request) {
            if (request.target == "/ziel")
                return HttpReply::ok("ok sicher");
            // /sicher leads to /ziel on the same HTTPS server, and /klar leads to the plain
            // server. Status 307 keeps the method and the body, so following the second redirect
            // would send "geheim" unencrypted.
            const QByteArray target = request.target == "/klar" ? plain.url("/upload").toUtf8() : "/ziel";
            return HttpReply::status(307, {}, "Location: " + target + "\r\n");
        },
        certificate, key);
    net::HttpOptions trusting = options();
    trusting.caFile = certificate;

    EXPECT_EQ(net::httpPost(secure.url("/sicher"), "geheim", {}, trusting), "ok sicher");
    const NetError error = failureOf([&] { net::httpPost(secure.url("/klar"), "geheim", {}, trusting); });
    EXPECT_EQ(error.kind(), Kind::BadReply);
    EXPECT_EQ(error.text(), u"Der Server \"127.0.0.1\" leitet auf eine nicht erlaubte Adresse weiter."_qs);
    // The error alone is not enough: the plain server must not have recorded a request at all.
    EXPECT_TRUE(plain.requests().isEmpty());
}

// Header lines count like the body: they must end within the time-out and fit the limit, also when a proxy
// sends them in its answer to CONNECT.
TEST(Http, ReplyHeadersCountAgainstTheTimeoutAndTheLimit)
{
    QByteArray lines;
    // A line with a one-digit number has 53 bytes, and the loop stops just past 40000 bytes. One
    // set stays below the default limit of 65536, so the slow replies can fail only on time, while
    // two sets exceed the limit. At 200 bytes every 100 ms one set takes about 20 s.
    for (int i = 0; lines.size() < 40000; ++i)
        lines += "X-Zeile-" + QByteArray::number(i) + ": " + QByteArray(40, 'a') + "\r\n";
    // 2 KB a second.
    const HttpReply dripped{"HTTP/1.1 200 OK\r\n" + lines + "Content-Length: 2\r\n\r\nok", 0ms, 200, 100ms};
    const HttpReply connectDripped{"HTTP/1.1 200 Connection established\r\n" + lines + "\r\n", 0ms, 200, 100ms};
    const HttpReply tooMany{"HTTP/1.1 200 OK\r\n" + lines + lines + "Content-Length: 2\r\n\r\nok"};
    struct Case
    {
        const char* name;
        QString url;
        bool viaProxy;
        Kind kind;
    } cases[] = {
        {"endless header lines", "/version.txt", false, Kind::Timeout},
        {"endless header lines of a proxy's CONNECT", "https://127.0.0.1:9/version.txt", true, Kind::Timeout},
        {"header lines above the limit at once", "/zuviel.txt", false, Kind::TooLarge},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HttpServer server([&](const HttpRequest& request) {
            // For an https address the client first asks the proxy for a tunnel with CONNECT. The
            // header lines of that answer never end in time, so the target itself is not reached.
            if (request.method == "CONNECT")
                return connectDripped;
            return request.target == "/zuviel.txt" ? tooMany : dripped;
        });
        net::HttpOptions quick = options();
        if (c.viaProxy)
            quick.proxy = {true, "127.0.0.1", server.port(), {}, {}, net::ProxyAuth::Basic};

        const auto start = nettest::Clock::now();
        const NetError error =
            failureOf([&] { net::httpGet(c.viaProxy ? c.url : server.url(c.url), quick); });
        // The pauses last only 100 ms, so no silence reaches the time-out of 2 s. The headers as a
        // whole must be held to it; reading them to the end would take about 20 s.
        EXPECT_LT(nettest::millisecondsSince(start), 3500);
        EXPECT_EQ(error.kind(), c.kind) << error.text().toStdString();
    }
}

// A slow line that takes 150 KB a second: what the system has buffered drains steadily, and the bytes the
// server takes count as progress.
TEST(Http, LargeUploadOnASlowLineSucceeds)
{
    const QByteArray archive = pattern(5'000'000);
    HttpServer server([](const HttpRequest&) { return HttpReply::ok("ok danke"); });
    // At this rate the 5,000,000 bytes take about 33 s, many times the time-out of 2 s, so the
    // time-out must not limit the upload as a whole.
    server.setReadRate(150'000);

    const auto start = nettest::Clock::now();
    EXPECT_EQ(net::httpPost(server.url("/upload.php?do=post"), archive, {}, options()), "ok danke");
    // The lower bound proves that the slow line was really in effect; an unthrottled upload would
    // pass the other checks without testing anything.
    EXPECT_GT(nettest::millisecondsSince(start), 20000);
    EXPECT_EQ(server.requests().value(0).body, archive);
}

// A stop before the server has taken the whole upload drops what it has not taken: the body never arrives
// complete, though the system could buffer all of it. A stop once the last byte is with the server waits for
// its reply, which is the outcome.
TEST(Http, StoppedUploadNeverArrivesCompleteAndAStopAfterItsLastByteWaitsForTheReply)
{
    const QByteArray archive = pattern(336'000);
    const struct
    {
        const char* name;
        // In bytes per second, where 0 sets no limit. At 60,000 the whole archive would need 5.6 s
        // and a fifth of it, 67,200 bytes, about 1.1 s.
        qint64 readRate;
        std::chrono::milliseconds replyDelay;
        bool stopAtTheEnd; // else at a fifth
    } cases[] = {
        {"stopped at a fifth", 60'000, 0ms, false},
        {"stopped with the whole body at the server", 0, 1500ms, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HttpServer server([&c](const HttpRequest&) {
            HttpReply reply = HttpReply::ok("ok danke");
            reply.delay = c.replyDelay;
            return reply;
        });
        server.setReadRate(c.readRate);
        std::atomic<bool> abort = false;
        std::atomic<bool> fifth = false;
        net::HttpOptions upload = options();
        // Longer than both the 5.6 s of the slow upload and the 1.5 s before the late reply, so
        // that the stop and not the time-out decides the outcome.
        upload.timeout = 10s;
        upload.abort = &abort;
        upload.progress = [&fifth](const net::Progress& step) {
            // Without the check of sendTotal, a report made before the total is known would
            // compare 0 >= 0 and trigger the stop before anything was sent.
            if (step.sendTotal > 0 && step.sent * 5 >= step.sendTotal)
                fifth = true;
        };

        nettest::Clock::time_point stoppedAt;
        std::thread user([&] {
            const auto start = nettest::Clock::now();
            // One case waits until the server has recorded the request, the other until a fifth
            // has been sent. The limit of 30 s lets the thread end, and join return, even if the
            // upload fails early.
            while ((c.stopAtTheEnd ? server.requests().isEmpty() : !fifth) && nettest::millisecondsSince(start) < 30000)
                std::this_thread::sleep_for(5ms);
            stoppedAt = nettest::Clock::now();
            abort = true;
        });
        // failureOf does not fit here because one of the two cases must succeed, so either outcome
        // is kept and judged below.
        std::optional<NetError> error;
        QByteArray reply;
        try {
            reply = net::httpPost(server.url("/upload.php?do=post"), archive, {}, upload);
        } catch (const NetError& e) {
            error = e;
        }
        const auto endedAt = nettest::Clock::now();
        user.join();
        // Lifting the rate lets the server quickly read whatever the system still holds for it.
        // Only then does the recorded request show how much of a stopped upload really arrived.
        server.setReadRate(0);
        const auto start = nettest::Clock::now();
        while (server.requests().isEmpty() && nettest::millisecondsSince(start) < 30000)
            std::this_thread::sleep_for(10ms);
        const HttpRequest request = server.requests().value(0);

        if (c.stopAtTheEnd) {
            EXPECT_FALSE(error) << error->text().toStdString();
            EXPECT_EQ(reply, "ok danke");
            EXPECT_EQ(request.body, archive);
        } else {
            // The remaining four fifths would take about 4.5 s at the slow rate, so returning
            // within 1 s shows that the call did not go on sending them.
            EXPECT_LT(std::chrono::duration_cast<std::chrono::milliseconds>(endedAt - stoppedAt).count(), 1000);
            // Fatal, since the next line dereferences the error. The thread has been joined by
            // then, so leaving the test here is possible without ending the program.
            ASSERT_TRUE(error);
            EXPECT_EQ(error->kind(), Kind::Aborted);
            EXPECT_FALSE(request.complete) << "the whole upload arrived after the stop";
            EXPECT_LT(request.body.size(), archive.size());
        }
    }
}
