#include "platform/net/NetError.h"

#include <gtest/gtest.h>

#include <QProcess>

namespace {

struct Outcome
{
    bool available = false;
    qint64 milliseconds = 0;
    int kind = -1;
};

// The probe's request where the only name server never answers (probe/SilentNameServer.cpp).
Outcome probe(const QString& mode)
{
    QProcess program;
    program.start(QStringLiteral(SILENT_NAME_SERVER_PROBE), {mode});
    if (!program.waitForFinished(60000)) {
        program.kill();
        program.waitForFinished();
        ADD_FAILURE() << "the probe did not end";
        return {};
    }
    if (program.exitStatus() != QProcess::NormalExit || program.exitCode() == 2)
        return {};
    const QList<QByteArray> words = program.readAllStandardOutput().trimmed().split(' ');
    EXPECT_EQ(words.size(), 2);
    return {true, words.value(0).toLongLong(), words.value(1).toInt()};
}

} // namespace

// Resolving a name is bounded by the request's time-out and by a stop, also while the system's resolver
// still waits for the name server.
TEST(Resolver, ANameServerThatNeverAnswersHoldsARequestNoLongerThanItsTimeoutOrItsStop)
{
    const Outcome timedOut = probe(QStringLiteral("timeout"));
    if (!timedOut.available)
        GTEST_SKIP() << "no user and network namespaces here for a name server of the test's own";
    EXPECT_LT(timedOut.milliseconds, 3500);
    EXPECT_EQ(timedOut.kind, int(net::NetError::Kind::Timeout));

    const Outcome stopped = probe(QStringLiteral("abort"));
    ASSERT_TRUE(stopped.available);
    EXPECT_LT(stopped.milliseconds, 1000);
    EXPECT_EQ(stopped.kind, int(net::NetError::Kind::Aborted));
}
