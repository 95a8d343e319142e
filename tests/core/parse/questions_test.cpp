// Questions about the calendar and places on the line, read end to end by the parse entry:
// schedule lines over a span, free time and counts in everyday words, keywords without the
// question's own words, questions about the past, and a place written on the event's line.
// Now is Tuesday 2027-03-02 16:20, weeks start on Monday, the default duration is 60 minutes.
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

std::string search_text(const SearchFields& f) {
    std::string out = " kw=" + keyword_text(f.keywords);
    if (f.freeWindow) out += " window=" + window_text(f.freeWindow);
    if (f.sort == SearchSort::descending) out += " desc";
    return out;
}

// "add 「title」 <timing> loc=<place>" or "search <kind> <range> kw=<keywords>
// [window=<minutes>] [desc]".
std::string reading(std::string_view line) {
    const auto outcome = parse_input(line, tuesday_afternoon());
    if (!outcome) return "error " + outcome.error().detail;
    std::string out = intent_text(outcome->intent);
    if (const auto* add = std::get_if<Intent::Add>(&outcome->intent.value)) {
        out += " loc=" + add->fields.location.value_or("none");
    } else if (const auto* search = std::get_if<Intent::Search>(&outcome->intent.value)) {
        out += search_text(search->fields);
    }
    return out;
}

void expect_lines(std::initializer_list<Line> lines) { expect_readings(lines, reading); }

// A span and a schedule word, at most a topic beside them, ask what the span holds; a line
// with a time or a date of its own still adds.
TEST(Questions, ASpanAndAScheduleWordSearchThatSpan) {
    expect_lines({
        {"이번 달 병원 약속", "search events 2027-03-01 00:00..2027-04-01 00:00 kw=병원"},
        {"모레 스케줄", "search events 2027-03-04 00:00..2027-03-05 00:00 kw="},
        {"금요일 출장 계획", "search events 2027-03-05 00:00..2027-03-06 00:00 kw=출장"},
        {"다음 주 약속", "search events 2027-03-08 00:00..2027-03-15 00:00 kw="},
        {"내일 남은 일정", "search events 2027-03-03 00:00..2027-03-04 00:00 kw="},
        // The rest of a span that has begun: from now on.
        {"오늘 남은 일정", "search events 2027-03-02 16:20..2027-03-03 00:00 kw="},
        {"이번 주 남은 회의 일정", "search events 2027-03-02 16:20..2027-03-08 00:00 kw=회의"},
        {"내일 4시 병원 약속", "add 「병원 약속」 2027-03-03 16:00..2027-03-03 17:00 loc=none"},
        {"3월 12일 회의 일정", "add 「회의 일정」 2027-03-12..2027-03-13 loc=none"},
        {"내일 팀 회식 일정", "add 「팀 회식 일정」 2027-03-03..2027-03-04 loc=none"},
        {"치과 약속", "add 「치과 약속」 2027-03-02..2027-03-03 loc=none"},
    });
}

// Free time asked in everyday words, with or without 언제: the day and window of the line.
TEST(Questions, EverydayWordsAskForFreeTime) {
    expect_lines({
        {"수요일 저녁에 시간 있어?",
         "search freeTime 2027-03-03 00:00..2027-03-04 00:00 kw= window=1080-1200"},
        {"금요일 오전 시간 돼",
         "search freeTime 2027-03-05 00:00..2027-03-06 00:00 kw= window=480-720"},
        {"내일 시간 비어?", "search freeTime 2027-03-03 00:00..2027-03-04 00:00 kw= window=0-1440"},
        {"토요일에 한가해?",
         "search freeTime 2027-03-06 00:00..2027-03-07 00:00 kw= window=0-1440"},
        {"다음 주 비는 날 언제야",
         "search freeTime 2027-03-08 00:00..2027-03-15 00:00 kw= window=0-1440"},
        {"이번 주 오후 비는 데 있어?",
         "search freeTime 2027-03-01 00:00..2027-03-08 00:00 kw= window=720-1080"},
        {"내일 언제 시간 있어",
         "search freeTime 2027-03-03 00:00..2027-03-04 00:00 kw= window=0-1440"},
        {"모레 한가한 시간",
         "search freeTime 2027-03-04 00:00..2027-03-05 00:00 kw= window=0-1440"},
    });
}

// 몇 건, 몇 개, 몇 번 and 몇 회 count what the span holds.
TEST(Questions, HowManyIsACount) {
    expect_lines({
        {"다음 주 면접 몇 건이야?", "search count 2027-03-08 00:00..2027-03-15 00:00 kw=면접"},
        {"이번 달 회식 몇 회야", "search count 2027-03-01 00:00..2027-04-01 00:00 kw=회식"},
        {"내일 미팅 몇개", "search count 2027-03-03 00:00..2027-03-04 00:00 kw=미팅"},
        {"이번 주 PT 몇 번이야?", "search count 2027-03-01 00:00..2027-03-08 00:00 kw=PT"},
    });
}

// The question's own words, its verb and its time words never become keywords.
TEST(Questions, KeywordsAreTheContentWordsOnly) {
    expect_lines({
        {"스터디 몇 시야?", "search events 2027-03-02 16:20..2028-03-02 16:20 kw=스터디"},
        {"내일 면접 몇 시에 끝나?", "search events 2027-03-03 00:00..2027-03-04 00:00 kw=면접"},
        {"워크숍 몇 시였지", "search events 2026-03-02 16:20..2027-03-02 16:20 kw=워크숍 desc"},
        {"발표 언제야?", "search events 2027-03-02 16:20..2028-03-02 16:20 kw=발표"},
        {"정기 검진 가는 날 언제야",
         "search events 2027-03-02 16:20..2028-03-02 16:20 kw=정기,검진"},
        {"이사 날짜 언제지?", "search events 2027-03-02 16:20..2028-03-02 16:20 kw=이사"},
        {"지난번 치과 언제였더라", "search events 2026-03-02 16:20..2027-03-02 16:20 kw=치과 desc"},
        {"오늘 남은 미팅 뭐 있어", "search events 2027-03-02 16:20..2027-03-03 00:00 kw=미팅"},
        // Words that merely look like a question stay: 「시야」 alone is a word.
        {"시야 검사 언제야", "search events 2027-03-02 16:20..2028-03-02 16:20 kw=시야,검사"},
    });
}

// A question about the past lists the newest first, over the year before now.
TEST(Questions, QuestionsAboutThePastListNewestFirst) {
    expect_lines({
        {"보험료 언제 냈지?", "search events 2026-03-02 16:20..2027-03-02 16:20 kw=보험료 desc"},
        {"건강검진 받았지?", "search events 2026-03-02 16:20..2027-03-02 16:20 kw=건강검진 desc"},
        {"헬스장 언제 갔더라", "search events 2026-03-02 16:20..2027-03-02 16:20 kw=헬스장 desc"},
        {"마지막으로 세차한 게 언제야?",
         "search events 2026-03-02 16:20..2027-03-02 16:20 kw=세차 desc"},
        {"지난번 회식 어디였지", "search events 2026-03-02 16:20..2027-03-02 16:20 kw=회식 desc"},
        // Still asking about what is to come: the oldest first.
        {"회식 언제 해?", "search events 2027-03-02 16:20..2028-03-02 16:20 kw=회식"},
        {"회의 있어?", "search events 2027-03-02 16:20..2028-03-02 16:20 kw=회의"},
    });
}

// Words that only carry the question never become keywords: the verb of 잡혀 있어 in its
// forms and slips, past endings, doubled question words, bound nouns and 총 before a count.
TEST(Questions, WordsThatCarryOnlyTheQuestionAreNoKeywords) {
    expect_lines({
        {"다음 주 회의 뭐뭐 잡혀잇어?", "search events 2027-03-08 00:00..2027-03-15 00:00 kw=회의"},
        {"지난달 출장 간 데 어디였지",
         "search events 2027-02-01 00:00..2027-03-01 00:00 kw=출장 desc"},
        {"내일 미팅 잡혀있지", "search events 2027-03-03 00:00..2027-03-04 00:00 kw=미팅"},
        {"이번 주 약속 잡혀 잇나", "search events 2027-03-01 00:00..2027-03-08 00:00 kw=약속"},
        {"금요일 면접 잡혔나?", "search events 2027-03-05 00:00..2027-03-06 00:00 kw=면접"},
        {"모레 회식 잇어", "search events 2027-03-04 00:00..2027-03-05 00:00 kw=회식"},
        {"지난주 회식 있었나", "search events 2027-02-22 00:00..2027-03-01 00:00 kw=회식 desc"},
        {"어제 운동 했더라", "search events 2027-03-01 00:00..2027-03-02 00:00 kw=운동 desc"},
        {"지난주 세미나 누구누구 왔지",
         "search events 2027-02-22 00:00..2027-03-01 00:00 kw=세미나 desc"},
        {"이번 달 출장 어디어디 가?", "search events 2027-03-01 00:00..2027-04-01 00:00 kw=출장"},
        {"저번 달 병원 간 곳 어디였지",
         "search events 2027-02-01 00:00..2027-03-01 00:00 kw=병원 desc"},
        {"이번 주 총 몇 번 회의 있어?", "search count 2027-03-01 00:00..2027-03-08 00:00 kw=회의"},
        {"이번 달 회의 총 몇 건이야", "search count 2027-03-01 00:00..2027-04-01 00:00 kw=회의"},
    });
}

// 비다 asks for free time in all its forms: 비는 때, 빈 때, 빈 날, 비는 시간, 비어 있는 날, 비었어.
TEST(Questions, EmptyTimeAskedWith비다IsFreeTime) {
    expect_lines({
        {"다음 주 오후에 비는 때 있나?",
         "search freeTime 2027-03-08 00:00..2027-03-15 00:00 kw= window=720-1080"},
        {"내일 빈 때 있어?",
         "search freeTime 2027-03-03 00:00..2027-03-04 00:00 kw= window=0-1440"},
        {"이번 주 빈 날 있을까",
         "search freeTime 2027-03-01 00:00..2027-03-08 00:00 kw= window=0-1440"},
        {"금요일 오전에 비는 시간 있어",
         "search freeTime 2027-03-05 00:00..2027-03-06 00:00 kw= window=480-720"},
        {"다음 주 비어 있는 날 있나",
         "search freeTime 2027-03-08 00:00..2027-03-15 00:00 kw= window=0-1440"},
        {"모레 저녁 비었어?",
         "search freeTime 2027-03-04 00:00..2027-03-05 00:00 kw= window=1080-1200"},
    });
}

// Any counter word after 몇 counts: 번, 회, 군데, 곳, 명, 건, 개, 차례.
TEST(Questions, HowManyWithAnyCounterWordIsACount) {
    expect_lines({
        {"이번 달 미팅 몇 군데 갔지?",
         "search count 2027-03-01 00:00..2027-04-01 00:00 kw=미팅 desc"},
        {"지난주 거래처 몇 곳 방문했지",
         "search count 2027-02-22 00:00..2027-03-01 00:00 kw=거래처 desc"},
        {"다음 주 면접 몇 명이야?", "search count 2027-03-08 00:00..2027-03-15 00:00 kw=면접"},
        {"이번 주 회의 몇 차례 있어?", "search count 2027-03-01 00:00..2027-03-08 00:00 kw=회의"},
        {"다음 달 출장 몇 번이야", "search count 2027-04-01 00:00..2027-05-01 00:00 kw=출장"},
        {"내일 미팅 몇 개 있어", "search count 2027-03-03 00:00..2027-03-04 00:00 kw=미팅"},
    });
}

// Newest first only for a range that has begun: a past ending about a day to come lists it
// in time order, like any question about it.
TEST(Questions, NewestFirstOnlyForARangeBeforeNow) {
    expect_lines({
        {"내일 뭐 있었더라", "search events 2027-03-03 00:00..2027-03-04 00:00 kw="},
        {"다음 주 회의 언제였지", "search events 2027-03-08 00:00..2027-03-15 00:00 kw=회의"},
        {"모레 약속 몇 시였지", "search events 2027-03-04 00:00..2027-03-05 00:00 kw=약속"},
        {"다음 달 출장 어디였더라", "search events 2027-04-01 00:00..2027-05-01 00:00 kw=출장"},
        {"오늘 뭐 있었더라", "search events 2027-03-02 00:00..2027-03-03 00:00 kw= desc"},
        {"어제 회의 몇 시였지", "search events 2027-03-01 00:00..2027-03-02 00:00 kw=회의 desc"},
        {"워크숍 언제였지", "search events 2026-03-02 16:20..2027-03-02 16:20 kw=워크숍 desc"},
    });
}

// A dated line whose subject ends in a plain noun of a task (확인, 체크, 점검) adds; 확인
// still asks after a schedule word, a day word or with a request.
TEST(Questions, ATaskNounWithADateAdds) {
    expect_lines({
        {"잔금 확인 4월 2일", "add 「잔금 확인」 2027-04-02..2027-04-03 loc=none"},
        {"내일 3시 계약서 확인", "add 「계약서 확인」 2027-03-03 15:00..2027-03-03 16:00 loc=none"},
        {"금요일 입금 확인", "add 「입금 확인」 2027-03-05..2027-03-06 loc=none"},
        {"재고 체크 다음 주 월요일", "add 「재고 체크」 2027-03-08..2027-03-09 loc=none"},
        {"모레 오전 10시 설비 점검",
         "add 「설비 점검」 2027-03-04 10:00..2027-03-04 11:00 loc=none"},
        {"내일 일정 확인", "search events 2027-03-03 00:00..2027-03-04 00:00 kw="},
        {"다음 주 확인", "search events 2027-03-08 00:00..2027-03-15 00:00 kw="},
        {"내일 회의 확인해 줘", "search events 2027-03-03 00:00..2027-03-04 00:00 kw=회의"},
    });
}

// An @ place or a 장소: label on the event's own line is its location, not its title.
TEST(Questions, APlaceOnTheLineIsTheLocation) {
    expect_lines({
        {"목요일 2시 점심 약속 @판교 현대백화점",
         "add 「점심 약속」 2027-03-04 14:00..2027-03-04 15:00 loc=판교 현대백화점"},
        {"@성수동 카페 내일 10시 인터뷰",
         "add 「인터뷰」 2027-03-03 10:00..2027-03-03 11:00 loc=성수동 카페"},
        {"일요일 돌잔치 (장소: 라움 2층)", "add 「돌잔치」 2027-03-07..2027-03-08 loc=라움 2층"},
        {"금요일 저녁 7시 동창회 [위치: 종로 3가]",
         "add 「동창회」 2027-03-05 19:00..2027-03-05 20:00 loc=종로 3가"},
        {"모레 세미나 장소: 본관 101호", "add 「세미나」 2027-03-04..2027-03-05 loc=본관 101호"},
        // An address of mail is no place, and an empty label leaves the title alone.
        {"내일 9시 kim@example.com 회신",
         "add 「kim@example.com 회신」 2027-03-03 09:00..2027-03-03 10:00 loc=none"},
        {"내일 답사 @", "add 「답사 @」 2027-03-03..2027-03-04 loc=none"},
        // A pasted message keeps its labelled lines.
        {"동문회\n일시: 3월 20일 6시\n장소: 광화문 어딘가",
         "add 「동문회」 2027-03-20 18:00..2027-03-20 19:00 loc=광화문 어딘가"},
        {"팀 워크숍 @양평\n일시: 3월 9일", "add 「팀 워크숍」 2027-03-09..2027-03-10 loc=양평"},
    });
}

}  // namespace
}  // namespace core::parse
