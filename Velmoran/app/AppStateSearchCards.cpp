// Cards that belong to a search answer, and what a closing or deleted card leaves behind: the
// deletion message, the way back to the day list, the search answer or the input line.
#include <QPointer>
#include <QTimer>

#include "app/AppState.h"
#include "input/InputSession.h"
#include "services/NotificationCenter.h"

namespace velmoran {

// The card of a search answer is one of the surfaces cards come from, so the closures that
// tie sessions and cards to the state are installed with it.
void AppState::installCardClosures() {
    const QPointer<AppState> self(this);
    for (InputSession* session : {panelInput_.get(), spotlightInput_.get()}) {
        const QPointer<InputSession> weakSession(session);
        session->onShowEvent = [self, weakSession](const CalendarEvent& event,
                                                   const QString& rowID) {
            QTimer::singleShot(0, self, [self, weakSession, event, rowID] {
                if (self && weakSession) (void)self->openSearchDetail(event, rowID, *weakSession);
            });
        };
        session->onOpenEvent = [self, weakSession](const CalendarEvent& event) {
            if (self && weakSession) self->openFromSearch(event, *weakSession);
        };
        // A cleared line has no answer left to hold the card.
        session->onClear = [self, weakSession] {
            if (self && weakSession && self->showsSearchDetail(weakSession->surface())) {
                self->detail_->closeDetail(DetailModel::CloseReason::panelClosed);
            }
        };
    }
    notificationCenter_->setOnTap([self](const ReminderTap& tap) {
        if (!self) return;
        QTimer::singleShot(0, self, [self, tap] {
            if (self) (void)self->openReminder(tap);
        });
    });
}

bool AppState::leaveCardThenRetry(std::function<void(AppState&)> retry) {
    const QPointer<AppState> self(this);
    auto then = [self, retry = std::move(retry)] {
        if (!self) return;
        QTimer::singleShot(0, self, [self, retry] {
            if (self) retry(*self);
        });
    };
    return detail_->leaveDetail(DetailModel::CloseReason::other, std::move(then));
}

bool AppState::searchDetailShown() const { return searchDetail_.has_value(); }

void AppState::detailDeleted(const CalendarEvent& event, const QString& message) {
    if (deletedFromSearch_) {
        // The search answer refreshes under the card; a line would land on the wrong surface.
        deletedFromSearch_ = false;
        if (detail_->announce) detail_->announce(message);
    } else {
        panelInput_->showResultLine(
            InputSave::ResultLine{message, QString(), event.calendarID, event.start, {}, false});
    }
    journal({{QStringLiteral("t"), QStringLiteral("detail.deleted")},
             {QStringLiteral("eventId"), eventKey(event)}});
}

void AppState::detailClosed(const DetailModel::Card& card, DetailModel::CloseReason reason) {
    using Reason = DetailModel::CloseReason;
    if (card.via == DetailModel::Via::more && dayList_) {
        if (returningToList_) {
            DayList list = *dayList_;
            list.showingDetail = false;
            setDayList(list);
            return;
        }
        closeDayList(reason);
    } else if (card.via == DetailModel::Via::search) {
        if (!searchDetail_) return;
        const SearchDetailState closed = *searchDetail_;
        setSearchDetail(std::nullopt);
        InputSession& session =
            closed.surface == InputKeys::Surface::spotlight ? *spotlightInput_ : *panelInput_;
        if (reason == Reason::deleted) deletedFromSearch_ = true;
        if (closed.changed || reason == Reason::removed || reason == Reason::deleted) {
            session.refreshSearch();
        }
        if (reason == Reason::esc || reason == Reason::button) session.focusInput();
        return;
    }
    if (reason != Reason::esc && reason != Reason::outside && reason != Reason::button) return;
    detail_->returnFocusTo(card.event.id);
    if (panelInput_->text().isEmpty()) panelInput_->focusInput();
}

QFuture<void> AppState::openSearchDetail(const CalendarEvent& event, const QString& rowID,
                                         InputSession& session) {
    const std::optional<DetailModel::Card>& shown = detail_->card();
    if (shown && shown->via != DetailModel::Via::search) {
        const QPointer<InputSession> weakSession(&session);
        const bool left = leaveCardThenRetry([weakSession, event, rowID](AppState& state) {
            if (weakSession) (void)state.openSearchDetail(event, rowID, *weakSession);
        });
        if (!left) return QtFuture::makeReadyFuture();
    }
    if (dayList_) closeDayList(DetailModel::CloseReason::other);
    if (detail_->card() && detail_->card()->via == DetailModel::Via::search) {
        detail_->closeDetail(DetailModel::CloseReason::other);
    }
    const SearchDetailState opening{session.surface(), rowID, false};
    setSearchDetail(opening);
    const QPointer<AppState> self(this);
    return detail_->open(event, DetailModel::Via::search, std::nullopt).then(this, [self, opening] {
        if (!self) return;
        const std::optional<DetailModel::Card>& card = self->detail_->card();
        if (!card) {
            // The answer must not wait for a card that never came.
            const std::optional<SearchDetailState>& now = self->searchDetail_;
            if (now && now->surface == opening.surface && now->rowID == opening.rowID) {
                self->setSearchDetail(std::nullopt);
            }
        } else if (card->via == DetailModel::Via::search) {
            self->detail_->refocusCard();
        }
    });
}

void AppState::openEventInCalendar(const CalendarEvent& event, const QString& via) {
    openCalendarApp(event.start, via);
}

// The answer has done its job once its event is shown in the calendar program.
void AppState::openFromSearch(const CalendarEvent& event, InputSession& session) {
    const bool spotlight = session.surface() == InputKeys::Surface::spotlight;
    openEventInCalendar(
        event, spotlight ? QStringLiteral("searchSpotlight") : QStringLiteral("searchPanel"));
    session.clear();
    const QString reason = QStringLiteral("searchOpen");
    if (!spotlight) {
        requestClosePanel(reason);
    } else {
        closeSpotlight(reason);
    }
}

}  // namespace velmoran
