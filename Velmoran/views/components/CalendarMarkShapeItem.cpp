/*
 * Shows a calendar mark as a QML item, leaving the drawing to paintCalendarMark. A new shape or
 * colour only needs a repaint, while a new size also changes the implicit size that layouts read.
 */
#include "views/components/CalendarMarkShapeItem.h"

#include <QPainter>

#include "foundation/AssignIfChanged.h"
#include "views/components/CalendarMarks.h"

namespace velmoran {

CalendarMarkShapeItem::CalendarMarkShapeItem(QQuickItem* parent) : PaintedWhileShownItem(parent) {
    setAntialiasing(true);
    setImplicitSize(size_, size_);
    connect(this, &CalendarMarkShapeItem::shapeChanged, this, [this] { update(); });
    connect(this, &CalendarMarkShapeItem::colorChanged, this, [this] { update(); });
}

void CalendarMarkShapeItem::setShape(int shape) {
    assignIfChanged(this, shape_, shape, &CalendarMarkShapeItem::shapeChanged);
}

void CalendarMarkShapeItem::setColor(const QColor& color) {
    assignIfChanged(this, color_, color, &CalendarMarkShapeItem::colorChanged);
}

void CalendarMarkShapeItem::setSize(qreal size) {
    if (!assignIfChanged(this, size_, size, &CalendarMarkShapeItem::sizeChanged)) return;
    // The repaint is requested as well because an item with an explicit width and height keeps its
    // geometry when the implicit size changes.
    setImplicitSize(size_, size_);
    update();
}

void CalendarMarkShapeItem::paint(QPainter* painter) {
    // A mark of 8 in a 20-point item starts at 6.
    painter->translate((width() - size_) / 2, (height() - size_) / 2);
    paintCalendarMark(*painter, shape_, color_, size_);
}

}  // namespace velmoran
