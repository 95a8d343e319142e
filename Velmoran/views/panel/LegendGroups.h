// The calendar legend's groups: the schedule's calendars gathered by their source's title in
// the order each title first appears, headed only when there are two titles or more, and
// the card's height over them.
//
//     LegendGroups groups(schedule.calendars());
//     groups.naturalHeight()   // 12 + 28 per calendar + 22 per header
//     groups.cardHeight()      // at most 280; the card scrolls beyond
#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "calendar/CalendarEvent.h"

namespace velmoran {

struct LegendGroups {
    struct Group {
        std::optional<QString> header;
        std::vector<CalendarInfo> calendars;
        bool operator==(const Group&) const = default;
    };

    static constexpr double cardWidth = 232;
    static constexpr double cardMaxHeight = 280;
    static constexpr double rowHeight = 28;
    static constexpr double headerHeight = 22;
    static constexpr double verticalPadding = 6;
    // The header of a group whose source has no title.
    static inline const QString untitledHeader = QStringLiteral("기타");

    LegendGroups() = default;
    explicit LegendGroups(const std::vector<CalendarInfo>& calendars);

    std::vector<Group> groups;

    [[nodiscard]] double naturalHeight() const;
    [[nodiscard]] double cardHeight() const;
    bool operator==(const LegendGroups&) const = default;
};

}  // namespace velmoran
