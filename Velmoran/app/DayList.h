// The day-list card: the events of one day (a month day, a crowded stretch of a week column,
// or the all-day band of a week day), its header and the time shown before each title.
//
//     DayList::weekGroup(day, segments, calendar, false).header
//         // "3월 5일 수요일 오전 9:00 – 10:30"
//     dayListTimeRange(false, 720, 810)   // "오후 12:00 – 오후 1:30"
//     dayListTimeRange(true, 1380, 1440)  // "23:00 – 00:00"
#pragma once

#include <QDateTime>
#include <QRectF>
#include <QString>
#include <optional>
#include <vector>

#include "calendar/CalendarEvent.h"
#include "calendar/CalendarSource.h"
#include "foundation/PreferenceEnums.h"
#include "layout/DayListText.h"
#include "layout/WeekSegment.h"

namespace velmoran {

struct DayList {
    enum class Kind { month, weekGroup, weekAllDay };

    struct Row {
        CalendarEvent event;
        QString time;  // shown before the title
        bool operator==(const Row&) const = default;
    };

    Kind kind = Kind::month;
    QDateTime day;  // start of the listed day
    QString header;
    std::vector<Row> rows;
    std::optional<QRectF> anchor;  // the clicked cell or mark; the card is placed beside it
    qint64 selection = 0;          // a month list may point one past the events (its add row)
    bool showingDetail = false;

    bool operator==(const DayList&) const = default;

    // The segments of one overflow group of a week column, each event listed once.
    [[nodiscard]] static DayList weekGroup(const QDateTime& day,
                                           const std::vector<WeekSegment>& segments,
                                           const Calendar& calendar, bool uses24Hour);
    // The all-day events of the day; timed events never, whatever they cover.
    [[nodiscard]] static DayList weekAllDay(const QDateTime& day,
                                            const std::vector<CalendarEvent>& events,
                                            const Calendar& calendar, bool uses24Hour);

    // The event of the selected row; none outside the rows.
    [[nodiscard]] std::optional<CalendarEvent> selectedEvent() const;
    // The places a selection may take: one per row, and after them a month list's add row.
    [[nodiscard]] qint64 positionCount() const;
    // The selection stands on a month list's add row.
    [[nodiscard]] bool selectsAddRow() const;
};

template <>
struct EnumCases<DayList::Kind> {
    static constexpr std::array<std::pair<DayList::Kind, const char*>, 3> cases{{
        {DayList::Kind::month, "month"},
        {DayList::Kind::weekGroup, "weekGroup"},
        {DayList::Kind::weekAllDay, "weekAllDay"},
    }};
};

}  // namespace velmoran
