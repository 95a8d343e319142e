// Intent classification and the word operations the line readers share.
#include "rules/intent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace core::rules {
namespace {

using scan::scan_pieces;

// Comparing words instead of enum values lets a failed case print "add" or "search" rather than a
// number.
const char* name_of(IntentKind kind) {
    switch (kind) {
        case IntentKind::add:
            return "add";
        case IntentKind::search:
            return "search";
        case IntentKind::unknown:
            return "unknown";
    }
    return "?";
}

// The id is built from the name but differs from it: 회사 gets the id 회사-id, so a line's word 회사
// equals the name and not the id.
CalendarRef calendar(std::string name) { return CalendarRef{name + "-id", name, "A", true}; }

// The intent must be spelled exactly as name_of returns it, since the two are compared as text.
struct IntentCase {
    const char* line;
    const char* intent;
};

// Cases run with no calendars unless a list is passed. A failing case does not stop the loop, and
// the trace names the line it came from.
void expect_intents(const std::vector<IntentCase>& cases,
                    const std::vector<CalendarRef>& calendars = {}) {
    for (const IntentCase& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_STREQ(name_of(classify_intent(scan_pieces(c.line), calendars)), c.intent);
    }
}

// ---------------------------------------------------------------------------------------
// classify_intent

TEST(ClassifyIntent, QuestionsAndRequests) {
    // A stem needs its ending before it asks: 회의 있었지 is a search, while 회의 있 falls through to an
    // add. A lone question mark is enough for a search, even with no words.
    expect_intents({
        {"이번 주 일정 뭐 있어?", "search"},
        {"?", "search"},
        {"내일 회의 몇 개", "search"},
        {"내일 빈 시간", "search"},
        {"회의 있었지", "search"},  // stem 있 + ending 었지
        {"회의 했나~", "search"},   // trailing marks leave the last word
        {"회의 잡혔니", "search"},
        {"내일 회의 있어", "search"},  // the last word 있어
        {"회의 일정 알려 줘", "search"},
        {"회의 잡아 줘", "add"},
        {"내일 3시 팀 회의 추가해줘", "add"},
        {"회의 있", "add"},  // a stem alone asks nothing
    });
}

TEST(ClassifyIntent, EarlierRulesWin) {
    // Each of the first three lines satisfies two rules at once, so the result shows which is
    // tried first. In 회의 추가 됐나 the add request 추가 would win if it were tested before the question
    // ending 됐나.
    expect_intents({
        {"회의 추가 됐나", "search"},     // a question word over the add request inside it
        {"회의 잡아 줘 했지", "search"},  // a question ending over a request
        {"회의 추가 알려 줘", "search"},  // a show request over an add request
        {"있어 회의", "add"},             // 있어 counts only as the last word
    });
}

TEST(ClassifyIntent, LeftoverWordsAndDatePieces) {
    // With no request and no word left, the kind of date decides: a week or month span such as 다음
    // 주 is a search, a day such as 내일 an add. One leftover word or a clock time turns the span
    // into an add, as in 다음 주 회의 and 다음 주 3시.
    expect_intents({
        {"금요일 3시 스프린트 리뷰", "add"},
        {"내일", "add"},
        {"3월", "add"},
        {"다음 주", "search"},
        {"3월 첫째 주", "search"},
        {"3월 마지막 주", "search"},
        {"이번 달 ~ 다음 달", "search"},
        {"다음 주 회의", "add"},
        {"다음 주 3시", "add"},
        // Fillers, greetings and jamo leave no word behind.
        {"다음 주 좀", "search"},
        {"다음 주 ㅋㅋ", "search"},
        {"다음 주, 안녕하세요!", "search"},
        {"ㅋㅋ", "unknown"},
        {"안녕", "unknown"},
        {"안녕하세요", "unknown"},
        {"안녕 반가워", "add"},
        {"", "unknown"},
        {"   ", "unknown"},
        // Words without a date: an alarm, a repeat count or a range mark alone.
        {"10분 전 알림", "unknown"},
        {"3번 반복", "unknown"},
        {"~", "unknown"},
        {"매주", "add"},
        {"다음 날", "unknown"},
    });
}

TEST(ClassifyIntent, ScheduleWordWithCalendarNames) {
    // With no calendars given, 회사 is an ordinary leftover word, so 회사 일정 reads as an event's
    // title.
    expect_intents({
        {"이번 주 일정", "search"},
        {"ㅋㅋ 일정", "search"},
        {"회사 일정", "add"},
        {"회의 일정", "add"},
    });
    const std::vector<CalendarRef> calendars{calendar("회사"), calendar("개인")};
    // Every word left beside the schedule word must name a calendar: 회사 개인 일정 passes, but 회식 in 회사
    // 회식 일정 matches none and makes the line an add. Fillers and trailing marks are dropped before
    // the comparison.
    expect_intents(
        {
            {"회사 일정", "search"},
            {"회식 일정", "add"},
            {"회사 개인 일정", "search"},
            {"회사, 일정", "search"},
            {"회사 회식 일정", "add"},
            {"이번 주 회사 스케줄", "search"},
            {"회사 좀 일정", "search"},
        },
        calendars);
}

// ---------------------------------------------------------------------------------------
// Word operations

TEST(IsPeriodQuery, OnlyWeekAndMonthPieces) {
    struct Case {
        const char* line;
        bool period;
    };
    // At least one week or month span is required and other dates spoil it. A range mark or a
    // month may accompany a span, yet neither counts alone: 3월 is false, 3월 첫째 주 true.
    const Case cases[] = {
        {"다음 주", true},
        {"주말", true},
        {"이번 달", true},
        {"첫째 주", true},
        {"3월 첫째 주", true},
        {"3월", false},
        {"다음 주 ~ 다다음 주", true},
        {"~", false},
        {"", false},
        {"다음 주 월요일", false},
        {"다음 주 3월", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // Only the pieces are passed in, so this function cannot see leftover words; a caller must
        // check those separately.
        EXPECT_EQ(is_period_query(scan_pieces(c.line).pieces), c.period);
    }
}

TEST(EndsLikeQuestion, StemAndExactlyOneEnding) {
    for (const char* word :
         {"있더라", "했지", "됐나", "잡혔니", "하나", "없냐", "봤었나", "였니"}) {
        EXPECT_TRUE(ends_like_question(word)) << word;
    }
    // 있어 fails here although a line ending in it is a search, because that word is matched by a
    // rule of its own. 나 is an ending with no stem, and 했지지 has one ending too many.
    for (const char* word : {"있", "잡혔", "있어", "했지요", "했지지", "회의", "", "잡지", "나"}) {
        EXPECT_FALSE(ends_like_question(word)) << word;
    }
}

TEST(TrimMarks, BothEndsOnly) {
    // Marks inside a word survive, as in a.b. Hyphens and corner brackets are not marks, so they
    // also shield whatever lies within them.
    EXPECT_EQ(trim_marks("~회의!?"), "회의");
    EXPECT_EQ(trim_marks("a.b"), "a.b");
    EXPECT_EQ(trim_marks(":;,.!?~"), "");
    EXPECT_EQ(trim_marks(""), "");
    EXPECT_EQ(trim_marks("-회의-"), "-회의-");
    EXPECT_EQ(trim_marks("「회의」."), "「회의」");
}

TEST(UnmarkedWords, RunsOfUnmarkedNonWhiteSpace) {
    const std::u32string chars = U"내일3시 팀\u3000회의  a";
    std::vector<bool> marks(chars.size(), false);
    // The flags run parallel to the UTF-32 characters, one per code point, so the four characters
    // of 내일3시 take indexes 0 to 3. The ideographic space U+3000 separates words like a plain one.
    for (std::size_t k = 0; k < 4; ++k) marks[k] = true;  // 내일3시
    EXPECT_EQ(unmarked_words(chars, marks), (std::vector<std::string>{"팀", "회의", "a"}));
    // A mark inside a word splits it; characters past the marks are unmarked.
    const std::vector<bool> short_marks{false, true};
    // Only b at index 1 is marked, which leaves a and c as separate words; c and d lie beyond the
    // two flags.
    EXPECT_EQ(unmarked_words(U"abc d", short_marks), (std::vector<std::string>{"a", "c", "d"}));
    EXPECT_TRUE(unmarked_words(U"", {}).empty());
}

TEST(WordFilters, ContentAndMeaningfulWords) {
    const std::vector<std::string> words{"좀",  "회의,", "",           "...", "ㅋㅋ", "안녕",
                                         "요!", "ㅎㅇ",  "감사합니다", "네",  "리뷰"};
    std::vector<std::string> content;
    std::size_t pos = 0;
    while (const auto w = next_content_word(words, pos)) content.emplace_back(*w);
    // Words come back trimmed, so 회의, loses its comma, and 요! is recognised as a filler only once
    // its mark is gone. Greetings and jamo still count as content here.
    EXPECT_EQ(content, (std::vector<std::string>{"회의", "ㅋㅋ", "안녕", "ㅎㅇ", "감사합니다", "네",
                                                 "리뷰"}));
    EXPECT_EQ(pos, words.size());

    std::vector<std::string> meaningful;
    pos = 0;
    while (const auto w = next_meaningful_word(words, pos)) meaningful.emplace_back(*w);
    // This filter is the stricter one: it also skips laughter, greetings, thanks and 네.
    EXPECT_EQ(meaningful, (std::vector<std::string>{"회의", "리뷰"}));

    // Used as an iterator: each call resumes after the word it gave.
    pos = 0;
    EXPECT_EQ(next_meaningful_word(words, pos), "회의");
    // The position counts skipped words too: 좀 at index 0 is passed over and 회의 found at index 1,
    // so the next call starts at 2.
    EXPECT_EQ(pos, 2u);
    EXPECT_EQ(next_meaningful_word(words, pos), "리뷰");
    EXPECT_EQ(next_meaningful_word(words, pos), std::nullopt);
}

}  // namespace
}  // namespace core::rules
