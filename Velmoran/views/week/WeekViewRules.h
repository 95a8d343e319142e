// The week card's numbers: the heights of its rows, the widths of its columns, where the
// timeline scrolls back to, and the texts of its header and hour gutter. The views only place
// what these give.
//
//     weekCardLayout(602, 0, true, 0, false).geometry.columnWidth  // (600 − 44 − 7) ÷ 7
//     weekAllDayRowHeight(2, false)                                // 44
//     weekScrollTarget(std::nullopt, 14.5 * 60, 400)               // 396.67: now a third down
#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

#include "calendar/CalendarEvent.h"
#include "layout/WeekBlockText.h"
#include "layout/WeekColumnLayout.h"
#include "layout/WeekGeometry.h"
#include "layout/WeekRange.h"
#include "views/week/WeekRecords.h"
#include "writing/WeekCreateRange.h"

namespace velmoran {

inline constexpr double weekHeaderHeight = 34;
inline constexpr double weekTimelineHeight = 880;
// Content y of the 8:00 line: where a week without now scrolls to.
inline constexpr double weekDefaultScrollTop = 288;

// The vertical and horizontal measures of the card for one width and all-day layout.
struct WeekCardLayout {
    WeekGeometry geometry;
    WeekColumnLayout::LaneRoom laneRoom;
    double allDayHeight = 26;
    double allDayTop = 36;  // one point below the row's own edge, as the drags measure it
    double allDayBottom = 62;
    double timelineTop = 71;
    bool operator==(const WeekCardLayout&) const = default;
};

// 60 when the bands overflow, else 26, 26, 44 or 64 for 0, 1, 2 or 3 rows.
[[nodiscard]] double weekAllDayRowHeight(int rows, bool overflows);

// The card `cardWidth` wide whose scroller takes `scrollerWidth` (a negative width counts as
// none) over an all-day band of `allDayRows` rows.
[[nodiscard]] WeekCardLayout weekCardLayout(double cardWidth, double scrollerWidth, bool uses24Hour,
                                            int allDayRows, bool overflows);

// Where the timeline scrolls back to: the override when set, else now a third of the way down
// the viewport when now is in the shown week (`nowMinute`), else the 8:00 line; never past
// the content.
[[nodiscard]] double weekScrollTarget(std::optional<double> override,
                                      std::optional<double> nowMinute, double viewportHeight);

// The top of the 1.5-point now line centred on `y`, on the half-point grid.
[[nodiscard]] double weekNowLineTop(double y);

// "일" … "토" for weekday 1 (Sunday) … 7.
[[nodiscard]] QString weekdayShortName(int weekday);

// The colour of a weekday's texts.
enum class WeekdayTone { ink, sunday, saturday };
[[nodiscard]] WeekdayTone weekdayTone(int weekday);

// "3월 9일 월요일", with ", 오늘" on today.
[[nodiscard]] QString weekHeaderLabel(int month, int day, int weekday, bool isToday);

// ---- event blocks ----

// Where lane `column` of `columns` of day `dayIndex` lies on the timeline, and how wide it is;
// with `withMore` the last lane is the narrow "+N" lane.
[[nodiscard]] WeekColumnLayout::LaneSpan weekLane(const WeekGeometry& geometry, int dayIndex,
                                                  int column, int columns, bool withMore);
// The text's inset on each side of a block: 3 in a lane narrower than 30, else 5.
[[nodiscard]] double weekBlockPad(double laneWidth);

// How much of the title a block shows: all of it (with the calendar's mark when marks are
// shown), its first character, or nothing.
enum class WeekTitleMode { full, first, none };
[[nodiscard]] WeekTitleMode weekTitleMode(const WeekBlockText::Measure& measure, double laneWidth,
                                          bool withMark);
// The range when it fits, else the start when it fits, else nothing.
[[nodiscard]] QString weekTimeText(const WeekBlockText::Measure& measure, double laneWidth,
                                   const QString& range, const QString& start);
// Everything a block shows fits it, so its tooltip need not repeat it.
[[nodiscard]] bool weekBlockTextFits(const WeekBlockText::Measure& measure, double laneWidth,
                                     double height);
// Why a block or band may not move (1 read-only calendar, 3 invited); empty when it may.
[[nodiscard]] QString weekMoveBlockedText(int blockReason);
// Why a block may not move, else its title and range when they do not fit, else nothing.
[[nodiscard]] QString weekBlockTooltip(int blockReason, bool fits, const QString& title,
                                       const QString& range);

// What a block's label shows with the viewport's top at `visibleTop`: the text keeps 2 points
// below the viewport's edge while the block's top is scrolled off, and goes once less than
// 13 points of the block remain; the time needs 32.
[[nodiscard]] WeekLabelRecord weekLabelPlacement(double top, double bottom, double visibleTop);

// ---- the block of a new event ----

// The time lines of a block being dragged out: start "–" end on one line when the range text
// (`rangeWidth` wide) fits `room`, else start over "–" end when the block is 32 high, else
// "–" end alone.
[[nodiscard]] QStringList weekDragTimeLines(double rangeWidth, double room, double height,
                                            const QString& start, const QString& end);

// ---- the all-day row ----

// Where a band over days `firstIndex` to `lastIndex` begins and how wide it is: 2 points in
// from its first column and 3 from its last, flush where it runs on beyond the week.
struct WeekBandSpan {
    double x = 0;
    double width = 0;
    bool operator==(const WeekBandSpan&) const = default;
};
[[nodiscard]] WeekBandSpan weekBandSpan(const WeekGeometry& geometry, int firstIndex, int lastIndex,
                                        bool continuesBefore, bool continuesAfter);
// The top of a band of row `row`: 3, 23, 43.
[[nodiscard]] double weekBandTop(int row);
// "+3개" and "종일 일정 3개 더 있음, 모두 보기".
[[nodiscard]] QString weekAllDayMoreText(int hidden);
[[nodiscard]] QString weekAllDayMoreLabel(int hidden);

// ---- off-screen badges ----

// Where a badge scrolls to for the nearest hidden block, whose top is `blockTop`: 8 points
// above it, within the content.
[[nodiscard]] double weekBadgeTarget(double blockTop, double viewportHeight);

// Where the gutter's badges stand in a viewport `viewportHeight` high from content y
// `visibleTop`: the up badge 1 point above its top, the down badge 1 point below its bottom,
// each moved just clear of the now label (centred on content y `nowY`) rather than cover it;
// and the hours whose labels a shown badge's text stands on, which give way to it.
struct WeekBadgePlaces {
    double upY = -1;
    double downY = 0;
    QList<int> coveredHours;
    bool operator==(const WeekBadgePlaces&) const = default;
};
[[nodiscard]] WeekBadgePlaces weekBadgePlaces(bool up, bool down, std::optional<double> nowY,
                                              double visibleTop, double viewportHeight);

// ---- the move confirmation ----

// "금요일 오후 3:00", or the weekday alone for an all-day event.
[[nodiscard]] QString weekConfirmPlaceText(const QDateTime& targetStart, bool isAllDay,
                                           const Calendar& calendar, bool uses24Hour);
// The moved block at its new times in the week card: an all-day band's at `allDayTop` + 3,
// a timed block's on the timeline scrolled to `visibleTop` under `timelineTop`; a point at
// the card's middle on the timeline's top when the event has no piece in the week.
struct WeekConfirmPlace {
    const WeekGeometry& geometry;
    double cardWidth = 0;
    double timelineTop = 0;
    double allDayTop = 36;
    double visibleTop = 0;
};
[[nodiscard]] QRectF weekConfirmBlockFrame(const CalendarEvent& moved, const WeekRange& week,
                                           const Calendar& calendar, const WeekConfirmPlace& place);
// The left edge of a card `width` wide beside `block`: 8 points right of it, else 8 left of
// it, else over it, 8 points inside the card's sides.
[[nodiscard]] double weekBesideBlockX(const QRectF& block, const QRectF& card, double width);
// The card's top-left: right of the block, else left of it, else over it, 8 points inside
// the card's sides, and within the visible band of the timeline.
[[nodiscard]] QPointF weekConfirmCardOrigin(const QRectF& block, const QRectF& card,
                                            double timelineTop, double viewportHeight,
                                            double height);

// ---- the quick-add card ----

// The block of a dragged range in the week card, with the timeline scrolled to `visibleTop`
// under `timelineTop`: never less than 18 high.
[[nodiscard]] QRectF weekQuickAddAnchor(const WeekGeometry& geometry, const WeekCreateRange& range,
                                        double timelineTop, double visibleTop);
// The quick-add card's top-left: beside the anchor as the confirmation card is, its top level
// with the anchor's and 8 points inside the viewport's edges, the bottom one first.
[[nodiscard]] QPointF weekQuickAddOrigin(const QRectF& anchor, const QRectF& card,
                                         double timelineTop, double viewportHeight,
                                         const QSizeF& size);

// ---- the drags ----

// The week card's drag geometry: where its rows lie in the card and what part of the
// timeline shows.
struct WeekDragPlace {
    const WeekGeometry& geometry;
    bool uses24Hour = true;
    double timelineTop = 0;
    double allDayTop = 36;
    double allDayBottom = 62;
    double visibleTop = 0;
    double viewportHeight = 0;
};
// What lies under `point` of the week card: a day column of the visible timeline (with its
// content y), a day of the all-day row, or neither; both rows are half-open at the bottom.
[[nodiscard]] WeekDropZone weekDropZone(const QPointF& point, const WeekDragPlace& place);

// ---- more blocks ----

// "+7".
[[nodiscard]] QString weekMoreText(int hidden);
// "일정 7개 더 있음, 모두 보기".
[[nodiscard]] QString weekMoreLabel(int hidden);
// The hidden events, title and range, one a line: five at most, then "외 2개".
[[nodiscard]] QString weekMoreTooltip(const std::vector<std::pair<QString, QString>>& events);

}  // namespace velmoran
