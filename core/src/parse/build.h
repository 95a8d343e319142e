// Builders and validators of results: an add reading or a search draft becomes the
// interface's AddFields or SearchFields, with what the line left open filled in (a title,
// an all-day date, a search period, the hashtag's calendar). The checks that guard the
// core against impossible input live here too; their Korean messages are part of the
// interface, logged by the app.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "parse/hashtag.h"
#include "records.h"
#include "result.h"
#include "rules/reading.h"

namespace core::parse {

// A check that passed.
using Checked = Result<std::monostate>;

inline constexpr std::string_view default_title = "새 일정";

// Title, location and model-text limits, in characters.
inline constexpr std::size_t title_limit = 500;
inline constexpr std::size_t location_limit = 200;

// The first `limit` characters (Unicode scalar values) of the text, as valid UTF-8.
std::string first_chars(std::string_view text, std::size_t limit);

// `now` must be a real date and time, the default calendar one of the calendars, and the
// scope's date or timing valid.
Checked validate_context(const ParseContext& context);
// Both ends valid and the end later than the start (all day: a later date).
Checked validate_timing(const EventTiming& timing);
Checked validate_range(const LocalDateTime& start, const LocalDateTime& end);

// Trimmed and cut to 200 characters; blank is absent.
std::optional<std::string> clean_location(const std::optional<std::string>& location);
// Keeps the first occurrence of each kind, in order.
void dedupe_assumptions(std::vector<Assumption>& assumptions);

// An add: timing checked or defaulted to today (the fixed date in scope fixedDate) all day,
// title defaulted, hashtag resolved among the writable calendars.
Result<rules::ParseOutcome> build_add(rules::AddReading reading, std::span<const HashtagSpan> spans,
                                      const ParseContext& context);
// A search: range checked or defaulted around now, calendar from the hashtag or the
// calendar word (read-only calendars count); free-time searches ignore both.
Result<rules::ParseOutcome> build_search(rules::SearchDraft draft,
                                         std::span<const HashtagSpan> spans,
                                         const ParseContext& context);
// Scope hashtagOnly: the scope's timing, the rewritten text as the title.
rules::ParseOutcome hashtag_only(std::string_view prepared, std::span<const HashtagSpan> spans,
                                 const EventTiming& timing, const ParseContext& context);

}  // namespace core::parse
