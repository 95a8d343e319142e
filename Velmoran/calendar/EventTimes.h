// When an event takes place: whole days, or a span between two instants. The case alone
// tells an all-day event from a timed one.
#pragma once

#include <QDateTime>

namespace velmoran {

struct EventTimes {
    enum class Kind { allDay, timed };

    // `start` is the start of the first day, `end` the start of the day after the last.
    static EventTimes allDay(QDateTime start, QDateTime end) {
        return {Kind::allDay, std::move(start), std::move(end)};
    }
    static EventTimes timed(QDateTime start, QDateTime end) {
        return {Kind::timed, std::move(start), std::move(end)};
    }

    Kind kind = Kind::timed;
    QDateTime start;
    QDateTime end;

    bool isAllDay() const { return kind == Kind::allDay; }
    bool operator==(const EventTimes&) const = default;
};

}  // namespace velmoran
