/*
 * Starts real helper processes and claims real sockets to check that one instance owns a channel
 * and later ones pass it their messages. In most tests this process claims the channel first and a
 * helper, given the same name and folder, finds it taken, sends its texts and prints its role. The
 * first instance answers from its event loop, so a test that owns the channel must run that loop
 * while a helper sends, which waitForEnd does. The helper blocks on stdin until it is sent a line.
 */
#include "platform/instance/Channel.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QUuid>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <memory>
#include <optional>
#include <vector>

namespace {

using Payload = std::optional<QString>;

class ChannelTest : public ::testing::Test
{
protected:
    // A name of its own per test, so that tests never meet each other's channels.
    const QString name = QStringLiteral("TEST") + QUuid::createUuid().toString(QUuid::Id128).left(12);
    QTemporaryDir folder;

    // With go false the helper stays blocked on stdin, so a test can start several and release
    // them together by writing the line itself.
    std::unique_ptr<QProcess> startHelper(const QStringList& texts, bool go = true)
    {
        auto p = std::make_unique<QProcess>();
        p->start(QStringLiteral(INSTANCE_HELPER), QStringList{name, folder.path()} + texts);
        EXPECT_TRUE(p->waitForStarted());
        if (go)
            p->write("los\n");
        return p;
    }

    // Runs the event loop (so that this process answers as first instance) until the helper has ended.
    static void waitForEnd(QProcess& p)
    {
        // If the helper has already ended, its finished signal is gone and the loop would sit out
        // the full 20 s.
        if (p.state() != QProcess::NotRunning) {
            QEventLoop loop;
            QObject::connect(&p, &QProcess::finished, &loop, &QEventLoop::quit);
            QTimer::singleShot(20000, &loop, &QEventLoop::quit);
            loop.exec();
        }
        ASSERT_EQ(p.state(), QProcess::NotRunning);
    }

    // Reading drains the output, so a second call returns only what the helper has printed since.
    static QStringList lines(QProcess& p)
    {
        return QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
};

TEST_F(ChannelTest, LaterInstanceHandsOverEveryMessageInOrder)
{
    instance::Channel first(name, folder.path());
    ASSERT_TRUE(first.claim());
    ASSERT_TRUE(first.isListening());
    std::vector<Payload> got;
    QObject::connect(&first, &instance::Channel::received, [&](const Payload& p) { got.push_back(p); });

    const QStringList texts{QStringLiteral("/import/a.xml"), QStringLiteral("Prüfung Größe/ü b.XML"), QString()};
    auto helper = startHelper(texts);
    waitForEnd(*helper);

    EXPECT_EQ(helper->exitCode(), 0) << helper->readAllStandardError().toStdString();
    EXPECT_EQ(lines(*helper), QStringList{QStringLiteral("zweite")});
    // The null text arrives as an empty one, which QString compares as equal to null. The last
    // entry is the message without text that the helper sends after its arguments.
    const std::vector<Payload> expected{texts[0], texts[1], QString(), std::nullopt};
    EXPECT_EQ(got, expected);
}

TEST_F(ChannelTest, SenderWaitsUntilTheFirstHasHandledTheMessage)
{
    instance::Channel first(name, folder.path());
    ASSERT_TRUE(first.claim());
    std::unique_ptr<QProcess> helper;
    std::vector<Payload> got;
    bool senderWaited = false;
    QObject::connect(&first, &instance::Channel::received, [&](const Payload& p) {
        got.push_back(p);
        if (got.size() == 1) {
            // A dialog of the first instance: a nested loop, during which the later messages must wait.
            QEventLoop dialog;
            QTimer::singleShot(400, &dialog, &QEventLoop::quit);
            dialog.exec();
            // The 400 ms loop gave "zwei" every chance to arrive, yet the helper must still be
            // blocked in its first send and only "eins" delivered.
            senderWaited = helper->state() == QProcess::Running && got.size() == 1;
        }
    });
    helper = startHelper({QStringLiteral("eins"), QStringLiteral("zwei")});
    waitForEnd(*helper);

    EXPECT_TRUE(senderWaited);
    const std::vector<Payload> expected{QStringLiteral("eins"), QStringLiteral("zwei"), std::nullopt};
    EXPECT_EQ(got, expected);
    EXPECT_EQ(helper->exitCode(), 0);
}

TEST_F(ChannelTest, SocketOfAKilledInstanceIsTakenOver)
{
    const QString path = instance::Channel(name, folder.path()).socketPath();
    // What a killed instance leaves: the socket file with nobody listening.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    const QByteArray encoded = QFile::encodeName(path);
    ASSERT_LT(size_t(encoded.size()), sizeof(addr.sun_path));
    std::copy(encoded.begin(), encoded.end(), addr.sun_path);
    // bind creates the socket file and close does not remove it. Without listen, a connection to
    // it is refused, as after a kill.
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)), 0);
    ::close(fd);
    ASSERT_TRUE(QFileInfo::exists(path));

    instance::Channel first(name, folder.path());
    EXPECT_TRUE(first.claim());
    ASSERT_TRUE(first.isListening());
    int count = 0;
    QObject::connect(&first, &instance::Channel::received, [&](const Payload&) { ++count; });
    auto helper = startHelper({});
    waitForEnd(*helper);
    EXPECT_EQ(helper->exitCode(), 0);
    EXPECT_EQ(count, 1);
}

TEST_F(ChannelTest, OfInstancesStartingTogetherExactlyOneBecomesFirst)
{
    std::vector<std::unique_ptr<QProcess>> helpers;
    for (int i = 0; i < 5; ++i)
        helpers.push_back(startHelper({QStringLiteral("von %1").arg(i)}, false));
    for (auto& h : helpers)
        h->write("los\n");

    QProcess* firstOne = nullptr;
    int seconds = 0;
    for (auto& h : helpers) {
        ASSERT_TRUE(h->waitForReadyRead(20000));
        // The first instance may already have printed messages after "erste", so only the first
        // line tells the role. A later instance prints "zweite" after all its sends have
        // succeeded.
        const QStringList out = lines(*h);
        ASSERT_FALSE(out.isEmpty());
        if (out.first() == QStringLiteral("erste")) {
            EXPECT_EQ(firstOne, nullptr) << "two first instances";
            firstOne = h.get();
        } else {
            EXPECT_EQ(out.first(), QStringLiteral("zweite"));
            ++seconds;
        }
    }
    ASSERT_NE(firstOne, nullptr);
    EXPECT_EQ(seconds, 4);

    // This process joins as a sixth instance. All four later helpers have finished sending by now,
    // so "ende" cannot make the first one quit before their messages are handled.
    instance::Channel last(name, folder.path());
    ASSERT_FALSE(last.claim());
    EXPECT_TRUE(last.send(QStringLiteral("ende")));
    ASSERT_TRUE(firstOne->waitForFinished(20000));
    for (auto& h : helpers) {
        // The result is not checked because waitForFinished returns false for a process that has
        // already ended; the exit code decides.
        h->waitForFinished(20000);
        EXPECT_EQ(h->exitCode(), 0);
    }
}

TEST_F(ChannelTest, OnlyTheSameUserMayConnect)
{
    instance::Channel first(name, folder.path());
    ASSERT_TRUE(first.claim());
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
                                            | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    EXPECT_EQ(QFileInfo(first.socketPath()).permissions() & others, QFileDevice::Permissions());
    EXPECT_EQ(QFileInfo(QFileInfo(first.socketPath()).absolutePath()).permissions() & others,
              QFileDevice::Permissions());
}

TEST_F(ChannelTest, OneChannelPerProgramFolder)
{
    QTemporaryDir other;
    // The subfolder must exist for "/x/../" to lead back to the same folder, which the last claim
    // below must recognise as taken.
    QDir(folder.path()).mkpath(QStringLiteral("x"));
    instance::Channel first(name, folder.path());
    ASSERT_TRUE(first.claim());

    instance::Channel otherFolder(name, other.path());
    EXPECT_TRUE(otherFolder.claim());
    instance::Channel otherProgram(name + QStringLiteral("B"), folder.path());
    EXPECT_TRUE(otherProgram.claim());
    instance::Channel sameFolderOtherSpelling(name, folder.path() + QStringLiteral("/x/../"));
    EXPECT_FALSE(sameFolderOtherSpelling.claim());
}

TEST_F(ChannelTest, SendWithoutFirstInstanceFails)
{
    // Nothing has claimed the channel, so send has no listener and must report false.
    instance::Channel alone(name, folder.path());
    EXPECT_FALSE(alone.send(QStringLiteral("x")));
}

} // namespace
