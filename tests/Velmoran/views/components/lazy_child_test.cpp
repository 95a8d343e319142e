// The decoration made only while it shows: an item of its host's while active, nothing in the
// scene while not, drawn by its z over or under the host's other children.
#include <gtest/gtest.h>

#include <QPointer>
#include <QTest>

#include "QmlTestView.h"
#include "views/components/LazyChild.h"

namespace velmoran {
namespace {

// The host's items as the scene graph holds them: what a frame walks.
qsizetype sceneChildren(QQuickItem* host) { return host->childItems().size(); }

TEST(LazyChild, MakesItsItemOnlyWhileActiveAsAChildOfItsHost) {
    testsupport::QmlTestView qml;
    QQuickItem* root = qml.load(R"(
Rectangle {
    id: host
    property bool on: false
    property alias lazy: lazy
    width: 120; height: 80; color: "white"
    Rectangle { objectName: "under"; anchors.fill: parent; color: "blue"; visible: false }
    LazyChild {
        id: lazy
        active: host.on
        Rectangle {
            objectName: "made"
            anchors.fill: parent  // the host's size from the start
            anchors.margins: 10
            color: "red"
        }
    }
})");
    ASSERT_NE(root, nullptr);
    ASSERT_TRUE(qml.show());
    auto* lazy = qvariant_cast<LazyChild*>(root->property("lazy"));
    ASSERT_NE(lazy, nullptr);

    EXPECT_EQ(lazy->item(), nullptr);
    EXPECT_EQ(qml.find(QStringLiteral("made")), nullptr);
    EXPECT_EQ(sceneChildren(root), 1) << "an inactive one adds nothing to the scene";

    root->setProperty("on", true);
    QPointer<QQuickItem> made = lazy->item();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->parentItem(), root);
    EXPECT_EQ(made->parent(), root);
    EXPECT_EQ(made->objectName(), QStringLiteral("made"));
    EXPECT_EQ(made->position(), QPointF(10, 10));
    EXPECT_EQ(made->size(), QSizeF(100, 60));
    EXPECT_EQ(qml.view().grabWindow().pixelColor(60, 40), QColor(Qt::red));
    root->setWidth(240);
    EXPECT_EQ(made->size(), QSizeF(220, 60)) << "its bindings follow the host";

    root->setProperty("on", false);
    EXPECT_EQ(lazy->item(), nullptr);
    EXPECT_EQ(qml.find(QStringLiteral("made")), nullptr) << "gone from the host at once";
    EXPECT_EQ(sceneChildren(root), 1);
    EXPECT_EQ(qml.view().grabWindow().pixelColor(60, 40), QColor(Qt::white));
    QTRY_VERIFY_WITH_TIMEOUT(made.isNull(), 5000);

    root->setProperty("on", true);
    ASSERT_NE(lazy->item(), nullptr) << "made anew";
    EXPECT_EQ(lazy->item()->size(), QSizeF(220, 60));
}

// Active when made: the item comes with its host. A z under 0 draws it under the host's
// other children, though it is made after them; destroyed with its host.
TEST(LazyChild, ActiveFromTheStartAndStackedByItsZ) {
    testsupport::QmlTestView qml;
    QQuickItem* root = qml.load(R"(
Item {
    width: 100; height: 100
    Item {
        objectName: "host"
        anchors.fill: parent
        LazyChild {
            Rectangle { objectName: "under"; z: -1; anchors.fill: parent; color: "red" }
        }
        Rectangle { x: 0; y: 0; width: 50; height: 100; color: "green" }
        LazyChild {
            Rectangle { objectName: "over"; x: 40; y: 0; width: 20; height: 20; color: "blue" }
        }
    }
})");
    ASSERT_NE(root, nullptr);
    ASSERT_TRUE(qml.show());
    QPointer<QQuickItem> under = qml.find(QStringLiteral("under"));
    ASSERT_NE(under, nullptr);
    ASSERT_NE(qml.find(QStringLiteral("over")), nullptr);
    const QImage picture = qml.view().grabWindow();
    EXPECT_EQ(picture.pixelColor(25, 50), QColor(u"green")) << "under the sibling before it";
    EXPECT_EQ(picture.pixelColor(75, 50), QColor(Qt::red));
    EXPECT_EQ(picture.pixelColor(45, 10), QColor(u"blue")) << "over the sibling before it";

    delete qml.find(QStringLiteral("host"));
    QTRY_VERIFY_WITH_TIMEOUT(under.isNull(), 5000);
}

}  // namespace
}  // namespace velmoran
