// The settings window: made at the first open and kept, brought forward by every later
// one. Each open is journalled, logged and recorded for bug reports. Becoming active refreshes
// what may have changed outside the app; closing ends a hot-key recording and brings the
// menu-bar panel back on the month it showed.
#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <memory>

#include "windows/RecorderHostWindow.h"

class QKeyEvent;

namespace velmoran {

class SettingsWindowHooks;

// Escape ends a recording or closes; Ctrl+1…7 pick a section and Ctrl+W closes, except while
// a recorder captures, when the keys go to it.
class SettingsWindow : public RecorderHostWindow {
    Q_OBJECT

public:
    SettingsWindow();

    // Ends a recording, or closes.
    void cancelOperation() override;
    // True when the key was a settings shortcut and was used.
    bool performKeyEquivalent(QKeyEvent* event) override;
};

class SettingsWindowController : public QObject {
    Q_OBJECT

public:
    static constexpr QSize contentSize{680, 520};

    explicit SettingsWindowController(SettingsWindowHooks& state, QObject* parent = nullptr);
    ~SettingsWindowController() override;

    // While true, closing does not bring the panel back (the guide opens from settings).
    bool closesWithoutReopeningPanel = false;
    // Fills a newly made window with the settings view.
    std::function<void(SettingsWindow&)> makeContent;

    void openSettingsWindow(const QString& via);
    [[nodiscard]] SettingsWindow* window() const { return window_.get(); }
    [[nodiscard]] bool isVisible() const { return window_ && window_->isVisible(); }

    void windowDidBecomeKey();
    void windowWillClose();

private:
    void makeSettingsWindow();

    SettingsWindowHooks& state_;
    std::unique_ptr<SettingsWindow> window_;
};

}  // namespace velmoran
