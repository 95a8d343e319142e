// A window of the app's own with a title bar (settings, the guide, the feedback forms): its
// close request (the close button, a shortcut) and a plain Escape each go through one handler.
// A closed window is hidden and kept for the next open.
//
//     class FeedbackWindow : public DialogWindow { … };  // Escape closes, as the button does
//     void SettingsWindow::cancelOperation() { … }        // or Escape does something else first
#pragma once

#include <QQuickWindow>
#include <functional>

class QKeyEvent;

namespace velmoran {

class DialogWindow : public QQuickWindow {
    Q_OBJECT

public:
    // Asked before a close (the close button, a shortcut, Escape); false keeps the window.
    std::function<bool()> shouldClose;
    // Closes as the close button would: asks `shouldClose`, tells `willClose`, hides.
    void performClose();

    // Escape that reached the window; the default closes it.
    virtual void cancelOperation();
    // Offered every key press before the window's items; true consumes it.
    virtual bool performKeyEquivalent(QKeyEvent* event);

Q_SIGNALS:
    void willClose();

protected:
    bool event(QEvent* event) override;
};

}  // namespace velmoran
