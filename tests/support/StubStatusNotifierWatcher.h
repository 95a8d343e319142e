// A StatusNotifierWatcher on a test's private bus: it records each item that registers, as
// a desktop's status area would before showing it.
#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QStringList>

namespace velmoran::testsupport {

class StubStatusNotifierWatcher : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierWatcher")

public:
    // Takes the watcher's name and path on the connection; false when the bus refused.
    bool registerOn(QDBusConnection bus) {
        return bus.registerObject(QStringLiteral("/StatusNotifierWatcher"), this,
                                  QDBusConnection::ExportAllSlots) &&
               bus.registerService(QStringLiteral("org.kde.StatusNotifierWatcher"));
    }

    QStringList items;

public Q_SLOTS:
    void RegisterStatusNotifierItem(const QString& service) { items.append(service); }
};

}  // namespace velmoran::testsupport
