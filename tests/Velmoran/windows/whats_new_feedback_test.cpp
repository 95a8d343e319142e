/*
 * Checks the window that lists release changes and the two feedback windows, through their sizes,
 * titles, closing reasons and the lines they leave in the journal and the log. Both kinds of
 * controller report to one fake set of app hooks, which keeps the journal lines. Callbacks replace
 * the measuring and the content of the release window, so its height is whatever a test chooses.
 * Opening prepares a window but does not show it, so tests that close one call show first.
 */
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QKeyEvent>
#include <QSysInfo>

#include "CapturingLogSink.h"
#include "FakeWindowAppHooks.h"
#include "ScopedConfigHome.h"
#include "services/ActivityLog.h"
#include "services/FeedbackFormModel.h"
#include "windows/FeedbackWindowController.h"
#include "windows/WhatsNewWindowController.h"

namespace velmoran {
namespace {

using Release = ReleaseNotes::Release;

// sendEvent delivers the key before it returns, so its effect can be checked on the next line, and
// the window needs no keyboard focus.
void press(QWindow* window, int key, Qt::KeyboardModifiers modifiers) {
    QKeyEvent event(QEvent::KeyPress, key, modifiers);
    QGuiApplication::sendEvent(window, &event);
}

class WhatsNewTest : public ::testing::Test {
protected:
    WhatsNewTest() {
        controller.measure = [this](const WhatsNewWindowController::Releases&, bool) {
            // Read at each call and not captured as a value, so a test can change the height
            // between two openings.
            return measured;
        };
        controller.makeContent = [this](WhatsNewWindow&, const WhatsNewWindowController::Releases&,
                                        qreal height, bool links) {
            shownHeight = height;
            showsLinks = links;
        };
    }

    // Closing leaves a record only for a visible window, so tests about closing must show it
    // first.
    void openAndShow() {
        controller.openWhatsNewWindow(releases, false);
        controller.window()->show();
    }

    testsupport::ScopedConfigHome home;
    testsupport::FakeWindowAppHooks state{QStringLiteral("whatsnew")};
    WhatsNewWindowController controller{state};
    // The order counts: the versions are journaled joined in this order, "1.2.0,1.1.0".
    std::vector<Release> releases{{QStringLiteral("1.2.0"), QStringLiteral("2026-12-01"), {}},
                                  {QStringLiteral("1.1.0"), QStringLiteral("2026-11-01"), {}}};
    qreal measured = 300;
    qreal shownHeight = 0;
    bool showsLinks = false;
};

TEST_F(WhatsNewTest, HeightIsMeasuredRoundedUpAndCapped) {
    // The height is rounded up to whole pixels and limited to 520, so 301.2 gives 302 and the last
    // row is not cut, while 800 gives 520.
    EXPECT_EQ(whatsNewViewHeight(800), 520);
    EXPECT_EQ(whatsNewViewHeight(301.2), 302);
    EXPECT_EQ(whatsNewViewHeight(520), 520);
    measured = 800;
    controller.openWhatsNewWindow(releases, true);
    EXPECT_EQ(controller.window()->size(), QSize(440, 520));
    EXPECT_EQ(shownHeight, 520);
    // A second opening measures again and does not keep the earlier height of 520.
    measured = 301.2;
    controller.openWhatsNewWindow(releases, true);
    EXPECT_EQ(controller.window()->size(), QSize(440, 302));
}

TEST_F(WhatsNewTest, OpenJournalsAndLogsTheVersions) {
    testsupport::ScopedLogCapture log;
    state.updates = true;
    controller.openWhatsNewWindow(releases, true);
    EXPECT_TRUE(showsLinks);
    ASSERT_EQ(state.kinds(), QStringList{"whatsNew.open"});
    // The flag passed on opening decides this value: true is recorded as coming from settings.
    EXPECT_EQ(state.lines[0].value("via"), u"settings");
    EXPECT_EQ(state.lines[0].value("versions"), u"1.2.0,1.1.0");
    EXPECT_TRUE(log.messages().contains(u"whatsNew open via=settings versions=1.2.0,1.1.0"));
    EXPECT_EQ(controller.window()->objectName(), u"whats-new-window");
    EXPECT_EQ(controller.window()->title(), u"바뀐 내용");
    EXPECT_FALSE(controller.window()->isVisible()) << "the caller shows it";
}

TEST_F(WhatsNewTest, ReturnClosesShiftReturnDoesNot) {
    openAndShow();
    // Drops the line written by opening, so that only what closing adds is left to compare.
    state.lines.clear();
    press(controller.window(), Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_TRUE(controller.window()->isVisible());
    testsupport::ScopedLogCapture log;
    press(controller.window(), Qt::Key_Return, Qt::NoModifier);
    EXPECT_FALSE(controller.window()->isVisible());
    ASSERT_EQ(state.kinds(), QStringList{"whatsNew.close"});
    EXPECT_EQ(state.lines[0].value("why"), u"return");
    EXPECT_EQ(log.messages(), QStringList{"whatsNew close why=return"});
    // A second close of the hidden window records nothing.
    controller.closeWhatsNewWindow(WhatsNewCloseReason::esc);
    EXPECT_EQ(state.lines.size(), 1u);
}

TEST_F(WhatsNewTest, EscapeTheCloseButtonAndConfirmGiveTheirReasons) {
    // Each way of closing hides the window, so the loop opens it anew for every case. The Enter
    // key of the number pad arrives with KeypadModifier set; it has to count as a plain Return,
    // although Shift with Return does not close.
    const std::vector<std::pair<std::function<void()>, QString>> cases{
        {[&] { press(controller.window(), Qt::Key_Escape, Qt::NoModifier); }, "esc"},
        {[&] { controller.window()->close(); }, "closeButton"},
        {[&] { controller.confirm(); }, "button"},
        {[&] { press(controller.window(), Qt::Key_Enter, Qt::KeypadModifier); }, "return"},
    };
    for (const auto& [act, why] : cases) {
        openAndShow();
        state.lines.clear();
        act();
        EXPECT_FALSE(controller.window()->isVisible()) << why.toStdString();
        ASSERT_EQ(state.lines.size(), 1u) << why.toStdString();
        EXPECT_EQ(state.lines[0].value("why"), why);
    }
}

TEST_F(WhatsNewTest, LinksGoThroughTheExternalActions) {
    // No window is opened first: the link goes straight to the hooks' opener as a web target, and
    // nothing leaves the test.
    controller.openLink(QUrl(QStringLiteral("https://example.org/releases")));
    ASSERT_EQ(state.opener.targets.size(), 1u);
    EXPECT_EQ(state.opener.targets[0], ExternalTarget::web(QUrl("https://example.org/releases")));
}

// Both controllers share one set of hooks, so their journal lines land in the same list, and each
// test drives only one of them.
class FeedbackWindowTest : public ::testing::Test {
protected:
    FeedbackWindowTest() {
        bug.makeContent = [this](FeedbackWindow&, FeedbackFormModel& model) {
            shownModels.push_back(&model);
        };
    }

    testsupport::ScopedConfigHome home;
    testsupport::FakeWindowAppHooks state{QStringLiteral("feedback")};
    FeedbackWindowController bug{FeedbackKind::bug, state, state.scheduler};
    FeedbackWindowController feedback{FeedbackKind::feedback, state, state.scheduler};
    // Pointers to models owned elsewhere. The tests read only how many there are, which is how
    // often content was built.
    std::vector<FeedbackFormModel*> shownModels;
};

TEST_F(FeedbackWindowTest, ABugReportOpensWithDiagnosticsAndTheSystemsName) {
    testsupport::ScopedLogCapture log;
    bug.openFeedbackWindow(QStringLiteral("menu"));
    // A bug report writes two lines, the opening and then the diagnostics, so lines[1] below is
    // the bundle.
    EXPECT_EQ(state.kinds(), (QStringList{"bugreport.open", "diag.bundle"}));
    EXPECT_EQ(state.lines[1].value("fields"),
              u"appVersion,osVersion,arch,settings,permissions,journal");
    EXPECT_TRUE(log.messages().contains(u"bugreport.open via=menu"));
    ASSERT_NE(bug.model(), nullptr);
    EXPECT_FALSE(bug.model()->hasEndpoint());
    EXPECT_EQ(bug.window()->objectName(), u"bugreport-window");
    EXPECT_EQ(bug.window()->title(), u"버그 신고");
    EXPECT_EQ(bug.window()->size(), QSize(440, 270));
    // The activity log is shared by the whole process and may hold records of earlier tests, so
    // only the newest one is checked.
    EXPECT_EQ(ActivityLog::shared().snapshot().back().kind, ActivityKind::bugReportOpen);
    bug.model()->setText(QStringLiteral("재현 방법"));
    const std::optional<FeedbackRequest> request = bug.model()->makeRequest();
    ASSERT_TRUE(request);
    EXPECT_EQ(request->os, QSysInfo::prettyProductName());
}

TEST_F(FeedbackWindowTest, AskedAgainWhileShowingKeepsTheText) {
    bug.openFeedbackWindow(QStringLiteral("menu"));
    bug.window()->show();
    bug.model()->setText(QStringLiteral("쓰던 글"));
    const std::size_t before = ActivityLog::shared().snapshot().size();
    state.lines.clear();
    // The window is visible, so this keeps the model and its text, builds no second content and
    // collects no diagnostics again. The request itself is still journaled and recorded as an
    // opening.
    bug.openFeedbackWindow(QStringLiteral("settings"));
    EXPECT_EQ(bug.model()->text(), u"쓰던 글");
    EXPECT_EQ(shownModels.size(), 1u);
    EXPECT_EQ(state.kinds(), QStringList{"bugreport.open"});
    const auto records = ActivityLog::shared().snapshot();
    // The shared log is bounded: once it is full its size cannot grow, so being at capacity also
    // passes, and the newest record is checked as well.
    EXPECT_TRUE(records.size() > before || records.size() == ActivityLog::capacity);
    EXPECT_EQ(records.back().kind, ActivityKind::bugReportOpen);
}

TEST_F(FeedbackWindowTest, ClosingCancelsASendAndAReopenedFormIsEmpty) {
    // Set before opening, because the form must have an endpoint for the send below; the bug
    // report test above, which sets none, sees a form without one.
    state.endpoint = QUrl(QStringLiteral("https://example.org/feedback"));
    feedback.openFeedbackWindow(QStringLiteral("settings"));
    EXPECT_EQ(feedback.window()->title(), u"의견 보내기");
    EXPECT_EQ(feedback.window()->size(), QSize(440, 280));
    EXPECT_EQ(state.kinds(), QStringList{"feedback.open"});
    feedback.window()->show();
    // Held across the close, to see the same model go from sending back to idle. After the
    // reopening the model is asked for again, since the form may then have a new one.
    FeedbackFormModel* model = feedback.model();
    ASSERT_TRUE(model->hasEndpoint());
    model->setText(QStringLiteral("좋아요, 그런데 한 가지 바라는 점이 있어요."));
    model->send();
    ASSERT_EQ(model->state().kind, FeedbackSendState::Kind::sending);
    press(feedback.window(), Qt::Key_Escape, Qt::NoModifier);
    EXPECT_FALSE(feedback.window()->isVisible());
    EXPECT_EQ(model->state().kind, FeedbackSendState::Kind::idle);
    feedback.openFeedbackWindow(QStringLiteral("settings"));
    EXPECT_TRUE(feedback.model()->text().isEmpty());
}

}  // namespace
}  // namespace velmoran
