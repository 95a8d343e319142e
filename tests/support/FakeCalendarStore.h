// A calendar store whose reads answer only when the test says so, to line up overlapping
// loads exactly. Each call to calendars(), events() or resetAfterAuthorizationChange() leaves
// a pending promise; complete it with the answer* functions. Writes are not expected.
#pragma once

#include <gtest/gtest.h>

#include <QPromise>
#include <deque>
#include <memory>

#include "calendar/CalendarStore.h"

namespace velmoran::testsupport {

class FakeCalendarStore final : public CalendarStore {
public:
    using Calendars = platform::StoreResult<std::vector<CalendarInfo>>;
    using Events = platform::StoreResult<std::vector<CalendarEvent>>;

    explicit FakeCalendarStore(CalendarAuthorization initial = CalendarAuthorization::fullAccess)
        : initial_(initial), current_(initial) {}

    CalendarAuthorization initialAuthorization() const override { return initial_; }
    CalendarAuthorization currentAuthorization() const override { return current_; }
    void setCurrentAuthorization(CalendarAuthorization authorization) { current_ = authorization; }

    QFuture<CalendarAuthorization> requestAccess() override {
        ADD_FAILURE() << "requestAccess is not expected";
        return {};
    }
    QFuture<void> resetAfterAuthorizationChange() override {
        return started(resets_, ++resetCount_);
    }
    void checkAllOnNextRead() override { ++fullCheckCalls_; }
    QFuture<Calendars> calendars() override { return started(calendarReads_, ++calendarCalls_); }
    QFuture<Events> events(const QDateTime& start, const QDateTime& end) override {
        lastEventsStart_ = start;
        lastEventsEnd_ = end;
        return started(eventReads_, ++eventCalls_);
    }
    QFuture<std::optional<EventDetail>> detail(const CalendarEvent&) override {
        return unexpected<std::optional<EventDetail>>();
    }
    QFuture<WriteResult> add(const NewEventRequest&) override { return unexpected<WriteResult>(); }
    QFuture<WriteResult> move(const MoveEventRequest&) override {
        return unexpected<WriteResult>();
    }
    QFuture<WriteResult> update(const UpdateEventRequest&) override {
        return unexpected<WriteResult>();
    }
    QFuture<WriteResult> deleteEvent(const DeleteEventRequest&) override {
        return unexpected<WriteResult>();
    }
    void observeChanges(std::function<void()>) override {}

    // The oldest pending read of each kind gets its answer.
    void answerCalendars(Calendars result) { finish(calendarReads_, std::move(result)); }
    void answerEvents(Events result) { finish(eventReads_, std::move(result)); }
    void answerReset() {
        ASSERT_FALSE(resets_.empty()) << "no reset is pending";
        resets_.front()->finish();
        resets_.pop_front();
    }

    int resetCount() const { return resetCount_; }
    int calendarCalls() const { return calendarCalls_; }
    int fullCheckCalls() const { return fullCheckCalls_; }
    int eventCalls() const { return eventCalls_; }
    std::size_t pendingCalendars() const { return calendarReads_.size(); }
    std::size_t pendingEvents() const { return eventReads_.size(); }
    const QDateTime& lastEventsStart() const { return lastEventsStart_; }
    const QDateTime& lastEventsEnd() const { return lastEventsEnd_; }

private:
    template <typename T>
    using Pending = std::deque<std::shared_ptr<QPromise<T>>>;

    template <typename T>
    static QFuture<T> started(Pending<T>& pending, int) {
        auto promise = std::make_shared<QPromise<T>>();
        promise->start();
        pending.push_back(promise);
        return promise->future();
    }

    template <typename T>
    static void finish(Pending<T>& pending, T result) {
        ASSERT_FALSE(pending.empty()) << "no read of that kind is pending";
        pending.front()->addResult(std::move(result));
        pending.front()->finish();
        pending.pop_front();
    }

    template <typename T>
    static QFuture<T> unexpected() {
        ADD_FAILURE() << "a write or detail read is not expected";
        return {};
    }

    CalendarAuthorization initial_;
    CalendarAuthorization current_;
    Pending<void> resets_;
    Pending<Calendars> calendarReads_;
    Pending<Events> eventReads_;
    int resetCount_ = 0;
    int calendarCalls_ = 0;
    int fullCheckCalls_ = 0;
    int eventCalls_ = 0;
    QDateTime lastEventsStart_;
    QDateTime lastEventsEnd_;
};

// An hour-long event on 5 March 2026 whose id and title are `title`.
inline CalendarEvent sampleEvent(const char* calendarID, const char* title) {
    CalendarEvent event;
    event.id = QString::fromUtf8(title);
    event.title = event.id;
    event.calendarID = QString::fromUtf8(calendarID);
    event.start = QDateTime(QDate(2026, 3, 5), QTime(6, 0), Qt::UTC);
    event.end = QDateTime(QDate(2026, 3, 5), QTime(7, 0), Qt::UTC);
    return event;
}

}  // namespace velmoran::testsupport
