// What the app asks the calendar store to move: one occurrence, or it and the ones after it,
// with the checks the store makes before it writes.
#pragma once

#include <QDateTime>
#include <QLatin1String>
#include <QString>
#include <QStringView>
#include <optional>
#include <utility>

#include "calendar/CalendarSource.h"
#include "calendar/WriteResult.h"

namespace velmoran {

enum class MoveSpan { thisEvent, futureEvents };

QLatin1String toText(MoveSpan span);
std::optional<MoveSpan> moveSpanFromText(QStringView text);

// The store's one-second tolerance: two instants are the same when they lie strictly less
// than a second apart.
bool sameInstant(const QDateTime& a, const QDateTime& b);

// The window in which one occurrence is looked for: from the earlier of the reference start
// and the occurrence, less a day, to the later of the two plus the reference length (none when
// negative) plus a day.
std::pair<QDateTime, QDateTime> occurrenceSearchInterval(const QDateTime& occurrenceDate,
                                                         const QDateTime& referenceStart,
                                                         const QDateTime& referenceEnd);

struct MoveEventRequest {
    QString itemID;
    QDateTime occurrenceDate;
    bool isRecurring = false;
    QDateTime expectedStart;
    QDateTime expectedEnd;
    QDateTime newStart;
    QDateTime newEnd;
    bool isAllDay = false;
    MoveSpan span = MoveSpan::thisEvent;
    std::optional<QString> via;  // where the move was started

    bool operator==(const MoveEventRequest&) const = default;

    std::pair<QDateTime, QDateTime> searchInterval() const {
        return occurrenceSearchInterval(occurrenceDate, expectedStart, expectedEnd);
    }
    // None when the move keeps the stored event's kind and length; else failed in
    // "VelmoranMove" (1: all-day and timed swapped, 2: another length).
    std::optional<WriteResult> shapeCheck(bool storedIsAllDay, const Calendar& calendar) const;
};

}  // namespace velmoran
