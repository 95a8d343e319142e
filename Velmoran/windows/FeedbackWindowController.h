// The feedback form's or the bug-report form's window, one controller per kind. Each open
// while the window is hidden makes a fresh form (a bug report with its diagnostics); an open
// while it shows keeps what the user typed. Closing abandons a send in progress.
#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <memory>

#include "foundation/Scheduler.h"
#include "services/FeedbackRequest.h"
#include "windows/DialogWindow.h"

namespace velmoran {

class FeedbackFormModel;
class FeedbackWindowHooks;

// Escape closes the window as its close button does.
class FeedbackWindow : public DialogWindow {
    Q_OBJECT

public:
    explicit FeedbackWindow(FeedbackKind kind);
};

class FeedbackWindowController : public QObject {
    Q_OBJECT

public:
    static constexpr int width = 440;
    static int contentHeight(FeedbackKind kind) { return kind == FeedbackKind::bug ? 270 : 280; }

    // The scheduler outlives the controller (the form's timers run on it).
    FeedbackWindowController(FeedbackKind kind, FeedbackWindowHooks& state, Scheduler& scheduler,
                             QObject* parent = nullptr);
    ~FeedbackWindowController() override;

    // Puts the form view for `model` into the window, replacing what was there; the view
    // closes the window with `window.performClose()`.
    std::function<void(FeedbackWindow&, FeedbackFormModel&)> makeContent;

    // Makes a fresh form unless the window shows; the caller shows the window.
    void openFeedbackWindow(const QString& via);
    void windowWillClose();

    [[nodiscard]] FeedbackKind kind() const { return kind_; }
    [[nodiscard]] FeedbackWindow* window() const { return window_.get(); }
    [[nodiscard]] FeedbackFormModel* model() const { return model_.get(); }

private:
    void makeFeedbackWindow();

    const FeedbackKind kind_;
    FeedbackWindowHooks& state_;
    Scheduler& scheduler_;
    std::unique_ptr<FeedbackWindow> window_;
    std::unique_ptr<FeedbackFormModel> model_;
};

}  // namespace velmoran
