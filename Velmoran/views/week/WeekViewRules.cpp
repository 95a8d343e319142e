/*
 * Computes the week card's geometry, labels and hit tests as plain functions of their arguments,
 * with no state that changes between calls. Two vertical scales meet here: content y runs down the
 * whole timeline, card y down the visible card, and card y = content y + timelineTop − visibleTop.
 * The confirmation frame and the quick-add anchor convert from content to card, and weekDropZone
 * converts back, so a change to one direction needs the other. A floating card is placed in two
 * steps: first the block's frame or anchor, then an origin beside it through weekBesideBlockX.
 */
#include "views/week/WeekViewRules.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "foundation/TimeStyle.h"
#include "layout/WeekAllDayLayout.h"
#include "layout/WeekSegment.h"

namespace velmoran {
namespace {

constexpr double dividerHeight = 1;
constexpr double timelineSpacer = 8;
constexpr double overflowHeight = 60;
// Indexed by the number of band rows, 0 to 3; an empty row keeps the height of a single one.
constexpr std::array<double, 4> allDayHeights{26, 26, 44, 64};
constexpr double markRoom = 9;  // a 6-point mark and 3 points before the title
constexpr double titleLineHeight = 13;
// One threshold for weekBlockTextFits, weekLabelPlacement and weekDragTimeLines. The tooltip
// counts on it matching the label: a block too low to show its time must not count as fitting.
constexpr double timeLineHeight = 32;
constexpr std::size_t tooltipLines = 5;
constexpr double confirmCardWidth = 196;
// Also the margin of the quick-add card, so both floating cards keep the same distance from block
// and edges.
constexpr double confirmGap = 8;

}  // namespace

double weekAllDayRowHeight(int rows, bool overflows) {
    if (overflows) return overflowHeight;
    // The clamp keeps the index inside the table: a negative count reads as 0 rows and more than 3
    // as 3.
    return allDayHeights[static_cast<std::size_t>(std::clamp(rows, 0, 3))];
}

WeekCardLayout weekCardLayout(double cardWidth, double scrollerWidth, bool uses24Hour,
                              int allDayRows, bool overflows) {
    WeekCardLayout layout;
    layout.geometry = WeekGeometry::make(cardWidth, std::max(scrollerWidth, 0.0), uses24Hour);
    layout.laneRoom = layout.geometry.laneRoom();
    layout.allDayHeight = weekAllDayRowHeight(allDayRows, overflows);
    // With one all-day row: top 34 + 1 + 1 = 36, bottom 36 + 26 = 62, timeline 62 + 1 + 8 = 71.
    // These are the defaults of WeekCardLayout, which must change along with the constants.
    layout.allDayTop = weekHeaderHeight + dividerHeight + 1;
    layout.allDayBottom = layout.allDayTop + layout.allDayHeight;
    layout.timelineTop = layout.allDayBottom + dividerHeight + timelineSpacer;
    return layout;
}

double weekScrollTarget(std::optional<double> override, std::optional<double> nowMinute,
                        double viewportHeight) {
    double target = weekDefaultScrollTop;
    if (override) {
        target = std::max(*override, 0.0);
    } else if (nowMinute) {
        target = std::max(weekTimelineY(*nowMinute) - viewportHeight / 3, 0.0);
    }
    // The end of the content is applied last, to the default and the override too. A 400-point
    // viewport stops at 880 − 400 = 480; one taller than the content gives 0 rather than a
    // negative offset.
    return std::min(target, std::max(weekTimelineHeight - viewportHeight, 0.0));
}

// Takes off half the line's 1.5 points, then rounds to halves by doubling: y 100.1 gives 99.35,
// doubled 198.7, rounded 199, so 99.5.
double weekNowLineTop(double y) { return std::round((y - 0.75) * 2) * 0.5; }

QString weekdayShortName(int weekday) {
    static const std::array<QString, 7> names{"일", "월", "화", "수", "목", "금", "토"};
    // Weekdays count from 1, the table from 0; a number out of range is clamped to Sunday or
    // Saturday instead of reading past the table.
    return names[static_cast<std::size_t>(std::clamp(weekday, 1, 7) - 1)];
}

WeekdayTone weekdayTone(int weekday) {
    if (weekday == 1) return WeekdayTone::sunday;
    if (weekday == 7) return WeekdayTone::saturday;
    return WeekdayTone::ink;
}

QString weekHeaderLabel(int month, int day, int weekday, bool isToday) {
    QString label =
        QStringLiteral("%1월 %2일 %3요일").arg(month).arg(day).arg(weekdayShortName(weekday));
    if (isToday) label += QStringLiteral(", 오늘");
    return label;
}

WeekColumnLayout::LaneSpan weekLane(const WeekGeometry& geometry, int dayIndex, int column,
                                    int columns, bool withMore) {
    WeekColumnLayout::LaneSpan lane =
        WeekColumnLayout::laneSpan(geometry.columnWidth, column, columns, withMore);
    // laneSpan knows only the column's width, so its x starts at the column's own edge until the
    // day's offset is added.
    lane.x += geometry.dayX(dayIndex);
    return lane;
}

// The step makes the inner width drop at the threshold: a lane of 29 leaves 23 points for text,
// one of 30 leaves 20.
double weekBlockPad(double laneWidth) { return laneWidth < 30 ? 3 : 5; }

WeekTitleMode weekTitleMode(const WeekBlockText::Measure& measure, double laneWidth,
                            bool withMark) {
    const double inner = laneWidth - 2 * weekBlockPad(laneWidth);
    // Only the full title has to share the lane with the mark. In a lane of 40 the inner width is
    // 30 and the budget 21 with a mark, so a firstWithEllipsis of 24 fails the full title but
    // still passes the test for the first character.
    const double budget = withMark ? inner - markRoom : inner;
    if (measure.titleIsEmpty || measure.firstWithEllipsis <= budget) return WeekTitleMode::full;
    if (std::min(measure.firstWithEllipsis, measure.first) <= inner) return WeekTitleMode::first;
    return WeekTitleMode::none;
}

QString weekTimeText(const WeekBlockText::Measure& measure, double laneWidth, const QString& range,
                     const QString& start) {
    const double inner = laneWidth - 2 * weekBlockPad(laneWidth);
    if (measure.range <= inner) return range;
    if (measure.start <= inner) return start;
    return {};
}

bool weekBlockTextFits(const WeekBlockText::Measure& measure, double laneWidth, double height) {
    const double inner = laneWidth - 2 * weekBlockPad(laneWidth);
    // The whole title must fit, not just its start as in weekTitleMode, because a shortened title
    // is one the tooltip has to spell out.
    return height >= timeLineHeight && measure.range <= inner &&
           (measure.titleIsEmpty || measure.firstWithEllipsis <= inner) && measure.title <= inner;
}

QString weekMoveBlockedText(int blockReason) {
    if (blockReason == 1) return QStringLiteral("읽기 전용 캘린더라 옮길 수 없어요");
    if (blockReason == 3) return QStringLiteral("초대받은 일정이라 옮길 수 없어요");
    // Other reasons, 2 among them, have no sentence here, so weekBlockTooltip goes on to the title
    // and range for them.
    return {};
}

QString weekBlockTooltip(int blockReason, bool fits, const QString& title, const QString& range) {
    // Comes before the fit test, so a blocked block explains itself even when all its text is
    // visible.
    if (QString blocked = weekMoveBlockedText(blockReason); !blocked.isEmpty()) return blocked;
    return fits ? QString() : title + QLatin1Char('\n') + range;
}

WeekLabelRecord weekLabelPlacement(double top, double bottom, double visibleTop) {
    const double shownTop = std::max(top, visibleTop);
    // Negative once the block's bottom is above the viewport, which turns both texts off.
    const double shownHeight = bottom - shownTop;
    WeekLabelRecord placement;
    placement.showsTitle = shownHeight >= titleLineHeight;
    placement.showsTime = shownHeight >= timeLineHeight;
    // The padding is measured from the block's own top, so it grows with the part scrolled off. A
    // block from 100 to 150 seen from 120 has 30 points left: the title shows with padding 22, the
    // time does not.
    placement.topPadding = placement.showsTitle ? shownTop - top + 2 : 2;
    return placement;
}

QStringList weekDragTimeLines(double rangeWidth, double room, double height, const QString& start,
                              const QString& end) {
    const QString toEnd = QStringLiteral("–") + end;
    if (rangeWidth <= room) return {start + toEnd};
    if (height >= timeLineHeight) return {start, toEnd};
    return {toEnd};
}

WeekBandSpan weekBandSpan(const WeekGeometry& geometry, int firstIndex, int lastIndex,
                          bool continuesBefore, bool continuesAfter) {
    const double left = geometry.dayX(firstIndex);
    const double right = geometry.dayX(lastIndex) + geometry.columnWidth;
    const double x0 = continuesBefore ? left : left + 2;
    const double x1 = continuesAfter ? right : right - 3;
    // A column narrower than the 5 points of insets gives width 0, not a negative one.
    return {x0, std::max(x1 - x0, 0.0)};
}

double weekBandTop(int row) { return 3 + 20 * row; }

QString weekAllDayMoreText(int hidden) { return QStringLiteral("+%1개").arg(hidden); }

QString weekAllDayMoreLabel(int hidden) {
    return QStringLiteral("종일 일정 %1개 더 있음, 모두 보기").arg(hidden);
}

double weekBadgeTarget(double blockTop, double viewportHeight) {
    // Near the end of the day the scroll stops at the last full viewport, so the block may then
    // stand lower than the inset asks.
    return std::min(std::max(blockTop - weekTopInset, 0.0),
                    std::max(weekTimelineHeight - viewportHeight, 0.0));
}

namespace {

// A badge's text box lies 4 to 20 points below its top; labels are 12 points high, an
// hour's centred half a point below its line.
constexpr double badgeTextTop = 4;
constexpr double badgeTextBottom = 20;
constexpr double badgeHeight = 24;
constexpr double badgeOverhang = 1;
constexpr double labelHalf = 6;
constexpr double hourLabelDrop = 0.5;

bool overlaps(double top, double bottom, double otherTop, double otherBottom) {
    // Strict comparisons: boxes that only touch do not overlap, so a badge moved clear of a label
    // is not counted as covering it.
    return top < otherBottom && otherTop < bottom;
}

}  // namespace

WeekBadgePlaces weekBadgePlaces(bool up, bool down, std::optional<double> nowY, double visibleTop,
                                double viewportHeight) {
    WeekBadgePlaces places;
    places.upY = -badgeOverhang;
    places.downY = viewportHeight - badgeHeight + badgeOverhang;
    // From here on, all values are viewport y. With now at 10 its label spans 4 to 16 and meets
    // the up badge's text at 3 to 19, so upY becomes 16 + 1 − 4 = 13 and the text starts at 17.
    // The down badge moves up the same way: in a viewport of 400 with now at 390, downY goes from
    // 377 to 384 − 1 − 20 = 363.
    if (nowY) {
        const double nowTop = *nowY - labelHalf - visibleTop;
        const double nowBottom = *nowY + labelHalf - visibleTop;
        if (overlaps(places.upY + badgeTextTop, places.upY + badgeTextBottom, nowTop, nowBottom))
            places.upY = nowBottom + 1 - badgeTextTop;
        if (overlaps(places.downY + badgeTextTop, places.downY + badgeTextBottom, nowTop,
                     nowBottom))
            places.downY = nowTop - 1 - badgeTextBottom;
    }
    // Must follow the moves above, since a moved badge covers other hours. A hidden badge covers
    // none, and an hour under both badges is still listed once.
    for (int hour = 0; hour < 24; ++hour) {
        const double middle = weekTimelineY(hour * 60.0) + hourLabelDrop - visibleTop;
        const auto covers = [&](bool shown, double badgeY) {
            return shown && overlaps(badgeY + badgeTextTop, badgeY + badgeTextBottom,
                                     middle - labelHalf, middle + labelHalf);
        };
        if (covers(up, places.upY) || covers(down, places.downY)) places.coveredHours.append(hour);
    }
    return places;
}

QString weekConfirmPlaceText(const QDateTime& targetStart, bool isAllDay, const Calendar& calendar,
                             bool uses24Hour) {
    // Qt counts Monday as 1 and Sunday as 7, the names here Sunday as 1: 7 % 7 + 1 = 1 and
    // Saturday 6 % 7 + 1 = 7. The day is read in the given calendar, as the clock time below is in
    // its time zone.
    const int weekday = calendar.date(targetStart).dayOfWeek() % 7 + 1;
    QString text = weekdayShortName(weekday) + QStringLiteral("요일");
    if (!isAllDay) {
        text += QLatin1Char(' ') + formatClockTime(targetStart, calendar.timeZone, uses24Hour);
    }
    return text;
}

QRectF weekConfirmBlockFrame(const CalendarEvent& moved, const WeekRange& week,
                             const Calendar& calendar, const WeekConfirmPlace& place) {
    const WeekGeometry& geometry = place.geometry;
    if (moved.isAllDay) {
        const WeekAllDayLayout layout = WeekAllDayLayout::make({moved}, week, calendar);
        const int first = layout.bands.empty() ? 0 : layout.bands.front().firstIndex;
        const int last = layout.bands.empty() ? 0 : layout.bands.front().lastIndex;
        // One point separates neighbouring columns, so a band over three days is three columns and
        // two such points wide.
        return {geometry.dayX(first) + 1, place.allDayTop + 3,
                (last - first) * (geometry.columnWidth + 1) + geometry.columnWidth, 18};
    }
    const WeekSegment::Days days = WeekSegment::split({moved}, week, calendar);
    // Stops at the first day that holds a piece, so an event running past midnight is framed by
    // its earliest piece in the week.
    for (int day = 0; day < WeekRange::dayCount; ++day) {
        const auto& segments = days[static_cast<std::size_t>(day)];
        if (segments.empty()) continue;
        const WeekSegment& segment = segments.front();
        const double top = segment.blockTop();
        // With the timeline at 71 scrolled to 288, a block top of 300 lands at card y 83. The
        // result can lie above the timeline when the block is scrolled off; weekConfirmCardOrigin
        // brings the card back into view.
        return {geometry.dayX(day) + 3, place.timelineTop + top - place.visibleTop,
                std::max(geometry.columnWidth - 5, 0.0), segment.blockBottom() - top};
    }
    return {place.cardWidth / 2, place.timelineTop, 0, 0};
}

double weekBesideBlockX(const QRectF& block, const QRectF& card, double width) {
    double x = block.right() + confirmGap;
    // In a card from 0 to 602 with width 196, a block from 100 to 175 gives 183. One from 450 to
    // 525 would end at 729, past 594, so the card goes left to 450 − 8 − 196 = 246.
    if (x + width > card.right() - confirmGap) {
        x = block.left() - confirmGap - width;
        if (x < card.left() + confirmGap) {
            // Neither side has room, so the card covers the block. The right margin is applied
            // last and wins over the left one when the card is too narrow for both.
            x = std::min(std::max(block.left(), card.left() + confirmGap),
                         card.right() - confirmGap - width);
        }
    }
    return x;
}

QPointF weekConfirmCardOrigin(const QRectF& block, const QRectF& card, double timelineTop,
                              double viewportHeight, double height) {
    const double x = weekBesideBlockX(block, card, confirmCardWidth);
    const double bandTop = timelineTop;
    // The band ends at the viewport's bottom or a point above the card's, whichever is higher. The
    // inner max keeps it from ending above its own top when the card is shorter than the rows over
    // the timeline.
    const double bandBottom =
        timelineTop +
        std::max(0.0, std::min(card.bottom() - 1, timelineTop + viewportHeight) - timelineTop);
    const double y =
        std::min(std::max(block.top(), bandTop + confirmGap), bandBottom - confirmGap - height);
    return {x, y};
}

QRectF weekQuickAddAnchor(const WeekGeometry& geometry, const WeekCreateRange& range,
                          double timelineTop, double visibleTop) {
    // Each end is drawn a point inside the range; the minimum height below is then measured from
    // this moved start, so a short range grows downwards.
    const double startY = weekTimelineY(range.startMinute) + 1;
    const double endY = weekTimelineY(range.endMinute) - 1;
    // The timeline's content lies a point right of the card's edge.
    return {geometry.dayX(range.dayIndex) + 3, timelineTop + startY - visibleTop,
            std::max(geometry.columnWidth - 5, 0.0),
            std::max(endY, startY + weekMinimumBlockHeight) - startY};
}

QPointF weekQuickAddOrigin(const QRectF& anchor, const QRectF& card, double timelineTop,
                           double viewportHeight, const QSizeF& size) {
    const double x = weekBesideBlockX(anchor, card, size.width());
    // The outer min lets the bottom margin win, so a card taller than the viewport runs out over
    // the top.
    const double y = std::min(timelineTop + viewportHeight - confirmGap - size.height(),
                              std::max(anchor.top(), timelineTop + confirmGap));
    return {x, y};
}

QString weekMoreText(int hidden) { return QStringLiteral("+%1").arg(hidden); }

QString weekMoreLabel(int hidden) {
    return QStringLiteral("일정 %1개 더 있음, 모두 보기").arg(hidden);
}

QString weekMoreTooltip(const std::vector<std::pair<QString, QString>>& events) {
    QStringList lines;
    // With seven events this lists five and the line below counts the other 2; exactly five get no
    // such line.
    for (std::size_t i = 0; i < std::min(events.size(), tooltipLines); ++i) {
        lines.append(events[i].first + QLatin1Char(' ') + events[i].second);
    }
    if (events.size() > tooltipLines) {
        lines.append(QStringLiteral("외 %1개").arg(events.size() - tooltipLines));
    }
    return lines.join(QLatin1Char('\n'));
}

WeekDropZone weekDropZone(const QPointF& point, const WeekDragPlace& place) {
    // The grid's content lies a point right of the card's edge.
    const std::optional<int> day =
        weekDayIndex(point.x() - 1, place.geometry.columnWidth, place.uses24Hour);
    const double y = point.y();
    if (!day || std::isnan(y)) return WeekDropZone::outside();
    // The rows are tested in card y, then a hit is turned into content y: with the timeline at 71
    // scrolled to 288, a pointer at 171 gives 388. The strip between allDayBottom and timelineTop
    // belongs to neither row and counts as outside.
    if (y >= place.timelineTop && y < place.timelineTop + place.viewportHeight) {
        return WeekDropZone::timeline(*day, y - place.timelineTop + place.visibleTop);
    }
    if (y >= place.allDayTop && y < place.allDayBottom) return WeekDropZone::allDay(*day);
    return WeekDropZone::outside();
}

}  // namespace velmoran
