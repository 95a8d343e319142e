// The parse entry: routing by input scope, the hashtag rewritings and re-readings, the
// finishing of assumptions and the model text.
#include "parse/parse.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "parse_text.h"
#include "test_values.h"
#include "text/utf8.h"

namespace core::parse {
namespace {

using namespace testing_text;
using rules::ParseOutcome;
using test_values::calendar;
using test_values::repeat;
using test_values::wednesday;
using text::char_count;

// now: Wednesday 2025-03-05 10:00, weeks from Monday, default lengths 120 minutes;
// calendars 업무 (writable, id work) and 공휴일 (read-only, id hol).
ParseContext context(InputScope scope = InputScope{InputScope::Full{}}) {
    // The scope is taken by value and moved on, so a test can hand in a temporary or a copy from
    // its table. Called without a scope, the context reads in full scope.
    return wednesday({calendar("work", "업무"), calendar("hol", "공휴일", "local", false)},
                     std::move(scope));
}

// A 30-minute slot, unlike the default length of 120 minutes, so an expected end of 09:30 can only
// come from the scope. The line of the hashtagOnly row holds 내일, which stays in the title there
// and is not read as a date.
const EventTiming scope_timing{EventTiming::Timed{dt(2025, 3, 6, 9, 0), dt(2025, 3, 6, 9, 30)}};

const InputScope full{InputScope::Full{}};
// A date far from now, so a reading that took its day from the line or from today would show at
// once: 이번 주 would give early March, not 2025-07-01.
const InputScope fixed_date{InputScope::FixedDate{d(2025, 7, 1)}};
const InputScope hashtag_scope{InputScope::HashtagOnly{scope_timing}};
const InputScope add_only{InputScope::AddOnly{}};
const InputScope search_only{InputScope::SearchOnly{}};

// Returns null when the intent is not an add, so it also serves as the test for the kind. The
// pointer looks into the outcome and is valid only while that outcome lives.
const AddFields* add_of(const ParseOutcome& o) {
    const auto* add = std::get_if<Intent::Add>(&o.intent.value);
    return add ? &add->fields : nullptr;
}
const SearchFields* search_of(const ParseOutcome& o) {
    const auto* search = std::get_if<Intent::Search>(&o.intent.value);
    return search ? &search->fields : nullptr;
}

// From Wednesday 2025-03-05 the next 금요일 is 03-07. 3시 names no half of the day and is read as
// 15:00, hence meridiemGuessed; the end at 17:00 is the default 120 minutes, hence
// defaultDuration.
TEST(ParseInput, ReadsAnAddAndASearch) {
    const auto add = parse_input("금요일 3시 스프린트 리뷰", context());
    ASSERT_TRUE(add.ok());
    EXPECT_EQ(intent_text(add->intent), "add 「스프린트 리뷰」 2025-03-07 15:00..2025-03-07 17:00");
    EXPECT_EQ(names(add->assumptions), "meridiemGuessed defaultDuration");
    EXPECT_EQ(add->model_text, "금요일 3시 스프린트 리뷰");
    const AddFields* fields = add_of(*add);
    ASSERT_NE(fields, nullptr);
    // A guessed half of the day still counts as a time the line named; a length filled in from the
    // default does not count as a duration.
    EXPECT_TRUE(fields->timeSpecified);
    EXPECT_FALSE(fields->durationSpecified);
    EXPECT_EQ(fields->calendarTag, std::nullopt);

    // 이번 주 is the whole week from Monday 03-03, including the days already past, up to but not
    // including Monday 03-10.
    const auto search = parse_input("이번 주 일정 뭐 있어?", context());
    ASSERT_TRUE(search.ok());
    EXPECT_EQ(intent_text(search->intent), "search events 2025-03-03 00:00..2025-03-10 00:00");
    EXPECT_EQ(names(search->assumptions), "");
    EXPECT_EQ(search->model_text, "이번 주 일정 뭐 있어?");
    ASSERT_NE(search_of(*search), nullptr);
    EXPECT_TRUE(search_of(*search)->rangeSpecified);
    EXPECT_TRUE(search_of(*search)->keywords.empty());
}

// Full scope chooses between add, search and unknown by the line itself. The narrower scopes
// settle the kind first: addOnly and fixedDate turn a question into an add, and searchOnly
// searches even for a line that full scope adds. Latin letters alone are turned away in full scope
// but read in fixedDate, addOnly and searchOnly.
TEST(ParseInput, RoutesByScope) {
    struct Case {
        const char* name;
        InputScope scope;
        const char* line;
        const char* intent;
        const char* assumptions;
        // Empty only in the rows turned away for their language; a line that is merely not
        // understood, such as ㅋㅋ, keeps its text.
        const char* modelText;
    };
    // The ends of the ranges are exclusive, so an all-day event on 2025-07-01 ends on 07-02. With
    // no span named, the past question 했지 looks back one year from now, while the searchOnly line
    // meeting looks one year ahead. Under fixedDate and hashtagOnly a line break, \r\n included,
    // becomes one space.
    const Case cases[] = {
        {"full, add", full, "금요일 3시 스프린트 리뷰",
         "add 「스프린트 리뷰」 2025-03-07 15:00..2025-03-07 17:00",
         "meridiemGuessed defaultDuration", "금요일 3시 스프린트 리뷰"},
        {"full, search", full, "회의 몇 번 했지", "search count 2024-03-05 10:00..2025-03-05 10:00",
         "", "회의 몇 번 했지"},
        {"full, neither", full, "ㅋㅋ", "unknown", "", "ㅋㅋ"},
        {"full, Latin letters only", full, "meeting tomorrow", "unknown", "unsupportedLanguage",
         ""},
        {"full, the language is judged without the hashtag word", full, "#업무 meeting", "unknown",
         "unsupportedLanguage", ""},
        // Decomposed Hangul (conjoining jamo, as some systems type or paste it) is Hangul too:
        // the line is read, not turned away for its two Latin letters.
        {"full, decomposed Hangul", full, "3pm \u1112\u116C\u110B\u1174",
         "add 「\u1112\u116C\u110B\u1174」 2025-03-05 15:00..2025-03-05 17:00", "defaultDuration",
         "3pm \u1112\u116C\u110B\u1174"},
        {"fixedDate, question", fixed_date, "이번 주 일정 뭐 있어?",
         "add 「새 일정」 2025-07-01..2025-07-02", "fixedDateKept titleMissing",
         "이번 주 일정 뭐 있어?"},
        {"fixedDate, no date", fixed_date, "회의", "add 「회의」 2025-07-01..2025-07-02", "",
         "회의"},
        {"fixedDate, not language-checked", fixed_date, "meeting",
         "add 「meeting」 2025-07-01..2025-07-02", "", "meeting"},
        {"fixedDate, one line", fixed_date, "팀 회의\n3시",
         "add 「팀 회의」 2025-07-01 15:00..2025-07-01 17:00", "meridiemGuessed defaultDuration",
         "팀 회의 3시"},
        {"hashtagOnly", hashtag_scope, "#업무 내일 회의",
         "add 「내일 회의」 2025-03-06 09:00..2025-03-06 09:30", "", "내일 회의"},
        {"hashtagOnly, one line", hashtag_scope, "회의\r\n자료",
         "add 「회의 자료」 2025-03-06 09:00..2025-03-06 09:30", "", "회의 자료"},
        {"addOnly, Latin letters", add_only, "meeting tomorrow",
         "add 「meeting tomorrow」 2025-03-05..2025-03-06", "dateMissing", "meeting tomorrow"},
        {"addOnly, question", add_only, "내일 회의 있어?", "add 「회의」 2025-03-06..2025-03-07",
         "", "내일 회의 있어?"},
        {"searchOnly, add line", search_only, "금요일 3시 스프린트 리뷰",
         "search events 2025-03-07 00:00..2025-03-08 00:00", "", "금요일 3시 스프린트 리뷰"},
        {"searchOnly, Latin letters", search_only, "meeting",
         "search events 2025-03-05 10:00..2026-03-05 10:00", "", "meeting"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto outcome = parse_input(c.line, context(c.scope));
        // A failed outcome has no intent to read, so this must stop the test here; rows after the
        // failing one do not run. The checks below let the loop go on, and the trace names the
        // row.
        ASSERT_TRUE(outcome.ok()) << outcome.error().detail;
        EXPECT_EQ(intent_text(outcome->intent), c.intent);
        EXPECT_EQ(names(outcome->assumptions), c.assumptions);
        EXPECT_EQ(outcome->model_text, c.modelText);
    }
}

// The flags speak of adds whose title or date had to be filled in. A date given by the scope is
// not a default, so fixedDate and hashtagOnly leave date_defaulted false, and searches and unknown
// lines set neither flag.
TEST(ParseInput, OutcomeFlagsTellWhatWasFilledIn) {
    struct Case {
        const char* name;
        InputScope scope;
        const char* line;
        bool titleDefaulted;
        bool dateDefaulted;
    };
    const Case cases[] = {
        {"full, no date", full, "회의", false, true},
        {"full, date only", full, "내일 3시", true, false},
        {"full, nothing", full, "일정 추가", true, true},
        {"addOnly, no date", add_only, "회의", false, true},
        {"fixedDate, no date", fixed_date, "회의", false, false},
        {"hashtagOnly, no title", hashtag_scope, "#업무", true, false},
        {"search", full, "회의 언제였지", false, false},
        {"unknown", full, "ㅋㅋ", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto outcome = parse_input(c.line, context(c.scope));
        ASSERT_TRUE(outcome.ok());
        EXPECT_EQ(outcome->title_defaulted, c.titleDefaulted);
        EXPECT_EQ(outcome->date_defaulted, c.dateDefaulted);
    }
}

// Reading again changes more than the keywords. With its word dropped, 「#공휴일 일정 뭐 있어?」 has no
// keyword left and searches one week, to 03-12; 「#모름 뭐 있어?」 keeps its word as a keyword and
// searches a year, to 2026-03-05.
TEST(ParseInput, HashtagsAreRewrittenAsTheReadingCallsFor) {
    struct Case {
        const char* name;
        InputScope scope;
        const char* line;
        const char* intent;
        const char* tag;
        // The id of the calendar the tag led to, or empty when there is none. A read-only calendar
        // serves a search but not an add, so 공휴일 gives hol in the one and nothing in the other,
        // while the tag itself is kept in both.
        const char* calendar;
        const char* keywords;  // searches only
        const char* assumptions;
        const char* modelText;
    };
    const Case cases[] = {
        {"add to a writable calendar: read once", full, "내일 #업무 회의",
         "add 「회의」 2025-03-06..2025-03-07", "업무", "work", "", "", "내일 회의"},
        // An add never keeps a tag's word in its title: the event goes to the default
        // calendar and the assumption says why.
        {"add drops a read-only tag's word", full, "#공휴일 회의 내일",
         "add 「회의」 2025-03-06..2025-03-07", "공휴일", "", "", "readOnlyCalendarTag",
         "회의 내일"},
        // The first reading takes 「공휴일」 as a keyword; the search drops the word of a
        // calendar it can look into and reads again.
        {"search reads again without a known calendar's word", full, "#공휴일 일정 뭐 있어?",
         "search events 2025-03-05 10:00..2025-03-12 10:00", "공휴일", "hol", "", "",
         "일정 뭐 있어?"},
        {"search keeps an unknown tag's word", full, "#모름 뭐 있어?",
         "search events 2025-03-05 10:00..2026-03-05 10:00", "모름", "", "모름",
         "unknownCalendarTag", "모름 뭐 있어?"},
        {"free time drops every tag and reads again", full, "#없는이름 내일 빈 시간",
         "search freeTime 2025-03-06 00:00..2025-03-07 00:00", "없는이름", "", "",
         "hashtagIgnoredForFreeTime", "내일 빈 시간"},
        {"searchOnly drops a known calendar's word", search_only, "#공휴일 회의",
         "search events 2025-03-05 10:00..2026-03-05 10:00", "공휴일", "hol", "회의", "", "회의"},
        {"searchOnly free time reads again without the tag", search_only, "#없는이름 빈 시간",
         "search freeTime 2025-03-05 10:00..2025-03-06 00:00", "없는이름", "", "",
         "hashtagIgnoredForFreeTime", "빈 시간"},
        {"addOnly drops a read-only tag's word", add_only, "#공휴일 회의",
         "add 「회의」 2025-03-05..2025-03-06", "공휴일", "", "", "dateMissing readOnlyCalendarTag",
         "회의"},
        {"extra hashtags leave the text", full, "3시 #a #b 회의",
         "add 「회의」 2025-03-05 15:00..2025-03-05 17:00", "a", "", "",
         "meridiemGuessed defaultDuration extraHashtagIgnored unknownCalendarTag", "3시 회의"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto outcome = parse_input(c.line, context(c.scope));
        ASSERT_TRUE(outcome.ok());
        EXPECT_EQ(intent_text(outcome->intent), c.intent);
        EXPECT_EQ(names(outcome->assumptions), c.assumptions);
        EXPECT_EQ(outcome->model_text, c.modelText);
        // Both stay empty for an intent that is neither add nor search. In the comparison below an
        // absent tag and an empty one look the same.
        std::optional<std::string> tag;
        std::optional<CalendarRef> calendar;
        if (const AddFields* add = add_of(*outcome)) {
            tag = add->calendarTag;
            calendar = add->calendar;
        } else if (const SearchFields* search = search_of(*outcome)) {
            tag = search->calendarTag;
            calendar = search->calendar;
            EXPECT_EQ(keyword_text(search->keywords), c.keywords);
        }
        EXPECT_EQ(tag.value_or(""), c.tag);
        EXPECT_EQ(calendar ? calendar->id : "", c.calendar);
    }
}

TEST(ParseInput, AssumptionsOnceInTheOrderFirstMade) {
    // now: Sunday 2027-01-31 10:00: 30일 rolls into a February that lacks it, and the
    // morning hour, already past, rolls again; the reading makes its kind twice.
    ParseContext ctx = context();
    ctx.now = dt(2027, 1, 31, 10, 0);
    const auto outcome = parse_input("30일 오전 9시 회의 #a #b", ctx);
    ASSERT_TRUE(outcome.ok());
    // Of the two tags the first is kept and the second is noted as extra; a names no calendar,
    // hence the unknown tag. 오전 settles the half of the day, so no meridiemGuessed appears.
    EXPECT_EQ(names(outcome->assumptions),
              "pastDateRolledForward defaultDuration extraHashtagIgnored unknownCalendarTag");

    // A cut paste notes it last, after the builder's own.
    std::string paste = "#a #b 회의\n";
    // The first line has 9 characters with its break and each of the 30 others has 100, 3,009 in
    // all, well over the 2,000 that are read. The hashtags stand at the head so that they survive
    // the cut.
    for (int i = 0; i < 30; ++i) paste += repeat("가", 99) + "\n";
    const auto cut = parse_input(paste, context());
    ASSERT_TRUE(cut.ok());
    EXPECT_EQ(names(cut->assumptions),
              "dateMissing extraHashtagIgnored unknownCalendarTag inputTruncated");
}

TEST(ParseInput, ModelTextIsTheRewrittenLineCutTo500Characters) {
    // One line of 600 characters is cut silently.
    const std::string long_line = "내일 " + repeat("회", 597);
    const auto line = parse_input(long_line, context());
    ASSERT_TRUE(line.ok());
    EXPECT_EQ(char_count(line->model_text), 500u);
    // The sizes here are bytes, not characters, so this checks that the text is an exact prefix
    // ending on a whole character: 내일, a space and 497 syllables make 500 characters.
    EXPECT_EQ(line->model_text, long_line.substr(0, line->model_text.size()));
    EXPECT_EQ(names(line->assumptions), "");

    // Several lines keep their breaks in the rewritten text, without the hashtags; the
    // model sees 500 characters.
    std::string lines;
    // Each line has 95 characters, 950 in all, so the input stays under the 2,000 limit and no cut
    // is noted. Without the hashtags about 900 remain, still more than the model text may hold.
    for (int i = 0; i < 10; ++i) lines += "#업무 " + repeat("나", 90) + "\n";
    const auto pasted = parse_input(lines, context());
    ASSERT_TRUE(pasted.ok());
    EXPECT_EQ(char_count(pasted->model_text), 500u);
    EXPECT_TRUE(pasted->model_text.starts_with(repeat("나", 90) + "\n" + repeat("나", 90) + "\n"));
    // The same tag repeated on later lines counts as extra too. 업무 is a known, writable calendar,
    // so nothing else is noted about it.
    EXPECT_EQ(names(pasted->assumptions), "dateMissing extraHashtagIgnored");

    // More than 2,000 characters over several lines: cut and noted.
    const std::string big = repeat("다", 1500) + "\n" + repeat("라", 600);
    // 1,500 characters, a break and 600 more make 2,101, just past the limit.
    const auto cut = parse_input(big, context());
    ASSERT_TRUE(cut.ok());
    EXPECT_EQ(cut->assumptions.back(), Assumption::inputTruncated);
    // The first line alone fills the 500 characters, so neither the break nor the second line
    // shows.
    EXPECT_EQ(cut->model_text, repeat("다", 500));

    // Ill-formed bytes read as U+FFFD; the model text is valid UTF-8.
    const auto bad = parse_input("회의 \xFF\xC0 내일", context());
    ASSERT_TRUE(bad.ok());
    // Neither \xFF nor \xC0 can occur in well-formed UTF-8, so each byte gets its own replacement
    // character; the text around them and the date word are read as usual.
    EXPECT_EQ(bad->model_text, "회의 \uFFFD\uFFFD 내일");
}

TEST(ParseInput, FailuresEndTheParse) {
    ParseContext unknown_default = context();
    // The default calendar must be one of the calendars in the context, here work or hol.
    unknown_default.defaultCalendarId = "nowhere";
    // The context is checked before anything is read, even a line of another language.
    for (const char* line : {"내일 회의", "meeting"}) {
        const auto outcome = parse_input(line, unknown_default);
        ASSERT_FALSE(outcome.ok());
        EXPECT_EQ(outcome.error().kind, ParseError::Kind::InvalidContext);
        EXPECT_EQ(outcome.error().detail, "defaultCalendarId가 calendars에 없다");
    }

    ParseContext last_day = context();
    // The last day of year 9999: 내일 would fall in the year 10000, which is out of range whether
    // the line is read as an add or as a search.
    last_day.now = dt(9999, 12, 31, 10, 0);
    for (const InputScope& scope : {full, add_only, search_only}) {
        // Only the scope changes from turn to turn, and the loop leaves search_only behind, so the
        // scope has to be set again before the context is used for the next case.
        last_day.scope = scope;
        const auto outcome = parse_input("내일 회의 있어?", last_day);
        ASSERT_FALSE(outcome.ok());
        EXPECT_EQ(outcome.error().kind, ParseError::Kind::DateOutOfRange);
    }
    // No date named: the builder's all-day default is what overflows.
    last_day.scope = full;
    // Today itself is still in range, but an all-day event ends on the day after it starts, and
    // that day is not.
    const auto builder = parse_input("회의", last_day);
    ASSERT_FALSE(builder.ok());
    EXPECT_EQ(builder.error().kind, ParseError::Kind::DateOutOfRange);

    // The end of an all-day event is exclusive, so one day on 05-05 has to end on 05-06. Equal
    // dates span nothing, and the parse fails instead of stretching them to a day.
    const auto invalid_scope =
        parse_input("회의", context(InputScope{InputScope::HashtagOnly{
                                EventTiming{EventTiming::AllDay{d(2025, 5, 5), d(2025, 5, 5)}}}}));
    ASSERT_FALSE(invalid_scope.ok());
    EXPECT_EQ(invalid_scope.error().detail, "종일 일정의 끝이 시작보다 뒤가 아니다");
}

}  // namespace
}  // namespace core::parse
