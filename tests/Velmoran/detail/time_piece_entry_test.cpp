// Typing into a time piece, one character at a time.
#include <gtest/gtest.h>

#include <vector>

#include "detail/TimePieceEditor.h"

namespace velmoran {
namespace {

using Outcome = TimePieceEntry::Outcome;

// A clock time, the characters typed on one of its pieces, and what the last of them should lead
// to.
struct TypingCase {
    const char* name;
    bool uses24Hour;
    TimePiece piece;
    // On the 24-hour scale in both styles. In 12-hour style it also decides which half of the day
    // a typed hour falls in: 7 typed at 15:20 means 19:20.
    int hour;
    int minute;
    std::vector<const char*> typed;  // UTF-8, one character each
    Outcome last;                    // the outcome of the last character
    // The digits still waiting for the next character; empty once they have been applied or
    // rejected.
    const char* pendingAfter;
};

// GoogleTest finds this through argument-dependent lookup, so it must stay in the namespace of
// TypingCase. Without it a failure would print the struct's raw bytes.
void PrintTo(const TypingCase& c, std::ostream* os) { *os << c.name; }

class TimePieceTyping : public testing::TestWithParam<TypingCase> {};

// One entry receives all the characters, so a waiting digit carries over to the next. The hour and
// minute stay fixed, because the outcomes in between are not applied to any times.
TEST_P(TimePieceTyping, GivesTheOutcomeOfTheLastCharacter) {
    const TypingCase& c = GetParam();
    TimePieceEntry entry;
    Outcome outcome;
    // Each outcome overwrites the one before it, so a case has to type at least one character.
    for (const char* typed : c.typed) {
        outcome = entry.accept(QString::fromUtf8(typed), c.piece, c.hour, c.minute, c.uses24Hour);
    }
    EXPECT_EQ(outcome, c.last);
    EXPECT_EQ(entry.digits, QString::fromUtf8(c.pendingAfter));
}

// The flag asks for 24-hour style, so the 12-hour name is the false one.
constexpr bool h12 = false;
constexpr bool h24 = true;
constexpr auto hour = TimePiece::hour;
constexpr auto minute = TimePiece::minute;
constexpr auto period = TimePiece::period;

// A digit waits while a second one could still make a valid hour: 1 waits in 12-hour style because
// of 10 to 12, but 2 applies at once, while in 24-hour style 2 waits and 3 does not. Typed 12
// means 0 in the morning and 12 after noon. A colon settles a waiting hour digit, or drops a
// 12-hour 0, and moves to the minute; on the minute it does nothing. Full-width characters count
// like their ASCII forms. The last argument supplies the test names, which must be unique and free
// of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Cases, TimePieceTyping,
    testing::Values(
        TypingCase{
            "h12_7_after_noon", h12, hour, 15, 20, {"7"}, Outcome::applyThenMinute(19, 20), ""},
        TypingCase{"h12_1_waits", h12, hour, 15, 20, {"1"}, Outcome::waitForDigit(), "1"},
        TypingCase{"h12_12_noon_stays_pm",
                   h12,
                   hour,
                   15,
                   20,
                   {"1", "2"},
                   Outcome::applyThenMinute(12, 20),
                   ""},
        TypingCase{
            "h12_12_morning_is_0", h12, hour, 9, 0, {"1", "2"}, Outcome::applyThenMinute(0, 0), ""},
        TypingCase{"h12_13_rejected", h12, hour, 9, 0, {"1", "3"}, Outcome::rejected(), ""},
        TypingCase{"h12_00_rejected", h12, hour, 9, 0, {"0", "0"}, Outcome::rejected(), ""},
        TypingCase{
            "h12_05_morning", h12, hour, 9, 0, {"0", "5"}, Outcome::applyThenMinute(5, 0), ""},
        TypingCase{
            "h12_05_after_noon", h12, hour, 13, 0, {"0", "5"}, Outcome::applyThenMinute(17, 0), ""},
        TypingCase{"h12_2_at_once", h12, hour, 9, 10, {"2"}, Outcome::applyThenMinute(2, 10), ""},
        TypingCase{"h24_2_waits", h24, hour, 9, 0, {"2"}, Outcome::waitForDigit(), "2"},
        TypingCase{"h24_25_rejected", h24, hour, 9, 0, {"2", "5"}, Outcome::rejected(), ""},
        TypingCase{"h24_23", h24, hour, 9, 0, {"2", "3"}, Outcome::applyThenMinute(23, 0), ""},
        TypingCase{"h24_07", h24, hour, 9, 0, {"0", "7"}, Outcome::applyThenMinute(7, 0), ""},
        TypingCase{"h24_3_at_once", h24, hour, 9, 45, {"3"}, Outcome::applyThenMinute(3, 45), ""},
        TypingCase{
            "h24_fullwidth_3", h24, hour, 9, 45, {"３"}, Outcome::applyThenMinute(3, 45), ""},
        TypingCase{
            "minute_first_digit_waits", h24, minute, 9, 0, {"7"}, Outcome::waitForDigit(), "7"},
        TypingCase{"minute_75_rejected", h24, minute, 9, 0, {"7", "5"}, Outcome::rejected(), ""},
        TypingCase{"minute_05", h12, minute, 14, 0, {"0", "5"}, Outcome::applyHere(14, 5), ""},
        TypingCase{"minute_letter_keeps_digit",
                   h24,
                   minute,
                   9,
                   0,
                   {"4", "x"},
                   Outcome::waitForDigit(),
                   "4"},
        TypingCase{"colon_resolves_2_h24",
                   h24,
                   hour,
                   14,
                   30,
                   {"2", ":"},
                   Outcome::applyThenMinute(2, 30),
                   ""},
        TypingCase{"fullwidth_colon_drops_12h_zero",
                   h12,
                   hour,
                   14,
                   30,
                   {"0", "："},
                   Outcome::moveToMinute(),
                   ""},
        TypingCase{"colon_nothing_pending", h24, hour, 9, 0, {":"}, Outcome::moveToMinute(), ""},
        TypingCase{"colon_on_minute", h24, minute, 9, 0, {"5", ":"}, Outcome::waitForDigit(), "5"},
        TypingCase{"period_pm_jamo", h12, period, 10, 30, {"ㅎ"}, Outcome::applyHere(22, 30), ""},
        TypingCase{"period_am_letter", h12, period, 22, 30, {"a"}, Outcome::applyHere(10, 30), ""},
        TypingCase{"period_am_jamo", h12, period, 22, 30, {"ㅇ"}, Outcome::applyHere(10, 30), ""},
        TypingCase{"period_P", h12, period, 1, 5, {"P"}, Outcome::applyHere(13, 5), ""},
        TypingCase{"period_digit_nothing", h12, period, 10, 30, {"1"}, Outcome::waitForDigit(), ""},
        TypingCase{"period_other_letter", h12, period, 10, 30, {"x"}, Outcome::waitForDigit(), ""}),
    [](const testing::TestParamInfo<TypingCase>& p) { return std::string(p.param.name); });

// The 9 is placed directly, since a digit that can begin no longer hour would be applied as soon
// as it was typed. The colon settles it in the half of the day of 14:30, so 9 becomes 21.
TEST(TimePieceTyping, ColonWithAPendingNineGoesToTheAfternoonInTwelveHourStyle) {
    TimePieceEntry entry{QStringLiteral("9")};
    EXPECT_EQ(entry.accept(u":", hour, 14, 30, h12), Outcome::applyThenMinute(21, 30));
    EXPECT_TRUE(entry.digits.isEmpty());
}

// resolve() reads the digit without consuming it; clearing the entry is left to the caller.
TEST(TimePieceResolve, AppliesAPendingDigitAlone) {
    struct Case {
        const char* pending;
        TimePiece piece;
        int hour;
        bool uses24Hour;
        // nullopt when the digit gives no time: a 12-hour 0, the period piece, an empty entry, or
        // a character that is not a digit.
        std::optional<ClockTime> expected;
    };
    // Each case passes 7 as the current minute. An hour digit leaves it alone, so 1 at 15:07 gives
    // 13:07, while a minute digit replaces it, so 5 at 9:07 gives 9:05.
    const Case cases[] = {
        {"0", hour, 9, h12, std::nullopt},      {"0", hour, 9, h24, ClockTime{0, 7}},
        {"1", hour, 15, h12, ClockTime{13, 7}}, {"5", minute, 9, h24, ClockTime{9, 5}},
        {"5", period, 9, h12, std::nullopt},    {"", hour, 9, h24, std::nullopt},
        {"x", minute, 9, h24, std::nullopt},
    };
    for (const Case& c : cases) {
        const TimePieceEntry entry{QString::fromUtf8(c.pending)};
        EXPECT_EQ(entry.resolve(c.piece, c.hour, 7, c.uses24Hour), c.expected) << c.pending;
        EXPECT_EQ(entry.digits, QString::fromUtf8(c.pending));
    }
}

TEST(TimePieceOrder, PeriodComesFirstInTwelveHourStyle) {
    // The two iterators come from separate calls, so timePieceOrder() has to return a view of the
    // same storage each time. Returning a new container per call would make these ranges invalid.
    const std::vector<TimePiece> twelve(timePieceOrder(false).begin(), timePieceOrder(false).end());
    const std::vector<TimePiece> full(timePieceOrder(true).begin(), timePieceOrder(true).end());
    EXPECT_EQ(twelve, (std::vector{period, hour, minute}));
    EXPECT_EQ(full, (std::vector{hour, minute}));
    // Raw values are the plain piece names, checked once in each direction.
    EXPECT_EQ(rawValue(TimePiece::minute), QStringLiteral("minute"));
    EXPECT_EQ(fromRawValue<TimePiece>(u"period"), TimePiece::period);
}

}  // namespace
}  // namespace velmoran
