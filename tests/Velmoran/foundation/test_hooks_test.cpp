/*
 * Checks how launch hooks are condensed into the comma-separated summary that the launch log line
 * carries. A table pairs a setter for one hook with the token expected from it, and two tests walk
 * that table: one applies a setter to a fresh TestHooks, the other piles the setters onto a single
 * object and joins the tokens in table order. Row order is therefore part of what is checked and
 * must follow the summary's own order. The remaining tests cover the built-in state, tokens that
 * vary with the value, and the log record written from the summary and the preferences domain.
 */
#include <gtest/gtest.h>

#include "CapturingLogSink.h"
#include "ScopedConfigHome.h"
#include "foundation/BundleInfo.h"
#include "foundation/Preferences.h"
#include "foundation/TestHooks.h"

namespace velmoran {
namespace {

// Holds only when the test process itself runs without hooks, because the current hooks are
// expected to summarise as "none", just like the built-in ones.
TEST(TestHooks, BuiltInHooksAreOffAndRegisterTheHotKeys) {
    const TestHooks& hooks = TestHooks::current();
    EXPECT_EQ(TestHooks::summary(hooks), QStringLiteral("none"));
    EXPECT_EQ(TestHooks::summary(TestHooks::builtIn()), QStringLiteral("none"));
    // Registering the hot key is the built-in behaviour, so true counts as unchanged here and the
    // summary reports the opposite case, as noHotKey.
    EXPECT_TRUE(hooks.registerHotKey);
    EXPECT_FALSE(hooks.defaultsSuite.has_value());
    EXPECT_FALSE(hooks.resetState);
}

// The suite is assigned before the reset flag yet printed after it: the order of tokens is fixed
// by the summary and does not follow the order of assignment.
TEST(TestHooks, SummaryOfTheSuiteHooks) {
    TestHooks hooks;
    hooks.registerHotKey = false;
    hooks.defaultsSuite = QStringLiteral("ui");
    hooks.resetState = true;
    EXPECT_EQ(TestHooks::summary(hooks), QStringLiteral("noHotKey,reset,suite=ui"));
}

// Every hook set away from its built-in value, with the token it prints, in the summary's
// order; the hooks at the end print none.
struct HookCase {
    // Used as the failure message, so that a failing row can be told apart inside the loop. It
    // takes no part in the comparison.
    const char* hook;
    // An empty string marks a hook that the summary leaves out. Set alone, such a hook must still
    // give "none".
    const char* token;
    // A plain function pointer, which a lambda converts to only while it captures nothing, so a
    // row has to carry its values as literals.
    void (*set)(TestHooks&);
};
// A new hook with a token needs its row at the position where the summary prints it, since the
// test that sets the whole table joins the tokens in this order. Tokens without a value, such as
// journal, snapshot and feedbackURL, show that the hook is set while keeping the path or address
// out of the summary.
const HookCase hookCases[] = {
    {"openPanelOnLaunch", "openPanel", [](TestHooks& h) { h.openPanelOnLaunch = true; }},
    {"openSpotlightOnLaunch", "openSpotlight",
     [](TestHooks& h) { h.openSpotlightOnLaunch = true; }},
    {"registerHotKey", "noHotKey", [](TestHooks& h) { h.registerHotKey = false; }},
    {"resetState", "reset", [](TestHooks& h) { h.resetState = true; }},
    {"defaultsSuite", "suite=s", [](TestHooks& h) { h.defaultsSuite = QStringLiteral("s"); }},
    {"showTextField", "textField", [](TestHooks& h) { h.showTextField = true; }},
    {"showTitlebarButton", "titlebarButton", [](TestHooks& h) { h.showTitlebarButton = true; }},
    {"showReopenButton", "reopenPanel", [](TestHooks& h) { h.showReopenButton = true; }},
    {"appearance", "appearance=dark", [](TestHooks& h) { h.appearance = QStringLiteral("dark"); }},
    {"now", "now=2025-03-01T00:30:15Z",
     [](TestHooks& h) {
         // The summary prints the moment in UTC and in whole seconds: 09:30:15.250 at nine hours
         // ahead of UTC becomes 00:30:15Z, with the 250 milliseconds dropped.
         h.now = QDateTime(QDate(2025, 3, 1), QTime(9, 30, 15, 250), QTimeZone(9 * 3600));
     }},
    {"calendarFixture", "fixture=fx",
     [](TestHooks& h) { h.calendarFixture = QStringLiteral("fx"); }},
    {"calendarAuth", "auth=denied",
     [](TestHooks& h) { h.calendarAuth = QStringLiteral("denied"); }},
    {"calendarAuthAnswer", "authAnswer=full",
     [](TestHooks& h) { h.calendarAuthAnswer = QStringLiteral("full"); }},
    {"calendarFailReads", "failReads=2", [](TestHooks& h) { h.calendarFailReads = 2; }},
    {"calendarFailWrites", "failWrites=all",
     [](TestHooks& h) { h.calendarFailWrites = QStringLiteral("all"); }},
    {"detailInject", "detailInject=di",
     [](TestHooks& h) { h.detailInject = QStringLiteral("di"); }},
    {"model", "model=fake", [](TestHooks& h) { h.model = QStringLiteral("fake"); }},
    {"clipboard", "clipboard=cb", [](TestHooks& h) { h.clipboard = QStringLiteral("cb"); }},
    {"feedbackURL", "feedbackURL",
     [](TestHooks& h) { h.feedbackURL = QStringLiteral("https://example.invalid/f"); }},
    {"feedbackEnabled", "feedbackEnabled", [](TestHooks& h) { h.feedbackEnabled = false; }},
    {"updatesEnabled", "updatesEnabled", [](TestHooks& h) { h.updatesEnabled = false; }},
    {"gitHubLinkEnabled", "gitHubLinkEnabled", [](TestHooks& h) { h.gitHubLinkEnabled = true; }},
    {"feedbackTransport", "feedbackTransport=ft",
     [](TestHooks& h) { h.feedbackTransport = QStringLiteral("ft"); }},
    {"notifications", "notifications=n",
     [](TestHooks& h) { h.notifications = QStringLiteral("n"); }},
    {"notifyAuth", "notifyAuth=na", [](TestHooks& h) { h.notifyAuth = QStringLiteral("na"); }},
    {"notifyAuthAnswer", "notifyAuthAnswer=naa",
     [](TestHooks& h) { h.notifyAuthAnswer = QStringLiteral("naa"); }},
    {"statusOccluded", "statusOccluded=false", [](TestHooks& h) { h.statusOccluded = false; }},
    {"journalPath", "journal", [](TestHooks& h) { h.journalPath = QStringLiteral("/tmp/j"); }},
    {"automation", "automation=granted",
     [](TestHooks& h) { h.automation = QStringLiteral("granted"); }},
    {"snapshotPath", "snapshot", [](TestHooks& h) { h.snapshotPath = QStringLiteral("/tmp/s"); }},
    {"seedSettings", "seed=a+b",
     [](TestHooks& h) {
         // Two entries are needed to show the separator within the token, a plus sign, which keeps
         // the list distinct from the commas between tokens.
         h.seedSettings = {QStringLiteral("a"), QStringLiteral("b")};
     }},
    {"onboarding", "onboarding=on", [](TestHooks& h) { h.onboarding = QStringLiteral("on"); }},
    {"updater", "updater=up", [](TestHooks& h) { h.updater = QStringLiteral("up"); }},
    {"updateResult", "updateResult=ok",
     [](TestHooks& h) { h.updateResult = QStringLiteral("ok"); }},
    {"appVersion", "appVersion=1.2", [](TestHooks& h) { h.appVersion = QStringLiteral("1.2"); }},
    {"lastSeenVersion", "lastSeen=1.1",
     [](TestHooks& h) { h.lastSeenVersion = QStringLiteral("1.1"); }},
    {"releaseNotes", "notes=rn", [](TestHooks& h) { h.releaseNotes = QStringLiteral("rn"); }},
    {"lastUpdateCheck", "lastCheck=lc",
     [](TestHooks& h) { h.lastUpdateCheck = QStringLiteral("lc"); }},
    {"quitAfterSnapshot", "", [](TestHooks& h) { h.quitAfterSnapshot = true; }},
    {"selectDate", "", [](TestHooks& h) { h.selectDate = QStringLiteral("2025-03-01"); }},
    {"showNotice", "", [](TestHooks& h) { h.showNotice = true; }},
    {"panelSize", "", [](TestHooks& h) { h.panelSize = QSizeF(400, 600); }},
    {"firstWeekday", "", [](TestHooks& h) { h.firstWeekday = 2; }},
    {"timeZone", "", [](TestHooks& h) { h.timeZone = QTimeZone("Asia/Seoul"); }},
    {"clockRunning", "", [](TestHooks& h) { h.clockRunning = true; }},
    {"searchSubscribed", "", [](TestHooks& h) { h.searchSubscribed = true; }},
    {"searchGuardrail", "", [](TestHooks& h) { h.searchGuardrail = true; }},
    {"fakeSummary", "", [](TestHooks& h) { h.fakeSummary = QStringLiteral("x"); }},
    {"clock", "", [](TestHooks& h) { h.clock = QStringLiteral("x"); }},
    {"moonDate", "", [](TestHooks& h) { h.moonDate = QStringLiteral("x"); }},
    {"hotKeyFake", "", [](TestHooks& h) { h.hotKeyFake = QStringLiteral("x"); }},
    {"loginItem", "", [](TestHooks& h) { h.loginItem = QStringLiteral("x"); }},
};

TEST(TestHooks, EachHookAloneIsSummarisedByItsToken) {
    for (const HookCase& c : hookCases) {
        // A fresh object for each row keeps the earlier setters from adding their tokens to this
        // one.
        TestHooks hooks;
        c.set(hooks);
        const QString token = QString::fromLatin1(c.token);
        // The word "none" stands for an empty list of tokens, so a hook that prints nothing looks
        // the same as no hook at all.
        EXPECT_EQ(TestHooks::summary(hooks), token.isEmpty() ? QStringLiteral("none") : token)
            << c.hook;
    }
}

TEST(TestHooks, EveryHookAtOnceGivesTheTokensInTheirOrder) {
    TestHooks hooks;
    QStringList tokens;
    for (const HookCase& c : hookCases) {
        // The setters write to different fields, so their effects add up on the one object. Hooks
        // without a token are set as well, which shows that they leave no empty item or stray
        // comma behind.
        c.set(hooks);
        if (*c.token != '\0') tokens.append(QString::fromLatin1(c.token));
    }
    EXPECT_EQ(TestHooks::summary(hooks), tokens.join(u','));
}

// Here the value decides whether a token appears or how it reads. Failed reads count only above
// zero, so 0 and -3 print nothing, and a list of seeds must hold an entry. A last-seen version set
// to empty text differs from one left unset: it prints lastSeen=none. The journal token appears
// even for an empty path, because being set is enough.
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
    // Both guards are declared before the preferences object, so they are destroyed after it, and
    // the capture is already in place when the launch line is logged.
    testsupport::ScopedConfigHome home;
    testsupport::ScopedLogCapture capture;
    const TestHooks& hooks = TestHooks::current();
    // With no suite named in the hooks, the preferences domain is the bundle identifier, which is
    // what the message below expects after "defaults=".
    const auto preferences = makePreferencesDefaults(hooks, bundleIdentifier());
    logLaunchSummary(hooks, preferences->domainName());

    const auto records = capture.records();
    // An assertion rather than an expectation, because the lines below index the first record.
    // Exactly one record also means that creating the preferences logged nothing of its own.
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].message, QStringLiteral("launched hooks=none defaults=") +
                                      QStringLiteral(VELMORAN_TEST_BUNDLE_ID));
    EXPECT_EQ(records[0].category, QStringLiteral("app"));
    EXPECT_EQ(records[0].level, platform::LogLevel::notice);
    EXPECT_EQ(records[0].subsystem, QStringLiteral(VELMORAN_TEST_BUNDLE_ID));
}

}  // namespace
}  // namespace velmoran
