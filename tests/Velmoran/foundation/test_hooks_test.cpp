#include <gtest/gtest.h>

#include "CapturingLogSink.h"
#include "ScopedConfigHome.h"
#include "foundation/BundleInfo.h"
#include "foundation/Preferences.h"
#include "foundation/TestHooks.h"

namespace velmoran {
namespace {

TEST(TestHooks, BuiltInHooksAreOffAndRegisterTheHotKeys) {
    const TestHooks& hooks = TestHooks::current();
    EXPECT_EQ(TestHooks::summary(hooks), QStringLiteral("none"));
    EXPECT_EQ(TestHooks::summary(TestHooks::builtIn()), QStringLiteral("none"));
    EXPECT_TRUE(hooks.registerHotKey);
    EXPECT_FALSE(hooks.defaultsSuite.has_value());
    EXPECT_FALSE(hooks.resetState);
}

TEST(TestHooks, SummaryOfTheSuiteHooks) {
    TestHooks hooks;
    hooks.registerHotKey = false;
    hooks.defaultsSuite = QStringLiteral("ui");
    hooks.resetState = true;
    EXPECT_EQ(TestHooks::summary(hooks), QStringLiteral("noHotKey,reset,suite=ui"));
}

// Every hook set at once: the tokens come in their fixed order, and the hooks that never
// print a token print none.
TEST(TestHooks, SummaryOfEveryHookInItsOrder) {
    TestHooks h;
    h.openPanelOnLaunch = true;
    h.openSpotlightOnLaunch = true;
    h.registerHotKey = false;
    h.resetState = true;
    h.defaultsSuite = QStringLiteral("s");
    h.showTextField = true;
    h.showTitlebarButton = true;
    h.showReopenButton = true;
    h.appearance = QStringLiteral("dark");
    h.now = QDateTime(QDate(2025, 3, 1), QTime(9, 30, 15, 250), QTimeZone(9 * 3600));
    h.calendarFixture = QStringLiteral("fx");
    h.calendarAuth = QStringLiteral("denied");
    h.calendarAuthAnswer = QStringLiteral("full");
    h.calendarFailReads = 2;
    h.calendarFailWrites = QStringLiteral("all");
    h.detailInject = QStringLiteral("di");
    h.model = QStringLiteral("fake");
    h.journalPath = QStringLiteral("/tmp/j");
    h.automation = QStringLiteral("granted");
    h.snapshotPath = QStringLiteral("/tmp/s");
    h.quitAfterSnapshot = true;
    h.selectDate = QStringLiteral("2025-03-01");
    h.showNotice = true;
    h.panelSize = QSizeF(400, 600);
    h.firstWeekday = 2;
    h.timeZone = QTimeZone("Asia/Seoul");
    h.clockRunning = true;
    h.searchSubscribed = true;
    h.searchGuardrail = true;
    h.fakeSummary = QStringLiteral("x");
    h.clock = QStringLiteral("x");
    h.moonDate = QStringLiteral("x");
    h.hotKeyFake = QStringLiteral("x");
    h.loginItem = QStringLiteral("x");
    h.seedSettings = {QStringLiteral("a"), QStringLiteral("b")};
    h.onboarding = QStringLiteral("on");
    h.updater = QStringLiteral("up");
    h.updateResult = QStringLiteral("ok");
    h.appVersion = QStringLiteral("1.2");
    h.lastSeenVersion = QStringLiteral("1.1");
    h.releaseNotes = QStringLiteral("rn");
    h.lastUpdateCheck = QStringLiteral("lc");
    h.clipboard = QStringLiteral("cb");
    h.feedbackURL = QStringLiteral("https://example.invalid/f");
    h.feedbackEnabled = false;
    h.updatesEnabled = false;
    h.gitHubLinkEnabled = true;
    h.feedbackTransport = QStringLiteral("ft");
    h.notifications = QStringLiteral("n");
    h.notifyAuth = QStringLiteral("na");
    h.notifyAuthAnswer = QStringLiteral("naa");
    h.statusOccluded = false;
    EXPECT_EQ(TestHooks::summary(h),
              QStringLiteral("openPanel,openSpotlight,noHotKey,reset,suite=s,textField,"
                             "titlebarButton,reopenPanel,appearance=dark,"
                             "now=2025-03-01T00:30:15Z,fixture=fx,auth=denied,authAnswer=full,"
                             "failReads=2,failWrites=all,detailInject=di,model=fake,"
                             "clipboard=cb,feedbackURL,feedbackEnabled,updatesEnabled,"
                             "gitHubLinkEnabled,feedbackTransport=ft,notifications=n,"
                             "notifyAuth=na,notifyAuthAnswer=naa,statusOccluded=false,"
                             "journal,automation=granted,snapshot,"
                             "seed=a+b,onboarding=on,updater=up,updateResult=ok,appVersion=1.2,"
                             "lastSeen=1.1,notes=rn,lastCheck=lc"));
}

TEST(TestHooks, TokensThatDependOnTheValue) {
    struct Case {
        const char* name;
        void (*set)(TestHooks&);
        const char* expected;
    };
    const Case cases[] = {
        {"empty last-seen version", [](TestHooks& h) { h.lastSeenVersion = QString(); },
         "lastSeen=none"},
        {"feedback switched off", [](TestHooks& h) { h.feedbackEnabled = false; },
         "feedbackEnabled"},
        {"no failed reads", [](TestHooks& h) { h.calendarFailReads = 0; }, "none"},
        {"negative failed reads", [](TestHooks& h) { h.calendarFailReads = -3; }, "none"},
        {"status occluded", [](TestHooks& h) { h.statusOccluded = true; }, "statusOccluded=true"},
        {"hot key registered as built in", [](TestHooks& h) { h.registerHotKey = true; }, "none"},
        {"empty seed list", [](TestHooks& h) { h.seedSettings = {}; }, "none"},
        {"one seed", [](TestHooks& h) { h.seedSettings = {QStringLiteral("x")}; }, "seed=x"},
        {"journal path, any text", [](TestHooks& h) { h.journalPath = QString(); }, "journal"},
    };
    for (const Case& c : cases) {
        TestHooks hooks;
        c.set(hooks);
        EXPECT_EQ(TestHooks::summary(hooks), QLatin1String(c.expected)) << c.name;
    }
}

TEST(TestHooks, LaunchLineNamesTheHooksAndThePreferencesDomain) {
    testsupport::ScopedConfigHome home;
    testsupport::ScopedLogCapture capture;
    const TestHooks& hooks = TestHooks::current();
    const auto preferences = makePreferencesDefaults(hooks, bundleIdentifier());
    logLaunchSummary(hooks, preferences->domainName());

    const auto records = capture.records();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].message, QStringLiteral("launched hooks=none defaults=") +
                                      QStringLiteral(VELMORAN_TEST_BUNDLE_ID));
    EXPECT_EQ(records[0].category, QStringLiteral("app"));
    EXPECT_EQ(records[0].level, platform::LogLevel::notice);
    EXPECT_EQ(records[0].subsystem, QStringLiteral(VELMORAN_TEST_BUNDLE_ID));
}

}  // namespace
}  // namespace velmoran
