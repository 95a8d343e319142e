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
    setImplicitSize(size_, size_);
    update();
}

void CalendarMarkShapeItem::paint(QPainter* painter) {
    const CalendarMarkShape shape =
        calendarMarkShapeFromRawValue(shape_).value_or(CalendarMarkShape::circle);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->translate((width() - size_) / 2, (height() - size_) / 2);
    if (shape == CalendarMarkShape::ring) {
        // The line lies inside the circle's edge.
        const double line = ringLineWidth(size_);
        QPen pen(color_, line, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
        pen.setMiterLimit(10);
        painter->setPen(pen);
        painter->setBrush(Qt::NoBrush);
        painter->drawEllipse(QRectF(line / 2, line / 2, size_ - line, size_ - line));
        return;
    }
    QPainterPath path = calendarMarkPath(shape, size_);
    path.setFillRule(Qt::WindingFill);
    painter->fillPath(path, color_);
}

}  // namespace velmoran
