// What the settings, what's-new, feedback and guide windows need of the application state,
// as small interfaces: the application state implements them, tests fake them. Each window
// controller takes only its own.
#pragma once

#include <QFuture>
#include <QString>
#include <QUrl>
#include <optional>

#include "calendar/CalendarEvent.h"
#include "foundation/Journal.h"

namespace velmoran {

class ExternalActions;
class FeedbackTransport;
class SettingsModel;

// The journal closure every window writes to; empty when the state has none.
class JournalHook {
public:
    virtual ~JournalHook() = default;
    [[nodiscard]] virtual Journal journal() const = 0;
};

class SettingsWindowHooks : public virtual JournalHook {
public:
    [[nodiscard]] virtual SettingsModel& settings() = 0;
    // The menu-bar panel: whether it shows, and a request to show it (nothing when no panel
    // controller installed one).
    [[nodiscard]] virtual bool isPanelVisible() const = 0;
    virtual void requestShowPanel() = 0;
    // Shows again the month the panel showed when settings opened, then forgets it.
    virtual void returnToSettingsMonth() = 0;
    virtual void clearSettingsReturnMonth() = 0;
    // Re-reads the notification permission; reminders are re-planned when it changed.
    virtual void refreshReminderAuthorization() = 0;
};

class WhatsNewWindowHooks : public virtual JournalHook {
public:
    [[nodiscard]] virtual ExternalActions& actions() = 0;
    // The build runs application updates: the release notes link to the site.
    [[nodiscard]] virtual bool updatesEnabled() const = 0;
};

class FeedbackWindowHooks : public virtual JournalHook {
public:
    [[nodiscard]] virtual SettingsModel& settings() = 0;
    [[nodiscard]] virtual ExternalActions& actions() = 0;
    [[nodiscard]] virtual CalendarAuthorization calendarAuthorization() const = 0;
    [[nodiscard]] virtual std::optional<QUrl> feedbackURL() const = 0;
    [[nodiscard]] virtual FeedbackTransport& feedbackTransport() = 0;
};

class OnboardingWindowHooks : public virtual JournalHook {
public:
    [[nodiscard]] virtual SettingsModel& settings() = 0;
    // Reads the system's calendar authorization into the access state and gives it.
    virtual QFuture<CalendarAuthorization> readCalendarAuthorization() = 0;
    // Starts an access request unless one runs, waits for it, gives the authorization.
    virtual QFuture<CalendarAuthorization> requestCalendarAccessAndWait() = 0;
    // Closes the panel with "openSettings", then opens the calendar privacy settings.
    virtual void openCalendarPrivacySettings() = 0;
};

}  // namespace velmoran
