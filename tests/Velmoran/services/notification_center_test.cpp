// The notification records and the inert centre.
#include <gtest/gtest.h>

#include <QTimeZone>

#include "AwaitOnMainThread.h"
#include "services/NotificationCenter.h"

namespace velmoran {
namespace {

using testsupport::awaitOnMainThread;

TEST(NotificationAuthorization, RawValuesAndBlocking) {
    const struct {
        NotificationAuthorization value;
        const char* raw;
        bool blocked;
    } cases[] = {
        {NotificationAuthorization::notDetermined, "notDetermined", false},
        {NotificationAuthorization::authorized, "authorized", false},
        {NotificationAuthorization::denied, "denied", true},
        {NotificationAuthorization::restricted, "restricted", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(rawValue(c.value), QLatin1String(c.raw));
        // The lookup returns an optional, so this also fails when the name is not found.
        EXPECT_EQ(fromRawValue<NotificationAuthorization>(QString::fromLatin1(c.raw)), c.value);
        EXPECT_EQ(isBlocked(c.value), c.blocked) << c.raw;
    }
    // Names match by exact case, and a null string names no value, so both lookups come back
    // empty.
    EXPECT_FALSE(fromRawValue<NotificationAuthorization>(u"Authorized"));
    EXPECT_FALSE(fromRawValue<NotificationAuthorization>(QString()));
}

TEST(ReminderTap, ReadsTheEntriesThatHaveTheirType) {
    // The extra 250 ms make the round trip prove that fractions of a second survive; the start
    // travels as seconds, here 1780000000.25.
    const QDateTime start = QDateTime::fromMSecsSinceEpoch(1'780'000'000'250, QTimeZone::utc());
    const ReminderRequest request{"velmoran.reminder.e1", start, "t", "b", true, "e1", start};
    EXPECT_EQ(ReminderTap::fromUserInfo(reminderUserInfo(request)), (ReminderTap{"e1", start}));

    // Each value has the wrong type for its key. The text could be converted to a number, yet it
    // must be ignored, just like the number given as an ID.
    const ReminderTap wrongTypes = ReminderTap::fromUserInfo(
        {{"velmoranEventID", 12}, {"velmoranEventStart", QStringLiteral("1780000000")}});
    EXPECT_EQ(wrongTypes, ReminderTap{});
    EXPECT_EQ(ReminderTap::fromUserInfo({}), ReminderTap{});
    // An int is accepted although the writer stores a double, and the missing ID does not keep the
    // start from being read.
    const ReminderTap wholeSeconds = ReminderTap::fromUserInfo({{"velmoranEventStart", 60}});
    EXPECT_EQ(wholeSeconds.eventStart, QDateTime::fromSecsSinceEpoch(60, QTimeZone::utc()));
}

TEST(ReminderUserInfo, HoldsExactlyThreeEntries) {
    const QDateTime start = QDateTime::fromMSecsSinceEpoch(1500, QTimeZone::utc());
    const QVariantMap info =
        reminderUserInfo({"velmoran.reminder.x", start, "", "", false, "x", start});
    EXPECT_EQ(info.size(), 3);
    EXPECT_EQ(info.value("velmoranEventStart").toDouble(), 1.5);
    // The value is a bool, not the request's title text.
    EXPECT_EQ(info.value("velmoranTitle").typeId(), QMetaType::Bool);
}

TEST(InertNotificationCenter, AnswersNeutrallyAndNeverCallsBack) {
    InertNotificationCenter centre;
    int calls = 0;
    centre.setOnTap([&](const ReminderTap&) { ++calls; });
    centre.setOnDelivered([&] { ++calls; });
    EXPECT_EQ(awaitOnMainThread(centre.authorizationStatus()),
              NotificationAuthorization::notDetermined);
    // Asking settles nothing: the answer is the same as the status read before it.
    EXPECT_EQ(awaitOnMainThread(centre.requestAuthorization()),
              NotificationAuthorization::notDetermined);
    const QDateTime t = QDateTime::fromSecsSinceEpoch(0, QTimeZone::utc());
    // Both futures must finish although nothing is kept; one left open would stall the wait here.
    awaitOnMainThread(centre.schedule({{"velmoran.reminder.a", t, "", "", false, "a", t}}));
    awaitOnMainThread(centre.removePending({"velmoran.reminder.a"}));
    EXPECT_TRUE(awaitOnMainThread(centre.pendingReminders()).empty());
    EXPECT_EQ(calls, 0);
    // The handler is stored and can be read back, even though the centre has not called it.
    EXPECT_TRUE(centre.onTap());
}

}  // namespace
}  // namespace velmoran
