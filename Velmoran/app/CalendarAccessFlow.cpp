// While the prompt is up the panel controller keeps the panel open; the answer is published,
// both input lines read their text again and the schedule reloads. A panel that closed by
// itself meanwhile comes back.
#include "app/CalendarAccessFlow.h"

#include <QPointer>
#include <QSet>

#include "app/AppState.h"
#include "calendar/AccessState.h"
#include "calendar/CalendarStore.h"
#include "foundation/Log.h"
#include "input/InputSession.h"

namespace velmoran {
namespace {

// Closes the user did not ask for; they do not count as closing during an access request.
bool isAutomaticClose(const QString& reason) {
    static const QSet<QString> reasons{QStringLiteral("resignKey"), QStringLiteral("outsideClick"),
                                       QStringLiteral("screenChange"),
                                       QStringLiteral("spaceChange")};
    return reasons.contains(reason);
}

}  // namespace

void CalendarAccessFlow::request(bool reopenPanel) {
    userClosedDuringRequest_ = !reopenPanel;
    if (request_) {
        Log::calendar().log(QStringLiteral("calendar access request already in flight"));
        return;
    }
    app_.setAwaitingPermission(true);
    const QPointer<AppState> app(&app_);
    request_ = app_.store().requestAccess().then(&app_, [app](CalendarAuthorization result) {
        if (!app) return result;
        CalendarAccessFlow& flow = app->calendarAccess();
        AccessState& access = app->access();
        flow.request_.reset();
        app->setAwaitingPermission(false);
        if (result != access.authorization()) access.setAuthorization(result);
        app->panelInput().reanalyze();
        app->spotlightInput().reanalyze();
        Log::calendar().log(QStringLiteral("calendar access result=%1").arg(toText(result)));
        app->reloadSchedule(QStringLiteral("authorization"));
        if (app->panelRequests().isPanelVisible && !app->isPanelVisible() &&
            !flow.userClosedDuringRequest_) {
            app->requestShowPanel();
        }
        flow.userClosedDuringRequest_ = false;
        return access.authorization();
    });
}

// A caller that comes while a request is pending waits for that one's answer.
QFuture<CalendarAuthorization> CalendarAccessFlow::requestAndWait() {
    if (!request_) request(false);
    if (request_) return *request_;
    return QtFuture::makeReadyFuture(app_.access().authorization());
}

void CalendarAccessFlow::check(bool reopenPanel, const QString& reloadReason) {
    if (refreshAuthorization() == CalendarAuthorization::notDetermined) {
        request(reopenPanel);
    } else {
        app_.reloadSchedule(reloadReason);
    }
}

CalendarAuthorization CalendarAccessFlow::refreshAuthorization() {
    const CalendarAuthorization status = app_.store().currentAuthorization();
    if (app_.access().authorization() != status) app_.access().setAuthorization(status);
    return status;
}

void CalendarAccessFlow::panelClosed(const QString& reason) {
    if (request_ && !isAutomaticClose(reason)) userClosedDuringRequest_ = true;
}

}  // namespace velmoran
