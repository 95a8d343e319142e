/*
 * Stateless geometry and text rules for the day-list card, computed from their arguments alone.
 * dayListCardOrigin hands the given or fallback anchor to DetailCardPlacement, row labels take
 * their title through dayListRowTitle, and dayListScrollOffset turns a row index into a span for
 * searchScrollOffset.
 */
#include "views/input/DayListViewRules.h"

#include <algorithm>
#include <cmath>

#include "calendar/DetailCardPlacement.h"
#include "views/input/SearchViewRules.h"

namespace velmoran {

QRectF dayListAnchor(const std::optional<QRectF>& anchor, const QRectF& container) {
    if (anchor) return *anchor;
    // A zero-size anchor half a card left of the centre: 320 - 130 = 190 in a container 640 wide
    // that starts at 0.
    return {container.center().x() - dayListCardWidth / 2, container.top() + 12, 0, 0};
}

QPointF dayListCardOrigin(const std::optional<QRectF>& anchor, const QSizeF& size,
                          const QRectF& container) {
    return DetailCardPlacement::place(dayListAnchor(anchor, container), size.width(), size.height(),
                                      container)
        .frame.topLeft();
}

double dayListMaxHeight(double containerHeight) { return std::max(containerHeight - 24, 0.0); }

// The one-row floor wins over the cap: a maxHeight of 40 leaves -4, which becomes 28, and a
// rowsHeight of 0 gives 28 too.
double dayListRowsAreaHeight(double maxHeight, double rowsHeight) {
    // The heading, the gaps and the paddings take 44 of the card.
    return std::min(std::max(maxHeight - 12 - 12 - 20, dayListRowHeight),
                    std::max(rowsHeight, dayListRowHeight));
}

double dayListTimeWidth(bool uses24Hour, double widestTime) {
    const double least = uses24Hour ? 52 : 72;
    const double needed = widestTime + 6;
    // With the 12-hour clock a widest time of 70 needs 76 and beats 72; NaN falls back to the
    // minimum.
    return std::isnan(needed) ? least : std::max(least, needed);
}

QString dayListCardLabel(const QString& header, qsizetype eventCount) {
    return header + QStringLiteral(" 일정 ") + QString::number(eventCount) + QStringLiteral("개");
}

QString dayListRowTitle(const QString& title) {
    return title.isEmpty() ? QStringLiteral("제목 없음") : title;
}

QString dayListRowLabel(const QString& time, const QString& title, const QString& calendarTitle) {
    return time + QStringLiteral(", ") + dayListRowTitle(title) + QStringLiteral(", ") +
           calendarTitle + QStringLiteral(" 캘린더");
}

double dayListScrollOffset(qint64 index, qint64 rowCount, double offset, double viewHeight) {
    // The add row's index equals rowCount, so selecting it leaves the offset alone.
    if (index < 0 || index >= rowCount) return offset;
    const double top = static_cast<double>(index) * dayListRowHeight;
    return searchScrollOffset(top, top + dayListRowHeight, offset, viewHeight);
}

}  // namespace velmoran
