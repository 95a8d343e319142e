#include "views/panel/PanelRootRules.h"

#include <algorithm>

namespace velmoran {

double panelContentHeight(double height, bool writerBanner, bool notice, bool firstRunLine) {
    // At most one banner shows, so its height is taken once.
    const double banner = writerBanner || notice ? panelBannerHeight : 0;
    const double room = firstRunLine ? panelFirstRunRoom : 0;
    return std::max(0.0, height - panelChromeHeight - banner - room);
}

double weekContentHeight(double contentHeight) { return contentHeight + 18 + 10; }

double completionListX(double rowWidth, double prefixWidth) {
    return std::min(std::max(0.0, rowWidth - 200), prefixWidth + 34);
}

QString completionPrefix(const QString& text, int location) {
    return text.left(std::clamp(location, 0, static_cast<int>(text.size())));
}

double resultLineTop(double layerHeight, double contentBottom, double lineHeight) {
    // A band too low for the line lets it hang past the bottom, not over the grid's last row.
    return contentBottom + std::max(0.0, (layerHeight - contentBottom - lineHeight) / 2);
}

MonthSlideValues monthSlide(MonthSlideDirection direction, double seconds) {
    const double d =
        direction == MonthSlideDirection::next ? monthSlideDistance : -monthSlideDistance;
    const double left = 1 - std::clamp(seconds / monthSlideSeconds, 0.0, 1.0);
    return {d * left * left, 1 - left * left};
}

}  // namespace velmoran
