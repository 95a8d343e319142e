// What the week views read and ask, over fixed facts and fake time: Seoul, Monday-first, the
// week of Monday 9 March 2026 shown, today Wednesday 11 March and the clock at 14:30 that day.
// The reads come from the public fields through `sources()` and tell of no change: a test
// refreshes the week itself. Every action is recorded. `advance` moves the clock and the
// scheduler together.
#pragma once

#include <QHash>
#include <chrono>
#include <memory>
#include <utility>
#include <vector>

#include "ZoneCalendars.h"
#include "foundation/Scheduler.h"
#include "layout/WeekRange.h"
#include "views/week/WeekActions.h"
#include "views/week/WeekSources.h"

namespace velmoran::testsupport {

// A timed event in the "home" calendar from `start`, `minutes` long.
inline CalendarEvent weekEvent(const char* id, const QDateTime& start, int minutes = 60) {
    CalendarEvent event;
    event.id = QString::fromUtf8(id);
    event.itemID = event.id;
    event.title = event.id;
    event.calendarID = QStringLiteral("home");
    event.start = start;
    // The long long factor keeps the product from overflowing int; 90 minutes gives 5400 seconds.
    event.end = start.addSecs(minutes * 60LL);
    return event;
}

// The week views read through three small adapters that look at the public fields at each call, so
// a field the test changes shows at the next read. Actions come back as entries in the vectors and
// as counts, and a few also change what is read: a successful lift sets `moving`, which the
// writing adapter then reports. The adapters refer to this very object, so keep it in place rather
// than copying it.
class FakeWeekApp final : public WeekActions {
public:
    FakeWeekApp() : display_(*this), schedule_(*this), writing_(*this) {
        facts.shown = true;
        facts.calendar = seoulFourDayWeeks();
        // Needs facts.calendar from the line before; the Wednesday passed in selects the week that
        // starts on Monday 9 March.
        facts.week = WeekRange::containing(at(2026, 3, 11), facts.calendar);
        facts.today = facts.calendar.startOfDay(at(2026, 3, 11));
        clock = at(2026, 3, 11, 14, 30);
    }

    [[nodiscard]] const WeekSources& sources() const { return reads_; }

    void openEventDetail(const CalendarEvent& event) override { opened.push_back(event.id); }
    void openWeekGroup(const QDateTime& day, const std::vector<WeekSegment>& segments,
                       const std::optional<QRectF>& anchor) override {
        groups.push_back({day, segments, anchor});
    }
    void openWeekAllDay(const QDateTime& day, const std::vector<CalendarEvent>& shown,
                        const std::optional<QRectF>& anchor) override {
        allDayLists.push_back({day, shown, anchor});
    }
    void answerMoveConfirm(int choice) override { answers.push_back(choice); }
    // Only the day is kept; the second argument is dropped.
    void openCalendarApp(const QDateTime& day, const QString&) override {
        calendarAppDays.push_back(day);
    }
    void createDragStep(int dayIndex, bool silent, double startY, double currentY) override {
        // With createAllowed off the step is dropped without a trace, yet finishCreateDrag still
        // counts the end of the drag.
        if (createAllowed) createSteps.push_back({dayIndex, silent, startY, currentY});
    }
    void finishCreateDrag() override { ++createEnds; }
    void beginWeekQuickAdd(int dayIndex, double y) override { quickAdds.push_back({dayIndex, y}); }
    bool beginWeekMove(const CalendarEvent& event, int grabbedDayIndex) override {
        lifts.push_back({event.id, grabbedDayIndex});
        // An id missing from the hash reads as 0, so events can be lifted by default. With a
        // reason of 2 set, the attempt is still in `lifts`, but `moving` stays as it was and the
        // answer is false.
        const bool lifted = blockReasons.value(event.id) == 0;
        if (lifted) moving = event.id;
        return lifted;
    }
    void weekMoveStep(const WeekDropZone& zone, bool silent, double deltaY) override {
        // Recorded whether or not an event is lifted.
        moveSteps.push_back({zone, silent, deltaY});
    }
    void finishMoveDrag() override {
        ++moveEnds;
        moving.reset();
    }
    void cancelMove(const QString& eventID) override {
        cancels.push_back(eventID);
        // Clears the lifted event without comparing it with eventID.
        moving.reset();
    }

    void advance(std::chrono::milliseconds by) {
        // The clock jumps to the end before any action runs. After advancing 10 minutes from
        // 14:30, an action due at 5 minutes reads 14:40 from now(), while the scheduler's own time
        // stands at 5 minutes. facts.today is not touched, so a test that crosses midnight sets it
        // itself.
        clock = clock.addMSecs(by.count());
        scheduler.advance(by);
    }

    WeekViewFacts facts;
    QDateTime clock;
    std::vector<CalendarEvent> events;
    // Mutable because Display holds the fake as const but must hand out a Scheduler that can be
    // changed.
    mutable FakeScheduler scheduler;
    QHash<QString, int> blockReasons;  // by event id; 0 when absent
    std::optional<QString> moving;
    // Independent of `moving`: lifting, finishing and cancelling leave it alone, so the test sets
    // and clears it.
    std::optional<WeekActiveMove> move;  // the previews' move
    std::optional<WeekMoveConfirm> confirm;
    std::optional<WeekPlaceholder> draft;
    std::optional<WeekQuickAddDraft> edited;  // the draft with its quick-add card
    std::vector<int> answers;
    std::vector<QDateTime> calendarAppDays;
    // What the views asked for.
    struct Group {
        QDateTime day;
        std::vector<WeekSegment> segments;
        std::optional<QRectF> anchor;
    };
    std::vector<QString> opened;
    std::vector<Group> groups;
    struct AllDayList {
        QDateTime day;
        std::vector<CalendarEvent> events;
        std::optional<QRectF> anchor;
    };
    std::vector<AllDayList> allDayLists;
    struct CreateStep {
        int dayIndex = 0;
        bool silent = false;
        double startY = 0;
        double currentY = 0;
        // Lets a test compare whole recorded steps; the doubles must match exactly.
        bool operator==(const CreateStep&) const = default;
    };
    bool createAllowed = true;  // the app's create guard
    std::vector<CreateStep> createSteps;
    int createEnds = 0;
    std::vector<std::pair<int, double>> quickAdds;
    std::vector<std::pair<QString, int>> lifts;  // event id, grabbed day
    struct MoveStep {
        WeekDropZone zone;
        bool silent = false;
        double deltaY = 0;
        bool operator==(const MoveStep&) const = default;
    };
    std::vector<MoveStep> moveSteps;
    int moveEnds = 0;
    std::vector<QString> cancels;

private:
    // What the week reads, from the fake's fields.
    class Display final : public WeekDisplay {
    public:
        explicit Display(const FakeWeekApp& app) : app_(app) {}
        WeekViewFacts weekViewFacts() const override { return app_.facts; }
        QDateTime now() const override { return app_.clock; }
        Scheduler& viewScheduler() const override { return app_.scheduler; }

    private:
        const FakeWeekApp& app_;
    };

    class Schedule final : public WeekSchedule {
    public:
        explicit Schedule(const FakeWeekApp& app) : app_(app) {}
        SharedEvents shownEvents() const override {
            // Each call copies the events into a new list, so a pointer the views still hold keeps
            // the old contents after the test edits `events`.
            return std::make_shared<const std::vector<CalendarEvent>>(app_.events);
        }
        std::map<QString, CalendarPalette> calendarPalettes() const override { return {}; }
        QString calendarTitle(const QString& calendarID) const override {
            // Only the calendar that weekEvent uses has a title; other ids get a null string.
            return calendarID == QStringLiteral("home") ? QStringLiteral("개인") : QString();
        }
        int moveBlockReason(const CalendarEvent& event) const override {
            // Reads the same hash as beginWeekMove, so the reason shown to the views agrees with
            // whether the lift succeeds.
            return app_.blockReasons.value(event.id);
        }

    private:
        const FakeWeekApp& app_;
    };

    class Writing final : public WeekWriting {
    public:
        explicit Writing(const FakeWeekApp& app) : app_(app) {}
        std::optional<QString> movingEventID() const override { return app_.moving; }
        std::optional<WeekActiveMove> activeMove() const override { return app_.move; }
        std::optional<WeekPlaceholder> placeholder() const override { return app_.draft; }
        std::optional<WeekMoveConfirm> weekConfirm() const override { return app_.confirm; }
        std::optional<WeekQuickAddDraft> editedDraft() const override { return app_.edited; }

    private:
        const FakeWeekApp& app_;
    };

    Display display_;
    Schedule schedule_;
    Writing writing_;
    // Must stay below the three adapters: members are initialised in declaration order, and this
    // one is built from them.
    WeekSources reads_{display_, schedule_, writing_};
};

}  // namespace velmoran::testsupport
