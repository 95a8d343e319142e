// The pages of the settings window, in sidebar order, with their titles, symbols, subtitles
// and accessibility identifiers.
#pragma once

#include <QString>
#include <array>
#include <optional>

#include "foundation/BundleInfo.h"
#include "foundation/PreferenceEnums.h"

namespace velmoran {

enum class SettingsSection {
    general,
    menubar,
    calendars,
    input,
    notifications,
    shortcuts,
    integrations,  // never shown and never selected
    about,
};

template <>
struct EnumCases<SettingsSection> {
    static constexpr std::array<std::pair<SettingsSection, const char*>, 8> cases{{
        {SettingsSection::general, "general"},
        {SettingsSection::menubar, "menubar"},
        {SettingsSection::calendars, "calendars"},
        {SettingsSection::input, "input"},
        {SettingsSection::notifications, "notifications"},
        {SettingsSection::shortcuts, "shortcuts"},
        {SettingsSection::integrations, "integrations"},
        {SettingsSection::about, "about"},
    }};
};

// The shown pages: every section but integrations, in order.
inline constexpr std::array<SettingsSection, 7> visibleSettingsSections{
    SettingsSection::general, SettingsSection::menubar,       SettingsSection::calendars,
    SettingsSection::input,   SettingsSection::notifications, SettingsSection::shortcuts,
    SettingsSection::about,
};

// The sidebar title: "일반", "트레이", ...
QString sectionTitle(SettingsSection section);
// The symbol name of the sidebar row ("gearshape", "calendar", ...).
QString sectionSymbol(SettingsSection section);
// The line under the page title; none for general and about. Two of them name the app.
std::optional<QString> sectionSubtitle(SettingsSection section,
                                       const BundleInfo& bundle = BundleInfo::main());
// "settings-sidebar-<raw value>" and "settings-page-<raw value>".
QString sidebarIdentifier(SettingsSection section);
QString pageIdentifier(SettingsSection section);

}  // namespace velmoran
