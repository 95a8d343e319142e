// Today's moon for the status item and the about panel: the moon's age on a calendar day,
// counted from a reference new moon in mean synodic months, its phase in eighths of the
// cycle, the phase's Korean texts and the icon of each whole day of age.
//
//     moonAge(day, QTimeZone::UTC)  // 2000-01-07 → 0.74 days
//     moonPhase(14.77)              // MoonPhase::full
//     moonPhaseSentence(MoonPhase::full)  // "Velmoran은 오늘 보름달이에요"
#pragma once

#include <QDateTime>
#include <QImage>
#include <QString>
#include <QTimeZone>
#include <optional>

namespace velmoran {

// The reference new moon: 2000-01-06 18:14 UTC.
QDateTime moonEpoch();
// Mean length of the moon's cycle, in days.
inline constexpr double synodicMonth = 29.530588853;

enum class MoonPhase {
    newMoon = 0,  // the case the other platform calls `new`, a C++ keyword
    waxingCrescent = 1,
    firstQuarter = 2,
    waxingGibbous = 3,
    full = 4,
    waningGibbous = 5,
    lastQuarter = 6,
    waningCrescent = 7,
};

// 12:00 of the instant's day in the zone: the next time that exists when 12:00 falls in a
// gap, the first when it occurs twice, and the start of the day plus 12 hours when the zone
// has no answer. The zone is the calendar's, a valid one.
QDateTime noonOfDay(const QDateTime& instant, const QTimeZone& zone);

// The moon's age in days, 0 ≤ age < synodicMonth, at the noon of the instant's day, so that
// every calendar day has one age whatever the time it is asked.
double moonAge(const QDateTime& instant, const QTimeZone& zone);

// The phase whose eighth of the cycle, centred on its ideal age, holds the age. The last
// half-eighth rounds up to the new moon.
MoonPhase moonPhase(double age);

// "초승달", "보름달", …; none for the new moon, for which the caller has its own text.
std::optional<QString> moonPhaseShortName(MoonPhase phase);
// "Velmoran은 오늘 쉬어요" for the new moon, else "Velmoran은 오늘 <short name>이에요".
QString moonPhaseSentence(MoonPhase phase);

// The icon "MoonToday%02d" of the day of age, clamped to 0…29, at 18 × 18 points (36 × 36
// pixels). Black with the lit part opaque: a template the status item tints. None when the
// image is missing.
std::optional<QImage> moonTodayImage(int day);
// The icon's asset name: "MoonToday29" for 31, "MoonToday00" for −2.
QString moonTodayAssetName(int day);

}  // namespace velmoran
