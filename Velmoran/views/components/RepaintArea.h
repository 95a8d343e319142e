// An item that draws nothing, for the software renderer's sake. That renderer unites the
// changed piece of each item, front to back, one at a time: with hundreds of items that moved
// (a scrolled timeline) the union is a region of hundreds of rectangles, which costs more than
// the painting does. Laid over such items, and moving with them, this item's whole rectangle
// is the first piece united, so every piece behind it is already inside and adds nothing.
// What lies behind it within its rectangle is then all repainted, so a move by half a point
// also leaves no row showing the last frame. Other renderers get no node from it.
//
//     Flickable { contentItem: … Repeater { … } RepaintArea { anchors.fill: parent } }
#pragma once

#include <QtQml/qqmlregistration.h>

#include <QQuickItem>

namespace velmoran {

class RepaintArea : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit RepaintArea(QQuickItem* parent = nullptr);

protected:
    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) override;
};

}  // namespace velmoran
