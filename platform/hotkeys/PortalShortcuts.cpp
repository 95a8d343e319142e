/*
 * Binds a global shortcut through the desktop portal in two chained requests: bind creates a
 * session, and its answer starts bindInSession, whose answer is emitted as bound. One request is
 * outstanding at a time, held as the path being listened to and the callback to run. A Response
 * signal or a failed call both end in onResponse, which clears that state before running the
 * callback. close drops the outstanding request and the session, and the generation counter keeps
 * late call errors from reaching a newer bind.
 */
#include "hotkeys/PortalShortcuts.h"

#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

namespace velmoran::platform {
namespace {

const QString service = QStringLiteral("org.freedesktop.portal.Desktop");
const QString path = QStringLiteral("/org/freedesktop/portal/desktop");
const QString interface = QStringLiteral("org.freedesktop.portal.GlobalShortcuts");
const QString requestInterface = QStringLiteral("org.freedesktop.portal.Request");
// The same number stands for failures found on this side, so a listener to bound handles them like
// a refusal by the portal.
constexpr uint failedResponse = 2;
constexpr int offerTimeoutMs = 2000;

// The static local runs the registration once per process. Without it QtDBus could not marshal the
// shortcut list that BindShortcuts sends.
void registerTypes() {
    static const bool once = [] {
        qDBusRegisterMetaType<PortalShortcut>();
        qDBusRegisterMetaType<PortalShortcutList>();
        return true;
    }();
    (void)once;
}

// The session handle comes as a string from most portals and as an object path from some.
QString handleText(const QVariant& value) {
    if (value.metaType() == QMetaType::fromType<QDBusObjectPath>())
        return value.value<QDBusObjectPath>().path();
    return value.toString();
}

}  // namespace

// The parts follow the order of the table here, not of the bits, and the key comes last: modifiers
// 0x900 with key code 49 give "CTRL+ALT+space".
std::optional<QString> portalTrigger(StoredKeyCombo combo) {
    const std::optional<QString> key = keyName(combo.keyCode);
    if (!key) return std::nullopt;
    const std::pair<quint32, const char*> modifiers[] = {
        {StoredModifier::ctrl, "CTRL"},
        {StoredModifier::alt, "ALT"},
        {StoredModifier::shift, "SHIFT"},
        {StoredModifier::super, "LOGO"},
    };
    QStringList parts;
    for (const auto& [bit, name] : modifiers) {
        if (combo.modifiers & bit) parts << QLatin1String(name);
    }
    parts << *key;
    return parts.join(u'+');
}

// Fields must be written in the order of the D-Bus signature, and operator>> must read them in the
// same order.
QDBusArgument& operator<<(QDBusArgument& argument, const PortalShortcut& shortcut) {
    argument.beginStructure();
    argument << shortcut.id << shortcut.options;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, PortalShortcut& shortcut) {
    argument.beginStructure();
    argument >> shortcut.id >> shortcut.options;
    argument.endStructure();
    return argument;
}

bool PortalShortcuts::isOffered(const QDBusConnection& bus) {
    QDBusMessage get = QDBusMessage::createMethodCall(
        service, path, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    get << interface << QStringLiteral("version");
    // A missing portal, a portal without this interface and a timeout all come back as an error
    // message, so just a real reply counts.
    return bus.call(get, QDBus::Block, offerTimeoutMs).type() == QDBusMessage::ReplyMessage;
}

PortalShortcuts::PortalShortcuts(const QDBusConnection& bus, QObject* parent)
    : QObject(parent), bus_(bus) {
    registerTypes();
    // Subscribed once for the object's lifetime, whatever session is current; onActivated filters
    // by session.
    bus_.connect(service, path, interface, QStringLiteral("Activated"), this,
                 SLOT(onActivated(QDBusMessage)));
}

PortalShortcuts::~PortalShortcuts() { close(); }

void PortalShortcuts::bind(const QString& id, const QString& description, const QString& trigger) {
    // Also cancels a bind still waiting for its answer, which then emits no bound.
    close();
    // Session and request tokens draw on one counter, so no two are alike: the first bind uses
    // velmoran_session1, then velmoran2 and velmoran3 for its two requests.
    const QString token = QStringLiteral("velmoran_session%1").arg(++tokens_);
    request(QStringLiteral("CreateSession"), {}, {{QStringLiteral("session_handle_token"), token}},
            [this, id, description, trigger](uint response, const QVariantMap& results) {
                session_ = handleText(results.value(QStringLiteral("session_handle")));
                // A success without a session handle is useless for binding, so it is reported as
                // failure 2.
                if (response != 0 || session_.isEmpty()) {
                    Q_EMIT bound(response != 0 ? response : failedResponse);
                    return;
                }
                bindInSession(id, description, trigger);
            });
}

void PortalShortcuts::bindInSession(const QString& id, const QString& description,
                                    const QString& trigger) {
    const PortalShortcutList shortcuts{{id,
                                        {{QStringLiteral("description"), description},
                                         {QStringLiteral("preferred_trigger"), trigger}}}};
    request(
        QStringLiteral("BindShortcuts"),
        {QVariant::fromValue(QDBusObjectPath(session_)), QVariant::fromValue(shortcuts), QString()},
        {}, [this](uint response, const QVariantMap&) { Q_EMIT bound(response); });
}

void PortalShortcuts::close() {
    // Error replies to calls made before this point carry the old number and are ignored when they
    // arrive.
    ++generation_;
    pending_ = nullptr;
    if (!pendingPath_.isEmpty()) {
        bus_.disconnect(service, pendingPath_, requestInterface, QStringLiteral("Response"), this,
                        SLOT(onResponse(uint, QVariantMap)));
        pendingPath_.clear();
    }
    if (session_.isEmpty()) return;
    // Sent without waiting for a reply, so closing does not block, not even in the destructor.
    bus_.asyncCall(QDBusMessage::createMethodCall(service, session_,
                                                  QStringLiteral("org.freedesktop.portal.Session"),
                                                  QStringLiteral("Close")));
    session_.clear();
}

void PortalShortcuts::request(const QString& method, QList<QVariant> arguments, QVariantMap options,
                              Answer answer) {
    const QString token = QStringLiteral("velmoran%1").arg(++tokens_);
    options.insert(QStringLiteral("handle_token"), token);
    // The portal names the request after the caller and the token: listened to before the
    // call, so that an answer sent at once is not missed.
    QString sender = bus_.baseService().mid(1);
    // A bus name such as ":1.42" loses its colon and becomes "1_42", giving a path that ends in
    // "/request/1_42/velmoran2".
    sender.replace(u'.', u'_');
    pendingPath_ = path + QStringLiteral("/request/") + sender + u'/' + token;
    pending_ = std::move(answer);
    bus_.connect(service, pendingPath_, requestInterface, QStringLiteral("Response"), this,
                 SLOT(onResponse(uint, QVariantMap)));
    QDBusMessage call = QDBusMessage::createMethodCall(service, path, interface, method);
    // The options go last, after the method's own arguments, as the portal's methods expect them.
    arguments.append(options);
    call.setArguments(arguments);
    auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, generation = generation_](QDBusPendingCallWatcher* finished) {
                finished->deleteLater();
                const QDBusPendingReply<QDBusObjectPath> reply = *finished;
                // A successful reply only confirms the request; the outcome follows as a Response
                // signal. After an error no signal comes, so the failure is passed on here.
                if (generation == generation_ && reply.isError()) onResponse(failedResponse, {});
            });
}

void PortalShortcuts::onResponse(uint response, const QVariantMap& results) {
    if (!pendingPath_.isEmpty()) {
        bus_.disconnect(service, pendingPath_, requestInterface, QStringLiteral("Response"), this,
                        SLOT(onResponse(uint, QVariantMap)));
        pendingPath_.clear();
    }
    // Taken out before it runs, since the callback for CreateSession starts the next request,
    // which sets pending_ and pendingPath_ anew; clearing them afterwards would lose that request.
    const Answer answer = std::exchange(pending_, nullptr);
    if (answer) answer(response, results);
}

void PortalShortcuts::onActivated(const QDBusMessage& signal) {
    // (o session, s id, t time stamp, a{sv} options): the time and options are not needed.
    const QList<QVariant> arguments = signal.arguments();
    if (arguments.size() < 2 || session_.isEmpty()) return;
    // The signal is broadcast for any session, so those of others are dropped by comparing the
    // handle.
    if (arguments[0].value<QDBusObjectPath>().path() == session_)
        Q_EMIT activated(arguments[1].toString());
}

}  // namespace velmoran::platform
