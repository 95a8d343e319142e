// The calendar store's writes over real calendar folders, read back through a fresh store.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTimeZone>
#include <string>
#include <vector>

#include "AwaitOnMainThread.h"
#include "CalendarFolderFixture.h"
#include "CapturingLogSink.h"
#include "IcsFixtures.h"
#include "TestInstants.h"
#include "calendar/IcsCalendarStore.h"
#include "calendar/RecurrenceOccurrences.h"

namespace velmoran {
namespace {

using testsupport::iso;
using testsupport::utc;

using testsupport::awaitOnMainThread;
using testsupport::CalendarFolderFixture;
using testsupport::ScopedLogCapture;

// Drives the add, move, update and delete calls of IcsCalendarStore against files on disk and
// checks the returned WriteResult, what a store built afterwards reads, and in places the log and
// the files themselves. The usual path starts with occurrence or detail, which read an event;
// moveOf or a request's make turns it into a request that carries the state as read, and
// awaitWrite waits for the result. The store compares that state with the file, so after a change
// the item has to be read again before the next write. SetUp adds a daily series named ten, which
// several tests split, move or delete.
CalendarSource seoulSource() { return CalendarSource::system(1, QTimeZone("Asia/Seoul")); }

// Lets results be compared with one short word; the kind alone converts to a WriteResult.
const WriteResult saved = WriteResult::Kind::saved;

// A write's result once it reached the main thread (WriteResult has no empty value of its own).
WriteResult awaitWrite(QFuture<WriteResult> future) {
    // Wrapping the result in an optional gives the wait an empty value to return when no result
    // came.
    const std::optional<WriteResult> result = awaitOnMainThread(
        future.then([](WriteResult r) { return std::optional<WriteResult>(std::move(r)); }));
    // A write without a result becomes a failure that equals no expected value in these tests, so
    // the comparison in the test reports it.
    return result.value_or(WriteResult::failed(QStringLiteral("test"), -1));
}

class StoreWriteRoads : public ::testing::Test {
protected:
    // The series ten starts at 01:00 UTC on each day from 2 to 11 June, and the UTC starts that
    // the tests pass to occurrence and detail are taken from there. The calendar personal/second
    // shares an account with personal/home and gives a target for moving an event between
    // calendars.
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        folder.writeStandard();
        folder.calendar(QStringLiteral("personal/second"), QStringLiteral("둘째"));
        // Ten days from 2 June 2025, 10:00-11:00 Seoul.
        folder.event(QStringLiteral("personal/home/ten"),
                     "BEGIN:VEVENT\nUID:ten\nDTSTAMP:20250101T000000Z\n"
                     "DTSTART;TZID=Asia/Seoul:20250602T100000\n"
                     "DTEND;TZID=Asia/Seoul:20250602T110000\nRRULE:FREQ=DAILY;COUNT=10\n"
                     "SUMMARY:열 번\nEND:VEVENT\n");
    }

    // forced is a raw access status for the store; the tests use 4 for write-only and 1 for
    // restricted access.
    std::unique_ptr<IcsCalendarStore> makeStore(std::optional<int> forced = std::nullopt) {
        return std::make_unique<IcsCalendarStore>(seoulSource(),
                                                  IcsCalendarStore::Options{folder.root(), forced});
    }

    // The events of a window as a fresh store reads them: "start/end title", in order.
    std::vector<std::string> read(const char* from, const char* to, const QString& prefix) {
        // A new store remembers nothing of the writes, so the lines show what the files hold.
        auto store = makeStore();
        const auto events = awaitOnMainThread(store->events(utc(from), utc(to)));
        std::vector<std::string> out;
        for (const CalendarEvent& e : *events.value()) {
            // The prefix is either one item's identifier or, ending in a slash, a whole calendar.
            // The second form is needed after a split, because the later part of the series is an
            // item with an identifier of its own.
            if (!e.itemID.startsWith(prefix)) continue;
            out.push_back(iso(e.start) + "/" + iso(e.end) + " " + e.title.toStdString());
        }
        // The ISO times have a fixed width, so sorting the lines as text puts them in order of
        // their starts.
        std::sort(out.begin(), out.end());
        return out;
    }

    CalendarEvent occurrence(IcsCalendarStore& store, const QString& itemID, const char* start) {
        // The window reaches one second to either side of the start. Longer events that merely
        // overlap it are left out by the exact comparison of starts below.
        const auto events =
            awaitOnMainThread(store.events(utc(start).addSecs(-1), utc(start).addSecs(1)));
        for (const CalendarEvent& e : *events.value()) {
            // No identifier given: any event at that start.
            if ((itemID.isEmpty() || e.itemID == itemID) && e.start == utc(start)) return e;
        }
        ADD_FAILURE() << "no " << itemID.toStdString() << " at " << start;
        return {};
    }

    EventDetail detail(IcsCalendarStore& store, const QString& itemID, const char* start) {
        // A lookup that finds nothing becomes an empty detail, so the test goes on and its own
        // comparisons fail.
        return awaitOnMainThread(store.detail(occurrence(store, itemID, start)))
            .value_or(EventDetail{});
    }

    // Shifts both ends by the same amount, so the length is kept. The times as read go in as the
    // expected ones, against which the store checks the file, and an event without an occurrence
    // date is named by its start.
    MoveEventRequest moveOf(const CalendarEvent& e, qint64 bySeconds, MoveSpan span) {
        return {e.itemID,
                e.occurrenceDate.value_or(e.start),
                e.isRecurring,
                e.start,
                e.end,
                e.start.addSecs(bySeconds),
                e.end.addSecs(bySeconds),
                e.isAllDay,
                span,
                std::nullopt};
    }

    CalendarFolderFixture folder;
};

TEST_F(StoreWriteRoads, AddsTimedAllDayAndRecurringEvents) {
    ScopedLogCapture capture;
    auto store = makeStore();
    NewEventRequest timed{QStringLiteral("점심"),
                          utc("2025-05-01T03:00:00Z"),
                          utc("2025-05-01T04:00:00Z"),
                          QStringLiteral("personal/home"),
                          false,
                          std::nullopt,
                          QStringLiteral("식당"),
                          QStringLiteral("메모")};
    EXPECT_EQ(awaitWrite(store->add(timed)), saved);
    // 1 and 2 May in Seoul: the end is the midnight after the last day, 15:00 UTC on 2 May.
    NewEventRequest allDay{QStringLiteral("휴가"),
                           utc("2025-04-30T15:00:00Z"),
                           utc("2025-05-02T15:00:00Z"),
                           std::nullopt,
                           true,
                           std::nullopt,
                           std::nullopt,
                           std::nullopt};
    EXPECT_EQ(awaitWrite(store->add(allDay)), saved);  // the default calendar, work/team
    InputRecurrence weekly;
    weekly.frequency = InputRecurrence::Frequency::weekly;
    // Weekday 5 is Thursday, counting from Sunday as 1. 1 May 2025 is a Thursday, so the start is
    // itself the first occurrence.
    weekly.weekdays = {5};
    // The end date counts as a whole day: the occurrence of 15 May starts at 03:00 UTC, twelve
    // hours after this instant, and still belongs to the series.
    weekly.endDate = utc("2025-05-14T15:00:00Z");  // the start of 15 May in Seoul
    NewEventRequest series = timed;
    series.title = QStringLiteral("목요일");
    series.recurrence = weekly;
    series.calendarID = QStringLiteral("work/team");
    EXPECT_EQ(awaitWrite(store->add(series)), saved);

    EXPECT_EQ(
        read("2025-04-30T00:00:00Z", "2025-06-01T00:00:00Z", QStringLiteral("personal/home/")),
        std::vector<std::string>{"2025-05-01T03:00:00Z/2025-05-01T04:00:00Z 점심"});
    // The last line comes from the standard folder: its monthly series falls on 30 May, the last
    // Friday of the month.
    EXPECT_EQ(read("2025-04-30T00:00:00Z", "2025-06-01T00:00:00Z", QStringLiteral("work/team/")),
              (std::vector<std::string>{"2025-04-30T15:00:00Z/2025-05-02T15:00:00Z 휴가",
                                        "2025-05-01T03:00:00Z/2025-05-01T04:00:00Z 목요일",
                                        "2025-05-08T03:00:00Z/2025-05-08T04:00:00Z 목요일",
                                        "2025-05-15T03:00:00Z/2025-05-15T04:00:00Z 목요일",
                                        "2025-05-30T08:00:00Z/2025-05-30T09:00:00Z 회고"}));
    EXPECT_EQ(capture.messages().count(QStringLiteral("store.add result=saved")), 3);

    // The app's clock stamps what is written.
    AppClock pinned;
    pinned.fixedNow = utc("2030-01-02T03:04:05Z");
    IcsCalendarStore stamped(seoulSource(), {folder.root(), std::nullopt}, pinned);
    ASSERT_EQ(awaitWrite(stamped.add(timed)), saved);
    // The test does not know the name the store gave the new file, so it looks through every .ics
    // file of the calendar for the stamp of the pinned time.
    const QStringList files = QDir(folder.path(QStringLiteral("personal/home")))
                                  .entryList({QStringLiteral("*.ics")}, QDir::Files);
    const bool stampedOnce = std::any_of(files.begin(), files.end(), [&](const QString& name) {
        QFile file(folder.path(QStringLiteral("personal/home/") + name));
        return file.open(QIODevice::ReadOnly) &&
               file.readAll().contains("DTSTAMP:20300102T030405Z");
    });
    EXPECT_TRUE(stampedOnce);
}

TEST_F(StoreWriteRoads, AReadRightAfterAWriteSeesIt) {
    auto store = makeStore();
    const char* from = "2025-05-01T00:00:00Z";
    const char* to = "2025-05-02T00:00:00Z";
    // Unlike read(), this asks the same store that writes, so an answer kept from before the write
    // would show up here.
    const auto titles = [&] {
        std::vector<std::string> out;
        const auto events = awaitOnMainThread(store->events(utc(from), utc(to)));
        for (const CalendarEvent& e : *events.value()) out.push_back(e.title.toStdString());
        return out;
    };
    EXPECT_EQ(titles(), std::vector<std::string>{});
    NewEventRequest lunch{QStringLiteral("점심"),
                          utc("2025-05-01T03:00:00Z"),
                          utc("2025-05-01T04:00:00Z"),
                          QStringLiteral("personal/home"),
                          false,
                          std::nullopt,
                          std::nullopt,
                          std::nullopt};
    ASSERT_EQ(awaitWrite(store->add(lunch)), saved);
    EXPECT_EQ(titles(), std::vector<std::string>{"점심"});
    // Queued behind the write, without waiting for it.
    lunch.title = QStringLiteral("저녁");
    (void)store->add(lunch);
    // The add may still be pending when this read is asked for. It finds both events because the
    // store runs its operations in the order in which they were asked for.
    std::vector<std::string> both = titles();
    // The events do not come ordered by title, so the titles are sorted before the comparison.
    std::sort(both.begin(), both.end());
    EXPECT_EQ(both, (std::vector<std::string>{"저녁", "점심"}));
}

TEST_F(StoreWriteRoads, AddRefusals) {
    // One request is changed step by step, and each step first mends what the step before it
    // broke, so every refusal has a single cause.
    NewEventRequest request{QStringLiteral("x"),
                            utc("2025-05-01T03:00:00Z"),
                            utc("2025-05-01T04:00:00Z"),
                            QStringLiteral("personal/holidays"),
                            false,
                            std::nullopt,
                            std::nullopt,
                            std::nullopt};
    auto store = makeStore();
    EXPECT_EQ(awaitWrite(store->add(request)), WriteResult(WriteResult::Kind::readOnly));
    request.calendarID = QStringLiteral("personal/gone");
    EXPECT_EQ(awaitWrite(store->add(request)), WriteResult(WriteResult::Kind::notFound));
    request.calendarID = QStringLiteral("personal/home");
    // An hour before the start. The valid end has to be put back before the rules are tried, or
    // the times could be refused in their place.
    request.end = utc("2025-05-01T02:00:00Z");  // before the start
    EXPECT_EQ(awaitWrite(store->add(request)),
              WriteResult::failed(QStringLiteral("VelmoranCalendarStore"), 1002));
    request.end = utc("2025-05-01T04:00:00Z");
    // Each pair has one fault: a count of 0 with a valid day, then a valid count with a day beyond
    // 31, counted from either end of the month.
    for (const auto& [count, monthDay] : {std::pair{0, 1}, std::pair{1, 32}, std::pair{1, -32}}) {
        InputRecurrence rule;
        rule.frequency = InputRecurrence::Frequency::monthly;
        rule.count = count;
        rule.monthDays = {monthDay};
        request.recurrence = rule;
        EXPECT_EQ(awaitWrite(store->add(request)),
                  WriteResult::failed(QStringLiteral("VelmoranCalendarStore"), 1003));
    }
    // Times that are no time at all are refused, never written as 1970.
    InputRecurrence endless;
    // The end date is set here but holds no valid time, which differs from leaving it out: a rule
    // without an end date is accepted elsewhere.
    endless.endDate = QDateTime();
    request.recurrence = endless;
    EXPECT_EQ(awaitWrite(store->add(request)),
              WriteResult::failed(QStringLiteral("VelmoranCalendarStore"), 1003));
    request.recurrence.reset();
    // An invalid start gets the same code, 1002, as an end before the start.
    request.start = QDateTime();
    EXPECT_EQ(awaitWrite(store->add(request)),
              WriteResult::failed(QStringLiteral("VelmoranCalendarStore"), 1002));
    request.start = utc("2025-05-01T03:00:00Z");

    // Write-only access adds to the default calendar only.
    auto writeOnly = makeStore(4);
    // The request still names personal/home. Under write-only access that alone is refused,
    // although the calendar can be written.
    EXPECT_EQ(awaitWrite(writeOnly->add(request)), WriteResult(WriteResult::Kind::unauthorized));
    request.calendarID.reset();
    EXPECT_EQ(awaitWrite(writeOnly->add(request)), saved);
    // No calendar to write into.
    folder.write(QStringLiteral("personal/home/readonly"), QByteArray());
    // An empty file named readonly makes its calendar read-only. With the holidays calendar
    // read-only from the beginning, none of the four is left, and the store has to notice this
    // although it was in use before the files appeared.
    folder.write(QStringLiteral("personal/second/readonly"), QByteArray());
    folder.write(QStringLiteral("work/team/readonly"), QByteArray());
    EXPECT_EQ(awaitWrite(store->add(request)), WriteResult(WriteResult::Kind::noWritableCalendar));
}

TEST_F(StoreWriteRoads, MovesOneAndTheFollowingOccurrences) {
    ScopedLogCapture capture;
    const QString ten = QStringLiteral("personal/home/ten");
    auto store = makeStore();
    // The 4th of ten, with the following ones: 3 stay, 7 move.
    const CalendarEvent fourth = occurrence(*store, ten, "2025-06-05T01:00:00Z");
    // A move of the following events splits the series: the old item ends before 5 June, and the
    // rest becomes a second series that starts an hour later, at 02:00 UTC.
    EXPECT_EQ(awaitWrite(store->move(moveOf(fourth, 3600, MoveSpan::futureEvents))), saved);
    const std::vector<std::string> all =
        read("2025-06-01T00:00:00Z", "2025-07-01T00:00:00Z", QStringLiteral("personal/home/"));
    // Both parts lie in the same calendar, so reading by its prefix shows all ten. Fatal, because
    // the fixed indexes below need them.
    ASSERT_EQ(all.size(), 10u);
    EXPECT_EQ(all[2], "2025-06-04T01:00:00Z/2025-06-04T02:00:00Z 열 번");
    EXPECT_EQ(all[3], "2025-06-05T02:00:00Z/2025-06-05T03:00:00Z 열 번");
    EXPECT_EQ(all[9], "2025-06-11T02:00:00Z/2025-06-11T03:00:00Z 열 번");
    auto fresh = makeStore();
    // The count is shared out between the parts: 3 for 2 to 4 June here and 7 for 5 to 11 June
    // below, together the ten of the first rule.
    EXPECT_EQ(detail(*fresh, ten, "2025-06-03T01:00:00Z").recurrence.rule()->count, 3);
    // The identifier of the new item is not known to the test, so the event is found by its start
    // alone.
    const CalendarEvent moved = occurrence(*fresh, QString(), "2025-06-06T02:00:00Z");
    EXPECT_NE(moved.itemID, ten);  // the following ones are a series of their own
    EXPECT_EQ(detail(*fresh, moved.itemID, "2025-06-06T02:00:00Z").recurrence.rule()->count, 7);

    // One occurrence; then a stale expectation, off by a second.
    const CalendarEvent second = occurrence(*fresh, ten, "2025-06-03T01:00:00Z");
    EXPECT_EQ(awaitWrite(fresh->move(moveOf(second, -1800, MoveSpan::thisEvent))), saved);
    // Read under the old identifier: an occurrence moved alone stays in its item, unlike the part
    // that was split off.
    EXPECT_EQ(read("2025-06-03T00:00:00Z", "2025-06-04T00:00:00Z", ten),
              std::vector<std::string>{"2025-06-03T00:30:00Z/2025-06-03T01:30:00Z 열 번"});
    MoveEventRequest stale =
        moveOf(occurrence(*fresh, ten, "2025-06-02T01:00:00Z"), 60, MoveSpan::thisEvent);
    // Old and new times all shift by 0.9 s, so the length and the move of 60 s stay the same and
    // only the tolerance for the expected times is tried.
    stale.expectedStart = stale.expectedStart.addMSecs(-900);
    stale.expectedEnd = stale.expectedEnd.addMSecs(-900);
    stale.newEnd = stale.newEnd.addMSecs(-900);
    stale.newStart = stale.newStart.addMSecs(-900);
    EXPECT_EQ(awaitWrite(fresh->move(stale)), saved);  // 0.9 s is the same instant
    MoveEventRequest older =
        moveOf(occurrence(*fresh, ten, "2025-06-04T01:00:00Z"), 60, MoveSpan::thisEvent);
    // A whole second off is past the tolerance, so the store takes the event as changed since it
    // was read.
    older.expectedStart = older.expectedStart.addSecs(-1);
    EXPECT_EQ(awaitWrite(fresh->move(older)), WriteResult(WriteResult::Kind::changedElsewhere));
    MoveEventRequest shorter =
        moveOf(occurrence(*fresh, ten, "2025-06-04T01:00:00Z"), 60, MoveSpan::thisEvent);
    // The new length is one second short of the hour. A move must keep the length, so this is
    // refused with code 2.
    shorter.newEnd = shorter.newEnd.addSecs(-1);
    EXPECT_EQ(awaitWrite(fresh->move(shorter)),
              WriteResult::failed(QStringLiteral("VelmoranMove"), 2));
    // Copied from the request with the wrong length, yet refused with code 1: a change between
    // timed and all-day is answered before the length is.
    MoveEventRequest toAllDay = shorter;
    toAllDay.isAllDay = true;
    EXPECT_EQ(awaitWrite(fresh->move(toAllDay)),
              WriteResult::failed(QStringLiteral("VelmoranMove"), 1));
    EXPECT_TRUE(capture.messages().contains(
        QStringLiteral("store.move result=saved span=futureEvents recurring=true allDay=false")));
    // Three moves were saved and three refused, and each wrote one line.
    EXPECT_EQ(capture.messages().filter(QStringLiteral("store.move ")).size(), 6);
}

TEST_F(StoreWriteRoads, UpdatesFieldsForThisAndFutureEvents) {
    const QString ten = QStringLiteral("personal/home/ten");
    auto store = makeStore();
    // make fills in the occurrence as it was read; the fields set afterwards are the ones that
    // change.
    UpdateEventRequest one =
        UpdateEventRequest::make(detail(*store, ten, "2025-06-03T01:00:00Z"), MoveSpan::thisEvent);
    one.title = QStringLiteral("하나만");
    one.location = QStringLiteral("회의실");
    one.url = QUrl(QStringLiteral("https://example.com/a"));
    one.notes = QStringLiteral("메모");
    // 14:00 to 15:00 in Seoul on the same day. The occurrence is looked up below by this new
    // start, not by the one the rule gave it.
    one.times = EventTimes::timed(utc("2025-06-03T05:00:00Z"), utc("2025-06-03T06:00:00Z"));
    EXPECT_EQ(awaitWrite(store->update(one)), saved);
    auto fresh = makeStore();
    const EventDetail changed = detail(*fresh, ten, "2025-06-03T05:00:00Z");
    EXPECT_EQ(changed.event.title, QStringLiteral("하나만"));
    EXPECT_EQ(changed.location, QStringLiteral("회의실"));
    EXPECT_EQ(changed.url, QUrl(QStringLiteral("https://example.com/a")));
    EXPECT_EQ(changed.notes, QStringLiteral("메모"));
    EXPECT_TRUE(changed.event.isDetached);

    // From the 6th on: a new title and a weekly rule for those.
    UpdateEventRequest future = UpdateEventRequest::make(
        detail(*fresh, ten, "2025-06-07T01:00:00Z"), MoveSpan::futureEvents);
    future.title = QStringLiteral("뒤쪽");
    InputRecurrence weekly;
    weekly.frequency = InputRecurrence::Frequency::weekly;
    weekly.count = 2;
    // The weekly rule takes the place of the daily one from 7 June on: it gives 7 and 14 June, and
    // the daily occurrences of 8 to 11 June are gone.
    future.ruleChange = RuleChange::set(weekly);
    // The total covers the old and the new part together. The five before are 2 to 6 June, the
    // detached occurrence of the 3rd among them.
    future.expectedSeriesTotal = 7;  // 5 before, 2 after
    EXPECT_EQ(awaitWrite(fresh->update(future)), saved);
    EXPECT_EQ(
        read("2025-06-06T00:00:00Z", "2025-07-01T00:00:00Z", QStringLiteral("personal/home/")),
        (std::vector<std::string>{"2025-06-06T01:00:00Z/2025-06-06T02:00:00Z 열 번",
                                  "2025-06-07T01:00:00Z/2025-06-07T02:00:00Z 뒤쪽",
                                  "2025-06-14T01:00:00Z/2025-06-14T02:00:00Z 뒤쪽"}));

    // Refusals: a rule for one occurrence, a calendar change of a series or across accounts.
    auto again = makeStore();
    UpdateEventRequest rule =
        UpdateEventRequest::make(detail(*again, ten, "2025-06-02T01:00:00Z"), MoveSpan::thisEvent);
    // The rule belongs to the series, so a request for a single occurrence of it cannot take the
    // rule away.
    rule.ruleChange = RuleChange::remove();
    EXPECT_EQ(awaitWrite(again->update(rule)),
              WriteResult::failed(QStringLiteral("VelmoranUpdate"), 2));
    UpdateEventRequest seriesCalendar =
        UpdateEventRequest::make(detail(*again, ten, "2025-06-02T01:00:00Z"), MoveSpan::thisEvent);
    // personal/home is the calendar the series already lies in, and it is still refused: for a
    // series, naming a calendar at all is enough.
    seriesCalendar.calendarID = QStringLiteral("personal/home");
    EXPECT_EQ(awaitWrite(again->update(seriesCalendar)),
              WriteResult::failed(QStringLiteral("VelmoranUpdate"), 1));
    const QString trip = QStringLiteral("personal/home/trip");
    UpdateEventRequest otherAccount =
        UpdateEventRequest::make(detail(*again, trip, "2025-03-09T15:00:00Z"), MoveSpan::thisEvent);
    // trip is a single event, so this refusal has another cause: the target lies under work, the
    // event under personal.
    otherAccount.calendarID = QStringLiteral("work/team");
    EXPECT_EQ(awaitWrite(again->update(otherAccount)),
              WriteResult::failed(QStringLiteral("VelmoranUpdate"), 1));
    // The same account this time. The event then reads from the new calendar, and its old file
    // must be gone, so that it does not exist twice.
    otherAccount.calendarID = QStringLiteral("personal/second");
    EXPECT_EQ(awaitWrite(again->update(otherAccount)), saved);
    EXPECT_EQ(
        read("2025-03-01T00:00:00Z", "2025-04-01T00:00:00Z", QStringLiteral("personal/second/")),
        std::vector<std::string>{"2025-03-09T15:00:00Z/2025-03-12T15:00:00Z 제주 여행"});
    EXPECT_FALSE(QFile::exists(folder.path(QStringLiteral("personal/home/trip.ics"))));

    // Invited by someone else: neither changed nor deleted.
    const EventDetail invite =
        detail(*again, QStringLiteral("personal/home/invite"), "2025-03-20T01:00:00Z");
    // personal/home itself can be written, so the read-only answer comes from the event, whose
    // organizer is someone else.
    UpdateEventRequest retitle = UpdateEventRequest::make(invite, MoveSpan::thisEvent);
    retitle.title = QStringLiteral("x");
    EXPECT_EQ(awaitWrite(again->update(retitle)), WriteResult(WriteResult::Kind::readOnly));
    EXPECT_EQ(awaitWrite(again->deleteEvent(DeleteEventRequest(invite, MoveSpan::thisEvent))),
              WriteResult(WriteResult::Kind::readOnly));
}

TEST_F(StoreWriteRoads, ChangedElsewhereAfterAnotherProgramEditsTheFile) {
    auto store = makeStore();
    const QString planning = QStringLiteral("work/team/planning");
    // Read before the other program's edit, so that both requests below carry the old title.
    const EventDetail opened = detail(*store, planning, "2025-03-12T01:00:00Z");
    // With sh -c, the argument after the script is $0, here the path of the file. sed also exits
    // with 0 when nothing matched, so it is the read at the end that proves the edit was made.
    ASSERT_EQ(QProcess::execute(QStringLiteral("sh"),
                                {QStringLiteral("-c"),
                                 QStringLiteral("sed -i 's/기획 회의/기획 회의 (변경)/' \"$0\""),
                                 folder.path(planning + QStringLiteral(".ics"))}),
              0);
    // The request changes only the notes, which the other program left alone. The changed title is
    // enough to have it refused.
    UpdateEventRequest request = UpdateEventRequest::make(opened, MoveSpan::thisEvent);
    request.notes = QStringLiteral("내 메모");
    EXPECT_EQ(awaitWrite(store->update(request)), WriteResult(WriteResult::Kind::changedElsewhere));
    EXPECT_EQ(awaitWrite(store->deleteEvent(DeleteEventRequest(opened, MoveSpan::thisEvent))),
              WriteResult(WriteResult::Kind::changedElsewhere));
    // The other program's title is still in place, so the refused update did not write the old one
    // back and the refused delete left the event standing.
    EXPECT_EQ(
        read("2025-03-12T00:00:00Z", "2025-03-13T00:00:00Z", planning),
        std::vector<std::string>{"2025-03-12T01:00:00Z/2025-03-12T02:30:00Z 기획 회의 (변경)"});
}

TEST_F(StoreWriteRoads, DeletesOneFutureAndAll) {
    ScopedLogCapture capture;
    const QString ten = QStringLiteral("personal/home/ten");
    auto store = makeStore();
    // Each delete reads the occurrence through a new store, because the delete before it changed
    // the series.
    const auto remove = [&](const char* start, MoveSpan span) {
        auto s = makeStore();
        return awaitWrite(s->deleteEvent(DeleteEventRequest(detail(*s, ten, start), span)));
    };
    EXPECT_EQ(remove("2025-06-03T01:00:00Z", MoveSpan::thisEvent), saved);
    // This drops 6 to 11 June. With the 3rd already deleted alone, 2, 4 and 5 June stay.
    EXPECT_EQ(remove("2025-06-06T01:00:00Z", MoveSpan::futureEvents), saved);
    EXPECT_EQ(read("2025-06-01T00:00:00Z", "2025-07-01T00:00:00Z", ten),
              (std::vector<std::string>{"2025-06-02T01:00:00Z/2025-06-02T02:00:00Z 열 번",
                                        "2025-06-04T01:00:00Z/2025-06-04T02:00:00Z 열 번",
                                        "2025-06-05T01:00:00Z/2025-06-05T02:00:00Z 열 번"}));
    // 2 June is the first occurrence, so nothing would be left before it. The whole item goes,
    // which the log tells with whole=true.
    EXPECT_EQ(remove("2025-06-02T01:00:00Z", MoveSpan::futureEvents), saved);
    EXPECT_TRUE(read("2025-06-01T00:00:00Z", "2025-07-01T00:00:00Z", ten).empty());
    EXPECT_EQ(
        capture.messages().filter(QStringLiteral("store.delete")),
        (QStringList{
            QStringLiteral("store.delete result=saved span=this recurring=true whole=false"),
            QStringLiteral("store.delete result=saved span=future recurring=true whole=false"),
            QStringLiteral("store.delete result=saved span=future recurring=true whole=true")}));
}

// The stand-up series (3 to 12 March, 5 March left out, 6 March moved to 14:00).
TEST_F(StoreWriteRoads, MovesASeriesWithItsExceptions) {
    const QString standup = QStringLiteral("personal/home/standup");
    auto store = makeStore();
    // From the first occurrence: the whole series, the left-out and the moved day with it.
    EXPECT_EQ(awaitWrite(store->move(moveOf(occurrence(*store, standup, "2025-03-03T00:00:00Z"),
                                            3600, MoveSpan::futureEvents))),
              saved);
    // Nine and not ten: 5 March is still left out, so its exception went along when the series
    // moved from 00:00 to 01:00 UTC.
    std::vector<std::string> all = read("2025-03-01T00:00:00Z", "2025-03-31T00:00:00Z", standup);
    ASSERT_EQ(all.size(), 9u);
    EXPECT_EQ(all[0], "2025-03-03T01:00:00Z/2025-03-03T01:30:00Z 스탠드업");
    EXPECT_EQ(all[1], "2025-03-04T01:00:00Z/2025-03-04T01:30:00Z 스탠드업");
    // The detached occurrence has times of its own and stays at 05:00 UTC, while the regular ones
    // around it moved by the hour.
    EXPECT_EQ(all[2], "2025-03-06T05:00:00Z/2025-03-06T05:30:00Z 옮긴 스탠드업");
    EXPECT_EQ(all[3], "2025-03-07T01:00:00Z/2025-03-07T01:30:00Z 스탠드업");

    // From the moved occurrence on: the new series is the series' own from that day, with the
    // move applied; the moved day keeps its own fields (its title) and takes the move.
    auto fresh = makeStore();
    // The chosen occurrence starts at 05:00 UTC, so half an hour earlier is 04:30. The regular
    // occurrences after it take this time of day too, and not their own 01:00 less half an hour.
    EXPECT_EQ(awaitWrite(fresh->move(moveOf(occurrence(*fresh, standup, "2025-03-06T05:00:00Z"),
                                            -1800, MoveSpan::futureEvents))),
              saved);
    // Read by calendar, since the part from 6 March on may be a new item. The filter below then
    // drops the other events of the calendar, such as the trip.
    all = read("2025-03-01T00:00:00Z", "2025-03-31T00:00:00Z", QStringLiteral("personal/home/"));
    std::erase_if(
        all, [](const std::string& line) { return line.find("스탠드업") == std::string::npos; });
    EXPECT_EQ(all,
              (std::vector<std::string>{"2025-03-03T01:00:00Z/2025-03-03T01:30:00Z 스탠드업",
                                        "2025-03-04T01:00:00Z/2025-03-04T01:30:00Z 스탠드업",
                                        "2025-03-06T04:30:00Z/2025-03-06T05:00:00Z 옮긴 스탠드업",
                                        "2025-03-07T04:30:00Z/2025-03-07T05:00:00Z 스탠드업",
                                        "2025-03-08T04:30:00Z/2025-03-08T05:00:00Z 스탠드업",
                                        "2025-03-09T04:30:00Z/2025-03-09T05:00:00Z 스탠드업",
                                        "2025-03-10T04:30:00Z/2025-03-10T05:00:00Z 스탠드업",
                                        "2025-03-11T04:30:00Z/2025-03-11T05:00:00Z 스탠드업",
                                        "2025-03-12T04:30:00Z/2025-03-12T05:00:00Z 스탠드업"}));
}

TEST_F(StoreWriteRoads, AllDayEndsStayExclusiveOnEveryRoad) {
    const QString trip = QStringLiteral("personal/home/trip");
    auto store = makeStore();
    // 10 to 12 March in Seoul, with midnight of the 13th as the end. Moving both ends by 86400
    // seconds keeps the three days.
    const CalendarEvent three = occurrence(*store, trip, "2025-03-09T15:00:00Z");
    EXPECT_EQ(awaitWrite(store->move(moveOf(three, 86400, MoveSpan::thisEvent))), saved);
    EXPECT_EQ(read("2025-03-01T00:00:00Z", "2025-04-01T00:00:00Z", trip),
              std::vector<std::string>{"2025-03-10T15:00:00Z/2025-03-13T15:00:00Z 제주 여행"});
    // Days kept, times of day ignored: a move by 2 days and 3 hours is still 3 days long.
    auto fresh = makeStore();
    UpdateEventRequest update =
        UpdateEventRequest::make(detail(*fresh, trip, "2025-03-10T15:00:00Z"), MoveSpan::thisEvent);
    // One day, 20 March in Seoul: the end is the midnight after it, 15:00 UTC on the 20th, and it
    // must be read back unchanged.
    update.times = EventTimes::allDay(utc("2025-03-19T15:00:00Z"), utc("2025-03-20T15:00:00Z"));
    EXPECT_EQ(awaitWrite(fresh->update(update)), saved);
    EXPECT_EQ(read("2025-03-01T00:00:00Z", "2025-04-01T00:00:00Z", trip),
              std::vector<std::string>{"2025-03-19T15:00:00Z/2025-03-20T15:00:00Z 제주 여행"});
    // A timed event made all-day, and back.
    const QString planning = QStringLiteral("work/team/planning");
    UpdateEventRequest allDay = UpdateEventRequest::make(
        detail(*fresh, planning, "2025-03-12T01:00:00Z"), MoveSpan::thisEvent);
    // 12 March in Seoul as a whole day; the timed event ran from 10:00 to 11:30 on that day.
    allDay.times = EventTimes::allDay(utc("2025-03-11T15:00:00Z"), utc("2025-03-12T15:00:00Z"));
    EXPECT_EQ(awaitWrite(fresh->update(allDay)), saved);
    auto again = makeStore();
    // Looked up by the new start, since the event now begins at midnight in Seoul, 15:00 UTC on
    // the day before.
    const EventDetail day = detail(*again, planning, "2025-03-11T15:00:00Z");
    EXPECT_TRUE(day.event.isAllDay);
    EXPECT_EQ(day.event.end, utc("2025-03-12T15:00:00Z"));
}

TEST_F(StoreWriteRoads, RuleChangesAndTheirChecks) {
    const QString ten = QStringLiteral("personal/home/ten");
    // No more repeating from the 4th on: the first three stay, the 4th stands alone.
    {
        auto store = makeStore();
        UpdateEventRequest stop = UpdateEventRequest::make(
            detail(*store, ten, "2025-06-05T01:00:00Z"), MoveSpan::futureEvents);
        // Taking the rule away from a later occurrence splits the series as well: the earlier part
        // goes on with its own count, the chosen day becomes a single event, and 6 to 11 June are
        // gone.
        stop.ruleChange = RuleChange::remove();
        EXPECT_EQ(awaitWrite(store->update(stop)), saved);
        EXPECT_EQ(
            read("2025-06-01T00:00:00Z", "2025-07-01T00:00:00Z", QStringLiteral("personal/home/")),
            (std::vector<std::string>{"2025-06-02T01:00:00Z/2025-06-02T02:00:00Z 열 번",
                                      "2025-06-03T01:00:00Z/2025-06-03T02:00:00Z 열 번",
                                      "2025-06-04T01:00:00Z/2025-06-04T02:00:00Z 열 번",
                                      "2025-06-05T01:00:00Z/2025-06-05T02:00:00Z 열 번"}));
    }
    // A counted rule whose series must then add up to a total: without a count it cannot.
    {
        auto store = makeStore();
        // The item now holds only the three days that the block above left in it, and the request
        // starts from the first of them.
        UpdateEventRequest recount = UpdateEventRequest::make(
            detail(*store, ten, "2025-06-02T01:00:00Z"), MoveSpan::futureEvents);
        InputRecurrence daily;
        recount.ruleChange = RuleChange::set(daily);
        recount.expectedSeriesTotal = 3;
        recount.recountsOnly = true;
        EXPECT_EQ(awaitWrite(store->update(recount)),
                  WriteResult::failed(QStringLiteral("VelmoranUpdate"), 3));
    }
    // A counted series the app cannot show as its own rule: changed from a later occurrence
    // for the following ones, neither moved nor updated; from its first, it is.
    folder.event(QStringLiteral("personal/home/lastday"),
                 "BEGIN:VEVENT\nUID:lastday\nDTSTAMP:20250101T000000Z\n"
                 "DTSTART;TZID=Asia/Seoul:20250131T100000\nDTEND;TZID=Asia/Seoul:20250131T110000\n"
                 "RRULE:FREQ=MONTHLY;BYMONTHDAY=-1;COUNT=4\nSUMMARY:말일\nEND:VEVENT\n");
    // BYMONTHDAY=-1 is the last day of each month, so the four occurrences are 31 January, 28
    // February, 31 March and 30 April.
    const QString lastday = QStringLiteral("personal/home/lastday");
    auto store = makeStore();
    // The file's bytes are kept to show later that the refused writes left it exactly as it was,
    // which a comparison of events alone would not prove.
    const QByteArray before = [&] {
        QFile file(folder.path(lastday + QStringLiteral(".ics")));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    // 28 February is the second occurrence, so the series would have to be split and its count
    // shared out. Code 4 refuses that, for this move as for the update below.
    EXPECT_EQ(awaitWrite(store->move(moveOf(occurrence(*store, lastday, "2025-02-28T01:00:00Z"),
                                            3600, MoveSpan::futureEvents))),
              WriteResult::failed(QStringLiteral("VelmoranUpdate"), 4));
    UpdateEventRequest later = UpdateEventRequest::make(
        detail(*store, lastday, "2025-02-28T01:00:00Z"), MoveSpan::futureEvents);
    later.title = QStringLiteral("x");
    EXPECT_EQ(awaitWrite(store->update(later)),
              WriteResult::failed(QStringLiteral("VelmoranUpdate"), 4));
    QFile unchanged(folder.path(lastday + QStringLiteral(".ics")));
    ASSERT_TRUE(unchanged.open(QIODevice::ReadOnly));
    EXPECT_EQ(unchanged.readAll(), before);  // nothing was saved
    // From the first occurrence there is nothing to split: the new title goes to the whole series,
    // and it keeps its four occurrences.
    UpdateEventRequest first = UpdateEventRequest::make(
        detail(*store, lastday, "2025-01-31T01:00:00Z"), MoveSpan::futureEvents);
    first.title = QStringLiteral("말일 회의");
    EXPECT_EQ(awaitWrite(store->update(first)), saved);
    EXPECT_EQ(read("2025-01-01T00:00:00Z", "2025-06-01T00:00:00Z", lastday).size(), 4u);
}

TEST_F(StoreWriteRoads, UpdateAndDeleteEdges) {
    folder.event(QStringLiteral("personal/home/place"),
                 "BEGIN:VEVENT\nUID:place\nDTSTAMP:20250101T000000Z\n"
                 "DTSTART:20250401T010000Z\nDTEND:20250401T020000Z\nSUMMARY:장소\n"
                 "LOCATION:시청\nGEO:37.5;127.0\nURL:https://example.com/p\nEND:VEVENT\n");
    const QString place = QStringLiteral("personal/home/place");
    auto store = makeStore();
    const EventDetail opened = detail(*store, place, "2025-04-01T01:00:00Z");
    // The GEO line of the file is what makes the location a structured one.
    ASSERT_TRUE(opened.hasStructuredLocation);

    // An empty location removes it, and the map position with it when asked; a link cleared
    // and set at once is removed.
    UpdateEventRequest clear = UpdateEventRequest::make(opened, MoveSpan::thisEvent);
    // An optional that holds an empty string asks for removal. One that is not set, as in the
    // other requests, leaves the location alone.
    clear.location = QString();
    clear.clearsStructuredLocation = true;
    clear.clearsURL = true;
    clear.url = QUrl(QStringLiteral("https://example.com/new"));
    EXPECT_EQ(awaitWrite(store->update(clear)), saved);
    auto fresh = makeStore();
    const EventDetail cleared = detail(*fresh, place, "2025-04-01T01:00:00Z");
    EXPECT_FALSE(cleared.location);
    EXPECT_FALSE(cleared.hasStructuredLocation);
    EXPECT_FALSE(cleared.url);

    // An occurrence two seconds from the one asked for is another occurrence.
    UpdateEventRequest far = UpdateEventRequest::make(
        detail(*fresh, QStringLiteral("personal/home/ten"), "2025-06-03T01:00:00Z"),
        MoveSpan::thisEvent);
    far.occurrenceDate = far.occurrenceDate.addSecs(2);
    far.title = QStringLiteral("x");
    EXPECT_EQ(awaitWrite(fresh->update(far)), WriteResult(WriteResult::Kind::notFound));
    // The shifts add up: 2 s less 1.5 s is 0.5 s, within the tolerance, and the same request is
    // now saved.
    far.occurrenceDate = far.occurrenceDate.addMSecs(-1500);
    EXPECT_EQ(awaitWrite(fresh->update(far)), saved);

    // A task is not an event.
    folder.item(QStringLiteral("personal/home/task"),
                testsupport::icsFixture(QStringLiteral("task-not-event")));
    DeleteEventRequest task(cleared, MoveSpan::thisEvent);
    // Only the identifier is exchanged. The file exists, so notFound here comes from the kind of
    // item in it.
    task.itemID = QStringLiteral("personal/home/task");
    EXPECT_EQ(awaitWrite(fresh->deleteEvent(task)), WriteResult(WriteResult::Kind::notFound));
    EXPECT_TRUE(QFile::exists(folder.path(QStringLiteral("personal/home/task.ics"))));

    // Without full access nothing is written.
    auto restricted = makeStore(1);
    // Status 1 reads as restricted. Delete, update and move all answer the same under it.
    EXPECT_EQ(awaitWrite(restricted->deleteEvent(DeleteEventRequest(cleared, MoveSpan::thisEvent))),
              WriteResult(WriteResult::Kind::unauthorized));
    EXPECT_EQ(awaitWrite(restricted->update(clear)), WriteResult(WriteResult::Kind::unauthorized));
    EXPECT_EQ(awaitWrite(restricted->move(moveOf(cleared.event, 60, MoveSpan::thisEvent))),
              WriteResult(WriteResult::Kind::unauthorized));
    // A delete of the single event removes its file.
    EXPECT_EQ(awaitWrite(fresh->deleteEvent(DeleteEventRequest(cleared, MoveSpan::futureEvents))),
              saved);
    // The delete above asked for the following events too, but a single event has none, so the
    // item goes as a whole.
    EXPECT_FALSE(QFile::exists(folder.path(place + QStringLiteral(".ics"))));
}

// The occurrences before the moved one are counted up to the rule's own count, however many.
TEST_F(StoreWriteRoads, ALongCountedSeriesSplitsWhereItIsMoved) {
    folder.event(QStringLiteral("personal/home/long"),
                 "BEGIN:VEVENT\nUID:long\nDTSTAMP:20250101T000000Z\n"
                 "DTSTART:20100101T010000Z\nDTEND:20100101T020000Z\n"
                 "RRULE:FREQ=DAILY;COUNT=6000\nSUMMARY:긴 것\nEND:VEVENT\n");
    const QString item = QStringLiteral("personal/home/long");
    // Day 5500 after 1 January 2010 is 22 January 2025, with 5500 occurrences before it.
    const QDateTime at = utc("2010-01-01T01:00:00Z").addDays(5500);  // the 5501st
    // occurrence and detail take a character pointer, so the text has to outlive the call. The
    // temporaries further down do as well, since they live to the end of the full expression.
    const std::string when = iso(at);
    auto store = makeStore();
    EXPECT_EQ(awaitWrite(store->move(
                  moveOf(occurrence(*store, item, when.c_str()), 3600, MoveSpan::futureEvents))),
              saved);
    auto fresh = makeStore();
    const EventDetail before = detail(*fresh, item, iso(at.addDays(-1)).c_str());
    // 5500 before the moved occurrence and 500 from it on make the 6000 of the rule. A count of
    // the earlier ones that stopped short would give wrong numbers on both sides.
    EXPECT_EQ(before.recurrence.rule()->count, 5500);
    // The moved part is a new item with an unknown identifier, so it is found by its start, an
    // hour later than before.
    const CalendarEvent moved = occurrence(*fresh, QString(), iso(at.addSecs(3600)).c_str());
    EXPECT_EQ(detail(*fresh, moved.itemID, iso(at.addSecs(3600)).c_str()).recurrence.rule()->count,
              500);
}

TEST_F(StoreWriteRoads, RulesOfSingleEventsAndSeriesOfTwoRules) {
    // A single event takes a rule and gives it up again; attendees without an organizer do
    // not keep the user from changing it.
    folder.event(QStringLiteral("personal/home/single"),
                 "BEGIN:VEVENT\nUID:single\nDTSTAMP:20250101T000000Z\n"
                 "DTSTART:20250701T010000Z\nDTEND:20250701T020000Z\nSUMMARY:하나\n"
                 "ATTENDEE;PARTSTAT=ACCEPTED:mailto:friend@example.com\nEND:VEVENT\n");
    const QString single = QStringLiteral("personal/home/single");
    {
        auto store = makeStore();
        UpdateEventRequest repeat = UpdateEventRequest::make(
            detail(*store, single, "2025-07-01T01:00:00Z"), MoveSpan::thisEvent);
        InputRecurrence weekly;
        weekly.frequency = InputRecurrence::Frequency::weekly;
        weekly.count = 3;
        // The span is this event alone, and the rule is still accepted: that refusal is for one
        // occurrence of a series, and this event is not a series yet.
        repeat.ruleChange = RuleChange::set(weekly);
        EXPECT_EQ(awaitWrite(store->update(repeat)), saved);
        // 1, 8 and 15 July, all under the identifier the single event had.
        EXPECT_EQ(read("2025-07-01T00:00:00Z", "2025-08-01T00:00:00Z", single).size(), 3u);
    }
    {
        auto store = makeStore();
        // From the first occurrence, for the following ones: the whole series.
        UpdateEventRequest once = UpdateEventRequest::make(
            detail(*store, single, "2025-07-01T01:00:00Z"), MoveSpan::futureEvents);
        once.ruleChange = RuleChange::remove();
        EXPECT_EQ(awaitWrite(store->update(once)), saved);
        // Still found under its own identifier: nothing comes before the first occurrence, so no
        // second item was split off.
        EXPECT_EQ(read("2025-07-01T00:00:00Z", "2025-08-01T00:00:00Z", single),
                  std::vector<std::string>{"2025-07-01T01:00:00Z/2025-07-01T02:00:00Z 하나"});
    }

    // Two rules without a count: the following events move, unverified.
    folder.event(QStringLiteral("personal/home/two"),
                 "BEGIN:VEVENT\nUID:two\nDTSTAMP:20250101T000000Z\n"
                 "DTSTART:20250707T010000Z\nDTEND:20250707T020000Z\nSUMMARY:둘\n"
                 "RRULE:FREQ=WEEKLY;BYDAY=MO\nRRULE:FREQ=WEEKLY;BYDAY=TH\nEND:VEVENT\n");
    const QString two = QStringLiteral("personal/home/two");
    auto store = makeStore();
    // 7 July 2025 is a Monday, so the two rules together give the 7th, 10th, 14th, 17th and 21st
    // within the window read below. From the 14th on both rules move by an hour, and the two
    // occurrences before it stay at 01:00 UTC.
    EXPECT_EQ(awaitWrite(store->move(moveOf(occurrence(*store, two, "2025-07-14T01:00:00Z"), 3600,
                                            MoveSpan::futureEvents))),
              saved);
    EXPECT_EQ(
        read("2025-07-07T00:00:00Z", "2025-07-22T00:00:00Z", QStringLiteral("personal/home/")),
        (std::vector<std::string>{"2025-07-07T01:00:00Z/2025-07-07T02:00:00Z 둘",
                                  "2025-07-10T01:00:00Z/2025-07-10T02:00:00Z 둘",
                                  "2025-07-14T02:00:00Z/2025-07-14T03:00:00Z 둘",
                                  "2025-07-17T02:00:00Z/2025-07-17T03:00:00Z 둘",
                                  "2025-07-21T02:00:00Z/2025-07-21T03:00:00Z 둘"}));
}

// The app's listing of a rule and the store's expansion of the same rule once stored agree.
TEST_F(StoreWriteRoads, RecurrenceListingAgreesWithTheStoredSeries) {
    const Calendar calendar = seoulSource().calendar();
    // 10:00 in Seoul on 31 January 2025, which is a Friday, the last of its month. That makes the
    // start itself an occurrence of all the rules below, so no series has to begin on a later day.
    const QDateTime start = utc("2025-01-31T01:00:00Z");
    // Each rule ends by a count or an end date well before 2030, so both sides hold the complete
    // series and can be compared in full.
    std::vector<InputRecurrence> rules(5);
    rules[0].count = 6;
    rules[1].frequency = InputRecurrence::Frequency::weekly;
    rules[1].interval = 2;
    // Monday and Friday, in every second week.
    rules[1].weekdays = {2, 6};
    // The start of 2 April in Seoul.
    rules[1].endDate = utc("2025-04-01T15:00:00Z");
    rules[2].frequency = InputRecurrence::Frequency::monthly;
    // RFC 5545 skips months without such a day and does not shorten it, so five occurrences reach
    // from 31 January over March, May and July to August.
    rules[2].monthDays = {31};
    rules[2].count = 5;
    rules[3].frequency = InputRecurrence::Frequency::monthly;
    rules[3].nthWeekday = InputRecurrence::NthWeekday{6, -1};
    rules[3].count = 4;
    rules[4].frequency = InputRecurrence::Frequency::yearly;
    rules[4].count = 3;
    auto store = makeStore();
    for (std::size_t i = 0; i < rules.size(); ++i) {
        // The number in the title tells the series apart, since all of them go into the same
        // calendar and stay there while the loop runs.
        NewEventRequest request{QStringLiteral("rule %1").arg(i),
                                start,
                                start.addSecs(1800),
                                QStringLiteral("personal/second"),
                                false,
                                rules[i],
                                std::nullopt,
                                std::nullopt};
        ASSERT_EQ(awaitWrite(store->add(request)), saved);
        // The limit is the same instant at which the read below ends, so neither side can hold an
        // occurrence that the other had to leave out.
        const std::vector<QDateTime> listed =
            alignStart(rules[i], start, calendar, utc("2030-01-01T00:00:00Z"), true, 5000);
        std::vector<std::string> expected;
        for (const QDateTime& t : listed) {
            expected.push_back(iso(t) + "/" + iso(t.addSecs(1800)) + " rule " + std::to_string(i));
        }
        std::vector<std::string> stored;
        // read() sorts by start, so equal lists also mean that the app's listing is in time order.
        for (const std::string& line : read("2025-01-01T00:00:00Z", "2030-01-01T00:00:00Z",
                                            QStringLiteral("personal/second/"))) {
            // The ending with the rule's number leaves out the series stored in earlier rounds.
            if (line.ends_with(" rule " + std::to_string(i))) stored.push_back(line);
        }
        EXPECT_EQ(stored, expected) << i;
        // The count comes from a function of its own and must agree with the length of the
        // listing.
        EXPECT_EQ(occurrenceCount(rules[i], start, calendar), static_cast<int>(listed.size())) << i;
    }
}

}  // namespace
}  // namespace velmoran
