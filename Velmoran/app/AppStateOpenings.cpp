// Every opening of the panel and of the floating input: the greeting for the hour, the model
// and the calendar access; the panel also goes back to today and decides its one-time lines.
#include <QPointer>

#include "app/AppState.h"
#include "calendar/AccessState.h"
#include "foundation/NextTurn.h"
#include "input/Greeting.h"
#include "input/InputSession.h"
#include "services/ExternalActions.h"

namespace velmoran {

QString AppState::greetingText(const QDateTime& date, const Calendar& calendar) {
    return greetingForBucket(hourBucket(date, calendar));
}

void AppState::panelDidOpen() {
    display_->resetToToday(clock_.now());
    navigation_->setMonthKeyFocus(false);
    // The panel input reads the state's calendar and clock, as its environment does.
    const CurrentEventTicker::Context now = context();
    panelInput_->setGreeting(greetingText(now.now, now.calendar));
    decideFirstRunLine();
    clipboardLine_->check();
    panelInput_->focusInput();
    panelInput_->updateModelAvailability();
    const QPointer<AppState> self(this);
    if (access_->automationNoticePending()) {
        // Permission granted in the system's settings since the notice came up clears it.
        actions_->opener().automationPermission().then(
            this, [self](AutomationPermission permission) {
                if (self && permission == AutomationPermission::allowed) {
                    self->access_->setAutomationNoticePending(false);
                }
            });
    }
    onNextTurn(this, [self] {
        if (self) self->checkCalendarAccess(true, QStringLiteral("open"));
    });
}

void AppState::spotlightDidOpen() {
    const CurrentEventTicker::Context now = context();
    spotlightInput_->setGreeting(greetingText(now.now, now.calendar));
    spotlightInput_->updateModelAvailability();
    const QPointer<AppState> self(this);
    onNextTurn(this, [self] {
        if (self) self->checkCalendarAccess(false, QStringLiteral("spotlight"));
    });
}

}  // namespace velmoran
