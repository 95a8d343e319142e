// Runs the main thread's event loop until a condition holds, for work that another party on
// the same loop (a loopback server, a stub on a private bus) finishes; fails the test after
// ten seconds.
#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "RunLoopUntil.h"

namespace velmoran::testsupport {

inline void spinUntil(const std::function<bool()>& condition, int timeoutMilliseconds = 10000) {
    EXPECT_TRUE(runLoopUntil(condition, timeoutMilliseconds))
        << "the condition did not hold within " << timeoutMilliseconds << " ms";
}

}  // namespace velmoran::testsupport
