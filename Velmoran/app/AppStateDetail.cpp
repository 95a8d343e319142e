// The detail card's ties to the state: the defaults, calendar and calendars it asks for, and
// what it reports back (saves, deletions, a failed delete, closes, an event gone elsewhere).
// Each closure holds the state weakly; once the state is gone the card still gets a two-hour
// duration, the system calendar with the real time, and no calendars.
#include "app/AppState.h"
#include "calendar/ScheduleModel.h"
#include "foundation/SettingsModel.h"
#include "writing/EventWriter.h"

namespace velmoran {

namespace {

constexpr int detachedDefaultDuration = 120;

}  // namespace

void AppState::installDetailClosures() {
    const QPointer<AppState> self(this);
    DetailModel& detail = *detail_;
    detail.journal = forwardingJournal();
    detail.defaultDurationMinutes = [self] {
        return self ? self->settings_->defaultDurationMinutes() : detachedDefaultDuration;
    };
    detail.context = [self] {
        if (!self) {
            return DetailModel::Context{CalendarSource::system().calendar(), AppClock().now()};
        }
        const CurrentEventTicker::Context now = self->context();
        return DetailModel::Context{now.calendar, now.now};
    };
    detail.calendars = [self] {
        return self ? self->schedule_->calendars() : std::vector<CalendarInfo>{};
    };
    // A save from a search answer's card marks the answer changed, so it refreshes on close.
    detail.onSaved = [self] {
        if (!self) return;
        const std::optional<DetailModel::Card>& card = self->detail_->card();
        if (self->searchDetail_ && card && card->via == DetailModel::Via::search) {
            SearchDetailState changed = *self->searchDetail_;
            changed.changed = true;
            self->setSearchDetail(changed);
        }
        self->reloadSchedule(QStringLiteral("detailSaved"));
    };
    detail.onDeleted = [self](const CalendarEvent& event, const QString& message) {
        if (self) self->detailDeleted(event, message);
    };
    detail.onDeleteFailed = [self](const WriteResult& result, const QString& title) {
        if (!self) return;
        self->writer_->setBanner(
            EventWriter::Banner{result, title, EventWriter::Banner::Kind::deleteEvent, {}});
    };
    detail.onClose = [self](const DetailModel::Card& card, DetailModel::CloseReason reason) {
        if (self) self->detailClosed(card, reason);
    };
    detail.onRemovedClose = [self](const QDateTime& occurrence) {
        if (!self) return;
        DisplayState& display = *self->display_;
        display.setSelectedDate(display.calendar().startOfDay(occurrence));
    };
}

}  // namespace velmoran
