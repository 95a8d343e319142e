/*
 * Checks that an announcement leaves one app log record with its priority as a number and its text
 * length, keeping the spoken words out of the log.
 */
#include "foundation/Announcer.h"

#include <gtest/gtest.h>

#include "CapturingLogSink.h"

namespace velmoran {
namespace {

TEST(LoggingAnnouncer, WritesThePriorityAndLengthButNotTheTextToTheAppLog) {
    const testsupport::ScopedLogCapture log;
    LoggingAnnouncer announcer;
    announcer.announce(QStringLiteral("확인하는 중\u2026"), AnnouncementPriority::medium);
    const auto records = log.records();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].category, QStringLiteral("app"));
    // Five syllables, a space and the ellipsis make 7.
    EXPECT_EQ(records[0].message, QStringLiteral("announce priority=50 length=7"));
}

}  // namespace
}  // namespace velmoran
