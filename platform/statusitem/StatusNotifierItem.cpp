/*
 * Publishes a tray item and its flat menu on D-Bus and turns the desktop's calls into Qt signals.
 * The item object holds all the state; two adaptors, one for the item and one for the menu, read
 * it on request and pass its change signals on to the bus. A setter stores the new value, then
 * emits, so a host that reads back after the signal finds the new state. Calls come in the other
 * way: the adaptors' slots call the item, which emits signals for the app. The constructor exports
 * both objects before it claims a bus name and announces that name to the watcher.
 */
#include "statusitem/StatusNotifierItem.h"

#include <QCoreApplication>
#include <QDBusAbstractAdaptor>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QHash>
#include <QtEndian>
#include <algorithm>

namespace velmoran::platform {
namespace {

const QString itemInterface = QStringLiteral("org.kde.StatusNotifierItem");
const QString watcherInterface = QStringLiteral("org.kde.StatusNotifierWatcher");

// Packs an image as rows of 4-byte pixels with no padding. A null image yields a pixmap of 0 by 0
// with no bytes.
StatusIconPixmap pixmapOf(const QImage& image) {
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    StatusIconPixmap pixmap{argb.width(), argb.height(), {}};
    // Widened before multiplying, so a large image does not overflow int. A 22 by 22 icon takes 22
    // * 22 * 4 = 1936 bytes.
    pixmap.bytes.resize(static_cast<qsizetype>(argb.width()) * argb.height() * 4);
    auto* out = reinterpret_cast<uchar*>(pixmap.bytes.data());
    for (int y = 0; y < argb.height(); ++y) {
        const auto* line = reinterpret_cast<const quint32*>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x) {
            // The pixel 0x80FF0000 becomes the bytes 80 FF 00 00, alpha first, whatever the
            // machine's own byte order.
            qToBigEndian(line[x], out);
            out += 4;
        }
    }
    return pixmap;
}

}  // namespace

// org.kde.StatusNotifierItem over the item.
class StatusNotifierItemAdaptor final : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierItem")
    Q_PROPERTY(QString Category READ category)
    Q_PROPERTY(QString Id READ id)
    Q_PROPERTY(QString Title READ title)
    Q_PROPERTY(QString Status READ status)
    Q_PROPERTY(int WindowId READ windowId)
    Q_PROPERTY(QString IconName READ iconName)
    Q_PROPERTY(QString IconThemePath READ iconThemePath)
    Q_PROPERTY(velmoran::platform::StatusIconPixmaps IconPixmap READ iconPixmap)
    Q_PROPERTY(QString OverlayIconName READ empty)
    Q_PROPERTY(velmoran::platform::StatusIconPixmaps OverlayIconPixmap READ noPixmaps)
    Q_PROPERTY(QString AttentionIconName READ empty)
    Q_PROPERTY(velmoran::platform::StatusIconPixmaps AttentionIconPixmap READ noPixmaps)
    Q_PROPERTY(velmoran::platform::StatusToolTip ToolTip READ toolTip)
    Q_PROPERTY(bool ItemIsMenu READ itemIsMenu)
    Q_PROPERTY(QDBusObjectPath Menu READ menu)
    Q_PROPERTY(QString XAyatanaLabel READ label)
    Q_PROPERTY(QString XAyatanaLabelGuide READ empty)

public:
    // The item is also the adaptor's parent, so it deletes the adaptor and the plain pointer stays
    // valid. Each connection forwards a change in the item to the D-Bus signal that makes hosts
    // read the property again.
    explicit StatusNotifierItemAdaptor(StatusNotifierItem* item)
        : QDBusAbstractAdaptor(item), item_(item) {
        connect(item, &StatusNotifierItem::iconChanged, this, &StatusNotifierItemAdaptor::NewIcon);
        connect(item, &StatusNotifierItem::titleChanged, this,
                &StatusNotifierItemAdaptor::NewTitle);
        connect(item, &StatusNotifierItem::toolTipChanged, this,
                &StatusNotifierItemAdaptor::NewToolTip);
        connect(item, &StatusNotifierItem::labelChanged, this,
                &StatusNotifierItemAdaptor::XAyatanaNewLabel);
    }

    QString category() const { return QStringLiteral("ApplicationStatus"); }
    QString id() const { return item_->id(); }
    QString title() const { return item_->title(); }
    QString status() const { return QStringLiteral("Active"); }
    int windowId() const { return 0; }
    QString empty() const { return {}; }
    QString iconName() const { return item_->iconName(); }
    QString iconThemePath() const { return item_->iconThemePath(); }
    StatusIconPixmaps iconPixmap() const { return item_->iconPixmaps(); }
    StatusIconPixmaps noPixmaps() const { return {}; }
    StatusToolTip toolTip() const { return item_->toolTip(); }
    // Tells hosts that the item has an action of its own, so a left click should call Activate
    // rather than open the menu.
    bool itemIsMenu() const { return false; }
    QDBusObjectPath menu() const { return QDBusObjectPath(StatusNotifierItem::menuPath); }
    QString label() const { return item_->label(); }

public Q_SLOTS:
    void Activate(int x, int y) { item_->activate({x, y}); }
    void SecondaryActivate(int, int) {}
    void ContextMenu(int x, int y) { item_->requestContextMenu({x, y}); }
    void Scroll(int, const QString&) {}

Q_SIGNALS:
    void NewTitle();
    void NewIcon();
    void NewAttentionIcon();
    void NewOverlayIcon();
    void NewToolTip();
    void NewStatus(const QString& status);
    void XAyatanaNewLabel(const QString& label, const QString& guide);

private:
    StatusNotifierItem* item_;
};

// com.canonical.dbusmenu over the item's menu.
class DBusMenuAdaptor final : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "com.canonical.dbusmenu")
    Q_PROPERTY(uint Version READ version)
    Q_PROPERTY(QString TextDirection READ textDirection)
    Q_PROPERTY(QString Status READ status)
    Q_PROPERTY(QStringList IconThemePath READ iconThemePath)

public:
    // The parent is the object at the menu's path, not the item. That object is itself a child of
    // the item, so item_ outlives this adaptor.
    explicit DBusMenuAdaptor(StatusNotifierItem* item, QObject* parent)
        : QDBusAbstractAdaptor(parent), item_(item) {
        connect(item, &StatusNotifierItem::layoutUpdated, this, &DBusMenuAdaptor::LayoutUpdated);
        connect(item, &StatusNotifierItem::itemsPropertiesUpdated, this,
                &DBusMenuAdaptor::ItemsPropertiesUpdated);
    }

    uint version() const { return 3; }
    QString textDirection() const { return QStringLiteral("ltr"); }
    QString status() const { return QStringLiteral("normal"); }
    QStringList iconThemePath() const { return {}; }

public Q_SLOTS:
    // The return value is the first D-Bus result, the menu's revision, and `layout` is the second.
    // Depth and property names are not consulted: the answer holds the whole subtree with its full
    // properties. As the menu is flat, looking through the root's children finds any entry; an id
    // that is not there gives a default node.
    uint GetLayout(int parentId, int, const QStringList&,
                   velmoran::platform::DBusMenuLayoutItem& layout) {
        layout = item_->menuLayout();
        if (parentId != 0) {
            layout = {};
            // The loop's reference to `children` keeps the whole temporary node alive until the
            // loop ends.
            for (const QVariant& child : item_->menuLayout().children) {
                const auto node = child.value<DBusMenuLayoutItem>();
                if (node.id == parentId) layout = node;
            }
        }
        return item_->menuRevision();
    }
    velmoran::platform::DBusMenuItemPropertiesList GetGroupProperties(const QList<int>& ids,
                                                                      const QStringList&) {
        DBusMenuItemPropertiesList list;
        // An id the menu does not hold still gets an element, with an empty property map.
        for (int id : ids) list.append({id, item_->menuEntryProperties(id)});
        return list;
    }
    QDBusVariant GetProperty(int id, const QString& name) {
        return QDBusVariant(item_->menuEntryProperties(id).value(name));
    }
    void Event(int id, const QString& eventId, const QDBusVariant&, uint) {
        item_->menuEvent(id, eventId);
    }
    // Hosts send clicks this way; the answer lists the ids the menu does not hold.
    QList<int> EventGroup(const velmoran::platform::DBusMenuEventList& events) {
        QList<int> idErrors;
        for (const DBusMenuEvent& e : events) {
            // A disabled entry or a separator is held by the menu, so its id is not reported as an
            // error even though menuEvent emits nothing for it.
            if (item_->hasMenuEntry(e.id)) {
                item_->menuEvent(e.id, e.eventId);
            } else {
                idErrors.append(e.id);
            }
        }
        return idErrors;
    }
    bool AboutToShow(int id) { return item_->menuAboutToShow(id); }
    // Returns the ids whose layout changed; `idErrors` is the second D-Bus result. Ids are checked
    // one at a time, so if handling id 0 makes the app replace the menu, the ids after it are
    // tested against the new entries.
    QList<int> AboutToShowGroup(const QList<int>& ids, QList<int>& idErrors) {
        idErrors.clear();
        QList<int> updates;
        for (int id : ids) {
            if (!item_->hasMenuEntry(id)) {
                idErrors.append(id);
            } else if (item_->menuAboutToShow(id)) {
                updates.append(id);
            }
        }
        return updates;
    }

Q_SIGNALS:
    // The parameter types are spelled out in full because they must match the names given to
    // qRegisterMetaType in registerStatusItemTypes().
    void ItemsPropertiesUpdated(
        const velmoran::platform::DBusMenuItemPropertiesList& updated,
        const velmoran::platform::DBusMenuItemRemovedPropertiesList& removed);
    void LayoutUpdated(uint revision, int parent);
    void ItemActivationRequested(int id, uint timestamp);

private:
    StatusNotifierItem* item_;
};

StatusNotifierItem::StatusNotifierItem(QDBusConnection bus, QString id, QObject* parent)
    : QObject(parent), bus_(std::move(bus)), id_(std::move(id)) {
    // Comes first: exporting the adaptors makes QtDBus look up their parameter types.
    registerStatusItemTypes();
    new StatusNotifierItemAdaptor(this);
    // The menu lives at a path of its own: a child object carries its adaptor.
    auto* menuObject = new QObject(this);
    new DBusMenuAdaptor(this, menuObject);
    bus_.registerObject(itemPath, this, QDBusConnection::ExportAdaptors);
    bus_.registerObject(menuPath, menuObject, QDBusConnection::ExportAdaptors);

    // Numbers the items of this process so that their bus names differ: in process 4321 the second
    // item asks for org.kde.StatusNotifierItem-4321-2.
    static int counter = 0;
    const QString name = QStringLiteral("org.kde.StatusNotifierItem-%1-%2")
                             .arg(QCoreApplication::applicationPid())
                             .arg(++counter);
    // An empty serviceName_ records a refusal; registerWithWatcher() and the destructor test it.
    if (bus_.registerService(name)) serviceName_ = name;

    // Reports a watcher that appears later, for instance when the desktop's panel restarts, and
    // the item is then announced to it anew.
    watcher_ = std::make_unique<QDBusServiceWatcher>(watcherService, bus_,
                                                     QDBusServiceWatcher::WatchForRegistration);
    connect(watcher_.get(), &QDBusServiceWatcher::serviceRegistered, this,
            &StatusNotifierItem::registerWithWatcher);
    // A watcher that is already running causes no registration signal, so the first announcement
    // is made here. With none running the call fails and registered_ stays false until one
    // appears.
    registerWithWatcher();
}

StatusNotifierItem::~StatusNotifierItem() {
    // Done while the menu's object still exists: the children are deleted only afterwards, by
    // QObject's destructor.
    bus_.unregisterObject(menuPath);
    bus_.unregisterObject(itemPath);
    if (!serviceName_.isEmpty()) bus_.unregisterService(serviceName_);
}

void StatusNotifierItem::registerWithWatcher() {
    if (serviceName_.isEmpty()) return;
    QDBusMessage call = QDBusMessage::createMethodCall(
        watcherService, QStringLiteral("/StatusNotifierWatcher"), watcherInterface,
        QStringLiteral("RegisterStatusNotifierItem"));
    call << serviceName_;
    // Asynchronous, so a slow watcher does not block the main thread. The pending call is a child
    // of the item: if the item goes first, the handler never runs.
    auto* pending = new QDBusPendingCallWatcher(bus_.asyncCall(call), this);
    connect(pending, &QDBusPendingCallWatcher::finished, this,
            [this](QDBusPendingCallWatcher* done) {
                // Deferred, because the object is still emitting the signal being handled.
                done->deleteLater();
                const bool ok = !done->isError();
                // Signals changes only: a first attempt that fails leaves false as false and emits
                // nothing.
                if (ok != registered_) {
                    registered_ = ok;
                    Q_EMIT registeredChanged(ok);
                }
            });
}

void StatusNotifierItem::setIcon(const QList<QImage>& images) {
    // Images are not compared with the old ones, so unlike the other setters this one emits on
    // each call, even for the same icon. An empty list removes the images.
    pixmaps_.clear();
    for (const QImage& image : images) pixmaps_.append(pixmapOf(image));
    Q_EMIT iconChanged();
}

void StatusNotifierItem::setIconName(const QString& name, const QString& themePath) {
    if (name == iconName_ && themePath == iconThemePath_) return;
    iconName_ = name;
    iconThemePath_ = themePath;
    Q_EMIT iconChanged();
}

void StatusNotifierItem::setTitle(const QString& title) {
    if (title == title_) return;
    title_ = title;
    Q_EMIT titleChanged();
}

void StatusNotifierItem::setLabel(const QString& label) {
    if (label == label_) return;
    label_ = label;
    Q_EMIT labelChanged(label_, QString());
}

void StatusNotifierItem::setToolTip(const QString& title, const QString& text) {
    if (title == toolTipTitle_ && text == toolTipText_) return;
    toolTipTitle_ = title;
    toolTipText_ = text;
    Q_EMIT toolTipChanged();
}

StatusToolTip StatusNotifierItem::toolTip() const {
    return {QString(), {}, toolTipTitle_, toolTipText_};
}

void StatusNotifierItem::setMenu(const QList<StatusMenuEntry>& entries) {
    // The comparison covers each field of each entry, in order. An equal menu keeps its revision,
    // which is how menuAboutToShow() knows that nothing changed.
    if (entries == entries_) return;
    // Taken before entries_ is replaced, since menuEntryProperties() reads entries_.
    QHash<int, QVariantMap> before;
    for (const StatusMenuEntry& entry : entries_)
        before.insert(entry.id, menuEntryProperties(entry.id));
    entries_ = entries;
    ++revision_;
    DBusMenuItemPropertiesList updated;
    DBusMenuItemRemovedPropertiesList removed;
    for (const StatusMenuEntry& entry : entries_) {
        const auto old = before.constFind(entry.id);
        // An entry that is new has no old properties to compare; hosts learn of it, and of entries
        // that went, through layoutUpdated.
        if (old == before.cend()) continue;
        const QVariantMap now = menuEntryProperties(entry.id);
        // Sends the full new map, not just the differences. If entry 5 loses its shortcut,
        // `updated` gets its label, enabled state and accessible name, and `removed` gets {5,
        // {"shortcut"}}.
        if (now != *old) updated.append({entry.id, now});
        QStringList gone;
        for (const QString& key : old->keys()) {
            if (!now.contains(key)) gone.append(key);
        }
        if (!gone.isEmpty()) removed.append({entry.id, gone});
    }
    if (!updated.isEmpty() || !removed.isEmpty()) Q_EMIT itemsPropertiesUpdated(updated, removed);
    // Parent 0 is the root: hosts are to read the whole menu again.
    Q_EMIT layoutUpdated(revision_, 0);
}

bool StatusNotifierItem::hasMenuEntry(int id) const {
    return id == 0 || std::ranges::any_of(
                          entries_, [id](const StatusMenuEntry& entry) { return entry.id == id; });
}

// Builds the properties afresh from entries_ at each call. The root only declares that it has a
// submenu, a separator carries nothing but its type, and an unknown id gives an empty map. Should
// two entries share an id, the first one answers.
QVariantMap StatusNotifierItem::menuEntryProperties(int id) const {
    if (id == 0) return {{QStringLiteral("children-display"), QStringLiteral("submenu")}};
    for (const StatusMenuEntry& entry : entries_) {
        if (entry.id != id) continue;
        if (entry.separator) return {{QStringLiteral("type"), QStringLiteral("separator")}};
        QVariantMap properties{{QStringLiteral("label"), entry.label},
                               {QStringLiteral("enabled"), entry.enabled}};
        // GTK hosts take this as the item's accessible name: it is read aloud.
        properties.insert(QStringLiteral("accessible-desc"), entry.label);
        if (!entry.shortcut.isEmpty()) {
            // The protocol wants a list of key presses, each a list of key names, so {"Control",
            // "comma"} is sent as {{"Control", "comma"}}.
            properties.insert(QStringLiteral("shortcut"),
                              QVariant::fromValue(QList<QStringList>{entry.shortcut}));
        }
        return properties;
    }
    return {};
}

// Builds a tree of two levels, the root and its entries in menu order. Each child is wrapped in a
// QVariant, as the marshalling operators expect.
DBusMenuLayoutItem StatusNotifierItem::menuLayout() const {
    DBusMenuLayoutItem root{0, menuEntryProperties(0), {}};
    for (const StatusMenuEntry& entry : entries_) {
        root.children.append(
            QVariant::fromValue(DBusMenuLayoutItem{entry.id, menuEntryProperties(entry.id), {}}));
    }
    return root;
}

void StatusNotifierItem::activate(QPoint point) {
    // Stored before the signal, so that a slot can already ask for lastActivationPoint().
    lastActivation_ = point;
    Q_EMIT activated(point);
}

void StatusNotifierItem::requestContextMenu(QPoint point) {
    lastActivation_ = point;
    Q_EMIT menuRequested();
}

// Gives the app a last chance to refresh the menu. Only the root has children, so for other ids
// there is nothing to refresh. A slot that calls setMenu() with different entries takes the
// revision from 4 to 5 and the result is true; with equal entries it stays 4 and the result is
// false. The slot must run directly: a queued one would change the menu after the comparison.
bool StatusNotifierItem::menuAboutToShow(int id) {
    if (id != 0) return false;
    const uint before = revision_;
    Q_EMIT menuRequested();
    return revision_ != before;
}

void StatusNotifierItem::menuEvent(int id, const QString& eventId) {
    // Hosts also report events such as "hovered" or "opened"; these are ignored.
    if (eventId != u"clicked") return;
    for (const StatusMenuEntry& entry : entries_) {
        if (entry.id == id && !entry.separator && entry.enabled) Q_EMIT menuEntryChosen(id);
    }
}

}  // namespace velmoran::platform

#include "StatusNotifierItem.moc"
