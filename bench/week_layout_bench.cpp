// The week view's redraw: the day pieces of every loaded event, seven column layouts, the
// all-day band and the off-screen totals (target: a median under 4 ms, a quarter of a 60 Hz
// frame, at 5,000 loaded events of which 500 fall in the week, and growing linearly with the
// loaded events); and the measured texts of 200 blocks (target: under 4 ms).
#include <benchmark/benchmark.h>

#include <QTimeZone>
#include <array>
#include <ranges>
#include <vector>

#include "calendar/EventTexts.h"
#include "foundation/TimeStyle.h"
#include "layout/WeekAllDayLayout.h"
#include "layout/WeekBlockText.h"
#include "layout/WeekColumnLayout.h"
#include "layout/WeekGeometry.h"
#include "layout/WeekSegment.h"

namespace velmoran {
namespace {

constexpr int eventsInWeek = 500;
constexpr int allDayInWeek = 50;
constexpr int largestCluster = 12;
constexpr int blockTexts = 200;

Calendar seoul() { return Calendar{QTimeZone("Asia/Seoul"), 2, 4, QLocale::c()}; }

CalendarEvent event(int i, const QDateTime& start, const QDateTime& end, bool allDay) {
    CalendarEvent e;
    e.id = QStringLiteral("event-%1").arg(i);
    e.itemID = e.id;
    e.title = QStringLiteral("일정 %1").arg(i);
    e.calendarID = QStringLiteral("cal-%1").arg(i % 5);
    e.start = start;
    e.end = end;
    e.isAllDay = allDay;
    return e;
}

// `loaded` events: 450 timed ones in the week in clusters of 1 to 12 overlapping events, each
// cluster in a two-hour slot of its own; 50 all-day ones touching the week; the rest spread
// over the half year around it.
std::vector<CalendarEvent> loadedEvents(int loaded, const WeekRange& week,
                                        const Calendar& calendar) {
    std::vector<CalendarEvent> events;
    events.reserve(static_cast<std::size_t>(loaded));
    const QDate monday = calendar.date(week.days[0]);
    int timed = 0;
    for (int cluster = 0; timed < eventsInWeek - allDayInWeek; ++cluster) {
        const QDateTime slot =
            week.days[static_cast<std::size_t>(cluster % 7)].addSecs((cluster / 7 % 12) * 7200LL);
        const int size =
            std::min(1 + cluster % largestCluster, eventsInWeek - allDayInWeek - timed);
        for (int j = 0; j < size; ++j, ++timed) {
            const QDateTime start = slot.addSecs(j * 300LL);
            events.push_back(event(timed, start, start.addSecs(3600), false));
        }
    }
    for (int i = 0; i < allDayInWeek; ++i) {
        const QDate first = monday.addDays(i % 9 - 1);
        events.push_back(event(timed + i, calendar.startOfDay(first),
                               calendar.startOfDay(first.addDays(1 + i % 3)), true));
    }
    for (int i = static_cast<int>(events.size()); i < loaded; ++i) {
        // Days 8 to 90 before or after the week.
        const int offset = (8 + i % 83) * (i % 2 == 0 ? 1 : -1);
        const QDateTime start =
            calendar.startOfDay(monday.addDays(offset)).addSecs(i % 20 * 3600LL);
        const bool allDay = i % 10 == 0;
        events.push_back(event(i, start, start.addSecs(allDay ? 86400 : 3600), allDay));
    }
    return events;
}

void BM_WeekRedraw(benchmark::State& state) {
    const Calendar calendar = seoul();
    const WeekRange week =
        WeekRange::containing(calendar.startOfDay(QDate(2025, 6, 2)).addSecs(3600), calendar);
    const std::vector<CalendarEvent> events =
        loadedEvents(static_cast<int>(state.range(0)), week, calendar);
    const WeekColumnLayout::LaneRoom room = WeekGeometry::make(513, 0, true).laneRoom();
    // The timeline scrolled to 08:00–18:00.
    const double top = weekTimelineY(480);
    const double bottom = weekTimelineY(1080);
    std::size_t blocks = 0;
    std::size_t mores = 0;
    for (auto _ : state) {
        WeekSegment::Days days = WeekSegment::split(events, week, calendar);
        std::array<WeekColumnLayout, WeekRange::dayCount> layouts;
        for (std::size_t i = 0; i < layouts.size(); ++i) {
            layouts[i] = WeekColumnLayout::make(std::move(days[i]), room);
        }
        const WeekAllDayLayout allDay = WeekAllDayLayout::make(events, week, calendar);
        const auto totals = WeekSegment::offscreenTotals(
            layouts | std::views::transform(&WeekColumnLayout::segments), top, bottom);
        benchmark::DoNotOptimize(allDay);
        benchmark::DoNotOptimize(totals);
        blocks = 0;
        mores = 0;
        for (const WeekColumnLayout& layout : layouts) {
            blocks += layout.blocks.size();
            mores += layout.more.size();
        }
    }
    state.SetComplexityN(state.range(0));
    state.counters["blocks"] = static_cast<double>(blocks);
    state.counters["mores"] = static_cast<double>(mores);
}
BENCHMARK(BM_WeekRedraw)
    ->Arg(1'000)
    ->Arg(5'000)
    ->Arg(50'000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly()
    ->Complexity(benchmark::oN);

// The time label and the measured widths of 200 blocks, as the week view asks for them on a
// redraw.
void BM_MeasureBlockTexts(benchmark::State& state) {
    const Calendar calendar = seoul();
    const QDateTime monday = calendar.startOfDay(QDate(2025, 6, 2));
    const QStringList titles = {QStringLiteral("스프린트 리뷰"),
                                QStringLiteral("1:1 미팅"),
                                QStringLiteral("👨‍👩‍👧 가족 저녁"),
                                QStringLiteral("Design sync"),
                                QString(),
                                QStringLiteral("치과 예약 (정기 검진)")};
    std::vector<CalendarEvent> blocks;
    for (int i = 0; i < blockTexts; ++i) {
        const QDateTime start = monday.addSecs(i * 1500LL);
        CalendarEvent e = event(i, start, start.addSecs(2700), false);
        e.title = titles[i % titles.size()];
        blocks.push_back(e);
    }
    for (auto _ : state) {
        for (const CalendarEvent& block : blocks) {
            const QString range = timeLabel(block, calendar, true);
            const QTime start = block.start.toTimeZone(calendar.timeZone).time();
            const QString startText = formatClockTime(start.hour(), start.minute(), true);
            benchmark::DoNotOptimize(WeekBlockText::measure(block.title, range, startText));
        }
    }
    state.counters["blocks"] = blockTexts;
}
BENCHMARK(BM_MeasureBlockTexts)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly();

}  // namespace
}  // namespace velmoran
