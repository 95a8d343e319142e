#include "views/components/PanelFrame.h"

#include <QQuickWindow>

namespace velmoran {

PanelFrame::PanelFrame(QQuickItem* parent) : QQuickItem(parent) {}

void PanelFrame::measure() {
    QQuickItem* target = parentItem();
    if (target == nullptr || window() == nullptr) return;
    const QRectF frame = target->mapRectToItem(window()->contentItem(),
                                               QRectF(0, 0, target->width(), target->height()));
    if (frame == frame_) return;
    frame_ = frame;
    Q_EMIT frameChanged();
}

void PanelFrame::itemChange(ItemChange change, const ItemChangeData& data) {
    QQuickItem::itemChange(change, data);
    if (change != ItemSceneChange) return;
    disconnect(frames_);
    // An ancestor's move tells no descendant, so the frame is re-read before every frame the
    // window draws; comparing first keeps that quiet.
    if (data.window != nullptr) {
        frames_ = connect(data.window, &QQuickWindow::afterAnimating, this, &PanelFrame::measure);
        measure();
    }
}

}  // namespace velmoran
