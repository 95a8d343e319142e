// The week card in QML, offscreen, over the week views' state and fake time: the header, the
// hour gutter, the now line and where the timeline scrolls to.
#include <gtest/gtest.h>

#include <QQmlContext>
#include <QQuickItem>
#include <QStringList>

#include "FakeWeekApp.h"
#include "QmlTestView.h"
#include "views/AppStateObject.h"
#include "views/week/WeekViewState.h"

namespace velmoran {
namespace {

using testsupport::at;
using testsupport::weekEvent;

// Each test arranges `app`, carries it into the state with `week.refresh()`, loads the card with
// `card()` and looks its items up by object name. Content y of a time is its minutes * 0.6 + 8, so
// an hour takes 36 points.
class WeekCardView : public ::testing::Test {
protected:
    // Both names must be in the context before `card()` loads its QML text, which binds to them.
    WeekCardView() {
        qml.engine().rootContext()->setContextProperty("weekState", &week);
        qml.engine().rootContext()->setContextProperty("appStateObject", &appState);
    }

    // The card 602 wide with a timeline viewport of `viewport` points.
    QQuickItem* card(double viewport = 400) {
        // The parts above the viewport come to 70, so the default card is 470 high.
        const double height = 34 + 1 + 26 + 1 + 8 + viewport;
        qml.view().resize(602, static_cast<int>(height));
        QQuickItem* item =
            qml.load("WeekView { appState: appStateObject; week: weekState; width: 602; height: " +
                     QByteArray::number(height) + " }");
        // A card that failed to load is returned as null, for the test's own ASSERT_NE to stop on.
        if (item != nullptr) {
            EXPECT_TRUE(qml.show());
        }
        return item;
    }

    // Destruction runs from the bottom up: the QML goes before the state and the app state its
    // context points to, and `app` outlives `week`, which was built over it.
    testsupport::FakeWeekApp app;
    AppStateObject appState;
    WeekViewState week{app};
    testsupport::QmlTestView qml;
};

TEST_F(WeekCardView, HeaderCellsSitOverTheirColumnsAndSayWhichDayIsToday) {
    ASSERT_NE(card(), nullptr);
    QQuickItem* today = qml.find(QStringLiteral("week-header-2026-03-11"));
    ASSERT_NE(today, nullptr);
    // 600 less the 44-point gutter and 7 one-point rules leaves 549, or about 78.43 a column.
    // Wednesday, index 2, starts after two columns and their rules, at about 203.86.
    const double column = (600.0 - 44 - 7) / 7;
    EXPECT_DOUBLE_EQ(today->x(), 45 + 2 * (column + 1));
    EXPECT_DOUBLE_EQ(today->width(), column);
    EXPECT_EQ(today->property("accessibleLabel").toString(),
              QStringLiteral("3월 11일 수요일, 오늘"));
    QQuickItem* sunday = qml.find(QStringLiteral("week-header-2026-03-15"));
    ASSERT_NE(sunday, nullptr);
    EXPECT_EQ(sunday->property("tone").toInt(), 1);
    EXPECT_FALSE(sunday->property("isToday").toBool());
}

// The fake clock's 14:30 is at 870 * 0.6 + 8 = 530. Less a third of the viewport, 133.33, that
// puts the top at 396.67.
TEST_F(WeekCardView, TheTimelineScrollsNowAThirdDownOnceItsViewportIsKnown) {
    QQuickItem* item = card(400);
    ASSERT_NE(item, nullptr);
    QQuickItem* timeline = qml.find(QStringLiteral("week-scroll"));
    ASSERT_NE(timeline, nullptr);
    EXPECT_EQ(timeline->height(), 400);
    // The view keeps its content on whole pixels.
    EXPECT_NEAR(timeline->property("contentY").toDouble(), 396.67, 0.5);
    auto* scroll = qvariant_cast<WeekScrollState*>(item->property("scrollState"));
    ASSERT_NE(scroll, nullptr);
    EXPECT_EQ(scroll->viewportHeight(), 400);
    EXPECT_NEAR(scroll->visibleTop(), 396.67, 0.5);

    // Paging keeps the place; a new token on a week without now goes to the 8:00 line.
    app.facts.week = app.facts.week.offset(1, app.facts.calendar);
    week.refresh();
    // The refresh brought another week but the same token, so the position must not change.
    EXPECT_NEAR(timeline->property("contentY").toDouble(), 396.67, 0.5);
    app.facts.scrollResetToken = 1;
    week.refresh();
    // 8 * 36 = 288 leaves the 8:00 line, at 296, 8 points below the viewport's top.
    EXPECT_EQ(timeline->property("contentY").toDouble(), 288);
    EXPECT_EQ(scroll->visibleTop(), 288);

    // A quick add or a confirmation holds the timeline still.
    EXPECT_TRUE(timeline->property("interactive").toBool());
    app.facts.scrollLocked = true;
    week.refresh();
    EXPECT_FALSE(timeline->property("interactive").toBool());
}

TEST_F(WeekCardView, HourLabelsLeaveRoomForTheNowLabel) {
    app.facts.uses24Hour = false;
    app.clock = at(2026, 3, 11, 0, 16);
    week.refresh();
    ASSERT_NE(card(), nullptr);
    const auto label = [&](const char* hour) {
        return qml.find(QStringLiteral("week-hour-label-") + QLatin1String(hour));
    };
    ASSERT_NE(label("00"), nullptr);
    // The now label is 16 * 0.6 = 9.6 points below the midnight line, which is too close, so the
    // hour label is hidden.
    EXPECT_FALSE(label("00")->isVisible());
    EXPECT_EQ(label("12")->property("text").toString(), QStringLiteral("정오"));
    EXPECT_EQ(label("13")->property("text").toString(), QStringLiteral("오후 1시"));
    EXPECT_EQ(label("13")->width(), 46);
    EXPECT_FALSE(label("24")->isVisible());
    ASSERT_NE(qml.find(QStringLiteral("week-hour-24")), nullptr);
    // The day's closing line is drawn at 24 * 36 + 8 even though its label stays hidden.
    EXPECT_EQ(qml.find(QStringLiteral("week-hour-24"))->y(), 872);

    QQuickItem* now = qml.find(QStringLiteral("week-now-line"));
    ASSERT_NE(now, nullptr);
    // The item begins 6 points above the minute it marks: 9.6 + 8 - 6 = 11.6.
    EXPECT_DOUBLE_EQ(now->y(), 16.0 * 0.6 + 8 - 6);

    app.clock = at(2026, 3, 11, 0, 17);
    week.refresh();
    // One minute on, the distance is 10.2 points and the midnight label returns. The limit thus
    // lies between 9.6 and 10.2.
    EXPECT_TRUE(label("00")->isVisible());
    EXPECT_EQ(label("00")->property("text").toString(), QStringLiteral("자정"));
}

// The clock goes to Thursday at midnight while the display's today stays on Wednesday, so the rule
// and the tint must end up in different columns, 3 and 2.
TEST_F(WeekCardView, TheNowLineMarksTheClocksDayAndTheTintTheDisplaysToday) {
    app.clock = at(2026, 3, 12);
    week.refresh();
    ASSERT_NE(card(), nullptr);
    QQuickItem* rule = qml.find(QStringLiteral("week-now-rule"));
    ASSERT_NE(rule, nullptr);
    // Midnight is at content y 8; the rule lies half a point above it.
    EXPECT_EQ(rule->y(), 7.5);
    EXPECT_DOUBLE_EQ(rule->x(), week.dayX(3));
    QQuickItem* tint = qml.find(QStringLiteral("week-today-tint"));
    ASSERT_NE(tint, nullptr);
    EXPECT_DOUBLE_EQ(tint->x(), week.dayX(2));

    app.facts.week = app.facts.week.offset(-1, app.facts.calendar);
    week.refresh();
    // Without now in the week the rule's item no longer exists, whereas the tint is kept and
    // hidden.
    EXPECT_EQ(qml.find(QStringLiteral("week-now-rule")), nullptr);
    EXPECT_FALSE(tint->isVisible());
}

TEST_F(WeekCardView, BlocksSitAtTheirTimesAndOpenWhatTheyShowOnAClick) {
    app.events = {weekEvent("talk", at(2026, 3, 11, 14, 0), 90)};
    // Four events at one time don't fit side by side, which brings up the "+N" item clicked below.
    for (const char* id : {"a", "b", "c", "d"}) {
        app.events.push_back(weekEvent(id, at(2026, 3, 12, 15, 0)));
    }
    week.refresh();
    ASSERT_NE(card(), nullptr);
    QQuickItem* talk = qml.find(QStringLiteral("event-talk"));
    ASSERT_NE(talk, nullptr);
    // 14:00 is at 512 and the block starts one point lower, at 513. Its 90 minutes are 54 points,
    // less one at each end.
    EXPECT_EQ(talk->y(), 14 * 36 + 8 + 1);
    EXPECT_EQ(talk->height(), 90 * 0.6 - 2);
    EXPECT_DOUBLE_EQ(talk->x(), week.dayX(2) + 2);
    const QPointF centre = talk->mapToScene({talk->width() / 2, talk->height() / 2});
    QTest::mouseClick(&qml.view(), Qt::LeftButton, {}, centre.toPoint());
    EXPECT_EQ(app.opened, std::vector<QString>{QStringLiteral("talk")});

    QQuickItem* more = qml.find(QStringLiteral("week-more-2026-03-12-549"));
    ASSERT_NE(more, nullptr);
    const QRectF frame = more->mapRectToScene({0, 0, more->width(), more->height()});
    QTest::mouseClick(&qml.view(), Qt::LeftButton, {}, frame.center().toPoint());
    ASSERT_EQ(app.groups.size(), 1u);
    EXPECT_EQ(app.groups[0].anchor, frame);
    // The click hands over all four overlapping events, not just the ones without a block of their
    // own.
    EXPECT_EQ(app.groups[0].segments.size(), 4u);
}

TEST_F(WeekCardView, AllDayBandsAndTheirCountsSitInTheRowBetweenHeaderAndTimeline) {
    for (const char* id : {"a", "b", "c", "d"}) {
        CalendarEvent event = weekEvent(id, app.facts.week.days[3]);
        event.isAllDay = true;
        // The end is exclusive, so midnight on Friday keeps the event on Thursday alone.
        event.end = app.facts.week.days[4];
        app.events.push_back(event);
    }
    week.refresh();
    ASSERT_NE(card(), nullptr);
    QQuickItem* row = qml.find(QStringLiteral("week-allday-row"));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->y(), 35);
    // The row grows to hold two bands and the count below them at 45, so "c" gets no band.
    EXPECT_EQ(row->height(), 60);
    EXPECT_NE(qml.find(QStringLiteral("week-allday-2026-03-12")), nullptr);
    QQuickItem* band = qml.find(QStringLiteral("event-b"));
    ASSERT_NE(band, nullptr);
    EXPECT_EQ(band->y(), 23);
    EXPECT_DOUBLE_EQ(band->x(), week.dayX(3) + 2);
    EXPECT_EQ(qml.find(QStringLiteral("event-c")), nullptr);
    QQuickItem* more = qml.find(QStringLiteral("week-allday-more-2026-03-12"));
    ASSERT_NE(more, nullptr);
    EXPECT_EQ(more->y(), 45);
    const QRectF frame = more->mapRectToScene({0, 0, more->width(), more->height()});
    QTest::mouseClick(&qml.view(), Qt::LeftButton, {}, frame.center().toPoint());
    ASSERT_EQ(app.allDayLists.size(), 1u);
    EXPECT_EQ(app.allDayLists[0].anchor, frame);
    QQuickItem* timeline = qml.find(QStringLiteral("week-scroll"));
    // The viewport's top follows the row: 35 + 60 + 1 + 8 = 104.
    EXPECT_EQ(timeline->mapToItem(qml.view().contentItem(), {0, 0}).y(), 105 - 1);
}

TEST_F(WeekCardView, BadgesCountTheHiddenEventsAndGoWhileScrolling) {
    const QDateTime& monday = app.facts.week.days[0];
    app.events = {weekEvent("early", monday.addSecs(3600)),
                  weekEvent("late", monday.addSecs(22 * 3600))};
    week.refresh();
    // A 300-point viewport first scrolls to 530 - 100 = 430 and shows content up to 730. 01:00
    // lies above that and 22:00 below, so both badges appear.
    QQuickItem* item = card(300);
    ASSERT_NE(item, nullptr);
    QQuickItem* up = qml.find(QStringLiteral("week-offscreen-total-up"));
    QQuickItem* down = qml.find(QStringLiteral("week-offscreen-total-down"));
    ASSERT_NE(up, nullptr);
    ASSERT_NE(down, nullptr);
    EXPECT_TRUE(up->isVisible());
    EXPECT_TRUE(down->isVisible());
    QQuickItem* mark = qml.find(QStringLiteral("week-offscreen-mark-up-0"));
    ASSERT_NE(mark, nullptr);
    EXPECT_TRUE(mark->isVisible());
    EXPECT_EQ(mark->height(), 3);
    // The marks are per day: Monday's, index 0, is shown, and Tuesday's item exists but stays
    // hidden.
    EXPECT_FALSE(qml.find(QStringLiteral("week-offscreen-mark-up-1"))->isVisible());

    auto* scroll = qvariant_cast<WeekScrollState*>(item->property("scrollState"));
    ASSERT_NE(scroll, nullptr);
    scroll->setScrolling(true);
    EXPECT_FALSE(up->isVisible());
    // Scrolling has to end before the click below, since a hidden badge receives no mouse events.
    scroll->setScrolling(false);
    EXPECT_TRUE(up->isVisible());

    // The up badge scrolls to 8 points above the 01:00 block.
    const QRectF badge = up->mapRectToScene({0, 0, up->width(), up->height()});
    QTest::mouseClick(&qml.view(), Qt::LeftButton, {}, badge.center().toPoint());
    // The block starts at 36 + 8 + 1 = 45, less 8 gives 37. The early event is then in view, so
    // the badge has nothing left to count.
    EXPECT_EQ(qml.find(QStringLiteral("week-scroll"))->property("contentY").toDouble(), 37);
    EXPECT_FALSE(up->isVisible());
}

}  // namespace
}  // namespace velmoran
