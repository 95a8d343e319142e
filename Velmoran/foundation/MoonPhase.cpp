/*
 * Turns an instant into a moon age, and an age into a phase with its Korean texts. The age counts
 * days from the reference new moon to noon of the instant's day in the given zone, folded into one
 * cycle. Icons are chosen separately, by a whole day number, and loaded anew at each call.
 */
#include "foundation/MoonPhase.h"

#include <QTime>
#include <algorithm>
#include <cmath>

#include "foundation/WallTime.h"

namespace velmoran {
namespace {

constexpr qint64 epochSeconds = 947'182'440;
constexpr double secondsPerDay = 86'400;
constexpr qint64 secondsToNoon = 43'200;
constexpr int iconDays = 30;
constexpr qreal iconPoints = 18;

}  // namespace

QDateTime moonEpoch() {
    static const QDateTime epoch = QDateTime::fromSecsSinceEpoch(epochSeconds, Qt::UTC);
    return epoch;
}

QDateTime noonOfDay(const QDateTime& instant, const QTimeZone& zone) {
    const QDate day = instant.toTimeZone(zone).date();
    if (const auto noon = resolveWallTime(day, QTime(12, 0), zone)) return *noon;
    return day.startOfDay(zone).addSecs(secondsToNoon).toUTC();
}

double moonAge(const QDateTime& instant, const QTimeZone& zone) {
    const auto seconds = static_cast<double>(moonEpoch().secsTo(noonOfDay(instant, zone)));
    double age = std::fmod(seconds / secondsPerDay, synodicMonth);
    // fmod keeps the sign of its dividend, so days before the reference come out negative: noon
    // UTC on 2000-01-06 gives about −0.26, shifted here to 29.27.
    if (age < 0) age += synodicMonth;
    return age;
}

MoonPhase moonPhase(double age) {
    // Adding 0.5 centres each eighth on its ideal age: 14.77 gives 4.50, floor 4, full; 28 gives
    // 8.09, floor 8, which the remainder below wraps to 0, the new moon.
    const double eighth = std::floor(age / synodicMonth * 8 + 0.5);
    // Tested before the cast, because converting NaN or infinity to an integer is undefined.
    if (!std::isfinite(eighth)) return MoonPhase::newMoon;
    const auto n = static_cast<long long>(eighth) % 8;
    if (n < 0 || n > 7) return MoonPhase::newMoon;
    return static_cast<MoonPhase>(n);
}

std::optional<QString> moonPhaseShortName(MoonPhase phase) {
    switch (phase) {
        case MoonPhase::newMoon:
            return std::nullopt;
        case MoonPhase::waxingCrescent:
            return QStringLiteral("초승달");
        case MoonPhase::firstQuarter:
            return QStringLiteral("상현달");
        case MoonPhase::waxingGibbous:
            return QStringLiteral("차오르는 달");
        case MoonPhase::full:
            return QStringLiteral("보름달");
        case MoonPhase::waningGibbous:
            return QStringLiteral("기우는 달");
        case MoonPhase::lastQuarter:
            return QStringLiteral("하현달");
        case MoonPhase::waningCrescent:
            return QStringLiteral("그믐달");
    }
    return std::nullopt;
}

QString moonPhaseSentence(MoonPhase phase) {
    const std::optional<QString> name = moonPhaseShortName(phase);
    if (!name) return QStringLiteral("Velmoran은 오늘 쉬어요");
    // The ending fits because each short name ends in 달, with a final consonant; after a vowel it
    // would be 예요.
    return QStringLiteral("Velmoran은 오늘 ") + *name + QStringLiteral("이에요");
}

QString moonTodayAssetName(int day) {
    return QStringLiteral("MoonToday%1")
        .arg(std::clamp(day, 0, iconDays - 1), 2, 10, QLatin1Char('0'));
}

std::optional<QImage> moonTodayImage(int day) {
    const QImage image(QStringLiteral(":/moon/") + moonTodayAssetName(day) +
                       QStringLiteral(".png"));
    if (image.isNull()) return std::nullopt;
    QImage icon = image.copy();
    // An image 36 pixels wide gets the ratio 2 and so measures 18 points.
    icon.setDevicePixelRatio(icon.width() / iconPoints);
    return icon;
}

}  // namespace velmoran
