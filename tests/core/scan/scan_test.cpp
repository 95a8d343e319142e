/*
 * Checks the line scanner by feeding it Korean text and comparing the result with compact expected
 * strings. In the table-driven tests a line goes through scan_pieces, the returned pieces and used
 * marks are rendered by describe and marks, and expect_scans compares both with the case. The
 * tests of single helpers call them directly on decoded char32_t text and compare indexes or Match
 * values instead. Positions count characters after decoding, not bytes, and a piece's end is
 * exclusive. The tests share no mutable state, so their order does not matter.
 */
#include "scan/scan.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <type_traits>
#include <vector>

namespace core::scan {
namespace {

// ---------------------------------------------------------------------------------------
// Compact rendering: "Name(payload)@start-end", "+particle" when one was absorbed and
// "~soft" for soft pieces, separated by spaces. Marks render as '^' (used) and '.'.

constexpr std::array<const char*, 32> kind_names{
    "DayOffset",   "WeekOffset",   "Weekdays",    "Weekend",        "MonthOffset",  "MonthPart",
    "MonthDay",    "Month",        "Year",        "DayPeriod",      "Clock",        "Duration",
    "AllDay",      "RangeMark",    "Every",       "EveryOtherWeek", "EveryWeekday", "EveryNDays",
    "EveryNWeeks", "LastDay",      "RepeatCount", "Ordinal",        "Alarm",        "AddWord",
    "ShowWord",    "QuestionWord", "CountWord",   "FreeWord",       "ScheduleWord", "NextDay",
    "Lastly",      "Upcoming",
};
// describe looks names up by variant index, so the array must follow the order of the alternatives
// in PieceKind. The assertion catches a missing or extra name; two swapped names still compile and
// show up as wrong text in the cases.
static_assert(std::variant_size_v<PieceKind> == kind_names.size());

// A payload as a number; an enumeration as its position in its declaration.
template <class T>
std::string number(T value) {
    // A scoped enumeration does not convert to an integer by itself, hence the explicit cast.
    // Reordering such an enumeration changes the expected strings below, for example the 2 in
    // "Clock(3,0,2,0)".
    if constexpr (std::is_enum_v<T>) {
        return std::to_string(static_cast<int>(value));
    } else {
        // Unary plus promotes narrow types such as uint8_t to int before to_string picks its
        // overload.
        return std::to_string(+value);
    }
}

// Joins the values with commas inside one pair of parentheses, so args(3, 15) gives "(3,15)". An
// alternative without payload does not come here; describe returns an empty string for it.
template <class... Ts>
std::string args(Ts... values) {
    std::string out = "(";
    // The fold over the comma operator runs left to right, so the values keep their argument
    // order, and clearing the flag at the end of each step puts a comma before every value but the
    // first.
    bool first = true;
    ((out += (first ? "" : ","), out += number(values), first = false), ...);
    return out + ")";
}

// Renders one kind by visiting the variant and picking the branch for its type at compile time.
// Some optional fields are printed only when they are set, which keeps the usual case short:
// Weekend with weeks 0 is "Weekend", with 1 it is "Weekend(1)". An alternative that gains fields
// needs a branch here, because the final else prints the name alone and its values would go
// unchecked.
std::string describe(const PieceKind& kind) {
    std::string payload = std::visit(
        [](const auto& v) -> std::string {
            using T = std::decay_t<decltype(v)>;
            // Months are added only when non-zero: "DayOffset(21)" is 21 days, while
            // "DayOffset(0,1)" is no days and one month.
            if constexpr (std::is_same_v<T, DayOffset>)
                return v.months != 0 ? args(v.days, v.months) : args(v.days);
            else if constexpr (std::is_same_v<T, WeekOffset>)
                return args(v.weeks);
            else if constexpr (std::is_same_v<T, Weekdays>)
                return args(v.days);
            else if constexpr (std::is_same_v<T, MonthOffset>)
                return args(v.months);
            else if constexpr (std::is_same_v<T, MonthPart>)
                return v.month != 0 ? args(v.part, v.months, v.month) : args(v.part, v.months);
            else if constexpr (std::is_same_v<T, Weekend>)
                return v.weeks != 0 ? args(v.weeks) : "";
            else if constexpr (std::is_same_v<T, MonthDay>)
                return v.year ? args(v.month, v.day, *v.year) : args(v.month, v.day);
            else if constexpr (std::is_same_v<T, Year>)
                return args(v.value, int{v.relative});
            else if constexpr (std::is_same_v<T, Month>)
                return args(v.month);
            else if constexpr (std::is_same_v<T, DayPeriod>)
                return args(v.period);
            else if constexpr (std::is_same_v<T, Clock>)
                return args(v.hour, v.minute, v.meridiem, int{v.exact});
            else if constexpr (std::is_same_v<T, Duration>)
                return args(v.minutes);
            else if constexpr (std::is_same_v<T, Every>)
                return args(v.unit);
            else if constexpr (std::is_same_v<T, EveryNDays>)
                return args(v.days);
            else if constexpr (std::is_same_v<T, EveryNWeeks>)
                return args(v.weeks);
            else if constexpr (std::is_same_v<T, RepeatCount>)
                return args(v.count);
            else if constexpr (std::is_same_v<T, Ordinal>)
                return args(v.n);
            else
                return "";
        },
        kind);
    return kind_names[kind.index()] + payload;
}

// Keeps the order of the vector, so a case checks the order of the pieces as well as their
// content. No pieces give an empty string, which is how a case states that nothing was recognised.
std::string describe(const std::vector<Piece>& pieces) {
    std::string out;
    for (const Piece& p : pieces) {
        if (!out.empty()) out += ' ';
        out += describe(p.kind) + "@" + std::to_string(p.start) + "-" + std::to_string(p.end);
        // There is no default label, so a compiler that warns about unhandled enumerators can
        // point here when Particle grows. The particle's characters are already inside the printed
        // span: "12.31에" ends at 6, not 5.
        switch (p.particle) {
            case Particle::none:
                break;
            case Particle::at:
                out += "+at";
                break;
            case Particle::from:
                out += "+from";
                break;
            case Particle::until:
                out += "+until";
                break;
        }
        // Softness comes after the particle, so a piece with both reads "+at~soft".
        if (p.soft) out += "~soft";
    }
    return out;
}

// Writes one sign for each element, so the string lines up with the decoded characters and not
// with the UTF-8 bytes.
std::string marks(const std::vector<bool>& used) {
    std::string out;
    for (bool u : used) out += u ? '^' : '.';
    return out;
}

// Returns the characters as the scanner holds them, after decoding and folding. It is therefore no
// plain UTF-8 decoder: a fullwidth digit comes back as an ASCII digit.
std::u32string u32(std::string_view text) { return scan_pieces(text).chars; }

// One line with its expected rendering. Leaving out the third member means the marks are not
// compared; an empty string there is a real expectation, as for the empty line.
struct ScanCase {
    const char* line;
    const char* pieces;
    const char* used = nullptr;  // checked when given
};

// Runs a table of cases. The trace adds the input line to each failure message, since all cases
// fail at the same source line, and a mismatch in pieces or marks does not stop the cases after
// it.
void expect_scans(const std::vector<ScanCase>& cases) {
    for (const ScanCase& c : cases) {
        SCOPED_TRACE(c.line);
        const Scan scan = scan_pieces(c.line);
        EXPECT_EQ(describe(scan.pieces), c.pieces);
        // Holds for every line: one mark for each character, even when nothing was found. The
        // assertion returns from this function, so a break here also skips the rest of the table;
        // the function has to return void for that.
        ASSERT_EQ(scan.used.size(), scan.chars.size());
        if (c.used != nullptr) {
            EXPECT_EQ(marks(scan.used), c.used);
        }
    }
}

// ---------------------------------------------------------------------------------------
// Whole lines

TEST(ScanPieces, ReadsTypicalLines) {
    // Weekdays are bits from 월 = 1 up to 일 = 64, so 금 prints as 16. In "Clock(3,0,2,0)" the fields
    // are hour, minute, meridiem (2 when none is said) and exactness. In "3~5시" the bare 3 becomes
    // a clock because the number after the mark carries the unit, while in "회의3시" the number is
    // glued to a word and gives nothing.
    expect_scans({
        {"금요일 3시 스프린트 리뷰", "Weekdays(16)@0-3 Clock(3,0,2,0)@4-6", "^^^.^^........"},
        {"다음주 월 10시", "WeekOffset(1)@0-3 Weekdays(1)@4-5 Clock(10,0,2,0)@6-9"},
        {"월 10시", "Weekdays(1)@0-1 Clock(10,0,2,0)@2-5"},
        {"내일3시", "DayOffset(1)@0-2 Clock(3,0,2,0)@2-4", "^^^^"},
        {"회의3시", "", "...."},
        {"3시~5시", "Clock(3,0,2,0)@0-2 RangeMark@2-3 Clock(5,0,2,0)@3-5", "^^^^^"},
        {"3~5시", "Clock(3,0,2,0)@0-1 RangeMark@1-2 Clock(5,0,2,0)@2-4", "^^^^"},
        {"회의(월)", ""},
        {"회의 (월)", "Weekdays(1)@3-6", "...^^^"},
        {"3시부터 5시까지", "Clock(3,0,2,0)@0-4+from Clock(5,0,2,0)@5-9+until", "^^^^.^^^^"},
        {"매주 월 회의", "Every(1)@0-2 Weekdays(1)@3-4"},
        {"마지막으로", "Lastly@0-5"},
        {"마지막 주", "Ordinal(255)@0-5"},
        {"추가해줘", "AddWord@0-4"},
        {"일정 추가: 회의", "AddWord@0-6"},
        // Decomposed 내일: no word of the grammar begins with a conjoining jamo.
        {"\u1102\u1162\u110B\u1175\u11AF 3시", "Clock(3,0,2,0)@6-8", "......^^"},
    });
}

// Tab, ideographic space, no-break space and U+1680 all count as whitespace here. They yield no
// piece but still take a mark each, so the mark string is as long as the decoded line.
TEST(ScanPieces, EmptyAndWhitespaceOnlyLinesGiveNothing) {
    expect_scans({
        {"", "", ""},
        {"   ", "", "..."},
        {"\t\u3000\u00A0\u1680", "", "...."},
    });
}

// The mark needs no space before it, and it also ends the word it follows, which is why 내일 is
// still read in "내일?". The fullwidth form is three bytes but one character, hence the span 0-1.
TEST(ScanPieces, QuestionMarkIsAPieceAnywhere) {
    expect_scans({
        {"?", "QuestionWord@0-1", "^"},
        {"회의?", "QuestionWord@2-3", "..^"},
        {"내일?", "DayOffset(1)@0-2 QuestionWord@2-3", "^^^"},
        {"\xEF\xBC\x9F", "QuestionWord@0-1", "^"},  // fullwidth question mark
    });
}

// Folding replaces one character by one, so positions are the same before and after it. It happens
// before the grammar runs: "１５：００" is read just like 15:00, down to the exactness flag.
TEST(ScanPieces, FoldsFullwidthFormsAndIdeographicSpace) {
    EXPECT_EQ(u32("３시"), U"3시");
    EXPECT_EQ(u32("내일\u30003시"), U"내일 3시");
    EXPECT_EQ(u32("ＡＺａｚ！～"), U"AZaz!~");
    // Just outside the fullwidth block, and other spaces, stay as they are.
    EXPECT_EQ(u32("\uFF00\uFF5F\u00A0"), U"\uFF00\uFF5F\u00A0");
    expect_scans({
        {"３시", "Clock(3,0,2,0)@0-2"},
        {"１５：００", "Clock(15,0,2,1)@0-5"},
        {"３ｐｍ", "Clock(3,0,1,0)@0-3"},
        {"내일\u30003시", "DayOffset(1)@0-2 Clock(3,0,2,0)@3-5", "^^.^^"},
    });
}

// A broken byte becomes U+FFFD and the scan goes on. That character is no word boundary, so the 3
// right after it counts as glued to a word and 3시 gives no piece.
TEST(ScanPieces, InvalidUtf8NeverBreaksTheScan) {
    // The literal is split because a hex escape takes every hex digit that follows; written
    // together, "\xFF3" would be one escape that swallows the 3.
    const Scan scan = scan_pieces(
        "\xFF"
        "3시 \xC3");
    EXPECT_EQ(scan.chars, U"\uFFFD3시 \uFFFD");
    EXPECT_EQ(describe(scan.pieces), "");  // the 3 stands inside a "word"
}

// ---------------------------------------------------------------------------------------
// Number grammar, in the order its readings are tried

TEST(ScanNumbers, AlarmPhraseBeforeDuration) {
    // The whole phrase, from the number to the alarm word, has to be tried before the plain
    // duration. Otherwise 10분 would be taken first and the rest left over, as happens on purpose
    // in "10분 전", where no alarm word follows and only the first three characters are marked. A
    // clock before the alarm word is not part of such a phrase: "7시 알람" keeps its clock.
    expect_scans({
        {"10분 전 알림", "Alarm@0-8", "^^^^^^^^"},
        {"1시간 전에 알려 줘", "Alarm@0-11"},
        {"3일 전 알려 주세요", "Alarm@0-11"},
        {"10분전알림", "Alarm@0-6"},
        {"10분 전", "Duration(10)@0-3", "^^^.."},
        {"10분 전에 회의", "Duration(10)@0-3"},
        // 알람 is an alarm word like 알림; both may carry the verb that sets them.
        {"30분 전 알람", "Alarm@0-8"},
        {"1시간 전에 알람", "Alarm@0-9"},
        {"2일 전 알람", "Alarm@0-7"},
        {"하루 전 알람", "Alarm@0-7"},
        {"10분 전 알람 맞춰 줘", "Alarm@0-13"},
        {"10분 전 알림 설정해줘", "Alarm@0-13"},
        {"10분 전 알람설정", "Alarm@0-10"},
        {"7시 알람", "Clock(7,0,2,0)@0-2"},
    });
}

TEST(ScanNumbers, DatesWithDotOrSlash) {
    expect_scans({
        {"2.5", "MonthDay(2,5)@0-3"},
        {"3/15", "MonthDay(3,15)@0-4"},
        {"12.31에", "MonthDay(12,31)@0-6+at"},
        {"3.15.", ""},
        {"1.2.3", "MonthDay(2,3)@2-5"},   // the 2 follows a mark, so it starts afresh
        {"3/15/", "MonthDay(3,15)@0-4"},  // only a dot after the day is refused
        {"13/5", ""},
        {"3/32", ""},
        {"0.5", ""},
        {"3/12345", ""},
    });
}

// A colon time is exact when its hour is written with two digits or is zero: 09:00 and 12:30 are
// exact, 9:00 is not and leaves the half of the day open. Minutes need exactly two digits below
// 60, so 9:5, 9:300 and 9:60 are refused whole, without falling back to the hour. 24:00 is
// accepted, 25:00 is not.
TEST(ScanNumbers, ColonClocksAndExactness) {
    expect_scans({
        {"15:00", "Clock(15,0,2,1)@0-5"},
        {"09:00", "Clock(9,0,2,1)@0-5"},
        {"12:30", "Clock(12,30,2,1)@0-5"},
        {"9:00", "Clock(9,0,2,0)@0-4"},
        {"0:30", "Clock(0,30,2,1)@0-4"},
        {"24:00", "Clock(24,0,2,1)@0-5"},
        {"25:00", ""},
        {"9:60", ""},
        {"9:300", ""},
        {"9:5", ""},
        {"9:30에", "Clock(9,30,2,0)@0-5+at"},
    });
}

// The meridiem prints as 0 for am and 1 for pm. The hour stays as written, so "12 AM" is hour 12
// with am and turning it into midnight is left to the reader of the piece. Hours outside 1 to 12
// refuse the whole reading.
TEST(ScanNumbers, MeridiemAfterTheNumber) {
    expect_scans({
        {"3pm", "Clock(3,0,1,0)@0-3"},
        {"3 PM", "Clock(3,0,1,0)@0-4"},
        {"11am", "Clock(11,0,0,0)@0-4"},
        {"12 AM", "Clock(12,0,0,0)@0-5"},
        {"13pm", ""},
        {"0am", ""},
        {"3Pm", ""},  // after the clock only one case; before it any (「Pm 3시」)
    });
}

// 반 adds half an hour, so "2시간 반" is 2 * 60 + 30 = 150. It counts only at a word end: in "2시간 반대"
// the piece stops after 시간. The largest four-digit count gives 9999 * 60 = 599940, which does not
// fit in 16 bits.
TEST(ScanNumbers, HourAndMinuteDurations) {
    expect_scans({
        {"2시간", "Duration(120)@0-3"},
        {"2시간 반 동안", "Duration(150)@0-8"},
        {"2시간반동안", "Duration(150)@0-6"},
        {"2시간 반", "Duration(150)@0-5"},
        {"2시간 반대", "Duration(120)@0-3"},
        {"2시간 동안에", "Duration(120)@0-7+at"},
        {"30분", "Duration(30)@0-3"},
        {"30분간", "Duration(30)@0-4"},
        {"30분 동안", "Duration(30)@0-6"},
        {"9999시간", "Duration(599940)@0-6"},
    });
}

// Minutes join the hour only from a valid minute reading. 60분 is past 59, and 30분간 or 30분 동안
// states a length, so each of these stays a separate Duration after the clock. With 시 an hour is
// exact when it cannot be on a twelve-hour dial (0, 15, 24). Digits must touch their unit, so "3
// 시" gives nothing.
TEST(ScanNumbers, HourWithMinuteAfterIt) {
    expect_scans({
        {"3시", "Clock(3,0,2,0)@0-2"},
        {"15시", "Clock(15,0,2,1)@0-3"},
        {"0시", "Clock(0,0,2,1)@0-2"},
        {"24시", "Clock(24,0,2,1)@0-3"},
        {"25시", ""},
        {"3시반", "Clock(3,30,2,0)@0-3"},
        {"3시 반에", "Clock(3,30,2,0)@0-5+at", "^^^^^"},
        {"3시 반대", "Clock(3,0,2,0)@0-2"},
        // 에서 after a time opens a range like 부터.
        {"3시에서", "Clock(3,0,2,0)@0-4+from", "^^^^"},
        {"3시 30분", "Clock(3,30,2,0)@0-6"},
        {"3시30분", "Clock(3,30,2,0)@0-5"},
        {"3시 삼십오 분", "Clock(3,35,2,0)@0-8"},
        {"3시 오분", "Clock(3,5,2,0)@0-5"},
        {"3시 십오분", "Clock(3,15,2,0)@0-6"},
        {"3시 삼십분", "Clock(3,30,2,0)@0-6"},
        {"3시 60분", "Clock(3,0,2,0)@0-2 Duration(60)@3-6"},
        {"3시 30분간", "Clock(3,0,2,0)@0-2 Duration(30)@3-7"},
        {"3시 30분 동안", "Clock(3,0,2,0)@0-2 Duration(30)@3-9"},
        {"3 시", ""},
    });
}

// An impossible day or month is kept as one past the last valid value: day 40 or 0 becomes 32,
// month 13 or 0 becomes 13. The date thus still occupies its piece and a reader can tell it is
// invalid, so code that uses a MonthDay has to check the range. A month on its own has no such
// form and 13월 gives nothing.
TEST(ScanNumbers, MonthsAndMonthDays) {
    expect_scans({
        {"3월 15일", "MonthDay(3,15)@0-6"},
        {"3월15일", "MonthDay(3,15)@0-5"},
        {"3월 40일", "MonthDay(3,32)@0-6"},
        {"3월 0일", "MonthDay(3,32)@0-5"},
        {"13월 5일", "MonthDay(13,5)@0-6"},
        {"0월 5일", "MonthDay(13,5)@0-5"},
        {"3월", "Month(3)@0-2"},
        {"3월에", "Month(3)@0-3+at"},
        {"13월", ""},
        {"0월", ""},
    });
}

// Month 0 in a MonthDay means that no month was stated. The 1 to 31 limit applies to days of a
// month, not to offsets, so "40일 후" is fine while 32일 is not. 마다 must touch the number: after a
// space, 3일 is read as the third of the month.
TEST(ScanNumbers, DaysOffsetsAndEveryNDays) {
    expect_scans({
        {"15일", "MonthDay(0,15)@0-3"},
        {"32일", ""},
        {"0일", ""},
        {"3일 뒤", "DayOffset(3)@0-4"},
        {"3일후", "DayOffset(3)@0-3"},
        {"40일 후", "DayOffset(40)@0-5"},
        {"3일마다", "EveryNDays(3)@0-4"},
        {"3일 마다", "MonthDay(0,3)@0-2"},
    });
}

// A bare count such as "3번" is not a repeat; 반복 has to follow. Five digits are not shortened to
// four, so 12345시 gives nothing, and a year needs all four digits.
TEST(ScanNumbers, RepeatCountAndLongRuns) {
    expect_scans({
        {"3번 반복", "RepeatCount(3)@0-5"},
        {"3번반복", "RepeatCount(3)@0-4"},
        {"3번", ""},
        {"12345", ""},
        {"12345시", ""},
        {"2024년", "Year(2024,0)@0-5"},  // a stated year
        {"999년", ""},
        {"9999시", ""},
    });
}

// ---------------------------------------------------------------------------------------
// Word grammar

TEST(ScanWords, NativeNumbers) {
    // Unlike digits, native numbers may stand apart from their unit, so both "세 시" and "세시" are
    // read. The unit must end the word, which keeps "세시봉" and "세 시간짜리" out, and a number word
    // without a unit, such as 네, is no piece.
    expect_scans({
        {"세 시", "Clock(3,0,2,0)@0-3"},
        {"열두 시", "Clock(12,0,2,0)@0-4"},
        {"열한시", "Clock(11,0,2,0)@0-3"},
        {"열 시", "Clock(10,0,2,0)@0-3"},
        {"세 시 삼십 분", "Clock(3,30,2,0)@0-8"},
        {"다섯시 반", "Clock(5,30,2,0)@0-5"},
        {"네 시에", "Clock(4,0,2,0)@0-4+at"},
        {"두 시간", "Duration(120)@0-4"},
        {"두시간 반", "Duration(150)@0-5"},
        {"한 시간 동안", "Duration(60)@0-7"},
        {"세 시간짜리", ""},
        {"세시봉", ""},
        {"한국", ""},
        {"네", ""},
    });
}

TEST(ScanWords, WordTableKinds) {
    // Table entries match with or without their inner space. The printed numbers follow the
    // declarations: MonthPart is 0 for the start and 1 for the end, then the month offset, and
    // Every runs from 0 for the day to 3 for the year. 정오 and 자정 become exact clocks of hour 12
    // and 24, not day periods.
    expect_scans({
        {"오늘", "DayOffset(0)@0-2"},
        {"낼모레", "DayOffset(2)@0-3"},
        {"글피", "DayOffset(3)@0-2"},
        {"다다음 주", "WeekOffset(2)@0-5"},
        {"지난 주", "WeekOffset(-1)@0-4"},
        {"이번 주말", "Weekend@0-5"},
        {"다음 달", "MonthOffset(1)@0-4"},
        {"저번달", "MonthOffset(-1)@0-3"},
        {"다음 달 말", "MonthPart(1,1)@0-6"},
        {"담달 초", "MonthPart(0,1)@0-4"},
        {"월말", "MonthPart(1,0)@0-2"},
        {"월초", "MonthPart(0,0)@0-2"},
        {"새벽", "DayPeriod(2)@0-2"},
        {"정오에", "Clock(12,0,2,1)@0-3+at"},
        {"자정", "Clock(24,0,2,1)@0-2"},
        {"하루 종일", "AllDay@0-5"},
        {"다음 날", "NextDay@0-4"},
        {"다음날", "NextDay@0-3"},
        {"매년에", "Every(3)@0-3+at"},
        {"매월", "Every(2)@0-2"},
        {"격주", "EveryOtherWeek@0-2"},
        {"평일마다", "EveryWeekday@0-4"},
        {"말일에", "LastDay@0-3+at"},
        {"첫 번째", "Ordinal(1)@0-4"},
        {"다섯째 주", "Ordinal(5)@0-5"},
        {"다가오는", "Upcoming@0-4"},
        {"ㄱㄱ", "AddWord@0-2"},
        {"잡아 주세요", "AddWord@0-6"},
        {"추가 됐어", "QuestionWord@0-5"},
        {"보여줘", "ShowWord@0-3"},
        {"몇 개", "CountWord@0-3"},
        {"몇", "QuestionWord@0-1"},
        {"할 일", "ScheduleWord@0-3"},
    });
}

TEST(ScanWords, WordEndRequirementDependsOnKind) {
    // Day words are refused when another word is glued on, as in 내일회의, unless that word is itself
    // in the grammar, as in 내일저녁. Add and schedule words are accepted inside a longer word, and
    // then the tail stays unmarked. In "정오쯤이" the clock is kept, but 쯤 is not absorbed because a
    // letter follows it.
    expect_scans({
        {"내일은", "DayOffset(1)@0-3"},  // a day word's 은 goes with it
        {"내일회의", ""},
        {"격주로", "EveryOtherWeek@0-3"},
        {"월요일날", "Weekdays(1)@0-4"},
        {"내일저녁", "DayOffset(1)@0-2 DayPeriod(5)@2-4"},
        {"다음주월요일", "WeekOffset(1)@0-3 Weekdays(1)@3-6"},
        {"일정을", "ScheduleWord@0-2", "^^."},
        {"추가했어", "AddWord@0-2"},
        {"정오쯤이", "Clock(12,0,2,1)@0-2"},
        {"일정추가", "ScheduleWord@0-2 AddWord@2-4"},
    });
}

// ---------------------------------------------------------------------------------------
// Everyday forms the literal rules missed.

TEST(ScanEverydayForms, HoursAndMinutesAreOneDuration) {
    // "1시간 30분" is 60 + 30 = 90 in one piece. Before joining, the minutes are checked for a longer
    // reading: in "1시간 30분 전 알림" they belong to the alarm, so the hour stays alone as 60 and the
    // alarm starts at 4.
    expect_scans({
        {"1시간 30분", "Duration(90)@0-7", "^^^^^^^"},
        {"1시간30분간", "Duration(90)@0-7"},
        {"2시간 15분 동안", "Duration(135)@0-10"},
        {"한 시간 삼십 분", "Duration(90)@0-9"},
        // An alarm keeps its minutes; minutes past 59 are a duration of their own.
        {"1시간 30분 전 알림", "Duration(60)@0-3 Alarm@4-12"},
        {"1시간 60분", "Duration(60)@0-3 Duration(60)@4-7"},
    });
}

TEST(ScanEverydayForms, HyphenAndTildeBetweenClocks) {
    // A bare start number takes its unit from the end, so "2-3시" is two clocks, while "1-1" and
    // "3-15" have no unit and give nothing. The meridiem is carried back too: in "3-4pm" both are
    // pm, but in "11-1pm" 11 pm would fall after 1 pm, so the start becomes am.
    expect_scans({
        {"13:00-14:30", "Clock(13,0,2,1)@0-5 RangeMark@5-6 Clock(14,30,2,1)@6-11"},
        {"9:30 - 11:00", "Clock(9,30,2,0)@0-4 RangeMark@5-6 Clock(11,0,2,1)@7-12"},
        {"2시-3시", "Clock(2,0,2,0)@0-2 RangeMark@2-3 Clock(3,0,2,0)@3-5"},
        {"2-3시", "Clock(2,0,2,0)@0-1 RangeMark@1-2 Clock(3,0,2,0)@2-4", "^^^^"},
        {"오후 3~4시", "DayPeriod(1)@0-2 Clock(3,0,2,0)@3-4 RangeMark@4-5 Clock(4,0,2,0)@5-7"},
        // An am or pm at the end holds for the start, on the same half unless it is later.
        {"3-4pm", "Clock(3,0,1,0)@0-1 RangeMark@1-2 Clock(4,0,1,0)@2-5"},
        {"11-1pm", "Clock(11,0,0,0)@0-2 RangeMark@2-3 Clock(1,0,1,0)@3-6"},
        {"1-1 미팅", ""},
        {"3-15", ""},
        {"3~5일", "MonthDay(0,3)@0-1 RangeMark@1-2 MonthDay(0,5)@2-4"},
    });
}

TEST(ScanEverydayForms, WeekdayRangesAndLists) {
    // A range keeps its two ends as separate pieces around the mark, while a list becomes one
    // piece with the bits added: 월, 수 and 금 give 1 + 4 + 16 = 21 over the whole span, separators
    // included. A lone syllable needs a partner, so "월~" gives nothing. In "월요일과 화해" no weekday
    // follows 과, and then 월요일 itself is not at a word end.
    expect_scans({
        {"월~수", "Weekdays(1)@0-1 RangeMark@1-2 Weekdays(4)@2-3", "^^^"},
        {"월 - 금요일", "Weekdays(1)@0-1 RangeMark@2-3 Weekdays(16)@4-7"},
        {"월요일-수요일", "Weekdays(1)@0-3 RangeMark@3-4 Weekdays(4)@4-7"},
        {"월요일~수", "Weekdays(1)@0-3 RangeMark@3-4 Weekdays(4)@4-5"},
        {"월~", ""},
        {"월요일과 수요일", "Weekdays(5)@0-8"},
        {"화요일하고 목요일", "Weekdays(10)@0-9"},
        {"수요일이랑 금요일", "Weekdays(20)@0-9"},
        {"월요일, 수요일, 금요일", "Weekdays(21)@0-13"},
        {"매주 화,목", "Every(1)@0-2 Weekdays(10)@3-6"},
        {"격주 화, 목", "EveryOtherWeek@0-2 Weekdays(10)@3-7"},
        {"월요일과 화해", ""},
    });
}

TEST(ScanEverydayForms, DayWordsWithTheirSuffix) {
    // 날, 은, 는 and 도 lengthen the span without being recorded as a particle. They must end the word
    // themselves, which rules out 오늘날 and 내일은행. 마다 adds an Every(1) piece after the weekday, and
    // 주말마다 is turned into the day bits 32 + 64 = 96 so that it has the same form.
    expect_scans({
        {"금요일날", "Weekdays(16)@0-4", "^^^^"},
        {"5일날", "MonthDay(0,5)@0-3"},
        {"금요일날은", "Weekdays(16)@0-5"},
        {"오늘은", "DayOffset(0)@0-3"},
        {"다음 주는", "WeekOffset(1)@0-5"},
        {"주말도", "Weekend@0-3"},
        {"3월은", "Month(3)@0-3"},
        {"화요일마다", "Weekdays(2)@0-3 Every(1)@3-5", "^^^^^"},
        {"월수금마다", "Weekdays(21)@0-3 Every(1)@3-5"},
        {"주말마다", "Weekdays(96)@0-2 Every(1)@2-4"},
        {"오늘날", ""},
        {"내일은행", ""},
    });
}

// Spans from today, day spans, month ends, repeat words, lone weekday syllables, day ranges
// without a second month, am/pm before a clock and a trailing reminder word.
TEST(ScanEverydayForms, SpansMonthEndsRepeatsAndSyllables) {
    // "3주 뒤" alone is 3 * 7 = 21 days, but before a weekday it stays a WeekOffset so that the
    // weekday can pick the day. Years become months (2 * 12 = 24) and day spans minutes: "2박 3일"
    // counts the days, 3 * 1440 = 4320. Several readings depend on the rest of the line: 10회 is a
    // repeat only beside a repeat word such as 매일, 금 needs a clock or the like after it, and 알림
    // needs something before it.
    expect_scans({
        {"3주 뒤", "DayOffset(21)@0-4"},
        {"3주 후 토요일", "WeekOffset(3)@0-4 Weekdays(32)@5-8"},
        {"한 달 있다가", "DayOffset(0,1)@0-7"},
        {"2년 후", "DayOffset(0,24)@0-4"},
        {"열흘 뒤", "DayOffset(10)@0-4"},
        {"3주년", ""},
        {"2박 3일", "Duration(4320)@0-5"},
        {"4일간", "Duration(5760)@0-3"},
        {"다다음 주말", "Weekend(2)@0-6"},
        {"4월 말까지", "MonthPart(1,0,4)@0-6+until"},
        {"12월 말일", "MonthPart(1,0,12)@0-6"},
        {"말까지", "MonthPart(1,0)@0-3+until"},
        {"말 타기", ""},
        {"이달 말일", "MonthPart(1,0)@0-5"},
        {"격주로 금요일", "EveryOtherWeek@0-3 Weekdays(16)@4-7"},
        {"2주마다", "EveryNWeeks(2)@0-4"},
        {"3주에 한 번", "EveryNWeeks(3)@0-7"},
        {"매주 평일", "Every(1)@0-2 Weekdays(31)@3-5"},
        {"매일 운동 10회", "Every(0)@0-2 RepeatCount(10)@6-9"},
        {"운동 10회", ""},
        {"금 7시", "Weekdays(16)@0-1 Clock(7,0,2,0)@2-4"},
        {"금 회식", ""},
        {"3/18 목", "MonthDay(3,18)@0-4 Weekdays(8)@5-6"},
        {"주일", "Weekdays(64)@0-2"},
        {"3/15~17", "MonthDay(3,15)@0-4 RangeMark@4-5 MonthDay(0,17)@5-7"},
        {"PM 3:30", "Clock(3,30,1,0)@0-7"},
        {"am 9", "Clock(9,0,0,0)@0-4"},
        {"team 9", ""},
        {"익일", "NextDay@0-2"},
        {"약 알림", "Alarm@2-4"},
        {"알림", ""},
    });
}

TEST(ScanEverydayForms, NumberAndUnitMustEndTheWord) {
    // Certain endings may follow the unit, others turn it into a different word, like 분기 or 시간표,
    // and refuse it. 간 is part of the piece (3 * 1440 = 4320), while 요, 경, 씩, 이야 and ㅋㅋ are let
    // through but stay outside the span.
    expect_scans({
        {"1분기", ""},
        {"2일차", ""},
        {"3일간", "Duration(4320)@0-3"},
        {"3시간표", ""},
        {"3시즌", ""},
        {"3시요", "Clock(3,0,2,0)@0-2"},
        {"3시경", "Clock(3,0,2,0)@0-2"},
        {"30분씩", "Duration(30)@0-3"},
        {"5일이야", "MonthDay(0,5)@0-2"},
        {"3시ㅋㅋ", "Clock(3,0,2,0)@0-2"},
    });
}

// In "오후세미나" no 시 follows 세, so there is no clock and the glued day period is left soft. Hour 15
// admits no meridiem, so "15:30pm" keeps its clock and leaves the letters out of the span.
TEST(ScanEverydayForms, ClockWordsWithoutSpaces) {
    // A day period glued to a clock in native numbers reads as with a space; an am or pm
    // glued to a colon clock is its meridiem.
    expect_scans({
        {"오후세시", "DayPeriod(1)@0-2 Clock(3,0,2,0)@2-4", "^^^^"},
        {"밤열시", "DayPeriod(6)@0-1 Clock(10,0,2,0)@1-3"},
        {"아침여덟시반", "DayPeriod(3)@0-2 Clock(8,30,2,0)@2-6"},
        {"오전열한시 삼십 분", "DayPeriod(0)@0-2 Clock(11,30,2,0)@2-10"},
        {"오후세미나", "DayPeriod(1)@0-2~soft"},
        {"저녁약속", "DayPeriod(5)@0-2~soft"},
        {"3:30pm", "Clock(3,30,1,0)@0-6"},
        {"3:18am", "Clock(3,18,0,0)@0-6"},
        {"3:30 PM", "Clock(3,30,1,0)@0-7"},
        {"15:30pm", "Clock(15,30,2,1)@0-5"},
    });
}

// The alarm reading still comes first, so "3일 전 알림" is an alarm and not a past day, and minutes
// before 전 stay a duration. Only the day bits are printed for a weekday, so the wider span 0-6 is
// what shows that 지난 was taken in. A single syllable is not enough here: "지난 월" gives nothing.
TEST(ScanEverydayForms, PastDays) {
    // 어제, 그제, 그저께, 엊그제 and N일 전 are day words; 지난 or 저번 before a weekday names
    // the most recent such day, with the weekday in one piece.
    expect_scans({
        {"어제", "DayOffset(-1)@0-2"},
        {"그제", "DayOffset(-2)@0-2"},
        {"그저께", "DayOffset(-2)@0-3"},
        {"엊그제", "DayOffset(-2)@0-3"},
        {"어제는", "DayOffset(-1)@0-3"},
        {"3일 전", "DayOffset(-3)@0-4"},
        {"10일전에", "DayOffset(-10)@0-5+at"},
        {"3일 전 알림", "Alarm@0-7"},
        {"10분 전", "Duration(10)@0-3"},
        {"지난 금요일", "Weekdays(16)@0-6"},
        {"저번 월요일에", "Weekdays(1)@0-7+at"},
        {"지난번 수요일", "Weekdays(4)@0-7"},
        {"지난 주 금요일", "WeekOffset(-1)@0-4 Weekdays(16)@5-8"},
        {"지난 월", ""},
        {"어제오늘", "DayOffset(-1)@0-2 DayOffset(0)@2-4"},
    });
}

// A bare 에 is not taken across a space, so "3시 에" ends at 2. 일정 is neither a date nor a time, so
// 에서 after it is left alone. The hyphen needs a day on both sides: in "3일 - 회의" it produces no
// mark.
TEST(ScanEverydayForms, RangesWrittenOtherWays) {
    // 부터, 까지 and 에서 set apart by a space still belong to the date or time before them;
    // 에서 opens a range like 부터, but only after a date or a time; a hyphen between two
    // month days is a range mark.
    expect_scans({
        {"9:30 부터 11:00", "Clock(9,30,2,0)@0-7+from Clock(11,0,2,1)@8-13"},
        {"오전 9시 부터", "DayPeriod(0)@0-2 Clock(9,0,2,0)@3-8+from"},
        {"3시 까지", "Clock(3,0,2,0)@0-5+until"},
        {"내일 에서", "DayOffset(1)@0-5+from"},
        {"3시에서 5시까지", "Clock(3,0,2,0)@0-4+from Clock(5,0,2,0)@5-9+until"},
        {"월요일에서", "Weekdays(1)@0-5+from"},
        {"3시 에", "Clock(3,0,2,0)@0-2"},
        {"일정에서", "ScheduleWord@0-2"},
        {"회의 부터", ""},
        {"7월 13일 - 15일", "MonthDay(7,13)@0-6 RangeMark@7-8 MonthDay(0,15)@9-12"},
        {"7/13-7/15", "MonthDay(7,13)@0-4 RangeMark@4-5 MonthDay(7,15)@5-9"},
        {"13일-15일", "MonthDay(0,13)@0-3 RangeMark@3-4 MonthDay(0,15)@4-7"},
        {"3일 - 회의", "MonthDay(0,3)@0-2"},
    });
}

// The second field tells a stated year (0) from one counted from the current year (1), so 내년 is
// Year(1,1) and 작년 Year(-1,1). A wrong or incomplete ISO date yields nothing at all; no month and
// day are rescued from "2028-13-05". With a year in front, a dot after the day is accepted and
// included, unlike in "3.15.".
TEST(ScanEverydayForms, StatedYears) {
    // Four digits with 년, the first field of a numeric date and the year words state a
    // year; an ISO date is one date, not a range.
    expect_scans({
        {"2028년 3월 5일", "Year(2028,0)@0-5 MonthDay(3,5)@6-11"},
        {"2028/3/5", "MonthDay(3,5,2028)@0-8"},
        {"2028.3.5", "MonthDay(3,5,2028)@0-8"},
        {"2028. 3. 5.", "MonthDay(3,5,2028)@0-11"},
        {"2028-03-05", "MonthDay(3,5,2028)@0-10"},
        {"2028-03-05에", "MonthDay(3,5,2028)@0-11+at"},
        {"2028-13-05", ""},
        {"2028-3", ""},
        {"12028-03-05", ""},
        {"올해", "Year(0,1)@0-2"},
        {"내년 3월", "Year(1,1)@0-2 Month(3)@3-5"},
        {"내후년에", "Year(2,1)@0-4+at"},
        {"작년", "Year(-1,1)@0-2"},
        {"재작년", "Year(-2,1)@0-3"},
        {"2028년도", "Year(2028,0)@0-6"},
        {"내년도", "Year(1,1)@0-3"},
        {"2028년식", ""},
    });
}

// A bare syllable is read when only spaces or a particle separate it from a week word, so 회의 in
// between blocks 수. 일정 wins over the weekday 일 that it begins with. Inside closed parentheses a
// single syllable is enough and a repeated one merely sets the same bit, although the same repeat
// outside them ends the run. When the parenthesised reading fails, the span starts at 1, without
// the bracket.
TEST(ScanWords, WeekdaysAgainstWords) {
    expect_scans({
        {"일정", "ScheduleWord@0-2"},
        {"월수금", "Weekdays(21)@0-3"},
        {"월수금요일", "Weekdays(21)@0-5"},
        {"토일 3시", "Weekdays(96)@0-2 Clock(3,0,2,0)@3-5"},
        {"금욜", "Weekdays(16)@0-2"},
        {"일요일에", "Weekdays(64)@0-4+at"},
        {"수수료", ""},
        {"다음 주 일정", "WeekOffset(1)@0-4 ScheduleWord@5-7"},
        {"다음 주 일", "WeekOffset(1)@0-4 Weekdays(64)@5-6"},
        {"다음 주에   수", "WeekOffset(1)@0-5+at Weekdays(4)@8-9"},
        {"다음 주 회의 수", "WeekOffset(1)@0-4"},
        {"(금요일)", "Weekdays(16)@0-5"},
        {"(월수금)에", "Weekdays(21)@0-6+at"},
        {"(월월)", "Weekdays(1)@0-4"},
        {"(월", ""},
        // Several syllables take no 요일 inside parentheses; the run itself is read next.
        {"(월수요일)", "Weekdays(5)@1-5"},
    });
}

// The space decides: "다음 주말" is next weekend, whereas in "다음 주 말" the week word is complete and 말
// stays unread.
TEST(ScanWords, WeekOffsetBeforeMalIsNoWord) {
    expect_scans({
        {"다음 주말", "Weekend(1)@0-5"},
        {"다음주말", "Weekend(1)@0-4"},
        {"다음 주 말", "WeekOffset(1)@0-4"},
    });
}

// The word also means sand, so the usual word-end rule is too loose for it. Even a particle is
// refused, as in "모래에", while the end of the line is accepted.
TEST(ScanWords, SandIsTheDayAfterTomorrowOnlyBeforeSpaceOrDigit) {
    expect_scans({
        {"모래", "DayOffset(2)@0-2"},
        {"모래 3시", "DayOffset(2)@0-2 Clock(3,0,2,0)@3-5"},
        {"모래3시", "DayOffset(2)@0-2 Clock(3,0,2,0)@2-4"},
        {"모래에", ""},
        {"모래사장", ""},
    });
}

// Without an alarm word "하루 전" gives nothing, whereas digits in the same place, as in "3일 전", make
// a past day.
TEST(ScanWords, AlarmFromHaru) {
    expect_scans({
        {"하루 전에 알림", "Alarm@0-8"},
        {"하루전 알려줘", "Alarm@0-7"},
        {"하루 전", ""},
    });
}

// After 시간 the verb may be followed by an ending and marks but by no further word, so "시간 돼 회의"
// gives nothing. "빈 시간" and "비어 있어" are clear by themselves and skip that check. The question mark
// stays a piece of its own, after the free word.
TEST(ScanWords, FreeTimeWordsStartingWithSiganNeedAQuestionTail) {
    expect_scans({
        {"시간 돼?", "FreeWord@0-4 QuestionWord@4-5"},
        {"시간 돼", "FreeWord@0-4"},
        {"시간 되나요", "FreeWord@0-5"},
        {"시간 괜찮을까요", "FreeWord@0-5"},
        {"시간 될까?!", "FreeWord@0-5 QuestionWord@5-6"},
        {"시간 돼 회의", ""},
        {"시간 되나요 회의", ""},
        {"빈 시간 있어?", "FreeWord@0-4 QuestionWord@7-8"},
        {"비어 있어", "FreeWord@0-5"},
    });
}

// Here the span stops before 에 and its mark stays unset, though the same syllable would be
// absorbed after a day or a clock.
TEST(ScanWords, QuestionWordsTakeNoParticle) {
    expect_scans({
        {"언제에", "QuestionWord@0-2", "^^."},
        {"뭐에", "QuestionWord@0-1"},
    });
}

// 에, 엔, 에는 and 쯤 are all recorded as "at". The particle has to end the word in turn, so "내일에게"
// loses even the day. A range mark takes no particle, which is why "~에" ends at 1.
TEST(ScanPieces, Particles) {
    expect_scans({
        {"내일엔", "DayOffset(1)@0-3+at"},
        {"내일에는", "DayOffset(1)@0-4+at"},
        {"3시쯤", "Clock(3,0,2,0)@0-3+at"},
        {"내일부터", "DayOffset(1)@0-4+from"},
        {"내일에서", "DayOffset(1)@0-4+from"},  // 에서 after a date, like 부터
        {"내일에게", ""},
        {"3시에 회의", "Clock(3,0,2,0)@0-3+at"},
        // A particle counts when a word of the table follows it directly.
        {"3시까지내일", "Clock(3,0,2,0)@0-4+until DayOffset(1)@4-6"},
        {"3시~", "Clock(3,0,2,0)@0-2 RangeMark@2-3"},
        {"~에", "RangeMark@0-1"},
    });
}

// ---------------------------------------------------------------------------------------
// Soft day periods

TEST(ScanPieces, DayPeriodsOutsideAClockBecomeSoft) {
    // Once a line has a clock, each period directly followed by one in the list of pieces stays
    // firm and the others turn soft. In "아침 회의, 저녁 7시" the piece after 아침 is 저녁, not the clock, so
    // 아침 loses its marks; in "오후 3시 저녁" nothing follows 저녁. Soft pieces stay in the list, so code
    // that walks it has to look at the flag.
    expect_scans({
        {"저녁 7시", "DayPeriod(5)@0-2 Clock(7,0,2,0)@3-5", "^^.^^"},
        {"저녁 먹고 9시", "DayPeriod(5)@0-2 Clock(9,0,2,0)@6-8"},
        {"아침 회의, 저녁 7시", "DayPeriod(3)@0-2~soft DayPeriod(5)@7-9 Clock(7,0,2,0)@10-12",
         ".......^^.^^"},
        {"오후 3시 저녁", "DayPeriod(1)@0-2 Clock(3,0,2,0)@3-5 DayPeriod(5)@6-8~soft", "^^.^^..."},
        // Without any clock a period keeps its piece and marks.
        {"아침에 회의", "DayPeriod(3)@0-3+at", "^^^..."},
        // The next piece decides, however far away it stands.
        {"아침에 회의 3시", "DayPeriod(3)@0-3+at Clock(3,0,2,0)@7-9", "^^^....^^"},
        // Softened after the walk: the absorbed particle stays, the marks go.
        {"아침에 회의, 저녁 7시", "DayPeriod(3)@0-3+at~soft DayPeriod(5)@8-10 Clock(7,0,2,0)@11-13",
         "........^^.^^"},
        // Not at a word end: soft from the start, no particle, no marks.
        {"저녁약속", "DayPeriod(5)@0-2~soft", "...."},
        {"저녁약속 7시", "DayPeriod(5)@0-2~soft Clock(7,0,2,0)@5-7", ".....^^"},
    });
}

// ---------------------------------------------------------------------------------------
// The helpers on their own

TEST(MatchLiteral, SpaceInLiteralMatchesAnyWhitespaceRun) {
    // The result is the index after the match, not its length: starting at 1 in "x다음주" gives 4. A
    // space in the literal stands for zero or more whitespace characters, so the same literal
    // matches two spaces here (2 + 2 + 1 = 5) and none at all in "다음주".
    const std::u32string chars = U"다음  주 x";
    EXPECT_EQ(match_literal(chars, 0, U"다음 주"), 5u);
    EXPECT_EQ(match_literal(U"다음주", 0, U"다음 주"), 3u);
    EXPECT_EQ(match_literal(U"다음\t\u3000주", 0, U"다음 주"), 5u);
    EXPECT_EQ(match_literal(U"시간", 0, U" 시간"), 2u);
    EXPECT_EQ(match_literal(U" 시간", 0, U" 시간"), 3u);
    EXPECT_EQ(match_literal(U"다음 달", 0, U"다음 주"), std::nullopt);
    EXPECT_EQ(match_literal(U"다음", 0, U"다음 주"), std::nullopt);
    EXPECT_EQ(match_literal(U"x다음주", 1, U"다음 주"), 4u);
    EXPECT_EQ(match_literal(U"", 0, U"a"), std::nullopt);
}

TEST(MatchLiteral, Utf8LiteralMatchesLikeDecoded) {
    // The overload for UTF-8 literals must agree with the decoded one. 추가 ends at 2, the two
    // spaces at 4 and 해줘 at 6; the space between 해 and 줘 in the literal matches nothing, and the
    // trailing 요 is not consumed.
    const std::u32string chars = U"추가  해줘요";
    EXPECT_EQ(match_literal(chars, 0, std::string_view("추가 해 줘")), 6u);
    EXPECT_EQ(match_literal(chars, 0, std::string_view("추가 해 주세요")), std::nullopt);
}

TEST(CharacterTests, IsBoundary) {
    // The text is laid out by index: Hangul at 0, then from 1 to 20 a space, a digit, the accepted
    // marks and two wider spaces, and from 21 on characters that do not end a word. Adding a
    // character means shifting the bounds of the loop.
    const std::u32string chars = U"가 1!\"'(),-./:;?~\u00B7\u2013\u2014\u1680\u3000#@a";
    EXPECT_FALSE(is_boundary(chars, 0));  // Hangul
    for (std::size_t i = 1; i <= 20; ++i) EXPECT_TRUE(is_boundary(chars, i)) << i;
    EXPECT_FALSE(is_boundary(chars, 21));  // #
    EXPECT_FALSE(is_boundary(chars, 22));  // @
    EXPECT_FALSE(is_boundary(chars, 23));  // a
    EXPECT_TRUE(is_boundary(chars, chars.size()));
    // An index past the end is a boundary too, so callers can look ahead without checking the
    // length first.
    EXPECT_TRUE(is_boundary(chars, chars.size() + 5));
}

// The index is the position just after the word. A particle there is accepted only if the word
// ends after it, which separates "내일에서 회의" from "내일에게". 은 is not accepted here, although the
// scanner itself takes it together with a day word.
TEST(CharacterTests, IsWordEnd) {
    struct Case {
        const char32_t* chars;
        std::size_t i;
        bool expected;
    };
    for (const Case& c : std::vector<Case>{
             {U"내일", 2, true},           // end of line
             {U"내일 회의", 2, true},      // whitespace
             {U"내일에 회의", 2, true},    // particle then boundary
             {U"내일까지3시", 2, true},    // particle then digit
             {U"내일에게", 2, false},      // 에 followed by a letter
             {U"내일에서 회의", 2, true},  // 에서 then a boundary
             {U"내일은", 2, false},        // 은 is no particle
             {U"내일저녁", 2, true},       // a word of the table
             {U"다음주월", 3, true},       // a bare weekday, read as after a week word
             {U"다음주월요", 3, false},
             {U"내일\u1680", 2, true},
         }) {
        EXPECT_EQ(is_word_end(c.chars, c.i), c.expected) << c.i;
    }
}

// Returns the index of the first character that is not whitespace, which is the starting index
// when there is nothing to skip.
TEST(CharacterTests, SkipSpaces) {
    EXPECT_EQ(skip_spaces(U"  \t가", 0), 3u);
    EXPECT_EQ(skip_spaces(U"가 ", 0), 0u);
    EXPECT_EQ(skip_spaces(U"가  ", 1), 3u);
    EXPECT_EQ(skip_spaces(U"", 0), 0u);
}

// The second field of a Match is the index after the last character read, so reading "a12" from 1
// gives 3. Leading zeros count towards the four digits, and a longer run is refused rather than
// cut to its first four.
TEST(ReadNumber, OneToFourDigits) {
    EXPECT_EQ(read_number(U"7시", 0), (Match<uint32_t>{7, 1}));
    EXPECT_EQ(read_number(U"0042x", 0), (Match<uint32_t>{42, 4}));
    EXPECT_EQ(read_number(U"9999", 0), (Match<uint32_t>{9999, 4}));
    EXPECT_EQ(read_number(U"a12", 1), (Match<uint32_t>{12, 3}));
    EXPECT_EQ(read_number(U"12345", 0), std::nullopt);
    EXPECT_EQ(read_number(U"123456", 0), std::nullopt);
    EXPECT_EQ(read_number(U"x", 0), std::nullopt);
    EXPECT_EQ(read_number(U"", 0), std::nullopt);
    EXPECT_EQ(read_number(U"３", 0), std::nullopt);  // folding is the scanner's job
}

// The value is the sum of the day bits: 토일 is 32 + 64 = 96 and all seven give 127. One bare
// syllable passes only when the caller says that a week word stands before it, and even then it
// must end the word, so 수정 is refused. Any repeated syllable makes the whole run invalid.
TEST(ReadWeekdays, SyllableRuns) {
    struct Case {
        const char32_t* chars;
        bool after_week_word;
        std::optional<Match<uint8_t>> expected;
    };
    for (const Case& c : std::vector<Case>{
             {U"월요일", false, Match<uint8_t>{1, 3}},
             {U"화욜", false, Match<uint8_t>{2, 2}},
             {U"수", false, std::nullopt},
             {U"수", true, Match<uint8_t>{4, 1}},
             {U"수 3시", true, Match<uint8_t>{4, 1}},
             {U"수정", true, std::nullopt},
             {U"월수금", false, Match<uint8_t>{21, 3}},
             {U"월수금요일", false, Match<uint8_t>{21, 5}},
             {U"월수금욜", false, std::nullopt},  // 욜 only after one syllable
             {U"토일!", false, Match<uint8_t>{96, 2}},
             {U"월화수목금토일", false, Match<uint8_t>{127, 7}},
             {U"월화수목금토일월", false, std::nullopt},  // the repeat ends the run
             {U"월월", true, std::nullopt},
             {U"월월요일", false, std::nullopt},
             {U"가", true, std::nullopt},
         }) {
        EXPECT_EQ(read_weekdays(c.chars, 0, c.after_week_word), c.expected)
            << static_cast<int>(c.after_week_word);
    }
}

// Leading spaces are skipped and counted in the end index, so "  반에" ends at 3, before the
// particle. Sino-Korean numbers are built from tens and units, 오십구 being 5 * 10 + 9 = 59. A result
// of nothing for 60 or for 30분간 lets the scanner read a separate duration.
TEST(ReadMinuteAfterHour, HalfDigitsAndSinoKorean) {
    struct Case {
        const char32_t* chars;
        std::optional<Match<uint8_t>> expected;
    };
    for (const Case& c : std::vector<Case>{
             {U"반", Match<uint8_t>{30, 1}},
             {U"  반에", Match<uint8_t>{30, 3}},
             {U"반대", std::nullopt},
             {U"30분", Match<uint8_t>{30, 3}},
             {U" 5 분", Match<uint8_t>{5, 4}},
             {U"59분", Match<uint8_t>{59, 3}},
             {U"60분", std::nullopt},
             {U"오 분", Match<uint8_t>{5, 3}},
             {U"십분", Match<uint8_t>{10, 2}},
             {U"십오분", Match<uint8_t>{15, 3}},
             {U"삼십분", Match<uint8_t>{30, 3}},
             {U"삼십오 분", Match<uint8_t>{35, 5}},
             {U"오십구분", Match<uint8_t>{59, 4}},
             {U"육십분", std::nullopt},
             {U"30분간", std::nullopt},
             {U"30분 동안", std::nullopt},
             {U"30", std::nullopt},
             {U"오후", std::nullopt},
             {U"", std::nullopt},
         }) {
        EXPECT_EQ(read_minute_after_hour(c.chars, 0), c.expected);
    }
}

// Longer entries must beat their own beginnings, since the kind can change: 추가 adds something,
// while "추가 됐나" asks about it, and 마지막 is an ordinal but 마지막으로 is not. The extra parentheses keep
// the commas inside the braces from splitting the macro's arguments.
TEST(MatchWord, LongestMatchWins) {
    EXPECT_EQ(match_word(U"추가해줘", 0), (Match<PieceKind>{AddWord{}, 4}));
    EXPECT_EQ(match_word(U"추가 됐나", 0), (Match<PieceKind>{QuestionWord{}, 5}));
    EXPECT_EQ(match_word(U"추가", 0), (Match<PieceKind>{AddWord{}, 2}));
    EXPECT_EQ(match_word(U"마지막으로", 0), (Match<PieceKind>{Lastly{}, 5}));
    EXPECT_EQ(match_word(U"마지막", 0), (Match<PieceKind>{Ordinal{Ordinal::last}, 3}));
    EXPECT_EQ(match_word(U"이번주말", 0), (Match<PieceKind>{Weekend{}, 4}));
    EXPECT_EQ(match_word(U"다음 달 초", 0),
              (Match<PieceKind>{MonthPart{MonthPart::Part::start, 1}, 6}));
    EXPECT_EQ(match_word(U"몇 번", 0), (Match<PieceKind>{CountWord{}, 3}));
    EXPECT_EQ(match_word(U"낼모레", 0), (Match<PieceKind>{DayOffset{2}, 3}));
    EXPECT_EQ(match_word(U"x오늘", 1), (Match<PieceKind>{DayOffset{0}, 3}));
}

// Dropping the week word leaves room for a longer entry only. "다음 주말" has one, but "지난주말" does not
// and gives nothing instead of last week with a stray 말.
TEST(MatchWord, DropsWeekWordDirectlyBeforeMal) {
    EXPECT_EQ(match_word(U"다음 주말", 0), (Match<PieceKind>{Weekend{1}, 5}));
    EXPECT_EQ(match_word(U"지난주말", 0), std::nullopt);
    EXPECT_EQ(match_word(U"다음 주 말", 0), (Match<PieceKind>{WeekOffset{1}, 4}));
    // Only week words are dropped: a month word before 말 is a month part.
    EXPECT_EQ(match_word(U"담달말", 0), (Match<PieceKind>{MonthPart{MonthPart::Part::end, 1}, 3}));
}

TEST(MatchWord, NothingOutsideTheTable) {
    EXPECT_EQ(match_word(U"회의", 0), std::nullopt);
    EXPECT_EQ(match_word(U"", 0), std::nullopt);
    EXPECT_EQ(match_word(U"내일", 2), std::nullopt);
    EXPECT_EQ(match_word(U"내", 0), std::nullopt);
}

// At most one ending is taken, directly at the index, and after it only spaces and marks may
// follow up to the end of the text. An empty rest is therefore a valid tail, while a second
// ending, a digit or another word is not.
TEST(IsFreeQuestionTail, EndingsAndMarks) {
    struct Case {
        const char32_t* chars;
        bool expected;
    };
    for (const Case& c : std::vector<Case>{
             {U"", true},
             {U"  ?!", true},
             {U"요", true},
             {U"나요?", true},
             {U"을까요 ~", true},
             {U"어요.", true},
             {U"요3", false},  // digits do not end the word
             {U"요요", false},
             {U"요 회의", false},
             {U" 요", false},  // the ending must follow directly
             {U"을까요요", false},
             {U"회의", false},
         }) {
        EXPECT_EQ(is_free_question_tail(c.chars, 0), c.expected);
    }
    // An index beyond the text counts as an empty tail.
    EXPECT_TRUE(is_free_question_tail(U"돼", 5));
}

// Looks only at the text before the index, so an index inside a word cuts it: 4 in "회의 있어" leaves
// 있. Marks are stripped from the end alone, which keeps "a.b" whole, and a last word made up of
// marks gives an empty string without going back to 회의. An index past the end acts like the end.
TEST(LastWordBefore, StripsTrailingMarks) {
    struct Case {
        const char32_t* chars;
        std::size_t index;
        const char* expected;
    };
    for (const Case& c : std::vector<Case>{
             {U"회의 있어?", 6, "있어"},
             {U"뭐 있어?!~.  ", 11, "있어"},
             {U"회의 있어", 2, "회의"},
             {U"회의 있어", 4, "있"},
             {U"회의 ?!", 5, ""},
             {U"   ", 3, ""},
             {U"", 0, ""},
             {U"a.b", 3, "a.b"},
             {U"회의 있어", 99, "있어"},
         }) {
        EXPECT_EQ(last_word_before(c.chars, c.index), c.expected) << c.index;
    }
}

// The match_word tests rely on this comparison, so a field left out of it would let wrong payloads
// pass there unnoticed.
TEST(PieceKindEquality, ComparesVariantAndEveryField) {
    const PieceKind clock = Clock{3, 0, Clock::Meridiem::not_said, false};
    EXPECT_EQ(clock, (PieceKind{Clock{3, 0, Clock::Meridiem::not_said, false}}));
    EXPECT_NE(clock, (PieceKind{Clock{3, 0, Clock::Meridiem::not_said, true}}));
    EXPECT_NE(clock, (PieceKind{Clock{3, 0, Clock::Meridiem::pm, false}}));
    EXPECT_NE(clock, (PieceKind{Clock{3, 30, Clock::Meridiem::not_said, false}}));
    // Both hold the value 1, so only the alternative tells them apart.
    EXPECT_NE(PieceKind{DayOffset{1}}, PieceKind{WeekOffset{1}});
    EXPECT_NE((PieceKind{MonthPart{MonthPart::Part::start, 1}}),
              (PieceKind{MonthPart{MonthPart::Part::end, 1}}));
    EXPECT_NE((PieceKind{MonthDay{3, 4, std::nullopt}}), (PieceKind{MonthDay{3, 5, std::nullopt}}));
    EXPECT_EQ(PieceKind{Weekend{}}, PieceKind{Weekend{}});
    EXPECT_NE(PieceKind{Weekend{}}, PieceKind{AllDay{}});
}

// ---------------------------------------------------------------------------------------
// Long lines stay in bounds and keep pieces ordered and disjoint.

TEST(ScanPieces, LongRepetitiveLinesStayConsistent) {
    // Three long inputs: 700 syllables running through the week, 500 times the same syllable, and
    // 200 repeats of a phrase that is full of pieces.
    std::string week_syllables;
    std::string same_syllable;
    std::string spaced;
    for (int k = 0; k < 100; ++k) week_syllables += "월화수목금토일";
    for (int k = 0; k < 500; ++k) same_syllable += "월";
    for (int k = 0; k < 200; ++k) spaced += "다음 주 월 3시~ ";
    for (const std::string& line : {week_syllables, same_syllable, spaced}) {
        const Scan scan = scan_pieces(line);
        ASSERT_EQ(scan.used.size(), scan.chars.size());
        std::size_t previous_end = 0;
        // Pieces may touch, as in "3시~", but they must not overlap, be empty or reach past the
        // text.
        for (const Piece& p : scan.pieces) {
            EXPECT_LE(previous_end, p.start);
            EXPECT_LT(p.start, p.end);
            EXPECT_LE(p.end, scan.chars.size());
            previous_end = p.end;
        }
    }
    // A weekday run ends in failure at its first repeated syllable, and the scan must not pick up
    // a shorter run further inside the same word.
    EXPECT_TRUE(scan_pieces(week_syllables).pieces.empty());
    EXPECT_TRUE(scan_pieces(same_syllable).pieces.empty());
    // Each repeat gives four pieces, a week offset, a weekday, a clock and a range mark, so 200 *
    // 4 = 800.
    EXPECT_EQ(scan_pieces(spaced).pieces.size(), 800u);
}

}  // namespace
}  // namespace core::scan
