// The outcome of a write to the calendar store and the two requests that create or move an
// event, with the checks the store makes for a move.
#pragma once

#include <QDateTime>
#include <QLatin1String>
#include <QString>
#include <QStringView>
#include <QtGlobal>
#include <optional>
#include <utility>

#include "calendar/CalendarSource.h"
#include "calendar/InputRecurrence.h"

namespace velmoran {

class WriteResult {
public:
    enum class Kind {
        saved,
        notFound,
        changedElsewhere,
        readOnly,
        noWritableCalendar,
        unauthorized,
        failed,  // any other failure, with its error domain and code
    };

    // A case without a payload; use failed() for `failed`.
    WriteResult(Kind kind) : kind_(kind) {}  // NOLINT: implicit, like an enumeration
    static WriteResult failed(QString domain, qint64 code);

    Kind kind() const { return kind_; }
    const QString& domain() const { return domain_; }
    qint64 code() const { return code_; }

    // "saved", "notFound", … and "failed(<domain>:<code>)".
    QString logDescription() const;

    bool operator==(const WriteResult& other) const;

private:
    Kind kind_;
    QString domain_;
    qint64 code_ = 0;
};

enum class MoveSpan { thisEvent, futureEvents };

QLatin1String toText(MoveSpan span);
std::optional<MoveSpan> moveSpanFromText(QStringView text);

struct NewEventRequest {
    QString title;
    QDateTime start;
    QDateTime end;                      // all-day: the start of the day after the last day
    std::optional<QString> calendarID;  // none: the default calendar
    bool isAllDay = false;
    std::optional<InputRecurrence> recurrence;
    std::optional<QString> location;
    std::optional<QString> notes;

    bool operator==(const NewEventRequest&) const = default;
};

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
