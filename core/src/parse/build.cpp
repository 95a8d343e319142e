/*
 * Turns what the rules read into the outcome handed back to the caller. build_add and build_search
 * check the timing or range a reading carries, or fill in a default, then settle the calendar and
 * move the fields into one intent. validate_context has to pass first, since the builders use
 * `now` and the scope's timing without checking them again. Helpers append to one list of
 * assumptions along the way, which is deduplicated at the end, so its order is the order of the
 * decisions. A failed check or date calculation ends the build at once as an error Result;
 * hashtag_only has no such step and returns its outcome directly.
 */
#include "parse/build.h"

#include <algorithm>
#include <bitset>
#include <cstdint>
#include <utility>

#include "date/date.h"
#include "parse/calendar.h"
#include "text/utf8.h"
#include "text/whitespace.h"

namespace core::parse {
namespace {

using rules::AddReading;
using rules::ParseOutcome;
using rules::SearchDraft;
using text::trim;

constexpr std::string_view missing_default_calendar = "defaultCalendarId가 calendars에 없다";
constexpr std::string_view end_not_after_start = "끝이 시작보다 뒤가 아니다";
constexpr std::string_view all_day_end_not_after_start = "종일 일정의 끝이 시작보다 뒤가 아니다";

constexpr int32_t default_search_months = 12;
constexpr int32_t default_search_days = 7;

// Only the errors of the two conversions are used; the converted values are dropped. The date goes
// first, so when both parts are impossible the date's error is the one reported.
Checked check_date_time(const LocalDateTime& at) {
    if (auto date = date::to_civil_date(at.date); !date) return std::move(date).error();
    if (auto time = date::to_civil_time(at.time.hour, at.time.minute); !time) {
        return std::move(time).error();
    }
    return std::monostate{};
}

// Unlike clean_location this sets no length limit. Whitespace alone becomes absent, so a present
// result is never an empty string.
std::optional<std::string> trimmed_or_absent(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    std::string trimmed = trim(*text);
    if (trimmed.empty()) return std::nullopt;
    return trimmed;
}

// The default search period around now: the day's rest for free time, a year when there
// are keywords to look for, else a week; into the past for a descending search.
Result<std::pair<LocalDateTime, LocalDateTime>> default_range(const SearchDraft& draft,
                                                              const LocalDateTime& now) {
    if (draft.kind == SearchKind::freeTime) {
        // The period ends at the midnight that opens the next day: at 15:20 on 10 March it runs to
        // 00:00 on 11 March, so it is never empty, even at 23:59.
        auto tomorrow = date::add_days(now.date, 1);
        if (!tomorrow) return std::move(tomorrow).error();
        return std::pair{now, LocalDateTime{*tomorrow, LocalTime{0, 0}}};
    }
    const int32_t sign = draft.descending ? -1 : 1;
    auto other = draft.keywords.empty() ? date::add_days(now.date, sign * default_search_days)
                                        : date::add_months(now.date, sign * default_search_months);
    if (!other) return std::move(other).error();
    // The clock time is kept and only the date moves. At 09:00 on 10 March, a descending search
    // without keywords starts at 09:00 on 3 March.
    const LocalDateTime shifted{*other, now.time};
    // The earlier moment must come first in both directions, because build_search does not pass a
    // default period through validate_range.
    if (draft.descending) return std::pair{shifted, now};
    return std::pair{now, shifted};
}

// The calendar of a search: the hashtag's, else the calendar word's (read-only calendars
// count); free time looks at every calendar and only notes the hashtags it ignores.
CalendarAssignment search_calendar(const SearchDraft& draft, std::span<const HashtagSpan> spans,
                                   const ParseContext& context,
                                   std::vector<Assumption>& assumptions) {
    if (draft.kind == SearchKind::freeTime) {
        if (spans.empty()) return {};
        assumptions.push_back(Assumption::hashtagIgnoredForFreeTime);
        if (spans.size() > 1) assumptions.push_back(Assumption::extraHashtagIgnored);
        // The tag is still reported, but without a calendar, so the search is not narrowed by it.
        return {spans.front().tag, std::nullopt};
    }
    // A hashtag wins outright: even when it names no calendar, the calendar word is not tried.
    if (!spans.empty()) return assign_calendar(spans, context, true, assumptions);
    if (!draft.calendar) return {};
    MatchOutcome match =
        match_calendar(*draft.calendar, context.calendars, context.defaultCalendarId, true);
    // Only duplicates are noted here. A calendar word that matches nothing leaves the search
    // without a calendar and adds no assumption, where a hashtag would add unknownCalendarTag.
    note_duplicate_names(match.kind, assumptions);
    return {std::nullopt, std::move(match.calendar)};
}

// 「내일 #운동」: the first tag of a line that has no other title is the title, when no
// writable calendar bears its name (the event then goes to the default calendar).
std::string lone_tag_title(std::span<const HashtagSpan> spans, const ParseContext& context) {
    if (spans.empty()) return {};
    const MatchOutcome::Kind kind =
        match_calendar(spans.front().tag, context.calendars, context.defaultCalendarId, false).kind;
    // An ambiguous name still belongs to writable calendars, so it counts as a calendar and not as
    // a title. A read-only match cannot take the event, so there the word is free to be the title.
    if (kind != MatchOutcome::Kind::noSuchCalendar && kind != MatchOutcome::Kind::readOnly) {
        return {};
    }
    return trim(first_chars(trim(spans.front().tag), title_limit));
}

// The title as read, else the lone tag's, else the default title with its assumption.
void set_title(std::string title, std::span<const HashtagSpan> spans, const ParseContext& context,
               AddFields& fields, ParseOutcome& outcome, std::vector<Assumption>& assumptions) {
    // The title must arrive trimmed: the tests below look only for an empty string, and a title of
    // spaces would pass as a real one.
    fields.title = std::move(title);
    if (fields.title.empty()) fields.title = lone_tag_title(spans, context);
    if (fields.title.empty()) {
        assumptions.push_back(Assumption::titleMissing);
        fields.title = default_title;
        outcome.title_defaulted = true;
    }
}

}  // namespace

std::string first_chars(std::string_view text, std::size_t limit) {
    if (text::first_invalid(text) == std::string_view::npos) {
        // Valid UTF-8 decodes and encodes back unchanged, so the bytes are cut where they
        // are: before the lead byte of the character at `limit`.
        std::size_t count = 0;
        for (std::size_t k = 0; k < text.size(); ++k) {
            // Bytes of the form 10xxxxxx continue a character, so only lead bytes are counted. For
            // 「가나다」 with limit 2 the lead bytes are at 0, 3 and 6; at 6 the count is already 2,
            // and the first six bytes are returned.
            if ((static_cast<uint8_t>(text[k]) & 0xC0u) != 0x80u && count++ == limit) {
                return std::string(text.substr(0, k));
            }
        }
        return std::string(text);
    }
    // Ill-formed text cannot be cut by bytes, so it is decoded first, and the limit then counts
    // decoded characters.
    const std::u32string chars = text::decode(text);
    return text::encode(std::u32string_view(chars).substr(0, limit));
}

Checked validate_context(const ParseContext& context) {
    if (auto now = check_date_time(context.now); !now) return now;
    if (context.defaultCalendarId) {
        // Calendars are compared by id, not name. An absent default is fine, but a default id with
        // an empty calendar list fails.
        const bool known = std::ranges::any_of(context.calendars, [&](const CalendarRef& c) {
            return c.id == *context.defaultCalendarId;
        });
        if (!known) return invalid_context(std::string(missing_default_calendar));
    }
    if (const auto* fixed = std::get_if<InputScope::FixedDate>(&context.scope.value)) {
        if (auto date = date::to_civil_date(fixed->date); !date) return std::move(date).error();
    }
    if (const auto* only = std::get_if<InputScope::HashtagOnly>(&context.scope.value)) {
        // hashtag_only copies this timing into the event as it stands, so this is where a bad one
        // is stopped.
        return validate_timing(only->timing);
    }
    return std::monostate{};
}

Checked validate_timing(const EventTiming& timing) {
    if (const auto* timed = std::get_if<EventTiming::Timed>(&timing.value)) {
        return validate_range(timed->start, timed->end);
    }
    // Whatever is not Timed is taken to be AllDay; std::get would throw for any other alternative.
    const auto& day = std::get<EventTiming::AllDay>(timing.value);
    if (auto start = date::to_civil_date(day.start); !start) return std::move(start).error();
    if (auto end = date::to_civil_date(day.end); !end) return std::move(end).error();
    // The end date is exclusive: an event on 10 March alone ends on 11 March, and equal dates are
    // rejected.
    if (!(day.end > day.start)) return invalid_date_time(std::string(all_day_end_not_after_start));
    return std::monostate{};
}

Checked validate_range(const LocalDateTime& start, const LocalDateTime& end) {
    // Both ends are checked before they are compared, so an impossible date is reported as such
    // and not as a wrong order.
    if (auto checked = check_date_time(start); !checked) return checked;
    if (auto checked = check_date_time(end); !checked) return checked;
    // Field by field, year first: the order of the record's fields.
    if (!(end > start)) return invalid_date_time(std::string(end_not_after_start));
    return std::monostate{};
}

std::optional<std::string> clean_location(const std::optional<std::string>& location) {
    if (!location) return std::nullopt;
    // The inner trim keeps leading blanks from using up the limit; the outer one removes a space
    // that the cut may leave at the end.
    std::string cleaned = trim(first_chars(trim(*location), location_limit));
    if (cleaned.empty()) return std::nullopt;
    return cleaned;
}

void dedupe_assumptions(std::vector<Assumption>& assumptions) {
    // One bit for each kind, indexed by its numeric value. Values must stay below 256, since
    // bitset::test throws beyond that.
    std::bitset<256> seen;
    std::erase_if(assumptions, [&](Assumption a) {
        const auto kind = static_cast<std::size_t>(a);
        if (seen.test(kind)) return true;
        seen.set(kind);
        return false;
    });
}

Result<ParseOutcome> build_add(AddReading reading, std::span<const HashtagSpan> spans,
                               const ParseContext& context) {
    ParseOutcome outcome;
    // The rules' own assumptions come first in the list, ahead of those added below.
    std::vector<Assumption> assumptions = std::move(reading.assumptions);
    AddFields fields;
    fields.location = clean_location(reading.location);
    fields.notes = trimmed_or_absent(reading.notes);

    set_title(trim(first_chars(trim(reading.title), title_limit)), spans, context, fields, outcome,
              assumptions);

    if (reading.timing) {
        // The timing is checked before it is moved out, so an invalid one ends the build and is
        // not replaced by the default day.
        if (auto valid = validate_timing(*reading.timing); !valid) return valid.error();
        fields.timing = std::move(*reading.timing);
        fields.timeSpecified = reading.time_specified;
        fields.durationSpecified = reading.duration_specified;
    } else {
        const auto* fixed = std::get_if<InputScope::FixedDate>(&context.scope.value);
        const LocalDate day = fixed ? fixed->date : context.now.date;
        // In scope fixedDate the day was given by the caller, so nothing is noted as missing.
        if (!fixed) assumptions.push_back(Assumption::dateMissing);
        auto next = date::add_days(day, 1);
        if (!next) return std::move(next).error();
        // With today as 31 December this gives 31 December to 1 January, one whole day.
        fields.timing = EventTiming{EventTiming::AllDay{day, *next}};
        outcome.date_defaulted = std::holds_alternative<InputScope::Full>(context.scope.value) ||
                                 std::holds_alternative<InputScope::AddOnly>(context.scope.value);
    }

    // An event needs a calendar it can be written to, so read-only ones are left out.
    CalendarAssignment calendar = assign_calendar(spans, context, false, assumptions);
    fields.calendarTag = std::move(calendar.calendar_tag);
    fields.calendar = std::move(calendar.calendar);
    fields.recurrence = std::move(reading.recurrence);
    dedupe_assumptions(assumptions);

    outcome.intent = Intent{Intent::Add{std::move(fields)}};
    outcome.assumptions = std::move(assumptions);
    return outcome;
}

Result<ParseOutcome> build_search(SearchDraft draft, std::span<const HashtagSpan> spans,
                                  const ParseContext& context) {
    std::vector<Assumption> assumptions = std::move(draft.assumptions);
    SearchFields fields;
    if (draft.range) {
        if (auto valid = validate_range(draft.range->start, draft.range->end); !valid) {
            return valid.error();
        }
        fields.rangeStart = draft.range->start;
        fields.rangeEnd = draft.range->end;
        // Set only for a range that was read, so a default period can be told from a given one.
        fields.rangeSpecified = true;
    } else {
        // default_range looks at the draft's keywords, so this must stay ahead of the move into
        // fields.keywords. With the keywords gone, a one-year search would shrink to a week.
        auto range = default_range(draft, context.now);
        if (!range) return std::move(range).error();
        fields.rangeStart = range->first;
        fields.rangeEnd = range->second;
    }

    CalendarAssignment calendar = search_calendar(draft, spans, context, assumptions);
    dedupe_assumptions(assumptions);

    fields.keywords = std::move(draft.keywords);
    fields.calendarTag = std::move(calendar.calendar_tag);
    fields.calendar = std::move(calendar.calendar);
    fields.searchKind = draft.kind;
    fields.freeWindow = draft.free_window;
    fields.freeMinMinutes = draft.free_min_minutes;
    fields.sort = draft.descending ? SearchSort::descending : SearchSort::ascending;

    ParseOutcome outcome;
    outcome.intent = Intent{Intent::Search{std::move(fields)}};
    outcome.assumptions = std::move(assumptions);
    return outcome;
}

ParseOutcome hashtag_only(std::string_view prepared, std::span<const HashtagSpan> spans,
                          const EventTiming& timing, const ParseContext& context) {
    ParseOutcome outcome;
    AddFields fields;
    // A line holding only 「#운동」 is empty once its tags are dropped, and set_title then falls back
    // on the tag. Assumptions go straight into the outcome's own list.
    set_title(rewrite_hashtags(prepared, spans, HashtagMode::dropAll, context), spans, context,
              fields, outcome, outcome.assumptions);
    fields.timing = timing;
    // The scope supplies the whole timing, so both flags are set, for an all-day timing too.
    fields.timeSpecified = true;
    fields.durationSpecified = true;
    CalendarAssignment calendar = assign_calendar(spans, context, false, outcome.assumptions);
    fields.calendarTag = std::move(calendar.calendar_tag);
    fields.calendar = std::move(calendar.calendar);
    dedupe_assumptions(outcome.assumptions);
    outcome.intent = Intent{Intent::Add{std::move(fields)}};
    return outcome;
}

}  // namespace core::parse
