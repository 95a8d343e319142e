// The parts the settings views read, over the application's models: each reads its models and
// passes their change signals on as its own, so that what the views read and what tells them
// of a change sit side by side. SettingsViewLink owns them and hands them to the views as one
// SettingsSources. Main thread only.
#pragma once

#include <functional>

#include "app/ClockStyleSource.h"
#include "calendar/AppClock.h"
#include "views/settings/SettingsSources.h"

namespace velmoran {

class DisplayState;
class WindowLink;
struct WindowRequests;

// The display state's today and calendar; the state outlives the object.
class SettingsTodayLink final : public SettingsToday {
public:
    SettingsTodayLink(DisplayState& display, std::function<int()> moonDay);

    [[nodiscard]] int dayOfMonth() const override;
    [[nodiscard]] int moonDay() const override;
    [[nodiscard]] Calendar calendar() const override;

private:
    DisplayState& display_;
    std::function<int()> moonDay_;
};

// The clock and the style the state writes times in.
class SettingsClockLink final : public SettingsClock {
public:
    SettingsClockLink(AppClock clock, const ClockStyleSource& style);

    [[nodiscard]] bool uses24Hour() const override;
    [[nodiscard]] QDateTime now() const override;

private:
    AppClock clock_;
    std::function<bool()> uses24Hour_;
};

// The build's switches and the windows' release notes. The requests and the switches are the
// state's own, read when asked, as the window wiring and the tests set them after the launch.
class SettingsOffersLink final : public SettingsOffers {
public:
    struct Parts {
        const WindowRequests& windowRequests;
        const WindowLink& windows;
        const bool& feedbackEnabled;
        const bool& gitHubLinkEnabled;
    };

    explicit SettingsOffersLink(Parts parts) : parts_(parts) {}

    [[nodiscard]] AboutSwitches aboutSwitches() const override;
    [[nodiscard]] bool hasReleaseNotes() const override;

private:
    Parts parts_;
};

}  // namespace velmoran
