// How the store turns the folders' records into the app's.
#include <gtest/gtest.h>

#include <QTimeZone>
#include <memory>
#include <string>

#include "TestInstants.h"
#include "ZoneCalendars.h"
#include "calendar/IcsRecordReader.h"

namespace velmoran::IcsRecordReader {
namespace {

using platform::StoreAvailability;
using platform::StoreEvent;
using platform::StoreEventFields;
using platform::StoreFrequency;
using platform::StoreParticipant;
using platform::StoreParticipantStatus;
using platform::StoreRecurrenceRule;
using platform::StoreRuleDay;

using testsupport::utc;

// Days are counted in this calendar, not in UTC. The start used below, 2025-03-04T00:00:00Z, is
// 09:00 on 4 March here, and an instant at 15:00:00Z already belongs to the next day.
Calendar seoul() { return testsupport::seoulPlain(); }

// Sets only these two fields and leaves the rest at their defaults, so a case spells out just the
// fields it is about.
StoreRecurrenceRule rule(StoreFrequency frequency, int interval = 1) {
    StoreRecurrenceRule r;
    r.frequency = frequency;
    r.interval = interval;
    return r;
}

// A rule either becomes an InputRecurrence with the same meaning or gives nullopt. Refusing
// matters more than coming close: a rule read with a part dropped would show the event on wrong
// days.
TEST(ReadRecurrence, WhatTheAppCanHold) {
    using F = InputRecurrence::Frequency;
    struct Case {
        const char* name;
        StoreRecurrenceRule rule;
        std::optional<InputRecurrence> expected;
    };
    const auto rec = [](F frequency, int interval = 1) {
        InputRecurrence r;
        r.frequency = frequency;
        r.interval = interval;
        r.weekStart = 2;  // the default week start of a rule
        return r;
    };
    // The rule is taken by value, so change edits a copy and the table can build a modified rule
    // inside one expression.
    const auto with = [](StoreRecurrenceRule r, auto change) {
        change(r);
        return r;
    };
    const auto expect = [](InputRecurrence r, auto change) {
        change(r);
        return std::optional<InputRecurrence>(r);
    };
    const std::optional<InputRecurrence> none;
    const Case cases[] = {
        {"daily", rule(StoreFrequency::daily), rec(F::daily)},
        {"daily on weekdays",
         with(rule(StoreFrequency::daily),
              [](auto& r) {
                  // A day is a pair of week number and weekday. Week number 0 means none is given,
                  // and weekdays count from Sunday as 1, so {0, 2} is a plain Monday.
                  r.daysOfWeek = {{0, 2}};
              }),
         none},
        {"interval 99", rule(StoreFrequency::daily, 99), rec(F::daily, 99)},
        {"interval 100", rule(StoreFrequency::daily, 100), none},
        {"interval 0", rule(StoreFrequency::daily, 0), none},
        {"weeks of the year",
         with(rule(StoreFrequency::yearly), [](auto& r) { r.weeksOfYear = {20}; }), none},
        {"days of the year",
         with(rule(StoreFrequency::yearly), [](auto& r) { r.daysOfYear = {100}; }), none},
        {"hourly", rule(StoreFrequency::hourly), none},
        {"daily at two hours",
         with(rule(StoreFrequency::daily),
              [](auto& r) {
                  r.hours = {9, 17};
              }),
         none},
        {"weekly, days sorted and unique",
         with(rule(StoreFrequency::weekly),
              [](auto& r) {
                  // Friday, Monday, Friday comes out as 2, 6. Sorting and dropping the repeat
                  // makes rules that differ only in how the days are listed compare equal.
                  r.daysOfWeek = {{0, 6}, {0, 2}, {0, 6}};
              }),
         expect(rec(F::weekly),
                [](auto& r) {
                    r.weekdays = {2, 6};
                })},
        {"weekly with a week number",
         with(rule(StoreFrequency::weekly),
              [](auto& r) {
                  r.daysOfWeek = {{1, 2}};
              }),
         none},
        {"every two weeks, two days, week from Sunday",
         with(rule(StoreFrequency::weekly, 2),
              [](auto& r) {
                  // When weeks are skipped and there are several days, the first day of the week
                  // can decide which days fall in the same week. This rule is refused with a week
                  // from Sunday, while the single-day case after it is read and carries the 1 over
                  // into weekStart.
                  r.daysOfWeek = {{0, 2}, {0, 4}};
                  r.firstDayOfWeek = 1;
              }),
         none},
        {"every two weeks, one day, week from Sunday",
         with(rule(StoreFrequency::weekly, 2),
              [](auto& r) {
                  r.daysOfWeek = {{0, 2}};
                  r.firstDayOfWeek = 1;
              }),
         expect(rec(F::weekly, 2),
                [](auto& r) {
                    r.weekdays = {2};
                    r.weekStart = 1;
                })},
        {"every two weeks, two days, week from the default",
         with(rule(StoreFrequency::weekly, 2),
              [](auto& r) {
                  // With firstDayOfWeek left unset, the result keeps the default weekStart of 2,
                  // and two days are then no obstacle.
                  r.daysOfWeek = {{0, 2}, {0, 4}};
              }),
         expect(rec(F::weekly, 2),
                [](auto& r) {
                    r.weekdays = {2, 4};
                })},
        {"second Tuesday",
         with(rule(StoreFrequency::monthly),
              [](auto& r) {
                  // The order turns round on the way: the store puts the week number first, {2,
                  // 3}, and NthWeekday puts the weekday first, {3, 2}.
                  r.daysOfWeek = {{2, 3}};
              }),
         expect(rec(F::monthly),
                [](auto& r) {
                    r.nthWeekday = InputRecurrence::NthWeekday{3, 2};
                })},
        {"last Friday by week number",
         with(rule(StoreFrequency::monthly),
              [](auto& r) {
                  // A week number of -1 counts from the end of the month, and the sign is carried
                  // over unchanged.
                  r.daysOfWeek = {{-1, 6}};
              }),
         expect(rec(F::monthly),
                [](auto& r) {
                    r.nthWeekday = InputRecurrence::NthWeekday{6, -1};
                })},
        {"last Friday by position",
         with(rule(StoreFrequency::monthly),
              [](auto& r) {
                  // The second way to say last Friday: a day without a week number, plus the
                  // position -1. Both spellings must end in the same NthWeekday{6, -1}.
                  r.daysOfWeek = {{0, 6}};
                  r.setPositions = {-1};
              }),
         expect(rec(F::monthly),
                [](auto& r) {
                    r.nthWeekday = InputRecurrence::NthWeekday{6, -1};
                })},
        {"fifth Friday",
         with(rule(StoreFrequency::monthly),
              [](auto& r) {
                  // Not every month has a fifth Friday, so it is not the same as the last one and
                  // must not be read as -1.
                  r.daysOfWeek = {{5, 6}};
              }),
         none},
        {"two weekdays a month",
         with(rule(StoreFrequency::monthly),
              [](auto& r) {
                  // First and third Monday. nthWeekday holds one pair only, so a second pair has
                  // nowhere to go and the whole rule is refused.
                  r.daysOfWeek = {{1, 2}, {3, 2}};
              }),
         none},
        {"day 31", with(rule(StoreFrequency::monthly), [](auto& r) { r.daysOfMonth = {31}; }),
         expect(rec(F::monthly), [](auto& r) { r.monthDays = {31}; })},
        {"the last day", with(rule(StoreFrequency::monthly), [](auto& r) { r.daysOfMonth = {-1}; }),
         none},
        {"two month days",
         with(rule(StoreFrequency::monthly),
              [](auto& r) {
                  // Refused although monthDays is a list: 31 alone is read, 1 and 15 together are
                  // not.
                  r.daysOfMonth = {1, 15};
              }),
         none},
        {"monthly in March",
         with(rule(StoreFrequency::monthly), [](auto& r) { r.monthsOfYear = {3}; }), none},
        // The start, 2025-03-04 09:00 in Seoul, decides the yearly month and day.
        {"yearly on the start's day",
         with(rule(StoreFrequency::yearly),
              [](auto& r) {
                  // Month 3 and day 4 only repeat the start's own date in Seoul, so they are
                  // dropped and a plain yearly rule is left. Month 4 in the next case contradicts
                  // the start and cannot be dropped.
                  r.monthsOfYear = {3};
                  r.daysOfMonth = {4};
              }),
         rec(F::yearly)},
        {"yearly in another month",
         with(rule(StoreFrequency::yearly), [](auto& r) { r.monthsOfYear = {4}; }), none},
        {"ends on a date",
         with(rule(StoreFrequency::daily),
              [](auto& r) {
                  // This is 23:59:59 on 30 June in Seoul. The expected end, 2025-06-29T15:00:00Z,
                  // is 00:00 on that same day, so the end is reduced to the start of its local
                  // day. The count of 5 set beside it is missing from the result: an end date
                  // wins.
                  r.endDate = utc("2025-06-30T14:59:59Z");
                  r.occurrenceCount = 5;
              }),
         expect(rec(F::daily), [](auto& r) { r.endDate = utc("2025-06-29T15:00:00Z"); })},
        {"ends by count", with(rule(StoreFrequency::daily), [](auto& r) { r.occurrenceCount = 7; }),
         expect(rec(F::daily), [](auto& r) { r.count = 7; })},
    };
    for (const Case& c : cases) {
        // The start is passed in because the yearly cases depend on its local month and day. A
        // failed case does not stop the loop, and its name is printed.
        EXPECT_EQ(readRecurrence(c.rule, utc("2025-03-04T00:00:00Z"), seoul()), c.expected)
            << c.name;
    }
}

// The text has fixed keys in a fixed order, and an empty list still keeps its key, so equal rules
// give equal text. recurrenceOfEvent stores this text for rules the app cannot hold, so a change
// of format changes those values too.
TEST(ReadRecurrenceRule, CanonicalText) {
    StoreRecurrenceRule weekly = rule(StoreFrequency::weekly, 2);
    // Days are written as week number, slash, weekday, hence 0/2,0/4.
    weekly.daysOfWeek = {{0, 2}, {0, 4}};
    weekly.occurrenceCount = 10;
    EXPECT_EQ(readRecurrenceRule(weekly).toStdString(),
              "f=1|i=2|fd=0|d=0/2,0/4|md=|m=|w=|yd=|sp=|count=10");

    StoreRecurrenceRule full = rule(StoreFrequency::yearly);
    full.firstDayOfWeek = 1;
    full.daysOfWeek = {{-1, 6}};
    // The text keeps the order given, 1,-1, unlike the weekdays in readRecurrence, which are
    // sorted.
    full.daysOfMonth = {1, -1};
    full.monthsOfYear = {3, 9};
    full.weeksOfYear = {20};
    full.daysOfYear = {-100};
    full.setPositions = {1};
    // -9500 ms is -9.5 seconds and is written as -9: the fraction is cut towards zero. Rounding
    // down would give -10.
    full.endDate = QDateTime::fromMSecsSinceEpoch(-9500, Qt::UTC);
    full.occurrenceCount = 3;  // an end date wins
    EXPECT_EQ(readRecurrenceRule(full).toStdString(),
              "f=3|i=1|fd=1|d=-1/6|md=1,-1|m=3,9|w=20|yd=-100|sp=1|until=-9");

    StoreRecurrenceRule timed = rule(StoreFrequency::daily);
    // Hours add a last part, t=, which the two texts above do not have. The lone dash before it
    // stands in the place of count= or until= and means the rule has no end.
    timed.hours = {9, 17};
    EXPECT_EQ(readRecurrenceRule(timed).toStdString(),
              "f=0|i=1|fd=0|d=|md=|m=|w=|yd=|sp=|-|t=9,17//");
}

// No rules give the default Recurrence, one readable rule gives kind rule, and anything else is
// kept as its canonical text, with several rules joined by a semicolon.
TEST(RecurrenceOfEvent, OneRuleTwoRulesOrNone) {
    EXPECT_EQ(recurrenceOfEvent({}, utc("2025-03-04T00:00:00Z"), seoul()),
              EventDetail::Recurrence());
    const StoreRecurrenceRule daily = rule(StoreFrequency::daily);
    StoreRecurrenceRule lastDay = rule(StoreFrequency::monthly);
    lastDay.daysOfMonth = {-1};
    // The count must survive in the text as count=4, although readRecurrence gives nothing for a
    // rule on day -1.
    lastDay.occurrenceCount = 4;

    const EventDetail::Recurrence one =
        recurrenceOfEvent({daily}, utc("2025-03-04T00:00:00Z"), seoul());
    // An ASSERT, since the next line reads through rule(), which is only meaningful for this kind.
    ASSERT_EQ(one.kind(), EventDetail::Recurrence::Kind::rule);
    EXPECT_EQ(one.rule()->frequency, InputRecurrence::Frequency::daily);

    EXPECT_EQ(recurrenceOfEvent({lastDay}, utc("2025-03-04T00:00:00Z"), seoul()),
              EventDetail::Recurrence::makeUnrepresentable(
                  QStringLiteral("f=2|i=1|fd=0|d=|md=-1|m=|w=|yd=|sp=|count=4")));
    // Two rules never make a rule, even when each would alone.
    EXPECT_EQ(recurrenceOfEvent({daily, daily}, utc("2025-03-04T00:00:00Z"), seoul()),
              EventDetail::Recurrence::makeUnrepresentable(QStringLiteral(
                  "f=0|i=1|fd=0|d=|md=|m=|w=|yd=|sp=|-;f=0|i=1|fd=0|d=|md=|m=|w=|yd=|sp=|-")));
    // One counted rule among several is enough; daily alone has no count.
    EXPECT_TRUE(rulesEndByCount({daily, lastDay}));
    EXPECT_FALSE(rulesEndByCount({daily}));
    EXPECT_FALSE(rulesEndByCount({}));
}

TEST(ReadAttendees, OrganizerFirstOnceAndStatuses) {
    StoreEventFields fields;
    EXPECT_TRUE(readAttendees(fields).empty());
    fields.organizer = StoreParticipant{QString(), QStringLiteral("mailto:boss@example.com"),
                                        StoreParticipantStatus::pending, false};
    EXPECT_TRUE(readAttendees(fields).empty());  // an organizer alone lists nobody

    // The addresses differ only in case, so this is the organizer again and one entry is left. Its
    // name comes from the organizer's address, not from "Boss", while its status is the attendee's
    // accepted, not the organizer's pending.
    fields.attendees = {{QStringLiteral("Boss"), QStringLiteral("MAILTO:Boss@Example.com"),
                         StoreParticipantStatus::accepted, false}};
    std::vector<EventDetail::Attendee> read = readAttendees(fields);
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0],
              (EventDetail::Attendee{QStringLiteral("boss@example.com"),
                                     EventDetail::Attendee::Status::accepted, true, false}));

    struct Case {
        StoreParticipantStatus status;
        EventDetail::Attendee::Status expected;
    };
    using S = EventDetail::Attendee::Status;
    using P = StoreParticipantStatus;
    // The app's attendee has fewer statuses than the store, so unknown, delegated, completed and
    // inProcess all show as pending.
    const Case statuses[] = {{P::unknown, S::pending},     {P::pending, S::pending},
                             {P::accepted, S::accepted},   {P::declined, S::declined},
                             {P::tentative, S::tentative}, {P::delegated, S::pending},
                             {P::completed, S::pending},   {P::inProcess, S::pending}};
    for (const Case& c : statuses) {
        fields.attendees = {{QString(), QStringLiteral("mailto:x@example.com"), c.status, true}};
        read = readAttendees(fields);
        // The organizer takes index 0 and x index 1. Without this check a short list would make
        // the reads of read[1] below run past its end.
        ASSERT_EQ(read.size(), 2u);
        EXPECT_EQ(read[1].status, c.expected) << platform::rawValue(c.status);
        EXPECT_TRUE(read[1].isMe);
        EXPECT_FALSE(read[1].isOrganizer);
    }
    // Only the exact lower-case "mailto:" is taken off a name.
    const auto named = [](const char* name, const char* address) {
        // A name that is not empty wins; the address is used only in its place.
        return participantName({QString::fromUtf8(name), QString::fromUtf8(address),
                                StoreParticipantStatus::unknown, false})
            .toStdString();
    };
    EXPECT_EQ(named("", "mailto:a@b"), "a@b");
    EXPECT_EQ(named("", "MAILTO:a@b"), "MAILTO:a@b");
    EXPECT_EQ(named("Ann", "mailto:a@b"), "Ann");
}

TEST(MakeCalendarEvent, IdentityAndAttendance) {
    StoreEvent e;
    e.itemID = QStringLiteral("work/team/x");
    e.calendarID = QStringLiteral("work/team");
    e.start = QDateTime::fromMSecsSinceEpoch(10000, Qt::UTC);
    e.end = e.start;
    e.occurrenceDate = e.start;
    auto fields = std::make_shared<StoreEventFields>();
    // The event shares this object with the test, so later edits through fields show up in the
    // next makeCalendarEvent without being assigned again.
    e.fields = fields;

    CalendarEvent plain = makeCalendarEvent(e);
    EXPECT_EQ(plain.id, e.itemID);
    EXPECT_FALSE(plain.isRecurring);
    EXPECT_TRUE(plain.isOrganizer);  // no organizer
    EXPECT_EQ(plain.myAttendance, CalendarEvent::Attendance::notInvited);
    EXPECT_EQ(plain.availability, CalendarEvent::Availability::busy);
    EXPECT_EQ(plain.occurrenceDate, e.start);

    e.repeats = true;
    // Occurrences of a repeating event share one itemID, so the occurrence's time in whole seconds
    // is added: 10000 ms gives -10.
    EXPECT_EQ(makeCalendarEvent(e).id.toStdString(), "work/team/x-10");
    // The first dash in the expected id is the separator and the second is the sign. -9500 ms is
    // cut to -9, as in the until= text.
    e.occurrenceDate = QDateTime::fromMSecsSinceEpoch(-9500, Qt::UTC);
    EXPECT_EQ(makeCalendarEvent(e).id.toStdString(), "work/team/x--9");
    e.repeats = false;
    e.isDetached = true;  // a changed occurrence is recurring without rules of its own
    EXPECT_TRUE(makeCalendarEvent(e).isRecurring);

    fields->organizer = StoreParticipant{QString(), QStringLiteral("mailto:boss@x"),
                                         StoreParticipantStatus::pending, false};
    // Kim has accepted but is not marked as the user, so myAttendance stays notInvited even though
    // the event has attendees.
    fields->attendees = {
        {QString(), QStringLiteral("mailto:kim@x"), StoreParticipantStatus::accepted, false}};
    fields->availability = StoreAvailability::notSupported;
    CalendarEvent invited = makeCalendarEvent(e);
    EXPECT_FALSE(invited.isOrganizer);
    EXPECT_TRUE(invited.hasAttendees);
    EXPECT_EQ(invited.myAttendance, CalendarEvent::Attendance::notInvited);
    EXPECT_EQ(invited.availability, CalendarEvent::Availability::notSupported);
    fields->attendees.push_back(
        {QString(), QStringLiteral("mailto:me@x"), StoreParticipantStatus::inProcess, true});
    // Two attendees are marked as the user, and the first one decides: inProcess, not declined.
    // Unlike in readAttendees, inProcess is kept here and not turned into pending.
    fields->attendees.push_back(
        {QString(), QStringLiteral("mailto:me2@x"), StoreParticipantStatus::declined, true});
    EXPECT_EQ(makeCalendarEvent(e).myAttendance, CalendarEvent::Attendance::inProcess);
    // Even an unknown status on the first entry counts; the search does not go on to the declined
    // one after it.
    fields->attendees[1].status = StoreParticipantStatus::unknown;
    EXPECT_EQ(makeCalendarEvent(e).myAttendance, CalendarEvent::Attendance::unknown);
}

TEST(Authorization, RawStatusTable) {
    struct Case {
        int raw;
        CalendarAuthorization expected;
    };
    // 5 and -1 lie outside the known range of 0 to 4 and read as denied, so an unexpected status
    // does not grant access.
    const Case cases[] = {
        {0, CalendarAuthorization::notDetermined}, {1, CalendarAuthorization::restricted},
        {2, CalendarAuthorization::denied},        {3, CalendarAuthorization::fullAccess},
        {4, CalendarAuthorization::writeOnly},     {5, CalendarAuthorization::denied},
        {-1, CalendarAuthorization::denied}};
    for (const Case& c : cases) EXPECT_EQ(authorization(c.raw), c.expected) << c.raw;
}

TEST(WriteErrors, MapToResults) {
    const QString store = QString(platform::storeErrorDomain);
    struct Case {
        QString domain;
        qint64 code;
        WriteResult expected;
    };
    // The domain counts as well as the code: 11 is notFound in the store's domain but a plain
    // failure under POSIX. Failures without a kind of their own, such as store code 3, keep domain
    // and code for the caller.
    const Case cases[] = {
        {store, 0, WriteResult::Kind::readOnly},
        {store, 1, WriteResult::Kind::noWritableCalendar},
        {store, 6, WriteResult::Kind::readOnly},
        {store, 11, WriteResult::Kind::notFound},
        {store, 16, WriteResult::Kind::readOnly},
        {store, 22, WriteResult::Kind::readOnly},
        {store, 29, WriteResult::Kind::unauthorized},
        {store, platform::StoreErrorCode::changedSinceRead, WriteResult::Kind::changedElsewhere},
        {store, 3, WriteResult::failed(store, 3)},
        {QStringLiteral("POSIX"), 11, WriteResult::failed(QStringLiteral("POSIX"), 11)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(writeResult({c.domain, c.code}), c.expected) << c.domain.toStdString() << c.code;
    }
}

TEST(MakeCalendarInfo, ColourReadOnlyAndDefault) {
    platform::StoreCalendar c;
    c.id = QStringLiteral("a/b");
    c.allowsModifications = true;
    // Without a colour the default one is used, and without a default id no calendar is marked as
    // the default.
    CalendarInfo info = makeCalendarInfo(c, std::nullopt);
    EXPECT_EQ(info.color, defaultCalendarColor);
    EXPECT_FALSE(info.isDefault);
    EXPECT_FALSE(info.isReadOnly);
    // Channels are divided by 255: 255 gives 1.0 and 51 gives 0.2, which is exact enough in double
    // for the plain comparison below.
    c.color = platform::StoreColor{255, 0, 51};
    c.allowsModifications = false;
    // The default is found by comparing ids, so the same calendar now becomes the default.
    // isReadOnly is the opposite of allowsModifications.
    info = makeCalendarInfo(c, QStringLiteral("a/b"));
    EXPECT_EQ(info.color, (CalendarColors::RGB{1.0, 0.0, 0.2}));
    EXPECT_TRUE(info.isDefault);
    EXPECT_TRUE(info.isReadOnly);
}

}  // namespace
}  // namespace velmoran::IcsRecordReader
