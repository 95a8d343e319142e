/*
 * Converts reminders to and from the user info map that travels with a notification, and gives the
 * inert centre its fixed answers. `reminderUserInfo` writes the event's id, start and title flag;
 * `ReminderTap::fromUserInfo` reads back the id and start under the same keys, so the two must
 * change together. The inert centre's futures are already finished when returned.
 */
#include "services/NotificationCenter.h"

#include <QMetaType>
#include <QTimeZone>
#include <cmath>

namespace velmoran {

namespace {

bool isNumber(const QVariant& value) {
    switch (value.typeId()) {
        case QMetaType::Double:
        case QMetaType::Float:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
            return true;
        default:
            return false;
    }
}

}  // namespace

bool isBlocked(NotificationAuthorization authorization) {
    return authorization == NotificationAuthorization::denied ||
           authorization == NotificationAuthorization::restricted;
}

ReminderTap ReminderTap::fromUserInfo(const QVariantMap& userInfo) {
    ReminderTap tap;
    const QVariant id = userInfo.value(QLatin1String(ReminderUserInfoKey::eventID));
    if (id.typeId() == QMetaType::QString) tap.eventID = id.toString();
    const QVariant start = userInfo.value(QLatin1String(ReminderUserInfoKey::eventStart));
    if (isNumber(start)) {
        // Rounded, not truncated, because a fraction such as .123 s has no exact double:
        // 1700000000.123 has to come back as 1700000000123 ms.
        const auto milliseconds = static_cast<qint64>(std::llround(start.toDouble() * 1000.0));
        tap.eventStart = QDateTime::fromMSecsSinceEpoch(milliseconds, QTimeZone::utc());
    }
    return tap;
}

QVariantMap reminderUserInfo(const ReminderRequest& request) {
    return {
        {QLatin1String(ReminderUserInfoKey::eventID), request.eventID},
        {QLatin1String(ReminderUserInfoKey::eventStart),
         static_cast<double>(request.eventStart.toMSecsSinceEpoch()) / 1000.0},
        {QLatin1String(ReminderUserInfoKey::carriesTitle), request.carriesEventTitle},
    };
}

QFuture<NotificationAuthorization> InertNotificationCenter::authorizationStatus() {
    return QtFuture::makeReadyFuture(NotificationAuthorization::notDetermined);
}

QFuture<NotificationAuthorization> InertNotificationCenter::requestAuthorization() {
    return QtFuture::makeReadyFuture(NotificationAuthorization::notDetermined);
}

QFuture<std::vector<ReminderRequest>> InertNotificationCenter::pendingReminders() {
    return QtFuture::makeReadyFuture(std::vector<ReminderRequest>{});
}

QFuture<void> InertNotificationCenter::schedule(const std::vector<ReminderRequest>&) {
    return QtFuture::makeReadyFuture();
}

QFuture<void> InertNotificationCenter::removePending(const QStringList&) {
    return QtFuture::makeReadyFuture();
}

}  // namespace velmoran
