#include "systemevents/SystemEvents.h"

#include <sys/timerfd.h>
#include <unistd.h>

#include <QDateTime>
#include <QFileInfo>
#include <cerrno>
#include <ctime>

namespace velmoran::platform {

SystemEvents::SystemEvents(QDBusConnection systemBus, QString localtimePath, QObject* parent)
    : QObject(parent), localtimePath_(std::move(localtimePath)) {
    if (systemBus.isConnected()) {
        const bool sleep =
            systemBus.connect(loginService, loginPath, loginInterface,
                              QStringLiteral("PrepareForSleep"), this, SLOT(prepareForSleep(bool)));
        const bool zone = systemBus.connect(
            timeService, timePath, QStringLiteral("org.freedesktop.DBus.Properties"),
            QStringLiteral("PropertiesChanged"), this,
            SLOT(timePropertiesChanged(QString, QVariantMap, QStringList)));
        listensOnBus_ = sleep || zone;
    }
    connect(&watcher_, &QFileSystemWatcher::fileChanged, this, &SystemEvents::localtimeTouched);
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, this,
            &SystemEvents::localtimeTouched);
    lastSignature_ = localtimeSignature();
    watchLocaltime();
    watchClock();
}

SystemEvents::~SystemEvents() {
    // The notifier goes before its descriptor, so that nothing watches a closed number.
    delete clockNotifier_;
    if (clockTimer_ >= 0) ::close(clockTimer_);
}

// A realtime timer set far ahead and cancelled whenever the clock is set: it never fires,
// but its descriptor turns readable, with ECANCELED, at each set.
void SystemEvents::watchClock() {
    clockTimer_ = ::timerfd_create(CLOCK_REALTIME, TFD_NONBLOCK | TFD_CLOEXEC);
    if (clockTimer_ < 0) return;
    if (!armClockTimer()) {
        ::close(clockTimer_);
        clockTimer_ = -1;
        return;
    }
    clockNotifier_ = new QSocketNotifier(clockTimer_, QSocketNotifier::Read, this);
    connect(clockNotifier_, &QSocketNotifier::activated, this, &SystemEvents::clockTimerReady);
}

bool SystemEvents::armClockTimer() {
    constexpr time_t tenYears = 10 * 366 * 24 * 3600;
    itimerspec expiry{};
    expiry.it_value.tv_sec = std::time(nullptr) + tenYears;
    return ::timerfd_settime(clockTimer_, TFD_TIMER_ABSTIME | TFD_TIMER_CANCEL_ON_SET, &expiry,
                             nullptr) == 0;
}

void SystemEvents::clockTimerReady() {
    quint64 expirations = 0;
    const ssize_t read = ::read(clockTimer_, &expirations, sizeof expirations);
    const bool set = read < 0 && errno == ECANCELED;
    armClockTimer();  // a cancelled timer stays quiet until it is set again
    if (set) Q_EMIT clockChanged();
}

void SystemEvents::prepareForSleep(bool starting) {
    if (!starting) Q_EMIT woke();
}

void SystemEvents::timePropertiesChanged(const QString& interface, const QVariantMap& changed,
                                         const QStringList& invalidated) {
    if (interface != timeService) return;
    const QString key = QStringLiteral("Timezone");
    if (changed.contains(key) || invalidated.contains(key)) zoneChanged();
}

// The file is usually a symbolic link that the system replaces, so its folder is watched too
// and the file is watched again after each change.
void SystemEvents::watchLocaltime() {
    if (localtimePath_.isEmpty()) return;
    const QFileInfo file(localtimePath_);
    const QString folder = file.absolutePath();
    if (!watcher_.directories().contains(folder) && QFileInfo::exists(folder)) {
        watcher_.addPath(folder);
    }
    if (!watcher_.files().contains(localtimePath_) && file.exists()) {
        watcher_.addPath(localtimePath_);
    }
}

// What tells one version of the file from another: where the link points, size and time.
QString SystemEvents::localtimeSignature() const {
    const QFileInfo file(localtimePath_);
    if (!file.exists()) return {};
    return file.symLinkTarget() + QLatin1Char('|') + QString::number(file.size()) +
           QLatin1Char('|') + QString::number(file.lastModified().toMSecsSinceEpoch());
}

// The folder reports every file of it; only a change of the localtime file counts.
void SystemEvents::localtimeTouched() {
    const QString signature = localtimeSignature();
    watchLocaltime();
    if (signature == lastSignature_) return;
    lastSignature_ = signature;
    zoneChanged();
}

void SystemEvents::zoneChanged() {
    tzset();
    Q_EMIT timeZoneChanged();
}

}  // namespace velmoran::platform
