// The scanner: one line of text becomes its characters, the pieces recognised in it
// (dates, clock times, durations, recurrence words, alarm phrases, request and question
// words) and a mark per character telling whether a piece covers it. Every later reader of
// a line (intent, titles, labelled lines, dates) works on this result. Pure and
// context-free: no current date, no zone, never fails.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace core::scan {

// The payload structs are named after the kinds of piece; equality compares every field.
// 「3주 뒤」 is 21 days; 「한 달 뒤」 and 「반년 후」 move whole months first, then the days.
struct DayOffset {
    int32_t days = 0;
    int32_t months = 0;
    friend bool operator==(const DayOffset&, const DayOffset&) = default;
};
struct WeekOffset {
    int32_t weeks = 0;
    friend bool operator==(const WeekOffset&, const WeekOffset&) = default;
};
// Bit 0 Monday .. bit 6 Sunday.
struct Weekdays {
    uint8_t days = 0;
    bool past = false;  // 「지난 금요일」: the most recent such day before today
    friend bool operator==(const Weekdays&, const Weekdays&) = default;
};
// 「이번 주말」 0, 「다음 주말」 1: weeks after this weekend.
struct Weekend {
    int32_t weeks = 0;
    friend bool operator==(const Weekend&, const Weekend&) = default;
};
struct MonthOffset {
    int32_t months = 0;
    friend bool operator==(const MonthOffset&, const MonthOffset&) = default;
};
struct MonthPart {
    enum class Part : uint8_t { start, end };
    Part part = Part::start;
    int32_t months = 0;
    uint8_t month = 0;  // a named month (「4월 말」) instead of the months offset; 0 when none
    friend bool operator==(const MonthPart&, const MonthPart&) = default;
};
struct MonthDay {
    static constexpr uint8_t month_not_said = 0;
    static constexpr uint8_t month_out_of_range = 13;
    static constexpr uint8_t day_out_of_range = 32;
    uint8_t month = month_not_said;
    uint8_t day = 0;
    std::optional<int32_t> year;  // the first field of a numeric date (「2028-03-05」)
    friend bool operator==(const MonthDay&, const MonthDay&) = default;
};
struct Month {
    uint8_t month = 0;   // 1..12
    bool whole = false;  // 「4월 한 달 동안」: every day of the month
    friend bool operator==(const Month&, const Month&) = default;
};
// A stated year: four digits with 년 (「2028년」), or a year word counted from this year
// (올해 0, 내년 1, 내후년 2, 작년 -1, 재작년 -2).
struct Year {
    int32_t value = 0;
    bool relative = false;
    friend bool operator==(const Year&, const Year&) = default;
};
struct DayPeriod {
    enum class Period : uint8_t {
        forenoon,   // 오전
        afternoon,  // 오후
        dawn,       // 새벽
        morning,    // 아침
        lunch,      // 점심
        evening,    // 저녁
        night,      // 밤
    };
    Period period = Period::forenoon;
    friend bool operator==(const DayPeriod&, const DayPeriod&) = default;
};
struct Clock {
    enum class Meridiem : uint8_t { am, pm, not_said };
    uint8_t hour = 0;  // 0..24
    uint8_t minute = 0;
    Meridiem meridiem = Meridiem::not_said;
    bool exact = false;  // the written form fixes the hour on the 24-hour dial
    // The first hour of 「3~4시」: it shares its 시 and day period with the second.
    bool shares_unit = false;
    friend bool operator==(const Clock&, const Clock&) = default;
};
struct Duration {
    uint32_t minutes = 0;
    friend bool operator==(const Duration&, const Duration&) = default;
};
struct AllDay {
    friend bool operator==(const AllDay&, const AllDay&) = default;
};
struct RangeMark {
    friend bool operator==(const RangeMark&, const RangeMark&) = default;
};
struct Every {
    enum class Unit : uint8_t { day, week, month, year };
    Unit unit = Unit::day;
    friend bool operator==(const Every&, const Every&) = default;
};
struct EveryOtherWeek {
    friend bool operator==(const EveryOtherWeek&, const EveryOtherWeek&) = default;
};
struct EveryWeekday {
    friend bool operator==(const EveryWeekday&, const EveryWeekday&) = default;
};
struct EveryNDays {
    uint32_t days = 0;
    friend bool operator==(const EveryNDays&, const EveryNDays&) = default;
};
// 「2주마다」, 「3주에 한 번」: weekly, every so many weeks.
struct EveryNWeeks {
    uint32_t weeks = 0;
    friend bool operator==(const EveryNWeeks&, const EveryNWeeks&) = default;
};
struct LastDay {
    friend bool operator==(const LastDay&, const LastDay&) = default;
};
struct RepeatCount {
    uint32_t count = 0;
    friend bool operator==(const RepeatCount&, const RepeatCount&) = default;
};
struct Ordinal {
    static constexpr uint8_t last = 255;
    uint8_t n = 0;  // 1..5 or `last`
    friend bool operator==(const Ordinal&, const Ordinal&) = default;
};
struct Alarm {
    friend bool operator==(const Alarm&, const Alarm&) = default;
};
struct AddWord {
    friend bool operator==(const AddWord&, const AddWord&) = default;
};
struct ShowWord {
    friend bool operator==(const ShowWord&, const ShowWord&) = default;
};
struct QuestionWord {
    friend bool operator==(const QuestionWord&, const QuestionWord&) = default;
};
struct CountWord {
    friend bool operator==(const CountWord&, const CountWord&) = default;
};
struct FreeWord {
    friend bool operator==(const FreeWord&, const FreeWord&) = default;
};
struct ScheduleWord {
    friend bool operator==(const ScheduleWord&, const ScheduleWord&) = default;
};
struct NextDay {
    friend bool operator==(const NextDay&, const NextDay&) = default;
};
struct Lastly {
    friend bool operator==(const Lastly&, const Lastly&) = default;
};
struct Upcoming {
    friend bool operator==(const Upcoming&, const Upcoming&) = default;
};

// The order of the alternatives is meaningful: readers treat "Alarm and every later kind"
// as words without a date, so do not reorder.
using PieceKind =
    std::variant<DayOffset, WeekOffset, Weekdays, Weekend, MonthOffset, MonthPart, MonthDay, Month,
                 Year, DayPeriod, Clock, Duration, AllDay, RangeMark, Every, EveryOtherWeek,
                 EveryWeekday, EveryNDays, EveryNWeeks, LastDay, RepeatCount, Ordinal, Alarm,
                 AddWord, ShowWord, QuestionWord, CountWord, FreeWord, ScheduleWord, NextDay,
                 Lastly, Upcoming>;

// The particle absorbed right after a piece: 에/에는/엔/쯤, 부터, 까지.
enum class Particle : uint8_t { none, at, from, until };

struct Piece {
    std::size_t start = 0;
    std::size_t end = 0;  // one past the last character, past an absorbed particle too
    PieceKind kind;
    Particle particle = Particle::none;
    // A day-period word not tied to a clock time; its characters are left unmarked.
    bool soft = false;
    friend bool operator==(const Piece&, const Piece&) = default;
};

struct Scan {
    // Fullwidth ASCII forms and U+3000 are folded to ASCII; nothing else changes.
    std::u32string chars;
    std::vector<Piece> pieces;  // in order of their start
    std::vector<bool> used;     // one per character: covered by a piece that marks
};

// A value read at some position, and the position just after it.
template <class T>
struct Match {
    T value;
    std::size_t next = 0;
    friend bool operator==(const Match&, const Match&) = default;
};

Scan scan_pieces(std::string_view text);

// Compares `literal` with `chars` from `i`. A space in the literal skips any run of
// whitespace, including none; every other character must be equal. Gives the position
// after the match. The UTF-8 form decodes the literal first; hot paths use the other.
std::optional<std::size_t> match_literal(std::u32string_view chars, std::size_t i,
                                         std::u32string_view literal);
std::optional<std::size_t> match_literal(std::u32string_view chars, std::size_t i,
                                         std::string_view literal);

// True at or past the end, at whitespace, an ASCII digit or a boundary mark.
bool is_boundary(std::u32string_view chars, std::size_t i);
// True where a word may end: a boundary, a particle followed by a boundary, a word of the
// table, or weekdays as they would read after a week word.
bool is_word_end(std::u32string_view chars, std::size_t i);
// First position at or after `i` that is not whitespace (or the end).
std::size_t skip_spaces(std::u32string_view chars, std::size_t i);

// One to four ASCII digits at `i`; nothing when there is none or a fifth digit follows.
std::optional<Match<uint32_t>> read_number(std::u32string_view chars, std::size_t i);
// Weekday syllables 월..일 from `i` as a bit set (bit 0 Monday).
std::optional<Match<uint8_t>> read_weekdays(std::u32string_view chars, std::size_t i,
                                            bool after_week_word);
// The minute after "시" (`i` just after it): 반, or a number with 분 up to 59.
std::optional<Match<uint8_t>> read_minute_after_hour(std::u32string_view chars, std::size_t i);
// The longest word of the word table at `i`; the earlier entry wins a tie.
std::optional<Match<PieceKind>> match_word(std::u32string_view chars, std::size_t i);
// True when what follows `i` can close a free-time question (「시간 돼?」, 「시간 되나요」).
bool is_free_question_tail(std::u32string_view chars, std::size_t i);
// The last whitespace-separated word before `index`, trailing ! . ? ~ removed; UTF-8.
std::string last_word_before(std::u32string_view chars, std::size_t index);

}  // namespace core::scan
