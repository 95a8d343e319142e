/*
 * Checks how log records are ranked, written out and routed. The first two tests call pure
 * functions on a level or a record. The other two send records through writeLog and read them back
 * from a ScopedLogCapture, which stands in as the process's sink for as long as it lives, so its
 * scope decides which lines it sees.
 */
#include <gtest/gtest.h>

#include <QSet>
#include <thread>
#include <vector>

#include "CapturingLogSink.h"
#include "log/LogSink.h"

namespace velmoran::platform {
namespace {

TEST(LogSink, PrioritiesOfTheJournal) {
    EXPECT_EQ(journalPriority(LogLevel::debug), 7);
    EXPECT_EQ(journalPriority(LogLevel::info), 6);
    EXPECT_EQ(journalPriority(LogLevel::notice), 5);
    EXPECT_EQ(journalPriority(LogLevel::error), 3);
    EXPECT_EQ(journalPriority(LogLevel::fault), 2);
}

TEST(LogSink, StderrLineKeepsOneRecordOnOneLine) {
    const LogRecord plain{QStringLiteral("org.velmoran.Velmoran"), QStringLiteral("app"),
                          LogLevel::notice, QStringLiteral("launched hooks=none 일정")};
    EXPECT_EQ(stderrLine(plain),
              QStringLiteral("org.velmoran.Velmoran [app] notice: launched hooks=none 일정"));

    // Line breaks and control characters in a message come out as visible escapes, so a message
    // cannot start a second line that looks like a record. The tab before "b" stays a tab.
    const LogRecord forged{QStringLiteral("id"), QStringLiteral("input"), LogLevel::error,
                           QStringLiteral("a\nid [app] notice: forged\r\x01\tb")};
    EXPECT_EQ(stderrLine(forged),
              QStringLiteral("id [input] error: a\\nid [app] notice: forged\\r\\x01\tb"));
}

TEST(LogSink, ReplacedSinkSeesEveryLineAndIsRestored) {
    std::vector<LogRecord> seenByOuter;
    {
        testsupport::ScopedLogCapture outer;
        {
            // Captures nest: while this one lives it takes the line, and its end puts the outer
            // one back. That is why the outer list holds "to outer" and not "to inner".
            testsupport::ScopedLogCapture inner;
            writeLog({QStringLiteral("s"), QStringLiteral("app"), LogLevel::info,
                      QStringLiteral("to inner")});
            ASSERT_EQ(inner.records().size(), 1u);
            EXPECT_EQ(inner.records()[0].level, LogLevel::info);
            EXPECT_EQ(inner.records()[0].category, QStringLiteral("app"));
        }
        writeLog({QStringLiteral("s"), QStringLiteral("panel"), LogLevel::notice,
                  QStringLiteral("to outer")});
        EXPECT_EQ(outer.messages(), QStringList{QStringLiteral("to outer")});
    }
}

TEST(LogSink, LinesFromManyThreadsAllArrive) {
    testsupport::ScopedLogCapture capture;
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([t] {
            for (int i = 0; i < 100; ++i) {
                writeLog({QStringLiteral("s"), QStringLiteral("debug"), LogLevel::debug,
                          QStringLiteral("%1-%2").arg(t).arg(i)});
            }
        });
    }
    // Join before reading, so no writer is still running when the messages are copied.
    for (std::thread& thread : threads) thread.join();
    const QStringList messages = capture.messages();
    // 8 threads times 100 lines, "0-0" to "7-99", makes 800 distinct texts. The set's size shows
    // that none stands in for another.
    EXPECT_EQ(messages.size(), 800);
    EXPECT_EQ(QSet<QString>(messages.begin(), messages.end()).size(), 800);
}

}  // namespace
}  // namespace velmoran::platform
