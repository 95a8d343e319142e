#include "views/components/ControlRules.h"

#include <QQuickWindow>
#include <algorithm>

#include "views/components/SymbolImageProvider.h"

namespace velmoran {

namespace {

enum class PressReach { target, taken, passes };

// Walks `item`'s tree from the top of the stacking order down, as a press is delivered: the
// target itself, or the first item above it at the point that takes the left button. The
// pop-up layer fills the window and takes presses only to close its pop-ups, so it is walked
// through, not stopped at.
PressReach reachOf(QQuickItem* item, const QQuickItem* target, const QPointF& scenePoint) {
    if (item == target) return PressReach::target;
    if (!item->isVisible() || !item->isEnabled()) return PressReach::passes;
    const QPointF local = item->mapFromScene(scenePoint);
    if (item->clip() && !item->contains(local)) return PressReach::passes;
    QList<QQuickItem*> children = item->childItems();
    std::stable_sort(children.begin(), children.end(),
                     [](const QQuickItem* a, const QQuickItem* b) { return a->z() < b->z(); });
    for (auto child = children.crbegin(); child != children.crend(); ++child) {
        const PressReach reach = reachOf(*child, target, scenePoint);
        if (reach != PressReach::passes) return reach;
    }
    // A pop-up's own surface keeps every press inside it, whatever its content takes.
    const bool takes = ((item->acceptedMouseButtons() & Qt::LeftButton) != 0 ||
                        item->inherits("QQuickPopupItem")) &&
                       !item->inherits("QQuickOverlay") && item->contains(local);
    return takes ? PressReach::taken : PressReach::passes;
}

}  // namespace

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

bool ControlRules::pressReaches(QQuickItem* item, const QPointF& scenePoint) const {
    if (!item || !item->window()) return false;
    return reachOf(item->window()->contentItem(), item, scenePoint) == PressReach::target;
}

}  // namespace velmoran
