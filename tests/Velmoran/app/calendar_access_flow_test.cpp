// The calendar-access flow over its own context: one prompt at a time, the answer published,
// logged and reloaded, the panel brought back only when it closed by itself, and the status
// read from a real store; and, through the whole state, the panel's close and the privacy link.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include "CapturingLogSink.h"
#include "SpinUntil.h"
#include "TestAppState.h"
#include "app/AppState.h"
#include "app/CalendarAccessFlow.h"
#include "calendar/AccessState.h"
#include "calendar/IcsCalendarStore.h"
#include "services/ExternalActions.h"

namespace velmoran {
namespace {

// The flow over a store that answers when told, with the panel and the state's other parts
// recorded.
class CalendarAccessFlowTest : public ::testing::Test {
protected:
    // With the status undecided, check() and request() have a prompt to raise. The test of a
    // decided status overwrites this value before it calls the flow.
    CalendarAccessFlowTest() {
        services.store.setCurrentAuthorization(CalendarAuthorization::notDetermined);
    }

    // The user answers the prompt; the answer reaches the flow.
    void answer(CalendarAuthorization result) {
        // The store's status changes before the answer is delivered, so the status and the answer
        // agree whichever of them is read while the answer is handled.
        services.store.setCurrentAuthorization(result);
        services.store.answerAccess(result);
        testsupport::spinUntil([&] { return !flow.isRequestRunning(); });
        // The wait ends as soon as the request stops running. This extra pass runs what is still
        // queued in the event loop, so the expectations that follow see the final counts.
        QCoreApplication::processEvents();
    }

    // Callers compare the count with 1, so a missing line and a repeated line both fail.
    [[nodiscard]] static qsizetype logCount(const testsupport::ScopedLogCapture& log,
                                            const QString& message) {
        return log.messages().count(message);
    }

    // The order of these members matters: access is built from services.preferences, and flow
    // comes last because its context takes the store, access and callbacks that write to the
    // members above it. Destruction runs in reverse, so the flow goes first.
    testsupport::TestAppStateServices services;
    AccessState access{services.preferences};
    std::vector<bool> awaitings;
    std::vector<QString> reloads;
    int reanalyses = 0;
    int shows = 0;
    // panelHidden reports the opposite of this flag, and showPanel sets it back to true. A test
    // that wants the panel gone must clear it before each request.
    bool panelVisible = true;
    CalendarAccessFlow flow{CalendarAccessFlow::Context{
        .store = services.store,
        .access = access,
        .reanalyzeInputs = [this] { ++reanalyses; },
        .reloadSchedule = [this](const QString& why) { reloads.push_back(why); },
        .setAwaitingPermission = [this](bool awaiting) { awaitings.push_back(awaiting); },
        .panelHidden = [this] { return !panelVisible; },
        .showPanel =
            [this] {
                ++shows;
                panelVisible = true;
            },
    }};
};

TEST_F(CalendarAccessFlowTest, ThePanelAsksOnceAndTheAnswerIsPublished) {
    const testsupport::ScopedLogCapture log;
    // An undecided status turns the check into a request. The reason "open" never reaches reloads
    // here; the single reload comes after the answer and carries "authorization".
    flow.check(true, QStringLiteral("open"));
    EXPECT_EQ(services.store.accessCalls(), 1);
    EXPECT_TRUE(flow.isRequestRunning());
    EXPECT_EQ(awaitings, std::vector<bool>{true});
    answer(CalendarAuthorization::fullAccess);
    EXPECT_EQ(access.authorization(), CalendarAuthorization::fullAccess);
    // The waiting state is raised with the prompt and lowered once by the answer, in that order.
    EXPECT_EQ(awaitings, (std::vector<bool>{true, false}));
    EXPECT_EQ(reanalyses, 1) << "both lines are read again under the new access";
    EXPECT_EQ(reloads, std::vector<QString>{QStringLiteral("authorization")});
    EXPECT_EQ(logCount(log, QStringLiteral("calendar access result=fullAccess")), 1);
    EXPECT_EQ(shows, 0);  // it never left the screen
    EXPECT_FALSE(flow.userClosedDuringRequest());
}

TEST_F(CalendarAccessFlowTest, OnlyAClosedPanelTheUserDidNotCloseComesBack) {
    // The first three rows differ from the fourth only in the close reason: with "esc" the panel
    // stays away, with the others it returns. The last row has no close at all, and its hidden
    // panel stays hidden because the request did not come from it.
    const struct {
        bool fromPanel;
        const char* closeReason;  // empty: the panel stays open
        bool comesBack;
    } cases[] = {
        {true, "screenChange", true}, {true, "spaceChange", true}, {true, "outsideClick", true},
        {true, "esc", false},         {false, "", false},
    };
    for (const auto& c : cases) {
        shows = 0;
        // Reset for every row, because a row whose panel came back has left the flag true and the
        // next one would start with a visible panel.
        panelVisible = false;
        // The first answer leaves the store at denied, so later rows start from a decided status.
        // check() would ask nothing there, which is why the loop calls request().
        flow.request(c.fromPanel);
        if (*c.closeReason != '\0') flow.panelClosed(QString::fromUtf8(c.closeReason));
        answer(CalendarAuthorization::denied);
        EXPECT_EQ(shows, c.comesBack ? 1 : 0) << c.closeReason << " " << c.fromPanel;
        // A close by "esc" must not be remembered past its own request, or it would hold back the
        // panel in the next one.
        EXPECT_FALSE(flow.userClosedDuringRequest());
    }
}

TEST_F(CalendarAccessFlowTest, ASecondAskWhileThePromptIsUpShowsNoSecondPrompt) {
    const testsupport::ScopedLogCapture log;
    panelVisible = false;
    flow.request(true);
    // This caller joins the running request: its future stays unfinished while the prompt is up
    // and then receives the same answer, writeOnly.
    const QFuture<CalendarAuthorization> waited = flow.requestAndWait();
    flow.request(false);  // the floating input asks as well
    EXPECT_EQ(services.store.accessCalls(), 1);
    // Two further asks arrive while the prompt is up, yet the line is expected once, not twice.
    EXPECT_EQ(logCount(log, QStringLiteral("calendar access request already in flight")), 1);
    EXPECT_FALSE(waited.isFinished());
    answer(CalendarAuthorization::writeOnly);
    ASSERT_TRUE(waited.isFinished());
    EXPECT_EQ(waited.result(), CalendarAuthorization::writeOnly);
    // The first request came from the panel and the panel is hidden, which alone would bring it
    // back; the later request(false) replaces that.
    EXPECT_EQ(shows, 0);  // the last asker does not reopen the panel
}

TEST_F(CalendarAccessFlowTest, ADecidedStatusAsksNothingAndReloads) {
    // Denied counts as decided just as a grant would: the status is published at once and the
    // reload carries the caller's own reason.
    services.store.setCurrentAuthorization(CalendarAuthorization::denied);
    flow.check(true, QStringLiteral("open"));
    EXPECT_EQ(services.store.accessCalls(), 0);
    EXPECT_FALSE(flow.isRequestRunning());
    EXPECT_EQ(access.authorization(), CalendarAuthorization::denied);
    EXPECT_EQ(reloads, std::vector<QString>{QStringLiteral("open")});
}

TEST(CalendarAccessFlowStatus, AnUnknownRawStatusReadsAsDenied) {
    testsupport::TestAppStateServices services;
    // Declared before the store, so the directory is removed only after the store that uses its
    // path is gone.
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const CalendarSource source = CalendarSource::system(1, QTimeZone::utc());
    IcsCalendarStore store(source, IcsCalendarStore::Options{root.path(), 5});
    AccessState access(services.preferences);
    // The callbacks do nothing because this test looks only at the published status and at whether
    // a request started. Since the status reads as denied, which is decided, no prompt follows.
    CalendarAccessFlow flow(CalendarAccessFlow::Context{
        .store = store,
        .access = access,
        .reanalyzeInputs = [] {},
        .reloadSchedule = [](const QString&) {},
        .setAwaitingPermission = [](bool) {},
        .panelHidden = [] { return false; },
        .showPanel = [] {},
    });
    flow.check(true, QStringLiteral("open"));
    EXPECT_EQ(access.authorization(), CalendarAuthorization::denied);
    EXPECT_FALSE(flow.isRequestRunning());
}

// The whole state: the panel's close reaches the flow, and the privacy link closes both
// windows before it opens the system's settings.
class CalendarAccessThroughTheState : public ::testing::Test {
protected:
    CalendarAccessThroughTheState() {
        // The state already exists here, built by its member initializer. The status has to be set
        // before the events are processed below, or the first read would find the store's earlier
        // value.
        services.store.setCurrentAuthorization(CalendarAuthorization::notDetermined);
        state->installPanelRequests(PanelRequests{
            [this](const QString& reason) { closes.push_back(reason); },
            [this] {
                ++shows;
                panelVisible = true;
            },
            {},
            [this] { return panelVisible; },
            [](bool) {},
        });
        QCoreApplication::processEvents();  // the start-up's first read of the status
    }

    // Declared before state, which is made from it, and so destroyed after it.
    testsupport::TestAppStateServices services;
    std::unique_ptr<AppState> state = services.make(
        AppClock{QDateTime(QDate(2026, 3, 2), QTime(10, 0), QTimeZone::utc()), false, {}});
    std::vector<QString> closes;
    int shows = 0;
    bool panelVisible = true;
};

TEST_F(CalendarAccessThroughTheState, APanelTheUserClosedStaysClosedAfterThePrompt) {
    state->requestCalendarAccess(true);
    // The flag is cleared before the close is reported, so the panel already counts as hidden when
    // the state handles it. A hidden panel could come back after the answer; the reason "esc" is
    // what keeps shows at 0.
    panelVisible = false;
    state->panelDidClose(QStringLiteral("esc"));
    services.store.setCurrentAuthorization(CalendarAuthorization::denied);
    services.store.answerAccess(CalendarAuthorization::denied);
    testsupport::spinUntil([&] { return !state->calendarAccess().isRequestRunning(); });
    QCoreApplication::processEvents();
    EXPECT_EQ(shows, 0);
}

TEST_F(CalendarAccessThroughTheState, ThePrivacyLinkClosesBothWindowsFirst) {
    // A desktop without a privacy page: the link only logs.
    const QByteArray desktop = qgetenv("XDG_CURRENT_DESKTOP");
    // The environment belongs to the whole process, so the old value is put back right after the
    // call; later tests in the same run would otherwise see NoSuchDesktop.
    qputenv("XDG_CURRENT_DESKTOP", "NoSuchDesktop");
    std::vector<QString> spotlightCloses;
    WindowRequests requests;
    requests.closeSpotlight = [&](const QString& reason) { spotlightCloses.push_back(reason); };
    state->installWindowRequests(requests);
    state->openCalendarPrivacySettings();
    qputenv("XDG_CURRENT_DESKTOP", desktop);
    // Each window gets exactly one close request, both with the same reason.
    EXPECT_EQ(spotlightCloses, std::vector<QString>{QStringLiteral("openSettings")});
    EXPECT_EQ(closes, std::vector<QString>{QStringLiteral("openSettings")});
}

}  // namespace
}  // namespace velmoran
