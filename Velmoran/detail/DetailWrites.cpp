// Saving the detail card's draft, the answers that write and deleting the open event, each
// result shown on the card unless the card moved on meanwhile.
#include "detail/DetailWrites.h"

#include <QPromise>
#include <algorithm>
#include <memory>

#include "calendar/CalendarStore.h"
#include "foundation/Graphemes.h"
#include "foundation/Log.h"

namespace velmoran {
namespace {

// Writes the open card's draft or deletes its event through the store, then brings the card in
// line with what the store holds. A save passes through refuseBeforeSave and askBeforeSave, either
// of which can end it before writeDraft starts the write. What the result needs is copied into a
// SaveWrite or DeleteWrite, because the card can change or close while the store works. Each
// continuation that touches the card first asks isStale, and each path of a started write delivers
// its promise once.
constexpr qsizetype titleLimit = 20;
// One day (24 * 60 * 60), added on both sides of the written event when refindAfterSave lists
// events.
constexpr qint64 refindPaddingSeconds = 86400;
// Starts count as equal when they differ by less than this: 999 ms matches, 1000 ms doesn't.
constexpr qint64 sameInstantMs = 1000;

template <typename T>
std::shared_ptr<QPromise<T>> startedPromise() {
    // QPromise can be moved but not copied; the shared pointer lets a chain of continuations hold
    // the same one until the last of them delivers.
    auto promise = std::make_shared<QPromise<T>>();
    promise->start();
    return promise;
}

template <typename T>
void deliver(const std::shared_ptr<QPromise<T>>& promise, T value) {
    // Call once per promise. A path that returns without it leaves the caller's future without a
    // result.
    promise->addResult(std::move(value));
    promise->finish();
}

template <typename T>
QFuture<T> readyFuture(T value) {
    // For answers known at once, such as a refused save: the caller gets a future that has already
    // finished.
    auto promise = startedPromise<T>();
    deliver(promise, std::move(value));
    return promise->future();
}

// Whether the user edited the draft since it was written: its values, its rule or its texts.
bool editedSince(const DetailDraft& written, const DetailDraft& now) {
    // The typed texts and the unreadable set count besides the values, so typing that can't be
    // read yet is still an edit. Focus and the save-attempt mark are left out, as they hold no
    // input.
    return written.values != now.values || written.recurrence != now.recurrence ||
           written.dateText != now.dateText || written.startText != now.startText ||
           written.endText != now.endText || written.intervalText != now.intervalText ||
           written.untilText != now.untilText || written.countText != now.countText ||
           written.unreadable != now.unreadable;
}

bool isVerificationFailure(const WriteResult& result) {
    // The kind is tested first, so domain and code are read from a failed result only. settle
    // treats this failure as a write that may have reached the store and reads the event back.
    return result.kind() == WriteResult::Kind::failed && result.domain() == u"VelmoranUpdate" &&
           result.code() == 3;
}

// The event as the write should have left it, to find it again by.
CalendarEvent expectedAfterWrite(const UpdateEventRequest& request, const CalendarEvent& event) {
    CalendarEvent expected;
    expected.id = event.id;
    expected.itemID = event.itemID;
    expected.occurrenceDate = event.occurrenceDate;
    expected.isRecurring = event.isRecurring;
    expected.isDetached = event.isDetached;
    expected.hasAttendees = event.hasAttendees;
    expected.isOrganizer = event.isOrganizer;
    // Fields the request leaves unset keep the event's old value. If only the title changed,
    // start, end and calendar are the old ones and the search looks for the new title at the old
    // time.
    expected.title = request.title.value_or(event.title);
    expected.start = request.times ? request.times->start : event.start;
    expected.end = request.times ? request.times->end : event.end;
    expected.isAllDay = request.times ? request.times->isAllDay() : event.isAllDay;
    expected.calendarID = request.calendarID.value_or(event.calendarID);
    // Fixed values, not the event's own; the candidate search in refindAfterSave compares none of
    // these three.
    expected.hasAlarms = false;
    expected.availability = CalendarEvent::Availability::notSupported;
    expected.myAttendance = CalendarEvent::Attendance::notInvited;
    return expected;
}

// Whether the written event must repeat now, where the write changed that or split the
// series and its id no longer finds it; none where it does.
std::optional<bool> mustRecurAfterWrite(const UpdateEventRequest& request,
                                        const CalendarEvent& event) {
    const RuleChange* change = request.ruleChange ? &*request.ruleChange : nullptr;
    // Must come before the span test below: removing a rule is written with futureEvents, and that
    // test alone would answer true for an event that no longer repeats.
    if (event.isRecurring && change && !change->recurrence()) return false;
    if (!event.isRecurring && change && change->recurrence()) return true;
    if (event.isRecurring && request.span == MoveSpan::futureEvents) return true;
    return std::nullopt;
}

}  // namespace

DetailWrites::DetailWrites(Context context, QObject* parent)
    : QObject(parent), context_(std::move(context)) {}

DetailWrites::~DetailWrites() = default;

// True when the card's generation has moved on, no card is open, or the card shows another event.
// It is asked again after each wait on the store; only when it is false may a continuation
// dereference current().
bool DetailWrites::isStale(qint64 generation, const QString& eventID) const {
    return generation != context_.generation() || !current() || current()->event.id != eventID;
}

// Also called when nothing was written but the store turned out to differ from the card, as after
// an event removed or changed elsewhere. The callback is optional.
void DetailWrites::reportSaved() const {
    if (context_.saved) context_.saved();
}

QString DetailWrites::recurringEditConfirmText(const QString& title, bool hasAttendees) {
    QString text = u'\'' + cutTitle(title, titleLimit) + QStringLiteral("' 일정을 고쳐요.");
    if (hasAttendees) text += QStringLiteral(" 참석자에게 변경이 알려질 수 있어요.");
    return text;
}

// One write of the draft in flight, and what its result is shown against.
struct DetailWrites::SaveWrite {
    std::shared_ptr<QPromise<bool>> promise;
    // Taken when the write starts; isStale compares it with the generation at the time of the
    // result.
    qint64 generation = 0;
    // The event as it was before the write: its id identifies the card, and the refind starts from
    // it.
    CalendarEvent before;
    // A copy of the draft as sent, so that keepEditAfterWrite can tell later typing from what was
    // written.
    DetailDraft written;
    QString shownTitle;
    UpdateEventRequest request;
};

// A false result also covers the cases where no write was started: a refused draft, or a question
// now showing on the card. The question is answered through runAnswer, which calls save again with
// the span or the confirmation filled in.
QFuture<bool> DetailWrites::save(std::optional<MoveSpan> span, bool confirmed) {
    // Runs before the card is looked at, so that whatever it changes in the draft is part of what
    // gets checked and written.
    if (context_.readTypedTexts) context_.readTypedTexts();
    // A card that still holds a question is refused, so the answers in runAnswer can write only
    // once `confirm` has been cleared.
    if (!current() || !current()->edit || current()->confirm) return readyFuture(false);
    if (refuseBeforeSave()) return readyFuture(false);
    std::optional<UpdateEventRequest> request = askBeforeSave(span, confirmed);
    if (!request) return readyFuture(false);
    return writeDraft(std::move(*request));
}

// Marks the draft as tried. An unreadable field takes the focus, and a draft whose times were
// aligned shows the alignment once before it is written.
bool DetailWrites::refuseBeforeSave() {
    // Works on a copy, which goes back through setCard. The caller has already made sure that a
    // card with a draft is open.
    Card opened = *current();
    DetailDraft& draft = *opened.edit;
    draft.attemptedSave = true;
    bool refused = true;
    if (const std::optional<DetailRow> invalid = DetailDraft::firstInvalidField(draft)) {
        draft.focus = invalid;
        if (invalid == DetailRow::time) {
            // The start goes first: with both times unreadable the focus lands on start, and on
            // end only when start can be read.
            draft.timePart = draft.unreadable.contains(DetailDraft::startKey)
                                 ? DetailTimePart::start
                                 : DetailTimePart::end;
        }
    } else if (draft.alignmentUnseen) {
        // Clearing the flag makes this refusal happen once: the first save shows the aligned
        // times, and the next one passes if nothing else is wrong. An unreadable field is handled
        // first and leaves the flag set for later.
        draft.alignmentUnseen = false;
        draft.focus.reset();
        draft.panelField.reset();
    } else {
        refused = false;
    }
    // Set even when nothing is refused, since the save-attempt mark has to reach the card either
    // way.
    context_.setCard(opened);
    return refused;
}

// The request to write; none while the card first asks which occurrences of a series, or
// whether the attendees may be told.
std::optional<UpdateEventRequest> DetailWrites::askBeforeSave(std::optional<MoveSpan> span,
                                                              bool confirmed) {
    const auto ask = [this](Confirm confirm) {
        Card asking = *current();
        asking.confirm = confirm;
        context_.setCard(asking);
    };
    const Calendar calendar = context_.now().calendar;
    const DetailDraft& draft = *current()->edit;
    // Built for a single occurrence first, because its rule change decides which question to ask;
    // once a span is known the request is built again for it.
    std::optional<UpdateEventRequest> request =
        DetailDraft::updateRequest(draft, current()->detail, calendar, MoveSpan::thisEvent);
    // With no request to send, the save ends here without asking anything.
    if (!request) return std::nullopt;
    if (current()->event.isRecurring) {
        if (!span) {
            const std::optional<RuleChange>& rule = request->ruleChange;
            // The question fits the rule change: without one the user may pick this or future
            // occurrences, a changed rule can only be written to future ones, and a removed rule
            // asks whether to remove it. runAnswer accepts just the answers that belong to each.
            ask(!rule                ? Confirm::recurring
                : rule->recurrence() ? Confirm::recurringRule
                                     : Confirm::removeRecurrence);
            return std::nullopt;
        }
        if (std::optional<UpdateEventRequest> spanned =
                DetailDraft::updateRequest(draft, current()->detail, calendar, *span)) {
            request = std::move(spanned);
        }
    }
    // Comes after the span question, so a series is asked about its occurrences first. The span
    // answers in runAnswer pass `confirmed`, so this question doesn't follow them.
    if (!confirmed && DetailDraft::needsAttendeeConfirmation(*request, current()->detail)) {
        ask(Confirm::attendees);
        return std::nullopt;
    }
    return request;
}

QFuture<bool> DetailWrites::writeDraft(UpdateEventRequest request) {
    const CalendarEvent& before = current()->event;
    // Read before the request is moved into the snapshot below. A draft that leaves the title
    // alone shows the event's present one.
    const QString shownTitle = cutTitle(request.title.value_or(before.title), titleLimit);
    // Copies the event and the draft, since the card they come from may be replaced before the
    // result arrives. The snapshot is const and shared by all continuations of this write.
    auto write = std::make_shared<const SaveWrite>(
        SaveWrite{startedPromise<bool>(), context_.generation(), before, *current()->edit,
                  shownTitle, std::move(request)});
    // Passing `this` as context runs the continuation in this object's thread, and not at all once
    // the object is gone.
    context_.store.update(write->request).then(this, [this, write](WriteResult result) {
        settle(write, result);
    });
    return write->promise->future();
}

// Shows a write's result on the card, unless the card moved on meanwhile.
void DetailWrites::settle(const std::shared_ptr<const SaveWrite>& write,
                          const WriteResult& result) {
    Log::calendar().log(QStringLiteral("detail update result=%1").arg(result.logDescription()));
    const bool saved = result.kind() == WriteResult::Kind::saved;
    // The card now shows something else and is left alone, but the caller still learns whether the
    // write succeeded.
    if (isStale(write->generation, write->before.id)) {
        deliver(write->promise, saved);
        return;
    }
    // Shared by a clean save and by a write that failed verification; `saved` is what tells the
    // two apart in showRefound.
    const auto refound = [this, write, saved](std::optional<EventDetail> detail) {
        showRefound(*write, saved, std::move(detail));
    };
    switch (result.kind()) {
        case WriteResult::Kind::saved:
            refindAfterSave(write->request, write->before).then(this, refound);
            return;
        case WriteResult::Kind::notFound:
            // No store call lies between the stale check above and this one, so
            // showRemovedElsewhere needs no check of its own.
            showRemovedElsewhere(*write);
            return;
        case WriteResult::Kind::changedElsewhere:
            context_.store.detail(write->before)
                .then(this, [this, write](std::optional<EventDetail> detail) {
                    showChangedElsewhere(*write, std::move(detail));
                });
            return;
        default:
            break;
    }
    if (isVerificationFailure(result)) {
        Log::calendar().log(QStringLiteral("detail update saved but verification failed"));
        refindAfterSave(write->request, write->before).then(this, refound);
        return;
    }
    // Other failures leave the draft as it is, so the user can try again, and add a banner with
    // the refusal's reason, or an empty one if there is none.
    Card card = *current();
    card.banner = Banner{Banner::Kind::failed, result.refusalReason().value_or(QString())};
    context_.setCard(card);
    deliver(write->promise, false);
}

// The card after a written result, with the detail read back; closed when the written
// occurrence can't be found again.
void DetailWrites::showRefound(const SaveWrite& write, bool saved,
                               std::optional<EventDetail> detail) {
    // Checked a second time, because the card may have moved on while the detail was being read
    // back.
    if (isStale(write.generation, write.before.id)) {
        deliver(write.promise, saved);
        return;
    }
    if (!detail) {
        if (saved) {
            Log::calendar().log(
                QStringLiteral("detail update saved but occurrence not refound; closing card"));
        }
        context_.closeCard(CloseReason::other);
    } else {
        Card card = *current();
        card.detail = *detail;
        card.event = detail->event;
        card.confirm.reset();
        // Needs the card's new detail to be in place already: a kept draft takes its new baseline
        // from it.
        keepEditAfterWrite(
            card, write.written,
            saved ? Banner::saved(u'\'' + write.shownTitle + QStringLiteral("' 일정을 고쳤어요"))
                  : Banner{Banner::Kind::failed, {}});
        context_.setCard(card);
        if (saved && context_.savedBannerShown) context_.savedBannerShown();
    }
    // Reported after a failed verification too, since the store may have changed even though the
    // caller gets false.
    reportSaved();
    deliver(write.promise, saved);
}

// An edit made while the write was in flight is kept in edit mode instead of being dropped
// with the written draft; it is then measured against what the store now holds.
void DetailWrites::keepEditAfterWrite(Card& shown, const DetailDraft& written,
                                      std::optional<Banner> banner) const {
    shown.banner = std::move(banner);
    // Without later typing the written draft is finished with, and the card leaves edit mode.
    if (!shown.edit || !editedSince(written, *shown.edit)) {
        shown.edit.reset();
        return;
    }
    const DetailModel::Context at = context_.now();
    const DetailDraft stored(shown.detail, at.calendar);
    // Only the baseline moves; the values the user typed meanwhile stay. If the title was saved as
    // "A" and then typed on to "AB", the draft keeps "AB" and compares it with the stored "A".
    shown.edit->original = stored.original;
    // A rule untouched since the write follows the store's copy, and its texts are refreshed to
    // match. A rule changed meanwhile is the user's newer input and is kept.
    if (shown.edit->recurrence == written.recurrence) {
        shown.edit->recurrence = stored.recurrence;
        shown.edit->refreshRecurrenceTexts(at.calendar, at.now);
    }
}

void DetailWrites::showRemovedElsewhere(const SaveWrite& write) {
    Card card = *current();
    // The card stays open, but `removed` cuts its keyboard stops down to the close button.
    card.removed = true;
    card.edit.reset();
    card.banner = Banner{Banner::Kind::removedElsewhere, {}};
    context_.setCard(card);
    reportSaved();
    deliver(write.promise, false);
}

// The event changed in the store since the card read it: the card shows the store's copy.
void DetailWrites::showChangedElsewhere(const SaveWrite& write, std::optional<EventDetail> detail) {
    if (isStale(write.generation, write.before.id)) {
        deliver(write.promise, false);
        return;
    }
    Card card = *current();
    // The draft goes whether or not the event still exists, along with anything typed during the
    // write.
    card.edit.reset();
    if (detail) {
        card.detail = *detail;
        card.event = detail->event;
        card.banner = Banner{Banner::Kind::changedElsewhere, {}};
    } else {
        card.removed = true;
        card.banner = Banner{Banner::Kind::removedElsewhere, {}};
    }
    context_.setCard(card);
    reportSaved();
    deliver(write.promise, false);
}

QFuture<std::optional<EventDetail>> DetailWrites::refindAfterSave(const UpdateEventRequest& request,
                                                                  const CalendarEvent& event) {
    const CalendarEvent expected = expectedAfterWrite(request, event);
    const std::optional<bool> mustRecur = mustRecurAfterWrite(request, event);
    // The write didn't change whether the event repeats or split its series, so the store can be
    // asked for it directly.
    if (!mustRecur) return context_.store.detail(expected);

    // An event from 09:00 to 10:00 on the 10th is looked for from 09:00 on the 9th to 10:00 on the
    // 11th. Taking the later of start and end keeps the window in order even if the end lies
    // before the start.
    const QDateTime from = expected.start.addSecs(-refindPaddingSeconds);
    const QDateTime to = std::max(expected.start, expected.end).addSecs(refindPaddingSeconds);
    auto promise = startedPromise<std::optional<EventDetail>>();
    const QString key = eventKey(event);
    context_.store.events(from, to).then(
        this, [this, promise, mustRecur, expected,
               key](const platform::StoreResult<SharedEvents>& listed) {
            static const std::vector<CalendarEvent> none;
            // A failed listing is treated as an empty one, so it ends as "not found" and not as an
            // error of its own.
            const std::vector<CalendarEvent>& events = listed.ok() ? *listed.value() : none;
            std::vector<CalendarEvent> candidates;
            for (const CalendarEvent& e : events) {
                // The id can't be relied on here, so repetition, calendar, title and start must
                // all agree with what the write should have left.
                if (e.isRecurring == *mustRecur && e.calendarID == expected.calendarID &&
                    e.title == expected.title &&
                    qAbs(e.start.msecsTo(expected.start)) < sameInstantMs) {
                    candidates.push_back(e);
                }
            }
            if (candidates.empty()) {
                deliver(promise, std::optional<EventDetail>{});
                return;
            }
            // Several events can match, such as two with the same title and start. The one that
            // still has the old event's key is preferred, else the first listed is taken.
            const auto same =
                std::find_if(candidates.begin(), candidates.end(),
                             [&key](const CalendarEvent& e) { return eventKey(e) == key; });
            const CalendarEvent chosen = same != candidates.end() ? *same : candidates.front();
            context_.store.detail(chosen).then(this, [promise](std::optional<EventDetail> detail) {
                deliver(promise, std::move(detail));
            });
        });
    return promise->future();
}

// ---- confirmations ----

QFuture<bool> DetailWrites::runAnswer(Confirm confirm, const QString& answer,
                                      std::function<void()> leave) {
    switch (confirm) {
        case Confirm::discard:
            // Nothing is written here and `leave` isn't run; the caller gets true.
            if (answer == u"discard") return readyFuture(true);
            if (answer == u"save") {
                // `leave` runs only after a successful save. If the draft is refused or the card
                // has another question to ask, the result is false and the card stays.
                return save(std::nullopt, false).then(this, [leave = std::move(leave)](bool ok) {
                    if (ok && leave) leave();
                    return ok;
                });
            }
            break;
        case Confirm::attendees:
            // No span is passed, so a repeating event would still be asked which occurrences to
            // write.
            if (answer == u"save") return save(std::nullopt, true);
            break;
        case Confirm::recurring:
            if (answer == u"this") return save(MoveSpan::thisEvent, true);
            if (answer == u"future") return save(MoveSpan::futureEvents, true);
            break;
        case Confirm::recurringRule:
            if (answer == u"future") return save(MoveSpan::futureEvents, true);
            break;
        case Confirm::removeRecurrence:
            // Removing the rule is written as a change to future events, the span
            // mustRecurAfterWrite allows for.
            if (answer == u"remove") return save(MoveSpan::futureEvents, true);
            break;
        case Confirm::deletion:
            // "delete" and "this" both delete a single occurrence; only "future" reaches the later
            // ones.
            if (answer == u"delete" || answer == u"this") return deleteEvent(false);
            if (answer == u"future") return deleteEvent(true);
            break;
    }
    // An answer that doesn't belong to the question, such as a cancel, ends here with nothing
    // written.
    return readyFuture(false);
}

// ---- deleting ----

// One delete in flight, and the card it was asked from.
struct DetailWrites::DeleteWrite {
    std::shared_ptr<QPromise<bool>> promise;
    qint64 generation = 0;
    // The whole card is copied, so the event's title and start can still be read after the card
    // has closed.
    Card remembered;
};

QFuture<bool> DetailWrites::deleteEvent(bool future) {
    // Refused while a draft is open, for a card already marked removed, in a read-only calendar
    // and for an event the user doesn't organize.
    if (!current() || current()->edit || current()->removed ||
        current()->detail.calendarIsReadOnly || !current()->detail.event.isOrganizer) {
        return readyFuture(false);
    }
    const DeleteEventRequest request(current()->detail,
                                     future ? MoveSpan::futureEvents : MoveSpan::thisEvent);
    auto write = std::make_shared<const DeleteWrite>(
        DeleteWrite{startedPromise<bool>(), context_.generation(), *current()});
    context_.store.deleteEvent(request).then(
        this, [this, write, span = request.span](WriteResult result) {
            // Logged before any stale check, so the outcome is recorded even if the card has gone.
            // The span is captured by value because the request is local to deleteEvent.
            Log::calendar().log(QStringLiteral("detail delete result=%1 span=%2")
                                    .arg(result.logDescription(), span == MoveSpan::futureEvents
                                                                      ? QStringLiteral("future")
                                                                      : QStringLiteral("this")));
            settleDelete(write, result);
        });
    return write->promise->future();
}

// Shows a delete's result: the card closes on success, unless it moved on meanwhile.
void DetailWrites::settleDelete(const std::shared_ptr<const DeleteWrite>& write,
                                const WriteResult& result) {
    const bool saved = result.kind() == WriteResult::Kind::saved;
    // Refers into the snapshot and not into the card, so it stays valid after closeCard below.
    const CalendarEvent& event = write->remembered.event;
    if (isStale(write->generation, event.id)) {
        // The event is gone from the store even if the card moved on, so the change is still
        // reported.
        if (saved) reportSaved();
        deliver(write->promise, saved);
        return;
    }
    switch (result.kind()) {
        case WriteResult::Kind::saved: {
            const QString message =
                u'\'' + cutTitle(event.title, titleLimit) + QStringLiteral("' 일정을 지웠어요");
            // The card closes before the callbacks run, so they already find it gone.
            context_.closeCard(CloseReason::deleted);
            if (context_.deleted) context_.deleted(event, message);
            reportSaved();
            deliver(write->promise, true);
            return;
        }
        case WriteResult::Kind::notFound:
            closeRemovedElsewhere(event.start);
            deliver(write->promise, false);
            return;
        case WriteResult::Kind::changedElsewhere:
            context_.store.detail(event).then(
                this, [this, write](std::optional<EventDetail> detail) {
                    showDeleteChangedElsewhere(*write, std::move(detail));
                });
            return;
        default: {
            const QString title = event.title.isEmpty() ? QStringLiteral("제목 없음") : event.title;
            if (context_.deleteFailed) context_.deleteFailed(result, title);
            deliver(write->promise, false);
            return;
        }
    }
}

// The event changed in the store since the card read it: nothing was deleted, and the card
// shows the store's copy, or closes when the event is gone.
void DetailWrites::showDeleteChangedElsewhere(const DeleteWrite& write,
                                              std::optional<EventDetail> detail) {
    // The detail was read after settleDelete's own check, so the card may have changed again.
    if (isStale(write.generation, write.remembered.event.id)) {
        deliver(write.promise, false);
        return;
    }
    if (!detail) {
        closeRemovedElsewhere(write.remembered.event.start);
    } else {
        Card card = *current();
        card.detail = *detail;
        card.event = detail->event;
        card.banner = Banner{Banner::Kind::deleteChangedElsewhere, {}};
        context_.setCard(card);
        // Only this branch reports, as closeRemovedElsewhere does so itself.
        reportSaved();
    }
    deliver(write.promise, false);
}

// The start is handed on after the card has closed, so `start` must not refer into the open card;
// both callers pass the one kept in the delete's snapshot.
void DetailWrites::closeRemovedElsewhere(const QDateTime& start) {
    context_.closeCard(CloseReason::removed);
    if (context_.announce) context_.announce(QStringLiteral("일정이 지워져 상세를 닫았어요"));
    if (context_.removedClose) context_.removedClose(start);
    reportSaved();
}

}  // namespace velmoran
