// The calendar store over the user's iCalendar folders. It owns one thread; every operation
// is queued to it and runs there to the end before the next one starts, and its result comes
// back through a QFuture. Nothing of the folders' own records leaves this class.
#pragma once

#include <QFuture>
#include <QObject>
#include <QString>
#include <QThread>
#include <memory>
#include <optional>

#include "calendar/AppClock.h"
#include "calendar/CalendarSource.h"
#include "calendar/CalendarStore.h"

namespace velmoran {

class IcsCalendarStore final : public CalendarStore {
public:
    struct Options {
        QString root;  // the calendar root folder (platform::defaultCalendarRoot)
        // A test hook: the raw authorization status to answer instead of the root's.
        std::optional<int> forcedStatus;
    };

    // `clock` stamps what a write puts into a file (DTSTAMP, LAST-MODIFIED).
    IcsCalendarStore(CalendarSource calendarSource, Options options, AppClock clock = AppClock());
    // Finishes the operations already queued, then stops the thread.
    ~IcsCalendarStore() override;
    IcsCalendarStore(const IcsCalendarStore&) = delete;
    IcsCalendarStore& operator=(const IcsCalendarStore&) = delete;

    CalendarAuthorization initialAuthorization() const override { return initialAuthorization_; }
    CalendarAuthorization currentAuthorization() const override;

    QFuture<CalendarAuthorization> requestAccess() override;
    QFuture<void> resetAfterAuthorizationChange() override;
    void checkAllOnNextRead() override;
    QFuture<platform::StoreResult<std::vector<CalendarInfo>>> calendars() override;
    QFuture<platform::StoreResult<SharedEvents>> events(const QDateTime& start,
                                                        const QDateTime& end) override;
    QFuture<std::optional<EventDetail>> detail(const CalendarEvent& event) override;
    QFuture<WriteResult> add(const NewEventRequest& request) override;
    QFuture<WriteResult> move(const MoveEventRequest& request) override;
    QFuture<WriteResult> update(const UpdateEventRequest& request) override;
    QFuture<WriteResult> deleteEvent(const DeleteEventRequest& request) override;
    void observeChanges(std::function<void()> handler) override;

private:
    struct State;

    template <typename T, typename Work>
    QFuture<T> run(Work work);

    Options options_;
    CalendarAuthorization initialAuthorization_;
    QThread thread_;
    QObject* context_;              // lives on thread_
    std::unique_ptr<State> state_;  // used only on thread_
};

}  // namespace velmoran
