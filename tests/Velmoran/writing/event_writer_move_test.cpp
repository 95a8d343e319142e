// Moving events by drag: targets in the week and month views, the drop and its confirmation,
// the write with its overlay, outcome and banner, the preview's return on fake time.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <chrono>

#include "CapturingLogSink.h"
#include "EventWriterFixture.h"
#include "TestInstants.h"

namespace velmoran {
namespace {

using namespace std::chrono_literals;
using testsupport::EventWriterFixture;
using testsupport::iso;
using testsupport::seoul;
using testsupport::timedEvent;
using Target = EventWriter::Target;

// An all-day event ends at the start of the day after its last one: day 3 for 2 days runs from 3
// June 00:00 to 5 June 00:00. The sum of day and days must stay within June, or the end date is
// invalid.
CalendarEvent allDayEvent(const Calendar& calendar, int day, int days) {
    CalendarEvent event = timedEvent("trip", {}, {});
    event.isAllDay = true;
    event.start = calendar.startOfDay(QDate(2025, 6, day));
    event.end = calendar.startOfDay(QDate(2025, 6, day + days));
    return event;
}

class WeekMove : public EventWriterFixture {
protected:
    // Lets go of the event being moved, as a view that disappears does.
    void release() {
        if (const auto* draft = writer.phase().movingDraft()) writer.cancelMove(draft->event.id);
    }
    // Grabs the event, moves it once and hands back the resulting target, which is empty when the
    // place does not accept the event. The grab has to succeed, so callers let go of an earlier
    // move first.
    std::optional<Target> targetAfter(const CalendarEvent& event, int grabbedColumn,
                                      const WeekDropZone& zone, double travel) {
        EXPECT_TRUE(writer.beginWeekMove(event, grabbedColumn, week, 0));
        writer.updateWeekMove(zone, calendar, false, travel);
        const auto* draft = writer.phase().movingDraft();
        return draft != nullptr ? draft->target : std::nullopt;
    }
};

struct WeekCase {
    const char* name;
    QDateTime start, end;
    int column;  // grabbed in and over: the event's own day column
    int overColumn;
    // 36 units make an hour, so 18 is 30 minutes down and -36 an hour back.
    double travel;
    QDateTime expectedStart, expectedEnd;
};

// The new start is the old one plus the travel, rounded to the nearest quarter hour, and the end
// keeps the length. Travel 6 is 10 minutes, so 10:10 becomes 10:15; 10:07 plus 5 minutes is 10:12
// and also gives 10:15; 10:07 without travel goes back to 10:00. Crossing midnight changes the day
// even within one column, and going from column 2 to 5 adds three days.
TEST_F(WeekMove, TimedTargetsOnTheTimeline) {
    const std::vector<WeekCase> cases{
        {"half hour down", seoul(6, 3, 10), seoul(6, 3, 11), 1, 1, 18, seoul(6, 3, 10, 30),
         seoul(6, 3, 11, 30)},
        {"nearest quarter", seoul(6, 3, 10), seoul(6, 3, 11), 1, 1, 6, seoul(6, 3, 10, 15),
         seoul(6, 3, 11, 15)},
        {"onto the grid", seoul(6, 3, 10, 7), seoul(6, 3, 11, 7), 1, 1, 3, seoul(6, 3, 10, 15),
         seoul(6, 3, 11, 15)},
        {"past midnight", seoul(6, 3, 23, 30), seoul(6, 4, 0, 30), 1, 1, 36, seoul(6, 4, 0, 30),
         seoul(6, 4, 1, 30)},
        {"before midnight", seoul(6, 4, 0, 30), seoul(6, 4, 1, 30), 2, 2, -36, seoul(6, 3, 23, 30),
         seoul(6, 4, 0, 30)},
        {"three columns on", seoul(6, 3, 10, 7), seoul(6, 3, 11, 7), 2, 5, 0, seoul(6, 6, 10, 0),
         seoul(6, 6, 11, 0)},
    };
    for (const WeekCase& c : cases) {
        release();
        const auto target = targetAfter(timedEvent("e", c.start, c.end), c.column,
                                        WeekDropZone::timeline(c.overColumn, 300), c.travel);
        ASSERT_TRUE(target) << c.name;
        EXPECT_EQ(iso(target->start), iso(c.expectedStart)) << c.name;
        EXPECT_EQ(iso(target->end), iso(c.expectedEnd)) << c.name;
    }
}

// Going from column 1 to 4 shifts the trip by three days, from 3–5 June to 6–8 June. An all-day
// event gets no target on the timeline and a timed one none in the all-day band, so a drag does
// not turn one kind into the other.
TEST_F(WeekMove, AllDayBandAndWrongPlaces) {
    const CalendarEvent trip = allDayEvent(calendar, 3, 2);
    auto target = targetAfter(trip, 1, WeekDropZone::allDay(4), 0);
    ASSERT_TRUE(target);
    EXPECT_EQ(target->start, calendar.startOfDay(QDate(2025, 6, 6)));
    EXPECT_EQ(target->end, calendar.startOfDay(QDate(2025, 6, 8)));

    release();
    EXPECT_FALSE(targetAfter(trip, 1, WeekDropZone::timeline(1, 300), 0));
    release();
    const CalendarEvent meeting = timedEvent("m", seoul(6, 3, 10), seoul(6, 3, 11));
    EXPECT_FALSE(targetAfter(meeting, 1, WeekDropZone::allDay(1), 0));
    scheduler.advance(1s);  // the earlier returns are over
    // Dropped there: returned, nothing written, no return animation.
    finish(writer.drop(schedule));
    EXPECT_EQ(lastOutcome(), MoveOutcome::returned);
    EXPECT_TRUE(store.moves().empty());
    EXPECT_FALSE(writer.returning());
}

// Travel 2 is about 3 minutes and rounds to the event's own 10:00, so it is silent; 18 reaches
// 10:30 and ticks. After the pointer was outside, the first place it comes back to, here 11:00,
// stays silent although it is a new start.
TEST_F(WeekMove, PointerHapticsFollowTheTargetsStart) {
    const CalendarEvent meeting = timedEvent("m", seoul(6, 3, 10), seoul(6, 3, 11));
    writer.beginWeekMove(meeting, 1, week, 0);
    writer.updateWeekMove(WeekDropZone::timeline(1, 300), calendar, false, 2);  // own start
    EXPECT_EQ(performer->ticks(), 0);
    writer.updateWeekMove(WeekDropZone::timeline(1, 300), calendar, false, 18);
    EXPECT_EQ(performer->ticks(), 1);
    writer.updateWeekMove(WeekDropZone::outside(), calendar, false, 18);
    scheduler.advance(1s);
    writer.updateWeekMove(WeekDropZone::timeline(1, 300), calendar, false, 36);  // back: silent
    EXPECT_EQ(performer->ticks(), 1);
}

TEST_F(WeekMove, BlockedOrSavingEventsCannotBeGrabbed) {
    const CalendarEvent meeting = timedEvent("m", seoul(6, 3, 10), seoul(6, 3, 11));
    EXPECT_FALSE(writer.beginWeekMove(meeting, 1, week, 1));
    writer.beginWeekMove(meeting, 1, week, 0);
    writer.updateWeekMove(WeekDropZone::timeline(1, 300), calendar, false, 36);
    // A plain event needs no confirmation, so its write starts inside drop and its id counts as
    // saving. The store is not answered in this test, which keeps the id there while the phase is
    // idle again.
    writer.drop(schedule);
    EXPECT_EQ(writer.savingIDs(), QSet<QString>{QStringLiteral("m")});
    // The saving ids feed the block reason, and that keeps a second move of the same event from
    // starting while the first is being written.
    const int reason = moveBlockReason(meeting, calendars, writer.savingIDs());
    EXPECT_EQ(reason, 2);
    EXPECT_FALSE(writer.beginWeekMove(meeting, 1, week, reason));
    EXPECT_TRUE(writer.phase().isIdle());
}

// The id guards against a stray cancel: letting go of one event must neither end the move of
// another nor report an outcome.
TEST_F(WeekMove, CancelMoveOfAnotherEventChangesNothing) {
    writer.beginWeekMove(timedEvent("m", seoul(6, 3, 10), seoul(6, 3, 11)), 1, week, 0);
    writer.cancelMove(QStringLiteral("other"));
    EXPECT_NE(writer.phase().movingDraft(), nullptr);
    EXPECT_TRUE(outcomes.empty());
}

// ---- the month view ----

class MonthMove : public EventWriterFixture {
protected:
    // A zone that changes its clocks. Seoul does not in 2025, so its dates could not show a shift
    // of an hour.
    Calendar berlin{QTimeZone("Europe/Berlin"), 2, 4, QLocale::c()};
};

// Days are added on the calendar, not as multiples of 24 hours. The start is 08:00 UTC; five times
// 24 hours would give 08:00 UTC again, which is 10:00 in summer time, whereas 09:00 is then 07:00
// UTC.
TEST_F(MonthMove, KeepsTheWallClockAcrossADaylightSavingChange) {
    // Tuesday 25 March 2025, 09:00–10:30 CET; Sunday 30 March the clocks go forward.
    const QDateTime start(QDate(2025, 3, 25), QTime(9, 0), QTimeZone("Europe/Berlin"));
    const CalendarEvent event = timedEvent("m", start, start.addSecs(5400));
    ASSERT_TRUE(writer.beginMonthMove(event, start, 0, berlin));
    // Any time on the target day will do. The 14 hours count from midnight across the skipped hour
    // and land at 15:00, still on the 30th.
    writer.updateMonthMove(berlin.startOfDay(QDate(2025, 3, 30)).addSecs(3600 * 14), berlin);
    const auto* draft = writer.phase().movingDraft();
    ASSERT_TRUE(draft && draft->target);
    EXPECT_EQ(iso(draft->target->start), "2025-03-30T07:00:00Z");  // 09:00 CEST
    EXPECT_EQ(iso(draft->target->end), "2025-03-30T08:30:00Z");    // 10:30 CEST
}

TEST_F(MonthMove, EachNewDayTicksButTheGrabbedOne) {
    const CalendarEvent event = timedEvent("m", seoul(6, 3, 9), seoul(6, 3, 10, 30));
    // A week move left its last target behind: the month grab starts afresh from its own.
    writer.beginWeekMove(event, 1, week, 0);
    writer.updateWeekMove(WeekDropZone::timeline(1, 300), calendar, false, 36);
    scheduler.advance(1s);
    // The week move above may have ticked already, so later counts are compared with this one.
    const int before = performer->ticks();
    ASSERT_TRUE(writer.beginMonthMove(event, seoul(6, 3, 15), 0, calendar));
    writer.updateMonthMove(seoul(6, 3, 18), calendar);  // its own day: silent
    EXPECT_EQ(performer->ticks(), before);
    scheduler.advance(1s);
    writer.updateMonthMove(seoul(6, 4, 18), calendar);
    EXPECT_EQ(performer->ticks(), before + 1);
    scheduler.advance(1s);
    writer.updateMonthMove(seoul(6, 4, 11), calendar);  // the same day again: nothing new
    EXPECT_EQ(performer->ticks(), before + 1);
    writer.updateMonthMove(std::nullopt, calendar);
    scheduler.advance(1s);
    // 5 June is a new day, but the pointer comes from no day, so there is no tick; moving on to 6
    // June ticks again.
    writer.updateMonthMove(seoul(6, 5, 11), calendar);  // back over a day: silent
    EXPECT_EQ(performer->ticks(), before + 1);
    scheduler.advance(1s);
    writer.updateMonthMove(seoul(6, 6, 11), calendar);
    EXPECT_EQ(performer->ticks(), before + 2);
}

// Two drops that write nothing: over its own day the target equals the present times and the
// outcome is unchanged, while with no day under the pointer there is no target and the outcome is
// returned.
TEST_F(MonthMove, OwnDayIsUnchangedAndNoDayReturns) {
    const CalendarEvent event = timedEvent("m", seoul(6, 3, 9), seoul(6, 3, 10, 30));
    writer.beginMonthMove(event, seoul(6, 3, 15), 0, calendar);
    QSignalSpy phase(&writer, &EventWriter::phaseChanged);
    writer.updateMonthMove(std::nullopt, calendar);  // already none: nothing changes
    EXPECT_EQ(phase.count(), 0);
    writer.updateMonthMove(seoul(6, 3, 20), calendar);
    EXPECT_EQ(writer.phase().movingDraft()->target, (Target{event.start, event.end}));
    finish(writer.drop(schedule));
    EXPECT_EQ(lastOutcome(), MoveOutcome::unchanged);

    writer.beginMonthMove(event, seoul(6, 3, 15), 0, calendar);
    writer.updateMonthMove(seoul(6, 5, 1), calendar);
    writer.updateMonthMove(std::nullopt, calendar);
    finish(writer.drop(schedule));
    EXPECT_EQ(lastOutcome(), MoveOutcome::returned);
    EXPECT_TRUE(store.moves().empty());
}

// Grabbed on 3 June and held over the 10th at noon, the trip moves seven days and keeps its
// two-day length; the hour under the pointer plays no part. The via value marks a month move,
// while a week move leaves it empty.
TEST_F(MonthMove, AllDayEventsMoveByDaysAndSendVia) {
    const CalendarEvent trip = allDayEvent(calendar, 3, 2);
    writer.beginMonthMove(trip, trip.start, 0, calendar);
    writer.updateMonthMove(seoul(6, 10, 12), calendar);
    writer.drop(schedule);
    ASSERT_EQ(store.moves().size(), 1u);
    const MoveEventRequest& request = store.moves().front();
    EXPECT_EQ(request.newStart, calendar.startOfDay(QDate(2025, 6, 10)));
    EXPECT_EQ(request.newEnd, calendar.startOfDay(QDate(2025, 6, 12)));
    EXPECT_EQ(request.via, QStringLiteral("month"));
    EXPECT_TRUE(request.isAllDay);
}

// ---- dropping, confirming, writing ----

class MoveWrite : public EventWriterFixture {
protected:
    // Grabs the event in its column (1) and drops it an hour later.
    QFuture<void> dropAnHourLater(const CalendarEvent& event) {
        // Staying in column 1 keeps the day, and 36 units of travel add the hour, so the meeting
        // goes from 10:00 to 11:00. For an event that needs confirming, the drop stops at the
        // question and nothing is written yet.
        writer.beginWeekMove(event, 1, week, 0);
        writer.updateWeekMove(WeekDropZone::timeline(1, 300), calendar, false, 36);
        return writer.drop(schedule);
    }
    CalendarEvent meeting = timedEvent("meeting", seoul(6, 3, 10), seoul(6, 3, 11));
    // One occurrence of a series. Its id differs from its itemID, so a test can tell which of the
    // two a request carries.
    CalendarEvent series = [this] {
        CalendarEvent e = timedEvent("series-1748912400", seoul(6, 3, 14), seoul(6, 3, 15));
        e.itemID = QStringLiteral("series");
        e.occurrenceDate = e.start;
        e.isRecurring = true;
        return e;
    }();
};

// The overlay is there from the drop on, without a load counter. Once the store has saved, the
// entry stays and takes the counter of that moment, here 1 for the load started during the write.
TEST_F(MoveWrite, PlainMoveIsWrittenAtOnce) {
    testsupport::ScopedLogCapture log;
    const QFuture<void> dropped = dropAnHourLater(meeting);
    ASSERT_EQ(store.moves().size(), 1u);
    const MoveEventRequest& request = store.moves().front();
    EXPECT_EQ(request.itemID, QStringLiteral("meeting"));
    EXPECT_EQ(request.occurrenceDate, meeting.start);
    EXPECT_EQ(request.expectedStart, meeting.start);
    EXPECT_EQ(request.newStart, seoul(6, 3, 11));
    EXPECT_EQ(request.newEnd, seoul(6, 3, 12));
    EXPECT_EQ(request.span, MoveSpan::thisEvent);
    EXPECT_EQ(request.via, std::nullopt);
    // Drawn at the new place while it is written.
    ASSERT_EQ(writer.settledMoves().size(), 1u);
    EXPECT_EQ(writer.settledMoves()[0].moved.start, seoul(6, 3, 11));
    EXPECT_EQ(writer.settledMoves()[0].afterLoad, std::nullopt);

    schedule.countStartedLoad();
    store.answerMove(WriteResult::Kind::saved);
    finish(dropped);
    EXPECT_EQ(writer.settledMoves()[0].afterLoad, 1);
    EXPECT_TRUE(writer.savingIDs().isEmpty());
    EXPECT_EQ(lastOutcome(), MoveOutcome::saved);
    EXPECT_EQ(outcomes.back().first.target, (Target{seoul(6, 3, 11), seoul(6, 3, 12)}));
    EXPECT_TRUE(log.messages().contains(QStringLiteral("write move result=saved span=thisEvent")));
}

// The confirmation opens at once while the store is asked about the series. Until the answer
// arrives, choosing the following occurrences does nothing and the question stays open; an empty
// answer then allows that choice.
TEST_F(MoveWrite, RecurringDropWaitsForTheSeriesCheck) {
    dropAnHourLater(series);
    const EventWriter::Confirm* confirm = writer.phase().pendingConfirm();
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->kind, MoveConfirm::Kind::recurring(false));
    EXPECT_TRUE(confirm->futurePending);
    EXPECT_EQ(store.detailRequests().size(), 1u);
    // Still pending: the following occurrences cannot be chosen yet.
    finish(writer.answerConfirm(MoveConfirm::Choice::futureEvents, schedule));
    ASSERT_NE(writer.phase().pendingConfirm(), nullptr);
    EXPECT_TRUE(store.moves().empty());

    store.answerDetail(std::nullopt);
    testsupport::spinUntil([&] { return !writer.phase().pendingConfirm()->futurePending; });
    EXPECT_FALSE(writer.phase().pendingConfirm()->futureBlocked);
    writer.answerConfirm(MoveConfirm::Choice::futureEvents, schedule);
    ASSERT_EQ(store.moves().size(), 1u);
    EXPECT_EQ(store.moves().front().span, MoveSpan::futureEvents);
    EXPECT_EQ(store.moves().front().itemID, QStringLiteral("series"));
    EXPECT_TRUE(writer.phase().isIdle());
}

// A series whose rule cannot be represented and which ends by count blocks the following
// occurrences. The refusal must not close the question: the second answer still finds it open and
// moves this occurrence alone.
TEST_F(MoveWrite, BlockedSeriesRefusesTheFollowingOccurrencesForGood) {
    dropAnHourLater(series);
    EventDetail detail;
    detail.event = series;
    detail.recurrence = EventDetail::Recurrence::makeUnrepresentable(QStringLiteral("RRULE:…"));
    detail.endsByCount = true;
    store.answerDetail(detail);
    testsupport::spinUntil([&] { return !writer.phase().pendingConfirm()->futurePending; });
    EXPECT_TRUE(writer.phase().pendingConfirm()->futureBlocked);
    writer.answerConfirm(MoveConfirm::Choice::futureEvents, schedule);
    EXPECT_TRUE(store.moves().empty());
    writer.answerConfirm(MoveConfirm::Choice::thisEvent, schedule);
    ASSERT_EQ(store.moves().size(), 1u);
    EXPECT_EQ(store.moves().front().span, MoveSpan::thisEvent);
}

TEST_F(MoveWrite, SeriesCheckOfAClosedConfirmationIsDropped) {
    dropAnHourLater(series);
    writer.cancel();
    store.answerDetail(std::nullopt);
    // The late answer should change nothing, so there is no condition to spin on; one pass of the
    // event loop gives it the chance to arrive.
    QCoreApplication::processEvents();
    EXPECT_TRUE(writer.phase().isIdle());
}

// Without a series there are no following occurrences, so both answers send thisEvent and the
// store is not asked for details. With a series as well, the kind is recurring and its flag is
// true for the attendees.
TEST_F(MoveWrite, AttendeesWithoutSeriesAlwaysMoveThisEvent) {
    for (const auto choice : {MoveConfirm::Choice::move, MoveConfirm::Choice::futureEvents}) {
        CalendarEvent invited = meeting;
        invited.hasAttendees = true;
        invited.isOrganizer = true;
        dropAnHourLater(invited);
        const EventWriter::Confirm* confirm = writer.phase().pendingConfirm();
        ASSERT_NE(confirm, nullptr);
        EXPECT_EQ(confirm->kind, MoveConfirm::Kind::attendees());
        EXPECT_FALSE(confirm->futurePending);
        writer.answerConfirm(choice, schedule);
        EXPECT_EQ(store.moves().back().span, MoveSpan::thisEvent);
        store.answerMove(WriteResult::Kind::saved);
    }
    EXPECT_TRUE(store.detailRequests().empty());
    CalendarEvent both = series;
    both.hasAttendees = true;
    dropAnHourLater(both);
    EXPECT_EQ(writer.phase().pendingConfirm()->kind, MoveConfirm::Kind::recurring(true));
}

// The preview still stands at the drop place and has to travel home, so returning is set although
// nothing was written.
TEST_F(MoveWrite, CancelAnswerReturnsWithoutWriting) {
    dropAnHourLater(series);
    writer.answerConfirm(MoveConfirm::Choice::cancel, schedule);
    EXPECT_EQ(lastOutcome(), MoveOutcome::returned);
    EXPECT_TRUE(writer.returning());
    EXPECT_TRUE(store.moves().empty());
}

TEST_F(MoveWrite, GrabWhileConfirmingCancelsTheConfirmationFirst) {
    dropAnHourLater(series);
    clearCounts();
    // Taking hold of another event first closes the open question with a returned outcome for the
    // series, and only then is the meeting moving. Without that step the series would be left with
    // no outcome.
    EXPECT_TRUE(writer.beginWeekMove(meeting, 1, week, 0));
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_EQ(outcomes[0].first.event.id, series.id);
    EXPECT_EQ(outcomes[0].second, MoveOutcome::returned);
    EXPECT_EQ(writer.phase().movingDraft()->event.id, meeting.id);
}

struct BannerCase {
    WriteResult result;
    EventWriter::Banner::Kind kind;
    const char* text;
    bool reloads;
};

// The kind of the result picks the banner, but for a failed result the domain and code decide
// together: VelmoranUpdate 4 points to the calendar app, VelmoranUpdate 3 also reloads, and
// VelmoranMove 2 does neither.
TEST_F(MoveWrite, FailedWritesBannerAndReload) {
    using Kind = EventWriter::Banner::Kind;
    const std::vector<BannerCase> cases{
        {WriteResult::Kind::notFound, Kind::move,
         "'회의' 일정이 다른 곳에서 지워져 옮기지 못했어요.", true},
        {WriteResult::Kind::changedElsewhere, Kind::move,
         "'회의' 일정이 다른 곳에서 바뀌어 옮기지 않았어요.", true},
        {WriteResult::Kind::readOnly, Kind::move,
         "'회의' 일정은 바꿀 수 없는 캘린더에 있어 옮기지 못했어요.", false},
        {WriteResult::Kind::noWritableCalendar, Kind::move,
         "일정을 추가할 수 있는 캘린더가 없어요.", false},
        {WriteResult::Kind::unauthorized, Kind::move,
         "캘린더 전체 접근이 꺼져 있어 저장하지 못했어요.", false},
        {WriteResult::failed(QStringLiteral("VelmoranUpdate"), 4), Kind::needsCalendarApp,
         "이 반복은 캘린더 앱에서 고칠 수 있어요.", false},
        // Saved here, not for the rest of the series: the views must reload what is stored.
        {WriteResult::failed(QStringLiteral("VelmoranUpdate"), 3), Kind::move,
         "'회의' 일정을 옮기지 못했어요. 잠시 뒤 다시 시도해 주세요.", true},
        {WriteResult::failed(QStringLiteral("VelmoranMove"), 2), Kind::move,
         "'회의' 일정을 옮기지 못했어요. 잠시 뒤 다시 시도해 주세요.", false},
    };
    for (const BannerCase& c : cases) {
        const std::string name = c.result.logDescription().toStdString();
        // The banner and the counts outlast a round, so both are reset; otherwise a case could
        // pass on what the one before it left behind.
        writer.setBanner(std::nullopt);
        clearCounts();
        const QFuture<void> dropped = dropAnHourLater(meeting);
        store.answerMove(c.result);
        finish(dropped);
        ASSERT_TRUE(writer.banner()) << name;
        EXPECT_EQ(writer.banner()->kind, c.kind) << name;
        EXPECT_EQ(writer.banner()->message(), QString::fromUtf8(c.text)) << name;
        EXPECT_EQ(writer.banner()->day,
                  c.kind == Kind::needsCalendarApp ? std::optional(meeting.start) : std::nullopt)
            << name;
        EXPECT_EQ(reloads, c.reloads ? 1 : 0) << name;
        EXPECT_EQ(lastOutcome(), MoveOutcome::failed) << name;
        // A failure takes the overlay and the saving mark away again and sends the preview home,
        // so the next round can grab the same meeting.
        EXPECT_TRUE(writer.settledMoves().empty()) << name;
        EXPECT_TRUE(writer.savingIDs().isEmpty()) << name;
        EXPECT_TRUE(writer.returning()) << name;
    }
}

TEST_F(MoveWrite, UntitledEventBannerAndSuccessClearingIt) {
    CalendarEvent untitled = meeting;
    untitled.title.clear();
    QFuture<void> dropped = dropAnHourLater(untitled);
    store.answerMove(WriteResult::Kind::readOnly);
    finish(dropped);
    // The banner's text names the event, so an empty title is replaced by a fixed wording.
    EXPECT_EQ(writer.banner()->title, QStringLiteral("제목 없음"));

    schedule.countStartedLoad();
    dropped = dropAnHourLater(meeting);
    schedule.countStartedLoad();  // a load started while the write ran
    store.answerMove(WriteResult::Kind::saved);
    finish(dropped);
    EXPECT_FALSE(writer.banner());
    // One load started before the drop and one during the write. The entry takes the counter when
    // the answer comes, so it holds 2 and not 1.
    EXPECT_EQ(writer.settledMoves().back().afterLoad, 2);
}

TEST_F(MoveWrite, PreviewTravelsBackOverAHundredAndFiftyMilliseconds) {
    const QFuture<void> dropped = dropAnHourLater(meeting);
    store.answerMove(WriteResult::Kind::changedElsewhere);
    finish(dropped);
    ASSERT_TRUE(writer.returning());
    EXPECT_EQ(writer.returning()->target, (Target{seoul(6, 3, 11), seoul(6, 3, 12)}));
    EXPECT_EQ(writer.activeMove(), writer.returning());
    scheduler.advance(0ms);  // the views drew the drop place; now it travels home
    EXPECT_EQ(writer.returning()->target, (Target{meeting.start, meeting.end}));
    // The 150 milliseconds count from the step that sent the preview home: at 149 it is still
    // there, and one more ends it.
    scheduler.advance(149ms);
    EXPECT_TRUE(writer.returning());
    scheduler.advance(1ms);
    EXPECT_FALSE(writer.returning());
}

// The meeting's return starts at 0 ms and would end at 150; the other event's starts at 100 and
// ends at 250. At 160 the first time is up and must not clear the second return, which is over by
// 260.
TEST_F(MoveWrite, NewerReturnOfAnotherEventIsLeftAlone) {
    writer.beginWeekMove(meeting, 1, week, 0);
    writer.updateWeekMove(WeekDropZone::timeline(1, 300), calendar, false, 36);
    writer.cancelMove(meeting.id);
    scheduler.advance(100ms);
    const CalendarEvent other = timedEvent("other", seoul(6, 3, 15), seoul(6, 3, 16));
    writer.beginWeekMove(other, 1, week, 0);
    writer.updateWeekMove(WeekDropZone::timeline(1, 300), calendar, false, 36);
    writer.cancel();
    scheduler.advance(60ms);  // the first return's time is up
    ASSERT_TRUE(writer.returning());
    EXPECT_EQ(writer.returning()->event.id, other.id);
    scheduler.advance(100ms);
    EXPECT_FALSE(writer.returning());
}

// After a cancel the rest of that gesture is ignored, though its steps keep coming. The write that
// finishes belongs to the drop before it and must leave the mark alone, or the step to 120 would
// start a new drag.
TEST_F(MoveWrite, LateDropEndDoesNotUndoACancelOfTheNextGesture) {
    const QFuture<void> dropped = dropAnHourLater(meeting);
    // The next gesture is cancelled while the first write is still running.
    writer.updateCreateDrag(3, false, 44, 80);
    writer.cancel();
    ASSERT_TRUE(writer.ignoringCurrentDrag());
    store.answerMove(WriteResult::Kind::saved);
    finish(dropped);
    EXPECT_TRUE(writer.ignoringCurrentDrag());
    writer.updateCreateDrag(3, false, 44, 120);
    EXPECT_TRUE(writer.phase().isIdle());
}

}  // namespace
}  // namespace velmoran
