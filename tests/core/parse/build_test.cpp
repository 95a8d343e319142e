// The builders and validators of results: the context and span checks with their Korean
// messages, the defaults the builders fill in, and the calendars they resolve.
#include "parse/build.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "parse/hashtag.h"
#include "parse_text.h"
#include "rules/reading.h"
#include "test_values.h"

namespace core::parse {
namespace {

using namespace testing_text;
using Kind = ParseError::Kind;
using rules::AddReading;
using rules::ParseOutcome;
using rules::SearchDraft;
using test_values::calendar;

// The calendars cover the cases that tag lookup must tell apart: one writable, one read-only
// (공휴일), and two named 팀 in accounts A and B, which a name alone cannot decide between. Tests that
// need a default calendar set it themselves, and some add to or replace the list.
ParseContext context_at(LocalDateTime now, InputScope scope = InputScope{InputScope::Full{}}) {
    std::vector<CalendarRef> calendars{calendar("work", "업무"),
                                       calendar("hol", "공휴일", "local", false),
                                       calendar("a1", "팀", "A"), calendar("b1", "팀", "B")};
    return test_values::parse_context(now, std::move(calendars), std::move(scope));
}

// The end is exclusive, so one day is written as start and the day after. Neither this helper nor
// timed checks its arguments, which lets the tests pass empty or reversed spans to the validators.
EventTiming all_day(LocalDate start, LocalDate end) {
    return EventTiming{EventTiming::AllDay{start, end}};
}
EventTiming timed(LocalDateTime start, LocalDateTime end) {
    return EventTiming{EventTiming::Timed{start, end}};
}

// The civil checks' own messages are the date module's; rows expecting one end in "*" and
// name only the kind and the label.
std::string shown(std::string failure, std::string_view expected) {
    // For "InvalidDateTime: 날짜:*" the part before the star must begin the real message. On a match
    // the expected text itself is returned, so the caller's equality check passes.
    if (expected.ends_with('*') && failure.starts_with(expected.substr(0, expected.size() - 1))) {
        return std::string(expected);
    }
    // Without a match the real message goes back in full, so a failing row prints what was
    // actually reported.
    return failure;
}

// "" when the check passed, else "<kind>: <detail>".
std::string failure(const Checked& checked) {
    if (checked.ok()) return "";
    // Indexed by the numeric value of ParseError::Kind, so the names must stay in the enum's
    // order. A kind added to the enum needs an entry here too, or the lookup would run past the
    // array.
    static constexpr const char* kinds[] = {"InvalidDateTime", "InvalidContext", "DateOutOfRange"};
    return std::string(kinds[static_cast<int>(checked.error().kind)]) + ": " +
           checked.error().detail;
}

// As with search_of below, std::get throws std::bad_variant_access on the other intent. The
// returned reference lives inside o, so o must be kept in a variable while it is used.
const AddFields& add_of(const ParseOutcome& o) {
    return std::get<Intent::Add>(o.intent.value).fields;
}
const SearchFields& search_of(const ParseOutcome& o) {
    return std::get<Intent::Search>(o.intent.value).fields;
}

TEST(ValidateContext, ChecksInOrderWithTheirMessages) {
    const LocalDateTime now = dt(2025, 5, 1, 9, 0);
    struct Case {
        const char* name;
        ParseContext context;
        const char* failure;
    };
    // This context breaks two rules at once, an impossible date and an unknown default calendar.
    // The table expects the date's message, which fixes the order of the checks.
    ParseContext bad_now = context_at(dt(2025, 2, 30, 9, 0));
    bad_now.defaultCalendarId = "nowhere";  // the date is checked first
    // The date exists, so the time is what fails: 24:00 is refused, not taken as midnight of the
    // next day.
    ParseContext bad_time = context_at(dt(2025, 2, 28, 24, 0));
    ParseContext no_default = context_at(now);
    // Replacing the list leaves "home" alone, so "work" is unknown here although the usual list
    // from context_at has it. known_default uses the same id with that list and passes.
    no_default.calendars = {calendar("home", "집")};
    no_default.defaultCalendarId = "work";
    ParseContext known_default = context_at(now);
    known_default.defaultCalendarId = "work";
    ParseContext id_not_name = context_at(now);
    id_not_name.defaultCalendarId = "업무";  // a name is not an id
    // The scope's own data is checked as well: a fixed date must exist, and a hashtagOnly timing
    // must end after it starts. 5 May to 5 May is empty because the end is exclusive, while 5 May
    // to 6 May is one day and passes.
    const Case cases[] = {
        {"valid", context_at(now), ""},
        {"now on 30 February", bad_now, "InvalidDateTime: 날짜:*"},
        {"now at 24:00", bad_time, "InvalidDateTime: 시각:*"},
        {"unknown default calendar", no_default,
         "InvalidContext: defaultCalendarId가 calendars에 없다"},
        {"known default calendar", known_default, ""},
        {"default calendar given by name", id_not_name,
         "InvalidContext: defaultCalendarId가 calendars에 없다"},
        {"fixed date in month 13",
         context_at(now, InputScope{InputScope::FixedDate{d(2025, 13, 1)}}),
         "InvalidDateTime: 날짜:*"},
        {"hashtagOnly all day ending on its start",
         context_at(now,
                    InputScope{InputScope::HashtagOnly{all_day(d(2025, 5, 5), d(2025, 5, 5))}}),
         "InvalidDateTime: 종일 일정의 끝이 시작보다 뒤가 아니다"},
        {"hashtagOnly one day",
         context_at(now,
                    InputScope{InputScope::HashtagOnly{all_day(d(2025, 5, 5), d(2025, 5, 6))}}),
         ""},
        {"hashtagOnly timed, empty",
         context_at(now, InputScope{InputScope::HashtagOnly{
                             timed(dt(2025, 5, 5, 10, 0), dt(2025, 5, 5, 10, 0))}}),
         "InvalidDateTime: 끝이 시작보다 뒤가 아니다"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // shown receives the row's expected text too, because that text decides whether the whole
        // message or just its beginning is compared.
        EXPECT_EQ(shown(failure(validate_context(c.context)), c.failure), c.failure);
    }
}

TEST(ValidateTiming, EndMustBeLater) {
    struct Case {
        const char* name;
        EventTiming timing;
        const char* failure;
    };
    // The year must decide before month and hour: 2025-12-31 23:00 to 2026-01-01 00:00 is valid
    // although its end has the smaller month and hour. Both ends are checked as dates and times
    // before they are compared. 31 April with an end on 1 April reports the bad date, not the
    // order, and so does an end on 29 February 2025, which is no leap year.
    const Case cases[] = {
        {"timed, a minute", timed(dt(2025, 5, 5, 10, 0), dt(2025, 5, 5, 10, 1)), ""},
        {"timed, equal", timed(dt(2025, 5, 5, 10, 0), dt(2025, 5, 5, 10, 0)),
         "InvalidDateTime: 끝이 시작보다 뒤가 아니다"},
        {"timed, next year but an earlier month",
         timed(dt(2025, 12, 31, 23, 0), dt(2026, 1, 1, 0, 0)), ""},
        {"timed, an earlier day", timed(dt(2025, 5, 5, 10, 0), dt(2025, 5, 4, 23, 0)),
         "InvalidDateTime: 끝이 시작보다 뒤가 아니다"},
        {"timed, invalid end time", timed(dt(2025, 5, 5, 10, 0), dt(2025, 5, 5, 10, 60)),
         "InvalidDateTime: 시각:*"},
        {"timed, invalid start before an end that is earlier",
         timed(dt(2025, 4, 31, 10, 0), dt(2025, 4, 1, 10, 0)), "InvalidDateTime: 날짜:*"},
        {"all day, one day", all_day(d(2025, 5, 5), d(2025, 5, 6)), ""},
        {"all day, reversed", all_day(d(2025, 5, 6), d(2025, 5, 5)),
         "InvalidDateTime: 종일 일정의 끝이 시작보다 뒤가 아니다"},
        {"all day, invalid end", all_day(d(2025, 5, 6), d(2025, 2, 29)), "InvalidDateTime: 날짜:*"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(shown(failure(validate_timing(c.timing)), c.failure), c.failure);
    }
}

TEST(CleanLocation, TrimsCutsAndDropsBlank) {
    EXPECT_EQ(clean_location(std::nullopt), std::nullopt);
    // U+3000, the ideographic space, counts as whitespace, so a location made of such blanks
    // becomes no location at all.
    EXPECT_EQ(clean_location(std::string("   \u3000")), std::nullopt);
    EXPECT_EQ(clean_location(std::string("  강남역 2번 출구 ")), "강남역 2번 출구");
    std::string long_location;
    // 250 characters are 750 bytes in UTF-8. The expected cut at 200 counts characters, so it
    // never splits one.
    for (int i = 0; i < 250; ++i) long_location += "가";
    EXPECT_EQ(clean_location(long_location), first_chars(long_location, 200));
    // The cut can leave whitespace at the end; it is trimmed again.
    const std::string spaced = std::string(199, 'x') + " y";
    EXPECT_EQ(clean_location(spaced), std::string(199, 'x'));
}

TEST(DedupeAssumptions, KeepsFirstOccurrencesInOrder) {
    std::vector<Assumption> list{Assumption::meridiemGuessed, Assumption::titleMissing,
                                 Assumption::meridiemGuessed};
    dedupe_assumptions(list);
    EXPECT_EQ(names(list), "meridiemGuessed titleMissing");

    // The repeats are not next to each other, so comparing an entry with just the one before it
    // would miss them. The result follows first appearance.
    std::vector<Assumption> mixed{Assumption::unsupportedLanguage, Assumption::dateMissing,
                                  Assumption::unsupportedLanguage, Assumption::meridiemGuessed,
                                  Assumption::dateMissing};
    dedupe_assumptions(mixed);
    EXPECT_EQ(names(mixed), "unsupportedLanguage dateMissing meridiemGuessed");
}

TEST(BuildAdd, DefaultsTodayAllDayWhenNoTimingWasRead) {
    struct Case {
        const char* name;
        InputScope scope;
        const char* timing;
        const char* assumptions;
        bool dateDefaulted;
    };
    // now is 31 December, so the exclusive end of today's default crosses into 2026. A fixedDate
    // scope supplies the day itself: the event lies on 2025-07-01, dateMissing is not reported and
    // date_defaulted stays false.
    const Case cases[] = {
        {"full", InputScope{InputScope::Full{}}, "2025-12-31..2026-01-01", "dateMissing", true},
        {"addOnly", InputScope{InputScope::AddOnly{}}, "2025-12-31..2026-01-01", "dateMissing",
         true},
        {"fixedDate", InputScope{InputScope::FixedDate{d(2025, 7, 1)}}, "2025-07-01..2025-07-02",
         "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The reading has a title but no timing, which is what makes the builder fill one in. The
        // empty braces passed below mean that the line had no hashtags.
        AddReading reading;
        reading.title = "회의";
        const auto outcome = build_add(reading, {}, context_at(dt(2025, 12, 31, 9, 0), c.scope));
        ASSERT_TRUE(outcome.ok());
        EXPECT_EQ(text(std::optional(add_of(*outcome).timing)), c.timing);
        EXPECT_FALSE(add_of(*outcome).timeSpecified);
        EXPECT_FALSE(add_of(*outcome).durationSpecified);
        EXPECT_EQ(names(outcome->assumptions), c.assumptions);
        EXPECT_EQ(outcome->date_defaulted, c.dateDefaulted);
        EXPECT_FALSE(outcome->title_defaulted);
    }

    AddReading reading;
    reading.title = "회의";
    // The day itself is still supported, but an all-day event on it needs the exclusive end
    // 10000-01-01, so the default cannot be built and the error is returned.
    const auto last_day = build_add(reading, {}, context_at(dt(9999, 12, 31, 9, 0)));
    ASSERT_FALSE(last_day.ok());
    EXPECT_EQ(last_day.error().kind, Kind::DateOutOfRange);
}

TEST(BuildAdd, KeepsAReadTimingAfterCheckingIt) {
    AddReading reading;
    reading.title = "회의";
    reading.timing = timed(dt(2025, 5, 5, 15, 0), dt(2025, 5, 5, 16, 0));
    reading.time_specified = true;
    reading.assumptions = {Assumption::meridiemGuessed, Assumption::defaultDuration};
    const auto outcome = build_add(reading, {}, context_at(dt(2025, 5, 1, 9, 0)));
    ASSERT_TRUE(outcome.ok());
    EXPECT_EQ(add_of(*outcome).timing, *reading.timing);
    EXPECT_TRUE(add_of(*outcome).timeSpecified);
    // The timing lasts an hour, yet the flag stays false because the reading did not set it. The
    // builder does not work out the flags from the timing.
    EXPECT_FALSE(add_of(*outcome).durationSpecified);
    EXPECT_EQ(names(outcome->assumptions), "meridiemGuessed defaultDuration");
    EXPECT_FALSE(outcome->date_defaulted);

    // A timing that was read is validated, not repaired: equal start and end give an error instead
    // of falling back to the all-day default.
    reading.timing = timed(dt(2025, 5, 5, 10, 0), dt(2025, 5, 5, 10, 0));
    const auto empty = build_add(reading, {}, context_at(dt(2025, 5, 1, 9, 0)));
    ASSERT_FALSE(empty.ok());
    // The error is wrapped in a Checked so that failure can print it in the same form as the
    // validators' errors.
    EXPECT_EQ(failure(Checked(empty.error())), "InvalidDateTime: 끝이 시작보다 뒤가 아니다");
}

TEST(BuildAdd, TitleLocationAndNotes) {
    const ParseContext ctx = context_at(dt(2025, 5, 1, 9, 0));
    AddReading reading;
    reading.title = "  \t ";
    reading.location = std::string("   ");
    reading.notes = std::string(" \n ");
    // With a timing present dateMissing cannot appear, so the assumptions below show the effect of
    // the blank title alone.
    reading.timing = all_day(d(2025, 5, 2), d(2025, 5, 3));
    auto blank = build_add(reading, {}, ctx);
    ASSERT_TRUE(blank.ok());
    // A blank title is replaced by 새 일정 and reported twice, through title_defaulted and
    // titleMissing. A blank location or blank notes just become absent, with no assumption.
    EXPECT_EQ(add_of(*blank).title, "새 일정");
    EXPECT_TRUE(blank->title_defaulted);
    EXPECT_EQ(names(blank->assumptions), "titleMissing");
    EXPECT_EQ(add_of(*blank).location, std::nullopt);
    EXPECT_EQ(add_of(*blank).notes, std::nullopt);
    EXPECT_TRUE(add_of(*blank).alarmMinutesBefore.empty());

    std::string long_title;
    // 600 characters against a limit of 500, again counted in characters: the 500 that are kept
    // take 1500 bytes.
    for (int i = 0; i < 600; ++i) long_title += "회";
    reading.title = " " + long_title;
    std::string long_notes(5000, 'n');
    // The blanks around the notes are there to be trimmed; the 5000 characters between them must
    // all come through.
    reading.notes = "  " + long_notes + "\n";
    reading.location = std::string(" 강남역 ");
    // Fields by position: weekly, interval 2, no weekdays, no days of the month, no end date,
    // count 3. The builder hands the rule on unchanged.
    reading.recurrence = Recurrence{RecurrenceFrequency::weekly, 2, {}, {}, std::nullopt, 3u};
    auto full = build_add(reading, {}, ctx);
    ASSERT_TRUE(full.ok());
    EXPECT_EQ(add_of(*full).title, first_chars(long_title, 500));
    EXPECT_EQ(add_of(*full).notes, long_notes);  // notes are never shortened
    EXPECT_EQ(add_of(*full).location, "강남역");
    EXPECT_EQ(add_of(*full).recurrence, reading.recurrence);
    EXPECT_FALSE(full->title_defaulted);
}

TEST(BuildAdd, HashtagCalendarAmongWritableOnes) {
    const ParseContext ctx = context_at(dt(2025, 5, 1, 9, 0));
    struct Case {
        const char* line;
        const char* tag;
        const char* calendar;  // id, "" for none
        const char* assumptions;
    };
    // The first tag is the one looked up: in 「#없음 #업무」 the second is ignored even though it names
    // a writable calendar. 팀 matches one calendar in each of two accounts and stays unresolved.
    // titleMissing is absent in the second and third rows because there the tag became the title,
    // while 업무 and 팀 are borne by writable calendars and do not.
    const Case cases[] = {
        {"#업무", "업무", "work", "titleMissing dateMissing"},
        // A tag no writable calendar bears is the title of a line without one.
        {"#공휴일", "공휴일", "", "dateMissing readOnlyCalendarTag"},
        {"#없음 #업무", "없음", "", "dateMissing extraHashtagIgnored unknownCalendarTag"},
        {"#팀", "팀", "", "titleMissing dateMissing duplicateCalendarUnresolved"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const auto outcome = build_add(AddReading{}, find_hashtags(c.line), ctx);
        ASSERT_TRUE(outcome.ok());
        const AddFields& fields = add_of(*outcome);
        EXPECT_EQ(fields.calendarTag, c.tag);
        // calendarTag keeps the text of the tag even when no calendar was found, so the two fields
        // are checked apart.
        EXPECT_EQ(fields.calendar ? fields.calendar->id : "", c.calendar);
        EXPECT_EQ(names(outcome->assumptions), c.assumptions);
    }

    // Kinds the reading already made are not repeated; the reading's order comes first.
    AddReading reading;
    // dateMissing is in the reading twice, and the reading has no timing, which alone would make
    // the builder report it again. One copy must remain, in its first place.
    reading.assumptions = {Assumption::dateMissing, Assumption::meridiemGuessed,
                           Assumption::dateMissing};
    const auto outcome = build_add(reading, find_hashtags("#업무 #b"), ctx);
    ASSERT_TRUE(outcome.ok());
    // After the reading's own kinds come the builder's: titleMissing for the empty title, then
    // extraHashtagIgnored for #b.
    EXPECT_EQ(names(outcome->assumptions),
              "dateMissing meridiemGuessed titleMissing extraHashtagIgnored");
}

TEST(BuildSearch, DefaultRangesAroundNow) {
    // now: 2025-03-31 14:20.
    const ParseContext ctx = context_at(dt(2025, 3, 31, 14, 20));
    struct Case {
        const char* name;
        SearchKind kind;
        bool keywords;
        bool descending;
        const char* range;
    };
    // With keywords the default range is a year, without them seven days. Ascending searches run
    // forward from now and descending ones back to it, so seven days give 04-07 or 03-24. Free
    // time runs to the end of today, written as midnight of 1 April.
    const Case cases[] = {
        {"events with keywords", SearchKind::events, true, false,
         "2025-03-31 14:20..2026-03-31 14:20"},
        {"events with keywords, descending", SearchKind::events, true, true,
         "2024-03-31 14:20..2025-03-31 14:20"},
        {"events without keywords", SearchKind::events, false, false,
         "2025-03-31 14:20..2025-04-07 14:20"},
        {"count without keywords, descending", SearchKind::count, false, true,
         "2025-03-24 14:20..2025-03-31 14:20"},
        {"free time", SearchKind::freeTime, false, false, "2025-03-31 14:20..2025-04-01 00:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SearchDraft draft;
        draft.kind = c.kind;
        draft.descending = c.descending;
        // Whether the draft has keywords at all decides the length of the range, so rows without
        // them must leave the list empty.
        if (c.keywords) draft.keywords = {"회의"};
        const auto outcome = build_search(draft, {}, ctx);
        ASSERT_TRUE(outcome.ok());
        const SearchFields& fields = search_of(*outcome);
        EXPECT_EQ(text(fields.rangeStart) + ".." + text(fields.rangeEnd), c.range);
        // False although a range is present, so the flag separates a range the user gave from a
        // default one.
        EXPECT_FALSE(fields.rangeSpecified);
        EXPECT_EQ(fields.sort, c.descending ? SearchSort::descending : SearchSort::ascending);
        EXPECT_EQ(fields.searchKind, c.kind);
        EXPECT_FALSE(outcome->title_defaulted || outcome->date_defaulted);
    }

    // 29 February a year on is clamped to the 28th.
    SearchDraft leap;
    leap.keywords = {"회의"};
    const auto clamped = build_search(leap, {}, context_at(dt(2024, 2, 29, 8, 0)));
    ASSERT_TRUE(clamped.ok());
    // 2024-02-29 plus a year would be 2025-02-29, which does not exist; the day moves back to the
    // 28th and the time of day stays 08:00.
    EXPECT_EQ(text(search_of(*clamped).rangeEnd), "2025-02-28 08:00");

    // The draft is reused for its keyword: the year ahead would end in June 10000, past the
    // supported range.
    const auto out_of_range = build_search(leap, {}, context_at(dt(9999, 6, 1, 8, 0)));
    ASSERT_FALSE(out_of_range.ok());
    EXPECT_EQ(out_of_range.error().kind, Kind::DateOutOfRange);
}

TEST(BuildSearch, ReadRangeIsCheckedAndKept) {
    const ParseContext ctx = context_at(dt(2025, 3, 31, 14, 20));
    SearchDraft draft;
    // A range that was read replaces the default, which from this now would have been a year or
    // seven days, and sets rangeSpecified.
    draft.range = date::DateRange{dt(2025, 4, 1, 0, 0), dt(2025, 4, 2, 0, 0)};
    draft.keywords = {"회의", "보고"};
    draft.free_window = TimeWindow{540, 600};
    draft.free_min_minutes = 45;
    const auto outcome = build_search(draft, {}, ctx);
    ASSERT_TRUE(outcome.ok());
    const SearchFields& fields = search_of(*outcome);
    EXPECT_TRUE(fields.rangeSpecified);
    EXPECT_EQ(fields.rangeStart, draft.range->start);
    EXPECT_EQ(fields.rangeEnd, draft.range->end);
    EXPECT_EQ(fields.keywords, draft.keywords);
    EXPECT_EQ(fields.freeWindow, draft.free_window);  // copied unchanged
    EXPECT_EQ(fields.freeMinMinutes, 45u);

    // Start and end are the same midnight, so the range holds no time. Ranges get the same check
    // and the same message as timed events.
    draft.range = date::DateRange{dt(2025, 4, 1, 0, 0), dt(2025, 4, 1, 0, 0)};
    const auto empty = build_search(draft, {}, ctx);
    ASSERT_FALSE(empty.ok());
    EXPECT_EQ(failure(Checked(empty.error())), "InvalidDateTime: 끝이 시작보다 뒤가 아니다");
}

TEST(BuildSearch, CalendarFromHashtagOrWord) {
    ParseContext ctx = context_at(dt(2025, 3, 31, 14, 20));
    // Two calendars now share the name 개인, one in account A and one in B. The default calendar a1
    // is in account A, so the name resolves to a2, and duplicateCalendarByAccount reports that the
    // account settled it.
    ctx.calendars.push_back(calendar("a2", "개인", "A"));
    ctx.calendars.push_back(calendar("b2", "개인", "B"));
    ctx.defaultCalendarId = "a1";
    struct Case {
        const char* name;
        SearchKind kind;
        const char* line;  // its hashtags
        const char* word;  // the draft's calendar word, "" for none
        const char* tag;   // "" for none
        const char* calendar;
        const char* assumptions;
    };
    // Searches accept the read-only 공휴일 that an add refuses. An unknown hashtag is reported, but
    // an unknown word is dropped silently. Free time resolves no calendar from either source, yet
    // it still records the first tag and notes that it was ignored.
    const Case cases[] = {
        {"read-only calendars count", SearchKind::events, "#공휴일", "", "공휴일", "hol", ""},
        {"hashtag wins over the word", SearchKind::events, "#업무", "공휴일", "업무", "work", ""},
        {"unknown hashtag", SearchKind::count, "#없음", "", "없음", "", "unknownCalendarTag"},
        {"word", SearchKind::events, "", "공휴일", "", "hol", ""},
        {"word by account", SearchKind::events, "", "개인", "", "a2", "duplicateCalendarByAccount"},
        {"word naming no calendar", SearchKind::events, "", "없음", "", "", ""},
        {"free time ignores hashtags", SearchKind::freeTime, "#a #b", "업무", "a", "",
         "hashtagIgnoredForFreeTime extraHashtagIgnored"},
        {"free time ignores the word", SearchKind::freeTime, "", "업무", "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SearchDraft draft;
        draft.kind = c.kind;
        // An empty column leaves the draft's calendar unset, which differs from setting it to an
        // empty word.
        if (*c.word) draft.calendar = c.word;
        const auto outcome = build_search(draft, find_hashtags(c.line), ctx);
        ASSERT_TRUE(outcome.ok());
        const SearchFields& fields = search_of(*outcome);
        EXPECT_EQ(fields.calendarTag.value_or(""), c.tag);
        EXPECT_EQ(fields.calendar ? fields.calendar->id : "", c.calendar);
        EXPECT_EQ(names(outcome->assumptions), c.assumptions);
    }

    // Without a default calendar no account is preferred, so the same word 개인 can no longer be
    // settled and the search goes ahead with no calendar.
    ctx.defaultCalendarId = std::nullopt;
    SearchDraft ambiguous;
    ambiguous.calendar = "개인";
    // The draft already carries the kind that the builder adds for this word, so the result shows
    // that the draft's list and the builder's are merged without repeats.
    ambiguous.assumptions = {Assumption::duplicateCalendarUnresolved};
    const auto outcome = build_search(ambiguous, {}, ctx);
    ASSERT_TRUE(outcome.ok());
    EXPECT_EQ(search_of(*outcome).calendar, std::nullopt);
    EXPECT_EQ(names(outcome->assumptions), "duplicateCalendarUnresolved");  // once
}

TEST(HashtagOnly, KeepsTheScopeTimingAndReadsOnlyTheTitle) {
    const EventTiming timing = timed(dt(2025, 5, 5, 15, 0), dt(2025, 5, 5, 15, 30));
    const ParseContext ctx =
        context_at(dt(2025, 5, 1, 9, 0), InputScope{InputScope::HashtagOnly{timing}});
    struct Case {
        const char* line;
        const char* title;
        const char* calendar;
        const char* assumptions;
    };
    // The text left after removing the hashtags is the title as it stands, so 「내일 3시」 stays in it.
    // The # in 「C#스터디」 follows a letter and starts no hashtag. A tag naming a writable calendar,
    // like 업무, is not used as the title, so that line gets the default one.
    const Case cases[] = {
        {"#업무 내일 3시 회의", "내일 3시 회의", "work", ""},  // no date is read
        {"회의 #공휴일", "회의", "", "readOnlyCalendarTag"},
        {"회의 #없는이름", "회의", "", "unknownCalendarTag"},
        {"#업무", "새 일정", "work", "titleMissing"},
        // A lone tag no writable calendar bears is the title.
        {"#운동", "운동", "", "unknownCalendarTag"},
        {"#공휴일", "공휴일", "", "readOnlyCalendarTag"},
        {"C#스터디", "C#스터디", "", ""},
        {"  ", "새 일정", "", "titleMissing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // The outcome is returned directly and not inside a result, so there is no ok() to test.
        // The timing is passed as an argument besides being part of the context's scope.
        const ParseOutcome outcome = hashtag_only(c.line, find_hashtags(c.line), timing, ctx);
        const AddFields& fields = add_of(outcome);
        EXPECT_EQ(fields.title, c.title);
        EXPECT_EQ(fields.timing, timing);
        EXPECT_TRUE(fields.timeSpecified);
        // The scope's timing has a definite start and end, so time and duration both count as
        // specified although the line stated neither.
        EXPECT_TRUE(fields.durationSpecified);
        EXPECT_EQ(fields.calendar ? fields.calendar->id : "", c.calendar);
        EXPECT_EQ(names(outcome.assumptions), c.assumptions);
        // The expected flag is worked out from the title column: it is true in the rows that
        // expect the default title 새 일정.
        EXPECT_EQ(outcome.title_defaulted, std::string(c.title) == "새 일정");
        EXPECT_FALSE(outcome.date_defaulted);
        EXPECT_EQ(fields.location, std::nullopt);
        EXPECT_EQ(fields.recurrence, std::nullopt);
    }
}

}  // namespace
}  // namespace core::parse
