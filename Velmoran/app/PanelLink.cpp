#include "app/PanelLink.h"

#include "app/AppState.h"

namespace velmoran {

// ---- the application state ----

void PanelLink::installPanelRequests(PanelRequests requests) {
    app_.installPanelRequests(std::move(requests));
}

bool PanelLink::isPinned() const { return app_.isPinned(); }

void PanelLink::setPinned(bool on, const QString& via) { app_.setPinned(on, via); }

bool PanelLink::handleEscape() { return app_.cards().handleEscape(); }

void PanelLink::openSettings(const QString& via) { app_.navigation().openSettings(via); }

void PanelLink::panelDidOpen() { app_.panelDidOpen(); }

void PanelLink::panelDidClose(const QString& reason) { app_.panelDidClose(reason); }

bool PanelLink::handlePanelKey(quint16 keyCode, const QString& characters,
                               Qt::KeyboardModifiers modifiers, bool focusNeutral) {
    return app_.keys().handlePanelKey(keyCode, characters, modifiers, focusNeutral);
}

bool PanelLink::openInCalendarApp() {
    return app_.cards().openInCalendarApp(InputKeys::Surface::panel);
}

bool PanelLink::handleNavigationKeyEvent(quint16 keyCode, const QString& characters,
                                         Qt::KeyboardModifiers modifiers) {
    return app_.navigation().handleNavigationKeyEvent(keyCode, characters, modifiers);
}

bool PanelLink::handlePanelWheel(const QWheelEvent& event, const QPointF& point) {
    return app_.navigation().handlePanelWheel(event, point);
}

// ---- the current-event ticker ----

void PanelLink::setStatusCallbacks(std::function<void(const StatusText&)> onChange,
                                   std::function<void()> onStateChange) {
    CurrentEventTicker& ticker = app_.currentEvent();
    ticker.onChange = std::move(onChange);
    ticker.onStateChange = std::move(onStateChange);
}

bool PanelLink::isStatusOccluded() const { return app_.currentEvent().occluded(); }

void PanelLink::setStatusOccluded(bool occluded) { app_.currentEvent().setOccluded(occluded); }

void PanelLink::refreshStatus() { app_.currentEvent().refreshStatus(); }

QDateTime PanelLink::today() const { return app_.display().today(); }

}  // namespace velmoran
