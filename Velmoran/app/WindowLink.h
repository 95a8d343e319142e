// The windows' way into the application: what the settings, what's-new, feedback and guide
// windows and the floating input's window read and ask, through their hook interfaces. It owns
// the build's update and feedback switches and the feedback transport; the application state
// owns it and hands it to the window controllers. Main thread only.
#pragma once

#include <QUrl>
#include <memory>
#include <optional>

#include "services/FeedbackTransport.h"
#include "windows/SpotlightAppHooks.h"
#include "windows/WindowAppHooks.h"

namespace velmoran {

class AppState;

class WindowLink final : public SettingsWindowHooks,
                         public WhatsNewWindowHooks,
                         public FeedbackWindowHooks,
                         public OnboardingWindowHooks,
                         public SpotlightAppHooks {
public:
    // `app` owns the object and outlives it. Reads the build's switches.
    explicit WindowLink(AppState& app);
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
    AppState& app_;
    std::optional<QUrl> feedbackURL_;
    bool updatesEnabled_ = false;
    std::unique_ptr<FeedbackTransport> feedbackTransport_;
};

}  // namespace velmoran
