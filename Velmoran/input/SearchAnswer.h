// The core search's answer to one question, carrying the question it answered.
#pragma once

#include <QDateTime>
#include <variant>
#include <vector>

#include "calendar/CalendarEvent.h"
#include "input/SearchQuery.h"

namespace velmoran {

struct SearchAnswer {
    // One event of an events or count answer.
    struct Hit {
        CalendarEvent event;
        QDateTime displayDay;  // the start of the day it is listed under
        bool operator==(const Hit&) const = default;
    };
    // One free stretch; an `endWall` at 00:00 of a later day runs to the end of its day.
    struct FreeSlot {
        WallTime startWall;
        WallTime endWall;
        QDateTime start;
        QDateTime end;
        bool operator==(const FreeSlot&) const = default;
    };
    struct FreeDay {
        QDateTime day;     // the start of the day
        WallTime dayWall;  // the same day at 00:00
        SearchQuery::MinuteWindow window;
        // `slots` is a Qt keyword macro, hence the longer name.
        std::vector<FreeSlot> freeSlots;
        std::vector<CalendarEvent> shown;        // events that do not block free time
        std::vector<CalendarEvent> overlapping;  // events that overlap the day's window
        int hiddenOverlap = 0;  // events of hidden calendars in the window, counted only
        bool operator==(const FreeDay&) const = default;
    };
    struct Events {
        std::vector<Hit> hits;
        bool operator==(const Events&) const = default;
    };
    struct Count {
        std::vector<Hit> hits;
        bool operator==(const Count&) const = default;
    };
    struct FreeTime {
        std::vector<FreeDay> days;
        bool truncated = false;  // the core stopped at its limit of days
        bool operator==(const FreeTime&) const = default;
    };
    using Body = std::variant<Events, Count, FreeTime>;

    SearchQuery query;
    Body body;

    bool operator==(const SearchAnswer&) const = default;
};

}  // namespace velmoran
