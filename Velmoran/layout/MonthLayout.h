// The month grid: the weeks of one month with the neighbouring months' leading and trailing
// days, the events of one day in the order the views list them, and the measures and texts
// that depend on the month style. Pure computation over a calendar; no state.
//
//     const MonthLayout march = MonthLayout::make(2026, 3, calendar);  // Monday-first: 6 weeks
//     march.weeks[0][0].isInMonth                                    // false: 23 February
//     eventsOnDay(march.weeks[1][2].date, schedule.events(), calendar)  // all-day first
#pragma once

#include <QCollator>
#include <QCollatorSortKey>
#include <QDateTime>
#include <QString>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "calendar/CalendarEvent.h"
#include "calendar/CalendarSource.h"
#include "foundation/PreferenceEnums.h"

namespace velmoran {

struct MonthLayout {
    struct Day {
        QDateTime date;   // start of the cell's day
        int day = 0;      // day of the month
        int month = 0;    // the cell's own month: differs in the leading and trailing cells
        int weekday = 0;  // 1 Sunday … 7 Saturday
        bool isInMonth = false;

        bool operator==(const Day&) const = default;
    };

    int year = 0;
    int month = 0;
    std::vector<std::vector<Day>> weeks;  // 4 to 6 weeks of 7 days, top to bottom
    std::vector<int> weekdayOrder;        // the weekday number of each column
    QDateTime endDate;                    // start of the day after the last cell

    bool operator==(const MonthLayout&) const = default;

    // The grid of `month` (1 to 12) of `year`; all moves are calendar days, so a
    // daylight-saving change never shifts a cell off its day.
    [[nodiscard]] static MonthLayout make(int year, int month, const Calendar& calendar);
    [[nodiscard]] static MonthLayout containing(const QDateTime& date, const Calendar& calendar);
    // The grid `months` calendar months away (back when negative).
    [[nodiscard]] MonthLayout offset(int months, const Calendar& calendar) const;
    // The first cell's date; the current time when the grid has no days.
    [[nodiscard]] QDateTime startDate() const;
};

// The display order of one day's events: earlier start first, then the title ("제목 없음"
// when empty) compared in Korean without case or width and with numbers by value, then
// the id. Holds its collator and each title's key: keep one for as many days as you sort,
// on one thread at a time.
class EventDayOrder {
public:
    // Titles sort in textLocale(), whatever `calendar`'s locale.
    explicit EventDayOrder(const Calendar& calendar);
    // Sorts in place; each title is folded once, not per comparison.
    void sort(std::vector<CalendarEvent>& events) const;
    // The same for indices into `events`, which stay where they are.
    void sort(std::vector<std::uint32_t>& indices, const std::vector<CalendarEvent>& events) const;

private:
    // The folded title's key, made once per title however many days list it.
    [[nodiscard]] QCollatorSortKey titleKey(const QString& title) const;

    QCollator collator_;
    // Not a QHash: with Qt 6.4 its seeded string hash takes a quarter of a microsecond for a
    // short title, and a reload looks up every shown event's title.
    mutable std::unordered_map<QString, QCollatorSortKey> keys_;
};

// Every all-day event overlapping the day, then the timed events that start on it, each part
// in day order. A timed event is listed on its first day only.
[[nodiscard]] std::vector<CalendarEvent> eventsOnDay(const QDateTime& date,
                                                     const std::vector<CalendarEvent>& events,
                                                     const Calendar& calendar);
[[nodiscard]] std::vector<CalendarEvent> eventsOnDay(const QDateTime& date,
                                                     const std::vector<CalendarEvent>& events,
                                                     const Calendar& calendar,
                                                     const EventDayOrder& order);

// An event's start and end as milliseconds since the epoch, read once so that listing the
// events of many days compares numbers; `valid` is false when either end is not a valid
// date-time, which is then compared as it stands.
struct EventSpan {
    qint64 start = 0;
    qint64 end = 0;
    bool valid = false;
};
// The spans of `events`, index for index.
[[nodiscard]] std::vector<EventSpan> eventSpans(const std::vector<CalendarEvent>& events);
// The same list as indices into `events`, with `spans` the events' spans.
[[nodiscard]] std::vector<std::uint32_t> eventIndicesOnDay(const QDateTime& date,
                                                           const std::vector<CalendarEvent>& events,
                                                           const std::vector<EventSpan>& spans,
                                                           const Calendar& calendar,
                                                           const EventDayOrder& order);
// eventIndicesOnDay for each of `days` (the starts of the days), in one pass over the events
// rather than one a day.
[[nodiscard]] std::vector<std::vector<std::uint32_t>> eventIndicesByDay(
    const std::vector<QDateTime>& days, const std::vector<CalendarEvent>& events,
    const std::vector<EventSpan>& spans, const Calendar& calendar, const EventDayOrder& order);

// The rows of the mini calendar above the month list: a row's height, normal or compact, and
// the space between rows and between the days of a row.
struct MiniCalendarRows {
    double rowHeight = 0;
    double rowSpacing = 0;
    double daySpacing = 0;
    bool operator==(const MiniCalendarRows&) const = default;
};
[[nodiscard]] MiniCalendarRows miniCalendarRows(MonthStyle style, bool compact);
// Height in points of the mini calendar above the month list, for `rows` weeks.
[[nodiscard]] double miniCalendarHeight(MonthStyle style, int rows, bool compact);
// Whether the month list area of `height` points must use the compact row heights.
[[nodiscard]] bool monthListIsCompact(MonthStyle style, int rows, double height);
// Opacity of a day's fill in the density mini calendar for `level` events (capped at 3).
[[nodiscard]] double densityOpacity(int level, bool dark, bool increasedContrast);
// The overflow row of a grid day cell with room for `rowSlots` event rows: "+3개" when it
// shows at least one, else "3개".
[[nodiscard]] QString moreCountText(int hidden, int rowSlots);

}  // namespace velmoran
