#include "calendar/IcsCalendarStore.h"

#include <QMetaObject>
#include <QPromise>
#include <algorithm>
#include <type_traits>
#include <utility>

#include "calendar/IcsRecordReader.h"
#include "calendar/MoveEventRequest.h"
#include "calendarstore/FolderWatcher.h"
#include "calendarstore/IcsEventStore.h"
#include "foundation/Log.h"

namespace velmoran {
namespace {

QLatin1String boolText(bool value) { return QLatin1String(value ? "true" : "false"); }

// Two instants are the same when they lie less than a second apart.
bool sameInstant(const QDateTime& a, const QDateTime& b) { return qAbs(a.msecsTo(b)) < 1000; }

void logSkip(const QString& itemID, const QString& reason) {
    Log::calendar().log(QStringLiteral("store.skip item=%1 reason=%2").arg(itemID, reason));
}

}  // namespace

struct IcsCalendarStore::State {
    State(CalendarSource source, const Options& options)
        : calendarSource(std::move(source)), store(options.root, options.forcedStatus, &logSkip) {}

    CalendarSource calendarSource;
    platform::IcsEventStore store;
    std::unique_ptr<platform::FolderWatcher> watcher;

    // One occurrence of a series: the first in the store's order whose item and occurrence
    // match, in the window around the occurrence and the reference times.
    std::optional<platform::StoreEvent> findOccurrence(const QString& itemID,
                                                       const QDateTime& occurrence,
                                                       const QDateTime& referenceStart,
                                                       const QDateTime& referenceEnd,
                                                       const Calendar& calendar) {
        const auto [from, to] = occurrenceSearchInterval(occurrence, referenceStart, referenceEnd);
        platform::StoreResult<std::vector<platform::StoreEvent>> found =
            store.events(from, to, calendar.timeZone);
        if (!found.ok()) return std::nullopt;
        for (platform::StoreEvent& event : found.value()) {
            if (event.itemID == itemID && event.occurrenceDate.isValid() &&
                sameInstant(event.occurrenceDate, occurrence)) {
                return std::move(event);
            }
        }
        return std::nullopt;
    }

    std::optional<QDateTime> masterStart(const QString& itemID, const Calendar& calendar) {
        const std::optional<platform::StoreEvent> item = store.item(itemID, calendar.timeZone);
        if (!item) return std::nullopt;
        return item->occurrenceDate.isValid() ? item->occurrenceDate : item->start;
    }

    bool calendarIsReadOnly(const QString& calendarID) {
        const platform::StoreResult<std::vector<platform::StoreCalendar>> calendars =
            store.calendars();
        if (!calendars.ok()) return true;
        for (const platform::StoreCalendar& c : calendars.value()) {
            if (c.id == calendarID) return !c.allowsModifications;
        }
        return true;
    }
};

IcsCalendarStore::IcsCalendarStore(CalendarSource calendarSource, Options options)
    : options_(std::move(options)),
      initialAuthorization_(IcsRecordReader::authorization(
          platform::IcsEventStore(options_.root, options_.forcedStatus).authorizationStatus())),
      context_(new QObject),
      state_(std::make_unique<State>(std::move(calendarSource), options_)) {
    thread_.setObjectName(QStringLiteral("calendar store"));
    context_->moveToThread(&thread_);
    thread_.start();
}

IcsCalendarStore::~IcsCalendarStore() {
    // The watcher belongs to the store's thread and must go there.
    QMetaObject::invokeMethod(
        context_, [this] { state_.reset(); }, Qt::BlockingQueuedConnection);
    thread_.quit();
    thread_.wait();
    delete context_;
}

template <typename T, typename Work>
QFuture<T> IcsCalendarStore::run(Work work) {
    auto promise = std::make_shared<QPromise<T>>();
    QFuture<T> future = promise->future();
    promise->start();
    QMetaObject::invokeMethod(
        context_,
        [this, promise, work = std::move(work)]() mutable {
            if constexpr (std::is_void_v<T>) {
                work(*state_);
            } else {
                promise->addResult(work(*state_));
            }
            promise->finish();
        },
        Qt::QueuedConnection);
    return future;
}

CalendarAuthorization IcsCalendarStore::currentAuthorization() const {
    // The status comes from the root folder alone, so any thread may read it.
    return IcsRecordReader::authorization(
        platform::IcsEventStore(options_.root, options_.forcedStatus).authorizationStatus());
}

QFuture<CalendarAuthorization> IcsCalendarStore::requestAccess() {
    return run<CalendarAuthorization>([](State& state) {
        if (const std::optional<platform::StoreError> error = state.store.requestFullAccess()) {
            Log::calendar().error(QStringLiteral("requestFullAccessToEvents failed: %1 %2")
                                      .arg(error->domain, QString::number(error->code)));
        }
        state.store.reset();
        if (state.watcher) state.watcher->refresh();  // the root may exist only now
        return IcsRecordReader::authorization(state.store.authorizationStatus());
    });
}

QFuture<void> IcsCalendarStore::resetAfterAuthorizationChange() {
    return run<void>([](State& state) {
        state.store.reset();
        Log::calendar().log(QStringLiteral("event store reset after authorization change"));
    });
}

QFuture<platform::StoreResult<std::vector<CalendarInfo>>> IcsCalendarStore::calendars() {
    return run<platform::StoreResult<std::vector<CalendarInfo>>>(
        [](State& state) -> platform::StoreResult<std::vector<CalendarInfo>> {
            const std::optional<QString> defaultID = state.store.defaultCalendarID();
            const platform::StoreResult<std::vector<platform::StoreCalendar>> read =
                state.store.calendars();
            if (!read.ok()) return read.error();
            std::vector<CalendarInfo> out;
            out.reserve(read.value().size());
            for (const platform::StoreCalendar& calendar : read.value()) {
                out.push_back(IcsRecordReader::makeCalendarInfo(calendar, defaultID));
            }
            std::stable_sort(out.begin(), out.end(), CalendarOrder());
            return out;
        });
}

QFuture<platform::StoreResult<std::vector<CalendarEvent>>> IcsCalendarStore::events(
    const QDateTime& start, const QDateTime& end) {
    return run<platform::StoreResult<std::vector<CalendarEvent>>>(
        [start, end](State& state) -> platform::StoreResult<std::vector<CalendarEvent>> {
            const Calendar calendar = state.calendarSource.calendar();
            const platform::StoreResult<std::vector<platform::StoreEvent>> read =
                state.store.events(start, end, calendar.timeZone);
            if (!read.ok()) return read.error();
            std::vector<CalendarEvent> out;
            out.reserve(read.value().size());
            for (const platform::StoreEvent& event : read.value()) {
                out.push_back(IcsRecordReader::makeCalendarEvent(event));
            }
            return out;
        });
}

QFuture<std::optional<EventDetail>> IcsCalendarStore::detail(const CalendarEvent& event) {
    return run<std::optional<EventDetail>>([event](State& state) -> std::optional<EventDetail> {
        if (IcsRecordReader::authorization(state.store.authorizationStatus()) !=
            CalendarAuthorization::fullAccess) {
            return std::nullopt;
        }
        const QString identifier = event.itemID.isEmpty() ? event.id : event.itemID;
        const Calendar calendar = state.calendarSource.calendar();
        std::optional<platform::StoreEvent> found;
        if (event.isRecurring) {
            found = state.findOccurrence(identifier, event.occurrenceDate.value_or(event.start),
                                         event.start, event.end, calendar);
        } else {
            found = state.store.item(identifier, calendar.timeZone);
        }
        if (!found) {
            Log::calendar().log(QStringLiteral("store.detail result=notFound recurring=%1")
                                    .arg(boolText(event.isRecurring)));
            return std::nullopt;
        }
        EventDetail detail = IcsRecordReader::makeEventDetail(
            *found, state.calendarIsReadOnly(found->calendarID), calendar);
        if (event.isRecurring) detail.seriesStart = state.masterStart(identifier, calendar);
        return detail;
    });
}

void IcsCalendarStore::observeChanges(std::function<void()> handler) {
    QMetaObject::invokeMethod(
        context_,
        [this, handler = std::move(handler)]() mutable {
            State& state = *state_;
            // At most one observer: the new handler replaces the old.
            state.watcher.reset();
            state.watcher = std::make_unique<platform::FolderWatcher>(
                [&state] { return state.store.folders().folders(); }, std::move(handler));
        },
        Qt::QueuedConnection);
}

}  // namespace velmoran
