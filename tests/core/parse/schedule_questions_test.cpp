// Questions about one's schedule as people type them, read end to end by the parse entry:
// the whole schedule of a range, fillers that are no keywords, range words, what remains
// from now and how many days are left. Now is Tuesday 2027-03-02 16:20, weeks start on
// Monday, the default duration is 60 minutes.
#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "parse/parse.h"
#include "parse_text.h"
#include "test_values.h"
#include "tuesday_lines.h"

namespace core::parse {
namespace {

using namespace testing_text;

// Two writable calendars, 업무 (the default) and 개인.
ParseContext with_calendars() {
    ParseContext c = tuesday_afternoon();
    c.calendars = {test_values::calendar("work", "업무"),
                   test_values::calendar("personal", "개인")};
    c.defaultCalendarId = "work";
    return c;
}

// "search <kind> <range> kw=<keywords> [window=<minutes>] [desc] cal=<calendar id or ->", or
// "add 「title」 <timing>".
std::string reading(std::string_view line) {
    const auto outcome = parse_input(line, with_calendars());
    if (!outcome) return "error " + outcome.error().detail;
    std::string out = intent_text(outcome->intent);
    if (const auto* search = std::get_if<Intent::Search>(&outcome->intent.value)) {
        const SearchFields& f = search->fields;
        out += " kw=" + keyword_text(f.keywords);
        if (f.freeWindow) out += " window=" + window_text(f.freeWindow);
        if (f.sort == SearchSort::descending) out += " desc";
        out += " cal=" + (f.calendar ? f.calendar->id : std::string("-"));
    }
    return out;
}

void expect_lines(std::initializer_list<Line> lines) { expect_readings(lines, reading); }

// A range, a word for one's schedule (일정, 스케줄, 스케쥴) and a word for all of it (다, 전부,
// 전체, 모두, 쫙) ask what the range holds, on the tag's calendar; never an add.
TEST(ScheduleQuestions, ARangeAndAllOfItsScheduleIsASearch) {
    expect_lines({
        {"#개인 다음 달 일정 다 보여줘",
         "search events 2027-04-01 00:00..2027-05-01 00:00 kw= cal=personal"},
        {"#개인 다음 달 일정 다",
         "search events 2027-04-01 00:00..2027-05-01 00:00 kw= cal=personal"},
        {"#업무 이번 주 스케쥴 다",
         "search events 2027-03-01 00:00..2027-03-08 00:00 kw= cal=work"},
        {"이번 주 일정 전부", "search events 2027-03-01 00:00..2027-03-08 00:00 kw= cal=-"},
        {"다음 주 스케줄 전체", "search events 2027-03-08 00:00..2027-03-15 00:00 kw= cal=-"},
        {"이번 달 일정 모두", "search events 2027-03-01 00:00..2027-04-01 00:00 kw= cal=-"},
        {"내일 일정 쫙", "search events 2027-03-03 00:00..2027-03-04 00:00 kw= cal=-"},
        {"#개인 금요일 스케줄 전부",
         "search events 2027-03-05 00:00..2027-03-06 00:00 kw= cal=personal"},
        {"#운동 다음 주 일정 전부",
         "search events 2027-03-08 00:00..2027-03-15 00:00 kw=운동 cal=-"},
        {"이번 달 병원 일정 전부",
         "search events 2027-03-01 00:00..2027-04-01 00:00 kw=병원 cal=-"},
    });
}

// Fillers and question words never become keywords: 쫙, 좀, 다, 전부, 어떻게, 본 in 본 적,
// 가지 in 몇 가지 (a count), 저번에 (a question about the past), and 스케쥴 beside 스케줄.
TEST(ScheduleQuestions, FillersAndQuestionWordsAreNoKeywords) {
    expect_lines({
        {"다음 주 스케쥴 쫙 보여줘", "search events 2027-03-08 00:00..2027-03-15 00:00 kw= cal=-"},
        {"다음 달 일정 좀 보여줘", "search events 2027-04-01 00:00..2027-05-01 00:00 kw= cal=-"},
        {"이번 주 회의 어떻게 돼?",
         "search events 2027-03-01 00:00..2027-03-08 00:00 kw=회의 cal=-"},
        {"내일 일정 어떻게 돼", "search events 2027-03-03 00:00..2027-03-04 00:00 kw= cal=-"},
        {"영화 본 적 있나?", "search events 2027-03-02 16:20..2028-03-02 16:20 kw=영화 cal=-"},
        {"뮤지컬 본 적 있나", "search events 2027-03-02 16:20..2028-03-02 16:20 kw=뮤지컬 cal=-"},
        {"다음 주 일정 몇 가지야?", "search count 2027-03-08 00:00..2027-03-15 00:00 kw= cal=-"},
        {"저번에 치과 언제 갔지?",
         "search events 2026-03-02 16:20..2027-03-02 16:20 kw=치과 desc cal=-"},
        {"저번에 회식 어디였지",
         "search events 2026-03-02 16:20..2027-03-02 16:20 kw=회식 desc cal=-"},
        {"모레 스케쥴", "search events 2027-03-04 00:00..2027-03-05 00:00 kw= cal=-"},
    });
}

// 금주 is this week, 이번주꺼 and 이번 주 거 this week's, weekdays in a row (토일, 토일 중에)
// every one of their days, and 시간 언제 돼 asks when one is free.
TEST(ScheduleQuestions, NewRangeWords) {
    expect_lines({
        {"금주 회의 뭐 있어?", "search events 2027-03-01 00:00..2027-03-08 00:00 kw=회의 cal=-"},
        {"금주 일정", "search events 2027-03-01 00:00..2027-03-08 00:00 kw= cal=-"},
        {"이번주꺼 일정", "search events 2027-03-01 00:00..2027-03-08 00:00 kw= cal=-"},
        {"이번 주 거 일정 보여줘", "search events 2027-03-01 00:00..2027-03-08 00:00 kw= cal=-"},
        {"다음주꺼 회의 뭐야", "search events 2027-03-08 00:00..2027-03-15 00:00 kw=회의 cal=-"},
        {"토일 중에 약속 있어?", "search events 2027-03-06 00:00..2027-03-08 00:00 kw=약속 cal=-"},
        {"토일 일정", "search events 2027-03-06 00:00..2027-03-08 00:00 kw= cal=-"},
        {"목금 뭐 있어?", "search events 2027-03-04 00:00..2027-03-06 00:00 kw= cal=-"},
        {"모레 오후 시간 언제 돼?",
         "search freeTime 2027-03-04 00:00..2027-03-05 00:00 kw= window=720-1080 cal=-"},
        {"금요일 저녁 시간 언제 돼?",
         "search freeTime 2027-03-05 00:00..2027-03-06 00:00 kw= window=1080-1200 cal=-"},
        {"내일 시간 언제 괜찮아?",
         "search freeTime 2027-03-03 00:00..2027-03-04 00:00 kw= window=0-1440 cal=-"},
    });
}

// 남았어, 남았지, 남은, 남아 있는: the range starts now; they are no keywords and no question
// about the past.
TEST(ScheduleQuestions, WhatRemainsStartsNow) {
    expect_lines({
        {"이번 주 보고서 몇 건 남았어?",
         "search count 2027-03-02 16:20..2027-03-08 00:00 kw=보고서 cal=-"},
        {"오늘 회의 남았지?", "search events 2027-03-02 16:20..2027-03-03 00:00 kw=회의 cal=-"},
        {"이번 주 일정 남은 거 보여줘",
         "search events 2027-03-02 16:20..2027-03-08 00:00 kw= cal=-"},
        {"이번 달 남아 있는 일정", "search events 2027-03-02 16:20..2027-04-01 00:00 kw= cal=-"},
        {"오늘 남아 있는 회의 뭐야",
         "search events 2027-03-02 16:20..2027-03-03 00:00 kw=회의 cal=-"},
        {"다음 주 남은 일정", "search events 2027-03-08 00:00..2027-03-15 00:00 kw= cal=-"},
    });
}

// 며칠 or 몇일 over a range with what remains counts from now; 며칠 is never a keyword.
TEST(ScheduleQuestions, DaysLeftAreACount) {
    expect_lines({
        {"이번 주 야근 며칠 남은 거야?",
         "search count 2027-03-02 16:20..2027-03-08 00:00 kw=야근 cal=-"},
        {"이번 달 출장 며칠 남았어?",
         "search count 2027-03-02 16:20..2027-04-01 00:00 kw=출장 cal=-"},
        {"이번 주 야근 몇일 남았지",
         "search count 2027-03-02 16:20..2027-03-08 00:00 kw=야근 cal=-"},
        {"회의 며칠이야?", "search events 2027-03-02 16:20..2028-03-02 16:20 kw=회의 cal=-"},
        {"다음 달 휴가 며칠이야?",
         "search events 2027-04-01 00:00..2027-05-01 00:00 kw=휴가 cal=-"},
        // A few days before or after asks nothing.
        {"며칠 뒤 회의", "add 「며칠 뒤 회의」 2027-03-02..2027-03-03"},
        {"며칠 전 회의 기록", "add 「며칠 전 회의 기록」 2027-03-02..2027-03-03"},
    });
}

}  // namespace
}  // namespace core::parse
