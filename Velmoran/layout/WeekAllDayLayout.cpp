/*
 * Selects the all-day events that touch the week, sorts them, turns each into a band of day
 * indexes and packs the bands into rows. Packing finishes before the row limit is applied, so the
 * row numbers then decide which bands are drawn and which are only counted per day.
 */
#include "layout/WeekAllDayLayout.h"

#include <algorithm>

namespace velmoran {
namespace {

bool inPackingOrder(const CalendarEvent* a, const CalendarEvent* b) {
    if (a->start != b->start) return a->start < b->start;
    if (a->end != b->end) return a->end > b->end;
    // The id settles equal times, so the rows do not depend on the order in which the events
    // arrive.
    return a->id < b->id;
}

// The index in the week of the day that holds `instant`; `fallback` when no day starts there.
int dayIndexOf(const QDateTime& instant, const WeekRange& week, const Calendar& calendar,
               int fallback) {
    const QDateTime dayStart = calendar.startOfDay(instant);
    const auto found = std::find(week.days.begin(), week.days.end(), dayStart);
    return found == week.days.end() ? fallback : static_cast<int>(found - week.days.begin());
}

WeekAllDayBand bandOf(const CalendarEvent& event, const WeekRange& week, const Calendar& calendar) {
    WeekAllDayBand band{event};
    band.continuesBefore = event.start < week.days.front();
    band.continuesAfter = event.end > week.end;
    band.firstIndex = band.continuesBefore ? 0 : dayIndexOf(event.start, week, calendar, 0);
    int last = WeekRange::dayCount - 1;
    if (!band.continuesAfter) {
        // An end at midnight closes the day before.
        const QDateTime lastMoment = std::max(event.end.addSecs(-1), event.start);
        // The `max` above keeps an event without length on its own day; a second taken off a
        // midnight start would move it to the day before.
        last = dayIndexOf(lastMoment, week, calendar, band.firstIndex);
    }
    band.lastIndex = std::max(band.firstIndex, last);
    return band;
}

}  // namespace

WeekAllDayLayout WeekAllDayLayout::make(const std::vector<CalendarEvent>& events,
                                        const WeekRange& week, const Calendar& calendar) {
    // Pointers into `events` keep the sort cheap; each band later holds its own copy of its event.
    std::vector<const CalendarEvent*> shown;
    for (const CalendarEvent& event : events) {
        // Both comparisons are strict: an event that ends just as the week begins, or starts just
        // as it ends, is left out.
        if (event.isAllDay && event.start < week.end && event.end > week.days.front()) {
            shown.push_back(&event);
        }
    }
    std::stable_sort(shown.begin(), shown.end(), inPackingOrder);

    std::vector<WeekAllDayBand> bands;
    bands.reserve(shown.size());
    std::vector<int> rowLastDays;
    for (const CalendarEvent* event : shown) {
        WeekAllDayBand band = bandOf(*event, week, calendar);
        // Bands arrive by start, so a row's last covered day is enough to tell whether it is free.
        // Bands 0–1, 0–0 and 1–1 take rows 0, 1 and 1, because row 1 is free again after day 0.
        const auto free = std::find_if(rowLastDays.begin(), rowLastDays.end(),
                                       [&](int lastDay) { return lastDay < band.firstIndex; });
        band.row = static_cast<int>(free - rowLastDays.begin());
        if (free == rowLastDays.end()) {
            rowLastDays.push_back(band.lastIndex);
        } else {
            *free = band.lastIndex;
        }
        bands.push_back(std::move(band));
    }

    WeekAllDayLayout layout;
    const int opened = static_cast<int>(rowLastDays.size());
    if (opened <= maxRows) {
        layout.bands = std::move(bands);
        layout.rows = opened;
        return layout;
    }
    layout.overflows = true;
    layout.rows = maxRows;
    for (WeekAllDayBand& band : bands) {
        if (band.row < maxRows - 1) {
            layout.bands.push_back(std::move(band));
            continue;
        }
        // A hidden band adds one on each day it covers, so one over days 2 to 4 appears in three
        // counts.
        for (int d = band.firstIndex; d <= band.lastIndex; ++d) {
            ++layout.hiddenCounts[static_cast<std::size_t>(d)];
        }
    }
    return layout;
}

}  // namespace velmoran
