// Drag-to-create: the drag steps and their haptic slots, the draft a drag or a click opens,
// the writer's edits of it, its save through the adder, and the block the week view draws.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <chrono>

#include "EventWriterFixture.h"

namespace velmoran {
namespace {

using namespace std::chrono_literals;

using testsupport::EventWriterFixture;
using testsupport::seoul;

// Drag steps take a column, the auto-scroll flag, the y where the drag began and the current y. 18
// units of y make half an hour, so 44 to 62 covers 01:00 to 01:30, and a drag without travel still
// covers 15 minutes.
class CreateDrag : public EventWriterFixture {
protected:
    // Outside the editing phase this fails the test and returns an empty draft, so the lines after
    // it do not read through a null pointer. Tests that change a draft copy it first and put the
    // copy back with setPhase.
    const EventWriter::Draft& draft() const {
        const EventWriter::Draft* d = writer.phase().editingDraft();
        EXPECT_NE(d, nullptr);
        static const EventWriter::Draft none;
        return d != nullptr ? *d : none;
    }
    void openDraft() { writer.beginDraft({2, 540, 600}, week, calendars); }
};

TEST_F(CreateDrag, HapticsTickOnNewSlotsOnly) {
    writer.updateCreateDrag(1, false, 44, 44);  // the first step primes: no tick
    EXPECT_EQ(performer->ticks(), 0);
    writer.updateCreateDrag(1, false, 44, 46);  // the same slot
    EXPECT_EQ(performer->ticks(), 0);
    writer.updateCreateDrag(1, false, 44, 62);  // 01:30
    EXPECT_EQ(performer->ticks(), 1);
    // A second of fake time separates these steps, so the count does not hang on how close
    // together two ticks may come.
    scheduler.advance(1s);
    writer.updateCreateDrag(1, true, 44, 80);  // quiet while the view auto-scrolls
    EXPECT_EQ(performer->ticks(), 1);
    scheduler.advance(1s);
    writer.updateCreateDrag(1, false, 44, 98);
    EXPECT_EQ(performer->ticks(), 2);
}

TEST_F(CreateDrag, StepsWithinASlotNotifyNobody) {
    QSignalSpy phase(&writer, &EventWriter::phaseChanged);
    // The sixteen steps from 44 to 51.5 stay in the slot from 60 to 75, so only the first one
    // changes the phase.
    for (double y = 44; y < 52; y += 0.5) writer.updateCreateDrag(1, false, 44, y);
    EXPECT_EQ(phase.count(), 1);
    EXPECT_EQ(*writer.phase().draggingRange(), (WeekCreateRange{1, 60, 75}));
}

// One step without travel is enough: the draft gets a single slot, 60 to 75, with the home
// calendar already chosen and the form at its defaults.
TEST_F(CreateDrag, EndOfDragAlwaysOpensADraft) {
    writer.updateCreateDrag(3, false, 44, 44);
    writer.endCreateDrag(week, calendars);
    const EventWriter::Draft& d = draft();
    EXPECT_EQ(d.range, (WeekCreateRange{3, 60, 75}));
    EXPECT_EQ(d.week, week);
    ASSERT_TRUE(d.calendar);
    EXPECT_EQ(d.calendar->id, QStringLiteral("home"));
    EXPECT_TRUE(d.title.isEmpty());
    EXPECT_EQ(d.form, QuickFormState{});
    EXPECT_EQ(dragEnded, 1);
    EXPECT_FALSE(haptics.last);
}

// With no step before it, the end of a gesture closes an open draft only if nothing was entered. A
// title of one space or a locked calendar is enough to keep it.
TEST_F(CreateDrag, GestureWithoutStepsClosesOnlyAnUntouchedDraft) {
    openDraft();
    writer.endCreateDrag(week, calendars);
    EXPECT_TRUE(writer.phase().isIdle());

    openDraft();
    writer.setDraftTitle(QStringLiteral(" "));  // spaces are not empty here
    writer.endCreateDrag(week, calendars);
    EXPECT_NE(writer.phase().editingDraft(), nullptr);

    openDraft();
    EventWriter::Draft locked = draft();
    locked.form.locks.calendarID = QStringLiteral("work");
    writer.setPhase(EventWriter::Phase::editing(locked));
    writer.endCreateDrag(week, calendars);
    EXPECT_NE(writer.phase().editingDraft(), nullptr);
}

// A display comes with the text it was made from and is taken only when that text equals the
// current title. A late result for 점 therefore cannot land on a draft that now reads 점심.
TEST_F(CreateDrag, DisplayOfAnOlderTextIsDropped) {
    openDraft();
    writer.setDraftTitle(QStringLiteral("점심"));
    QuickDisplay display;
    display.event.title = QStringLiteral("점심 약속");
    writer.setDraftDisplay(display, QStringLiteral("점"));
    EXPECT_FALSE(draft().display);
    writer.setDraftDisplay(display, QStringLiteral("점심"));
    EXPECT_EQ(draft().display, display);
    // The same title again keeps the display; a new one drops it.
    writer.setDraftTitle(QStringLiteral("점심"));
    EXPECT_TRUE(draft().display);
    writer.setDraftTitle(QStringLiteral("점심 12시"));
    EXPECT_FALSE(draft().display);
}

// A title of spaces and line breaks ends the save before it reaches the store, and the draft stays
// editable with no failure set.
TEST_F(CreateDrag, BlankTitleSavesNothing) {
    openDraft();
    finish(save(QStringLiteral(" \n ")));
    EXPECT_TRUE(store.adds().empty());
    EXPECT_FALSE(draft().failure);
    EXPECT_FALSE(draft().isSaving);
}

TEST_F(CreateDrag, SavedDraftSettlesAtTheLoadCounter) {
    openDraft();
    writer.setDraftTitle(QStringLiteral(" 점심 "));
    const QFuture<void> saving = save(QStringLiteral(" 점심 "));
    EXPECT_TRUE(draft().isSaving);
    // Frozen while saving.
    writer.setDraftTitle(QStringLiteral("다른"));
    writer.updateCreateDrag(0, false, 8, 100);
    EXPECT_EQ(draft().title, QStringLiteral(" 점심 "));
    ASSERT_EQ(store.adds().size(), 1u);
    const NewEventRequest& request = store.adds().front();
    EXPECT_EQ(request.title, QStringLiteral("점심"));
    EXPECT_EQ(request.start, seoul(6, 3, 9));
    EXPECT_EQ(request.calendarID, QStringLiteral("home"));
    EXPECT_FALSE(request.isAllDay);
    EXPECT_FALSE(request.recurrence);

    // Both loads start after the save began and before the store answers. The settled draft takes
    // the counter as it stands at the answer, hence 2.
    schedule.countStartedLoad();
    schedule.countStartedLoad();
    store.answerAdd(WriteResult::Kind::saved);
    finish(saving);
    EXPECT_TRUE(writer.phase().isIdle());
    ASSERT_TRUE(writer.settled());
    EXPECT_EQ(writer.settled()->afterLoad, 2);
    EXPECT_FALSE(writer.settled()->draft.isSaving);
    const auto block = writer.placeholder();
    ASSERT_TRUE(block);
    EXPECT_TRUE(block->isSettled);
    EXPECT_EQ(block->title, QStringLiteral("점심"));  // trimmed
    EXPECT_EQ(block->range, (WeekCreateRange{2, 540, 600}));
    // The block settled at 2 goes once the later counter 3 is passed in.
    writer.pruneSettled(3);
    EXPECT_FALSE(writer.placeholder());
}

// After notFound the draft falls back to the default calendar, home, though it stands second in
// the list. The calendar lock goes, as it would hold the draft to the missing calendar; the title
// lock and the shown range stay, and the shown title is cleared.
TEST_F(CreateDrag, NotFoundRetargetsTheDefaultCalendarWithoutItsLock) {
    openDraft();
    EventWriter::Draft locked = draft();
    locked.form.locks.calendarID = QStringLiteral("gone");
    locked.form.locks.title = QStringLiteral("점심");
    locked.calendar = testsupport::writableCalendar("gone");
    locked.shownTitle = QStringLiteral("점심");
    locked.shownRange = WeekCreateRange{2, 600, 660};
    writer.setPhase(EventWriter::Phase::editing(locked));
    const QFuture<void> saving = save(QStringLiteral("점심"));
    calendars = {testsupport::writableCalendar("work"),
                 testsupport::writableCalendar("home", true)};
    store.answerAdd(WriteResult::Kind::notFound);
    finish(saving);
    const EventWriter::Draft& d = draft();
    EXPECT_EQ(d.failure, WriteResult(WriteResult::Kind::notFound));
    ASSERT_TRUE(d.calendar);
    EXPECT_EQ(d.calendar->id, QStringLiteral("home"));
    EXPECT_FALSE(d.form.locks.calendarID);
    EXPECT_EQ(d.form.locks.title, QStringLiteral("점심"));
    EXPECT_EQ(d.shownRange, (WeekCreateRange{2, 600, 660}));
    EXPECT_FALSE(d.shownTitle);
    EXPECT_FALSE(d.isSaving);
}

TEST_F(CreateDrag, OtherFailureStaysOnTheDraftUntilTheNextSave) {
    openDraft();
    const QFuture<void> failing = save(QStringLiteral("점심"));
    store.answerAdd(WriteResult::Kind::readOnly);
    finish(failing);
    EXPECT_EQ(draft().failure, WriteResult(WriteResult::Kind::readOnly));
    // Starting another save clears the old failure at once, before the store has answered.
    save(QStringLiteral("점심"));
    EXPECT_FALSE(draft().failure);
}

// The adder refuses a second add of the same source and hands back no result. That is neither
// saved nor failed, so the draft must leave its saving state with no failure to show.
TEST_F(CreateDrag, SkippedSaveReturnsToEditing) {
    // Another week draft's add is still in flight.
    writer.adds().write(NewEventRequest{}, AddWriter::Source::weekQuick);
    openDraft();
    finish(save(QStringLiteral("점심")));
    EXPECT_FALSE(draft().isSaving);
    EXPECT_FALSE(draft().failure);
    EXPECT_EQ(store.adds().size(), 1u);
}

// Cancelling during a save only sets cancelWhenSaved and keeps the draft, because the add is
// already with the store. A failed write then drops the draft together with its error; a
// successful one settles it as usual.
TEST_F(CreateDrag, CancelDuringTheSaveDropsTheDraftWithoutFailure) {
    openDraft();
    QFuture<void> saving = save(QStringLiteral("점심"));
    writer.cancel();
    EXPECT_TRUE(draft().isSaving);
    EXPECT_TRUE(writer.cancelWhenSaved());
    store.answerAdd(WriteResult::Kind::readOnly);
    finish(saving);
    EXPECT_TRUE(writer.phase().isIdle());
    EXPECT_FALSE(writer.cancelWhenSaved());
    EXPECT_FALSE(writer.settled());

    // A successful write still settles.
    openDraft();
    saving = save(QStringLiteral("저녁"));
    writer.cancel();
    store.answerAdd(WriteResult::Kind::saved);
    finish(saving);
    EXPECT_TRUE(writer.phase().isIdle());
    EXPECT_TRUE(writer.settled());
}

// The form's shown values win over the display, and the display wins over the typed title and the
// draft's calendar. The title therefore goes from 점심 12시 to 점심 to 점심 약속.
TEST_F(CreateDrag, PlaceholderFollowsTheFormsValues) {
    writer.updateCreateDrag(1, false, 44, 62);
    // During the drag there is no title, week or calendar yet, and the last value is true; it is
    // false once a draft is open.
    EXPECT_EQ(writer.placeholder(),
              (EventWriter::Placeholder{
                  {1, 60, 90}, QString(), false, std::nullopt, std::nullopt, true}));
    openDraft();
    writer.setDraftTitle(QStringLiteral("점심 12시"));
    EXPECT_EQ(writer.placeholder()->title, QStringLiteral("점심 12시"));
    EXPECT_EQ(writer.placeholder()->calendarID, QStringLiteral("home"));
    QuickDisplay display;
    display.event.title = QStringLiteral("점심");
    display.calendarID = QStringLiteral("work");
    writer.setDraftDisplay(display, QStringLiteral("점심 12시"));
    EXPECT_EQ(writer.placeholder()->title, QStringLiteral("점심"));
    EXPECT_EQ(writer.placeholder()->calendarID, QStringLiteral("work"));
    EventWriter::Draft shown = draft();
    shown.shownRange = WeekCreateRange{2, 720, 780};
    shown.shownTitle = QStringLiteral("점심 약속");
    shown.shownCalendarID = QStringLiteral("home");
    writer.setPhase(EventWriter::Phase::editing(shown));
    EXPECT_EQ(writer.placeholder(), (EventWriter::Placeholder{{2, 720, 780},
                                                              QStringLiteral("점심 약속"),
                                                              false,
                                                              week,
                                                              QStringLiteral("home"),
                                                              false}));
    shown.placeholderHidden = true;
    writer.setPhase(EventWriter::Phase::editing(shown));
    EXPECT_FALSE(writer.placeholder());
}

}  // namespace
}  // namespace velmoran
