/*
 * Checks what a launch decides from stored preferences and bundle information. LaunchState::read
 * gathers the facts, presentation() turns them into a LaunchDecision without touching storage, and
 * completeLaunchPresentation carries the decision out: it stores the seen mark and the version,
 * logs the outcome and journals a version change. The table tests cover the decision alone, and
 * the LaunchTask tests run the whole path against test services. The rest covers the choice
 * between a real and an inert update driver, and the environment variable that keeps AppDelegate
 * from building its services.
 */
#include <gtest/gtest.h>

#include <QJsonObject>

#include "CapturingLogSink.h"
#include "ScopedConfigHome.h"
#include "TestAppState.h"
#include "app/AppDelegate.h"
#include "app/LaunchState.h"
#include "calendar/AccessState.h"
#include "calendar/AppClock.h"
#include "foundation/Preferences.h"
#include "foundation/Scheduler.h"
#include "services/AppUpdater.h"
#include "services/UpdateDriver.h"

namespace velmoran {
namespace {

// Two releases, newest first. The title goes to the section of 1.3 and decides whether an upgrade
// is worth presenting: the tests expect 고친 것 to stay quiet, and 나아진 것 or 새로 생긴 것 to open the
// release notes. The section of 1.2 is always a quiet one.
ReleaseNotes notes(const QString& title) {
    ReleaseNotes n;
    n.releases = {{QStringLiteral("1.3"),
                   QStringLiteral("2026-03-01"),
                   {{title, {QStringLiteral("달력이 빨라졌어요")}}}},
                  {QStringLiteral("1.2"),
                   QStringLiteral("2026-01-01"),
                   {{QStringLiteral("고친 것"), {QStringLiteral("오류를 고쳤어요")}}}}};
    return n;
}

// Only the running version is set; every other field keeps its default, which stands for a user
// without any history. The table's cases each change a fresh copy of this.
LaunchState newUser() {
    LaunchState s;
    s.appVersion = QStringLiteral("1.3");
    return s;
}

TEST(LaunchPresentation, Table) {
    struct Case {
        const char* name;
        LaunchState state;
        LaunchPresentation presentation;
        // Whether the launch must store that onboarding was seen. It is expected only where the
        // guide or the release notes are shown, or where an existing user has no mark yet; a user
        // already marked needs no second write.
        bool marks;
        // The version to store as last seen; nullopt means that nothing is written.
        std::optional<QString> records;
    };
    auto with = [](auto change) {
        LaunchState s = newUser();
        change(s);
        return s;
    };
    const QString v13 = QStringLiteral("1.3");
    const Case cases[] = {
        {"fresh install", newUser(), LaunchPresentation::onboarding, true, v13},
        {"calendar folder already there", with([](LaunchState& s) { s.calendarDecided = true; }),
         LaunchPresentation::onboarding, true, v13},
        {"calendar folder there, guide seen", with([](LaunchState& s) {
             // Differs from the case above by the mark alone, so it is the mark that stops the
             // guide, not the calendar folder.
             s.calendarDecided = true;
             s.onboardingSeen = true;
         }),
         LaunchPresentation::none, false, v13},
        {"one trace key",
         with([](LaunchState& s) { s.existingUserTraces = {QStringLiteral("VelmoranPanelSize")}; }),
         LaunchPresentation::none, true, v13},
        {"login item on", with([](LaunchState& s) { s.loginItemOn = true; }),
         LaunchPresentation::none, true, v13},
        {"seen, before version tracking", with([](LaunchState& s) { s.onboardingSeen = true; }),
         LaunchPresentation::none, false, v13},
        {"1.2 and 1.2.0 are equal", with([](LaunchState& s) {
             // Versions are compared by their numbers, not as text: 1.2.0 equals 1.2, so this is
             // no upgrade and the stored spelling stays.
             s.onboardingSeen = true;
             s.appVersion = QStringLiteral("1.2.0");
             s.lastSeenVersion = QStringLiteral("1.2");
         }),
         LaunchPresentation::none, false, std::nullopt},
        {"upgrade without headline", with([](LaunchState& s) {
             // The notes do have an entry for 1.3, but a quiet title presents nothing. The version
             // is still recorded, so the next launch is no upgrade any more.
             s.onboardingSeen = true;
             s.lastSeenVersion = QStringLiteral("1.2");
             s.releaseNotes = notes(QStringLiteral("고친 것"));
         }),
         LaunchPresentation::none, false, v13},
        {"upgrade with headline", with([](LaunchState& s) {
             // The mark is left unset on purpose: a last seen version is enough to make this an
             // existing user, who gets the release notes instead of the guide, and the mark is set
             // along with them.
             s.lastSeenVersion = QStringLiteral("1.2");
             s.releaseNotes = notes(QStringLiteral("나아진 것"));
         }),
         LaunchPresentation::whatsNew, true, v13},
        {"upgrade without notes", with([](LaunchState& s) {
             s.onboardingSeen = true;
             s.lastSeenVersion = QStringLiteral("1.2");
         }),
         LaunchPresentation::none, false, v13},
        {"downgrade", with([](LaunchState& s) {
             // The notes have a headline for 1.3, yet 1.3 is below 1.4, so nothing is shown. The
             // lower version is recorded all the same, and a later return to 1.4 counts as an
             // upgrade.
             s.onboardingSeen = true;
             s.lastSeenVersion = QStringLiteral("1.4");
             s.releaseNotes = notes(QStringLiteral("나아진 것"));
         }),
         LaunchPresentation::none, false, v13},
        {"stored version unparsable", with([](LaunchState& s) {
             // Without a comparable old version there is no telling what is new, so nothing is
             // shown; recording 1.3 replaces the unusable value.
             s.onboardingSeen = true;
             s.lastSeenVersion = QStringLiteral("beta");
         }),
         LaunchPresentation::none, false, v13},
        {"bundle version unparsable, new user",
         with([](LaunchState& s) { s.appVersion = QStringLiteral("dev"); }),
         LaunchPresentation::onboarding, true, std::nullopt},
        {"bundle version unparsable, seen", with([](LaunchState& s) {
             // An unparsable running version is never recorded, as later launches could not
             // compare with it. Who sees the guide does not depend on it: the cases around this
             // one differ only in the user's history.
             s.appVersion = QString();
             s.onboardingSeen = true;
         }),
         LaunchPresentation::none, false, std::nullopt},
        {"bundle version unparsable, existing user", with([](LaunchState& s) {
             s.appVersion = QStringLiteral("dev");
             s.loginItemOn = true;
         }),
         LaunchPresentation::none, true, std::nullopt},
    };
    for (const Case& c : cases) {
        const LaunchDecision d = c.state.presentation();
        // Expectations rather than assertions, with the case's name, so that one failing row does
        // not hide the rows after it.
        EXPECT_EQ(d.presentation, c.presentation) << c.name;
        EXPECT_EQ(d.marksOnboardingSeen, c.marks) << c.name;
        EXPECT_EQ(d.versionToRecord, c.records) << c.name;
    }
}

TEST(LaunchPresentation, WhatsNewShowsEveryReleaseAboveTheLastSeen) {
    LaunchState s = newUser();
    // The last seen version needs no entry of its own in the notes. Both 1.3 and 1.2 are above
    // 1.1, so both are listed, and the quiet 1.2 comes along because 1.3 has a headline.
    s.lastSeenVersion = QStringLiteral("1.1");
    s.releaseNotes = notes(QStringLiteral("새로 생긴 것"));
    const LaunchDecision d = s.presentation();
    ASSERT_EQ(d.presentation, LaunchPresentation::whatsNew);
    // Must stop the test on a wrong size, since the next lines index into the list.
    ASSERT_EQ(d.releases.size(), 2U);
    EXPECT_EQ(d.releases[0].version, QStringLiteral("1.3"));
    EXPECT_EQ(d.releases[1].version, QStringLiteral("1.2"));
}

TEST(LaunchState, ReadsTracesInTableOrderAndAnEmptyVersionAsNone) {
    // Declared before the preferences, so it is in place when they are opened and goes away after
    // them.
    testsupport::ScopedConfigHome home;
    Preferences preferences{std::make_unique<platform::UserDefaults>(QStringLiteral("launch.t")),
                            QStringLiteral("launch.t")};
    // Written in the opposite order to the one expected below, which shows that the order comes
    // from the table of keys and not from storage.
    preferences.defaults().setString(QStringLiteral("VelmoranPanelSize"), QStringLiteral("{1, 2}"));
    // A stored false still counts as a trace: the key's presence matters, not its value.
    preferences.defaults().setBoolean(QStringLiteral("VelmoranPreviewEnabled"), false);
    preferences.defaults().setString(QStringLiteral("VelmoranLastSeenVersion"), QString());
    const LaunchState s = LaunchState::read(preferences, QStringLiteral("1.3"), false, {});
    EXPECT_EQ(s.existingUserTraces, (QStringList{QStringLiteral("VelmoranPreviewEnabled"),
                                                 QStringLiteral("VelmoranPanelSize")}));
    EXPECT_EQ(s.lastSeenVersion, std::nullopt);
    EXPECT_FALSE(s.onboardingSeen);
    EXPECT_FALSE(s.calendarDecided);
}

// Builds a driver straight from bundle information, so each test controls the flag and the key
// without an application around it.
class UpdateDriverChoice : public ::testing::Test {
protected:
    std::unique_ptr<UpdateDriver> make(QJsonObject info) {
        return makeUpdateDriver(preferences, scheduler, AppClock(), BundleInfo(std::move(info)));
    }
    // Makes the choice comparable as text: an inert driver gives its own reason, and a driver of
    // another type counts as real.
    static QString reasonOf(const std::unique_ptr<UpdateDriver>& driver) {
        const auto* inert = dynamic_cast<const InertUpdateDriver*>(driver.get());
        return inert ? inert->reason() : QStringLiteral("real");
    }
    static QJsonObject enabled(const QString& key) {
        return {{QStringLiteral("VelmoranUpdatesEnabled"), true},
                {QStringLiteral("UpdatePublicKey"), key}};
    }

    testsupport::ScopedConfigHome home;
    Preferences preferences{std::make_unique<platform::UserDefaults>(QStringLiteral("updates.t")),
                            QStringLiteral("updates.t")};
    FakeScheduler scheduler;
};

TEST_F(UpdateDriverChoice, ByFlagAndKey) {
    // The bytes themselves do not matter here, only their number. In base64, 31, 32 and 33 bytes
    // all take 44 characters with padding, so the length has to be checked after decoding.
    const QString key32 = QString::fromLatin1(QByteArray(32, '\x07').toBase64());
    const struct {
        const char* name;
        QJsonObject info;
        const char* reason;
    } cases[] = {
        {"no flag", {}, "updatesDisabled"},
        {"flag off", {{QStringLiteral("VelmoranUpdatesEnabled"), false}}, "updatesDisabled"},
        {"32 bytes", enabled(key32), "real"},
        {"32 bytes in white space", enabled(QStringLiteral("  ") + key32 + QStringLiteral("\n")),
         "real"},
        {"31 bytes", enabled(QString::fromLatin1(QByteArray(31, 'a').toBase64())),
         "malformedPublicKey"},
        {"33 bytes", enabled(QString::fromLatin1(QByteArray(33, 'a').toBase64())),
         "malformedPublicKey"},
        {"not base64", enabled(QStringLiteral("not*base64!")), "malformedPublicKey"},
        {"empty", enabled(QStringLiteral("  ")), "noPublicKey"},
    };
    // The rows also fix the order of the checks: a missing or false flag wins over a missing key,
    // and white space is trimmed before the key is judged, so a key of blanks is reported as
    // absent and not as malformed.
    for (const auto& c : cases) {
        EXPECT_EQ(reasonOf(make(c.info)), QString::fromLatin1(c.reason)) << c.name;
    }
}

TEST_F(UpdateDriverChoice, OnlyKeyProblemsAreLogged) {
    testsupport::ScopedLogCapture log;
    (void)make({});
    // Updates that are switched off are a normal state and leave no message.
    EXPECT_TRUE(log.messages().isEmpty());
    (void)make(enabled(QStringLiteral("abc")));
    // Stops here on an empty list, on which front() is not allowed.
    ASSERT_EQ(log.messages().size(), 1);
    EXPECT_EQ(log.messages().front(),
              QStringLiteral(
                  "UpdatePublicKey 꼴이 틀려(32바이트 base64 아님) 업데이터를 시작하지 않는다"));
}

// The services are a member and each test's app is a local, so the app is destroyed before the
// services it was made from.
class LaunchTask : public ::testing::Test {
protected:
    testsupport::TestAppStateServices services;
};

TEST_F(LaunchTask, AFreshInstallShowsOnboardingAndRecordsTheVersion) {
    auto app = services.make(AppClock());
    std::vector<JournalLine> lines;
    // Has to be set before the launch is completed, or the version.record line would be missed.
    app->setJournal([&](const JournalLine& line) { lines.push_back(line); });
    services.store.setCurrentAuthorization(CalendarAuthorization::notDetermined);
    testsupport::ScopedLogCapture log;
    const LaunchState launch =
        LaunchState::read(services.preferences, QStringLiteral("1.3"), false, std::nullopt);
    const LaunchDecision d = completeLaunchPresentation(*app, services.preferences, launch);
    EXPECT_EQ(d.presentation, LaunchPresentation::onboarding);
    EXPECT_TRUE(log.messages().contains(
        QStringLiteral("launch presentation=onboarding traces=0 calendarDecided=false")));
    const platform::UserDefaults& stored = services.preferences.defaults();
    EXPECT_EQ(stored.boolean(QStringLiteral("VelmoranOnboardingSeen")), true);
    EXPECT_EQ(stored.string(QStringLiteral("VelmoranLastSeenVersion")), QStringLiteral("1.3"));
    ASSERT_EQ(lines.size(), 1U);
    // An empty "from" means that no version was stored before.
    EXPECT_EQ(lines[0], (JournalLine{{QStringLiteral("t"), QStringLiteral("version.record")},
                                     {QStringLiteral("from"), QString()},
                                     {QStringLiteral("to"), QStringLiteral("1.3")}}));

    // A second launch of the same version presents nothing and records nothing.
    const LaunchDecision again = completeLaunchPresentation(
        *app, services.preferences,
        LaunchState::read(services.preferences, QStringLiteral("1.3"), false, std::nullopt));
    // The state is read again from the same preferences, so this holds only if the first launch
    // really stored both the mark and 1.3.
    EXPECT_EQ(again.presentation, LaunchPresentation::none);
    EXPECT_EQ(again.versionToRecord, std::nullopt);
    EXPECT_EQ(lines.size(), 1U);
}

// A calendar folder a sync tool left before the first launch: the guide still shows.
TEST_F(LaunchTask, AFirstLaunchOverAnExistingCalendarFolderShowsTheGuide) {
    auto app = services.make(AppClock());
    // Set after the app was made, so the launch has to pick up the store's present answer.
    // LaunchState::read gets the same arguments as in the fresh install; calendarDecided=true in
    // the log therefore comes by way of the app.
    services.store.setCurrentAuthorization(CalendarAuthorization::fullAccess);
    testsupport::ScopedLogCapture log;
    const LaunchDecision d = completeLaunchPresentation(
        *app, services.preferences,
        LaunchState::read(services.preferences, QStringLiteral("1.3"), false, std::nullopt));
    EXPECT_EQ(d.presentation, LaunchPresentation::onboarding);
    EXPECT_TRUE(log.messages().contains(
        QStringLiteral("launch presentation=onboarding traces=0 calendarDecided=true")));
    EXPECT_EQ(services.preferences.defaults().boolean(QStringLiteral("VelmoranOnboardingSeen")),
              true);
    EXPECT_EQ(app->access().authorization(), CalendarAuthorization::fullAccess);
}

TEST(TestHostGate, BuildsNothing) {
    testsupport::ScopedLogCapture log;
    // Starts empty and is handed to the delegate, so the variables of the process running the
    // tests play no part.
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("VELMORAN_TEST_HOST"), QStringLiteral("1"));
    AppDelegate delegate(environment);
    delegate.applicationDidFinishLaunching();
    EXPECT_EQ(delegate.state(), nullptr);
    EXPECT_EQ(delegate.statusItemController(), nullptr);
    // Compares the whole list: any further message would mean that the launch went on past the
    // gate.
    EXPECT_EQ(log.messages(),
              QStringList{QStringLiteral("test host: 서비스와 상태 아이템을 만들지 않는다")});
}

}  // namespace
}  // namespace velmoran
