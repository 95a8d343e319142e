// logind and timedate1 as a test's private bus offers them: one connection that owns both
// names and sends their signals, as the system's services would.
#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDateTime>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariantMap>

#include "systemevents/SystemEvents.h"

namespace velmoran::testsupport {

class FakeSystemServices {
public:
    explicit FakeSystemServices(QDBusConnection bus) : bus_(std::move(bus)) {
        registered_ = bus_.registerService(platform::SystemEvents::loginService) &&
                      bus_.registerService(platform::SystemEvents::timeService);
    }

    bool isRegistered() const { return registered_; }

    void prepareForSleep(bool starting) {
        QDBusMessage signal = QDBusMessage::createSignal(platform::SystemEvents::loginPath,
                                                         platform::SystemEvents::loginInterface,
                                                         QStringLiteral("PrepareForSleep"));
        signal << starting;
        bus_.send(signal);
    }

    void timePropertiesChanged(const QVariantMap& changed, const QStringList& invalidated = {}) {
        QDBusMessage signal = QDBusMessage::createSignal(
            platform::SystemEvents::timePath, QStringLiteral("org.freedesktop.DBus.Properties"),
            QStringLiteral("PropertiesChanged"));
        signal << platform::SystemEvents::timeService << changed << invalidated;
        bus_.send(signal);
    }

private:
    QDBusConnection bus_;
    bool registered_ = false;
};

// A localtime file of the test's own, in a folder of its own.
class LocaltimeFile {
public:
    LocaltimeFile() {
        QFile file(path());
        created_ = file.open(QIODevice::WriteOnly) && file.write("TZif") == 4;
    }
    bool isCreated() const { return created_; }
    QString path() const { return folder_.filePath(QStringLiteral("localtime")); }
    QString folder() const { return folder_.path(); }
    // A new modification time, as when the zone is set again.
    bool touch() const {
        QFile file(path());
        return file.open(QIODevice::ReadWrite) &&
               file.setFileTime(QDateTime::currentDateTimeUtc().addSecs(60),
                                QFileDevice::FileModificationTime);
    }

private:
    QTemporaryDir folder_;
    bool created_ = false;
};

}  // namespace velmoran::testsupport
