// The windows' way into the application: what the settings, what's-new, feedback and guide
// windows and the floating input's window read and ask, through their hook interfaces. It owns
// the build's update and feedback switches and the feedback transport; the application state
// owns it and hands it to the window controllers. What it hands on comes in its Context.
// Main thread only.
#pragma once

#include <QUrl>
#include <functional>
#include <memory>
#include <optional>

#include "services/FeedbackTransport.h"
#include "windows/SpotlightAppHooks.h"
#include "windows/WindowAppHooks.h"

namespace velmoran {

class AccessState;
class CalendarAccessFlow;
class CardFlow;
class InputSession;
class PanelKeys;
class PanelNavigation;
class PanelVisits;
class ReminderModel;

class WindowLink final : public SettingsWindowHooks,
                         public WhatsNewWindowHooks,
                         public FeedbackWindowHooks,
                         public OnboardingWindowHooks,
                         public SpotlightAppHooks {
public:
    // Every model and part outlives the object.
    struct Context {
        SettingsModel& settings;
        ExternalActions& actions;
        AccessState& access;
        ReminderModel& reminders;
        InputSession& spotlightInput;
        PanelNavigation& navigation;
        PanelVisits& visits;
        CalendarAccessFlow& calendarAccess;
        CardFlow& cards;
        PanelKeys& keys;
        // The state's journal as it is at each call; empty while it has none.
        std::function<Journal()> journal;
        std::function<bool()> isPanelVisible;
        std::function<void()> requestShowPanel;
        std::function<void()> openCalendarPrivacySettings;
    };

    // Reads the build's switches.
    explicit WindowLink(Context context);
    ~WindowLink() override;

    // ---- every window ----
    [[nodiscard]] Journal journal() const override;
    [[nodiscard]] SettingsModel& settings() override;
    [[nodiscard]] ExternalActions& actions() override;
    void openSettings(const QString& via) override;

    // ---- settings ----
    [[nodiscard]] bool isPanelVisible() const override;
    void requestShowPanel() override;
    void returnToSettingsMonth() override;
    void clearSettingsReturnMonth() override;
    void refreshReminderAuthorization() override;

    // ---- what's new, feedback and the guide ----
    // The build flag, or the test hook that overrides it.
    [[nodiscard]] bool updatesEnabled() const override { return updatesEnabled_; }
    [[nodiscard]] CalendarAuthorization calendarAuthorization() const override;
    // The https feedback endpoint.
    [[nodiscard]] std::optional<QUrl> feedbackURL() const override { return feedbackURL_; }
    // Inert until the window wiring gives it the system transport.
    [[nodiscard]] FeedbackTransport& feedbackTransport() override { return *feedbackTransport_; }
    void setFeedbackTransport(std::unique_ptr<FeedbackTransport> transport);
    QFuture<CalendarAuthorization> readCalendarAuthorization() override;
    QFuture<CalendarAuthorization> requestCalendarAccessAndWait() override;
    void openCalendarPrivacySettings() override;

    // ---- the floating input ----
    void setSpotlightOnClose(std::function<void()> onClose) override;
    void clearSpotlightInput() override;
    void replaceSpotlightText(const QString& text) override;
    void focusSpotlightInput() override;
    void spotlightEscapePressed() override;
    void prepareSpotlight() override;
    [[nodiscard]] bool isAccessRequestRunning() const override;
    bool openSpotlightInCalendarApp() override;
    [[nodiscard]] bool showsSpotlightSearchDetail() const override;
    bool handleDetailKey(quint16 keyCode, const QString& characters,
                         Qt::KeyboardModifiers modifiers) override;

private:
    Context context_;
    std::optional<QUrl> feedbackURL_;
    bool updatesEnabled_ = false;
    std::unique_ptr<FeedbackTransport> feedbackTransport_;
};

}  // namespace velmoran
