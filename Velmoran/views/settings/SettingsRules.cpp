/*
 * Turns plain values into the texts, indices, shades and theme flags that the settings window
 * shows. The free functions keep nothing between calls; the one that changes an object is
 * applyAppearanceToTheme, which writes to the theme it is given. SettingsViewRules passes the two
 * picture-choice rules on to QML, where "no target" becomes −1, a number no list index can have.
 */
#include "views/settings/SettingsRules.h"

#include <array>

#include "foundation/ThemeColors.h"
#include "views/Theme.h"

namespace velmoran {

QString sidebarRowLabel(const QString& title, int count, int position) {
    if (count < 1) return title;
    // Count fills %2 and position %3, so the total is read before the place. Position counts from
    // 1.
    return QStringLiteral("%1, %2개 중 %3번째").arg(title).arg(count).arg(position);
}

std::optional<int> previewChoiceTarget(const QStringList& values, const QString& selection,
                                       int step) {
    const qsizetype index = values.indexOf(selection);
    if (index < 0) return std::nullopt;
    const qsizetype target = index + step;
    // The list does not wrap: with three values, a step of 1 from index 2 gives 3 and a step of −1
    // from index 0 gives −1, and both end as none.
    if (target < 0 || target >= values.size()) return std::nullopt;
    return static_cast<int>(target);
}

QString previewChoiceLabel(const QString& label, bool selected) {
    return label + QStringLiteral(", ") +
           (selected ? QStringLiteral("선택됨") : QStringLiteral("선택 안 됨"));
}

double densityShade(int level, bool dark) {
    if (level <= 0) return 0;
    const std::array<double, 3> shades =
        dark ? std::array<double, 3>{0.08, 0.13, 0.18} : std::array<double, 3>{0.06, 0.12, 0.18};
    if (level == 1) return shades[0];
    // Levels 2 and 3 share the middle shade, and 4 and up take the strongest: level 3 in dark
    // gives 0.13, level 5 gives 0.18.
    if (level <= 3) return shades[1];
    return shades[2];
}

double densityFillOpacity(int level, bool dark) { return 2.2 * densityShade(level, dark); }

int densityPictureLevel(int row, int column) {
    static constexpr std::array<std::array<int, 6>, 3> levels{{
        {0, 1, 3, 5, 0, 2},
        {1, 4, 0, 1, 2, 0},
        {3, 5, 1, 0, 2, 4},
    }};
    // Checked before the casts, since a negative int would become a huge size_t index. Level 0 has
    // no shade, so a cell outside the picture stays blank.
    if (row < 0 || row >= 3 || column < 0 || column >= 6) return 0;
    return levels[static_cast<size_t>(row)][static_cast<size_t>(column)];
}

bool isSystemDarkAppearance(const platform::DesktopPreferences& desktop) {
    return isDarkAppearance(effectiveAppearance(AppearanceSetting::system, desktop));
}

void applyAppearanceToTheme(Theme& theme, AppearanceSetting setting,
                            const platform::DesktopPreferences& desktop) {
    const Appearance appearance = effectiveAppearance(setting, desktop);
    theme.setDark(isDarkAppearance(appearance));
    theme.setIncreasedContrast(appearance.increaseContrastSetting);
    // Worked out without `setting`, so an app set to light on a dark desktop still reports the
    // desktop as dark.
    theme.setSystemDark(isSystemDarkAppearance(desktop));
}

QString loginItemFootnote(const QString& appName) {
    return QStringLiteral("이 컴퓨터에 로그인하면 ") + appName +
           QStringLiteral(" 아이콘이 트레이에 나타나요.");
}

QString settingsUnopenedNotice() { return QStringLiteral("설정 프로그램을 찾지 못했어요."); }

QString loginItemApprovalNotice(const QString& appName) {
    return QStringLiteral("시스템 설정 > 일반 > 로그인 항목에서 '") + appName +
           QStringLiteral("' 항목을 허용해 주세요.");
}

int SettingsViewRules::choiceTarget(const QStringList& values, const QString& selection,
                                    int step) const {
    return previewChoiceTarget(values, selection, step).value_or(-1);
}

QString SettingsViewRules::choiceLabel(const QString& label, bool selected) const {
    return previewChoiceLabel(label, selected);
}

}  // namespace velmoran
