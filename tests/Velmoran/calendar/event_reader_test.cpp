/*
 * Drives EventReader against a fake store whose resets and reads stay pending until the test
 * answers them, so each test chooses the exact order of events. A load checks the authorization,
 * resets the store when full access is new, then reads calendars and events and combines them into
 * one result. A load that was cancelled or overtaken by a newer one answers nullopt. Answers go to
 * the oldest pending request, and the event loop has to run before a load can act on an answer.
 */
#include <gtest/gtest.h>

#include "AwaitOnMainThread.h"
#include "FakeCalendarStore.h"
#include "TestEvents.h"
#include "TestInstants.h"
#include "calendar/EventReader.h"

namespace velmoran {
namespace {

using testsupport::awaitOnMainThread;
using testsupport::FakeCalendarStore;
using testsupport::sampleEvent;
using testsupport::utc;
using Result = EventReader::Result;

// The interval for the loads below; the first test checks that both ends reach the store
// unchanged.
const DateInterval march{utc("2026-03-01T00:00:00Z"), utc("2026-04-01T00:00:00Z")};

// Uses the id as the title too, so two calendars built from the same text compare equal and one
// word identifies a calendar in an expectation.
CalendarInfo calendarNamed(const char* id) {
    return testsupport::makeCalendar(
        {.id = QString::fromLatin1(id), .title = QString::fromLatin1(id)});
}

// Two errors that differ in domain and code, so the resulting text shows which failed read decided
// the outcome.
const platform::StoreError readError{QStringLiteral("POSIX"), 13};
const platform::StoreError otherError{QStringLiteral("VelmoranCalendarStore"), 1004};

// Lets every queued continuation run.
void settle() {
    // Two passes, so that a continuation queued while the first one runs gets its turn as well.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

TEST(EventReaderTest, LoadsCalendarsAndEventsOfTheInterval) {
    // Made without an argument, the fake reports full access and needs no reset, so the load can
    // go straight to its reads.
    FakeCalendarStore store;
    EventReader reader(store);
    auto load = reader.load(march);
    store.answerCalendars(std::vector{calendarNamed("work")});
    store.answerEvents(std::vector{sampleEvent("work", "review")});
    const std::optional<Result> result = awaitOnMainThread(load);
    ASSERT_TRUE(result);
    EXPECT_EQ(*result, Result(EventReader::Loaded{{calendarNamed("work")},
                                                  {sampleEvent("work", "review")}}));
    EXPECT_EQ(store.lastEventsStart(), march.start);
    EXPECT_EQ(store.lastEventsEnd(), march.end);
    // The first load moves the generation to 1.
    EXPECT_EQ(reader.generation(), 1);
    EXPECT_EQ(reader.lastAuthorization(), CalendarAuthorization::fullAccess);
}

TEST(EventReaderTest, EachLoadAsksForOneFullCheckBeforeItsReads) {
    FakeCalendarStore store;
    EventReader reader(store);
    for (int loads = 1; loads <= 2; ++loads) {
        auto load = reader.load(march);
        // Both counts are checked before the event loop runs, so the full check and the calendar
        // read have to be requested inside the load() call itself.
        EXPECT_EQ(store.fullCheckCalls(), loads);
        EXPECT_EQ(store.calendarCalls(), loads);
        store.answerCalendars(std::vector{calendarNamed("work")});
        store.answerEvents(std::vector<CalendarEvent>{});
        EXPECT_TRUE(awaitOnMainThread(load));
    }
    // A load for a change notice reads what the notices named, and asks for no full check.
    auto told = reader.load(march, {}, EventReader::Scope::toldChanges);
    // Still 2 from the loop above, while the calendar reads go up to 3: the scope drops the check,
    // not the reading.
    EXPECT_EQ(store.fullCheckCalls(), 2);
    EXPECT_EQ(store.calendarCalls(), 3);
    store.answerCalendars(std::vector{calendarNamed("work")});
    store.answerEvents(std::vector<CalendarEvent>{});
    EXPECT_TRUE(awaitOnMainThread(told));
}

TEST(EventReaderTest, AnOvertakenLoadAnswersNothingEvenWhenItsFetchesFinishFirst) {
    FakeCalendarStore store;
    EventReader reader(store);
    auto first = reader.load(march);
    // Starting this load makes the first one stale at once, before either of its reads has an
    // answer.
    auto second = reader.load(march);
    // The first load's reads are the oldest pending ones, so they finish first.
    store.answerCalendars(std::vector{calendarNamed("old")});
    store.answerEvents(std::vector<CalendarEvent>{});
    // Both of its reads succeeded, so nullopt can come from nothing but the newer load.
    EXPECT_EQ(awaitOnMainThread(first), std::nullopt);
    store.answerCalendars(std::vector{calendarNamed("new")});
    store.answerEvents(std::vector<CalendarEvent>{});
    const auto result = awaitOnMainThread(second);
    ASSERT_TRUE(result);
    EXPECT_EQ(std::get<EventReader::Loaded>(*result).calendars, std::vector{calendarNamed("new")});
}

TEST(EventReaderTest, ALoadStartedWhileTheFetchesRunMakesTheOlderAnswerNothing) {
    FakeCalendarStore store;
    EventReader reader(store);
    auto first = reader.load(march);
    store.answerCalendars(std::vector{calendarNamed("old")});
    // Delivers the calendars to the first load, so that it is overtaken between its two answers
    // and not before them.
    settle();
    auto second = reader.load(march);
    // The first load's event read is older than the second's, so this answer completes the first
    // load.
    store.answerEvents(std::vector<CalendarEvent>{});
    EXPECT_EQ(awaitOnMainThread(first), std::nullopt);
    store.answerCalendars(std::vector{calendarNamed("new")});
    store.answerEvents(std::vector<CalendarEvent>{});
    EXPECT_TRUE(awaitOnMainThread(second));
}

TEST(EventReaderTest, ACancelledLoadAnswersNothingEvenWhenBothFetchesSucceed) {
    FakeCalendarStore store;
    EventReader reader(store);
    Cancellation cancellation;
    auto load = reader.load(march, cancellation);
    // Cancelled while the reads are pending; the successful answers that follow must not turn the
    // load back into a result.
    cancellation.cancel();
    store.answerCalendars(std::vector{calendarNamed("work")});
    store.answerEvents(std::vector<CalendarEvent>{});
    EXPECT_EQ(awaitOnMainThread(load), std::nullopt);
}

TEST(EventReaderTest, AStoreMadeWithFullAccessIsNotReset) {
    // The authorization at the store's creation counts as the previous value, so full access here
    // is no change and calls for no reset.
    FakeCalendarStore store(CalendarAuthorization::fullAccess);
    EventReader reader(store);
    auto load = reader.load(march);
    store.answerCalendars(std::vector<CalendarInfo>{});
    store.answerEvents(std::vector<CalendarEvent>{});
    EXPECT_TRUE(awaitOnMainThread(load));
    EXPECT_EQ(store.resetCount(), 0);
}

TEST(EventReaderTest, TheFirstLoadThatSeesFullAccessResetsTheStoreOnce) {
    // Created without access and granted it afterwards: the change from notDetermined to
    // fullAccess is what triggers the reset.
    FakeCalendarStore store(CalendarAuthorization::notDetermined);
    store.setCurrentAuthorization(CalendarAuthorization::fullAccess);
    EventReader reader(store);
    auto first = reader.load(march);
    settle();
    EXPECT_EQ(store.resetCount(), 1);
    EXPECT_EQ(store.calendarCalls(), 0) << "the fetches wait for the reset";
    store.answerReset();
    // The load asks for its reads after the reset is answered, so the loop has to run before those
    // reads can be answered.
    settle();
    store.answerCalendars(std::vector<CalendarInfo>{});
    store.answerEvents(std::vector<CalendarEvent>{});
    EXPECT_TRUE(awaitOnMainThread(first));

    // Full access is on record by now, so this load reads without waiting for a reset, and the
    // count stays at 1.
    auto second = reader.load(march);
    store.answerCalendars(std::vector<CalendarInfo>{});
    store.answerEvents(std::vector<CalendarEvent>{});
    EXPECT_TRUE(awaitOnMainThread(second));
    EXPECT_EQ(store.resetCount(), 1);
}

TEST(EventReaderTest, FullAccessAfterWriteOnlyResetsAgain) {
    FakeCalendarStore store(CalendarAuthorization::fullAccess);
    EventReader reader(store);
    store.setCurrentAuthorization(CalendarAuthorization::writeOnly);
    // This load does two jobs: it answers Unauthorized without any read, and it records writeOnly
    // as the previous value, which makes the return to full access a new change.
    EXPECT_EQ(awaitOnMainThread(reader.load(march)),
              Result(EventReader::Unauthorized{CalendarAuthorization::writeOnly}));
    store.setCurrentAuthorization(CalendarAuthorization::fullAccess);
    auto load = reader.load(march);
    settle();
    // One and not two, because the store was created with full access and the first grant needed
    // no reset.
    EXPECT_EQ(store.resetCount(), 1);
    store.answerReset();
    settle();
    store.answerCalendars(std::vector<CalendarInfo>{});
    store.answerEvents(std::vector<CalendarEvent>{});
    EXPECT_TRUE(awaitOnMainThread(load));
}

TEST(EventReaderTest, AStaleLoadStillRecordsTheAuthorizationItRead) {
    FakeCalendarStore store(CalendarAuthorization::denied);
    store.setCurrentAuthorization(CalendarAuthorization::fullAccess);
    EventReader reader(store);
    auto first = reader.load(march);  // waits for the reset
    settle();
    auto second = reader.load(march);  // sees no full access recorded yet: resets as well
    settle();
    // Goes to the first load's reset, the older of the two that are pending.
    store.answerReset();
    EXPECT_EQ(awaitOnMainThread(first), std::nullopt);
    // The second load is still waiting for its reset here, so this value was recorded by the first
    // load although that one answered nothing.
    EXPECT_EQ(reader.lastAuthorization(), CalendarAuthorization::fullAccess);
    store.answerReset();
    settle();
    store.answerCalendars(std::vector<CalendarInfo>{});
    store.answerEvents(std::vector<CalendarEvent>{});
    EXPECT_TRUE(awaitOnMainThread(second));
    // From now on full access is the previous value: no more resets.
    auto third = reader.load(march);
    store.answerCalendars(std::vector<CalendarInfo>{});
    store.answerEvents(std::vector<CalendarEvent>{});
    EXPECT_TRUE(awaitOnMainThread(third));
    // One reset for each of the two overlapping loads and none for the third.
    EXPECT_EQ(store.resetCount(), 2);
}

TEST(EventReaderTest, WithoutFullAccessNeitherFetchStarts) {
    // Every status here falls short of full access, writeOnly included: it doesn't allow reading.
    for (const auto authorization :
         {CalendarAuthorization::notDetermined, CalendarAuthorization::denied,
          CalendarAuthorization::restricted, CalendarAuthorization::writeOnly}) {
        SCOPED_TRACE(toText(authorization).data());
        FakeCalendarStore store(authorization);
        EventReader reader(store);
        // No answer is given to the store, so the load has to finish by itself; one that started a
        // read would be left waiting.
        EXPECT_EQ(awaitOnMainThread(reader.load(march)),
                  Result(EventReader::Unauthorized{authorization}));
        EXPECT_EQ(store.calendarCalls(), 0);
        EXPECT_EQ(store.eventCalls(), 0);
        EXPECT_EQ(reader.lastAuthorization(), authorization);
    }
}

TEST(EventReaderTest, AFailedFetchIsTheDomainAndCode) {
    FakeCalendarStore store;
    EventReader reader(store);
    auto load = reader.load(march);
    // The calendars succeed, so the failure has to come from the events. Its text joins domain and
    // code with a space: POSIX and 13 give "POSIX 13".
    store.answerCalendars(std::vector<CalendarInfo>{});
    store.answerEvents(readError);
    EXPECT_EQ(awaitOnMainThread(load), Result(EventReader::Failed{QStringLiteral("POSIX 13")}));
}

TEST(EventReaderTest, ACalendarsFailureWinsOverAnEventsFailure) {
    FakeCalendarStore store;
    EventReader reader(store);
    auto load = reader.load(march);
    store.answerEvents(readError);  // the events answer first; the calendars still decide
    // A different error from the events' one; the expected text is this one's, so the order in
    // which failures arrive doesn't matter.
    store.answerCalendars(otherError);
    EXPECT_EQ(awaitOnMainThread(load),
              Result(EventReader::Failed{QStringLiteral("VelmoranCalendarStore 1004")}));
}

}  // namespace
}  // namespace velmoran
