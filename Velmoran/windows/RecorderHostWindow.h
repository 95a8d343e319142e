// The window of every window that holds a hot-key recorder (settings, the guide): a click
// anywhere but on the recorder while it captures takes the keyboard from it, which ends the
// recording, and the click still reaches what it landed on.
#pragma once

#include <QPointer>
#include <QQuickWindow>
#include <functional>

class QKeyEvent;

namespace velmoran {

class SettingsModel;

class RecorderHostWindow : public QQuickWindow {
    Q_OBJECT

public:
    // The recorder's capturing item has this objectName while it holds the keyboard.
    static inline const QString captureItemName = QStringLiteral("hotkey-capture");

    // The model whose hot keys tell whether a recorder captures; gone counts as not.
    QPointer<SettingsModel> settings;

    [[nodiscard]] bool isRecording() const;
    // Takes the keyboard from whatever holds it, as "no first responder".
    void dropKeyFocus();

    // Asked before a close (the close button, a shortcut); false keeps the window.
    std::function<bool()> shouldClose;
    // Closes as the close button would: asks `shouldClose`, tells `willClose`, hides. The
    // window is kept for the next open.
    void performClose();
    // Shows the window centred on its screen's free area.
    void centre();

    // Escape that reached the window; the default ends a recording and nothing else.
    virtual void cancelOperation();
    // Offered every key press before the window's items; true consumes it.
    virtual bool performKeyEquivalent(QKeyEvent* event);

Q_SIGNALS:
    void willClose();

protected:
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    [[nodiscard]] bool captureHasFocus() const;
};

}  // namespace velmoran
