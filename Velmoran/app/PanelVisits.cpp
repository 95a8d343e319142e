/*
 * Runs what happens when the panel opens, when it closes and when the floating input opens,
 * calling the models directly and other parts through closures. An opening sets the input up at
 * once and leaves the calendar access check for the next turn, with a guarded pointer in case this
 * object is gone by then. A close stores whether the first-run line was seen and then clears what
 * the visit left behind. The pin stands apart: neither opening nor closing changes it here.
 */
#include "app/PanelVisits.h"

#include <QPointer>

#include "app/DisplayState.h"
#include "calendar/AccessState.h"
#include "foundation/NextTurn.h"
#include "foundation/Preferences.h"
#include "input/Greeting.h"
#include "input/InputSession.h"
#include "services/ExternalActions.h"
#include "writing/EventWriter.h"

namespace velmoran {

PanelVisits::PanelVisits(Context context, QObject* parent)
    : QObject(parent), context_(std::move(context)) {}

QString PanelVisits::greetingText(const QDateTime& date, const Calendar& calendar) {
    return greetingForBucket(hourBucket(date, calendar));
}

void PanelVisits::returnToToday() { context_.display.resetToToday(context_.clock.now()); }

void PanelVisits::panelDidOpen() {
    returnToToday();
    context_.leaveMonthKeyFocus();
    // The panel input reads the state's calendar and clock, as its environment does.
    InputSession& input = context_.panelInput;
    input.setGreeting(greetingText(context_.clock.now(), context_.display.calendar()));
    decideFirstRunLine();
    context_.checkClipboardLine();
    input.focusInput();
    input.updateModelAvailability();
    const QPointer<PanelVisits> self(this);
    if (context_.access.automationNoticePending()) {
        // Permission granted in the system's settings since the notice came up clears it.
        context_.actions.opener().automationPermission().then(
            this, [self](AutomationPermission permission) {
                if (self && permission == AutomationPermission::allowed) {
                    self->context_.access.setAutomationNoticePending(false);
                }
            });
    }
    // The check waits until the set-up above has returned. The panel passes true for reopenPanel,
    // the floating input false.
    onNextTurn(this, [self] {
        if (self) self->context_.checkCalendarAccess(true, QStringLiteral("open"));
    });
}

void PanelVisits::spotlightDidOpen() {
    context_.spotlightInput.setGreeting(
        greetingText(context_.clock.now(), context_.display.calendar()));
    context_.spotlightInput.updateModelAvailability();
    const QPointer<PanelVisits> self(this);
    onNextTurn(this, [self] {
        if (self) self->context_.checkCalendarAccess(false, QStringLiteral("spotlight"));
    });
}

void PanelVisits::setShowsFirstRunLine(bool shown) {
    if (shown == showsFirstRunLine_) return;
    // Stored before the signal goes out, because a listener reads the value straight back through
    // showsFirstRunLine().
    showsFirstRunLine_ = shown;
    Q_EMIT showsFirstRunLineChanged();
}

void PanelVisits::decideFirstRunLine() {
    // Any decision on access will do, a refusal included; while it is notDetermined the line is
    // held back for a later opening.
    setShowsFirstRunLine(!context_.preferences.firstRunLineDone() &&
                         context_.access.authorization() != CalendarAuthorization::notDetermined);
}

void PanelVisits::panelDidClose(const QString& reason) {
    Preferences& preferences = context_.preferences;
    // Written on every close: once the line was on screen for a visit, it counts as seen.
    preferences.defaults().setBoolean(PreferenceKey::firstRunLineDone,
                                      preferences.firstRunLineDone() || showsFirstRunLine_);
    // Cleared only after the flag above was written. On a first visit with the line shown, false
    // || true stores true; clearing first would store false and bring the line back at the next
    // opening.
    setShowsFirstRunLine(false);
    context_.closeClipboardLine();
    context_.closeCards();
    context_.closePopovers();
    context_.panelInput.clear();
    context_.closeMonthQuickAdd();
    context_.accessPanelClosed(reason);
    context_.display.setSelectedDate(std::nullopt);
    context_.writer.cancel();
    context_.writer.setBanner(std::nullopt);
}

void PanelVisits::setPinned(bool on, const QString& via) {
    if (on == isPinned_) return;
    isPinned_ = on;
    if (context_.journal)
        context_.journal(
            {{QStringLiteral("t"), QStringLiteral("pin.toggle")},
             {QStringLiteral("on"), on ? QStringLiteral("true") : QStringLiteral("false")},
             {QStringLiteral("via"), via}});
    Q_EMIT isPinnedChanged();
}

}  // namespace velmoran
