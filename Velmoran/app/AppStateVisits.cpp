// What belongs to one visit of the panel: closing the day list and the detail card before the
// panel shows something else, the reset at every close, the one-time first-run line, the pin
// and leaving a card opened from a search answer.
#include <QSet>

#include "app/AppState.h"
#include "calendar/AccessState.h"
#include "foundation/Preferences.h"
#include "input/InputSession.h"
#include "writing/EventWriter.h"

namespace velmoran {
namespace {

// Closes the user did not ask for; they do not count as closing during an access request.
bool isAutomaticClose(const QString& reason) {
    static const QSet<QString> reasons{QStringLiteral("resignKey"), QStringLiteral("outsideClick"),
                                       QStringLiteral("screenChange"),
                                       QStringLiteral("spaceChange")};
    return reasons.contains(reason);
}

}  // namespace

void AppState::setSearchDetail(const std::optional<SearchDetailState>& state) {
    if (state == searchDetail_) return;
    searchDetail_ = state;
    Q_EMIT searchDetailChanged();
}

bool AppState::dismissDayListAndDetail(DetailModel::CloseReason reason,
                                       std::function<void()> then) {
    if (detail_->isActive()) {
        const std::optional<DetailModel::Card>& card = detail_->card();
        const bool keepsSearchCard = card && card->via == DetailModel::Via::search;
        if (!keepsSearchCard && !detail_->leaveDetail(reason, std::move(then))) return false;
    }
    if (dayList_) closeDayList(reason);
    return true;
}

bool AppState::dismissDayListAndDetail() {
    return dismissDayListAndDetail(DetailModel::CloseReason::outside, {});
}

void AppState::closeDayList(DetailModel::CloseReason why) {
    if (!dayList_) return;
    setDayList(std::nullopt);
    journal({{QStringLiteral("t"), QStringLiteral("dayList.close")},
             {QStringLiteral("why"), rawValue(why)}});
    if (panelInput_->text().isEmpty()) panelInput_->focusInput();
}

void AppState::leaveSearchDetail(DetailModel::CloseReason reason) {
    const std::optional<DetailModel::Card>& card = detail_->card();
    if (!card || card->via != DetailModel::Via::search) return;
    (void)detail_->leaveDetail(reason);
}

void AppState::setShowsFirstRunLine(bool shown) {
    if (shown == showsFirstRunLine_) return;
    showsFirstRunLine_ = shown;
    Q_EMIT showsFirstRunLineChanged();
}

void AppState::decideFirstRunLine() {
    setShowsFirstRunLine(!preferences_.firstRunLineDone() &&
                         access_->authorization() != CalendarAuthorization::notDetermined);
}

void AppState::panelDidClose(const QString& reason) {
    // Written on every close: once the line was on screen for a visit, it counts as seen.
    preferences_.defaults().setBoolean(PreferenceKey::firstRunLineDone,
                                       preferences_.firstRunLineDone() || showsFirstRunLine_);
    setShowsFirstRunLine(false);
    clipboardLine_->panelClosed();
    // A card opened from the floating input's search answer belongs to that window's visit.
    const std::optional<DetailModel::Card>& card = detail_->card();
    if (!card || card->via != DetailModel::Via::search ||
        (searchDetail_ && searchDetail_->surface == InputKeys::Surface::panel)) {
        detail_->closeDetail(DetailModel::CloseReason::panelClosed);
    }
    setDayList(std::nullopt);
    picker_.reset();
    legendOpen_ = false;
    panelInput_->clear();
    closeMonthQuickAdd();
    if (accessRequest_ && !isAutomaticClose(reason)) userClosedDuringRequest_ = true;
    display_->setSelectedDate(std::nullopt);
    writer_->cancel();
    writer_->setBanner(std::nullopt);
}

void AppState::setPinned(bool on, const QString& via) {
    if (on == isPinned_) return;
    isPinned_ = on;
    journal({{QStringLiteral("t"), QStringLiteral("pin.toggle")},
             {QStringLiteral("on"), on ? QStringLiteral("true") : QStringLiteral("false")},
             {QStringLiteral("via"), via}});
    Q_EMIT isPinnedChanged();
}

}  // namespace velmoran
