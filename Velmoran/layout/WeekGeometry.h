// The horizontal measures of the week grid, and the hour label that the now label would cover.
//
// The hour labels sit in a gutter on the left, 44 points wide with the 24-hour clock and 52
// with the 12-hour clock; each of the seven day columns is preceded by a 1-point divider, so
// day i begins at x = gutter + 1 + i × (columnWidth + 1).
//
//     const WeekGeometry g = WeekGeometry::make(400, 0, true);  // innerWidth 398
//     g.columnWidth                     // (398 − 44 − 7) ÷ 7 = 49.57…
//     g.dayX(0)                         // 45
//     hourLabelNear(451)                // 12: the now label there would touch "정오"
#pragma once

#include <optional>

#include "layout/WeekColumnLayout.h"

namespace velmoran {

// The width of the hour gutter for the clock style.
[[nodiscard]] constexpr double weekGutterWidth(bool uses24Hour) { return uses24Hour ? 44 : 52; }

struct WeekGeometry {
    double innerWidth = 0;   // the whole grid: the view less 2 points and its scroller
    double columnWidth = 0;  // one day column
    double gutter = weekGutterWidth(true);

    // The geometry of a week view `viewWidth` points wide; `scrollerWidth` is the width of an
    // always-visible vertical scroller, 0 when scrollers overlay the content.
    [[nodiscard]] static WeekGeometry make(double viewWidth, double scrollerWidth, bool uses24Hour);

    // Where day `dayIndex` (0 to 6) begins, after its divider.
    [[nodiscard]] double dayX(int dayIndex) const;
    // How many lanes a day column holds (WeekColumnLayout::laneRoom of its width).
    [[nodiscard]] WeekColumnLayout::LaneRoom laneRoom() const;

    bool operator==(const WeekGeometry&) const = default;
};

// The first hour 0 to 23 whose label the now label at `y` on the timeline would touch: the
// two 12-point labels overlap, the hour's centred half a point below its line.
[[nodiscard]] std::optional<int> hourLabelNear(double y);

}  // namespace velmoran
