/*
 * Runs the window of one form kind from open to close. An open request is recorded first and stops
 * there if the window is visible; otherwise a new model is built, handed with the window to
 * makeContent, and only then put in place of the old one. The window is made on the first such
 * open and reused, and its willClose signal cancels the model's pending work while the model
 * itself stays until the next open.
 */
#include "windows/FeedbackWindowController.h"

#include <QSysInfo>

#include "foundation/BundleInfo.h"
#include "foundation/Log.h"
#include "services/ActivityLog.h"
#include "services/Diagnostics.h"
#include "services/FeedbackFormModel.h"
#include "windows/WindowAppHooks.h"

namespace velmoran {

FeedbackWindow::FeedbackWindow(FeedbackKind kind) {
    const bool bug = kind == FeedbackKind::bug;
    setTitle(bug ? QStringLiteral("버그 신고") : QStringLiteral("의견 보내기"));
    setObjectName(bug ? QStringLiteral("bugreport-window") : QStringLiteral("feedback-window"));
    // CustomizeWindowHint switches off the default title-bar hints, so only the title, close and
    // minimize named here are asked for.
    setFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
             Qt::WindowMinimizeButtonHint | Qt::CustomizeWindowHint);
    resize(FeedbackWindowController::width, FeedbackWindowController::contentHeight(kind));
}

FeedbackWindowController::FeedbackWindowController(FeedbackKind kind, FeedbackWindowHooks& state,
                                                   Scheduler& scheduler, QObject* parent)
    : QObject(parent), kind_(kind), state_(state), scheduler_(scheduler) {}

FeedbackWindowController::~FeedbackWindowController() {
    // The members are destroyed after this body, the model before the window; a willClose sent in
    // that time would run windowWillClose on a controller already half gone.
    if (window_) disconnect(window_.get(), nullptr, this, nullptr);
}

void FeedbackWindowController::openFeedbackWindow(const QString& via) {
    const bool bug = kind_ == FeedbackKind::bug;
    const QString step = bug ? QStringLiteral("bugreport.open") : QStringLiteral("feedback.open");
    const Journal journal = state_.journal();
    if (journal) journal({{QStringLiteral("t"), step}, {QStringLiteral("via"), via}});
    Log::app().log(QStringLiteral("%1 via=%2").arg(step, via));
    if (bug) recordActivity(ActivityKind::bugReportOpen);
    // Comes after the journal and log lines, so a request on a visible window is still recorded.
    if (window_ && window_->isVisible()) return;
    std::optional<DiagnosticsInput> diagnostics;
    if (bug) {
        diagnostics = collectDiagnosticsInput(state_.settings(), state_.calendarAuthorization(),
                                              ActivityLog::shared().snapshot());
    }
    auto model = std::make_unique<FeedbackFormModel>(
        kind_, state_.feedbackURL().has_value(), std::move(diagnostics), state_.feedbackTransport(),
        state_.actions(), journal, feedbackAppVersion(appShortVersion(), appBuildNumber()),
        QSysInfo::prettyProductName(), scheduler_);
    if (bug && journal) {
        journal({{QStringLiteral("t"), QStringLiteral("diag.bundle")},
                 {QStringLiteral("fields"),
                  QStringLiteral("appVersion,osVersion,arch,settings,permissions,journal")}});
    }
    if (!window_) makeFeedbackWindow();
    // The old form's view goes before its model.
    if (makeContent) makeContent(*window_, *model);
    model_ = std::move(model);
    // Set on each fresh open, so a window the user resized returns to 440 by 270 for a bug report,
    // or 440 by 280 otherwise.
    window_->resize(width, contentHeight(kind_));
}

void FeedbackWindowController::makeFeedbackWindow() {
    window_ = std::make_unique<FeedbackWindow>(kind_);
    connect(window_.get(), &FeedbackWindow::willClose, this,
            &FeedbackWindowController::windowWillClose);
}

void FeedbackWindowController::windowWillClose() {
    if (model_) model_->cancelPending();
}

}  // namespace velmoran
