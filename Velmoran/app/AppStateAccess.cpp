// The one calendar-access request that may be pending at a time. While the prompt is up the
// panel controller keeps the panel open; the answer is published, both input lines read their
// text again and the schedule reloads. A panel that closed by itself meanwhile comes back.
#include <QPointer>

#include "app/AppState.h"
#include "calendar/AccessState.h"
#include "calendar/CalendarStore.h"
#include "foundation/Log.h"
#include "input/InputSession.h"
#include "services/ExternalActions.h"
#include "services/ExternalOpener.h"

namespace velmoran {

void AppState::requestCalendarAccess(bool reopenPanel) {
    userClosedDuringRequest_ = !reopenPanel;
    if (accessRequest_) {
        Log::calendar().log(QStringLiteral("calendar access request already in flight"));
        return;
    }
    setAwaitingPermission(true);
    const QPointer<AppState> self(this);
    accessRequest_ = store_.requestAccess().then(this, [self](CalendarAuthorization result) {
        if (!self) return result;
        AppState& state = *self;
        state.accessRequest_.reset();
        state.setAwaitingPermission(false);
        if (result != state.access_->authorization()) state.access_->setAuthorization(result);
        state.panelInput_->reanalyze();
        state.spotlightInput_->reanalyze();
        Log::calendar().log(QStringLiteral("calendar access result=%1").arg(toText(result)));
        state.reloadSchedule(QStringLiteral("authorization"));
        if (state.panelRequests_.isPanelVisible && !state.panelRequests_.isPanelVisible() &&
            !state.userClosedDuringRequest_) {
            state.requestShowPanel();
        }
        state.userClosedDuringRequest_ = false;
        return state.access_->authorization();
    });
}

// A caller that comes while a request is pending waits for that one's answer.
QFuture<CalendarAuthorization> AppState::requestCalendarAccessAndWait() {
    if (!accessRequest_) requestCalendarAccess(false);
    if (accessRequest_) return *accessRequest_;
    return QtFuture::makeReadyFuture(access_->authorization());
}

void AppState::checkCalendarAccess(bool reopenPanel, const QString& reloadReason) {
    if (refreshCalendarAuthorization() == CalendarAuthorization::notDetermined) {
        requestCalendarAccess(reopenPanel);
    } else {
        reloadSchedule(reloadReason);
    }
}

void AppState::openCalendarPrivacySettings() {
    const QString reason = QStringLiteral("openSettings");
    closeSpotlight(reason);
    if (actions_->closePanel()) actions_->closePanel()(reason);
    SystemExternalOpener::openPrivacySettings(PrivacyPane::calendars);
}

}  // namespace velmoran
