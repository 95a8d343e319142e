// The rows of the event card, one list for every layer that speaks of them: the calendar's
// texts say which rows an event has a value for, the card's model which rows are keyboard stops
// and editors, the views their labels and value views. Each layer keeps a table indexed by
// this list, so a new row is a new case and a line in each table.
//
//     rawValue(DetailRow::allDay)                        // "allday", as journal and views name it
//     EventDetailText::hasValue(DetailRow::alert, detail) // the event has alarms
#pragma once

#include <array>
#include <cstddef>
#include <utility>

#include "foundation/PreferenceEnums.h"

namespace velmoran {

// In the card's order. `allDay` is the time row's switch, an editor of its own that shares the
// time row's place and stop.
enum class DetailRow {
    calendar,
    title,
    date,
    time,
    allDay,
    recurrence,
    location,
    url,
    alert,
    attendees,
    note
};

template <>
struct EnumCases<DetailRow> {
    static constexpr std::array<std::pair<DetailRow, const char*>, 11> cases{{
        {DetailRow::calendar, "calendar"},
        {DetailRow::title, "title"},
        {DetailRow::date, "date"},
        {DetailRow::time, "time"},
        {DetailRow::allDay, "allday"},
        {DetailRow::recurrence, "recurrence"},
        {DetailRow::location, "location"},
        {DetailRow::url, "url"},
        {DetailRow::alert, "alert"},
        {DetailRow::attendees, "attendees"},
        {DetailRow::note, "note"},
    }};
};

// Whether a layer's table lists every row once, in the enumeration's order, so that a row's
// entry is found by its position; each table checks this where it is made.
template <typename Entry, std::size_t count>
[[nodiscard]] constexpr bool listsEveryDetailRow(const std::array<Entry, count>& table) {
    constexpr auto& rows = EnumCases<DetailRow>::cases;
    if (count != rows.size()) return false;
    for (std::size_t i = 0; i < count; ++i) {
        if (table[i].row != rows[i].first || static_cast<std::size_t>(rows[i].first) != i) {
            return false;
        }
    }
    return true;
}

// The row's entry in a table that lists every row.
template <typename Entry, std::size_t count>
[[nodiscard]] constexpr const Entry& detailRowEntry(const std::array<Entry, count>& table,
                                                    DetailRow row) {
    return table[static_cast<std::size_t>(row)];
}

}  // namespace velmoran
