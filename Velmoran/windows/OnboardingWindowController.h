// The guide's window: owns the guide's model and wires its hooks to the application state,
// makes the window on first use, hides it when the guide closes and hands the guide's keys
// (Return, Ctrl+[) to the model. Escape never closes the guide; it only ends a recording.
#pragma once

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>

#include "windows/OnboardingModel.h"
#include "windows/RecorderHostWindow.h"

class QKeyEvent;

namespace velmoran {

class OnboardingWindowHooks;

class OnboardingWindow : public RecorderHostWindow {
    Q_OBJECT

public:
    OnboardingWindow();

    QPointer<OnboardingModel> model;

    // True when the key was one of the guide's (Return, Ctrl+[) and was used.
    bool performKeyEquivalent(QKeyEvent* event) override;
};

class OnboardingWindowController : public QObject {
    Q_OBJECT

public:
    static constexpr QSize contentSize{640, 480};

    explicit OnboardingWindowController(OnboardingWindowHooks& state, QObject* parent = nullptr);
    ~OnboardingWindowController() override;

    // Opens the menu-bar panel after a close that asks for it; does nothing until set.
    std::function<void()> openPanel;
    // Fills a newly made window with the guide's view.
    std::function<void(OnboardingWindow&, OnboardingModel&)> makeContent;

    [[nodiscard]] OnboardingModel& model() { return model_; }
    [[nodiscard]] OnboardingWindow* window() const { return window_.get(); }
    [[nodiscard]] bool isVisible() const { return window_ && window_->isVisible(); }

    void openOnboardingWindow(OnboardingModel::Via via);
    // The close button: closes an open guide with closeButton and keeps the window.
    bool windowShouldClose();

private:
    void makeWindow();
    void requestClose(bool openPanelAfter);
    void bringForward();

    OnboardingWindowHooks& state_;
    OnboardingModel model_;
    std::unique_ptr<OnboardingWindow> window_;
};

}  // namespace velmoran
