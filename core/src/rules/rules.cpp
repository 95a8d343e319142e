#include "rules/rules.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "date/clock.h"
#include "date/search_range.h"
#include "rules/asking.h"
#include "rules/intent.h"
#include "rules/layout.h"
#include "rules/place.h"
#include "rules/readers.h"
#include "rules/title.h"
#include "text/characters.h"
#include "text/utf8.h"

namespace core::rules {

// The rule parser reads the scanner's pieces throughout.
using namespace scan;

namespace {

template <class T>
bool any_piece(std::span<const Piece> pieces) {
    return std::ranges::any_of(pieces,
                               [](const Piece& p) { return std::holds_alternative<T>(p.kind); });
}

bool is_stopword(std::string_view word) {
    return std::ranges::find(search_stopwords, word) != search_stopwords.end();
}

bool is_calendar_name(std::span<const CalendarRef> calendars, std::string_view word) {
    return std::ranges::any_of(calendars, [&](const CalendarRef& c) { return c.name == word; });
}

// 「언제 잡을까」 asks when to book time; 「잡혀 있어」 and 「잡혔나」 ask about what is booked.
bool asks_to_book(std::span<const std::string> words) {
    return std::ranges::any_of(
        words, [](std::string_view w) { return w.starts_with("잡") && !is_question_verb(w); });
}

bool remains(std::span<const std::string> words) {
    return std::ranges::any_of(
        words, [](const std::string& raw) { return is_remaining_word(trim_marks(raw)); });
}

// 「며칠 남았어」, 「몇일 남은 거야」 over a range: how many are left.
bool counts_days_left(const Scan& scan, std::span<const std::string> words) {
    const bool days_asked = std::ranges::any_of(scan.pieces, [&](const Piece& p) {
        const std::u32string_view said(scan.chars.data() + p.start, p.end - p.start);
        return std::holds_alternative<QuestionWord>(p.kind) &&
               (said.starts_with(U"며칠") || said.starts_with(U"몇일"));
    });
    return days_asked && remains(words);
}

SearchKind search_kind(const Scan& scan, std::span<const std::string> words, bool ranged) {
    const std::span<const Piece> pieces(scan.pieces);
    if (any_piece<FreeWord>(pieces)) return SearchKind::freeTime;
    if (any_piece<QuestionWord>(pieces) && asks_to_book(words)) return SearchKind::freeTime;
    if (any_piece<CountWord>(pieces)) return SearchKind::count;
    if (ranged && counts_days_left(scan, words)) return SearchKind::count;
    return SearchKind::events;
}

// The verb made a noun before 게, 거 or 것 (「간 게」, 「세차한 게」): a 하다 verb keeps its
// noun, any other goes. Nothing when the word is not such a verb.
std::optional<std::string_view> before_nominal(std::span<const std::string> words, std::size_t k,
                                               std::string_view word) {
    if (k + 1 >= words.size()) return std::nullopt;
    const std::string_view next = trim_marks(words[k + 1]);
    if (next != "게" && next != "거" && next != "것") return std::nullopt;
    constexpr std::string_view doing = "한";
    if (word.size() > doing.size() && word.ends_with(doing)) {
        return word.substr(0, word.size() - doing.size());
    }
    return std::string_view{};
}

// Words that ask, say when or carry the verb of the question.
bool is_question_part(std::string_view word, bool span_schedule) {
    if (is_stopword(word) || ends_like_question(word) || is_question_only_word(word)) return true;
    if (is_past_verb(word) || is_question_verb(word)) return true;
    return span_schedule &&
           std::ranges::find(schedule_nouns_asked, word) != schedule_nouns_asked.end();
}

struct KeywordLine {
    bool has_schedule_word = false;
    bool span_schedule = false;  // 「다음 주 회의 일정」: the schedule noun is no keyword
};

// Keywords in order of appearance; a word naming a calendar next to a schedule word
// (「회사 일정」) becomes the draft's calendar instead.
void gather_keywords(std::span<const std::string> words, KeywordLine line,
                     std::span<const CalendarRef> calendars, SearchDraft& draft) {
    std::string_view previous;
    for (std::size_t k = 0; k < words.size(); ++k) {
        std::string_view word = trim_marks(words[k]);
        if (word.empty()) continue;
        const std::string_view before = std::exchange(previous, word);
        if ((word == "일" && before == "할") || word == "할일") continue;
        // 「본 적 있나」: the verb of having done it, not what was done.
        if (word == "적" && before == "본") continue;
        if (word == "본" && k + 1 < words.size() && trim_marks(words[k + 1]) == "적") continue;
        if (is_question_part(word, line.span_schedule)) continue;
        if (!draft.calendar && line.has_schedule_word && is_calendar_name(calendars, word)) {
            draft.calendar = std::string(word);
            continue;
        }
        if (const auto noun = before_nominal(words, k, word)) word = *noun;
        if (word.empty() || word.starts_with("있") || word.starts_with("없")) continue;
        if (std::ranges::find(draft.keywords, word) != draft.keywords.end()) continue;
        draft.keywords.emplace_back(word);
    }
}

// 「했지」, 「갔더라」, 「지난번」 or 「마지막으로」: the newest first.
bool asks_about_past(std::span<const Piece> pieces, std::span<const std::string> words) {
    if (any_piece<Lastly>(pieces)) return true;
    return std::ranges::any_of(words, [](const std::string& raw) {
        const std::string_view word = trim_marks(raw);
        return (is_past_verb(word) && !is_remaining_word(word)) || is_last_time_word(word);
    });
}

// 「오늘 남은 일정」, 「이번 주 몇 건 남았어」: of a span that has begun, only what is still to
// come.
void keep_what_remains(std::span<const std::string> words, const date::DateContext& context,
                       SearchDraft& draft) {
    if (!draft.range || draft.range->start > context.now || context.now >= draft.range->end) {
        return;
    }
    if (remains(words)) draft.range->start = context.now;
}

constexpr uint32_t day_minutes = 1440;
constexpr uint32_t noon = 720;
constexpr uint32_t shortest_free_minutes = 30;

// The part of the day a bare day period names.
TimeWindow period_window(date::Period period) {
    switch (period) {
        case date::Period::forenoon:
        case date::Period::dawn:
        case date::Period::morning:
            return {480, 720};
        case date::Period::afternoon:
            return {720, 1080};
        case date::Period::lunch:
            return {720, 780};
        case date::Period::evening:
            return {1080, 1200};
        case date::Period::night:
            return {1200, 1440};
    }
    return {0, 1440};  // not reached: the switch names every period
}

uint16_t minute_of_day(uint64_t minutes) { return static_cast<uint16_t>(minutes); }

// The window and minimum length of a free-time question, from the time words of the line.
void read_free_window(std::span<const Piece> pieces, const date::DateContext& context,
                      SearchDraft& draft) {
    const date::DateSlots slots = date::collect_date_slots(pieces);
    const bool duration_said = slots.duration.has_value();
    const uint32_t shortest = duration_said && *slots.duration > shortest_free_minutes
                                  ? *slots.duration
                                  : shortest_free_minutes;
    draft.free_min_minutes = shortest;

    const auto* start_clock = std::get_if<date::ClockTime>(&slots.start.time);
    if (!start_clock) {
        const auto* period = std::get_if<date::BarePeriod>(&slots.start.time);
        draft.free_window = period ? period_window(period->period) : TimeWindow{0, 1440};
        return;
    }

    const date::ClockHour start_hour = date::clock_hour(*start_clock);
    if (start_hour.guessed) draft.assumptions.push_back(Assumption::meridiemGuessed);
    // Hours are at most 35 (a pm hour written past 12), so every value here fits 16 bits.
    const uint64_t start = uint64_t{start_hour.hour} * 60 + start_clock->minute;

    const auto* end_clock = slots.end ? std::get_if<date::ClockTime>(&slots.end->time) : nullptr;
    uint64_t end = 0;
    if (!end_clock) {
        const uint64_t length = duration_said ? shortest : context.default_free_minutes;
        end = std::min<uint64_t>(start + std::min<uint64_t>(length, day_minutes), day_minutes);
    } else {
        date::ClockTime said_end = *end_clock;
        if (!said_end.period) said_end.period = start_clock->period;  // 오후 3시부터 5시까지
        const date::ClockHour end_hour = date::clock_hour(said_end);
        end = uint64_t{end_hour.hour} * 60 + said_end.minute;
        if (end_hour.next_day) {
            // 밤 12시, 24시, 밤 1시: past midnight, so the window runs to the end of the day.
            end = day_minutes;
        } else if (end <= start) {
            end = std::min<uint64_t>(end, noon) + noon;
        }
        // An end that is still not after the start (오후 11시부터 9시까지) closes the day.
        if (end <= start && start < day_minutes) end = day_minutes;
    }
    draft.free_window = TimeWindow{minute_of_day(start), minute_of_day(end)};
    if (!duration_said && !slots.end) {
        draft.free_min_minutes = static_cast<uint32_t>(end > start ? end - start : 0);
    }
}

// A place written on the line is the add's location.
Result<AddReading> placed_at(Result<AddReading> add, const PlacedLine& placed) {
    if (add && placed.place) add.value().location = placed.place;
    return add;
}

RuleOutcome from_add(Result<AddReading> add) {
    if (!add) return RuleOutcome{std::move(add).error()};
    return RuleOutcome{std::move(add).value()};
}

RuleOutcome from_search(Result<SearchDraft> draft) {
    if (!draft) return RuleOutcome{std::move(draft).error()};
    return RuleOutcome{std::move(draft).value()};
}

}  // namespace

Result<SearchDraft> read_search_fields(const Scan& scan, const date::DateContext& context,
                                       std::span<const CalendarRef> calendars) {
    return read_search_fields(scan, unmarked_words(scan.chars, scan.used), context, calendars);
}

Result<SearchDraft> read_search_fields(const Scan& scan, std::span<const std::string> words,
                                       const date::DateContext& context,
                                       std::span<const CalendarRef> calendars) {
    const std::span<const Piece> pieces(scan.pieces);
    SearchDraft draft;
    auto range = date::search_date_range(pieces, context, draft.assumptions);
    if (!range) return std::move(range).error();
    draft.range = *range;

    draft.kind = search_kind(scan, words, draft.range.has_value());
    const KeywordLine line{any_piece<ScheduleWord>(pieces), is_span_schedule_question(scan, words)};
    // Most lines have no ending glued to a question word: their words are those already read.
    const std::vector<bool> marks = question_marks(scan);
    if (marks == scan.used) {
        gather_keywords(words, line, calendars, draft);
    } else {
        gather_keywords(unmarked_words(scan.chars, marks), line, calendars, draft);
    }
    if (draft.kind == SearchKind::freeTime) {
        draft.keywords.clear();
        read_free_window(pieces, context, draft);
    }
    // Newest first only over what has begun: 「내일 뭐 있었더라」 still lists tomorrow in order.
    const bool range_to_come = draft.range && !(draft.range->start < context.now);
    draft.descending = !range_to_come && asks_about_past(pieces, words);
    keep_what_remains(words, context, draft);
    return draft;
}

RuleOutcome parse_rules(const RuleInput& input) {
    const date::DateContext& context = input.date_context;
    if (context.fixed_date) {
        const PlacedLine placed = take_place(input.text);
        const Scan scan = scan_pieces(placed.rest);
        return from_add(
            placed_at(read_add_pieces(scan.pieces, context, read_title(scan, false)), placed));
    }

    if (const auto layout = layout_lines(input.text, false)) {
        IntentKind intent = classify_intent(scan_pieces(layout->head), input.calendars);
        if (intent == IntentKind::unknown) {
            intent = classify_intent(scan_pieces(layout->joined), input.calendars);
        }
        switch (intent) {
            case IntentKind::add:
                return from_add(read_add_layout(*layout, context));
            case IntentKind::search:
                return from_search(
                    read_search_fields(scan_pieces(input.text), context, input.calendars));
            case IntentKind::unknown:
                break;
        }
        return RuleOutcome{RuleOutcome::Unknown{}};
    }

    const PlacedLine placed = take_place(input.text);
    const Scan scan = scan_pieces(placed.rest);
    const std::vector<std::string> words = unmarked_words(scan.chars, scan.used);
    switch (classify_intent(scan, input.calendars, words)) {
        case IntentKind::add:
            return from_add(
                placed_at(read_add_pieces(scan.pieces, context, plain_title(scan)), placed));
        case IntentKind::search:
            // A search reads the line as typed: a place is no part of a question.
            if (placed.place) {
                return from_search(
                    read_search_fields(scan_pieces(input.text), context, input.calendars));
            }
            return from_search(read_search_fields(scan, words, context, input.calendars));
        case IntentKind::unknown:
            break;
    }
    return RuleOutcome{RuleOutcome::Unknown{}};
}

Result<AddReading> parse_add(const RuleInput& input) {
    if (!input.date_context.fixed_date) {
        if (const auto layout = layout_lines(input.text, true)) {
            return read_add_layout(*layout, input.date_context);
        }
    }
    const PlacedLine placed = take_place(input.text);
    const Scan scan = scan_pieces(placed.rest);
    return placed_at(read_add_pieces(scan.pieces, input.date_context, read_title(scan, false)),
                     placed);
}

Result<SearchDraft> parse_search(const RuleInput& input) {
    return read_search_fields(scan_pieces(input.text), input.date_context, input.calendars);
}

bool is_unsupported_language(std::string_view text) {
    const std::u32string chars = text::decode(text);
    if (std::ranges::any_of(chars, text::is_hangul)) return false;
    for (std::size_t i = 1; i < chars.size(); ++i) {
        if (text::is_ascii_letter(chars[i - 1]) && text::is_ascii_letter(chars[i])) return true;
    }
    return false;
}

}  // namespace core::rules
