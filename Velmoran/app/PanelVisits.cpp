#include "app/PanelVisits.h"

#include <QPointer>

#include "app/AppState.h"
#include "calendar/AccessState.h"
#include "foundation/NextTurn.h"
#include "foundation/Preferences.h"
#include "input/Greeting.h"
#include "input/InputSession.h"
#include "services/ExternalActions.h"
#include "writing/EventWriter.h"

namespace velmoran {

PanelVisits::PanelVisits(AppState& app, QObject* parent) : QObject(parent), app_(app) {}

QString PanelVisits::greetingText(const QDateTime& date, const Calendar& calendar) {
    return greetingForBucket(hourBucket(date, calendar));
}

void PanelVisits::panelDidOpen() {
    app_.display().resetToToday(app_.clock().now());
    app_.navigation().setMonthKeyFocus(false);
    // The panel input reads the state's calendar and clock, as its environment does.
    const CurrentEventTicker::Context now = app_.context();
    InputSession& input = app_.panelInput();
    input.setGreeting(greetingText(now.now, now.calendar));
    decideFirstRunLine();
    app_.clipboardLine().check();
    input.focusInput();
    input.updateModelAvailability();
    const QPointer<AppState> app(&app_);
    if (app_.access().automationNoticePending()) {
        // Permission granted in the system's settings since the notice came up clears it.
        app_.actions().opener().automationPermission().then(
            this, [app](AutomationPermission permission) {
                if (app && permission == AutomationPermission::allowed) {
                    app->access().setAutomationNoticePending(false);
                }
            });
    }
    onNextTurn(this, [app] {
        if (app) app->checkCalendarAccess(true, QStringLiteral("open"));
    });
}

void PanelVisits::spotlightDidOpen() {
    const CurrentEventTicker::Context now = app_.context();
    app_.spotlightInput().setGreeting(greetingText(now.now, now.calendar));
    app_.spotlightInput().updateModelAvailability();
    const QPointer<AppState> app(&app_);
    onNextTurn(this, [app] {
        if (app) app->checkCalendarAccess(false, QStringLiteral("spotlight"));
    });
}

void PanelVisits::setShowsFirstRunLine(bool shown) {
    if (shown == showsFirstRunLine_) return;
    showsFirstRunLine_ = shown;
    Q_EMIT showsFirstRunLineChanged();
}

void PanelVisits::decideFirstRunLine() {
    setShowsFirstRunLine(!app_.preferences().firstRunLineDone() &&
                         app_.access().authorization() != CalendarAuthorization::notDetermined);
}

void PanelVisits::panelDidClose(const QString& reason) {
    Preferences& preferences = app_.preferences();
    // Written on every close: once the line was on screen for a visit, it counts as seen.
    preferences.defaults().setBoolean(PreferenceKey::firstRunLineDone,
                                      preferences.firstRunLineDone() || showsFirstRunLine_);
    setShowsFirstRunLine(false);
    app_.clipboardLine().panelClosed();
    // A card opened from the floating input's search answer belongs to that window's visit.
    CardFlow& cards = app_.cards();
    const std::optional<DetailModel::Card>& card = app_.detail().card();
    if (!card || card->via != DetailModel::Via::search ||
        (cards.searchDetail() && cards.searchDetail()->surface == InputKeys::Surface::panel)) {
        app_.detail().closeDetail(DetailModel::CloseReason::panelClosed);
    }
    cards.setDayList(std::nullopt);
    app_.navigation().panelClosed();
    app_.panelInput().clear();
    app_.quickAdd().closeMonthQuickAdd();
    app_.calendarAccess().panelClosed(reason);
    app_.display().setSelectedDate(std::nullopt);
    app_.writer().cancel();
    app_.writer().setBanner(std::nullopt);
}

void PanelVisits::setPinned(bool on, const QString& via) {
    if (on == isPinned_) return;
    isPinned_ = on;
    app_.journal({{QStringLiteral("t"), QStringLiteral("pin.toggle")},
                  {QStringLiteral("on"), on ? QStringLiteral("true") : QStringLiteral("false")},
                  {QStringLiteral("via"), via}});
    Q_EMIT isPinnedChanged();
}

}  // namespace velmoran
