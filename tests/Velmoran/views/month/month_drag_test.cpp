// The month drag in QML, offscreen: the grid's gesture fed by synthetic mouse events over the
// real drag model and writer, and the drag layer drawing the strips and the floating row.
#include <gtest/gtest.h>

#include <QQmlContext>
#include <QSignalSpy>
#include <QTest>

#include "MonthAppFixture.h"
#include "QmlTestView.h"
#include "SpinUntil.h"
#include "views/components/AccessibilityEnvironment.h"
#include "views/month/MonthViewState.h"

namespace velmoran {
namespace {

using testsupport::monthEvent;
using testsupport::seoulDay;

// The panel's content as the fixture measures it: 700 × 680, the grid from y 100 to 600.
class MonthDragView : public testsupport::MonthAppFixture {
protected:
    // Runs after the members are built and before any QML is loaded, so every later binding finds
    // `monthState`. The context property holds a plain pointer to `month`, which must therefore
    // outlive the QML engine.
    MonthDragView() { qml.engine().rootContext()->setContextProperty("monthState", &month); }

    // `rows`: waits until the rows have reported their frames.
    void show(bool rows = true) {
        // The window has the same size as the root item, so scene coordinates from mapToScene can
        // be passed straight to the synthetic mouse events.
        qml.view().resize(700, 680);
        QQuickItem* item = qml.load(
            "Item { width: 700; height: 680\n"
            "  MonthGrid { month: monthState; y: 100; width: 700; height: 500 }\n"
            "  MonthDragLayer { month: monthState; anchors.fill: parent }\n"
            "}");
        // A failed assertion here returns from show() only, not from the test that called it.
        ASSERT_NE(item, nullptr);
        ASSERT_TRUE(qml.show());
        // A press finds its event through the row frames in the registry, so a lift before they
        // are reported would find no row. A test that loads no events must pass false, as no row
        // would ever report one.
        if (rows) testsupport::spinUntil([&] { return !drag.registry().rowFrames.isEmpty(); });
    }
    QQuickItem* find(const char* name) { return qml.find(QString::fromLatin1(name)); }
    // Whether the item named `part` shows in the cell named `cell` (made only while it shows).
    bool shows(const char* cell, const char* part) {
        QQuickItem* in = find(cell);
        // The search stays inside one cell because each cell may hold a part of the same name. A
        // missing cell or part gives false, and so does one that is still fading.
        const auto* item = in ? in->findChild<QQuickItem*>(QString::fromLatin1(part)) : nullptr;
        return item != nullptr && item->isVisible() && item->opacity() == 1;
    }
    QQuickItem* ghost() { return find("month-floating-row"); }
    QQuickItem* strip(const char* edge) {
        // The temporary byte array lives until the end of the full expression, so the pointer is
        // valid for the whole call to find().
        return find(QByteArray("edge-strip-").append(edge).constData());
    }
    static QString pillText(QQuickItem* strip) {
        return strip->findChild<QQuickItem*>(QStringLiteral("edge-pill-label"))
            ->property("text")
            .toString();
    }
    // The pill's centre in the panel's content space.
    static QPointF pillCentre(QQuickItem* strip) {
        auto* pill = strip->findChild<QQuickItem*>(QStringLiteral("edge-pill"));
        return pill->mapToScene({pill->width() / 2, pill->height() / 2});
    }

    void press(const QPointF& p) {
        // The window gets whole pixels: a fractional point is rounded here, as it is in moveTo()
        // and release().
        QTest::mousePress(&qml.view(), Qt::LeftButton, {}, p.toPoint());
    }
    void moveTo(const QPointF& p) { QTest::mouseMove(&qml.view(), p.toPoint()); }
    void release(const QPointF& p) {
        QTest::mouseRelease(&qml.view(), Qt::LeftButton, {}, p.toPoint());
    }
    // Presses on the row of `id` and carries it 120 points down, into the next week; the
    // pointer's last position.
    QPointF lift(const char* id) {
        QQuickItem* row = find(QByteArray("event-").append(id).constData());
        EXPECT_NE(row, nullptr);
        if (row == nullptr) return {};
        // Rounded before it is stored, so that positions worked out from `pressedAt` start from
        // the very point the window received.
        pressedAt = row->mapToScene({10, 8}).toPoint();
        press(pressedAt);
        // The first move already passes the three-point threshold, the second brings the row to
        // its target. A week is about 98.8 points high, (500 − 6) / 5, so 120 points down from a
        // row near the top of its cell ends in the week below.
        moveTo(pressedAt + QPointF(0, 60));
        moveTo(pressedAt + QPointF(0, 120));
        return pressedAt + QPointF(0, 120);
    }

    // Set by lift(); a test needs it to know where within the row the pointer took hold.
    QPointF pressedAt;
    // On 18 March, so a lift that goes one week down aims at 25 March.
    CalendarEvent standup = monthEvent("standup", seoulDay(3, 18).addSecs(9 * 3600));
    // Declared before `qml` because members are destroyed in reverse order: the QML goes first,
    // while the state it reads still exists.
    MonthViewState month{app->sources(), *app};
    testsupport::QmlTestView qml;
};

TEST_F(MonthDragView, AClickWithinThreePointsLiftsNothingAndStillClicks) {
    load({standup});
    show();
    QSignalSpy floats(&drag, &MonthDragModel::floatingChanged);
    QSignalSpy edges(&drag, &MonthDragModel::edgeChanged);
    const QPointF start = find("event-standup")->mapToScene({10, 8});
    press(start);
    // The distance is √(2² + 2²) ≈ 2.83, just under the threshold of three.
    moveTo(start + QPointF(2, 2));  // 2.8 points
    release(start + QPointF(2, 2));
    EXPECT_EQ(floats.count(), 0);
    EXPECT_EQ(edges.count(), 0);
    EXPECT_EQ(ghost(), nullptr);
    EXPECT_FALSE(drag.originEventID());
    // The strips exist even when nothing is dragged and are hidden by opacity alone, whereas the
    // floating row is not made at all.
    EXPECT_EQ(strip("previous")->opacity(), 0);
    EXPECT_EQ(strip("next")->opacity(), 0);
    ASSERT_EQ(app->openedDetails.size(), 1u);
    EXPECT_EQ(app->openedDetails[0].id, QStringLiteral("standup"));
    // A day's own click as well.
    QQuickItem* day = find("day-2026-03-12");
    // 12 March has no event, so the click lands on the day itself and not on a row.
    QTest::mouseClick(&qml.view(), Qt::LeftButton, {}, day->mapToScene({50, 60}).toPoint());
    EXPECT_EQ(app->selected, seoulDay(3, 12));
    EXPECT_FALSE(drag.range());
}

TEST_F(MonthDragView, ALiftedRowFloatsBelowThePointerAndDimsWhereItWas) {
    CalendarEvent untitled = standup;
    // An empty title must reach the floating row as the placeholder text checked below, not as a
    // blank.
    untitled.title.clear();
    load({untitled});
    show();
    QQuickItem* row = find("event-standup");
    const QPointF at = lift("standup");
    ASSERT_EQ(drag.originEventID(), QStringLiteral("standup"));
    EXPECT_DOUBLE_EQ(row->opacity(), 0.55);
    QQuickItem* floating = ghost();
    ASSERT_NE(floating, nullptr);
    EXPECT_EQ(floating->width(), row->width());
    EXPECT_EQ(floating->height(), 16);
    // Held where it was grabbed, hanging 4 points below the pointer.
    const QPointF grabOffset = pressedAt - row->mapToScene({0, 0});
    // Horizontally the grab offset is kept: held about 10 points from its left end, the row starts
    // about 10 points left of the pointer. Vertically the offset is dropped, and the top lies 4
    // points below the pointer wherever the row was grabbed.
    EXPECT_EQ(floating->mapToScene({0, 0}), QPointF(at.x() - grabOffset.x(), at.y() + 4));
    EXPECT_EQ(floating->opacity(), 1);
    auto* content = floating->findChild<QQuickItem*>(QStringLiteral("month-floating-content"));
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(content->property("event").value<MonthFloatingRecord>().title,
              QStringLiteral("제목 없음"));
    // The drop target follows the pointer.
    EXPECT_TRUE(shows("day-2026-03-25", "drop-target-ring"));
    release(at);
}

TEST_F(MonthDragView, AnEndThenTheLostGrabEndsTheDragOnce) {
    load({standup});
    show();
    const QPointF at = lift("standup");
    release(at);
    QQuickItem* gesture = find("month-drag-gesture");
    // The release has already ended the press, so this second loss of the grab must neither finish
    // another drop nor turn the finished one into a return.
    gesture->ungrabMouse();  // once more, after the window's own
    QCoreApplication::processEvents();
    EXPECT_EQ(app->finishedDrops, 1);
    EXPECT_FALSE(gesture->property("pressing").toBool());
    // Dropped on the next week: the writer writes it; nothing was sent back.
    ASSERT_TRUE(drag.floating());
    EXPECT_FALSE(drag.floating()->returning);
    // The move is still waiting in the store, which is why the row keeps floating after the
    // release.
    EXPECT_EQ(store.pendingMoves(), 1u);
}

TEST_F(MonthDragView, ALostGrabWithoutAnEndSendsTheRowBack) {
    load({standup});
    show();
    const QPointF at = lift("standup");
    QQuickItem* gesture = find("month-drag-gesture");
    ASSERT_TRUE(gesture->property("pressing").toBool());
    // Takes the grab away with the button still down, so the gesture sees a cancellation and no
    // release.
    gesture->ungrabMouse();
    EXPECT_FALSE(gesture->property("pressing").toBool());
    ASSERT_TRUE(drag.floating());
    EXPECT_TRUE(drag.floating()->returning);
    // The late release belongs to a press that was already cancelled, so it must not count as a
    // drop.
    release(at);
    QCoreApplication::processEvents();
    EXPECT_EQ(app->finishedDrops, 0);
}

TEST_F(MonthDragView, TheGridGoingAwayMidDragSendsTheRowBack) {
    load({standup});
    show();
    lift("standup");
    // Hides the item that holds the gesture while the button is down; the drag layer is a separate
    // item and stays.
    find("month-drag-gesture")->parentItem()->setVisible(false);
    ASSERT_TRUE(drag.floating());
    EXPECT_TRUE(drag.floating()->returning);
    EXPECT_FALSE(find("month-drag-gesture")->property("pressing").toBool());
}

TEST_F(MonthDragView, TheGridDestroyedMidDragSendsTheRowBack) {
    load({standup});
    show();
    lift("standup");
    // The gesture is gone after this, so the checks that follow ask only the model, the month
    // state and the drag layer, which outlive it.
    delete find("month-drag-gesture")->parentItem();
    ASSERT_TRUE(drag.floating());
    EXPECT_TRUE(drag.floating()->returning);
    QCoreApplication::processEvents();
    // The origin stays set while the row is on its way back, and is cleared only once the return
    // time has passed.
    EXPECT_FALSE(month.originEventID().isEmpty());
    // The return is timed by the fixture's scheduler, which is advanced by hand, so the test need
    // not wait the real duration.
    scheduler.advance(MonthDragModel::returnDuration);
    testsupport::spinUntil([&] { return ghost() == nullptr; });
    EXPECT_TRUE(month.originEventID().isEmpty());
}

TEST_F(MonthDragView, ADragOverEmptyDaysSelectsThemForAQuickAdd) {
    load({standup});
    show();
    // A point low in the cell of a day without events, so the press starts a range and not a lift.
    const QPointF from = find("day-2026-03-10")->mapToScene({50, 80});
    const QPointF to = find("day-2026-03-12")->mapToScene({50, 80});
    press(from);
    moveTo(from + QPointF(20, 0));
    moveTo(to);
    ASSERT_TRUE(drag.range());
    EXPECT_EQ(drag.range()->first, seoulDay(3, 10));
    EXPECT_EQ(drag.range()->last, seoulDay(3, 12));
    // 11 March is neither end of the range; it is marked because it lies between them.
    EXPECT_TRUE(shows("day-2026-03-11", "range-placeholder"));
    release(to);
    EXPECT_FALSE(drag.range());
    ASSERT_EQ(app->quickAdds.size(), 1u);
    EXPECT_EQ(app->quickAdds[0].day, seoulDay(3, 10));
    EXPECT_EQ(app->quickAdds[0].endDay, seoulDay(3, 12));
    EXPECT_EQ(ghost(), nullptr);
}

TEST_F(MonthDragView, APressAChildTakesStillReachesTheModel) {
    load({standup});
    // The row's frame is filed by hand, as no grid is loaded here to report one.
    const QRectF row = reportRow(standup, 2, 3);
    qml.view().resize(700, 680);
    QQuickItem* item = qml.load(
        "MonthDragGesture { month: monthState; width: 700; height: 680\n"
        "  MouseArea { objectName: \"taker\"; anchors.fill: parent } }");
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(qml.show());
    const QPointF start = row.topLeft() + QPointF(10, 8);
    press(start);
    moveTo(start + QPointF(0, 100));
    // The child really holds the press, so the floating row shows that the gesture follows the
    // pointer without being the item that took it.
    ASSERT_TRUE(find("taker")->property("pressed").toBool());
    ASSERT_TRUE(drag.floating());
    EXPECT_EQ(drag.originEventID(), standup.id);
    release(start + QPointF(0, 100));
    EXPECT_EQ(app->finishedDrops, 1);
    EXPECT_FALSE(item->property("pressing").toBool());
}

TEST_F(MonthDragView, TheStripsNameTheNeighbouringMonths) {
    app->month = MonthLayout::make(2026, 1, calendar);
    month.refresh();
    show(false);
    // The year is named only where it differs from the shown month's: January 2026 needs it for
    // December 2025 but not for February. December 2026 below is the mirror case.
    EXPECT_EQ(pillText(strip("previous")), QStringLiteral("‹ 2025년 12월"));
    EXPECT_EQ(pillText(strip("next")), QStringLiteral("2월 ›"));
    app->month = MonthLayout::make(2026, 12, calendar);
    month.refresh();
    EXPECT_EQ(pillText(strip("previous")), QStringLiteral("‹ 11월"));
    EXPECT_EQ(pillText(strip("next")), QStringLiteral("2027년 1월 ›"));
}

TEST_F(MonthDragView, HeldBelowTheGridAtHalfTheWidthThePillSitsAtAQuarter) {
    load({standup});
    show();
    lift("standup");
    moveTo({350, 640});  // the next band, exactly half of 700
    EXPECT_EQ(drag.edge(), MonthEdge::next);
    EXPECT_EQ(strip("next")->opacity(), 1);
    EXPECT_EQ(strip("previous")->opacity(), 0);
    // The pill sits in the middle of the half the pointer is not in. An x of exactly 350 counts as
    // the right half, so the pill is centred in the left one, at 350 / 2 = 175, and at y 654.
    EXPECT_EQ(pillCentre(strip("next")), QPointF(175, 680 - 12 - 14));
    moveTo({349, 80});  // the band above the grid, left of the middle
    EXPECT_EQ(drag.edge(), MonthEdge::previous);
    EXPECT_EQ(strip("previous")->opacity(), 1);
    EXPECT_EQ(strip("next")->opacity(), 0);
    // One point further left the halves swap: 349 is in the left half, so the pill is centred in
    // the right one, at 700 × 3 / 4 = 525, and at y 81.
    EXPECT_EQ(pillCentre(strip("previous")), QPointF(525, 100 - 10 - 9));
    release({349, 80});
}

TEST_F(MonthDragView, AReturningGhostGlidesOrWithReducedMotionVanishesAtOnce) {
    auto* environment = qml.singleton<AccessibilityEnvironment>("AccessibilityEnvironment");
    ASSERT_NE(environment, nullptr);
    load({standup});
    show();
    // Taken before the first lift; both passes compare against it, since a returned row leaves the
    // event where it was.
    const QPointF rowAt = find("event-standup")->mapToScene({0, 0});
    for (const bool reduce : {false, true}) {
        environment->setSystemReduceMotion(reduce);
        lift("standup");
        find("month-drag-gesture")->ungrabMouse();
        QQuickItem* floating = ghost();
        ASSERT_NE(floating, nullptr);
        if (reduce) {
            // With reduced motion the floating row still exists until the return time is over, but
            // is already invisible and at its origin.
            EXPECT_EQ(floating->opacity(), 0);
            EXPECT_EQ(floating->mapToScene({0, 0}), rowAt);
        } else {
            EXPECT_EQ(floating->opacity(), 1);
            EXPECT_NE(floating->mapToScene({0, 0}), rowAt);  // on its way
            testsupport::spinUntil([&] { return floating->mapToScene({0, 0}) == rowAt; });
        }
        // Losing the grab left the button down; it is let go so that the next pass starts with a
        // fresh press.
        QTest::mouseRelease(&qml.view(), Qt::LeftButton);
        scheduler.advance(MonthDragModel::returnDuration);
        // The next pass must not begin while this floating row exists, or ghost() could find the
        // old one.
        testsupport::spinUntil([&] { return ghost() == nullptr; });
    }
}

}  // namespace
}  // namespace velmoran
