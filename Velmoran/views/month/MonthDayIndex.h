// The shown events by day: for each shown day, the indices of its events in the shared
// vector, in display order. Made once per change of the events or the shown days; a day
// outside them is listed when first asked for and kept until the next change.
//
//     MonthDayIndex index(app.shownEvents(), days, calendar);
//     for (const std::uint32_t i : index.on(day)) index.event(i);
#pragma once

#include <QDateTime>
#include <QHash>
#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "calendar/CalendarEvent.h"
#include "layout/MonthLayout.h"

namespace velmoran {

class MonthDayIndex {
public:
    MonthDayIndex() = default;
    // `days`: the starts of the shown days.
    MonthDayIndex(SharedEvents events, const std::vector<QDateTime>& days,
                  const Calendar& calendar);

    [[nodiscard]] const SharedEvents& events() const { return events_; }
    [[nodiscard]] const CalendarEvent& event(std::uint32_t index) const {
        return (*events_)[index];
    }
    // The day's events as indices into events(), all-day first, each part in day order.
    [[nodiscard]] std::span<const std::uint32_t> on(const QDateTime& day);
    // Takes `events` in place of an equal vector: the indices hold for it as they are.
    void share(SharedEvents events) { events_ = std::move(events); }
    // Takes `events` in place of a vector whose events have the same ids and times, index for
    // index, as after a reload that changed what they say but not where they stand: only the
    // days of a changed title are ordered again. The indices of the changed events; none,
    // and nothing taken, when an event moved or the number changed.
    [[nodiscard]] std::optional<std::vector<std::uint32_t>> adopt(SharedEvents events);
    // The event with that id; `day`, when given, is searched first.
    [[nodiscard]] const CalendarEvent* find(const QString& eventID,
                                            const QDateTime& day = QDateTime());

private:
    // Orders again the shown days that list any event marked in `changed`.
    void reorderDays(const std::vector<bool>& changed);

    SharedEvents events_ = std::make_shared<const std::vector<CalendarEvent>>();
    std::vector<EventSpan> spans_;
    Calendar calendar_;
    std::optional<EventDayOrder> order_;
    std::vector<std::uint32_t> indices_;  // every shown day's list, one after another
    // Each shown day's range in indices_, by the day's start in milliseconds.
    QHash<qint64, std::pair<std::uint32_t, std::uint32_t>> ranges_;
    QHash<qint64, std::vector<std::uint32_t>> others_;  // days asked for outside them
};

}  // namespace velmoran
