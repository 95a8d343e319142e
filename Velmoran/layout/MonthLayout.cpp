/*
 * Builds month grids and lists the events that fall on their days. A grid is always made by
 * `make`, which `containing` and `offset` reach with another year and month. For listings,
 * `eventSpans` first turns event times into milliseconds; `eventIndicesOnDay` or
 * `eventIndicesByDay` then picks out the indices for each day, and `EventDayOrder` sorts all-day
 * and timed events separately before they are joined. The two listing functions must agree on
 * which events a day holds, so a change to one rule belongs in both. The remaining functions
 * compute sizes, opacity and text from their arguments alone.
 */
#include "layout/MonthLayout.h"

#include <QCollatorSortKey>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <optional>
#include <utility>

#include "calendar/AppClock.h"
#include "calendar/TextLocale.h"

namespace velmoran {
namespace {

// Qt counts Monday 1 … Sunday 7; the app counts Sunday 1 … Saturday 7.
int weekdayNumber(const QDate& day) { return day.dayOfWeek() % 7 + 1; }

}  // namespace

MonthLayout MonthLayout::make(int year, int month, const Calendar& calendar) {
    MonthLayout layout;
    layout.year = year;
    layout.month = month;
    // With `firstWeekday` 2 this gives 2, 3, 4, 5, 6, 7, 1. It is filled before the date check, so
    // even a grid without weeks has its column order.
    for (int i = 0; i < 7; ++i)
        layout.weekdayOrder.push_back((calendar.firstWeekday - 1 + i) % 7 + 1);
    const QDate first(year, month, 1);
    // An impossible month leaves `weeks` empty and `endDate` null; `startDate` has a fallback for
    // that case.
    if (!first.isValid()) return layout;
    // Adding 7 before the remainder keeps the count from going negative. March 2026 begins on a
    // Sunday (1), so a Monday-first calendar (2) gives (1 - 2 + 7) % 7 = 6 leading cells.
    const int leading = (weekdayNumber(first) - calendar.firstWeekday + 7) % 7;
    const QDate gridStart = first.addDays(-leading);
    // Rounds up to whole weeks: 6 leading cells and 31 days give (6 + 31 + 6) / 7 * 7 = 42 cells.
    // A month that already fills its weeks gets no extra row.
    const int cells = (leading + first.daysInMonth() + 6) / 7 * 7;
    for (int i = 0; i < cells; ++i) {
        if (i % 7 == 0) layout.weeks.emplace_back();
        const QDate day = gridStart.addDays(i);
        layout.weeks.back().push_back({calendar.startOfDay(day), day.day(), day.month(),
                                       weekdayNumber(day), day.month() == month});
    }
    // Exclusive end: the last cell's day lies wholly before it.
    layout.endDate = calendar.startOfDay(gridStart.addDays(cells));
    return layout;
}

MonthLayout MonthLayout::containing(const QDateTime& date, const Calendar& calendar) {
    const QDate day = calendar.date(date);
    return make(day.year(), day.month(), calendar);
}

MonthLayout MonthLayout::offset(int months, const Calendar& calendar) const {
    // Moving from the first of the month means the day number never has to be shortened, as a move
    // from the 31st would need.
    const QDate moved = QDate(year, month, 1).addMonths(months);
    return make(moved.year(), moved.month(), calendar);
}

QDateTime MonthLayout::startDate() const {
    if (weeks.empty() || weeks.front().empty()) return AppClock().now();
    return weeks.front().front().date;
}

EventDayOrder::EventDayOrder(const Calendar& /*calendar*/) : collator_(textLocale()) {
    // Digits compare by value, so "Item 2" comes before "Item 10".
    collator_.setNumericMode(true);
    collator_.setCaseSensitivity(Qt::CaseInsensitive);
}

// The cache is keyed by the title as given, so a hit skips both the normalization and the
// collator. An empty title has its own entry, but its key equals that of an event really titled
// "제목 없음", and the two then differ only by id.
QCollatorSortKey EventDayOrder::titleKey(const QString& title) const {
    if (const auto found = keys_.find(title); found != keys_.end()) return found->second;
    // Compatibility folding makes full-width letters and digits compare as their ordinary
    // forms.
    const QString shown = title.isEmpty() ? QStringLiteral("제목 없음") : title;
    return keys_
        .try_emplace(title, collator_.sortKey(shown.normalized(QString::NormalizationForm_KC)))
        .first->second;
}

void EventDayOrder::sort(std::vector<CalendarEvent>& events) const {
    if (events.size() < 2) return;
    std::vector<std::uint32_t> indices(events.size());
    std::iota(indices.begin(), indices.end(), 0U);
    // The order is settled on indices first, because the comparison reads the events through
    // pointers. Only afterwards are they moved out, each exactly once since every index occurs
    // once.
    sort(indices, events);
    std::vector<CalendarEvent> sorted;
    sorted.reserve(events.size());
    for (const std::uint32_t i : indices) sorted.push_back(std::move(events[i]));
    events = std::move(sorted);
}

void EventDayOrder::sort(std::vector<std::uint32_t>& indices,
                         const std::vector<CalendarEvent>& events) const {
    if (indices.size() < 2) return;
    // Everything the comparison needs is gathered once per event, so sorting neither looks up
    // titles nor converts dates again. The pointers refer into `events`, which must not change
    // until the sort is done.
    struct Keyed {
        std::uint32_t index;
        const CalendarEvent* event;
        QCollatorSortKey title;
        std::optional<qint64> start;  // in milliseconds, when valid
    };
    std::vector<Keyed> keyed;
    keyed.reserve(indices.size());
    for (const std::uint32_t i : indices) {
        const CalendarEvent& event = events[i];
        keyed.push_back({i, &event, titleKey(event.title),
                         event.start.isValid()
                             ? std::optional<qint64>(event.start.toMSecsSinceEpoch())
                             : std::nullopt});
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        // Two valid starts compare as numbers; if either is invalid, the date-times themselves are
        // compared. Equal starts fall through to the title and then the id, and events equal in
        // all three keep their incoming order.
        if (a.start && b.start) {
            if (*a.start != *b.start) return *a.start < *b.start;
        } else if (a.event->start != b.event->start) {
            return a.event->start < b.event->start;
        }
        if (const int c = a.title.compare(b.title); c != 0) return c < 0;
        return a.event->id < b.event->id;
    });
    for (std::size_t i = 0; i < keyed.size(); ++i) indices[i] = keyed[i].index;
}

std::vector<CalendarEvent> eventsOnDay(const QDateTime& date,
                                       const std::vector<CalendarEvent>& events,
                                       const Calendar& calendar) {
    // The temporary order starts with an empty key cache on every call. Pass a kept
    // `EventDayOrder` to the other overload when listing several days.
    return eventsOnDay(date, events, calendar, EventDayOrder(calendar));
}

std::vector<CalendarEvent> eventsOnDay(const QDateTime& date,
                                       const std::vector<CalendarEvent>& events,
                                       const Calendar& calendar, const EventDayOrder& order) {
    std::vector<CalendarEvent> listed;
    for (const std::uint32_t i :
         eventIndicesOnDay(date, events, eventSpans(events), calendar, order))
        listed.push_back(events[i]);
    return listed;
}

std::vector<EventSpan> eventSpans(const std::vector<CalendarEvent>& events) {
    std::vector<EventSpan> spans;
    spans.reserve(events.size());
    for (const CalendarEvent& event : events) {
        // One bad end marks the whole span invalid. The entry is still added, so that indices keep
        // matching `events`; its zeros are placeholders and must not be read as times.
        const bool valid = event.start.isValid() && event.end.isValid();
        spans.push_back({valid ? event.start.toMSecsSinceEpoch() : 0,
                         valid ? event.end.toMSecsSinceEpoch() : 0, valid});
    }
    return spans;
}

// `spans` must have an entry for each event, in the same order, as it is indexed without a check.
// A day without valid bounds gives an empty list.
std::vector<std::uint32_t> eventIndicesOnDay(const QDateTime& date,
                                             const std::vector<CalendarEvent>& events,
                                             const std::vector<EventSpan>& spans,
                                             const Calendar& calendar, const EventDayOrder& order) {
    const QDateTime dayStart = calendar.startOfDay(date);
    // The day ends where the next calendar day starts, not 24 hours later, so days of 23 or 25
    // hours keep their right bounds.
    const QDateTime dayEnd = calendar.startOfDay(calendar.date(date).addDays(1));
    if (!dayStart.isValid() || !dayEnd.isValid()) return {};
    const qint64 start = dayStart.toMSecsSinceEpoch();
    const qint64 end = dayEnd.toMSecsSinceEpoch();
    std::vector<std::uint32_t> allDay;
    std::vector<std::uint32_t> timed;
    for (std::uint32_t i = 0; i < events.size(); ++i) {
        const CalendarEvent& event = events[i];
        const EventSpan& span = spans[i];
        if (event.isAllDay) {
            // Both comparisons are strict, so touching a bound is not overlapping: an all-day
            // event from 3 March 00:00 to 5 March 00:00 is listed on the 3rd and 4th, but not on
            // the 5th.
            if (span.valid ? span.start < end && span.end > start
                           : event.start < dayEnd && event.end > dayStart) {
                allDay.push_back(i);
            }
        } else if (span.valid ? span.start >= start && span.start < end
                              : event.start >= dayStart && event.start < dayEnd) {
            timed.push_back(i);
        }
    }
    // Sorted apart and then joined, so all-day events lead even when a timed event starts earlier.
    order.sort(allDay, events);
    order.sort(timed, events);
    allDay.insert(allDay.end(), timed.begin(), timed.end());
    return allDay;
}

namespace {

// Each day's start and end in milliseconds; empty when a day has no valid bounds or the days
// are not in order one after another, which the one-pass listing needs.
std::vector<std::pair<qint64, qint64>> orderedDayBounds(const std::vector<QDateTime>& days,
                                                        const Calendar& calendar) {
    std::vector<std::pair<qint64, qint64>> bounds;
    bounds.reserve(days.size());
    for (const QDateTime& date : days) {
        const QDateTime start = calendar.startOfDay(date);
        const QDateTime end = calendar.startOfDay(calendar.date(date).addDays(1));
        if (!start.isValid() || !end.isValid()) return {};
        // Gaps between days are accepted, but a repeated or earlier day starts before the previous
        // end and empties the result.
        if (!bounds.empty() && start.toMSecsSinceEpoch() < bounds.back().second) return {};
        bounds.emplace_back(start.toMSecsSinceEpoch(), end.toMSecsSinceEpoch());
    }
    return bounds;
}

}  // namespace

std::vector<std::vector<std::uint32_t>> eventIndicesByDay(const std::vector<QDateTime>& days,
                                                          const std::vector<CalendarEvent>& events,
                                                          const std::vector<EventSpan>& spans,
                                                          const Calendar& calendar,
                                                          const EventDayOrder& order) {
    const std::vector<std::pair<qint64, qint64>> bounds = orderedDayBounds(days, calendar);
    std::vector<std::vector<std::uint32_t>> listed(days.size());
    // A size mismatch means the bounds were rejected. Each day is then listed by itself, which
    // gives the same kind of result but goes through all events once per day.
    if (bounds.size() != days.size()) {
        for (std::size_t d = 0; d < days.size(); ++d)
            listed[d] = eventIndicesOnDay(days[d], events, spans, calendar, order);
        return listed;
    }
    std::vector<std::vector<std::uint32_t>> allDay(days.size());
    std::vector<std::vector<std::uint32_t>> timed(days.size());
    // The first day ending after `ms`.
    const auto dayAfter = [&bounds](qint64 ms) {
        // The binary search relies on the ends rising from day to day. An `ms` equal to a day's
        // end belongs to a later day; one past the last end gives `bounds.size()`, which callers
        // must check before indexing.
        return std::size_t(std::upper_bound(bounds.begin(), bounds.end(), ms,
                                            [](qint64 t, const auto& b) { return t < b.second; }) -
                           bounds.begin());
    };
    for (std::uint32_t i = 0; i < events.size(); ++i) {
        const EventSpan& span = spans[i];
        if (!span.valid) {
            // Compared as it stands, as a day's own listing does.
            for (std::size_t d = 0; d < days.size(); ++d) {
                // The event and its span are passed as one-element lists, so the returned index
                // would be 0. Only whether something came back matters, and the event's real index
                // `i` is stored.
                const std::vector<std::uint32_t> one =
                    eventIndicesOnDay(days[d], {events[i]}, {span}, calendar, order);
                if (!one.empty()) (events[i].isAllDay ? allDay : timed)[d].push_back(i);
            }
            continue;
        }
        if (events[i].isAllDay) {
            // Walks from the first day still running at the event's start up to the last one
            // beginning before its end. An event that began before the first day enters at day 0.
            for (std::size_t d = dayAfter(span.start);
                 d < bounds.size() && bounds[d].first < span.end; ++d)
                allDay[d].push_back(i);
        } else if (const std::size_t d = dayAfter(span.start);
                   d < bounds.size() && bounds[d].first <= span.start) {
            timed[d].push_back(i);
        }
    }
    for (std::size_t d = 0; d < days.size(); ++d) {
        order.sort(allDay[d], events);
        order.sort(timed[d], events);
        listed[d] = std::move(allDay[d]);
        listed[d].insert(listed[d].end(), timed[d].begin(), timed[d].end());
    }
    return listed;
}

// The grid style leaves the switch with zero height and spacing, so `miniCalendarHeight` is 0 for
// it.
MiniCalendarRows miniCalendarRows(MonthStyle style, bool compact) {
    switch (style) {
        case MonthStyle::grid:
            break;
        case MonthStyle::dotsList:
            return {compact ? 30.0 : 34.0, 0, 1};
        case MonthStyle::density:
            return {compact ? 34.0 : 40.0, 3, 3};
    }
    return {0, 0, 1};
}

double miniCalendarHeight(MonthStyle style, int rows, bool compact) {
    const MiniCalendarRows row = miniCalendarRows(style, compact);
    // Spacing lies only between rows: six normal density rows take 6 * 40 + 3 * 5 = 255. The `max`
    // keeps zero rows from giving a negative height.
    return rows * row.rowHeight + row.rowSpacing * std::max(rows - 1, 0);
}

bool monthListIsCompact(MonthStyle style, int rows, double height) {
    // Measured with the normal row heights, so the answer does not depend on whether the list is
    // compact already. With six density rows, 255 + 10 + 1 + 108 = 374, so any height below 374 is
    // compact.
    return height - miniCalendarHeight(style, rows, false) - 10 - 1 < 108;
}

double densityOpacity(int level, bool dark, bool increasedContrast) {
    if (level < 1) return 0;
    // Rows: light, light with increased contrast, dark, dark with increased contrast.
    static constexpr std::array<std::array<double, 3>, 4> table{{
        {0.06, 0.12, 0.18},
        {0.12, 0.18, 0.24},
        {0.08, 0.13, 0.18},
        {0.14, 0.19, 0.24},
    }};
    // Dark adds 2 and increased contrast adds 1. Both together with level 5 pick row 3 and, after
    // the cap, the last column: 0.24.
    const auto row = static_cast<std::size_t>((dark ? 2 : 0) + (increasedContrast ? 1 : 0));
    return table[row][static_cast<std::size_t>(std::min(level, 3) - 1)];
}

QString moreCountText(int hidden, int rowSlots) {
    const QString count = QString::number(hidden) + QStringLiteral("개");
    return rowSlots != 0 ? QStringLiteral("+") + count : count;
}

}  // namespace velmoran
