/*
 * Builds the card's edit and delete requests and decides whether the stored event still matches
 * what the card showed. An edit and a deletion take their identity from identityOf and the shown
 * values from Opened::from, so both name an occurrence in the same way. asUpdate turns a deletion
 * into an edit without changes, which changedElsewhere can then compare with the found values.
 */
#include "calendar/UpdateEventRequest.h"

namespace velmoran {
namespace {

bool sameOptionalInstant(const std::optional<QDateTime>& a, const std::optional<QDateTime>& b) {
    if (!a || !b) return !a && !b;
    return sameInstant(*a, *b);
}

struct Identity {
    QString itemID;
    QDateTime occurrenceDate;
    bool isRecurring;
};

// An event with an empty itemID is named by its id, and one without an occurrence date by its
// start.
Identity identityOf(const EventDetail& detail) {
    const CalendarEvent& e = detail.event;
    return {e.itemID.isEmpty() ? e.id : e.itemID, e.occurrenceDate.value_or(e.start),
            e.isRecurring};
}

}  // namespace

UpdateEventRequest::Opened UpdateEventRequest::Opened::from(const EventDetail& detail) {
    return {detail.event.title, detail.event.start, detail.event.end, detail.event.isAllDay,
            detail.recurrence,  detail.location,    detail.url,       detail.notes,
            detail.seriesStart};
}

UpdateEventRequest UpdateEventRequest::make(const EventDetail& detail, MoveSpan span) {
    const Identity id = identityOf(detail);
    UpdateEventRequest request;
    request.itemID = id.itemID;
    request.occurrenceDate = id.occurrenceDate;
    request.isRecurring = id.isRecurring;
    request.span = span;
    request.opened = Opened::from(detail);
    return request;
}

QStringList UpdateEventRequest::changedFieldNames() const {
    QStringList names;
    if (title) names.append(QStringLiteral("title"));
    if (times) {
        if (!sameInstant(opened.start, times->start)) names.append(QStringLiteral("start"));
        if (times->isAllDay() != opened.isAllDay) names.append(QStringLiteral("allDay"));
        // The distance has no sign, so an earlier and a later end count alike. An all-day end
        // moved from 23:59:59 to 00:00:00 gives 1000, which only the all-day test below accepts;
        // between timed ends the same 1000 is a change.
        const qint64 endMs = qAbs(opened.end.msecsTo(times->end));
        // An all-day end one second before midnight is the same end as the midnight.
        const bool sameEnd =
            endMs < 1000 || (times->isAllDay() && opened.isAllDay && endMs <= 1000);
        if (!sameEnd) names.append(QStringLiteral("end"));
    }
    if (calendarID) names.append(QStringLiteral("calendar"));
    if (location) names.append(QStringLiteral("location"));
    if (url || clearsURL) names.append(QStringLiteral("url"));
    if (notes) names.append(QStringLiteral("notes"));
    if (ruleChange) names.append(recountsOnly ? QStringLiteral("count") : QStringLiteral("rule"));
    return names;
}

DeleteEventRequest::DeleteEventRequest(const EventDetail& detail, MoveSpan requested) {
    const Identity id = identityOf(detail);
    itemID = id.itemID;
    occurrenceDate = id.occurrenceDate;
    isRecurring = id.isRecurring;
    // Reads the isRecurring member set just above, so that assignment has to come first.
    span = isRecurring ? requested : MoveSpan::thisEvent;
    opened = UpdateEventRequest::Opened::from(detail);
}

UpdateEventRequest DeleteEventRequest::asUpdate() const {
    UpdateEventRequest request;
    request.itemID = itemID;
    request.occurrenceDate = occurrenceDate;
    request.isRecurring = isRecurring;
    request.span = span;
    request.opened = opened;
    return request;
}

bool UpdateRequestCheck::changedElsewhere(const UpdateEventRequest& request, const Found& found) {
    const UpdateEventRequest::Opened& opened = request.opened;
    // An edit of one occurrence still passes when only the series start has moved.
    if (request.span == MoveSpan::futureEvents &&
        !sameOptionalInstant(opened.seriesStart, found.seriesStart)) {
        return true;
    }
    if (opened.title != found.title || !sameInstant(opened.start, found.start) ||
        !sameInstant(opened.end, found.end) || opened.isAllDay != found.isAllDay ||
        !(opened.recurrence == found.recurrence)) {
        return true;
    }
    // A missing location equals an empty one here, and so do missing and empty notes below.
    if (request.location &&
        opened.location.value_or(QString()) != found.location.value_or(QString())) {
        return true;
    }
    // Links are compared as optionals, so a missing link and an empty one differ.
    if ((request.url || request.clearsURL) && opened.url != found.url) return true;
    if (request.notes && opened.notes.value_or(QString()) != found.notes.value_or(QString())) {
        return true;
    }
    return false;
}

}  // namespace velmoran
