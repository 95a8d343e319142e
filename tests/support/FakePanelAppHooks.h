// The application state and ticker as the panel and the status item see them: every call
// recorded, the pin, Escape's answer and the ticker's occlusion set by the test.
#pragma once

#include <QString>
#include <QStringList>

#include "windows/PanelAppHooks.h"

namespace velmoran::testsupport {

// Stands in for the application behind the panel and the status item, so that a test can read back
// what they asked for. Pin changes, Escape, settings, opening and closing go into the one list
// `steps`, which keeps their order relative to each other; navigation keys, wheel events, view
// creations and refreshes are only counted. Status text takes a separate path: the callbacks are
// stored first, and a refresh then pushes one of two fixed texts, chosen by the occlusion flag.
class FakePanelAppHooks final : public PanelAppHooks {
public:
    void installPanelRequests(PanelRequests r) override { requests = std::move(r); }
    bool isPinned() const override { return pinned; }
    void setPinned(bool on, const QString& via) override {
        // Asking for the state already held leaves no step: from unpinned, two calls with true and
        // "key" record a single "pin:on:key".
        if (on == pinned) return;
        pinned = on;
        steps << QStringLiteral("pin:%1:%2").arg(on ? u"on" : u"off", via);
    }
    bool handleEscape() override {
        steps << QStringLiteral("escape");
        return escapeConsumed;
    }
    void openSettings(const QString& via) override { steps << QStringLiteral("settings:") + via; }
    void panelDidOpen() override { steps << QStringLiteral("open"); }
    void panelViewWillBeMade() override { ++viewsMade; }
    void panelDidClose(const QString& reason) override {
        steps << QStringLiteral("close:") + reason;
    }
    // Declines the key and leaves no trace, whereas handleNavigationKeyEvent counts its key and
    // accepts it.
    bool handlePanelKey(quint16, const QString&, Qt::KeyboardModifiers, bool) override {
        return false;
    }
    bool openInCalendarApp() override { return false; }
    bool handleNavigationKeyEvent(quint16, const QString&, Qt::KeyboardModifiers) override {
        ++navigationKeys;
        return true;
    }
    bool handlePanelWheel(const QWheelEvent&, const QPointF&) override {
        ++wheels;
        return true;
    }

    void setStatusCallbacks(std::function<void(const StatusText&)> change,
                            std::function<void()> stateChange) override {
        onChange = std::move(change);
        onStateChange = std::move(stateChange);
    }
    bool isStatusOccluded() const override { return occluded; }
    // Stores the flag only; the listener gets the other text at the next refreshStatus.
    void setStatusOccluded(bool value) override { occluded = value; }
    QDateTime today() const override { return todayValue; }
    void refreshStatus() override {
        ++refreshes;
        // The refresh is counted even before a callback is set; calling an empty std::function
        // would throw.
        if (onChange) onChange(occluded ? occludedText : shownText);
    }

    PanelRequests requests;
    QDateTime todayValue;  // invalid: the status item reads its clock
    bool pinned = false;
    bool escapeConsumed = false;
    QStringList steps;

    std::function<void(const StatusText&)> onChange;
    // Not called by this class; a test calls it to signal a state change.
    std::function<void()> onStateChange;
    bool occluded = false;
    int refreshes = 0;
    int navigationKeys = 0;
    int wheels = 0;
    int viewsMade = 0;
    StatusText shownText{StatusTextMode::time,
                         QStringLiteral("진행 중 · 5분"),
                         QStringLiteral("진행 중, 5분 남음"),
                         5,
                         0,
                         false};
    StatusText occludedText{
        StatusTextMode::icon, QString(), QStringLiteral("진행 중, 5분 남음"), 5, 0, false};
};

}  // namespace velmoran::testsupport
