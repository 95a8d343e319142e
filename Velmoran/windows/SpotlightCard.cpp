/*
 * Works out the card's height and the completion list's place, and times the close after a save. A
 * new token or a change of the shown line restarts the one wait, while hovering is looked at only
 * when that wait runs out.
 */
#include "windows/SpotlightCard.h"

#include <algorithm>

#include "foundation/AssignIfChanged.h"

namespace velmoran {

qreal spotlightCardOverflow(qreal previewExtraHeight) {
    if (previewExtraHeight <= 0) return 0;
    // An extra of 100 leaves 34; 66 or less leaves 0.
    return std::max<qreal>(0, previewExtraHeight - spotlightExtraHeightAbsorbed);
}

qreal spotlightCardHeight(qreal previewHeight, qreal previewExtraHeight) {
    return previewHeight + spotlightInputRowCardHeight + spotlightCardOverflow(previewExtraHeight);
}

qreal spotlightCompletionX(qreal textWidthBeforeHash) {
    // Text 100 wide gives 151; from 347 on the list stays at 398.
    return std::min(textWidthBeforeHash + spotlightTextInset, spotlightCompletionMaxX);
}

SpotlightAutoClose::SpotlightAutoClose(Scheduler& scheduler,
                                       std::function<void(const QString&)> requestClose,
                                       QObject* parent)
    : QObject(parent), scheduler_(scheduler), requestClose_(std::move(requestClose)) {}

void SpotlightAutoClose::setResultToken(int token) {
    if (assignIfChanged(this, token_, token, &SpotlightAutoClose::resultTokenChanged)) restart();
}

void SpotlightAutoClose::setLineShown(bool shown) {
    if (assignIfChanged(this, lineShown_, shown, &SpotlightAutoClose::lineShownChanged)) restart();
}

void SpotlightAutoClose::setHovering(bool hovering) {
    assignIfChanged(this, hovering_, hovering, &SpotlightAutoClose::hoveringChanged);
}

void SpotlightAutoClose::restart() {
    wait_.cancel();
    if (!lineShown_) return;
    // Captured by value, so check can tell a wait that belongs to an older line.
    const int token = token_;
    wait_ = scheduler_.after(firstWait, [this, token] { check(token); });
}

void SpotlightAutoClose::check(int token) {
    if (token != token_ || !lineShown_) return;
    if (hovering_) {
        // The same token goes round again, so a new line also ends the hover checks.
        wait_ = scheduler_.after(hoverCheck, [this, token] { check(token); });
        return;
    }
    if (requestClose_) requestClose_(QStringLiteral("saved"));
}

}  // namespace velmoran
