#include "scan/scan.h"

#include <algorithm>
#include <array>
#include <functional>

#include "scan/weekday_lists.h"
#include "text/characters.h"
#include "text/utf8.h"

namespace core::scan {
namespace {

// ---------------------------------------------------------------------------------------
// Character classes

using text::is_ascii_digit;
using text::is_white_space;

constexpr std::u32string_view boundary_marks = U"!\"'(),-./:;?~\u00B7\u2013\u2014";

// The last mark is the em dash: syllables and most other characters are passed at a glance.
bool is_boundary_mark(char32_t c) {
    return c <= U'\u2014' && boundary_marks.find(c) != std::u32string_view::npos;
}

bool is_start_mark(char32_t c) { return is_boundary_mark(c) || c == U'#' || c == U'@'; }

// Out-of-range reads give NUL, which equals no literal character and no class member.
char32_t at(std::u32string_view s, std::size_t i) { return i < s.size() ? s[i] : U'\0'; }

// Bit of a weekday syllable (bit 0 Monday), or -1.
int weekday_bit(char32_t c) {
    constexpr std::u32string_view syllables = U"월화수목금토일";
    const std::size_t k = syllables.find(c);
    return k == std::u32string_view::npos ? -1 : static_cast<int>(k);
}

// Value of a Sino-Korean digit 일..구, or 0.
uint8_t sino_digit(char32_t c) {
    constexpr std::u32string_view digits = U"일이삼사오육칠팔구";
    const std::size_t k = digits.find(c);
    return k == std::u32string_view::npos ? uint8_t{0} : static_cast<uint8_t>(k + 1);
}

// Short name for the many literal tests below.
std::optional<std::size_t> match(std::u32string_view chars, std::size_t i,
                                 std::u32string_view literal) {
    return match_literal(chars, i, literal);
}

// ---------------------------------------------------------------------------------------
// Vocabulary

struct WordEntry {
    std::u32string_view literal;
    PieceKind kind;
};

constexpr std::array<WordEntry, 168> word_table{{
    {U"오늘", DayOffset{0}},
    {U"내일", DayOffset{1}},
    {U"어제", DayOffset{-1}},
    {U"그제", DayOffset{-2}},
    {U"그저께", DayOffset{-2}},
    {U"엊그제", DayOffset{-2}},
    {U"낼모레", DayOffset{2}},
    {U"낼", DayOffset{1}},
    {U"모레", DayOffset{2}},
    {U"글피", DayOffset{3}},

    {U"다다음 주", WeekOffset{2}},
    {U"다음 주", WeekOffset{1}},
    {U"다음 쭈", WeekOffset{1}},
    {U"담주", WeekOffset{1}},
    {U"이번 주", WeekOffset{0}},
    {U"금주", WeekOffset{0}},
    {U"지난 주", WeekOffset{-1}},
    {U"저번 주", WeekOffset{-1}},

    {U"이번 주말", Weekend{}},
    {U"주말", Weekend{}},
    {U"다음 주말", Weekend{1}},
    {U"다음 주 주말", Weekend{1}},
    {U"담주 주말", Weekend{1}},
    {U"다다음 주말", Weekend{2}},

    {U"다다음 달", MonthOffset{2}},
    {U"다음 달", MonthOffset{1}},
    {U"담달", MonthOffset{1}},
    {U"이번 달", MonthOffset{0}},
    {U"이달", MonthOffset{0}},
    {U"지난 달", MonthOffset{-1}},
    {U"저번 달", MonthOffset{-1}},

    {U"다음 달 초", MonthPart{MonthPart::Part::start, 1}},
    {U"담달 초", MonthPart{MonthPart::Part::start, 1}},
    {U"이번 달 초", MonthPart{MonthPart::Part::start, 0}},
    {U"다음 달 말", MonthPart{MonthPart::Part::end, 1}},
    {U"담달 말", MonthPart{MonthPart::Part::end, 1}},
    {U"이번 달 말", MonthPart{MonthPart::Part::end, 0}},
    {U"이달 초", MonthPart{MonthPart::Part::start, 0}},
    {U"이달 말", MonthPart{MonthPart::Part::end, 0}},
    {U"이달 말일", MonthPart{MonthPart::Part::end, 0}},
    {U"이번 달 말일", MonthPart{MonthPart::Part::end, 0}},
    {U"다음 달 말일", MonthPart{MonthPart::Part::end, 1}},
    {U"담달 말일", MonthPart{MonthPart::Part::end, 1}},
    {U"월초", MonthPart{MonthPart::Part::start, 0}},
    {U"월말", MonthPart{MonthPart::Part::end, 0}},

    {U"올해", Year{0, true}},
    {U"내년", Year{1, true}},
    {U"내후년", Year{2, true}},
    {U"작년", Year{-1, true}},
    {U"재작년", Year{-2, true}},

    {U"오전", DayPeriod{DayPeriod::Period::forenoon}},
    {U"오후", DayPeriod{DayPeriod::Period::afternoon}},
    {U"새벽", DayPeriod{DayPeriod::Period::dawn}},
    {U"아침", DayPeriod{DayPeriod::Period::morning}},
    {U"점심", DayPeriod{DayPeriod::Period::lunch}},
    {U"저녁", DayPeriod{DayPeriod::Period::evening}},
    {U"밤", DayPeriod{DayPeriod::Period::night}},
    // Everyday misspellings, read as the words they stand for.
    {U"저녘", DayPeriod{DayPeriod::Period::evening}},
    {U"져녁", DayPeriod{DayPeriod::Period::evening}},
    {U"아츰", DayPeriod{DayPeriod::Period::morning}},

    {U"정오", Clock{12, 0, Clock::Meridiem::not_said, true}},
    {U"자정", Clock{24, 0, Clock::Meridiem::not_said, true}},

    {U"하루 종일", AllDay{}},
    {U"종일", AllDay{}},

    {U"다음 날", NextDay{}},
    {U"다음날", NextDay{}},
    {U"익일", NextDay{}},

    {U"매일", Every{Every::Unit::day}},
    {U"매주", Every{Every::Unit::week}},
    {U"매달", Every{Every::Unit::month}},
    {U"매월", Every{Every::Unit::month}},
    {U"매년", Every{Every::Unit::year}},

    {U"격주", EveryOtherWeek{}},
    {U"격주로", EveryOtherWeek{}},
    // 주일 alone is the Lord's day, Sunday.
    {U"주일", Weekdays{0b1000000}},
    {U"평일 마다", EveryWeekday{}},
    {U"말일", LastDay{}},

    {U"첫째 주", Ordinal{1}},
    {U"첫째", Ordinal{1}},
    {U"첫 번째", Ordinal{1}},
    {U"둘째 주", Ordinal{2}},
    {U"둘째", Ordinal{2}},
    {U"셋째 주", Ordinal{3}},
    {U"셋째", Ordinal{3}},
    {U"넷째 주", Ordinal{4}},
    {U"넷째", Ordinal{4}},
    {U"다섯째 주", Ordinal{5}},
    {U"다섯째", Ordinal{5}},
    {U"마지막 주", Ordinal{Ordinal::last}},
    {U"마지막", Ordinal{Ordinal::last}},

    {U"마지막 으로", Lastly{}},
    {U"다가오는", Upcoming{}},

    {U"일정 추가 :", AddWord{}},
    {U"잡아 줘", AddWord{}},
    {U"잡아 주세요", AddWord{}},
    {U"잡아", AddWord{}},
    {U"추가 해 줘", AddWord{}},
    {U"추가 해 주세요", AddWord{}},
    {U"추가 좀", AddWord{}},
    {U"추가", AddWord{}},
    {U"넣어 놔", AddWord{}},
    {U"넣어 둬", AddWord{}},
    {U"넣어 줘", AddWord{}},
    {U"넣어", AddWord{}},
    {U"등록 해 줘", AddWord{}},
    {U"등록 해 주세요", AddWord{}},
    {U"적어 둬", AddWord{}},
    {U"적어 놔", AddWord{}},
    {U"적어 줘", AddWord{}},
    {U"만들어 줘", AddWord{}},
    {U"예약 해 줘", AddWord{}},
    {U"해 줘요", AddWord{}},
    {U"해 줘", AddWord{}},
    {U"ㄱㄱ", AddWord{}},

    {U"추가 됐어", QuestionWord{}},
    {U"추가 됐나", QuestionWord{}},

    {U"알려 줘", ShowWord{}},
    {U"보여 줘", ShowWord{}},
    {U"확인", ShowWord{}},
    {U"찾아 줘", ShowWord{}},

    {U"뭐", QuestionWord{}},
    {U"뭔", QuestionWord{}},
    {U"머해", QuestionWord{}},
    {U"언제", QuestionWord{}},
    {U"어디", QuestionWord{}},
    {U"무슨", QuestionWord{}},
    {U"누구누구", QuestionWord{}},
    // 며칠 asks for a day or, with what remains, for a count of days.
    {U"며칠", QuestionWord{}},
    {U"몇일", QuestionWord{}},

    {U"몇 개", CountWord{}},
    {U"몇 번", CountWord{}},
    {U"몇 건", CountWord{}},
    {U"몇 회", CountWord{}},
    {U"몇 군데", CountWord{}},
    {U"몇 곳", CountWord{}},
    {U"몇 명", CountWord{}},
    {U"몇 차례", CountWord{}},
    {U"몇 가지", CountWord{}},
    {U"몇 시", QuestionWord{}},
    {U"몇", QuestionWord{}},

    {U"비는 시간", FreeWord{}},
    {U"빈 시간", FreeWord{}},
    {U"비어 있어", FreeWord{}},
    {U"비어", FreeWord{}},
    {U"빌 때", FreeWord{}},
    {U"시간 돼", FreeWord{}},
    {U"시간 되나", FreeWord{}},
    {U"시간 될까", FreeWord{}},
    {U"시간 괜찮", FreeWord{}},
    {U"시간 있", FreeWord{}},
    {U"시간 언제 돼", FreeWord{}},
    {U"시간 언제 되", FreeWord{}},
    {U"시간 언제 괜찮", FreeWord{}},
    {U"비는 날", FreeWord{}},
    {U"비는 데", FreeWord{}},
    {U"비는 때", FreeWord{}},
    {U"빈 때", FreeWord{}},
    {U"빈 날", FreeWord{}},
    {U"비었", FreeWord{}},
    {U"한가해", FreeWord{}},
    {U"한가하", FreeWord{}},
    {U"한가한", FreeWord{}},
    {U"한가할", FreeWord{}},

    {U"일정", ScheduleWord{}},
    {U"스케줄", ScheduleWord{}},
    {U"스케쥴", ScheduleWord{}},
    {U"할 일", ScheduleWord{}},
    {U"할일", ScheduleWord{}},
}};

// Catches a miscounted table: the missing entries would be left empty.
static_assert(std::ranges::none_of(word_table, [](const WordEntry& e) {
    return e.literal.empty() || e.literal.front() == U' ';
}));

// No literal begins with a space, so only entries whose first character is the one at the
// position can match. Grouping them by first character (table order kept inside a group)
// lets a lookup try just those few.
constexpr auto entries_by_first_char = [] {
    std::array<uint8_t, word_table.size()> order{};
    for (std::size_t k = 0; k < order.size(); ++k) order[k] = static_cast<uint8_t>(k);
    std::sort(order.begin(), order.end(), [](uint8_t a, uint8_t b) {
        const char32_t ca = word_table[a].literal.front();
        const char32_t cb = word_table[b].literal.front();
        return ca != cb ? ca < cb : a < b;
    });
    return order;
}();

constexpr char32_t first_char_of(uint8_t entry) { return word_table[entry].literal.front(); }

struct ParticleEntry {
    std::u32string_view literal;
    Particle particle;
    bool after_dates_only = false;
};

// Longer forms first, so 에는 and 에서 are not read as 에. 에서 opens a range like 부터, but
// only after a date or a time (「3시에서 5시까지」); elsewhere it is a place's.
constexpr std::array<ParticleEntry, 7> particles{{
    {U"에는", Particle::at},
    {U"부터", Particle::from},
    {U"까지", Particle::until},
    {U"에서", Particle::from, true},
    {U"에", Particle::at},
    {U"엔", Particle::at},
    {U"쯤", Particle::at},
}};

// The first characters of the particles, so that most positions are passed at a glance.
bool starts_particle(char32_t c) {
    return c == U'에' || c == U'부' || c == U'까' || c == U'엔' || c == U'쯤';
}

// What follows a span counted from today: 「3일 뒤」, 「2주 후」, 「열흘 있다가」.
std::optional<std::size_t> match_later(std::u32string_view chars, std::size_t i) {
    for (std::u32string_view later : {U" 뒤", U" 후", U" 있다가"}) {
        if (auto e = match_literal(chars, i, later)) return e;
    }
    return std::nullopt;
}

// Spans said in words; `weeks` spans may be followed by the weekday of that week.
struct WordSpan {
    std::u32string_view literal;
    int32_t days = 0;
    int32_t months = 0;
    int32_t weeks = 0;
};

constexpr std::array<WordSpan, 16> word_spans{{
    {U"하루", 1, 0, 0},
    {U"이틀", 2, 0, 0},
    {U"사흘", 3, 0, 0},
    {U"나흘", 4, 0, 0},
    {U"열흘", 10, 0, 0},
    {U"보름", 15, 0, 0},
    {U"일주일", 0, 0, 1},
    {U"한 주", 0, 0, 1},
    {U"두 주", 0, 0, 2},
    {U"한 달", 0, 1, 0},
    {U"두 달", 0, 2, 0},
    {U"세 달", 0, 3, 0},
    {U"석 달", 0, 3, 0},
    {U"네 달", 0, 4, 0},
    {U"반년", 0, 6, 0},
    {U"일 년", 0, 12, 0},
}};

struct NativeNumber {
    std::u32string_view literal;
    uint8_t value;
};

// 열한 and 열두 before 열, which would otherwise cut them short.
constexpr std::array<NativeNumber, 12> native_numbers{{
    {U"열한", 11},
    {U"열두", 12},
    {U"다섯", 5},
    {U"여섯", 6},
    {U"일곱", 7},
    {U"여덟", 8},
    {U"아홉", 9},
    {U"열", 10},
    {U"한", 1},
    {U"두", 2},
    {U"세", 3},
    {U"네", 4},
}};

// The numbers' first syllables: most word starts are passed at a glance.
constexpr std::u32string_view native_number_firsts = U"열다여일아한두세네";
static_assert(std::ranges::all_of(native_numbers, [](const NativeNumber& n) {
    return native_number_firsts.find(n.literal.front()) != std::u32string_view::npos;
}));

constexpr std::array<std::u32string_view, 12> free_question_endings{
    U"요", U"나", U"니", U"냐", U"까", U"아", U"어", U"아요", U"어요", U"을까", U"나요", U"을까요",
};
constexpr std::size_t longest_free_question_ending = 3;

struct ClockPeriodWord {
    std::u32string_view literal;
    DayPeriod::Period period;
};

// Day periods read only before a clock: 낮 (낮 12시 is noon, 낮 2시 two in the afternoon) and
// the slips typed for 오후 and 오전.
constexpr std::array<ClockPeriodWord, 4> clock_period_words{{
    {U"낮", DayPeriod::Period::afternoon},
    {U"오휴", DayPeriod::Period::afternoon},
    {U"오우", DayPeriod::Period::afternoon},
    {U"오젼", DayPeriod::Period::forenoon},
}};

// The request that turns "N분 전" / "하루 전" into an alarm phrase. 알림 and 알람 may carry
// the verb that sets them (「알람 맞춰 줘」, 「알림 설정」).
std::optional<std::size_t> match_alarm_request(std::u32string_view chars, std::size_t i) {
    for (std::u32string_view request : {U" 알려 줘", U" 알려 주세요"}) {
        if (auto e = match(chars, i, request)) return e;
    }
    for (std::u32string_view noun : {U" 알림", U" 알람"}) {
        const auto e = match(chars, i, noun);
        if (!e) continue;
        for (std::u32string_view verb : {U" 맞춰 줘", U" 맞춰 주세요", U" 설정 해 줘",
                                         U" 설정 해 주세요", U" 설정", U" 울려 줘"}) {
            if (auto f = match(chars, *e, verb)) return f;
        }
        return e;
    }
    return std::nullopt;
}

// ---------------------------------------------------------------------------------------
// Kinds

template <class... Ts>
bool holds_any(const PieceKind& kind) {
    return (std::holds_alternative<Ts>(kind) || ...);
}

constexpr uint32_t minutes_per_day = 24 * 60;

// 토 and 일: the days 주말마다 repeats on.
constexpr uint8_t weekend_days = 0b1100000;

// Dates and times, which a range particle (부터, 까지, 에서) may follow, also set apart.
bool takes_range_particle(const PieceKind& kind) {
    return holds_any<DayOffset, WeekOffset, Weekdays, Weekend, MonthOffset, MonthPart, MonthDay,
                     Month, Year, DayPeriod, Clock, NextDay>(kind);
}

// Date and recurrence words must end a word; request and question words may be followed
// by an ending (「일정을」).
bool needs_word_end(const PieceKind& kind) {
    return holds_any<DayOffset, WeekOffset, Weekdays, Weekend, MonthOffset, MonthPart, Year,
                     DayPeriod, AllDay, Every, EveryOtherWeek, EveryWeekday, LastDay, Ordinal>(
        kind);
}

// ---------------------------------------------------------------------------------------
// Readings that look ahead

char32_t ascii_lower(char32_t c) { return c >= U'A' && c <= U'Z' ? c + (U'a' - U'A') : c; }

// 「am」 or 「pm」 right at `k`, not the start of a longer English word: before a clock in
// any case (「Pm 3시」), after one only all lower or all upper case (「3pm」, 「3 PM」).
std::optional<Clock::Meridiem> meridiem_letters(std::u32string_view chars, std::size_t k,
                                                bool any_case) {
    const char32_t first = at(chars, k);
    const char32_t second = at(chars, k + 1);
    const bool same_case = (first >= U'a') == (second >= U'a');
    if ((!any_case && !same_case) || text::is_ascii_letter(at(chars, k + 2))) return std::nullopt;
    const char32_t lower = ascii_lower(first);
    if ((lower != U'a' && lower != U'p') || ascii_lower(second) != U'm') return std::nullopt;
    return lower == U'p' ? Clock::Meridiem::pm : Clock::Meridiem::am;
}

// 「pm」, 「 PM」, 「am」 at `i`.
std::optional<Match<Clock::Meridiem>> meridiem_at(std::u32string_view chars, std::size_t i) {
    const std::size_t k = skip_spaces(chars, i);
    const auto meridiem = meridiem_letters(chars, k, false);
    if (!meridiem) return std::nullopt;
    return Match<Clock::Meridiem>{*meridiem, k + 2};
}

// The clock a number at `i` writes (「3시」, 「14:30」, 「4pm」), as far as a range's start
// needs to know it: its hour and meridiem.
std::optional<Clock> clock_at(std::u32string_view chars, std::size_t i) {
    const auto number = read_number(chars, i);
    if (!number || number->value > 24) return std::nullopt;
    const auto hour = static_cast<uint8_t>(number->value);
    const std::size_t p = number->next;
    if (match(chars, p, U"시") && !match(chars, p, U"시간")) return Clock{hour};
    if (at(chars, p) == U':' && is_ascii_digit(at(chars, p + 1)) &&
        is_ascii_digit(at(chars, p + 2))) {
        return Clock{hour};
    }
    if (hour < 1 || hour > 12) return std::nullopt;
    if (auto meridiem = meridiem_at(chars, p)) return Clock{hour, 0, meridiem->value};
    return std::nullopt;
}

// A month day a number at `i` starts: 「15일」, 「7월 15일」, 「7/15」, 「7.15」.
bool month_day_at(std::u32string_view chars, std::size_t i) {
    const auto number = read_number(chars, i);
    if (!number) return false;
    const std::size_t p = number->next;
    if (match(chars, p, U"일") || match(chars, p, U"월")) return true;
    return (at(chars, p) == U'/' || at(chars, p) == U'.') && is_ascii_digit(at(chars, p + 1));
}

// Digits or a Sino-Korean numeral (오, 십오, 삼십, 삼십오) at `i`.
std::optional<Match<uint32_t>> read_minute_number(std::u32string_view chars, std::size_t i) {
    if (auto number = read_number(chars, i)) return number;
    const uint8_t lead = sino_digit(at(chars, i));
    uint32_t value = 0;
    std::size_t k = i;
    bool tens = false;
    if (lead != 0 && at(chars, k + 1) == U'십') {
        value = lead * 10u;
        k += 2;
        tens = true;
    } else if (at(chars, k) == U'십') {
        value = 10;
        k += 1;
        tens = true;
    } else if (lead != 0) {
        value = lead;
        k += 1;
    } else {
        return std::nullopt;
    }
    if (tens) {
        if (const uint8_t unit = sino_digit(at(chars, k)); unit != 0) {
            value += unit;
            k += 1;
        }
    }
    return Match<uint32_t>{value, k};
}

// Syllables that may follow a number's unit as a particle or an ending (「3시요」, 「5일이야」,
// 「30분씩」, 「3시경」). Any other syllable makes the number part of a longer word.
constexpr std::u32string_view unit_followers =
    U"에엔쯤부까은는도요로으이인임가만랑과와의경께야예였라지죠니나면고든씩짜정전후뒤동내안넘밖미남"
    U"날마말";

bool is_syllable(char32_t c) { return c >= 0xAC00 && c <= 0xD7A3; }

// The whole particles and endings a clock or a length in hours may carry glued on
// (「3시부터」, 「2시간짜리」); beside another clock on the line, anything else glued on makes
// it part of a name (「24시마트」, 「24시간동물병원」).
constexpr std::array<std::u32string_view, 66> unit_endings{
    U"에",     U"엔",   U"에는", U"에도", U"에만", U"부터", U"부터는", U"까지",   U"까지는",
    U"까지만", U"에서", U"쯤",   U"쯤에", U"쯤엔", U"경",   U"경에",   U"께",     U"은",
    U"는",     U"도",   U"요",   U"이요", U"이야", U"야",   U"예요",   U"에요",   U"이에요",
    U"이고",   U"인데", U"으로", U"로",   U"정각", U"전",   U"전에",   U"전까지", U"후",
    U"후에",   U"뒤",   U"뒤에", U"이후", U"이전", U"동안", U"짜리",   U"씩",     U"마다",
    U"만",     U"내",   U"내에", U"안에", U"넘어", U"넘게", U"밖에",   U"미만",   U"이상",
    U"이내",   U"남짓", U"이나", U"이면", U"이랑", U"랑",   U"과",     U"와",     U"의",
    U"가",     U"이",   U"임",
};

// True where a number with 분, 시, 일 or 시간 may end: a word end, anything but a syllable,
// or a syllable that starts a particle or an ending.
bool ends_unit_word(std::u32string_view chars, std::size_t i) {
    const char32_t c = at(chars, i);
    if (!is_syllable(c) || unit_followers.find(c) != std::u32string_view::npos) return true;
    return is_word_end(chars, i);
}

// The kinds that name a day and may carry 은, 는 or 도 (「내일은」, 「다음 주도」), or 꺼 or 거
// (「이번주꺼」, the week's); weekdays and month days may also carry 날 (「금요일날」, 「5일날」),
// before any of them.
bool takes_day_suffix(const PieceKind& kind) {
    return holds_any<DayOffset, WeekOffset, Weekdays, Weekend, MonthOffset, MonthPart, MonthDay,
                     Month, Year>(kind);
}

// The end of a day word with its suffix, when the suffix ends a word.
std::optional<std::size_t> day_suffix_end(std::u32string_view chars, const PieceKind& kind,
                                          std::size_t end) {
    if (!takes_day_suffix(kind)) return std::nullopt;
    std::size_t k = end;
    if (at(chars, k) == U'날' && holds_any<Weekdays, MonthDay>(kind)) ++k;
    if (at(chars, k) == U'꺼' || at(chars, k) == U'거') ++k;
    const char32_t topic = at(chars, k);
    if (topic == U'은' || topic == U'는' || topic == U'도') ++k;
    if (k == end || !is_word_end(chars, k)) return std::nullopt;
    return k;
}

// ---------------------------------------------------------------------------------------
// The scanner

struct Candidate {
    PieceKind kind;
    std::size_t end = 0;
    bool soft = false;
    // 「화요일마다」: the end of the 마다 after the weekdays, a weekly rule of its own.
    std::size_t weekly_end = 0;
};

constexpr std::size_t initial_pieces = 8;

class Scanner {
public:
    explicit Scanner(std::string_view text) {
        scan_.chars = text::decode(text);
        for (char32_t& c : scan_.chars) {
            if (c >= 0xFF01 && c <= 0xFF5E) {
                c -= 0xFEE0;
            } else if (c == 0x3000) {
                c = U' ';
            }
        }
        chars_ = scan_.chars;
        scan_.used.assign(chars_.size(), false);
        // A line typed as one has a handful of pieces: they grow without moving.
        scan_.pieces.reserve(initial_pieces);
    }

    Scan run() && {
        walk();
        soften_periods_without_clock();
        return std::move(scan_);
    }

private:
    void walk() {
        std::size_t i = 0;
        while (i < chars_.size()) {
            const char32_t c = chars_[i];
            if (is_white_space(c)) {
                ++i;
                continue;
            }
            if (c == U'?') {
                scan_.pieces.push_back(Piece{i, i + 1, QuestionWord{}, Particle::none, false});
                scan_.used[i] = true;
                ++i;
                continue;
            }
            if (!is_word_start(i)) {
                ++i;
                continue;
            }
            std::optional<Candidate> found = recognise(i);
            if (!found) {
                ++i;
                continue;
            }
            i = std::max(i + 1, append(Piece{i, found->end, std::move(found->kind)}, found->soft));
            // 「화요일마다」: 마다 stands for 매주 after the weekdays.
            if (found->weekly_end != 0) {
                i = append(Piece{i, found->weekly_end, Every{Every::Unit::week}}, false);
            }
        }
    }

    // Appends a recognised piece, with its particle and marks unless it is soft; gives its end.
    std::size_t append(Piece piece, bool soft) {
        piece.soft = soft;
        if (!soft) {
            if (!holds_any<RangeMark, QuestionWord>(piece.kind)) absorb_particle(piece);
            mark(piece.start, piece.end, true);
        }
        const std::size_t end = piece.end;
        scan_.pieces.push_back(std::move(piece));
        return end;
    }

    // No piece begins inside a word: 「회의3시」 has no clock, 「내일3시」 has one because the
    // 3 follows the recognised 내일.
    bool is_word_start(std::size_t i) const {
        if (i == 0) return true;
        const char32_t before = chars_[i - 1];
        return is_white_space(before) || is_start_mark(before) || scan_.used[i - 1];
    }

    std::optional<Candidate> recognise(std::size_t i) const {
        // 모래 (sand) is a common slip for 모레, taken only where no other word can follow.
        if (auto e = match(chars_, i, U"모래")) {
            const char32_t next = at(chars_, *e);
            if (*e >= chars_.size() || is_white_space(next) || is_ascii_digit(next)) {
                return Candidate{DayOffset{2}, *e};
            }
        }
        const char32_t c = chars_[i];
        if (c == U'~' || c == U'\u2013' || c == U'\u2014' || (c == U'-' && hyphen_is_range(i))) {
            return Candidate{RangeMark{}, i + 1};
        }
        if (c == U'(') {
            if (auto count = day_count_in_parentheses(i)) return count;
            return weekdays_in_parentheses(i);
        }
        if (text::is_ascii_letter(c)) return meridiem_before_clock(i);
        if (is_ascii_digit(c)) return number_grammar(i);
        // Every word of the grammar begins with a syllable or a compatibility jamo, so the
        // conjoining jamo of decomposed text that also pass here start nothing.
        if (text::is_hangul(c)) return word_grammar(i);
        return std::nullopt;
    }

    // 「4.12~4.14 (3일)」, 「3/18~19(2일간)」, 「(2박 3일)」: the count of the days said after
    // them only repeats the span, so it says nothing of its own (as 하루 종일 does not).
    std::optional<Candidate> day_count_in_parentheses(std::size_t i) const {
        const Piece* last = piece_right_before(i);
        if (last == nullptr || !std::holds_alternative<MonthDay>(last->kind)) return std::nullopt;
        std::size_t k = skip_spaces(chars_, i + 1);
        auto number = read_number(chars_, k);
        if (number && at(chars_, number->next) == U'박') {
            number = read_number(chars_, skip_spaces(chars_, number->next + 1));
        }
        auto e = number ? match(chars_, number->next, U"일") : std::nullopt;
        if (!e) return std::nullopt;
        if (auto g = match(chars_, *e, U"간")) e = g;
        k = skip_spaces(chars_, *e);
        if (at(chars_, k) != U')') return std::nullopt;
        return Candidate{AllDay{}, k + 1};
    }

    // 「(월)」, 「(월수금)」, 「(금요일)」.
    std::optional<Candidate> weekdays_in_parentheses(std::size_t i) const {
        std::size_t j = i + 1;
        uint8_t days = 0;
        std::size_t count = 0;
        for (int bit; (bit = weekday_bit(at(chars_, j))) >= 0; ++j, ++count) {
            days = static_cast<uint8_t>(days | (1u << bit));
        }
        if (count == 0) return std::nullopt;
        if (count == 1) {
            if (auto e = match(chars_, j, U"요일")) {
                j = *e;
            } else if (auto f = match(chars_, j, U"욜")) {
                j = *f;
            }
        }
        if (at(chars_, j) != U')') return std::nullopt;
        return Candidate{Weekdays{days}, j + 1};
    }

    std::optional<Candidate> number_grammar(std::size_t i) const {
        const auto number = read_number(chars_, i);
        if (!number) return std::nullopt;
        const uint32_t n = number->value;
        const std::size_t p = number->next;
        if (auto alarm = alarm_after_number(p)) return alarm;
        if (auto date = year_first_date(n, p, p - i)) return date;
        if (auto date = separated_date(n, p)) return date;
        if (auto clock = colon_clock(n, p, p - i)) return clock;
        if (auto clock = meridiem_clock(n, p)) return clock;
        if (auto clock = hour_before_range(n, p)) return clock;
        if (n >= 1 && n <= 31 && day_before_range(p)) {
            return Candidate{MonthDay{0, static_cast<uint8_t>(n), std::nullopt}, p};
        }
        auto found = number_with_unit(n, p);
        if (!found) return last_day_of_range(i, n, p);
        // 「5일날」, 「3월은」: a day word's suffix goes with it.
        if (auto suffix = day_suffix_end(chars_, found->kind, found->end)) {
            found->end = *suffix;
            return found;
        }
        // 「1분기」, 「2일차」: the number is part of a longer word. A clock glued to the day
        // period before it is one all the same (「오후3시회의」).
        const bool unit_ends_word =
            holds_any<Duration, Clock, MonthDay, DayOffset, EveryNDays, EveryNWeeks, Year>(
                found->kind);
        const bool after_period = std::holds_alternative<Clock>(found->kind) && glued_to_period(i);
        if (unit_ends_word && !after_period && !ends_unit_word(chars_, found->end)) {
            return std::nullopt;
        }
        if (!after_period && names_with_hours(i, *found)) return std::nullopt;
        return found;
    }

    // 「토요일 11시 24시마트 교대」: a clock or a length in hours glued to a word that is no
    // ending of it, where another clock on the line gives the time, is part of a name.
    bool names_with_hours(std::size_t i, const Candidate& found) const {
        if (!holds_any<Clock, Duration>(found.kind) ||
            !match(chars_, read_number(chars_, i)->next, U"시")) {
            return false;
        }
        const std::size_t end = glued_name_end(found.end);
        if (end == found.end) return false;
        return std::ranges::any_of(
                   scan_.pieces,
                   [](const Piece& p) { return std::holds_alternative<Clock>(p.kind); }) ||
               clock_ahead(end);
    }

    // The end of the word glued at `k` when it is no ending of a clock (「마트」 of 「24시마트」);
    // `k` itself when nothing or an ending is glued there.
    std::size_t glued_name_end(std::size_t k) const {
        if (!is_syllable(at(chars_, k))) return k;
        std::size_t end = k;
        while (end < chars_.size() && !is_white_space(chars_[end]) &&
               !is_boundary_mark(chars_[end])) {
            ++end;
        }
        const std::u32string_view glued = chars_.substr(k, end - k);
        return std::ranges::find(unit_endings, glued) != unit_endings.end() ? k : end;
    }

    // A clock of its own (not one glued to a name) at a word start at or after `from`. The
    // scanner asks with `from` growing, so the line is read ahead once: a clock found stays
    // the answer until it is passed.
    bool clock_ahead(std::size_t from) const {
        if (ahead_from_ <= from && (ahead_clock_ == npos || ahead_clock_ >= from)) {
            return ahead_clock_ != npos;
        }
        ahead_from_ = from;
        ahead_clock_ = npos;
        for (std::size_t k = from; k < chars_.size(); ++k) {
            if (k > 0 && is_white_space(chars_[k - 1]) && own_clock_at(k)) {
                ahead_clock_ = k;
                break;
            }
        }
        return ahead_clock_ != npos;
    }

    bool own_clock_at(std::size_t k) const {
        if (native_clock_at(k)) return true;
        if (!clock_at(chars_, k)) return false;
        const auto number = read_number(chars_, k);
        const auto clock = number_with_unit(number->value, number->next);
        return !clock || glued_name_end(clock->end) == clock->end;
    }

    bool glued_to_period(std::size_t i) const {
        return !scan_.pieces.empty() && scan_.pieces.back().end == i &&
               std::holds_alternative<DayPeriod>(scan_.pieces.back().kind);
    }

    // 「3/15~17」: a bare day after a month day and a range mark is the range's last day.
    std::optional<Candidate> last_day_of_range(std::size_t i, uint32_t n, std::size_t p) const {
        if (n < 1 || n > 31 || !is_boundary(chars_, p) || !follows_month_day_range(i)) {
            return std::nullopt;
        }
        return Candidate{MonthDay{0, static_cast<uint8_t>(n), std::nullopt}, p};
    }

    // 「10분 전 알림」, 「1시간 전에 알려 줘」
    std::optional<Candidate> alarm_after_number(std::size_t p) const {
        for (std::u32string_view unit : {U"분", U"시간", U"일"}) {
            auto u = match(chars_, p, unit);
            if (!u) continue;
            auto before = match(chars_, *u, U" 전");
            if (!before) break;
            std::size_t k = *before;
            if (auto e = match(chars_, k, U"에")) k = *e;
            if (auto request = match_alarm_request(chars_, k)) return Candidate{Alarm{}, *request};
            break;
        }
        return std::nullopt;
    }

    // 「2028-03-05」, 「2028/3/5」, 「2028.3.5」, 「2028. 3. 5.」: a four-digit year, then the
    // month and the day, each after the same separator (spaces may follow a dot).
    std::optional<Candidate> year_first_date(uint32_t year, std::size_t p,
                                             std::size_t digits) const {
        const char32_t sep = at(chars_, p);
        if (digits != 4 || (sep != U'-' && sep != U'/' && sep != U'.')) return std::nullopt;
        const auto field_after = [&](std::size_t k) -> std::optional<Match<uint32_t>> {
            if (at(chars_, k) != sep) return std::nullopt;
            const std::size_t start = sep == U'.' ? skip_spaces(chars_, k + 1) : k + 1;
            const auto field = read_number(chars_, start);
            if (!field || field->next - start > 2) return std::nullopt;
            return field;
        };
        const auto month = field_after(p);
        const auto day = month ? field_after(month->next) : std::nullopt;
        if (!day || month->value < 1 || month->value > 12 || day->value < 1 || day->value > 31) {
            return std::nullopt;
        }
        std::size_t end = day->next;
        if (sep == U'.' && at(chars_, end) == U'.') ++end;  // 「2028. 3. 5.」
        return Candidate{MonthDay{static_cast<uint8_t>(month->value),
                                  static_cast<uint8_t>(day->value), static_cast<int32_t>(year)},
                         end};
    }

    // 「3.15」, 「3/15」; 「3.15.」 and 「1.2.3」 look like version numbers, not dates.
    std::optional<Candidate> separated_date(uint32_t n, std::size_t p) const {
        const char32_t sep = at(chars_, p);
        if (sep != U'.' && sep != U'/') return std::nullopt;
        const auto day = read_number(chars_, p + 1);
        if (!day) return std::nullopt;
        const char32_t after = at(chars_, day->next);
        const bool dotted_on = sep == U'.' && (is_ascii_digit(after) || after == U'.');
        if (n < 1 || n > 12 || day->value < 1 || day->value > 31 || dotted_on) return std::nullopt;
        return Candidate{
            MonthDay{static_cast<uint8_t>(n), static_cast<uint8_t>(day->value), std::nullopt},
            day->next};
    }

    // 「9:30」; a two-digit or 24-hour form pins the hour on the dial.
    std::optional<Candidate> colon_clock(uint32_t n, std::size_t p, std::size_t digits) const {
        if (at(chars_, p) != U':' || !is_ascii_digit(at(chars_, p + 1)) ||
            !is_ascii_digit(at(chars_, p + 2)) || is_ascii_digit(at(chars_, p + 3))) {
            return std::nullopt;
        }
        const uint32_t minute = (chars_[p + 1] - U'0') * 10 + (chars_[p + 2] - U'0');
        if (n > 24 || minute > 59) return std::nullopt;
        const bool exact = n < 1 || n > 12 || digits == 2;
        Clock clock{static_cast<uint8_t>(n), static_cast<uint8_t>(minute),
                    Clock::Meridiem::not_said, exact};
        // 「3:30pm」: an am or pm right after the minutes is the clock's.
        const auto meridiem = n >= 1 && n <= 12 ? meridiem_at(chars_, p + 3) : std::nullopt;
        if (!meridiem) return Candidate{clock, p + 3};
        clock.meridiem = meridiem->value;
        return Candidate{clock, meridiem->next};
    }

    // 「PM 3:30」, 「am 9」, 「pm 3시」: an am or pm, in any case, before a spaced clock.
    std::optional<Candidate> meridiem_before_clock(std::size_t i) const {
        const auto meridiem = meridiem_letters(chars_, i, true);
        if (!meridiem || !is_white_space(at(chars_, i + 2))) return std::nullopt;
        const std::size_t k = skip_spaces(chars_, i + 2);
        const auto number = read_number(chars_, k);
        if (!number || number->value < 1 || number->value > 12) return std::nullopt;
        std::optional<Candidate> clock = colon_clock(number->value, number->next, number->next - k);
        if (!clock && match(chars_, number->next, U"시")) {
            clock = number_with_unit(number->value, number->next);
        }
        if (!clock && is_boundary(chars_, number->next) && at(chars_, number->next) != U':') {
            clock = Candidate{Clock{static_cast<uint8_t>(number->value)}, number->next};
        }
        auto* read = clock ? std::get_if<Clock>(&clock->kind) : nullptr;
        if (read == nullptr) return std::nullopt;
        read->meridiem = *meridiem;
        return clock;
    }

    // 「3pm」, 「3 AM」.
    std::optional<Candidate> meridiem_clock(uint32_t n, std::size_t p) const {
        if (n < 1 || n > 12) return std::nullopt;
        const auto meridiem = meridiem_at(chars_, p);
        if (!meridiem) return std::nullopt;
        return Candidate{Clock{static_cast<uint8_t>(n), 0, meridiem->value, false}, meridiem->next};
    }

    // The first number of 「2-3시」, 「3~4시」, 「10-11am」: a clock of its own, the range mark
    // and the second clock follow as pieces of their own. An am or pm said at the end holds
    // for the start too, on the same half of the day unless the start is the later hour.
    std::optional<Candidate> hour_before_range(uint32_t n, std::size_t p) const {
        if (n > 24) return std::nullopt;
        const std::size_t mark = skip_spaces(chars_, p);
        if (!is_range_mark(at(chars_, mark))) return std::nullopt;
        const auto end = clock_at(chars_, skip_spaces(chars_, mark + 1));
        if (!end) return std::nullopt;
        Clock start{static_cast<uint8_t>(n), 0, Clock::Meridiem::not_said, n == 0 || n >= 13, true};
        if (end->meridiem != Clock::Meridiem::not_said && n >= 1 && n <= 12) {
            const bool same_half = n % 12 < end->hour % 12;
            const bool pm = (end->meridiem == Clock::Meridiem::pm) == same_half;
            start.meridiem = pm ? Clock::Meridiem::pm : Clock::Meridiem::am;
        }
        return Candidate{start, p};
    }

    // A number with 시간, 분, 시, 주, 달, 개월, 월, 년, 일, 회 or 번.
    std::optional<Candidate> number_with_unit(uint32_t n, std::size_t p) const {
        if (n > 0) {
            if (auto span = weeks_months_or_years(n, p)) return span;
            if (auto count = repeat_count(n, p)) return count;
            if (auto e = match(chars_, p, U"시간")) return hours_duration(n, *e);
            if (auto e = match(chars_, p, U"분")) {
                std::size_t end = *e;
                if (auto g = match(chars_, end, U"간")) {
                    end = *g;
                } else if (auto d = match(chars_, end, U" 동안")) {
                    end = *d;
                }
                return Candidate{Duration{n}, end};
            }
        }
        if (auto e = match(chars_, p, U"시"); e && n <= 24) {
            const auto minute = read_minute_after_hour(chars_, *e);
            const bool exact = n == 0 || n >= 13;
            return Candidate{Clock{static_cast<uint8_t>(n), minute ? minute->value : uint8_t{0},
                                   Clock::Meridiem::not_said, exact},
                             minute ? minute->next : *e};
        }
        if (auto e = match(chars_, p, U"월")) return month_number(n, *e);
        if (auto e = match(chars_, p, U"박")) return nights_and_days(*e);
        // 「2028년」: four digits with 년 state a year.
        if (auto e = match(chars_, p, U"년"); e && n >= 1000) {
            return Candidate{Year{static_cast<int32_t>(n), false}, *e};
        }
        if (auto e = match(chars_, p, U"일")) return day_number(n, *e);
        if (auto e = match(chars_, p, U"번")) {
            if (auto f = match(chars_, *e, U" 반복")) return Candidate{RepeatCount{n}, *f};
        }
        return std::nullopt;
    }

    // 「4월 말」, 「4월 말일」: that month's last day.
    std::optional<Candidate> month_end_after(uint32_t n, std::size_t e) const {
        if (n < 1 || n > 12) return std::nullopt;
        auto end = match(chars_, e, U" 말일");
        if (!end) end = match(chars_, e, U" 말");
        if (!end || !is_word_end(chars_, *end)) return std::nullopt;
        return Candidate{MonthPart{MonthPart::Part::end, 0, static_cast<uint8_t>(n)}, *end};
    }

    // True when a range mark and a day with 일 follow `p`: 「15~17일」, 「15 - 17일」.
    bool day_before_range(std::size_t p) const {
        const std::size_t mark = skip_spaces(chars_, p);
        if (!is_range_mark(at(chars_, mark))) return false;
        const auto last = read_number(chars_, skip_spaces(chars_, mark + 1));
        return last && match(chars_, last->next, U"일").has_value();
    }

    // 「2주 뒤」, 「2주마다」, 「3주에 한 번」, 「두 달 후」 in digits, 「3개월 뒤」, 「2년 후」.
    std::optional<Candidate> weeks_months_or_years(uint32_t n, std::size_t p) const {
        const auto count = static_cast<int32_t>(n);
        auto e = match(chars_, p, U"주일");
        if (!e) e = match(chars_, p, U"주");
        if (e) {
            if (auto later = match_later(chars_, *e)) {
                return span_from_today({U"", 0, 0, count}, *later);
            }
            for (std::u32string_view every : {U" 마다", U"에 한 번", U"에 1 번"}) {
                if (auto f = match(chars_, *e, every)) return Candidate{EveryNWeeks{n}, *f};
            }
            return std::nullopt;
        }
        for (std::u32string_view unit : {U"달", U"개월", U"년"}) {
            const auto u = match(chars_, p, unit);
            const auto later = u ? match_later(chars_, *u) : std::nullopt;
            if (!later) continue;
            const int32_t months = unit == U"년" ? count * 12 : count;
            return span_from_today({U"", 0, months, 0}, *later);
        }
        return std::nullopt;
    }

    // A span counted from today, ending at `end`: whole weeks with a weekday after them are a
    // week word (「3주 후 토요일」 is the Saturday of that week), anything else a day offset.
    Candidate span_from_today(const WordSpan& span, std::size_t end) const {
        if (span.weeks != 0 &&
            read_weekday_list(chars_, skip_spaces(chars_, end), BareWeekdays{})) {
            return Candidate{WeekOffset{span.weeks}, end};
        }
        return Candidate{DayOffset{span.days + 7 * span.weeks, span.months}, end};
    }

    // 「10회」, 「8번」 after a repetition word, or 「8회」 before one: how many times the series
    // runs.
    std::optional<Candidate> repeat_count(uint32_t n, std::size_t p) const {
        const auto times = match(chars_, p, U"회");
        auto e = times;
        if (!e && !match(chars_, p, U"번 반복")) e = match(chars_, p, U"번");
        if (!e || !ends_unit_word(chars_, *e)) return std::nullopt;
        if (!after_repetition() && !(times && repetition_follows(*e))) return std::nullopt;
        return Candidate{RepeatCount{n}, *e};
    }

    // 「총 8회」: the count with its 총.
    std::optional<Candidate> total_count(std::size_t i) const {
        const auto e = chars_[i] == U'총' ? match(chars_, i, U"총 ") : std::nullopt;
        const auto number = e ? read_number(chars_, *e) : std::nullopt;
        if (!number || number->value == 0) return std::nullopt;
        return repeat_count(number->value, number->next);
    }

    // A repetition word somewhere after `k`: 매주, 격주, 매일 … or the 마다 of 「월수마다」.
    bool repetition_follows(std::size_t k) const {
        for (std::size_t j = k; j < chars_.size(); ++j) {
            if (match(chars_, j, U"마다")) return true;
            if (chars_[j] != U'매' && chars_[j] != U'격') continue;
            const auto word = match_word(chars_, j);
            if (word && holds_any<Every, EveryOtherWeek>(word->value)) return true;
        }
        return false;
    }

    bool after_repetition() const {
        return std::ranges::any_of(scan_.pieces, [](const Piece& piece) {
            return holds_any<Every, EveryOtherWeek, EveryWeekday, EveryNDays, EveryNWeeks>(
                piece.kind);
        });
    }

    // After "박" (position `e`): 「2박 3일」 lasts its days.
    std::optional<Candidate> nights_and_days(std::size_t e) const {
        const auto days = read_number(chars_, skip_spaces(chars_, e));
        const auto il = days ? match(chars_, days->next, U"일") : std::nullopt;
        if (!il || days->value == 0) return std::nullopt;
        return Candidate{Duration{days->value * minutes_per_day}, *il};
    }

    // After "월" (position `e`): 「3월 15일」 or 「3월」.
    std::optional<Candidate> month_number(uint32_t n, std::size_t e) const {
        if (auto end = month_end_after(n, e)) return end;
        if (auto day = read_number(chars_, skip_spaces(chars_, e))) {
            // 「3월 15~17일」: the first day, then the range mark and the last day.
            auto il = match(chars_, day->next, U"일");
            if (!il && day_before_range(day->next)) il = day->next;
            if (il) {
                const uint8_t month =
                    n >= 1 && n <= 12 ? static_cast<uint8_t>(n) : MonthDay::month_out_of_range;
                const uint8_t d = day->value >= 1 && day->value <= 31
                                      ? static_cast<uint8_t>(day->value)
                                      : MonthDay::day_out_of_range;
                return Candidate{MonthDay{month, d, std::nullopt}, *il};
            }
        }
        if (n < 1 || n > 12) return std::nullopt;
        // 「4월 한 달 동안」, 「5월 한달간」: the whole month.
        if (auto whole = match(chars_, e, U" 한 달"); whole && !match_later(chars_, *whole)) {
            if (auto g = match(chars_, *whole, U"간")) {
                whole = g;
            } else if (auto d = match(chars_, *whole, U" 동안")) {
                whole = d;
            }
            if (is_word_end(chars_, *whole)) {
                return Candidate{Month{static_cast<uint8_t>(n), true}, *whole};
            }
        }
        return Candidate{Month{static_cast<uint8_t>(n)}, e};
    }

    // After "일" (position `e`): 「3일 뒤」, 「3일 전」, 「3일마다」 or 「15일」.
    std::optional<Candidate> day_number(uint32_t n, std::size_t e) const {
        if (auto f = match_later(chars_, e))
            return Candidate{DayOffset{static_cast<int32_t>(n)}, *f};
        if (auto f = match(chars_, e, U" 전"))
            return Candidate{DayOffset{-static_cast<int32_t>(n)}, *f};
        if (auto f = match(chars_, e, U"마다")) return Candidate{EveryNDays{n}, *f};
        // 「4일간」, 「3일 동안」: a span of whole days.
        for (std::u32string_view span : {U"간", U" 동안"}) {
            if (auto f = match(chars_, e, span); f && n > 0)
                return Candidate{Duration{n * minutes_per_day}, *f};
        }
        if (n >= 1 && n <= 31) {
            return Candidate{MonthDay{0, static_cast<uint8_t>(n), std::nullopt}, e};
        }
        return std::nullopt;
    }

    // After "시간" (position `i`): 「2시간」, 「2시간 반」, 「1시간 30분」, each with an optional
    // 「동안」. The 반 belongs to the duration only when it stands alone (not 「2시간 반대」);
    // the minutes go with the hours unless they start an alarm's 「30분 전」.
    Candidate hours_duration(uint32_t hours, std::size_t i) const {
        uint32_t minutes = hours * 60;
        if (auto half = match(chars_, i, U" 반")) {
            if (is_boundary(chars_, *half) || match(chars_, *half, U" 동안")) {
                minutes += 30;
                i = *half;
            }
        } else if (auto more = minutes_after_hours(i)) {
            minutes += more->value;
            i = more->next;
        }
        if (auto e = match(chars_, i, U" 동안")) i = *e;
        return Candidate{Duration{minutes}, i};
    }

    // 「30분」 or 「삼십 분」 right after a number of hours, optionally with 간.
    std::optional<Match<uint32_t>> minutes_after_hours(std::size_t i) const {
        const auto number = read_minute_number(chars_, skip_spaces(chars_, i));
        if (!number || number->value == 0 || number->value > 59) return std::nullopt;
        auto unit = match(chars_, number->next, U" 분");
        if (!unit || match(chars_, *unit, U" 전")) return std::nullopt;
        if (auto g = match(chars_, *unit, U"간")) unit = g;
        return Match<uint32_t>{number->value, *unit};
    }

    std::optional<Candidate> word_grammar(std::size_t i) const {
        if (auto native = native_number_piece(i)) return native;

        // 「하루 전에 알려 줘」
        if (auto e = match(chars_, i, U"하루 전")) {
            std::size_t k = *e;
            if (auto f = match(chars_, k, U"에")) k = *f;
            if (auto request = match_alarm_request(chars_, k)) return Candidate{Alarm{}, *request};
        }

        if (auto reminder = trailing_reminder(i)) return reminder;
        if (auto period = period_before_clock(i)) return period;
        if (auto today = later_today(i)) return today;
        if (auto count = total_count(i)) return count;
        if (auto month_end = bare_month_end(i)) return month_end;
        if (auto span = word_span_from_today(i)) return span;

        auto found = past_weekdays(i);
        if (!found) found = weekdays_or_word(i);
        if (!found) return std::nullopt;

        // 「며칠 뒤」, 「며칠 전」, 「며칠 동안」 say a few days, and ask nothing.
        if (std::holds_alternative<QuestionWord>(found->kind) && few_days(i, found->end)) {
            return std::nullopt;
        }
        // 「몇 시간」 asks how long, not at what hour: only its 몇 asks.
        if (std::holds_alternative<QuestionWord>(found->kind) && match(chars_, i, U"몇 시") &&
            match(chars_, found->end, U"간")) {
            found->end = i + 1;
        }
        // 「시간 돼?」 asks for free time; 「시간 돼 회의」 does not.
        if (std::holds_alternative<FreeWord>(found->kind) && match(chars_, i, U"시간") &&
            !is_free_question_tail(chars_, found->end)) {
            return std::nullopt;
        }
        if (auto weekly = with_every_suffix(*found)) return weekly;
        if (auto suffix = day_suffix_end(chars_, found->kind, found->end)) {
            found->end = *suffix;
            return found;
        }
        if (needs_word_end(found->kind) && !is_word_end(chars_, found->end)) {
            // 「저녁약속」: 저녁 still hints at the evening but does not claim the word.
            if (!std::holds_alternative<DayPeriod>(found->kind)) return std::nullopt;
            found->soft = !native_clock_at(found->end);
        }
        return found;
    }

    // 「낮 2시」, 「오휴 3시」: 낮 and the common slips for 오후 and 오전 are day periods only
    // right before a clock; elsewhere (「낮에 산책」, 「오우」) they are words of the title.
    std::optional<Candidate> period_before_clock(std::size_t i) const {
        for (const ClockPeriodWord& word : clock_period_words) {
            if (word.literal.front() != chars_[i]) continue;
            const auto e = match(chars_, i, word.literal);
            if (e && clock_follows(skip_spaces(chars_, *e), false)) {
                return Candidate{DayPeriod{word.period}, *e};
            }
        }
        return std::nullopt;
    }

    // 며칠 or 몇일 at `i`, ending at `end`, before a word of a span (뒤, 후, 전, 동안, 간, 째, 씩).
    bool few_days(std::size_t i, std::size_t end) const {
        if (chars_[i] != U'며' && !match(chars_, i, U"몇일")) return false;
        if (match_later(chars_, end)) return true;
        for (std::u32string_view span : {U" 전", U" 동안", U"간", U"째", U"씩"}) {
            if (match(chars_, end, span)) return true;
        }
        return false;
    }

    // 「이따 5시」, 「이따가 저녁 7시」, 「좀 있다 6시」: later today, before a clock only;
    // elsewhere (「이따 봐」) they are words of the title.
    std::optional<Candidate> later_today(std::size_t i) const {
        if (chars_[i] != U'이' && chars_[i] != U'좀') return std::nullopt;
        for (std::u32string_view word : {U"이따가", U"이따", U"좀 있다가", U"좀 있다"}) {
            const auto e = match(chars_, i, word);
            if (e && clock_follows(skip_spaces(chars_, *e), true)) {
                return Candidate{DayOffset{0}, *e};
            }
        }
        return std::nullopt;
    }

    // 「말까지」: the end of this month; 말 alone is a word of the title.
    std::optional<Candidate> bare_month_end(std::size_t i) const {
        if (chars_[i] != U'말') return std::nullopt;
        for (std::u32string_view particle : {U"까지", U"쯤"}) {
            if (auto e = match(chars_, i + 1, particle); e && is_boundary(chars_, *e)) {
                return Candidate{MonthPart{MonthPart::Part::end, 0}, i + 1};
            }
        }
        return std::nullopt;
    }

    // 「비타민 알림」: a 알림 or 알람 word ending the line after a title word asks for a reminder,
    // like 「10분 전 알림」; alone it is the title.
    std::optional<Candidate> trailing_reminder(std::size_t i) const {
        if (chars_[i] != U'알' || (!match(chars_, i, U"알림") && !match(chars_, i, U"알람"))) {
            return std::nullopt;
        }
        const auto end = match_alarm_request(chars_, i);
        if (!end) return std::nullopt;
        for (std::size_t k = *end; k < chars_.size(); ++k) {
            if (!is_white_space(chars_[k]) && !is_boundary_mark(chars_[k])) return std::nullopt;
        }
        for (std::size_t k = 0; k < i; ++k) {
            if (!scan_.used[k] && !is_white_space(chars_[k]) && !is_boundary_mark(chars_[k])) {
                return Candidate{Alarm{}, *end};
            }
        }
        return std::nullopt;
    }

    // 「열흘 후」, 「일주일 뒤」, 「한 달 있다가」: a span in words counted from today.
    std::optional<Candidate> word_span_from_today(std::size_t i) const {
        // Most words start with none of the spans' first syllables: passed at a glance.
        if (std::u32string_view(U"하이사나열보일한두세석네반").find(chars_[i]) ==
            std::u32string_view::npos) {
            return std::nullopt;
        }
        for (const WordSpan& span : word_spans) {
            if (span.literal.front() != chars_[i]) continue;
            const auto e = match(chars_, i, span.literal);
            const auto later = e ? match_later(chars_, *e) : std::nullopt;
            if (later) return span_from_today(span, *later);
        }
        return std::nullopt;
    }

    // 「두 시간」, 「세 시 삼십 분」, 「열두 시」: a duration or a clock in native numbers.
    std::optional<Candidate> native_number_piece(std::size_t i) const {
        // Most words start with none of the numbers' first syllables: passed at a glance.
        if (native_number_firsts.find(chars_[i]) == std::u32string_view::npos) return std::nullopt;
        for (const NativeNumber& native : native_numbers) {
            if (native.literal.front() != chars_[i]) continue;
            auto e = match(chars_, i, native.literal);
            if (!e) continue;
            if (auto h = match(chars_, *e, U" 시간")) {
                Candidate duration = hours_duration(native.value, *h);
                if (is_word_end(chars_, duration.end)) return duration;
            } else if (auto s = match(chars_, *e, U" 시")) {
                if (auto minute = read_minute_after_hour(chars_, *s)) {
                    return Candidate{
                        Clock{native.value, minute->value, Clock::Meridiem::not_said, false},
                        minute->next};
                }
                if (is_word_end(chars_, *s)) {
                    return Candidate{Clock{native.value, 0, Clock::Meridiem::not_said, false}, *s};
                }
            }
            break;
        }
        return std::nullopt;
    }

    // 「오후세시」, 「아침여덟시반」: a day period ends its word where a clock follows it.
    bool native_clock_at(std::size_t i) const {
        const auto native = native_number_piece(i);
        return native && std::holds_alternative<Clock>(native->kind);
    }

    // 「지난 금요일」, 「저번 월요일」: the most recent such day; 「지난 주」 stays a week word.
    std::optional<Candidate> past_weekdays(std::size_t i) const {
        if (chars_[i] != U'지' && chars_[i] != U'저') return std::nullopt;
        for (std::u32string_view word : {U"지난번 ", U"지난 ", U"저번 "}) {
            const auto e = match(chars_, i, word);
            if (!e) continue;
            const auto days = read_weekday_list(chars_, *e, BareWeekdays{});
            if (!days) return std::nullopt;
            return Candidate{Weekdays{days->value, true}, days->next};
        }
        return std::nullopt;
    }

    // Weekdays (a list of them, or the bare start of a range) or a word of the table; the
    // word wins only when it is longer.
    std::optional<Candidate> weekdays_or_word(std::size_t i) const {
        const auto word = match_word(chars_, i);
        const bool every_week = follows_every_week(i);
        // 「매주 평일」, 「매주 주말」: the days of the weekly rule.
        if (every_week) {
            if (auto e = match(chars_, i, U"평일")) return Candidate{Weekdays{0b0011111}, *e};
            if (auto e = match(chars_, i, U"주말")) return Candidate{Weekdays{weekend_days}, *e};
        }
        const bool alone =
            every_week || follows_week_word(i) || follows_weekday_range(i) || lone_weekday_fits(i);
        const BareWeekdays bare{alone, every_week};
        if (auto spaced = spaced_weekdays(i, every_week)) return spaced;
        auto days = read_weekday_list(chars_, i, bare);
        if (!days && !word) days = read_weekday_before_range(chars_, i);
        if (days && (!word || word->next <= days->next)) {
            return Candidate{Weekdays{days->value}, days->next};
        }
        if (word) return Candidate{word->value, word->next};
        return std::nullopt;
    }

    // 「매주 월 수 금」, 「월 수 금 7시」, 「화 목마다」: single syllables apart are a list where a
    // repeat word stands before them, 마다 after them, or a clock right after them.
    std::optional<Candidate> spaced_weekdays(std::size_t i, bool every_week) const {
        if (weekday_bit(chars_[i]) < 0) return std::nullopt;
        const auto days = read_spaced_weekdays(chars_, i);
        if (!days) return std::nullopt;
        if (!every_week && !match(chars_, days->next, U"마다") &&
            !clock_follows(skip_spaces(chars_, days->next), true)) {
            return std::nullopt;
        }
        return Candidate{Weekdays{days->value}, days->next};
    }

    // 「화요일마다」, 「주말마다」: the days of a weekly rule, and 마다 as its 매주.
    std::optional<Candidate> with_every_suffix(Candidate found) const {
        if (!holds_any<Weekdays, Weekend>(found.kind)) return std::nullopt;
        const auto every = match(chars_, found.end, U"마다");
        if (!every || !is_word_end(chars_, *every)) return std::nullopt;
        if (std::holds_alternative<Weekend>(found.kind)) found.kind = Weekdays{weekend_days};
        found.weekly_end = *every;
        return found;
    }

    // The last piece, when only whitespace stands between its end and `i`.
    const Piece* piece_right_before(std::size_t i) const {
        if (scan_.pieces.empty()) return nullptr;
        const Piece& last = scan_.pieces.back();
        // Walk back over whitespace only, so each run is read once per word start.
        std::size_t k = i;
        while (k > last.end && is_white_space(chars_[k - 1])) --k;
        return k == last.end ? &last : nullptr;
    }

    // A bare weekday syllable counts right after a week word: 「다음 주 월」.
    bool follows_week_word(std::size_t i) const {
        const Piece* last = piece_right_before(i);
        return last != nullptr && std::holds_alternative<WeekOffset>(last->kind);
    }

    // 「월요일~수」: the end of a weekday range.
    bool follows_weekday_range(std::size_t i) const { return follows_range_from<Weekdays>(i); }
    bool follows_month_day_range(std::size_t i) const { return follows_range_from<MonthDay>(i); }

    // A range mark right before `i`, itself right after a piece of kind `Start`.
    template <class Start>
    bool follows_range_from(std::size_t i) const {
        const Piece* last = piece_right_before(i);
        if (last == nullptr || !std::holds_alternative<RangeMark>(last->kind)) return false;
        const std::size_t count = scan_.pieces.size();
        if (count < 2) return false;
        const Piece& start = scan_.pieces[count - 2];
        return std::holds_alternative<Start>(start.kind) &&
               skip_spaces(chars_, start.end) == last->start;
    }

    // A clock at `k` in digits or native numbers, or (with `after_period`) after a day period
    // word: 「3시」, 「세 시」, 「새벽 3시」.
    bool clock_follows(std::size_t k, bool after_period) const {
        if (clock_at(chars_, k) || native_clock_at(k)) return true;
        // 「2~4시」: the first hour of a range.
        if (const auto number = read_number(chars_, k);
            number && hour_before_range(number->value, number->next)) {
            return true;
        }
        if (!after_period) return false;
        const auto word = match_word(chars_, k);
        return word && std::holds_alternative<DayPeriod>(word->value) &&
               clock_follows(skip_spaces(chars_, word->next), false);
    }

    // 「금 저녁 7시」, 「3/18 목 교육」: a lone weekday syllable counts before a clock or a day
    // period, and right after a month day, whose weekday it confirms.
    bool lone_weekday_fits(std::size_t i) const {
        if (weekday_bit(chars_[i]) < 0 || !is_boundary(chars_, i + 1)) return false;
        const Piece* last = piece_right_before(i);
        if (last != nullptr && std::holds_alternative<MonthDay>(last->kind)) return true;
        const std::size_t k = skip_spaces(chars_, i + 1);
        if (clock_follows(k, false)) return true;
        const auto word = match_word(chars_, k);
        return word && std::holds_alternative<DayPeriod>(word->value);
    }

    // 「매주 화,목」: bare syllables in a list after 매주 or 격주.
    bool follows_every_week(std::size_t i) const {
        const Piece* last = piece_right_before(i);
        if (last == nullptr) return false;
        if (std::holds_alternative<EveryOtherWeek>(last->kind)) return true;
        const auto* every = std::get_if<Every>(&last->kind);
        return every != nullptr && every->unit == Every::Unit::week;
    }

    // A hyphen is a range mark only between two clock times (「13:00-14:30」, 「2시-3시」),
    // two weekdays (「월요일-수요일」) or two month days (「7월 13일 - 15일」); elsewhere
    // (「1-1 미팅」, 「3-15」) it is a plain mark.
    bool hyphen_is_range(std::size_t i) const {
        const Piece* last = piece_right_before(i);
        if (last == nullptr) return false;
        const std::size_t next = skip_spaces(chars_, i + 1);
        if (std::holds_alternative<Clock>(last->kind)) return clock_follows(next, true);
        if (std::holds_alternative<Weekdays>(last->kind)) {
            return read_weekdays(chars_, next, true).has_value();
        }
        if (std::holds_alternative<MonthDay>(last->kind)) {
            if (month_day_at(chars_, next)) return true;
            // 「3/15-17」: a bare last day.
            const auto day = read_number(chars_, next);
            return day && day->value >= 1 && day->value <= 31 && is_boundary(chars_, day->next);
        }
        return false;
    }

    void absorb_particle(Piece& piece) const {
        const bool dated = takes_range_particle(piece.kind);
        for (const ParticleEntry& entry : particles) {
            if (!starts_particle(at(chars_, piece.end))) break;
            if (entry.after_dates_only && !dated) continue;
            if (auto e = match(chars_, piece.end, entry.literal); e && is_word_end(chars_, *e)) {
                piece.end = *e;
                piece.particle = entry.particle;
                return;
            }
        }
        absorb_set_apart(piece, dated);
    }

    // 「9:30 부터 11:00」: a 부터, 까지 or 에서 set apart by a space still belongs to the date
    // or time before it.
    void absorb_set_apart(Piece& piece, bool dated) const {
        if (!dated || !is_white_space(at(chars_, piece.end))) return;
        const std::size_t k = skip_spaces(chars_, piece.end);
        const char32_t c = at(chars_, k);
        if (c != U'부' && c != U'까' && c != U'에') return;
        for (const ParticleEntry& entry : particles) {
            if (entry.particle == Particle::at) continue;
            if (auto e = match(chars_, k, entry.literal); e && is_word_end(chars_, *e)) {
                piece.end = *e;
                piece.particle = entry.particle;
                return;
            }
        }
    }

    void mark(std::size_t start, std::size_t end, bool value) {
        for (std::size_t k = start; k < end && k < scan_.used.size(); ++k) scan_.used[k] = value;
    }

    // A day period only qualifies a clock that comes right after it; when the line has
    // clocks, a period standing elsewhere (「아침 회의, 저녁 7시」) is just a word of the title.
    void soften_periods_without_clock() {
        auto& pieces = scan_.pieces;
        const bool any_clock = std::ranges::any_of(
            pieces, [](const Piece& p) { return std::holds_alternative<Clock>(p.kind); });
        if (!any_clock) return;
        for (std::size_t k = 0; k < pieces.size(); ++k) {
            Piece& piece = pieces[k];
            if (!std::holds_alternative<DayPeriod>(piece.kind) || piece.soft) continue;
            const bool clock_next =
                k + 1 < pieces.size() && std::holds_alternative<Clock>(pieces[k + 1].kind);
            if (clock_next) continue;
            piece.soft = true;
            mark(piece.start, piece.end, false);
        }
    }

    static constexpr std::size_t npos = std::u32string_view::npos;

    Scan scan_;
    std::u32string_view chars_;
    // What clock_ahead last read: from where, and the clock it found (npos: none).
    mutable std::size_t ahead_from_ = npos;
    mutable std::size_t ahead_clock_ = npos;
};

}  // namespace

// -------------------------------------------------------------------------------------------
// Public operations

Scan scan_pieces(std::string_view text) { return Scanner(text).run(); }

std::optional<std::size_t> match_literal(std::u32string_view chars, std::size_t i,
                                         std::u32string_view literal) {
    std::size_t j = i;
    for (const char32_t c : literal) {
        if (c == U' ') {
            while (j < chars.size() && is_white_space(chars[j])) ++j;
        } else if (j < chars.size() && chars[j] == c) {
            ++j;
        } else {
            return std::nullopt;
        }
    }
    return j;
}

std::optional<std::size_t> match_literal(std::u32string_view chars, std::size_t i,
                                         std::string_view literal) {
    const std::u32string decoded = text::decode(literal);
    return match_literal(chars, i, std::u32string_view(decoded));
}

bool is_boundary(std::u32string_view chars, std::size_t i) {
    if (i >= chars.size()) return true;
    const char32_t c = chars[i];
    return is_white_space(c) || is_ascii_digit(c) || is_boundary_mark(c);
}

bool is_word_end(std::u32string_view chars, std::size_t i) {
    if (is_boundary(chars, i)) return true;
    if (starts_particle(chars[i])) {
        for (const ParticleEntry& entry : particles) {
            if (auto e = match(chars, i, entry.literal); e && is_boundary(chars, *e)) return true;
        }
    }
    return match_word(chars, i).has_value() || read_weekdays(chars, i, true).has_value();
}

std::size_t skip_spaces(std::u32string_view chars, std::size_t i) {
    while (i < chars.size() && is_white_space(chars[i])) ++i;
    return i;
}

std::optional<Match<uint32_t>> read_number(std::u32string_view chars, std::size_t i) {
    if (!is_ascii_digit(at(chars, i))) return std::nullopt;
    uint32_t value = 0;
    std::size_t j = i;
    for (; j < chars.size() && j - i < 4 && is_ascii_digit(chars[j]); ++j) {
        value = value * 10 + (chars[j] - U'0');
    }
    // Five or more digits are no date or time.
    if (is_ascii_digit(at(chars, j))) return std::nullopt;
    return Match<uint32_t>{value, j};
}

std::optional<Match<uint8_t>> read_weekdays(std::u32string_view chars, std::size_t i,
                                            bool after_week_word) {
    // A repeated syllable ends the run, so a run is at most seven long.
    uint8_t days = 0;
    std::size_t j = i;
    for (int bit; (bit = weekday_bit(at(chars, j))) >= 0 && !(days & (1u << bit)); ++j) {
        days = static_cast<uint8_t>(days | (1u << bit));
    }
    const std::size_t count = j - i;
    if (count == 0) return std::nullopt;
    if (count == 1) {
        for (std::u32string_view suffix : {U"요일", U"욜"}) {
            if (auto e = match(chars, j, suffix)) return Match<uint8_t>{days, *e};
        }
        // A lone 일 or 월 is too common a syllable to be a weekday without a week word.
        if (after_week_word && is_boundary(chars, j)) return Match<uint8_t>{days, j};
        return std::nullopt;
    }
    if (is_boundary(chars, j)) return Match<uint8_t>{days, j};
    if (auto e = match(chars, j, U"요일")) return Match<uint8_t>{days, *e};
    return std::nullopt;
}

std::optional<Match<uint8_t>> read_minute_after_hour(std::u32string_view chars, std::size_t i) {
    const std::size_t j = skip_spaces(chars, i);
    if (auto e = match(chars, j, U"반"); e && is_word_end(chars, *e)) {
        return Match<uint8_t>{30, *e};
    }
    const auto number = read_minute_number(chars, j);
    if (!number) return std::nullopt;
    const auto minute_unit = match(chars, number->next, U" 분");
    if (!minute_unit || number->value > 59) return std::nullopt;
    // 「3시 30분간」: the 30분 is a duration of its own.
    if (match(chars, *minute_unit, U"간") || match(chars, *minute_unit, U" 동안")) {
        return std::nullopt;
    }
    return Match<uint8_t>{static_cast<uint8_t>(number->value), *minute_unit};
}

std::optional<Match<PieceKind>> match_word(std::u32string_view chars, std::size_t i) {
    if (i >= chars.size()) return std::nullopt;
    // The iterator form: clang 14 (the fuzz build) cannot iterate the ranges form's subrange.
    struct ByFirstChar {
        bool operator()(uint8_t entry, char32_t c) const { return first_char_of(entry) < c; }
        bool operator()(char32_t c, uint8_t entry) const { return c < first_char_of(entry); }
    };
    const auto [first, last] = std::equal_range(
        entries_by_first_char.begin(), entries_by_first_char.end(), chars[i], ByFirstChar{});
    const WordEntry* best = nullptr;
    std::size_t best_end = 0;
    for (auto it = first; it != last; ++it) {  // in table order, so a tie keeps the earlier entry
        const uint8_t entry = *it;
        const auto e = match(chars, i, word_table[entry].literal);
        if (e && (best == nullptr || *e > best_end)) {
            best = &word_table[entry];
            best_end = *e;
        }
    }
    if (best == nullptr) return std::nullopt;
    // 「다음 주말」 is a weekend, not next week followed by 말.
    if (std::holds_alternative<WeekOffset>(best->kind) && at(chars, best_end) == U'말') {
        return std::nullopt;
    }
    return Match<PieceKind>{best->kind, best_end};
}

bool is_free_question_tail(std::u32string_view chars, std::size_t i) {
    const auto only_marks_from = [&](std::size_t k) {
        for (; k < chars.size(); ++k) {
            if (!is_white_space(chars[k]) && !is_boundary_mark(chars[k])) return false;
        }
        return true;
    };
    if (only_marks_from(i)) return true;
    // Digits do not end the word here. No ending is longer than three characters, so the
    // word is read no further than one past that.
    std::size_t k = i;
    while (k < chars.size() && k - i <= longest_free_question_ending && !is_white_space(chars[k]) &&
           !is_boundary_mark(chars[k])) {
        ++k;
    }
    const std::u32string_view word = chars.substr(i, k - i);
    return std::ranges::find(free_question_endings, word) != free_question_endings.end() &&
           only_marks_from(k);
}

std::string last_word_before(std::u32string_view chars, std::size_t index) {
    std::size_t end = std::min(index, chars.size());
    while (end > 0 && is_white_space(chars[end - 1])) --end;
    std::size_t start = end;
    while (start > 0 && !is_white_space(chars[start - 1])) --start;
    while (end > start) {
        const char32_t c = chars[end - 1];
        if (c != U'!' && c != U'.' && c != U'?' && c != U'~') break;
        --end;
    }
    return text::encode(chars.substr(start, end - start));
}

}  // namespace core::scan
