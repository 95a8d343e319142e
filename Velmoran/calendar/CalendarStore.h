// The app's only road to the user's calendars. Every operation is asynchronous: it runs on
// the store's own thread, one at a time, and its future delivers the result; continue with
// `.then(context, …)` to be back on the main thread.
#pragma once

#include <QDateTime>
#include <QFuture>
#include <functional>
#include <optional>
#include <vector>

#include "calendar/CalendarEvent.h"
#include "calendar/EventDetail.h"
#include "calendar/MoveEventRequest.h"
#include "calendar/NewEventRequest.h"
#include "calendar/UpdateEventRequest.h"
#include "calendar/WriteResult.h"
#include "calendarstore/StoreError.h"

namespace velmoran {

class CalendarStore {
public:
    virtual ~CalendarStore() = default;

    // The authorization when the store was made; never changes, read it from any thread.
    virtual CalendarAuthorization initialAuthorization() const = 0;
    // The authorization as the system has it now; any thread.
    virtual CalendarAuthorization currentAuthorization() const = 0;

    virtual QFuture<CalendarAuthorization> requestAccess() = 0;
    virtual QFuture<void> resetAfterAuthorizationChange() = 0;
    // The next read looks at every event again, also where no change was told of (a file
    // rewritten in place comes without a notice). Called once per reload of the schedule;
    // reads in between see only the changes told of.
    virtual void checkAllOnNextRead() = 0;
    // Every calendar, in calendarOrder.
    virtual QFuture<platform::StoreResult<std::vector<CalendarInfo>>> calendars() = 0;
    // The occurrences of every calendar that overlap [start, end), in the store's order: one
    // vector made on the store's thread, handed on and held by every reader without a copy.
    virtual QFuture<platform::StoreResult<SharedEvents>> events(const QDateTime& start,
                                                                const QDateTime& end) = 0;
    // The detail of an occurrence; none without full access or when it is gone.
    virtual QFuture<std::optional<EventDetail>> detail(const CalendarEvent& event) = 0;
    // Writes; each is on disk when its result comes, and every outcome is a WriteResult.
    virtual QFuture<WriteResult> add(const NewEventRequest& request) = 0;
    virtual QFuture<WriteResult> move(const MoveEventRequest& request) = 0;
    virtual QFuture<WriteResult> update(const UpdateEventRequest& request) = 0;
    virtual QFuture<WriteResult> deleteEvent(const DeleteEventRequest& request) = 0;
    // Calls `handler` each time the calendars change underneath, on a thread of the store's
    // choosing. A later call replaces the handler.
    virtual void observeChanges(std::function<void()> handler) = 0;
};

}  // namespace velmoran
