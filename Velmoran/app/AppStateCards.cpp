// Opening the detail card from any surface, giving it the focus, and sending days and events
// to the calendar program.
#include <QPointer>
#include <QTimer>

#include "app/AppState.h"
#include "calendar/AccessState.h"
#include "input/InputSession.h"
#include "services/ExternalActions.h"
#include "writing/EventWriter.h"

namespace velmoran {

QFuture<void> AppState::openDetail(const CalendarEvent& event, DetailModel::Via via) {
    const std::optional<DetailModel::Card>& card = detail_->card();
    if (card && card->event.id != event.id && !leaveCardThenRetry([event, via](AppState& state) {
            (void)state.openDetail(event, via);
        })) {
        return QtFuture::makeReadyFuture();
    }
    // Typed quick-add text outweighs a click; a reminder still opens its card.
    if (via != DetailModel::Via::notification && quickAddHasInput()) {
        return QtFuture::makeReadyFuture();
    }
    writer_->cancel();
    // A quick add being saved stays, so its result line still has a form to land in.
    if (!savingMonthQuickAdd()) closeMonthQuickAdd();
    panelInput_->hidePreview();
    panelInput_->dismissResultLine();
    if (via != DetailModel::Via::more && dayList_) closeDayList(DetailModel::CloseReason::other);
    const QPointer<AppState> self(this);
    return detail_->open(event, via, std::nullopt).then(this, [self] {
        if (self) self->refocusOpenCard();
    });
}

void AppState::refocusOpenCard() {
    const std::optional<DetailModel::Card>& card = detail_->card();
    if (!card || card->via == DetailModel::Via::search) return;
    // Typing goes on in the input; the card takes the focus only from an empty line.
    if (panelInput_->text().isEmpty()) detail_->refocusCard();
}

void AppState::openCalendarAppOnDay(const QDateTime& day, const QString& source) {
    const QPointer<AppState> self(this);
    actions_->openCalendarApp(day, source)
        .then(this, [self](const std::optional<CalendarOpenResult>& result) {
            if (self && result == CalendarOpenResult::denied) {
                self->access_->setAutomationNoticePending(true);
            }
        });
}

void AppState::openCalendarApp(const QDateTime& date, const QString& via) {
    openCalendarAppOnDay(display_->calendar().startOfDay(date), via);
}

bool AppState::openDetailInCalendarApp() {
    const std::optional<DetailModel::Card>& card = detail_->card();
    if (!card) return false;
    if (card->via == DetailModel::Via::search && searchDetail_) {
        InputSession& session = searchDetail_->surface == InputKeys::Surface::spotlight
                                    ? *spotlightInput_
                                    : *panelInput_;
        if (session.onOpenEvent) session.onOpenEvent(card->event);
        return true;
    }
    openCalendarApp(card->event.start, QStringLiteral("detail"));
    return true;
}

bool AppState::openInCalendarApp(InputKeys::Surface surface) {
    if (const std::optional<DetailModel::Card>& card = detail_->card()) {
        if (card->via == DetailModel::Via::search) {
            if (searchDetail_ && searchDetail_->surface == surface) {
                return openDetailInCalendarApp();
            }
        } else if (surface == InputKeys::Surface::panel) {
            return openDetailInCalendarApp();
        }
    }
    InputSession& session =
        surface == InputKeys::Surface::spotlight ? *spotlightInput_ : *panelInput_;
    return session.openSelectedSearchResult();
}

bool AppState::openInCalendarApp() { return openInCalendarApp(InputKeys::Surface::panel); }

bool AppState::openSpotlightInCalendarApp() {
    return openInCalendarApp(InputKeys::Surface::spotlight);
}

void AppState::openCalendarAppFromFooter() {
    // Both are day starts already; the day goes out unchanged.
    openCalendarAppOnDay(display_->selectedDate().value_or(display_->today()),
                         QStringLiteral("footer"));
}

bool AppState::showsSearchDetail(InputKeys::Surface surface) const {
    const std::optional<DetailModel::Card>& card = detail_->card();
    return card && card->via == DetailModel::Via::search && searchDetail_ &&
           searchDetail_->surface == surface;
}

bool AppState::showsSpotlightSearchDetail() const {
    return showsSearchDetail(InputKeys::Surface::spotlight);
}

void AppState::openEventDetail(const CalendarEvent& event) {
    const QPointer<AppState> self(this);
    QTimer::singleShot(0, this, [self, event] {
        if (self) (void)self->openDetail(event, DetailModel::Via::month);
    });
}

}  // namespace velmoran
