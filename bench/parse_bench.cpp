// A line is parsed on every keystroke: a short line must stay far below a frame's time, and
// the longest texts the input preparation lets through (a 500-character line, a pasted
// block of 40 lines) must stay well within a keystroke's.
#include <benchmark/benchmark.h>

#include <string>

#include "parse/parse.h"
#include "text/utf8.h"

namespace {

using namespace core;

// now: Wednesday 2025-03-05 10:00; two calendars, scope full.
ParseContext full_context() {
    ParseContext c;
    c.now = {{2025, 3, 5}, {10, 0}};
    c.timeZone = "Asia/Seoul";
    c.calendars = {{"work", "업무", "local", true}, {"hol", "공휴일", "local", false}};
    c.defaultCalendarId = "work";
    c.scope = InputScope{InputScope::Full{}};
    return c;
}

void parse_text(benchmark::State& state, const std::string& text) {
    const ParseContext context = full_context();
    for (auto _ : state) {
        auto outcome = parse::parse_input(text, context);
        benchmark::DoNotOptimize(outcome);
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_ParseShortAdd(benchmark::State& state) { parse_text(state, "금요일 3시 스프린트 리뷰"); }
BENCHMARK(BM_ParseShortAdd);

void BM_ParseShortAddWithHashtag(benchmark::State& state) {
    parse_text(state, "금요일 3시 #업무 스프린트 리뷰");
}
BENCHMARK(BM_ParseShortAddWithHashtag);

void BM_ParseSearch(benchmark::State& state) { parse_text(state, "이번 주 일정 뭐 있어?"); }
BENCHMARK(BM_ParseSearch);

// Read twice: the hashtag's word is dropped for free time.
void BM_ParseFreeTimeQuestion(benchmark::State& state) {
    parse_text(state, "#없는이름 내일 오후에 2시간 비어 있어?");
}
BENCHMARK(BM_ParseFreeTimeQuestion);

// A single line of 500 characters, every kind of piece among plain words.
void BM_ParseLongLine(benchmark::State& state) {
    const std::u32string unit =
        U"다음 주 월 10시 반에 팀 회의, 3월 15일 오후 2시간 동안 워크숍 매주 화목 저녁 7시~9시 "
        U"자료 준비 #업무 12:30 10분 전 알림 ";
    std::u32string line;
    while (line.size() < 500) line += unit;
    parse_text(state, text::encode(line.substr(0, 500)));
}
BENCHMARK(BM_ParseLongLine);

// A pasted block of 40 lines: a title, labelled date and place lines, and notes.
void BM_ParsePaste40Lines(benchmark::State& state) {
    std::string paste =
        "📅 분기 전략 회의\n일시: 다음 주 화요일 오후 2시부터 4시까지\n장소: 본사 3층\n";
    for (int k = 0; k < 37; ++k) {
        paste += "- 안건 " + std::to_string(k + 1) + ": 지난 분기 실적과 다음 분기 계획 검토\n";
    }
    parse_text(state, paste);
}
BENCHMARK(BM_ParsePaste40Lines);

}  // namespace
