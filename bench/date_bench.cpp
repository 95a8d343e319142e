// A line's date reading (scan, then the date expression engine) runs on every keystroke's
// parse: it must cost time linear in the line's length, also for lines made of nothing but
// date words.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "date/expression.h"
#include "date/search_range.h"
#include "scan/scan.h"
#include "text/utf8.h"

namespace {

core::date::DateContext friday() {
    core::date::DateContext context;
    context.now = {{2026, 12, 11}, {10, 0}};
    context.default_duration_minutes = 60;
    context.week_start = core::Weekday::monday;
    return context;
}

std::string repeat(std::string_view unit, std::size_t times) {
    std::string out;
    out.reserve(unit.size() * times);
    for (std::size_t k = 0; k < times; ++k) out += unit;
    return out;
}

// At least `chars` characters of `unit` repeated.
std::string fill(std::string_view unit, std::size_t chars) {
    std::string line;
    while (core::text::decode(line).size() < chars) line += unit;
    return line;
}

void read_line(benchmark::State& state, const std::string& line) {
    const core::date::DateContext context = friday();
    for (auto _ : state) {
        const core::scan::Scan scan = core::scan::scan_pieces(line);
        std::vector<core::Assumption> assumptions;
        auto reading = core::date::parse_date_expression(scan.pieces, context, assumptions);
        benchmark::DoNotOptimize(reading);
    }
    state.SetItemsProcessed(state.iterations());
}

void search_line(benchmark::State& state, const std::string& line) {
    const core::date::DateContext context = friday();
    for (auto _ : state) {
        const core::scan::Scan scan = core::scan::scan_pieces(line);
        std::vector<core::Assumption> assumptions;
        auto range = core::date::search_date_range(scan.pieces, context, assumptions);
        benchmark::DoNotOptimize(range);
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_DateReadShortLine(benchmark::State& state) {
    read_line(state, "다음 주 금요일 오후 3시부터 5시까지 스프린트 리뷰");
}
BENCHMARK(BM_DateReadShortLine);

// Every kind of date piece, many times over, with plain words between them.
const char* const mixed_unit =
    "내일 오후 3시부터 5시까지 회의, 3월 15일 목요일 2시간 반 동안 워크숍 다음 주 월수금 "
    "저녁 7시~9시 첫째 주 금요일 월말 다음 날 10분 전 알림 ";

void BM_DateReadMixedLine(benchmark::State& state) {
    read_line(state, fill(mixed_unit, static_cast<std::size_t>(state.range(0))));
}
BENCHMARK(BM_DateReadMixedLine)->Arg(500)->Arg(5000);

// A recurring line walks the same slots in their recurring form.
void BM_DateReadRecurringLine(benchmark::State& state) {
    read_line(state, fill("매주 월수금 9시 1월 31일까지 3번 반복 격주 말일 ",
                          static_cast<std::size_t>(state.range(0))));
}
BENCHMARK(BM_DateReadRecurringLine)->Arg(500)->Arg(5000);

// Weekday syllables after a week word: every syllable is a piece of its own.
void BM_DateReadSpacedWeekdays(benchmark::State& state) {
    read_line(state, "다음 주 " + repeat("월 ", static_cast<std::size_t>(state.range(0)) / 2));
}
BENCHMARK(BM_DateReadSpacedWeekdays)->Arg(500)->Arg(5000);

// A run of weekday syllables with no break.
void BM_DateReadWeekdayRun(benchmark::State& state) {
    read_line(state, repeat("월화수목금토일", static_cast<std::size_t>(state.range(0)) / 7));
}
BENCHMARK(BM_DateReadWeekdayRun)->Arg(497)->Arg(4998);

void BM_SearchRangeMixedLine(benchmark::State& state) {
    search_line(state, fill(mixed_unit, static_cast<std::size_t>(state.range(0))));
}
BENCHMARK(BM_SearchRangeMixedLine)->Arg(500)->Arg(5000);

}  // namespace
