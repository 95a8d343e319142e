// The month's days as the views read them: what a day row holds, and that a change tells the
// views of the rows and roles it changed and of nothing else.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <functional>
#include <string>
#include <vector>

#include "MonthAppFixture.h"
#include "views/month/MonthViewState.h"

namespace velmoran {
namespace {

using testsupport::monthEvent;
using testsupport::seoulDay;
using Role = MonthDaysModel::Role;

class MonthDays : public testsupport::MonthAppFixture {
protected:
    [[nodiscard]] int row(const char* key) { return month.days()->rowOf(QString::fromLatin1(key)); }
    [[nodiscard]] QVariant data(const char* key, Role role) {
        MonthDaysModel& days = *month.days();
        return days.data(days.index(row(key)), role);
    }
    // Each dataChanged of the spy as its row and roles.
    static std::vector<std::pair<int, QList<int>>> changes(const QSignalSpy& spy) {
        std::vector<std::pair<int, QList<int>>> out;
        for (const QList<QVariant>& signal : spy) {
            const auto top = signal.at(0).value<QModelIndex>();
            EXPECT_EQ(top, signal.at(1).value<QModelIndex>());
            out.emplace_back(top.row(), signal.at(2).value<QList<int>>());
        }
        return out;
    }
    // The ids of the events a day row shows.
    [[nodiscard]] QStringList shownIDs(const char* key) {
        QStringList ids;
        for (const QVariant& event : data(key, MonthDaysModel::eventsRole).toList())
            ids.append(event.value<MonthEventRow>().id);
        return ids;
    }

    MonthViewState month{app->sources(), *app};
};

TEST_F(MonthDays, ARowHoldsItsDayItsCountAndItsFirstEventsAllDayFirst) {
    CalendarEvent trip = monthEvent("trip", seoulDay(3, 6), 0);
    trip.isAllDay = true;
    trip.end = seoulDay(3, 8);
    load({monthEvent("late", seoulDay(3, 7).addSecs(15 * 3600)),
          monthEvent("early", seoulDay(3, 7).addSecs(9 * 3600)),
          monthEvent("noon", seoulDay(3, 7).addSecs(12 * 3600)), trip});
    month.refresh();
    // March 2026, Sunday first: five weeks from 1 March.
    EXPECT_EQ(month.days()->rowCount(), 35);
    EXPECT_EQ(row("2026-03-01"), 0);
    EXPECT_EQ(data("2026-03-07", MonthDaysModel::dayRole).toInt(), 7);
    EXPECT_EQ(data("2026-03-07", MonthDaysModel::weekdayRole).toInt(), 7);
    EXPECT_EQ(data("2026-03-07", MonthDaysModel::countRole).toInt(), 4);
    EXPECT_EQ(shownIDs("2026-03-07"), (QStringList{"trip", "early", "noon"}));
    EXPECT_EQ(shownIDs("2026-03-06"), QStringList{"trip"});
    EXPECT_EQ(data("2026-03-07", MonthDaysModel::labelRole).toString(),
              QStringLiteral("3월 7일 토요일, 일정 4개"));
    EXPECT_EQ(data("2026-03-11", MonthDaysModel::valueRole).toString(), QStringLiteral("오늘"));
    EXPECT_FALSE(data("2026-04-01", MonthDaysModel::isInMonthRole).toBool());
}

TEST_F(MonthDays, ASelectionTellsOnlyTheDaysItLeftAndReached) {
    load({monthEvent("a", seoulDay(3, 18).addSecs(9 * 3600))});
    app->selected = seoulDay(3, 11);
    month.refresh();
    QSignalSpy spy(month.days(), &MonthDaysModel::dataChanged);
    app->selected = seoulDay(3, 18);
    month.refresh();
    const auto told = changes(spy);
    ASSERT_EQ(told.size(), 2u);
    EXPECT_EQ(told[0].first, row("2026-03-11"));
    EXPECT_EQ(told[1].first, row("2026-03-18"));
    for (const auto& [at, roles] : told) {
        EXPECT_TRUE(roles.contains(MonthDaysModel::isSelectedRole)) << at;
        EXPECT_TRUE(roles.contains(MonthDaysModel::labelRole)) << at;
        EXPECT_FALSE(roles.contains(MonthDaysModel::eventsRole)) << at;
        EXPECT_FALSE(roles.contains(MonthDaysModel::countRole)) << at;
    }
    spy.clear();
    month.refresh();
    EXPECT_EQ(spy.count(), 0);
}

TEST_F(MonthDays, AReloadTellsOnlyTheDaysWhoseEventsChanged) {
    const std::vector<CalendarEvent> events{monthEvent("a", seoulDay(3, 7).addSecs(9 * 3600)),
                                            monthEvent("b", seoulDay(3, 9).addSecs(9 * 3600))};
    load(events);
    month.refresh();
    QSignalSpy spy(month.days(), &MonthDaysModel::dataChanged);
    load(events);  // the same events again
    month.refresh();
    EXPECT_EQ(spy.count(), 0);

    std::vector<CalendarEvent> renamed = events;
    renamed[1].title = QStringLiteral("renamed");
    load(renamed);
    month.refresh();
    const auto told = changes(spy);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].first, row("2026-03-09"));
    EXPECT_EQ(told[0].second, QList<int>{MonthDaysModel::eventsRole});
    EXPECT_EQ(data("2026-03-09", MonthDaysModel::eventsRole)
                  .toList()
                  .value(0)
                  .value<MonthEventRow>()
                  .title,
              QStringLiteral("renamed"));
}

// Each reload leaves the days as a month state made over the same events shows them: a new
// title may reorder its day, a moved event or a new one is indexed anew.
TEST_F(MonthDays, AReloadShowsTheDaysAsANewMonthStateWould) {
    CalendarEvent trip = monthEvent("trip", seoulDay(3, 7), 0);
    trip.isAllDay = true;
    trip.end = seoulDay(3, 8);
    const QDateTime nine = seoulDay(3, 7).addSecs(9 * 3600);
    std::vector<CalendarEvent> events{monthEvent("a", nine), monthEvent("b", nine),
                                      monthEvent("c", nine), trip,
                                      monthEvent("d", seoulDay(3, 9).addSecs(9 * 3600))};
    app->selected = seoulDay(3, 7);
    app->style = MonthStyle::dotsList;  // the style that shows the day's list
    load(events);
    month.refresh();
    struct Case {
        const char* name;
        std::function<void(std::vector<CalendarEvent>&)> change;
    };
    const std::vector<Case> cases{
        {"a title moves its event last", [](auto& e) { e[0].title = QStringLiteral("z"); }},
        {"and back first", [](auto& e) { e[0].title = QStringLiteral("a"); }},
        {"the all-day event renamed", [](auto& e) { e[3].title = QStringLiteral("zz"); }},
        {"a note of another day", [](auto& e) { e[4].calendarID = QStringLiteral("work"); }},
        {"an event moves a day", [](auto& e) { e[1].start = e[1].start.addDays(2); }},
        {"one more event", [&](auto& e) { e.push_back(monthEvent("e", nine)); }},
    };
    for (const Case& c : cases) {
        c.change(events);
        load(events);
        month.refresh();
        MonthViewState fresh{app->sources(), *app};
        for (const MonthDaysModel::Day& day : fresh.days()->days()) {
            const std::string key = day.key.toStdString();
            QStringList ids;
            for (const MonthEventRow& row : day.shown) ids.append(row.id);
            EXPECT_EQ(shownIDs(key.c_str()), ids) << c.name << " " << key;
            EXPECT_EQ(data(key.c_str(), MonthDaysModel::countRole).toInt(), day.count)
                << c.name << " " << key;
        }
        EXPECT_EQ(month.dayList(), fresh.dayList()) << c.name;
    }
}

// The day's list is made only while the list style shows it; the style that brings it in
// finds it as a new month state would, however the day changed meanwhile.
TEST_F(MonthDays, TheDayListIsMadeWhenTheListStyleShows) {
    const QDateTime nine = seoulDay(3, 7).addSecs(9 * 3600);
    std::vector<CalendarEvent> events{monthEvent("a", nine), monthEvent("b", nine)};
    app->selected = seoulDay(3, 7);
    app->style = MonthStyle::dotsList;
    load(events);
    month.refresh();
    ASSERT_EQ(month.dayList().events.size(), 2);

    app->style = MonthStyle::grid;
    month.refresh();
    QSignalSpy told(&month, &MonthViewState::dayListChanged);
    events[0].title = QStringLiteral("z");
    events.push_back(monthEvent("c", nine));
    load(events);
    month.refresh();
    EXPECT_EQ(told.count(), 0) << "the grid shows no list";

    app->style = MonthStyle::dotsList;
    month.refresh();
    EXPECT_EQ(told.count(), 1);
    MonthViewState fresh{app->sources(), *app};
    EXPECT_EQ(month.dayList(), fresh.dayList());
    QStringList titles;
    for (const QVariant& row : month.dayList().events)
        titles.append(row.value<MonthEventRow>().title);
    EXPECT_EQ(titles, (QStringList{QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("z")}));
}

// The views' reports are filed under the shown day their key names and the event listed there:
// a spanning event's row is its piece on the reported day, an event not shown is not filed, and
// a removed cell answers no more.
TEST_F(MonthDays, TheFrameRegistryFilesReportsUnderTheShownDaysAndEvents) {
    CalendarEvent trip = monthEvent("trip", seoulDay(3, 6), 0);
    trip.isAllDay = true;
    trip.end = seoulDay(3, 8);
    load({trip});
    month.refresh();
    MonthFrameRegistry& frames = *month.frames();
    const MonthKey march{2026, 3};
    EXPECT_NE(frames.newToken(), frames.newToken());

    const QString cell = frames.newToken();
    frames.reportCell(cell, QStringLiteral("2026-04-01"));  // a trailing day of the grid
    frames.reportCellFrame(cell, {0, 100, 100, 100});
    const auto day = drag.registry().cell({50, 150}, march);
    ASSERT_TRUE(day.has_value());
    EXPECT_EQ(day->value.day, seoulDay(4, 1));
    frames.removeCell(cell);
    EXPECT_FALSE(drag.registry().cell({50, 150}, march).has_value());

    const QString row = frames.newToken();
    frames.reportRowFrame(row, {0, 120, 96, 16});
    frames.reportRow(row, QStringLiteral("gone"), QStringLiteral("2026-03-07"));
    EXPECT_FALSE(drag.registry().row({10, 125}, march).has_value())
        << "an event not shown is not filed";
    frames.reportRow(row, QStringLiteral("trip"), QStringLiteral("2026-03-07"));
    const auto lifted = drag.registry().row({10, 125}, march);
    ASSERT_TRUE(lifted.has_value());
    EXPECT_EQ(lifted->value.event.id, QStringLiteral("trip"));
    EXPECT_EQ(lifted->value.day, seoulDay(3, 7));
    frames.removeRow(row);
    EXPECT_FALSE(drag.registry().row({10, 125}, march).has_value());
}

}  // namespace
}  // namespace velmoran
