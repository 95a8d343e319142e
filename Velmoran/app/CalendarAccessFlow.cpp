// While the prompt is up the panel controller keeps the panel open; the answer is published,
// both input lines read their text again and the schedule reloads. A panel that closed by
// itself meanwhile comes back.
#include "app/CalendarAccessFlow.h"

#include <QPointer>
#include <QSet>

#include "calendar/AccessState.h"
#include "calendar/CalendarStore.h"
#include "foundation/Log.h"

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
    context_.setAwaitingPermission(true);
    const QPointer<CalendarAccessFlow> self(this);
    request_ = context_.store.requestAccess().then(this, [self](CalendarAuthorization result) {
        if (!self) return result;
        CalendarAccessFlow& flow = *self;
        AccessState& access = flow.context_.access;
        flow.request_.reset();
        flow.context_.setAwaitingPermission(false);
        if (result != access.authorization()) access.setAuthorization(result);
        flow.context_.reanalyzeInputs();
        Log::calendar().log(QStringLiteral("calendar access result=%1").arg(toText(result)));
        flow.context_.reloadSchedule(QStringLiteral("authorization"));
        if (flow.context_.panelHidden() && !flow.userClosedDuringRequest_) {
            flow.context_.showPanel();
        }
        flow.userClosedDuringRequest_ = false;
        return access.authorization();
    });
}

// A caller that comes while a request is pending waits for that one's answer.
QFuture<CalendarAuthorization> CalendarAccessFlow::requestAndWait() {
    if (!request_) request(false);
    if (request_) return *request_;
    return QtFuture::makeReadyFuture(context_.access.authorization());
}

void CalendarAccessFlow::check(bool reopenPanel, const QString& reloadReason) {
    if (refreshAuthorization() == CalendarAuthorization::notDetermined) {
        request(reopenPanel);
    } else {
        context_.reloadSchedule(reloadReason);
    }
}

CalendarAuthorization CalendarAccessFlow::refreshAuthorization() {
    const CalendarAuthorization status = context_.store.currentAuthorization();
    if (context_.access.authorization() != status) context_.access.setAuthorization(status);
    return status;
}

void CalendarAccessFlow::panelClosed(const QString& reason) {
    if (request_ && !isAutomaticClose(reason)) userClosedDuringRequest_ = true;
}

}  // namespace velmoran
