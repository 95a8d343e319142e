/*
 * Checks where a detail card goes beside its anchor, using one table of geometry cases run through
 * place(). The expected frames follow from a gap of 6 to the anchor and an inset of 12 from the
 * container's edges. Sides are tried in the order right, left, below, above; when none has room,
 * each candidate is pushed inside the inset and the one covering least of the anchor wins, the
 * earlier side on a tie.
 */
#include <gtest/gtest.h>

#include "calendar/DetailCardPlacement.h"

namespace velmoran {
namespace {

using DetailCardPlacement::place;
using DetailCardPlacement::Placement;
using DetailCardPlacement::Side;

TEST(DetailCardPlacementTest, Cases) {
    const struct {
        const char* name;
        QRectF anchor;
        double width;
        // A wish, not a promise: the height is capped at the container's height minus both insets,
        // so 1000 in a container of 600 gives 600 - 24 = 576, and a container of 20 gives 0
        // instead of a negative height.
        double wantedHeight;
        // Edges are taken from the container's own origin, so a container at x 1000 has its left
        // inset at 1012.
        QRectF container;
        // When nothing fits, the numbers come from overlaps: for the anchor {20, 20, 184, 84},
        // right and left each cover 92 x 60 = 5520, below and above each 100 x 52 = 5200, so below
        // wins as the earlier of the two.
        Placement expected;
    } cases[] = {
        {"room on the right: 6 points away, top-aligned",
         {100, 100, 80, 40},
         200,
         300,
         {0, 0, 800, 600},
         {{186, 100, 200, 300}, Side::right}},
        {"low anchor: kept above bottom minus the height",
         {100, 500, 80, 40},
         200,
         300,
         {0, 0, 800, 600},
         {{186, 288, 200, 300}, Side::right}},
        {"high anchor: kept below the top inset",
         {100, 4, 80, 40},
         200,
         300,
         {0, 0, 800, 600},
         {{186, 12, 200, 300}, Side::right}},
        {"anchor at the right edge: left of it",
         {700, 100, 100, 40},
         200,
         300,
         {0, 0, 800, 600},
         {{494, 100, 200, 300}, Side::left}},
        {"left exactly at the inset still fits",
         {218, 100, 570, 40},
         200,
         300,
         {0, 0, 800, 600},
         {{12, 100, 200, 300}, Side::left}},
        {"no room beside: below",
         {0, 100, 800, 40},
         200,
         300,
         {0, 0, 800, 600},
         {{12, 146, 200, 300}, Side::below}},
        {"no room beside or below: above",
         {0, 400, 800, 40},
         200,
         300,
         {0, 0, 800, 600},
         {{12, 94, 200, 300}, Side::above}},
        {"below clamps x into the room",
         {700, 100, 100, 40},
         800,
         300,
         {0, 0, 800, 600},
         {{12, 146, 800, 300}, Side::below}},
        {"container under 24 points high: height 0",
         {100, 0, 80, 20},
         200,
         100,
         {0, 0, 800, 20},
         {{186, 12, 200, 0}, Side::right}},
        {"height capped by the usable height",
         {100, 100, 80, 40},
         200,
         1000,
         {0, 0, 800, 600},
         {{186, 12, 200, 576}, Side::right}},
        {"fits nowhere: the least covering candidate",
         {20, 20, 184, 84},
         100,
         60,
         {0, 0, 224, 124},
         {{20, 52, 100, 60}, Side::below}},
        {"fits nowhere, equal overlaps: right",
         {0, 0, 124, 124},
         50,
         50,
         {0, 0, 124, 124},
         {{62, 12, 50, 50}, Side::right}},
        {"wider than the room: left edge at the inset",
         {100, 100, 50, 40},
         400,
         100,
         {0, 0, 300, 600},
         {{12, 146, 400, 100}, Side::below}},
        {"container away from the origin",
         {1100, 300, 80, 40},
         200,
         100,
         {1000, 200, 800, 600},
         {{1186, 300, 200, 100}, Side::right}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Placement placed = place(c.anchor, c.width, c.wantedHeight, c.container);
        // These expectations don't stop the loop, so one run reports a wrong side, a wrong frame
        // and the failures of later cases together.
        EXPECT_EQ(placed.side, c.expected.side);
        EXPECT_EQ(placed.frame, c.expected.frame)
            << placed.frame.x() << "," << placed.frame.y() << " " << placed.frame.width() << "x"
            << placed.frame.height();
    }
}

}  // namespace
}  // namespace velmoran
