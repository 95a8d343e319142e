// An event writer over a calendar store that answers when the test says so, with fake time,
// recorded haptics and its three callbacks counted. Seoul, the week of Monday 2 June 2025.
#pragma once

#include <gtest/gtest.h>

#include <QTimeZone>
#include <memory>
#include <utility>
#include <vector>

#include "FakeCalendarStore.h"
#include "SpinUntil.h"
#include "ZoneCalendars.h"
#include "calendar/ScheduleModel.h"
#include "foundation/Scheduler.h"
#include "layout/DragHaptics.h"
#include "writing/EventWriter.h"

namespace velmoran::testsupport {

inline Calendar seoulCalendar() { return seoulFourDayWeeks(); }

// The instant of a Seoul wall time.
inline QDateTime seoul(int month, int day, int hour, int minute = 0) {
    // The year is fixed to 2025, and Seoul is nine hours ahead of UTC, so seoul(6, 3, 9) is
    // midnight UTC on 3 June.
    return QDateTime(QDate(2025, month, day), QTime(hour, minute), QTimeZone("Asia/Seoul")).toUTC();
}

inline WeekRange weekOf(const Calendar& calendar, const QDate& monday) {
    return WeekRange::containing(calendar.startOfDay(monday), calendar);
}

// Sets only the id, the title and the default flag; everything else, including whether it can be
// written to, stays as CalendarInfo starts out.
inline CalendarInfo writableCalendar(const char* id, bool isDefault = false) {
    CalendarInfo info;
    info.id = QString::fromLatin1(id);
    info.title = info.id;
    info.isDefault = isDefault;
    return info;
}

// A timed event of `calendarID` from `start` to `end`, its own item.
inline CalendarEvent timedEvent(const char* id, const QDateTime& start, const QDateTime& end) {
    CalendarEvent event;
    event.id = QString::fromLatin1(id);
    event.itemID = event.id;
    event.title = QStringLiteral("회의");
    // Fixed to the fixture's default calendar; a test that needs another one changes the field
    // afterwards.
    event.calendarID = QStringLiteral("home");
    event.start = start;
    event.end = end;
    return event;
}

class EventWriterFixture : public ::testing::Test {
public:
    using Phase = EventWriter::Phase;
    using MoveOutcome = EventWriter::MoveOutcome;

    EventWriterFixture() {
        writer.onDragEnded = [this] { ++dragEnded; };
        writer.onMoveOutcome = [this](const EventWriter::MoveDraft& draft, MoveOutcome outcome) {
            // Stores a copy of the draft, so it can still be inspected after the writer has moved
            // on.
            outcomes.emplace_back(draft, outcome);
        };
        writer.requestReload = [this] { ++reloads; };
    }

    // For a test in several steps: what came before no longer counts in the next check.
    void clearCounts() {
        dragEnded = 0;
        reloads = 0;
        outcomes.clear();
    }

    [[nodiscard]] std::optional<MoveOutcome> lastOutcome() const {
        // Empty means that no move has been settled yet, which differs from every real outcome.
        if (outcomes.empty()) return std::nullopt;
        return outcomes.back().second;
    }

    // Runs the event loop until the future's continuations have run.
    static void finish(const QFuture<void>& future) {
        spinUntil([&] { return future.isFinished(); });
        // A future can be finished while continuations queued on this thread still wait, so one
        // more pass lets them run.
        QCoreApplication::processEvents();
    }

    QuickValues valuesFor(const QString& title) const {
        QuickValues values;
        values.title = title;
        // Tuesday from 9 to 10, inside the fixture's week of 2 June.
        values.times = EventTimes::timed(seoul(6, 3, 9), seoul(6, 3, 10));
        values.calendarID = QStringLiteral("home");
        return values;
    }

    QFuture<void> save(const QString& title) {
        // The load count and the calendars go in as functions, so the writer can read them as they
        // stand later on, after a test has changed them during the save.
        return writer.saveDraft([this] { return schedule.startedLoads(); },
                                [this] { return calendars; }, valuesFor(title));
    }

    // The declaration order is the construction order: the week needs the calendar, the schedule
    // needs the store, and the writer needs the store, the haptics and the scheduler.
    Calendar calendar = seoulCalendar();
    WeekRange week = weekOf(calendar, QDate(2025, 6, 2));
    std::vector<CalendarInfo> calendars{writableCalendar("home", true), writableCalendar("work")};
    FakeCalendarStore store;
    ScheduleModel schedule{store};
    std::shared_ptr<platform::RecordingHapticPerformer> performer =
        std::make_shared<platform::RecordingHapticPerformer>();
    FakeScheduler scheduler;
    // The haptics take their time from the same fake scheduler as the writer, so one advance moves
    // both.
    DragHaptics haptics{performer, DragHaptics::clockOf(scheduler)};
    EventWriter writer{store, haptics, scheduler};
    int dragEnded = 0;
    int reloads = 0;
    std::vector<std::pair<EventWriter::MoveDraft, MoveOutcome>> outcomes;
};

}  // namespace velmoran::testsupport
