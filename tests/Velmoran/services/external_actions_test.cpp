/*
 * Drives ExternalActions with an opener that only records and a scheduler moved by hand, so the
 * guard against repeated clicks can be tested to the millisecond. A calendar request that passes
 * the guard is logged and given to the opener, and its result decides whether the panel closes.
 * Other targets are logged and noted in the shared activity journal before the test looks at what
 * the opener received. Opener and panel closer write into one list of steps, which shows their
 * order.
 */
#include <gtest/gtest.h>

#include <QTimeZone>
#include <vector>

#include "AwaitOnMainThread.h"
#include "CapturingLogSink.h"
#include "ZoneCalendars.h"
#include "services/ActivityLog.h"
#include "services/ExternalActions.h"

namespace velmoran {
namespace {

using namespace std::chrono_literals;
using testsupport::awaitOnMainThread;

// Records what it is asked to open, in order with the panel closes of the test.
class RecordingOpener final : public ExternalOpener {
public:
    // Keeps a reference, so the list must outlive the opener; the fixture declares it first for
    // that reason.
    explicit RecordingOpener(QStringList& steps) : steps_(steps) {}

    QFuture<CalendarOpenResult> openCalendarApp(const QDateTime& date) override {
        steps_.append(QStringLiteral("open"));
        instants.push_back(date);
        // The future is already finished and carries the result as it stands at this moment, so a
        // test sets the result before it makes the request.
        return QtFuture::makeReadyFuture(result);
    }
    QFuture<AutomationPermission> automationPermission() override {
        return QtFuture::makeReadyFuture(AutomationPermission::allowed);
    }
    bool open(const ExternalTarget& target) override {
        targets.push_back(target);
        return true;
    }

    CalendarOpenResult result = CalendarOpenResult::moved;
    std::vector<QDateTime> instants;
    std::vector<ExternalTarget> targets;

private:
    QStringList& steps_;
};

class ExternalActionsTest : public ::testing::Test {
protected:
    // The members are declared in the order they are needed: the actions come after the opener and
    // the scheduler they are given.
    ExternalActionsTest() : opener(steps), actions(opener, seoulSource(), scheduler) {
        scheduler.advance(1h);  // the machine has been up a while
    }

    static CalendarSource seoulSource() {
        // The day written to the log is reckoned in this calendar, not in the zone of the instant
        // or of the machine.
        return {[] { return testsupport::seoulPlain(); }};
    }
    // Left to each test to call, since one of them needs actions without a panel closer.
    void installClosePanel() {
        actions.setClosePanel([this](const QString& reason) { steps.append("close:" + reason); });
    }

    QStringList steps;
    RecordingOpener opener;
    FakeScheduler scheduler;
    ExternalActions actions;
    // Half past eleven in the evening in UTC is 08:30 on 6 March in Seoul, nine hours ahead, so
    // the two days differ.
    const QDateTime instant{QDate(2025, 3, 5), QTime(23, 30), QTimeZone::utc()};
};

// A request passes only when more than 0.6 s have gone by since the last one that passed. In the
// last case the clicks come at 0, 500 and 1000 ms: the second is dropped, and the third is
// measured from the first, 1000 ms, and passes. Measured from the dropped click it would be 500 ms
// and be dropped as well.
TEST_F(ExternalActionsTest, ClicksWithinTheGuardAreDroppedSilently) {
    installClosePanel();
    const struct {
        const char* name;
        std::vector<std::chrono::milliseconds> gaps;  // before each click after the first
        std::vector<bool> through;
    } cases[] = {
        {"0.3 s apart", {300ms}, {true, false}},
        {"exactly 0.6 s apart", {600ms}, {true, false}},
        {"0.61 s apart", {610ms}, {true, true}},
        {"0, 0.5 and 1.0 s: the dropped click does not move the guard",
         {500ms, 500ms},
         {true, false, true}},
    };
    for (const auto& c : cases) {
        // Longer than the guard, so the last click of one case does not block the first of the
        // next.
        scheduler.advance(10s);
        steps.clear();
        const testsupport::ScopedLogCapture log;
        std::vector<bool> through;
        for (std::size_t i = 0; i < c.through.size(); ++i) {
            if (i > 0) scheduler.advance(c.gaps[i - 1]);
            // A dropped click gives a finished future without a value, so it can be told from each
            // result of the opener.
            through.push_back(
                awaitOnMainThread(actions.openCalendarApp(instant, QStringLiteral("detail")))
                    .has_value());
        }
        EXPECT_EQ(through, c.through) << c.name;
        const auto passed = std::count(c.through.begin(), c.through.end(), true);
        EXPECT_EQ(steps.count(QStringLiteral("open")), passed) << c.name;
        EXPECT_EQ(steps.count(QStringLiteral("close:openCalendarApp")), passed) << c.name;
        // A dropped click leaves no trace at all: no opening, no closing and no log line.
        EXPECT_EQ(log.messages().size(), passed) << c.name;
    }
}

TEST(ExternalActionsGuard, TheFirstRequestPassesHoweverSoonAfterTheStart) {
    QStringList steps;
    RecordingOpener opener(steps);
    // Both times lie within 0.6 s of zero. A guard that took zero for the time of a last request
    // would drop the first click here.
    for (const std::chrono::milliseconds uptime : {0ms, 600ms}) {
        FakeScheduler scheduler;
        scheduler.advance(uptime);
        ExternalActions actions(opener, {[] { return testsupport::seoulPlain(); }}, scheduler);
        const QDateTime day(QDate(2025, 3, 5), QTime(9, 0), QTimeZone::utc());
        EXPECT_TRUE(
            awaitOnMainThread(actions.openCalendarApp(day, QStringLiteral("detail"))).has_value())
            << uptime.count() << " ms up";
        EXPECT_FALSE(
            awaitOnMainThread(actions.openCalendarApp(day, QStringLiteral("detail"))).has_value())
            << "the guard still holds for the next";
    }
    // One opening for each of the two start times, as the list is shared by both rounds.
    EXPECT_EQ(steps.count(QStringLiteral("open")), 2);
}

TEST_F(ExternalActionsTest, LogsTheDayOfTheCalendarAndHandsTheInstantOnUnchanged) {
    installClosePanel();
    // Being denied still closes the panel, as the last check shows; it is not handled like a
    // missing program.
    opener.result = CalendarOpenResult::denied;
    const testsupport::ScopedLogCapture log;
    const std::optional<CalendarOpenResult> result =
        awaitOnMainThread(actions.openCalendarApp(instant, QStringLiteral("detail")));
    EXPECT_EQ(result, CalendarOpenResult::denied);
    ASSERT_EQ(log.records().size(), 1u);
    EXPECT_EQ(log.records()[0].category, QStringLiteral("calendar"));
    // The log has the day in Seoul, the 6th, while the opener gets the instant itself, still on
    // the 5th in UTC.
    EXPECT_EQ(log.records()[0].message,
              QStringLiteral("open calendar app date=2025-03-06 source=detail"));
    ASSERT_EQ(opener.instants.size(), 1u);
    EXPECT_EQ(opener.instants[0], instant);
    EXPECT_EQ(steps, (QStringList{"open", "close:openCalendarApp"}))
        << "the panel closes as the program comes";
}

TEST_F(ExternalActionsTest, WithoutACalendarProgramThePanelStaysOpen) {
    installClosePanel();
    opener.result = CalendarOpenResult::notFound;
    EXPECT_EQ(awaitOnMainThread(actions.openCalendarApp(instant, QStringLiteral("detail"))),
              CalendarOpenResult::notFound);
    EXPECT_EQ(steps, QStringList{"open"}) << "the failure shows in the panel, which stays";
}

TEST_F(ExternalActionsTest, WithoutAPanelCloserTheCalendarIsStillAsked) {
    // The panel closer is optional: without one the request still runs and gives its result.
    EXPECT_EQ(awaitOnMainThread(actions.openCalendarApp(instant, QStringLiteral("search"))),
              CalendarOpenResult::moved);
    EXPECT_EQ(steps, QStringList{"open"});
}

TEST_F(ExternalActionsTest, ExternalTargetsAreLoggedAndJournalledWhateverTheOpenerDoes) {
    const testsupport::ScopedLogCapture log;
    const std::size_t before = ActivityLog::shared().snapshot().size();
    const ExternalTarget crashReports = ExternalTarget::of(ExternalTarget::Case::crashReports);
    actions.openExternal(crashReports);
    // The log names only the kind of target, "web", and not its address.
    actions.openExternal(ExternalTarget::web(QUrl(QStringLiteral("ftp://example.org"))));

    ASSERT_EQ(log.records().size(), 2u);
    EXPECT_EQ(log.records()[0].category, QStringLiteral("app"));
    EXPECT_EQ(log.records()[0].message, QStringLiteral("open external target=crashReports"));
    EXPECT_EQ(log.records()[1].message, QStringLiteral("open external target=web"));
    const std::vector<ActivityRecord> activity = ActivityLog::shared().snapshot();
    // The shared journal may hold records of other tests, so it grows by two only until it reaches
    // its capacity.
    EXPECT_EQ(activity.size(), std::min(before + 2, ActivityLog::capacity));
    EXPECT_EQ(activity.back(), (ActivityRecord{ActivityKind::openExternal, std::nullopt}));
    ASSERT_EQ(opener.targets.size(), 2u);
    EXPECT_EQ(opener.targets[0], crashReports);
}

}  // namespace
}  // namespace velmoran
