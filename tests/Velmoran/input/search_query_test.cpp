// The search records: wall-time order and reading, and equality over every field.
#include <gtest/gtest.h>

#include <QSet>
#include <QTimeZone>

#include "TestInstants.h"
#include "input/SearchAnswer.h"
#include "input/SearchQuery.h"

namespace velmoran {
namespace {

using testsupport::utc;

// A zone with summer time, so the tests below can read instants on both sides of a clock change.
// The other calendar fields keep their defaults.
Calendar berlin() {
    Calendar calendar;
    calendar.timeZone = QTimeZone("Europe/Berlin");
    return calendar;
}

TEST(WallTime, OrdersByYearMonthDayHourMinute) {
    const WallTime lastMinute{2025, 12, 31, 23, 59};
    const WallTime newYear{2026, 1, 1, 0, 0};
    EXPECT_LT(lastMinute, newYear);
    EXPECT_GT(newYear, lastMinute);
    // These two differ in the last field alone. The pair above needs the year to outrank the later
    // fields, since 12 > 1 and 31 > 1 point the other way.
    EXPECT_LT((WallTime{2026, 1, 1, 0, 1}), (WallTime{2026, 1, 1, 0, 2}));
    const WallTime same = newYear;
    EXPECT_FALSE(same < newYear);
    EXPECT_FALSE(same > newYear);
    EXPECT_LE(same, newYear);
    EXPECT_GE(same, newYear);
}

TEST(WallTime, HashesOverItsFields) {
    // The first two are equal and collapse into one entry. The third differs by one minute and
    // stays, which leaves 2.
    QSet<WallTime> set{WallTime{2026, 1, 1, 0, 0}, WallTime{2026, 1, 1, 0, 0},
                       WallTime{2026, 1, 1, 0, 1}};
    EXPECT_EQ(set.size(), 2);
}

TEST(WallTime, ReadsAnInstantInTheCalendarsZone) {
    // 01:30 UTC on 29 March 2026 is 03:30 CEST, after the gap; on 25 October 00:30 UTC is
    // 02:30 CEST, the first of the two 02:30s.
    EXPECT_EQ(WallTime::make(utc("2026-03-29T01:30:00Z"), berlin()),
              (WallTime{2026, 3, 29, 3, 30}));
    EXPECT_EQ(WallTime::make(utc("2026-10-25T00:30:00Z"), berlin()),
              (WallTime{2026, 10, 25, 2, 30}));
    // One hour after the instant above the clock has gone back to CET, so it reads 02:30 again. A
    // wall time carries no offset: two instants can give equal values, and the way back is not
    // unique.
    EXPECT_EQ(WallTime::make(utc("2026-10-25T01:30:00Z"), berlin()),
              (WallTime{2026, 10, 25, 2, 30}));
    // An invalid instant gives the fixed fields 1970-01-01 00:00. That is not the epoch read in
    // Berlin, which would be 01:00.
    EXPECT_EQ(WallTime::make(QDateTime(), berlin()), (WallTime{1970, 1, 1, 0, 0}));
    // Years count as the core counts them: Qt's 1 BC is year 0.
    Calendar utcCalendar;
    utcCalendar.timeZone = QTimeZone::utc();
    EXPECT_EQ(
        WallTime::make(QDateTime(QDate(-1, 5, 6), QTime(7, 8), QTimeZone::utc()), utcCalendar),
        (WallTime{0, 5, 6, 7, 8}));
}

TEST(WallTime, DayStartIsTheStartOfItsDayWhateverTheClock) {
    Calendar seoul;
    seoul.timeZone = QTimeZone("Asia/Seoul");
    // The 17:45 plays no part: midnight of 8 March at UTC+9 is 15:00 UTC on 7 March.
    EXPECT_EQ((WallTime{2026, 3, 8, 17, 45}).dayStart(seoul), utc("2026-03-07T15:00:00Z"));
    EXPECT_EQ((WallTime{2026, 3, 8, 0, 0}).dayStart(berlin()), utc("2026-03-07T23:00:00Z"));
    // São Paulo skipped midnight on 4 November 2018: the day began at 01:00.
    Calendar saoPaulo;
    saoPaulo.timeZone = QTimeZone("America/Sao_Paulo");
    // 01:00 at the summer offset of UTC-2 is 03:00 UTC.
    EXPECT_EQ((WallTime{2018, 11, 4, 12, 0}).dayStart(saoPaulo), utc("2018-11-04T03:00:00Z"));
    // A day the calendar cannot form.
    EXPECT_EQ((WallTime{2026, 2, 30, 0, 0}).dayStart(seoul), utc("1970-01-01T00:00:00Z"));
}

// The end is exclusive, so December runs from 1 December 00:00 to 1 January 00:00. The true case
// crosses a year end, where comparing month numbers alone (12 and 1) would miss that the months
// adjoin.
TEST(SearchQuery, IsWholeMonthOnlyFromTheFirstToTheFirstOfTheNextMonth) {
    struct Case {
        WallTime start;
        WallTime end;
        bool wholeMonth;
    };
    const Case cases[] = {
        {{2025, 12, 1, 0, 0}, {2026, 1, 1, 0, 0}, true},
        {{2025, 12, 1, 0, 0}, {2026, 2, 1, 0, 0}, false},   // two months
        {{2025, 12, 1, 0, 30}, {2026, 1, 1, 0, 0}, false},  // not at midnight
        {{2025, 12, 2, 0, 0}, {2026, 1, 2, 0, 0}, false},   // not day 1
        {{2026, 3, 1, 0, 0}, {2026, 3, 1, 0, 0}, false},    // empty
    };
    for (const Case& c : cases) {
        SearchQuery query;
        query.rangeStart = c.start;
        query.rangeEnd = c.end;
        EXPECT_EQ(query.isWholeMonth(), c.wholeMonth)
            << c.start.year << "-" << c.start.month << "-" << c.start.day << " " << c.start.hour;
    }
}

TEST(SearchQuery, EveryFieldCounts) {
    SearchQuery base;
    // The copy is reset from base before each new field is set, so an inequality can come from
    // that one field alone.
    SearchQuery other = base;
    other.sort = SearchQuery::Sort::descending;
    EXPECT_NE(base, other);
    other = base;
    other.freeMinMinutes = 30;
    EXPECT_NE(base, other);
    other = base;
    other.calendar = SearchQuery::CalendarRef{QStringLiteral("c"), QStringLiteral("회사"),
                                              QStringLiteral("s"), false};
    // Both sides have a calendar here and differ in the flag inside it, so equality has to look
    // into the optional's value and not just at whether it is set.
    SearchQuery writable = other;
    writable.calendar->writable = true;
    EXPECT_NE(other, writable);
    other = base;
    other.freeWindow = SearchQuery::MinuteWindow{540, 1440};
    EXPECT_NE(base, other);
    EXPECT_EQ(base, SearchQuery{});
}

TEST(SearchAnswer, BodiesCompareByCaseAndPayload) {
    CalendarEvent event;
    event.id = QStringLiteral("e1");
    const SearchAnswer::Hit hit{event, utc("2026-03-04T23:00:00Z")};
    // Both bodies hold the same hit, so the inequality below can come only from which case is
    // held.
    const SearchAnswer events{SearchQuery{}, SearchAnswer::Events{{hit}}};
    const SearchAnswer count{SearchQuery{}, SearchAnswer::Count{{hit}}};
    EXPECT_NE(events, count);
    EXPECT_EQ(events, (SearchAnswer{SearchQuery{}, SearchAnswer::Events{{hit}}}));

    const SearchAnswer::FreeDay day{utc("2026-03-04T23:00:00Z"),
                                    WallTime{2026, 3, 5, 0, 0},
                                    SearchQuery::MinuteWindow{540, 1080},
                                    {},
                                    {},
                                    {},
                                    0};
    // The day lists are equal and only the flag beside them differs.
    EXPECT_NE((SearchAnswer{SearchQuery{}, SearchAnswer::FreeTime{{day}, false}}),
              (SearchAnswer{SearchQuery{}, SearchAnswer::FreeTime{{day}, true}}));
    // A count of hidden overlaps takes part in equality even when the lists it belongs with are
    // the same.
    SearchAnswer::FreeDay hidden = day;
    hidden.hiddenOverlap = 1;
    EXPECT_NE(day, hidden);
}

}  // namespace
}  // namespace velmoran
