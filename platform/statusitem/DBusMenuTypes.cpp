/*
 * Teaches Qt's D-Bus layer to carry the structures of a tray item and its menu. The registration
 * function ties each type to its stream operators, and must run before a value of these types is
 * sent or received. Each pair of operators writes and reads the fields in the same order; that
 * order is the wire signature other processes expect, so the two sides of a pair change together.
 */
#include "statusitem/DBusMenuTypes.h"

#include <QDBusMetaType>

namespace velmoran::platform {

void registerStatusItemTypes() {
    // The initialiser of a local static runs once, on the first call, even if several threads
    // arrive together; later calls skip the whole block.
    static const bool once = [] {
        qDBusRegisterMetaType<StatusIconPixmap>();
        qDBusRegisterMetaType<StatusIconPixmaps>();
        qDBusRegisterMetaType<StatusToolTip>();
        qDBusRegisterMetaType<DBusMenuLayoutItem>();
        qDBusRegisterMetaType<DBusMenuItemProperties>();
        qDBusRegisterMetaType<DBusMenuItemPropertiesList>();
        qDBusRegisterMetaType<DBusMenuItemRemovedProperties>();
        qDBusRegisterMetaType<DBusMenuItemRemovedPropertiesList>();
        qDBusRegisterMetaType<DBusMenuEvent>();
        qDBusRegisterMetaType<DBusMenuEventList>();
        // The type of a menu entry's "shortcut" property, which travels inside a variant and so
        // needs a registration of its own.
        qDBusRegisterMetaType<QList<QStringList>>();
        // Adaptor methods and signals name the lists by their typedefs; QtDBus looks the
        // names up and skips a member whose name it does not know.
        qRegisterMetaType<StatusIconPixmaps>("velmoran::platform::StatusIconPixmaps");
        qRegisterMetaType<DBusMenuItemPropertiesList>(
            "velmoran::platform::DBusMenuItemPropertiesList");
        qRegisterMetaType<DBusMenuItemRemovedPropertiesList>(
            "velmoran::platform::DBusMenuItemRemovedPropertiesList");
        qRegisterMetaType<DBusMenuEventList>("velmoran::platform::DBusMenuEventList");
        return true;
    }();
    (void)once;
}

QDBusArgument& operator<<(QDBusArgument& arg, const StatusIconPixmap& value) {
    arg.beginStructure();
    // On the wire this is (iiay): two 32-bit integers, then the pixels as one byte array.
    arg << value.width << value.height << value.bytes;
    arg.endStructure();
    return arg;
}

const QDBusArgument& operator>>(const QDBusArgument& arg, StatusIconPixmap& value) {
    arg.beginStructure();
    arg >> value.width >> value.height >> value.bytes;
    arg.endStructure();
    return arg;
}

QDBusArgument& operator<<(QDBusArgument& arg, const StatusToolTip& value) {
    arg.beginStructure();
    arg << value.iconName << value.icon << value.title << value.text;
    arg.endStructure();
    return arg;
}

const QDBusArgument& operator>>(const QDBusArgument& arg, StatusToolTip& value) {
    arg.beginStructure();
    arg >> value.iconName >> value.icon >> value.title >> value.text;
    arg.endStructure();
    return arg;
}

QDBusArgument& operator<<(QDBusArgument& arg, const DBusMenuLayoutItem& value) {
    arg.beginStructure();
    arg << value.id << value.properties;
    // D-Bus signatures cannot be recursive, so children go out as an array of variants, making a
    // node (ia{sv}av). The element type is named up front because an empty array still needs its
    // signature.
    arg.beginArray(qMetaTypeId<QDBusVariant>());
    for (const QVariant& child : value.children) arg << QDBusVariant(child);
    arg.endArray();
    arg.endStructure();
    return arg;
}

const QDBusArgument& operator>>(const QDBusArgument& arg, DBusMenuLayoutItem& value) {
    arg.beginStructure();
    arg >> value.id >> value.properties;
    // The target may already hold children, and the loop below only appends.
    value.children.clear();
    arg.beginArray();
    while (!arg.atEnd()) {
        QDBusVariant child;
        arg >> child;
        const QVariant inner = child.variant();
        // A structure inside a variant arrives still packed, as a QDBusArgument. Unpacking it
        // calls this operator again, one level deeper for each generation of children; a child
        // that came as a plain value is kept as it is.
        if (inner.canConvert<QDBusArgument>()) {
            DBusMenuLayoutItem item;
            inner.value<QDBusArgument>() >> item;
            value.children.append(QVariant::fromValue(item));
        } else {
            value.children.append(inner);
        }
    }
    arg.endArray();
    arg.endStructure();
    return arg;
}

QDBusArgument& operator<<(QDBusArgument& arg, const DBusMenuItemProperties& value) {
    arg.beginStructure();
    arg << value.id << value.properties;
    arg.endStructure();
    return arg;
}

const QDBusArgument& operator>>(const QDBusArgument& arg, DBusMenuItemProperties& value) {
    arg.beginStructure();
    arg >> value.id >> value.properties;
    arg.endStructure();
    return arg;
}

QDBusArgument& operator<<(QDBusArgument& arg, const DBusMenuItemRemovedProperties& value) {
    arg.beginStructure();
    arg << value.id << value.names;
    arg.endStructure();
    return arg;
}

const QDBusArgument& operator>>(const QDBusArgument& arg, DBusMenuItemRemovedProperties& value) {
    arg.beginStructure();
    arg >> value.id >> value.names;
    arg.endStructure();
    return arg;
}

QDBusArgument& operator<<(QDBusArgument& arg, const DBusMenuEvent& value) {
    arg.beginStructure();
    // The signature is (isvu): the event's data stays a variant, so its type may differ from event
    // to event.
    arg << value.id << value.eventId << value.data << value.timestamp;
    arg.endStructure();
    return arg;
}

const QDBusArgument& operator>>(const QDBusArgument& arg, DBusMenuEvent& value) {
    arg.beginStructure();
    arg >> value.id >> value.eventId >> value.data >> value.timestamp;
    arg.endStructure();
    return arg;
}

}  // namespace velmoran::platform
