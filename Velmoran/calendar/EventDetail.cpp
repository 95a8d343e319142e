/*
 * Builds recurrences and alarms through factories that set the kind together with the one field it
 * uses and leave the other fields at their defaults, so that the defaulted equality compares
 * nothing stale. It also turns attendee statuses into text and back, and decides when an edit may
 * not reach the following occurrences.
 */
#include "calendar/EventDetail.h"

#include <utility>

#include "calendar/MoveEventRequest.h"

namespace velmoran {

EventDetail::Recurrence EventDetail::Recurrence::makeRule(InputRecurrence rule) {
    Recurrence r;
    r.kind_ = Kind::rule;
    r.rule_ = std::move(rule);
    return r;
}

EventDetail::Recurrence EventDetail::Recurrence::makeUnrepresentable(QString text) {
    Recurrence r;
    r.kind_ = Kind::unrepresentable;
    r.text_ = std::move(text);
    return r;
}

EventDetail::Alarm EventDetail::Alarm::relative(double offset) {
    Alarm a;
    a.kind_ = Kind::relative;
    a.offset_ = offset;
    return a;
}

EventDetail::Alarm EventDetail::Alarm::absolute(QDateTime at) {
    Alarm a;
    a.kind_ = Kind::absolute;
    a.at_ = std::move(at);
    return a;
}

QLatin1String toText(EventDetail::Attendee::Status status) {
    using Status = EventDetail::Attendee::Status;
    switch (status) {
        case Status::accepted:
            return QLatin1String("accepted");
        case Status::declined:
            return QLatin1String("declined");
        case Status::tentative:
            return QLatin1String("tentative");
        case Status::pending:
            break;
    }
    return QLatin1String("pending");
}

std::optional<EventDetail::Attendee::Status> attendeeStatusFromText(QStringView text) {
    using Status = EventDetail::Attendee::Status;
    // Matching against toText keeps both directions in step, but a new status must join this list
    // as well, or its text reads back as none.
    for (const Status s :
         {Status::accepted, Status::declined, Status::tentative, Status::pending}) {
        if (text == toText(s)) return s;
    }
    return std::nullopt;
}

bool EventDetail::futureSpanBlocked(const EventDetail& detail) {
    if (!detail.event.isRecurring || !detail.endsByCount ||
        detail.recurrence.kind() != Recurrence::Kind::unrepresentable) {
        return false;
    }
    // With no series start to compare with, the occurrence cannot be shown to be the first, so the
    // span stays blocked.
    if (!detail.seriesStart) return true;
    // The first occurrence is let through, since from there the following events are the whole
    // series.
    const QDateTime occurrence = detail.event.occurrenceDate.value_or(detail.event.start);
    return !sameInstant(occurrence, *detail.seriesStart);
}

}  // namespace velmoran
