// The calendar store over real calendar folders.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QThread>
#include <QTimeZone>
#include <set>
#include <string>
#include <vector>

#include "AwaitOnMainThread.h"
#include "CalendarFolderFixture.h"
#include "CapturingLogSink.h"
#include "IcsFixtures.h"
#include "TestInstants.h"
#include "calendar/IcsCalendarStore.h"
#include "calendarstore/FolderWatcher.h"

namespace velmoran {
namespace {

using testsupport::iso;
using testsupport::utc;

using testsupport::awaitOnMainThread;
using testsupport::CalendarFolderFixture;
using testsupport::ScopedLogCapture;

// Reads calendar folders through IcsCalendarStore and checks what comes back: the calendars, a
// month's occurrences, the detail of one occurrence, the access status and the change reports. The
// fixture writes a standard folder before each of its tests, and the test then builds its own
// store over it. The occurrence helper picks one event out of the March window, and the detail
// tests hand that event back to the store, so they rest on a month read that succeeds. Store calls
// answer with futures, which awaitOnMainThread waits for. Expected instants are in UTC, nine hours
// behind the Seoul time the store is given.
CalendarSource seoulSource() { return CalendarSource::system(1, QTimeZone("Asia/Seoul")); }

// Turns the captured texts into std::string, so that the expected lists can be plain literals and
// a failed comparison prints readable text.
std::vector<std::string> messages(const ScopedLogCapture& capture) {
    std::vector<std::string> out;
    for (const QString& m : capture.messages()) out.push_back(m.toStdString());
    return out;
}

// GoogleTest makes a new fixture object for each test, and with it a new folder member, so files
// that one test adds or removes do not carry over to the next.
class IcsStore : public ::testing::Test {
protected:
    // A failed assertion here ends SetUp, and GoogleTest then skips the test body, so no test runs
    // over a folder that could not be made.
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        folder.writeStandard();
    }

    // A March 2025 occurrence of the store's events, by id.
    CalendarEvent occurrence(IcsCalendarStore& store, const QString& id) {
        // March as Seoul sees it: midnight of 1 March there is 15:00 UTC on 28 February, and
        // midnight of 1 April is 15:00 UTC on 31 March.
        const platform::StoreResult<SharedEvents> events = awaitOnMainThread(
            store.events(utc("2025-02-28T15:00:00Z"), utc("2025-03-31T15:00:00Z")));
        EXPECT_TRUE(events.ok());
        for (const CalendarEvent& e : *events.value()) {
            if (e.id == id) return e;
        }
        // The ASSERT macros return without a value and do not compile in a function that returns
        // an event. A missing id is therefore recorded as a failure, and the test goes on with an
        // empty event.
        ADD_FAILURE() << "no event " << id.toStdString();
        return {};
    }

    CalendarFolderFixture folder;
};

TEST_F(IcsStore, CalendarsInOrderWithDefaultAndReadOnly) {
    // The options are the root folder and a raw access status to force; std::nullopt leaves the
    // status to what the store finds itself.
    IcsCalendarStore store(seoulSource(), {folder.root(), std::nullopt});
    const platform::StoreResult<std::vector<CalendarInfo>> read =
        awaitOnMainThread(store.calendars());
    ASSERT_TRUE(read.ok());
    const std::vector<CalendarInfo>& calendars = read.value();
    ASSERT_EQ(calendars.size(), 3u);
    // 개인 before 회사; within 개인, 공휴일 before 집.
    EXPECT_EQ(calendars[0], (CalendarInfo{QStringLiteral("personal/holidays"),
                                          QStringLiteral("공휴일"),
                                          {0.5, 0.5, 0.5},
                                          true,
                                          false,
                                          QStringLiteral("개인"),
                                          QStringLiteral("personal")}));
    // Colour parts are fractions of 255, so the byte 0x88 (136) must come back as 136/255, about
    // 0.533.
    EXPECT_EQ(calendars[1], (CalendarInfo{QStringLiteral("personal/home"),
                                          QStringLiteral("집"),
                                          {1.0, 0x88 / 255.0, 0.0},
                                          false,
                                          false,
                                          QStringLiteral("개인"),
                                          QStringLiteral("personal")}));
    // The two flags are read-only and then default: the holidays calendar above is the read-only
    // one, and this one is the default.
    EXPECT_EQ(calendars[2], (CalendarInfo{QStringLiteral("work/team"),
                                          QStringLiteral("팀"),
                                          {0x33 / 255.0, 0x66 / 255.0, 0xCC / 255.0},
                                          false,
                                          true,
                                          QStringLiteral("회사"),
                                          QStringLiteral("work")}));
}

// Compares the whole month with a list in a fixed order. Items come by identifier, and within the
// stand-up series the regular occurrences come before the moved one, so 6 March stands behind 12
// March. The fixed indexes used after the loop depend on this order: a new row in front of them
// shifts them.
TEST_F(IcsStore, EventsOfAMonthWithOccurrenceIdentities) {
    ScopedLogCapture capture;
    IcsCalendarStore store(seoulSource(), {folder.root(), std::nullopt});
    const platform::StoreResult<SharedEvents> read =
        awaitOnMainThread(store.events(utc("2025-02-28T15:00:00Z"), utc("2025-03-31T15:00:00Z")));
    ASSERT_TRUE(read.ok());

    struct Row {
        std::string id;
        std::string start;
        std::string end;
        bool allDay;
        bool recurring;
        bool detached;
    };
    // The id of an occurrence is the item's id, a hyphen and the epoch seconds at which the rule
    // places it. 1740960000 is 3 March 2025, 00:00 UTC or 09:00 in Seoul, and each further day
    // adds 86400.
    const auto standup = [](const char* day, qint64 seconds) {
        return Row{"personal/home/standup-" + std::to_string(seconds),
                   std::string("2025-03-") + day + "T00:00:00Z",
                   std::string("2025-03-") + day + "T00:30:00Z",
                   false,
                   true,
                   false};
    };
    // Ten daily stand-ups from 3 March would end on the 12th; the 5th is left out and the 6th is
    // moved, which leaves eight regular rows and one detached. The berlin rows start at 08:00 and
    // a week later at 07:00 UTC: a steady 09:00 in Central European time, where summer time begins
    // on 30 March 2025.
    const std::vector<Row> expected = {
        {"personal/home/invite", "2025-03-20T01:00:00Z", "2025-03-20T02:00:00Z", false, false,
         false},
        standup("03", 1740960000),
        standup("04", 1740960000 + 86400),
        standup("07", 1740960000 + 4 * 86400),
        standup("08", 1740960000 + 5 * 86400),
        standup("09", 1740960000 + 6 * 86400),
        standup("10", 1740960000 + 7 * 86400),
        standup("11", 1740960000 + 8 * 86400),
        standup("12", 1740960000 + 9 * 86400),
        // The moved occurrence keeps the identity of the day it was moved from.
        {"personal/home/standup-1741219200", "2025-03-06T05:00:00Z", "2025-03-06T05:30:00Z", false,
         true, true},
        {"personal/home/trip", "2025-03-09T15:00:00Z", "2025-03-12T15:00:00Z", true, false, false},
        {"work/team/berlin-1742803200", "2025-03-24T08:00:00Z", "2025-03-24T09:00:00Z", false, true,
         false},
        {"work/team/berlin-1743404400", "2025-03-31T07:00:00Z", "2025-03-31T08:00:00Z", false, true,
         false},
        {"work/team/planning", "2025-03-12T01:00:00Z", "2025-03-12T02:30:00Z", false, false, false},
        {"work/team/retro-1743148800", "2025-03-28T08:00:00Z", "2025-03-28T09:00:00Z", false, true,
         false},
    };
    // Fatal, because the loop and the fixed indexes below would read past the end of a shorter
    // list.
    ASSERT_EQ(read.value()->size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const CalendarEvent& e = (*read.value())[i];
        const Row& r = expected[i];
        EXPECT_EQ(e.id.toStdString(), r.id) << i;
        EXPECT_EQ(iso(e.start), r.start) << r.id;
        EXPECT_EQ(iso(e.end), r.end) << r.id;
        EXPECT_EQ(e.isAllDay, r.allDay) << r.id;
        EXPECT_EQ(e.isRecurring, r.recurring) << r.id;
        EXPECT_EQ(e.isDetached, r.detached) << r.id;
        // The item id is what stands before the hyphen. A single event's id has none, so find
        // gives npos and substr returns the whole id. This works as long as no item in the
        // expected list has a hyphen in its own name.
        EXPECT_EQ(e.itemID.toStdString(), r.id.substr(0, r.id.find('-'))) << r.id;
    }
    const CalendarEvent& moved = (*read.value())[9];
    EXPECT_EQ(moved.title, QStringLiteral("옮긴 스탠드업"));
    // The moved occurrence starts at 05:00 UTC but keeps the time the rule gave it, and its id is
    // built from that time: 1740960000 + 3 * 86400 = 1741219200.
    EXPECT_EQ(moved.occurrenceDate, utc("2025-03-06T00:00:00Z"));
    EXPECT_EQ((*read.value())[10].availability, CalendarEvent::Availability::free);

    const CalendarEvent& invite = (*read.value())[0];
    EXPECT_FALSE(invite.isOrganizer);
    EXPECT_EQ(invite.myAttendance, CalendarEvent::Attendance::pending);
    EXPECT_EQ(invite.availability, CalendarEvent::Availability::tentative);
    EXPECT_TRUE(invite.hasAlarms);
    const CalendarEvent& planning = (*read.value())[13];
    EXPECT_TRUE(planning.isOrganizer);
    EXPECT_EQ(planning.myAttendance, CalendarEvent::Attendance::accepted);

    // The broken file is skipped and said once, however often the month is read.
    (void)awaitOnMainThread(store.events(utc("2025-02-28T15:00:00Z"), utc("2025-03-31T15:00:00Z")));
    EXPECT_EQ(messages(capture),
              std::vector<std::string>{
                  "store.skip item=personal/home/broken reason=malformed: unreadable DTSTART"});
}

// A read again over files that did not change gives the very answer of the one before, so the
// views see at once that nothing moved; a change, or another window read between, gives a new.
TEST_F(IcsStore, TheSameReadOverUnchangedFilesIsTheSameAnswer) {
    IcsCalendarStore store(seoulSource(), {folder.root(), std::nullopt});
    // A failed read gives a null answer, which the ASSERT_TRUE checks on first and changed below
    // turn into the end of the test before anything is dereferenced there.
    const auto march = [&store] {
        const platform::StoreResult<SharedEvents> read = awaitOnMainThread(
            store.events(utc("2025-02-28T15:00:00Z"), utc("2025-03-31T15:00:00Z")));
        EXPECT_TRUE(read.ok());
        return read.ok() ? read.value() : SharedEvents();
    };
    const SharedEvents first = march();
    ASSERT_TRUE(first);
    // Compares the shared handles and not the lists behind them, so a new list with equal contents
    // would fail here.
    EXPECT_EQ(march(), first);

    (void)awaitOnMainThread(store.events(utc("2025-03-31T15:00:00Z"), utc("2025-04-30T15:00:00Z")));
    // April was read in between, so only the contents are compared, through the dereferenced
    // handles.
    const SharedEvents afterApril = march();
    EXPECT_EQ(*afterApril, *first);

    // 20:00 to 21:00 in Seoul on 25 March is 11:00 to 12:00 UTC, inside the window, so the changed
    // answer has exactly one event more.
    folder.event(QStringLiteral("personal/home/late"),
                 "BEGIN:VEVENT\nUID:late\nDTSTAMP:20250101T000000Z\n"
                 "DTSTART;TZID=Asia/Seoul:20250325T200000\n"
                 "DTEND;TZID=Asia/Seoul:20250325T210000\nSUMMARY:늦은 일정\nEND:VEVENT\n");
    // Has the next read look at the files again, so that the test does not depend on when the
    // folder watch reports the new one.
    store.checkAllOnNextRead();
    const SharedEvents changed = march();
    ASSERT_TRUE(changed);
    EXPECT_NE(changed, afterApril);
    EXPECT_EQ(changed->size(), first->size() + 1);
}

// The rule and the series start belong to the series, so they come back the same for a regular and
// for a moved occurrence. The expected rules are built as InputRecurrence values and compared as a
// whole.
TEST_F(IcsStore, DetailOfASeriesOccurrence) {
    IcsCalendarStore store(seoulSource(), {folder.root(), std::nullopt});
    // 1741046400 is 1740960000 + 86400: the occurrence of 4 March, the second of the series.
    const CalendarEvent fourth =
        occurrence(store, QStringLiteral("personal/home/standup-1741046400"));
    const std::optional<EventDetail> detail = awaitOnMainThread(store.detail(fourth));
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->event, fourth);
    // A default InputRecurrence repeats daily, so only the count has to be set.
    InputRecurrence daily;
    daily.count = 10;
    EXPECT_EQ(detail->recurrence, EventDetail::Recurrence::makeRule(daily));
    EXPECT_EQ(detail->seriesStart, utc("2025-03-03T00:00:00Z"));
    EXPECT_TRUE(detail->endsByCount);
    EXPECT_FALSE(detail->calendarIsReadOnly);

    // The moved occurrence reads its own fields and the series' rule.
    const std::optional<EventDetail> moved = awaitOnMainThread(
        store.detail(occurrence(store, QStringLiteral("personal/home/standup-1741219200"))));
    ASSERT_TRUE(moved);
    EXPECT_EQ(moved->event.title, QStringLiteral("옮긴 스탠드업"));
    EXPECT_TRUE(moved->event.isDetached);
    EXPECT_EQ(moved->recurrence, EventDetail::Recurrence::makeRule(daily));
    EXPECT_EQ(moved->seriesStart, utc("2025-03-03T00:00:00Z"));

    const std::optional<EventDetail> retro = awaitOnMainThread(
        store.detail(occurrence(store, QStringLiteral("work/team/retro-1743148800"))));
    ASSERT_TRUE(retro);
    InputRecurrence lastFriday;
    lastFriday.frequency = InputRecurrence::Frequency::monthly;
    // Weekdays count from Sunday as 1, so 6 is Friday, and -1 takes the last one of the month: 31
    // January and 28 March 2025 are both last Fridays.
    lastFriday.nthWeekday = InputRecurrence::NthWeekday{6, -1};
    EXPECT_EQ(retro->recurrence, EventDetail::Recurrence::makeRule(lastFriday));
    EXPECT_EQ(retro->seriesStart, utc("2025-01-31T08:00:00Z"));
    EXPECT_FALSE(retro->endsByCount);

    const std::optional<EventDetail> berlin = awaitOnMainThread(
        store.detail(occurrence(store, QStringLiteral("work/team/berlin-1743404400"))));
    ASSERT_TRUE(berlin);
    InputRecurrence weekly;
    weekly.frequency = InputRecurrence::Frequency::weekly;
    weekly.count = 3;
    EXPECT_EQ(berlin->recurrence, EventDetail::Recurrence::makeRule(weekly));
    // The occurrence asked for is the second, at 07:00 UTC on 31 March; the series start is still
    // the first, a week earlier.
    EXPECT_EQ(berlin->seriesStart, utc("2025-03-24T08:00:00Z"));
}

TEST_F(IcsStore, DetailOfAnInvitation) {
    IcsCalendarStore store(seoulSource(), {folder.root(), std::nullopt});
    const std::optional<EventDetail> detail =
        awaitOnMainThread(store.detail(occurrence(store, QStringLiteral("personal/home/invite"))));
    ASSERT_TRUE(detail);
    // An event without a rule has a default-built recurrence and no series start.
    EXPECT_EQ(detail->recurrence, EventDetail::Recurrence());
    EXPECT_FALSE(detail->seriesStart);
    EXPECT_EQ(detail->location, QStringLiteral("본사 3층"));
    EXPECT_TRUE(detail->hasStructuredLocation);
    EXPECT_EQ(detail->url, QUrl(QStringLiteral("https://example.com/review")));
    EXPECT_EQ(detail->notes, QStringLiteral("자료 준비\n두 장"));
    // A relative alarm counts seconds from the start, so -900 is 15 minutes before it. The
    // absolute one is an instant of its own, here two hours before the event's start at 01:00 UTC
    // on 20 March.
    EXPECT_EQ(detail->alarms, (std::vector<EventDetail::Alarm>{
                                  EventDetail::Alarm::relative(-900),
                                  EventDetail::Alarm::absolute(utc("2025-03-19T23:00:00Z"))}));
    using S = EventDetail::Attendee::Status;
    // The two flags of an attendee are organizer and then the user. The organizer comes first in
    // the list.
    EXPECT_EQ(detail->attendees, (std::vector<EventDetail::Attendee>{
                                     {QStringLiteral("Boss"), S::accepted, true, false},
                                     {QStringLiteral("ME@example.com"), S::pending, false, true},
                                     {QStringLiteral("Park"), S::pending, false, false}}));
}

TEST_F(IcsStore, DetailOfAnEventTheUserOrganises) {
    IcsCalendarStore store(seoulSource(), {folder.root(), std::nullopt});
    const std::optional<EventDetail> detail =
        awaitOnMainThread(store.detail(occurrence(store, QStringLiteral("work/team/planning"))));
    ASSERT_TRUE(detail);
    using S = EventDetail::Attendee::Status;
    // The organizer is listed once, although the file names it as an attendee too.
    EXPECT_EQ(detail->attendees,
              (std::vector<EventDetail::Attendee>{
                  {QStringLiteral("나"), S::accepted, true, true},
                  {QStringLiteral("Kim"), S::declined, false, false},
                  {QStringLiteral("lee@example.com"), S::tentative, false, false}}));
    EXPECT_FALSE(detail->location);
    EXPECT_FALSE(detail->notes);
    EXPECT_TRUE(detail->alarms.empty());
}

TEST_F(IcsStore, DetailFindsAnOccurrenceOnlyWithinASecond) {
    ScopedLogCapture capture;
    IcsCalendarStore store(seoulSource(), {folder.root(), std::nullopt});
    CalendarEvent fourth = occurrence(store, QStringLiteral("personal/home/standup-1741046400"));
    fourth.occurrenceDate = fourth.occurrenceDate->addMSecs(500);
    EXPECT_TRUE(awaitOnMainThread(store.detail(fourth)));
    // The two shifts add up: the date was 0.5 s off for the lookup above and is now 2 s off,
    // outside the tolerance.
    fourth.occurrenceDate = fourth.occurrenceDate->addMSecs(1500);
    EXPECT_FALSE(awaitOnMainThread(store.detail(fourth)));

    CalendarEvent trip = occurrence(store, QStringLiteral("personal/home/trip"));
    // The event has to be read before its file goes. The lookup must then find nothing, even
    // though the store has just read the item.
    QFile::remove(folder.path(QStringLiteral("personal/home/trip.ics")));
    EXPECT_FALSE(awaitOnMainThread(store.detail(trip)));
    // A non-recurring event without an item identifier is looked up by its id.
    CalendarEvent planning = occurrence(store, QStringLiteral("work/team/planning"));
    planning.itemID.clear();
    EXPECT_TRUE(awaitOnMainThread(store.detail(planning)));
    // The two lookups that succeeded wrote no line, and the two that failed wrote one each.
    EXPECT_EQ(messages(capture),
              (std::vector<std::string>{"store.skip item=personal/home/broken reason=malformed: "
                                        "unreadable DTSTART",
                                        "store.detail result=notFound recurring=true",
                                        "store.detail result=notFound recurring=false"}));
}

TEST_F(IcsStore, NoDetailWithoutFullAccess) {
    // Raw statuses forced through the options. ATestHookForcesTheRawStatus below shows 1 as
    // restricted and 4 as write-only.
    for (const int status : {0, 1, 2, 4, 9}) {
        ScopedLogCapture capture;
        IcsCalendarStore reader(seoulSource(), {folder.root(), std::nullopt});
        // The event comes from a store without a forced status, so the second store is asked for
        // an event that exists, and only its status can cause the empty answer.
        const CalendarEvent planning = occurrence(reader, QStringLiteral("work/team/planning"));
        IcsCalendarStore store(seoulSource(), {folder.root(), status});
        EXPECT_FALSE(awaitOnMainThread(store.detail(planning))) << status;
        EXPECT_EQ(capture.messages().size(), 1) << status;  // the skipped file; no detail line
    }
}

TEST_F(IcsStore, ResultsComeBackOnTheMainThreadFromOneStoreThread) {
    IcsCalendarStore store(seoulSource(), {folder.root(), std::nullopt});
    QThread* const main = QThread::currentThread();
    // A continuation attached with Launch::Sync runs where the operation finished, unless the
    // operation had finished before it was attached (then it runs here): try again until both
    // of a pair were attached in time, which is almost always the first try.
    std::set<QThread*> storeThreads;
    // The loop ends at the first attempt in which both continuations ran off the main thread, so
    // the set never holds more than one thread.
    for (int attempt = 0; attempt < 50 && storeThreads.empty(); ++attempt) {
        QObject receiver;
        // Setting the receiver's name emits objectNameChanged, which ends the wait below. Qt sends
        // it only when the name differs, which a new receiver for each attempt makes sure of.
        QSignalSpy spy(&receiver, &QObject::objectNameChanged);
        QThread* firstRanOn = nullptr;
        QThread* secondRanOn = nullptr;
        std::vector<QThread*> delivered;
        // The first continuation notes its thread and passes the result on. The second has a
        // context object, so Qt runs it in that object's thread, here the main one.
        store.calendars()
            .then(QtFuture::Launch::Sync,
                  [&](platform::StoreResult<std::vector<CalendarInfo>> r) {
                      firstRanOn = QThread::currentThread();
                      return r;
                  })
            .then(&receiver, [&](const platform::StoreResult<std::vector<CalendarInfo>>& r) {
                delivered.push_back(QThread::currentThread());
                EXPECT_TRUE(r.ok());
            });
        // Only this later operation sets the name, so the check of delivered relies on the store
        // finishing calendars before events.
        store.events(utc("2025-03-01T00:00:00Z"), utc("2025-03-02T00:00:00Z"))
            .then(QtFuture::Launch::Sync,
                  [&](platform::StoreResult<SharedEvents> r) {
                      secondRanOn = QThread::currentThread();
                      return r;
                  })
            .then(&receiver, [&](const platform::StoreResult<SharedEvents>&) {
                delivered.push_back(QThread::currentThread());
                receiver.setObjectName(QStringLiteral("done"));
            });
        // The wait also runs the event loop, without which the continuations bound to the receiver
        // would not be delivered.
        ASSERT_TRUE(spy.wait(10000));
        EXPECT_EQ(delivered, (std::vector<QThread*>{main, main}));
        if (firstRanOn != main && secondRanOn != main) {
            EXPECT_EQ(firstRanOn, secondRanOn);
            storeThreads.insert(firstRanOn);
        }
    }
    // An empty set means that no attempt attached both continuations in time.
    ASSERT_EQ(storeThreads.size(), 1u);
    EXPECT_NE(*storeThreads.begin(), main);
}

TEST(IcsStoreAccess, RequestAccessMakesTheRoot) {
    CalendarFolderFixture folder;
    ScopedLogCapture capture;
    IcsCalendarStore store(seoulSource(), {folder.root(), std::nullopt});
    // The standard folder was not written, so there is no root yet: access is undetermined, and
    // the calendars read as an empty list.
    EXPECT_EQ(store.initialAuthorization(), CalendarAuthorization::notDetermined);
    EXPECT_TRUE(awaitOnMainThread(store.calendars()).value().empty());
    EXPECT_EQ(awaitOnMainThread(store.requestAccess()), CalendarAuthorization::fullAccess);
    EXPECT_EQ(store.currentAuthorization(), CalendarAuthorization::fullAccess);
    // The initial status is the one found when the store was made, and it stays as it was while
    // the current one follows the request.
    EXPECT_EQ(store.initialAuthorization(), CalendarAuthorization::notDetermined);
    EXPECT_TRUE(capture.messages().isEmpty());

    awaitOnMainThread(store.resetAfterAuthorizationChange());
    EXPECT_EQ(messages(capture),
              std::vector<std::string>{"event store reset after authorization change"});
}

TEST(IcsStoreAccess, AFailedRequestIsLoggedAndAnswersTheStatusReadAfter) {
    // The fixture leaves the root unmade until something is written, which the next step needs:
    // symlink fails on a path that exists.
    CalendarFolderFixture folder;
    // A link to nowhere where the root should be: it cannot be made a folder.
    ASSERT_EQ(symlink("/nonexistent/velmoran", QFile::encodeName(folder.root()).constData()), 0);
    ScopedLogCapture capture;
    IcsCalendarStore store(seoulSource(), {folder.root(), std::nullopt});
    EXPECT_EQ(awaitOnMainThread(store.requestAccess()), CalendarAuthorization::notDetermined);
    const auto records = capture.records();
    ASSERT_EQ(records.size(), 1u);
    // 20 is ENOTDIR on Linux: something stands at the path, and it is not a folder.
    EXPECT_EQ(records[0].message.toStdString(), "requestFullAccessToEvents failed: POSIX 20");
    EXPECT_EQ(records[0].level, platform::LogLevel::error);
    EXPECT_EQ(records[0].category, QStringLiteral("calendar"));
}

TEST(IcsStoreAccess, ATestHookForcesTheRawStatus) {
    CalendarFolderFixture folder;
    folder.writeStandard();
    struct Case {
        int raw;
        CalendarAuthorization expected;
    };
    const Case cases[] = {{1, CalendarAuthorization::restricted},
                          {4, CalendarAuthorization::writeOnly},
                          {5, CalendarAuthorization::denied}};
    for (const Case& c : cases) {
        // The standard folder is in place, so these answers can come only from the forced value,
        // and asking for access does not change them.
        IcsCalendarStore store(seoulSource(), {folder.root(), c.raw});
        EXPECT_EQ(store.initialAuthorization(), c.expected) << c.raw;
        EXPECT_EQ(store.currentAuthorization(), c.expected) << c.raw;
        EXPECT_EQ(awaitOnMainThread(store.requestAccess()), c.expected) << c.raw;
    }
}

// Counts calls of a change handler the way the application state takes them: each call starts
// work on the main thread.
struct ChangeCounter {
    QObject object;
    // Changed only by the inner call, which runs in the object's thread, so it needs no lock.
    int calls = 0;
    std::function<void()> handler() {
        return [this] {
            // The handler may be called on the watch's thread; given an object, invokeMethod runs
            // the inner lambda in that object's thread. Each count makes a new name, so
            // objectNameChanged fires for every call and wakes a waiting spy.
            QMetaObject::invokeMethod(&object,
                                      [this] { object.setObjectName(QString::number(++calls)); });
        };
    }
};

// The store's watch runs on its own thread and tells a burst after a short quiet: a writer
// whose two steps come further apart than that (two programs started one after the other on a
// busy machine) is told of twice, never more, and only to the handler set last.
TEST_F(IcsStore, AChangeWrittenByAnotherProcessIsReportedToTheLastHandler) {
    IcsCalendarStore store(seoulSource(), {folder.root(), std::nullopt});
    ChangeCounter first;
    ChangeCounter second;
    QSignalSpy firstSpy(&first.object, &QObject::objectNameChanged);
    QSignalSpy secondSpy(&second.object, &QObject::objectNameChanged);
    store.observeChanges(first.handler());
    store.observeChanges(second.handler());      // replaces the first
    (void)awaitOnMainThread(store.calendars());  // the watch is in place once this has run

    // The script copies under a temporary name and then renames, so new.ics appears whole. After
    // -c and the script, sh becomes $0 and the fixture's path $1.
    QProcess writer;
    writer.setWorkingDirectory(folder.path(QStringLiteral("personal/home")));
    // One event on 21 March 2025 at 00:00 UTC.
    writer.start(
        QStringLiteral("/bin/sh"),
        {QStringLiteral("-c"), QStringLiteral("cp \"$1\" .new.tmp && mv .new.tmp new.ics"),
         QStringLiteral("sh"), testsupport::icsFixturePath(QStringLiteral("single-instant"))});
    // This blocks without running the event loop, so a report made in the meantime is still queued
    // when the spy begins to wait.
    ASSERT_TRUE(writer.waitForFinished(10000));
    ASSERT_TRUE(secondSpy.wait(5000));
    // Until the reports stop (bounded, so that a report that feeds itself fails).
    for (int more = 0;
         more < 5 && secondSpy.wait(3 * platform::FolderWatcher::coalesceMilliseconds); ++more) {
    }
    // The loop above ends at the first wait of three quiet periods that brings no report, so by
    // now the count is final unless the reports never settled.
    EXPECT_GE(second.calls, 1);
    EXPECT_LE(second.calls, 2) << "told more often than the writer wrote";
    EXPECT_EQ(first.calls, 0);
    // The id is the calendar's path and the file name without .ics. The same store reads the
    // month, so it must have taken up the file written by the other process.
    EXPECT_EQ(occurrence(store, QStringLiteral("personal/home/new")).start,
              utc("2025-03-21T00:00:00Z"));
}

}  // namespace
}  // namespace velmoran
