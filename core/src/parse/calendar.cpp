/*
 * Finds the calendar a name stands for by narrowing the candidates: first by exact name, then by
 * write access if asked, then by the default calendar and its account. match_calendar only reports
 * how that went. assign_calendar applies it to the first hashtag and turns the kind of result into
 * assumptions, so callers that need other notes call match_calendar themselves.
 */
#include "parse/calendar.h"

#include <algorithm>

namespace core::parse {

MatchOutcome match_calendar(std::string_view name, std::span<const CalendarRef> calendars,
                            const std::optional<std::string>& default_calendar_id,
                            bool include_read_only) {
    using Kind = MatchOutcome::Kind;
    std::vector<const CalendarRef*> candidates;
    for (const CalendarRef& c : calendars) {
        if (c.name == name) candidates.push_back(&c);
    }
    if (candidates.empty()) return {Kind::noSuchCalendar, std::nullopt};
    if (!include_read_only) {
        // Filtering after the name search is what lets readOnly be told from noSuchCalendar.
        std::erase_if(candidates, [](const CalendarRef* c) { return !c->writable; });
        if (candidates.empty()) return {Kind::readOnly, std::nullopt};
    }
    if (candidates.size() == 1) return {Kind::matched, *candidates.front()};
    if (!default_calendar_id) return {Kind::ambiguous, std::nullopt};

    // Same-name calendars in several accounts: the default calendar, or the one calendar
    // that shares its account, is the one the user most likely means.
    const std::string& default_id = *default_calendar_id;
    const auto is_default = [&](const CalendarRef* c) { return c->id == default_id; };
    // Only remaining candidates are searched, so a read-only default calendar cannot win once
    // those are filtered out.
    if (const auto it = std::ranges::find_if(candidates, is_default); it != candidates.end()) {
        return {Kind::matchedByAccount, **it};
    }
    // The default is looked up among all calendars this time: one with another name, or a
    // read-only one, can still point to its account.
    const auto def =
        std::ranges::find_if(calendars, [&](const CalendarRef& c) { return c.id == default_id; });
    if (def == calendars.end()) return {Kind::ambiguous, std::nullopt};
    const CalendarRef* chosen = nullptr;
    for (const CalendarRef* c : candidates) {
        if (c->source != def->source) continue;
        // A second candidate in the default's account leaves the choice open again, so none is
        // picked.
        if (chosen != nullptr) return {Kind::ambiguous, std::nullopt};
        chosen = c;
    }
    if (chosen == nullptr) return {Kind::ambiguous, std::nullopt};
    return {Kind::matchedByAccount, *chosen};
}

void note_duplicate_names(MatchOutcome::Kind kind, std::vector<Assumption>& assumptions) {
    if (kind == MatchOutcome::Kind::matchedByAccount) {
        assumptions.push_back(Assumption::duplicateCalendarByAccount);
    } else if (kind == MatchOutcome::Kind::ambiguous) {
        assumptions.push_back(Assumption::duplicateCalendarUnresolved);
    }
}

CalendarAssignment assign_calendar(std::span<const HashtagSpan> spans, const ParseContext& context,
                                   bool include_read_only, std::vector<Assumption>& assumptions) {
    if (spans.empty()) return {};
    if (spans.size() > 1) assumptions.push_back(Assumption::extraHashtagIgnored);
    MatchOutcome outcome = match_calendar(spans.front().tag, context.calendars,
                                          context.defaultCalendarId, include_read_only);
    note_duplicate_names(outcome.kind, assumptions);
    if (outcome.kind == MatchOutcome::Kind::readOnly) {
        assumptions.push_back(Assumption::readOnlyCalendarTag);
    } else if (outcome.kind == MatchOutcome::Kind::noSuchCalendar) {
        assumptions.push_back(Assumption::unknownCalendarTag);
    }
    // The tag is returned even when no calendar was found.
    return {spans.front().tag, std::move(outcome.calendar)};
}

}  // namespace core::parse
