// All-day events of the week as bands in at most three rows, with per-day counts of the bands
// that do not fit.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "WeekFixtures.h"
#include "layout/WeekAllDayLayout.h"

namespace velmoran {
namespace {

using testsupport::calendarIn;
using testsupport::eventBetween;
using testsupport::weekHolding;

// The Seoul week of Monday 3 March 2025 is days 0 to 6; an all-day event from day `first`
// for `days` days (days before and after the week are below 0 and above 6).
CalendarEvent allDay(const char* id, int first, int days) {
    const Calendar seoul = calendarIn("Asia/Seoul");
    const QDate monday(2025, 3, 3);
    return eventBetween(QString::fromLatin1(id), seoul.startOfDay(monday.addDays(first)),
                        seoul.startOfDay(monday.addDays(first + days)), true);
}

// "id first–last row" with "<" and ">" for the continuations.
std::vector<std::string> bandsOf(const WeekAllDayLayout& layout) {
    std::vector<std::string> out;
    for (const WeekAllDayBand& b : layout.bands) {
        const QString text =
            QStringLiteral("%1%2 %3–%4 r%5%6")
                .arg(b.continuesBefore ? QStringLiteral("<") : QString(), b.event.id,
                     QString::number(b.firstIndex), QString::number(b.lastIndex),
                     QString::number(b.row), b.continuesAfter ? QStringLiteral(">") : QString());
        out.push_back(text.toStdString());
    }
    return out;
}

struct BandCase {
    const char* name;
    std::vector<CalendarEvent> events;
    std::vector<std::string> bands;
    int rows;
    bool overflows;
    std::array<int, 7> hidden;
};

class WeekBands : public ::testing::TestWithParam<BandCase> {};

TEST_P(WeekBands, PackedIntoRows) {
    const BandCase& c = GetParam();
    const Calendar seoul = calendarIn("Asia/Seoul");
    const WeekAllDayLayout layout =
        WeekAllDayLayout::make(c.events, weekHolding(seoul, QDate(2025, 3, 3)), seoul);
    EXPECT_EQ(bandsOf(layout), c.bands);
    EXPECT_EQ(layout.rows, c.rows);
    EXPECT_EQ(layout.overflows, c.overflows);
    EXPECT_EQ(layout.hiddenCounts, c.hidden);
}

constexpr std::array<int, 7> none{};

INSTANTIATE_TEST_SUITE_P(
    Table, WeekBands,
    ::testing::Values(
        BandCase{"empty", {}, {}, 0, false, none},
        BandCase{"thursday", {allDay("a", 3, 1)}, {"a 3–3 r0"}, 1, false, none},
        BandCase{"fromLastWeekToTuesday", {allDay("a", -2, 4)}, {"<a 0–1 r0"}, 1, false, none},
        BandCase{"toTheWeeksEnd", {allDay("a", 4, 3)}, {"a 4–6 r0"}, 1, false, none},
        BandCase{"pastTheWeeksEnd", {allDay("a", 4, 4)}, {"a 4–6 r0>"}, 1, false, none},
        BandCase{"sameDay",
                 {allDay("a", 2, 1), allDay("b", 2, 1)},
                 {"a 2–2 r0", "b 2–2 r1"},
                 2,
                 false,
                 none},
        // Consecutive days share a row.
        BandCase{"mondayTuesday",
                 {allDay("tue", 1, 1), allDay("mon", 0, 1)},
                 {"mon 0–0 r0", "tue 1–1 r0"},
                 1,
                 false,
                 none},
        // Of two starting the same day the longer goes up.
        BandCase{"longerFirst",
                 {allDay("short", 2, 1), allDay("long", 2, 3)},
                 {"long 2–4 r0", "short 2–2 r1"},
                 2,
                 false,
                 none},
        BandCase{"three",
                 {allDay("a", 2, 1), allDay("b", 2, 1), allDay("c", 2, 1)},
                 {"a 2–2 r0", "b 2–2 r1", "c 2–2 r2"},
                 3,
                 false,
                 none},
        // Four need four rows: rows 0 and 1 are drawn, the third row shows the count of 2.
        BandCase{"four",
                 {allDay("a", 2, 1), allDay("b", 2, 1), allDay("c", 2, 1), allDay("d", 2, 1)},
                 {"a 2–2 r0", "b 2–2 r1"},
                 3,
                 true,
                 {0, 0, 2, 0, 0, 0, 0}},
        // A hidden band over three days counts on each of them; so does the fourth row's.
        BandCase{"hiddenSpan",
                 {allDay("w", 2, 1), allDay("x", 1, 3), allDay("y", 1, 3), allDay("z", 1, 3)},
                 {"x 1–3 r0", "y 1–3 r1"},
                 3,
                 true,
                 {0, 1, 2, 1, 0, 0, 0}},
        BandCase{"outside", {allDay("before", -3, 3), allDay("after", 7, 2)}, {}, 0, false, none}),
    [](const auto& row) { return row.param.name; });

TEST(WeekBands, TimedEventsStayOffTheBand) {
    const Calendar seoul = calendarIn("Asia/Seoul");
    CalendarEvent timed = allDay("t", 0, 3);
    timed.isAllDay = false;
    const WeekAllDayLayout layout =
        WeekAllDayLayout::make({timed}, weekHolding(seoul, QDate(2025, 3, 3)), seoul);
    EXPECT_EQ(layout, WeekAllDayLayout{});
}

TEST(WeekBands, BandHoldsTheWholeEvent) {
    const Calendar seoul = calendarIn("Asia/Seoul");
    const CalendarEvent event = allDay("a", 5, 1);
    const WeekAllDayLayout layout =
        WeekAllDayLayout::make({event}, weekHolding(seoul, QDate(2025, 3, 3)), seoul);
    ASSERT_EQ(layout.bands.size(), 1u);
    EXPECT_EQ(layout.bands[0].event, event);
}

}  // namespace
}  // namespace velmoran
