// The shown week and the timeline position of an instant. A week holds exactly seven days,
// the first on the calendar's first weekday; days are added by the calendar, so across a
// daylight-saving change every day still starts at its own local midnight.
//
//     const WeekRange week = WeekRange::containing(sunday9March2025, mondayFirst);
//     week.days[0]                      // Monday 3 March 2025, 00:00 local
//     week.offset(-1, mondayFirst)      // the week of Monday 24 February
//     week.titleParts(mondayFirst)      // {"3월 3일 – 9일", "2025"}
//     week.nowMinute(tuesdayAt1030, mondayFirst)  // 630
//     minuteOfDay(tenThirtyAndThirtySeconds, calendar)  // 630.5
#pragma once

#include <QDateTime>
#include <QString>
#include <array>
#include <optional>

#include "calendar/CalendarSource.h"

namespace velmoran {

struct WeekRange {
    static constexpr int dayCount = 7;

    std::array<QDateTime, dayCount> days;  // the start of each of the seven days, in order
    QDateTime end;                         // the start of the day after the seventh

    struct TitleParts {
        QString range;  // "3월 3일 – 9일", "12월 29일 – 1월 4일"
        QString year;   // "2025", "2025–2026"

        bool operator==(const TitleParts&) const = default;
    };

    // The week, by the calendar's first weekday, that holds the day of `moment`.
    [[nodiscard]] static WeekRange containing(const QDateTime& moment, const Calendar& calendar);

    // The week `weeks` weeks later (earlier when negative), starting on the calendar's first
    // weekday even when this week was made with another.
    [[nodiscard]] WeekRange offset(int weeks, const Calendar& calendar) const;

    // The range and year texts of the header.
    [[nodiscard]] TitleParts titleParts(const Calendar& calendar) const;

    // minuteOfDay of `moment` when it lies in the week, else none.
    [[nodiscard]] std::optional<double> nowMinute(const QDateTime& moment,
                                                  const Calendar& calendar) const;

    bool operator==(const WeekRange&) const = default;
};

// Hour × 60 + minute + second ÷ 60 of the instant's wall-clock time in the calendar: on a day
// with a daylight-saving change the minutes follow the clock, not the time elapsed.
double minuteOfDay(const QDateTime& instant, const Calendar& calendar);

}  // namespace velmoran
