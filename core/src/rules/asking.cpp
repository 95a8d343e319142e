#include "rules/asking.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

#include "rules/intent.h"
#include "text/characters.h"
#include "text/utf8.h"

namespace core::rules {

using namespace scan;

namespace {

// Endings after a past stem that ask; the statements add 어 and 어요.
constexpr std::array<std::u32string_view, 6> past_asking_endings{U"지", U"더라", U"나",
                                                                 U"니", U"냐",   U"죠"};
constexpr std::array<std::u32string_view, 2> past_telling_endings{U"어", U"어요"};

// Present endings of a verb that closes a question, and the verbs whole.
constexpr std::array<std::u32string_view, 12> verb_endings{
    U"해",   U"해요", U"하니", U"하나", U"하냐", U"하지",
    U"할까", U"나",   U"니",   U"냐",   U"나요", U"까요",
};
constexpr std::array<std::u32string_view, 8> whole_verbs{U"가",   U"와",   U"봐",   U"가요",
                                                         U"와요", U"할까", U"해요", U"하니"};

// What follows 잇, the slip for 있, in a question: 「잇어」, 「잇나」, 「잇었지」.
constexpr std::array<std::string_view, 12> slip_endings{
    "어", "어요", "나", "나요", "지", "니", "냐", "음", "을까", "었나", "었지", "더라",
};

constexpr char32_t first_syllable = 0xAC00;
constexpr char32_t last_syllable = 0xD7A3;
constexpr char32_t final_count = 28;
constexpr char32_t final_double_s = 20;  // ㅆ, the mark of the past: 했, 갔, 였, 받았

// A syllable closed by ㅆ, but not 있 (being) or 겠 (a guess about what is to come).
bool is_past_syllable(char32_t c) {
    if (c < first_syllable || c > last_syllable || c == U'있' || c == U'겠') return false;
    return (c - first_syllable) % final_count == final_double_s;
}

// The last `count` characters of `word` decoded (all of them when it has fewer). A byte that
// is no continuation byte starts a character wherever the decoding starts, so decoding from
// there gives the same tail as decoding the whole word.
std::u32string last_chars(std::string_view word, std::size_t count) {
    std::size_t k = word.size();
    for (std::size_t found = 0; k > 0 && found < count;) {
        --k;
        if ((static_cast<uint8_t>(word[k]) & 0xC0u) != 0x80u) ++found;
    }
    return text::decode(word.substr(k));
}

// What follows the last past syllable of a word, when one stands before its end. The
// endings are at most two syllables, so only the three before the end are looked at.
std::optional<std::u32string> past_ending(std::string_view word) {
    const std::u32string chars = last_chars(word, 3);
    for (std::size_t back = 2; back <= 3 && back <= chars.size(); ++back) {
        const std::size_t k = chars.size() - back;
        if (is_past_syllable(chars[k])) return chars.substr(k + 1);
    }
    return std::nullopt;
}

bool is_span_kind(const PieceKind& kind) {
    return holds_any<DayOffset, WeekOffset, Weekdays, Weekend, MonthOffset>(kind);
}

// A question word or count word that asks by its words, not the lone question mark.
bool is_asking_word(const std::u32string_view chars, const Piece& piece) {
    if (holds_any<CountWord>(piece.kind)) return true;
    if (!holds_any<QuestionWord>(piece.kind)) return false;
    return piece.end != piece.start + 1 || chars[piece.start] != U'?';
}

// Where the last word of the line starts, trailing marks left out.
std::pair<std::size_t, std::size_t> last_word_span(std::u32string_view chars) {
    std::size_t end = chars.size();
    while (end > 0 &&
           (text::is_white_space(chars[end - 1]) ||
            std::u32string_view(U"!.?~").find(chars[end - 1]) != std::u32string_view::npos)) {
        --end;
    }
    std::size_t start = end;
    while (start > 0 && !text::is_white_space(chars[start - 1])) --start;
    return {start, end};
}

}  // namespace

bool is_past_question(std::string_view word) {
    const auto ending = past_ending(word);
    return ending && is_one_of(past_asking_endings, std::u32string_view(*ending));
}

bool is_past_verb(std::string_view word) {
    const auto ending = past_ending(word);
    return ending && (is_one_of(past_asking_endings, std::u32string_view(*ending)) ||
                      is_one_of(past_telling_endings, std::u32string_view(*ending)));
}

bool is_last_time_word(std::string_view word) {
    return word.starts_with("지난번") || word == "저번에" || word == "저번";
}

bool is_remaining_word(std::string_view word) {
    return word == "남은" || word == "남아" || word.starts_with("남았");
}

bool is_question_only_word(std::string_view word) {
    return std::ranges::find(question_only_words, word) != question_only_words.end() ||
           is_last_time_word(word) || is_remaining_word(word);
}

bool is_question_verb(std::string_view word) {
    if (word.starts_with("잡혀") || word.starts_with("잡혔")) return true;
    constexpr std::string_view slip = "잇";
    return word.starts_with(slip) && is_one_of(slip_endings, word.substr(slip.size()));
}

bool is_span_schedule_question(const Scan& scan, std::span<const std::string> words) {
    bool span = false;
    bool schedule = false;
    for (const Piece& piece : scan.pieces) {
        if (piece.soft) continue;
        if (is_span_kind(piece.kind)) {
            span = true;
        } else if (holds_any<ScheduleWord>(piece.kind)) {
            schedule = true;
        } else {
            return false;
        }
    }
    if (!span) return false;
    std::size_t topics = 0;
    std::size_t pos = 0;
    while (const auto word = next_meaningful_word(words, pos)) {
        if (std::ranges::find(schedule_nouns_asked, *word) != schedule_nouns_asked.end()) {
            schedule = true;
        } else if (!is_question_only_word(*word)) {
            ++topics;
        }
    }
    return schedule && topics <= 1;
}

std::vector<bool> question_marks(const Scan& scan) {
    std::vector<bool> marks = scan.used;
    marks.resize(scan.chars.size(), false);
    const std::u32string_view chars = scan.chars;
    std::size_t asked_from = chars.size();
    for (const Piece& piece : scan.pieces) {
        if (!is_asking_word(chars, piece) && !holds_any<FreeWord>(piece.kind)) continue;
        asked_from = std::min(asked_from, piece.end);
        for (std::size_t k = piece.end; k < chars.size() && !text::is_white_space(chars[k]); ++k) {
            marks[k] = true;
        }
    }
    const auto [start, end] = last_word_span(chars);
    if (start >= asked_from && start < end && is_final_verb(chars.substr(start, end - start))) {
        std::fill(marks.begin() + static_cast<std::ptrdiff_t>(start),
                  marks.begin() + static_cast<std::ptrdiff_t>(end), true);
    }
    return marks;
}

bool is_final_verb(std::string_view word) { return is_final_verb(text::decode(word)); }

bool is_final_verb(std::u32string_view view) {
    if (is_one_of(whole_verbs, view)) return true;
    return std::ranges::any_of(verb_endings, [&](std::u32string_view ending) {
        return view.size() > ending.size() && view.ends_with(ending);
    });
}

}  // namespace core::rules
