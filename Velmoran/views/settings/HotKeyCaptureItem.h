// The hot-key recorder's field: an item that takes the keyboard only from a click or from
// Tab and Backtab, records while it holds it, and tells the settings model what it records
// through its recorder's state, which also says what the field shows. While recording it
// claims every shortcut, so Ctrl combinations are recorded, not run.
//
//     HotKeyRecorderState { id: recorder; appState: root.appState; target: "input" }
//     HotKeyCaptureItem { recorder: recorder }
#pragma once

#include <QtQml/qqmlregistration.h>

#include <QPointer>
#include <QQuickItem>

#include "views/settings/HotKeyRecorderState.h"

namespace velmoran {

class HotKeyCaptureItem : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    /// The recorder whose target it records; none records nothing.
    Q_PROPERTY(velmoran::HotKeyRecorderState* recorder READ recorder WRITE setRecorder NOTIFY
                   recorderChanged)

public:
    explicit HotKeyCaptureItem(QQuickItem* parent = nullptr);

    [[nodiscard]] HotKeyRecorderState* recorder() const { return recorder_; }
    void setRecorder(HotKeyRecorderState* recorder);

Q_SIGNALS:
    void recorderChanged();

protected:
    bool event(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    [[nodiscard]] HotKeySettings* hotKeys() const;
    void setLiveModifiers(quint32 modifiers);
    void record(QKeyEvent* event);
    // Gives the keyboard up, which ends the recording.
    void stop();

    QPointer<HotKeyRecorderState> recorder_;
    bool capturing_ = false;
};

}  // namespace velmoran
