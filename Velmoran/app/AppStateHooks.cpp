// The About window's request and whether the detail card is shown, asked by the panel and the
// month models.
#include "app/AppState.h"
#include "writing/EventWriter.h"

namespace velmoran {

void AppState::openAbout() {
    requestClosePanel(QStringLiteral("about"));
    if (windowRequests_.openAbout) windowRequests_.openAbout();
}

bool AppState::detailCardOpen() const { return detail_->card().has_value(); }

}  // namespace velmoran
