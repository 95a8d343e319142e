// How the app leaves itself: web links in the browser, pages of the desktop's settings, the
// crash-report folder in the file manager, and a day in the desktop's calendar program.
//
//     opener.open(ExternalTarget::web(QUrl("https://example.org")));   // http and https only
//     opener.openCalendarApp(someInstant);  // runs the calendar command at that day's 12:00
//
// Every call comes from the main thread; nothing throws; failures are logged ("calendar").
#pragma once

#include <QDateTime>
#include <QFuture>
#include <QString>
#include <QUrl>
#include <array>
#include <optional>
#include <utility>

#include "calendar/CalendarSource.h"
#include "calendarapp/CalendarAppCommand.h"
#include "foundation/PreferenceEnums.h"
#include "services/ExternalLinks.h"

namespace velmoran {

struct ExternalTarget {
    enum class Case {
        web,                // a URL, in the browser
        link,               // a named link and its URL, in the browser
        languageAndRegion,  // settings pages
        dateAndTime,
        loginItems,
        notificationSettings,
        crashReports,  // the crash-report folder, in the file manager
    };

    Case kind = Case::web;
    QUrl url;                                  // web and link only
    ExternalLink link = ExternalLink::github;  // link only

    static ExternalTarget web(QUrl address) { return {Case::web, std::move(address), {}}; }
    static ExternalTarget named(ExternalLink which) {
        return {Case::link, velmoran::url(which), which};
    }
    static ExternalTarget of(Case kind) { return {kind, {}, {}}; }

    // The short name the external actions log: "web" for web and link, "settings.…" for the
    // settings pages, "crashReports".
    [[nodiscard]] QString logName() const;

    friend bool operator==(const ExternalTarget&, const ExternalTarget&) = default;
};

// `notFound`: neither a configured command nor a desktop handler of text/calendar is there.
enum class CalendarOpenResult { moved, denied, failed, notFound };
enum class AutomationPermission { allowed, denied, notDetermined, unknown };

template <>
struct EnumCases<CalendarOpenResult> {
    static constexpr std::array<std::pair<CalendarOpenResult, const char*>, 4> cases{{
        {CalendarOpenResult::moved, "moved"},
        {CalendarOpenResult::denied, "denied"},
        {CalendarOpenResult::failed, "failed"},
        {CalendarOpenResult::notFound, "notFound"},
    }};
};

template <>
struct EnumCases<AutomationPermission> {
    static constexpr std::array<std::pair<AutomationPermission, const char*>, 4> cases{{
        {AutomationPermission::allowed, "allowed"},
        {AutomationPermission::denied, "denied"},
        {AutomationPermission::notDetermined, "notDetermined"},
        {AutomationPermission::unknown, "unknown"},
    }};
};

// The privacy pages that the app opens directly.
enum class PrivacyPane { calendars, automation };

// The instant the calendar program is given for `date`: 12:00 of its day in the calendar (the
// first time after 12:00 when the zone skips it), else the start of the day plus 12 hours,
// else the start of the day; in the calendar's zone.
QDateTime calendarAppNoon(const QDateTime& date, const Calendar& calendar);

class ExternalOpener {
public:
    virtual ~ExternalOpener() = default;

    // Shows the day of `date` in the calendar program.
    [[nodiscard]] virtual QFuture<CalendarOpenResult> openCalendarApp(const QDateTime& date) = 0;
    // Whether the app may drive the calendar program; never asks the user.
    [[nodiscard]] virtual QFuture<AutomationPermission> automationPermission() = 0;
    // Whether there is a calendar program to open; an opener that cannot tell says so.
    [[nodiscard]] virtual bool hasCalendarApp() const { return true; }
    // Opens the target; a web or link URL only when its scheme is "http" or "https". False
    // when nothing was opened: a settings page this desktop has no program or page for.
    virtual bool open(const ExternalTarget& target) = 0;
};

// On this desktop the calendar program is a configured command, else the desktop's default
// handler of text/calendar, looked up at each open; it may always be driven.
class SystemExternalOpener final : public ExternalOpener {
public:
    explicit SystemExternalOpener(
        CalendarSource calendarSource,
        std::optional<platform::CalendarAppCommand> configured = std::nullopt);

    [[nodiscard]] QFuture<CalendarOpenResult> openCalendarApp(const QDateTime& date) override;
    [[nodiscard]] QFuture<AutomationPermission> automationPermission() override;
    [[nodiscard]] bool hasCalendarApp() const override;
    bool open(const ExternalTarget& target) override;

    // Hands any text that forms a URL to the desktop, whatever its scheme.
    static void openURL(const QString& text);
    // The desktop's privacy page for calendars or automation, where it has one; false when
    // nothing was opened.
    static bool openPrivacySettings(PrivacyPane pane);

private:
    // The configured command, else the desktop's handler, when its program is installed.
    [[nodiscard]] std::optional<platform::CalendarAppCommand> installedCalendarApp() const;

    CalendarSource calendarSource_;
    std::optional<platform::CalendarAppCommand> configured_;
};

}  // namespace velmoran
