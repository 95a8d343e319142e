// The recurrence rules' enumeration, run when the detail card counts or aligns a series
// (target: each case under 16 ms, one frame): a 30-year daily rule counted to its cap of 5,000,
// day 31 every 12 months from April, which never falls and so walks all 20,000 periods, and the
// search for an aligned start 9 years ahead.
#include <benchmark/benchmark.h>

#include <QTimeZone>

#include "calendar/RecurrenceOccurrences.h"

namespace velmoran {
namespace {

Calendar seoul() {
    return Calendar{QTimeZone("Asia/Seoul"), 2, 1, QLocale(QStringLiteral("ko_KR"))};
}

QDateTime at(const Calendar& calendar, int y, int m, int d, int h) {
    return QDateTime(QDate(y, m, d), QTime(h, 0), calendar.timeZone);
}

void BM_AlignStartDailyThirtyYears(benchmark::State& state) {
    const Calendar calendar = seoul();
    InputRecurrence rule;
    rule.endDate = at(calendar, 2056, 1, 1, 0);
    const QDateTime start = at(calendar, 2026, 1, 1, 9);
    std::size_t listed = 0;
    for (auto _ : state) {
        listed = alignStart(rule, start, calendar, at(calendar, 2056, 1, 2, 0), true, 5000).size();
        benchmark::DoNotOptimize(listed);
    }
    state.counters["listed"] = static_cast<double>(listed);
}
BENCHMARK(BM_AlignStartDailyThirtyYears)->Unit(benchmark::kMillisecond);

void BM_AlignStartDay31EveryTwelveMonths(benchmark::State& state) {
    const Calendar calendar = seoul();
    InputRecurrence rule;
    rule.frequency = InputRecurrence::Frequency::monthly;
    rule.interval = 12;
    rule.monthDays = {31};
    const QDateTime start = at(calendar, 2026, 4, 10, 9);
    // Far enough that all 20,000 periods are walked.
    const QDateTime horizon(QDate(30000, 1, 1), QTime(0, 0), QTimeZone::utc());
    for (auto _ : state) {
        benchmark::DoNotOptimize(alignStart(rule, start, calendar, horizon, false, 1));
    }
}
BENCHMARK(BM_AlignStartDay31EveryTwelveMonths)->Unit(benchmark::kMillisecond);

// The detail card's alignment: the first occurrence within 9 years of the start, here of a
// monthly rule on the fifth Monday with an interval of 7, whose candidates seldom exist.
void BM_AlignStartNineYears(benchmark::State& state) {
    const Calendar calendar = seoul();
    InputRecurrence rule;
    rule.frequency = InputRecurrence::Frequency::monthly;
    rule.interval = 7;
    rule.nthWeekday = InputRecurrence::NthWeekday{2, 5};
    const QDateTime start = at(calendar, 2026, 3, 4, 9);
    const QDateTime horizon = start.addYears(9);
    for (auto _ : state) {
        benchmark::DoNotOptimize(alignStart(rule, start, calendar, horizon, false, 1));
    }
}
BENCHMARK(BM_AlignStartNineYears)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velmoran
