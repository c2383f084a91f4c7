/*
 * Covers the online check for a newer version: when it is due, how its result is recorded, and how
 * TDM_Transfer runs it. The check works on a thread of its own, but its callback arrives through
 * the event loop of the thread that owns the object, so the tests have to process events while
 * they wait. One object runs one check at a time. Beenden ends a running check early, and its
 * callback then stays silent.
 */
#include "frame/core/UpdatePruefung.h"
#include "platform/ini/IniFile.h"
#include "support/TempProgramDir.h"
#include "support/net/HttpServer.h"
#include "support/net/NetTestSupport.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>

using namespace std::chrono_literals;
using nettest::HttpReply;
using nettest::HttpRequest;
using nettest::HttpServer;

namespace {

TEST(UpdatePruefung, DueAfterTheDaysSinceTheLastCheck)
{
    const QDate heute(2026, 3, 5);
    const struct
    {
        int tage;
        const char* letzte;
        bool faellig;
    } faelle[] = {
        {30, "31.01.2008", true}, {30, "05.03.2026", false}, {30, "03.02.2026", true}, {30, "04.02.2026", false},
        {7, "26.02.2026", true},  {7, "27.02.2026", false},  {0, "31.01.2008", false}, {-1, "31.01.2008", false},
        {30, "31.02.2026", true}, {30, "", true},            {30, "gestern", true},    {30, "05.03.2027", true},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(std::to_string(f.tage) + " " + f.letzte);
        EXPECT_EQ(UpdatePruefungFaellig(f.tage, QString::fromLatin1(f.letzte), heute), f.faellig);
    }
}

TEST(UpdatePruefung, ResultIsRecordedInTarvexIni)
{
    TempProgramDir programm;
    programm.writeFile("tarvex.Ini", "[OnlineUpdate]\r\ncheckdays=30\r\nlastcheck=31.01.2008\r\nlastversion=2.0\r\n");
    UpdatePruefungVermerken(programm.path(), QString(), QDate(2026, 3, 5));
    const ini::IniFile ini(programm.filePath("tarvex.Ini"));
    EXPECT_EQ(ini.readString(u"OnlineUpdate", u"lastcheck"), "05.03.2026");
    // The default "x" would show up if the key were gone; it has to remain, with an empty value.
    EXPECT_EQ(ini.readString(u"OnlineUpdate", u"lastversion", "x"), "");
    EXPECT_EQ(ini.readString(u"OnlineUpdate", u"checkdays"), "30");
}

// Runs the event loop until the condition holds or the time is up.
template<typename Bedingung>
bool warten(Bedingung bedingung, int ms = 30000)
{
    // Sleeping instead would hang until the time is up, because the callback is delivered only
    // while events are processed.
    QElapsedTimer uhr;
    uhr.start();
    while (!bedingung() && uhr.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return bedingung();
}

TEST(UpdatePruefung, TheThreadHandsTheNewestVersionToItsOwnersThread)
{
    HttpServer server([](const HttpRequest& r) {
        return r.target == "/eins.txt" ? HttpReply::ok({}) : HttpReply::ok("0110 3.2.0.9 1\n0111 3.2.0.10 2\n");
    });
    Updateadressen a;
    a.Version1 = server.url("/eins.txt");
    a.Version2 = server.url("/zwei.txt");
    TDM_Transfer transfer;
    // Tells a callback that has not come yet from one that brought an empty version.
    std::optional<QString> ergebnis;
    std::thread::id aufrufer;
    ASSERT_TRUE(transfer.UpdatePruefungAusfuehren(a, [&](const QString& v) {
        ergebnis = v;
        aufrufer = std::this_thread::get_id();
    }));
    EXPECT_FALSE(transfer.UpdatePruefungAusfuehren(a, [](const QString&) {})) << "a second check while one runs";
    ASSERT_TRUE(warten([&] { return ergebnis.has_value(); }));
    EXPECT_EQ(*ergebnis, "3.2.0.10");
    EXPECT_EQ(aufrufer, std::this_thread::get_id());

    // An unreachable server still ends the check, with no version.
    a.Version1 = QStringLiteral("http://127.0.0.1:1/version.txt");
    a.Version2.reset();
    ergebnis.reset();
    // The callback can arrive while the check still counts as running, and a new one would then be
    // refused.
    ASSERT_TRUE(warten([&] { return !transfer.Laeuft(); }));
    ASSERT_TRUE(transfer.UpdatePruefungAusfuehren(a, [&](const QString& v) { ergebnis = v; }));
    ASSERT_TRUE(warten([&] { return ergebnis.has_value(); }));
    EXPECT_EQ(*ergebnis, "");
}

TEST(UpdatePruefung, StoppingWhileTheServerHangsEndsQuicklyWithoutResult)
{
    HttpServer server([](const HttpRequest&) { return HttpReply{HttpReply::ok("0110 9.9 1").data, 30s}; });
    Updateadressen a;
    a.Version1 = server.url("/version.txt");
    // Declared outside the block because the callback refers to it and must not outlive it.
    bool gerufen = false;
    {
        TDM_Transfer transfer;
        ASSERT_TRUE(transfer.UpdatePruefungAusfuehren(a, [&](const QString&) { gerufen = true; }));
        // Only once the request has reached the server does the stop meet a transfer in progress.
        ASSERT_TRUE(warten([&] { return !server.requests().isEmpty(); }));
        const auto anfang = nettest::Clock::now();
        EXPECT_TRUE(transfer.Beenden());
        EXPECT_LT(nettest::millisecondsSince(anfang), 2000);
    }
    // Gives a callback that was still queued when the object went away the chance to run, so that
    // the check below would notice it.
    QCoreApplication::processEvents();
    EXPECT_FALSE(gerufen);
}

} // namespace
