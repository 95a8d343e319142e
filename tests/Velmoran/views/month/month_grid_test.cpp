// The month grid, its day cells and event rows in QML, offscreen, over the month models and a
// fake application state.
#include <gtest/gtest.h>

#include <QQmlContext>
#include <QTest>

#include "MonthAppFixture.h"
#include "QmlTestView.h"
#include "SpinUntil.h"
#include "views/month/MonthViewState.h"

namespace velmoran {
namespace {

using testsupport::monthEvent;
using testsupport::seoulDay;

class MonthGridView : public testsupport::MonthAppFixture {
protected:
    MonthGridView() { qml.engine().rootContext()->setContextProperty("monthState", &month); }

    // The grid at `height` points (700 wide), shown in the window.
    QQuickItem* grid(double height) {
        qml.view().resize(700, static_cast<int>(height));
        QQuickItem* item = qml.load(
            "MonthGrid { objectName: \"grid\"; month: monthState; width: 700; "
            "height: " +
            QByteArray::number(height) + " }");
        if (item != nullptr) {
            EXPECT_TRUE(qml.show());
        }
        return item;
    }

    QQuickItem* cell(const char* key) { return qml.find(QStringLiteral("day-") + key); }

    // The centre of an item in the window.
    static QPoint centre(QQuickItem* item) {
        return item->mapToScene({item->width() / 2, item->height() / 2}).toPoint();
    }

    // The views' state outlives the QML that reads it.
    MonthViewState month{app->sources(), *app};
    testsupport::QmlTestView qml;
};

TEST_F(MonthGridView, FirstShowWritesTheSlotsAndAResizeFollows) {
    drag.visibleSlots = 99;
    // March 2026, Sunday first: 5 weeks. Rows of (500 − 6) / 5 = 98.8 points.
    QQuickItem* item = grid(500);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->property("slots").toInt(), 3);
    EXPECT_EQ(drag.visibleSlots, 3);
    item->setHeight(5 * 80 + 6);
    EXPECT_EQ(drag.visibleSlots, 2);
    item->setHeight(5 * 80 + 5.9);
    EXPECT_EQ(drag.visibleSlots, 1);
}

TEST_F(MonthGridView, CellsCountWhatTheyHaveNoRoomFor) {
    load({monthEvent("a", seoulDay(3, 7).addSecs(9 * 3600)),
          monthEvent("b", seoulDay(3, 7).addSecs(10 * 3600)),
          monthEvent("c", seoulDay(3, 7).addSecs(11 * 3600))});
    QQuickItem* item = grid(5 * 80 + 6);  // 2 slots
    ASSERT_NE(item, nullptr);
    QQuickItem* more = qml.find(QStringLiteral("day-more-2026-03-07"));
    ASSERT_NE(more, nullptr);
    EXPECT_TRUE(more->isVisible());
    EXPECT_EQ(more->property("text").toString(), QStringLiteral("+1개"));
    EXPECT_EQ(more->property("accessibleLabel").toString(),
              QStringLiteral("일정 1개 더 있음, 모두 보기"));
    EXPECT_NE(qml.find(QStringLiteral("event-b")), nullptr);
    EXPECT_EQ(qml.find(QStringLiteral("event-c")), nullptr);
    // The more line opens the day's list beside itself, and leaves the day unselected.
    QTest::mouseClick(&qml.view(), Qt::LeftButton, {}, centre(more));
    ASSERT_EQ(app->dayLists.size(), 1u);
    EXPECT_EQ(app->dayLists[0].first, seoulDay(3, 7));
    ASSERT_TRUE(app->dayLists[0].second);
    EXPECT_EQ(*app->dayLists[0].second,
              more->mapRectToScene({0, 0, more->width(), more->height()}));
    EXPECT_FALSE(app->selected);

    item->setHeight(5 * 60 + 6);  // no slots: the count alone
    EXPECT_EQ(more->property("text").toString(), QStringLiteral("3개"));
    EXPECT_EQ(qml.find(QStringLiteral("event-a")), nullptr);

    item->setHeight(600);  // 3 slots, 3 events: no more line
    EXPECT_FALSE(more->isVisible());
    EXPECT_NE(qml.find(QStringLiteral("event-c")), nullptr);
}

TEST_F(MonthGridView, CellLabelsSayTodaySelectionAndEvents) {
    load({monthEvent("a", seoulDay(3, 11).addSecs(9 * 3600)),
          monthEvent("b", seoulDay(3, 11).addSecs(10 * 3600))});
    app->selected = seoulDay(3, 11);
    month.refresh();
    ASSERT_NE(grid(500), nullptr);
    EXPECT_EQ(cell("2026-03-11")->property("accessibleLabel").toString(),
              QStringLiteral("3월 11일 수요일, 오늘, 일정 2개, 선택됨"));
    EXPECT_EQ(cell("2026-03-11")->property("accessibleValue").toString(), QStringLiteral("오늘"));
    // The grid's last row ends with April's first days.
    EXPECT_EQ(cell("2026-04-01")->property("accessibleValue").toString(),
              QStringLiteral("다른 달"));
    QQuickItem* number = qml.find(QStringLiteral("day-number-2026-04-01"));
    ASSERT_NE(number, nullptr);
    EXPECT_GT(number->width(), 20);  // "4월 1일" widens the number's frame
}

TEST_F(MonthGridView, AClickSelectsADoubleClickThenQuickAddsOverTheCell) {
    ASSERT_NE(grid(500), nullptr);
    QQuickItem* day = cell("2026-03-18");
    ASSERT_NE(day, nullptr);
    QTest::mouseClick(&qml.view(), Qt::LeftButton, {}, centre(day));
    EXPECT_EQ(app->selected, seoulDay(3, 18));
    EXPECT_TRUE(app->quickAdds.empty());

    app->selected.reset();
    QTest::mouseDClick(&qml.view(), Qt::LeftButton, {}, centre(day));
    EXPECT_EQ(app->selected, seoulDay(3, 18));
    ASSERT_EQ(app->quickAdds.size(), 1u);
    EXPECT_EQ(app->quickAdds[0].day, seoulDay(3, 18));
    EXPECT_FALSE(app->quickAdds[0].endDay);
    EXPECT_EQ(app->quickAdds[0].cell, day->property("frame").toRectF());
    EXPECT_FALSE(app->quickAdds[0].cell.isEmpty());
}

TEST_F(MonthGridView, ARowClickOpensTheEventAndLeavesTheDay) {
    load({monthEvent("a", seoulDay(3, 18).addSecs(9 * 3600))});
    ASSERT_NE(grid(500), nullptr);
    QQuickItem* row = qml.find(QStringLiteral("event-a"));
    ASSERT_NE(row, nullptr);
    QTest::mouseClick(&qml.view(), Qt::LeftButton, {}, centre(row));
    ASSERT_EQ(app->openedDetails.size(), 1u);
    EXPECT_EQ(app->openedDetails[0].id, QStringLiteral("a"));
    EXPECT_FALSE(app->selected);
}

// The grid holds one hover tint for all its lines: it lies on the line under the pointer, over
// an event line's content and under the more line's text, and on no line between lines or while
// an event is being moved.
TEST_F(MonthGridView, TheLineUnderThePointerTakesTheGridsTint) {
    load({monthEvent("a", seoulDay(3, 7).addSecs(9 * 3600)),
          monthEvent("b", seoulDay(3, 7).addSecs(10 * 3600)),
          monthEvent("c", seoulDay(3, 7).addSecs(11 * 3600))});
    ASSERT_NE(grid(5 * 80 + 6), nullptr);  // 2 slots: a, b and "+1개"
    QQuickItem* row = qml.find(QStringLiteral("event-b"));
    QQuickItem* more = qml.find(QStringLiteral("day-more-2026-03-07"));
    ASSERT_NE(row, nullptr);
    ASSERT_NE(more, nullptr);
    // The line the tint shows on; null while it shows on none.
    const auto tinted = [&]() -> QQuickItem* {
        QQuickItem* tint = qml.find(QStringLiteral("line-hover-tint"));
        return tint != nullptr && tint->isVisible() ? tint->parentItem() : nullptr;
    };
    EXPECT_EQ(tinted(), nullptr);

    QTest::mouseMove(&qml.view(), centre(row));
    testsupport::spinUntil([&] { return tinted() == row; });
    QQuickItem* tint = qml.find(QStringLiteral("line-hover-tint"));
    ASSERT_NE(tint, nullptr);
    EXPECT_EQ(tint->size(), row->size());
    EXPECT_GE(tint->z(), 0) << "over the row's content";

    QTest::mouseMove(&qml.view(), centre(more));
    testsupport::spinUntil([&] { return tinted() == more; });
    EXPECT_LT(tint->z(), 0) << "under the more line's text";

    // Between the day's number and its first line, and on a day without lines.
    QTest::mouseMove(&qml.view(), cell("2026-03-07")->mapToScene({2, 2}).toPoint());
    testsupport::spinUntil([&] { return tinted() == nullptr; });
    QTest::mouseMove(&qml.view(), centre(row));
    testsupport::spinUntil([&] { return tinted() == row; });
    QTest::mouseMove(&qml.view(), centre(cell("2026-03-18")));
    testsupport::spinUntil([&] { return tinted() == nullptr; });

    // A row being moved shows no tint; the more line still does.
    QTest::mouseMove(&qml.view(), centre(row));
    testsupport::spinUntil([&] { return tinted() == row; });
    testsupport::spinUntil([&] { return !drag.registry().rowFrames.isEmpty(); });
    const QPointF press = row->mapToScene({10, 8});
    dragThrough(press, {press + QPointF(0, 120)});
    ASSERT_EQ(drag.originEventID(), QStringLiteral("b"));
    EXPECT_EQ(tinted(), nullptr);
    QTest::mouseMove(&qml.view(), centre(more));
    testsupport::spinUntil([&] { return tinted() == more; });
}

TEST_F(MonthGridView, RowsSayWhyTheirEventCannotMove) {
    CalendarEvent shared = monthEvent("shared", seoulDay(3, 18).addSecs(9 * 3600));
    shared.calendarID = QStringLiteral("shared");
    CalendarEvent invited = monthEvent("invited", seoulDay(3, 18).addSecs(10 * 3600));
    invited.hasAttendees = true;
    CalendarEvent own = monthEvent("own", seoulDay(3, 18).addSecs(11 * 3600));
    load({shared, invited, own});
    ASSERT_NE(grid(600), nullptr);
    EXPECT_EQ(qml.find(QStringLiteral("event-shared"))->property("tooltip").toString(),
              QStringLiteral("읽기 전용 캘린더라 옮길 수 없어요"));
    EXPECT_EQ(qml.find(QStringLiteral("event-invited"))->property("tooltip").toString(),
              QStringLiteral("초대받은 일정이라 옮길 수 없어요"));
    EXPECT_EQ(qml.find(QStringLiteral("event-own"))->property("tooltip").toString(), QString());

    // No row's card is made before one shows.
    EXPECT_EQ(qml.find(QStringLiteral("help-tip")), nullptr);
    // Resting on the read-only row shows its help text.
    QTest::mouseMove(&qml.view(), centre(qml.find(QStringLiteral("event-shared"))));
    QQuickItem* tip = nullptr;
    // The card lies on the window's content; the one shown is the one asked for.
    testsupport::spinUntil([&] {
        for (QQuickItem* child : qml.view().contentItem()->childItems()) {
            if (child->objectName() == QLatin1String("help-tip") && child->isVisible()) tip = child;
        }
        return tip != nullptr;
    });
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->childItems().value(0)->property("text").toString(),
              QStringLiteral("읽기 전용 캘린더라 옮길 수 없어요"));

    // Leaving takes the card away.
    QTest::mouseMove(&qml.view(), QPoint(1, 1));
    testsupport::spinUntil([&] { return qml.find(QStringLiteral("help-tip")) == nullptr; });
}

// The help text's card, while one shows on the window's content.
QQuickItem* shownTip(testsupport::QmlTestView& qml) {
    for (QQuickItem* child : qml.view().contentItem()->childItems()) {
        if (child->objectName() == QLatin1String("help-tip") && child->isVisible()) return child;
    }
    return nullptr;
}

// A row's help text stays whole inside the window, at its right edge too, and goes as soon as
// a click on the row opens its card, not to come back while the pointer rests there.
TEST_F(MonthGridView, ARowsHelpTextStaysInTheWindowAndGoesWhenTheRowIsClicked) {
    CalendarEvent shared = monthEvent("shared", seoulDay(3, 21).addSecs(9 * 3600));
    shared.calendarID = QStringLiteral("shared");
    CalendarEvent invited = monthEvent("invited", seoulDay(3, 18).addSecs(10 * 3600));
    invited.hasAttendees = true;
    load({shared, invited});
    ASSERT_NE(grid(600), nullptr);
    const QRectF window(QPointF(0, 0), qml.view().size());

    // The last column's row, near its right end.
    QQuickItem* edge = qml.find(QStringLiteral("event-shared"));
    ASSERT_NE(edge, nullptr);
    QTest::mouseMove(&qml.view(),
                     edge->mapToScene({edge->width() - 4, edge->height() / 2}).toPoint());
    testsupport::spinUntil([&] { return shownTip(qml) != nullptr; });
    ASSERT_NE(shownTip(qml), nullptr);
    QQuickItem* tip = shownTip(qml);
    EXPECT_TRUE(window.contains(tip->mapRectToScene(tip->boundingRect())))
        << "the tip at " << tip->x() << "," << tip->y() << " of " << tip->width() << " wide";

    QTest::mouseMove(&qml.view(), QPoint(1, 1));
    testsupport::spinUntil([&] { return shownTip(qml) == nullptr; });
    QQuickItem* row = qml.find(QStringLiteral("event-invited"));
    QTest::mouseMove(&qml.view(), centre(row));
    testsupport::spinUntil([&] { return shownTip(qml) != nullptr; });
    ASSERT_NE(shownTip(qml), nullptr);
    QTest::mouseClick(&qml.view(), Qt::LeftButton, {}, centre(row));
    ASSERT_EQ(app->openedDetails.size(), 1u);
    EXPECT_EQ(shownTip(qml), nullptr) << "the tip goes with the click";
    EXPECT_FALSE(testsupport::runLoopUntil([&] { return shownTip(qml) != nullptr; }, 1000))
        << "the tip came back over the card";

    // Pressed before the tip showed: it does not show later either.
    QTest::mouseMove(&qml.view(), QPoint(1, 1));
    QTest::mouseMove(&qml.view(), centre(row));
    QTest::mouseClick(&qml.view(), Qt::LeftButton, {}, centre(row));
    EXPECT_FALSE(testsupport::runLoopUntil([&] { return shownTip(qml) != nullptr; }, 1000))
        << "the tip came after the click";
}

TEST_F(MonthGridView, WhileAnEventMovesItsRowDimsAndNoRowExplains) {
    CalendarEvent moved = monthEvent("moved", seoulDay(3, 18).addSecs(9 * 3600));
    CalendarEvent shared = monthEvent("shared", seoulDay(3, 18).addSecs(10 * 3600));
    shared.calendarID = QStringLiteral("shared");
    load({moved, shared});
    ASSERT_NE(grid(600), nullptr);
    QQuickItem* row = qml.find(QStringLiteral("event-moved"));
    QQuickItem* blocked = qml.find(QStringLiteral("event-shared"));
    ASSERT_NE(row, nullptr);
    ASSERT_NE(blocked, nullptr);
    testsupport::spinUntil([&] { return !drag.registry().rowFrames.isEmpty(); });
    const QPointF press = row->mapToScene({10, 8});
    dragThrough(press, {press + QPointF(0, 120)});
    ASSERT_EQ(drag.originEventID(), QStringLiteral("moved"));
    EXPECT_DOUBLE_EQ(row->opacity(), 0.55);
    EXPECT_DOUBLE_EQ(blocked->opacity(), 1);
    EXPECT_EQ(blocked->property("tooltip").toString(), QString());
}

TEST_F(MonthGridView, ARangeMarksItsDaysWithThePlaceholder) {
    app->quickAddSpan = MonthRange{seoulDay(3, 10), seoulDay(3, 12)};
    month.refresh();
    ASSERT_NE(grid(500), nullptr);
    // Made only on the range's days.
    const auto placeholder = [&](const char* key) {
        const auto* chip = cell(key)->findChild<QQuickItem*>(QStringLiteral("range-placeholder"));
        return chip != nullptr && chip->isVisible() && chip->opacity() == 1;
    };
    EXPECT_FALSE(placeholder("2026-03-09"));
    EXPECT_TRUE(placeholder("2026-03-10"));
    EXPECT_TRUE(placeholder("2026-03-12"));
    EXPECT_FALSE(placeholder("2026-03-13"));
}

TEST_F(MonthGridView, TheRegistryHoldsTheShownCellsAndRowsOnly) {
    load({monthEvent("a", seoulDay(3, 18).addSecs(9 * 3600))});
    ASSERT_NE(grid(500), nullptr);
    EXPECT_EQ(drag.registry().cellInfo.size(), 35);
    EXPECT_EQ(drag.registry().rowInfo.size(), 1);
    testsupport::spinUntil([&] { return drag.registry().cellFrames.size() == 35; });
    EXPECT_EQ(drag.registry().cellFrames.size(), 35);

    app->month = MonthLayout::make(2026, 4, calendar);
    month.refresh();
    const auto onlyApril = [&] {
        for (const auto& cellInfo : drag.registry().cellInfo) {
            if (cellInfo.month != MonthKey{2026, 4}) return false;
        }
        return drag.registry().rowInfo.isEmpty();
    };
    testsupport::spinUntil(onlyApril);
    for (const auto& cellInfo : drag.registry().cellInfo) {
        EXPECT_EQ(cellInfo.month, (MonthKey{2026, 4}));
    }
    EXPECT_EQ(drag.registry().cellInfo.size(), 35);
    EXPECT_TRUE(drag.registry().rowFrames.isEmpty());
}

TEST_F(MonthGridView, WeekdayRowFollowsTheFirstWeekday) {
    app->month = MonthLayout::make(2026, 3, Calendar{calendar.timeZone, 2, 1, QLocale::c()});
    month.refresh();
    QQuickItem* row = qml.load("WeekdayRow { month: monthState; width: 700 }");
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(qml.show());
    const char* names[] = {"월", "화", "수", "목", "금", "토", "일"};
    for (int column = 0; column < 7; ++column) {
        QQuickItem* label = qml.find(QStringLiteral("weekday-%1").arg(column));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->property("name").toString(), QString::fromUtf8(names[column]));
    }
    EXPECT_EQ(qml.find(QStringLiteral("weekday-5"))->property("label").toString(),
              QStringLiteral("토요일"));
    EXPECT_EQ(qml.find(QStringLiteral("weekday-6"))->property("label").toString(),
              QStringLiteral("일요일"));
}

}  // namespace
}  // namespace velmoran
