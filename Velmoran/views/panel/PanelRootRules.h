// The panel root's sizes and motion, as rules the view binds to.
//
//     panelContentHeight(600, false, false)   // 414: the month grid's height
//     panelContentHeight(600, true, true)     // 372: one banner is taken once
//     weekContentHeight(0)                    // 28
//     completionListX(180, 40)                // 0: a narrow row starts the list at its edge
//     resultLineTop(694, 644, 32)             // 653: in the band under the grid
//     monthSlide(MonthSlideDirection::next, 0.075)   // {4, 0.75}
#pragma once

#include <QString>

namespace velmoran {

// The column's fixed parts (header, input row, footer, gaps and insets) and a banner.
inline constexpr double panelChromeHeight = 186;
inline constexpr double panelBannerHeight = 42;
// The first-run line hangs 6 under the input row and is 28 high; while it may show, the
// content starts 6 under it, this much lower than it would.
inline constexpr double panelFirstRunRoom = 30;

// What the month grid and the list area get of a panel `height` points high; `notice` is the
// automation or the calendar program's notice; `firstRunLine`, the first-run line may show.
[[nodiscard]] double panelContentHeight(double height, bool writerBanner, bool notice,
                                        bool firstRunLine = false);

// The week view's height over a content height: the weekday row and its gap are its own.
[[nodiscard]] double weekContentHeight(double contentHeight);

// The hashtag completion list's x in an input row `rowWidth` wide, under a hashtag that
// starts `prefixWidth` points into the line; never nearer than 200 to the trailing edge.
[[nodiscard]] double completionListX(double rowWidth, double prefixWidth);

// The text before the completed hashtag: the first `location` UTF-16 units, or all of it
// when the range starts beyond its end.
[[nodiscard]] QString completionPrefix(const QString& text, int location);

// The result line's top in a layer `layerHeight` high whose calendar content ends at
// `contentBottom`: centred in the band under the content, never up over the content.
[[nodiscard]] double resultLineTop(double layerHeight, double contentBottom, double lineHeight);

// The month slide: the new month moves in by `offset` points and fades in.
enum class MonthSlideDirection { previous, next };
struct MonthSlideValues {
    double offset = 0;
    double opacity = 1;
    bool operator==(const MonthSlideValues&) const = default;
};
inline constexpr double monthSlideDistance = 16;
inline constexpr double monthSlideSeconds = 0.15;

// The slide's values `seconds` after it started; at rest before 0 is never asked, and from
// the end on.
[[nodiscard]] MonthSlideValues monthSlide(MonthSlideDirection direction, double seconds);

}  // namespace velmoran
