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

// Loads marks, outlines and painted lines from QML text and checks their shapes, visibility,
// layout and pixels under different accessibility settings. Tests set the mark order and the
// forced or system settings on the engine's environment singleton, and the loaded items follow
// through their bindings, also when a setting changes later. The two line tests stack a reference
// built from plain items above or beside its painted counterpart in one picture and count the
// pixels that differ. Their band positions depend on the heights written in the QML.
class CalendarMarkView : public testing::Test {
protected:
    // The engine's singleton, made by reading it from QML once.
    AccessibilityEnvironment& environment() {
        // The singleton belongs to the engine in `qml`, so the items loaded later read the same
        // object that the tests change. The pointer is kept, so the probe is loaded once for each
        // test.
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
        // Each mark gets the name "mark" and its index, which shapes() uses to find it. The ids go
        // into the source unescaped, so they must hold no quotes or backslashes.
        for (int i = 0; i < ids.size(); ++i) {
            const QByteArray id = ids[i].isEmpty() ? "undefined" : "\"" + ids[i].toUtf8() + "\"";
            body += "  CalendarMark { objectName: \"mark" + QByteArray::number(i) +
                    "\"; size: 10; color: \"red\"; calendarID: " + id +
                    "; onlyWhenDifferentiating: " + (onlyWhenDifferentiating ? "true" : "false") +
                    " }\n";
        }
        return qml.load(body + "}");
    }

    // Needs marks 0 to count - 1 to be loaded already. The raw value is unwrapped without a test,
    // so each mark has to report a number that is a known shape.
    std::vector<CalendarMarkShape> shapes(int count) {
        std::vector<CalendarMarkShape> result;
        for (int i = 0; i < count; ++i) {
            QQuickItem* mark = qml.find(QStringLiteral("mark%1").arg(i));
            result.push_back(*calendarMarkShapeFromRawValue(mark->property("shape").toInt()));
        }
        return result;
    }

    // The pixels of the `size` band at `top` that differ from the same band at `other`.
    static int differingPixels(const QImage& frame, QSize size, int top, int other) {
        // Coordinates are image pixels. They match the QML positions when the grabbed frame has
        // one pixel for each unit, and both bands must lie inside the frame.
        int count = 0;
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x)
                count += frame.pixel(x, top + y) != frame.pixel(x, other + y);
        return count;
    }

    testsupport::QmlTestView qml;
    AccessibilityEnvironment* environment_ = nullptr;
};

TEST_F(CalendarMarkView, ForcedDifferentiateGivesEachCalendarItsShape) {
    const QStringList order{"a", "b", "c", "d", "e", "f"};
    // "c" is listed twice, and its first place must decide. Index 2 gives the triangle, while
    // index 6 would wrap to 1 and give the square.
    environment().setCalendarMarkOrder(order + QStringList{"c"});
    environment().setForceDifferentiate(Override::on);
    ASSERT_NE(marks(order + QStringList{"c", "", "zz"}), nullptr);
    using S = CalendarMarkShape;
    // Five shapes are dealt out in order, so "f" at index 5 wraps round to the circle. The last
    // two marks have no id and an id that is not in the order; both fall back to the circle.
    EXPECT_EQ(shapes(9), (std::vector{S::circle, S::square, S::triangle, S::diamond, S::ring,
                                      S::circle, S::triangle, S::circle, S::circle}));

    // Forcing the setting off beats the system's wish. The marks are not loaded again, so their
    // shapes have to change through the bindings.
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
    // Grabs a new frame at each call, so it shows the state after the latest change. (5, 5) is the
    // middle of the 10-unit mark.
    const auto drawn = [this] { return qml.view().grabWindow().pixelColor(5, 5); };
    EXPECT_FALSE(mark->isVisible());
    // No width either, so a hidden mark leaves no gap in its row.
    EXPECT_EQ(mark->implicitWidth(), 0);
    // The mark's first child does the painting. Without the ItemHasContents flag the scene graph
    // draws nothing for it.
    QQuickItem* shape = mark->childItems().first();
    EXPECT_NE(drawn(), QColor(Qt::red));
    EXPECT_FALSE(shape->flags() & QQuickItem::ItemHasContents) << "a hidden mark keeps no picture";
    environment().setSystemDifferentiate(true);
    EXPECT_TRUE(mark->isVisible());
    EXPECT_EQ(mark->implicitWidth(), 10);
    EXPECT_EQ(drawn(), QColor(Qt::red));
    // Hiding again after a picture was drawn: the flag has to be cleared once more, not just be
    // unset at the start.
    environment().setSystemDifferentiate(false);
    EXPECT_FALSE(shape->flags() & QQuickItem::ItemHasContents);
    EXPECT_NE(drawn(), QColor(Qt::red));
}

TEST_F(CalendarMarkView, ARingIsHollowAndAMarkWithoutColourUsesSecondaryInk) {
    // "e" is fifth in the order and so gets the ring, the fifth shape.
    environment().setCalendarMarkOrder({"a", "b", "c", "d", "e"});
    environment().setForceDifferentiate(Override::on);
    QQuickItem* root = qml.load(R"(
Row {
    CalendarMark { objectName: "ring"; size: 40; color: "red"; calendarID: "e" }
    CalendarMark { objectName: "plain"; size: 40 }
})");
    ASSERT_NE(root, nullptr);
    ASSERT_TRUE(qml.show());
    // The ring fills x = 0 to 40 at the start of the row, so (20, 20) is its centre and (2, 20)
    // lies within its left line.
    const QImage frame = qml.view().grabWindow();
    EXPECT_EQ(frame.pixelColor(20, 20), QColor(Qt::white));  // the ring's hole
    EXPECT_EQ(frame.pixelColor(2, 20), QColor(Qt::red));     // its 8-point line
    // Read from the painting child, which holds the colour in use; the mark itself was given none.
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
    // Taken before any setting changes and compared at the end. "off" sits to the right of the
    // first rectangle, so an outline that made that rectangle wider would push it along.
    const QRectF before = off->mapRectToScene(off->boundingRect());
    EXPECT_EQ(on->opacity(), 0);
    environment().setSystemIncreasedContrast(true);
    EXPECT_EQ(on->opacity(), 1);
    EXPECT_EQ(off->opacity(), 0);
    // A forced value beats the system's in both directions, while borderEnabled: false keeps the
    // outline hidden whatever the setting.
    environment().setForceIncreasedContrast(Override::off);
    EXPECT_EQ(on->opacity(), 0);
    environment().setForceIncreasedContrast(Override::on);
    EXPECT_EQ(off->opacity(), 0);
    EXPECT_EQ(off->mapRectToScene(off->boundingRect()), before);
}

// The month grid's event lines are painted as one picture each; they must lay out and look as
// the mark and Text they replace, with and without the mark, cut at the tail or not.
TEST_F(CalendarMarkView, AMarkedLineLaysOutAndDrawsAsAMarkAndAText) {
    // "b" comes second and is forced to its shape, the square, so the comparison also covers a
    // mark that is not the default circle.
    environment().setCalendarMarkOrder({"a", "b"});
    environment().setForceDifferentiate(Override::on);
    // `spacing` is the gap between mark and text, and it has no effect where the mark is hidden.
    struct Case {
        const char* text;
        bool mark;
        int spacing;
    };
    for (const Case& c : {Case{"스프린트 리뷰 Sprint review and more words", true, 4},
                          Case{"점심", true, 4}, Case{"워크숍 둘째 날, 종일", false, 3}}) {
        SCOPED_TRACE(c.text);
        // These become properties of the root Column, added at the end of its source, and both
        // cells read them from there. The text is not escaped, so it must hold no quotes or
        // backslashes.
        const QByteArray args = QByteArray("text: \"") + c.text +
                                "\"; markShown: " + (c.mark ? "true" : "false") +
                                "; spacing: " + QByteArray::number(c.spacing);
        // Two cells, each 120 by 16. The upper one builds the line from a CalendarMark and a Text,
        // the lower one paints it with MarkedLine. Both take the shape of "b" from the
        // environment, so any difference comes from layout or drawing.
        QQuickItem* root = qml.load(R"(
Column {
    property string text
    property bool markShown
    property real spacing
    Item {
        width: 120; height: 16
        Item {
            width: 120; height: Math.max(mark.visible ? mark.height : 0, text.height)
            anchors.verticalCenter: parent.verticalCenter
            CalendarMark {
                id: mark; size: 6; color: "red"; calendarID: "b"; visible: markShown
                anchors.verticalCenter: parent.verticalCenter
            }
            Text {
                id: text; objectName: "text"
                x: mark.visible ? mark.width + spacing : 0; width: 120 - x
                anchors.verticalCenter: parent.verticalCenter
                text: parent.parent.parent.text; elide: Text.ElideRight
                maximumLineCount: 1; font: Theme.medium11; color: Theme.ink
            }
        }
    }
    Item {
        width: 120; height: 16
        MarkedLine {
            objectName: "line"
            width: 120; height: implicitHeight
            anchors.verticalCenter: parent.verticalCenter
            text: parent.parent.text; markShown: parent.parent.markShown
            spacing: parent.parent.spacing
            font: Theme.medium11; color: Theme.ink; markColor: "red"; markSize: 6
            markShape: AccessibilityEnvironment.markShape("b",
                AccessibilityEnvironment.differentiate, AccessibilityEnvironment.calendarMarkOrder)
        }
    }
    )" + args + "\n}");
        ASSERT_NE(root, nullptr);
        ASSERT_TRUE(qml.show());
        QQuickItem* text = qml.find(QStringLiteral("text"));
        QQuickItem* line = qml.find(QStringLiteral("line"));
        EXPECT_EQ(line->implicitHeight(), text->implicitHeight());
        // With the mark shown the text starts at 6 + 4 = 10, so the line's own width must count
        // the mark and the gap; without it the text starts at 0.
        EXPECT_DOUBLE_EQ(line->implicitWidth(), text->x() + text->implicitWidth());
        // The cells start at y = 0 and y = 16. There is no tolerance: one differing pixel fails
        // the case.
        EXPECT_EQ(differingPixels(qml.view().grabWindow(), {120, 16}, 0, 16), 0)
            << "pixels drawn otherwise";
    }
}

// The grid's day numbers and more lines: text centred in a frame as an anchored Text sits, or
// after a padding, each drawn as the Text it replaces.
TEST_F(CalendarMarkView, CentredAndPaddedLinesDrawAsTheirTexts) {
    // The frame is the text's width plus 10 but at least 20, so short and longer texts try both
    // sides of that limit: a text 6 wide gets 20, one 30 wide gets 40.
    for (const char* text : {"17", "4월 1일", "+2개", "12개"}) {
        SCOPED_TRACE(text);
        // Four cells with heights 20, 20, 14 and 14, so they start at y = 0, 20, 40 and 54. The
        // first and third are the Text references, the second and fourth their painted
        // counterparts. Changing a height here means changing the positions compared below.
        QQuickItem* root = qml.load(QByteArray(R"(
Column {
    property string text: ")") + text +
                                    R"("
    Item {
        width: 60; height: 20
        Item {
            width: Math.max(20, number.implicitWidth + 10); height: 20
            Text { id: number; anchors.centerIn: parent; text: parent.parent.parent.text; font: Theme.bold12 }
        }
    }
    Item {
        width: 60; height: 20
        MarkedLine {
            width: Math.max(20, textWidth + 10); height: 20
            centred: true; text: parent.parent.text; font: Theme.bold12
        }
    }
    Item {
        width: 60; height: 14
        Item {
            width: more.implicitWidth + 8; height: 14
            Text {
                id: more; x: 4; anchors.verticalCenter: parent.verticalCenter
                text: parent.parent.parent.text; font: Theme.semibold10_5; color: Theme.inkSecondary
            }
        }
    }
    Item {
        width: 60; height: 14
        MarkedLine {
            width: textWidth + 8; height: 14; leftPadding: 4
            text: parent.parent.text; font: Theme.semibold10_5; color: Theme.inkSecondary
        }
    }
})");
        ASSERT_NE(root, nullptr);
        ASSERT_TRUE(qml.show());
        // One frame serves both comparisons, because all four cells are in it.
        const QImage frame = qml.view().grabWindow();
        EXPECT_EQ(differingPixels(frame, {60, 20}, 0, 20), 0) << "the centred number";
        // The padded width is the text plus 8, with 4 of it on the left, so the text must start at
        // x = 4 in both cells.
        EXPECT_EQ(differingPixels(frame, {60, 14}, 40, 54), 0) << "the padded line";
    }
}

}  // namespace
}  // namespace velmoran
