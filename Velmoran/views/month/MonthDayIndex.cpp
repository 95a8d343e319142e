#include "views/month/MonthDayIndex.h"

#include <algorithm>

namespace velmoran {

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
        const auto begin = static_cast<std::uint32_t>(indices_.size());
        indices_.insert(indices_.end(), byDay[d].begin(), byDay[d].end());
        ranges_.insert(days[d].toMSecsSinceEpoch(),
                       {begin, static_cast<std::uint32_t>(indices_.size())});
    }
}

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

const CalendarEvent* MonthDayIndex::find(const QString& eventID, const QDateTime& day) {
    const auto matches = [&](std::uint32_t i) { return (*events_)[i].id == eventID; };
    if (day.isValid()) {
        const std::span<const std::uint32_t> listed = on(day);
        if (const auto found = std::find_if(listed.begin(), listed.end(), matches);
            found != listed.end()) {
            return &(*events_)[*found];
        }
    }
    const auto found =
        std::find_if(events_->begin(), events_->end(),
                     [&](const CalendarEvent& event) { return event.id == eventID; });
    return found == events_->end() ? nullptr : &*found;
}

}  // namespace velmoran
