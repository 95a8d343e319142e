// The About window's request, whether the detail card is shown and the grid's today and
// range, asked by the panel and the month models.
#include "app/AppState.h"
#include "layout/MonthDragModel.h"
#include "writing/EventWriter.h"

namespace velmoran {

void AppState::openAbout() {
    requestClosePanel(QStringLiteral("about"));
    if (windowRequests_.openAbout) windowRequests_.openAbout();
}

bool AppState::detailCardOpen() const { return detail_->card().has_value(); }

QDateTime AppState::displayToday() const { return display_->today(); }

bool AppState::isInMonthRange(const QDateTime& day) const {
    if (monthDrag_->range()) return MonthAppHooks::isInMonthRange(day);
    const std::optional<MonthQuickAdd>& form = quickAdd_->monthQuickAdd();
    if (!form || form->day == form->endDay) return false;
    if (const std::optional<QuickDays>& shown = form->shownDays) {
        return shown->first <= day && day <= shown->last;
    }
    const Calendar calendar = this->calendar();
    const QDateTime a = calendar.startOfDay(form->day);
    const QDateTime b = calendar.startOfDay(form->endDay);
    return std::min(a, b) <= day && day <= std::max(a, b);
}

}  // namespace velmoran
