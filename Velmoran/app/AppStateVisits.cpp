// What belongs to one visit of the panel: the reset at every close, the one-time first-run line
// and the pin.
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
        (cards_->searchDetail() && cards_->searchDetail()->surface == InputKeys::Surface::panel)) {
        detail_->closeDetail(DetailModel::CloseReason::panelClosed);
    }
    cards_->setDayList(std::nullopt);
    navigation_->panelClosed();
    panelInput_->clear();
    quickAdd_->closeMonthQuickAdd();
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
