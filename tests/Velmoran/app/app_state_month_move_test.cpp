// The application state's month move, as the month drag model calls it: the block reasons,
// the writer's grab, retarget and cancel, and a row dragged through the state's own drag
// model.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "TestAppState.h"
#include "app/AppState.h"
#include "calendar/ScheduleModel.h"
#include "layout/MonthDragModel.h"
#include "writing/EventWriter.h"

namespace velmoran {
namespace {

using testsupport::sampleCalendar;

// Lies inside the month that the fixture loads, so the state shows March 2026 whatever the real
// date is.
const QDateTime pinnedNow(QDate(2026, 3, 2), QTime(10, 0), QTimeZone::utc());

QDateTime utcDay(int day) { return QDateTime(QDate(2026, 3, day), QTime(0, 0), QTimeZone::utc()); }

// services is declared before state and is therefore destroyed after it. The constructor body may
// use own although it is declared last, because all members are initialised before the body runs.
class AppStateMonthMoveTest : public ::testing::Test {
protected:
    AppStateMonthMoveTest() {
        // Work queued while the state was built runs first, so that it does not come in after the
        // load applied by hand below.
        QCoreApplication::processEvents();
        // Puts a finished load straight into the schedule: one writable and one read-only
        // calendar, the event, and a range from 1 March up to 1 April.
        state->schedule().apply(
            EventReader::Result{EventReader::Loaded{{sampleCalendar("work", "회사", true),
                                                     sampleCalendar("shared", "공유", false, true)},
                                                    {own}}},
            {utcDay(1), QDateTime(QDate(2026, 4, 1), QTime(0, 0), QTimeZone::utc())},
            QStringLiteral("3월"), QStringLiteral("test"));
    }

    [[nodiscard]] Calendar calendar() const { return state->calendar(); }

    testsupport::TestAppStateServices services;
    std::unique_ptr<AppState> state = services.make(AppClock{pinnedNow, false, {}});
    CalendarEvent own = [] {
        CalendarEvent event = testsupport::ownEvent(QStringLiteral("스탠드업"));
        event.calendarID = QStringLiteral("work");
        return event;
    }();
};

TEST_F(AppStateMonthMoveTest, BlockReasonsComeInTheirOrder) {
    CalendarEvent shared = own;
    shared.calendarID = QStringLiteral("shared");
    CalendarEvent unknown = own;
    unknown.calendarID = QStringLiteral("gone");
    CalendarEvent invited = own;
    invited.hasAttendees = true;
    invited.isOrganizer = false;
    // Differs from invited only in isOrganizer, so the pair shows that attendees alone do not
    // block a move.
    CalendarEvent organised = invited;
    organised.isOrganizer = true;
    struct Case {
        const char* name;
        CalendarEvent event;
        // 0 lets the event move, 1 stands for a read-only calendar or one that is not loaded, and
        // 3 for an invitation. Reason 2, a move being saved, needs a running write and is checked
        // after the table.
        int reason;
    } cases[] = {
        {"own", own, 0},         {"read-only", shared, 1},    {"not loaded", unknown, 1},
        {"invited", invited, 3}, {"organised", organised, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(state->moveBlockReason(c.event), c.reason) << c.name;

    // While its move is written, the event (and a read-only copy of it) is being saved.
    ASSERT_TRUE(state->grabMonthMove(own, utcDay(5), calendar()));
    state->retargetMonthMove(utcDay(9), calendar());
    static_cast<void>(state->writer().drop(state->schedule()));
    ASSERT_TRUE(state->writer().savingIDs().contains(own.id));
    EXPECT_EQ(state->moveBlockReason(own), 2);
    // This copy has the same id but lies in the read-only calendar, which gave 1 above. Getting 2
    // now shows that saving is checked before the calendar.
    EXPECT_EQ(state->moveBlockReason(shared), 2);
}

TEST_F(AppStateMonthMoveTest, TheGrabFollowsTheDayAndACancelSendsItBack) {
    // The grab is an hour into the 5th. Measured from there, midnight of the 9th is only 3 days
    // and 23 hours away, yet the event must move by 4 whole days.
    ASSERT_TRUE(state->grabMonthMove(own, utcDay(5).addSecs(3600), calendar()));
    std::optional<MonthWriterMove> move = state->writerMove();
    ASSERT_TRUE(move);
    EXPECT_TRUE(move->onMonth);
    EXPECT_FALSE(move->confirming);
    EXPECT_EQ(move->event.id, own.id);
    EXPECT_FALSE(move->target);

    state->retargetMonthMove(utcDay(9), calendar());
    // move is a copy, so it has to be read again after each change.
    move = state->writerMove();
    ASSERT_TRUE(move && move->target);
    EXPECT_EQ(move->target->start, own.start.addDays(4));
    EXPECT_EQ(move->target->end, own.end.addDays(4));
    // No day under the row clears the target but keeps the move alive, so a later day can set it
    // again.
    state->retargetMonthMove(std::nullopt, calendar());
    EXPECT_FALSE(state->writerMove()->target);

    // Another event's cancel leaves the move alone; its own ends it.
    state->cancelMove(QStringLiteral("other"));
    EXPECT_TRUE(state->writerMove());
    state->cancelMove(own.id);
    EXPECT_FALSE(state->writerMove());
    EXPECT_EQ(state->writer().phase(), EventWriter::Phase::idle());
}

TEST_F(AppStateMonthMoveTest, TheStatesDragModelLiftsARowAndAnInterruptSendsItBack) {
    // The panel geometry comes first, then the row's frame and event under one key; the drag finds
    // the row through them.
    MonthDragModel& drag = state->monthDrag();
    drag.setPanelSize({700, 680});
    drag.setInputBottom(60);
    drag.setGridFrame({0, 100, 700, 500});
    const MonthLayout& shown = state->shownMonth();
    const QRectF frame(302, 120, 96, 16);
    const QUuid key = QUuid::createUuid();
    drag.registry().setRowFrame(key, frame);
    drag.registry().setRow(key, {own, utcDay(5), {shown.year, shown.month}});
    // Lies within the row's frame, which spans 302 to 398 across and 120 to 136 down.
    const QPointF start(310, 128);
    drag.dragChanged(start, start, {0, 0});
    // The first call has no translation; this one is 10 down and lifts the row, which also makes
    // the state grab the move in the writer.
    drag.dragChanged(start, start + QPointF(0, 10), {0, 10});
    ASSERT_TRUE(drag.floating());
    EXPECT_EQ(drag.originEventID(), own.id);
    ASSERT_TRUE(state->writerMove());

    // The writer's move ends at once, but the floating row stays for its way back to the frame's
    // top left corner, (302, 120).
    drag.interrupt();
    EXPECT_FALSE(state->writerMove());
    ASSERT_TRUE(drag.floating());
    EXPECT_TRUE(drag.floating()->returning);
    EXPECT_EQ(drag.floating()->origin, frame.topLeft());
}

}  // namespace
}  // namespace velmoran
