/*
 * Passes calls straight through to the parts behind context_ and gives any answer back unchanged.
 * It keeps no state of its own besides those references, so rules about call order and repeated
 * calls are those of the part that receives the call.
 */
#include "app/PanelLink.h"

#include "app/CardFlow.h"
#include "app/CurrentEventTicker.h"
#include "app/DisplayState.h"
#include "app/PanelKeys.h"
#include "app/PanelNavigation.h"
#include "app/PanelVisits.h"

namespace velmoran {

// ---- the application state ----

void PanelLink::installPanelRequests(PanelRequests requests) {
    // Called without a test for an empty function, so the Context has to come with it set; calling
    // an empty std::function throws.
    context_.installPanelRequests(std::move(requests));
}

bool PanelLink::isPinned() const { return context_.visits.isPinned(); }

void PanelLink::setPinned(bool on, const QString& via) { context_.visits.setPinned(on, via); }

bool PanelLink::handleEscape() { return context_.cards.handleEscape(); }

void PanelLink::openSettings(const QString& via) { context_.navigation.openSettings(via); }

void PanelLink::panelDidOpen() { context_.visits.panelDidOpen(); }

// Making the view and opening the panel are separate steps: this one only asks the visits to
// return to today.
void PanelLink::panelViewWillBeMade() { context_.visits.returnToToday(); }

void PanelLink::panelDidClose(const QString& reason) { context_.visits.panelDidClose(reason); }

bool PanelLink::handlePanelKey(quint16 keyCode, const QString& characters,
                               Qt::KeyboardModifiers modifiers, bool focusNeutral) {
    return context_.keys.handlePanelKey(keyCode, characters, modifiers, focusNeutral);
}

bool PanelLink::openInCalendarApp() {
    // The surface is fixed here, because calls through this link come from the panel.
    return context_.cards.openInCalendarApp(InputKeys::Surface::panel);
}

bool PanelLink::handleNavigationKeyEvent(quint16 keyCode, const QString& characters,
                                         Qt::KeyboardModifiers modifiers) {
    return context_.navigation.handleNavigationKeyEvent(keyCode, characters, modifiers);
}

bool PanelLink::handlePanelWheel(const QWheelEvent& event, const QPointF& point) {
    return context_.navigation.handlePanelWheel(event, point);
}

// ---- the current-event ticker ----

void PanelLink::setStatusCallbacks(std::function<void(const StatusText&)> onChange,
                                   std::function<void()> onStateChange) {
    // Both callbacks are replaced together, so a second call drops the earlier pair, and an empty
    // function clears its callback.
    CurrentEventTicker& ticker = context_.currentEvent;
    ticker.onChange = std::move(onChange);
    ticker.onStateChange = std::move(onStateChange);
}

bool PanelLink::isStatusOccluded() const { return context_.currentEvent.occluded(); }

void PanelLink::setStatusOccluded(bool occluded) { context_.currentEvent.setOccluded(occluded); }

void PanelLink::refreshStatus() { context_.currentEvent.refreshStatus(); }

QDateTime PanelLink::today() const { return context_.display.today(); }

}  // namespace velmoran
