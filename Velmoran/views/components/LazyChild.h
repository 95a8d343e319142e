// Makes one item from its component while `active` holds, as a child of the item it is
// declared in, and destroys it once `active` goes: what a Loader does for a decoration that
// shows on a few of many cells or rows at a time. Unlike a Loader it is no item itself, so an
// inactive one adds no node to the scene graph that every frame walks, however many cells
// hold one. The item is stacked over the declaring item's other children, by its z.
//
//     LazyChild {
//         active: cell.isSelected
//         IncreasedContrastBorder { z: 1; borderColor: Theme.ink }  // fills its parent
//     }
#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlParserStatus>
#include <QQuickItem>

namespace velmoran {

class LazyChild : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_CLASSINFO("DefaultProperty", "sourceComponent")
    /// Whether the item exists.
    Q_PROPERTY(bool active READ isActive WRITE setActive NOTIFY activeChanged)
    /// What the item is made from; an item declared in place is its component.
    Q_PROPERTY(QQmlComponent* sourceComponent READ sourceComponent WRITE setSourceComponent NOTIFY
                   sourceComponentChanged)
    /// The item while it exists, else null.
    Q_PROPERTY(QQuickItem* item READ item NOTIFY itemChanged)

public:
    explicit LazyChild(QObject* parent = nullptr);
    ~LazyChild() override;

    [[nodiscard]] bool isActive() const { return active_; }
    void setActive(bool active);
    [[nodiscard]] QQmlComponent* sourceComponent() const { return component_; }
    void setSourceComponent(QQmlComponent* component);
    [[nodiscard]] QQuickItem* item() const { return item_; }

    void classBegin() override {}
    void componentComplete() override;

Q_SIGNALS:
    void activeChanged();
    void sourceComponentChanged();
    void itemChanged();

private:
    // Makes or destroys the item so that it exists exactly while active with a component.
    void sync();
    void make();
    void destroyItem();

    bool active_ = true;
    bool complete_ = false;
    QPointer<QQmlComponent> component_;
    QPointer<QQuickItem> item_;
};

}  // namespace velmoran
