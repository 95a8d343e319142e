// The calendar records and the operations that travel with them.
#include <gtest/gtest.h>

#include <QTimeZone>
#include <algorithm>
#include <string>
#include <vector>

#include "TestInstants.h"
#include "ZoneCalendars.h"
#include "calendar/CalendarEvent.h"
#include "calendar/EventDetail.h"
#include "calendar/MoveEventRequest.h"
#include "calendar/WriteResult.h"

namespace velmoran {
namespace {

using testsupport::utc;

// Seoul is nine hours ahead of UTC with no daylight saving in these years, so its midnight falls
// at 15:00Z throughout the tables below.
Calendar seoulCalendar() { return testsupport::seoulPlain(); }

TEST(DaysBetween, CountsCalendarDaysInTheCalendarsZone) {
    struct Case {
        const char* from;
        const char* to;
        int expected;
    };
    // 2025-03-04T14:59Z is 23:59 in Seoul; 15:01Z is 00:01 the next day.
    const Case cases[] = {
        {"2025-03-04T00:00:00Z", "2025-03-04T14:00:00Z", 0},
        {"2025-03-04T14:59:00Z", "2025-03-04T15:01:00Z", 1},
        {"2025-03-04T15:01:00Z", "2025-03-04T14:59:00Z", -1},
        {"2025-02-27T00:00:00Z", "2025-03-01T00:00:00Z", 2},
        {"2024-12-31T15:00:00Z", "2025-12-31T15:00:00Z", 365},
    };
    // What counts is the midnights crossed, not the hours passed. From 00:00Z to 14:00Z is 09:00
    // to 23:00 on one Seoul day, so 0, while two minutes around 15:00Z give 1, or -1 when
    // reversed. From 27 February to 1 March is 2, as 2025 has no 29 February.
    for (const Case& c : cases) {
        EXPECT_EQ(daysBetween(utc(c.from), utc(c.to), seoulCalendar()), c.expected)
            << c.from << " → " << c.to;
    }
    // An invalid instant yields 0, so a caller cannot tell a missing date from the same day by
    // this result alone.
    EXPECT_EQ(daysBetween(QDateTime(), utc("2025-03-04T00:00:00Z"), seoulCalendar()), 0);
}

// Each step starts from equal records and changes one field, so the inequality can only come from
// that field. That is why b is set back to a before its second change.
TEST(CalendarRecords, EveryFieldCountsInEquality) {
    CalendarEvent a;
    a.id = QStringLiteral("x");
    a.start = utc("2025-03-04T00:00:00Z");
    CalendarEvent b = a;
    EXPECT_EQ(a, b);
    b.myAttendance = CalendarEvent::Attendance::declined;
    EXPECT_NE(a, b);
    b = a;
    b.occurrenceDate = a.start;  // absent versus present
    EXPECT_NE(a, b);

    MoveEventRequest m;
    MoveEventRequest n = m;
    n.via = QStringLiteral("week drag");
    EXPECT_NE(m, n);

    CalendarInfo c;
    CalendarInfo d = c;
    // A single component of the nested colour is enough to make two calendars differ.
    d.color.g = 0.25;
    EXPECT_NE(c, d);
}

// The parsers match case exactly and return an empty optional for a text they do not know, instead
// of falling back to a default. A caller has to handle that empty result.
TEST(CalendarRecords, CaseTextsRoundTripExactly) {
    EXPECT_EQ(moveSpanFromText(u"thisEvent"), MoveSpan::thisEvent);
    EXPECT_EQ(moveSpanFromText(u"futureEvents"), MoveSpan::futureEvents);
    EXPECT_FALSE(moveSpanFromText(u"ThisEvent"));
    EXPECT_FALSE(moveSpanFromText(u""));
    EXPECT_EQ(toText(MoveSpan::futureEvents), QLatin1String("futureEvents"));

    for (const auto value : {CalendarAuthorization::notDetermined, CalendarAuthorization::denied,
                             CalendarAuthorization::writeOnly, CalendarAuthorization::restricted,
                             CalendarAuthorization::fullAccess}) {
        // Goes through the text and back, so a value whose two directions disagree in spelling
        // fails here.
        EXPECT_EQ(authorizationFromText(QString(toText(value))), value);
    }
    EXPECT_EQ(toText(CalendarAuthorization::writeOnly), QLatin1String("writeOnly"));
    EXPECT_FALSE(authorizationFromText(u"fullaccess"));
    EXPECT_EQ(toText(CalendarEvent::Attendance::inProcess), QLatin1String("inProcess"));
    EXPECT_EQ(attendanceFromText(u"notInvited"), CalendarEvent::Attendance::notInvited);
    EXPECT_EQ(availabilityFromText(u"notSupported"), CalendarEvent::Availability::notSupported);
    EXPECT_FALSE(availabilityFromText(u"Busy"));
    EXPECT_EQ(attendeeStatusFromText(u"tentative"), EventDetail::Attendee::Status::tentative);
    EXPECT_FALSE(attendeeStatusFromText(u"needsAction"));
}

TEST(WriteResult, LogDescriptionAndEquality) {
    struct Case {
        WriteResult result;
        const char* text;
    };
    // A plain kind converts to a WriteResult by itself and logs just its name. A failure logs its
    // domain and code as "failed(domain:code)", with the sign of a negative code kept.
    const Case cases[] = {
        {WriteResult::Kind::saved, "saved"},
        {WriteResult::Kind::notFound, "notFound"},
        {WriteResult::Kind::changedElsewhere, "changedElsewhere"},
        {WriteResult::Kind::readOnly, "readOnly"},
        {WriteResult::Kind::noWritableCalendar, "noWritableCalendar"},
        {WriteResult::Kind::unauthorized, "unauthorized"},
        {WriteResult::failed(QStringLiteral("VelmoranMove"), 2), "failed(VelmoranMove:2)"},
        {WriteResult::failed(QStringLiteral("POSIX"), -28), "failed(POSIX:-28)"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.result.logDescription().toStdString(), c.text);

    EXPECT_EQ(WriteResult(WriteResult::Kind::saved), WriteResult(WriteResult::Kind::saved));
    // The three comparisons of failures vary the code alone, then the domain alone, then nothing,
    // which shows that both parts count.
    EXPECT_NE(WriteResult::failed(QStringLiteral("D"), 1),
              WriteResult::failed(QStringLiteral("D"), 2));
    EXPECT_NE(WriteResult::failed(QStringLiteral("D"), 1),
              WriteResult::failed(QStringLiteral("E"), 1));
    EXPECT_EQ(WriteResult::failed(QStringLiteral("D"), 1),
              WriteResult::failed(QStringLiteral("D"), 1));
    EXPECT_NE(WriteResult(WriteResult::Kind::readOnly), WriteResult(WriteResult::Kind::notFound));
}

TEST(MoveEventRequest, SearchIntervalSpansTheOccurrenceAndTheExpectedTimes) {
    MoveEventRequest m;
    m.occurrenceDate = utc("2025-03-04T00:00:00Z");
    m.expectedStart = m.occurrenceDate;
    m.expectedEnd = utc("2025-03-04T01:30:00Z");
    // The range has a day of margin on each side: 4 March less one day is 3 March, and 4 March
    // plus the length of 1 h 30 min plus one day is 5 March 01:30.
    EXPECT_EQ(m.searchInterval().first, utc("2025-03-03T00:00:00Z"));
    EXPECT_EQ(m.searchInterval().second, utc("2025-03-05T01:30:00Z"));

    // A negative expected length adds nothing; the later of the two instants ends it.
    m.expectedStart = utc("2025-03-06T00:00:00Z");
    m.expectedEnd = utc("2025-03-05T00:00:00Z");
    EXPECT_EQ(m.searchInterval().first, utc("2025-03-03T00:00:00Z"));
    // The expected start of 6 March is later than the occurrence of 4 March, so the end is 6 March
    // plus no length plus one day, 7 March. The beginning still follows the earlier instant, 4
    // March less a day.
    EXPECT_EQ(m.searchInterval().second, utc("2025-03-07T00:00:00Z"));
}

// The kind is compared first (code 1), then the length (code 2). The first row breaks both rules,
// one hour against five days, and must report 1. Timed lengths allow a small difference: 3600 s
// against 3600.5 s passes, while 3601 s or 3599 s fails. All-day lengths are counted in Seoul
// days: 4 to 6 March is 2, 10 March to 12 March 00:30 is still 2, and 10 to 13 March is 3, so it
// fails.
TEST(MoveEventRequest, ShapeCheckKeepsKindAndLength) {
    struct Case {
        const char* name;
        bool requestAllDay;
        bool storedAllDay;
        const char* expectedStart;
        const char* expectedEnd;
        const char* newStart;
        const char* newEnd;
        // Empty means that the move is accepted.
        std::optional<qint64> failureCode;
    };
    const Case cases[] = {
        {"timed becomes all-day: code 1 before any length", true, false, "2025-03-04T00:00:00Z",
         "2025-03-04T01:00:00Z", "2025-03-04T00:00:00Z", "2025-03-09T00:00:00Z", 1},
        {"timed, same length", false, false, "2025-03-04T00:00:00Z", "2025-03-04T01:00:00Z",
         "2025-03-05T03:00:00Z", "2025-03-05T04:00:00Z", std::nullopt},
        {"timed, half a second longer", false, false, "2025-03-04T00:00:00Z",
         "2025-03-04T01:00:00Z", "2025-03-05T03:00:00Z", "2025-03-05T04:00:00.500Z", std::nullopt},
        {"timed, a second longer", false, false, "2025-03-04T00:00:00Z", "2025-03-04T01:00:00Z",
         "2025-03-05T03:00:00Z", "2025-03-05T04:00:01Z", 2},
        {"timed, a second shorter", false, false, "2025-03-04T00:00:00Z", "2025-03-04T01:00:00Z",
         "2025-03-05T03:00:00Z", "2025-03-05T03:59:59Z", 2},
        // Seoul midnights at 15:00Z; the end of an all-day event may sit at any time of day.
        {"all-day, same number of days", true, true, "2025-03-03T15:00:00Z", "2025-03-05T15:00:00Z",
         "2025-03-09T15:00:00Z", "2025-03-11T15:30:00Z", std::nullopt},
        {"all-day, one day more", true, true, "2025-03-03T15:00:00Z", "2025-03-05T15:00:00Z",
         "2025-03-09T15:00:00Z", "2025-03-12T15:00:00Z", 2},
    };
    for (const Case& c : cases) {
        MoveEventRequest m;
        m.isAllDay = c.requestAllDay;
        m.expectedStart = utc(c.expectedStart);
        m.expectedEnd = utc(c.expectedEnd);
        m.newStart = utc(c.newStart);
        m.newEnd = utc(c.newEnd);
        // The stored kind is handed in separately from the request's own isAllDay, and it is their
        // disagreement that gives code 1. An empty result means the shape is kept.
        const std::optional<WriteResult> result = m.shapeCheck(c.storedAllDay, seoulCalendar());
        if (c.failureCode) {
            EXPECT_EQ(result, WriteResult::failed(QStringLiteral("VelmoranMove"), *c.failureCode))
                << c.name;
        } else {
            EXPECT_FALSE(result) << c.name;
        }
    }
}

TEST(CalendarOrder, BySourceTitleThenTitleThenID) {
    const auto info = [](const char* id, const char* source, const char* title) {
        CalendarInfo c;
        c.id = QString::fromLatin1(id);
        c.sourceTitle = QString::fromUtf8(source);
        c.title = QString::fromUtf8(title);
        return c;
    };
    // The list starts with c ahead of b, equal in source and title. A stable sort would leave them
    // so, and only the comparison by id can put b first.
    std::vector<CalendarInfo> calendars = {
        info("c", "Work", "b"),       info("b", "Work", "b"),      info("e", "work", "a"),
        info("f", "Account 10", "x"), info("g", "Account 2", "x"), info("h", "", "z"),
        info("i", "Work", "Cal 10"),  info("j", "Work", "cal 9"),
    };
    // The locale is fixed because the collation depends on it. Traced: h has no source; Account 2
    // comes before Account 10, so g then f; "work" equals "Work", so the rest sort by title: a
    // (e), b (b, c), cal 9 (j), Cal 10 (i).
    std::stable_sort(calendars.begin(), calendars.end(), CalendarOrder(QLocale(QLocale::English)));
    std::vector<std::string> ids;
    for (const CalendarInfo& c : calendars) ids.push_back(c.id.toStdString());
    // No source first; digits by value; letter case does not count; ties by id.
    EXPECT_EQ(ids, (std::vector<std::string>{"h", "g", "f", "e", "b", "c", "j", "i"}));
    // An entry must not come before its equal: std::stable_sort needs a strict weak ordering, and
    // its result is undefined without one.
    EXPECT_FALSE(calendarOrder(info("a", "S", "T"), info("a", "S", "T")));
}

TEST(EventDetail, EqualityCountsOrderAndCase) {
    using Alarm = EventDetail::Alarm;
    using Recurrence = EventDetail::Recurrence;
    EXPECT_EQ(Alarm::relative(-900), Alarm::relative(-900));
    EXPECT_NE(Alarm::relative(-900), Alarm::absolute(utc("2025-03-04T00:00:00Z")));
    // The kind of alarm counts by itself: an offset of zero is not the same as an absolute alarm
    // with an invalid date.
    EXPECT_NE(Alarm::relative(0), Alarm::absolute(QDateTime()));

    EXPECT_EQ(Recurrence::makeUnrepresentable(QStringLiteral("f=0")),
              Recurrence::makeUnrepresentable(QStringLiteral("f=0")));
    // A rule that cannot be represented stays distinct from a default Recurrence even when its
    // text is empty, so the two cases cannot be confused.
    EXPECT_NE(Recurrence::makeUnrepresentable(QString()), Recurrence());
    InputRecurrence daily;
    EXPECT_EQ(Recurrence::makeRule(daily), Recurrence::makeRule(daily));
    InputRecurrence other = daily;
    other.weekStart = 1;
    EXPECT_NE(Recurrence::makeRule(daily), Recurrence::makeRule(other));

    EventDetail a;
    a.attendees = {{QStringLiteral("Kim"), EventDetail::Attendee::Status::accepted, false, false},
                   {QStringLiteral("Lee"), EventDetail::Attendee::Status::pending, false, true}};
    EventDetail b = a;
    // The same two attendees in reverse order make a different detail, so code that rebuilds the
    // list must keep its order to compare equal.
    std::reverse(b.attendees.begin(), b.attendees.end());
    EXPECT_NE(a, b);
    b = a;
    b.seriesStart = utc("2025-03-04T00:00:00Z");
    EXPECT_NE(a, b);
    // Clearing the optional brings equality back, which shows that the series start was the only
    // difference.
    b.seriesStart.reset();
    EXPECT_EQ(a, b);
}

}  // namespace
}  // namespace velmoran
