/*
 * Converts pointer positions in the week view into days, minutes and time ranges. A drag or a
 * click first becomes a WeekCreateRange in minutes of one day, and times() later turns that into
 * instants through dateOfMinute(). Minutes run from 0 to the end of the day inclusive, so a range
 * can end at midnight.
 */
#include "writing/WeekCreateRange.h"

#include <algorithm>
#include <cmath>

#include "foundation/TimeStyle.h"
#include "foundation/WallTime.h"
#include "layout/WeekGeometry.h"
#include "quickadd/QuickFormState.h"

namespace velmoran {
namespace {

constexpr int slotMinutes = 15;
constexpr int lastClickStart = minutesPerDay - slotMinutes;
constexpr double edgeZone = 24;
constexpr double edgeSpeed = 360;

double minuteAt(double y) { return (y - weekTopInset) / weekPointsPerHour * 60; }

// The speed of one edge at `distance` points from it.
double edgePart(double distance) {
    // Full speed at or beyond the edge, falling evenly to zero at `edgeZone`: 12 points away gives
    // 12 * 360 / 24 = 180.
    if (distance <= 0) return edgeSpeed;
    if (distance < edgeZone) return (edgeZone - distance) * edgeSpeed / edgeZone;
    return 0;
}

}  // namespace

// Rounds to the nearest quarter hour, where a click rounds down: a pointer at 10:14 gives 10:15
// here and 10:00 in fromClick().
int weekSlotMinute(double y) {
    const int minute =
        static_cast<int>(std::floor((minuteAt(y) + slotMinutes / 2.0) / slotMinutes)) * slotMinutes;
    return std::clamp(minute, 0, minutesPerDay);
}

WeekCreateRange WeekCreateRange::fromDrag(int dayIndex, double startY, double currentY) {
    const int a = weekSlotMinute(startY);
    const int b = weekSlotMinute(currentY);
    // Ordered by size, so dragging upwards works as well as downwards.
    if (a != b) return {dayIndex, std::min(a, b), std::max(a, b)};
    // Only the end of the day takes the slot before it.
    if (a < 1426) return {dayIndex, a, a + slotMinutes};
    return {dayIndex, a - slotMinutes, a};
}

WeekCreateRange WeekCreateRange::fromClick(int dayIndex, int duration, double y) {
    // The clamp leaves room for one slot before midnight, so a click at the very bottom still
    // gives a range that is not empty.
    const int start = std::clamp(
        static_cast<int>(std::floor(minuteAt(y) / slotMinutes)) * slotMinutes, 0, lastClickStart);
    // At least one slot long and cut off at midnight: 60 minutes from 23:30 end at 24:00.
    const int end = std::min(start + std::max(duration, slotMinutes), minutesPerDay);
    return {dayIndex, start, end};
}

std::pair<QDateTime, QDateTime> WeekCreateRange::times(const WeekRange& week,
                                                       const Calendar& calendar) const {
    const QDateTime& day = week.days.at(static_cast<std::size_t>(dayIndex));
    return {dateOfMinute(day, startMinute, calendar), dateOfMinute(day, endMinute, calendar)};
}

// The end of the day is the start of the next calendar day, not 24 hours later, which differs on
// days when the clocks change. The 24-hour step is the fallback when the calendar gives no such
// start.
QDateTime dateOfMinute(const QDateTime& day, int minute, const Calendar& calendar) {
    const QDateTime start = calendar.startOfDay(day);
    if (minute >= minutesPerDay) {
        const QDateTime next = calendar.startOfDay(calendar.date(start).addDays(1));
        return next.isValid() ? next : start.addSecs(86'400);
    }
    return QuickClock::dateAt(minute, start, calendar);
}

QString minuteRangeText(int startMinute, int endMinute) {
    const auto clock = [](int m) {
        return QStringLiteral("%1:%2")
            .arg(m / 60, 2, 10, QLatin1Char('0'))
            .arg(m % 60, 2, 10, QLatin1Char('0'));
    };
    // The end of the day reads 24:00, not 00:00.
    return clock(startMinute) + QChar(0x2013) + clock(endMinute);
}

std::optional<int> weekDayIndex(double x, double columnWidth) {
    return weekDayIndex(x, columnWidth, uses24HourClock());
}

std::optional<int> weekDayIndex(double x, double columnWidth, bool uses24Hour) {
    const double inColumns = x - weekGutterWidth(uses24Hour) - 1;
    // Written as negated comparisons so that NaN is rejected too.
    if (!(inColumns >= 0) || !(columnWidth > 0)) return std::nullopt;
    // Each column is followed by one point of separator, which counts as part of the column before
    // it.
    const double index = std::floor(inColumns / (columnWidth + 1));
    if (index > 6) return std::nullopt;
    return static_cast<int>(index);
}

// Positive near the bottom, negative near the top and zero in between. In a view less than two
// edge zones high, both parts can act and offset each other.
double weekEdgeScrollSpeed(double y, double height) { return edgePart(height - y) - edgePart(y); }

}  // namespace velmoran
