// The window of every window that holds a hot-key recorder (settings, the guide): a click
// anywhere but on the recorder while it captures takes the keyboard from it, which ends the
// recording, and the click still reaches what it landed on.
#pragma once

#include <QPointer>

#include "windows/DialogWindow.h"

namespace velmoran {

class SettingsModel;

class RecorderHostWindow : public DialogWindow {
    Q_OBJECT

public:
    // The recorder's capturing item has this objectName while it holds the keyboard.
    static inline const QString captureItemName = QStringLiteral("hotkey-capture");

    // The model whose hot keys tell whether a recorder captures; gone counts as not.
    QPointer<SettingsModel> settings;

    [[nodiscard]] bool isRecording() const;
    // Takes the keyboard from whatever holds it, as "no first responder".
    void dropKeyFocus();

    // Shows the window centred on its screen's free area.
    void centre();

    // Escape that reached the window; here it ends a recording and nothing else.
    void cancelOperation() override;

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    [[nodiscard]] bool captureHasFocus() const;
};

}  // namespace velmoran
