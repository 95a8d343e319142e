/*
 * Writes clock times, ranges and hour labels either as 24-hour digits or as Korean 12-hour text,
 * and finds out which of the two the system locale uses. The formatters take that choice as an
 * argument and never touch the cache. The cache is filled by uses24HourClock on first need, set
 * directly by decide, and emptied by resetCache so that the next query asks the locale again.
 * Overloads taking a date reduce it to hour and minute in the given zone, then share the plain
 * versions.
 */
#include "foundation/TimeStyle.h"

#include <mutex>
#include <optional>

namespace velmoran {
namespace {

const QString morning = QStringLiteral("오전");
const QString afternoon = QStringLiteral("오후");
const QString midnight = QStringLiteral("자정");
const QString noon = QStringLiteral("정오");
const QString oClock = QStringLiteral("시");
const QChar enDash(u'–');
const QString spacedEnDash = QStringLiteral(" – ");

std::mutex cacheMutex;
// Empty means not decided yet, which is distinct from a stored false.
std::optional<bool> cached24Hour;  // guarded by cacheMutex

QString twoDigits(int value) { return QString::asprintf("%02d", value); }

QString clock24(int hour, int minute) { return QString::asprintf("%02d:%02d", hour, minute); }

struct HourMinute {
    int hour = 0;
    int minute = 0;
};

HourMinute componentsOf(const QDateTime& date, const QTimeZone& zone) {
    const QTime time = date.toTimeZone(zone).time();
    // Without a valid time the defaults apply, so the caller formats 0:00.
    if (!time.isValid()) return {};
    return {time.hour(), time.minute()};
}

// Expects 0 to 23; an hour of 24 would count as afternoon, so callers that accept the end of the
// day handle it first.
const QString& meridiem(int hour) { return hour < 12 ? morning : afternoon; }
int hour12(int hour) { return dialHour(hour); }

}  // namespace

QString meridiemText(int hour) { return meridiem(hour); }

int dialHour(int hour) {
    // 0 and 12 both become 12, and 13 becomes 1.
    const int h = hour % 12;
    return h == 0 ? 12 : h;
}

void TimeStyle::resetCache() {
    const std::lock_guard lock(cacheMutex);
    cached24Hour.reset();
}

void TimeStyle::decide(TimeStyle style) {
    const std::lock_guard lock(cacheMutex);
    cached24Hour = style.uses24Hour;
}

bool localeUses24HourClock(const QLocale& locale) {
    QString format = locale.timeFormat(QLocale::ShortFormat);
    // "H" has no AM/PM field, so a locale without a format counts as 24-hour.
    if (format.isEmpty()) format = QStringLiteral("H");
    // The AM/PM field is "a"/"A" (or "ap"/"AP"); text in single quotes is literal.
    bool quoted = false;
    for (const QChar c : format) {
        // Quotes must be tracked, or a literal word containing an "a" would pass for the AM/PM
        // field. "h:mm AP" gives false, "HH:mm" gives true.
        if (c == u'\'') {
            quoted = !quoted;
        } else if (!quoted && (c == u'a' || c == u'A')) {
            return false;
        }
    }
    return true;
}

bool uses24HourClock() {
    {
        const std::lock_guard lock(cacheMutex);
        if (cached24Hour) return *cached24Hour;
    }
    // Asked outside the lock; two threads may both ask, and both store the same answer.
    const bool answer = localeUses24HourClock(QLocale::system());
    const std::lock_guard lock(cacheMutex);
    cached24Hour = answer;
    return answer;
}

QString formatClockTime(int hour, int minute, bool uses24Hour) {
    if (uses24Hour) return clock24(hour, minute);
    return meridiem(hour) + u' ' + QString::number(hour12(hour)) + u':' + twoDigits(minute);
}

QString formatClockTime(const QDateTime& date, const QTimeZone& zone, bool uses24Hour) {
    const HourMinute c = componentsOf(date, zone);
    return formatClockTime(c.hour, c.minute, uses24Hour);
}

QString formatCompactClockTime(int hour, int minute, bool uses24Hour) {
    if (uses24Hour) return clock24(hour, minute);
    const QString head = meridiem(hour) + u' ' + QString::number(hour12(hour));
    // Full hours drop the minutes: 15:00 is "오후 3시", 15:30 is "오후 3:30".
    return minute != 0 ? head + u':' + twoDigits(minute) : head + oClock;
}

QString formatCompactClockTime(const QDateTime& date, const QTimeZone& zone, bool uses24Hour) {
    const HourMinute c = componentsOf(date, zone);
    return formatCompactClockTime(c.hour, c.minute, uses24Hour);
}

QString formatTimeRangeText(int startHour, int startMinute, int endHour, int endMinute,
                            bool uses24Hour) {
    if (uses24Hour) {
        return clock24(startHour, startMinute) + enDash + clock24(endHour, endMinute);
    }
    // The meridiem is written once when both ends share it. A start in the 12 o'clock hour is
    // excluded, since 12:30 to 13:30 would then count down from 12 to 1.
    if (meridiem(startHour) == meridiem(endHour) && startHour % 12 != 0) {
        const QString start = meridiem(startHour) + u' ' + QString::number(hour12(startHour));
        // 14:00 to 15:00 gives "오후 2–3시"; if either end has minutes, both show them, as in "오후
        // 2:00–3:30".
        if (startMinute == 0 && endMinute == 0) {
            return start + enDash + QString::number(hour12(endHour)) + oClock;
        }
        return start + u':' + twoDigits(startMinute) + enDash + QString::number(hour12(endHour)) +
               u':' + twoDigits(endMinute);
    }
    return formatCompactClockTime(startHour, startMinute, false) + enDash +
           formatCompactClockTime(endHour, endMinute, false);
}

QString formatMinuteRangeText(int startMinute, int endMinute, bool uses24Hour) {
    const int startHour = startMinute / 60;
    const int endHour = endMinute / 60;
    if (uses24Hour) {
        // Minutes count from the start of the day, so 1440 is its end and reads "24:00" rather
        // than the next day's "00:00".
        const QString end =
            endMinute >= 1440 ? QStringLiteral("24:00") : clock24(endHour, endMinute % 60);
        return clock24(startHour, startMinute % 60) + spacedEnDash + end;
    }
    const QString start =
        startMinute == 0 ? midnight : formatClockTime(startHour, startMinute % 60, false);
    QString end;
    // Tested first, because hour 24 in formatClockTime would come out as "오후 12:00".
    if (endMinute >= 1440) {
        end = midnight;
    } else if (startMinute == 0) {
        // The start is the bare word 자정 here and carries no meridiem, so the end needs its own: 0
        // to 540 gives "자정 – 오전 9:00".
        end = formatClockTime(endHour, endMinute % 60, false);
    } else if ((startMinute < 720) == (endMinute < 720) && startHour % 12 != 0) {
        // Both ends lie on the same side of noon (720), so the end omits the meridiem: 540 to 660
        // gives "오전 9:00 – 11:00".
        end = QString::number(hour12(endHour)) + u':' + twoDigits(endMinute % 60);
    } else {
        end = formatClockTime(endHour, endMinute % 60, false);
    }
    return start + spacedEnDash + end;
}

QString formatHourLabel(int hour, bool uses24Hour) {
    if (uses24Hour) return QString::asprintf("%02d:00", hour);
    if (hour == 12) return noon;
    // Both edges of the day get the same word; in 24-hour form they stay apart as "00:00" and
    // "24:00".
    if (hour == 0 || hour == 24) return midnight;
    return meridiem(hour) + u' ' + QString::number(hour12(hour)) + oClock;
}

}  // namespace velmoran
