// The floating input window: frameless, above other windows, out of the task list, with a
// clear background (the card draws its own shadow). It hands Escape, Ctrl+, and Ctrl+O and
// every key to the closures its controller installs, and holds no application state.
#pragma once

#include <QQuickWindow>
#include <functional>

class QKeyEvent;

namespace velmoran {

class SpotlightPanel : public QQuickWindow {
    Q_OBJECT

public:
    SpotlightPanel();

    // Escape that nothing inside the window took.
    std::function<void()> onCancel;
    std::function<void()> onOpenSettings;
    // True when something was opened.
    std::function<bool()> onOpenInCalendarApp;
    // Offered every key press before the window's items; true consumes it.
    std::function<bool(QKeyEvent*)> onDetailKey;

protected:
    bool event(QEvent* event) override;

private:
    void routeKeyPress(QKeyEvent* event);
    bool performKeyEquivalent(QKeyEvent* event);
};

}  // namespace velmoran
