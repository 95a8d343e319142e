#include "layout/WeekBlockText.h"

#include <QFontMetricsF>

#include "foundation/Graphemes.h"
#include "foundation/ThemeFonts.h"
#include "foundation/TimeStyle.h"

namespace velmoran::WeekBlockText {
namespace {

const QString ellipsis = QStringLiteral("…");

// Hour and minute of the instant's wall clock; 0 for what the calendar cannot tell.
QTime wallTime(const QDateTime& instant, const Calendar& calendar) {
    const QTime time = instant.toTimeZone(calendar.timeZone).time();
    return time.isValid() ? time : QTime(0, 0);
}

}  // namespace

Measure measure(const QString& title, const QString& rangeText, const QString& startText) {
    const QFontMetricsF digits(ThemeFonts::weekTimeDigits.font());
    const QFontMetricsF titles(ThemeFonts::eventTitle.font());
    const QString first = leadingCharacters(title, 1);
    Measure m;
    m.range = digits.horizontalAdvance(rangeText);
    m.start = digits.horizontalAdvance(startText);
    m.title = titles.horizontalAdvance(title);
    m.firstWithEllipsis = titles.horizontalAdvance(first + ellipsis);
    m.first = titles.horizontalAdvance(first);
    m.titleIsEmpty = title.isEmpty();
    return m;
}

QString timeLabel(const CalendarEvent& event, const Calendar& calendar) {
    return timeLabel(event, calendar, uses24HourClock());
}

QString timeLabel(const CalendarEvent& event, const Calendar& calendar, bool uses24Hour) {
    const QTime start = wallTime(event.start, calendar);
    const QTime end = wallTime(event.end, calendar);
    return formatTimeRangeText(start.hour(), start.minute(), end.hour(), end.minute(), uses24Hour);
}

}  // namespace velmoran::WeekBlockText
