// The week card in QML, offscreen, over the week views' state and fake time: the header, the
// hour gutter, the now line, where the timeline scrolls to, and the pointer's drags on it.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QQmlContext>
#include <QQuickItem>
#include <QStringList>

#include "CapturingLogSink.h"
#include "FakeWeekApp.h"
#include "QmlTestView.h"
#include "views/AppStateObject.h"
#include "views/components/AccessibilityEnvironment.h"
#include "views/quickadd/QuickFormRecords.h"
#include "views/week/WeekViewState.h"

namespace velmoran {
namespace {

using testsupport::at;
using testsupport::weekEvent;

// Reads the name through Qt's accessibility interface, as assistive software would, rather than
// through a QML property. An item without an interface gives an empty string, so a comparison with
// a label fails instead of the test crashing on null.
QString accessibleName(QQuickItem* item) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(item);
    return face ? face->text(QAccessible::Name) : QString();
}

// Each test first arranges `app` (events, clock, facts), calls `week.refresh()` to carry that into
// the state, then loads the card and reads its items by object name. Further changes to `app` show
// in the loaded card after another refresh. The tests share one geometry: an hour is 36 points, a
// minute 0.6, and midnight lies 8 points into the timeline's content, so 14:30 is at 870 * 0.6 + 8
// = 530.
class WeekCardView : public ::testing::Test {
protected:
    // The context properties are set before a card is loaded, because the QML text in `card()`
    // binds to both names while it is being created.
    WeekCardView() {
        qml.engine().rootContext()->setContextProperty("weekState", &week);
        qml.engine().rootContext()->setContextProperty("appStateObject", &appState);
    }

    // The card 602 wide with a timeline viewport of `viewport` points.
    QQuickItem* card(double viewport = 400) {
        // The parts above the viewport add up to 70, so the default card is 470 high and its
        // timeline starts at scene y 70 while the all-day row has its least height. The drag tests
        // rely on that 70.
        const double height = 34 + 1 + 26 + 1 + 8 + viewport;
        // The window gets the card's own size, so window points and scene points are the same for
        // the mouse events sent to it.
        qml.view().resize(602, static_cast<int>(height));
        QQuickItem* item =
            qml.load("WeekView { appState: appStateObject; week: weekState; width: 602; height: " +
                     QByteArray::number(height) + " }");
        // A failed load is passed on as null for the caller's ASSERT_NE to stop on; showing the
        // window is tried just for a card that exists.
        if (item != nullptr) {
            EXPECT_TRUE(qml.show());
        }
        return item;
    }

    // Mouse events at points between pixels, which QTest cannot give.
    void mouse(QEvent::Type type, const QPointF& at, Qt::MouseButton button = Qt::LeftButton) {
        // Qt's convention for `buttons()` is the state after the event: a press includes its own
        // button, a release no longer does, and a move carries what was held before it. A move
        // without a press therefore reports no button, as a hover would.
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton
                                      : type == QEvent::MouseMove        ? pressed
                                                                         : Qt::LeftButton;
        pressed = held;
        // Local and scene position are the same here because the receiver is the window itself.
        // `sendEvent` delivers synchronously, so a test can check the recorded calls right after
        // `press`, `moveTo` or `release`.
        QMouseEvent event(type, at, at, qml.view().mapToGlobal(at), button, held, {});
        QGuiApplication::sendEvent(&qml.view(), &event);
    }
    void press(const QPointF& at) { mouse(QEvent::MouseButtonPress, at); }
    // A move is caused by no button, so `button` is NoButton; the held one travels separately in
    // `pressed`.
    void moveTo(const QPointF& at) { mouse(QEvent::MouseMove, at, Qt::NoButton); }
    void release(const QPointF& at) { mouse(QEvent::MouseButtonRelease, at); }
    // Content y of a scene point in day `day`'s create layer.
    double contentY(int day, const QPointF& scene) {
        // The layer scrolls with the timeline's content, so the same scene point gives another
        // result after a scroll. Call this at the moment the value is compared. A layer that isn't
        // found gives -1, which lies outside the day.
        QQuickItem* layer = qml.find(QStringLiteral("week-create-") + QString::number(day));
        return layer == nullptr ? -1 : layer->mapFromScene(scene).y();
    }

    // Default construction of the flags leaves no button held, so each test starts with the mouse
    // up.
    Qt::MouseButtons pressed;
    // The order of these members matters. They are destroyed from the bottom up: the QML goes
    // first while the objects its context points to still live, then `week`, which was built over
    // `app`, and `app` last.
    testsupport::FakeWeekApp app;
    AppStateObject appState;
    WeekViewState week{app.sources(), app};
    testsupport::QmlTestView qml;
};

// The display's today is Wednesday 11 March 2026, the third column, index 2, of a week that starts
// on Monday.
TEST_F(WeekCardView, HeaderCellsSitOverTheirColumnsAndSayWhichDayIsToday) {
    ASSERT_NE(card(), nullptr);
    QQuickItem* today = qml.find(QStringLiteral("week-header-2026-03-11"));
    ASSERT_NE(today, nullptr);
    // Of the 600 points inside the card, 44 go to the gutter and 7 to one-point rules, which
    // leaves 549 / 7, about 78.43, for a column. The third column thus starts at 45 + 2 * 79.43,
    // about 203.86.
    const double column = (600.0 - 44 - 7) / 7;
    EXPECT_DOUBLE_EQ(today->x(), 45 + 2 * (column + 1));
    EXPECT_DOUBLE_EQ(today->width(), column);
    EXPECT_EQ(today->property("accessibleLabel").toString(),
              QStringLiteral("3월 11일 수요일, 오늘"));
    QQuickItem* sunday = qml.find(QStringLiteral("week-header-2026-03-15"));
    ASSERT_NE(sunday, nullptr);
    // Sunday has its own tone but isn't today, so the two properties are shown to be independent
    // of each other.
    EXPECT_EQ(sunday->property("tone").toInt(), 1);
    EXPECT_FALSE(sunday->property("isToday").toBool());
}

// The fake clock stands at 14:30, which is at content y 530. A third of the 400-point viewport is
// 133.33, so the top belongs at 530 - 133.33 = 396.67.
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
    // The scroll state must agree with the QML item in both height and position, since C++ code
    // works from the state and not from the Flickable.
    EXPECT_EQ(scroll->viewportHeight(), 400);
    EXPECT_NEAR(scroll->visibleTop(), 396.67, 0.5);

    // Paging keeps the place; a new token on a week without now goes to the 8:00 line.
    app.facts.week = app.facts.week.offset(1, app.facts.calendar);
    // The week changes here but the token doesn't, so the refresh must leave the scroll position
    // alone.
    week.refresh();
    EXPECT_NEAR(timeline->property("contentY").toDouble(), 396.67, 0.5);
    app.facts.scrollResetToken = 1;
    week.refresh();
    // 8 * 36 is 288. The 8:00 line itself is at 296, so it stands 8 points below the top of the
    // viewport.
    EXPECT_EQ(timeline->property("contentY").toDouble(), 288);
    EXPECT_EQ(scroll->visibleTop(), 288);

    // A quick add or a confirmation holds the timeline still.
    EXPECT_TRUE(timeline->property("interactive").toBool());
    app.facts.scrollLocked = true;
    week.refresh();
    EXPECT_FALSE(timeline->property("interactive").toBool());
}

// Walks the clock across the distance at which an hour label gives way to the now label. A minute
// is 0.6 points, so the minutes chosen lie just on either side of the limit.
TEST_F(WeekCardView, HourLabelsLeaveRoomForTheNowLabel) {
    app.facts.uses24Hour = false;
    app.clock = at(2026, 3, 11, 0, 16);
    week.refresh();
    ASSERT_NE(card(), nullptr);
    const auto label = [&](const char* hour) {
        return qml.find(QStringLiteral("week-hour-label-") + QLatin1String(hour));
    };
    ASSERT_NE(label("00"), nullptr);
    // At 00:16 the now label is 9.6 points below the midnight line, too close for both to be
    // drawn.
    EXPECT_FALSE(label("00")->isVisible());
    EXPECT_EQ(label("12")->property("text").toString(), QStringLiteral("정오"));
    EXPECT_EQ(label("13")->property("text").toString(), QStringLiteral("오후 1시"));
    EXPECT_EQ(label("13")->width(), 46);
    // The closing 24:00 line has a label item that stays hidden, while the line itself is still
    // there at 24 * 36 + 8 = 872.
    EXPECT_FALSE(label("24")->isVisible());
    ASSERT_NE(qml.find(QStringLiteral("week-hour-24")), nullptr);
    EXPECT_EQ(qml.find(QStringLiteral("week-hour-24"))->y(), 872);

    QQuickItem* now = qml.find(QStringLiteral("week-now-line"));
    ASSERT_NE(now, nullptr);
    // The item starts 6 points above the minute it marks: 16 * 0.6 + 8 is 17.6, less 6 gives 11.6.
    EXPECT_DOUBLE_EQ(now->y(), 16.0 * 0.6 + 8 - 6);

    // 00:20 still touches "자정"; at 00:21 the two labels stand clear of each other.
    app.clock = at(2026, 3, 11, 0, 20);
    week.refresh();
    // 20 minutes are exactly 12 points, and labels that just touch count as colliding. At 21
    // minutes the distance is 12.6 and midnight comes back.
    EXPECT_FALSE(label("00")->isVisible());
    app.clock = at(2026, 3, 11, 0, 21);
    week.refresh();
    EXPECT_TRUE(label("00")->isVisible());
    EXPECT_EQ(label("00")->property("text").toString(), QStringLiteral("자정"));

    // "오전 9:19" is drawn 11.4 points below the 9 o'clock line: "오전 9시" gives way.
    app.clock = at(2026, 3, 11, 9, 19);
    week.refresh();
    EXPECT_FALSE(label("09")->isVisible());
    EXPECT_TRUE(label("10")->isVisible());
    // `now` was found at 00:16 and is read again here after the clock has moved to 09:19. The test
    // thus also needs the line item to be moved by a refresh, not replaced by a new one.
    const QRectF nowFrame = now->mapRectToScene(QRectF(0, 0, now->width(), now->height()));
    // The neighbours on both sides must be clear in scene coordinates. 10 o'clock is 41 minutes
    // away, 24.6 points, so it stays visible next to the hidden 9 o'clock label.
    for (const char* hour : {"08", "10"}) {
        const QQuickItem* shown = label(hour);
        EXPECT_FALSE(nowFrame.intersects(
            shown->mapRectToScene(QRectF(0, 0, shown->width(), shown->height()))))
            << hour;
    }
}

// The gutter's badges are right from the first frame, also when the events arrive after the
// card is drawn, without a scroll.
TEST_F(WeekCardView, BadgesCountEventsThatArriveAfterTheFirstFrame) {
    // With 300 points of viewport the first scroll goes to 530 - 100 = 430, so the card shows
    // content from 430 to 730. There are no events yet, hence no badge on either side.
    QQuickItem* item = card(300);
    ASSERT_NE(item, nullptr);
    QQuickItem* up = qml.find(QStringLiteral("week-offscreen-total-up"));
    QQuickItem* down = qml.find(QStringLiteral("week-offscreen-total-down"));
    ASSERT_NE(up, nullptr);
    ASSERT_NE(down, nullptr);
    EXPECT_FALSE(up->isVisible());
    EXPECT_FALSE(down->isVisible());

    // The evening's events, below the viewport the card first scrolled to.
    const QDateTime& monday = app.facts.week.days[0];
    // 20:30 is at 1230 * 0.6 + 8 = 746 and 21:00 at 764, both past the lower edge at 730. They lie
    // on Monday and Friday, which is why the marks with index 0 and 4 are expected below.
    app.events = {weekEvent("dinner", monday.addSecs(20 * 3600 + 1800)),
                  weekEvent("call", app.facts.week.days[4].addSecs(21 * 3600))};
    week.refresh();
    // The refresh alone has to bring the badge up; the test never touches the scroll position.
    EXPECT_TRUE(down->isVisible());
    EXPECT_EQ(accessibleName(down), QStringLiteral("아래에 일정 2개 더 있음, 스크롤"));
    EXPECT_FALSE(up->isVisible());
    EXPECT_TRUE(qml.find(QStringLiteral("week-offscreen-mark-down-0"))->isVisible());
    EXPECT_TRUE(qml.find(QStringLiteral("week-offscreen-mark-down-4"))->isVisible());
}

// A badge's text stands on no label: the hour labels under it give way, and a badge that
// would cover the now label moves just clear of it.
TEST_F(WeekCardView, BadgesCoverNoLabel) {
    const QDateTime& monday = app.facts.week.days[0];
    // 01:00 is at content y 44 and 22:00 at 800. For the scroll positions used below, from 466 to
    // 526, the first stays above the viewport, which keeps the up badge in play.
    app.events = {weekEvent("early", monday.addSecs(3600)),
                  weekEvent("late", monday.addSecs(22 * 3600))};
    week.refresh();
    ASSERT_NE(card(300), nullptr);
    QQuickItem* timeline = qml.find(QStringLiteral("week-scroll"));
    ASSERT_NE(timeline, nullptr);
    // Badges, hour labels and the now line have different parents, so their rectangles can be
    // compared only after mapping them to the scene.
    const auto sceneRect = [](const QQuickItem* item) {
        return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    };
    const auto label = [&](int hour) {
        return qml.find(QStringLiteral("week-hour-label-%1").arg(hour, 2, 10, QLatin1Char('0')));
    };
    QQuickItem* up = qml.find(QStringLiteral("week-offscreen-total-up"));
    QQuickItem* down = qml.find(QStringLiteral("week-offscreen-total-down"));
    ASSERT_TRUE(up && up->isVisible() && down && down->isVisible());
    // The text boxes the badges mask their backgrounds with.
    const auto textBox = [&](QQuickItem* badge) { return sceneRect(badge).adjusted(0, 4, 0, -4); };
    // Scrolled so that the 13 o'clock line lies 10 points into the viewport, under the up
    // badge's text, and the 21 o'clock line 6 points above its bottom, under the down badge.
    for (const double top : {466.0, 472.0, 480.0, 500.0}) {
        // Setting the property runs the QML bindings at once, so label visibility and badge
        // positions can be read straight after it.
        timeline->setProperty("contentY", top);
        for (int hour = 0; hour < 24; ++hour) {
            const QQuickItem* shown = label(hour);
            // A hidden label still has a frame, and that frame may well lie under a badge; giving
            // way by hiding is the behaviour wanted, so such labels are skipped.
            if (!shown->isVisible()) continue;
            EXPECT_FALSE(textBox(up).intersects(sceneRect(shown))) << top << " " << hour;
            EXPECT_FALSE(textBox(down).intersects(sceneRect(shown))) << top << " " << hour;
        }
    }
    timeline->setProperty("contentY", 466.0);
    // The loop above would also pass if the labels had simply vanished. This pins down that 13
    // o'clock gives way while 14 o'clock, 46 points into the viewport, stays.
    EXPECT_FALSE(label(13)->isVisible());
    EXPECT_TRUE(label(14)->isVisible());

    // Now at 14:30, 4 points into the viewport: the up badge stands just below its label.
    timeline->setProperty("contentY", 526.0);
    QQuickItem* now = qml.find(QStringLiteral("week-now-line"));
    ASSERT_NE(now, nullptr);
    EXPECT_FALSE(textBox(up).intersects(sceneRect(now)));
    // Not overlapping could also mean standing above the now label; this settles that the badge
    // went below it. Touching edges are accepted.
    EXPECT_GE(textBox(up).top(), sceneRect(now).bottom());
}

// The 12-hour clock's Hangul labels are drawn by the desktop's fonts, wider than the design's:
// each stays inside its 46-point frame, so none runs off the card's left edge.
TEST_F(WeekCardView, TwelveHourLabelsStayInsideTheGutter) {
    app.facts.uses24Hour = false;
    // 22:54 gives the now label a two-digit hour and two-digit minutes after the Hangul prefix, a
    // long case for its frame.
    app.clock = at(2026, 3, 11, 22, 54);
    week.refresh();
    ASSERT_NE(card(), nullptr);
    for (int hour = 0; hour < 24; ++hour) {
        const QQuickItem* label =
            qml.find(QStringLiteral("week-hour-label-%1").arg(hour, 2, 10, QLatin1Char('0')));
        ASSERT_NE(label, nullptr) << hour;
        // `contentWidth` is the width of the text as laid out, `width` that of the item's frame.
        // Comparing them catches text that spills over without looking at pixels, whatever font
        // the machine supplies.
        EXPECT_LE(label->property("contentWidth").toDouble(), label->width()) << hour;
    }
    const QQuickItem* now = qml.find(QStringLiteral("week-now-label"));
    ASSERT_NE(now, nullptr);
    EXPECT_EQ(now->property("text").toString(), QStringLiteral("오후 10:54"));
    EXPECT_LE(now->property("contentWidth").toDouble(), now->width());
}

// The clock moves on to midnight on Thursday while the display's today remains Wednesday. The now
// rule must follow the clock into column 3, and the tint stays with the display in column 2.
TEST_F(WeekCardView, TheNowLineMarksTheClocksDayAndTheTintTheDisplaysToday) {
    app.clock = at(2026, 3, 12);
    week.refresh();
    ASSERT_NE(card(), nullptr);
    QQuickItem* rule = qml.find(QStringLiteral("week-now-rule"));
    ASSERT_NE(rule, nullptr);
    // At 00:00 the minute is at content y 8, and the rule lies half a point above it.
    EXPECT_EQ(rule->y(), 7.5);
    EXPECT_DOUBLE_EQ(rule->x(), week.dayX(3));
    QQuickItem* tint = qml.find(QStringLiteral("week-today-tint"));
    ASSERT_NE(tint, nullptr);
    EXPECT_DOUBLE_EQ(tint->x(), week.dayX(2));

    app.facts.week = app.facts.week.offset(-1, app.facts.calendar);
    week.refresh();
    // In a week without now the rule's item is gone altogether, while the tint's item lives on and
    // is merely hidden. That is why `tint` can still be read here.
    EXPECT_EQ(qml.find(QStringLiteral("week-now-rule")), nullptr);
    EXPECT_FALSE(tint->isVisible());
}

// Clicks go to whole pixels, so each target is hit at its centre, away from its edges, where
// rounding could matter.
TEST_F(WeekCardView, BlocksSitAtTheirTimesAndOpenWhatTheyShowOnAClick) {
    app.events = {weekEvent("talk", at(2026, 3, 11, 14, 0), 90)};
    // Four events at the same time are more than a column draws side by side, so the rest are
    // gathered in a "+N" item.
    for (const char* id : {"a", "b", "c", "d"}) {
        app.events.push_back(weekEvent(id, at(2026, 3, 12, 15, 0)));
    }
    week.refresh();
    ASSERT_NE(card(), nullptr);
    QQuickItem* talk = qml.find(QStringLiteral("event-talk"));
    ASSERT_NE(talk, nullptr);
    // 14:00 is at 14 * 36 + 8 = 512, and a block keeps one point clear of its slot at the top and
    // bottom: y is 513, and 90 minutes give 54 - 2 = 52 points of height.
    EXPECT_EQ(talk->y(), 14 * 36 + 8 + 1);
    EXPECT_EQ(talk->height(), 90 * 0.6 - 2);
    EXPECT_DOUBLE_EQ(talk->x(), week.dayX(2) + 2);
    const QPointF centre = talk->mapToScene({talk->width() / 2, talk->height() / 2});
    QTest::mouseClick(&qml.view(), Qt::LeftButton, {}, centre.toPoint());
    EXPECT_EQ(app.opened, std::vector<QString>{QStringLiteral("talk")});

    // The number ending this name is equal to 15 * 36 + 8 + 1, what the talk's formula above gives
    // for a 15:00 start.
    QQuickItem* more = qml.find(QStringLiteral("week-more-2026-03-12-549"));
    ASSERT_NE(more, nullptr);
    const QRectF frame = more->mapRectToScene({0, 0, more->width(), more->height()});
    QTest::mouseClick(&qml.view(), Qt::LeftButton, {}, frame.center().toPoint());
    ASSERT_EQ(app.groups.size(), 1u);
    EXPECT_EQ(app.groups[0].anchor, frame);
    // The click hands over the whole overlapping group, with the event still drawn in the column,
    // and not just the ones counted in the "+N". The anchor is the item's frame in scene
    // coordinates.
    EXPECT_EQ(app.groups[0].segments.size(), 4u);
}

// In the default panel's column two overlapping meetings stand side by side, each with the
// start of its title; the "+N" comes with a third.
TEST_F(WeekCardView, TwoOverlappingMeetingsShareTheirColumn) {
    app.events = {weekEvent("a", at(2026, 3, 12, 15, 0)), weekEvent("b", at(2026, 3, 12, 15, 30))};
    app.events[0].title = QStringLiteral("주간 회의");
    app.events[1].title = QStringLiteral("디자인 리뷰");
    week.refresh();
    ASSERT_NE(card(), nullptr);
    QQuickItem* first = qml.find(QStringLiteral("event-a"));
    QQuickItem* second = qml.find(QStringLiteral("event-b"));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // The blocks must leave a gap between them and end within Thursday's column, which is about
    // 78.43 points wide.
    EXPECT_LT(first->x() + first->width(), second->x());
    EXPECT_LE(second->x() + second->width(), week.dayX(3) + week.card().columnWidth);
    for (QQuickItem* block : {first, second}) {
        EXPECT_GE(block->width(), 30) << block->objectName().toStdString();
        EXPECT_EQ(block->property("titleMode").toInt(), 0) << block->objectName().toStdString();
    }
    EXPECT_EQ(qml.find(QStringLiteral("week-more-2026-03-12-549")), nullptr);

    // A third event that overlaps both changes the layout: the "+2" shows that two of the three
    // are now counted in the "+N" item instead of keeping a share of the column.
    app.events.push_back(weekEvent("c", at(2026, 3, 12, 15, 0)));
    week.refresh();
    EXPECT_NE(qml.find(QStringLiteral("week-more-2026-03-12-549")), nullptr);
    ASSERT_EQ(week.mores()->records().size(), 1u);
    EXPECT_EQ(week.mores()->records()[0].value<WeekMoreRecord>().text, QStringLiteral("+2"));
}

TEST_F(WeekCardView, AllDayBandsAndTheirCountsSitInTheRowBetweenHeaderAndTimeline) {
    for (const char* id : {"a", "b", "c", "d"}) {
        CalendarEvent event = weekEvent(id, app.facts.week.days[3]);
        event.isAllDay = true;
        // The end of an all-day event is exclusive: midnight on Friday makes it cover just
        // Thursday.
        event.end = app.facts.week.days[4];
        app.events.push_back(event);
    }
    week.refresh();
    ASSERT_NE(card(), nullptr);
    QQuickItem* row = qml.find(QStringLiteral("week-allday-row"));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->y(), 35);
    // Four events share one day, and the row grows from its least height of 26 to 60: two bands,
    // at 3 and 23, and the count at 45. The third event, "c", therefore has no band at all.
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
    // Mapped from the Flickable itself, the origin is the top of the viewport, whatever the scroll
    // position. The taller row pushes it down: 35 + 60 + 1 + 8 = 104, against 70 with an empty
    // row.
    EXPECT_EQ(timeline->mapToItem(qml.view().contentItem(), {0, 0}).y(), 105 - 1);
}

TEST_F(WeekCardView, BadgesCountTheHiddenEventsAndGoWhileScrolling) {
    const QDateTime& monday = app.facts.week.days[0];
    app.events = {weekEvent("early", monday.addSecs(3600)),
                  weekEvent("late", monday.addSecs(22 * 3600))};
    week.refresh();
    // The 300-point viewport shows content from 430 to 730. The 01:00 block at 45 lies above it
    // and the 22:00 block at 801 below, so both badges start out visible.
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
    EXPECT_FALSE(qml.find(QStringLiteral("week-offscreen-mark-up-1"))->isVisible());

    // Increased contrast thickens the marks when forced on, and never when forced off.
    using Override = AccessibilityEnvironment::Override;
    auto* environment = qml.singleton<AccessibilityEnvironment>("AccessibilityEnvironment");
    ASSERT_NE(environment, nullptr);
    struct Case {
        Override forced;
        bool system;
        double height;
    };
    // A forced value wins over the system's: `on` thickens with the system setting off, and `off`
    // stays thin with it on. Under `system` the height follows the setting both ways.
    const Case cases[] = {{Override::on, false, 4},
                          {Override::off, true, 3},
                          {Override::system, true, 4},
                          {Override::system, false, 3}};
    for (const Case& c : cases) {
        // The card is already on screen, so the marks have to react to the change through their
        // bindings, without a reload or a refresh.
        environment->setForceIncreasedContrast(c.forced);
        environment->setSystemIncreasedContrast(c.system);
        EXPECT_EQ(mark->height(), c.height) << static_cast<int>(c.forced) << " " << c.system;
        EXPECT_EQ(qml.find(QStringLiteral("week-offscreen-mark-down-0"))->height(), c.height);
    }

    auto* scroll = qvariant_cast<WeekScrollState*>(item->property("scrollState"));
    ASSERT_NE(scroll, nullptr);
    scroll->setScrolling(true);
    EXPECT_FALSE(up->isVisible());
    scroll->setScrolling(false);
    // The badge must be back before the click below, as an invisible item receives no mouse
    // events.
    EXPECT_TRUE(up->isVisible());

    // The up badge scrolls to 8 points above the 01:00 block.
    const QRectF badge = up->mapRectToScene({0, 0, up->width(), up->height()});
    QTest::mouseClick(&qml.view(), Qt::LeftButton, {}, badge.center().toPoint());
    // The 01:00 block starts at 36 + 8 + 1 = 45, and 8 points of air above it give 37. With that,
    // the early event is inside the viewport and the up badge has nothing left to count.
    EXPECT_EQ(qml.find(QStringLiteral("week-scroll"))->property("contentY").toDouble(), 37);
    EXPECT_FALSE(up->isVisible());
}

TEST_F(WeekCardView, APressOnEmptyTimeDragsOutARangeOnlyPastThreePoints) {
    ASSERT_NE(card(), nullptr);
    // The fractional y is what `mouse()` exists for: limits such as 3 against 3.1 points couldn't
    // be told apart on whole pixels.
    const QPointF start(week.dayX(2) + 20, 200.25);
    press(start);
    // Exactly 3 points, sideways or up, is still a click. Both moves are measured from the press
    // and not from each other.
    moveTo(start + QPointF(3, 0));
    moveTo(start + QPointF(0, -3));
    EXPECT_TRUE(app.createSteps.empty());
    moveTo(start + QPointF(0, 3.1));
    using Step = testsupport::FakeWeekApp::CreateStep;
    ASSERT_EQ(app.createSteps.size(), 1u);
    // The range starts at the press, not where the limit was passed, so the first step already
    // spans the full 3.1 points.
    EXPECT_EQ(app.createSteps[0], (Step{2, false, contentY(2, start), contentY(2, start) + 3.1}));
    // Back at the press, the drag goes on.
    moveTo(start);
    // The limit is checked just to begin a drag. Once begun, a move back to distance 0 is reported
    // as a step like the others.
    EXPECT_EQ(app.createSteps.size(), 2u);
    release(start);
    EXPECT_EQ(app.createEnds, 1);
    // A plain click ends too, with no step.
    QTest::mouseClick(&qml.view(), Qt::LeftButton, {},
                      QPoint(static_cast<int>(week.dayX(5)) + 10, 300));
    EXPECT_EQ(app.createEnds, 2);
    EXPECT_EQ(app.createSteps.size(), 2u);
}

// The local `at` hides the `at()` date helper, so no date can be built with it inside this test.
TEST_F(WeekCardView, ADoubleClickAsksForADraftAndItsReleaseEndsNothing) {
    ASSERT_NE(card(), nullptr);
    const QPoint at(static_cast<int>(week.dayX(4)) + 10, 250);
    QTest::mouseDClick(&qml.view(), Qt::LeftButton, {}, at);
    ASSERT_EQ(app.quickAdds.size(), 1u);
    EXPECT_EQ(app.quickAdds[0].first, 4);
    // The draft is asked for at the place clicked, in the content coordinates of the day's layer.
    EXPECT_DOUBLE_EQ(app.quickAdds[0].second, contentY(4, at));
    // The count is taken after the double click, so the checks that follow don't depend on how
    // many ends its own presses and releases caused.
    const int ends = app.createEnds;
    QTest::mouseClick(&qml.view(), Qt::LeftButton, {}, at + QPoint(0, 40));
    // A click that follows at once, 40 points lower, is still swallowed. It takes fake time moving
    // on, here by 300 ms, before a click ends a creation again.
    EXPECT_EQ(app.createEnds, ends);
    app.advance(std::chrono::milliseconds(300));
    QTest::mouseClick(&qml.view(), Qt::LeftButton, {}, at + QPoint(0, 40));
    EXPECT_EQ(app.createEnds, ends + 1);
}

// The pointer stays put near the edge and fake time does the scrolling. The first scroll leaves
// the viewport's bottom at about 796.67, so there are some 75 points to the 24:00 line at 872,
// enough for the 40 asked for.
TEST_F(WeekCardView, ADragHeldAtTheBottomEdgeScrollsTheTimeline) {
    ASSERT_NE(card(), nullptr);
    QQuickItem* timeline = qml.find(QStringLiteral("week-scroll"));
    const double before = timeline->property("contentY").toDouble();
    const QPointF start(week.dayX(1) + 20, 300);
    press(start);
    moveTo({start.x(), 70 + 395});  // 5 points above the viewport's bottom
    app.advance(std::chrono::milliseconds(0));
    // Ten ticks of 16 ms stand in for ten frames, so the distance scrolled doesn't depend on the
    // speed of the machine.
    for (int i = 0; i < 10; ++i) app.advance(std::chrono::milliseconds(16));
    const double after = timeline->property("contentY").toDouble();
    EXPECT_GT(after, before + 40);
    // With no further mouse event, the range has to grow with the scroll: the last step must name
    // the content that has meanwhile come under the resting pointer.
    EXPECT_EQ(app.createSteps.back().currentY, contentY(1, {start.x(), 70 + 395}));
    release({start.x(), 70 + 395});
    app.advance(std::chrono::milliseconds(100));
    // The release must also stop the edge scroll. If it kept running, the extra 100 ms would move
    // the timeline on.
    EXPECT_EQ(timeline->property("contentY").toDouble(), after);
}

// The centre of the item named `name`, in the scene.
QPointF centreOf(QQuickItem* item) {
    // A null item gives the scene's origin, so a block that wasn't found shows up as a failed
    // expectation about the drag and not as a crash here.
    return item == nullptr ? QPointF() : item->mapToScene({item->width() / 2, item->height() / 2});
}

TEST_F(WeekCardView, ABlockDraggedPastThreePointsIsLiftedMovedAndDropped) {
    app.events = {weekEvent("talk", at(2026, 3, 11, 14, 0), 90)};
    week.refresh();
    ASSERT_NE(card(), nullptr);
    const QPointF start = centreOf(qml.find(QStringLiteral("event-talk")));
    press(start);
    moveTo(start + QPointF(3, 0));
    // The same limit as for dragging out a range: 3 points exactly lift nothing, 3.1 do.
    EXPECT_TRUE(app.lifts.empty());
    moveTo(start + QPointF(0, 3.1));
    using Lift = std::pair<QString, int>;
    // A lift names the event and the index of the day it was grabbed on, here Wednesday, 2.
    EXPECT_EQ(app.lifts, std::vector<Lift>{Lift(QStringLiteral("talk"), 2)});
    ASSERT_EQ(app.moveSteps.size(), 1u);
    // The move is measured from the press, so the first step includes the 3 points it took to
    // start. The tolerance absorbs the rounding from adding and subtracting fractional
    // coordinates.
    EXPECT_NEAR(app.moveSteps[0].deltaY, 3.1, 1e-9);
    EXPECT_FALSE(app.moveSteps[0].silent);
    // One column right and 36 points down: Thursday, an hour later.
    const QPointF to = start + QPointF(week.card().columnWidth + 1, 36);
    moveTo(to);
    // `get_if` gives null when the step's zone is of another kind, so the assertion below also
    // checks that the pointer was taken to be over the timeline.
    const auto* zone = std::get_if<WeekDropZone::Timeline>(&app.moveSteps.back().zone.value);
    ASSERT_NE(zone, nullptr);
    EXPECT_EQ(zone->dayIndex, 3);
    EXPECT_NEAR(app.moveSteps.back().deltaY, 36, 1e-9);
    release(to);
    EXPECT_EQ(app.moveEnds, 1);
    // The release that drops a block must not count as a click on it as well, nor as a cancelled
    // move.
    EXPECT_TRUE(app.opened.empty());
    EXPECT_TRUE(app.cancels.empty());
}

TEST_F(WeekCardView, ABandIsGrabbedByTheDayUnderThePress) {
    CalendarEvent trip = weekEvent("trip", app.facts.week.days[0]);
    trip.isAllDay = true;
    // The exclusive end on Thursday makes the trip cover Monday to Wednesday, indexes 0 to 2, in
    // one band.
    trip.end = app.facts.week.days[3];
    app.events = {trip};
    week.refresh();
    ASSERT_NE(card(), nullptr);
    QQuickItem* band = qml.find(QStringLiteral("event-trip"));
    ASSERT_NE(band, nullptr);
    // The press lands 20 points into Tuesday's column and 9 points below the band's top, so it
    // hits the band away from the day it starts on.
    const QPointF tuesday(week.dayX(1) + 20, band->mapToScene({0, 9}).y());
    press(tuesday);
    moveTo(tuesday + QPointF(10, 0));
    using Lift = std::pair<QString, int>;
    // The index is 1, the day under the pointer, though the band starts on day 0. A move can so
    // keep the grabbed day under the pointer.
    EXPECT_EQ(app.lifts, std::vector<Lift>{Lift(QStringLiteral("trip"), 1)});
    const auto* zone = std::get_if<WeekDropZone::AllDay>(&app.moveSteps.back().zone.value);
    ASSERT_NE(zone, nullptr);
    // 10 points to the right still lie within Tuesday's 78 points, so the target is the same day,
    // now as an all-day zone.
    EXPECT_EQ(zone->dayIndex, 1);
    release(tuesday + QPointF(10, 0));
}

TEST_F(WeekCardView, ABlockedEventNeitherMovesNorOpens) {
    app.events = {weekEvent("fixed", at(2026, 3, 11, 14, 0))};
    // An entry in this map makes the fake refuse to move the event.
    app.blockReasons[QStringLiteral("fixed")] = 1;
    week.refresh();
    ASSERT_NE(card(), nullptr);
    const QPointF start = centreOf(qml.find(QStringLiteral("event-fixed")));
    press(start);
    moveTo(start + QPointF(0, 20));
    release(start + QPointF(0, 20));
    // The lift is asked for and refused. The gesture is then spent: no steps follow, no end is
    // reported, and the release doesn't fall back to opening the event.
    EXPECT_EQ(app.lifts.size(), 1u);
    EXPECT_TRUE(app.moveSteps.empty());
    EXPECT_EQ(app.moveEnds, 0);
    EXPECT_TRUE(app.opened.empty());
}

TEST_F(WeekCardView, ALiftedBlockThatGoesAwayPutsItsEventBackOnce) {
    // The capture has to be in place before the block goes away, since the message is logged
    // during its removal.
    testsupport::ScopedLogCapture log;
    app.events = {weekEvent("talk", at(2026, 3, 11, 14, 0))};
    week.refresh();
    ASSERT_NE(card(), nullptr);
    const QPointF start = centreOf(qml.find(QStringLiteral("event-talk")));
    press(start);
    moveTo(start + QPointF(0, 20));
    ASSERT_EQ(app.lifts.size(), 1u);
    app.events.clear();
    week.refresh();
    // QML removes delegates with a deferred delete, which runs from the event loop. No loop runs
    // here, so the deletion is flushed by hand; until then the block could still be found.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(qml.find(QStringLiteral("event-talk")), nullptr);
    EXPECT_EQ(app.cancels, std::vector<QString>{QStringLiteral("talk")});
    EXPECT_TRUE(log.messages().contains(QStringLiteral("week move: disappeared without end")));
    release(start + QPointF(0, 20));
    // The release comes after the block is gone. It must neither cancel a second time nor report
    // an end, or the event would be put back and dropped as well.
    EXPECT_EQ(app.cancels.size(), 1u);
    EXPECT_EQ(app.moveEnds, 0);
}

TEST_F(WeekCardView, AMovedEventShowsLiftedAtItsTargetAndDimmedWhereItWas) {
    CalendarEvent trip = weekEvent("trip", app.facts.week.days[1], 24 * 60);
    trip.isAllDay = true;
    app.events = {weekEvent("talk", at(2026, 3, 11, 14, 0), 90), trip};
    app.moving = QStringLiteral("talk");
    // The move's target is Thursday 09:00 to 09:30, while `app.events` still holds the event at
    // its old place. The card has to draw both.
    app.move = WeekActiveMove{app.events[0], at(2026, 3, 12, 9), at(2026, 3, 12, 9, 30), false};
    week.refresh();
    ASSERT_NE(card(), nullptr);
    QQuickItem* preview = qml.find(QStringLiteral("week-move-preview-0"));
    ASSERT_NE(preview, nullptr);
    EXPECT_DOUBLE_EQ(preview->x(), week.dayX(3) + 2);
    // 09:00 gives 9 * 36 + 8 + 1 = 333, the same rule as for an ordinary block.
    EXPECT_DOUBLE_EQ(preview->y(), 9 * 36 + 8 + 1);
    // A disabled item takes no mouse input, so the copy can't catch the pointer that is dragging
    // it.
    EXPECT_FALSE(preview->isEnabled());
    // Timed and all-day moves have separate preview items, and a move shows one kind at a time.
    EXPECT_EQ(qml.find(QStringLiteral("week-allday-move-preview-0")), nullptr);
    QQuickItem* origin = qml.find(QStringLiteral("event-talk"));
    ASSERT_NE(origin, nullptr);
    EXPECT_NE(qml.find(QStringLiteral("origin-outline")), nullptr);
    // The band moves a day on: its copy lies over Wednesday, the timed one is gone.
    app.moving = QStringLiteral("trip");
    app.move = WeekActiveMove{trip, app.facts.week.days[2], app.facts.week.days[3], false};
    week.refresh();
    EXPECT_EQ(qml.find(QStringLiteral("week-move-preview-0")), nullptr);
    QQuickItem* band = qml.find(QStringLiteral("week-allday-move-preview-0"));
    ASSERT_NE(band, nullptr);
    EXPECT_DOUBLE_EQ(band->x(), week.dayX(2) + 2);
    // The trip is alone on its day, so its copy takes the first band's place, 3 points below the
    // row's top.
    EXPECT_EQ(band->y(), 3);
    app.move.reset();
    app.moving.reset();
    // Once the move is cleared from the state, a refresh has to take the copy away as well.
    week.refresh();
    EXPECT_EQ(qml.find(QStringLiteral("week-allday-move-preview-0")), nullptr);
}

TEST_F(WeekCardView, ADraftsQuickAddCardStandsBesideItsBlockAndFollowsTheScroll) {
    // The draft is for day 2 from minute 540 to 630, which is Wednesday 09:00 to 10:30, and is
    // tied to the week on display.
    app.edited = WeekQuickAddDraft{{2, 540, 630}, app.facts.week};
    app.facts.scrollLocked = true;
    week.refresh();
    ASSERT_NE(card(), nullptr);
    QQuickItem* form = qml.find(QStringLiteral("quick-add"));
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->property("surface").toInt(), static_cast<int>(QuickFormKinds::Surface::Week));
    // The form may be as high as the card less 8 points at the top and at the bottom: 470 - 16 =
    // 454.
    EXPECT_DOUBLE_EQ(form->property("maxHeight").toDouble(), 34 + 1 + 26 + 1 + 8 + 400 - 16);
    // The draft's block starts 3 points into the column and is 5 narrower than it; the form stands
    // 8 points to the right of that block's edge.
    const double right = week.dayX(2) + 3 + week.card().columnWidth - 5 + 8;
    EXPECT_DOUBLE_EQ(form->x(), right);
    // The timeline shows 14:30 a third down: 09:00 lies above, so the card keeps 8 below its top.
    EXPECT_DOUBLE_EQ(form->y(), week.card().timelineTop + 8);
    auto* timeline = qobject_cast<QQuickItem*>(qml.find(QStringLiteral("week-scroll")));
    // The scroll lock stops the user's dragging but not a position set from code, so the timeline
    // can still be moved here.
    timeline->setProperty("contentY", 288);
    // The block is at 540 * 0.6 + 8 + 1 = 333. Scrolled to 288 it lies 45 points into the
    // viewport, and the form lines up with its top instead of being held at the least distance of
    // 8.
    EXPECT_DOUBLE_EQ(form->y(), week.card().timelineTop + 333 - 288);
    app.edited.reset();
    week.refresh();
    EXPECT_EQ(qml.find(QStringLiteral("week-quick-add-layer")), nullptr);
}

}  // namespace
}  // namespace velmoran
