/*
 * Carries out the requests to leave the app. A target becomes either a URL for QDesktopServices or
 * a page for the platform's settings layer, and a calendar request becomes a launch of the
 * calendar command with a noon instant. The command is worked out again for each request rather
 * than kept from an earlier one. The futures returned are already finished, because the launch
 * call has come back by then, so callers have nothing to cancel.
 */
#include "services/ExternalOpener.h"

#include <QDesktopServices>
#include <QFuture>

#include "calendarapp/DesktopHandler.h"
#include "foundation/Log.h"
#include "foundation/WallTime.h"
#include "settingslinks/SettingsLinks.h"

namespace velmoran {

// The layer's names for its pages and outcomes, for the log.
template <>
struct EnumCases<platform::SettingsPage> {
    using Page = platform::SettingsPage;
    // The count is written out: a row too many does not compile, but a count larger than the rows
    // leaves entries with a null name, so change both together.
    static constexpr std::array<std::pair<Page, const char*>, 6> cases{{
        {Page::calendarPrivacy, "calendarPrivacy"},
        {Page::automationPrivacy, "automationPrivacy"},
        {Page::languageAndRegion, "languageAndRegion"},
        {Page::dateAndTime, "dateAndTime"},
        {Page::loginItems, "loginItems"},
        {Page::notifications, "notifications"},
    }};
};

template <>
struct EnumCases<platform::SettingsOpenResult> {
    using Result = platform::SettingsOpenResult;
    static constexpr std::array<std::pair<Result, const char*>, 4> cases{{
        {Result::opened, "opened"},
        {Result::noPage, "noPage"},
        {Result::noProgram, "noProgram"},
        {Result::failed, "failed"},
    }};
};

namespace {

// Logs only when the page did not open, with the layer's reason, which the plain false returned to
// the caller no longer tells.
bool openSettings(platform::SettingsPage page) {
    const platform::SettingsOpenResult result = platform::openSettingsPage(page);
    if (result == platform::SettingsOpenResult::opened) return true;
    Log::calendar().log(
        QStringLiteral("settings page=%1 result=%2").arg(rawValue(page), rawValue(result)));
    return false;
}

std::optional<platform::SettingsPage> settingsPage(ExternalTarget::Case kind) {
    using Case = ExternalTarget::Case;
    using Page = platform::SettingsPage;
    // Without a default label the compiler can warn when a new case is not handled here; the
    // return after the switch covers values outside the enum.
    switch (kind) {
        case Case::languageAndRegion:
            return Page::languageAndRegion;
        case Case::dateAndTime:
            return Page::dateAndTime;
        case Case::loginItems:
            return Page::loginItems;
        case Case::notificationSettings:
            return Page::notifications;
        case Case::web:
        case Case::link:
        case Case::crashReports:
            return std::nullopt;
    }
    return std::nullopt;
}

// Shared by the two ways of finding no program, the lookup before the launch and the launch's own
// notFound, so both log and answer alike.
QFuture<CalendarOpenResult> calendarAppMissing() {
    Log::calendar().error(QStringLiteral("캘린더 앱을 찾지 못함"));
    return QtFuture::makeReadyFuture(CalendarOpenResult::notFound);
}

}  // namespace

QString ExternalTarget::logName() const {
    switch (kind) {
        case Case::web:
        case Case::link:
            return QStringLiteral("web");
        case Case::languageAndRegion:
            return QStringLiteral("settings.languageRegion");
        case Case::dateAndTime:
            return QStringLiteral("settings.dateTime");
        case Case::loginItems:
            return QStringLiteral("settings.loginItems");
        case Case::notificationSettings:
            return QStringLiteral("settings.notifications");
        case Case::crashReports:
            return QStringLiteral("crashReports");
    }
    return {};
}

QDateTime calendarAppNoon(const QDateTime& date, const Calendar& calendar) {
    // The day is the calendar's, not that of the zone `date` carries. With a calendar at UTC+9,
    // 20:00 UTC on the 1st is 05:00 on the 2nd, so the result is 12:00 on the 2nd, which is 03:00
    // UTC.
    const QDate day = calendar.date(date);
    const QDateTime start = calendar.startOfDay(day);
    QDateTime noon;
    if (const auto resolved = resolveWallTime(day, QTime(12, 0), calendar.timeZone)) {
        noon = *resolved;
    } else if (const QDateTime later = start.addSecs(12 * 60 * 60); later.isValid()) {
        // addSecs counts elapsed time, so on a day whose clock jumps ahead one hour in the morning
        // this gives 13:00. That is why it comes only after the wall-clock time could not be
        // resolved.
        noon = later;
    } else {
        noon = start;
    }
    // Changes only the zone the instant is expressed in, not the instant.
    return noon.toTimeZone(calendar.timeZone);
}

SystemExternalOpener::SystemExternalOpener(CalendarSource calendarSource,
                                           std::optional<platform::CalendarAppCommand> configured)
    : calendarSource_(std::move(calendarSource)), configured_(std::move(configured)) {}

std::optional<platform::CalendarAppCommand> SystemExternalOpener::installedCalendarApp() const {
    // A configured command replaces the desktop's handler altogether: when its program is not
    // installed the answer is none, and the handler is not tried instead.
    std::optional<platform::CalendarAppCommand> calendarApp =
        configured_ ? configured_
                    : platform::defaultHandlerCommand(QStringLiteral("text/calendar"));
    if (!calendarApp || !platform::isCalendarAppInstalled(*calendarApp)) return std::nullopt;
    return calendarApp;
}

bool SystemExternalOpener::hasCalendarApp() const { return installedCalendarApp().has_value(); }

QFuture<CalendarOpenResult> SystemExternalOpener::openCalendarApp(const QDateTime& date) {
    const std::optional<platform::CalendarAppCommand> calendarApp = installedCalendarApp();
    // Without the program nothing more is asked or run.
    if (!calendarApp) return calendarAppMissing();
    Log::calendar().log(
        QStringLiteral("automation permission=%1").arg(rawValue(AutomationPermission::allowed)));
    const QDateTime noon = calendarAppNoon(date, calendarSource_.calendar());
    const auto launched = platform::launchCalendarApp(*calendarApp, noon);
    if (launched.ok()) return QtFuture::makeReadyFuture(CalendarOpenResult::moved);
    const platform::CalendarAppError& error = launched.error();
    // The program can disappear between the lookup above and the launch, so this error gives the
    // same answer as a failed lookup. Other errors become `failed`; this opener never answers
    // `denied`.
    if (error.kind == platform::CalendarAppError::Kind::notFound) return calendarAppMissing();
    Log::calendar().error(
        QStringLiteral("캘린더 앱 열기 실패: %1 %2").arg(error.domain).arg(error.code));
    return QtFuture::makeReadyFuture(CalendarOpenResult::failed);
}

// Ready at once with a constant, the same value that openCalendarApp writes to the log.
QFuture<AutomationPermission> SystemExternalOpener::automationPermission() {
    return QtFuture::makeReadyFuture(AutomationPermission::allowed);
}

bool SystemExternalOpener::open(const ExternalTarget& target) {
    switch (target.kind) {
        case ExternalTarget::Case::web:
        case ExternalTarget::Case::link: {
            // Compared exactly: no other scheme may reach the desktop's URL handlers.
            const QString scheme = target.url.scheme();
            const bool web = scheme == QLatin1String("http") || scheme == QLatin1String("https");
            return web && QDesktopServices::openUrl(target.url);
        }
        case ExternalTarget::Case::crashReports:
            return QDesktopServices::openUrl(diagnosticReportsFolderURL());
        default: {
            const auto page = settingsPage(target.kind);
            return page && openSettings(*page);
        }
    }
}

void SystemExternalOpener::openURL(const QString& text) {
    // Strict mode refuses text that the tolerant mode would repair, such as a path with a raw
    // space. Refused text is dropped without a log line or a result.
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid() || url.isEmpty()) return;
    QDesktopServices::openUrl(url);
}

bool SystemExternalOpener::openPrivacySettings(PrivacyPane pane) {
    return openSettings(pane == PrivacyPane::calendars ? platform::SettingsPage::calendarPrivacy
                                                       : platform::SettingsPage::automationPrivacy);
}

}  // namespace velmoran
