/*
 * Keeps each shown day's events as indices into one shared vector, so that reading a day is a hash
 * lookup. The constructor packs the days' lists end to end in indices_ and notes their ranges; on
 * returns a slice of that, or lists another day on demand and keeps it in others_. adopt takes a
 * reloaded vector with the same ids and times and sorts again only within the ranges that hold a
 * changed title.
 */
#include "views/month/MonthDayIndex.h"

#include <algorithm>
#include <utility>

namespace velmoran {

// Members are initialised in the order the class declares them, so spans_ must read events_ and
// not the parameter, which has been moved from by then.
MonthDayIndex::MonthDayIndex(SharedEvents events, const std::vector<QDateTime>& days,
                             const Calendar& calendar)
    : events_(std::move(events)),
      spans_(eventSpans(*events_)),
      calendar_(calendar),
      order_(std::in_place, calendar) {
    ranges_.reserve(static_cast<qsizetype>(days.size()));
    const std::vector<std::vector<std::uint32_t>> byDay =
        eventIndicesByDay(days, *events_, spans_, calendar_, *order_);
    for (std::size_t d = 0; d < days.size(); ++d) {
        // Days with 2, 0 and 3 events get the ranges {0, 2}, {2, 2} and {2, 5}; an empty day still
        // has an entry, so on doesn't list it again.
        const auto begin = static_cast<std::uint32_t>(indices_.size());
        indices_.insert(indices_.end(), byDay[d].begin(), byDay[d].end());
        ranges_.insert(days[d].toMSecsSinceEpoch(),
                       {begin, static_cast<std::uint32_t>(indices_.size())});
    }
}

// The span borrows from indices_ or others_, so don't keep it across adopt, which may rewrite the
// first and clears the second.
std::span<const std::uint32_t> MonthDayIndex::on(const QDateTime& day) {
    const qint64 key = day.toMSecsSinceEpoch();
    if (const auto range = ranges_.constFind(key); range != ranges_.constEnd()) {
        return std::span<const std::uint32_t>(indices_).subspan(range->first,
                                                                range->second - range->first);
    }
    auto other = others_.find(key);
    if (other == others_.end()) {
        if (!order_) order_.emplace(calendar_);
        other = others_.insert(key, eventIndicesOnDay(day, *events_, spans_, calendar_, *order_));
    }
    return *other;
}

std::optional<std::vector<std::uint32_t>> MonthDayIndex::adopt(SharedEvents events) {
    const std::vector<CalendarEvent>& before = *events_;
    const std::vector<CalendarEvent>& after = *events;
    if (after.size() != before.size() || !order_) return std::nullopt;
    std::vector<EventSpan> spans = eventSpans(after);
    std::vector<std::uint32_t> changed;
    std::vector<bool> retitled(after.size(), false);
    // Nothing is stored until every event has passed, so a refusal leaves the index as it was.
    for (std::uint32_t i = 0; i < after.size(); ++i) {
        const CalendarEvent& was = before[i];
        const CalendarEvent& is = after[i];
        const EventSpan& span = spans[i];
        // Invalid times are placed by comparing them as they stand: such an event is not
        // followed here.
        if (!span.valid || !spans_[i].valid || span.start != spans_[i].start ||
            span.end != spans_[i].end || is.isAllDay != was.isAllDay || is.id != was.id)
            return std::nullopt;
        // If events 3 and 7 differ but only 7 has a new title, both are returned and only the days
        // listing 7 are sorted again.
        if (is == was) continue;
        changed.push_back(i);
        retitled[i] = is.title != was.title;
    }
    // before may dangle from here on, since events_ may have held the last reference to the old
    // vector.
    events_ = std::move(events);
    spans_ = std::move(spans);
    others_.clear();
    reorderDays(retitled);
    return changed;
}

void MonthDayIndex::reorderDays(const std::vector<bool>& changed) {
    // Set at the first affected day, so that one new order serves all the days after it too.
    bool fresh = false;
    for (const auto& [begin, end] : std::as_const(ranges_)) {
        const auto first = indices_.begin() + begin;
        const auto last = indices_.begin() + end;
        if (std::none_of(first, last, [&](std::uint32_t i) { return changed[i]; })) continue;
        // A new order forgets the titles the old one folded.
        if (!std::exchange(fresh, true)) order_.emplace(calendar_);
        // All-day events first, then the timed ones, each part in day order.
        std::vector<std::uint32_t> allDay;
        std::vector<std::uint32_t> timed;
        for (auto at = first; at != last; ++at)
            ((*events_)[*at].isAllDay ? allDay : timed).push_back(*at);
        order_->sort(allDay, *events_);
        order_->sort(timed, *events_);
        // The indices only change places within the range, so ranges_ stays right.
        std::copy(timed.begin(), timed.end(), std::copy(allDay.begin(), allDay.end(), first));
    }
}

const CalendarEvent* MonthDayIndex::find(const QString& eventID, const QDateTime& day) {
    const auto matches = [&](std::uint32_t i) { return (*events_)[i].id == eventID; };
    if (day.isValid()) {
        const std::span<const std::uint32_t> listed = on(day);
        if (const auto found = std::find_if(listed.begin(), listed.end(), matches);
            found != listed.end()) {
            return &(*events_)[*found];
        }
    }
    // The day is only a shortcut: an event not listed on it is still found here.
    const auto found =
        std::find_if(events_->begin(), events_->end(),
                     [&](const CalendarEvent& event) { return event.id == eventID; });
    return found == events_->end() ? nullptr : &*found;
}

}  // namespace velmoran
