// The operations the panel and the month models call whose cards, forms and drags the panel
// does not hold: the panel opens on today, the day list closes and the detail card answers
// whether it is shown; everything else answers that nothing was handled.
#include "app/AppState.h"
#include "writing/EventWriter.h"

namespace velmoran {

bool AppState::handleEscape() { return false; }

void AppState::openAbout() {
    requestClosePanel(QStringLiteral("about"));
    if (requestOpenAbout) requestOpenAbout();
}

void AppState::panelDidOpen() {
    display_->resetToToday(clock_.now());
    decideFirstRunLine();
    checkClipboardOffer();
}

bool AppState::handlePanelKey(quint16 /*keyCode*/, const QString& /*characters*/,
                              Qt::KeyboardModifiers /*modifiers*/, bool /*focusNeutral*/) {
    return false;
}

int AppState::moveBlockReason(const CalendarEvent& /*event*/) const { return 0; }

bool AppState::grabMonthMove(const CalendarEvent& /*event*/, const QDateTime& /*day*/,
                             const Calendar& /*calendar*/) {
    return false;
}

void AppState::retargetMonthMove(const std::optional<QDateTime>& /*day*/,
                                 const Calendar& /*calendar*/) {}

void AppState::cancelMove(const QString& /*eventID*/) {}

bool AppState::detailCardOpen() const { return detail_->card().has_value(); }

void AppState::openMonthDayList(const QDateTime& /*day*/, const std::optional<QRectF>& /*anchor*/) {
}

}  // namespace velmoran
