/*
 * Turns the target times of a move into the records drawn for the lifted event. Both functions
 * start from movedCopy(), which puts the target times on a copy of the event, and then lay that
 * copy out alone, so other events do not affect its place. They split the work by isAllDay, so for
 * a given move at most one of them returns records.
 */
#include "views/week/WeekMovePreviews.h"

#include <QFontMetricsF>
#include <algorithm>

#include "foundation/ThemeFonts.h"
#include "foundation/TimeStyle.h"
#include "layout/WeekAllDayLayout.h"
#include "layout/WeekSegment.h"
#include "views/week/WeekViewRules.h"

namespace velmoran {
namespace {

// The event at its target times; none without a target.
std::optional<CalendarEvent> movedCopy(const WeekActiveMove& move) {
    // Both ends are needed; one alone counts as no target.
    if (!move.targetStart || !move.targetEnd) return std::nullopt;
    CalendarEvent moved = move.event;
    moved.start = *move.targetStart;
    moved.end = *move.targetEnd;
    return moved;
}

}  // namespace

std::vector<WeekMovePreviewRecord> weekMovePreviews(const WeekActiveMove& move,
                                                    const WeekRange& week,
                                                    const WeekPreviewPlace& place) {
    std::optional<CalendarEvent> moved = movedCopy(move);
    if (!moved || move.event.isAllDay) return {};
    const QTimeZone& zone = place.calendar.timeZone;
    const QString start = formatCompactClockTime(moved->start, zone, place.uses24Hour);
    const QString end = formatCompactClockTime(moved->end, zone, place.uses24Hour);
    // Measures the whole range on one line, once for all days, since each block shows the same
    // text.
    const double textWidth = QFontMetricsF(ThemeFonts::weekTimeDigits.font())
                                 .horizontalAdvance(start + QStringLiteral("–") + end);
    // With the 2-point offset of x this leaves 3 points free on the right: a column 100 wide gives
    // a block from 2 to 97. A column narrower than 5 gives width 0, not a negative one.
    const double width = std::max(place.geometry.columnWidth - 5, 0.0);
    const double room = width - 2 * weekBlockPad(width);
    std::vector<WeekMovePreviewRecord> records;
    // An event past midnight gives a segment in each day it covers, and days outside the week give
    // none.
    const WeekSegment::Days days = WeekSegment::split({*moved}, week, place.calendar);
    for (int day = 0; day < WeekRange::dayCount; ++day) {
        for (const WeekSegment& segment : days[static_cast<std::size_t>(day)]) {
            WeekMovePreviewRecord record;
            record.x = place.geometry.dayX(day) + 2;
            record.y = segment.blockTop();
            record.width = width;
            record.height = segment.blockBottom() - record.y;
            // The height is the segment's own, but start and end are the whole event's: from 23:00
            // to 01:00, both blocks get 23:00 and 01:00.
            record.lines = weekDragTimeLines(textWidth, room, record.height, start, end);
            record.calendarID = moved->calendarID;
            records.push_back(record);
        }
    }
    return records;
}

std::vector<WeekMovePreviewRecord> weekAllDayMovePreviews(const WeekActiveMove& move,
                                                          const WeekRange& week,
                                                          const WeekPreviewPlace& place) {
    const std::optional<CalendarEvent> moved = movedCopy(move);
    if (!moved || !move.event.isAllDay) return {};
    std::vector<WeekMovePreviewRecord> records;
    for (const WeekAllDayBand& band :
         WeekAllDayLayout::make({*moved}, week, place.calendar).bands) {
        const WeekBandSpan span = weekBandSpan(place.geometry, band.firstIndex, band.lastIndex,
                                               band.continuesBefore, band.continuesAfter);
        WeekMovePreviewRecord record;
        record.x = span.x;
        // Fixed place, from 3 to 21 in the row, whatever bands are already there.
        record.y = 3;
        record.width = span.width;
        record.height = 18;
        record.lines = {moved->title.isEmpty() ? QStringLiteral("제목 없음") : moved->title};
        record.calendarID = moved->calendarID;
        records.push_back(record);
    }
    return records;
}

}  // namespace velmoran
