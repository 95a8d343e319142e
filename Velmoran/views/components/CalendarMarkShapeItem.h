// One calendar mark shape in one colour, painted centred in its size × size square.
#pragma once

#include <QtQml/qqmlregistration.h>

#include <QColor>

#include "views/components/PaintedWhileShown.h"

namespace velmoran {

class CalendarMarkShapeItem : public PaintedWhileShownItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(CalendarMarkShapeView)
    /// A CalendarMarkShape raw value; anything else paints a circle.
    Q_PROPERTY(int shape READ shape WRITE setShape NOTIFY shapeChanged)
    /// The fill, or the ring's line.
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    /// The side of the square, in points.
    Q_PROPERTY(qreal size READ size WRITE setSize NOTIFY sizeChanged)

public:
    explicit CalendarMarkShapeItem(QQuickItem* parent = nullptr);

    [[nodiscard]] int shape() const { return shape_; }
    void setShape(int shape);
    [[nodiscard]] QColor color() const { return color_; }
    void setColor(const QColor& color);
    [[nodiscard]] qreal size() const { return size_; }
    void setSize(qreal size);

    void paint(QPainter* painter) override;

Q_SIGNALS:
    void shapeChanged();
    void colorChanged();
    void sizeChanged();

private:
    int shape_ = 0;
    QColor color_;
    qreal size_ = 8;
};

}  // namespace velmoran
