/*
 * Runs the whole upload against small HTTP servers inside the test. An upload first sends a test
 * request to the endpoints in turn, and a ready answer leads to the archive being built and posted
 * to that endpoint. The tests judge how far a run got by its result, by the requests that the
 * servers recorded and by counters in the callbacks.
 */
#include "support/net/HttpServer.h"
#include "support/net/NetTestSupport.h"

#include "statistics/core/Statistikupload.h"
#include "statistics/core/Versandfehler.h"

#include <QFile>
#include <QTemporaryDir>

using namespace std::chrono_literals;
using nettest::HttpReply;
using nettest::HttpRequest;
using nettest::HttpServer;
using Ausgang = Uploadergebnis::Ausgang;

namespace {

// One endpoint: a fixed test reply, "ok" to the post.
HttpServer::Handler endpunkt(const QByteArray& testantwort)
{
    // Captures the reply by value, because the handler is used long after the reference parameter
    // has gone.
    return [testantwort](const HttpRequest& r) {
        return r.target.contains("do=test") ? HttpReply::ok(testantwort) : HttpReply::ok("ok");
    };
}

// Prepares an upload that lacks nothing but its endpoints; these depend on the servers of the
// single test and are set there before the run.
class StatistikuploadTest : public ::testing::Test
{
protected:
    StatistikuploadTest()
    {
        schreiben(QStringLiteral("version.dat"), "3.2.0\r\n");
        // Nine bytes, which the tests meet again as size=9 and as the end of the progress.
        schreiben(QStringLiteral("archiv.zip"), "PK-Inhalt");
        daten.versionDatei = ordner.filePath(QStringLiteral("version.dat"));
        daten.jahr = QStringLiteral("2024");
        daten.auNummer = QStringLiteral("08_1-23-4567-01");
        daten.email = QStringLiteral("info@werkstatt.de");
        daten.aktion = QStringLiteral("statistik");
        ablauf.optionen.timeout = 2s;
        // The count shows whether a run got as far as building the archive.
        ablauf.archivErstellen = [this] {
            ++archive;
            return ordner.filePath(QStringLiteral("archiv.zip"));
        };
        ablauf.letzterEndpunktGescheitert = [this] { ++gescheitert; };
    }

    // Replaces an existing file, which lets a test change version.dat after the constructor.
    // ASSERT_TRUE needs a void function and leaves just this one, not its caller.
    void schreiben(const QString& name, const QByteArray& inhalt)
    {
        QFile f(ordner.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
    }

    QTemporaryDir ordner;
    Uploaddaten daten;
    Uploadablauf ablauf;
    int archive = 0;
    int gescheitert = 0;
};

TEST_F(StatistikuploadTest, TheSecondEndpointIsAskedOnlyWhenTheFirstDoesNotAnswer)
{
    // A bare "ok" without a following space does not count as an answer from the service, so the
    // run moves on although the server did reply.
    HttpServer erster(endpunkt("ok"));
    HttpServer zweiter(endpunkt("OK : bereit"));
    ablauf.endpunkte = {erster.url(QStringLiteral("/u")), zweiter.url(QStringLiteral("/u"))};
    QList<std::pair<qint64, qint64>> fortschritt;
    ablauf.fortschritt = [&](qint64 gesendet, qint64 groesse) { fortschritt.append({gesendet, groesse}); };

    const Uploadergebnis ergebnis = StatistikHochladen(ablauf, daten);

    EXPECT_EQ(ergebnis.ausgang, Ausgang::Gesendet);
    EXPECT_EQ(ergebnis.antwort, QStringLiteral("ok"));
    EXPECT_EQ(erster.requests().size(), 1);
    // The first request is the test, the second the post.
    ASSERT_EQ(zweiter.requests().size(), 2);
    EXPECT_EQ(zweiter.requests()[1].body, "PK-Inhalt");
    EXPECT_TRUE(zweiter.requests()[1].target.contains("version=3.2.0&size=9&year=2024"));
    EXPECT_EQ(fortschritt.first(), (std::pair<qint64, qint64>(0, 9)));
    EXPECT_EQ(fortschritt.last(), (std::pair<qint64, qint64>(9, 9)));
    EXPECT_EQ(gescheitert, 0);
}

TEST_F(StatistikuploadTest, TheVersionIsTheStartOfAnEndlessFirstLine)
{
    // No line end follows, so reading up to one would take in 20 million digits.
    schreiben(QStringLiteral("version.dat"), "3.2.0" + QByteArray(20'000'000, '9'));
    HttpServer server(endpunkt("ok : bereit"));
    ablauf.endpunkte = {server.url(QStringLiteral("/u"))};

    EXPECT_EQ(StatistikHochladen(ablauf, daten).ausgang, Ausgang::Gesendet);
    ASSERT_EQ(server.requests().size(), 2);
    // The version is cut at 64 characters: the 5 of "3.2.0" and 59 nines.
    EXPECT_TRUE(server.requests()[1].target.contains("version=3.2.0" + QByteArray(59, '9') + "&size=9"));
}

TEST_F(StatistikuploadTest, AnEndpointThatAnswersWithoutReadinessTakesNothingAndEndsTheTries)
{
    // With the space the service counts as reached, but without the colon part it is not ready.
    // That ends the search, so the second server must stay without a request.
    HttpServer erster(endpunkt("ok "));
    HttpServer zweiter(endpunkt("OK : bereit"));
    ablauf.endpunkte = {erster.url(QStringLiteral("/u")), zweiter.url(QStringLiteral("/u"))};

    const Uploadergebnis ergebnis = StatistikHochladen(ablauf, daten);

    EXPECT_EQ(ergebnis.ausgang, Ausgang::NichtGesendet);
    EXPECT_EQ(ergebnis.fehler, QStringLiteral("Der Statistikserver nimmt zur Zeit keine Daten an."));
    EXPECT_EQ(archive, 0);
    EXPECT_EQ(erster.requests().size(), 1);
    EXPECT_TRUE(zweiter.requests().isEmpty());
}

TEST_F(StatistikuploadTest, FailuresBeforeAndDuringThePost)
{
    HttpServer kaputt([](const HttpRequest&) { return HttpReply::status(500); });
    HttpServer bereit(endpunkt("OK : bereit"));
    // Assumes that nothing listens on port 1 of this machine, so the connection fails.
    const QString niemand = QStringLiteral("http://127.0.0.1:1/u");

    // No endpoint answers: the last one's failure is reported.
    ablauf.endpunkte = {niemand, kaputt.url(QStringLiteral("/u"))};
    EXPECT_EQ(StatistikHochladen(ablauf, daten).ausgang, Ausgang::NichtErreicht);
    // Two endpoints failed, yet the callback runs once, after the last of them.
    EXPECT_EQ(gescheitert, 1);

    // The archive cannot be built: nothing goes out.
    ablauf.endpunkte = {bereit.url(QStringLiteral("/u"))};
    // The return type is spelled out because a body that just throws would make the lambda return
    // void.
    ablauf.archivErstellen = [] () -> QString { throw Versandfehler(QStringLiteral("Die Platte ist voll.")); };
    Uploadergebnis ergebnis = StatistikHochladen(ablauf, daten);
    EXPECT_EQ(ergebnis.ausgang, Ausgang::NichtGesendet);
    EXPECT_EQ(ergebnis.fehler, QStringLiteral("Die Platte ist voll."));

    // Without an installed version no post is made.
    ablauf.archivErstellen = [this] { return ordner.filePath(QStringLiteral("archiv.zip")); };
    // The first line is now empty, which counts as no version at all.
    schreiben(QStringLiteral("version.dat"), "\r\n");
    ergebnis = StatistikHochladen(ablauf, daten);
    EXPECT_EQ(ergebnis.ausgang, Ausgang::Uebertragungsfehler);
    EXPECT_EQ(ergebnis.fehler, QStringLiteral("Übertragungsfehler\r\nDie Datei \"%1\" nennt keine Programmversion.")
                                   .arg(daten.versionDatei));
    // Covers both runs against this server: the failed archive and the missing version left
    // nothing but test requests.
    for (const HttpRequest& r : bereit.requests())
        EXPECT_EQ(r.method, "GET");
}

} // namespace
