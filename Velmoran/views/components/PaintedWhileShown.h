// A painted item's picture only while it shows. Qt Quick keeps a node for a hidden item and
// paints it all the same, so a hidden painted item holds a picture of its whole size: a card's
// shadow, or a field's sweeping band while idle. Such an item calls this from its constructor
// (with its visibility then) and from its itemChange on ItemVisibleHasChanged (visible in
// effect: its own and its parents' flags): it has content only while shown, and its picture
// goes when it hides.
#pragma once

#include <QQuickItem>

namespace velmoran {

inline void paintWhileShown(QQuickItem& item, bool shown) {
    if (item.flags().testFlag(QQuickItem::ItemHasContents) == shown) return;
    if (shown) {
        item.setFlag(QQuickItem::ItemHasContents, true);
        item.update();
    } else {
        // Marked first: the next sync then finds content changed on an item without any, and
        // deletes its node.
        item.update();
        item.setFlag(QQuickItem::ItemHasContents, false);
    }
}

}  // namespace velmoran
