// The item that draws nothing: frames the window draws with it over moving items, each
// repainting only what changed, show exactly what a window drawing the same scene afresh shows,
// wherever the items stop, whole or half points. (Without it, a half-point move leaves rows
// that still show the last frame. Full repaints, a grab, round half-covered rows otherwise, so
// they are no measure here.)
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QQuickItem>
#include <QScreen>
#include <functional>

#include "QmlTestView.h"
#include "SpinUntil.h"

namespace velmoran {
namespace {

// Overlapping rounded and square rectangles and texts, moved as a scrolled timeline moves
// its content, under a clip; with `area`, the item lies over them.
QByteArray scene(bool area) {
    return R"(
Rectangle {
    width: 400; height: 300; color: "white"
    Item {
        y: 20; width: 400; height: 260; clip: true
        Item {
            objectName: "content"
            width: 400; height: 900
            Repeater {
                model: 120
                Rectangle {
                    required property int index
                    x: (index % 9) * 41; y: index * 7; width: 60; height: 30 + index % 5 * 6
                    radius: index % 2 ? 5 : 0
                    color: Qt.hsla((index % 12) / 12, 0.6, 0.6, index % 3 ? 1 : 0.7)
                    Text { x: 3; y: 2; text: "회의 " + parent.index; font.pixelSize: 11 }
                }
            }
            RepaintArea { anchors.fill: parent; visible: )" +
           QByteArray(area ? "true" : "false") + R"( }
        }
    }
})";
}

// What `window` shows once it has drawn a frame after `change`: its backing store, not a
// repaint.
QImage shownAfter(QQuickWindow& window, const std::function<void()>& change) {
    int frames = 0;
    const QMetaObject::Connection counting =
        QObject::connect(&window, &QQuickWindow::frameSwapped, [&frames] { ++frames; });
    change();
    testsupport::spinUntil([&] { return frames > 0; });
    QObject::disconnect(counting);
    EXPECT_GT(frames, 0) << "no frame";
    return window.screen()
        ->grabWindow(window.winId())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

TEST(RepaintArea, FramesOfMovingItemsShowWhatAFreshWindowShows) {
    testsupport::QmlTestView moving;
    ASSERT_NE(moving.load(scene(true)), nullptr);
    ASSERT_TRUE(moving.show());
    QQuickItem* content = moving.find(QStringLiteral("content"));
    ASSERT_NE(content, nullptr);
    for (const double y :
         {-1.0, -2.0, -37.0, -36.5, -36.25, -100.75, -300.0, -299.5, -299.0, 0.0}) {
        const QImage shown = shownAfter(moving.view(), [&] { content->setY(y); });
        testsupport::QmlTestView fresh;
        ASSERT_NE(fresh.load(scene(false)), nullptr);
        QQuickItem* freshContent = fresh.find(QStringLiteral("content"));
        ASSERT_NE(freshContent, nullptr);
        freshContent->setY(y);
        const QImage expected = shownAfter(fresh.view(), [&] { ASSERT_TRUE(fresh.show()); });
        EXPECT_EQ(shown, expected) << "scrolled to " << y;
    }
}

}  // namespace
}  // namespace velmoran
