/*
 * Serves calendar reads and writes from a folder-backed event store on a thread of its own, and
 * answers through futures. The operations hand a closure to run(), which passes it the one State
 * on that thread, so State is used by one operation at a time and holds no lock. A write to an
 * existing event finds it again, compares it with what the caller last saw, applies its refusals
 * and then saves or removes; some changes to a series are read back afterwards to check them. When
 * the folders refuse a write, the store drops what it had read.
 */
#include "calendar/IcsCalendarStore.h"

#include <QMetaObject>
#include <algorithm>
#include <utility>

#include "calendar/IcsRecordReader.h"
#include "calendar/IcsRecordWriter.h"
#include "calendar/MoveEventRequest.h"
#include "calendar/RecurrenceOccurrences.h"
#include "calendar/TextLocale.h"
#include "calendarstore/FolderWatcher.h"
#include "calendarstore/IcsEventStore.h"
#include "calendarstore/IcsRuleReading.h"
#include "foundation/Log.h"
#include "foundation/RunOnThread.h"

namespace velmoran {
namespace {

QLatin1String boolText(bool value) { return QLatin1String(value ? "true" : "false"); }

// The domain of four numbered failures: 1 a refused calendar change, 2 a rule change for a single
// occurrence, 3 a series that does not read back as expected after the save, 4 a counted series
// whose rule the app cannot represent. Moves and updates share the numbers, so a new kind of
// failure needs a new one.
const QString updateDomain = QStringLiteral("VelmoranUpdate");
// How far ahead a removed rule is checked for occurrences it left behind.
constexpr int removalCheckYears = 3;
// Equal to 1000 days of 24 hours, a little under the three years it replaces.
constexpr qint64 removalCheckFallbackSeconds = 86400000;

// Anything but futureEvents becomes thisEvent, the narrower change, so a value added to MoveSpan
// would touch a single occurrence until it gets a case of its own here.
platform::StoreSpan storeSpan(MoveSpan span) {
    return span == MoveSpan::futureEvents ? platform::StoreSpan::futureEvents
                                          : platform::StoreSpan::thisEvent;
}

// A save or removal the folders refused; the store forgets what it had read.
WriteResult refused(platform::IcsEventStore& store, const platform::StoreError& error) {
    // After a failed write the earlier reading may no longer match the folders, so the next
    // operation has to start from a new one.
    store.reset();
    return IcsRecordReader::writeResult(error);
}

// Hands its argument back, so one return statement can both log and answer. Callers may pass a
// bare Kind, which converts to a WriteResult on the way in.
WriteResult logAddResult(const WriteResult& result) {
    Log::calendar().log(QStringLiteral("store.add result=%1").arg(result.logDescription()));
    return result;
}

WriteResult logMoveResult(const WriteResult& result, const MoveEventRequest& request) {
    Log::calendar().log(QStringLiteral("store.move result=%1 span=%2 recurring=%3 allDay=%4")
                            .arg(result.logDescription(), toText(request.span),
                                 boolText(request.isRecurring), boolText(request.isAllDay)));
    return result;
}

// The changed fields are logged by name, joined with commas, and not by value.
WriteResult logUpdateResult(const WriteResult& result, const UpdateEventRequest& request) {
    Log::calendar().log(QStringLiteral("store.update result=%1 span=%2 recurring=%3 fields=%4")
                            .arg(result.logDescription(), toText(request.span),
                                 boolText(request.isRecurring),
                                 request.changedFieldNames().join(u',')));
    return result;
}

WriteResult logDeleteResult(const WriteResult& result, const DeleteEventRequest& request) {
    // True when a removal of the following events starts at the first occurrence and so takes the
    // entire series: for a series from 2 March, a removal from 2 March gives true, one from 9
    // March false. It serves the log line alone; the removal itself goes by the span.
    const bool whole = request.isRecurring && request.span == MoveSpan::futureEvents &&
                       request.opened.seriesStart &&
                       sameInstant(request.occurrenceDate, *request.opened.seriesStart);
    Log::calendar().log(
        QStringLiteral("store.delete result=%1 span=%2 recurring=%3 whole=%4")
            .arg(result.logDescription(),
                 QLatin1String(request.span == MoveSpan::futureEvents ? "future" : "this"),
                 boolText(request.isRecurring), boolText(whole)));
    return result;
}

// A move to another calendar that is not allowed (code 1): a series, an event with attendees,
// a calendar that is not there or not writable, or one of another account. The check runs
// when the request names the event's own calendar too.
bool calendarChangeRefused(const UpdateEventRequest& request, const platform::StoreEvent& event,
                           const std::optional<platform::StoreCalendar>& target,
                           const std::optional<platform::StoreCalendar>& current, bool hasRules) {
    // `isRecurring` is what the request says and `hasRules` what is stored now, so either one is
    // enough to refuse.
    if (request.isRecurring || hasRules || !event.fields->attendees.empty()) return true;
    // A missing target means that no calendar has the requested identifier or that the list could
    // not be read; both refuse the move.
    if (!target || !target->allowsModifications) return true;
    const QString here = current ? current->sourceID : QString();
    return target->sourceID != here;
}

// Whether a rule removed from `occurrence` on left occurrences of the series behind it.
bool ruleStillRepeats(platform::IcsEventStore& store, const QString& itemID,
                      const QDateTime& occurrence, const Calendar& calendar) {
    // The years are added in the calendar's zone, so the window ends at the same local date and
    // time: 09:00 on 5 March 2026 gives 09:00 on 5 March 2029. If that sum is not a valid date, a
    // fixed number of seconds takes its place.
    QDateTime end = occurrence.toTimeZone(calendar.timeZone).addYears(removalCheckYears);
    if (!end.isValid()) end = occurrence.addSecs(removalCheckFallbackSeconds);
    const platform::StoreResult<platform::StoreEvents> events =
        store.events(occurrence, end, calendar.timeZone, platform::StoreReadDepth::summaries);
    // A failed read counts as still repeating: the removal cannot be confirmed, so
    // updateVerification answers with code 3 instead of success.
    if (!events.ok()) return true;
    return std::any_of(
        events.value()->begin(), events.value()->end(), [&](const platform::StoreEvent& e) {
            // The occurrence date gives the event's place in its series; the start stands in where
            // there is none. The comparison with `occurrence` leaves out an earlier one that
            // merely reaches into the window, such as one that began the evening before.
            const QDateTime at = e.occurrenceDate.isValid() ? e.occurrenceDate : e.start;
            return e.itemID == itemID && e.repeats && at >= occurrence;
        });
}

// The folders' edit of an update: its fields, its calendar and its rule.
platform::StoreEventEdit updateEdit(const UpdateEventRequest& request, const Calendar& calendar) {
    platform::StoreEventEdit edit;
    IcsRecordWriter::IcsFieldWriter writer(edit);
    IcsRecordWriter::writeFields(request, writer);
    edit.calendarID = request.calendarID;
    // `edit.rules` has three states: unset when the request leaves the rule alone, an empty list
    // when the rule is to be removed, and a list of one when it is replaced. Without the emplace()
    // a removal would look the same as no change.
    if (request.ruleChange) {
        edit.rules.emplace();
        if (const InputRecurrence* rule = request.ruleChange->recurrence()) {
            edit.rules->push_back(IcsRecordWriter::makeRecurrenceRule(*rule, calendar));
        }
    }
    return edit;
}

void logSkip(const QString& itemID, const QString& reason) {
    Log::calendar().log(QStringLiteral("store.skip item=%1 reason=%2").arg(itemID, reason));
}

}  // namespace

// What the store's thread works on. The methods call the store directly and block while it reads,
// so they are to be called from closures given to run().
struct IcsCalendarStore::State {
    State(CalendarSource source, const Options& options, AppClock appClock)
        : calendarSource(std::move(source)),
          clock(std::move(appClock)),
          store(options.root, options.forcedStatus, &logSkip) {}

    // An operation that needs the calendar asks for it once and uses that answer to its end, so
    // the search, the save and the check afterwards share the same time zone.
    CalendarSource calendarSource;
    // Supplies the present instant that goes with each add, save and removal.
    AppClock clock;
    platform::IcsEventStore store;
    // Declared after `store` and therefore destroyed before it: the watcher's callback reads the
    // store's folders and must not outlive them.
    std::unique_ptr<platform::FolderWatcher> watcher;
    // The schedule's last answer and the number of the store's answer it was made from: the
    // same read again (nothing changed on disk) is handed over as it is, neither read nor
    // converted anew. The answer is not kept alive here, and the store's is not kept at all.
    quint64 lastAnswer = 0;
    std::weak_ptr<const std::vector<CalendarEvent>> lastEvents;

    // One occurrence of a series: the first in the store's order whose item and occurrence
    // match, in the window around the occurrence and the reference times.
    std::optional<platform::StoreEvent> findOccurrence(const QString& itemID,
                                                       const QDateTime& occurrence,
                                                       const QDateTime& referenceStart,
                                                       const QDateTime& referenceEnd,
                                                       const Calendar& calendar) {
        // The reference times widen the window because an occurrence can lie away from its place
        // in the series: one that belongs to 5 March but now takes place on 9 March is searched
        // for around both dates.
        const auto [from, to] = occurrenceSearchInterval(occurrence, referenceStart, referenceEnd);
        const platform::StoreResult<platform::StoreEvents> found =
            store.events(from, to, calendar.timeZone);
        // A failed read looks the same as no match, so eventToWrite turns it into notFound.
        if (!found.ok()) return std::nullopt;
        for (const platform::StoreEvent& event : *found.value()) {
            // The occurrences of a series share one item identifier, and the occurrence date tells
            // them apart. An event without a valid one cannot match.
            if (event.itemID == itemID && event.occurrenceDate.isValid() &&
                sameInstant(event.occurrenceDate, occurrence)) {
                return event;
            }
        }
        return std::nullopt;
    }

    // Looks the item up by its identifier alone, which gives the series' own entry and not one
    // occurrence. Callers compare the result with an occurrence date to learn whether a change
    // begins at the first occurrence and so covers the whole series. Empty when the item is not
    // found.
    std::optional<QDateTime> masterStart(const QString& itemID, const Calendar& calendar) {
        const std::optional<platform::StoreEvent> item = store.item(itemID, calendar.timeZone);
        if (!item) return std::nullopt;
        return item->occurrenceDate.isValid() ? item->occurrenceDate : item->start;
    }

    CalendarAuthorization authorization() const {
        return IcsRecordReader::authorization(store.authorizationStatus());
    }

    // The event a write names (one occurrence of a series, or the item itself), with full
    // access only: else unauthorized, or notFound when it is gone.
    Result<platform::StoreEvent, WriteResult> eventToWrite(const QString& itemID, bool isRecurring,
                                                           const QDateTime& occurrence,
                                                           const QDateTime& referenceStart,
                                                           const QDateTime& referenceEnd,
                                                           const Calendar& calendar) {
        // Checked before any lookup, so without full access the answer is unauthorized whether or
        // not the event exists.
        if (authorization() != CalendarAuthorization::fullAccess) {
            return WriteResult(WriteResult::Kind::unauthorized);
        }
        std::optional<platform::StoreEvent> event =
            isRecurring ? findOccurrence(itemID, occurrence, referenceStart, referenceEnd, calendar)
                        : store.item(itemID, calendar.timeZone);
        if (!event) return WriteResult(WriteResult::Kind::notFound);
        return std::move(*event);
    }

    // Keeps the event together with its present values, so that updateRefusal can use them without
    // converting the event a second time.
    struct OpenedTarget {
        platform::StoreEvent event;
        UpdateRequestCheck::Found found;
    };

    // The event an update or delete names, and its values now; refused as eventToWrite does,
    // and when the event changed since the card opened, its calendar cannot be changed or
    // someone else organises it.
    Result<OpenedTarget, WriteResult> openedTarget(const UpdateEventRequest& request,
                                                   const Calendar& calendar) {
        Result<platform::StoreEvent, WriteResult> event =
            eventToWrite(request.itemID, request.isRecurring, request.occurrenceDate,
                         request.opened.start, request.opened.end, calendar);
        if (!event.ok()) return event.error();
        UpdateRequestCheck::Found now =
            found(event.value(), request.isRecurring, request.itemID, calendar);
        // Compared before the read-only checks, so an event that changed in a read-only calendar
        // is reported as changedElsewhere.
        if (UpdateRequestCheck::changedElsewhere(request, now)) {
            return WriteResult(WriteResult::Kind::changedElsewhere);
        }
        if (calendarIsReadOnly(event.value().calendarID) || invitedOnly(event.value())) {
            return WriteResult(WriteResult::Kind::readOnly);
        }
        // Both locals are moved from here, so nothing may read them after this line.
        return OpenedTarget{std::move(event).value(), std::move(now)};
    }

    // Empty both when no calendar has the identifier and when the list cannot be read; callers
    // cannot tell the two apart.
    std::optional<platform::StoreCalendar> storeCalendar(const QString& calendarID) {
        const platform::StoreResult<std::vector<platform::StoreCalendar>> calendars =
            store.calendars();
        if (!calendars.ok()) return std::nullopt;
        for (const platform::StoreCalendar& c : calendars.value()) {
            if (c.id == calendarID) return c;
        }
        return std::nullopt;
    }

    // Whether the stored series adds up to `expectedTotal` with `followingCount` more.
    bool seriesTotalMatches(const QString& itemID, int expectedTotal,
                            std::optional<int> followingCount, const Calendar& calendar) {
        // Runs after the save and reads the item again, so it judges what was stored and not what
        // was asked for. If a series of 10 is split at its fourth occurrence, the stored item
        // should count 3 and the following part 7, and 3 + 7 gives the expected 10. A missing
        // item, a rule the app cannot represent or a missing count on either side gives false.
        const std::optional<platform::StoreEvent> item = store.item(itemID, calendar.timeZone);
        if (!item) return false;
        const QDateTime seriesStart =
            item->occurrenceDate.isValid() ? item->occurrenceDate : item->start;
        const EventDetail::Recurrence recurrence = IcsRecordReader::recurrenceOfEvent(
            platform::recurrenceRules(*item, calendar.timeZone), seriesStart, calendar);
        if (recurrence.kind() != EventDetail::Recurrence::Kind::rule) return false;
        // Counted from the series' own start, since the number of occurrences a rule yields can
        // depend on the day it begins.
        const std::optional<int> total = occurrenceCount(*recurrence.rule(), seriesStart, calendar);
        if (!total || !followingCount) return false;
        return expectedTotal == *total + *followingCount;
    }

    // The values an update compares with what it was opened with.
    UpdateRequestCheck::Found found(const platform::StoreEvent& event, bool isRecurring,
                                    const QString& itemID, const Calendar& calendar) {
        // `false` stands where detail() passes the read-only state; openedTarget settles that
        // question separately through calendarIsReadOnly.
        const EventDetail detail = IcsRecordReader::makeEventDetail(event, false, calendar);
        UpdateRequestCheck::Found out = UpdateEventRequest::Opened::from(detail);
        // The start of the series is not part of the single event, so it takes a second lookup,
        // made for recurring events alone.
        if (isRecurring) out.seriesStart = masterStart(itemID, calendar);
        return out;
    }

    // Someone else organises the event and has invited the user to it.
    bool invitedOnly(const platform::StoreEvent& event) {
        // Needs `event.fields` to be set. An event with attendees but no organizer does not count
        // as an invitation, nor does one the user organises.
        const platform::StoreEventFields& fields = *event.fields;
        return !fields.attendees.empty() && fields.organizer && !fields.organizer->isCurrentUser;
    }

    // What a series counts before and after a change of the following events.
    struct SeriesCount {
        // The count of the whole series before the change, such as 10.
        int expectedTotal;
        // How many of them belong to the part from the changed occurrence on, such as 7 when the
        // change starts at the fourth of 10.
        int following;
    };

    // A move of the following events of a counted series, from a later occurrence: the moved
    // part keeps the rest of the count (its rule goes into `edit`), and the two parts are to
    // add up to the count afterwards. Refused (code 4) for a counted series the app cannot
    // show; nothing to count at the first occurrence, or for a series without a count.
    Result<std::optional<SeriesCount>, WriteResult> recountFollowing(
        const MoveEventRequest& request, const platform::StoreEvent& event,
        const Calendar& calendar, platform::StoreEventEdit& edit) {
        // An empty optional means there is nothing to recount or to verify later, and `edit` is
        // left as it was; an error means the move must not be saved.
        if (!request.isRecurring || request.span != MoveSpan::futureEvents) {
            return std::optional<SeriesCount>();
        }
        const std::optional<QDateTime> seriesStart = masterStart(request.itemID, calendar);
        // From the first occurrence on, the change covers every occurrence, so the count stays as
        // it is. A series whose start cannot be found is not recounted either.
        if (!seriesStart || sameInstant(*seriesStart, request.occurrenceDate)) {
            return std::optional<SeriesCount>();
        }
        const std::vector<platform::StoreRecurrenceRule> rules =
            platform::recurrenceRules(event, calendar.timeZone);
        const EventDetail::Recurrence recurrence =
            IcsRecordReader::recurrenceOfEvent(rules, event.start, calendar);
        // Without a rule the app can represent, the rest of the count cannot be worked out, and
        // the moved part would carry a wrong number. An unrepresentable rule that does not end by
        // count needs no such sum and passes.
        if (recurrence.kind() == EventDetail::Recurrence::Kind::unrepresentable &&
            IcsRecordReader::rulesEndByCount(rules)) {
            return WriteResult::failed(updateDomain, 4);
        }
        const InputRecurrence* rule = recurrence.rule();
        if (!rule || !rule->count || rules.empty()) return std::optional<SeriesCount>();
        // For a count of 10 and a move from the fourth occurrence this is 7, the moved one
        // included.
        const int following =
            followingCount(*rule, *rule->count, *seriesStart, request.occurrenceDate, calendar);
        // Starts from the stored rule and not from the app's reading of it, and gives it the new
        // count. The save needs this in `edit`, so the recount has to come first.
        edit.rules = {{IcsRecordWriter::ruleWithOccurrenceCount(rules.front(), following)}};
        return std::optional<SeriesCount>(SeriesCount{*rule->count, following});
    }

    // The update's own refusals, after the opened state: a calendar change that is not
    // allowed (1), a rule change for one occurrence (2), a change of the following events of
    // a counted series the app cannot show, from a later occurrence (4).
    std::optional<WriteResult> updateRefusal(const UpdateEventRequest& request,
                                             const platform::StoreEvent& event,
                                             const UpdateRequestCheck::Found& found,
                                             const Calendar& calendar) {
        // Taken from the stored event, so a calendar change is refused for an item that has rules
        // even if the request does not call it recurring.
        const std::vector<platform::StoreRecurrenceRule> rules =
            platform::recurrenceRules(event, calendar.timeZone);
        if (request.calendarID &&
            calendarChangeRefused(request, event, storeCalendar(*request.calendarID),
                                  storeCalendar(event.calendarID), !rules.empty())) {
            return WriteResult::failed(updateDomain, 1);
        }
        // A rule describes a whole series, so it cannot be changed for one occurrence alone.
        if (request.ruleChange && request.isRecurring && request.span == MoveSpan::thisEvent) {
            return WriteResult::failed(updateDomain, 2);
        }
        // A change from a later occurrence splits the count, which needs a rule the app can read.
        // At the first occurrence nothing is split and the change may go on; when the series start
        // is unknown it is refused, as it cannot be shown to be the first.
        if (request.isRecurring && request.span == MoveSpan::futureEvents &&
            found.recurrence.kind() == EventDetail::Recurrence::Kind::unrepresentable &&
            IcsRecordReader::rulesEndByCount(rules) &&
            (!found.seriesStart || !sameInstant(request.occurrenceDate, *found.seriesStart))) {
            return WriteResult::failed(updateDomain, 4);
        }
        return std::nullopt;
    }

    // The checks after a saved rule change (code 3): a removed rule left no occurrences of
    // the series from the occurrence on; a counted rule makes the series' expected total.
    std::optional<WriteResult> updateVerification(const UpdateEventRequest& request,
                                                  const Calendar& calendar) {
        // Called after the save, so code 3 reports on a change that has already been written,
        // unlike codes 1, 2 and 4, which stop it beforehand.
        if (!request.ruleChange) return std::nullopt;
        const InputRecurrence* rule = request.ruleChange->recurrence();
        if (!rule) {
            // Asked for a recurring event alone: the check looks for occurrences from the
            // requested one on, and a single event has none.
            if (request.isRecurring &&
                ruleStillRepeats(store, request.itemID, request.occurrenceDate, calendar)) {
                return WriteResult::failed(updateDomain, 3);
            }
            return std::nullopt;
        }
        // `rule->count` is the count of the new part. With an expected total of 10 and a new rule
        // of 7, the stored series must come to 3. Without an expected total there is nothing to
        // compare.
        if (request.expectedSeriesTotal &&
            !seriesTotalMatches(request.itemID, *request.expectedSeriesTotal, rule->count,
                                calendar)) {
            return WriteResult::failed(updateDomain, 3);
        }
        return std::nullopt;
    }

    // Answers true unless the calendar is found and allows modifications, so a failed read or an
    // unknown identifier blocks the write.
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

// The later initializers read `options_`, so the class must declare it before them. The first
// authorization comes from a temporary store and is known before the thread starts. `context_` has
// no parent because an object with a parent cannot be moved to another thread. State is built
// here, but from then on it is used on the store's thread.
IcsCalendarStore::IcsCalendarStore(CalendarSource calendarSource, Options options, AppClock clock)
    : options_(std::move(options)),
      initialAuthorization_(IcsRecordReader::authorization(
          platform::IcsEventStore(options_.root, options_.forcedStatus).authorizationStatus())),
      context_(new QObject),
      state_(std::make_unique<State>(std::move(calendarSource), options_, std::move(clock))) {
    thread_.setObjectName(QStringLiteral("calendar store"));
    context_->moveToThread(&thread_);
    thread_.start();
}

// The blocking call waits its turn behind the operations already queued, so they still find State
// in place. It must not be made from the store's own thread, where it would wait for itself
// forever. `context_` is deleted last, once the thread has ended and can no longer deliver calls
// to it.
IcsCalendarStore::~IcsCalendarStore() {
    // The watcher belongs to the store's thread and must go there.
    QMetaObject::invokeMethod(
        context_, [this] { state_.reset(); }, Qt::BlockingQueuedConnection);
    thread_.quit();
    thread_.wait();
    delete context_;
}

// Runs `work` in the thread of `context_` and gives its result as a future. `state_` is
// dereferenced when the work runs and not when it is queued, so no caller's thread touches State.
template <typename T, typename Work>
QFuture<T> IcsCalendarStore::run(Work work) {
    return runOn<T>(context_, [this, work = std::move(work)]() mutable { return work(*state_); });
}

// Builds a temporary store of its own instead of asking `state_`, which belongs to the store's
// thread. This lets it answer at once, without waiting for queued operations.
CalendarAuthorization IcsCalendarStore::currentAuthorization() const {
    // The status comes from the root folder alone, so any thread may read it.
    return IcsRecordReader::authorization(
        platform::IcsEventStore(options_.root, options_.forcedStatus).authorizationStatus());
}

QFuture<CalendarAuthorization> IcsCalendarStore::requestAccess() {
    return run<CalendarAuthorization>([](State& state) {
        // A failed request is logged and not returned; the caller gets the authorization as it
        // stands afterwards, read anew once the store has been reset.
        if (const std::optional<platform::StoreError> error = state.store.requestFullAccess()) {
            Log::calendar().error(QStringLiteral("requestFullAccessToEvents failed: %1 %2")
                                      .arg(error->domain, QString::number(error->code)));
        }
        state.store.reset();
        if (state.watcher) state.watcher->refresh();  // the root may exist only now
        return IcsRecordReader::authorization(state.store.authorizationStatus());
    });
}

// Drops what was read under the earlier authorization, so the next read goes by the new one.
QFuture<void> IcsCalendarStore::resetAfterAuthorizationChange() {
    return run<void>([](State& state) {
        state.store.reset();
        Log::calendar().log(QStringLiteral("event store reset after authorization change"));
    });
}

void IcsCalendarStore::checkAllOnNextRead() {
    // Queued like every operation, so it applies to the reads asked for after it.
    (void)run<void>([](State& state) { state.store.checkAllOnNextRead(); });
}

QFuture<platform::StoreResult<std::vector<CalendarInfo>>> IcsCalendarStore::calendars() {
    return run<platform::StoreResult<std::vector<CalendarInfo>>>(
        [](State& state) -> platform::StoreResult<std::vector<CalendarInfo>> {
            // Having no default calendar is not an error: the empty value is passed on to each
            // CalendarInfo.
            const std::optional<QString> defaultID = state.store.defaultCalendarID();
            const platform::StoreResult<std::vector<platform::StoreCalendar>> read =
                state.store.calendars();
            if (!read.ok()) return read.error();
            std::vector<CalendarInfo> out;
            out.reserve(read.value().size());
            for (const platform::StoreCalendar& calendar : read.value()) {
                out.push_back(IcsRecordReader::makeCalendarInfo(calendar, defaultID));
            }
            // The stable sort leaves calendars that compare as equal in the store's order, so the
            // list does not shuffle between reads.
            std::stable_sort(out.begin(), out.end(), CalendarOrder(textLocale()));
            return out;
        });
}

QFuture<platform::StoreResult<SharedEvents>> IcsCalendarStore::events(const QDateTime& start,
                                                                      const QDateTime& end) {
    return run<platform::StoreResult<SharedEvents>>(
        [start, end](State& state) -> platform::StoreResult<SharedEvents> {
            const Calendar calendar = state.calendarSource.calendar();
            // Held through the read: the store answers none while they still stand.
            SharedEvents kept = state.lastEvents.lock();
            // The number of the last answer is passed only while its list is still held somewhere;
            // otherwise 0 asks for a full read, because there would be nothing to hand back.
            const platform::StoreResult<platform::StoreEvents> read = state.store.events(
                start, end, calendar.timeZone, platform::StoreReadDepth::summaries,
                kept ? state.lastAnswer : 0);
            if (!read.ok()) return read.error();
            // An answer without a list means nothing changed since `lastAnswer`, so the caller
            // gets the same shared list as before, with no conversion.
            if (!read.value()) return kept;
            std::vector<CalendarEvent> out;
            out.reserve(read.value()->size());
            for (const platform::StoreEvent& event : *read.value()) {
                out.push_back(IcsRecordReader::makeCalendarEvent(event));
            }
            SharedEvents events = shareEvents(std::move(out));
            // The number and the list must be set together: a number that belongs to another list
            // would make a later unchanged answer return the wrong events.
            state.lastAnswer = state.store.answerNumber();
            state.lastEvents = events;
            return events;
        });
}

QFuture<std::optional<EventDetail>> IcsCalendarStore::detail(const CalendarEvent& event) {
    return run<std::optional<EventDetail>>([event](State& state) -> std::optional<EventDetail> {
        if (IcsRecordReader::authorization(state.store.authorizationStatus()) !=
            CalendarAuthorization::fullAccess) {
            return std::nullopt;
        }
        // An event without an item identifier is looked up by its own `id`; likewise a recurring
        // one without an occurrence date is searched for by its start.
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
        // makeEventDetail sees one occurrence, so the start of the series is added from a separate
        // lookup.
        if (event.isRecurring) detail.seriesStart = state.masterStart(identifier, calendar);
        return detail;
    });
}

QFuture<WriteResult> IcsCalendarStore::add(const NewEventRequest& request) {
    return run<WriteResult>([request](State& state) {
        const CalendarAuthorization access = state.authorization();
        // Write-only access is enough only when the request names no calendar, and the event then
        // goes to the default one. Choosing a calendar by name takes full access.
        if (access != CalendarAuthorization::fullAccess &&
            !(access == CalendarAuthorization::writeOnly && !request.calendarID)) {
            return logAddResult(WriteResult::Kind::unauthorized);
        }
        QString calendarID;
        if (request.calendarID) {
            const std::optional<platform::StoreCalendar> chosen =
                state.storeCalendar(*request.calendarID);
            if (!chosen) return logAddResult(WriteResult::Kind::notFound);
            if (!chosen->allowsModifications) return logAddResult(WriteResult::Kind::readOnly);
            calendarID = chosen->id;
        } else {
            // The default calendar is always one that allows modifications.
            const std::optional<QString> fallback = state.store.defaultCalendarID();
            if (!fallback) return logAddResult(WriteResult::Kind::noWritableCalendar);
            calendarID = *fallback;
        }
        const Calendar calendar = state.calendarSource.calendar();
        platform::StoreNewEvent event;
        event.title = request.title;
        // All-day ends stay exclusive: the folders write the day after the last as the end.
        event.times = {request.start, request.end, request.isAllDay};
        event.location = request.location;
        event.notes = request.notes;
        if (request.recurrence) {
            event.rules = {IcsRecordWriter::makeRecurrenceRule(*request.recurrence, calendar)};
        }
        // The identifier of the new event is not handed on; the caller learns only whether it was
        // saved.
        const platform::StoreResult<QString> added =
            state.store.add(calendarID, event, calendar.timeZone, state.clock.now());
        return logAddResult(added.ok() ? WriteResult(WriteResult::Kind::saved)
                                       : refused(state.store, added.error()));
    });
}

QFuture<WriteResult> IcsCalendarStore::move(const MoveEventRequest& request) {
    return run<WriteResult>([request](State& state) {
        const auto done = [&request](const WriteResult& result) {
            return logMoveResult(result, request);
        };
        const Calendar calendar = state.calendarSource.calendar();
        const Result<platform::StoreEvent, WriteResult> found =
            state.eventToWrite(request.itemID, request.isRecurring, request.occurrenceDate,
                               request.expectedStart, request.expectedEnd, calendar);
        if (!found.ok()) return done(found.error());
        // Points into `found`, which therefore has to live until the closure ends.
        const platform::StoreEvent* event = &found.value();
        // The caller's expected times must still hold. If the event was expected at 15:00–16:30
        // and now ends at 17:00, the move is refused, so it does not overwrite a change made in
        // the meantime.
        if (!sameInstant(event->start, request.expectedStart) ||
            !sameInstant(event->end, request.expectedEnd)) {
            return done(WriteResult::Kind::changedElsewhere);
        }
        if (state.calendarIsReadOnly(event->calendarID)) return done(WriteResult::Kind::readOnly);
        // Given the stored event's all-day state and not the request's, so the check can compare
        // the new shape with the present one.
        if (const std::optional<WriteResult> shape =
                request.shapeCheck(event->isAllDay, calendar)) {
            return done(*shape);
        }

        platform::StoreEventEdit edit;
        edit.times = platform::StoreTimes{request.newStart, request.newEnd, request.isAllDay};
        // Must run before the save, since it may put the shortened rule into `edit`, and it can
        // still refuse the move while nothing has been written.
        const Result<std::optional<State::SeriesCount>, WriteResult> recount =
            state.recountFollowing(request, *event, calendar, edit);
        if (!recount.ok()) return done(recount.error());
        const std::optional<State::SeriesCount>& verify = recount.value();
        if (const std::optional<platform::StoreError> error = state.store.save(
                *event, edit, storeSpan(request.span), calendar.timeZone, state.clock.now())) {
            return done(refused(state.store, *error));
        }
        // Only a move that split a counted series is read back. Code 3 then means that the move
        // was written but the two parts do not add up.
        if (verify && !state.seriesTotalMatches(request.itemID, verify->expectedTotal,
                                                verify->following, calendar)) {
            return done(WriteResult::failed(updateDomain, 3));
        }
        return done(WriteResult::Kind::saved);
    });
}

QFuture<WriteResult> IcsCalendarStore::update(const UpdateEventRequest& request) {
    return run<WriteResult>([request](State& state) {
        const auto done = [&request](const WriteResult& result) {
            return logUpdateResult(result, request);
        };
        const Calendar calendar = state.calendarSource.calendar();
        // Finds the event and compares it with its opened state first; updateRefusal then works on
        // values known to be current.
        const Result<State::OpenedTarget, WriteResult> target =
            state.openedTarget(request, calendar);
        if (!target.ok()) return done(target.error());
        const platform::StoreEvent* event = &target.value().event;
        const UpdateRequestCheck::Found& found = target.value().found;
        if (const std::optional<WriteResult> refusal =
                state.updateRefusal(request, *event, found, calendar)) {
            return done(*refusal);
        }
        if (const std::optional<platform::StoreError> error =
                state.store.save(*event, updateEdit(request, calendar), storeSpan(request.span),
                                 calendar.timeZone, state.clock.now())) {
            return done(refused(state.store, *error));
        }
        // An empty verification means no objection, and the result is then saved.
        return done(state.updateVerification(request, calendar).value_or(WriteResult::Kind::saved));
    });
}

QFuture<WriteResult> IcsCalendarStore::deleteEvent(const DeleteEventRequest& request) {
    return run<WriteResult>([request](State& state) {
        const auto done = [&request](const WriteResult& result) {
            return logDeleteResult(result, request);
        };
        const Calendar calendar = state.calendarSource.calendar();
        // Goes through asUpdate() so that a removal meets the same checks of access, outside
        // changes and read-only state as an update. updateRefusal is not needed, since a removal
        // changes neither calendar nor rule.
        const Result<State::OpenedTarget, WriteResult> target =
            state.openedTarget(request.asUpdate(), calendar);
        if (!target.ok()) return done(target.error());
        const platform::StoreEvent* event = &target.value().event;
        if (const std::optional<platform::StoreError> error = state.store.remove(
                *event, storeSpan(request.span), calendar.timeZone, state.clock.now())) {
            return done(refused(state.store, *error));
        }
        return done(WriteResult::Kind::saved);
    });
}

// Queued and not waited for, so the call returns before the watcher exists. The watcher is made on
// the store's thread because that is where it is refreshed and destroyed.
void IcsCalendarStore::observeChanges(std::function<void()> handler) {
    QMetaObject::invokeMethod(
        context_,
        [this, handler = std::move(handler)]() mutable {
            State& state = *state_;
            // At most one observer: the new handler replaces the old.
            state.watcher.reset();
            // The old watcher is already gone here; assigning alone would build the new one while
            // the old still stood. The folder list is passed as a callback and not as a copy, so
            // the watcher can ask for the current folders again. The captured reference holds
            // because State owns the watcher.
            state.watcher = std::make_unique<platform::FolderWatcher>(
                [&state] { return state.store.folders().folders(); }, std::move(handler));
        },
        Qt::QueuedConnection);
}

}  // namespace velmoran
