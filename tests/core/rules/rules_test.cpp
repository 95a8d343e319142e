// The rule parser: what a line asks for in each of its three entry points, the fields of a
// search, the free-time window, and the language check.
#include "rules/rules.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "parse_text.h"
#include "rules/reading.h"
#include "scan/scan.h"
#include "test_values.h"

namespace core::rules {
namespace {

using namespace testing_text;
using scan::scan_pieces;
using test_values::calendar;
using test_values::wednesday;  // now: Wednesday 2025-03-05 10:00

RuleInput input(const ParseContext& context, std::string line, bool fixed = false) {
    return make_rule_input(context, std::move(line), fixed);
}

std::string draft_text(const SearchDraft& d) {
    std::string out = "search " + std::string(kind_name(d.kind));
    out += d.range ? " " + text(d.range->start) + ".." + text(d.range->end) : " none";
    out += " kw=" + keyword_text(d.keywords);
    if (d.calendar) out += " cal=" + *d.calendar;
    if (d.free_window) out += " window=" + window_text(d.free_window);
    if (d.free_min_minutes) out += " min=" + std::to_string(*d.free_min_minutes);
    if (d.descending) out += " desc";
    return out;
}

std::string add_text(const AddReading& a) { return "add 「" + a.title + "」 " + text(a.timing); }

std::string outcome_text(const RuleOutcome& o) {
    if (const auto* add = std::get_if<AddReading>(&o.value)) return add_text(*add);
    if (const auto* draft = std::get_if<SearchDraft>(&o.value)) return draft_text(*draft);
    if (const auto* error = std::get_if<ParseError>(&o.value)) return "error " + error->detail;
    return "unknown";
}

struct Case {
    const char* line;
    const char* expected;
};

TEST(ParseRules, DecidesWhatALineAsks) {
    // now: Wednesday 2025-03-05 10:00; calendars 회사 and 개인.
    const ParseContext ctx = wednesday({calendar("c1", "회사"), calendar("c2", "개인")});
    const Case cases[] = {
        {"금요일 3시 스프린트 리뷰", "add 「스프린트 리뷰」 2025-03-07 15:00..2025-03-07 17:00"},
        {"내일", "add 「」 2025-03-06..2025-03-07"},
        {"회식 일정", "add 「회식 일정」 none"},
        {"이번 주 일정 뭐 있어?", "search events 2025-03-03 00:00..2025-03-10 00:00 kw="},
        {"이번 주 일정", "search events 2025-03-03 00:00..2025-03-10 00:00 kw="},
        {"회사 일정", "search events none kw= cal=회사"},
        {"회사 회의 일정 뭐 있어?", "search events none kw=회의 cal=회사"},
        {"회사 회의 뭐 있어?", "search events none kw=회사,회의"},  // no schedule word
        {"회의 몇 번 했지", "search count none kw=회의 desc"},      // about the past
        {"마지막으로 회의 언제였지", "search events none kw=회의 desc"},
        {"언제 잡을까", "search freeTime none kw= window=0-1440 min=30"},
        {"회의 잡혀 있어?", "search events none kw=회의"},
        {"ㅋㅋ", "unknown"},
        {"안녕", "unknown"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(outcome_text(parse_rules(input(ctx, c.line))), c.expected);
    }
}

TEST(ParseRules, LabelledLinesGoThroughTheLayout) {
    // now: Wednesday 2025-03-05 10:00.
    const ParseContext ctx = wednesday();
    const Case cases[] = {
        {"팀 회의\n내일 3시", "add 「팀 회의」 2025-03-06 15:00..2025-03-06 17:00"},
        // The head 「안녕」 is a greeting; the joined 「안녕 반가워」 reads as an add.
        {"안녕\n반가워", "add 「안녕」 none"},
        {"회의\n일시: 금요일 3시\n장소: 강남역", "add 「회의」 2025-03-07 15:00..2025-03-07 17:00"},
        {"다음 주\n일정 뭐 있어?", "search events 2025-03-10 00:00..2025-03-17 00:00 kw="},
        {"ㅋㅋ\nㅎㅎ", "unknown"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(outcome_text(parse_rules(input(ctx, c.line))), c.expected);
    }

    const auto outcome = parse_rules(input(ctx, "회의\n일시: 금요일 3시\n장소: 강남역\n자료 준비"));
    const auto* add = std::get_if<AddReading>(&outcome.value);
    ASSERT_NE(add, nullptr);
    EXPECT_EQ(add->location, "강남역");
    EXPECT_EQ(add->notes, "자료 준비");
}

TEST(ParseRules, FixedDateMakesEveryLineAnAdd) {
    ParseContext ctx = wednesday();
    ctx.scope = InputScope{InputScope::FixedDate{d(2025, 7, 1)}};
    const auto question = parse_rules(input(ctx, "이번 주 일정 뭐 있어?", true));
    const auto* add = std::get_if<AddReading>(&question.value);
    ASSERT_NE(add, nullptr);
    EXPECT_EQ(add->title, "");  // the question words go, and 「일정」 alone is no title

    // The fixed date reads even a multi-line paste as one add, without a layout.
    const auto pasted = parse_rules(input(ctx, "팀 회의\n3시", true));
    ASSERT_TRUE(std::holds_alternative<AddReading>(pasted.value));
    EXPECT_EQ(outcome_text(pasted), "add 「팀 회의」 2025-07-01 15:00..2025-07-01 17:00");
}

TEST(ParseRules, DateErrorsTravelOutUnchanged) {
    ParseContext ctx = wednesday();
    ctx.now = dt(9999, 12, 31, 10, 0);
    for (const char* line : {"내일 회의", "내일 일정 뭐 있어?", "회의\n일시: 내일"}) {
        SCOPED_TRACE(line);
        const auto outcome = parse_rules(input(ctx, line));
        const auto* error = std::get_if<ParseError>(&outcome.value);
        ASSERT_NE(error, nullptr);
        EXPECT_EQ(error->kind, ParseError::Kind::DateOutOfRange);
    }
}

TEST(ParseAdd, QuestionsAreStillAdds) {
    // now: Wednesday 2025-03-05 10:00.
    const ParseContext ctx = wednesday();
    const Case cases[] = {
        {"이번 주 일정 뭐 있어?", "add 「」 2025-03-05..2025-03-06"},
        {"내일 회의 있어?", "add 「회의」 2025-03-06..2025-03-07"},
        {"금요일 3시 스프린트 리뷰", "add 「스프린트 리뷰」 2025-03-07 15:00..2025-03-07 17:00"},
        // Layout titles are read as questions too.
        {"팀 회의 있어?\n일시: 내일 3시", "add 「팀 회의」 2025-03-06 15:00..2025-03-06 17:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const auto add = parse_add(input(ctx, c.line));
        ASSERT_TRUE(add.ok());
        EXPECT_EQ(add_text(*add), c.expected);
    }
}

TEST(ParseSearch, AddsAreStillSearches) {
    // now: Wednesday 2025-03-05 10:00.
    const ParseContext ctx = wednesday();
    const auto draft = parse_search(input(ctx, "금요일 3시 스프린트 리뷰"));
    ASSERT_TRUE(draft.ok());
    EXPECT_EQ(draft_text(*draft),
              "search events 2025-03-07 00:00..2025-03-08 00:00 kw=스프린트,리뷰");
}

TEST(ReadSearchFields, KeywordsSkipStopwordsQuestionsAndRepeats) {
    // now: Wednesday 2025-03-05 10:00; a calendar named 회사.
    const ParseContext ctx = wednesday({calendar("c1", "회사")});
    const Case cases[] = {
        {"할 일 뭐 있어?", "kw="},                        // 「일」 after 「할」
        {"할일 회의 회의 있나", "kw=회의"},               // 「할일」, a repeat, a stopword
        {"회의 했지, 보고 있었지", "kw=회의,보고 desc"},  // question-like words, the past
        {"없는 회의 있을까", "kw=회의"},                  // words beginning with 없 or 있
        {"회사 일정 회사 뭐 있어", "kw=회사 cal=회사"},   // only the first becomes the calendar
        {"회의 좀 알려 줘!", "kw=회의"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const std::string line = c.line;
        const auto draft =
            read_search_fields(scan_pieces(line), input(ctx, line).date_context, ctx.calendars);
        ASSERT_TRUE(draft.ok());
        const std::string shown = draft_text(*draft);
        EXPECT_EQ(shown.substr(shown.find("kw=")), c.expected);
    }
}

TEST(ReadSearchFields, FreeTimeWindowAndMinimum) {
    // now: Wednesday 2025-03-05 10:00; default free-time length 90 minutes.
    ParseContext ctx = wednesday();
    ctx.defaultFreeMinutes = 90;
    struct FreeCase {
        const char* line;
        const char* window;
        uint32_t minimum;
        const char* assumptions;
    };
    const FreeCase cases[] = {
        {"빈 시간 알려 줘", "0-1440", 30, ""},
        {"오후에 2시간 비어 있어?", "720-1080", 120, ""},
        {"내일 밤에 빈 시간", "1200-1440", 30, ""},
        {"점심에 시간 돼?", "720-780", 30, ""},
        {"저녁에 빈 시간", "1080-1200", 30, ""},
        {"오전에 10분 비어 있어?", "480-720", 30, ""},  // a short duration still asks 30
        {"3시에 시간 돼?", "900-990", 90, "meridiemGuessed"},
        {"3시부터 내일까지 비어 있어?", "900-990", 30, "meridiemGuessed"},
        {"3시에 1시간 비어 있어?", "900-960", 60, "meridiemGuessed"},
        {"오후 3시부터 1시까지 비어 있어?", "900-1440", 30, ""},
        {"오후 3시부터 5시까지 비어 있어?", "900-1020", 30, ""},  // 5시 takes the afternoon too
        {"오후 11시에 3시간 비어 있어?", "1380-1440", 180, ""},   // capped at midnight
        // An end past midnight, or still not after the start, runs to the end of the day
        // instead of giving a window that ends before it starts.
        {"밤 10시부터 12시까지 비어 있어?", "1320-1440", 30, ""},
        {"밤 10시부터 1시까지 비어 있어?", "1320-1440", 30, ""},
        {"오후 11시부터 오전 9시까지 비어 있어?", "1380-1440", 30, ""},
    };
    for (const FreeCase& c : cases) {
        SCOPED_TRACE(c.line);
        const auto draft = parse_search(input(ctx, c.line));
        ASSERT_TRUE(draft.ok());
        EXPECT_EQ(draft->kind, SearchKind::freeTime);
        EXPECT_TRUE(draft->keywords.empty());
        EXPECT_EQ(window_text(draft->free_window), c.window);
        EXPECT_EQ(draft->free_min_minutes, c.minimum);
        EXPECT_EQ(names(draft->assumptions), c.assumptions);
    }

    // Other kinds carry neither.
    const auto events = parse_search(input(ctx, "3시 회의 있어?"));
    ASSERT_TRUE(events.ok());
    EXPECT_EQ(events->free_window, std::nullopt);
    EXPECT_EQ(events->free_min_minutes, std::nullopt);
}

TEST(IsUnsupportedLanguage, HangulOrTwoLatinLetters) {
    struct LanguageCase {
        const char* text;
        bool unsupported;
    };
    const LanguageCase cases[] = {
        {"meeting tomorrow", true}, {"3pm", true},  {"3pm 회의", false}, {"2024", false},
        {"a b c", false},           {"", false},    {"ㅋ ok", false},    {"\u1100ab", false},
        {"12:30 - 3:00!", false},   {"x1y", false}, {"ÀB", false},       {"Ab", true},
    };
    for (const LanguageCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(is_unsupported_language(c.text), c.unsupported);
    }
}

}  // namespace
}  // namespace core::rules
