/*
 * Runs the download of an update program against a local HTTP server and checks what is left on
 * disk. An order names the folder address, version, listed size and public key; the program and
 * its signature are fetched, and only content that passes both the size and the signature check
 * ends up as an executable file in the updates folder. Each failure has its own error value,
 * returns no file name and leaves the folder empty. Starting the program is a separate step that
 * takes the returned path.
 */
#include "Updatetest.h"

#include "frame/core/UpdateProgramm.h"
#include "support/TempProgramDir.h"
#include "support/net/HttpServer.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>

using namespace std::chrono_literals;
using nettest::HttpReply;
using nettest::HttpRequest;
using nettest::HttpServer;

namespace {


class UpdateProgrammTest : public ::testing::Test
{
protected:
    // Its public half goes into the order and it signs the served program, so a signature made by
    // any other Testschluessel must fail.
    Testschluessel schluessel;
    TempProgramDir programm;

    // groesse is the size the version list claims, which a test may set apart from what the server
    // really sends.
    Updateauftrag auftrag(const HttpServer& server, qint64 groesse, const TempProgramDir& ordner)
    {
        Updateauftrag a;
        a.Programmverzeichnis = ordner.path();
        a.Ordneradresse = server.url("/updates");
        a.Version = QStringLiteral("3.2.0.10");
        a.Groesse = groesse;
        a.Schluessel = schluessel.oeffentlichPem();
        return a;
    }

    static net::HttpOptions optionen()
    {
        net::HttpOptions o;
        o.timeout = 2s;
        return o;
    }

    // Hidden files are listed too, so that a leftover temporary file does not go unnoticed. A
    // folder that does not exist gives an empty list.
    static QStringList updates(const TempProgramDir& ordner)
    {
        return QDir(ordner.filePath("updates")).entryList(QDir::Files | QDir::Hidden);
    }

    // Neither an executable file nor one under the program's own name.
    static void nichtsStartbar(const TempProgramDir& ordner)
    {
        EXPECT_FALSE(QFileInfo::exists(ordner.filePath("updates/TarvexUpdate-3.2.0.10")));
        for (const QFileInfo& f : QDir(ordner.filePath("updates")).entryInfoList(QDir::Files | QDir::Hidden))
            EXPECT_FALSE(f.isExecutable()) << f.fileName().toStdString();
    }
};

TEST_F(UpdateProgrammTest, ASignedProgramIsPutInPlaceAndStarts)
{
    // On the server the program carries the extension .txt and its signature .txt.sig, while the
    // local file has neither.
    const QByteArray signatur = schluessel.signieren(Updateskript);
    HttpServer server([&](const HttpRequest& r) {
        if (r.target == "/updates/TarvexUpdate-3.2.0.10.txt")
            return HttpReply::ok(Updateskript);
        if (r.target == "/updates/TarvexUpdate-3.2.0.10.txt.sig")
            return HttpReply::ok(signatur);
        return HttpReply::status(404);
    });
    // A file left under the final name must not block the new download; it has to be replaced.
    programm.writeFile("updates/TarvexUpdate-3.2.0.10", "ein früherer Versuch");

    const Updateergebnis e = UpdateHerunterladen(auftrag(server, Updateskript.size(), programm), optionen());
    ASSERT_EQ(e.Fehler, Updatefehler::Keiner);
    EXPECT_EQ(e.Datei, programm.filePath("updates/TarvexUpdate-3.2.0.10"));
    // Exactly one file may remain, with no signature or partial download beside it.
    EXPECT_EQ(updates(programm), QStringList{"TarvexUpdate-3.2.0.10"});
    EXPECT_TRUE(QFileInfo(e.Datei).isExecutable());

    ASSERT_TRUE(UpdateProgrammStarten(e.Datei));
    // The marker may appear only after the start call has returned, so the test looks for it every
    // 10 ms for up to 5 seconds.
    QElapsedTimer uhr;
    uhr.start();
    while (!QFileInfo::exists(programm.filePath("updates/marker")) && uhr.elapsed() < 5000)
        QThread::msleep(10);
    EXPECT_TRUE(QFileInfo::exists(programm.filePath("updates/marker")));
}

TEST_F(UpdateProgrammTest, NothingUncheckedBecomesExecutable)
{
    const QByteArray fremdeSignatur = Testschluessel().signieren(Updateskript);
    const QByteArray signatur = schluessel.signieren(Updateskript);
    const struct
    {
        const char* name;
        qint64 gelisteteGroesse;
        HttpReply programm;
        HttpReply signatur;
        Updatefehler fehler;
    } faelle[] = {
        {"signed with another key", Updateskript.size(), HttpReply::ok(Updateskript), HttpReply::ok(fremdeSignatur),
         Updatefehler::Signatur},
        {"signature of other content", Updateskript.size() + 1, HttpReply::ok(Updateskript + "#"), HttpReply::ok(signatur),
         Updatefehler::Signatur},
        {"no signature on the server", Updateskript.size(), HttpReply::ok(Updateskript), HttpReply::status(404),
         Updatefehler::Signatur},
        {"signature not 64 bytes", Updateskript.size(), HttpReply::ok(Updateskript), HttpReply::ok(signatur + "x"),
         Updatefehler::Signatur},
        {"smaller than listed", Updateskript.size() + 10, HttpReply::ok(Updateskript), HttpReply::ok(signatur),
         Updatefehler::Groesse},
        {"larger than listed: the transfer stops", Updateskript.size() - 10, HttpReply::ok(Updateskript), HttpReply::ok(signatur),
         Updatefehler::Groesse},
        {"cut short", Updateskript.size(),
         HttpReply{"HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(Updateskript.size()) + "\r\n\r\n" + Updateskript.left(20)},
         HttpReply::ok(signatur), Updatefehler::Uebertragung},
        {"server error", Updateskript.size(), HttpReply::status(500), HttpReply::ok(signatur), Updatefehler::Uebertragung},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        // A new folder for each row keeps the remains of one case from affecting the next.
        TempProgramDir ordner;
        HttpServer server([&](const HttpRequest& r) { return r.target.endsWith(".sig") ? f.signatur : f.programm; });

        const Updateergebnis e = UpdateHerunterladen(auftrag(server, f.gelisteteGroesse, ordner), optionen());
        EXPECT_EQ(e.Fehler, f.fehler);
        EXPECT_TRUE(e.Datei.isEmpty());
        nichtsStartbar(ordner);
        EXPECT_TRUE(updates(ordner).isEmpty()) << "a refused download leaves nothing: " << updates(ordner).join(' ').toStdString();
    }
}

// The version list comes from the server as well: a size beyond what any update program takes is refused
// before anything is fetched.
TEST_F(UpdateProgrammTest, ASizeBeyondTheCapIsRefusedWhateverTheListSays)
{
    HttpServer server([](const HttpRequest&) { return HttpReply::ok(Updateskript); });
    // The first size is just past the limit. The second is 40 GiB, a multiple of 2^32, so a size
    // cut to 32 bits would become 0 and slip under the limit. The qint64 comes first so that the
    // product itself does not overflow.
    for (const qint64 gelistet : {UpdateHoechstgroesse + 1, qint64(40) * 1024 * 1024 * 1024}) {
        SCOPED_TRACE(gelistet);
        EXPECT_EQ(UpdateHerunterladen(auftrag(server, gelistet, programm), optionen()).Fehler, Updatefehler::Groesse);
        EXPECT_TRUE(server.requests().isEmpty());
        EXPECT_TRUE(updates(programm).isEmpty());
    }
}

TEST_F(UpdateProgrammTest, AbortDuringTheDownloadAndAVersionThatIsNoFileName)
{
    const QByteArray gross(2'000'000, 'x');
    // 2,000,000 bytes in pieces of 10,000 with 5 ms between them make 200 pieces and about a
    // second, which leaves time to abort midway.
    HttpServer server([&](const HttpRequest&) {
        HttpReply reply = HttpReply::ok(gross);
        reply.chunk = 10000;
        reply.chunkDelay = 5ms;
        return reply;
    });
    std::atomic<bool> abbrechen = false;
    net::HttpOptions o = optionen();
    // The options keep only a pointer, so the flag has to outlive the download call.
    o.abort = &abbrechen;
    o.progress = [&abbrechen](const net::Progress& p) {
        // Waiting for the first bytes places the abort inside the transfer and not before it.
        if (p.received > 0)
            abbrechen = true;
    };
    EXPECT_EQ(UpdateHerunterladen(auftrag(server, gross.size(), programm), o).Fehler, Updatefehler::Abgebrochen);
    nichtsStartbar(programm);
    EXPECT_TRUE(updates(programm).isEmpty());

    Updateauftrag boese = auftrag(server, 10, programm);
    // The version becomes part of the file name, so this one would lead out of the updates folder.
    // It must be refused before a request is sent, which the unchanged request count shows.
    boese.Version = QStringLiteral("../../bin/x");
    const qsizetype anfragen = server.requests().size();
    EXPECT_EQ(UpdateHerunterladen(boese, optionen()).Fehler, Updatefehler::Version);
    EXPECT_EQ(server.requests().size(), anfragen);
}

} // namespace
