// The operations the panel and the month models call whose cards, forms and drags the panel
// does not hold: the detail card answers whether it is shown; everything else answers that
// nothing was handled.
#include "app/AppState.h"
#include "writing/EventWriter.h"

namespace velmoran {

void AppState::openAbout() {
    requestClosePanel(QStringLiteral("about"));
    if (requestOpenAbout) requestOpenAbout();
}

bool AppState::detailCardOpen() const { return detail_->card().has_value(); }

void AppState::closeMonthQuickAdd() {}

void AppState::beginMonthQuickAdd(const QDateTime& /*day*/,
                                  const std::optional<QDateTime>& /*endDay*/,
                                  const QRectF& /*cell*/) {}

}  // namespace velmoran
