// The diagnostics text of a bug report: facts about the app, the system, the settings and the
// calendar permission, and the activity journal, as two titled blocks.
//
// Every value from the bundle, the system or the settings passes `sanitizeDiagnosticValue`,
// which lets a value through whole or prints "unknown" in its place, so no unexpected text
// reaches a report.
#pragma once

#include <QString>
#include <QStringView>
#include <array>
#include <map>
#include <utility>
#include <vector>

#include "calendar/CalendarEvent.h"
#include "foundation/BundleInfo.h"
#include "foundation/PreferenceEnums.h"
#include "services/ActivityLog.h"

namespace velmoran {

class SettingsModel;

// The settings lines, in the order the text lists them.
enum class DiagnosticsSettingName {
    previewEnabled,
    monthScrollReversed,
    menuBarIcon,
    clipboardSuggest,
    hotKey,
    loginItem,
    defaultCalendar,
};

template <>
struct EnumCases<DiagnosticsSettingName> {
    static constexpr std::array<std::pair<DiagnosticsSettingName, const char*>, 7> cases{{
        {DiagnosticsSettingName::previewEnabled, "previewEnabled"},
        {DiagnosticsSettingName::monthScrollReversed, "monthScrollReversed"},
        {DiagnosticsSettingName::menuBarIcon, "menuBarIcon"},
        {DiagnosticsSettingName::clipboardSuggest, "clipboardSuggest"},
        {DiagnosticsSettingName::hotKey, "hotKey"},
        {DiagnosticsSettingName::loginItem, "loginItem"},
        {DiagnosticsSettingName::defaultCalendar, "defaultCalendar"},
    }};
};

struct DiagnosticsInput {
    QString appVersion;
    QString appBuild;
    QString osVersion;
    QString arch;
    std::map<DiagnosticsSettingName, QString> settings;
    CalendarAuthorization calendarAuthorization = CalendarAuthorization::notDetermined;
    std::vector<ActivityRecord> activity;
};

enum class DiagnosticsItemID { appInfo, journal };

template <>
struct EnumCases<DiagnosticsItemID> {
    static constexpr std::array<std::pair<DiagnosticsItemID, const char*>, 2> cases{{
        {DiagnosticsItemID::appInfo, "appInfo"},
        {DiagnosticsItemID::journal, "journal"},
    }};
};

struct DiagnosticsItem {
    DiagnosticsItemID id = DiagnosticsItemID::appInfo;
    QString text;  // lines joined by "\n", no trailing newline

    friend bool operator==(const DiagnosticsItem&, const DiagnosticsItem&) = default;
};

// The facts of this run: the bundle's version and build, the system's version
// (QSysInfo::productVersion) and processor architecture, seven settings read from the model,
// and the permission and journal snapshot as given. Main thread only: it reads the model.
DiagnosticsInput collectDiagnosticsInput(const SettingsModel& settings,
                                         CalendarAuthorization calendarAuthorization,
                                         std::vector<ActivityRecord> activity,
                                         const BundleInfo& bundle = BundleInfo::main());

// The `appInfo` item, then the `journal` item.
std::vector<DiagnosticsItem> diagnosticsLines(const DiagnosticsInput& input);

// Each item as "[title]\n" and its text; items joined by a blank line.
QString diagnosticsText(const std::vector<DiagnosticsItem>& items);

// `value` when it is 1 to 24 characters, each a letter or digit of ASCII, "-", "_" or one of
// `extraAllowed`; "unknown" otherwise. Nothing is trimmed or partly removed.
QString sanitizeDiagnosticValue(const QString& value, QStringView extraAllowed = {});

}  // namespace velmoran
