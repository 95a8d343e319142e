// How the preview's rows move from one reading to the next.
#include <gtest/gtest.h>

#include "input/PreviewMotion.h"

namespace velmoran {
namespace {

using Value = PreviewRowMotion::Value;
using Flash = PreviewRowMotion::Flash;
using Cause = PreviewMotionTracker::Cause;
using Rows = std::vector<PreviewRow>;

// Sets only the kind and the value; the note, the calendar identifier and the other fields stay at
// their defaults until a test fills them.
PreviewRow row(PreviewRowKind kind, const char* value) {
    PreviewRow r;
    r.kind = kind;
    r.value = QString::fromUtf8(value);
    return r;
}

// The order is fixed as title, date, time. Tests below reach the date row as index 1 and the title
// as index 0, so reordering these would silently aim them at other rows.
Rows rows(const char* title, const char* date, const char* time) {
    return {row(PreviewRowKind::title, title), row(PreviewRowKind::date, date),
            row(PreviewRowKind::time, time)};
}

// All three flags are on here. With all of them off, as in the tracker named still, a time change
// that would roll fades instead and nothing flashes.
PreviewMotionTracker tracker() { return PreviewMotionTracker({true, true, true}); }

TEST(PreviewMotion, TimeDigitsRollWhenTheShapeHolds) {
    PreviewMotionTracker t = tracker();
    const Rows before = rows("회의", "3월 6일 (금)", "오후 3:00 – 4:00");
    // The first showing has no earlier rows to compare with and counts no change, which is why the
    // token below is 1 and not 2.
    t.update(std::nullopt, before, Cause::typing, 0.0);
    auto motions =
        t.update(before, rows("회의", "3월 6일 (금)", "오후 2:00 – 3:00"), Cause::typing, 1.0);
    // The roll's flag tells the direction: 3:00 to 2:00 goes down and gives true, while 2:00 to
    // 5:00 further on goes up and gives false.
    EXPECT_EQ(motions.at(PreviewRowKind::time).value, Value::roll(true));
    EXPECT_EQ(motions.at(PreviewRowKind::time).valueToken, 1);
    EXPECT_EQ(motions.at(PreviewRowKind::time).flash, Flash::start);
    // A roll keeps the row busy for 0.22 s, so a change at 1.0 ends at 1.22. A fade takes 0.12 s,
    // as the 3.12 below shows.
    EXPECT_DOUBLE_EQ(t.valueBusyUntil().at(PreviewRowKind::time), 1.22);
    EXPECT_EQ(motions.at(PreviewRowKind::date).value, Value::none());

    // At 2.0 the first roll is over, so this change may animate again. Had it come before 1.22, it
    // would have been instant.
    motions = t.update(rows("회의", "3월 6일 (금)", "오후 2:00 – 3:00"),
                       rows("회의", "3월 6일 (금)", "오후 5:00 – 6:00"), Cause::typing, 2.0);
    EXPECT_EQ(motions.at(PreviewRowKind::time).value, Value::roll(false));

    // 9:00 – 10:00 to 10:00 – 11:00 changes the shape: it fades.
    motions = t.update(rows("회의", "3월 6일 (금)", "오후 9:00 – 10:00"),
                       rows("회의", "3월 6일 (금)", "오후 10:00 – 11:00"), Cause::typing, 3.0);
    EXPECT_EQ(motions.at(PreviewRowKind::time).value, Value::fade());
    EXPECT_DOUBLE_EQ(t.valueBusyUntil().at(PreviewRowKind::time), 3.12);

    PreviewMotionTracker still({false, false, false});
    motions = still.update(rows("회의", "3월 6일 (금)", "오후 3:00 – 4:00"),
                           rows("회의", "3월 6일 (금)", "오후 2:00 – 3:00"), Cause::typing, 0.0);
    EXPECT_EQ(motions.at(PreviewRowKind::time).value, Value::fade());
    EXPECT_EQ(motions.at(PreviewRowKind::time).flash, Flash::none);
}

TEST(PreviewMotion, ASecondChangeWhileBusyIsInstant) {
    PreviewMotionTracker t = tracker();
    const Rows first = rows("회의", "3월 6일 (금)", "종일");
    const Rows second = rows("회의", "3월 7일 (토)", "종일");
    const Rows third = rows("회의", "3월 8일 (일)", "종일");
    // The caller hands in the old rows as well as the new ones, so a fresh tracker can start from
    // a change with no first showing.
    auto motions = t.update(first, second, Cause::typing, 10.0);
    EXPECT_EQ(motions.at(PreviewRowKind::date).value, Value::fade());
    EXPECT_DOUBLE_EQ(t.valueBusyUntil().at(PreviewRowKind::date), 10.12);
    motions = t.update(second, third, Cause::typing, 10.05);
    // The fade runs until 10.12 and this change comes at 10.05, so the value jumps to its new
    // text. The value token still rises, and the flash starts again under a new token.
    EXPECT_EQ(motions.at(PreviewRowKind::date).value, Value::instant());
    EXPECT_EQ(motions.at(PreviewRowKind::date).valueToken, 2);
    EXPECT_EQ(motions.at(PreviewRowKind::date).flash, Flash::start);
    EXPECT_EQ(motions.at(PreviewRowKind::date).flashToken, 2);
    // An instant change removes the busy time instead of extending it, so the next change is free
    // to animate.
    EXPECT_EQ(t.valueBusyUntil().count(PreviewRowKind::date), 0u);
    // After the busy time a change fades again.
    motions = t.update(third, first, Cause::typing, 11.0);
    EXPECT_EQ(motions.at(PreviewRowKind::date).value, Value::fade());
}

TEST(PreviewMotion, TitleAndCauses) {
    PreviewMotionTracker t = tracker();
    auto motions = t.update(rows("회", "d", "t"), rows("회의", "d", "t"), Cause::typing, 0.0);
    // A title changed by typing leaves the row's motion at its default, tokens included.
    EXPECT_EQ(motions.at(PreviewRowKind::title), PreviewRowMotion{});
    motions = t.update(rows("회의", "d", "t"), rows("회의실", "d", "t"), Cause::edit, 0.1);
    // The same kind of change made by an edit is counted, but the title jumps without a fade and
    // without a flash. The token of 1 confirms that the typed change before it was not counted.
    EXPECT_EQ(motions.at(PreviewRowKind::title).value, Value::instant());
    EXPECT_EQ(motions.at(PreviewRowKind::title).valueToken, 1);
    EXPECT_EQ(motions.at(PreviewRowKind::title).flash, Flash::none);

    // A model reading cancels a flash that ran, and starts none on a row that never flashed.
    t.update(rows("a", "d", "t"), rows("a", "e", "t"), Cause::typing, 1.0);
    motions = t.update(rows("a", "e", "t"), rows("a", "f", "u"), Cause::model, 1.05);
    // The date began flashing at 1.0, so the model's change at 1.05 cancels it. The cancel raises
    // the flash token from 1 to 2, just as a start would.
    EXPECT_EQ(motions.at(PreviewRowKind::date).flash, Flash::cancel);
    EXPECT_EQ(motions.at(PreviewRowKind::date).flashToken, 2);
    EXPECT_EQ(motions.at(PreviewRowKind::date).value, Value::instant());
    // The time row changes in the same update but has no flash behind it, so there is nothing to
    // cancel and its token stays at 0.
    EXPECT_EQ(motions.at(PreviewRowKind::time).flash, Flash::none);
    EXPECT_EQ(motions.at(PreviewRowKind::time).flashToken, 0);
    // Changes from the model are instant and set no busy time. The one the date row had until 1.12
    // is gone as well.
    EXPECT_TRUE(t.valueBusyUntil().empty());
}

TEST(PreviewMotion, NewRowsFlashExceptTheTitle) {
    PreviewMotionTracker t = tracker();
    Rows withLocation = rows("회의", "d", "t");
    withLocation.push_back(row(PreviewRowKind::location, "3층"));
    // The old rows hold only the date, so title, time and location are all new here. The location
    // flashes, the title does not, and the unchanged date stays still.
    auto motions = t.update(Rows{row(PreviewRowKind::date, "d")}, withLocation, Cause::typing, 0.0);
    EXPECT_EQ(motions.at(PreviewRowKind::location).flash, Flash::start);
    EXPECT_EQ(motions.at(PreviewRowKind::location).flashToken, 1);
    EXPECT_EQ(motions.at(PreviewRowKind::title).flash, Flash::none);
    EXPECT_EQ(motions.at(PreviewRowKind::date).flash, Flash::none);
    // When the whole preview appears, its rows are not treated as additions and do not flash. The
    // location keeps its token of 1 from the earlier update.
    motions = t.update(std::nullopt, withLocation, Cause::typing, 0.1);
    EXPECT_EQ(motions.at(PreviewRowKind::location).flash, Flash::none);
    EXPECT_EQ(motions.at(PreviewRowKind::location).flashToken, 1);
}

TEST(PreviewMotion, NotesChangeByLevelOrText) {
    PreviewMotionTracker t = tracker();
    Rows before = rows("회의", "d", "t");
    Rows after = before;
    before[1].note =
        PreviewNote{PreviewNote::Level::guess, QStringLiteral("막연한 날짜라 대표 날짜로 봄")};
    // The text is copied from the old note, so the level alone makes the change. The note has its
    // own motion and token, and the row's value stays at rest.
    after[1].note = PreviewNote{PreviewNote::Level::warning, before[1].note->text};
    auto motions = t.update(before, after, Cause::typing, 0.0);
    EXPECT_EQ(motions.at(PreviewRowKind::date).note, Value::fade());
    EXPECT_EQ(motions.at(PreviewRowKind::date).noteToken, 1);
    EXPECT_EQ(motions.at(PreviewRowKind::date).value, Value::none());
    // The cause matters for notes as it does for values: a change from the model is instant where
    // typing would fade.
    motions = t.update(after, before, Cause::model, 0.1);
    EXPECT_EQ(motions.at(PreviewRowKind::date).note, Value::instant());
    // Losing a note is a change too, so the note token reaches 3: one for the new level, one for
    // the way back, one for the removal.
    before[1].note.reset();
    motions = t.update(after, before, Cause::typing, 0.2);
    EXPECT_EQ(motions.at(PreviewRowKind::date).noteToken, 3);
    // moreNotes and the placeholder flag are not compared.
    Rows quiet = before;
    quiet[0].valueIsPlaceholder = true;
    quiet[1].moreNotes.push_back({PreviewNote::Level::info, QStringLiteral("x")});
    motions = t.update(before, quiet, Cause::typing, 0.3);
    EXPECT_EQ(motions.at(PreviewRowKind::date).note, Value::none());
    EXPECT_EQ(motions.at(PreviewRowKind::title).value, Value::none());
}

TEST(PreviewMotion, CalendarIdentifierCountsAsAValueChange) {
    PreviewMotionTracker t = tracker();
    Rows before{row(PreviewRowKind::calendar, "회사")};
    Rows after = before;
    // Both rows show the same text and differ only in the identifier. Comparing the text alone
    // would miss a switch between two calendars of the same name.
    after[0].calendarID = QStringLiteral("b");
    EXPECT_EQ(t.update(before, after, Cause::typing, 0.0).at(PreviewRowKind::calendar).value,
              Value::fade());
}

TEST(PreviewMotion, HidingKeepsTokensAndClearsBusyTimes) {
    PreviewMotionTracker t = tracker();
    t.update(rows("a", "d", "t"), rows("a", "e", "t"), Cause::typing, 0.0);
    ASSERT_FALSE(t.valueBusyUntil().empty());
    // Hiding comes at 0.01, well before the fade's end at 0.12. The busy time is dropped at once
    // and the motions return to none, but the tokens stay, so later changes count on from them.
    const auto motions = t.update(rows("a", "e", "t"), std::nullopt, Cause::typing, 0.01);
    EXPECT_TRUE(t.valueBusyUntil().empty());
    EXPECT_EQ(motions.at(PreviewRowKind::date).valueToken, 1);
    EXPECT_EQ(motions.at(PreviewRowKind::date).flashToken, 1);
    EXPECT_EQ(motions.at(PreviewRowKind::date).value, Value::none());
    EXPECT_EQ(motions.at(PreviewRowKind::date).flash, Flash::none);
    // A row that disappears loses its motion and its busy time.
    t.update(rows("a", "d", "t"), rows("a", "e", "t"), Cause::typing, 5.0);
    // Unlike hiding, an update with rows that leaves out the date removes its entry altogether, so
    // reading it with at() would throw. Its busy time until 5.12 goes too.
    const auto fewer =
        t.update(rows("a", "e", "t"), Rows{row(PreviewRowKind::title, "a")}, Cause::typing, 5.01);
    EXPECT_EQ(fewer.count(PreviewRowKind::date), 0u);
    EXPECT_TRUE(t.valueBusyUntil().empty());
}

}  // namespace
}  // namespace velmoran
