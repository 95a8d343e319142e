// The word rules of questions (the past, the verb that closes a question, the span with a
// schedule word, the endings glued to a question word) and the place cut from a line.
#include "rules/asking.h"

#include <gtest/gtest.h>

#include <string>

#include "rules/intent.h"
#include "rules/place.h"
#include "scan/scan.h"

namespace core::rules {
namespace {

using scan::scan_pieces;

TEST(PastQuestions, APastStemAndOneEnding) {
    struct Case {
        const char* word;
        bool question;
        bool verb;
    };
    const Case cases[] = {
        {"냈지", true, true},    {"먹었나", true, true},   {"봤더라", true, true},
        {"끝났니", true, true},  {"다녀왔죠", true, true}, {"갔어", false, true},
        {"했어요", false, true}, {"있지", false, false},   {"하겠지", false, false},
        {"있었어", false, true}, {"했", false, false},     {"쌌다", false, false},
        {"가지", false, false},  {"했지만", false, false}, {"했었지", true, true},
        {"", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        EXPECT_EQ(is_past_question(c.word), c.question);
        EXPECT_EQ(is_past_verb(c.word), c.verb);
    }
}

TEST(QuestionOnlyWords, TimeWordsAndWhatIsAsked) {
    for (const char* word : {"남은", "지난번", "지난번에", "날짜", "가는", "날", "남았어", "남았지",
                             "남아", "저번에", "전부", "쫙", "어떻게", "중에"}) {
        EXPECT_TRUE(is_question_only_word(word)) << word;
    }
    for (const char* word : {"회의", "지난", "남은것", "날씨", "남산", "저번주", "전부터"}) {
        EXPECT_FALSE(is_question_only_word(word)) << word;
    }
}

TEST(FinalVerbs, EndingsOfAVerbOrAOneSyllableVerb) {
    for (const char* word : {"출발해", "도착하나", "끝나", "열리니", "가", "와요", "할까"}) {
        EXPECT_TRUE(is_final_verb(word)) << word;
    }
    for (const char* word : {"해", "회의", "미팅", "가방", "나"}) {
        EXPECT_FALSE(is_final_verb(word)) << word;
    }
}

TEST(SpanScheduleQuestion, OneSpanAScheduleNounAndAtMostATopic) {
    struct Case {
        const char* line;
        bool asks;
    };
    const Case cases[] = {
        {"모레 일정", true},
        {"이번 달 출장 계획", true},
        {"주말 약속", true},
        {"지난 금요일 회의 일정", true},
        {"이번 주 남은 스케줄", true},
        {"다음 주 팀 회의 일정", false},   // two words: an event's title
        {"내일 2시 약속", false},          // a clock of its own
        {"3월 5일 회의 일정", false},      // a date, no span
        {"매주 월요일 회의 일정", false},  // a repetition
        {"회의 일정", false},              // no span
        {"다음 주 회의", false},           // no schedule noun
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const scan::Scan scan = scan_pieces(c.line);
        EXPECT_EQ(is_span_schedule_question(scan, unmarked_words(scan.chars, scan.used)), c.asks);
    }
}

TEST(QuestionMarks, EndingsGluedToAQuestionWordAndTheClosingVerbGo) {
    struct Case {
        const char* line;
        const char* left;
    };
    const Case cases[] = {
        {"회의 몇 번이야?", "회의"},
        {"면접 몇 시에 끝나요", "면접"},
        {"발표 몇 시간 걸려", "발표 시간 걸려"},  // 몇 시간 asks how long: only 몇 goes
        {"언제 회의", "회의"},                    // a noun after the question word stays
        {"출장 언제 가", "출장"},
        {"회의 시작해", "회의 시작해"},  // no question word before the verb
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const scan::Scan scan = scan_pieces(c.line);
        std::string left;
        for (const std::string& word : unmarked_words(scan.chars, question_marks(scan))) {
            if (!left.empty()) left += ' ';
            left += word;
        }
        EXPECT_EQ(left, c.left);
    }
}

TEST(TakePlace, BracketsLabelsAndAnAtSign) {
    struct Case {
        const char* line;
        const char* rest;
        const char* place;  // "" for none
    };
    const Case cases[] = {
        {"회식 (장소: 을지로 노가리 골목)", "회식", "을지로 노가리 골목"},
        {"회식 [위치 ： 을지로]  내일", "회식 내일", "을지로"},
        {"회식 (장소: 을지로", "회식", "을지로"},  // unclosed: to the end
        {"워크숍 위치: 가평 펜션", "워크숍", "가평 펜션"},
        {"@본사 3층 금요일 10시 보고", "금요일 10시 보고", "본사 3층"},
        {"보고 @본사, 금요일", "보고 , 금요일", "본사"},
        {"보고 @ 금요일", "보고 @ 금요일", ""},  // nothing after the @
        {"메일 me@mail.net 보내기", "메일 me@mail.net 보내기", ""},
        {"(장소: 강남)", "(장소: 강남)", ""},      // nothing else on the line
        {"주차장소: 지하", "주차장소: 지하", ""},  // a label starts a word
        {"회의 (메모: 자료)", "회의 (메모: 자료)", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const PlacedLine placed = take_place(c.line);
        EXPECT_EQ(placed.rest, c.rest);
        EXPECT_EQ(placed.place.value_or(""), c.place);
    }
}

}  // namespace
}  // namespace core::rules
