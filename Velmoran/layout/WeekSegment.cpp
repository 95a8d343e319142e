/*
 * Cuts timed events into one piece for each day they touch, gives every piece its top and bottom
 * on the timeline, and finds the pieces outside the visible stretch. Which day a piece belongs to
 * is decided on epoch milliseconds, but its minutes come from the wall clock, so it sits at the
 * hours a clock shows. The offscreen queries share the same two edge tests, so the counts, the
 * nearest segment and the calendar ids agree.
 */
#include "layout/WeekSegment.h"

#include <algorithm>

namespace velmoran {
namespace {

// One day of the week, in milliseconds since 1970.
struct DayBounds {
    qint64 begin;  // the day's start
    qint64 next;   // the next day's start
};

// The piece of an event that lies on the day, when it lies there at all.
std::optional<WeekSegment> pieceOnDay(const CalendarEvent& event, qint64 start, qint64 end,
                                      const DayBounds& day, int dayIndex,
                                      const Calendar& calendar) {
    const bool positive = end > start;
    // An event with length belongs to a day it overlaps, so one from 23:00 to midnight leaves
    // nothing on the next day. One without length, or ending before it starts, belongs only to the
    // day that holds its start.
    const bool belongs =
        positive ? start < day.next && end > day.begin : start >= day.begin && start < day.next;
    if (!belongs) return std::nullopt;
    WeekSegment piece{event, dayIndex};
    piece.clippedTop = start < day.begin;
    piece.clippedBottom = end > day.next;
    piece.startMinute = piece.clippedTop ? 0 : minuteOfDay(event.start, calendar);
    // An event that ends before it starts is drawn as its start alone, whatever the clock
    // reads at its end.
    double rawEnd = piece.startMinute;
    // An end at the next day's start reads 00:00 on the clock, which would place it at minute 0;
    // the full day is used instead. Such a piece is not marked as clipped, because the event does
    // not go on.
    if (piece.clippedBottom || end == day.next) {
        rawEnd = weekMinutesPerDay;
    } else if (positive) {
        rawEnd = minuteOfDay(event.end, calendar);
    }
    // When clocks go back during an event, its end can read earlier than its start: 01:50 to 01:10
    // gives minutes 110 and 70, and the end is raised to 110.
    piece.endMinute = std::max(rawEnd, piece.startMinute);
    return piece;
}

// A block that ends exactly on the edge counts as above, while one that is partly visible counts
// on neither side.
bool isAbove(const WeekSegment& segment, double topEdge) {
    return segment.blockBottom() <= topEdge;
}

bool isBelow(const WeekSegment& segment, double bottomEdge) {
    return segment.blockTop() >= bottomEdge;
}

}  // namespace

QString WeekSegment::id() const { return event.id + u'#' + QString::number(dayIndex); }

double WeekSegment::blockTop() const {
    const double y = weekTimelineY(startMinute);
    // An unclipped edge stays one point off its time line, at the bottom as well, which parts
    // consecutive events; a clipped edge runs up to the line.
    return clippedTop ? y : y + 1;
}

double WeekSegment::blockBottom() const {
    const double y = weekTimelineY(endMinute);
    // The minimum height is taken from the top, so a short event's block can reach past its end
    // time. Column layout compares these edges, so two events can share a cluster without
    // overlapping in time.
    return std::max(clippedBottom ? y : y - 1, blockTop() + weekMinimumBlockHeight);
}

WeekSegment::Days WeekSegment::split(const std::vector<CalendarEvent>& events,
                                     const WeekRange& week, const Calendar& calendar) {
    // Instants as numbers once, so that each day's pass compares integers.
    struct Timed {
        const CalendarEvent* event;
        qint64 start;
        qint64 end;
    };
    std::vector<Timed> timed;
    timed.reserve(events.size());
    for (const CalendarEvent& event : events) {
        if (event.isAllDay) continue;
        timed.push_back({&event, event.start.toMSecsSinceEpoch(), event.end.toMSecsSinceEpoch()});
    }
    Days days;
    for (int i = 0; i < WeekRange::dayCount; ++i) {
        const auto index = static_cast<std::size_t>(i);
        // The day is bounded by the next day's actual start, not by 24 hours, so changes of clock
        // time need no special case.
        const QDateTime& next = i + 1 < WeekRange::dayCount ? week.days[index + 1] : week.end;
        const DayBounds bounds{week.days[index].toMSecsSinceEpoch(), next.toMSecsSinceEpoch()};
        // Pieces keep the order of `events` within a day; sorting is left to the column layout.
        for (const Timed& t : timed) {
            if (auto piece = pieceOnDay(*t.event, t.start, t.end, bounds, i, calendar)) {
                days[index].push_back(std::move(*piece));
            }
        }
    }
    return days;
}

WeekSegment::OffscreenCounts WeekSegment::offscreenCounts(std::span<const WeekSegment> segments,
                                                          double topEdge, double bottomEdge) {
    OffscreenCounts counts;
    for (const WeekSegment& segment : segments) {
        if (isAbove(segment, topEdge)) ++counts.above;
        if (isBelow(segment, bottomEdge)) ++counts.below;
    }
    return counts;
}

std::optional<WeekSegment> WeekSegment::nearestOffscreen(std::span<const WeekSegment> segments,
                                                         bool upward, double topEdge,
                                                         double bottomEdge) {
    const WeekSegment* found = nullptr;
    for (const WeekSegment& segment : segments) {
        if (upward ? !isAbove(segment, topEdge) : !isBelow(segment, bottomEdge)) continue;
        // Nearness goes by the block's top in both directions: above an edge at 500, a top of 300
        // wins over 100. The comparisons are strict, so of equal tops the first in the span is
        // kept.
        const bool nearer = found == nullptr || (upward ? segment.blockTop() > found->blockTop()
                                                        : segment.blockTop() < found->blockTop());
        if (nearer) found = &segment;
    }
    if (found == nullptr) return std::nullopt;
    return *found;
}

WeekSegment::OffscreenCalendarIDs WeekSegment::offscreenCalendarIDs(
    std::span<const WeekSegment> segments, double topEdge, double bottomEdge) {
    OffscreenCalendarIDs ids;
    // With nothing hidden on a side, that side's id keeps its initial value.
    if (auto above = nearestOffscreen(segments, true, topEdge, bottomEdge)) {
        ids.above = above->event.calendarID;
    }
    if (auto below = nearestOffscreen(segments, false, topEdge, bottomEdge)) {
        ids.below = below->event.calendarID;
    }
    return ids;
}

}  // namespace velmoran
