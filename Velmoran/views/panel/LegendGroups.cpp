/*
 * Gathers the calendars in one pass and sums the card's height from the result. The list of titles
 * and the list of groups grow together, so an index into one is valid for the other.
 */
#include "views/panel/LegendGroups.h"

#include <algorithm>

namespace velmoran {

LegendGroups::LegendGroups(const std::vector<CalendarInfo>& calendars) {
    // Keyed by the source's title as text: two sources with one title are one group.
    QStringList keys;
    for (const CalendarInfo& calendar : calendars) {
        auto at = static_cast<std::size_t>(keys.indexOf(calendar.sourceTitle));
        // A new title has index -1, so the cast value is replaced here before it is used.
        if (!keys.contains(calendar.sourceTitle)) {
            at = static_cast<std::size_t>(keys.size());
            keys << calendar.sourceTitle;
            groups.push_back({});
        }
        groups[at].calendars.push_back(calendar);
    }
    if (keys.size() < 2) return;
    for (qsizetype i = 0; i < keys.size(); ++i) {
        groups[static_cast<std::size_t>(i)].header = keys[i].isEmpty() ? untitledHeader : keys[i];
    }
}

double LegendGroups::naturalHeight() const {
    double height = 2 * verticalPadding;
    for (const Group& group : groups) {
        // Two headed groups with three calendars in all give 12 + 84 + 44 = 140.
        height += rowHeight * static_cast<double>(group.calendars.size());
        if (group.header) height += headerHeight;
    }
    return height;
}

double LegendGroups::cardHeight() const { return std::min(naturalHeight(), cardMaxHeight); }

}  // namespace velmoran
