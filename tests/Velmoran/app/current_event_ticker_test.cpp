/*
 * Drives a CurrentEventTicker by hand: the fixture supplies the clock, the on/off switch, the
 * event source and the wake timer, so no test but the last waits for real time. A reload asks the
 * fetch source for an interval and gets a future that the test finishes when it chooses; the
 * result then arrives through the event loop, and the ticker publishes a status text and arms the
 * timer for the next change. Moving the clock and firing the stored action stands for time
 * passing. The last test runs the real SystemWakeTimer instead.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPromise>
#include <memory>
#include <vector>

#include "SpinUntil.h"
#include "TestEvents.h"
#include "app/CurrentEventTicker.h"

namespace velmoran {
namespace {

// Records what the ticker arms; the test fires it.
class FakeWakeTimer final : public WakeTimer {
public:
    // Keeps a single wake, so arming again replaces the earlier time and action. Nothing runs
    // until a test calls the stored action itself.
    void arm(const QDateTime& at, const QDateTime&, std::function<void()> action) override {
        armedAt = at;
        pending = std::move(action);
    }
    void invalidate() override {
        // Clearing the time lets a test tell a cancelled wake from one still waiting.
        armedAt.reset();
        pending = nullptr;
        ++invalidations;
    }
    std::optional<QDateTime> armedAt;
    std::function<void()> pending;
    int invalidations = 0;
};

QDateTime march2Utc(int h, int m, int s = 0) {
    return QDateTime(QDate(2026, 3, 2), QTime(h, m, s), QTimeZone::utc());
}

CalendarEvent meeting(const QString& id, const QDateTime& start, const QDateTime& end) {
    return testsupport::makeEvent({.id = id,
                                   .title = QStringLiteral("회의"),
                                   .start = start,
                                   .end = end,
                                   .calendarID = QStringLiteral("work")});
}

class TickerTest : public ::testing::Test {
protected:
    TickerTest() {
        auto timer = std::make_unique<FakeWakeTimer>();
        // The raw pointer is taken before ownership moves into the ticker, and it is valid for as
        // long as that ticker lives.
        wake = timer.get();
        ticker = std::make_unique<CurrentEventTicker>(
            CurrentEventTicker::Sources{
                .fetch =
                    [this](const DateInterval& interval) {
                        asked.push_back(interval);
                        // Each fetch keeps its own promise, in the order asked, so a test can
                        // finish loads late, out of order or with an error.
                        promises.push_back(
                            std::make_unique<QPromise<CurrentEventTicker::Events>>());
                        promises.back()->start();
                        return promises.back()->future();
                    },
                .isEnabled = [this] { return enabled; },
                .showsTitle = [] { return true; },
                .hiddenCalendarIDs = [] { return QSet<QString>{}; },
                .context =
                    [this] {
                        Calendar calendar;
                        calendar.timeZone = QTimeZone::utc();
                        // The clock is read again on each call, so assigning to now is enough to
                        // move the ticker's time.
                        return CurrentEventTicker::Context{.calendar = calendar, .now = now};
                    },
                .measure = [](const QString& text) { return qreal(text.size()) * 7; },
            },
            std::move(timer));
        ticker->onChange = [this](const StatusText& text) { published.push_back(text); };
    }

    // Finishes the load `index` with these events and lets its continuation run.
    void finishLoad(std::size_t index, std::vector<CalendarEvent> events) {
        promises[index]->addResult(CurrentEventTicker::Events(shareEvents(std::move(events))));
        promises[index]->finish();
        QCoreApplication::processEvents();
    }

    // Relies on reloadEvents() calling fetch before it returns: the last promise is then the one
    // this reload started.
    void loadWith(std::vector<CalendarEvent> events) {
        ticker->reloadEvents();
        finishLoad(promises.size() - 1, std::move(events));
    }

    bool enabled = true;
    QDateTime now = march2Utc(10, 15);
    FakeWakeTimer* wake = nullptr;
    std::unique_ptr<CurrentEventTicker> ticker;
    std::vector<DateInterval> asked;
    std::vector<std::unique_ptr<QPromise<CurrentEventTicker::Events>>> promises;
    std::vector<StatusText> published;
};

// At 10:15 on 2 March the interval runs from 1 March 00:00 to 4 March 00:00, three whole days
// whose end is the midnight that closes tomorrow.
TEST_F(TickerTest, LoadsYesterdayToTheEndOfTomorrow) {
    ticker->reloadEvents();
    ASSERT_EQ(asked.size(), 1U);
    EXPECT_EQ(asked.front().start, QDateTime(QDate(2026, 3, 1), QTime(0, 0), QTimeZone::utc()));
    EXPECT_EQ(asked.front().end, QDateTime(QDate(2026, 3, 4), QTime(0, 0), QTimeZone::utc()));
}

TEST_F(TickerTest, ArmsForTheNextDropOfTheMinutesLeft) {
    loadWith({meeting(QStringLiteral("m"), march2Utc(10, 0), march2Utc(11, 0))});
    ASSERT_FALSE(published.empty());
    // From 10:15 to 11:00 is 45 minutes, and the figure next drops at 10:16, which is the time
    // armed.
    EXPECT_EQ(published.back().minutes, 45);
    EXPECT_EQ(ticker->armedFor(), march2Utc(10, 16));
    EXPECT_EQ(wake->armedAt, march2Utc(10, 16));

    // The clock has to move before the action runs, because the ticker reads it while refreshing.
    // No further load is finished here, so the 44 comes from the events already held.
    now = march2Utc(10, 16);
    wake->pending();
    EXPECT_EQ(published.back().minutes, 44);
    EXPECT_EQ(ticker->armedFor(), march2Utc(10, 17));
}

TEST_F(TickerTest, TheLastTwoMinutesArmSixtySecondsBeforeTheEndThenTheEnd) {
    const struct {
        int secondsLeft;
        QDateTime armed;
    } cases[] = {{90, march2Utc(10, 15, 30)}, {50, march2Utc(10, 15, 50)}};
    for (const auto& c : cases) {
        loadWith({meeting(QStringLiteral("m"), march2Utc(10, 0), now.addSecs(c.secondsLeft))});
        EXPECT_EQ(ticker->armedFor(), c.armed) << c.secondsLeft;
    }
}

TEST_F(TickerTest, SwitchingOffPublishesTheEmptyTextOnce) {
    loadWith({meeting(QStringLiteral("m"), march2Utc(10, 0), march2Utc(11, 0))});
    const std::size_t before = published.size();
    enabled = false;
    ticker->refreshStatus();
    // The second refresh yields the same empty text, which must not be published again; hence
    // exactly one more entry than before.
    ticker->refreshStatus();
    ASSERT_EQ(published.size(), before + 1);
    EXPECT_EQ(published.back(), StatusText{});
    EXPECT_EQ(ticker->armedFor(), std::nullopt);
    // The load had armed a wake, so an empty time here shows that switching off cancelled it in
    // the timer too, not just in the ticker's own record.
    EXPECT_EQ(wake->armedAt, std::nullopt);
}

TEST_F(TickerTest, OfTwoReloadsOnlyTheLastApplies) {
    ticker->reloadEvents();
    ticker->reloadEvents();
    // The newer load finishes first and the older one after it. If the late answer were applied,
    // the event would be "first" and the minutes left 105, up to 12:00, instead of 45.
    finishLoad(1, {meeting(QStringLiteral("second"), march2Utc(10, 0), march2Utc(11, 0))});
    finishLoad(0, {meeting(QStringLiteral("first"), march2Utc(10, 0), march2Utc(12, 0))});
    ASSERT_EQ(ticker->events().size(), 1U);
    EXPECT_EQ(ticker->events().front().id, QStringLiteral("second"));
    EXPECT_EQ(published.back().minutes, 45);
}

TEST_F(TickerTest, AFailedLoadKeepsTheEventsAndStillRefreshes) {
    loadWith({meeting(QStringLiteral("m"), march2Utc(10, 0), march2Utc(11, 0))});
    // Moving the clock separates the two effects: 30 minutes left needs both the event kept from
    // the first load and a refresh after the failed one. Without the refresh the last text would
    // still say 45.
    now = march2Utc(10, 30);
    ticker->reloadEvents();
    promises.back()->addResult(
        CurrentEventTicker::Events(platform::StoreError{QStringLiteral("POSIX"), 13}));
    promises.back()->finish();
    QCoreApplication::processEvents();
    ASSERT_EQ(ticker->events().size(), 1U);
    EXPECT_EQ(published.back().minutes, 30);
}

TEST_F(TickerTest, JournalsTheShapeOfEachNewTextNeverTheText) {
    std::vector<JournalLine> lines;
    // Set before the first load, so that the entry for the first published text is caught.
    ticker->journal = [&](const JournalLine& line) { lines.push_back(line); };
    loadWith({meeting(QStringLiteral("m"), march2Utc(10, 0), march2Utc(11, 0))});
    ASSERT_EQ(lines.size(), 1U);
    EXPECT_EQ(lines[0].value(QStringLiteral("t")), QStringLiteral("status.text"));
    EXPECT_EQ(lines[0].value(QStringLiteral("mode")), QStringLiteral("titleTime"));
    EXPECT_EQ(lines[0].value(QStringLiteral("minutes")), QStringLiteral("45"));
    EXPECT_TRUE(lines[0].contains(QStringLiteral("titleLength")));
    EXPECT_TRUE(lines[0].contains(QStringLiteral("truncated")));
    // The title may be described by its length, but its words must not appear in any value of the
    // entry.
    for (const QString& value : lines[0]) EXPECT_FALSE(value.contains(QStringLiteral("회의")));
}

TEST(SystemWakeTimer, ArmsAtLeastASecondAheadAndFiresOnce) {
    SystemWakeTimer timer;
    int fired = 0;
    const QDateTime now = QDateTime::currentDateTimeUtc();
    // The due time is already half a second past. The action must still wait for the event loop
    // rather than run inside arm(), which is why the timer is checked as pending before spinning.
    timer.arm(now.addMSecs(-500), now, [&] { ++fired; });
    EXPECT_TRUE(timer.isPending());
    testsupport::spinUntil([&] { return fired == 1; });
    EXPECT_FALSE(timer.isPending());
    // Thirty seconds ahead leaves ample time to cancel before it is due.
    timer.arm(now.addSecs(30), now, [&] { ++fired; });
    timer.invalidate();
    EXPECT_FALSE(timer.isPending());
}

}  // namespace
}  // namespace velmoran
