// The app's only road to the user's calendars. Every operation is asynchronous: it runs on
// the store's own thread, one at a time, and its future delivers the result; continue with
// `.then(context, …)` to be back on the main thread.
#pragma once

#include <QDateTime>
#include <QFuture>
#include <QString>
#include <QtGlobal>
#include <functional>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

#include "calendar/CalendarEvent.h"
#include "calendar/EventDetail.h"

namespace velmoran {

// Why a read failed: an error domain and code.
struct StoreFailure {
    QString domain;
    qint64 code = 0;

    // The domain, a space and the code: "POSIX 13".
    QString text() const { return domain + u' ' + QString::number(code); }
    bool operator==(const StoreFailure&) const = default;
};

// A value read, or why it could not be.
template <typename T>
class Fetched {
public:
    Fetched() = default;
    Fetched(T value) : v_(std::move(value)) {}                 // NOLINT: implicit by design
    Fetched(StoreFailure failure) : v_(std::move(failure)) {}  // NOLINT

    bool ok() const { return v_.index() == 0; }
    const T& value() const { return std::get<0>(v_); }
    T& value() { return std::get<0>(v_); }
    const StoreFailure& failure() const { return std::get<1>(v_); }

private:
    std::variant<T, StoreFailure> v_;
};

class CalendarStore {
public:
    virtual ~CalendarStore() = default;

    // The authorization when the store was made; never changes, read it from any thread.
    virtual CalendarAuthorization initialAuthorization() const = 0;
    // The authorization as the system has it now; any thread.
    virtual CalendarAuthorization currentAuthorization() const = 0;

    virtual QFuture<CalendarAuthorization> requestAccess() = 0;
    virtual QFuture<void> resetAfterAuthorizationChange() = 0;
    // Every calendar, in calendarOrder.
    virtual QFuture<Fetched<std::vector<CalendarInfo>>> calendars() = 0;
    // The occurrences of every calendar that overlap [start, end), in the store's order.
    virtual QFuture<Fetched<std::vector<CalendarEvent>>> events(const QDateTime& start,
                                                                const QDateTime& end) = 0;
    // The detail of an occurrence; none without full access or when it is gone.
    virtual QFuture<std::optional<EventDetail>> detail(const CalendarEvent& event) = 0;
    // Calls `handler` each time the calendars change underneath, on a thread of the store's
    // choosing. A later call replaces the handler.
    virtual void observeChanges(std::function<void()> handler) = 0;
};

}  // namespace velmoran
