#include "views/components/ControlRules.h"

#include <QPainter>
#include <QPainterPath>

#include "views/components/SymbolImageProvider.h"
#include "views/components/TimePicker.h"

namespace velmoran {

QString ControlRules::primaryFill(bool enabled, bool pressed, bool hovering) const {
    switch (primaryButtonFill(enabled, pressed, hovering)) {
        case PrimaryFill::rest:
            return QStringLiteral("rest");
        case PrimaryFill::hover:
            return QStringLiteral("hover");
        case PrimaryFill::pressed:
            return QStringLiteral("pressed");
    }
    return QStringLiteral("rest");
}

QString ControlRules::symbolSource(const QString& name, const QColor& tint) const {
    return name.isEmpty() ? QString() : symbolImageSource(name, tint);
}

QPointF ControlRules::floatingOrigin(const QRectF& anchor, bool above, double panelHeight) const {
    return floatingPanelOrigin(anchor, above, panelHeight);
}

WordmarkMoonItem::WordmarkMoonItem(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAntialiasing(true);
    setImplicitSize(64, 64);
    connect(this, &WordmarkMoonItem::colorChanged, this, [this] { update(); });
}

void WordmarkMoonItem::paint(QPainter* painter) {
    const double side = std::min(width(), height());
    const QRectF disc((width() - side) / 2, (height() - side) / 2, side, side);
    QPainterPath moon;
    moon.addEllipse(disc);
    QPainterPath shadow;
    shadow.addEllipse(disc.translated(side * 0.28, -side * 0.12));
    painter->setRenderHint(QPainter::Antialiasing);
    painter->fillPath(moon.subtracted(shadow), color_);
}

}  // namespace velmoran
