// Calendar marks and contrast outlines in QML, offscreen, with the environment set as the
// hosting views set it.
#include <gtest/gtest.h>

#include <QImage>
#include <QQmlEngine>

#include "QmlTestView.h"
#include "views/components/AccessibilityEnvironment.h"
#include "views/components/CalendarMarks.h"

namespace velmoran {
namespace {

using Override = AccessibilityEnvironment::Override;

class CalendarMarkView : public testing::Test {
protected:
    // The engine's singleton, made by reading it from QML once.
    AccessibilityEnvironment& environment() {
        if (!environment_) {
            QQuickItem* probe =
                qml.load("Item { property var env: AccessibilityEnvironment }", false);
            environment_ = qvariant_cast<AccessibilityEnvironment*>(probe->property("env"));
        }
        return *environment_;
    }

    // A row of marks, one for each of `ids` (an empty id stands for none).
    QQuickItem* marks(const QStringList& ids, bool onlyWhenDifferentiating = false) {
        QByteArray body = "Row {\n";
        for (int i = 0; i < ids.size(); ++i) {
            const QByteArray id = ids[i].isEmpty() ? "undefined" : "\"" + ids[i].toUtf8() + "\"";
            body += "  CalendarMark { objectName: \"mark" + QByteArray::number(i) +
                    "\"; size: 10; color: \"red\"; calendarID: " + id +
                    "; onlyWhenDifferentiating: " + (onlyWhenDifferentiating ? "true" : "false") +
                    " }\n";
        }
        return qml.load(body + "}");
    }

    std::vector<CalendarMarkShape> shapes(int count) {
        std::vector<CalendarMarkShape> result;
        for (int i = 0; i < count; ++i) {
            QQuickItem* mark = qml.find(QStringLiteral("mark%1").arg(i));
            result.push_back(*calendarMarkShapeFromRawValue(mark->property("shape").toInt()));
        }
        return result;
    }

    testsupport::QmlTestView qml;
    AccessibilityEnvironment* environment_ = nullptr;
};

TEST_F(CalendarMarkView, ForcedDifferentiateGivesEachCalendarItsShape) {
    const QStringList order{"a", "b", "c", "d", "e", "f"};
    environment().setCalendarMarkOrder(order + QStringList{"c"});
    environment().setForceDifferentiate(Override::on);
    ASSERT_NE(marks(order + QStringList{"c", "", "zz"}), nullptr);
    using S = CalendarMarkShape;
    EXPECT_EQ(shapes(9), (std::vector{S::circle, S::square, S::triangle, S::diamond, S::ring,
                                      S::circle, S::triangle, S::circle, S::circle}));

    environment().setSystemDifferentiate(true);
    environment().setForceDifferentiate(Override::off);
    EXPECT_EQ(shapes(6), std::vector<S>(6, S::circle));
}

TEST_F(CalendarMarkView, OnlyWhenDifferentiatingDrawsNothingOtherwise) {
    environment().setCalendarMarkOrder({"a"});
    QQuickItem* row = marks({"a"}, true);
    ASSERT_NE(row, nullptr);
    QQuickItem* mark = qml.find(QStringLiteral("mark0"));
    ASSERT_TRUE(qml.show());
    const auto drawn = [this] { return qml.view().grabWindow().pixelColor(5, 5); };
    EXPECT_FALSE(mark->isVisible());
    EXPECT_EQ(mark->implicitWidth(), 0);
    QQuickItem* shape = mark->childItems().first();
    EXPECT_NE(drawn(), QColor(Qt::red));
    EXPECT_FALSE(shape->flags() & QQuickItem::ItemHasContents) << "a hidden mark keeps no picture";
    environment().setSystemDifferentiate(true);
    EXPECT_TRUE(mark->isVisible());
    EXPECT_EQ(mark->implicitWidth(), 10);
    EXPECT_EQ(drawn(), QColor(Qt::red));
    environment().setSystemDifferentiate(false);
    EXPECT_FALSE(shape->flags() & QQuickItem::ItemHasContents);
    EXPECT_NE(drawn(), QColor(Qt::red));
}

TEST_F(CalendarMarkView, ARingIsHollowAndAMarkWithoutColourUsesSecondaryInk) {
    environment().setCalendarMarkOrder({"a", "b", "c", "d", "e"});
    environment().setForceDifferentiate(Override::on);
    QQuickItem* root = qml.load(R"(
Row {
    CalendarMark { objectName: "ring"; size: 40; color: "red"; calendarID: "e" }
    CalendarMark { objectName: "plain"; size: 40 }
})");
    ASSERT_NE(root, nullptr);
    ASSERT_TRUE(qml.show());
    const QImage frame = qml.view().grabWindow();
    EXPECT_EQ(frame.pixelColor(20, 20), QColor(Qt::white));  // the ring's hole
    EXPECT_EQ(frame.pixelColor(2, 20), QColor(Qt::red));     // its 8-point line
    EXPECT_EQ(qml.find(QStringLiteral("plain"))->childItems().first()->property("color"),
              QVariant(QColor(92, 87, 78)));
}

TEST_F(CalendarMarkView, ContrastOutlineShowsOnlyEnabledAndInForceWithoutMovingLayout) {
    QQuickItem* root = qml.load(R"(
Row {
    Rectangle {
        width: 40; height: 20
        IncreasedContrastBorder { objectName: "on" }
    }
    Rectangle {
        width: 40; height: 20
        IncreasedContrastBorder { objectName: "off"; borderEnabled: false }
    }
})");
    ASSERT_NE(root, nullptr);
    QQuickItem* on = qml.find(QStringLiteral("on"));
    QQuickItem* off = qml.find(QStringLiteral("off"));
    const QRectF before = off->mapRectToScene(off->boundingRect());
    EXPECT_EQ(on->opacity(), 0);
    environment().setSystemIncreasedContrast(true);
    EXPECT_EQ(on->opacity(), 1);
    EXPECT_EQ(off->opacity(), 0);
    environment().setForceIncreasedContrast(Override::off);
    EXPECT_EQ(on->opacity(), 0);
    environment().setForceIncreasedContrast(Override::on);
    EXPECT_EQ(off->opacity(), 0);
    EXPECT_EQ(off->mapRectToScene(off->boundingRect()), before);
}

}  // namespace
}  // namespace velmoran
