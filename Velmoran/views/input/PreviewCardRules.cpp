/*
 * Places the two pop-ups by trying positions in a fixed order and taking the first that fits. The
 * hosting window is first expressed as a rectangle in card coordinates, so that card, row, piece
 * and window can be compared directly. The class methods turn an invalid window size into an empty
 * optional and hand on to the free functions, which keep no state.
 */
#include "views/input/PreviewCardRules.h"

#include <algorithm>
#include <array>

#include "views/components/TimePicker.h"

namespace velmoran {

namespace {

constexpr double calendarRowHeight = 34;
constexpr double calendarListFrame = 19 + 12;  // the heading and the insets
constexpr double calendarOffset = 98;
constexpr double timeWidth = 132;
constexpr double timeMargin = 8;
constexpr double timeGap = 4;
constexpr double timeRowHeight = 24;
constexpr double timePadding = 31;
constexpr int timeRows = 7;
constexpr double timeFullHeight = timeRows * timeRowHeight + timePadding;

// Touching an edge of the area still counts as fitting.
bool fitsVertically(double top, double height, const QRectF& area) {
    return top >= area.top() && top + height <= area.bottom();
}

}  // namespace

QRectF windowInCard(const std::optional<QSizeF>& windowSize, QPointF cardOrigin) {
    // An unknown or empty window becomes a rectangle reaching 10000 to every side of the card's
    // origin, so the fit tests need no special case for it.
    if (!windowSize || windowSize->width() <= 0 || windowSize->height() <= 0)
        return {-10000, -10000, 20000, 20000};
    return {-cardOrigin.x(), -cardOrigin.y(), windowSize->width(), windowSize->height()};
}

CalendarPopupPlacement calendarPopupPlacement(const QRectF& row, int choices, const QRectF& card,
                                              const QRectF& window) {
    // Three calendars need 3 × 34 + 31 = 133; a negative count is taken as none.
    const double height = std::max(choices, 0) * calendarRowHeight + calendarListFrame;
    const double x = row.left() + calendarOffset;
    const double below = row.bottom();
    const double above = row.top() - height;
    // Both sides are tried in the card before the window, so a list that fits above the row inside
    // the card wins over one that fits below it in the window alone.
    for (const QRectF& area : std::array{card, window}) {
        if (fitsVertically(below, height, area)) return {x, below, height, false};
        if (fitsVertically(above, height, area)) return {x, above, height, true};
    }
    return {x, below, height, false};
}

CalendarPopupPlacement PreviewCardRules::calendarPopup(const QRectF& row, int choices,
                                                       const QRectF& card, QSizeF windowSize,
                                                       QPointF cardOrigin) const {
    const std::optional<QSizeF> size =
        windowSize.isValid() ? std::optional(windowSize) : std::nullopt;
    return calendarPopupPlacement(row, choices, card, windowInCard(size, cardOrigin));
}

TimePopupPlacement PreviewCardRules::timePopup(const QRectF& piece, QSizeF windowSize,
                                               QPointF cardOrigin) const {
    const std::optional<QSizeF> size =
        windowSize.isValid() ? std::optional(windowSize) : std::nullopt;
    // The piece arrives in window coordinates, so the card's origin is subtracted before the two
    // rectangles are compared.
    return timePopupPlacement(piece.translated(-cardOrigin), windowInCard(size, cardOrigin));
}

TimePopupPlacement timePopupPlacement(const QRectF& piece, const QRectF& window) {
    // The right limit is applied last and wins in a window narrower than 132 + 2 × 8 = 148, where
    // the picker passes the left margin instead.
    const double x = std::min(std::max(piece.left(), window.left() + timeMargin),
                              window.right() - timeWidth - timeMargin);
    const double roomBelow = (window.bottom() - timeMargin) - (piece.bottom() + timeGap);
    const double roomAbove = (piece.top() - timeGap) - (window.top() + timeMargin);
    const double belowTop = piece.bottom() + timeGap;
    if (roomBelow >= timeFullHeight) return {x, belowTop, timeRows, timeFullHeight};
    if (roomAbove >= timeFullHeight)
        return {x, piece.top() - timeGap - timeFullHeight, timeRows, timeFullHeight};
    // With equal room on both sides the picker goes below.
    const bool below = roomAbove <= roomBelow;
    const int rows =
        visibleTimeRows(timeRows, below ? roomBelow : roomAbove, timePadding, timeRowHeight);
    // The height follows the rows granted, so a picker above the piece still ends 4 short of it:
    // five rows give 5 × 24 + 31 = 151.
    const double height = rows * timeRowHeight + timePadding;
    return {x, below ? belowTop : piece.top() - timeGap - height, rows, height};
}

}  // namespace velmoran
