/*
 * Checks that a resize grip asks for a reset on a double-click that hardly moves, and that a size
 * reader reports the window's size when it changes. Mouse events are built by hand and sent to the
 * window, so positions are window coordinates and the exact travel between press and release is
 * known. QML handlers count the resets and collect the sizes.
 */
#include <gtest/gtest.h>

#include <QMouseEvent>

#include "QmlTestView.h"
#include "SpinUntil.h"

namespace velmoran {
namespace {

using testsupport::spinUntil;

class ResizeGripTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The grip starts at 100,100 and is 24 wide, so its corner ends at 124; the test positions
        // build on this.
        grip = qml.load(R"(
ResizeGrip {
    x: 100; y: 100
    property int resets: 0
    onDoubleClicked: resets++
})");
        ASSERT_NE(grip, nullptr);
        ASSERT_TRUE(qml.show());
    }

    void send(QEvent::Type type, QPointF at, Qt::MouseButtons buttons) {
        // `buttons` is the state after the event, which is why releases pass NoButton.
        QMouseEvent event(type, at, at, qml.view().mapToGlobal(at), Qt::LeftButton, buttons,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(&qml.view(), &event);
    }
    // A double-click at `at` whose second press moves `by` before it is released.
    void doubleClick(QPointF by, QPointF at = {106, 106}) {
        send(QEvent::MouseButtonPress, at, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, at, Qt::NoButton);
        // Qt sends a window the second press as an ordinary press followed by the double-click
        // event, and this order is kept here.
        send(QEvent::MouseButtonPress, at, Qt::LeftButton);
        send(QEvent::MouseButtonDblClick, at, Qt::LeftButton);
        send(QEvent::MouseMove, at + by, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, at + by, Qt::NoButton);
    }
    int resets() const { return grip->property("resets").toInt(); }

    testsupport::QmlTestView qml;
    QQuickItem* grip = nullptr;
};

// Exactly 3 points still counts and 3.1 does not, so the count stays at 1. The shift of -3 shows
// that direction does not matter.
TEST_F(ResizeGripTest, DoubleClickWithinThreePointsResets) {
    doubleClick({3, 0});
    EXPECT_EQ(resets(), 1);
    doubleClick({3.1, 0});
    EXPECT_EQ(resets(), 1);
    doubleClick({0, -3});
    EXPECT_EQ(resets(), 2);
}

// 101 and 123 lie inside the corner, 125 just past its end at 124.
TEST_F(ResizeGripTest, TheWholeCornerTakesTheDoubleClick) {
    EXPECT_EQ(grip->width(), 24);
    doubleClick({}, {101, 101});
    doubleClick({}, {123, 123});
    EXPECT_EQ(resets(), 2);
    doubleClick({}, {125, 125});
    EXPECT_EQ(resets(), 2) << "outside the 24-point corner";
}

TEST_F(ResizeGripTest, SingleClicksAndTheAccessibilityPress) {
    const QPointF at(106, 106);
    send(QEvent::MouseButtonPress, at, Qt::LeftButton);
    send(QEvent::MouseMove, at + QPointF(1, 1), Qt::LeftButton);
    send(QEvent::MouseButtonRelease, at + QPointF(1, 1), Qt::NoButton);
    EXPECT_EQ(resets(), 0);
    // The press is invoked by name on the item itself, with no mouse event, and must reset at
    // once.
    QQuickItem* hit = qml.find(QStringLiteral("resize-grip"));
    ASSERT_NE(hit, nullptr);
    QMetaObject::invokeMethod(hit, "press");
    EXPECT_EQ(resets(), 1);
}

TEST(HostWindowSizeReader, ReportsEachNewSizeOnceAfterLayout) {
    testsupport::QmlTestView qml;
    QQuickItem* reader = qml.load(R"(
HostWindowSizeReader {
    property var sizes: []
    onSizeReported: size => sizes.push(size.width + "x" + size.height)
})");
    ASSERT_NE(reader, nullptr);
    ASSERT_TRUE(qml.show());
    const auto sizes = [&] { return reader->property("sizes").toStringList(); };
    spinUntil([&] { return sizes().size() == 1; });
    EXPECT_EQ(sizes().first(), QStringLiteral("400x300"));
    // Neither another polish nor a resize to the same 400x300 may add a report; the next comes
    // with 500x320.
    reader->polish();
    qml.view().resize(400, 300);
    QCoreApplication::processEvents();
    EXPECT_EQ(sizes().size(), 1);
    qml.view().resize(500, 320);
    spinUntil([&] { return sizes().size() == 2; });
    EXPECT_EQ(sizes().last(), QStringLiteral("500x320"));
}

}  // namespace
}  // namespace velmoran
