#pragma once

#include "platform/net/NetError.h"
#include "support/QtDruck.h"

#include <gtest/gtest.h>

#include <chrono>

namespace nettest {

using Clock = std::chrono::steady_clock;

inline qint64 millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

// The NetError the call throws; a call that succeeds fails the test.
template<typename Call>
net::NetError failureOf(Call&& call)
{
    try {
        call();
    } catch (const net::NetError& error) {
        return error;
    }
    ADD_FAILURE() << "the call succeeded";
    return net::NetError(net::NetError::Kind::Other, {});
}

} // namespace nettest
