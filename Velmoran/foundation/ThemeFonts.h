// The named fonts every view writes with: the system font at a size and weight, some with
// digits of one width so that changing times do not shift.
#pragma once

#include <QFont>

namespace velmoran {

struct ThemeFont {
    // In design points, which the views draw as logical pixels.
    qreal pointSize;
    QFont::Weight weight;
    // Digits of equal width. Qt 6.4 cannot ask a font for its tabular figures, so these
    // fonts are DejaVu Sans, whose digits all have one width.
    bool monospacedDigits = false;

    // The application's font at this size and weight; DejaVu Sans for monospaced digits.
    [[nodiscard]] QFont font() const;
};

namespace ThemeFonts {
inline constexpr ThemeFont headerTitle{20, QFont::Bold};
inline constexpr ThemeFont settingsTitle{20, QFont::DemiBold};
inline constexpr ThemeFont onboardingTitle{22, QFont::DemiBold};
inline constexpr ThemeFont onboardingBody{14, QFont::Normal};
inline constexpr ThemeFont onboardingEmphasis{14, QFont::DemiBold};
inline constexpr ThemeFont onboardingHero{56, QFont::Normal};
inline constexpr ThemeFont headerSubtitle{15, QFont::Medium};
inline constexpr ThemeFont sectionTitle{17, QFont::DemiBold};
inline constexpr ThemeFont body{13, QFont::Normal};
inline constexpr ThemeFont bodySemibold{13, QFont::DemiBold};
inline constexpr ThemeFont bodyBold{13, QFont::Bold};
inline constexpr ThemeFont searchTitle{15, QFont::DemiBold};
inline constexpr ThemeFont floatingInput{19, QFont::Medium};
inline constexpr ThemeFont rowTitle{14, QFont::DemiBold};
inline constexpr ThemeFont timeDigits{14, QFont::Medium, true};
inline constexpr ThemeFont label{12.5, QFont::Medium};
inline constexpr ThemeFont labelSemibold{12.5, QFont::DemiBold};
inline constexpr ThemeFont labelDigits{12.5, QFont::Medium, true};
inline constexpr ThemeFont small{12, QFont::Normal};
inline constexpr ThemeFont smallDigits{12, QFont::Normal, true};
inline constexpr ThemeFont smallMedium{12, QFont::Medium};
inline constexpr ThemeFont weekHeader{12, QFont::DemiBold};
inline constexpr ThemeFont dayNumber{12, QFont::Medium};
inline constexpr ThemeFont dayNumberStrong{12, QFont::Bold};
inline constexpr ThemeFont monthListDay{13, QFont::Normal, true};
inline constexpr ThemeFont quickValueDigits{13, QFont::Medium, true};
inline constexpr ThemeFont monthListDayStrong{14, QFont::DemiBold, true};
inline constexpr ThemeFont caption{11.5, QFont::Normal};
inline constexpr ThemeFont captionSemibold{11.5, QFont::DemiBold};
inline constexpr ThemeFont captionDigits{11.5, QFont::Normal, true};
inline constexpr ThemeFont eventTitle{11, QFont::DemiBold};
inline constexpr ThemeFont tiny{11, QFont::Medium};
inline constexpr ThemeFont microSemibold{10.5, QFont::DemiBold};
inline constexpr ThemeFont weekTimeDigits{10.5, QFont::Medium, true};
inline constexpr ThemeFont hourLabelDigits{10.5, QFont::Normal, true};
inline constexpr ThemeFont nowLabelDigits{10.5, QFont::DemiBold, true};
}  // namespace ThemeFonts

}  // namespace velmoran
