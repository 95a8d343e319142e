// The about page and its update card over a real application state: what the build's
// switches show, the version line, and the card's status, icon slot and last-check line.
#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QJsonObject>

#include "SettingsViewFixture.h"
#include "foundation/BundleInfo.h"
#include "services/UpdateDriver.h"
#include "services/UpdateStatusModel.h"
#include "views/settings/SettingsAboutState.h"

namespace velmoran {
namespace {

TEST(SettingsAboutTexts, TheVersionLineKeepsItsShapeWithoutAVersion) {
    const BundleInfo bare(QJsonObject{{InfoKey::displayName, "Velmoran"}});
    EXPECT_EQ(aboutVersionLine(bare), u"버전  · © 2026 Velmoran");
    const BundleInfo full(QJsonObject{{InfoKey::shortVersion, "1.2.0"},
                                      {"NSHumanReadableCopyright", "© 2026 누군가"}});
    EXPECT_EQ(aboutVersionLine(full), u"버전 1.2.0 · © 2026 누군가");
}

// Offers two ways in: the whole page, or the update card alone. The card needs its own way because
// the page hides it when updates are off.
class SettingsAboutPage : public SettingsView {
protected:
    void showAbout() {
        // Chosen before the view is loaded, so the page comes up on this section without a click
        // in the sidebar.
        settings().selectSection(SettingsSection::about, QStringLiteral("key"));
        show();
    }
    void showCard() {
        qml.view().resize(520, 300);
        root = qml.load("SettingsUpdateCard { width: 520; appState: testAppState }");
        ASSERT_NE(root, nullptr);
        ASSERT_TRUE(qml.show());
    }
};

// Runs on the state as built, with no switch turned on. Licences and the welcome guide do not
// depend on the switches and must remain.
TEST_F(SettingsAboutPage, WithoutUpdatesNeitherTheCardNorThePrivacyRowShows) {
    showAbout();
    EXPECT_FALSE(visible(QStringLiteral("settings-update-card")));
    EXPECT_FALSE(visible(QStringLiteral("settings-privacy-row")));
    EXPECT_TRUE(visible(QStringLiteral("settings-licenses")));
    EXPECT_TRUE(visible(QStringLiteral("settings-welcome-guide")));
    EXPECT_FALSE(visible(QStringLiteral("settings-help-card")));
    // The app's icon beside its name, drawn.
    QQuickItem* icon = find(QStringLiteral("app-icon"));
    ASSERT_NE(icon, nullptr) << "an empty square where the icon goes";
    EXPECT_TRUE(icon->isVisible());
    EXPECT_EQ(icon->width(), 56);
    // 1 is Image.Ready. An image that failed to load would still be visible and 56 wide, so this
    // is the check that proves the picture is there.
    EXPECT_EQ(icon->property("status").toInt(), 1) << "the icon's picture did not load";
}

TEST_F(SettingsAboutPage, FeedbackWithoutAnAddressOffersTheBugReportAlone) {
    // Set before the page is loaded. No address is given, so the feedback row goes together with
    // its divider and the bug report stands alone.
    state->feedbackEnabled = true;
    showAbout();
    EXPECT_TRUE(visible(QStringLiteral("settings-help-card")));
    EXPECT_TRUE(visible(QStringLiteral("settings-bug-report")));
    EXPECT_FALSE(visible(QStringLiteral("settings-feedback-row")));
    EXPECT_FALSE(visible(QStringLiteral("settings-feedback-divider")));
}

// Walks one card through a series of events. The items are looked up once and kept, so the card
// has to update them in place and not replace them.
TEST_F(SettingsAboutPage, TheUpdateCardFollowsTheStatus) {
    showCard();
    QQuickItem* icon = find(QStringLiteral("settings-update-icon"));
    QQuickItem* last = find(QStringLiteral("settings-update-last"));
    QQuickItem* action = find(QStringLiteral("settings-update-action"));
    ASSERT_TRUE(icon && last && action);
    const auto status = [&] {
        return find(QStringLiteral("settings-update-status"))->property("text").toString();
    };
    EXPECT_EQ(status(), u"아직 확인하지 않았어요.");
    EXPECT_EQ(icon->width(), 0);
    // The line is made transparent and not removed, so it keeps its height. The value taken here
    // is compared again at the end, after the status has changed several times.
    EXPECT_EQ(last->opacity(), 0);
    const qreal lineHeight = last->height();
    EXPECT_GT(lineHeight, 0);

    UpdateStatusModel& updates = state->updates();
    updates.handle(UpdateEvent::checkStarted(true));
    EXPECT_EQ(status(), u"확인하는 중…");
    // No second check can be started from the card while one is running.
    EXPECT_FALSE(action->isEnabled());
    updates.handle(UpdateEvent::result(UpdateResult::none()));
    EXPECT_EQ(status(), u"최신 버전을 쓰고 있어요.");
    EXPECT_EQ(icon->width(), 13);
    // The one action button changes its text with the result: try again after a failure, update
    // when a version is found.
    updates.handle(UpdateEvent::result(UpdateResult::failed()));
    EXPECT_EQ(action->property("text").toString(), u"다시 시도");
    updates.handle(UpdateEvent::result(UpdateResult::available(QStringLiteral("1.3.0"))));
    EXPECT_EQ(status(), u"새 버전이 나왔어요 (1.3.0).");
    EXPECT_EQ(action->property("text").toString(), u"업데이트…");
    EXPECT_EQ(last->height(), lineHeight);
    // This result was made from a version number alone, and the notes button stays disabled for
    // it.
    EXPECT_FALSE(find(QStringLiteral("settings-update-notes"))->isEnabled());
}

TEST_F(SettingsAboutPage, TheLastCheckHasDigitsOfOneWidthAndKeepsItsLineWhileBlank) {
    showCard();
    QQuickItem* icon = find(QStringLiteral("settings-update-icon"));
    QQuickItem* last = find(QStringLiteral("settings-update-last"));
    ASSERT_TRUE(icon && last);
    // Measures with the font the item really uses. If each digit is as wide as 0, the line does
    // not change its width when the time in it changes.
    const QFontMetricsF metrics(last->property("font").value<QFont>());
    for (const QChar digit : QStringLiteral("123456789")) {
        EXPECT_EQ(metrics.horizontalAdvance(digit), metrics.horizontalAdvance(u'0'))
            << digit.toLatin1();
    }
    // Never checked: the icon slot takes no width and the line is a blank of full height.
    const QQuickItem* block = last->parentItem()->parentItem();
    EXPECT_EQ(icon->width(), 0);
    // A single space and not an empty text, so that the line has its full height before the first
    // check.
    EXPECT_EQ(last->property("text").toString(), u" ");
    const qreal lineHeight = last->height();
    const qreal blockHeight = block->height();
    // A finished cycle without an update fills both empty places at once: the icon slot goes from
    // 0 to 13 and the line gets its text.
    state->updates().handle(UpdateEvent::cycleFinished(UpdateCycleOutcome::noUpdate));
    // Compares just the fixed beginning, leaving the time that follows it open.
    ASSERT_TRUE(last->property("text").toString().startsWith(u"마지막 확인: "));
    EXPECT_EQ(last->opacity(), 1);
    EXPECT_EQ(icon->width(), 13);
    // Neither the line nor the block around it may grow when the text appears, or the card would
    // jump after the first check.
    EXPECT_EQ(last->height(), lineHeight);
    EXPECT_EQ(block->height(), blockHeight);
}

}  // namespace
}  // namespace velmoran
