/*
 * Keeps reminders in a file and hands them to the desktop's notification server when they fall
 * due. An entry without a shownId is waiting and one with it is on screen; that one field decides
 * how load, fireDue, pendingReminders and removePending treat it. No list stays in memory: each
 * change loads the file, edits the list and saves it whole. rearm then sets the timer from what
 * the file holds, so a save has to come before it. The public operations go through runOn to this
 * object's thread, where the server's replies are handled too.
 */
#include "services/SystemNotificationCenter.h"

#include <QJsonObject>
#include <QTimeZone>
#include <algorithm>
#include <utility>

#include "foundation/Log.h"
#include "foundation/RunOnThread.h"

namespace velmoran {

namespace {

constexpr char notificationErrorDomain[] = "VelmoranNotificationErrorDomain";
constexpr int invalidFireDateCode = 1;

// An entry still to be shown, as opposed to one on screen kept for its clicks.
bool isWaiting(const platform::PendingNotification& entry) { return !entry.shownId; }

// Rounds to the nearest millisecond, so 1700000000.25 seconds gives 1700000000250 ms and a small
// floating-point error does not shift the instant.
QDateTime instantOfSeconds(double seconds) {
    return QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(std::llround(seconds * 1000.0)),
                                          QTimeZone::utc());
}

}  // namespace

// The last two fields, shownId and shownBy, start empty, which makes the new entry a waiting one.
// A fire date of 09:00:00.900 is kept as 09:00:00; isSameReminder allows for a difference of under
// a second.
std::optional<platform::PendingNotification> pendingEntry(const ReminderRequest& request) {
    if (!request.fireDate.isValid()) return std::nullopt;
    // Whole seconds, as a calendar trigger keeps them: the fraction is dropped, not rounded.
    return platform::PendingNotification{request.identifier,
                                         request.fireDate.toSecsSinceEpoch(),
                                         request.title,
                                         request.body,
                                         QJsonObject::fromVariantMap(reminderUserInfo(request)),
                                         std::nullopt,
                                         {}};
}

// The event's id and start must be present with the right JSON types, since a reminder means
// nothing without them. A missing or non-boolean carriesTitle only counts as false.
std::optional<ReminderRequest> reminderRequestFromPending(const platform::PendingNotification& e) {
    if (!e.identifier.startsWith(QLatin1String(reminderIdentifierPrefix))) return std::nullopt;
    const QJsonValue id = e.userInfo.value(QLatin1String(ReminderUserInfoKey::eventID));
    const QJsonValue start = e.userInfo.value(QLatin1String(ReminderUserInfoKey::eventStart));
    if (!id.isString() || !start.isDouble()) return std::nullopt;
    const QJsonValue title = e.userInfo.value(QLatin1String(ReminderUserInfoKey::carriesTitle));
    return ReminderRequest{e.identifier,
                           QDateTime::fromSecsSinceEpoch(e.fireSeconds, QTimeZone::utc()),
                           e.title,
                           e.body,
                           title.isBool() && title.toBool(),
                           id.toString(),
                           instantOfSeconds(start.toDouble())};
}

// server_ and file_ are built from environment_, not from the moved-from parameter, so
// environment_ has to stay declared before them in the class.
SystemNotificationCenter::SystemNotificationCenter(Environment environment, QObject* parent)
    : QObject(parent),
      environment_(std::move(environment)),
      server_(environment_.bus),
      file_(environment_.pendingFilePath) {
    connect(&server_, &platform::DesktopNotifications::actionInvoked, this,
            &SystemNotificationCenter::tapped);
    connect(&server_, &platform::DesktopNotifications::notificationClosed, this,
            &SystemNotificationCenter::closed);
}

// Sorts the stored entries into those still to come and those to show now, and writes the first
// group back before showing the second.
void SystemNotificationCenter::load() {
    const qint64 now = environment_.now().toSecsSinceEpoch();
    std::vector<platform::PendingNotification> kept;
    std::vector<std::pair<platform::PendingNotification, Showing>> toShow;
    const QString server = server_.serverIdentity();
    const auto droppedShownId = [](const QString& identifier) {
        Log::app().log(QStringLiteral("reminder shown id dropped at load id=%1 reason=idOutOfRange")
                           .arg(identifier));
    };
    for (platform::PendingNotification entry : file_.load(droppedShownId)) {
        // Strictly later than now: with now at 1000, an entry for 1001 is kept and one for 1000 is
        // due, the same boundary fireDue uses.
        if (isWaiting(entry) && entry.fireSeconds > now) {
            kept.push_back(entry);
            continue;
        }
        // One an earlier run showed: the server sends its clicks to that run alone, so it is
        // closed and, while its event is still ahead, shown again by this one. Closed only by
        // the server that showed it: another one's same id is another program's notification.
        const Showing showing = isWaiting(entry) ? Showing::due : Showing::again;
        // Emptying both fields turns the entry back into a waiting one, ready for the id of its
        // next showing. The choice between due and again is made above because isWaiting would be
        // true for every entry after this.
        const std::optional<quint32> shown = std::exchange(entry.shownId, std::nullopt);
        const QString shownBy = std::exchange(entry.shownBy, QString());
        // Without the isEmpty test, an entry stored with an empty shownBy would match an empty
        // identity and its id would be closed on a server nobody identified.
        if (shown && !server.isEmpty() && shownBy == server) server_.close(*shown);
        const std::optional<ReminderRequest> reminder = reminderRequestFromPending(entry);
        // An entry that does not read back as a reminder is dropped here along with one whose
        // event has started.
        if (reminder && reminder->eventStart > environment_.now()) {
            toShow.emplace_back(std::move(entry), showing);
        } else {
            Log::app().log(QStringLiteral("reminder dropped at load id=%1 reason=eventPassed")
                               .arg(entry.identifier));
        }
    }
    // Saved before anything is shown, because noteShown appends to the list in the file. Writing
    // `kept` after a noteShown would erase the entry it had just added.
    save(kept);
    for (const auto& [entry, showing] : toShow) show(entry, showing);
    rearm();
}

QFuture<NotificationAuthorization> SystemNotificationCenter::authorizationStatus() {
    return runOn<NotificationAuthorization>(this, [this] {
        return server_.isServiceAvailable() ? NotificationAuthorization::authorized
                                            : NotificationAuthorization::restricted;
    });
}

QFuture<NotificationAuthorization> SystemNotificationCenter::requestAuthorization() {
    // The desktop asks no permission: the answer is whether a server is there to show them.
    return authorizationStatus();
}

// Entries on screen and entries that do not read back as reminders are left out of the answer but
// stay in the file.
QFuture<std::vector<ReminderRequest>> SystemNotificationCenter::pendingReminders() {
    return runOn<std::vector<ReminderRequest>>(this, [this] {
        std::vector<ReminderRequest> out;
        for (const platform::PendingNotification& entry : file_.load()) {
            if (!isWaiting(entry)) continue;
            if (std::optional<ReminderRequest> r = reminderRequestFromPending(entry))
                out.push_back(*r);
        }
        return out;
    });
}

QFuture<void> SystemNotificationCenter::schedule(const std::vector<ReminderRequest>& requests) {
    // The lambda takes its own copy of the requests, since the caller's vector may be gone by the
    // time it runs.
    return runOn<void>(this, [this, requests] { addPending(requests); });
}

// The whole batch costs one load, one save and one rearm. An empty batch returns early and leaves
// the file and the timer alone.
void SystemNotificationCenter::addPending(const std::vector<ReminderRequest>& requests) {
    if (requests.empty()) return;
    std::vector<platform::PendingNotification> entries = file_.load();
    for (const ReminderRequest& request : requests) {
        const std::optional<platform::PendingNotification> entry = pendingEntry(request);
        // An invalid fire date is logged and skipped, and the other requests still go in. The
        // future from schedule does not carry the failure.
        if (!entry) {
            Log::app().error(QStringLiteral("알림 예약 실패: %1 %2")
                                 .arg(QLatin1String(notificationErrorDomain),
                                      QString::number(invalidFireDateCode)));
            continue;
        }
        // A request replaces a pending one with the same identifier.
        std::erase_if(entries, [&](const auto& e) {
            // An entry on screen with the same identifier stays, as tapped and closed still need
            // its shownId. Earlier requests of this batch are already in the list, so of two with
            // one identifier the later wins.
            return isWaiting(e) && e.identifier == entry->identifier;
        });
        entries.push_back(*entry);
    }
    save(entries);
    rearm();
}

// Touches waiting entries only, so a reminder already on screen is not taken down. Identifiers
// that match nothing are ignored, and the timer is set again because the removed entry may have
// been the next one.
QFuture<void> SystemNotificationCenter::removePending(const QStringList& identifiers) {
    return runOn<void>(this, [this, identifiers] {
        std::vector<platform::PendingNotification> entries = file_.load();
        std::erase_if(entries, [&](const auto& e) {
            return isWaiting(e) && identifiers.contains(e.identifier);
        });
        save(entries);
        rearm();
    });
}

// Arms one timer for the earliest waiting entry. Timers already running are not cancelled; each
// compares its captured number with armNumber_ and does nothing when a later call has raised it.
void SystemNotificationCenter::rearm() {
    const unsigned long number = ++armNumber_;  // an older timer finds itself outdated
    std::vector<platform::PendingNotification> entries = file_.load();
    std::erase_if(entries, [](const auto& e) { return !isWaiting(e); });
    // The number has gone up by now, so a timer armed for an entry since removed stays without
    // effect.
    if (entries.empty()) return;
    const auto next = std::min_element(
        entries.begin(), entries.end(),
        [](const auto& a, const auto& b) { return a.fireSeconds < b.fireSeconds; });
    const qint64 untilNext = environment_.now().msecsTo(
        QDateTime::fromSecsSinceEpoch(next->fireSeconds, QTimeZone::utc()));
    // A fire time in the past gives a negative span and becomes 0, so it fires at once. One three
    // hours away becomes 60 minutes: fireDue then finds nothing due and arms the next wait with
    // two hours left.
    const std::chrono::milliseconds wait =
        std::clamp(std::chrono::milliseconds(untilNext), std::chrono::milliseconds(0), longestWait);
    environment_.scheduler.runAfter(wait, this, [this, number] {
        if (number == armNumber_) fireDue();
    });
}

// Also runs when a capped wait ends, with nothing due; it then only saves the same entries and
// arms the timer again.
void SystemNotificationCenter::fireDue() {
    const qint64 now = environment_.now().toSecsSinceEpoch();
    std::vector<platform::PendingNotification> kept;
    std::vector<platform::PendingNotification> due;
    // Entries on screen go to `kept` whatever their fire time, so they are not shown a second
    // time.
    for (const platform::PendingNotification& entry : file_.load())
        (isWaiting(entry) && entry.fireSeconds <= now ? due : kept).push_back(entry);
    // The due entries leave the file before rearm reads it; otherwise it would find them in the
    // past and wake at once, over and over. As in load, the save also has to precede any
    // noteShown.
    save(kept);
    for (const platform::PendingNotification& entry : due) show(entry, Showing::due);
    rearm();
}

void SystemNotificationCenter::show(const platform::PendingNotification& entry, Showing showing) {
    const platform::DesktopNotifications::Content content{
        entry.title, entry.body, QString::fromUtf8(openActionLabel), showing == Showing::again};
    // The reply comes later, when the caller's vector may be gone, so the continuation holds its
    // own copy of the entry. Passing `this` as context runs it on this object's thread.
    server_.notify(environment_.appName, content)
        .then(this, [this, entry,
                     showing](const Result<quint32, platform::NotificationError>& shown) {
            // The entry left the file before show was called and is not put back, so a showing
            // that fails is not tried again.
            if (!shown.ok()) {
                Log::app().error(QStringLiteral("알림 표시 실패: %1 %2 id=%3")
                                     .arg(shown.error().domain, QString::number(shown.error().code),
                                          entry.identifier));
                return;
            }
            // The id is stored before the handler is called, so a click can be matched whatever
            // the handler does.
            noteShown(entry, shown.value());
            if (showing == Showing::again) return;  // delivered by the earlier run
            if (const DeliveredHandler handler = onDelivered()) handler();
        });
}

// Loads the file afresh, since other changes may have been saved between the request and the
// reply. The server's identity is stored beside the id because load closes an old id only on the
// server that gave it.
void SystemNotificationCenter::noteShown(platform::PendingNotification entry, quint32 id) {
    std::vector<platform::PendingNotification> entries = file_.load();
    entry.shownId = id;
    entry.shownBy = server_.serverIdentity();
    entries.push_back(std::move(entry));
    save(entries);
}

void SystemNotificationCenter::tapped(quint32 id, const QString&) {
    // Any action of a reminder is a tap; the server reports other programs' ids as well.
    const std::vector<platform::PendingNotification> entries = file_.load();
    // An empty shownId equals no number, so waiting entries cannot match.
    const auto found = std::find_if(entries.begin(), entries.end(),
                                    [id](const auto& e) { return e.shownId == id; });
    if (found == entries.end()) return;  // not one of ours
    // The entry stays in the file after a tap; it goes when the server reports the notification
    // closed.
    const ReminderTap tap = ReminderTap::fromUserInfo(found->userInfo.toVariantMap());
    if (const TapHandler handler = onTap()) handler(tap);
}

void SystemNotificationCenter::closed(quint32 id) {
    std::vector<platform::PendingNotification> entries = file_.load();
    // Saves only when an entry was erased, so closings of other programs' notifications cause no
    // write.
    if (std::erase_if(entries, [id](const auto& e) { return e.shownId == id; }) > 0) save(entries);
}

// Replaces the whole stored list, so callers pass every entry that is to remain. A failed write is
// logged and not reported to the caller.
void SystemNotificationCenter::save(const std::vector<platform::PendingNotification>& entries) {
    if (!file_.save(entries))
        Log::app().error(QStringLiteral("pending reminders not saved path=%1").arg(file_.path()));
}

}  // namespace velmoran
