// Labelled lines: pasted text sorted into a title, date text, location and notes.
#include "rules/layout.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

namespace core::rules {

// Readable failure messages for whole layouts.
void PrintTo(const LineLayout& l, std::ostream* os) {
    const auto opt = [](const std::optional<std::string>& s) {
        return s ? testing::PrintToString(*s) : std::string("none");
    };
    *os << "{head " << testing::PrintToString(l.head) << ", joined "
        << testing::PrintToString(l.joined) << ", body " << testing::PrintToString(l.body)
        << ", title " << testing::PrintToString(l.title) << ", date_text " << opt(l.date_text)
        << ", location " << opt(l.location) << ", notes " << opt(l.notes) << ", dated_line "
        << opt(l.dated_line) << "}";
}

namespace {

using std::nullopt;

struct LayoutCase {
    const char* text;
    LineLayout expected;
};

void expect_layouts(const std::vector<LayoutCase>& cases, bool question_aware = false) {
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<LineLayout> got = layout_lines(c.text, question_aware);
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(*got, c.expected);
    }
}

TEST(LayoutLines, SingleLinesHaveNoLayout) {
    for (const char* text : {"회의", "\n\n회의\n", "", "\n", "회의\r\n \t\n", "일시: 내일 3시"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(layout_lines(text, false), nullopt);
    }
}

TEST(LayoutLines, TitleLabelGivesTheTitle) {
    // A 제목 line gives the title as written, without its label word; every unlabelled line
    // with a title is a note then.
    expect_layouts({
        {"[회의 안내]\n제목: 2분기 사업계획 검토\n일시: 3월 10일 오후 2시\n장소: 본사 3층",
         {"[회의 안내] 3월 10일 오후 2시",
          "[회의 안내] 제목: 2분기 사업계획 검토 일시: 3월 10일 오후 2시 장소: 본사 3층",
          "[회의 안내]", "2분기 사업계획 검토", "3월 10일 오후 2시", "본사 3층", "[회의 안내]",
          nullopt}},
        {"제목: 팀 회식\n날짜: 3월 12일 저녁 7시",
         {"3월 12일 저녁 7시", "제목: 팀 회식 날짜: 3월 12일 저녁 7시", "", "팀 회식",
          "3월 12일 저녁 7시", nullopt, nullopt, nullopt}},
        // Bullets, emoji, a fullwidth colon; the first title line with a value wins.
        {"📌 제목 ： 분기 리뷰 🎉\n* 제목: 다른 제목\n내일 3시",
         {"내일 3시", "📌 제목 ： 분기 리뷰 🎉 * 제목: 다른 제목 내일 3시", "내일 3시", "분기 리뷰",
          nullopt, nullopt, nullopt, nullopt}},
        // An empty or dash-only value leaves the title to the lines.
        {"제목:\n팀 회의\n내일 3시",
         {"팀 회의", "제목: 팀 회의 내일 3시", "팀 회의 내일 3시", "팀 회의", nullopt, nullopt,
          nullopt, nullopt}},
        {"제목: -\n팀 회의",
         {"팀 회의", "제목: - 팀 회의", "팀 회의", "팀 회의", nullopt, nullopt, nullopt, nullopt}},
        // 제목 without a colon is a word of the line.
        {"제목 없음\n내일 3시",
         {"제목 없음", "제목 없음 내일 3시", "제목 없음 내일 3시", "제목 없음", nullopt, nullopt,
          nullopt, nullopt}},
    });
}

TEST(LayoutLines, LabelledDateAndPlace) {
    expect_layouts({
        {"회의\n일시: 내일 3시\n장소: 강남역",
         {"회의 내일 3시", "회의 일시: 내일 3시 장소: 강남역", "회의", "회의", "내일 3시", "강남역",
          nullopt, nullopt}},
        // A fullwidth colon and a space before the colon; the first place wins.
        {"팀 회의\n일시 : 내일 3시\n위치：강남역\n장소: 2층",
         {"팀 회의 내일 3시", "팀 회의 일시 : 내일 3시 위치：강남역 장소: 2층", "팀 회의",
          "팀 회의", "내일 3시", "강남역", nullopt, nullopt}},
        {"팀 회의\n날짜: 내일\n시간: 3시",
         {"팀 회의 내일 3시", "팀 회의 날짜: 내일 시간: 3시", "팀 회의", "팀 회의", "내일 3시",
          nullopt, nullopt, nullopt}},
        // No unlabelled line: no title, no body; the head is the date text.
        {"일시: 내일 3시\n장소: 강남역",
         {"내일 3시", "일시: 내일 3시 장소: 강남역", "", "", "내일 3시", "강남역", nullopt,
          nullopt}},
        {"장소: 강남역\n위치: 역삼",
         {"", "장소: 강남역 위치: 역삼", "", "", nullopt, "강남역", nullopt, nullopt}},
    });
}

TEST(LayoutLines, EmptyLabelValuesLeaveNothing) {
    expect_layouts({
        {"회의\n일시:\n장소: \U0001F4CD",
         {"회의", "회의 일시: 장소: \U0001F4CD", "회의", "회의", nullopt, nullopt, nullopt,
          nullopt}},
        // An empty place line does not take the place of a later one.
        {"회의\n장소:\n위치: 강남역",
         {"회의", "회의 장소: 위치: 강남역", "회의", "회의", nullopt, "강남역", nullopt, nullopt}},
        // A label without a colon is no label.
        {"회의\n일시 내일 3시",
         {"회의", "회의 일시 내일 3시", "회의 일시 내일 3시", "회의", nullopt, nullopt,
          "일시 내일 3시", nullopt}},
    });
}

TEST(LayoutLines, ChoosingTheTitleLine) {
    expect_layouts({
        // A line of date words only has no title.
        {"내일 3시\n팀 회의",
         {"내일 3시", "내일 3시 팀 회의", "내일 3시 팀 회의", "팀 회의", nullopt, nullopt, nullopt,
          nullopt}},
        {"팀 회의\n준비물\n메모 둘",
         {"팀 회의", "팀 회의 준비물 메모 둘", "팀 회의 준비물 메모 둘", "팀 회의", nullopt,
          nullopt, "준비물\n메모 둘", nullopt}},
        // A greeting first: the line with a date wins, the greeting becomes a note.
        {"안녕하세요\n내일 3시 회의",
         {"안녕하세요", "안녕하세요 내일 3시 회의", "안녕하세요 내일 3시 회의", "회의", nullopt,
          nullopt, "안녕하세요", nullopt}},
        {"안녕하세요\n팀 회의",
         {"안녕하세요", "안녕하세요 팀 회의", "안녕하세요 팀 회의", "안녕하세요", nullopt, nullopt,
          "팀 회의", nullopt}},
        // With date values the first titled line is the title line, greeting or not.
        {"안녕하세요\n팀 회의 3시\n일시: 내일",
         {"안녕하세요 내일", "안녕하세요 팀 회의 3시 일시: 내일", "안녕하세요 팀 회의 3시",
          "안녕하세요", "내일", nullopt, "팀 회의 3시", nullopt}},
        // No line has a title: neither title nor notes; the date and the time lines join.
        {"내일\n3시", {"내일", "내일 3시", "내일 3시", "", nullopt, nullopt, nullopt, "내일 3시"}},
    });
}

TEST(LayoutLines, LinesWithTheirOwnDates) {
    // Lines that each say a date or time: the first that says one gives the title, its date
    // and time are read (a date line and a later time line without a date join); the rest are
    // notes.
    expect_layouts({
        {"월요일 10시 기획 회의\n화요일 2시 고객 미팅\n수요일 점심",
         {"월요일 10시 기획 회의", "월요일 10시 기획 회의 화요일 2시 고객 미팅 수요일 점심",
          "월요일 10시 기획 회의 화요일 2시 고객 미팅 수요일 점심", "기획 회의", nullopt, nullopt,
          "화요일 2시 고객 미팅\n수요일 점심", "월요일 10시 기획 회의"}},
        {"공지\n금요일 워크숍\n토요일 3시 등산",
         {"공지", "공지 금요일 워크숍 토요일 3시 등산", "공지 금요일 워크숍 토요일 3시 등산",
          "워크숍", nullopt, nullopt, "공지\n토요일 3시 등산", "금요일 워크숍"}},
        {"금요일\n저녁 7시 회식",
         {"금요일", "금요일 저녁 7시 회식", "금요일 저녁 7시 회식", "회식", nullopt, nullopt,
          nullopt, "금요일 저녁 7시 회식"}},
        // One dated line: the body is read as before.
        {"팀 회의\n내일 3시",
         {"팀 회의", "팀 회의 내일 3시", "팀 회의 내일 3시", "팀 회의", nullopt, nullopt, nullopt,
          nullopt}},
    });
}

TEST(LayoutLines, BulletsEmojiAndShortcodes) {
    expect_layouts({
        {"- 회의\n- 준비물 ~~",
         {"- 회의", "- 회의 - 준비물 ~~", "- 회의 - 준비물 ~~", "회의", nullopt, nullopt,
          "- 준비물 ~~", nullopt}},
        // Bullets are skipped to find a label, but stay in an unlabelled line.
        {"* 일시: 내일 3시\n* 회의",
         {"* 회의 내일 3시", "* 일시: 내일 3시 * 회의", "* 회의", "* 회의", "내일 3시", nullopt,
          nullopt, nullopt}},
        {"\U0001F4C5 팀 회의\n\u23F0 내일 3시",
         {"팀 회의", "\U0001F4C5 팀 회의 \u23F0 내일 3시", "팀 회의 내일 3시", "팀 회의", nullopt,
          nullopt, nullopt, nullopt}},
        {"회의\n:round_pushpin: 장소: \U0001F4CD 강남역\n\u25B6 일시: 내일",
         {"회의 내일", "회의 :round_pushpin: 장소: \U0001F4CD 강남역 \u25B6 일시: 내일", "회의",
          "회의", "내일", "강남역", nullopt, nullopt}},
        // A line of emoji alone is dropped.
        {"회의\n\u2705\uFE0F\n준비물",
         {"회의", "회의 \u2705\uFE0F 준비물", "회의 준비물", "회의", nullopt, nullopt, "준비물",
          nullopt}},
    });
}

TEST(LayoutLines, LineBreaks) {
    const LineLayout expected{"회의 내일", "회의 일시: 내일", "회의",  "회의",
                              "내일",      nullopt,           nullopt, nullopt};
    for (const char* text : {"회의\r\n일시: 내일", "회의\r일시: 내일", "회의\u2028일시: 내일",
                             "회의\u2029\u2029일시: 내일\n", " 회의 \n\n\t일시: 내일 "}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(layout_lines(text, false), expected);
    }
}

TEST(LayoutLines, QuestionAwareTitles) {
    expect_layouts(
        {
            {"팀 회의 했지\n일시: 내일",
             {"팀 회의 했지 내일", "팀 회의 했지 일시: 내일", "팀 회의 했지", "팀 회의", "내일",
              nullopt, nullopt, nullopt}},
        },
        true);
    expect_layouts({
        {"팀 회의 했지\n일시: 내일",
         {"팀 회의 했지 내일", "팀 회의 했지 일시: 내일", "팀 회의 했지", "팀 회의 했지", "내일",
          nullopt, nullopt, nullopt}},
    });
}

// ---------------------------------------------------------------------------------------
// clean_line and match_label

TEST(CleanLine, DropsEmojiAndShortcodes) {
    struct Case {
        const char* text;
        const char* cleaned;
    };
    const Case cases[] = {
        {"12:30 회의", "12:30 회의"},
        {"회의 \u2705 완료", "회의 완료"},
        {"a:b:c", "ac"},
        {":smile: 회의 :thumbs_up:", "회의"},
        {":+1: 좋아 :-_a:", ":+1: 좋아"},  // a shortcode needs a letter
        {":123: 회의", ":123: 회의"},
        {"::smile:", ":"},
        {":a b: 회의", ":a b: 회의"},
        {":abcdefghijklmnopqrstuvwxyzabcdef: x", "x"},  // 32 characters
        {":abcdefghijklmnopqrstuvwxyzabcdefg: x", ":abcdefghijklmnopqrstuvwxyzabcdefg: x"},  // 33
        {"\U0001F468\u200D\U0001F469\u200D\U0001F467 가족", "가족"},
        {"1\uFE0F\u20E3 회의", "1 회의"},
        {"\u2B50\u2600\u27BF\u2300 \u25B6 \u2022", "\u25B6 \u2022"},
        {"  a \t  b\u3000 ", "a b"},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(clean_line(c.text), c.cleaned);
    }
}

TEST(MatchLabel, LabelThenOptionalSpaceThenColon) {
    struct Case {
        std::u32string_view text;
        std::optional<std::u32string_view> value;
    };
    const Case date_cases[] = {
        {U"일시: 내일", U"내일"},
        {U"일시 : 내일", U"내일"},
        {U"일시\u3000：내일", U"내일"},
        {U"일시:  내일 3시  ", U"내일 3시"},
        {U"때: 저녁", U"저녁"},
        {U"일시:", U""},
        {U"일시 내일", nullopt},
        {U"일시   ", nullopt},
        {U"일시", nullopt},
        {U"시간 돼?", nullopt},
        {U"회의 일시: 내일", nullopt},
        {U"장소: 강남역", nullopt},
    };
    for (const Case& c : date_cases) {
        EXPECT_EQ(match_label(date_labels, c.text), c.value);
    }
    EXPECT_EQ(match_label(place_labels, U"위치：강남역"), U"강남역");
    EXPECT_EQ(match_label(place_labels, U"일시: 내일"), nullopt);
}

}  // namespace
}  // namespace core::rules
