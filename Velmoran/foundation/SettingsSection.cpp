/*
 * Maps a settings section to the strings its sidebar row and page show: Korean title, symbol name,
 * optional subtitle and two identifiers. The first three come from switches that name every
 * enumerator and have no default, so a compiler's switch warning can point at a section added
 * later. The identifiers are built from the section's raw value instead, which keeps them
 * independent of the Korean wording. Nothing is cached; every call works from its arguments alone.
 */
#include "foundation/SettingsSection.h"

namespace velmoran {

QString sectionTitle(SettingsSection section) {
    switch (section) {
        case SettingsSection::general:
            return QStringLiteral("일반");
        case SettingsSection::menubar:
            return QStringLiteral("트레이");
        case SettingsSection::calendars:
            return QStringLiteral("캘린더");
        case SettingsSection::input:
            return QStringLiteral("입력");
        case SettingsSection::notifications:
            return QStringLiteral("알림");
        case SettingsSection::shortcuts:
            return QStringLiteral("단축키");
        case SettingsSection::integrations:
            return QStringLiteral("연동");
        case SettingsSection::about:
            return QStringLiteral("정보");
    }
    // Reached only by a value that is no enumerator, such as an integer cast to the type; the
    // result is then a null string.
    return {};
}

QString sectionSymbol(SettingsSection section) {
    switch (section) {
        case SettingsSection::general:
            return QStringLiteral("gearshape");
        case SettingsSection::menubar:
            return QStringLiteral("menubar.rectangle");
        case SettingsSection::calendars:
            return QStringLiteral("calendar");
        case SettingsSection::input:
            return QStringLiteral("keyboard");
        case SettingsSection::notifications:
            return QStringLiteral("bell");
        case SettingsSection::shortcuts:
            return QStringLiteral("command");
        case SettingsSection::integrations:
            return QStringLiteral("puzzlepiece.extension");
        case SettingsSection::about:
            return QStringLiteral("info.circle");
    }
    return {};
}

// An empty optional means the page has no subtitle at all, which is different from an empty line.
// The bundle matters only to the two sections that name the app.
std::optional<QString> sectionSubtitle(SettingsSection section, const BundleInfo& bundle) {
    switch (section) {
        case SettingsSection::general:
        case SettingsSection::about:
            return std::nullopt;
        case SettingsSection::menubar:
            return QStringLiteral("트레이에 보이는 모습을 정해요.");
        case SettingsSection::calendars:
            return QStringLiteral("보는 방법과 쓸 캘린더를 정해요.");
        case SettingsSection::input:
            return QStringLiteral("일정을 입력하는 방식을 정해요.");
        case SettingsSection::notifications:
            // The particle 가 is fixed and joins the name without a space, a form that goes with
            // names ending in a vowel.
            return QStringLiteral("일정이 시작되기 전에 ") + appDisplayName(bundle) +
                   QStringLiteral("가 알려 줘요.");
        case SettingsSection::shortcuts:
            // The space that opens the second literal keeps the app's name apart from the next
            // word.
            return QStringLiteral("어디서나 여는 키와 ") + appDisplayName(bundle) +
                   QStringLiteral(" 창에서 쓰는 키예요.");
        case SettingsSection::integrations:
            return QStringLiteral(
                "본인 API 키로 켜는 기능이에요. 켜기 전에는 아무것도 보내지 않아요.");
    }
    return std::nullopt;
}

QString sidebarIdentifier(SettingsSection section) {
    return QStringLiteral("settings-sidebar-") + rawValue(section);
}

QString pageIdentifier(SettingsSection section) {
    return QStringLiteral("settings-page-") + rawValue(section);
}

}  // namespace velmoran
