// The desktop portal's global shortcuts on a test's private bus: it answers CreateSession and
// BindShortcuts through request objects as the portal does (the Response signal after the
// method's reply), records what was bound and which sessions were closed, and plays presses
// back as Activated.
#pragma once

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QObject>
#include <QStringList>
#include <QTimer>
#include <QVariantMap>
#include <memory>
#include <vector>

#include "hotkeys/PortalShortcuts.h"

namespace velmoran::testsupport {

class FakeShortcutsPortal;

// A session object: Close releases its shortcuts.
class FakePortalSession : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Session")

public:
    FakePortalSession(QStringList& closed, QString path)
        : closed_(closed), path_(std::move(path)) {}

public Q_SLOTS:
    void Close() { closed_ << path_; }

private:
    QStringList& closed_;
    QString path_;
};

class FakeShortcutsPortal : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.GlobalShortcuts")
    Q_PROPERTY(uint version READ version)

public:
    struct Bound {
        QString session;
        platform::PortalShortcut shortcut;
    };

    static constexpr char desktopPath[] = "/org/freedesktop/portal/desktop";

    bool registerOn(QDBusConnection bus) {
        qDBusRegisterMetaType<platform::PortalShortcut>();
        qDBusRegisterMetaType<platform::PortalShortcutList>();
        bus_ = bus;
        return bus.registerObject(
                   QLatin1String(desktopPath), this,
                   QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllProperties) &&
               bus.registerService(QStringLiteral("org.freedesktop.portal.Desktop"));
    }

    uint version() const { return 1; }

    // A press of the shortcut `id` in `session`, as the compositor reports it.
    void activate(const QString& session, const QString& id) {
        QDBusMessage signal = QDBusMessage::createSignal(
            QLatin1String(desktopPath), QStringLiteral("org.freedesktop.portal.GlobalShortcuts"),
            QStringLiteral("Activated"));
        signal << QVariant::fromValue(QDBusObjectPath(session)) << id << qulonglong(0)
               << QVariantMap();
        bus_.send(signal);
    }

    std::vector<Bound> bound;
    QStringList closed;
    uint bindResponse = 0;  // what the next binds answer: 0 granted, 1 cancelled, 2 failed

public Q_SLOTS:
    QDBusObjectPath CreateSession(const QVariantMap& options) {
        const QString session = QLatin1String(desktopPath) + QStringLiteral("/session/") +
                                callerPart() + u'/' +
                                options.value(QStringLiteral("session_handle_token")).toString();
        sessions_.push_back(std::make_unique<FakePortalSession>(closed, session));
        bus_.registerObject(session, sessions_.back().get(), QDBusConnection::ExportAllSlots);
        return respond(options, 0, {{QStringLiteral("session_handle"), session}});
    }

    QDBusObjectPath BindShortcuts(const QDBusObjectPath& session,
                                  const QList<velmoran::platform::PortalShortcut>& shortcuts,
                                  const QString&, const QVariantMap& options) {
        for (const platform::PortalShortcut& s : shortcuts) bound.push_back({session.path(), s});
        return respond(options, bindResponse, {});
    }

private:
    QString callerPart() const {
        QString caller = message().service().mid(1);
        return caller.replace(u'.', u'_');
    }
    // The request object's path; its Response goes out once the reply has.
    QDBusObjectPath respond(const QVariantMap& options, uint response, const QVariantMap& results) {
        const QString request = QLatin1String(desktopPath) + QStringLiteral("/request/") +
                                callerPart() + u'/' +
                                options.value(QStringLiteral("handle_token")).toString();
        QTimer::singleShot(0, this, [this, request, response, results] {
            QDBusMessage signal = QDBusMessage::createSignal(
                request, QStringLiteral("org.freedesktop.portal.Request"),
                QStringLiteral("Response"));
            signal << response << results;
            bus_.send(signal);
        });
        return QDBusObjectPath(request);
    }

    QDBusConnection bus_{QString()};
    std::vector<std::unique_ptr<FakePortalSession>> sessions_;
};

}  // namespace velmoran::testsupport
