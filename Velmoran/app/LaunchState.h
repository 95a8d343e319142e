// Whether a launch greets the user: the onboarding guide for a new user, what's new after an
// update whose notes have a headline section, else nothing. The decision also says whether
// the guide is marked seen and which version is recorded as the last seen one, so a second
// launch of the same version presents nothing.
//
//     LaunchState state{.onboardingSeen = false, .appVersion = "1.3", ...};
//     const LaunchDecision d = state.presentation();   // d.presentation, d.versionToRecord
#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "foundation/PreferenceEnums.h"
#include "services/ReleaseNotes.h"

namespace velmoran {

class Preferences;

enum class LaunchPresentation { none, onboarding, whatsNew };

template <>
struct EnumCases<LaunchPresentation> {
    static constexpr std::array<std::pair<LaunchPresentation, const char*>, 3> cases{{
        {LaunchPresentation::none, "none"},
        {LaunchPresentation::onboarding, "onboarding"},
        {LaunchPresentation::whatsNew, "whatsNew"},
    }};
};

struct LaunchDecision {
    LaunchPresentation presentation = LaunchPresentation::none;
    bool marksOnboardingSeen = false;
    std::optional<QString> versionToRecord;
    std::vector<ReleaseNotes::Release> releases;  // only for whatsNew

    bool operator==(const LaunchDecision&) const = default;
};

struct LaunchState {
    bool onboardingSeen = false;
    QStringList existingUserTraces;  // the trace keys holding a value, in table order
    bool calendarDecided = false;    // logged; a folder a sync tool made marks no earlier user
    bool loginItemOn = false;
    QString appVersion;
    std::optional<QString> lastSeenVersion;  // never empty
    std::optional<ReleaseNotes> releaseNotes;

    bool operator==(const LaunchState&) const = default;

    // The keys whose stored value, whatever it is, marks a user of an earlier version.
    static const QStringList& traceKeys();
    // Reads the stored half; calendarDecided starts false.
    static LaunchState read(const Preferences& preferences, const QString& appVersion,
                            bool loginItemOn, std::optional<ReleaseNotes> releaseNotes);

    [[nodiscard]] bool isNewUser() const;
    [[nodiscard]] LaunchDecision presentation() const;
};

}  // namespace velmoran
