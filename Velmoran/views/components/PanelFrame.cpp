#include "views/components/PanelFrame.h"

#include <QHash>
#include <QMetaProperty>
#include <QQmlListReference>
#include <QQuickWindow>
#include <QSet>
#include <utility>

#include "foundation/AssignIfChanged.h"

namespace velmoran {

namespace {

class FrameWatcher;

// One watched item: any change of its position, size or transform re-measures the frames
// below it before the next frame.
class ItemWatch : public QObject {
    Q_OBJECT

public:
    ItemWatch(QQuickItem* item, FrameWatcher* watcher);
    QSet<PanelFrame*> frames;

public Q_SLOTS:
    void moved();
    void reparented();

private:
    void watchTransforms(QQuickItem* item);
    QQuickItem* item_;
    FrameWatcher* watcher_;
};

// A window's frames, re-measured only when an item above them moved: an ancestor's move tells
// no descendant, and measuring every frame before every frame drawn costs a keystroke dearly.
class FrameWatcher : public QObject {
    Q_OBJECT

public:
    explicit FrameWatcher(QQuickWindow* window) : QObject(window) {
        connect(window, &QQuickWindow::afterAnimating, this, &FrameWatcher::measurePending);
    }

    static FrameWatcher* of(QQuickWindow* window) {
        auto* watcher = window->findChild<FrameWatcher*>(QString(), Qt::FindDirectChildrenOnly);
        return watcher != nullptr ? watcher : new FrameWatcher(window);
    }

    // Registered before the next frame, when the item's creation has settled.
    void add(PanelFrame* frame) {
        fresh_.insert(frame);
        pending_.insert(frame);
    }

    void remove(PanelFrame* frame) {
        fresh_.remove(frame);
        pending_.remove(frame);
        const QList<QQuickItem*> chain = chains_.take(frame);
        for (QQuickItem* item : chain) {
            auto found = watches_.find(item);
            if (found == watches_.end()) continue;
            (*found)->frames.remove(frame);
            if ((*found)->frames.isEmpty()) {
                delete *found;
                watches_.erase(found);
            }
        }
    }

    void moved(const QSet<PanelFrame*>& frames) { pending_.unite(frames); }

    void reparented(const QSet<PanelFrame*>& frames) {
        for (PanelFrame* frame : frames) {
            frame->forgetSpace();
            add(frame);
        }
    }

    void forget(QQuickItem* item) { watches_.remove(item); }

private:
    void measurePending() {
        const QSet<PanelFrame*> fresh = std::exchange(fresh_, {});
        for (PanelFrame* frame : fresh) enter(frame);
        const QSet<PanelFrame*> pending = std::exchange(pending_, {});
        for (PanelFrame* frame : pending) frame->measure();
    }

    // Only the item and those between it and its space move its frame in that space: a row
    // measured in its card stays where it is when the card moves.
    void enter(PanelFrame* frame) {
        remove(frame);
        pending_.insert(frame);
        QQuickItem* const space = frame->locateSpace();
        for (QQuickItem* item = frame->target(); item != nullptr; item = item->parentItem()) {
            if (item == space && item != frame->target()) break;
            ItemWatch*& watch = watches_[item];
            if (watch == nullptr) watch = new ItemWatch(item, this);
            watch->frames.insert(frame);
            chains_[frame].append(item);
        }
    }

    QHash<QQuickItem*, ItemWatch*> watches_;
    // Each frame's items from its parent up, as watched.
    QHash<PanelFrame*, QList<QQuickItem*>> chains_;
    QSet<PanelFrame*> fresh_;
    QSet<PanelFrame*> pending_;
};

ItemWatch::ItemWatch(QQuickItem* item, FrameWatcher* watcher)
    : QObject(watcher), item_(item), watcher_(watcher) {
    for (auto signal :
         {&QQuickItem::xChanged, &QQuickItem::yChanged, &QQuickItem::widthChanged,
          &QQuickItem::heightChanged, &QQuickItem::scaleChanged, &QQuickItem::rotationChanged}) {
        connect(item, signal, this, &ItemWatch::moved);
    }
    connect(item, &QQuickItem::transformOriginChanged, this, &ItemWatch::moved);
    connect(item, &QQuickItem::parentChanged, this, &ItemWatch::reparented);
    connect(item, &QObject::destroyed, this, [this] {
        watcher_->forget(item_);
        deleteLater();
    });
    watchTransforms(item);
}

// A Translate or Scale moves the item without touching its geometry; any of their properties
// changing counts as a move.
void ItemWatch::watchTransforms(QQuickItem* item) {
    QQmlListReference transforms(item, "transform");
    const QMetaMethod slot = metaObject()->method(metaObject()->indexOfSlot("moved()"));
    for (qsizetype i = 0; i < transforms.count(); ++i) {
        QObject* transform = transforms.at(i);
        const QMetaObject* type = transform->metaObject();
        for (int p = type->propertyOffset(); p < type->propertyCount(); ++p) {
            const QMetaProperty property = type->property(p);
            if (property.hasNotifySignal()) connect(transform, property.notifySignal(), this, slot);
        }
    }
}

void ItemWatch::moved() { watcher_->moved(frames); }

void ItemWatch::reparented() { watcher_->reparented(frames); }

}  // namespace

PanelFrame::PanelFrame(QObject* parent) : QObject(parent) {}

PanelFrame::~PanelFrame() {
    if (watcher_ != nullptr) static_cast<FrameWatcher*>(watcher_.data())->remove(this);
}

void PanelFrame::setSpace(const QString& space) {
    if (!assignIfChanged(this, space_, space, &PanelFrame::spaceChanged)) return;
    forgetSpace();
    // The items it watches end at the space.
    if (auto* watcher = static_cast<FrameWatcher*>(watcher_.data())) watcher->reparented({this});
    measure();
}

QQuickItem* PanelFrame::locateSpace() {
    spaceItem_ = nullptr;
    QQuickItem* const target = this->target();
    if (target == nullptr || target->window() == nullptr) return nullptr;
    if (space_.isEmpty()) return spaceItem_ = target->window()->contentItem();
    for (QQuickItem* item = target; item != nullptr; item = item->parentItem()) {
        if (item->property("frameSpace").toString() == space_) return spaceItem_ = item;
    }
    return nullptr;
}

void PanelFrame::measure() {
    QQuickItem* target = this->target();
    if (target == nullptr || target->window() == nullptr) return;
    QQuickItem* space = spaceItem_ != nullptr ? spaceItem_.data() : locateSpace();
    if (space == nullptr) return;
    const QRectF frame =
        target->mapRectToItem(space, QRectF(0, 0, target->width(), target->height()));
    if (frame == frame_) return;
    frame_ = frame;
    Q_EMIT frameChanged();
}

// Declared in an item, the frame follows it from window to window; one made with no item
// around it measures nothing.
void PanelFrame::componentComplete() {
    QQuickItem* target = this->target();
    if (target == nullptr) return;
    connect(target, &QQuickItem::windowChanged, this, &PanelFrame::enterWindow);
    enterWindow(target->window());
}

void PanelFrame::enterWindow(QQuickWindow* window) {
    forgetSpace();
    auto* watcher = static_cast<FrameWatcher*>(watcher_.data());
    if (watcher != nullptr) watcher->remove(this);
    watcher = window != nullptr ? FrameWatcher::of(window) : nullptr;
    watcher_ = watcher;
    if (watcher != nullptr) {
        watcher->add(this);
        measure();
    }
}

}  // namespace velmoran

#include "PanelFrame.moc"
