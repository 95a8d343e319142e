// The writer over the real calendar store in a temporary calendar folder: what it saves and
// moves is on disk when a fresh store reads the folder.
#include <gtest/gtest.h>

#include <QTimeZone>

#include "AwaitOnMainThread.h"
#include "CalendarFolderFixture.h"
#include "EventWriterFixture.h"
#include "SpinUntil.h"
#include "TestInstants.h"
#include "calendar/IcsCalendarStore.h"
#include "foundation/Scheduler.h"

namespace velmoran {
namespace {

using testsupport::awaitOnMainThread;
using testsupport::CalendarFolderFixture;
using testsupport::iso;
using testsupport::seoul;
using testsupport::spinUntil;

// Drives the event writer over a calendar store that works on a temporary folder, then checks the
// folder rather than the writer's memory. Setup writes the event files and loads the calendar
// list; the test creates one event by dragging and moves another, waiting for each write to finish
// before it goes on. The final comparison goes through a second store built on the same folder, so
// a change held in the first store alone would not show up.
class WriterOnDisk : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        folder.writeStandard();
        // Tuesday 3 June 2025, 12:00–13:00 Seoul.
        folder.event(QStringLiteral("personal/home/lunch"),
                     "BEGIN:VEVENT\nUID:lunch\nDTSTAMP:20250101T000000Z\n"
                     "DTSTART;TZID=Asia/Seoul:20250603T120000\n"
                     "DTEND;TZID=Asia/Seoul:20250603T130000\nSUMMARY:점심\nEND:VEVENT\n");
        store = makeStore();
        calendars = awaitOnMainThread(store->calendars()).value();
    }

    std::unique_ptr<IcsCalendarStore> makeStore() const {
        return std::make_unique<IcsCalendarStore>(
            CalendarSource::system(2, QTimeZone("Asia/Seoul")),
            IcsCalendarStore::Options{folder.root(), std::nullopt});
    }

    // "start/end title" of the lunch and the stand-up on 3 June as a fresh store reads the
    // folder.
    std::vector<std::string> readBack() const {
        auto fresh = makeStore();
        const auto events =
            *awaitOnMainThread(fresh->events(seoul(6, 3, 0), seoul(6, 4, 0))).value();
        std::vector<std::string> out;
        for (const CalendarEvent& e : events) {
            // Other events of the day are dropped. The title match is exact, so a title saved with
            // its outer spaces would be missing from the result.
            if (e.title != QStringLiteral("점심") && e.title != QStringLiteral("스탠드업"))
                continue;
            out.push_back(iso(e.start) + "/" + iso(e.end) + " " + e.title.toStdString());
        }
        // UTC instants in ISO form sort by time as plain text, so the result does not depend on
        // the order in which the store returns events.
        std::sort(out.begin(), out.end());
        return out;
    }

    static void finish(const QFuture<void>& future) {
        spinUntil([&] { return future.isFinished(); });
    }

    // Declared before the store, so destroyed after it.
    CalendarFolderFixture folder;
    std::unique_ptr<IcsCalendarStore> store;
    std::vector<CalendarInfo> calendars;
    Calendar calendar = testsupport::seoulCalendar();
    // The initialiser reads calendar, so this field has to stay below it.
    WeekRange week = testsupport::weekOf(calendar, QDate(2025, 6, 2));
    DragHaptics haptics{std::make_shared<platform::RecordingHapticPerformer>()};
    FakeScheduler scheduler;
};

TEST_F(WriterOnDisk, SavedDraftAndMoveReadBack) {
    ScheduleModel schedule(*store);
    EventWriter writer(*store, haptics, scheduler);

    // A drag over 09:00–10:00 of Tuesday, saved with the form's values.
    writer.updateCreateDrag(1, false, 8 + 9 * 36, 8 + 10 * 36);
    // The timeline has 36 points an hour below 8 points at the top, so the drag ran from y 332 to
    // 368, minutes 540 to 600. Ending it opens the draft that the next lines read.
    writer.endCreateDrag(week, calendars);
    ASSERT_NE(writer.phase().editingDraft(), nullptr);
    const auto [start, end] = writer.phase().editingDraft()->range.times(week, calendar);
    QuickValues values;
    values.title = QStringLiteral("  스탠드업 ");
    values.times = EventTimes::timed(start, end);
    values.calendarID = writer.phase().editingDraft()->calendar->id;
    finish(writer.saveDraft([&] { return schedule.startedLoads(); }, [&] { return calendars; },
                            values));
    ASSERT_TRUE(writer.phase().isIdle());
    ASSERT_TRUE(writer.settled());

    // The lunch an hour later.
    const auto events = *awaitOnMainThread(store->events(seoul(6, 3, 0), seoul(6, 4, 0))).value();
    const auto lunch = std::find_if(events.begin(), events.end(), [](const CalendarEvent& e) {
        return e.title == QStringLiteral("점심");
    });
    ASSERT_NE(lunch, events.end());
    // The empty set says that no item is being written; with a writable calendar and no attendees
    // the reason is 0 and the move may begin.
    ASSERT_TRUE(writer.beginWeekMove(*lunch, 1, week, moveBlockReason(*lunch, calendars, {})));
    // 36 points of travel in the same column is one hour: 12:00–13:00 becomes 13:00–14:00 in
    // Seoul, 04:00 to 05:00 UTC.
    writer.updateWeekMove(WeekDropZone::timeline(1, 500), calendar, false, 36);
    finish(writer.drop(schedule));
    EXPECT_FALSE(writer.banner());
    ASSERT_EQ(writer.settledMoves().size(), 1u);
    EXPECT_TRUE(writer.settledMoves()[0].afterLoad);

    EXPECT_EQ(readBack(), (std::vector<std::string>{
                              "2025-06-03T00:00:00Z/2025-06-03T01:00:00Z 스탠드업",
                              "2025-06-03T04:00:00Z/2025-06-03T05:00:00Z 점심",
                          }));
}

}  // namespace
}  // namespace velmoran
