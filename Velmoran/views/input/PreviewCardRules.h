// Where the preview card's two pop-ups go: the calendar list beside the calendar row and the
// time picker by the active time piece. Both fit inside the card when they can, else inside
// the window that hosts it; lengths in points, rectangles in the card's own coordinates.
//
//     windowInCard(QSizeF(600, 400), QPointF(20, 100))      // (−20, −100, 600, 400)
//     calendarPopupPlacement(row, 3, card, window)           // below the row when it fits there
//     timePopupPlacement(piece, window)                      // {x, top, 7 rows, 199 high}
#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QRectF>
#include <QSizeF>
#include <optional>

namespace velmoran {

// The hosting window's bounds in the card's coordinates, the card standing at `cardOrigin`
// in the window; no limit while the window's size is unknown or empty.
[[nodiscard]] QRectF windowInCard(const std::optional<QSizeF>& windowSize, QPointF cardOrigin);

struct CalendarPopupPlacement {
    Q_GADGET
    QML_VALUE_TYPE(calendarPopupPlacement)
    /// The list's left edge.
    Q_PROPERTY(double x MEMBER x)
    /// Its top edge.
    Q_PROPERTY(double top MEMBER top)
    /// Its height.
    Q_PROPERTY(double height MEMBER height)
    /// It grows upward from the row's top edge.
    Q_PROPERTY(bool above MEMBER above)

public:
    double x = 0;
    double top = 0;
    double height = 0;
    bool above = false;  // grows upward from the row's top edge
    bool operator==(const CalendarPopupPlacement&) const = default;
};

// The calendar list of `choices` calendars beside the calendar row `row`: below the row, then
// above it, inside the card; then the same inside the window; else below.
[[nodiscard]] CalendarPopupPlacement calendarPopupPlacement(const QRectF& row, int choices,
                                                            const QRectF& card,
                                                            const QRectF& window);

struct TimePopupPlacement {
    Q_GADGET
    QML_VALUE_TYPE(timePopupPlacement)
    /// The picker's left edge.
    Q_PROPERTY(double x MEMBER x)
    /// Its top edge.
    Q_PROPERTY(double top MEMBER top)
    /// Its rows: 3, 5 or 7.
    Q_PROPERTY(int rows MEMBER rows)
    /// Its height.
    Q_PROPERTY(double height MEMBER height)

public:
    double x = 0;
    double top = 0;
    int rows = 7;
    double height = 0;
    bool operator==(const TimePopupPlacement&) const = default;
};

// The time picker by the active piece `piece`, inside `window` where it can: seven rows below
// or above when there is room, else as many as the larger room holds (at least three).
[[nodiscard]] TimePopupPlacement timePopupPlacement(const QRectF& piece, const QRectF& window);

// The placements for QML.
class PreviewCardRules : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit PreviewCardRules(QObject* parent = nullptr) : QObject(parent) {}

    // `windowSize` is invalid while unknown.
    Q_INVOKABLE velmoran::CalendarPopupPlacement calendarPopup(const QRectF& row, int choices,
                                                               const QRectF& card,
                                                               QSizeF windowSize,
                                                               QPointF cardOrigin) const;
    // `piece` in the window's coordinates; `windowSize` is invalid while unknown.
    Q_INVOKABLE velmoran::TimePopupPlacement timePopup(const QRectF& piece, QSizeF windowSize,
                                                       QPointF cardOrigin) const;
};

}  // namespace velmoran
