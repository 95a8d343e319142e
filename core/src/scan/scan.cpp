#include "scan/scan.h"

#include <algorithm>
#include <array>
#include <functional>

#include "text/characters.h"
#include "text/utf8.h"

namespace core::scan {
namespace {

// ---------------------------------------------------------------------------------------
// Character classes

using text::is_ascii_digit;
using text::is_white_space;

constexpr std::u32string_view boundary_marks = U"!\"'(),-./:;?~\u00B7\u2013\u2014";

bool is_boundary_mark(char32_t c) { return boundary_marks.find(c) != std::u32string_view::npos; }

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

constexpr std::array<WordEntry, 115> word_table{{
    {U"오늘", DayOffset{0}},
    {U"내일", DayOffset{1}},
    {U"낼모레", DayOffset{2}},
    {U"낼", DayOffset{1}},
    {U"모레", DayOffset{2}},
    {U"글피", DayOffset{3}},

    {U"다다음 주", WeekOffset{2}},
    {U"다음 주", WeekOffset{1}},
    {U"다음 쭈", WeekOffset{1}},
    {U"담주", WeekOffset{1}},
    {U"이번 주", WeekOffset{0}},
    {U"지난 주", WeekOffset{-1}},
    {U"저번 주", WeekOffset{-1}},

    {U"이번 주말", Weekend{}},
    {U"주말", Weekend{}},

    {U"다다음 달", MonthOffset{2}},
    {U"다음 달", MonthOffset{1}},
    {U"담달", MonthOffset{1}},
    {U"이번 달", MonthOffset{0}},
    {U"지난 달", MonthOffset{-1}},
    {U"저번 달", MonthOffset{-1}},

    {U"다음 달 초", MonthPart{MonthPart::Part::start, 1}},
    {U"담달 초", MonthPart{MonthPart::Part::start, 1}},
    {U"이번 달 초", MonthPart{MonthPart::Part::start, 0}},
    {U"다음 달 말", MonthPart{MonthPart::Part::end, 1}},
    {U"담달 말", MonthPart{MonthPart::Part::end, 1}},
    {U"이번 달 말", MonthPart{MonthPart::Part::end, 0}},
    {U"월초", MonthPart{MonthPart::Part::start, 0}},
    {U"월말", MonthPart{MonthPart::Part::end, 0}},

    {U"오전", DayPeriod{DayPeriod::Period::forenoon}},
    {U"오후", DayPeriod{DayPeriod::Period::afternoon}},
    {U"새벽", DayPeriod{DayPeriod::Period::dawn}},
    {U"아침", DayPeriod{DayPeriod::Period::morning}},
    {U"점심", DayPeriod{DayPeriod::Period::lunch}},
    {U"저녁", DayPeriod{DayPeriod::Period::evening}},
    {U"밤", DayPeriod{DayPeriod::Period::night}},

    {U"정오", Clock{12, 0, Clock::Meridiem::not_said, true}},
    {U"자정", Clock{24, 0, Clock::Meridiem::not_said, true}},

    {U"하루 종일", AllDay{}},
    {U"종일", AllDay{}},

    {U"다음 날", NextDay{}},
    {U"다음날", NextDay{}},

    {U"매일", Every{Every::Unit::day}},
    {U"매주", Every{Every::Unit::week}},
    {U"매달", Every{Every::Unit::month}},
    {U"매월", Every{Every::Unit::month}},
    {U"매년", Every{Every::Unit::year}},

    {U"격주", EveryOtherWeek{}},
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

    {U"몇 개", CountWord{}},
    {U"몇 번", CountWord{}},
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

    {U"일정", ScheduleWord{}},
    {U"스케줄", ScheduleWord{}},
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
};

// Longer forms first, so 에는 is not read as 에.
constexpr std::array<ParticleEntry, 6> particles{{
    {U"에는", Particle::at},
    {U"부터", Particle::from},
    {U"까지", Particle::until},
    {U"에", Particle::at},
    {U"엔", Particle::at},
    {U"쯤", Particle::at},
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

constexpr std::array<std::u32string_view, 12> free_question_endings{
    U"요", U"나", U"니", U"냐", U"까", U"아", U"어", U"아요", U"어요", U"을까", U"나요", U"을까요",
};
constexpr std::size_t longest_free_question_ending = 3;

// The request that turns "N분 전" / "하루 전" into an alarm phrase.
std::optional<std::size_t> match_alarm_request(std::u32string_view chars, std::size_t i) {
    for (std::u32string_view request : {U" 알림", U" 알려 줘", U" 알려 주세요"}) {
        if (auto e = match(chars, i, request)) return e;
    }
    return std::nullopt;
}

// ---------------------------------------------------------------------------------------
// Kinds

template <class... Ts>
bool holds_any(const PieceKind& kind) {
    return (std::holds_alternative<Ts>(kind) || ...);
}

// Date and recurrence words must end a word; request and question words may be followed
// by an ending (「일정을」).
bool needs_word_end(const PieceKind& kind) {
    return holds_any<DayOffset, WeekOffset, Weekdays, Weekend, MonthOffset, MonthPart, DayPeriod,
                     AllDay, Every, EveryOtherWeek, EveryWeekday, LastDay, Ordinal>(kind);
}

// ---------------------------------------------------------------------------------------
// The scanner

struct Candidate {
    PieceKind kind;
    std::size_t end = 0;
    bool soft = false;
};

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
            Piece piece{i, found->end, std::move(found->kind), Particle::none, found->soft};
            if (!piece.soft) {
                if (!holds_any<RangeMark, QuestionWord>(piece.kind)) absorb_particle(piece);
                mark(piece.start, piece.end, true);
            }
            i = std::max(i + 1, piece.end);
            scan_.pieces.push_back(std::move(piece));
        }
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
        if (c == U'~' || c == U'\u2013' || c == U'\u2014') return Candidate{RangeMark{}, i + 1};
        if (c == U'(') return weekdays_in_parentheses(i);
        if (is_ascii_digit(c)) return number_grammar(i);
        // Every word of the grammar begins with a syllable or a compatibility jamo, so the
        // conjoining jamo of decomposed text that also pass here start nothing.
        if (text::is_hangul(c)) return word_grammar(i);
        return std::nullopt;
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

        // 「10분 전 알림」, 「1시간 전에 알려 줘」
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

        // 「3.15」, 「3/15」; 「3.15.」 and 「1.2.3」 look like version numbers, not dates.
        const char32_t sep = at(chars_, p);
        if (sep == U'.' || sep == U'/') {
            if (auto day = read_number(chars_, p + 1)) {
                const char32_t after = at(chars_, day->next);
                const bool dotted_on = sep == U'.' && (is_ascii_digit(after) || after == U'.');
                if (n >= 1 && n <= 12 && day->value >= 1 && day->value <= 31 && !dotted_on) {
                    return Candidate{
                        MonthDay{static_cast<uint8_t>(n), static_cast<uint8_t>(day->value)},
                        day->next};
                }
            }
        }

        // 「9:30」; a two-digit or 24-hour form pins the hour on the dial.
        if (sep == U':' && is_ascii_digit(at(chars_, p + 1)) && is_ascii_digit(at(chars_, p + 2)) &&
            !is_ascii_digit(at(chars_, p + 3))) {
            const uint32_t minute = (chars_[p + 1] - U'0') * 10 + (chars_[p + 2] - U'0');
            if (n <= 24 && minute <= 59) {
                const bool exact = n < 1 || n > 12 || p - i == 2;
                return Candidate{Clock{static_cast<uint8_t>(n), static_cast<uint8_t>(minute),
                                       Clock::Meridiem::not_said, exact},
                                 p + 3};
            }
        }

        if (n >= 1 && n <= 12) {
            for (std::u32string_view pm : {U" pm", U" PM"}) {
                if (auto e = match(chars_, p, pm)) {
                    return Candidate{Clock{static_cast<uint8_t>(n), 0, Clock::Meridiem::pm, false},
                                     *e};
                }
            }
            for (std::u32string_view am : {U" am", U" AM"}) {
                if (auto e = match(chars_, p, am)) {
                    return Candidate{Clock{static_cast<uint8_t>(n), 0, Clock::Meridiem::am, false},
                                     *e};
                }
            }
        }

        if (n > 0) {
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

        if (auto e = match(chars_, p, U"월")) {
            if (auto day = read_number(chars_, skip_spaces(chars_, *e))) {
                if (auto il = match(chars_, day->next, U"일")) {
                    const uint8_t month =
                        n >= 1 && n <= 12 ? static_cast<uint8_t>(n) : MonthDay::month_out_of_range;
                    const uint8_t d = day->value >= 1 && day->value <= 31
                                          ? static_cast<uint8_t>(day->value)
                                          : MonthDay::day_out_of_range;
                    return Candidate{MonthDay{month, d}, *il};
                }
            }
            if (n >= 1 && n <= 12) return Candidate{Month{static_cast<uint8_t>(n)}, *e};
            return std::nullopt;
        }

        if (auto e = match(chars_, p, U"일")) {
            for (std::u32string_view later : {U" 뒤", U" 후"}) {
                if (auto f = match(chars_, *e, later)) {
                    return Candidate{DayOffset{static_cast<int32_t>(n)}, *f};
                }
            }
            if (auto f = match(chars_, *e, U"마다")) return Candidate{EveryNDays{n}, *f};
            if (n >= 1 && n <= 31) return Candidate{MonthDay{0, static_cast<uint8_t>(n)}, *e};
            return std::nullopt;
        }

        if (auto e = match(chars_, p, U"번")) {
            if (auto f = match(chars_, *e, U" 반복")) return Candidate{RepeatCount{n}, *f};
        }
        return std::nullopt;
    }

    // After "시간" (position `i`): 「2시간」, 「2시간 반」, 「2시간 반 동안」. The 반 belongs to
    // the duration only when it stands alone (not 「2시간 반대」).
    Candidate hours_duration(uint32_t hours, std::size_t i) const {
        uint32_t minutes = hours * 60;
        if (auto half = match(chars_, i, U" 반")) {
            if (is_boundary(chars_, *half) || match(chars_, *half, U" 동안")) {
                minutes += 30;
                i = *half;
            }
        }
        if (auto e = match(chars_, i, U" 동안")) i = *e;
        return Candidate{Duration{minutes}, i};
    }

    std::optional<Candidate> word_grammar(std::size_t i) const {
        // 「두 시간」, 「세 시 삼십 분」, 「열두 시」
        for (const NativeNumber& native : native_numbers) {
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

        // 「하루 전에 알려 줘」
        if (auto e = match(chars_, i, U"하루 전")) {
            std::size_t k = *e;
            if (auto f = match(chars_, k, U"에")) k = *f;
            if (auto request = match_alarm_request(chars_, k)) return Candidate{Alarm{}, *request};
        }

        std::optional<Candidate> found;
        const auto word = match_word(chars_, i);
        if (auto days = read_weekdays(chars_, i, follows_week_word(i))) {
            if (word && word->next > days->next) {
                found = Candidate{word->value, word->next};
            } else {
                found = Candidate{Weekdays{days->value}, days->next};
            }
        } else if (word) {
            found = Candidate{word->value, word->next};
        } else {
            return std::nullopt;
        }

        // 「시간 돼?」 asks for free time; 「시간 돼 회의」 does not.
        if (std::holds_alternative<FreeWord>(found->kind) && match(chars_, i, U"시간") &&
            !is_free_question_tail(chars_, found->end)) {
            return std::nullopt;
        }

        if (needs_word_end(found->kind) && !is_word_end(chars_, found->end)) {
            // 「저녁약속」: 저녁 still hints at the evening but does not claim the word.
            if (!std::holds_alternative<DayPeriod>(found->kind)) return std::nullopt;
            found->soft = true;
        }
        return found;
    }

    // A bare weekday syllable counts right after a week word: 「다음 주 월」.
    bool follows_week_word(std::size_t i) const {
        if (scan_.pieces.empty()) return false;
        const Piece& last = scan_.pieces.back();
        if (!std::holds_alternative<WeekOffset>(last.kind)) return false;
        // Walk back over whitespace only, so each run is read once per word start.
        std::size_t k = i;
        while (k > last.end && is_white_space(chars_[k - 1])) --k;
        return k == last.end;
    }

    void absorb_particle(Piece& piece) const {
        for (const ParticleEntry& entry : particles) {
            if (auto e = match(chars_, piece.end, entry.literal); e && is_word_end(chars_, *e)) {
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

    Scan scan_;
    std::u32string_view chars_;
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
    for (const ParticleEntry& entry : particles) {
        if (auto e = match(chars, i, entry.literal); e && is_boundary(chars, *e)) return true;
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

    uint32_t value = 0;
    std::size_t k = j;
    if (auto number = read_number(chars, j)) {
        value = number->value;
        k = number->next;
    } else {
        // Sino-Korean: 오, 십오, 삼십, 삼십오.
        const uint8_t lead = sino_digit(at(chars, k));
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
    }

    const auto minute_unit = match(chars, k, U" 분");
    if (!minute_unit || value > 59) return std::nullopt;
    // 「3시 30분간」: the 30분 is a duration of its own.
    if (match(chars, *minute_unit, U"간") || match(chars, *minute_unit, U" 동안")) {
        return std::nullopt;
    }
    return Match<uint8_t>{static_cast<uint8_t>(value), *minute_unit};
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
