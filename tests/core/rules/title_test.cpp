// Titles: the words of a line that are not date, time, request or question words.
#include "rules/title.h"

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace core::rules {
namespace {

using scan::Scan;
using scan::scan_pieces;

struct TitleCase {
    const char* line;
    const char* plain;
    const char* read;    // read_title, not forced
    const char* forced;  // read_title, forced
};

void expect_titles(std::span<const TitleCase> cases) {
    for (const TitleCase& c : cases) {
        SCOPED_TRACE(c.line);
        const Scan scan = scan_pieces(c.line);
        EXPECT_EQ(plain_title(scan), c.plain);
        EXPECT_EQ(read_title(scan, false), c.read);
        EXPECT_EQ(read_title(scan, true), c.forced);
    }
}

TEST(Titles, DateTimeAndRequestWordsAreCut) {
    const TitleCase cases[] = {
        {"금요일 3시 스프린트 리뷰", "스프린트 리뷰", "스프린트 리뷰", "스프린트 리뷰"},
        {"내일 오후 3시에 팀 회의 잡아 줘", "팀 회의", "팀 회의", "팀 회의"},
        {"3시부터 5시까지 회의", "회의", "회의", "회의"},  // particles go with their pieces
        {"매주 월요일 10분 전 알림 회의", "회의", "회의", "회의"},
        {"내일 회의 좀 잡아 줘요", "회의", "회의", "회의"},  // 요 is a filler
        {"회의!! 내일", "회의", "회의", "회의"},
        {"저녁약속 7시", "저녁약속", "저녁약속", "저녁약속"},  // a soft period never cuts
        {"아침 회의, 저녁 7시", "아침 회의", "아침 회의", "아침 회의"},
        {"회의 일정 추가", "회의 일정", "회의 일정", "회의 일정"},
        {"회의 일정 알려 줘", "회의 일정 알려 줘", "회의 일정 알려 줘", "회의 일정 알려 줘"},
        {"", "", "", ""},
    };
    expect_titles(cases);
}

TEST(Titles, QuestionWordsAndEndingsAreCutFromQuestions) {
    const TitleCase cases[] = {
        {"내일 회의 있어?", "회의 있어", "회의", "회의"},
        {"내일 3시 회의 몇 개야", "회의 몇 개야", "회의", "회의"},
        {"다가오는 회의 뭐야?", "다가오는 회의 뭐야", "다가오는 회의", "다가오는 회의"},
        {"언제 회의 했지", "언제 회의 했지", "회의", "회의"},
        {"회의 잡혔니", "회의 잡혔니", "회의", "회의"},
        {"회의 있었지 있어?", "회의 있었지 있어", "회의", "회의"},
        {"마지막으로 회의 언제였지", "마지막으로 회의 언제였지", "마지막으로 회의",
         "마지막으로 회의"},
        {"내일 빈 시간 있어?", "빈 시간 있어", "", ""},
        {"이번 주 일정 뭐 있어?", "일정 뭐 있어", "", ""},
        {"회의 일정 알려 줘?", "회의 일정 알려 줘", "회의 일정 알려 줘", "회의 일정 알려 줘"},
        // Not a question: the question word is followed by something else.
        {"언제든지 연락", "언제든지 연락", "언제든지 연락", "언제든지 연락"},
        {"있어 회의", "있어 회의", "있어 회의", "있어 회의"},
        // Only a forced reading treats a plain line as a question.
        {"팀 회의 했지", "팀 회의 했지", "팀 회의", "팀 회의"},
        {"팀 회의 해", "팀 회의 해", "팀 회의", "팀 회의"},
        {"팀 회의 야호", "팀 회의 야호", "팀 회의 야호", "팀 회의 야호"},
        // Only trailing endings go.
        {"팀 회의 뭐 있어 ㅋㅋ", "팀 회의 뭐 있어 ㅋㅋ", "팀 회의 있어 ㅋㅋ", "팀 회의 있어 ㅋㅋ"},
        {"했지 회의 뭐", "했지 회의 뭐", "했지 회의", "했지 회의"},
    };
    expect_titles(cases);
}

TEST(Titles, ForcedReadingCutsOnlyAskingQuestionWords) {
    // 언제든지 does not ask, so even a forced reading keeps it.
    EXPECT_EQ(read_title(scan_pieces("언제든지 연락 했지"), true), "언제든지 연락");
}

TEST(Titles, ScheduleWordsAloneGiveNoTitle) {
    for (const char* line :
         {"일정", "스케줄 일정", "할 일", "할일", "내일 일정", "내일 3시 할일", "일정 좀"}) {
        SCOPED_TRACE(line);
        EXPECT_EQ(plain_title(scan_pieces(line)), "");
    }
    EXPECT_EQ(plain_title(scan_pieces("할 일 목록")), "할 일 목록");
    EXPECT_EQ(plain_title(scan_pieces("회의 일정")), "회의 일정");
}

TEST(AsksQuestion, ByKindAndTheWordAfter) {
    struct Case {
        const char* line;
        bool asks;
    };
    // The first piece of each line is tested.
    const Case cases[] = {
        {"뭐야?", true},
        {"뭐야!!", true},
        {"언제였지", true},
        {"뭐 있어", true},
        {"뭐있어", true},
        {"뭐", true},
        {"어디이었지", true},
        {"?", true},
        {"몇 개", true},
        {"빈 시간", true},
        {"언제든지", false},
        {"뭐요", false},
        {"뭐야호", false},
        {"내일", false},
        {"알려 줘", false},
        {"일정", false},
        // Only trailing marks are removed from the word after the question word.
        {"뭐있더라?!", true},
        {"뭐있더라고", false},
        {"뭐...", true},
        {"뭐야!야", false},
        {"뭐!야", false},
        {"뭐야.\t회의", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const Scan scan = scan_pieces(c.line);
        ASSERT_FALSE(scan.pieces.empty());
        EXPECT_EQ(asks_question(scan.chars, scan.pieces.front()), c.asks);
    }
}

TEST(JoinTitleWords, JoinsAndEmptiesScheduleOnlyTitles) {
    using Words = std::vector<std::string_view>;
    EXPECT_EQ(join_title_words(Words{}), "");
    EXPECT_EQ(join_title_words(Words{"일정", "스케줄", "일정"}), "");
    EXPECT_EQ(join_title_words(Words{"회의", "일정"}), "회의 일정");
    EXPECT_EQ(join_title_words(Words{"할일"}), "");
    EXPECT_EQ(join_title_words(Words{"할", "일"}), "");
    EXPECT_EQ(join_title_words(Words{"할 일"}), "");
    EXPECT_EQ(join_title_words(Words{"할", "일", "목록"}), "할 일 목록");
    EXPECT_EQ(join_title_words(Words{"일정", "할일"}), "일정 할일");
}

TEST(ModelTitles, CleanedLikeTypedLines) {
    EXPECT_EQ(clean_model_title("내일 3시 팀 회의"), "팀 회의");
    EXPECT_EQ(clean_model_title("팀 회의 했지"), "팀 회의 했지");
    EXPECT_EQ(clean_forced_model_title("팀 회의 했지"), "팀 회의");
    EXPECT_EQ(clean_forced_model_title("일정"), "");
}

}  // namespace
}  // namespace core::rules
