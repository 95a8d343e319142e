// Readings, calendars and days for the quick-add tests: Seoul, Monday first, now Monday
// 2 March 2026 at 09:07.
#pragma once

#include <QString>
#include <vector>

#include "ZoneCalendars.h"
#include "input/ParsedInput.h"
#include "quickadd/QuickDisplay.h"

namespace velmoran::testsupport {

inline const Calendar& quickCalendar() { return seoulZone(); }

// A wall time of March 2026 in Seoul.
inline QDateTime march(int day, int hour = 0, int minute = 0) {
    return wallAt(quickCalendar(), 2026, 3, day, hour, minute);
}

inline QDateTime quickNow() { return march(2, 9, 7); }

inline CalendarInfo quickCalendarInfo(const char* id, bool isDefault = false,
                                      bool isReadOnly = false) {
    CalendarInfo info;
    info.id = QString::fromLatin1(id);
    info.title = QStringLiteral("캘린더 ") + info.id;
    info.isDefault = isDefault;
    info.isReadOnly = isReadOnly;
    return info;
}

// "home" is the default, "work" writable, "shared" read-only.
inline std::vector<CalendarInfo> quickCalendars() {
    return {quickCalendarInfo("work"), quickCalendarInfo("home", true),
            quickCalendarInfo("shared", false, true)};
}

inline ParsedEvent parsedEvent(const QString& title, EventTimes times, bool timeSpecified = true) {
    ParsedEvent event;
    event.title = title;
    event.times = std::move(times);
    event.timeSpecified = timeSpecified;
    return event;
}

inline ParsedInput addReading(ParsedEvent event, std::vector<InputAssumption> assumptions = {}) {
    return ParsedInput{ParsedIntent::add(std::move(event)), std::move(assumptions), QString()};
}

}  // namespace velmoran::testsupport
