/*
 * Turns the driver's events into the state, last check date and texts of the update status. A
 * cycle runs from handleStarted, which saves the state to return to, through an optional
 * handleResult to handleFinished, which settles the final state; resultThisCycle_ links the last
 * two so that a result is journalled once. State and date change through setState and
 * setLastCheck, which also signal when the visibility of the last check flips.
 */
#include "services/UpdateStatusModel.h"

#include <QPointer>

#include "foundation/AssignIfChanged.h"
#include "foundation/Log.h"
#include "foundation/TimeStyle.h"

namespace velmoran {

namespace {

using Kind = UpdateStatusModel::State::Kind;

// Joins several lambdas into one object whose call operators std::visit chooses from by type. An
// alternative added to a variant without a matching lambda fails to compile.
template <typename... F>
struct Overloaded : F... {
    using F::operator()...;
};

}  // namespace

// The fields are filled directly, without signals or announcements, before the handler is set.
// With no result stored, a known last check date is enough to start as upToDate. The QPointer
// turns a copy of the handler that outlives the model into a no-op.
UpdateStatusModel::UpdateStatusModel(std::unique_ptr<UpdateDriver> driver,
                                     std::function<QDateTime()> now, Announcer& announcer,
                                     QObject* parent)
    : QObject(parent), driver_(std::move(driver)), now_(std::move(now)), announcer_(announcer) {
    automaticChecks_ = driver_->automaticallyChecksForUpdates();
    lastCheck_ = driver_->lastUpdateCheckDate();
    state_ = {lastCheck_ ? Kind::upToDate : Kind::never, {}};
    driver_->setOnEvent([model = QPointer<UpdateStatusModel>(this)](const UpdateEvent& event) {
        if (model) model->handle(event);
    });
}

// Depends on both state_ and lastCheck_, which is why each of their setters compares it before and
// after the change.
bool UpdateStatusModel::showsLastCheck() const {
    return state_.kind != Kind::never && state_.kind != Kind::checking && lastCheck_.has_value();
}

// Does nothing while a check is running. The journal line is written before the driver is called,
// because a driver such as InertUpdateDriver delivers its events inside that call and the result
// would otherwise be journalled ahead of the check.
void UpdateStatusModel::check(UpdateCheckVia via) {
    if (state_.kind == Kind::checking) return;
    writeJournal({{"t", "update.check"}, {"via", rawValue(via)}});
    Log::app().log(QStringLiteral("update check via=%1").arg(rawValue(via)));
    driver_->checkForUpdates();
}

void UpdateStatusModel::setAutomaticChecks(bool on) {
    driver_->setAutomaticallyChecksForUpdates(on);
    // Takes the value back from the driver instead of assuming `on` was accepted; the journal line
    // below records what was asked for.
    assignIfChanged(this, automaticChecks_, driver_->automaticallyChecksForUpdates(),
                    &UpdateStatusModel::automaticChecksChanged);
    writeJournal({{"t", "settings.change"},
                  {"key", "autoCheck"},
                  {"value", on ? QStringLiteral("on") : QStringLiteral("off")}});
}

void UpdateStatusModel::handle(const UpdateEvent& event) {
    std::visit(Overloaded{
                   [this](const UpdateEvent::CheckStarted& e) { handleStarted(e.userInitiated); },
                   [this](const UpdateEvent::Result& e) { handleResult(e.result); },
                   [this](const UpdateEvent::CycleFinished& e) { handleFinished(e.outcome); },
               },
               event.value);
}

void UpdateStatusModel::handleStarted(bool userInitiated) {
    // A check the user started was journalled in check with its own source, so only the driver's
    // own checks are added here.
    if (!userInitiated)
        writeJournal({{"t", "update.check"}, {"via", rawValue(UpdateCheckVia::autoCheck)}});
    // A repeated start keeps the state saved by the first.
    if (state_.kind != Kind::checking) beforeChecking_ = state_;
    // Clears what an unfinished earlier cycle may have left, which would keep handleFinished from
    // journalling this one.
    resultThisCycle_.reset();
    setState({Kind::checking, {}});
}

void UpdateStatusModel::handleResult(const UpdateResult& result) {
    // Remembered so that handleFinished does not write a second result line for the same cycle.
    resultThisCycle_ = result;
    std::visit(Overloaded{
                   [this](const UpdateResult::Available& a) {
                       journalResult(QStringLiteral("available"), a.version);
                       setState(State::available(a.version));
                   },
                   [this](const UpdateResult::None&) {
                       journalResult(QStringLiteral("none"));
                       setState({Kind::upToDate, {}});
                   },
                   [this](const UpdateResult::Failed&) {
                       journalResult(QStringLiteral("failed"));
                       setState({Kind::failed, {}});
                   },
               },
               result.value);
}

// With InertUpdateDriver, handleResult has already journalled "failed" and set that state, so the
// failure outcome adds no line and its setState changes nothing. A failure leaves the last check
// date as it was.
void UpdateStatusModel::handleFinished(UpdateCycleOutcome outcome) {
    const bool hadResult = resultThisCycle_.has_value();
    switch (outcome) {
        case UpdateCycleOutcome::failure:
            if (!hadResult) journalResult(QStringLiteral("failed"));
            setState({Kind::failed, {}});
            break;
        case UpdateCycleOutcome::noUpdate:
            if (!hadResult) journalResult(QStringLiteral("none"));
            setState({Kind::upToDate, {}});
            refreshLastCheck();
            break;
        case UpdateCycleOutcome::finished:
        case UpdateCycleOutcome::canceled:
            // Still checking means no result came, so the earlier state returns: an available
            // version found before stays offered after a canceled check. `never` becomes upToDate
            // instead, since a check has now taken place. If a result did come, its state stands.
            if (state_.kind == Kind::checking) {
                setState(beforeChecking_.kind == Kind::never ? State{Kind::upToDate, {}}
                                                             : beforeChecking_);
            }
            refreshLastCheck();
            break;
    }
    resultThisCycle_.reset();
}

// Visibility is read before the assignment, as it depends on state_. Setting an equal state
// returns early, so it is neither signalled nor announced twice.
void UpdateStatusModel::setState(State state) {
    const bool showedLastCheck = showsLastCheck();
    if (!assignIfChanged(this, state_, std::move(state), &UpdateStatusModel::stateChanged)) return;
    if (showedLastCheck != showsLastCheck()) Q_EMIT showsLastCheckChanged();
    if (announcesChanges_) announcer_.announce(statusText(state_), AnnouncementPriority::medium);
}

void UpdateStatusModel::setLastCheck(std::optional<QDateTime> date) {
    const bool showedLastCheck = showsLastCheck();
    if (!assignIfChanged(this, lastCheck_, std::move(date), &UpdateStatusModel::lastCheckChanged))
        return;
    if (showedLastCheck != showsLastCheck()) Q_EMIT showsLastCheckChanged();
}

// A driver without a date of its own, such as InertUpdateDriver, gets the current time from now_.
void UpdateStatusModel::refreshLastCheck() {
    const std::optional<QDateTime> driverDate = driver_->lastUpdateCheckDate();
    setLastCheck(driverDate ? *driverDate : now_());
}

void UpdateStatusModel::journalResult(const QString& state, const QString& version) {
    JournalLine line{{"t", "update.result"}, {"state", state}};
    // Only an available result carries a version; the default argument serves the other states.
    if (state == QLatin1String("available")) line.insert(QStringLiteral("version"), version);
    writeJournal(line);
}

void UpdateStatusModel::writeJournal(const JournalLine& line) const {
    if (journal_) journal_(line);
}

QString UpdateStatusModel::statusText(const State& state) {
    switch (state.kind) {
        case Kind::never:
            return QStringLiteral("아직 확인하지 않았어요.");
        case Kind::upToDate:
            return QStringLiteral("최신 버전을 쓰고 있어요.");
        case Kind::checking:
            return QStringLiteral("확인하는 중…");
        case Kind::failed:
            return QStringLiteral("업데이트를 확인하지 못했어요.");
        case Kind::available:
            return QStringLiteral("새 버전이 나왔어요 (") + state.version + QStringLiteral(").");
    }
    return {};
}

QString UpdateStatusModel::lastCheckText(const QDateTime& date, const QDateTime& now,
                                         const Calendar& calendar, bool uses24Hour) {
    // An invalid date gives no components: each prints as 0, and the year is shown.
    const QDateTime local = date.isValid() ? date.toTimeZone(calendar.timeZone) : QDateTime();
    const QDate day = local.date();
    const QTime time = local.time();
    QString text = QStringLiteral("마지막 확인: ");
    const bool hasYear = day.isValid();
    const int year = hasYear ? day.year() : 0;
    if (!hasYear || year != now.toTimeZone(calendar.timeZone).date().year())
        text += QString::number(year) + QStringLiteral("년 ");
    text += QString::number(hasYear ? day.month() : 0) + QStringLiteral("월 ");
    text += QString::number(hasYear ? day.day() : 0) + QStringLiteral("일 ");
    text += formatClockTime(time.isValid() ? time.hour() : 0, time.isValid() ? time.minute() : 0,
                            uses24Hour);
    return text;
}

}  // namespace velmoran
