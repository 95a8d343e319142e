/*
 * Pins down how a month is cut into weeks of seven days, which events each day lists and in what
 * order, and the heights, opacities and count texts used with the month styles. Small builders
 * turn zone, date and wall time into UTC instants, and tables of cases feed those to the layout
 * and listing calls. Days are passed around as the instant of local midnight, so nearly every
 * expectation goes through the calendar's own startOfDay. The listing tests compare ids or indices
 * in sequence, which checks order as well as membership.
 */
#include <gtest/gtest.h>

#include <QTimeZone>

#include "TestEvents.h"
#include "layout/MonthLayout.h"

namespace velmoran {
namespace {

// Weekdays count from 1 for Sunday to 7 for Saturday, so 1 gives Sunday-first rows and 2
// Monday-first. The C locale keeps results independent of the machine's settings.
Calendar calendarIn(const char* zone, int firstWeekday) {
    return Calendar{QTimeZone(zone), firstWeekday, 1, QLocale::c()};
}

// The day and time are read as wall time in the calendar's zone and only then converted. In
// Asia/Seoul, 09:00 on 11 March becomes 00:00 UTC, while 00:00 falls on the previous UTC date.
QDateTime at(const Calendar& calendar, QDate day, QTime time = QTime(0, 0)) {
    return QDateTime(day, time, calendar.timeZone).toUTC();
}

CalendarEvent event(const char* id, const QString& title, QDateTime start, QDateTime end,
                    bool allDay = false) {
    // Designated initializers must follow the order in which the fields are declared, and fields
    // not named here keep their defaults. Ids go through Latin-1, so they have to stay plain
    // ASCII; titles arrive as QString and may be Korean.
    return testsupport::makeEvent({.id = QString::fromLatin1(id),
                                   .title = title,
                                   .start = start,
                                   .end = end,
                                   .allDay = allDay});
}

// Keeps the order of the input, so comparing the result with a list also checks the sorting.
QStringList ids(const std::vector<CalendarEvent>& events) {
    QStringList out;
    for (const CalendarEvent& e : events) out.append(e.id);
    return out;
}

// ---- the grid ----

TEST(MonthLayoutGrid, WeeksLeadingDaysAndColumnOrderFollowTheFirstWeekday) {
    // The number of weeks is the leading days plus the days of the month, divided by seven and
    // rounded up. March 2026 Monday-first has 6 leading days, and 6 + 31 = 37 needs six rows.
    // February 2024 begins on a Thursday, so Sunday-first gives 4 + 29 = 33 and five rows,
    // starting on 28 January.
    const struct {
        int year, month, firstWeekday;
        std::size_t weeks;
        QDate firstCell;
        std::vector<int> order;
    } cases[] = {
        // February 2026 begins on a Sunday: four full weeks.
        {2026, 2, 1, 4, QDate(2026, 2, 1), {1, 2, 3, 4, 5, 6, 7}},
        {2026, 2, 2, 5, QDate(2026, 1, 26), {2, 3, 4, 5, 6, 7, 1}},
        // March 2026 begins on a Sunday: the last column Monday-first, so six weeks.
        {2026, 3, 2, 6, QDate(2026, 2, 23), {2, 3, 4, 5, 6, 7, 1}},
        {2026, 3, 1, 5, QDate(2026, 3, 1), {1, 2, 3, 4, 5, 6, 7}},
        {2024, 2, 1, 5, QDate(2024, 1, 28), {1, 2, 3, 4, 5, 6, 7}},
    };
    for (const auto& c : cases) {
        // The expectations below don't print the month they belong to, so the trace names the
        // failing case.
        SCOPED_TRACE(QString::asprintf("%d-%02d first weekday %d", c.year, c.month, c.firstWeekday)
                         .toStdString());
        const Calendar calendar = calendarIn("Asia/Seoul", c.firstWeekday);
        const MonthLayout layout = MonthLayout::make(c.year, c.month, calendar);
        EXPECT_EQ(layout.weeks.size(), c.weeks);
        EXPECT_EQ(layout.weekdayOrder, c.order);
        for (const auto& week : layout.weeks) EXPECT_EQ(week.size(), 7u);
        // A cell's date is an instant, the start of that day in the calendar's zone, so it is
        // compared with startOfDay and not with a bare QDate.
        EXPECT_EQ(layout.weeks.front().front().date, calendar.startOfDay(c.firstCell));
        EXPECT_EQ(layout.startDate(), calendar.startOfDay(c.firstCell));
        // The columns carry the weekdays of the order.
        for (std::size_t i = 0; i < 7; ++i) {
            EXPECT_EQ(layout.weeks.front()[i].weekday, c.order[i]);
        }
    }
}

TEST(MonthLayoutGrid, NeighbouringDaysAreOutOfTheMonthAndEndDateFollowsTheLastCell) {
    const Calendar calendar = calendarIn("Asia/Seoul", 2);
    const MonthLayout march = MonthLayout::make(2026, 3, calendar);
    const MonthLayout::Day& first = march.weeks.front().front();
    const MonthLayout::Day& last = march.weeks.back().back();
    EXPECT_EQ(first.day, 23);
    EXPECT_EQ(first.month, 2);
    EXPECT_FALSE(first.isInMonth);
    EXPECT_EQ(last.day, 5);
    EXPECT_EQ(last.month, 4);
    EXPECT_FALSE(last.isInMonth);
    EXPECT_TRUE(march.weeks[0][6].isInMonth);  // Sunday 1 March
    // endDate is exclusive: it is the start of the day after the last cell. Six weeks from 23
    // February are 42 days, which leads to 6 April, one day past the last cell of 5 April.
    EXPECT_EQ(march.endDate, calendar.startOfDay(QDate(2026, 4, 6)));
}

TEST(MonthLayoutGrid, EveryCellStartsItsOwnDayAcrossADaylightSavingChange) {
    const Calendar calendar = calendarIn("America/New_York", 1);
    const MonthLayout march = MonthLayout::make(2026, 3, calendar);  // clocks change 8 March
    for (const auto& week : march.weeks) {
        for (const MonthLayout::Day& day : week) {
            // The instant has to be brought into the calendar's zone before its time and day are
            // read; in another zone midnight would show as some other hour.
            const QDateTime local = day.date.toTimeZone(calendar.timeZone);
            EXPECT_EQ(local.time(), QTime(0, 0)) << local.toString(Qt::ISODate).toStdString();
            EXPECT_EQ(local.date().day(), day.day);
        }
    }
    EXPECT_EQ(march.weeks[1][0].day, 8);
    // Sunday 8 March loses an hour in New York, so the next cell begins 23 hours later. Stepping
    // by a fixed 24 hours would put every later cell at 01:00 and fail the midnight check above.
    EXPECT_EQ(march.weeks[1][0].date.secsTo(march.weeks[1][1].date), 23 * 3600);
}

TEST(MonthLayoutGrid, OffsetAndContainingCrossYears) {
    const Calendar calendar = calendarIn("Asia/Seoul", 1);
    const MonthLayout december = MonthLayout::make(2025, 12, calendar);
    const MonthLayout next = december.offset(1, calendar);
    // Year and month are compared together because the step from December must carry into the
    // year: 2025-12 plus one is 2026-1, not 2025-13.
    EXPECT_EQ(std::pair(next.year, next.month), std::pair(2026, 1));
    const MonthLayout back = next.offset(-1, calendar);
    EXPECT_EQ(back, december);
    // The last minute of 31 March still belongs to March. The instant passed in is UTC, 14:59 that
    // day, so the month has to be worked out in the calendar's zone.
    EXPECT_EQ(MonthLayout::containing(at(calendar, QDate(2026, 3, 31), QTime(23, 59)), calendar),
              MonthLayout::make(2026, 3, calendar));
}

// ---- a day's events ----

TEST(EventsOnDay, AllDayEventsOverlapTheirDaysAndTimedOnesListOnTheirFirstDayOnly) {
    const Calendar calendar = calendarIn("Asia/Seoul", 1);
    const QDate monday(2026, 3, 9);
    // The all-day event runs from Monday to the start of Thursday, which is its exclusive end. The
    // timed one crosses midnight, from 23:00 to 01:00, to show that Tuesday does not list it
    // again.
    const std::vector<CalendarEvent> events{
        event("trip", QStringLiteral("출장"), calendar.startOfDay(monday),
              calendar.startOfDay(monday.addDays(3)), true),
        event("late", QStringLiteral("야근"), at(calendar, monday, QTime(23, 0)),
              at(calendar, monday.addDays(1), QTime(1, 0))),
    };
    const struct {
        int offset;
        QStringList expected;
    } cases[] = {
        {-1, {}}, {0, {"trip", "late"}}, {1, {"trip"}}, {2, {"trip"}},
        {3, {}},  // Thursday: the all-day event ends at its start
    };
    for (const auto& c : cases) {
        const QDateTime day = calendar.startOfDay(monday.addDays(c.offset));
        EXPECT_EQ(ids(eventsOnDay(day, events, calendar)), c.expected) << c.offset;
    }
}

TEST(EventsOnDay, SameStartsSortByTitleWithNumbersByValueThenById) {
    const Calendar calendar = calendarIn("Asia/Seoul", 1);
    const QDate day(2026, 3, 11);
    const QDateTime nine = at(calendar, day, QTime(9, 0));
    // The start decides first: "early" begins a minute before nine and leads although its title
    // would sort last. Then the title decides, with 회의 2 before 회의 10 because 2 is less than 10.
    // "a" and "same2" share start and title, so their ids settle it. The input is deliberately out
    // of order.
    const std::vector<CalendarEvent> events{
        event("b", QStringLiteral("회의 10"), nine, nine.addSecs(3600)),
        event("early", QStringLiteral("zzz"), nine.addSecs(-60), nine),
        event("a", QStringLiteral("회의 2"), nine, nine.addSecs(3600)),
        event("untitled", QString(), nine, nine.addSecs(3600)),
        event("wide", QStringLiteral("ＡＢＣ"), nine, nine.addSecs(3600)),
        event("lower", QStringLiteral("abd"), nine, nine.addSecs(3600)),
        event("same2", QStringLiteral("회의 2"), nine, nine.addSecs(3600)),
    };
    // In Korean order Hangul comes first: the untitled event, as "제목 없음", before 회의. The
    // full-width ＡＢＣ sorts as ABC, before abd.
    EXPECT_EQ(ids(eventsOnDay(calendar.startOfDay(day), events, calendar)),
              (QStringList{"early", "untitled", "a", "same2", "b", "wide", "lower"}));
}

// Listing every shown day in one pass gives each day's own listing: events at a day's bounds,
// all-day events over several days and past the shown ones, an event without a valid end, and
// days given out of order (which are then listed one by one).
TEST(EventsOnDay, ListingManyDaysAtOnceListsEachDayAsItsOwnListingDoes) {
    const Calendar calendar = calendarIn("Asia/Seoul", 1);
    const QDate first(2026, 3, 9);
    const std::vector<CalendarEvent> events{
        event("midnight", QStringLiteral("자정"), at(calendar, first.addDays(1)),
              at(calendar, first.addDays(1), QTime(1, 0))),
        event("lastMinute", QStringLiteral("막차"), at(calendar, first, QTime(23, 59)),
              at(calendar, first.addDays(1), QTime(0, 30))),
        event("trip", QStringLiteral("출장"), calendar.startOfDay(first.addDays(-2)),
              calendar.startOfDay(first.addDays(2)), true),
        event("long", QStringLiteral("휴가"), calendar.startOfDay(first.addDays(2)),
              calendar.startOfDay(first.addDays(9)), true),
        event("before", QStringLiteral("전"), at(calendar, first.addDays(-1), QTime(9, 0)),
              at(calendar, first.addDays(-1), QTime(10, 0))),
        event("after", QStringLiteral("후"), at(calendar, first.addDays(4), QTime(9, 0)),
              at(calendar, first.addDays(4), QTime(10, 0))),
        event("open", QStringLiteral("끝 없음"), at(calendar, first.addDays(2), QTime(9, 0)),
              QDateTime()),
        event("same", QStringLiteral("가"), at(calendar, first, QTime(9, 0)),
              at(calendar, first, QTime(10, 0))),
    };
    // Spans are built from the same vector that is passed with them, and the listings return
    // positions in that vector. Reordering the events after this point would make both spans and
    // indices refer to the wrong events.
    const std::vector<EventSpan> spans = eventSpans(events);
    const EventDayOrder order(calendar);
    std::vector<QDateTime> inOrder;
    for (int d = 0; d < 4; ++d) inOrder.push_back(calendar.startOfDay(first.addDays(d)));
    // Holds days 2, 0, 3, 1, so the sequence steps both backwards and forwards.
    const std::vector<QDateTime> shuffled{inOrder[2], inOrder[0], inOrder[3], inOrder[1]};
    for (const std::vector<QDateTime>& days : {inOrder, shuffled}) {
        const auto listed = eventIndicesByDay(days, events, spans, calendar, order);
        // Has to be an ASSERT: a shorter result would make the indexing below run past its end.
        ASSERT_EQ(listed.size(), days.size());
        for (std::size_t d = 0; d < days.size(); ++d) {
            EXPECT_EQ(listed[d], eventIndicesOnDay(days[d], events, spans, calendar, order))
                << days[d].toString(Qt::ISODate).toStdString();
        }
    }
    // The loop above only shows that the two listings agree, so one day is also fixed by value. On
    // 9 March these are trip, running since the 7th, then same at 09:00, then lastMinute at 23:59.
    // Position 0, midnight, starts exactly when the day ends and belongs to the 10th.
    EXPECT_EQ(eventIndicesByDay(inOrder, events, spans, calendar, order)[0],
              (std::vector<std::uint32_t>{2, 7, 1}));
}

// One day's events at one time sort by title in Korean whatever the calendar's locale, so that
// a list reads the same under C, English and Korean.
TEST(EventDayOrderTest, TitlesSortInKoreanInEveryLocale) {
    std::vector<QStringList> orders;
    for (const QLocale& locale : {QLocale::c(), QLocale(QLocale::English, QLocale::UnitedStates),
                                  QLocale(QLocale::Korean, QLocale::SouthKorea)}) {
        const Calendar calendar{QTimeZone::utc(), 1, 1, locale};
        const QDateTime start = at(calendar, QDate(2026, 3, 3), QTime(9, 0));
        // All five share one start, so only the titles can decide the order. 항목 10 is put before
        // 항목 9 so that the input order can't pass for a sorted one.
        std::vector<CalendarEvent> events{
            event("zoom", QStringLiteral("Zoom 통화"), start, start.addSecs(3600)),
            event("meeting", QStringLiteral("회의"), start, start.addSecs(3600)),
            event("alpha", QStringLiteral("alpha 리뷰"), start, start.addSecs(3600)),
            event("item2", QStringLiteral("항목 10"), start, start.addSecs(3600)),
            event("item1", QStringLiteral("항목 9"), start, start.addSecs(3600))};
        EventDayOrder(calendar).sort(events);
        QStringList titles;
        for (const CalendarEvent& e : events) titles << e.title;
        orders.push_back(titles);
    }
    // The C locale's order is the reference for the other two.
    EXPECT_EQ(orders[1], orders[0]) << orders[1].join(u',').toStdString();
    EXPECT_EQ(orders[2], orders[0]) << orders[2].join(u',').toStdString();
    // By value 9 precedes 10, whereas comparing character by character would put 10 first.
    EXPECT_LT(orders[0].indexOf(QStringLiteral("항목 9")),
              orders[0].indexOf(QStringLiteral("항목 10")));
}

// ---- measures and texts ----

TEST(MonthMeasures, MiniCalendarHeightsAndCompactness) {
    // The grid style has no mini calendar, so its height is 0 even for six weeks. No weeks also
    // gives 0.
    EXPECT_EQ(miniCalendarHeight(MonthStyle::grid, 6, false), 0);
    EXPECT_EQ(miniCalendarHeight(MonthStyle::dotsList, 5, false), 170);
    EXPECT_EQ(miniCalendarHeight(MonthStyle::dotsList, 5, true), 150);
    EXPECT_EQ(miniCalendarHeight(MonthStyle::density, 5, false), 212);
    EXPECT_EQ(miniCalendarHeight(MonthStyle::density, 1, true), 34);
    EXPECT_EQ(miniCalendarHeight(MonthStyle::density, 0, false), 0);
    // grid: compact below 119 points
    EXPECT_TRUE(monthListIsCompact(MonthStyle::grid, 6, 118.9));
    EXPECT_FALSE(monthListIsCompact(MonthStyle::grid, 6, 119));
    // The limit is exclusive, so exactly 289 is not compact. It is the 170 of the five-week dots
    // calendar plus the same 119 that applies to the grid, whose calendar takes up nothing.
    EXPECT_TRUE(monthListIsCompact(MonthStyle::dotsList, 5, 288.9));
    EXPECT_FALSE(monthListIsCompact(MonthStyle::dotsList, 5, 289));
}

TEST(MonthMeasures, DensityOpacityByLevelAndAppearance) {
    const struct {
        int level;
        bool dark, contrast;
        double opacity;
    } cases[] = {
        {0, false, false, 0},    {-1, true, true, 0},     {1, false, false, 0.06},
        {2, false, false, 0.12}, {3, false, false, 0.18}, {7, false, false, 0.18},
        {1, false, true, 0.12},  {3, false, true, 0.24},  {1, true, false, 0.08},
        {2, true, false, 0.13},  {2, true, true, 0.19},   {9, true, true, 0.24},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(densityOpacity(c.level, c.dark, c.contrast), c.opacity)
            << c.level << c.dark << c.contrast;
    }
}

TEST(MonthMeasures, MoreCountTextHasAPlusOnlyWhenRowsAreShown) {
    // The first argument is the count to print and the second the number of rows shown; the count
    // is not reduced by the rows. With no rows there is nothing for it to be "more" than, so the
    // plus goes.
    EXPECT_EQ(moreCountText(3, 2), QStringLiteral("+3개"));
    EXPECT_EQ(moreCountText(12, 1), QStringLiteral("+12개"));
    EXPECT_EQ(moreCountText(4, 0), QStringLiteral("4개"));
}

}  // namespace
}  // namespace velmoran
