/*
 * Picks a calendar's mark shape from its place in the order, builds the shape's path and paints
 * it. Shapes reach the painter as raw integers and are turned back into the enum through the same
 * table that assigns them to calendars. The settings rule and the outline's opacity are plain
 * functions beside them, and nothing here keeps state between calls.
 */
#include "views/components/CalendarMarks.h"

#include <QPainter>
#include <QPen>
#include <QTransform>
#include <algorithm>
#include <array>
#include <numbers>

namespace velmoran {
namespace {

// The order serves twice: an entry's index must equal its enum value for the raw lookup, and it is
// also the sequence in which calendars receive shapes.
constexpr std::array<CalendarMarkShape, 5> shapeCycle{
    CalendarMarkShape::circle, CalendarMarkShape::square, CalendarMarkShape::triangle,
    CalendarMarkShape::diamond, CalendarMarkShape::ring};

QPainterPath insetSquare(double size, double inset) {
    QPainterPath path;
    path.addRect(QRectF(inset, inset, size - 2 * inset, size - 2 * inset));
    return path;
}

QPainterPath triangle(double size) {
    QPainterPath path;
    path.moveTo(size / 2, 0);
    path.lineTo(size, size);
    path.lineTo(0, size);
    path.closeSubpath();
    return path;
}

QPainterPath diamond(double size) {
    const QPointF centre(size / 2, size / 2);
    QTransform turn;
    // QTransform applies the last call to a point first: the centre moves to the origin, the
    // square turns by 45 degrees, then it moves back.
    turn.translate(centre.x(), centre.y());
    turn.rotateRadians(std::numbers::pi / 4);
    turn.translate(-centre.x(), -centre.y());
    // The inset lets the turned corners fit: at size 10 the side is 6.8 and the diagonal about
    // 9.62, just inside the square.
    return turn.map(insetSquare(size, 0.16 * size));
}

}  // namespace

bool effectiveSetting(AccessibilityOverride forced, bool systemSetting) {
    switch (forced) {
        case AccessibilityOverride::system:
            return systemSetting;
        case AccessibilityOverride::on:
            return true;
        case AccessibilityOverride::off:
            return false;
    }
    return systemSetting;
}

std::optional<CalendarMarkShape> calendarMarkShapeFromRawValue(int raw) {
    // The range is checked while the value is still signed, before it becomes an index.
    if (raw < 0 || raw >= int(shapeCycle.size())) return std::nullopt;
    return shapeCycle[std::size_t(raw)];
}

CalendarMarkShape calendarMarkShape(bool differentiate, const std::optional<QString>& calendarID,
                                    const QStringList& order) {
    if (!differentiate || !calendarID) return CalendarMarkShape::circle;
    const qsizetype place = order.indexOf(*calendarID);
    if (place < 0) return CalendarMarkShape::circle;
    // Place 6 gives 6 % 5 = 1, a square, so calendars five places apart share a shape.
    return shapeCycle[std::size_t(place) % shapeCycle.size()];
}

// The minimum takes over below size 6; at size 8 the line is 1.6.
double ringLineWidth(double size) { return std::max(0.2 * size, 1.2); }

QPainterPath calendarMarkPath(CalendarMarkShape shape, double size) {
    QPainterPath path;
    switch (shape) {
        case CalendarMarkShape::circle:
        case CalendarMarkShape::ring:
            path.addEllipse(QRectF(0, 0, size, size));
            return path;
        case CalendarMarkShape::square:
            return insetSquare(size, 0.06 * size);
        case CalendarMarkShape::triangle:
            return triangle(size);
        case CalendarMarkShape::diamond:
            return diamond(size);
    }
    return path;
}

// The pen, brush and render hint set here are not restored, so a caller that goes on painting must
// set its own.
void paintCalendarMark(QPainter& painter, int rawShape, const QColor& color, double size) {
    const CalendarMarkShape shape =
        calendarMarkShapeFromRawValue(rawShape).value_or(CalendarMarkShape::circle);
    painter.setRenderHint(QPainter::Antialiasing);
    if (shape == CalendarMarkShape::ring) {
        // The line lies inside the circle's edge.
        const double line = ringLineWidth(size);
        QPen pen(color, line, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
        pen.setMiterLimit(10);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        // At size 8 the ellipse runs from 0.8 to 7.2, and the 1.6 line brings its outer edge to
        // exactly 0 and 8.
        painter.drawEllipse(QRectF(line / 2, line / 2, size - line, size - line));
        return;
    }
    QPainterPath path = calendarMarkPath(shape, size);
    path.setFillRule(Qt::WindingFill);
    painter.fillPath(path, color);
}

double contrastBorderOpacity(bool enabled, bool increasedContrast) {
    return enabled && increasedContrast ? 1.0 : 0.0;
}

}  // namespace velmoran
