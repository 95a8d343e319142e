// The notifications page over a real reminder model: what each permission shows, the
// declined prompt, the lead times and their footnote in either clock style.
#include <gtest/gtest.h>

#include "SettingsViewFixture.h"
#include "services/NotificationCenter.h"
#include "services/ReminderModel.h"
#include "views/settings/SettingsNotificationsState.h"
#include "views/settings/SettingsRecords.h"

namespace velmoran {
namespace {

TEST(SettingsNotificationTexts, TheFootnoteFollowsTheClockAndTheTextsNameTheApp) {
    // The all-day reminder time follows the clock style: 09:00 with its leading zero for 24 hours,
    // 오전 9:00 for 12.
    EXPECT_EQ(leadTimeFootnote(true),
              u"일정마다 따로 정할 수도 있어요. 종일 일정은 당일 09:00에 알려 줘요.");
    EXPECT_EQ(leadTimeFootnote(false),
              u"일정마다 따로 정할 수도 있어요. 종일 일정은 당일 오전 9:00에 알려 줘요.");
    EXPECT_EQ(reminderLimitNote(QStringLiteral("Velmoran")),
              u"Velmoran가 꺼진 사이 바뀐 일정은 알림에 반영되지 않아요.");
    // The app name is passed in by the caller and placed in the sentence, so the text holds no
    // name of its own.
    EXPECT_EQ(
        notificationDeniedMessage(NotificationAuthorization::denied, QStringLiteral("Velmoran")),
        u"시스템 설정에서 Velmoran의 알림을 허용해 주세요.");
    // Without a notification service on the bus nothing was decided by an administrator.
    const QString unanswered = notificationDeniedMessage(NotificationAuthorization::restricted,
                                                         QStringLiteral("Velmoran"));
    EXPECT_EQ(unanswered,
              u"알림을 보여 줄 알림 서비스가 응답하지 않아요. 데스크톱의 알림 서비스가 켜져 있는지 "
              u"확인해 주세요.");
    // 관리 is the stem of the Korean word for administrator; the message must not put the blame
    // there.
    EXPECT_FALSE(unanswered.contains(u"관리"));
}

class SettingsNotificationsPage : public SettingsView {
protected:
    // Sets the permission in the test notification center, then waits for the model to read it
    // before the page is shown. Without the wait the page could be checked while the model still
    // held the older permission.
    void showNotifications(NotificationAuthorization authorization) {
        services.center.status = authorization;
        const QFuture<void> refreshed = state->reminders().refreshAuthorization();
        testsupport::spinUntil([&] { return refreshed.isFinished(); });
        settings().selectSection(SettingsSection::notifications, QStringLiteral("key"));
        show();
    }
};

TEST_F(SettingsNotificationsPage, EachPermissionShowsItsCardAndRows) {
    // The expected look for one permission: whether the card and its button show, and how strongly
    // the options below are drawn.
    struct Case {
        NotificationAuthorization authorization;
        bool card;
        bool button;
        double opacity;
    };
    // Denied and restricted both show the card and dim the options to 0.4, but restricted has no
    // button: its message is about a notification service that does not answer, which is no matter
    // of permission settings.
    for (const Case& c : {Case{NotificationAuthorization::notDetermined, false, false, 1},
                          Case{NotificationAuthorization::authorized, false, false, 1},
                          Case{NotificationAuthorization::denied, true, true, 0.4},
                          Case{NotificationAuthorization::restricted, true, false, 0.4}}) {
        // The page is built for the first case alone. Later cases change the permission under the
        // live page and wait for the refresh, so the bindings are tested as well.
        if (!root) {
            showNotifications(c.authorization);
        } else {
            services.center.status = c.authorization;
            const QFuture<void> refreshed = state->reminders().refreshAuthorization();
            testsupport::spinUntil([&] { return refreshed.isFinished(); });
        }
        // The enum's number is added to each failure message, because the same five checks run for
        // all four cases.
        const int which = static_cast<int>(c.authorization);
        EXPECT_EQ(visible(QStringLiteral("settings-notify-denied")), c.card) << which;
        EXPECT_EQ(visible(QStringLiteral("settings-notify-open-settings")), c.button) << which;
        EXPECT_DOUBLE_EQ(find(QStringLiteral("settings-notify-options"))->opacity(), c.opacity)
            << which;
        // The switch can be used exactly when no card is shown. That includes the undecided case,
        // where a click on it is what brings up the prompt.
        EXPECT_EQ(find(QStringLiteral("settings-notify"))->isEnabled(), !c.card) << which;
    }
}

// The denied card's 「시스템 설정 열기」 says under itself when no settings program opened, and
// aloud; a later open that works takes the line away.
TEST_F(SettingsNotificationsPage, TheDeniedCardsButtonSaysWhenNothingOpened) {
    const QString notice = QStringLiteral("설정 프로그램을 찾지 못했어요.");
    const QString line = QStringLiteral("settings-notify-open-settings-notice");
    showNotifications(NotificationAuthorization::denied);
    // The starting state matters: the notice must come from a failed click and not from the denied
    // permission itself.
    EXPECT_FALSE(visible(line));
    services.opener.opens = false;
    click(QStringLiteral("settings-notify-open-settings"));
    EXPECT_TRUE(visible(line));
    EXPECT_EQ(find(line)->property("text").toString(), notice);
    // Stops the test before back() is called on an empty container.
    ASSERT_FALSE(services.announcer.announcements.empty());
    EXPECT_EQ(services.announcer.announcements.back().text, notice);
    services.opener.opens = true;
    // The same button is used again, now with an opener that works, and the old notice must go.
    click(QStringLiteral("settings-notify-open-settings"));
    EXPECT_FALSE(visible(line));
}

TEST_F(SettingsNotificationsPage, ADeclinedPromptLeavesTheSwitchOffAndShowsTheCard) {
    // The answer has to be in place before the click, since the click starts the prompt.
    services.center.promptAnswer = NotificationAuthorization::denied;
    showNotifications(NotificationAuthorization::notDetermined);
    click(QStringLiteral("settings-notify"));
    // The answer arrives asynchronously, so the loop runs until the card shows. The same condition
    // is then asserted, so that a wait that ended without it counts as a failure.
    testsupport::spinUntil([&] { return visible(QStringLiteral("settings-notify-denied")); });
    EXPECT_TRUE(visible(QStringLiteral("settings-notify-denied")));
    // A click by itself must not leave the switch on: after the refusal both the stored setting
    // and the item's checked state are false.
    EXPECT_FALSE(state->reminders().settings().enabled);
    EXPECT_FALSE(find(QStringLiteral("settings-notify"))->property("checked").toBool());
}

TEST_F(SettingsNotificationsPage, TheLeadMenuListsFiveTimesAndStoresAChoice) {
    showNotifications(NotificationAuthorization::authorized);
    QQuickItem* menu = find(QStringLiteral("settings-notify-lead"));
    ASSERT_NE(menu, nullptr);
    const QVariantList choices = menu->property("choices").toList();
    // Fatal because last() may not be called on an empty list.
    ASSERT_EQ(choices.size(), 5);
    EXPECT_EQ(choices.last().value<SettingsChoice>().caption, u"1시간 전");
    // The choice is sent in minutes, stored as leadMinutes, and comes back to the menu as its
    // caption.
    QMetaObject::invokeMethod(menu, "chose", Q_ARG(int, 30));
    EXPECT_EQ(state->reminders().settings().leadMinutes, 30);
    EXPECT_EQ(menu->property("caption").toString(), u"30분 전");
}

}  // namespace
}  // namespace velmoran
