// The model-segment resolver and the date-field reader.
#include "model/segments.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "parse/parse.h"
#include "parse_text.h"
#include "test_values.h"

namespace core::model {
namespace {

using namespace testing_text;
using test_values::calendar;
using test_values::repeat;
using test_values::wednesday;

// now: Wednesday 2025-03-05 10:00, default lengths 120 minutes; a writable calendar 업무.
ParseContext context(InputScope scope = InputScope{InputScope::Full{}}) {
    return wednesday({calendar("work", "업무")}, std::move(scope));
}

// Each ModelSegments built here carries IntentKind::add, so the model side of these tests never
// proposes a search. The braces fill the fields by position: kind, title, date text, location.
ModelSegments segments(std::string title, std::string dateText,
                       std::optional<std::string> location = std::nullopt) {
    return ModelSegments{IntentKind::add, std::move(title), std::move(dateText),
                         std::move(location)};
}

// std::get throws std::bad_variant_access when the outcome is not an add, so a wrong intent stops
// the test instead of yielding unrelated fields. The reference points into o, so call this on a
// named outcome that outlives the use, as the tests below do.
const AddFields& add_of(const rules::ParseOutcome& o) {
    return std::get<Intent::Add>(o.intent.value).fields;
}

TEST(Resolve, OtherScopesAndIntentsComeBackAsParsed) {
    // The model proposes a title, a date and a place at once. 강남역 even stands in four of the five
    // lines, so a mere text match cannot be what keeps it out of those results.
    const ModelSegments model = segments("다른 제목", "내일 3시", std::string("강남역"));
    struct Case {
        const char* name;
        InputScope scope;
        const char* line;
    };
    const Case cases[] = {
        {"searchOnly", InputScope{InputScope::SearchOnly{}}, "강남역 회의"},
        {"fixedDate", InputScope{InputScope::FixedDate{d(2025, 7, 1)}}, "강남역 회의"},
        {"hashtagOnly",
         InputScope{InputScope::HashtagOnly{
             EventTiming{EventTiming::AllDay{d(2025, 7, 1), d(2025, 7, 2)}}}},
         "강남역"},
        {"a search line", InputScope{InputScope::Full{}}, "강남역 회의 언제였지"},
        {"an unknown line", InputScope{InputScope::Full{}}, "ㅋㅋ"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto parsed = parse::parse_input(c.line, context(c.scope));
        const auto resolved = resolve(c.line, model, context(c.scope));
        ASSERT_TRUE(parsed.ok() && resolved.ok());
        // Whole outcomes are compared, so an extra assumption or a changed flag would fail here as
        // well as a changed field.
        EXPECT_EQ(*resolved, *parsed);
    }
}

TEST(Resolve, DateTextFillsOnlyADefaultedDate) {
    struct Case {
        const char* name;
        const char* line;
        const char* dateText;
        const char* timing;
        const char* assumptions;
        bool timeSpecified;
    };
    // now is Wednesday 2025-03-05. In the first row 「내일」 gives 03-06, 「3시」 is read as 15:00, and
    // the default 120 minutes end it at 17:00. The two rows without a usable date keep today's
    // all-day default, whose exclusive end is 03-06. In the last row neither 「모레」 nor its 「3시」
    // reaches the result.
    const Case cases[] = {
        {"no date in the line", "회의", "내일 3시", "2025-03-06 15:00..2025-03-06 17:00",
         "meridiemGuessed defaultDuration", true},
        {"blank date text", "회의", "  ", "2025-03-05..2025-03-06", "dateMissing", false},
        {"date text without a date", "회의", "회의실", "2025-03-05..2025-03-06", "dateMissing",
         false},
        {"the line's own date wins", "내일 회의", "모레 3시", "2025-03-06..2025-03-07", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto outcome = resolve(c.line, segments("", c.dateText), context());
        ASSERT_TRUE(outcome.ok());
        EXPECT_EQ(text(std::optional(add_of(*outcome).timing)), c.timing);
        EXPECT_EQ(add_of(*outcome).timeSpecified, c.timeSpecified);
        // The reading's own assumptions are not added: only dateMissing goes.
        const auto parsed = parse::parse_input(c.line, context());
        // Expected assumptions start from the plain parse of the same line, so this check follows
        // the rules' own output instead of repeating it in the table.
        std::vector<Assumption> expected = parsed->assumptions;
        // A colon in the expected timing marks the row where the date text was taken. That works
        // because the date text used here has a clock time; a new row whose date text gives an
        // all-day result would need another test for it.
        if (std::string(c.timing).find(':') != std::string::npos) {
            std::erase(expected, Assumption::dateMissing);
        }
        EXPECT_EQ(outcome->assumptions, expected);
        EXPECT_EQ(outcome->model_text, parsed->model_text);
        // In the first row the flag still equals the plain parse's although the timing was
        // replaced, so date_defaulted tells what the rules did with the line and not whether the
        // final timing is a default.
        EXPECT_EQ(outcome->date_defaulted, parsed->date_defaulted);  // flags are kept
    }

    // now: Thursday 9999-12-30: the model's 「모레」 lies past the last supported day.
    ParseContext last_days = context();
    // The line alone still parses on this day: its all-day default runs 9999-12-30..9999-12-31.
    // 「모레」 would be 10000-01-01, so the error comes from the model's date text and is passed on
    // rather than dropped in favour of the default.
    last_days.now = dt(9999, 12, 30, 10, 0);
    const auto failed = resolve("회의", segments("회의", "모레"), last_days);
    ASSERT_FALSE(failed.ok());
    EXPECT_EQ(failed.error().kind, ParseError::Kind::DateOutOfRange);
}

TEST(Resolve, LocationOnlyWhenTheLineSaysIt) {
    struct Case {
        const char* name;
        const char* line;
        std::optional<std::string> location;
        std::optional<std::string> accepted;
    };
    // A proposal has to match the line after cleaning: the second row differs from its line in
    // spacing and is accepted with single spaces. Standing in the line is not enough, since 집 is
    // one character long, 내일 reads as a date, and 업무 is there just as a hashtag.
    const Case cases[] = {
        {"in the line", "내일 강남역 미팅", "강남역", "강남역"},
        {"cleaned before it is compared", "내일 강남역  2번 출구 미팅", " 강남역 2번 출구 ",
         "강남역 2번 출구"},
        {"not in the line", "내일 미팅", "강남역", std::nullopt},
        {"one character", "내일 집 미팅", "집", std::nullopt},
        {"reads as a date", "내일 미팅", "내일", std::nullopt},
        {"a hashtag's dropped word", "내일 #업무 미팅", "업무", std::nullopt},
        {"none proposed", "내일 강남역 미팅", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Title and date text are empty, so the location is the one thing the model offers.
        const auto outcome = resolve(c.line, segments("", "", c.location), context());
        ASSERT_TRUE(outcome.ok());
        EXPECT_EQ(add_of(*outcome).location, c.accepted);
    }

    // A location the rules found stays.
    const auto labelled =
        resolve("미팅\n일시: 내일\n장소: 역삼역", segments("", "", std::string("미팅")), context());
    ASSERT_TRUE(labelled.ok());
    // The proposed 미팅 stands in the line and is longer than one character, so it does not fail for
    // those reasons; the labelled 역삼역 takes precedence.
    EXPECT_EQ(add_of(*labelled).location, "역삼역");
}

TEST(Resolve, TitleReplacedWhereTheRulesLeftAGap) {
    // One character over the limit that the location rows show: 80 is taken, 81 is not. The limit
    // counts characters, as 80 of 미 are already 240 bytes in UTF-8. A row below keeps
    // long_title.c_str(), so this string must stay alive and unchanged while the table is used.
    const std::string long_title = repeat("미", 81);
    struct Case {
        const char* name;
        InputScope scope;
        const char* line;
        std::string modelTitle;
        std::optional<std::string> location;
        const char* title;
        const char* assumptions;
    };
    const InputScope full{InputScope::Full{}};
    const InputScope add_only{InputScope::AddOnly{}};
    // The model title is used when the rules defaulted the title or the date, or when their title
    // contains the accepted location. With title and date both read and no location, as in 「내일
    // 회의」, the rules' title stays. The 80-character limit shows in the location rows, while the
    // row with a defaulted date takes all 81.
    const Case cases[] = {
        {"title defaulted", full, "내일 3시", "팀 회의", std::nullopt, "팀 회의",
         "meridiemGuessed defaultDuration"},
        {"title defaulted, blank model title", full, "내일 3시", "   ", std::nullopt, "새 일정",
         "meridiemGuessed defaultDuration titleMissing"},
        {"date defaulted: a long model title is fine", full, "회의", long_title, std::nullopt,
         long_title.c_str(), "dateMissing"},
        {"the rules' title is kept when both are known", full, "내일 회의", "다른 제목",
         std::nullopt, "회의", ""},
        {"location in the title", full, "내일 강남역에서 미팅", "미팅", "강남역", "미팅", ""},
        {"location in the title, model title too long", full, "내일 강남역에서 미팅", long_title,
         "강남역", "강남역에서 미팅", ""},
        {"location in the title, 80 characters", full, "내일 강남역에서 미팅", repeat("미", 80),
         "강남역", "", ""},
        {"full scope reads the model title plainly", full, "내일", "팀 회의 했지", std::nullopt,
         "팀 회의 했지", ""},
        {"addOnly reads it as a question", add_only, "내일", "팀 회의 했지", std::nullopt,
         "팀 회의", ""},
        {"model title is cleaned of date words", full, "내일", "내일 3시 팀 회의", std::nullopt,
         "팀 회의", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto outcome =
            resolve(c.line, segments(c.modelTitle, "", c.location), context(c.scope));
        ASSERT_TRUE(outcome.ok());
        // An empty title column means the model title itself is expected; the 80-character row
        // uses this because its text is built at run time.
        const std::string expected = *c.title ? c.title : c.modelTitle;
        EXPECT_EQ(add_of(*outcome).title, expected);
        // A title taken from the model also removes titleMissing, as the first row shows; the
        // blank model title leaves it in place.
        EXPECT_EQ(names(outcome->assumptions), c.assumptions);
    }

    // The model title is read from its first 500 characters.
    const auto cut = resolve("내일", segments(repeat("가", 499) + " 나머지", ""), context());
    ASSERT_TRUE(cut.ok());
    // 499 characters and the space make up the 500 that are read, so 나머지 is cut off and the space
    // left at the end is trimmed.
    EXPECT_EQ(add_of(*cut).title, repeat("가", 499));
}

TEST(ReadDateField, ReadsTheTrimmedFieldAlone) {
    // now: Wednesday 2025-03-05 10:00.
    struct Case {
        const char* name;
        std::string text;
        const char* timing;  // "none" for no field
        // False when the day was filled in from now: 「3시」 has a timing on 2025-03-05 but names no
        // day.
        bool dateSpecified;
        const char* assumptions;
    };
    // Trimming comes before the cut: cutting the 600 spaces first would leave nothing but blanks.
    // In the next row 499 letters and a space use up the 500 characters, so 「내일」 is never seen.
    // Broken UTF-8 around a date does not stop it from being read.
    const Case cases[] = {
        {"blank", "   ", "none", false, ""},
        {"no date", "회의", "none", false, ""},
        {"date and time", "내일 3시", "2025-03-06 15:00..2025-03-06 17:00", true,
         "meridiemGuessed defaultDuration"},
        {"time only", "3시", "2025-03-05 15:00..2025-03-05 17:00", false,
         "meridiemGuessed defaultDuration"},
        {"leading whitespace is trimmed before the cut", std::string(600, ' ') + "내일",
         "2025-03-06..2025-03-07", true, ""},
        {"only the first 500 characters", repeat("가", 499) + " 내일", "none", false, ""},
        {"ill-formed bytes", "\xF0\x9F 내일 \xFF", "2025-03-06..2025-03-07", true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto field = read_date_field(c.text, context());
        ASSERT_TRUE(field.ok());
        // A field without a date is a success holding an empty optional, not an error, so both
        // levels are tested before the value is read. If a "none" row did give a field, the timing
        // comparison below would fail.
        if (!*field) {
            EXPECT_STREQ(c.timing, "none");
            continue;
        }
        EXPECT_EQ(text(std::optional((*field)->timing)), c.timing);
        EXPECT_EQ((*field)->dateSpecified, c.dateSpecified);
        EXPECT_EQ(names((*field)->assumptions), c.assumptions);
    }

    // The scope's fixed date does not apply to a field.
    const auto fixed =
        read_date_field("3시", context(InputScope{InputScope::FixedDate{d(2025, 7, 1)}}));
    ASSERT_TRUE(fixed.ok() && *fixed);
    // Had the fixed date applied, the day would be 2025-07-01; it comes from now instead.
    EXPECT_EQ(text(std::optional((*fixed)->timing)), "2025-03-05 15:00..2025-03-05 17:00");
}

TEST(ReadDateField, EachAssumptionOnceAndFailures) {
    // now: Sunday 2027-01-31 10:00: the reading makes pastDateRolledForward twice.
    ParseContext ctx = context();
    ctx.now = dt(2027, 1, 31, 10, 0);
    const auto field = read_date_field("30일 오전 9시", ctx);
    ASSERT_TRUE(field.ok() && *field);
    // 「오전」 states the half of the day, so meridiemGuessed is absent. The repeated kind keeps its
    // first place in the order.
    EXPECT_EQ(names((*field)->assumptions), "pastDateRolledForward defaultDuration");

    ParseContext bad = context();
    // The context lists the calendar id "work" alone, so this default matches nothing. 「내일」 reads
    // well elsewhere, which leaves the context as the cause.
    bad.defaultCalendarId = "nowhere";
    const auto invalid = read_date_field("내일", bad);
    ASSERT_FALSE(invalid.ok());
    EXPECT_EQ(invalid.error().detail, "defaultCalendarId가 calendars에 없다");
    // The context is checked even for a blank field.
    EXPECT_FALSE(read_date_field("", bad).ok());

    ParseContext last_day = context();
    // Today is the last supported day, so 「내일」 already falls outside the range.
    last_day.now = dt(9999, 12, 31, 10, 0);
    const auto out_of_range = read_date_field("내일", last_day);
    ASSERT_FALSE(out_of_range.ok());
    EXPECT_EQ(out_of_range.error().kind, ParseError::Kind::DateOutOfRange);
}

// A date field holds no repetition rule: a span of days with clock hours stays the span of
// days it names, and so does the model's date text; a clock on one day keeps its hours.
TEST(ReadDateField, ASpanOfDaysWithHoursStaysASpan) {
    struct Case {
        const char* text;
        const char* timing;
    };
    // All-day ends are exclusive: 5 to 8 April ends on 04-09. From Wednesday 03-05, next week's
    // Monday to Wednesday is 03-10 to 03-12, ending on 03-13. The single day in the fifth row
    // keeps 14:00 and gets the default 120 minutes.
    const Case cases[] = {
        {"4월 5일부터 8일까지 오후 2시", "2025-04-05..2025-04-09"},
        {"3/22~3/24 오전 9시~오후 6시", "2025-03-22..2025-03-25"},
        {"4월 7일~9일 저녁 7시", "2025-04-07..2025-04-10"},
        {"다음 주 월요일부터 수요일까지 10시", "2025-03-10..2025-03-13"},
        {"4월 5일 오후 2시", "2025-04-05 14:00..2025-04-05 16:00"},
        {"내일부터 모레 3시까지", "2025-03-06..2025-03-08"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto field = read_date_field(c.text, context());
        ASSERT_TRUE(field.ok() && *field);
        EXPECT_EQ(text(std::optional((*field)->timing)), c.timing);
        EXPECT_TRUE((*field)->dateSpecified);
        // The same text goes through the second entry point, so a change that makes the two
        // disagree about spans fails here.
        const auto timing = read_date_text(c.text, context());
        ASSERT_TRUE(timing.ok() && *timing);
        EXPECT_EQ(text(std::optional((*timing)->timing)), c.timing);
    }
}

TEST(ReadDateText, TimingWithItsFlags) {
    const auto timing = read_date_text("  내일 3시부터 5시까지 ", context());
    ASSERT_TRUE(timing.ok() && *timing);
    EXPECT_EQ(text(std::optional((*timing)->timing)), "2025-03-06 15:00..2025-03-06 17:00");
    EXPECT_TRUE((*timing)->time_specified);
    // The timing text cannot show that the end was read, because 15:00 plus the default 120
    // minutes is 17:00 too. This flag tells the two apart.
    EXPECT_TRUE((*timing)->duration_specified);

    const auto none = read_date_text("강남역", context());
    ASSERT_TRUE(none.ok());
    EXPECT_FALSE(*none);
}

}  // namespace
}  // namespace core::model
