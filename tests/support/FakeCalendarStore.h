// The whole calendar store, answering only when the test says so, to line up overlapping
// loads and writes exactly. Every call is recorded and leaves a pending promise; complete the
// oldest of a kind with its answer* function. The answer reaches the caller's continuation
// on the main thread, as the real store's does.
//
//     FakeCalendarStore store;
//     auto saved = writer.save(…);          // calls store.add
//     EXPECT_EQ(store.adds().size(), 1u);
//     store.answerAdd(WriteResult::saved);  // the write "returns" now
#pragma once

#include <gtest/gtest.h>

#include <QPromise>
#include <deque>
#include <memory>

#include "TestEvents.h"
#include "calendar/CalendarStore.h"

namespace velmoran::testsupport {

class FakeCalendarStore final : public CalendarStore {
public:
    using Calendars = platform::StoreResult<std::vector<CalendarInfo>>;
    using Events = platform::StoreResult<SharedEvents>;
    using EventList = platform::StoreResult<std::vector<CalendarEvent>>;

    explicit FakeCalendarStore(CalendarAuthorization initial = CalendarAuthorization::fullAccess)
        : initial_(initial), current_(initial) {}

    CalendarAuthorization initialAuthorization() const override { return initial_; }
    CalendarAuthorization currentAuthorization() const override { return current_; }
    void setCurrentAuthorization(CalendarAuthorization authorization) { current_ = authorization; }

    QFuture<CalendarAuthorization> requestAccess() override {
        ++accessCalls_;
        return started(accessRequests_);
    }
    QFuture<void> resetAfterAuthorizationChange() override {
        ++resetCount_;
        return started(resets_);
    }
    QFuture<Calendars> calendars() override {
        ++calendarCalls_;
        return started(calendarReads_);
    }
    void checkAllOnNextRead() override { ++fullCheckCalls_; }
    QFuture<Events> events(const QDateTime& start, const QDateTime& end) override {
        lastEventsStart_ = start;
        lastEventsEnd_ = end;
        ++eventCalls_;
        return started(eventReads_);
    }
    QFuture<std::optional<EventDetail>> detail(const CalendarEvent& event) override {
        return recorded(detailRequests_, event, detailReads_);
    }
    QFuture<WriteResult> add(const NewEventRequest& request) override {
        return recorded(adds_, request, addWrites_);
    }
    QFuture<WriteResult> move(const MoveEventRequest& request) override {
        return recorded(moves_, request, moveWrites_);
    }
    QFuture<WriteResult> update(const UpdateEventRequest& request) override {
        return recorded(updates_, request, updateWrites_);
    }
    QFuture<WriteResult> deleteEvent(const DeleteEventRequest& request) override {
        return recorded(deletes_, request, deleteWrites_);
    }
    void observeChanges(std::function<void()> handler) override {
        changeHandler_ = std::move(handler);
    }

    // Calls the installed change handler, as a change underneath the store would.
    void announceChange() const {
        if (changeHandler_) changeHandler_();
    }

    // The oldest pending read of each kind gets its answer.
    void answerCalendars(Calendars result) { finish(calendarReads_, std::move(result)); }
    // The events as a list; they reach the caller as one shared vector, as the real store's do.
    void answerEvents(EventList result) {
        finish(eventReads_,
               result.ok() ? Events(shareEvents(std::move(result).value())) : result.error());
    }
    // The events as the vector the caller is to hold.
    void answerSharedEvents(SharedEvents result) { finish(eventReads_, Events(std::move(result))); }
    void answerAccess(CalendarAuthorization result) { finish(accessRequests_, result); }
    void answerDetail(std::optional<EventDetail> result) {
        finish(detailReads_, std::move(result));
    }
    // The pending read `index` places from the oldest gets its answer first, to release
    // results out of order.
    void answerDetailAt(std::size_t index, std::optional<EventDetail> result) {
        finishAt(detailReads_, index, std::move(result));
    }
    void answerAdd(WriteResult result) { finish(addWrites_, std::move(result)); }
    void answerMove(WriteResult result) { finish(moveWrites_, std::move(result)); }
    void answerUpdate(WriteResult result) { finish(updateWrites_, std::move(result)); }
    void answerDelete(WriteResult result) { finish(deleteWrites_, std::move(result)); }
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
    int accessCalls() const { return accessCalls_; }
    std::size_t pendingDetails() const { return detailReads_.size(); }
    std::size_t pendingAdds() const { return addWrites_.size(); }
    std::size_t pendingMoves() const { return moveWrites_.size(); }
    std::size_t pendingUpdates() const { return updateWrites_.size(); }
    std::size_t pendingDeletes() const { return deleteWrites_.size(); }
    // Every request made so far, in order, answered or not.
    const std::vector<CalendarEvent>& detailRequests() const { return detailRequests_; }
    const std::vector<NewEventRequest>& adds() const { return adds_; }
    const std::vector<MoveEventRequest>& moves() const { return moves_; }
    const std::vector<UpdateEventRequest>& updates() const { return updates_; }
    const std::vector<DeleteEventRequest>& deletes() const { return deletes_; }
    const QDateTime& lastEventsStart() const { return lastEventsStart_; }
    const QDateTime& lastEventsEnd() const { return lastEventsEnd_; }

private:
    template <typename T>
    using Pending = std::deque<std::shared_ptr<QPromise<T>>>;

    template <typename T>
    static QFuture<T> started(Pending<T>& pending) {
        auto promise = std::make_shared<QPromise<T>>();
        promise->start();
        pending.push_back(promise);
        return promise->future();
    }

    template <typename Request, typename T>
    static QFuture<T> recorded(std::vector<Request>& requests, const Request& request,
                               Pending<T>& pending) {
        requests.push_back(request);
        return started(pending);
    }

    template <typename T>
    static void finish(Pending<T>& pending, T result) {
        ASSERT_FALSE(pending.empty()) << "no call of that kind is pending";
        pending.front()->addResult(std::move(result));
        pending.front()->finish();
        pending.pop_front();
    }

    template <typename T>
    static void finishAt(Pending<T>& pending, std::size_t index, T result) {
        ASSERT_LT(index, pending.size()) << "no call of that kind is pending there";
        const auto at = pending.begin() + static_cast<std::ptrdiff_t>(index);
        (*at)->addResult(std::move(result));
        (*at)->finish();
        pending.erase(at);
    }

    CalendarAuthorization initial_;
    CalendarAuthorization current_;
    Pending<void> resets_;
    Pending<Calendars> calendarReads_;
    Pending<Events> eventReads_;
    Pending<CalendarAuthorization> accessRequests_;
    Pending<std::optional<EventDetail>> detailReads_;
    Pending<WriteResult> addWrites_;
    Pending<WriteResult> moveWrites_;
    Pending<WriteResult> updateWrites_;
    Pending<WriteResult> deleteWrites_;
    std::vector<CalendarEvent> detailRequests_;
    std::vector<NewEventRequest> adds_;
    std::vector<MoveEventRequest> moves_;
    std::vector<UpdateEventRequest> updates_;
    std::vector<DeleteEventRequest> deletes_;
    std::function<void()> changeHandler_;
    int accessCalls_ = 0;
    int resetCount_ = 0;
    int calendarCalls_ = 0;
    int fullCheckCalls_ = 0;
    int eventCalls_ = 0;
    QDateTime lastEventsStart_;
    QDateTime lastEventsEnd_;
};

// An hour-long event on 5 March 2026 whose id and title are `title`.
inline CalendarEvent sampleEvent(const char* calendarID, const char* title) {
    return makeEvent({.id = QString::fromUtf8(title),
                      .title = QString::fromUtf8(title),
                      .start = QDateTime(QDate(2026, 3, 5), QTime(6, 0), QTimeZone::utc()),
                      .calendarID = QString::fromUtf8(calendarID)});
}

// A calendar of the account "src".
inline CalendarInfo sampleCalendar(const char* id, const char* title, bool isDefault = false,
                                   bool readOnly = false) {
    return makeCalendar({.id = QString::fromUtf8(id),
                         .title = QString::fromUtf8(title),
                         .sourceID = QStringLiteral("src"),
                         .isDefault = isDefault,
                         .readOnly = readOnly});
}

}  // namespace velmoran::testsupport
