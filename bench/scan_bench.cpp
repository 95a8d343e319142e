// The scanner runs on every keystroke's parse: a line must cost time linear in its length,
// also for lines built to make the weekday and word readers retry.
#include <benchmark/benchmark.h>

#include <string>

#include "scan/scan.h"
#include "text/utf8.h"

namespace {

std::string repeat(std::string_view unit, std::size_t times) {
    std::string out;
    out.reserve(unit.size() * times);
    for (std::size_t k = 0; k < times; ++k) out += unit;
    return out;
}

void scan_line(benchmark::State& state, const std::string& line) {
    for (auto _ : state) {
        auto scan = core::scan::scan_pieces(line);
        benchmark::DoNotOptimize(scan);
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_ScanShortLine(benchmark::State& state) { scan_line(state, "금요일 3시 스프린트 리뷰"); }
BENCHMARK(BM_ScanShortLine);

// At least 500 characters mixing every kind of piece with plain words.
void BM_ScanMixedLine(benchmark::State& state) {
    const std::string unit =
        "다음 주 월 10시 반에 팀 회의, 3월 15일 오후 2시간 동안 워크숍 매주 화목 저녁 7시~9시 "
        "시간 돼? 빈 시간 알려 줘 12:30 3pm 10분 전 알림 ";
    std::string line;
    while (core::text::decode(line).size() < 500) line += unit;
    scan_line(state, line);
}
BENCHMARK(BM_ScanMixedLine);

// Weekday syllables are where a careless reader re-reads the rest of the line at every
// position.
void BM_ScanWeekdayCycle(benchmark::State& state) {
    scan_line(state, repeat("월화수목금토일", static_cast<std::size_t>(state.range(0)) / 7));
}
BENCHMARK(BM_ScanWeekdayCycle)->Arg(497)->Arg(4998);

void BM_ScanSameWeekday(benchmark::State& state) {
    scan_line(state, repeat("월", static_cast<std::size_t>(state.range(0))));
}
BENCHMARK(BM_ScanSameWeekday)->Arg(500)->Arg(5000);

// Every syllable stands alone after a week word, so each is a word start.
void BM_ScanSpacedWeekdays(benchmark::State& state) {
    scan_line(state, "다음 주 " + repeat("월 ", static_cast<std::size_t>(state.range(0)) / 2));
}
BENCHMARK(BM_ScanSpacedWeekdays)->Arg(500)->Arg(5000);

}  // namespace
