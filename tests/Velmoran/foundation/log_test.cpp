/*
 * Checks that log messages reach the sink with the right subsystem, category and level. A
 * ScopedLogCapture is set up before anything is logged in each test, and its records are read
 * afterwards in the order they were written. The shared loggers take their subsystem from the
 * bundle identifier, and a logger made by hand shows what happens when the bundle has none.
 */
#include "foundation/Log.h"

#include <gtest/gtest.h>

#include "CapturingLogSink.h"
#include "foundation/BundleInfo.h"

namespace velmoran {
namespace {

using platform::LogLevel;
using testsupport::ScopedLogCapture;

TEST(Log, FiveLoggersShareTheSubsystemAndDifferInCategory) {
    struct Case {
        // The loggers are held by reference, so the test works on the shared objects themselves.
        const Logger& logger;
        const char* category;
    };
    const Case cases[] = {{Log::app(), "app"},
                          {Log::panel(), "panel"},
                          {Log::debug(), "debug"},
                          {Log::calendar(), "calendar"},
                          {Log::input(), "input"}};
    ScopedLogCapture capture;
    for (const Case& c : cases) {
        EXPECT_EQ(c.logger.category(), QLatin1String(c.category));
        EXPECT_EQ(c.logger.subsystem(), bundleIdentifier(BundleInfo::main()));
        c.logger.log(QStringLiteral("line"));
    }
    const auto records = capture.records();
    // This has to stop the test on failure, because the loop below uses the record's index to read
    // from cases.
    ASSERT_EQ(records.size(), std::size(cases));
    for (std::size_t i = 0; i < records.size(); ++i) {
        EXPECT_EQ(records[i].category, QLatin1String(cases[i].category));
        EXPECT_EQ(records[i].subsystem, Log::subsystem());
    }
    // Made once: every use gives the same logger.
    EXPECT_EQ(&Log::app(), &Log::app());
}

TEST(Log, EachLevelReachesTheSink) {
    ScopedLogCapture capture;
    Log::calendar().log(QStringLiteral("a"));
    Log::calendar().info(QStringLiteral("b"));
    Log::calendar().debug(QStringLiteral("c"));
    Log::calendar().error(QStringLiteral("d"));
    Log::calendar().fault(QStringLiteral("e"));
    // The order follows the calls above. Plain log() has no level in its name and arrives as
    // notice.
    const LogLevel expected[] = {LogLevel::notice, LogLevel::info, LogLevel::debug, LogLevel::error,
                                 LogLevel::fault};
    const auto records = capture.records();
    ASSERT_EQ(records.size(), std::size(expected));
    for (std::size_t i = 0; i < records.size(); ++i) EXPECT_EQ(records[i].level, expected[i]);
}

TEST(Log, BundleWithoutIdentifierLogsUnderTheBuiltInOne) {
    ScopedLogCapture capture;
    // An empty bundle gives the built-in identifier through bundleIdentifier, so the logger never
    // receives an empty subsystem here.
    const Logger logger(bundleIdentifier(BundleInfo()), QStringLiteral("app"));
    logger.log(QStringLiteral("still logs"));
    const auto records = capture.records();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].subsystem, builtInBundleIdentifier());
    EXPECT_EQ(records[0].message, QStringLiteral("still logs"));
}

}  // namespace
}  // namespace velmoran
