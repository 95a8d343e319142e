// Locks and form states: what counts as a lock, and that every field takes part in equality.
#include <gtest/gtest.h>

#include "quickadd/QuickFormState.h"

namespace velmoran {
namespace {

TEST(QuickLocks, AnyPresentFieldIsALock) {
    EXPECT_TRUE(QuickLocks{}.isEmpty());
    EXPECT_FALSE((QuickLocks{QString(), {}, {}, {}}.isEmpty()));  // an empty title locks too
    EXPECT_FALSE((QuickLocks{{}, {}, QuickClock{true, 0, 0}, {}}.isEmpty()));
    EXPECT_FALSE((QuickLocks{{}, {}, {}, QStringLiteral("home")}.isEmpty()));
}

TEST(QuickFormState, StartsEmptyAndComparesEveryField) {
    const QuickFormState initial;
    EXPECT_TRUE(initial.locks.isEmpty());
    EXPECT_EQ(initial.focus, QuickFocus::text);
    QuickFormState raised = initial;
    ++raised.textFocusToken;
    EXPECT_NE(raised, initial);
    QuickFormState pieces = initial;
    pieces.pieces = TimePieceEditor{};
    EXPECT_NE(pieces, initial);
}

TEST(QuickRow, RawValuesAreExact) {
    EXPECT_EQ(fromRawValue<QuickRow>(u"calendar"), QuickRow::calendar);
    EXPECT_FALSE(fromRawValue<QuickRow>(u"Calendar"));
    EXPECT_FALSE(fromRawValue<QuickRow>(u""));
}

}  // namespace
}  // namespace velmoran
