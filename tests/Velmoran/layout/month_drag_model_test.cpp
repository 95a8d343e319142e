/*
 * Plays whole drag gestures against the month grid and checks what follows: the floating copy, the
 * writer's target, the cursor, the paging and the debug log. Cells and rows are reported with
 * their frames first, because a press is matched against those frames: on a movable row it lifts
 * the event, on a bare cell it begins a range of days. dragThrough feeds the pointer positions,
 * and another dragThrough with no drag.end() or drag.interrupt() between carries on the same
 * gesture. Paging and the copy's flight home run on the fixture's scheduler, so a test advances it
 * to make them happen.
 */
#include <gtest/gtest.h>

#include <QCursor>
#include <QGuiApplication>
#include <QSignalSpy>
#include <chrono>

#include "MonthAppFixture.h"
#include "SpinUntil.h"
#include "TestEvents.h"

namespace velmoran {
namespace {

using testsupport::at;
using namespace std::chrono_literals;
using testsupport::monthEvent;
using testsupport::seoulDay;

// The grid here has cells of 100 by 100 with 1 March, a Sunday, at (0, 100), so a day's cell
// follows from its week and column, both counted from 0: 17 March is week 2, column 2, at (200,
// 300). The input field ends at y 60 and the panel at y 680, and the bands between those edges and
// the grid are the ones that page.
class MonthDragModelTest : public testsupport::MonthAppFixture {
protected:
    // Without reported cells a press would find no day to start a range on, and a lifted event no
    // day to land on.
    MonthDragModelTest() { reportGrid(); }

    // The debug log's lines of the month drag.
    QStringList dragLog() const {
        // The filter goes by category alone, so any other debug line would also appear here and
        // break the exact comparisons in the tests.
        QStringList lines;
        for (const auto& record : log.records()) {
            if (record.category == QLatin1String("debug")) lines.append(record.message);
        }
        return lines;
    }

    // "e" on Tuesday 10 March at 9:00, its row in week 1, column 2 at (202, 220, 96, 16).
    CalendarEvent lifted = monthEvent("e", at(2026, 3, 10, 9));
    // Inside the row, 8 right of its left edge and 5 below its top, and also inside the cell of
    // the 10th. When no row is found here, the same press therefore starts a range on that day.
    const QPointF press{210, 225};
};

// ---- from press to lift ----

TEST_F(MonthDragModelTest, APressBecomesADragBeyondThreePointsAndTheCopyHangsBelowThePointer) {
    load({lifted});
    reportRow(lifted, 1, 2);
    dragThrough(press, {{211, 226}, {213, 225}});  // 3 points: still a press
    EXPECT_TRUE(writer.phase().isIdle());
    EXPECT_FALSE(drag.floating());
    drag.end();  // a press: only the timer, the edge and the cursor
    EXPECT_EQ(cursors.current(), DragCursor::arrow);
    EXPECT_TRUE(app->quickAdds.empty());

    dragThrough(press, {{250, 330}});  // the first change past 3 points lifts and moves
    ASSERT_TRUE(drag.floating());
    // The copy's left edge stays 8 left of the pointer, as the row's was at the press (210 - 202),
    // so 250 gives 242. Its top is 4 below the pointer, so 330 gives 334; the 5 points between the
    // row's top and the press play no part.
    EXPECT_EQ(drag.floating()->origin, QPointF(242, 334));
    EXPECT_EQ(drag.floating()->size, QSizeF(96, 16));
    EXPECT_FALSE(drag.floating()->returning);
    EXPECT_EQ(drag.originEventID(), QStringLiteral("e"));
    // Over 17 March: the writer's target is a week later.
    const auto* moving = writer.phase().movingDraft();
    ASSERT_NE(moving, nullptr);
    ASSERT_TRUE(moving->target);
    EXPECT_EQ(moving->target->start, at(2026, 3, 17, 9));
    EXPECT_EQ(cursors.current(), DragCursor::arrow);
    // The first gesture ended as a press and logs nothing, which leaves one line for both
    // gestures.
    EXPECT_EQ(dragLog(), QStringList{QStringLiteral("month move: lifted")});
}

// A row that may not move still takes the drag: nothing is lifted, the cursor shows notAllowed,
// and no range starts in its place. Four reasons are covered: a move still being written, an
// unknown calendar, a read-only one, and an event with attendees that someone else organises. The
// last case differs from the invited one in its ids and isOrganizer, and it lifts.
TEST_F(MonthDragModelTest, RowsThatMayNotMoveGiveABlockedDrag) {
    CalendarEvent missing = monthEvent("missing", at(2026, 3, 10, 9));
    missing.calendarID = QStringLiteral("gone");
    CalendarEvent readOnly = monthEvent("readOnly", at(2026, 3, 10, 9));
    readOnly.calendarID = QStringLiteral("shared");
    CalendarEvent invited = monthEvent("invited", at(2026, 3, 10, 9));
    invited.hasAttendees = true;
    CalendarEvent organised = invited;
    organised.id = organised.itemID = QStringLiteral("organised");
    organised.isOrganizer = true;
    CalendarEvent saving = monthEvent("saving", at(2026, 3, 10, 9));
    load({missing, readOnly, invited, organised, saving});
    // A move of "saving" is being written.
    static_cast<void>(
        writer.saveMove({saving,
                         0,
                         {EventWriter::MoveSurface::Month{seoulDay(3, 10)}},
                         std::nullopt,
                         WeekDropZone::outside()},
                        {at(2026, 3, 11, 9), at(2026, 3, 11, 10)}, MoveSpan::thisEvent,
                        {EventWriter::MoveSurface::Month{seoulDay(3, 10)}}, [] { return 0; }));
    // Makes sure that the write is still pending; otherwise the first case would lift like any
    // ordinary row.
    ASSERT_TRUE(writer.savingIDs().contains(QStringLiteral("saving")));

    const struct {
        const CalendarEvent* event;
        bool lifts;
    } cases[] = {{&saving, false},
                 {&missing, false},
                 {&readOnly, false},
                 {&invited, false},
                 {&organised, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.event->id.toStdString());
        // Each row is reported at the same place, so the one before it has to go or the press
        // could find either.
        drag.registry().rowInfo.clear();
        drag.registry().rowFrames.clear();
        reportRow(*c.event, 1, 2);
        cursors.cursors.clear();
        dragThrough(press, {{260, 225}, {300, 330}});
        EXPECT_EQ(drag.originEventID().has_value(), c.lifts);
        EXPECT_EQ(writer.phase().movingDraft() != nullptr, c.lifts);
        if (!c.lifts) {
            // One entry for each of the two pointer changes: a blocked drag sets the cursor at
            // each change, while the log below gets a single line per gesture.
            EXPECT_EQ(cursors.cursors,
                      (std::vector<DragCursor>{DragCursor::notAllowed, DragCursor::notAllowed}));
        }
        // The interrupt ends the gesture and gives the arrow back for blocked and lifted rows
        // alike. The second that follows is longer than the 150 ms flight home, so no copy is left
        // over for a later case.
        drag.interrupt();
        EXPECT_EQ(cursors.current(), DragCursor::arrow);
        scheduler.advance(1s);
    }
    EXPECT_EQ(dragLog().count(QStringLiteral("month move: blocked")), 4);
}

// Neither a lift, nor a block, nor a range may come of these drags, which is why the log has to
// stay empty. The two surfaces are tried one at a time, each with its own flag.
TEST_F(MonthDragModelTest, OpenSurfacesThatStayOpenIgnoreTheDrag) {
    load({lifted});
    reportRow(lifted, 1, 2);
    app->detailAsksFirst = true;
    dragThrough(press, {{250, 330}, {260, 340}});
    EXPECT_TRUE(writer.phase().isIdle());
    EXPECT_FALSE(drag.floating());
    // Ends the ignored gesture, so that the next dragThrough counts as a new press and is judged
    // by the second flag alone.
    drag.end();
    app->detailAsksFirst = false;
    app->quickInput = true;
    dragThrough(press, {{250, 330}});
    EXPECT_TRUE(writer.phase().isIdle());
    EXPECT_TRUE(dragLog().isEmpty());
}

// During a transition two grids report at once. A row counts when its month is the shown one, so
// this April row is passed over although the press lies within its frame, and the cell of 10 March
// beneath it takes the press.
TEST_F(MonthDragModelTest, ARowOfTheOldGridIsNotLifted) {
    load({lifted});
    // The April grid of a transition reports a row at the same place.
    const QUuid key = QUuid::createUuid();
    drag.registry().setRowFrame(key, {202, 220, 96, 16});
    drag.registry().setRow(key, {lifted, seoulDay(4, 7), {2026, 4}});
    dragThrough(press, {{250, 330}});
    EXPECT_TRUE(writer.phase().isIdle());
    ASSERT_TRUE(drag.range());  // a range over the March cell instead
    EXPECT_EQ(drag.range()->first, seoulDay(3, 10));
}

// ---- the lifted move and its outcomes ----

TEST_F(MonthDragModelTest, ADropHandsTheMoveToTheWriterAndASaveSettlesAtOnce) {
    // The pointer ends in week 1, column 5, which is the 13th. The move changes the day and keeps
    // the time, so 9:00 on the 10th becomes 9:00 on the 13th.
    load({lifted});
    reportRow(lifted, 1, 2);
    dragThrough(press, {{550, 225}});  // Friday 13 March
    drag.end();
    EXPECT_EQ(app->finishedDrops, 1);
    ASSERT_EQ(store.moves().size(), 1u);
    EXPECT_EQ(store.moves().front().newStart, at(2026, 3, 13, 9));
    EXPECT_TRUE(drag.floating());  // until the writer's outcome
    store.answerMove(WriteResult::Kind::saved);
    // After a save there is no flight home: the copy goes without the scheduler being advanced.
    // The test waits for that instead of expecting it right after the store's answer.
    testsupport::spinUntil([&] { return !drag.floating(); });
    EXPECT_FALSE(drag.originEventID());
    EXPECT_EQ(dragLog(), (QStringList{QStringLiteral("month move: lifted"),
                                      QStringLiteral("month move: ended")}));
}

TEST_F(MonthDragModelTest, AConfirmationKeepsTheCopyUntilItsAnswer) {
    // A recurring event makes the writer ask before it saves, so the release leads to a pending
    // confirmation and not to a write.
    lifted.isRecurring = true;
    load({lifted});
    reportRow(lifted, 1, 2);
    dragThrough(press, {{550, 225}});
    drag.end();
    ASSERT_NE(writer.phase().pendingConfirm(), nullptr);
    EXPECT_TRUE(drag.floating());
    EXPECT_EQ(drag.originEventID(), QStringLiteral("e"));
    // Cancelling the confirmation counts as a return: the copy flies home for 150 ms and is then
    // gone, as after an interrupted drag.
    static_cast<void>(writer.answerConfirm(MoveConfirm::Choice::cancel, schedule));
    ASSERT_TRUE(drag.floating());
    EXPECT_TRUE(drag.floating()->returning);
    scheduler.advance(150ms);
    EXPECT_FALSE(drag.floating());
}

// Holding a lifted event in the band below the grid pages on by itself, one month at a time. An
// interrupt then has to undo all of those pages before the copy can fly to its row, which is on
// the month where the drag began.
TEST_F(MonthDragModelTest, ACancelledMoveTwoMonthsAheadPagesBackThenFliesHome) {
    load({lifted});
    reportRow(lifted, 1, 2);
    dragThrough(press, {{350, 650}});  // the band below the grid
    EXPECT_EQ(drag.edge(), MonthEdge::next);
    // The first page comes by 600 ms, as the next test shows, and the second by 1400 ms, which
    // takes March to May.
    scheduler.advance(1400ms);
    EXPECT_EQ(app->visibleMonthKey(), (MonthKey{2026, 5}));
    ASSERT_EQ(app->navigations.size(), 2u);
    EXPECT_EQ(app->navigations[0].reason, QStringLiteral("dragEdge"));
    EXPECT_TRUE(app->navigations[0].quiet);
    EXPECT_FALSE(app->navigations[0].force);

    // Created after the lift, so it counts just what the interrupt causes: one change when the
    // copy starts to return and one when it disappears. The page back must not add a third.
    QSignalSpy floatingChanges(&drag, &MonthDragModel::floatingChanged);
    drag.interrupt();
    ASSERT_EQ(app->navigations.size(), 3u);
    const auto& back = app->navigations.back();
    // The way back is a single navigation by the whole distance, -2, and not two single steps. It
    // is quiet, like the pages that the edge made.
    EXPECT_EQ(back.target, NavigationTarget::shift(-2));
    EXPECT_EQ(back.reason, QStringLiteral("dragReturn"));
    EXPECT_TRUE(back.quiet);
    EXPECT_FALSE(back.force);
    EXPECT_EQ(app->visibleMonthKey(), (MonthKey{2026, 3}));
    EXPECT_FALSE(drag.edge());
    ASSERT_TRUE(drag.floating());
    EXPECT_TRUE(drag.floating()->returning);
    // The top left corner of the row as it was reported in March, so the copy lands where it was
    // lifted.
    EXPECT_EQ(drag.floating()->origin, QPointF(202, 220));
    // The flight lasts exactly 150 ms: at 149 the copy is still there, and one more millisecond
    // removes it.
    scheduler.advance(149ms);
    EXPECT_TRUE(drag.floating());
    scheduler.advance(1ms);
    EXPECT_FALSE(drag.floating());
    EXPECT_FALSE(drag.originEventID());
    EXPECT_EQ(floatingChanges.count(), 2);
    EXPECT_EQ(dragLog(), (QStringList{QStringLiteral("month move: lifted"),
                                      QStringLiteral("month move: interrupted")}));
}

// One page has been made when the view changes to the week. Paging back would now move a view that
// the drag does not belong to, so the count stays at that one page, while the copy still starts
// its return.
TEST_F(MonthDragModelTest, ACancelledMoveWhileTheWeekIsShownDoesNotPage) {
    load({lifted});
    reportRow(lifted, 1, 2);
    dragThrough(press, {{350, 650}});
    scheduler.advance(600ms);
    app->mode = DisplayMode::week;
    drag.interrupt();
    EXPECT_EQ(app->navigations.size(), 1u);
    EXPECT_TRUE(drag.floating()->returning);
}

// An outcome concerns this drag when the move was grabbed on the month and has the same event id.
// Each half is broken in turn: first the right event from the week view, then a month move of
// another event. Without the check, saved would remove the copy and returned would send it home.
TEST_F(MonthDragModelTest, OutcomesOfOtherMovesChangeNothing) {
    load({lifted});
    reportRow(lifted, 1, 2);
    dragThrough(press, {{550, 225}});
    MonthWriterMove other;
    other.event = lifted;
    other.onMonth = false;  // grabbed in the week view
    drag.handleMoveOutcome(other, MonthMoveOutcome::saved);
    EXPECT_TRUE(drag.floating());
    other.onMonth = true;
    other.event.id = QStringLiteral("someone else");
    drag.handleMoveOutcome(other, MonthMoveOutcome::returned);
    EXPECT_TRUE(drag.floating());
    EXPECT_FALSE(drag.floating()->returning);
}

// Two places give no target but differ in the cursor. Right of the grid a release could lead
// nowhere, so notAllowed shows; in the band above the grid the pointer is there to page, so the
// arrow stays.
TEST_F(MonthDragModelTest, APointerOverNoCellClearsTheTargetAndShowsNotAllowed) {
    load({lifted});
    reportRow(lifted, 1, 2);
    dragThrough(press, {{550, 225}, {750, 300}});  // right of the grid, in no zone
    ASSERT_NE(writer.phase().movingDraft(), nullptr);
    EXPECT_FALSE(writer.phase().movingDraft()->target);
    EXPECT_EQ(cursors.current(), DragCursor::notAllowed);
    dragThrough(press, {{350, 80}});  // the band above the grid
    EXPECT_EQ(cursors.current(), DragCursor::arrow);
    EXPECT_FALSE(writer.phase().movingDraft()->target);
}

// The pointer does not move after the first line of the drag. The target has to follow from the
// report alone, as when a cell is drawn under a resting pointer, and it needs both halves of the
// report, contents and frame.
TEST_F(MonthDragModelTest, ACellReportedUnderTheRestingPointerBecomesTheTarget) {
    load({lifted});
    reportRow(lifted, 1, 2);
    dragThrough(press, {{350, 725}});  // below the grid's last week: no cell reported there yet
    // The grid now reaches from y 100 to 800, which puts the resting pointer at y 725 inside it,
    // still with no cell there.
    drag.setGridFrame({0, gridTop, 700, 700});
    ASSERT_NE(writer.phase().movingDraft(), nullptr);
    EXPECT_FALSE(writer.phase().movingDraft()->target);
    const QUuid key = QUuid::createUuid();
    drag.reportCell(key, {seoulDay(4, 8), {2026, 3}});
    EXPECT_FALSE(writer.phase().movingDraft()->target);  // contents without a frame
    drag.reportCellFrame(key, {300, 700, 100, 100});
    ASSERT_TRUE(writer.phase().movingDraft()->target);
    EXPECT_EQ(writer.phase().movingDraft()->target->start, at(2026, 4, 8, 9));
}

// ---- ranges ----

TEST_F(MonthDragModelTest, ARangeDraggedBackIsOrderedAndAnchoredAtItsFarEnd) {
    const QPointF tenth = cellCentre(1, 2);
    // The drag starts on the 10th, crosses the 3rd and stops on the 7th. The range is stored in
    // date order, 7 to 10, whichever way the pointer went.
    dragThrough(tenth, {{255, 180}, cellCentre(0, 6)});  // back to the 7th
    ASSERT_TRUE(drag.range());
    EXPECT_EQ(*drag.range(), (MonthRange{seoulDay(3, 7), seoulDay(3, 10)}));
    // The range cancels the writer once, when it begins, and not again at the second change.
    EXPECT_EQ(app->writerCancels, 1);
    drag.end();
    EXPECT_FALSE(drag.range());
    ASSERT_EQ(app->quickAdds.size(), 1u);
    EXPECT_EQ(app->quickAdds[0].day, seoulDay(3, 7));
    EXPECT_EQ(app->quickAdds[0].endDay, seoulDay(3, 10));
    // The quick add is anchored at the cell where the pointer ended, that of the 7th, which is
    // here the first day of the range and not its last.
    EXPECT_EQ(app->quickAdds[0].cell, QRectF(600, 100, 100, 100));
    EXPECT_EQ(dragLog(), QStringList{QStringLiteral("month range: begin")});
}

// Two ways to give up a range. Outside the panel the range stays visible until the release, which
// then opens no quick add; cancelRange drops it at once, while the button is still down.
TEST_F(MonthDragModelTest, ReleasesOutsideThePanelAndEscapeOpenNothing) {
    dragThrough(cellCentre(1, 2), {cellCentre(1, 4), {-5, 300}});
    EXPECT_EQ(cursors.current(), DragCursor::notAllowed);
    EXPECT_TRUE(drag.range());
    drag.end();
    EXPECT_FALSE(drag.range());
    EXPECT_TRUE(app->quickAdds.empty());

    dragThrough(cellCentre(1, 2), {cellCentre(1, 4)});
    EXPECT_TRUE(drag.cancelRange());
    EXPECT_FALSE(drag.range());
    // The result tells whether there was a range to cancel, so the second call gives false.
    EXPECT_FALSE(drag.cancelRange());
    // Still the cancelled gesture, since no end() came between: moving on must not bring the range
    // back.
    dragThrough(cellCentre(1, 2), {cellCentre(2, 4)});
    EXPECT_FALSE(drag.range());
    drag.end();
    EXPECT_TRUE(app->quickAdds.empty());
}

// A band is inside the panel, so this release counts, unlike one beyond the panel's edge. The
// range keeps the last day the pointer was over, and the quick add opens at that day's cell. The
// scheduler is not advanced, so the band does not page.
TEST_F(MonthDragModelTest, AReleaseOverNoCellInsideThePanelKeepsTheLastRange) {
    dragThrough(cellCentre(1, 2), {cellCentre(1, 4), {350, 650}});  // into the next band
    EXPECT_EQ(*drag.range(), (MonthRange{seoulDay(3, 10), seoulDay(3, 12)}));
    drag.end();
    ASSERT_EQ(app->quickAdds.size(), 1u);
    EXPECT_EQ(app->quickAdds[0].cell, QRectF(400, 200, 100, 100));  // the 12th, the far end
}

// Each case spoils one condition and starts from the same point in the cell of the 10th. The last
// drag starts there too and gives a range, so in the table it is the condition and not the place
// that prevents one.
TEST_F(MonthDragModelTest, ARangeStartsOnlyOnACellOfTheShownMonthWithWriteAccess) {
    const struct {
        const char* name;
        std::function<void()> setUp;
    } cases[] = {
        {"overflow row",
         [&] {
             drag.registry().setMoreFrame(QUuid::createUuid(), {200, 280, 100, 20});
         }},
        {"no write access", [&] { access->setAuthorization(CalendarAuthorization::denied); }},
        {"week shown", [&] { app->mode = DisplayMode::week; }},
        {"no application state", [&] { drag.detach(); }},
        {"a quick add with input", [&] { app->quickInput = true; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.setUp();
        dragThrough({250, 290}, {cellCentre(1, 4)});
        EXPECT_FALSE(drag.range());
        drag.end();
        EXPECT_TRUE(app->quickAdds.empty());
        // Every change a case may have made is undone here, whichever case ran. Attaching again
        // matters after the detach case, without which the later drags would fail for its reason
        // and not for their own.
        drag.registry().moreFrames.clear();
        access->setAuthorization(CalendarAuthorization::fullAccess);
        app->mode = DisplayMode::month;
        app->quickInput = false;
        drag.attach(app->sources(), *app);
    }
    // Write-only access is enough, since a range leads to a new event and needs no reading.
    access->setAuthorization(CalendarAuthorization::writeOnly);
    dragThrough({250, 290}, {cellCentre(1, 4)});
    EXPECT_TRUE(drag.range());
}

// The start of a range is kept as a day, not as a cell, so it outlives the month it was pressed
// in: the 10th of March is off the April grid and remains the first day.
TEST_F(MonthDragModelTest, EdgePagingFollowsTheRangeIntoTheNextMonth) {
    dragThrough(cellCentre(1, 2), {{350, 650}});
    scheduler.advance(600ms);
    EXPECT_EQ(app->visibleMonthKey(), (MonthKey{2026, 4}));
    // The April grid draws; its cells report and the range follows the resting pointer when
    // it moves back over them.
    drag.registry().cellInfo.clear();
    drag.registry().cellFrames.clear();
    reportGrid();
    // April's grid begins on Sunday 29 March, so week 0, column 3 is Wednesday 1 April. Leaving
    // the band also clears the edge, and the two seconds below show that its timer stopped with
    // it.
    dragThrough(cellCentre(1, 2), {cellCentre(0, 3)});  // 1 April
    EXPECT_EQ(*drag.range(), (MonthRange{seoulDay(3, 10), seoulDay(4, 1)}));
    EXPECT_FALSE(drag.edge());
    scheduler.advance(2s);
    EXPECT_EQ(app->navigations.size(), 1u);
}

// ---- geometry ----

TEST_F(MonthDragModelTest, EdgeZoneBoundaries) {
    // The upper band takes 60 up to but not including 100, the lower one 600 up to and including
    // 680, so neither overlaps the grid. Sideways both take x from 0 to 700 with the right edge
    // included. The header's buttons count as zones of their own, outside the bands.
    const struct {
        QPointF point;
        std::optional<MonthEdge> zone;
    } cases[] = {
        {{350, 60}, MonthEdge::previous},  // the input's bottom edge
        {{350, 59.9}, std::nullopt},      {{350, 99.9}, MonthEdge::previous},
        {{350, 100}, std::nullopt},                                       // the grid's top edge
        {{350, 599.9}, std::nullopt},     {{350, 600}, MonthEdge::next},  // the grid's bottom edge
        {{350, 680}, MonthEdge::next},                                    // the panel's bottom edge
        {{350, 680.1}, std::nullopt},     {{-1, 80}, std::nullopt},
        {{700, 80}, MonthEdge::previous}, {{700.1, 80}, std::nullopt},
        {{15, 15}, MonthEdge::previous},  // the header's buttons
        {{670, 20}, MonthEdge::next},     {{690, 20}, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(drag.edgeZone(c.point), c.zone) << c.point.x() << "," << c.point.y();
    }
    // A button counts even where it reaches beyond the panel: this one covers x from -30 to 10,
    // and -5 lies left of the panel's edge.
    drag.previousButton = {-30, 10, 40, 30};
    EXPECT_EQ(drag.edgeZone({-5, 20}), MonthEdge::previous);
    // A grid without height has no bands, or the whole panel around it would page. The buttons do
    // not depend on the grid and still work.
    drag.setGridFrame({0, 100, 700, 0});
    EXPECT_EQ(drag.edgeZone({350, 80}), std::nullopt);
    EXPECT_EQ(drag.edgeZone({670, 20}), MonthEdge::next);
}

TEST_F(MonthDragModelTest, StripsAndPills) {
    EXPECT_EQ(drag.previousStripRect(), QRectF(0, 60, 700, 40));
    EXPECT_EQ(drag.nextStripRect(), QRectF(0, 600, 700, 80));
    // Across, the points lie at three quarters and one quarter of the width of 700. Down, 654 is
    // 14 below the lower strip's middle of 640, and 81 is 1 below the upper strip's middle of 80.
    EXPECT_EQ(drag.pillPoint(MonthEdge::next, true), QPointF(525, 654));
    EXPECT_EQ(drag.pillPoint(MonthEdge::previous, false), QPointF(175, 81));
    // The grid now runs from 40 to 740, past both the input's edge at 60 and the panel's at 680.
    // The heights would be -20 and -60 and are held at 0.
    drag.setGridFrame({0, 40, 700, 700});
    EXPECT_EQ(drag.previousStripRect().height(), 0);
    EXPECT_EQ(drag.nextStripRect().height(), 0);
}

TEST_F(MonthDragModelTest, ObservedFieldsNotifyOnlyOnChange) {
    QSignalSpy left(&drag, &MonthDragModel::pointerOnLeftChanged);
    QSignalSpy grid(&drag, &MonthDragModel::gridFrameChanged);
    // The first call brings the pointer to the left side and the third takes it to the right; the
    // second stays on the left and must not signal.
    drag.dragChanged({100, 100}, {100, 100}, {});
    drag.dragChanged({100, 100}, {101, 100}, {1, 0});
    drag.dragChanged({100, 100}, {500, 100}, {2, 0});
    EXPECT_EQ(left.count(), 2);
    // The same frame that the fixture's grid already has, so setting it is no change.
    drag.setGridFrame({0, gridTop, 700, 500});
    EXPECT_EQ(grid.count(), 0);
}

// ---- drop targets ----

TEST(MonthDropTarget, ShowsOnlyWhenTheTargetMovesTheEventByASecondOrMore) {
    // isDropTarget is asked for one day's cell at a time. In the MonthWriterMove values the first
    // flag says that the move is being confirmed and the second that it was grabbed on the month.
    // An all-day end is exclusive: a target from the 13th to the 15th marks the 13th and 14th. A
    // shift of 999 ms counts as no move, and one of 1 s marks the target day even if it is the
    // event's own.
    const Calendar calendar = testsupport::seoulSundayFirst();
    const CalendarEvent timed = monthEvent("t", at(2026, 3, 10, 9));
    CalendarEvent allDay = monthEvent("a", seoulDay(3, 10));
    allDay.isAllDay = true;
    allDay.end = seoulDay(3, 12);
    const auto move = [](const CalendarEvent& e, QDateTime start, QDateTime end) {
        return MonthWriterMove{false, e, true, MonthWriterMove::Target{start, end}};
    };
    const struct {
        const char* name;
        std::optional<MonthWriterMove> move;
        int day;
        bool target;
    } cases[] = {
        {"no move", std::nullopt, 10, false},
        {"within a second of its own times",
         move(timed, timed.start.addMSecs(999), timed.end.addMSecs(999)), 10, false},
        {"a second away", move(timed, timed.start.addSecs(1), timed.end.addSecs(1)), 10, true},
        {"timed, its target day", move(timed, at(2026, 3, 12, 9), at(2026, 3, 12, 10)), 12, true},
        {"timed, its own day", move(timed, at(2026, 3, 12, 9), at(2026, 3, 12, 10)), 10, false},
        {"all day, first day", move(allDay, seoulDay(3, 13), seoulDay(3, 15)), 13, true},
        {"all day, last day", move(allDay, seoulDay(3, 13), seoulDay(3, 15)), 14, true},
        {"all day, its end", move(allDay, seoulDay(3, 13), seoulDay(3, 15)), 15, false},
        {"all day, before", move(allDay, seoulDay(3, 13), seoulDay(3, 15)), 12, false},
        {"no target", MonthWriterMove{false, timed, true, std::nullopt}, 10, false},
        {"grabbed in the week",
         MonthWriterMove{false, timed, false, {{at(2026, 3, 12, 9), at(2026, 3, 12, 10)}}}, 12,
         false},
        {"being confirmed",
         MonthWriterMove{true, timed, true, {{at(2026, 3, 12, 9), at(2026, 3, 12, 10)}}}, 12, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MonthDragModel::isDropTarget(seoulDay(3, c.day), c.move, calendar), c.target)
            << c.name;
    }
}

}  // namespace
}  // namespace velmoran

namespace velmoran {
namespace {

TEST(OverrideDragCursor, NotAllowedOverridesAndTheArrowGivesTheViewsTheirShapesBack) {
    // Qt keeps the override cursors in one stack for the whole application, so one left by another
    // test would spoil the checks below.
    ASSERT_EQ(QGuiApplication::overrideCursor(), nullptr);
    {
        OverrideDragCursor cursor;
        cursor.set(DragCursor::notAllowed);
        cursor.set(DragCursor::notAllowed);  // changed, not stacked
        ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::ForbiddenCursor);
        cursor.set(DragCursor::arrow);
        // A single arrow has to empty the stack. Had the repeated notAllowed above pushed a second
        // entry, one would remain here.
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
        cursor.set(DragCursor::arrow);
        // Leaves an override in place when the scope ends, so that the destructor has something to
        // restore. The repeated arrow before it must not upset the count.
        cursor.set(DragCursor::notAllowed);
    }
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);  // a cursor that goes restores
}

}  // namespace
}  // namespace velmoran
