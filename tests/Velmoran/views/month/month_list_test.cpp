// The list styles of the month (mini calendar and day list) and the permission card in QML,
// offscreen, over the month models and a fake application state.
#include <gtest/gtest.h>

#include <QQmlContext>
#include <QTest>

#include "MonthAppFixture.h"
#include "QmlTestView.h"
#include "SpinUntil.h"
#include "views/month/MonthRules.h"
#include "views/month/MonthViewState.h"

namespace velmoran {
namespace {

using testsupport::monthEvent;
using testsupport::seoulDay;

// The tests change the fake application state in `app` and then call `month.refresh()`, which
// brings `month` up to date for the QML that reads it as `monthState`. A change made without that
// refresh is not sure to reach the items a test looks at.
class MonthListView : public testsupport::MonthAppFixture {
protected:
    MonthListView() {
        // The list styles read the day's list, which the grid style leaves unmade.
        app->style = MonthStyle::dotsList;
        month.refresh();
        // The name has to be in the root context before any QML is loaded, because the snippets
        // below bind to `monthState` as they are created. The context does not take ownership of
        // `month`.
        qml.engine().rootContext()->setContextProperty("monthState", &month);
    }

    // Loads the snippet and puts it in a shown window, which the mouse tests need for delivering
    // their events. A failed load comes back as null, so callers assert on the result; a window
    // that fails to show is recorded but does not stop the test.
    QQuickItem* show(const QByteArray& body) {
        QQuickItem* item = qml.load(body);
        if (item != nullptr) {
            EXPECT_TRUE(qml.show());
        }
        return item;
    }

    // QTest takes its click positions in window coordinates, so the item's middle is mapped
    // through all its parents to the scene and then rounded to whole pixels.
    static QPoint centre(QQuickItem* item) {
        return item->mapToScene({item->width() / 2, item->height() / 2}).toPoint();
    }

    // The views' state outlives the QML that reads it.
    MonthViewState month{app->sources(), *app};
    // Members are destroyed in reverse order of declaration, so keeping this one after `month`
    // tears the QML down while `monthState` still points at a live object.
    testsupport::QmlTestView qml;
};

// Each pair of rows straddles one threshold: a height 0.1 below it is compact, and the threshold
// itself is already roomy. In all three pairs the threshold is the roomy calendar height plus 119,
// for example 255 + 119 = 374 for six weeks of Density and 170 + 119 = 289 for five weeks of
// DotsList.
TEST_F(MonthListView, CompactRowsBelowTheirThresholds) {
    struct Case {
        int year;
        int monthNumber;
        const char* style;  // a MonthKinds.Style
        double height;
        bool compact;
        // DotsList comes to 34 a week when roomy and 30 when compact: five weeks give 170 or 150,
        // four weeks 136 or 120. The six Density weeks lose 6 each, from 255 to 219.
        double calendarHeight;
    };
    // Sunday first: August 2026 has 6 weeks, March 2026 5, February 2026 4.
    for (const Case& c : std::initializer_list<Case>{{2026, 8, "Density", 373.9, true, 219},
                                                     {2026, 8, "Density", 374, false, 255},
                                                     {2026, 3, "DotsList", 288.9, true, 150},
                                                     {2026, 3, "DotsList", 289, false, 170},
                                                     {2026, 2, "DotsList", 254.9, true, 120},
                                                     {2026, 2, "DotsList", 255, false, 136}}) {
        app->month = MonthLayout::make(c.year, c.monthNumber, calendar);
        month.refresh();
        // The area is built anew for each case and never shown, since both properties are read
        // straight from its bindings. `c.style` is pasted behind the enum's name, so it must be
        // spelled exactly as the QML enum value. The number conversion keeps six significant
        // digits, enough to write 373.9 unchanged.
        QQuickItem* area =
            qml.load("MonthListArea { month: monthState; width: 300; style: MonthKinds.Style." +
                     QByteArray(c.style) + "; height: " + QByteArray::number(c.height) + " }");
        ASSERT_NE(area, nullptr);
        EXPECT_EQ(area->property("compact").toBool(), c.compact) << c.style << " " << c.height;
        EXPECT_DOUBLE_EQ(area->property("calendarHeight").toDouble(), c.calendarHeight);
    }
}

// This snippet leaves `style` out, unlike the other tests, so what the cells draw has to come from
// the application's setting. One loaded area goes through all three styles, which also checks that
// it follows a change while it is on screen.
TEST_F(MonthListView, TheCellsDrawTheMonthStyleSetting) {
    QQuickItem* area = show("MonthListArea { month: monthState; width: 300; height: 500 }");
    ASSERT_NE(area, nullptr);
    struct Case {
        MonthStyle style;
        bool dots;
        bool density;
    } cases[] = {{MonthStyle::density, false, true},
                 {MonthStyle::dotsList, true, false},
                 {MonthStyle::grid, false, false}};  // the grid has no list area to draw
    for (const Case& c : cases) {
        app->style = c.style;
        month.refresh();
        // The cell is looked up again after each refresh, so the test does not depend on the same
        // item surviving a change of style.
        QQuickItem* cell = qml.find(QStringLiteral("day-2026-03-11"));
        ASSERT_NE(cell, nullptr);
        // Both drawings must exist in the cell under every style, as the found item is used
        // without a null check; a style hides the one it does not want. `isVisible()` also takes
        // hidden parents into account.
        EXPECT_EQ(findItemNamed(cell, QStringLiteral("mini-dots"))->isVisible(), c.dots)
            << rawValue(c.style).toStdString();
        EXPECT_EQ(findItemNamed(cell, QStringLiteral("mini-density"))->isVisible(), c.density)
            << rawValue(c.style).toStdString();
    }
}

// The level is not the count itself: 0, 1, 2, 3 and 4 events give levels 0, 1, 2, 2 and 3, so two
// and three events share a level.
TEST_F(MonthListView, DensityLevelsFollowTheCount) {
    std::vector<CalendarEvent> events;
    // 1 to 4 events on the 2nd to the 5th of March.
    for (int day = 2; day <= 5; ++day) {
        // The count is one less than the day's number, so the 2nd gets one event and the 5th gets
        // four, placed 9, 10, 11 and 12 hours into the day.
        for (int i = 0; i < day - 1; ++i) {
            // Day and index together keep the ids distinct, such as "5-0" to "5-3" for the 5th.
            const QByteArray id = QByteArray::number(day) + "-" + QByteArray::number(i);
            events.push_back(monthEvent(id.constData(), seoulDay(3, day).addSecs(3600 * (9 + i))));
        }
    }
    // Three on a day of February shown in the grid: outside the month, level 0.
    for (int i = 0; i < 3; ++i) {
        const QByteArray id = "feb-" + QByteArray::number(i);
        events.push_back(monthEvent(id.constData(), seoulDay(2, 28).addSecs(3600 * (9 + i))));
    }
    // The events and the month are both in place before the refresh, and the area is loaded after
    // it, so the cells start out with their final counts.
    load(events);
    app->month = MonthLayout::make(2026, 3, calendar);
    month.refresh();
    ASSERT_NE(show("MonthListArea { month: monthState; width: 300; height: 500; style: "
                   "MonthKinds.Style.Density }"),
              nullptr);
    const std::pair<const char*, int> levels[] = {{"2026-03-02", 1},
                                                  {"2026-03-03", 2},
                                                  {"2026-03-04", 2},
                                                  {"2026-03-05", 3},
                                                  {"2026-03-06", 0}};
    for (const auto& [key, level] : levels) {
        QQuickItem* cell = qml.find(QStringLiteral("day-") + key);
        ASSERT_NE(cell, nullptr) << key;
        EXPECT_EQ(cell->property("level").toInt(), level) << key;
    }
    app->month = MonthLayout::make(2026, 3, calendar);
    EXPECT_EQ(qml.find(QStringLiteral("day-2026-02-28")), nullptr);  // March 2026 starts Sunday
}

// Drives the mini calendar with real mouse events. The test does not call `month.refresh()` after
// a click, so the click itself has to carry the new selection through to the cells and the day
// list.
TEST_F(MonthListView, MiniCellsSelectAndDoubleClickQuickAdds) {
    load({monthEvent("a", seoulDay(3, 18).addSecs(9 * 3600))});
    ASSERT_NE(show("MonthListArea { month: monthState; width: 300; height: 500; style: "
                   "MonthKinds.Style.DotsList }"),
              nullptr);
    // Nothing selected: today's cell is the list's day.
    EXPECT_TRUE(qml.find(QStringLiteral("day-2026-03-11"))->property("isSelected").toBool());
    QQuickItem* day = qml.find(QStringLiteral("day-2026-03-18"));
    ASSERT_NE(day, nullptr);
    // The label spoken for a cell joins the date, the weekday and the number of events, here one.
    EXPECT_EQ(day->property("accessibleLabel").toString(),
              QStringLiteral("3월 18일 수요일, 일정 1개"));
    QTest::mouseDClick(&qml.view(), Qt::LeftButton, {}, centre(day));
    EXPECT_EQ(app->selected, seoulDay(3, 18));
    // One double click must ask for exactly one quick add. The assertion also guards the access to
    // the first element below.
    ASSERT_EQ(app->quickAdds.size(), 1u);
    // The request carries the cell's own `frame`, the rectangle the quick add card is then placed
    // beside.
    EXPECT_EQ(app->quickAdds[0].cell, day->property("frame").toRectF());
    EXPECT_TRUE(day->property("isSelected").toBool());
    // The day list follows the selection.
    QQuickItem* row = qml.find(QStringLiteral("event-a"));
    ASSERT_NE(row, nullptr);
    QTest::mouseClick(&qml.view(), Qt::LeftButton, {}, centre(row));
    // One click on a row of the day list is enough to open its details, and it must open them
    // once.
    ASSERT_EQ(app->openedDetails.size(), 1u);
    EXPECT_EQ(app->openedDetails[0].id, QStringLiteral("a"));
}

TEST_F(MonthListView, DayListHeaderEmptyLineAndFocusRing) {
    load({monthEvent("a", seoulDay(3, 11).addSecs(9 * 3600)),
          monthEvent("b", seoulDay(3, 11).addSecs(10 * 3600))});
    ASSERT_NE(show("MonthListArea { month: monthState; width: 300; height: 500; style: "
                   "MonthKinds.Style.DotsList }"),
              nullptr);
    QQuickItem* list = qml.find(QStringLiteral("month-day-list"));
    ASSERT_NE(list, nullptr);
    // With nothing selected the list falls back on today, so the header names 11 March although
    // the test never chose a day.
    EXPECT_EQ(list->property("headerText").toString(), QStringLiteral("3월 11일 수요일"));
    EXPECT_TRUE(list->property("isToday").toBool());
    EXPECT_TRUE(qml.find(QStringLiteral("month-day-list-count"))->isVisible());

    // Rows count from zero in the order of the list: "a" at 9 hours is row 0 and "b" at 10 hours
    // is row 1, so the ring belongs on "b".
    app->setMonthListRow(1);
    month.refresh();
    QQuickItem* second = qml.find(QStringLiteral("event-b"));
    ASSERT_NE(second, nullptr);
    QQuickItem* ring = second->findChild<QQuickItem*>(QStringLiteral("month-key-focus-ring"));
    ASSERT_NE(ring, nullptr);
    // The ring is shown and hidden through its opacity and stays in the row. The same pointer is
    // read again after the next refresh, so that refresh must not replace the row's item.
    EXPECT_EQ(ring->opacity(), 1);
    // An empty optional means that no row has the keyboard focus, which differs from row 0.
    app->setMonthListRow(std::nullopt);
    month.refresh();
    EXPECT_EQ(ring->opacity(), 0);

    app->selected = seoulDay(3, 12);
    month.refresh();
    // Rows of the former day may go later than the refresh, so the event loop runs until "a" has
    // gone. The wait's outcome is not looked at here, hence the same condition is checked again on
    // the next line.
    testsupport::spinUntil([&] { return qml.find(QStringLiteral("event-a")) == nullptr; });
    EXPECT_EQ(qml.find(QStringLiteral("event-a")), nullptr);
    EXPECT_FALSE(qml.find(QStringLiteral("month-day-list-count"))->isVisible());
    EXPECT_TRUE(qml.find(QStringLiteral("month-day-list-empty"))->isVisible());
    // Rows that leave must also take their entries out of the drag registry; an entry left behind
    // would describe a row that is no longer on screen. This too may need some turns of the event
    // loop.
    testsupport::spinUntil([&] { return drag.registry().rowInfo.isEmpty(); });
    EXPECT_TRUE(drag.registry().rowInfo.isEmpty());
}

// The order of the cases matters: the failed load comes last and stays in `schedule`, so returning
// to full access further down brings up the retry card without failing again.
TEST_F(MonthListView, PermissionCardsAndTheirSteps) {
    using Step = MonthKinds::CardStep;
    struct Case {
        CalendarAuthorization authorization;
        bool loadFailed;
        const char* title;
        Step step;
        const char* buttonID;
    };
    for (const Case& c : std::initializer_list<Case>{
             {CalendarAuthorization::denied, false, "캘린더 접근 권한이 필요해요",
              Step::OpenSettings, "permission-open-settings"},
             {CalendarAuthorization::writeOnly, false, "캘린더 전체 접근이 필요해요",
              Step::OpenSettings, "permission-open-settings"},
             {CalendarAuthorization::restricted, false, "캘린더에 접근할 수 없어요", Step::None,
              ""},
             {CalendarAuthorization::fullAccess, true, "일정을 불러오지 못했어요", Step::Retry,
              "permission-retry"}}) {
        access->setAuthorization(c.authorization);
        // Full access alone gives no reason for a card, so this case needs a failed read, reported
        // here for the range from 1 February to 1 May.
        if (c.loadFailed) {
            schedule.apply(EventReader::Failed{QStringLiteral("test 1")},
                           {seoulDay(2, 1), seoulDay(5, 1)}, QStringLiteral("test"),
                           QStringLiteral("test"));
        }
        const MonthAccessCardRecord card = month.accessCard();
        EXPECT_EQ(card.title, QString::fromUtf8(c.title));
        EXPECT_EQ(card.step, c.step) << c.title;
        // A card without a step has an empty button id, as the restricted case shows: nothing the
        // user does in the app could lift that restriction.
        EXPECT_EQ(card.buttonID(), QString::fromUtf8(c.buttonID)) << c.title;
    }
    access->setAuthorization(CalendarAuthorization::restricted);
    EXPECT_TRUE(month.accessCard().body.startsWith(QStringLiteral("이 컴퓨터의 관리 설정 때문에")));
    // While the user has not yet been asked, no card is shown at all.
    access->setAuthorization(CalendarAuthorization::notDetermined);
    EXPECT_FALSE(month.accessCard().shown);

    access->setAuthorization(CalendarAuthorization::fullAccess);
    QQuickItem* card =
        show("PermissionCard { month: monthState; width: MonthRules.permissionCardWidth(300) }");
    ASSERT_NE(card, nullptr);
    // A panel of 300 leaves 268, which is 32 less. At 500 the same sum would give 468, but the
    // width stops at 360.
    EXPECT_EQ(card->width(), 268);
    EXPECT_EQ(MonthRules().permissionCardWidth(500), 360);
    QQuickItem* retry = qml.find(QStringLiteral("permission-retry"));
    ASSERT_NE(retry, nullptr);
    QTest::mouseClick(&qml.view(), Qt::LeftButton, {}, centre(retry));
    // Comparing the whole list checks the reason and also that a single click asks for a single
    // reload.
    EXPECT_EQ(app->reloads, QStringList{QStringLiteral("retry")});
}

}  // namespace
}  // namespace velmoran
