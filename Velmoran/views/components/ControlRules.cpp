#include "views/components/ControlRules.h"

#include <QQuickWindow>

#include "views/components/SymbolImageProvider.h"

namespace velmoran {

int ControlRules::primaryFill(bool enabled, bool pressed, bool hovering) const {
    using Fill = ControlKinds::Fill;
    switch (primaryButtonFill(enabled, pressed, hovering)) {
        case PrimaryFill::rest:
            break;
        case PrimaryFill::hover:
            return static_cast<int>(Fill::Hover);
        case PrimaryFill::pressed:
            return static_cast<int>(Fill::Pressed);
    }
    return static_cast<int>(Fill::Rest);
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
