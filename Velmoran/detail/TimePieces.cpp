/*
 * Does the arithmetic and the texts behind the time pieces: scroll distance into steps, steps into
 * minutes, and minutes into a new start, a new end or a list of picker rows. stepMinutes only
 * yields a difference; steppedStart and steppedEnd add it and apply the limits, and rows calls
 * them once per offset, so the list and an actual step refuse the same values. The helpers at the
 * end convert between instants and clock times in the calendar's zone. Apart from the scroll
 * remainder, nothing is kept between calls.
 */
#include "detail/TimePieces.h"

#include <cmath>

#include "foundation/TimeStyle.h"
#include "foundation/WallTime.h"

namespace velmoran {
namespace {

// Lengths a stepped end may give, with a little room for rounding of seconds.
constexpr double shortestRowMinutes = 4.999;
// The margin of 0.001 minute is 60 milliseconds, so an end a whole second past 24 hours is
// refused.
constexpr double longestRowMinutes = 1440.001;

QString twoDigits(int value) { return QString::asprintf("%02d", value); }

// From minute 7 the remainder is 2: one step forward adds 3 to reach 10 and two add 8 to reach 15,
// while one step back takes 2 to reach 5 and two take 7 to reach 0.
int minuteSteps(int minute, int steps) {
    if (steps == 0) return 0;
    const int r = ((minute % 5) + 5) % 5;
    if (r == 0) return steps * 5;
    if (steps >= 1) return 5 * (steps - 1) + (5 - r);
    return 5 * (steps + 1) - r;
}

// The latest start a step may give: 23:55.
constexpr int latestStepStart = 1435;

std::optional<TimePieceMath::Row> startRow(TimePiece piece, ClockTime at, int offset,
                                           bool uses24Hour) {
    const std::optional<int> t = TimePieceMath::steppedStart(piece, at, offset);
    if (!t) return std::nullopt;
    return TimePieceMath::Row{formatClockTime(*t / 60, *t % 60, uses24Hour), std::nullopt};
}

std::optional<TimePieceMath::Row> endRow(TimePiece piece, const EventTimes& times,
                                         const Calendar& calendar, int offset, bool uses24Hour) {
    const std::optional<QDateTime> candidate =
        TimePieceMath::steppedEnd(piece, times, calendar, offset);
    if (!candidate) return std::nullopt;
    // Measured between instants, so the length shown is elapsed time even when the offset changes
    // during the event.
    const double length = double(times.start.msecsTo(*candidate)) / 60'000.0;
    const ClockTime shown = hourMinute(*candidate, calendar);
    return TimePieceMath::Row{formatClockTime(shown.hour, shown.minute, uses24Hour),
                              durationText(static_cast<int>(std::lround(length)))};
}

}  // namespace

int TimePieceScroll::steps(bool precise, double deltaY) {
    if (deltaY == 0) return 0;
    if (!precise) {
        accumulated = 0;
        return deltaY < 0 ? 1 : -1;
    }
    const double v = accumulated - deltaY;
    // Truncating toward zero treats both directions alike: 11 points either way give no step,
    // where rounding down would turn −11 into a step back.
    const int whole = static_cast<int>(std::trunc(v / pointsPerStep));
    accumulated = v - pointsPerStep * whole;
    return whole;
}

int TimePieceMath::stepMinutes(TimePiece piece, int hour, int minute, int steps) {
    switch (piece) {
        case TimePiece::period:
            // An even number of flips cancels out. Comparing with 0 also handles negative counts,
            // as −1 % 2 is −1 in C++.
            if (steps % 2 == 0) return 0;
            return hour <= 11 ? 720 : -720;
        case TimePiece::hour:
            return steps * 60;
        case TimePiece::minute:
            return minuteSteps(minute, steps);
    }
    return 0;
}

std::optional<QDateTime> TimePieceMath::steppedEnd(TimePiece piece, const EventTimes& times,
                                                   const Calendar& calendar, int steps) {
    const ClockTime at = hourMinute(times.end, calendar);
    const int delta = stepMinutes(piece, at.hour, at.minute, steps);
    // Widened before multiplying so that a large step count does not overflow int in the
    // conversion to seconds.
    const QDateTime candidate = times.end.addSecs(qint64(delta) * 60);
    if (!candidate.isValid()) return std::nullopt;
    const double length = double(times.start.msecsTo(candidate)) / 60'000.0;
    if (length < shortestRowMinutes || length > longestRowMinutes) return std::nullopt;
    return candidate;
}

std::optional<int> TimePieceMath::steppedStart(TimePiece piece, ClockTime start, int steps) {
    const int t =
        start.hour * 60 + start.minute + stepMinutes(piece, start.hour, start.minute, steps);
    // The start may not carry into another day: 0:30 less an hour is −30 and is refused, as is
    // 23:55 plus one minute step, 1440.
    if (t < 0 || t > latestStepStart) return std::nullopt;
    return t;
}

QString TimePieceMath::label(TimePiece piece, int hour, int minute, bool uses24Hour) {
    switch (piece) {
        case TimePiece::period:
            return meridiemText(hour);
        case TimePiece::hour:
            return uses24Hour ? twoDigits(hour) : QString::number(dialHour(hour));
        case TimePiece::minute:
            return twoDigits(minute);
    }
    return {};
}

std::vector<std::optional<TimePieceMath::Row>> TimePieceMath::rows(
    TimePiece piece, DetailTimePart part, const EventTimes& times, const Calendar& calendar,
    bool uses24Hour, int visibleRows) {
    std::vector<std::optional<Row>> result;
    if (piece == TimePiece::period || times.isAllDay()) return result;
    const int half = visibleRows / 2;
    const ClockTime start = hourMinute(times.start, calendar);
    // Refused offsets are pushed as empty rows, so the entry at index half belongs to the current
    // value. A count of 4 gives five rows, the same as 5.
    for (int offset = -half; offset <= half; ++offset) {
        if (part == DetailTimePart::start) {
            result.push_back(startRow(piece, start, offset, uses24Hour));
        } else {
            result.push_back(endRow(piece, times, calendar, offset, uses24Hour));
        }
    }
    return result;
}

QString durationText(int minutes) {
    // Without this case 45 would read as zero hours and 45 minutes; 0 gives "0분".
    if (minutes > -60 && minutes < 60) return QString::number(minutes) + QStringLiteral("분");
    const int hours = minutes / 60;
    const int rest = minutes % 60;
    if (rest == 0) return QString::number(hours) + QStringLiteral("시간");
    return QString::number(hours) + QStringLiteral("시간 ") + QString::number(rest) +
           QStringLiteral("분");
}

ClockTime hourMinute(const QDateTime& date, const Calendar& calendar) {
    const QTime time = date.toTimeZone(calendar.timeZone).time();
    // An invalid QTime reports −1 for its hour and minute, which must not reach the arithmetic on
    // clock times.
    if (!time.isValid()) return {};
    return {time.hour(), time.minute()};
}

QDateTime dateWithHourMinute(const QDateTime& date, const Calendar& calendar, int hour,
                             int minute) {
    const std::optional<QDateTime> made =
        resolveWallTime(calendar.date(date), QTime(hour, minute), calendar.timeZone);
    // Falling back to the given date means callers need no failure path; when the start is edited,
    // it then stays where it was.
    return made.value_or(date);
}

std::optional<ClockTime> partHourMinute(const EventTimes& times, const Calendar& calendar,
                                        DetailTimePart part) {
    // The only case without a value; applyEntry and insert rule it out before they dereference the
    // result.
    if (times.isAllDay()) return std::nullopt;
    return hourMinute(part == DetailTimePart::start ? times.start : times.end, calendar);
}

}  // namespace velmoran
