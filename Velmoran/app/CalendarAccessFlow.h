// The one calendar-access request that may be pending at a time, and whether the user closed
// the panel while it was. It reaches the store, the access state, the input sessions and the
// panel's requests through the application state, which owns it. Main thread only.
#pragma once

#include <QFuture>
#include <QString>
#include <optional>

#include "calendar/CalendarEvent.h"

namespace velmoran {

class AppState;

class CalendarAccessFlow final {
public:
    // `app` owns the object and outlives it.
    explicit CalendarAccessFlow(AppState& app) : app_(app) {}

    // Starts the system prompt unless one is up; `reopenPanel` when the panel asked.
    void request(bool reopenPanel);
    // Starts a request unless one runs, waits for it, gives the authorization.
    QFuture<CalendarAuthorization> requestAndWait();
    // Publishes the system's status, then asks for access or reloads for `reloadReason`.
    void check(bool reopenPanel, const QString& reloadReason);
    // The store's authorization now, kept in the access state when it changed.
    CalendarAuthorization refreshAuthorization();
    // A close the user asked for while the prompt is up keeps the panel closed after it.
    void panelClosed(const QString& reason);

    [[nodiscard]] bool isRequestRunning() const { return request_.has_value(); }
    [[nodiscard]] bool userClosedDuringRequest() const { return userClosedDuringRequest_; }

private:
    AppState& app_;
    std::optional<QFuture<CalendarAuthorization>> request_;
    bool userClosedDuringRequest_ = false;
};

}  // namespace velmoran
