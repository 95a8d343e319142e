// The preview as the views are handed it: every assignment counted, only changes heard, the
// rows' motions from the shown preview, and the rows a model result highlights.
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "input/PreviewState.h"

namespace velmoran {
namespace {

// The row's kind is left at its default, which the test of row motions relies on being the title.
InputPreview addPreview(const char* title) {
    PreviewRow row;
    row.value = QString::fromUtf8(title);
    InputPreview preview;
    preview.body = InputPreview::Add{{row}, {}};
    return preview;
}

// The revision rises with each set, even for an equal preview, while the signal needs a real
// difference. Two equal previews give revision 2 and one signal; clearing the preview gives the
// second.
TEST(PreviewState, EveryAssignmentIsCountedAndOnlyAChangeIsHeard) {
    PreviewState state;
    QSignalSpy changed(&state, &PreviewState::previewChanged);
    state.set(addPreview("회의"));
    state.set(addPreview("회의"));
    EXPECT_EQ(state.revision(), 2);
    EXPECT_EQ(changed.count(), 1);
    state.set(std::nullopt);
    EXPECT_FALSE(state.preview());
    EXPECT_EQ(changed.count(), 2);
}

TEST(PreviewState, RowsMoveFromTheShownPreview) {
    PreviewState state;
    double now = 0;
    // The clock is replaced so that motion times do not depend on real time. It captures now by
    // reference, so that variable must live as long as the clock may be called.
    state.clock = [&] { return now; };
    QSignalSpy motions(&state, &PreviewState::rowMotionsChanged);
    state.follow(std::nullopt, addPreview("회의"), PreviewMotionTracker::Cause::typing);
    EXPECT_EQ(motions.count(), 1);
    EXPECT_TRUE(state.rowMotions().contains(PreviewRowKind::title));
}

TEST(PreviewState, AHighlightCountsAndItsClearKeepsTheCount) {
    PreviewState state;
    state.highlight({PreviewRowKind::title, PreviewRowKind::time});
    // Highlighting the same rows again still raises the token, which lets a repeat be told from no
    // change. Clearing empties the rows but leaves the token at 2.
    state.highlight({PreviewRowKind::title, PreviewRowKind::time});
    EXPECT_EQ(state.highlightToken(), 2);
    EXPECT_EQ(state.highlightedRows(),
              (std::vector<PreviewRowKind>{PreviewRowKind::title, PreviewRowKind::time}));
    state.clearHighlight();
    EXPECT_TRUE(state.highlightedRows().empty());
    EXPECT_EQ(state.highlightToken(), 2);
}

TEST(PreviewState, HidingIsHeardOnce) {
    PreviewState state;
    QSignalSpy hidden(&state, &PreviewState::isPreviewHiddenChanged);
    state.setHidden(true);
    // Setting the value it already has sends no signal, so two calls are heard once.
    state.setHidden(true);
    EXPECT_TRUE(state.isPreviewHidden());
    EXPECT_EQ(hidden.count(), 1);
}

}  // namespace
}  // namespace velmoran
