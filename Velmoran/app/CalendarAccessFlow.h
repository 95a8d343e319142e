// The one calendar-access request that may be pending at a time, and whether the user closed
// the panel while it was. What it needs of the store, the access state, the input lines and
// the panel comes in its Context. Main thread only.
#pragma once

#include <QFuture>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

#include "calendar/CalendarEvent.h"

namespace velmoran {

class AccessState;
class CalendarStore;

class CalendarAccessFlow final : public QObject {
    Q_OBJECT

public:
    // The store and the access state outlive the flow.
    struct Context {
        CalendarStore& store;
        AccessState& access;
        // Both input lines read their text again under the new access.
        std::function<void()> reanalyzeInputs;
        std::function<void(const QString& why)> reloadSchedule;
        // The panel stays open while the prompt is up.
        std::function<void(bool awaiting)> setAwaitingPermission;
        // A panel controller is there and its panel is hidden.
        std::function<bool()> panelHidden;
        std::function<void()> showPanel;
    };

    explicit CalendarAccessFlow(Context context) : context_(std::move(context)) {}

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
    Context context_;
    std::optional<QFuture<CalendarAuthorization>> request_;
    bool userClosedDuringRequest_ = false;
};

}  // namespace velmoran
