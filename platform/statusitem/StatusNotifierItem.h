// The app's item in the desktop's status area: a StatusNotifierItem with a
// com.canonical.dbusmenu menu, exported on the session bus and announced to the
// StatusNotifierWatcher (again whenever a watcher appears).
//
//     StatusNotifierItem item(QDBusConnection::sessionBus(), QStringLiteral("velmoran"));
//     item.setIcon({image1x, image2x});
//     item.setLabel(QStringLiteral("회의 · 10분"));
//     connect(&item, &StatusNotifierItem::activated, toggle);   // a left click
//
// Main thread only.
#pragma once

#include <QDBusConnection>
#include <QImage>
#include <QList>
#include <QObject>
#include <QPoint>
#include <QString>
#include <memory>

#include "statusitem/DBusMenuTypes.h"

class QDBusServiceWatcher;

namespace velmoran::platform {

// One entry of the item's flat menu.
struct StatusMenuEntry {
    int id = 0;  // above 0; the menu's root is 0
    QString label;
    bool separator = false;
    bool enabled = true;
    // Key names of the shortcut shown beside the label, as hosts name keys: {"Control",
    // "comma"}.
    QStringList shortcut;
    // The app's own identifier of the entry; hosts get the label as its accessible name.
    QString accessibilityID;

    bool operator==(const StatusMenuEntry&) const = default;
};

class StatusNotifierItem final : public QObject {
    Q_OBJECT

public:
    static inline const QString itemPath = QStringLiteral("/StatusNotifierItem");
    static inline const QString menuPath = QStringLiteral("/MenuBar");
    static inline const QString watcherService = QStringLiteral("org.kde.StatusNotifierWatcher");

    StatusNotifierItem(QDBusConnection bus, QString id, QObject* parent = nullptr);
    ~StatusNotifierItem() override;

    // The bus name the item holds; empty when the bus refused it.
    [[nodiscard]] const QString& serviceName() const { return serviceName_; }
    // Whether a watcher accepted the item.
    [[nodiscard]] bool isRegistered() const { return registered_; }

    // The icon in several sizes; each image is sent at its pixel size.
    void setIcon(const QList<QImage>& images);
    // A themed icon hosts prefer to the images: `name` looked up in `themePath` (a folder
    // laid out like hicolor); a "-symbolic" name is recoloured for the panel. Empty: images
    // only.
    void setIconName(const QString& name, const QString& themePath);
    void setTitle(const QString& title);
    // The text beside the icon (empty: the icon alone) and its tooltip.
    void setLabel(const QString& label);
    void setToolTip(const QString& title, const QString& text);
    void setMenu(const QList<StatusMenuEntry>& entries);

    // The point of the last Activate or ContextMenu call, in screen coordinates, as the
    // desktop gave it ((0, 0) when it gave none).
    [[nodiscard]] QPoint lastActivationPoint() const { return lastActivation_; }

    // ---- What the adaptors read and call ----
    [[nodiscard]] StatusIconPixmaps iconPixmaps() const { return pixmaps_; }
    [[nodiscard]] const QString& iconName() const { return iconName_; }
    [[nodiscard]] const QString& iconThemePath() const { return iconThemePath_; }
    [[nodiscard]] const QString& title() const { return title_; }
    [[nodiscard]] const QString& label() const { return label_; }
    [[nodiscard]] StatusToolTip toolTip() const;
    [[nodiscard]] const QString& id() const { return id_; }
    [[nodiscard]] DBusMenuLayoutItem menuLayout() const;
    [[nodiscard]] uint menuRevision() const { return revision_; }
    [[nodiscard]] QVariantMap menuEntryProperties(int id) const;
    void activate(QPoint point);
    void requestContextMenu(QPoint point);
    // true: the layout changed and the host should read it again.
    bool menuAboutToShow(int id);
    // Whether `id` is the menu's root or one of its entries.
    [[nodiscard]] bool hasMenuEntry(int id) const;
    void menuEvent(int id, const QString& eventId);

Q_SIGNALS:
    // A left click on the item.
    void activated(QPoint point);
    // The desktop asks for the menu (a right click), or is about to show it.
    void menuRequested();
    void menuEntryChosen(int id);
    void registeredChanged(bool registered);

    // For the adaptors: D-Bus signals of the item and the menu.
    void iconChanged();
    void titleChanged();
    void toolTipChanged();
    void labelChanged(const QString& label, const QString& guide);
    void layoutUpdated(uint revision, int parent);
    // Entries kept across a setMenu whose properties changed, or lost some.
    void itemsPropertiesUpdated(
        const velmoran::platform::DBusMenuItemPropertiesList& updated,
        const velmoran::platform::DBusMenuItemRemovedPropertiesList& removed);

private:
    void registerWithWatcher();

    QDBusConnection bus_;
    QString id_;
    QString serviceName_;
    bool registered_ = false;
    StatusIconPixmaps pixmaps_;
    QString iconName_;
    QString iconThemePath_;
    QString title_;
    QString label_;
    QString toolTipTitle_;
    QString toolTipText_;
    QList<StatusMenuEntry> entries_;
    uint revision_ = 1;
    QPoint lastActivation_;
    std::unique_ptr<QDBusServiceWatcher> watcher_;
};

}  // namespace velmoran::platform
