// The detail card's writes: an edit of an event, or its deletion, for one occurrence or for
// it and the following ones. Each carries the values the card showed when it opened; the
// store compares them with what it holds now and refuses an event changed elsewhere.
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <optional>

#include "calendar/EventDetail.h"
#include "calendar/EventTimes.h"
#include "calendar/MoveEventRequest.h"
#include "calendar/RuleChange.h"

namespace velmoran {

struct UpdateEventRequest {
    // The values shown when the card opened.
    struct Opened {
        QString title;
        QDateTime start;
        QDateTime end;
        bool isAllDay = false;
        EventDetail::Recurrence recurrence;
        std::optional<QString> location;
        std::optional<QUrl> url;
        std::optional<QString> notes;
        std::optional<QDateTime> seriesStart;

        static Opened from(const EventDetail& detail);
        bool operator==(const Opened&) const = default;
    };

    // An edit that changes nothing yet, of the detail's occurrence, with `span` as given.
    static UpdateEventRequest make(const EventDetail& detail, MoveSpan span);

    QString itemID;  // for a series, the series' identifier
    QDateTime occurrenceDate;
    bool isRecurring = false;
    MoveSpan span = MoveSpan::thisEvent;
    Opened opened;
    std::optional<QString> title;
    std::optional<EventTimes> times;
    std::optional<QString> calendarID;
    std::optional<QString> location;  // empty: clears it
    bool clearsStructuredLocation = false;
    std::optional<QUrl> url;
    bool clearsURL = false;
    std::optional<QString> notes;  // empty: clears them
    std::optional<RuleChange> ruleChange;
    bool recountsOnly = false;  // the rule change only recounts the series
    std::optional<int> expectedSeriesTotal;

    // The names of the fields the request changes, for the store's log: "title", "start",
    // "allDay", "end", "calendar", "location", "url", "notes", then "count" or "rule".
    QStringList changedFieldNames() const;

    bool operator==(const UpdateEventRequest&) const = default;
};

struct DeleteEventRequest {
    // The span is kept only for a recurring event; any other gets `thisEvent`.
    DeleteEventRequest(const EventDetail& detail, MoveSpan span);

    // The same event and opened state as an edit that changes nothing, for the check.
    UpdateEventRequest asUpdate() const;

    QString itemID;
    QDateTime occurrenceDate;
    bool isRecurring = false;
    MoveSpan span = MoveSpan::thisEvent;
    UpdateEventRequest::Opened opened;

    bool operator==(const DeleteEventRequest&) const = default;
};

namespace UpdateRequestCheck {

// The values the store holds now, field for field those of the opened state.
using Found = UpdateEventRequest::Opened;

// Whether the stored event differs from what the request was opened with: title, times
// (within a second), all-day flag and recurrence always; the series start for `futureEvents`;
// location, link and notes only when the request writes them.
bool changedElsewhere(const UpdateEventRequest& request, const Found& found);

}  // namespace UpdateRequestCheck

}  // namespace velmoran
