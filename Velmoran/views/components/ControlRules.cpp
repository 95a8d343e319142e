#include "views/components/ControlRules.h"

#include <QQuickWindow>

#include "views/components/SymbolImageProvider.h"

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

QPointF ControlRules::popupOrigin(const QRectF& anchor, const QSizeF& size, const QRectF& bounds,
                                  bool above, double gap) const {
    return velmoran::popupOrigin(anchor, size, bounds, above, gap);
}

QPointF ControlRules::popupOriginBeside(QQuickItem* opener, const QSizeF& size, bool above,
                                        double gap) const {
    if (opener == nullptr) return {};
    QQuickWindow* window = opener->window();
    if (window == nullptr) return {0, opener->height() + gap};
    QQuickItem* scene = window->contentItem();
    const QRectF anchor = opener->mapRectToItem(scene, opener->boundingRect());
    const QRectF bounds(QPointF(0, 0), scene->size());
    return opener->mapFromItem(scene, velmoran::popupOrigin(anchor, size, bounds, above, gap));
}

}  // namespace velmoran
