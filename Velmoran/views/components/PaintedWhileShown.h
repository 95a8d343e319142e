// A painted item with a picture only while it shows. Qt Quick keeps a node for a hidden item
// and paints it all the same, so a hidden painted item holds a picture of its whole size: a
// field's sweeping band while idle, a row's mark that hides. Deriving from this instead of
// QQuickPaintedItem gives an item content only while shown (visible in effect: its own and its
// parents' flags); its picture goes when it hides.
#pragma once

#include <QtQml/qqmlregistration.h>

#include <QQuickPaintedItem>

namespace velmoran {

class PaintedWhileShownItem : public QQuickPaintedItem {
    Q_OBJECT
    QML_ANONYMOUS

public:
    explicit PaintedWhileShownItem(QQuickItem* parent = nullptr) : QQuickPaintedItem(parent) {
        paintWhileShown(isVisible());
    }

protected:
    void itemChange(ItemChange change, const ItemChangeData& data) override {
        QQuickPaintedItem::itemChange(change, data);
        if (change == ItemVisibleHasChanged) paintWhileShown(data.boolValue);
    }

private:
    void paintWhileShown(bool shown) {
        if (flags().testFlag(ItemHasContents) == shown) return;
        if (shown) {
            setFlag(ItemHasContents, true);
            update();
        } else {
            // Marked first: the next sync then finds content changed on an item without any,
            // and deletes its node.
            update();
            setFlag(ItemHasContents, false);
        }
    }
};

}  // namespace velmoran
