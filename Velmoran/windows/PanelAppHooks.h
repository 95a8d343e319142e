// What the panel and the status item need of the application state and its current-event
// ticker, as one small interface: the application state implements it, tests fake it.
#pragma once

#include <QDateTime>
#include <QPointF>
#include <QString>
#include <Qt>
#include <functional>

#include "windows/StatusText.h"

class QWheelEvent;

namespace velmoran {

// The panel controller's operations, which the rest of the app reaches through the state.
// Each holds the controller weakly: once it is gone they do nothing and answer false.
struct PanelRequests {
    std::function<void(const QString& reason)> closePanel;
    std::function<void()> showPanel;
    std::function<void()> defaultPanelSize;
    std::function<bool()> isPanelVisible;
    std::function<void(bool awaiting)> setAwaitingPermission;
};

class PanelAppHooks {
public:
    virtual ~PanelAppHooks() = default;

    // ---- The application state ----
    virtual void installPanelRequests(PanelRequests requests) = 0;
    [[nodiscard]] virtual bool isPinned() const = 0;
    // Journals "pin.toggle" when the value changes.
    virtual void setPinned(bool on, const QString& via) = 0;
    // True when something in the panel consumed Escape.
    virtual bool handleEscape() = 0;
    virtual void openSettings(const QString& via) = 0;
    virtual void panelDidOpen() = 0;
    // The panel's view is about to be made (the first open, or one after the closed panel gave
    // its view back): the day the open would return to comes first, so the view is made once,
    // for the month it shows.
    virtual void panelViewWillBeMade() = 0;
    virtual void panelDidClose(const QString& reason) = 0;
    // The panel's key handler: true when the key was used. `focusNeutral`: no control but a
    // one-line field has the keyboard.
    virtual bool handlePanelKey(quint16 keyCode, const QString& characters,
                                Qt::KeyboardModifiers modifiers, bool focusNeutral) = 0;
    // Opens the system calendar at the panel's day; true when it handled the shortcut.
    virtual bool openInCalendarApp() = 0;
    // A key with Ctrl, Alt or Super that neither the panel's shortcuts nor its items used:
    // previous, next and today. True when it was used.
    virtual bool handleNavigationKeyEvent(quint16 keyCode, const QString& characters,
                                          Qt::KeyboardModifiers modifiers) = 0;
    // The wheel over the panel, at a point of its content; true when it paged.
    virtual bool handlePanelWheel(const QWheelEvent& event, const QPointF& point) = 0;

    // ---- The current-event ticker ----
    // onChange: each new status text; onStateChange: each time the ticker's timer fires,
    // before it refreshes.
    virtual void setStatusCallbacks(std::function<void(const StatusText&)> onChange,
                                    std::function<void()> onStateChange) = 0;
    [[nodiscard]] virtual bool isStatusOccluded() const = 0;
    virtual void setStatusOccluded(bool occluded) = 0;
    virtual void refreshStatus() = 0;
    // The start of the day the app shows as today; the status item's date follows it, so
    // that it moves with every day change the panel sees. Invalid: none known yet.
    [[nodiscard]] virtual QDateTime today() const = 0;
};

}  // namespace velmoran
