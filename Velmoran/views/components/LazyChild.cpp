#include "views/components/LazyChild.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlInfo>

namespace velmoran {
namespace {

// Out of the scene and of its host's children at once; deleted once control returns, as a
// handler of its own may be what turned it off.
void discard(QQuickItem* child) {
    child->setParentItem(nullptr);
    child->setParent(nullptr);
    child->deleteLater();
}

}  // namespace

LazyChild::LazyChild(QObject* parent) : QObject(parent) {}

LazyChild::~LazyChild() {
    if (item_ != nullptr) discard(item_);
}

void LazyChild::setActive(bool active) {
    if (active_ == active) return;
    active_ = active;
    Q_EMIT activeChanged();
    sync();
}

void LazyChild::setSourceComponent(QQmlComponent* component) {
    if (component_ == component) return;
    destroyItem();
    component_ = component;
    Q_EMIT sourceComponentChanged();
    sync();
}

void LazyChild::componentComplete() {
    complete_ = true;
    sync();
}

void LazyChild::sync() {
    if (!complete_) return;
    const bool wanted = active_ && component_ != nullptr;
    if (wanted == (item_ != nullptr)) return;
    if (wanted) {
        make();
    } else {
        destroyItem();
    }
}

void LazyChild::make() {
    auto* host = qobject_cast<QQuickItem*>(parent());
    if (host == nullptr) {
        qmlWarning(this) << "LazyChild must be declared inside an item";
        return;
    }
    QQmlContext* context = component_->creationContext();
    if (context == nullptr) context = qmlContext(this);
    QObject* made = component_->beginCreate(context);
    auto* child = qobject_cast<QQuickItem*>(made);
    if (child == nullptr) {
        if (made != nullptr) {
            component_->completeCreate();
            delete made;
        }
        qmlWarning(this) << "LazyChild makes items only: " << component_->errorString();
        return;
    }
    // Parented before its bindings run, so that "parent" in them is the host from the start.
    QQmlEngine::setObjectOwnership(child, QQmlEngine::CppOwnership);
    child->setParent(host);
    child->setParentItem(host);
    component_->completeCreate();
    item_ = child;
    Q_EMIT itemChanged();
}

void LazyChild::destroyItem() {
    if (item_ == nullptr) return;
    QQuickItem* child = item_;
    item_ = nullptr;
    discard(child);
    Q_EMIT itemChanged();
}

}  // namespace velmoran
