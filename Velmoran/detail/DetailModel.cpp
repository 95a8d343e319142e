/*
 * Runs the event detail card: loads an event from the store, shows it, lets a draft of it be
 * edited, and asks before changes are dropped or the event deleted. The card is one optional
 * value; most steps copy it, alter the copy and set it back, which signals the views. A generation
 * counter, raised by opening and closing, lets late store answers be recognised and ignored.
 * Saving and deleting are passed to DetailWrites, which reaches the card through functions
 * installed here. Typed texts must be read into the draft before it is checked for changes or the
 * focus moves.
 */
#include "detail/DetailModel.h"

#include <QPointer>

#include "calendar/AppClock.h"
#include "calendar/CalendarStore.h"
#include "detail/DetailWrites.h"
#include "foundation/Announcer.h"
#include "foundation/AssignIfChanged.h"
#include "foundation/Log.h"
#include "foundation/NextTurn.h"
#include "foundation/TimeStyle.h"
#include "foundation/Token.h"

namespace velmoran {

// The installed functions start with working defaults. The default `announce` holds the announcer
// by reference, so the announcer must outlive the model or that function must be replaced.
DetailModel::DetailModel(CalendarStore& store, Scheduler& scheduler, DateFieldReader dateReader,
                         Announcer& announcer, QObject* parent)
    : QObject(parent),
      context([] {
          return Context{.calendar = layoutCalendar(std::nullopt, std::nullopt),
                         .now = AppClock().now()};
      }),
      announce([&announcer](const QString& text) {
          announcer.announce(text, AnnouncementPriority::high);
      }),
      uses24Hour([] { return uses24HourClock(); }),
      store_(store),
      scheduler_(scheduler),
      dateReader_(std::move(dateReader)) {
    // The installed functions are read when a write needs them, as they are set after this.
    writes_ = std::make_unique<DetailWrites>(DetailWrites::Context{
        .store = store_,
        .card = [this]() -> const std::optional<Card>& { return card_; },
        .setCard = [this](const std::optional<Card>& card) { setCard(card); },
        .generation = [this] { return generation_; },
        .closeCard = [this](CloseReason reason) { closeDetail(reason); },
        .now = [this] { return now(); },
        .readTypedTexts = [this] { readTypedTexts(); },
        .savedBannerShown = [this] { startBannerTimer(); },
        .announce =
            [this](const QString& text) {
                if (announce) announce(text);
            },
        .saved =
            [this] {
                if (onSaved) onSaved();
            },
        .deleted =
            [this](const CalendarEvent& event, const QString& message) {
                if (onDeleted) onDeleted(event, message);
            },
        .deleteFailed =
            [this](const WriteResult& result, const QString& title) {
                if (onDeleteFailed) onDeleteFailed(result, title);
            },
        .removedClose =
            [this](const QDateTime& start) {
                if (onRemovedClose) onRemovedClose(start);
            },
    });
}

// Defined here, where DetailWrites is a complete type, as destroying `writes_` requires.
DetailModel::~DetailModel() = default;

// ---- observable state ----

void DetailModel::setCard(const std::optional<Card>& card) {
    assignIfChanged(this, card_, card, &DetailModel::cardChanged);
}

// Alters the card in place and signals without comparing, so the signal comes even when the change
// did nothing.
void DetailModel::changeCard(const std::function<void(Card&)>& change) {
    if (!card_) return;
    change(*card_);
    Q_EMIT cardChanged();
}

void DetailModel::setViewStop(const std::optional<DetailViewStop>& stop) {
    // Journalled just for a real change made in keyboard mode; clearing the stop or setting the
    // same one writes no line.
    if (!assignIfChanged(this, viewStop_, stop, &DetailModel::viewStopChanged)) return;
    if (keyboardMode_ && stop) {
        record({{QStringLiteral("t"), QStringLiteral("detail.stop")},
                {QStringLiteral("stop"), stop->journalName()},
                {QStringLiteral("ring"), QStringLiteral("yes")}});
    }
}

void DetailModel::advanceCalendarMenuToken() {
    ++calendarMenuToken_;
    Q_EMIT calendarMenuTokenChanged();
}

void DetailModel::setKeyboardMode(bool on) {
    assignIfChanged(this, keyboardMode_, on, &DetailModel::keyboardModeChanged);
}

void DetailModel::setOpeningEventID(const std::optional<QString>& id) {
    assignIfChanged(this, openingEventID_, id, &DetailModel::openingEventIDChanged);
}

// Returning to the same event twice leaves the ID unchanged and its signal silent; the token
// signal still tells the view to take the focus again.
void DetailModel::returnFocusTo(const QString& eventID) {
    assignIfChanged(this, returnFocusEventID_, std::optional(eventID),
                    &DetailModel::returnFocusEventIDChanged);
    returnFocusToken_ = nextToken(returnFocusToken_);
    Q_EMIT returnFocusTokenChanged();
}

void DetailModel::record(const JournalLine& line) const {
    if (journal) journal(line);
}

DetailModel::Context DetailModel::now() const { return context(); }

bool DetailModel::clockIs24Hour() const { return uses24Hour ? uses24Hour() : uses24HourClock(); }

// Guards what an asynchronous answer may touch: the card must still exist, belong to the same
// opening and show the same event.
bool DetailModel::isStale(qint64 generation, const QString& eventID) const {
    return generation != generation_ || !card_ || card_->event.id != eventID;
}

// ---- opening and closing ----

QFuture<void> DetailModel::open(const CalendarEvent& event, Via via, std::optional<QRectF> anchor) {
    if (card_) {
        // Opening the shown event again by the same route does nothing, which keeps an edit in
        // progress.
        if (card_->event.id == event.id && card_->via == via) return QtFuture::makeReadyFuture();
        closeDetail(CloseReason::other);
    }
    // Taken after closeDetail, which raises the counter too; a number taken earlier would make
    // this opening's own answer look outdated.
    const qint64 generation = ++generation_;
    setOpeningEventID(event.id);
    return store_.detail(event).then(
        this, [this, generation, via, anchor](std::optional<EventDetail> detail) {
            // `openingEventID_` is left alone here, since by now it belongs to a later opening or
            // was cleared by a close.
            if (generation != generation_) return;
            setOpeningEventID(std::nullopt);
            if (!detail) {
                Log::calendar().log(QStringLiteral("detail open skipped: not found"));
                return;
            }
            Card card;
            // The card takes the event from the loaded detail rather than the one passed in, so
            // both describe the same state.
            card.event = detail->event;
            card.detail = *detail;
            card.via = via;
            card.anchor = anchor;
            setCard(card);
            const bool editable = !detail->calendarIsReadOnly && detail->event.isOrganizer;
            setViewStop(editable ? DetailViewStop(DetailRow::title)
                                 : DetailViewStop(DetailViewStop::Kind::openCalendar));
            setKeyboardMode(false);
            record({{QStringLiteral("t"), QStringLiteral("detail.open")},
                    {QStringLiteral("via"), rawValue(via)},
                    {QStringLiteral("eventId"), eventKey(card.event)}});
        });
}

void DetailModel::closeDetail(CloseReason reason) {
    // Raised even without a card, so closing also calls off an opening that is still loading.
    ++generation_;
    setOpeningEventID(std::nullopt);
    if (!card_) return;
    // A copy, because the journal line and `onClose` need the card after it is gone. `onClose`
    // runs last and finds the model already closed.
    const Card closed = *card_;
    setCard(std::nullopt);
    setViewStop(std::nullopt);
    setKeyboardMode(false);
    record({{QStringLiteral("t"), QStringLiteral("detail.close")},
            {QStringLiteral("why"), rawValue(reason)},
            {QStringLiteral("eventId"), eventKey(closed.event)}});
    if (onClose) onClose(closed, reason);
}

// Returns true when the card was closed at once; `then` is not called in that case and the caller
// goes on by itself. False means the caller must stay: either a deletion question was cancelled
// and `then` dropped, or the discard question was asked and `then` waits for its answer.
bool DetailModel::leaveDetail(CloseReason reason, std::function<void()> then) {
    if (card_ && card_->confirm == Confirm::deletion) {
        answerConfirm(Confirm::deletion, QStringLiteral("cancel"));
        return false;
    }
    // Typed text that is not yet in the draft would be missed by hasChanges and lost without a
    // question.
    readTypedTexts();
    if (!hasChanges()) {
        closeDetail(reason);
        return true;
    }
    // The question may be answered after the model is destroyed. The close is skipped then, but
    // `then` still runs.
    QPointer<DetailModel> self(this);
    requestDiscard([self, reason, then = std::move(then)] {
        if (self) self->closeDetail(reason);
        if (then) then();
    });
    return false;
}

// Each press undoes one layer: an open question first, then the field focus, then the edit. False
// means there was nothing to undo, so the key is free for the caller.
bool DetailModel::handleEscape() {
    if (!card_) return false;
    if (card_->confirm) {
        answerConfirm(*card_->confirm, QStringLiteral("cancel"));
        return true;
    }
    if (!card_->edit) return false;
    if (card_->edit->focus) {
        // Must come before dropFocus, which clears the panel field.
        commitUntilText();
        const Context at = now();
        mutateDraft([&at](DetailDraft& draft, const Calendar& calendar) {
            draft.dropFocus(calendar, at.now);
        });
        return true;
    }
    if (hasChanges()) {
        // With nothing to run afterwards, confirming the discard ends the edit and leaves the card
        // open.
        requestDiscard({});
    } else {
        cancelEdit();
    }
    return true;
}

bool DetailModel::isActive() const { return card_.has_value() || openingEventID_.has_value(); }

QFuture<void> DetailModel::refreshAfterReload(const std::vector<CalendarEvent>& events) {
    // An edit keeps the detail it began with, since the update sends that opened state for the
    // store's check.
    if (!card_ || card_->edit || card_->removed) return QtFuture::makeReadyFuture();
    const qint64 generation = generation_;
    const CalendarEvent& shown = card_->event;
    const QString eventID = shown.id;
    // The events of a series can share a key, so the occurrence's time tells them apart, within
    // one second.
    const QDateTime occurrence = shown.occurrenceDate.value_or(shown.start);
    // An event missing from the list is not taken as deleted. The store is asked about the shown
    // one, and just an empty answer closes the card.
    CalendarEvent target = shown;
    for (const CalendarEvent& event : events) {
        const QDateTime at = event.occurrenceDate.value_or(event.start);
        if (eventKey(event) == eventKey(shown) && qAbs(at.msecsTo(occurrence)) < 1000) {
            target = event;
            break;
        }
    }
    return store_.detail(target).then(
        this, [this, generation, eventID](std::optional<EventDetail> detail) {
            // An edit may have begun while the store was answering; it must not have its detail
            // replaced.
            if (isStale(generation, eventID) || card_->edit) return;
            if (!detail) {
                // Copied first, because closeDetail empties the card that holds it.
                const QDateTime start = card_->event.start;
                closeDetail(CloseReason::removed);
                if (announce) announce(QStringLiteral("일정이 지워져 상세를 닫았어요"));
                if (onRemovedClose) onRemovedClose(start);
                return;
            }
            if (*detail == card_->detail) return;
            Card card = *card_;
            card.detail = *detail;
            card.event = detail->event;
            setCard(card);
        });
}

void DetailModel::refocusCard() {
    if (!card_) return;
    ++focusToken_;
    Q_EMIT focusTokenChanged();
}

std::optional<QString> DetailModel::anchorEventID() const {
    if (!card_ || card_->via == Via::search) return std::nullopt;
    return card_->event.id;
}

void DetailModel::updateAnchor(const QString& eventID, const QRectF& frame) {
    if (!card_ ||
        (card_->via != Via::month && card_->via != Via::week && card_->via != Via::notification)) {
        return;
    }
    // An unchanged frame stops here, so repeated layout passes do not signal the card again.
    if (card_->event.id != eventID || card_->anchor == frame) return;
    Card card = *card_;
    card.anchor = frame;
    setCard(card);
}

// ---- editing ----

bool DetailModel::canEdit() const {
    return card_ && !card_->removed && !card_->detail.calendarIsReadOnly &&
           card_->detail.event.isOrganizer;
}

std::vector<CalendarInfo> DetailModel::calendarChoices() const {
    if (!card_) return {};
    return DetailDraft::calendarChoices(card_->detail,
                                        calendars ? calendars() : std::vector<CalendarInfo>{});
}

void DetailModel::beginEdit(std::optional<DetailRow> focus) {
    if (!canEdit() || card_->edit) return;
    const Context at = now();
    DetailDraft draft(card_->detail, at.calendar);
    draft.refreshTimeTexts(at.calendar, at.now);
    draft.refreshRecurrenceTexts(at.calendar, at.now);
    draft.setFocus(focus, DetailTimePart::start, TimePiece::hour);
    // The draft may refuse the recurrence row, and the view stop below must follow the focus it
    // really took.
    focus = draft.focus;
    Card card = *card_;
    card.edit = draft;
    card.banner.reset();
    card.confirm.reset();
    setCard(card);
    // The view stop gives way to a focused field; an edit begun without one keeps it.
    if (focus) setViewStop(std::nullopt);
}

void DetailModel::focusEditField(DetailRow field, DetailTimePart part, TimePiece piece) {
    if (!card_) return;
    if (!card_->edit) {
        beginEdit(field);
        // beginEdit has already focused the start's hour, so just another side or piece needs the
        // steps below.
        if (part == DetailTimePart::start && piece == TimePiece::hour) return;
    }
    readTypedTexts();
    setEditFocus(field, part, piece);
}

// Walks the pieces of one side of the time row, then the other side, then the remaining fields,
// and wraps at both ends. The order of pieces depends on the 12 or 24 hour clock.
void DetailModel::moveEditFocus(bool forward) {
    if (!card_ || !card_->edit) return;
    readTypedTexts();
    // Checked again because reading the typed texts can change the card; the draft reference below
    // is taken after it for the same reason.
    if (!card_ || !card_->edit) return;
    const DetailDraft& draft = *card_->edit;
    if (draft.focus == DetailRow::time && !draft.values.times.isAllDay()) {
        const auto order = timePieceOrder(clockIs24Hour());
        const auto it = std::find(order.begin(), order.end(), draft.timePiece);
        const DetailTimePart part = draft.timePart;
        if (it != order.end()) {
            if (forward && it + 1 != order.end()) {
                setEditFocus(DetailRow::time, part, *(it + 1));
                return;
            }
            if (!forward && it != order.begin()) {
                setEditFocus(DetailRow::time, part, *(it - 1));
                return;
            }
        }
        if (forward && part == DetailTimePart::start) {
            setEditFocus(DetailRow::time, DetailTimePart::end, TimePiece::hour);
            return;
        }
        if (!forward && part == DetailTimePart::end) {
            // Going back from the end's first piece lands on the start's minute, whatever the
            // piece order.
            setEditFocus(DetailRow::time, DetailTimePart::start, TimePiece::minute);
            return;
        }
    }
    const auto stops = editStops(draft);
    // The time row has a stop for each side, so the side must match too; otherwise leaving the end
    // would be taken for leaving the start.
    const auto current = std::find_if(stops.begin(), stops.end(), [&draft](const auto& stop) {
        return draft.focus == stop.first &&
               (stop.first != DetailRow::time || stop.second == draft.timePart);
    });
    const auto count = static_cast<qsizetype>(stops.size());
    qsizetype index = forward ? 0 : count - 1;
    if (current != stops.end()) {
        const qsizetype at = current - stops.begin();
        // Adding the count before subtracting keeps the index from going negative: with 6 stops,
        // going back from 0 gives 5 % 6, the last one.
        index = forward ? (at + 1) % count : (at + count - 1) % count;
    }
    const auto& [field, part] = stops[static_cast<size_t>(index)];
    setEditFocus(field, part, TimePiece::hour);
}

void DetailModel::cancelEdit() {
    if (!card_ || !card_->edit) return;
    Card card = *card_;
    card.edit.reset();
    card.confirm.reset();
    // A failure banner speaks of the edit being dropped; other banners stay.
    if (card.banner && card.banner->kind == Banner::Kind::failed) card.banner.reset();
    setCard(card);
    // Drops the step waiting on a discard question. settleConfirm therefore takes that step out
    // before it calls this.
    pendingLeave_ = {};
    setViewStop(canEdit() ? DetailViewStop(DetailRow::title)
                          : DetailViewStop(DetailViewStop::Kind::openCalendar));
}

// Just puts the question; the deletion itself starts when the answer reaches runConfirmAnswer.
bool DetailModel::requestDelete() {
    if (!canDelete()) return false;
    Card card = *card_;
    card.confirm = Confirm::deletion;
    card.banner.reset();
    setCard(card);
    return true;
}

void DetailModel::answerConfirm(Confirm confirm, const QString& answer) {
    // A blocked answer is ignored and the question stays open for another choice.
    if (confirm == Confirm::recurring && answer == u"future" && card_ &&
        EventDetail::futureSpanBlocked(card_->detail)) {
        return;
    }
    static const QStringList actions{QStringLiteral("save"), QStringLiteral("this"),
                                     QStringLiteral("future"), QStringLiteral("remove"),
                                     QStringLiteral("delete")};
    if (actions.contains(answer)) {
        // Answers that lead to a write wait for the next turn, while the rest settle at once. The
        // card can change in between, so runConfirmAnswer checks the question again.
        onNextTurn(this, [this, confirm, answer] { (void)runConfirmAnswer(confirm, answer); });
        return;
    }
    (void)settleConfirm(confirm, answer);
}

// ---- saving, confirmations, deleting ----

QFuture<bool> DetailModel::save(std::optional<MoveSpan> span, bool confirmed) {
    return writes_->save(span, confirmed);
}

QFuture<std::optional<EventDetail>> DetailModel::refindAfterSave(const UpdateEventRequest& request,
                                                                 const CalendarEvent& event) {
    return writes_->refindAfterSave(request, event);
}

QString DetailModel::recurringEditConfirmText(const QString& title, bool hasAttendees) {
    return DetailWrites::recurringEditConfirmText(title, hasAttendees);
}

// Closes the question and hands back whether it was still open, with the step that was waiting on
// it. A second answer to the same question finds it gone and is refused.
std::pair<bool, std::function<void()>> DetailModel::settleConfirm(Confirm confirm,
                                                                  const QString& answer) {
    if (!card_ || card_->confirm != confirm) return {false, {}};
    record({{QStringLiteral("t"), QStringLiteral("detail.confirm")},
            {QStringLiteral("kind"), rawValue(confirm)},
            {QStringLiteral("answer"), answer},
            {QStringLiteral("eventId"), eventKey(card_->event)}});
    Card card = *card_;
    card.confirm.reset();
    setCard(card);
    // Taken out for each answer, so a cancelled question leaves no step behind to run after a
    // later one.
    std::function<void()> leave = std::exchange(pendingLeave_, {});
    if (confirm == Confirm::discard && answer == u"discard") {
        // The edit ends before the waiting step runs, so that step finds no draft left.
        cancelEdit();
        if (leave) leave();
    }
    return {true, leave};
}

// The future false means no write was started, either because the answer is blocked or because its
// question is no longer open.
QFuture<bool> DetailModel::runConfirmAnswer(Confirm confirm, const QString& answer) {
    if (confirm == Confirm::recurring && answer == u"future" && card_ &&
        EventDetail::futureSpanBlocked(card_->detail)) {
        return QtFuture::makeReadyFuture(false);
    }
    auto [accepted, leave] = settleConfirm(confirm, answer);
    if (!accepted) return QtFuture::makeReadyFuture(false);
    return writes_->runAnswer(confirm, answer, std::move(leave));
}

QFuture<bool> DetailModel::deleteEvent(bool future) { return writes_->deleteEvent(future); }

void DetailModel::closeRemovedElsewhere(const QDateTime& start) {
    writes_->closeRemovedElsewhere(start);
}

bool DetailModel::canDelete() const {
    // Stricter than canEdit: an edit in progress or an open question also rules deletion out.
    return card_ && !card_->edit && !card_->removed && !card_->confirm &&
           !card_->detail.calendarIsReadOnly && card_->detail.event.isOrganizer;
}

bool DetailModel::deleteNotifiesAttendees() const {
    // Either sign of attendees is enough, the event's flag or the loaded list.
    return card_ && card_->detail.event.isOrganizer &&
           (card_->detail.event.hasAttendees || !card_->detail.attendees.empty());
}

// ---- banners ----

void DetailModel::startBannerTimer() {
    // Raised before the duration check, so an older timer cannot clear a newer banner even when no
    // new timer starts. With a duration of zero or less the banner stays until something else
    // removes it.
    const qint64 token = ++bannerToken_;
    if (resultLineDuration <= std::chrono::milliseconds::zero()) return;
    bannerTimer_ = scheduler_.after(resultLineDuration, [this, token] {
        // The banner may have been replaced or the card closed meanwhile; a failure banner is not
        // cleared by time.
        if (token != bannerToken_ || !card_ || !card_->banner ||
            card_->banner->kind != Banner::Kind::saved) {
            return;
        }
        Card card = *card_;
        card.banner.reset();
        setCard(card);
    });
}

}  // namespace velmoran
