/*
 * Builds the report text in three steps: collectDiagnosticsInput gathers the raw facts,
 * diagnosticsLines turns them into two items, and diagnosticsText joins the items under their
 * titles. Gathering does not filter; the free-form values are checked when appInfoText prints
 * them, so a new line there must call sanitizeDiagnosticValue itself. The journal needs no such
 * check, as it prints just kinds and numbers.
 */
#include "services/Diagnostics.h"

#include <QStringList>
#include <QSysInfo>

#include "foundation/BuildFlags.h"
#include "foundation/HotKeySettings.h"
#include "foundation/SettingsModel.h"

namespace velmoran {
namespace {

constexpr qsizetype maxDiagnosticValueLength = 24;
const QString unknownValue = QStringLiteral("unknown");

bool isPlainCharacter(char32_t c) {
    return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || (c >= U'0' && c <= U'9') ||
           c == U'-' || c == U'_';
}

// The hot key and the default calendar are given only as set or not, so neither the key
// combination nor the calendar's ID gets into the report.
std::map<DiagnosticsSettingName, QString> settingsValues(const SettingsModel& settings) {
    using Name = DiagnosticsSettingName;
    auto choose = [](bool condition, const char* yes, const char* no) {
        return QLatin1String(condition ? yes : no);
    };
    return {
        {Name::previewEnabled, choose(settings.previewEnabled(), "on", "off")},
        {Name::monthScrollReversed, choose(settings.monthScrollReversed(), "reversed", "system")},
        {Name::menuBarIcon, rawValue(settings.menuBarIcon())},
        {Name::clipboardSuggest, rawValue(settings.clipboardSwitch())},
        {Name::hotKey, choose(settings.hotKeys()->hotKey().isNone(), "none", "set")},
        {Name::loginItem, loginItemJournalText(settings.loginItem())},
        {Name::defaultCalendar, choose(settings.defaultCalendarID().has_value(), "set", "unset")},
    };
}

// A setting absent from the map gives an empty string, which the sanitizer then prints as
// "unknown", so the line is still there.
QString settingValue(const DiagnosticsInput& input, DiagnosticsSettingName name) {
    const auto found = input.settings.find(name);
    return found == input.settings.end() ? QString() : found->second;
}

QString appInfoText(const DiagnosticsInput& input) {
    // The allowed extras differ by value: the app's version and build may hold "." and "+", the
    // system version only ".", and the architecture neither, though "x86_64" passes because "_" is
    // a plain character.
    QStringList lines{
        QStringLiteral("앱 판: %1 (%2)")
            .arg(sanitizeDiagnosticValue(input.appVersion, u".+"),
                 sanitizeDiagnosticValue(input.appBuild, u".+")),
        QStringLiteral("시스템 판: ") + sanitizeDiagnosticValue(input.osVersion, u"."),
        QStringLiteral("아키텍처: ") + sanitizeDiagnosticValue(input.arch),
        QStringLiteral("설정:"),
    };
    // The order comes from the enum's case table, not from the map, and a new case gets its line
    // here without further change.
    for (const DiagnosticsSettingName name : allCases<DiagnosticsSettingName>()) {
        lines.append(QStringLiteral("- %1: %2")
                         .arg(rawValue(name), sanitizeDiagnosticValue(settingValue(input, name))));
    }
    lines.append(QStringLiteral("권한:"));
    lines.append(QStringLiteral("- calendar: ") + toText(input.calendarAuthorization));
    return lines.join(QLatin1Char('\n'));
}

QString journalText(const std::vector<ActivityRecord>& activity) {
    QStringList lines{QStringLiteral("최근 동작 %1건(종류와 오류 번호만)").arg(activity.size())};
    int number = 0;
    for (const ActivityRecord& record : activity) {
        // Numbers start at 1 with the oldest record: a second record of openExternal with code 5
        // reads "2. openExternal code=5".
        QString line = QStringLiteral("%1. %2").arg(++number).arg(rawValue(record.kind));
        if (record.code) line += QStringLiteral(" code=%1").arg(*record.code);
        lines.append(line);
    }
    return lines.join(QLatin1Char('\n'));
}

QString itemTitle(DiagnosticsItemID id) {
    switch (id) {
        case DiagnosticsItemID::appInfo:
            return QStringLiteral("앱 정보");
        case DiagnosticsItemID::journal:
            return QStringLiteral("동작 기록");
    }
    // Reached only by a value outside the enumerators listed above; a new item needs its own case
    // or its title is empty.
    return {};
}

}  // namespace

QString sanitizeDiagnosticValue(const QString& value, QStringView extraAllowed) {
    if (value.isEmpty()) return unknownValue;
    // Counting whole code points makes a surrogate pair one character, for the length as well as
    // for the check.
    const QList<uint> scalars = value.toUcs4();
    if (scalars.size() > maxDiagnosticValueLength) return unknownValue;
    const QList<uint> extra = extraAllowed.toUcs4();
    for (const uint scalar : scalars) {
        // One bad character discards the whole value: with ".+" allowed, "1.2+3" passes, while
        // "1.2 beta" fails on its space.
        if (!isPlainCharacter(scalar) && !extra.contains(scalar)) return unknownValue;
    }
    return value;
}

DiagnosticsInput collectDiagnosticsInput(const SettingsModel& settings,
                                         CalendarAuthorization calendarAuthorization,
                                         std::vector<ActivityRecord> activity,
                                         const BundleInfo& bundle) {
    // Designated initializers must follow the order in which the struct declares its fields.
    return {
        .appVersion = appShortVersion(bundle),
        .appBuild = appBuildNumber(bundle),
        .osVersion = QSysInfo::productVersion(),
        .arch = QSysInfo::currentCpuArchitecture(),
        .settings = settingsValues(settings),
        .calendarAuthorization = calendarAuthorization,
        .activity = std::move(activity),
    };
}

std::vector<DiagnosticsItem> diagnosticsLines(const DiagnosticsInput& input) {
    return {{DiagnosticsItemID::appInfo, appInfoText(input)},
            {DiagnosticsItemID::journal, journalText(input.activity)}};
}

QString diagnosticsText(const std::vector<DiagnosticsItem>& items) {
    QStringList blocks;
    for (const DiagnosticsItem& item : items) {
        // Both places are filled in one arg call, so a "%1" or "%2" inside the item's text would
        // stay as it is.
        blocks.append(QStringLiteral("[%1]\n%2").arg(itemTitle(item.id), item.text));
    }
    return blocks.join(QStringLiteral("\n\n"));
}

}  // namespace velmoran
