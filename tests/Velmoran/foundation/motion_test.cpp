/*
 * Checks how a window is brought up: faded in from transparent when hidden, at full opacity when
 * already visible or when motion is reduced. The tests record opacity changes by signal and run
 * the event loop past the fade's length, so a late or stray step would show. Comparison by value
 * of the motion types is checked at the end.
 */
#include "foundation/Motion.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QWindow>
#include <QtTest/QTest>
#include <algorithm>

namespace velmoran {
namespace {

// Every opacity the window is given, from now on.
struct OpacityTrace {
    // The slot writes through this, so a copy of the trace would record nothing.
    explicit OpacityTrace(QWindow& window) {
        QObject::connect(&window, &QWindow::opacityChanged,
                         [this](qreal opacity) { values.append(opacity); });
    }
    QList<qreal> values;
};

TEST(MotionTest, HiddenWindowFadesInToFullOpacity) {
    QWindow window;
    OpacityTrace trace(window);
    fadeInWindow(window, false);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.opacity(), 0.0);
    QElapsedTimer clock;
    clock.start();
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.opacity() == 1.0; }, 5000));
    // The clock starts after the fade does and timers are coarse, so 20 ms of slack are allowed.
    EXPECT_GE(clock.elapsed(), windowFadeMilliseconds - 20);
    // It only ever rose.
    EXPECT_TRUE(std::is_sorted(trace.values.begin(), trace.values.end()));
}

TEST(MotionTest, VisibleWindowNeverTurnsTransparent) {
    QWindow window;
    window.show();
    OpacityTrace trace(window);
    fadeInWindow(window, false);
    QTest::qWait(windowFadeMilliseconds + 50);
    EXPECT_EQ(window.opacity(), 1.0);
    // An empty list passes too: setting 1.0 over 1.0 need not signal.
    for (qreal value : trace.values) EXPECT_EQ(value, 1.0);
}

TEST(MotionTest, ShowingAgainMidFadeStopsTheFade) {
    QWindow window;
    fadeInWindow(window, false);
    QTest::qWait(windowFadeMilliseconds / 3);
    fadeInWindow(window, false);  // visible now
    EXPECT_EQ(window.opacity(), 1.0);
    // Attached after the jump to 1.0, so that jump is not counted; what is left to catch is a step
    // of the first fade.
    OpacityTrace trace(window);
    QTest::qWait(windowFadeMilliseconds + 50);
    EXPECT_TRUE(trace.values.isEmpty());
}

TEST(MotionTest, ReducedMotionShowsAtOnce) {
    QWindow window;
    OpacityTrace trace(window);
    fadeInWindow(window, true);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.opacity(), 1.0);
    QTest::qWait(windowFadeMilliseconds + 50);
    for (qreal value : trace.values) EXPECT_EQ(value, 1.0);
}

TEST(MotionTest, TransitionsAndFeaturesCompareByValue) {
    using Direction = MonthTransition::Direction;
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ((MonthTransition{Direction::next, 3}), (MonthTransition{Direction::next, 3}));
    EXPECT_NE((MonthTransition{Direction::next, 3}), (MonthTransition{Direction::next, 4}));
    EXPECT_NE((PreviewMotion::Features{true, true, true}), PreviewMotion::Features{});
}

}  // namespace
}  // namespace velmoran
