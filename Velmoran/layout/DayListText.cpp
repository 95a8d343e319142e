/*
 * Builds the header date and the time span shown with a day's events, rounding minutes and
 * shortening the end where its half of the day is already clear.
 */
#include "layout/DayListText.h"

#include <algorithm>
#include <cmath>

#include "calendar/EventTexts.h"
#include "foundation/TimeStyle.h"

namespace velmoran {

namespace {

constexpr int minutesPerDay = 1440;
constexpr int halfDay = 720;

int roundedMinute(double minute) { return static_cast<int>(std::lround(minute)); }

QString minuteClock(int minute, bool uses24Hour) {
    return formatClockTime(minute / 60, minute % 60, uses24Hour);
}

// The 12-hour end without its half of the day: "10:30".
QString shortDialTime(int minute) {
    return QStringLiteral("%1:%2")
        .arg(dialHour(minute / 60))
        .arg(minute % 60, 2, 10, QLatin1Char('0'));
}

}  // namespace

QString dayListHeader(const QDateTime& date, const Calendar& calendar) {
    const QDate day = calendar.date(date);
    if (!day.isValid()) return monthDayWeekday(0, 0, 1);
    // Qt counts Monday 1 to Sunday 7, while Sunday is 1 here: Wednesday 3 becomes 4, and Sunday 7
    // becomes 1.
    return monthDayWeekday(day.month(), day.day(), day.dayOfWeek() % 7 + 1);
}

QString dayListTimeRange(bool uses24Hour, double startMinute, double endMinute) {
    const int a = roundedMinute(startMinute);
    const int b = roundedMinute(endMinute);
    const int s = std::clamp(a, 0, minutesPerDay);
    const QString dash = QStringLiteral(" – ");
    if (b > minutesPerDay || std::max(s, b) >= minutesPerDay) {
        return minuteClock(s, uses24Hour) + dash + formatClockTime(0, 0, uses24Hour);
    }
    // An end before the start is raised to it: 600 to 540 shows 10:00 twice.
    const int e = std::max(s, b);
    if (uses24Hour) return minuteClock(s, true) + dash + minuteClock(e, true);
    const bool sameHalf = (s < halfDay) == (e < halfDay);
    const int startHour = s / 60;
    // 600 to 630 shortens the end to "10:30"; 720 to 810 starts in hour 12, so its end keeps the
    // half.
    const bool shortEnd = sameHalf && startHour != 0 && startHour != 12;
    return minuteClock(s, false) + dash + (shortEnd ? shortDialTime(e) : minuteClock(e, false));
}

}  // namespace velmoran
