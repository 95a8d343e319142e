// The week views' hooks over fixed facts and fake time: Seoul, Monday-first, the week of
// Monday 9 March 2026 shown, today Wednesday 11 March and the clock at 14:30 that day.
// `advance` moves the clock and the scheduler together.
#pragma once

#include <QHash>
#include <chrono>
#include <memory>
#include <utility>
#include <vector>

#include "ZoneCalendars.h"
#include "foundation/Scheduler.h"
#include "layout/WeekRange.h"
#include "views/week/WeekViewHooks.h"

namespace velmoran::testsupport {

// A timed event in the "home" calendar from `start`, `minutes` long.
inline CalendarEvent weekEvent(const char* id, const QDateTime& start, int minutes = 60) {
    CalendarEvent event;
    event.id = QString::fromUtf8(id);
    event.itemID = event.id;
    event.title = event.id;
    event.calendarID = QStringLiteral("home");
    event.start = start;
    event.end = start.addSecs(minutes * 60LL);
    return event;
}

class FakeWeekApp final : public WeekViewHooks {
public:
    FakeWeekApp() {
        facts.shown = true;
        facts.calendar = seoulFourDayWeeks();
        facts.week = WeekRange::containing(at(2026, 3, 11), facts.calendar);
        facts.today = facts.calendar.startOfDay(at(2026, 3, 11));
        clock = at(2026, 3, 11, 14, 30);
    }

    [[nodiscard]] WeekViewFacts weekViewFacts() const override { return facts; }
    [[nodiscard]] QDateTime now() const override { return clock; }
    [[nodiscard]] SharedEvents shownEvents() const override {
        return std::make_shared<const std::vector<CalendarEvent>>(events);
    }
    [[nodiscard]] Scheduler& viewScheduler() const override { return scheduler; }
    [[nodiscard]] std::map<QString, CalendarPalette> calendarPalettes() const override {
        return {};
    }
    [[nodiscard]] QString calendarTitle(const QString& calendarID) const override {
        return calendarID == QStringLiteral("home") ? QStringLiteral("개인") : QString();
    }
    [[nodiscard]] int moveBlockReason(const CalendarEvent& event) const override {
        return blockReasons.value(event.id);
    }
    [[nodiscard]] std::optional<QString> movingEventID() const override { return moving; }
    [[nodiscard]] std::optional<WeekActiveMove> activeMove() const override { return move; }
    void openEventDetail(const CalendarEvent& event) override { opened.push_back(event.id); }
    void openWeekGroup(const QDateTime& day, const std::vector<WeekSegment>& segments,
                       const std::optional<QRectF>& anchor) override {
        groups.push_back({day, segments, anchor});
    }
    [[nodiscard]] std::optional<WeekPlaceholder> placeholder() const override { return draft; }
    [[nodiscard]] std::optional<WeekMoveConfirm> weekConfirm() const override { return confirm; }
    void answerMoveConfirm(int choice) override { answers.push_back(choice); }
    void openCalendarApp(const QDateTime& day, const QString&) override {
        calendarAppDays.push_back(day);
    }
    void openWeekAllDay(const QDateTime& day, const std::vector<CalendarEvent>& shown,
                        const std::optional<QRectF>& anchor) override {
        allDayLists.push_back({day, shown, anchor});
    }
    void createDragStep(int dayIndex, bool silent, double startY, double currentY) override {
        if (createAllowed) createSteps.push_back({dayIndex, silent, startY, currentY});
    }
    void finishCreateDrag() override { ++createEnds; }
    void beginWeekQuickAdd(int dayIndex, double y) override { quickAdds.push_back({dayIndex, y}); }
    [[nodiscard]] std::optional<WeekQuickAddDraft> editedDraft() const override { return edited; }
    bool beginWeekMove(const CalendarEvent& event, int grabbedDayIndex) override {
        lifts.push_back({event.id, grabbedDayIndex});
        const bool lifted = blockReasons.value(event.id) == 0;
        if (lifted) moving = event.id;
        return lifted;
    }
    void weekMoveStep(const WeekDropZone& zone, bool silent, double deltaY) override {
        moveSteps.push_back({zone, silent, deltaY});
    }
    void finishMoveDrag() override {
        ++moveEnds;
        moving.reset();
    }
    void cancelMove(const QString& eventID) override {
        cancels.push_back(eventID);
        moving.reset();
    }

    void advance(std::chrono::milliseconds by) {
        clock = clock.addMSecs(by.count());
        scheduler.advance(by);
    }

    WeekViewFacts facts;
    QDateTime clock;
    std::vector<CalendarEvent> events;
    mutable FakeScheduler scheduler;
    QHash<QString, int> blockReasons;  // by event id; 0 when absent
    std::optional<QString> moving;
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
};

}  // namespace velmoran::testsupport
