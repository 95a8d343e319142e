// The narrow way from the reminder model to the desktop's notifications: scheduling and
// listing reminders, the permission, and the two things the centre reports back (a reminder
// was shown, a reminder was clicked).
#pragma once

#include <QDateTime>
#include <QFuture>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <optional>
#include <vector>

#include "foundation/PreferenceEnums.h"

namespace velmoran {

enum class NotificationAuthorization { notDetermined, authorized, denied, restricted };

template <>
struct EnumCases<NotificationAuthorization> {
    static constexpr std::array<std::pair<NotificationAuthorization, const char*>, 4> cases{{
        {NotificationAuthorization::notDetermined, "notDetermined"},
        {NotificationAuthorization::authorized, "authorized"},
        {NotificationAuthorization::denied, "denied"},
        {NotificationAuthorization::restricted, "restricted"},
    }};
};

// Denied or restricted: notifications are switched off for the app.
bool isBlocked(NotificationAuthorization authorization);

// One reminder to schedule, or one read back from the pending list.
struct ReminderRequest {
    QString identifier;  // "velmoran.reminder." and the event id
    QDateTime fireDate;
    QString title;
    QString body;
    bool carriesEventTitle = false;
    QString eventID;
    QDateTime eventStart;

    friend bool operator==(const ReminderRequest&, const ReminderRequest&) = default;
};

// The prefix of every reminder's identifier.
inline constexpr char reminderIdentifierPrefix[] = "velmoran.reminder.";

// What a click on a reminder carries back.
struct ReminderTap {
    std::optional<QString> eventID;
    std::optional<QDateTime> eventStart;

    // From a reminder's user info: each field when its entry has the right type.
    static ReminderTap fromUserInfo(const QVariantMap& userInfo);

    friend bool operator==(const ReminderTap&, const ReminderTap&) = default;
};

// The user info that links a request, its pending copy and a click on it.
namespace ReminderUserInfoKey {
inline constexpr char eventID[] = "velmoranEventID";
inline constexpr char eventStart[] = "velmoranEventStart";  // seconds since 1970 UTC
inline constexpr char carriesTitle[] = "velmoranTitle";
}  // namespace ReminderUserInfoKey

QVariantMap reminderUserInfo(const ReminderRequest& request);

// Operations may be called from any thread; their results arrive as futures. No operation
// fails: failures are logged and folded into the results.
class NotificationCenterProviding {
public:
    using TapHandler = std::function<void(const ReminderTap&)>;
    using DeliveredHandler = std::function<void()>;

    virtual ~NotificationCenterProviding() = default;

    virtual QFuture<NotificationAuthorization> authorizationStatus() = 0;
    virtual QFuture<NotificationAuthorization> requestAuthorization() = 0;
    virtual QFuture<std::vector<ReminderRequest>> pendingReminders() = 0;
    virtual QFuture<void> schedule(const std::vector<ReminderRequest>& requests) = 0;
    virtual QFuture<void> removePending(const QStringList& identifiers) = 0;

    [[nodiscard]] const TapHandler& onTap() const { return onTap_; }
    void setOnTap(TapHandler handler) { onTap_ = std::move(handler); }
    [[nodiscard]] const DeliveredHandler& onDelivered() const { return onDelivered_; }
    void setOnDelivered(DeliveredHandler handler) { onDelivered_ = std::move(handler); }

private:
    TapHandler onTap_;
    DeliveredHandler onDelivered_;
};

// Does nothing; answers not determined and an empty list, and never calls its handlers.
class InertNotificationCenter final : public NotificationCenterProviding {
public:
    QFuture<NotificationAuthorization> authorizationStatus() override;
    QFuture<NotificationAuthorization> requestAuthorization() override;
    QFuture<std::vector<ReminderRequest>> pendingReminders() override;
    QFuture<void> schedule(const std::vector<ReminderRequest>& requests) override;
    QFuture<void> removePending(const QStringList& identifiers) override;
};

}  // namespace velmoran
