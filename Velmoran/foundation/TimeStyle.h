// Every clock time the app shows: 24-hour ("09:05") or Korean 12-hour ("오전 9:05"), decided
// once from the user's locale. The formatters are pure; only the decision is cached.
#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QTimeZone>
#include <QtGlobal>

namespace velmoran {

struct TimeStyle {
    bool uses24Hour = true;

    // Empties the cached decision, for a change of the system locale. Any thread.
    static void resetCache();
    // Decides the style without asking the locale, until the next resetCache(): the one place
    // the input session, the quick-add form and the detail card read it from. Any thread.
    static void decide(TimeStyle style);

    friend bool operator==(const TimeStyle&, const TimeStyle&) = default;
};

inline size_t qHash(const TimeStyle& style, size_t seed = 0) {
    return ::qHash(style.uses24Hour, seed);
}

// True when the locale's time format has no AM/PM field.
bool localeUses24HourClock(const QLocale& locale);

// localeUses24HourClock of the system locale, cached after the first call. Any thread.
bool uses24HourClock();

// "오전" below hour 12, else "오후".
QString meridiemText(int hour);
// The hour on the 12-hour dial: 0 and 12 are 12, 15 is 3.
int dialHour(int hour);

// "09:05"; "오전 9:05", "오후 12:00", "오전 12:30".
QString formatClockTime(int hour, int minute, bool uses24Hour);
// The same for the hour and minute of the date in the time zone (an invalid date reads 0:00).
QString formatClockTime(const QDateTime& date, const QTimeZone& zone, bool uses24Hour);

// "09:05"; "오후 3시", "오후 3:30".
QString formatCompactClockTime(int hour, int minute, bool uses24Hour);
QString formatCompactClockTime(const QDateTime& date, const QTimeZone& zone, bool uses24Hour);

// "09:00–10:30"; "오후 2–4시", "오전 9:30–11:00", "오전 11시–오후 1:30".
QString formatTimeRangeText(int startHour, int startMinute, int endHour, int endMinute,
                            bool uses24Hour);

// Free-time windows, in minutes since local midnight (1440 is the next midnight):
// "09:00 – 24:00"; "오전 9:00 – 11:30", "자정 – 오전 8:00", "오후 6:00 – 자정".
QString formatMinuteRangeText(int startMinute, int endMinute, bool uses24Hour);

// The week grid's hour gutter, hour 0 to 24: "09:00"; "자정", "오전 1시", "정오", "오후 11시".
QString formatHourLabel(int hour, bool uses24Hour);

}  // namespace velmoran
