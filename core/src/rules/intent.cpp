/*
 * Sorts a scanned line into add, search or unknown by a cascade of tests in which the first match
 * wins. Scanner pieces and the sentence's last word are tried first, then the words the scanner
 * left unmarked, and at the end the kinds of the pieces alone. Those leftover words come from
 * cutting the line at whitespace and used marks and passing the runs through two stacked filters.
 * Nothing is stored between calls: the filters keep their place in the caller's `pos`, and the
 * views they return point into the caller's strings.
 */
#include "rules/intent.h"

#include <algorithm>

#include "rules/asking.h"
#include "text/characters.h"
#include "text/utf8.h"

namespace core::rules {

// The classifier reads the scanner's pieces throughout.
using namespace scan;

namespace {

template <class... Ts>
bool any_piece(std::span<const Piece> pieces) {
    return std::ranges::any_of(pieces, [](const Piece& p) { return holds_any<Ts...>(p.kind); });
}

constexpr std::string_view trimmed_marks = "!,.:;?~";

// The emptiness test matters because all_of holds for an empty range, so an empty word would
// otherwise count as jamo.
bool is_jamo_only(std::string_view word) {
    const std::u32string chars = text::decode(word);
    return !chars.empty() && std::ranges::all_of(chars, text::is_compatibility_jamo);
}

// Expects a word already trimmed of marks: 「안녕!」 would not match its greeting byte for byte.
bool is_meaningful(std::string_view word) {
    return !is_one_of(greeting_words, word) && !is_jamo_only(word);
}

bool is_calendar_name(std::span<const CalendarRef> calendars, std::string_view word) {
    return std::ranges::any_of(calendars, [&](const CalendarRef& c) { return c.name == word; });
}

// 「잔금 확인 4월 2일」: a bare 확인 right after a word of the subject, on a dated line, is the
// noun of what is to be done, not a request to show.
bool is_noun_of_task(const Scan& scan, const Piece& piece) {
    const std::u32string_view chars = scan.chars;
    if (chars.substr(piece.start, piece.end - piece.start) != U"확인" ||
        !is_boundary(chars, piece.end)) {
        return false;
    }
    std::size_t k = piece.start;
    while (k > 0 && text::is_white_space(chars[k - 1])) --k;
    // Three cases keep the request reading: 확인 opens the line, is glued to the character before
    // it, or follows text the scanner used, such as a date. In 「잔금 확인 4월 2일」 the piece starts at
    // 3, k stops at 2 and character 1 is unmarked, so the test goes on.
    if (k == 0 || k == piece.start || scan.used[k - 1]) return false;
    return std::ranges::any_of(scan.pieces,
                               [](const Piece& p) { return is_date_or_time_kind(p.kind); });
}

// A show word that asks to be shown something.
bool asks_to_show(const Scan& scan) {
    return std::ranges::any_of(scan.pieces, [&](const Piece& p) {
        return std::holds_alternative<ShowWord>(p.kind) && !is_noun_of_task(scan, p);
    });
}

}  // namespace

IntentKind classify_intent(const Scan& scan, std::span<const CalendarRef> calendars) {
    return classify_intent(scan, calendars, unmarked_words(scan.chars, scan.used));
}

IntentKind classify_intent(const Scan& scan, std::span<const CalendarRef> calendars,
                           std::span<const std::string> words) {
    const std::span<const Piece> pieces(scan.pieces);
    // These kinds outrank an AddWord on the same line, as do the question endings and show words
    // below; moving the add test up would turn such questions into new events.
    if (any_piece<QuestionWord, CountWord, FreeWord>(pieces)) return IntentKind::search;
    const std::string last_word = last_word_before(scan.chars, scan.chars.size());
    if (ends_like_question(last_word) || is_past_question(last_word) ||
        is_question_verb(last_word)) {
        return IntentKind::search;
    }
    if (asks_to_show(scan)) return IntentKind::search;
    if (any_piece<AddWord>(pieces)) return IntentKind::add;
    if (last_word == "있어") return IntentKind::search;
    // 「다음 주 회의 일정」 asks what the week holds; 「내일 3시 회의 일정」 adds.
    if (is_span_schedule_question(scan, words)) return IntentKind::search;

    std::vector<std::string_view> leftover;
    std::size_t pos = 0;
    while (const auto word = next_meaningful_word(words, pos)) leftover.push_back(*word);

    if (any_piece<ScheduleWord>(pieces)) {
        // 「이번 주 일정」 asks; 「회의 일정」 adds, unless every other word names a calendar
        // (「회사 일정」).
        if (leftover.empty()) return IntentKind::search;
        if (calendars.empty()) return IntentKind::add;
        // One word that is no calendar name is enough to add: with a calendar 「회사」, 「회사 회의 일정」
        // leaves 회의 over.
        const bool all_calendars = std::ranges::all_of(
            leftover, [&](std::string_view w) { return is_calendar_name(calendars, w); });
        return all_calendars ? IntentKind::search : IntentKind::add;
    }
    if (!leftover.empty()) return IntentKind::add;
    // Must come before the dated test, since a week or month is also a date kind and would be
    // taken for an event to add.
    if (is_period_query(pieces)) return IntentKind::search;
    const bool dated =
        std::ranges::any_of(pieces, [](const Piece& p) { return is_date_or_time_kind(p.kind); });
    return dated ? IntentKind::add : IntentKind::unknown;
}

bool is_period_query(std::span<const Piece> pieces) {
    // Also turns away an empty list, for which the all_of below would hold, and a RangeMark
    // standing alone.
    if (!any_piece<WeekOffset, Weekend, MonthOffset, Year, Ordinal>(pieces)) return false;
    // 「3월 첫째 주」 names a week; 「3월」 alone is a date.
    const bool ordinal = any_piece<Ordinal>(pieces);
    return std::ranges::all_of(pieces, [&](const Piece& p) {
        return holds_any<WeekOffset, Weekend, MonthOffset, Year, Ordinal, RangeMark>(p.kind) ||
               (ordinal && std::holds_alternative<Month>(p.kind));
    });
}

bool is_date_or_time_kind(const PieceKind& kind) {
    return holds_any<DayOffset, WeekOffset, Weekdays, Weekend, MonthOffset, MonthPart, MonthDay,
                     Month, Year, DayPeriod, Clock, Duration, AllDay, Every, EveryOtherWeek,
                     EveryWeekday, EveryNDays, EveryNWeeks, LastDay, Ordinal>(kind);
}

bool ends_like_question(std::string_view word) {
    return std::ranges::any_of(question_stems, [&](std::string_view stem) {
        // The whole remainder must be an ending: 「있더라」 leaves 더라 and passes, 「있더라고」 leaves 더라고 and
        // fails.
        return word.starts_with(stem) && is_one_of(stem_endings, word.substr(stem.size()));
    });
}

std::vector<std::string> unmarked_words(std::u32string_view chars, const std::vector<bool>& marks) {
    std::vector<std::string> words;
    // A mark cuts inside a word too, so 「3시회의」 with its first two characters marked yields 회의.
    const auto splits = [&](std::size_t k) {
        return text::is_white_space(chars[k]) || (k < marks.size() && marks[k]);
    };
    std::size_t i = 0;
    while (i < chars.size()) {
        if (splits(i)) {
            ++i;
            continue;
        }
        std::size_t j = i;
        while (j < chars.size() && !splits(j)) ++j;
        words.push_back(text::encode(chars.substr(i, j - i)));
        i = j;
    }
    return words;
}

std::string_view trim_marks(std::string_view text) {
    // The marks are ASCII, so cutting bytes never splits a character.
    const std::size_t begin = text.find_first_not_of(trimmed_marks);
    if (begin == std::string_view::npos) return text.substr(text.size());
    // Cannot be npos here, because a character outside the marks was found above.
    const std::size_t end = text.find_last_not_of(trimmed_marks);
    return text.substr(begin, end + 1 - begin);
}

std::optional<std::string_view> next_content_word(std::span<const std::string> words,
                                                  std::size_t& pos) {
    while (pos < words.size()) {
        // `pos` moves on before the word is judged, so dropped words are passed as well and
        // repeated calls reach the end. A word of marks only trims to nothing and is skipped.
        const std::string_view word = trim_marks(words[pos++]);
        if (!word.empty() && !is_one_of(filler_words, word)) return word;
    }
    return std::nullopt;
}

std::optional<std::string_view> next_meaningful_word(std::span<const std::string> words,
                                                     std::size_t& pos) {
    while (const auto word = next_content_word(words, pos)) {
        if (is_meaningful(*word)) return word;
    }
    return std::nullopt;
}

}  // namespace core::rules
