/*
 * Keeps the reminder choices and the last seen permission in memory, and turns them into pending
 * notifications. A changed choice is set in its field, stored, journalled and followed by a
 * re-plan. Each re-plan waits for the one before it, reads the permission, fetches the events,
 * plans them and sends the centre only the differences. The shared generation counter tells a run
 * that a newer request exists, and the run then stops at its next check, until it has begun to
 * change the pending reminders.
 */
#include "services/ReminderModel.h"

#include <QPromise>

#include "foundation/AssignIfChanged.h"
#include "foundation/NextTurn.h"
#include "foundation/TimeStyle.h"

namespace velmoran {
namespace {

namespace Key = PreferenceKey;

// For the branches with nothing left to do: a continuation that returns a future must return the
// same type on every path.
QFuture<void> done() { return QtFuture::makeReadyFuture(); }

QString onOff(bool on) { return on ? QStringLiteral("on") : QStringLiteral("off"); }

}  // namespace

// The settings and overrides are read through the parameter, not through `preferences_`: they are
// declared before it, so the member is not yet bound when they are initialised.
ReminderModel::ReminderModel(NotificationCenterProviding& center, Preferences& preferences,
                             Fetch fetch, std::function<QSet<QString>()> hiddenCalendarIDs,
                             std::function<ReminderContext()> context, QObject* parent)
    : QObject(parent),
      settings_{preferences.reminderEnabled(), preferences.reminderLead(),
                preferences.reminderSkipAlarms(), preferences.reminderShowTitle()},
      overrides_(preferences.reminderOverrides()),
      center_(center),
      preferences_(preferences),
      fetch_(std::move(fetch)),
      hiddenCalendarIDs_(std::move(hiddenCalendarIDs)),
      context_(std::move(context)) {}

void ReminderModel::setSetAwaiting(std::function<void(bool)> setAwaiting) {
    setAwaiting_ = std::move(setAwaiting);
}

void ReminderModel::setJournal(Journal journal) { journal_ = std::move(journal); }

QFuture<void> ReminderModel::launch() { return reschedule(QStringLiteral("launch")); }

// ---- Permission -----------------------------------------------------------------------------

QFuture<bool> ReminderModel::requestPermission() {
    // Callers take this false as a refusal: `setEnabled` then changes nothing, and `setOverride`
    // raises `eventPermissionBlocked`.
    if (isRequesting_) return QtFuture::makeReadyFuture(false);
    return center_.authorizationStatus()
        .then(this,
              [this](NotificationAuthorization status) {
                  // Only an undecided permission leads to a prompt; any other status is the answer
                  // as it stands and is journalled with "asked" 0, against 1 after a prompt.
                  if (status == NotificationAuthorization::notDetermined) return prompt();
                  setAuthorization(status);
                  writeJournal(
                      {{"t", "reminder.permission"}, {"result", rawValue(status)}, {"asked", "0"}});
                  return QtFuture::makeReadyFuture(status == NotificationAuthorization::authorized);
              })
        .unwrap();
}

// Brackets the system request with `isRequesting_` and the awaiting callback. Both are taken back
// before the answer is stored, so whoever hears `authorizationChanged` already sees the prompt as
// over.
QFuture<bool> ReminderModel::prompt() {
    setRequesting(true);
    if (setAwaiting_) setAwaiting_(true);
    return center_.requestAuthorization().then(this, [this](NotificationAuthorization status) {
        if (setAwaiting_) setAwaiting_(false);
        setRequesting(false);
        setAuthorization(status);
        writeJournal({{"t", "reminder.permission"}, {"result", rawValue(status)}, {"asked", "1"}});
        return status == NotificationAuthorization::authorized;
    });
}

QFuture<void> ReminderModel::refreshAuthorization() {
    return center_.authorizationStatus()
        .then(this,
              [this](NotificationAuthorization status) {
                  // The comparison is with the last status seen, which starts as not determined. A
                  // first read of "authorized" therefore counts as a change and re-plans.
                  if (status == authorization_) return done();
                  setAuthorization(status);
                  if (status == NotificationAuthorization::authorized) {
                      // The earlier refusal no longer holds once permission is there, so the flag
                      // must not outlive it.
                      setEventPermissionBlocked(false);
                  }
                  return reschedule(QStringLiteral("authorization"));
              })
        .unwrap();
}

// ---- General settings -----------------------------------------------------------------------

QFuture<void> ReminderModel::setEnabled(bool on) {
    if (on == settings_.enabled) return done();
    // Switching off needs no permission, so it skips the question and works even when
    // notifications are denied.
    if (!on) return applyEnabled(false);
    return requestPermission()
        .then(this,
              [this](bool granted) {
                  if (!granted) return done();
                  // A grant asked for by the general switch also settles an earlier refusal for a
                  // single event.
                  setEventPermissionBlocked(false);
                  return applyEnabled(true);
              })
        .unwrap();
}

// The field changes before the re-plan is requested, because the run reads `settings_` and not a
// value passed along. The returned future is that of the re-plan, so a caller that waits also
// waits for the notifications.
QFuture<void> ReminderModel::applyEnabled(bool on) {
    ReminderSettings changed = settings_;
    changed.enabled = on;
    setSettings(changed);
    preferences_.defaults().setBoolean(Key::reminderEnabled, on);
    writeJournal({{"t", "settings.change"}, {"key", "reminderEnabled"}, {"value", onOff(on)}});
    return reschedule(QStringLiteral("settings"));
}

void ReminderModel::setLeadMinutes(int minutes) {
    // An unchanged lead is dropped too, so repeating a value causes no write, journal line or
    // re-plan.
    if (minutes < 1 || minutes == settings_.leadMinutes) return;
    ReminderSettings changed = settings_;
    changed.leadMinutes = minutes;
    setSettings(changed);
    preferences_.defaults().setInteger(Key::reminderLead, minutes);
    writeJournal(
        {{"t", "settings.change"}, {"key", "reminderLead"}, {"value", QString::number(minutes)}});
    // A re-plan of its own that nobody waits for.
    onNextTurn(this, [this] { reschedule(QStringLiteral("settings")); });
}

void ReminderModel::setSkipCalendarAlarms(bool skip) {
    changeSetting(&ReminderSettings::skipCalendarAlarms, skip, Key::reminderSkipAlarms,
                  "reminderSkipAlarms");
}

void ReminderModel::setShowTitle(bool show) {
    changeSetting(&ReminderSettings::showTitle, show, Key::reminderShowTitle, "reminderShowTitle");
}

// The shared path of the plain on/off settings. The member pointer picks the field, `key` the
// stored preference and `journalKey` the name in the journal; the three must belong to the same
// setting.
void ReminderModel::changeSetting(bool ReminderSettings::*field, bool value, QLatin1String key,
                                  const char* journalKey) {
    if (settings_.*field == value) return;
    ReminderSettings changed = settings_;
    changed.*field = value;
    setSettings(changed);
    preferences_.defaults().setBoolean(key, value);
    writeJournal(
        {{"t", "settings.change"}, {"key", QLatin1String(journalKey)}, {"value", onOff(value)}});
    // Requested on a later turn and not waited for, as with the lead. Two switches flipped
    // together queue two requests, and the older one gives way to the newer if it has not
    // finished.
    onNextTurn(this, [this] { reschedule(QStringLiteral("settings")); });
}

// ---- Per-event overrides --------------------------------------------------------------------

std::optional<ReminderOverride> ReminderModel::override(const CalendarEvent& event) const {
    // The lookup goes by `reminderKey`, so events with the same non-empty `itemID` share one
    // override.
    const auto found = overrides_.constFind(reminderKey(event));
    if (found == overrides_.constEnd()) return std::nullopt;
    return *found;
}

// Must decide in the same order as `appliedLead` in the planner, or the switch shown and the
// reminder planned would disagree. It tells the choice only: hidden calendars, permission and past
// times are not considered here.
bool ReminderModel::isReminderOn(const CalendarEvent& event) const {
    const std::optional<ReminderOverride> own = override(event);
    // An override may hold just a lead, with `enabled` empty; then the general rule still decides.
    // With reminders on and alarms skipped, an event with an alarm gives false, but true if its
    // own choice is on.
    if (own && own->enabled) return *own->enabled;
    return settings_.enabled && !(settings_.skipCalendarAlarms && event.hasAlarms);
}

QFuture<void> ReminderModel::setOverride(const CalendarEvent& event, bool on) {
    // The lead is read after the permission answer, when it is stored.
    auto store = [this, event, on] {
        const std::optional<ReminderOverride> existing = override(event);
        // Without an earlier override the general lead is copied in and stays. With a general lead
        // of 10, switching an event on stores 10; raising the general lead to 30 later leaves this
        // event at 10.
        storeOverride(event, {on, existing ? existing->leadMinutes : settings_.leadMinutes});
        writeJournal({{"t", "reminder.event"}, {"value", onOff(on)}});
        return reschedule(QStringLiteral("event"));
    };
    // Off is stored at once, since it needs no permission.
    if (!on) return store();
    return requestPermission()
        .then(this,
              [this, store](bool granted) {
                  // Set on both answers: a refusal raises the flag, and a later grant clears it.
                  // On a refusal no override is stored.
                  setEventPermissionBlocked(!granted);
                  return granted ? store() : done();
              })
        .unwrap();
}

QFuture<void> ReminderModel::setOverrideLead(const CalendarEvent& event, int minutes) {
    if (minutes < 1) return done();
    const std::optional<ReminderOverride> existing = override(event);
    // Only the lead changes; the event's own on/off choice is kept, or left empty so that the
    // general rule goes on deciding. That is why no permission is asked for.
    storeOverride(event, {existing ? existing->enabled : std::nullopt, minutes});
    writeJournal(
        {{"t", "reminder.event"}, {"value", "lead"}, {"minutes", QString::number(minutes)}});
    return reschedule(QStringLiteral("event"));
}

// Replaces the event's entry and writes the whole map back, so callers must pass on whatever they
// want to keep of the old value.
void ReminderModel::storeOverride(const CalendarEvent& event, ReminderOverride value) {
    overrides_.insert(reminderKey(event), value);
    preferences_.setReminderOverrides(overrides_);
    Q_EMIT overridesChanged();  // every store notifies, even of an equal value
}

// ---- Re-planning ----------------------------------------------------------------------------

// A future has room for one continuation only, and a request is waited for by the next
// request and by its callers; so each waiter gets a promise of its own.
struct ReminderModel::Task {
    bool finished = false;
    std::vector<QPromise<void>> waiters;

    // Each call before the end adds a waiter of its own; after the end it gives a ready future, so
    // late callers are not left waiting.
    QFuture<void> whenFinished() {
        if (finished) return done();
        QPromise<void>& waiter = waiters.emplace_back();
        waiter.start();
        return waiter.future();
    }
    // The flag is set before the waiters are told: a continuation that runs during the loop and
    // asks again then gets a ready future and does not grow the vector being walked.
    void finish() {
        finished = true;
        for (QPromise<void>& waiter : waiters) waiter.finish();
        waiters.clear();
    }
};

QFuture<void> ReminderModel::reschedule(const QString& why) {
    // Raising the counter makes older runs stale at once, even before this one starts. After three
    // quick calls it stands at 3; a run holding 1 or 2 stops at its next check, and the third
    // plans.
    const qint64 generation = ++generation_;
    // Must be taken before `tail_` is replaced below, or the request would wait for itself.
    QFuture<void> previous = tail_ ? tail_->whenFinished() : done();
    auto task = std::make_shared<Task>();
    tail_ = task;
    previous
        .then(this,
              [this, why, generation] {
                  // Still finishes normally when outdated, so that the task ends and the next run
                  // in the chain can start.
                  if (generation_ != generation) return done();
                  return runReschedule(why, generation);
              })
        .unwrap()
        // A run cut short by a cancelled call must not hold up the runs after it.
        .onCanceled(this, [] {})
        .then(this, [task] { task->finish(); });
    return task->whenFinished()
        .then(this,
              [this, generation] {
                  // A newer request took over meanwhile: wait for it too, once.
                  if (generation_ == generation) return done();
                  // By now `tail_` is the newest request, which may be several after this one;
                  // those in between need no separate wait because the chain runs in order.
                  return tail_->whenFinished();
              })
        .unwrap();
}

// Starts from a fresh permission, as the user can change it outside the app between two runs.
QFuture<void> ReminderModel::runReschedule(const QString& why, qint64 generation) {
    return center_.authorizationStatus()
        .then(this,
              [this, why, generation](NotificationAuthorization status) {
                  if (generation_ != generation) return done();
                  // The change is stored without a further `reschedule`, since this run is already
                  // the re-plan that it calls for.
                  if (status != authorization_) {
                      setAuthorization(status);
                      if (status == NotificationAuthorization::authorized) {
                          setEventPermissionBlocked(false);
                      }
                  }
                  // Taken once per run, so that the fetch window and the plan use the same "now"
                  // and calendar.
                  const ReminderContext context = context_();
                  // An empty wish list makes `reconcile` remove the app's pending reminders,
                  // without fetching events first.
                  if (!wantsPlan(status)) return reconcile({}, why, generation);
                  return planAndReconcile(why, generation, context);
              })
        .unwrap();
}

bool ReminderModel::wantsPlan(NotificationAuthorization status) const {
    if (status != NotificationAuthorization::authorized) return false;
    if (settings_.enabled) return true;
    // One event switched on is enough to plan while the general switch is off. An override with an
    // empty `enabled` does not count, as it would follow the general rule.
    return std::any_of(overrides_.cbegin(), overrides_.cend(),
                       [](const ReminderOverride& o) { return o.enabled == true; });
}

QFuture<void> ReminderModel::planAndReconcile(const QString& why, qint64 generation,
                                              const ReminderContext& context) {
    const DateInterval window{context.now, reminderWindowEnd(context.now, context.calendar)};
    return fetch_(window)
        .then(this,
              [this, why, generation, context](const Events& fetched) {
                  // A failed read is not an empty calendar: the run ends here and leaves the
                  // pending reminders as they are. The count of -1 tells it apart in the journal
                  // from a plan with 0 reminders.
                  if (!fetched.ok()) {
                      writeJournal({{"t", "reminder.reschedule"},
                                    {"count", "-1"},
                                    {"why", why},
                                    {"failed", "read"}});
                      return done();
                  }
                  if (generation_ != generation) return done();
                  // Settings, overrides and hidden calendars are read after the fetch, so the plan
                  // uses their state at this moment.
                  const ReminderPlanInput input{settings_, overrides_, hiddenCalendarIDs_(),
                                                context.calendar, context.now};
                  std::vector<PlannedReminder> plan = planReminders(*fetched.value(), input);
                  // Also cuts the plan to its maximum, so it comes before the requests are built.
                  sortPlannedReminders(plan);
                  return reconcile(reminderRequests(plan, settings_.showTitle, uses24HourClock(),
                                                    context.calendar),
                                   why, generation);
              })
        .unwrap();
}

QFuture<void> ReminderModel::reconcile(std::vector<ReminderRequest> requests, const QString& why,
                                       qint64 generation) {
    return center_.pendingReminders()
        .then(this,
              [this, requests = std::move(requests), why,
               generation](const std::vector<ReminderRequest>& pending) {
                  // The last check: stopping after this point could leave reminders removed but
                  // their replacements not yet scheduled.
                  if (generation_ != generation) return done();
                  // From here on the run finishes its changes, whatever comes meanwhile.
                  const ReminderChanges changes = reminderChanges(requests, pending);
                  // The removal is waited for before anything is added, so the two changes reach
                  // the centre in a fixed order.
                  QFuture<void> removed =
                      changes.remove.isEmpty() ? done() : center_.removePending(changes.remove);
                  // Counts the reminders wanted, not those newly added: 12 wanted with 1 changed
                  // is journalled as 12.
                  const QString count = QString::number(requests.size());
                  return removed
                      .then(this,
                            [this, add = changes.add] {
                                return add.empty() ? done() : center_.schedule(add);
                            })
                      .unwrap()
                      .then(this, [this, count, why] {
                          writeJournal(
                              {{"t", "reminder.reschedule"}, {"count", count}, {"why", why}});
                      });
              })
        .unwrap();
}

// ---- Observable fields ----------------------------------------------------------------------

void ReminderModel::setSettings(const ReminderSettings& settings) {
    assignIfChanged(this, settings_, settings, &ReminderModel::settingsChanged);
}

void ReminderModel::setAuthorization(NotificationAuthorization authorization) {
    assignIfChanged(this, authorization_, authorization, &ReminderModel::authorizationChanged);
}

void ReminderModel::setRequesting(bool requesting) {
    assignIfChanged(this, isRequesting_, requesting, &ReminderModel::isRequestingChanged);
}

void ReminderModel::setEventPermissionBlocked(bool blocked) {
    assignIfChanged(this, eventPermissionBlocked_, blocked,
                    &ReminderModel::eventPermissionBlockedChanged);
}

void ReminderModel::writeJournal(const JournalLine& line) const {
    // The journal is optional; until one is set, lines are dropped.
    if (journal_) journal_(line);
}

}  // namespace velmoran
