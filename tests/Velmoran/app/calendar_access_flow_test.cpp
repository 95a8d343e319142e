// The calendar-access flow: one prompt at a time, the answer published and logged, the panel
// brought back only when it closed by itself, and the status read from a real store.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include "CapturingLogSink.h"
#include "SpinUntil.h"
#include "TestAppState.h"
#include "app/AppState.h"
#include "calendar/AccessState.h"
#include "calendar/IcsCalendarStore.h"
#include "services/ExternalActions.h"

namespace velmoran {
namespace {

class CalendarAccessFlowTest : public ::testing::Test {
protected:
    CalendarAccessFlowTest() {
        services.store.setCurrentAuthorization(CalendarAuthorization::notDetermined);
        state->installPanelRequests(PanelRequests{
            [this](const QString& reason) { closes.push_back(reason); },
            [this] {
                ++shows;
                panelVisible = true;
            },
            {},
            [this] { return panelVisible; },
            [this](bool awaiting) { awaitings.push_back(awaiting); },
        });
        QCoreApplication::processEvents();  // the start-up's first read of the status
    }

    // The user answers the prompt; the answer reaches the state.
    void answer(CalendarAuthorization result) {
        services.store.setCurrentAuthorization(result);
        services.store.answerAccess(result);
        testsupport::spinUntil([&] { return !state->calendarAccess().isRequestRunning(); });
        QCoreApplication::processEvents();
    }

    [[nodiscard]] qsizetype logCount(const testsupport::ScopedLogCapture& log,
                                     const QString& message) const {
        return log.messages().count(message);
    }

    testsupport::TestAppStateServices services;
    std::unique_ptr<AppState> state = services.make(
        AppClock{QDateTime(QDate(2026, 3, 2), QTime(10, 0), QTimeZone::utc()), false, {}});
    std::vector<QString> closes;
    std::vector<bool> awaitings;
    int shows = 0;
    bool panelVisible = true;
};

TEST_F(CalendarAccessFlowTest, ThePanelAsksOnceAndTheAnswerIsPublished) {
    const testsupport::ScopedLogCapture log;
    state->checkCalendarAccess(true, QStringLiteral("open"));
    EXPECT_EQ(services.store.accessCalls(), 1);
    EXPECT_TRUE(state->calendarAccess().isRequestRunning());
    EXPECT_EQ(awaitings, std::vector<bool>{true});
    answer(CalendarAuthorization::fullAccess);
    EXPECT_EQ(state->access().authorization(), CalendarAuthorization::fullAccess);
    EXPECT_EQ(awaitings, (std::vector<bool>{true, false}));
    EXPECT_EQ(logCount(log, QStringLiteral("calendar access result=fullAccess")), 1);
    EXPECT_EQ(shows, 0);  // it never left the screen
    EXPECT_FALSE(state->calendarAccess().userClosedDuringRequest());
}

TEST_F(CalendarAccessFlowTest, OnlyAClosedPanelTheUserDidNotCloseComesBack) {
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
        panelVisible = false;
        state->requestCalendarAccess(c.fromPanel);
        if (*c.closeReason != '\0') state->panelDidClose(QString::fromUtf8(c.closeReason));
        answer(CalendarAuthorization::denied);
        EXPECT_EQ(shows, c.comesBack ? 1 : 0) << c.closeReason << " " << c.fromPanel;
        EXPECT_FALSE(state->calendarAccess().userClosedDuringRequest());
    }
}

TEST_F(CalendarAccessFlowTest, ASecondAskWhileThePromptIsUpShowsNoSecondPrompt) {
    const testsupport::ScopedLogCapture log;
    panelVisible = false;
    state->requestCalendarAccess(true);
    const QFuture<CalendarAuthorization> waited = state->requestCalendarAccessAndWait();
    state->requestCalendarAccess(false);  // the floating input asks as well
    EXPECT_EQ(services.store.accessCalls(), 1);
    EXPECT_EQ(logCount(log, QStringLiteral("calendar access request already in flight")), 1);
    EXPECT_FALSE(waited.isFinished());
    answer(CalendarAuthorization::writeOnly);
    ASSERT_TRUE(waited.isFinished());
    EXPECT_EQ(waited.result(), CalendarAuthorization::writeOnly);
    EXPECT_EQ(shows, 0);  // the last asker does not reopen the panel
}

TEST_F(CalendarAccessFlowTest, ADecidedStatusAsksNothing) {
    services.store.setCurrentAuthorization(CalendarAuthorization::denied);
    state->checkCalendarAccess(true, QStringLiteral("open"));
    EXPECT_EQ(services.store.accessCalls(), 0);
    EXPECT_FALSE(state->calendarAccess().isRequestRunning());
    EXPECT_EQ(state->access().authorization(), CalendarAuthorization::denied);
}

TEST_F(CalendarAccessFlowTest, ThePrivacyLinkClosesBothWindowsFirst) {
    // A desktop without a privacy page: the link only logs.
    const QByteArray desktop = qgetenv("XDG_CURRENT_DESKTOP");
    qputenv("XDG_CURRENT_DESKTOP", "NoSuchDesktop");
    std::vector<QString> spotlightCloses;
    WindowRequests requests;
    requests.closeSpotlight = [&](const QString& reason) { spotlightCloses.push_back(reason); };
    state->installWindowRequests(requests);
    state->openCalendarPrivacySettings();
    qputenv("XDG_CURRENT_DESKTOP", desktop);
    EXPECT_EQ(spotlightCloses, std::vector<QString>{QStringLiteral("openSettings")});
    EXPECT_EQ(closes, std::vector<QString>{QStringLiteral("openSettings")});
}

TEST(CalendarAccessFlowStatus, AnUnknownRawStatusReadsAsDenied) {
    testsupport::TestAppStateServices services;
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const CalendarSource source = CalendarSource::system(1, QTimeZone::utc());
    IcsCalendarStore store(source, IcsCalendarStore::Options{root.path(), 5});
    const std::unique_ptr<AppState> state = services.make(
        AppClock{QDateTime(QDate(2026, 3, 2), QTime(10, 0), QTimeZone::utc()), false, {}}, store,
        source);
    state->checkCalendarAccess(true, QStringLiteral("open"));
    EXPECT_EQ(state->access().authorization(), CalendarAuthorization::denied);
    EXPECT_FALSE(state->calendarAccess().isRequestRunning());
}

}  // namespace
}  // namespace velmoran
