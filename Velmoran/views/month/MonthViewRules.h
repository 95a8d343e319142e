// The computable rules of the month views: how many event lines a grid cell has room for, and
// the texts the day cells, event rows, mini calendar and day list show and speak.
//
//     monthEventSlots(600, 6)                           // 3: rows of about 98.8 points
//     dayCellLabel(march7, true, 4, true)               // "3월 7일 금요일, 오늘, 일정 4개, 선택됨"
//     moreRowLabel("+3개")                              // "일정 3개 더 있음, 모두 보기"
#pragma once

#include <QDateTime>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include "calendar/AccessState.h"
#include "calendar/CalendarEvent.h"
#include "foundation/PreferenceEnums.h"
#include "layout/MonthLayout.h"
#include "layout/MonthMoves.h"
#include "views/month/MonthRecords.h"

namespace velmoran {

// ---- the grid ----

// Event lines per grid cell (0 to 3) for an available height of `height` points and a layout
// of `weeks` weeks (fewer than one counts as one): rows of at least 98, 80 and 62 points get
// 3, 2 and 1 lines; a height that is not a number gets none.
[[nodiscard]] int monthEventSlots(double height, int weeks);

// "월요일": a weekday column's spoken name.
[[nodiscard]] QString weekdayColumnLabel(int weekday);

// ---- the day cell ----

// "17", or "4월 1일" on the first of a month.
[[nodiscard]] QString dayNumberText(const MonthLayout::Day& day);
// "3월 7일 금요일", then ", 오늘", ", 일정 4개" (all the day's events) and ", 선택됨" as they hold.
[[nodiscard]] QString dayCellLabel(const MonthLayout::Day& day, bool isToday, int count,
                                   bool isSelected);
// "오늘" and "다른 달" as they hold, joined by ", ".
[[nodiscard]] QString dayCellValue(bool isToday, bool isInMonth);
// "일정 3개 더 있음, 모두 보기" for the overflow text "+3개" or "3개".
[[nodiscard]] QString moreRowLabel(const QString& countText);

// ---- the grid's event row ----

// Why the row's event cannot be moved, as its tooltip says it; empty while any event moves,
// and for block reasons other than a read-only calendar (1) or an invitation (3).
[[nodiscard]] QString eventRowTooltip(bool moving, int blockReason);
// "회의, 업무 캘린더, 종일" or "회의, 업무 캘린더, 오전 9:05": the start, in the calendar's zone,
// in Korean, on the clock the system's locale chooses (12 or 24 hours).
[[nodiscard]] QString eventRowLabel(const CalendarEvent& event, const QString& calendarTitle,
                                    const Calendar& calendar);

// ---- the permission card ----

struct PermissionCardTexts {
    QString title;
    QString body;
    QString button;  // empty: the card offers no step
    MonthKinds::CardStep step = MonthKinds::CardStep::None;
    bool operator==(const PermissionCardTexts&) const = default;
};
// What the card says for the reason, naming the app by `displayName`.
[[nodiscard]] PermissionCardTexts permissionCardTexts(AccessState::Card card,
                                                      const QString& displayName);
// The card's width in an area `available` points wide: 32 less, at most 360.
[[nodiscard]] double permissionCardWidth(double available);

// ---- the month style ----

// The month style setting as the views tell it apart, and back.
[[nodiscard]] MonthKinds::Style monthStyleKind(MonthStyle style);
[[nodiscard]] MonthStyle monthStyleOf(MonthKinds::Style kind);

// ---- the mini calendar ----

// 0 outside the shown month or without events, 1 for one event, 2 for two or three, else 3.
[[nodiscard]] int miniDensityLevel(bool isInMonth, int count);
// The day cell's label, then ", 다른 달" outside the shown month.
[[nodiscard]] QString miniDayLabel(const MonthLayout::Day& day, bool isToday, int count,
                                   bool isSelected);

// ---- the day list ----

// The row's tooltip: the title, a line break and the event's time as every other place writes
// it ("오후 12:30 – 1:30", "종일").
[[nodiscard]] QString dayListRowTooltip(const CalendarEvent& event, const Calendar& calendar);
// "회의, 업무 캘린더, 종일" or "회의, 업무 캘린더, " and the time range.
[[nodiscard]] QString dayListRowLabel(const CalendarEvent& event, const QString& calendarTitle,
                                      const Calendar& calendar);

// ---- the move confirmation ----

// "'팀 회의' 일정을 3월 14일 (토) 자리로 옮겨요.", then " 참석자에게 변경이 알려질 수 있어요." when
// the event has attendees; the title is cut to 20 characters, "제목 없음" when empty.
[[nodiscard]] QString moveConfirmSentence(const QString& title, const QDateTime& targetStart,
                                          bool withAttendees, const Calendar& calendar);
// The same sentence with its own text of the place moved to.
[[nodiscard]] QString moveConfirmSentence(const QString& title, const QString& placeText,
                                          bool withAttendees);
// The confirmation card's record for the sentence `body` and what the writer asks.
[[nodiscard]] MonthConfirmRecord moveConfirmRecord(const QString& body, const MonthMoveAsk& ask);
// The card's height before it has been laid out: two buttons (attendees) or three (a
// recurring event), and the sentence wrapped at the text column's 172 points.
[[nodiscard]] double moveConfirmCardEstimate(double sentenceWidth, bool recurring);

// ---- the month quick add ----

// The top-left of a quick-add card of `size` opened on the day cell `cell`, all in the panel
// content's coordinates: 8 points right of the cell, else 8 left of it, each level with the
// cell's top but lifted to end 8 above the grid's bottom; else centred 4 below the cell
// (or 4 above it when that would pass the grid's bottom), kept 8 inside `inner`. A card that
// just fits goes to the earlier place. Last, the card's top stays at least 8 below `inner`'s
// top, so a tall card keeps its typed line inside the panel.
//
//     monthQuickAddOrigin({100, 100, 100, 100}, grid, inner, {300, 270})   // (208, 100)
[[nodiscard]] QPointF monthQuickAddOrigin(const QRectF& cell, const QRectF& grid,
                                          const QRectF& inner, const QSizeF& size);

}  // namespace velmoran
