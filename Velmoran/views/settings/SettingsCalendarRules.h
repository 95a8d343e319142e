// The calendars page's rules: the names of the system's week start and clock, the grouping
// of calendars by account, the default-calendar pop-up's entries and selection, and the
// calendar list's rows.
//
//     firstWeekdayName(2)                          // "월요일"
//     CalendarGroups::make(schedule.loadedCalendars())
#pragma once

#include <QColor>
#include <QSet>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "calendar/CalendarEvent.h"
#include "views/settings/DefaultCalendarPopupModel.h"

namespace velmoran {

// The name of the calendar's first weekday (1 Sunday … 7 Saturday, clamped): "월요일".
QString firstWeekdayName(int firstWeekday);
// "24시간제" or "12시간제", and the footnote with the example in the clock's own style first.
QString timeStyleName(bool uses24Hour);
QString timeStyleFootnote(bool uses24Hour);

namespace CalendarGroups {

// The calendars of one account, told apart by its title only.
struct Group {
    QString source;
    std::vector<CalendarInfo> calendars;
};

// Groups in the order their accounts first appear, calendars in the given order.
std::vector<Group> make(const std::vector<CalendarInfo>& calendars);

}  // namespace CalendarGroups

// The colour of a calendar's dot: its palette's, else the secondary text colour.
using CalendarDot = std::function<QColor(const QString& calendarID)>;

// The default-calendar pop-up's entries: the system default, a separator, then the writable
// calendars by account, with account headings only when there is more than one account.
std::vector<DefaultCalendarPopupEntry> defaultCalendarEntries(
    const std::vector<CalendarInfo>& loaded, const QSet<QString>& hidden,
    const std::optional<CalendarInfo>& systemDefault, const CalendarDot& dot);

// The stored default when it is a writable loaded calendar, else "" (the system default).
QString defaultCalendarSelectedID(const std::vector<CalendarInfo>& loaded,
                                  const std::optional<QString>& stored);

// A calendar row's spoken label: "업무, 보임" or "업무, 숨김".
QString calendarRowLabel(const QString& title, bool visible);

// The lengths an event or a free-time search can take, in minutes.
inline constexpr int lengthMinutes[] = {30, 60, 90, 120, 180};

}  // namespace velmoran
