// The month models over the real writer, schedule, access state and input session, with fake
// time: Seoul, Sunday-first, March 2026 shown. The grid's cells are 100 points square from
// (0, 100); the input field ends at y 60; the panel is 700 × 680.
#pragma once

#include <gtest/gtest.h>

#include <QTimeZone>
#include <memory>

#include "CapturingLogSink.h"
#include "FakeCalendarStore.h"
#include "FakeMonthApp.h"
#include "InputSessionDoubles.h"
#include "RecordingAnnouncer.h"
#include "ScopedConfigHome.h"
#include "SeoulInputSession.h"
#include "ZoneCalendars.h"
#include "foundation/Preferences.h"
#include "foundation/Scheduler.h"
#include "foundation/TestHooks.h"
#include "layout/DragHaptics.h"
#include "layout/MonthDragModel.h"
#include "layout/MonthEdgeTimer.h"

namespace velmoran::testsupport {

// The start of a March 2026 (or other month's) day in Seoul.
inline QDateTime seoulDay(int month, int day, int year = 2026) {
    return seoulSundayFirst().startOfDay(QDate(year, month, day));
}

inline CalendarEvent monthEvent(const char* id, const QDateTime& start, qint64 hours = 1) {
    CalendarEvent event;
    event.id = QString::fromLatin1(id);
    event.itemID = event.id;
    event.title = QString::fromLatin1(id);
    event.calendarID = QStringLiteral("home");
    event.start = start;
    event.end = start.addSecs(hours * 3600);
    return event;
}

class MonthAppFixture : public ::testing::Test {
public:
    static constexpr double cellSize = 100;
    static constexpr double gridTop = 100;

    MonthAppFixture() {
        TestHooks hooks;
        hooks.defaultsSuite = QStringLiteral("month");
        preferences = makePreferencesDefaults(hooks, QStringLiteral("org.velmoran.test"));
        access = std::make_unique<AccessState>(*preferences);
        access->setAuthorization(CalendarAuthorization::fullAccess);
        parser->answer = [](const QString&, const ParseRequest&) {
            return GatedParser::Reading(ParsedInput{});
        };
        InputSession::Services services;
        services.parser = parser;
        services.model = [] { return nullptr; };
        services.summaryModel = [] { return nullptr; };
        services.previewDisabled = [] { return false; };
        services.environment = [] { return seoulEnvironment(); };
        services.scheduler = &scheduler;
        services.announcer = &announcer;
        input = std::make_unique<InputSession>(InputKeys::Surface::panel, services);
        app = std::make_unique<FakeMonthApp>(writer, schedule, *access, *input, drag, calendar,
                                             MonthLayout::make(2026, 3, calendar));
        app->today = seoulDay(3, 11);
        drag.setPanelSize({700, 680});
        drag.setInputBottom(60);
        drag.setGridFrame({0, gridTop, 700, 500});
        drag.previousButton = {10, 10, 30, 30};
        drag.nextButton = {660, 10, 30, 30};
        load({});
    }

    // The schedule holds these events of the calendars "home" (writable) and "shared"
    // (read-only).
    void load(const std::vector<CalendarEvent>& events) {
        CalendarInfo writable;
        writable.id = QStringLiteral("home");
        writable.isDefault = true;
        CalendarInfo shared;
        shared.id = QStringLiteral("shared");
        shared.isReadOnly = true;
        schedule.apply(EventReader::Loaded{{writable, shared}, events},
                       {seoulDay(2, 1), seoulDay(5, 1)}, QStringLiteral("test"),
                       QStringLiteral("test"));
    }

    // The centre of a cell of the shown grid.
    static QPointF cellCentre(int week, int column) {
        return {column * cellSize + cellSize / 2, gridTop + week * cellSize + cellSize / 2};
    }

    // Reports every cell of `layout` as its grid (the shown one by default) draws it.
    void reportGrid(const MonthLayout& layout) {
        const MonthKey month{layout.year, layout.month};
        for (std::size_t w = 0; w < layout.weeks.size(); ++w) {
            for (std::size_t d = 0; d < 7; ++d) {
                const QUuid key = QUuid::createUuid();
                drag.reportCellFrame(
                    key, QRectF(static_cast<double>(d) * cellSize,
                                gridTop + static_cast<double>(w) * cellSize, cellSize, cellSize));
                drag.reportCell(key, {layout.weeks[w][d].date, month});
            }
        }
    }
    void reportGrid() { reportGrid(app->month); }

    // An event row in the cell at (week, column) of the shown grid, 20 points below its top.
    QRectF reportRow(const CalendarEvent& event, int week, int column) {
        const QRectF frame(column * cellSize + 2, gridTop + week * cellSize + 20, 96, 16);
        const QUuid key = QUuid::createUuid();
        drag.registry().setRowFrame(key, frame);
        drag.registry().setRow(
            key, {event,
                  app->month.weeks[static_cast<std::size_t>(week)][static_cast<std::size_t>(column)]
                      .date,
                  {app->month.year, app->month.month}});
        return frame;
    }

    // A press at `start` dragged to each point in turn.
    void dragThrough(const QPointF& start, std::initializer_list<QPointF> points) {
        for (const QPointF& p : points) {
            drag.dragChanged(start, p, QSizeF(p.x() - start.x(), p.y() - start.y()));
        }
    }

    ScopedConfigHome configHome;
    ScopedLogCapture log;
    Calendar calendar = seoulSundayFirst();
    std::unique_ptr<Preferences> preferences;
    std::unique_ptr<AccessState> access;
    FakeCalendarStore store;
    ScheduleModel schedule{store};
    std::shared_ptr<platform::RecordingHapticPerformer> performer =
        std::make_shared<platform::RecordingHapticPerformer>();
    DragHaptics haptics{performer, [] { return 0.0; }};
    FakeScheduler scheduler;
    EventWriter writer{store, haptics, scheduler};
    std::shared_ptr<GatedParser> parser = std::make_shared<GatedParser>();
    RecordingAnnouncer announcer;
    std::unique_ptr<InputSession> input;
    ContinuousMonthEdgeClock clock{scheduler};
    RecordingDragCursor cursors;
    MonthDragModel drag{clock, cursors};
    std::unique_ptr<FakeMonthApp> app;
};

}  // namespace velmoran::testsupport
