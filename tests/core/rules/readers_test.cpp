// The date readers: the date engine run for each of its callers.
#include "rules/readers.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "date_reading_text.h"
#include "rules/reading.h"
#include "scan/scan.h"

namespace core::rules {
namespace {

using namespace testing_text;

// The calendar list stays empty and the date context is passed straight in, so these tests set the
// clock and defaults themselves instead of going through a ParseContext.
RuleInput input(std::string text, const date::DateContext& ctx) {
    return RuleInput{std::move(text), {}, ctx};
}

// now: Friday 2026-12-11 10:00, default duration 60
const date::DateContext friday = context(dt(2026, 12, 11, 10, 0));
// The last day of year 9999: a date word that moves forward from here, such as 내일, has no valid
// day to land on, which is how the tests below provoke DateOutOfRange.
const date::DateContext last_day = context(dt(9999, 12, 31, 10, 0));

// The result has two layers. ok() tells whether the reading failed, and the optional inside tells
// whether the text gave a timing at all, so both must be checked before the timing is used.
TEST(ParseDateText, GivesOnlyTheTimingAndFlags) {
    // From Friday the 11th the next Monday is the 14th. Without a time the timing covers whole
    // days and its end is exclusive, hence the 15th.
    const auto weekly = parse_date_text(input("매주 월요일", friday));
    ASSERT_TRUE(weekly.ok());
    ASSERT_TRUE(*weekly);
    EXPECT_EQ(text((*weekly)->timing), "2026-12-14..2026-12-15");
    EXPECT_FALSE((*weekly)->time_specified);
    EXPECT_FALSE((*weekly)->duration_specified);

    // A bare 3시 is taken as 15:00, and the two hours said replace the default 60 minutes, so the
    // end is 17:00.
    const auto ranged = parse_date_text(input("3시 2시간", friday));
    ASSERT_TRUE(ranged.ok() && *ranged);
    EXPECT_EQ(text((*ranged)->timing), "2026-12-11 15:00..2026-12-11 17:00");
    EXPECT_TRUE((*ranged)->time_specified);
    EXPECT_TRUE((*ranged)->duration_specified);

    // A length with nothing to start from is no timing, but it is no error either: the result is
    // ok and holds an empty optional.
    const auto nothing = parse_date_text(input("2시간", friday));
    ASSERT_TRUE(nothing.ok());
    EXPECT_FALSE(*nothing);

    const auto failed = parse_date_text(input("내일", last_day));
    ASSERT_FALSE(failed.ok());
    EXPECT_EQ(failed.error().kind, ParseError::Kind::DateOutOfRange);
}

TEST(ParseDateField, DateSpecifiedFromEitherSide) {
    struct Case {
        const char* line;
        const char* timing;
        bool dateSpecified;
        bool timeSpecified;
        bool durationSpecified;
        const char* assumptions;
    };
    // Dates are shown with an exclusive end: 모레부터 글피까지 covers the 13th and 14th, so it ends on the
    // 15th. In 3시부터 내일 5시까지 only the end names a day, yet dateSpecified is true and the start
    // stays today. For 9시부터 8시까지, 09:00 is already past at 10:00, so the start flips to 21:00;
    // 08:00 then lies before it and moves to the next day. An end that was said counts as a
    // duration, so defaultDuration is absent from those rows.
    const Case cases[] = {
        {"내일 3시", "2026-12-12 15:00..2026-12-12 16:00", true, true, false,
         "meridiemGuessed defaultDuration"},
        {"3시", "2026-12-11 15:00..2026-12-11 16:00", false, true, false,
         "meridiemGuessed defaultDuration"},
        {"3시부터 내일 5시까지", "2026-12-11 15:00..2026-12-12 17:00", true, true, true,
         "meridiemGuessed"},
        {"모레부터 글피까지", "2026-12-13..2026-12-15", true, false, true, ""},
        // A start bound before a repetition is a date said.
        {"내일부터 매일", "2026-12-12..2026-12-13", true, false, false, ""},
        {"새벽", "2026-12-11 05:00..2026-12-11 06:00", false, true, false,
         "vagueTime defaultDuration"},
        {"9시부터 8시까지", "2026-12-11 21:00..2026-12-12 08:00", false, true, true,
         "meridiemGuessed meridiemFlippedPast endBeforeStartFixed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const auto field = parse_date_field(input(c.line, friday));
        ASSERT_TRUE(field.ok());
        ASSERT_TRUE(*field);
        // The field's timing is wrapped in an optional to fit the same text helper that prints
        // "none" for a missing timing.
        EXPECT_EQ(text(std::optional((*field)->timing)), c.timing);
        EXPECT_EQ((*field)->dateSpecified, c.dateSpecified);
        EXPECT_EQ((*field)->timeSpecified, c.timeSpecified);
        EXPECT_EQ((*field)->durationSpecified, c.durationSpecified);
        EXPECT_EQ(text((*field)->assumptions), c.assumptions);
    }
    // A day that does not exist, a lone duration, a line without date words and an empty line are
    // all ok but empty. Only a date beyond the supported range, as in the check after this loop,
    // is an error.
    for (const char* line : {"2월 30일", "2시간", "회의", ""}) {
        SCOPED_TRACE(line);
        const auto field = parse_date_field(input(line, friday));
        ASSERT_TRUE(field.ok());
        EXPECT_FALSE(*field);
    }
    EXPECT_FALSE(parse_date_field(input("다음 달", last_day)).ok());
}

TEST(ParseDateField, KeepsDuplicateAssumptions) {
    // now: Sunday 2027-01-31 10:00: 30일 rolls into a February that lacks it, and the
    // implicit day's past 9 o'clock rolls again.
    const auto field = parse_date_field(input("30일 오전 9시", context(dt(2027, 1, 31, 10, 0))));
    ASSERT_TRUE(field.ok() && *field);
    EXPECT_EQ(text(std::optional((*field)->timing)), "2027-02-01 09:00..2027-02-01 10:00");
    EXPECT_TRUE((*field)->dateSpecified);
    // Each roll adds its own entry, so the list must not be treated as a set: removing duplicates,
    // or stopping after the first roll, would break this expectation.
    EXPECT_EQ(text((*field)->assumptions),
              "pastDateRolledForward pastDateRolledForward defaultDuration");
}

TEST(ReadAddPieces, AlarmIsAnsweredOnceAfterTheEngine) {
    // Two alarm requests in one line, 10분 전 알림 and 1시간 전에 알려 줘, must leave a single
    // unsupportedAlarm, placed after the engine's own assumptions. Neither 10분 nor 1시간 may be
    // taken as the event's length, so the default hour gives 15:00 to 16:00.
    const scan::Scan scan = scan::scan_pieces("회의 10분 전 알림 내일 3시 1시간 전에 알려 줘");
    const auto add = read_add_pieces(scan.pieces, friday, "회의");
    ASSERT_TRUE(add.ok());
    EXPECT_EQ(add->title, "회의");
    EXPECT_EQ(text(add->timing), "2026-12-12 15:00..2026-12-12 16:00");
    EXPECT_TRUE(add->time_specified);
    EXPECT_FALSE(add->duration_specified);
    EXPECT_EQ(text(add->assumptions), "meridiemGuessed defaultDuration unsupportedAlarm");
    EXPECT_FALSE(add->location);
    EXPECT_FALSE(add->notes);
    EXPECT_FALSE(add->recurrence);
}

TEST(ReadAddPieces, CarriesTheRecurrenceAndNoTiming) {
    const scan::Scan weekly = scan::scan_pieces("매주 월수금 9시 운동");
    const auto add = read_add_pieces(weekly.pieces, friday, "운동");
    ASSERT_TRUE(add.ok());
    EXPECT_EQ(text(add->recurrence), "weekly x1 on mo we fr");
    // Today is a Friday and Friday is among the repeated days, but 09:00 has passed at 10:00, so
    // the first occurrence is Monday the 14th.
    EXPECT_EQ(text(add->timing), "2026-12-14 09:00..2026-12-14 10:00");

    // An interval without a day or time to start from still yields a recurrence. Callers must
    // therefore accept a reading that has a recurrence and no timing.
    const scan::Scan none = scan::scan_pieces("3일마다 물 주기");
    const auto bare = read_add_pieces(none.pieces, friday, "물 주기");
    ASSERT_TRUE(bare.ok());
    EXPECT_EQ(text(bare->timing), "none");
    EXPECT_FALSE(bare->time_specified);
    EXPECT_FALSE(bare->duration_specified);
    EXPECT_EQ(text(bare->recurrence), "daily x3");

    const scan::Scan late = scan::scan_pieces("내일 회의");
    EXPECT_FALSE(read_add_pieces(late.pieces, last_day, "회의").ok());
}

TEST(ReadAddLayout, DateLinesFirstThenTheBody) {
    LineLayout layout;
    layout.title = "회의";
    // The body names a day of its own, 금요일, so the expected 2026-12-12 shows that the date lines
    // win and the two are not merged.
    layout.body = "회의 금요일";
    layout.date_text = "내일 3시";
    layout.location = "강남역";
    layout.notes = "준비물\n메모";
    const auto dated = read_add_layout(layout, friday);
    ASSERT_TRUE(dated.ok());
    EXPECT_EQ(dated->title, "회의");
    EXPECT_EQ(text(dated->timing), "2026-12-12 15:00..2026-12-12 16:00");
    EXPECT_EQ(text(dated->assumptions), "meridiemGuessed defaultDuration");
    EXPECT_EQ(dated->location, "강남역");
    EXPECT_EQ(dated->notes, "준비물\n메모");

    // The date lines give no timing: the body's date words are read.
    layout.body = "회의 모레";
    layout.date_text = "2시간";
    const auto body = read_add_layout(layout, friday);
    ASSERT_TRUE(body.ok());
    // The 2시간 from the date lines is dropped rather than added to the body's day: 모레 stays a
    // whole-day timing with no assumptions.
    EXPECT_EQ(text(body->timing), "2026-12-13..2026-12-14");
    EXPECT_EQ(text(body->assumptions), "");

    // Without date lines and without date words: no timing.
    layout.body = "회의";
    layout.date_text.reset();
    const auto none = read_add_layout(layout, friday);
    ASSERT_TRUE(none.ok());
    EXPECT_EQ(text(none->timing), "none");
}

// The timing and the alarm come from different places: the date lines supply the timing in both
// halves, while the body alone decides whether unsupportedAlarm is added.
TEST(ReadAddLayout, OnlyTheBodysAlarmCounts) {
    LineLayout layout;
    layout.title = "회의";
    layout.body = "회의 10분 전 알림";
    layout.date_text = "내일 3시";
    const auto alarmed = read_add_layout(layout, friday);
    ASSERT_TRUE(alarmed.ok());
    EXPECT_EQ(text(alarmed->assumptions), "meridiemGuessed defaultDuration unsupportedAlarm");

    layout.body = "회의";
    layout.date_text = "10분 전 알림 내일 3시";
    const auto quiet = read_add_layout(layout, friday);
    ASSERT_TRUE(quiet.ok());
    EXPECT_EQ(text(quiet->assumptions), "meridiemGuessed defaultDuration");
}

TEST(ReadAddLayout, ErrorsOfEitherReadingAreReturned) {
    LineLayout layout;
    layout.body = "회의";
    layout.date_text = "내일";
    // The date lines fail first here. The error is returned even though the body has no date
    // words, so a failure is not treated like a missing timing that falls back to the body.
    EXPECT_FALSE(read_add_layout(layout, last_day).ok());
    layout.body = "내일 회의";
    // Now the date lines are ok but empty, so the body is read and its 내일 produces the error.
    layout.date_text = "2시간";
    EXPECT_FALSE(read_add_layout(layout, last_day).ok());
}

}  // namespace
}  // namespace core::rules
