/*
 * Opens, swaps and closes the detail card and the day list it can come from, and keeps both in
 * step with the input lines, the quick add and the event writer. An opening first gets the present
 * card to leave; when that card asks first, the whole opening is queued to run again from its
 * start. The detail model then opens the card asynchronously, and a continuation looks at what is
 * really open before it moves the focus or undoes state. The closures set by install() bring
 * saves, deletions and closes back here, where the card's `via` decides whether the day list, a
 * search answer or the panel's input comes next.
 */
#include "app/CardFlow.h"

#include <QPointer>
#include <QStringList>
#include <algorithm>

#include "app/DisplayState.h"
#include "app/QuickAddFlow.h"
#include "app/WindowRequests.h"
#include "calendar/EventTexts.h"
#include "calendar/ScheduleModel.h"
#include "foundation/AssignIfChanged.h"
#include "foundation/NextTurn.h"
#include "foundation/SettingsModel.h"
#include "input/InputSession.h"
#include "layout/DayKey.h"
#include "layout/MonthDragModel.h"
#include "layout/MonthLayout.h"
#include "quickadd/QuickFormModel.h"
#include "services/NotificationCenter.h"
#include "windows/PanelAppHooks.h"
#include "writing/EventWriter.h"

namespace velmoran {
namespace {

// In minutes, the unit of the settings value it stands in for.
constexpr int detachedDefaultDuration = 120;

// The month cell's events of the day, and before its own timed events those that began on
// an earlier day and still run into it: the list shows them from the day's first minute.
std::vector<CalendarEvent> monthListEvents(const QDateTime& dayStart,
                                           const std::vector<CalendarEvent>& events,
                                           const Calendar& calendar) {
    const EventDayOrder order(calendar);
    std::vector<CalendarEvent> listed = eventsOnDay(dayStart, events, calendar, order);
    std::vector<CalendarEvent> carried;
    for (const CalendarEvent& event : events) {
        // Both comparisons are strict. For a day starting at 00:00 on the 12th, an event from
        // 22:00 on the 11th to 01:00 on the 12th is carried in; one that ends at exactly 00:00 on
        // the 12th is not, and one that starts at 00:00 counts as the day's own.
        if (!event.isAllDay && event.start < dayStart && event.end > dayStart) {
            carried.push_back(event);
        }
    }
    if (carried.empty()) return listed;
    order.sort(carried);
    // The carried events go in ahead of the first timed one, so all-day events at the head of the
    // list stay there. With no timed event the search gives end() and the carried ones are
    // appended.
    const auto timed = std::find_if(listed.begin(), listed.end(),
                                    [](const CalendarEvent& event) { return !event.isAllDay; });
    listed.insert(timed, carried.begin(), carried.end());
    return listed;
}

QString eventIDs(const DayList& list) {
    QStringList ids;
    for (const DayList::Row& row : list.rows) ids << row.event.id;
    return ids.join(QLatin1Char(','));
}

// A list that takes moves and choices: open and not showing a row's card.
bool isUsable(const std::optional<DayList>& list) { return list && !list->showingDetail; }

}  // namespace

CardFlow::CardFlow(Context context, QObject* parent)
    : QObject(parent), context_(std::move(context)) {}

void CardFlow::install() {
    installDetailClosures();
    installSessionClosures();
}

void CardFlow::journal(const JournalLine& line) const {
    if (context_.journal) context_.journal(line);
}

// The request structs are held by reference, so operations installed after this object was made
// are seen here. Calling an empty std::function throws, which is why these small helpers test
// first; until the panel's check is installed the panel counts as hidden.
bool CardFlow::isPanelVisible() const {
    return context_.panelRequests.isPanelVisible && context_.panelRequests.isPanelVisible();
}

void CardFlow::showPanel() const {
    if (context_.panelRequests.showPanel) context_.panelRequests.showPanel();
}

void CardFlow::closePanel(const QString& reason) const {
    if (context_.panelRequests.closePanel) context_.panelRequests.closePanel(reason);
}

void CardFlow::closeSpotlight(const QString& reason) const {
    if (context_.windowRequests.closeSpotlight) context_.windowRequests.closeSpotlight(reason);
}

InputSession& CardFlow::session(InputKeys::Surface surface) const {
    return surface == InputKeys::Surface::spotlight ? context_.spotlightInput : context_.panelInput;
}

// ---- the detail card ----

QFuture<void> CardFlow::openDetail(const CalendarEvent& event, DetailModel::Via via) {
    // Another event's card has to leave first, while opening the same event again skips that
    // question. On a refused leave the returned future is ready at once although nothing was
    // opened, so a finished future does not prove that a card is up; the queued retry makes the
    // attempt later.
    const std::optional<DetailModel::Card>& card = context_.detail.card();
    const QPointer<CardFlow> self(this);
    if (card && card->event.id != event.id && !leaveCardThenRetry([self, event, via] {
            if (self) (void)self->openDetail(event, via);
        })) {
        return QtFuture::makeReadyFuture();
    }
    // Typed quick-add text outweighs a click; a reminder still opens its card.
    if (via != DetailModel::Via::notification && context_.quickAdd.quickAddHasInput()) {
        return QtFuture::makeReadyFuture();
    }
    // Cancelling comes after both guards, so an opening that is put off or turned down leaves a
    // running edit, the preview and the result line as they were.
    context_.writer.cancel();
    // A quick add being saved stays, so its result line still has a form to land in.
    if (!context_.quickAdd.savingMonthQuickAdd()) context_.quickAdd.closeMonthQuickAdd();
    context_.panelInput.hidePreview();
    context_.panelInput.dismissResultLine();
    // A card opened from a list row keeps its list, because Escape leads back to it. For other
    // origins the list would be left over beside a card it has nothing to do with.
    if (via != DetailModel::Via::more && dayList_) closeDayList(DetailModel::CloseReason::other);
    return context_.detail.open(event, via, std::nullopt).then(this, [self] {
        if (self) self->refocusOpenCard();
    });
}

void CardFlow::openEventDetail(const CalendarEvent& event) {
    const QPointer<CardFlow> self(this);
    onNextTurn(this, [self, event] {
        if (self) (void)self->openDetail(event, DetailModel::Via::month);
    });
}

void CardFlow::refocusOpenCard() {
    const std::optional<DetailModel::Card>& card = context_.detail.card();
    // A search answer's card is left out here because searchDetailOpened() gives it the focus
    // itself. The test below looks at the panel's text, which says nothing about a card shown in
    // the floating input.
    if (!card || card->via == DetailModel::Via::search) return;
    // Typing goes on in the input; the card takes the focus only from an empty line.
    if (context_.panelInput.text().isEmpty()) context_.detail.refocusCard();
}

bool CardFlow::openDetailInCalendarApp() {
    const std::optional<DetailModel::Card>& card = context_.detail.card();
    if (!card) return false;
    // The answer's own handler is used rather than the plain calendar call, because it also clears
    // the line and closes the surface the search was typed in.
    if (card->via == DetailModel::Via::search && searchDetail_) {
        InputSession& answer = session(searchDetail_->surface);
        if (answer.onOpenEvent) answer.onOpenEvent(card->event);
        return true;
    }
    context_.openCalendarApp(card->event.start, QStringLiteral("detail"));
    return true;
}

// The shortcut acts on a card just when that card belongs to the surface it was pressed on. With a
// month card open, for example, the panel's shortcut opens the card's event, while the floating
// input's shortcut skips the card and opens its own selected search result.
bool CardFlow::openInCalendarApp(InputKeys::Surface surface) {
    if (const std::optional<DetailModel::Card>& card = context_.detail.card()) {
        if (card->via == DetailModel::Via::search) {
            if (searchDetail_ && searchDetail_->surface == surface) {
                return openDetailInCalendarApp();
            }
        } else if (surface == InputKeys::Surface::panel) {
            return openDetailInCalendarApp();
        }
    }
    return session(surface).openSelectedSearchResult();
}

// The retry is expected to call the opening method again from the top, so its guards are checked
// against the state at that later moment. The arguments it needs must be captured by value, since
// the caller's references may be gone by then.
bool CardFlow::leaveCardThenRetry(std::function<void()> retry) {
    const QPointer<CardFlow> self(this);
    auto then = [self, retry = std::move(retry)] {
        if (self) onNextTurn(self, retry);
    };
    return context_.detail.leaveDetail(DetailModel::CloseReason::other, std::move(then));
}

bool CardFlow::dismissDayListAndDetail(DetailModel::CloseReason reason,
                                       std::function<void()> then) {
    DetailModel& detail = context_.detail;
    // The model can be active without a card while one is still being opened; that opening has to
    // leave too. A search answer's card is kept, and then only the day list is closed.
    if (detail.isActive()) {
        const std::optional<DetailModel::Card>& card = detail.card();
        const bool keepsSearchCard = card && card->via == DetailModel::Via::search;
        if (!keepsSearchCard && !detail.leaveDetail(reason, std::move(then))) return false;
    }
    // Checked after the card has left, since the close report of a row's card may already have
    // taken the list away. When the card asks first, the method returns above and the list stays
    // as it is.
    if (dayList_) closeDayList(reason);
    return true;
}

// With no card the close is still passed on, because a card may be on its way and would otherwise
// appear after the panel has gone. The list is then dropped without a journal line or a focus
// change, unlike in closeDayList().
void CardFlow::panelClosed() {
    const std::optional<DetailModel::Card>& card = context_.detail.card();
    if (!card || card->via != DetailModel::Via::search ||
        (searchDetail_ && searchDetail_->surface == InputKeys::Surface::panel)) {
        context_.detail.closeDetail(DetailModel::CloseReason::panelClosed);
    }
    setDayList(std::nullopt);
}

// ---- what the detail card asks and reports ----
// Each closure holds the flow weakly; once it is gone the card still gets a two-hour duration,
// the system calendar with the real time, and no calendars.

void CardFlow::installDetailClosures() {
    const QPointer<CardFlow> self(this);
    DetailModel& detail = context_.detail;
    detail.defaultDurationMinutes = [self] {
        return self ? self->context_.settings.defaultDurationMinutes() : detachedDefaultDuration;
    };
    detail.context = [self] {
        if (!self) {
            return DetailModel::Context{.calendar = CalendarSource::system().calendar(),
                                        .now = AppClock().now()};
        }
        return DetailModel::Context{.calendar = self->context_.display.calendar(),
                                    .now = self->context_.clock.now()};
    };
    detail.calendars = [self] {
        return self ? self->context_.schedule.calendars() : std::vector<CalendarInfo>{};
    };
    detail.onSaved = [self] {
        if (self) self->detailSaved();
    };
    detail.onDeleted = [self](const CalendarEvent& event, const QString& message) {
        if (self) self->detailDeleted(event, message);
    };
    // A failed deletion is shown through the writer's banner, marked as a deletion and carrying
    // the event's title.
    detail.onDeleteFailed = [self](const WriteResult& result, const QString& title) {
        if (!self) return;
        self->context_.writer.setBanner(
            EventWriter::Banner{result, title, EventWriter::Banner::Kind::deleteEvent, {}});
    };
    detail.onClose = [self](const DetailModel::Card& card, DetailModel::CloseReason reason) {
        if (self) self->detailClosed(card, reason);
    };
    detail.onRemovedClose = [self](const QDateTime& occurrence) {
        if (!self) return;
        DisplayState& display = self->context_.display;
        display.setSelectedDate(display.calendar().startOfDay(occurrence));
    };
}

// A save from a search answer's card marks the answer changed, so it refreshes on close.
void CardFlow::detailSaved() {
    const std::optional<DetailModel::Card>& card = context_.detail.card();
    if (searchDetail_ && card && card->via == DetailModel::Via::search) {
        SearchDetailState changed = *searchDetail_;
        changed.changed = true;
        setSearchDetail(changed);
    }
    context_.reloadSchedule(QStringLiteral("detailSaved"));
}

void CardFlow::detailDeleted(const CalendarEvent& event, const QString& message) {
    // searchDetailClosed() sets this flag when the card closes for a deletion, so that close has
    // to be reported before the message arrives. The flag is used up here; left set, the next
    // deletion from a month card would be announced instead of getting its result line.
    if (deletedFromSearch_) {
        // The search answer refreshes under the card; a line would land on the wrong surface.
        deletedFromSearch_ = false;
        if (context_.detail.announce) context_.detail.announce(message);
    } else {
        context_.panelInput.showResultLine(
            InputSave::ResultLine{message, QString(), event.calendarID, event.start, {}, false});
    }
    journal({{QStringLiteral("t"), QStringLiteral("detail.deleted")},
             {QStringLiteral("eventId"), eventKey(event)}});
}

void CardFlow::detailClosed(const DetailModel::Card& card, DetailModel::CloseReason reason) {
    using Reason = DetailModel::CloseReason;
    const bool userClosed =
        reason == Reason::esc || reason == Reason::outside || reason == Reason::button;
    if (card.via == DetailModel::Via::more && dayList_) {
        // The flag is up only during the close made by escapeDetailCard(). The list then becomes
        // usable again with its selection kept, and the return skips the focus change below, which
        // would pull the keys away from the list.
        if (returningToList_) {
            DayList list = *dayList_;
            list.showingDetail = false;
            setDayList(list);
            return;
        }
        // The list goes with its card. Only the user's own close is the list's close, with its
        // journal line and the focus back in the input; any other reason takes it quietly.
        if (userClosed) {
            closeDayList(reason);
        } else {
            setDayList(std::nullopt);
        }
    } else if (card.via == DetailModel::Via::search) {
        searchDetailClosed(reason);
        return;
    }
    if (!userClosed) return;
    context_.detail.returnFocusTo(card.event.id);
    if (context_.panelInput.text().isEmpty()) context_.panelInput.focusInput();
}

void CardFlow::searchDetailClosed(DetailModel::CloseReason reason) {
    using Reason = DetailModel::CloseReason;
    if (!searchDetail_) return;
    // A copy is taken because the next line clears the member, while the surface and the changed
    // mark are still needed to refresh the right answer and hand back the focus.
    const SearchDetailState closed = *searchDetail_;
    setSearchDetail(std::nullopt);
    InputSession& answer = session(closed.surface);
    if (reason == Reason::deleted) deletedFromSearch_ = true;
    // A card that was just looked at leaves the answer alone. A save, a removal or a deletion can
    // make its rows out of date, so the search runs again.
    if (closed.changed || reason == Reason::removed || reason == Reason::deleted) {
        answer.refreshSearch();
    }
    // A close by a click outside does not bring the focus back here, so it can stay where the user
    // clicked.
    if (reason == Reason::esc || reason == Reason::button) answer.focusInput();
}

// ---- day lists ----

void CardFlow::setDayList(const std::optional<DayList>& list) {
    // Callers pass a changed copy instead of editing the member in place, because dayListChanged,
    // the property's notify signal, goes with this assignment.
    assignIfChanged(this, dayList_, list, &CardFlow::dayListChanged);
}

void CardFlow::openMonthDayList(const QDateTime& day, const std::optional<QRectF>& anchor) {
    const Calendar calendar = context_.display.calendar();
    const bool clock24 = context_.uses24Hour();
    DayList list;
    list.kind = DayList::Kind::month;
    list.day = calendar.startOfDay(day);
    list.header = dayListHeader(list.day, calendar);
    for (const CalendarEvent& event :
         monthListEvents(list.day, context_.schedule.events(), calendar)) {
        list.rows.push_back({event, dayListRowTime(event, list.day, calendar, clock24)});
    }
    openDayList(list, anchor);
}

void CardFlow::openDayList(const DayList& list, const std::optional<QRectF>& anchor) {
    if (context_.quickAdd.quickAddHasInput()) return;
    const QPointer<CardFlow> self(this);
    // The list and the anchor are captured by value, since the retry can run long after the
    // caller's objects are gone.
    const auto retry = [self, list, anchor] {
        if (self) self->openDayList(list, anchor);
    };
    if (!dismissDayListAndDetail(DetailModel::CloseReason::other, retry)) return;
    context_.panelInput.dismissResultLine();
    context_.writer.cancel();
    if (!context_.quickAdd.savingMonthQuickAdd()) context_.quickAdd.closeMonthQuickAdd();
    context_.panelInput.hidePreview();
    const Calendar calendar = context_.display.calendar();
    context_.display.setSelectedDate(calendar.startOfDay(list.day));
    if (list.rows.empty()) return;
    DayList shown = list;
    shown.anchor = anchor;
    setDayList(shown);
    journal({{QStringLiteral("t"), QStringLiteral("dayList.open")},
             {QStringLiteral("kind"), rawValue(shown.kind)},
             {QStringLiteral("date"), dayKeyString(shown.day, calendar)},
             {QStringLiteral("ids"), eventIDs(shown)}});
}

// This is the close that leaves a trace: a journal line with the reason, and the focus back in an
// empty input. Code that wants the list gone quietly calls setDayList(std::nullopt) instead. An
// open card is not touched.
void CardFlow::closeDayList(DetailModel::CloseReason why) {
    if (!dayList_) return;
    setDayList(std::nullopt);
    journal({{QStringLiteral("t"), QStringLiteral("dayList.close")},
             {QStringLiteral("why"), rawValue(why)}});
    if (context_.panelInput.text().isEmpty()) context_.panelInput.focusInput();
}

void CardFlow::moveDayListSelection(int delta) {
    if (!isUsable(dayList_)) return;
    DayList list = *dayList_;
    const qint64 count = list.positionCount();
    // With 4 positions the valid range is 0 to 3: a step of +1 from 3 gives 4 and is held at 3,
    // and -1 from 0 is held at 0. The count is tested first because std::clamp is undefined when
    // the upper bound, here -1, lies below the lower one.
    list.selection = count >= 1 ? std::clamp<qint64>(list.selection + delta, 0, count - 1) : 0;
    setDayList(list);
}

void CardFlow::selectDayListRow(qint64 index) {
    if (!isUsable(dayList_)) return;
    // Positions can include the add row, so the bound is positionCount() and not the number of
    // rows. Moving the pointer within the selected row changes nothing.
    if (index < 0 || index >= dayList_->positionCount() || index == dayList_->selection) return;
    DayList list = *dayList_;
    list.selection = index;
    setDayList(list);
}

QFuture<void> CardFlow::chooseDayListRow(std::optional<qint64> index) {
    if (!isUsable(dayList_)) return QtFuture::makeReadyFuture();
    DayList list = *dayList_;
    // An index out of range is ignored and the present selection is used. For a valid one the
    // selection is moved first, so the list shows that row when the user comes back from the card.
    if (index && *index >= 0 && *index < list.positionCount()) list.selection = *index;
    if (list.selectsAddRow()) {
        // The local copy still holds the day after the list has been closed. A cell without a
        // known frame gives the quick add an empty rectangle.
        closeDayList(DetailModel::CloseReason::other);
        const std::optional<QRectF> cell =
            context_.monthDrag.registry().cellFrame(list.day, context_.display.visibleMonthKey());
        context_.quickAdd.beginMonthQuickAdd(list.day, std::nullopt, cell.value_or(QRectF()));
        return QtFuture::makeReadyFuture();
    }
    const std::optional<CalendarEvent> event = list.selectedEvent();
    if (!event) return QtFuture::makeReadyFuture();
    // Set before the card is read, so moves and further choices are refused meanwhile.
    // dayListRowOpened() takes it back if no card came up.
    list.showingDetail = true;
    setDayList(list);
    const QPointer<CardFlow> self(this);
    return context_.detail.open(*event, DetailModel::Via::more, list.anchor)
        .then(this, [self, id = event->id] {
            if (self) self->dayListRowOpened(id);
        });
}

// The list or the card may have changed while the card was being read.
void CardFlow::dayListRowOpened(const QString& eventID) {
    const std::optional<DetailModel::Card>& card = context_.detail.card();
    if (card && card->event.id == eventID) {
        refocusOpenCard();
        return;
    }
    // Another card being up means a newer opening took over, so the list's mark is left alone.
    // Without a card the list would stay locked against moves and choices, hence the reset.
    if (card || !dayList_ || !dayList_->showingDetail) return;
    DayList list = *dayList_;
    list.showingDetail = false;
    setDayList(list);
}

// ---- cards of a search answer ----

// The card of a search answer is one of the surfaces cards come from, so the closures that
// tie sessions and reminder taps to the cards are installed with it.
void CardFlow::installSessionClosures() {
    const QPointer<CardFlow> self(this);
    for (InputSession* input : {&context_.panelInput, &context_.spotlightInput}) {
        const QPointer<InputSession> weakSession(input);
        input->onShowEvent = [self, weakSession](const CalendarEvent& event, const QString& rowID) {
            // The event and row are copied into the closure, and both objects are checked again
            // when it runs, because either may be gone by the next turn.
            onNextTurn(self, [self, weakSession, event, rowID] {
                if (self && weakSession) (void)self->openSearchDetail(event, rowID, *weakSession);
            });
        };
        input->onOpenEvent = [self, weakSession](const CalendarEvent& event) {
            if (self && weakSession) self->openFromSearch(event, *weakSession);
        };
        // A cleared line has no answer left to hold the card.
        input->onClear = [self, weakSession] {
            if (self && weakSession && self->showsSearchDetail(weakSession->surface())) {
                self->context_.detail.closeDetail(DetailModel::CloseReason::panelClosed);
            }
        };
    }
    context_.notificationCenter.setOnTap([self](const ReminderTap& tap) {
        if (!self) return;
        onNextTurn(self, [self, tap] {
            if (self) (void)self->openReminder(tap);
        });
    });
}

void CardFlow::setSearchDetail(const std::optional<SearchDetailState>& state) {
    assignIfChanged(this, searchDetail_, state, &CardFlow::searchDetailChanged);
}

bool CardFlow::showsSearchDetail(InputKeys::Surface surface) const {
    const std::optional<DetailModel::Card>& card = context_.detail.card();
    // Both parts are needed: the search state is set before its card has been read, so during the
    // opening this is still false.
    return card && card->via == DetailModel::Via::search && searchDetail_ &&
           searchDetail_->surface == surface;
}

QFuture<void> CardFlow::openSearchDetail(const CalendarEvent& event, const QString& rowID,
                                         InputSession& session) {
    DetailModel& detail = context_.detail;
    const std::optional<DetailModel::Card>& shown = detail.card();
    // A card from another origin may hold unsaved edits and has to be left properly; an earlier
    // search card is closed directly further down.
    if (shown && shown->via != DetailModel::Via::search) {
        const QPointer<CardFlow> self(this);
        const QPointer<InputSession> weakSession(&session);
        const bool left = leaveCardThenRetry([self, weakSession, event, rowID] {
            if (self && weakSession) (void)self->openSearchDetail(event, rowID, *weakSession);
        });
        if (!left) return QtFuture::makeReadyFuture();
    }
    if (dayList_) closeDayList(DetailModel::CloseReason::other);
    if (detail.card() && detail.card()->via == DetailModel::Via::search) {
        // This has to come before the new state is set. The close is reported to
        // searchDetailClosed(), which clears the search state and would otherwise wipe the row
        // being opened.
        detail.closeDetail(DetailModel::CloseReason::other);
    }
    const SearchDetailState opening{session.surface(), rowID, false};
    setSearchDetail(opening);
    const QPointer<CardFlow> self(this);
    return detail.open(event, DetailModel::Via::search, std::nullopt).then(this, [self, opening] {
        if (self) self->searchDetailOpened(opening);
    });
}

void CardFlow::searchDetailOpened(const SearchDetailState& opening) {
    const std::optional<DetailModel::Card>& card = context_.detail.card();
    if (!card) {
        // The answer must not wait for a card that never came.
        if (searchDetail_ && searchDetail_->surface == opening.surface &&
            searchDetail_->rowID == opening.rowID) {
            setSearchDetail(std::nullopt);
        }
    } else if (card->via == DetailModel::Via::search) {
        context_.detail.refocusCard();
    }
}

void CardFlow::leaveSearchDetail(DetailModel::CloseReason reason) {
    const std::optional<DetailModel::Card>& card = context_.detail.card();
    // Cards from other origins are left alone. The result of leaving is dropped, so a card that
    // asks first may still be open afterwards.
    if (!card || card->via != DetailModel::Via::search) return;
    (void)context_.detail.leaveDetail(reason);
}

void CardFlow::openEventInCalendar(const CalendarEvent& event, const QString& via) {
    context_.openCalendarApp(event.start, via);
}

void CardFlow::openFromSearch(const CalendarEvent& event, InputSession& session) {
    const bool spotlight = session.surface() == InputKeys::Surface::spotlight;
    // The calendar call comes before the clear, since `event` can refer to the open card's own
    // event, and clearing the line may close that card through onClear.
    openEventInCalendar(
        event, spotlight ? QStringLiteral("searchSpotlight") : QStringLiteral("searchPanel"));
    session.clear();
    const QString reason = QStringLiteral("searchOpen");
    if (!spotlight) {
        closePanel(reason);
    } else {
        closeSpotlight(reason);
    }
}

// ---- Escape ----

bool CardFlow::handleEscape() {
    if (context_.escapeClipboardLine()) return true;
    if (context_.monthDrag.cancelRange()) return true;
    if (context_.escapePopover()) return true;
    // The model gets the first try, to end a confirmation or an edit; the card itself is closed
    // only when it had neither. The card comes before its day list, so from a row's card one
    // Escape shows the list again and a second closes it.
    if (context_.detail.handleEscape() || escapeDetailCard()) return true;
    if (dayList_) {
        closeDayList(DetailModel::CloseReason::esc);
        return true;
    }
    QuickFormModel& form = context_.quickAdd.form();
    if (context_.quickAdd.monthQuickAdd().has_value())
        return form.handleQuickEscape(QuickSurface::month);
    // A writer that is editing hands Escape to the form. Its other busy phases are cancelled
    // further down, after the month grid's keys have had their turn.
    if (std::holds_alternative<EventWriter::Phase::Editing>(context_.writer.phase().value))
        return form.handleQuickEscape(QuickSurface::week);
    if (context_.escapeMonthKeys()) return true;
    if (!context_.writer.phase().isIdle()) {
        context_.writer.cancel();
        return true;
    }
    return false;
}

// The card itself, once it had no confirmation or edit of its own to end.
bool CardFlow::escapeDetailCard() {
    DetailModel& detail = context_.detail;
    const std::optional<DetailModel::Card>& card = detail.card();
    if (!card) {
        // No card yet, but one may be opening: Escape then calls that opening off and counts as
        // used, so the panel is not closed by the same key press.
        if (!detail.openingEventID()) return false;
        detail.closeDetail(DetailModel::CloseReason::esc);
        return true;
    }
    if (card->via == DetailModel::Via::search) {
        leaveSearchDetail(DetailModel::CloseReason::esc);
        return true;
    }
    // A card of the day list goes back to the list, which stays open.
    returningToList_ = card->via == DetailModel::Via::more && dayList_ && dayList_->showingDetail;
    detail.closeDetail(DetailModel::CloseReason::esc);
    // detailClosed() reads the flag while closeDetail() runs, so it is dropped straight after.
    // Left set, a later close of a row's card for another reason would bring the list back instead
    // of taking it away.
    returningToList_ = false;
    return true;
}

}  // namespace velmoran
