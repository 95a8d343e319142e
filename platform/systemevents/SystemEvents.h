// What the system tells about time passing under the app: the machine woke from sleep
// (logind's PrepareForSleep(false)), the system time zone changed (timedate1's Timezone
// property, or a change of the localtime file, after which the C library's zone is re-read)
// and the wall clock was set (a realtime timerfd cancelled on a clock set).
//
//     SystemEvents events(QDBusConnection::systemBus());   // "/etc/localtime"
//     QObject::connect(&events, &SystemEvents::woke, onWake);
//     QObject::connect(&events, &SystemEvents::timeZoneChanged, onZone);
//     QObject::connect(&events, &SystemEvents::clockChanged, onClock);
//
// Without a system bus the bus half stays silent; the file is watched all the same. Signals
// are taken only from the services' own bus names. Main thread only.
#pragma once

#include <QDBusConnection>
#include <QFileSystemWatcher>
#include <QObject>
#include <QSocketNotifier>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace velmoran::platform {

class SystemEvents final : public QObject {
    Q_OBJECT

public:
    static inline const QString defaultLocaltimePath = QStringLiteral("/etc/localtime");
    static inline const QString loginService = QStringLiteral("org.freedesktop.login1");
    static inline const QString loginPath = QStringLiteral("/org/freedesktop/login1");
    static inline const QString loginInterface = QStringLiteral("org.freedesktop.login1.Manager");
    static inline const QString timeService = QStringLiteral("org.freedesktop.timedate1");
    static inline const QString timePath = QStringLiteral("/org/freedesktop/timedate1");

    explicit SystemEvents(QDBusConnection systemBus, QString localtimePath = defaultLocaltimePath,
                          QObject* parent = nullptr);
    ~SystemEvents() override;

    // Whether the bus half listens (a connected system bus).
    [[nodiscard]] bool listensOnBus() const { return listensOnBus_; }
    // Whether a set of the wall clock is heard (the kernel gave a cancellable timer).
    [[nodiscard]] bool watchesClock() const { return clockTimer_ >= 0; }

Q_SIGNALS:
    void woke();
    void timeZoneChanged();
    // The wall clock was set: by hand, by time sync stepping it, or on a resume.
    void clockChanged();

private Q_SLOTS:
    void prepareForSleep(bool starting);
    void timePropertiesChanged(const QString& interface, const QVariantMap& changed,
                               const QStringList& invalidated);

private:
    void watchClock();
    bool armClockTimer();
    void clockTimerReady();
    void watchLocaltime();
    void localtimeTouched();
    void zoneChanged();
    [[nodiscard]] QString localtimeSignature() const;

    QString localtimePath_;
    QString lastSignature_;
    QFileSystemWatcher watcher_;
    bool listensOnBus_ = false;
    int clockTimer_ = -1;
    QSocketNotifier* clockNotifier_ = nullptr;
};

}  // namespace velmoran::platform
