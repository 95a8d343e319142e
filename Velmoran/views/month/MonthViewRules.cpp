/*
 * Holds the month views' texts, sizes and positions as functions that keep nothing between calls.
 * The spoken labels build on shared parts, so the grid, the mini calendar and the day list word
 * the same facts alike. The confirmation record joins several of these: its choices come from
 * MoveConfirm, and its height from the measured width of its sentence.
 */
#include "views/month/MonthViewRules.h"

#include <QFontMetricsF>
#include <algorithm>
#include <cmath>

#include "calendar/EventTexts.h"
#include "foundation/Graphemes.h"
#include "foundation/ThemeFonts.h"
#include "foundation/TimeStyle.h"
#include "writing/MoveConfirm.h"

namespace velmoran {
namespace {

// Ends in a comma and a space, so callers must append the time text: title "회의" in calendar "업무"
// gives "회의, 업무 캘린더, ".
QString calendarPart(const CalendarEvent& event, const QString& calendarTitle) {
    return shownEventTitle(event.title) + QStringLiteral(", ") + calendarTitle +
           QStringLiteral(" 캘린더, ");
}

}  // namespace

// Takes rows + 1 points off the height, shares the rest among the rows and picks the slots by row
// height. For 450 points and 5 weeks a row is (450 - 6) / 5 = 88.8, so 2 slots; at 500 points it
// is 98.8, so 3.
int monthEventSlots(double height, int weeks) {
    // Also keeps the division below from a zero divisor.
    const int rows = weeks > 1 ? weeks : 1;
    const double row = (height - (rows + 1)) / rows;
    if (std::isnan(row)) return 0;
    if (row >= 98) return 3;
    if (row >= 80) return 2;
    if (row >= 62) return 1;
    return 0;
}

QString weekdayColumnLabel(int weekday) { return weekdayName(weekday) + QStringLiteral("요일"); }

// The first of a month names its month: 1 March gives "3월 1일", 7 March just "7".
QString dayNumberText(const MonthLayout::Day& day) {
    if (day.day == 1) return QString::number(day.month) + QStringLiteral("월 1일");
    return QString::number(day.day);
}

// The parts follow the date in a fixed order: today, three events and selected add ", 오늘, 일정 3개,
// 선택됨". A count of 0 adds nothing.
QString dayCellLabel(const MonthLayout::Day& day, bool isToday, int count, bool isSelected) {
    QString label = monthDayWeekday(day.month, day.day, day.weekday);
    if (isToday) label += QStringLiteral(", 오늘");
    if (count >= 1) label += QStringLiteral(", 일정 ") + QString::number(count) + u'개';
    if (isSelected) label += QStringLiteral(", 선택됨");
    return label;
}

// Both can hold, as "오늘, 다른 달"; a plain day of the shown month gives an empty text.
QString dayCellValue(bool isToday, bool isInMonth) {
    QStringList parts;
    if (isToday) parts << QStringLiteral("오늘");
    if (!isInMonth) parts << QStringLiteral("다른 달");
    return parts.join(QStringLiteral(", "));
}

// Reads the number back out of the shown text, so "+12" is spoken as "일정 12개 더 있음, 모두 보기". Digits
// are run together, so the text must hold one number only.
QString moreRowLabel(const QString& countText) {
    QString digits;
    for (const QChar c : countText) {
        if (c.isDigit()) digits += c;
    }
    return QStringLiteral("일정 ") + digits + QStringLiteral("개 더 있음, 모두 보기");
}

// Only reasons 1 and 3 have a sentence; the others, and a row being moved, give no tooltip.
QString eventRowTooltip(bool moving, int blockReason) {
    if (moving) return {};
    if (blockReason == 1) return QStringLiteral("읽기 전용 캘린더라 옮길 수 없어요");
    if (blockReason == 3) return QStringLiteral("초대받은 일정이라 옮길 수 없어요");
    return {};
}

QString eventRowLabel(const CalendarEvent& event, const QString& calendarTitle,
                      const Calendar& calendar) {
    if (event.isAllDay) return calendarPart(event, calendarTitle) + allDayText();
    // Converted before the hour is read: a start at 00:30 UTC is 9:30 for a calendar in Seoul.
    const QTime start = event.start.toTimeZone(calendar.timeZone).time();
    return calendarPart(event, calendarTitle) +
           formatClockTime(start.hour(), start.minute(), uses24HourClock());
}

// Button text and step go together: both access cards share the settings step, a failed load
// offers a retry, and the restricted card has neither, as its text sends the user to an
// administrator.
PermissionCardTexts permissionCardTexts(AccessState::Card card, const QString& displayName) {
    using Step = MonthKinds::CardStep;
    const QString openSettings = QStringLiteral("시스템 설정 열기");
    switch (card) {
        case AccessState::Card::permissionNeeded:
            return {QStringLiteral("캘린더 접근 권한이 필요해요"),
                    QStringLiteral("일정을 보여 주려면 시스템 설정에서 ") + displayName +
                        QStringLiteral("의 캘린더 접근을 켜 주세요."),
                    openSettings, Step::OpenSettings};
        case AccessState::Card::fullAccessNeeded:
            return {
                QStringLiteral("캘린더 전체 접근이 필요해요"),
                QStringLiteral("지금은 '추가만 허용'으로 설정돼 있어요. 일정을 보여 주려면 시스템 "
                               "설정에서 '전체 접근'으로 바꿔 주세요."),
                openSettings, Step::OpenSettings};
        case AccessState::Card::restricted:
            return {QStringLiteral("캘린더에 접근할 수 없어요"),
                    QStringLiteral("이 컴퓨터의 관리 설정 때문에 캘린더를 쓸 수 없어요. 관리자에게 "
                                   "문의해 주세요."),
                    {},
                    Step::None};
        case AccessState::Card::loadFailed:
            return {QStringLiteral("일정을 불러오지 못했어요"),
                    QStringLiteral("잠시 뒤 다시 시도해 주세요."), QStringLiteral("다시 시도"),
                    Step::Retry};
    }
    return {};
}

// The inverse of monthStyleOf; a style added to one enum needs a case in both, or it turns into
// the grid.
MonthKinds::Style monthStyleKind(MonthStyle style) {
    switch (style) {
        case MonthStyle::dotsList:
            return MonthKinds::Style::DotsList;
        case MonthStyle::density:
            return MonthKinds::Style::Density;
        case MonthStyle::grid:
            break;
    }
    return MonthKinds::Style::Grid;
}

MonthStyle monthStyleOf(MonthKinds::Style kind) {
    switch (kind) {
        case MonthKinds::Style::DotsList:
            return MonthStyle::dotsList;
        case MonthKinds::Style::Density:
            return MonthStyle::density;
        case MonthKinds::Style::Grid:
            break;
    }
    return MonthStyle::grid;
}

// Leaves 32 points of the available width free, up to a cap: 300 gives 268, while 400 gives 360
// rather than 368.
double permissionCardWidth(double available) { return std::min(available - 32, 360.0); }

// Levels by count: 1 event is 1, 2 or 3 events are 2, 4 or more are 3. A day of another month is 0
// whatever its count.
int miniDensityLevel(bool isInMonth, int count) {
    if (!isInMonth || count < 1) return 0;
    if (count == 1) return 1;
    if (count <= 3) return 2;
    return 3;
}

// Adds the other-month note that dayCellLabel leaves out; the grid cell speaks it through
// dayCellValue instead.
QString miniDayLabel(const MonthLayout::Day& day, bool isToday, int count, bool isSelected) {
    QString label = dayCellLabel(day, isToday, count, isSelected);
    if (!day.isInMonth) label += QStringLiteral(", 다른 달");
    return label;
}

QString dayListRowTooltip(const CalendarEvent& event, const Calendar& calendar) {
    const EventTimes times = event.isAllDay ? EventTimes::allDay(event.start, event.end)
                                            : EventTimes::timed(event.start, event.end);
    return shownEventTitle(event.title) + u'\n' + clockText(times, calendar);
}

// Differs from eventRowLabel for timed events only: timeLabel supplies the time here, the start's
// clock time there.
QString dayListRowLabel(const CalendarEvent& event, const QString& calendarTitle,
                        const Calendar& calendar) {
    if (event.isAllDay) return calendarPart(event, calendarTitle) + allDayText();
    return calendarPart(event, calendarTitle) + timeLabel(event, calendar);
}

QString moveConfirmSentence(const QString& title, const QDateTime& targetStart, bool withAttendees,
                            const Calendar& calendar) {
    return moveConfirmSentence(title, confirmDayText(targetStart, calendar), withAttendees);
}

QString moveConfirmSentence(const QString& title, const QString& placeText, bool withAttendees) {
    // Cut before it is quoted, so the closing quote stays. Title "회의" and place "3월 7일" give "'회의'
    // 일정을 3월 7일 자리로 옮겨요."
    const QString shown = title.isEmpty() ? QStringLiteral("제목 없음") : cutTitle(title, 20);
    QString sentence =
        u'\'' + shown + QStringLiteral("' 일정을 ") + placeText + QStringLiteral(" 자리로 옮겨요.");
    if (withAttendees) sentence += QStringLiteral(" 참석자에게 변경이 알려질 수 있어요.");
    return sentence;
}

MonthConfirmRecord moveConfirmRecord(const QString& body, const MonthMoveAsk& ask) {
    MonthConfirmRecord record;
    record.shown = true;
    record.body = body;
    // Recurring wins when the event also has attendees; a move that is not recurring is taken to
    // ask because of attendees. The record's kind below must follow the same order.
    const MoveConfirm::Kind kind = ask.recurring ? MoveConfirm::Kind::recurring(ask.withAttendees)
                                                 : MoveConfirm::Kind::attendees();
    for (const MoveConfirm::Choice choice : MoveConfirm::choices(kind, ask.futureBlocked)) {
        record.choices.append(static_cast<int>(choice));
    }
    record.kind = ask.recurring ? ConfirmKinds::Reason::Recurring : ConfirmKinds::Reason::Attendees;
    record.futureBlocked = ask.futureBlocked;
    record.futurePending = ask.futurePending;
    // The width of the sentence on one unwrapped line, which the estimate divides into lines.
    const double width = QFontMetricsF(ThemeFonts::small.font()).horizontalAdvance(body);
    record.estimate = moveConfirmCardEstimate(width, ask.recurring);
    return record;
}

// Counts the lines the sentence would fill, at least one. A width of 400 is 2.3 columns, so 3
// lines or 60 points; with 58 of chrome the card is 216 high when recurring (98) and 180 otherwise
// (62).
double moveConfirmCardEstimate(double sentenceWidth, bool recurring) {
    constexpr double textColumn = 172;  // the card's 196 less its padding
    constexpr double lineHeight = 20;
    constexpr double chrome = 48 + 8 + 2;  // padding, the stack's spacing, the answers' inset
    const double lines = std::max(1.0, std::ceil(sentenceWidth / textColumn));
    return (recurring ? 98 : 62) + lines * lineHeight + chrome;
}

// Tries the right of the cell, then the left, then below or above it. With a cell from 500 to 586,
// an inner right edge of 600 and a width of 240, the right side would need 834 but has 592, so the
// left is tried, at 500 - 8 - 240 = 252.
QPointF monthQuickAddOrigin(const QRectF& cell, const QRectF& grid, const QRectF& inner,
                            const QSizeF& size) {
    constexpr double gap = 8;
    const double width = size.width();
    const double height = size.height();
    const double bottom = grid.bottom() - gap;
    const double right = inner.right() - gap;
    const double left = inner.left() + gap;
    QPointF origin;
    if (right >= cell.right() + gap + width) {
        // Level with the cell's top, but moved up where the card would pass the grid's bottom gap.
        origin = {cell.right() + gap, std::min(bottom - height, cell.top())};
    } else if (const double leftOfCell = cell.left() - gap - width; left <= leftOfCell) {
        origin = {leftOfCell, std::min(bottom - height, cell.top())};
    } else {
        double y = cell.bottom() + 4;
        // Below the cell unless that passes the grid's bottom gap; then above it, again 4 points
        // away.
        if (bottom < y + height) y = cell.top() - 4 - height;
        // Centred on the cell and held between the side gaps; if the card is too wide for both,
        // the right one is kept.
        origin = {std::min(right - width, std::max(left, cell.center().x() - width / 2)), y};
    }
    // Comes last, so the top gap wins over the bottom limit when the card is too tall for both.
    origin.setY(std::max(origin.y(), inner.top() + gap));
    return origin;
}

}  // namespace velmoran
