/*
 * Checks and measures a move of a calendar event before anything is written. The search window
 * gives a range of instants around the occurrence, and the shape check compares the requested
 * times with the expected ones. Kind comes before length, so days are compared only with days and
 * milliseconds only with milliseconds.
 */
#include "calendar/MoveEventRequest.h"

#include <algorithm>

#include "calendar/CalendarEvent.h"

namespace velmoran {
namespace {

constexpr qint64 msPerDay = 86400 * 1000;
// A timed move may change the length by this much and still keep it.
constexpr qint64 lengthToleranceMs = 500;

}  // namespace

QLatin1String toText(MoveSpan span) {
    return span == MoveSpan::thisEvent ? QLatin1String("thisEvent") : QLatin1String("futureEvents");
}

std::optional<MoveSpan> moveSpanFromText(QStringView text) {
    if (text == QLatin1String("thisEvent")) return MoveSpan::thisEvent;
    if (text == QLatin1String("futureEvents")) return MoveSpan::futureEvents;
    return std::nullopt;
}

bool sameInstant(const QDateTime& a, const QDateTime& b) { return qAbs(a.msecsTo(b)) < 1000; }

std::pair<QDateTime, QDateTime> occurrenceSearchInterval(const QDateTime& occurrenceDate,
                                                         const QDateTime& referenceStart,
                                                         const QDateTime& referenceEnd) {
    const QDateTime early = referenceStart < occurrenceDate ? referenceStart : occurrenceDate;
    const QDateTime late = referenceStart >= occurrenceDate ? referenceStart : occurrenceDate;
    // A reference end before its start counts as length 0, so it can't pull the window's end back
    // into the extra day.
    const qint64 length = std::max<qint64>(0, referenceStart.msecsTo(referenceEnd));
    return {early.addMSecs(-msPerDay), late.addMSecs(length + msPerDay)};
}

std::optional<WriteResult> MoveEventRequest::shapeCheck(bool storedIsAllDay,
                                                        const Calendar& calendar) const {
    const QString domain = QStringLiteral("VelmoranMove");
    if (isAllDay != storedIsAllDay) return WriteResult::failed(domain, 1);
    if (isAllDay) {
        // Counted in days, since a clock change makes the same all-day span an hour longer or
        // shorter in milliseconds.
        if (daysBetween(newStart, newEnd, calendar) ==
            daysBetween(expectedStart, expectedEnd, calendar)) {
            return std::nullopt;
        }
        return WriteResult::failed(domain, 2);
    }
    const qint64 newLength = newStart.msecsTo(newEnd);
    const qint64 expectedLength = expectedStart.msecsTo(expectedEnd);
    // The bound is inclusive: a one-hour event may become 3600500 ms long, but 3600501 ms gives
    // code 2.
    if (qAbs(newLength - expectedLength) > lengthToleranceMs) return WriteResult::failed(domain, 2);
    return std::nullopt;
}

}  // namespace velmoran
