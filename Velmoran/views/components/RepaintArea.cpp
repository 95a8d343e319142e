#include "views/components/RepaintArea.h"

#include <QQuickWindow>
#include <QSGRenderNode>
#include <QSGRendererInterface>

namespace velmoran {

namespace {

// Renders nothing over its rectangle; the software renderer counts that rectangle as changed
// whenever the node moves or resizes.
class EmptyRenderNode final : public QSGRenderNode {
public:
    void render(const RenderState* /*state*/) override {}
    [[nodiscard]] StateFlags changedStates() const override { return {}; }
    [[nodiscard]] RenderingFlags flags() const override { return BoundedRectRendering; }
    [[nodiscard]] QRectF rect() const override { return rect_; }

    QRectF rect_;
};

}  // namespace

RepaintArea::RepaintArea(QQuickItem* parent) : QQuickItem(parent) { setFlag(ItemHasContents); }

QSGNode* RepaintArea::updatePaintNode(QSGNode* old, UpdatePaintNodeData* /*data*/) {
    const QQuickWindow* shown = window();
    if (shown == nullptr ||
        shown->rendererInterface()->graphicsApi() != QSGRendererInterface::Software) {
        delete old;
        return nullptr;
    }
    auto* node = static_cast<EmptyRenderNode*>(old);
    if (node == nullptr) node = new EmptyRenderNode;
    if (node->rect_ != boundingRect()) {
        node->rect_ = boundingRect();
        node->markDirty(QSGNode::DirtyMaterial);
    }
    return node;
}

}  // namespace velmoran
