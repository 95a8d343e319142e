/*
 * Offers the notice banners' views the writer's failure banner in a form they can show, and
 * carries out their buttons through the services passed in. A new banner from the writer is passed
 * on as this object's own signal, after which writerBanner() reads it afresh. Closing a notice
 * clears its state in the access or writer service, not a copy here.
 */
#include "views/panel/NoticeBannerState.h"

#include "calendar/AccessState.h"
#include "foundation/Announcer.h"
#include "services/ExternalActions.h"

namespace velmoran {

WriteFailureLinks writeFailureLinks(const std::optional<EventWriter::Banner>& banner) {
    if (!banner) return {};
    // The calendar link needs a day as well as the right kind, because writerBanner() dereferences
    // the day whenever this flag is set.
    return {banner->result.kind() == WriteResult::Kind::unauthorized,
            banner->kind == EventWriter::Banner::Kind::needsCalendarApp && banner->day.has_value()};
}

NoticeBannerState::NoticeBannerState(Services services, QObject* parent)
    : AppViewState(parent), services_(std::move(services)) {
    // Comes after services_ is filled, since follow() reads the writer from it.
    begin();
}

void NoticeBannerState::follow() {
    keep(connect(&services_.writer, &EventWriter::bannerChanged, this,
                 &NoticeBannerState::writerBannerChanged));
}

ShownWriterBanner NoticeBannerState::writerBanner() const {
    const std::optional<EventWriter::Banner>& banner = services_.writer.banner();
    const WriteFailureLinks links = writeFailureLinks(banner);
    // Without a calendar link the day is an invalid QDateTime, which openCalendarApp() ignores.
    return {banner.has_value(), banner ? banner->message() : QString(), links.settings,
            links.calendarApp, links.calendarApp ? *banner->day : QDateTime()};
}

void NoticeBannerState::openPrivacyPage(PrivacyPane pane) {
    // The panel is closed before the settings open; either callback may be unset and is then
    // skipped.
    if (const auto& closePanel = services_.actions.closePanel()) {
        closePanel(QStringLiteral("openSettings"));
    }
    if (services_.openPrivacySettings) services_.openPrivacySettings(pane);
}

void NoticeBannerState::openAutomationSettings() { openPrivacyPage(PrivacyPane::automation); }

void NoticeBannerState::closeAutomationNotice() {
    services_.access.setAutomationNoticePending(false);
}

QString calendarAppMissingText() { return QStringLiteral("캘린더 프로그램을 찾지 못했어요."); }

QString NoticeBannerState::calendarAppText() { return calendarAppMissingText(); }

void NoticeBannerState::closeCalendarAppNotice() { services_.access.setCalendarAppMissing(false); }

void NoticeBannerState::openCalendarSettings() { openPrivacyPage(PrivacyPane::calendars); }

void NoticeBannerState::openCalendarApp(const QDateTime& day) {
    if (day.isValid() && services_.openCalendarApp) {
        services_.openCalendarApp(day, QStringLiteral("writeFailure"));
    }
}

void NoticeBannerState::closeWriterBanner() { services_.writer.setBanner(std::nullopt); }

void NoticeBannerState::announceWriterBanner(const QString& message) {
    // With no banner the message is empty, so nothing is announced when one closes.
    if (!message.isEmpty()) services_.announcer.announce(message, AnnouncementPriority::high);
}

}  // namespace velmoran
