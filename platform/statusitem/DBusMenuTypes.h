// The D-Bus structures of a status notifier item and its menu, with their marshalling.
#pragma once

#include <QByteArray>
#include <QDBusArgument>
#include <QList>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

namespace velmoran::platform {

// One image of an icon: ARGB32 pixels in network byte order.
struct StatusIconPixmap {
    int width = 0;
    int height = 0;
    QByteArray bytes;
};
using StatusIconPixmaps = QList<StatusIconPixmap>;

struct StatusToolTip {
    QString iconName;
    StatusIconPixmaps icon;
    QString title;
    QString text;
};

// A node of the menu's layout: its id, properties and children (each a variant holding a
// node).
struct DBusMenuLayoutItem {
    int id = 0;
    QVariantMap properties;
    QVariantList children;
};

struct DBusMenuItemProperties {
    int id = 0;
    QVariantMap properties;
};
using DBusMenuItemPropertiesList = QList<DBusMenuItemProperties>;

struct DBusMenuItemRemovedProperties {
    int id = 0;
    QStringList names;
};
using DBusMenuItemRemovedPropertiesList = QList<DBusMenuItemRemovedProperties>;

struct DBusMenuEvent {
    int id = 0;
    QString eventId;
    QDBusVariant data;
    uint timestamp = 0;
};
using DBusMenuEventList = QList<DBusMenuEvent>;

// Makes the types known to Qt's D-Bus marshalling; safe to call more than once.
void registerStatusItemTypes();

QDBusArgument& operator<<(QDBusArgument& arg, const StatusIconPixmap& value);
const QDBusArgument& operator>>(const QDBusArgument& arg, StatusIconPixmap& value);
QDBusArgument& operator<<(QDBusArgument& arg, const StatusToolTip& value);
const QDBusArgument& operator>>(const QDBusArgument& arg, StatusToolTip& value);
QDBusArgument& operator<<(QDBusArgument& arg, const DBusMenuLayoutItem& value);
const QDBusArgument& operator>>(const QDBusArgument& arg, DBusMenuLayoutItem& value);
QDBusArgument& operator<<(QDBusArgument& arg, const DBusMenuItemProperties& value);
const QDBusArgument& operator>>(const QDBusArgument& arg, DBusMenuItemProperties& value);
QDBusArgument& operator<<(QDBusArgument& arg, const DBusMenuItemRemovedProperties& value);
const QDBusArgument& operator>>(const QDBusArgument& arg, DBusMenuItemRemovedProperties& value);
QDBusArgument& operator<<(QDBusArgument& arg, const DBusMenuEvent& value);
const QDBusArgument& operator>>(const QDBusArgument& arg, DBusMenuEvent& value);

}  // namespace velmoran::platform

Q_DECLARE_METATYPE(velmoran::platform::StatusIconPixmap)
Q_DECLARE_METATYPE(velmoran::platform::StatusToolTip)
Q_DECLARE_METATYPE(velmoran::platform::DBusMenuLayoutItem)
Q_DECLARE_METATYPE(velmoran::platform::DBusMenuItemProperties)
Q_DECLARE_METATYPE(velmoran::platform::DBusMenuItemRemovedProperties)
Q_DECLARE_METATYPE(velmoran::platform::DBusMenuEvent)
