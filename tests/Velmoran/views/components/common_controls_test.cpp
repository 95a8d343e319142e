// The common controls offscreen, with synthetic mouse events.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QTest>
#include <algorithm>
#include <vector>

#include "QmlTestView.h"
#include "SpinUntil.h"
#include "views/Theme.h"
#include "views/components/AccessibilityEnvironment.h"
#include "views/components/ControlRules.h"

namespace velmoran {
namespace {

using testsupport::spinUntil;

class CommonControlsView : public testing::Test {
protected:
    void drag(QPointF from, QPointF to) {
        QTest::mousePress(&qml.view(), Qt::LeftButton, Qt::NoModifier, from.toPoint());
        QMouseEvent move(QEvent::MouseMove, to, to, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&qml.view(), &move);
        QMouseEvent release(QEvent::MouseButtonRelease, to, to, Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QCoreApplication::sendEvent(&qml.view(), &release);
    }

    testsupport::QmlTestView qml;
};

// The desktop's increased contrast reaches every token that has a second value, in light and
// dark, and is told to the views as an appearance change.
TEST(ThemeTokens, IncreasedContrastTakesTheSecondValues) {
    Theme theme;
    int changes = 0;
    QObject::connect(&theme, &Theme::appearanceChanged, [&] { ++changes; });
    EXPECT_EQ(theme.inkSecondary(), QColor(92, 87, 78));
    theme.setIncreasedContrast(true);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(theme.inkSecondary(), QColor(85, 81, 73));
    theme.setDark(true);
    EXPECT_EQ(theme.inkSecondary(), QColor(197, 190, 174));
    theme.setIncreasedContrast(false);
    EXPECT_EQ(theme.inkSecondary(), QColor(163, 157, 145));
    theme.setIncreasedContrast(false);
    EXPECT_EQ(changes, 3) << "an unchanged setting tells nothing";
}

// The views tests' harness turns a binding loop or a QML error into a failure of the test.
TEST(QmlTestViewWarnings, ABindingLoopOrAnErrorFailsTheTest) {
    EXPECT_NONFATAL_FAILURE(
        {
            testsupport::QmlTestView qml;
            qml.load("Item { width: height + 1; height: width + 1 }");
        },
        "Binding loop");
    EXPECT_NONFATAL_FAILURE(
        {
            testsupport::QmlTestView qml;
            qml.load("Item { Component.onCompleted: undefinedName.call() }");
        },
        "undefinedName");
}

TEST_F(CommonControlsView, AClickToleratesThreePointsOfMovement) {
    QQuickItem* root = qml.load(R"(
Rectangle {
    width: 200; height: 200
    property int clicks: 0
    ClickGesture { onClicked: parent.clicks += 1 }
})");
    ASSERT_NE(root, nullptr);
    ASSERT_TRUE(qml.show());
    const auto clicks = [&] { return root->property("clicks").toInt(); };
    drag({50, 50}, {53, 50});
    EXPECT_EQ(clicks(), 1);
    drag({50, 50}, {53.1, 50});
    EXPECT_EQ(clicks(), 1);
}

// The key sits before its label, four points apart, both centred on one line.
TEST_F(CommonControlsView, AKeyHintPutsItsCapBeforeItsLabel) {
    QQuickItem* hint = qml.load(R"(KeyHint { key: "esc"; label: "되돌리기" })");
    ASSERT_NE(hint, nullptr);
    ASSERT_TRUE(qml.show());
    QQuickItem* cap = qml.find(QStringLiteral("key-hint-cap"));
    QQuickItem* label = qml.find(QStringLiteral("key-hint-label"));
    ASSERT_NE(cap, nullptr);
    ASSERT_NE(label, nullptr);
    EXPECT_DOUBLE_EQ(label->x(), cap->width() + 4);
    EXPECT_DOUBLE_EQ(cap->y() + cap->height() / 2, label->y() + label->height() / 2);
    EXPECT_EQ(label->property("text").toString(), QStringLiteral("되돌리기"));
    EXPECT_EQ(cap->property("color").value<QColor>(), QColor(244, 241, 233));
}

TEST_F(CommonControlsView, ADisabledPrimaryButtonKeepsItsRestingFill) {
    QQuickItem* button = qml.load(R"(
PrimaryButton { width: 80; height: 30; text: "저장"; enabled: false })");
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(qml.show());
    QTest::mousePress(&qml.view(), Qt::LeftButton, Qt::NoModifier, QPoint(40, 15));
    EXPECT_EQ(button->property("fill").toInt(), int(ControlKinds::Fill::Rest));
    EXPECT_EQ(qml.find(QStringLiteral("primary-fill"))->property("color").value<QColor>(),
              QColor(17, 19, 24));
    EXPECT_DOUBLE_EQ(button->opacity(), 0.4);
    QTest::mouseRelease(&qml.view(), Qt::LeftButton, Qt::NoModifier, QPoint(40, 15));
    button->setEnabled(true);
    QTest::mousePress(&qml.view(), Qt::LeftButton, Qt::NoModifier, QPoint(40, 15));
    EXPECT_EQ(button->property("fill").toInt(), int(ControlKinds::Fill::Pressed));
    QTest::mouseRelease(&qml.view(), Qt::LeftButton, Qt::NoModifier, QPoint(40, 15));
}

// It opens from nothing to its content, and again when reopened.
TEST_F(CommonControlsView, AnimatedHeightOpensToItsContent) {
    QQuickItem* root = qml.load(R"(
AnimatedHeight {
    width: 100
    overflowBelow: 8
    property var reported: []
    onNaturalHeightReported: h => reported.push(h)
    Rectangle { width: 100; height: 120; color: "red" }
})");
    ASSERT_NE(root, nullptr);
    ASSERT_TRUE(qml.show());
    EXPECT_LT(root->height(), 120);  // it springs open
    spinUntil([&] { return root->height() == 120; }, 5000);
    EXPECT_EQ(root->height(), 120);
    EXPECT_EQ(root->property("reported").toList().last().toDouble(), 120);
    EXPECT_EQ(qml.find(QStringLiteral("animated-height-mask"))->height(), 128);

    // Reopened at rest, it starts again from nothing and springs back to its content.
    QMetaObject::invokeMethod(root, "reopen");
    EXPECT_EQ(root->height(), 0);
    spinUntil([&] { return root->height() > 60; }, 5000);
    EXPECT_GT(root->height(), 60) << "it springs open again";
    spinUntil([&] { return root->height() == 120; }, 5000);
    EXPECT_EQ(root->height(), 120);
}

TEST_F(CommonControlsView, AnimatedHeightShowsAtOnceWithReducedMotion) {
    qml.singleton<AccessibilityEnvironment>("AccessibilityEnvironment")
        ->setSystemReduceMotion(true);
    QQuickItem* root = qml.load(R"(
AnimatedHeight {
    width: 100
    property var reported: []
    onNaturalHeightReported: h => reported.push(h)
    Rectangle { width: 100; height: 120 }
})");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->height(), 120);
    EXPECT_EQ(root->property("reported").toList().last().toDouble(), 120);
}

// A spring under way lands at once when the springing stops, and stays there.
TEST_F(CommonControlsView, AnimatedHeightLandsItsSpringWhenTheSpringingStops) {
    QQuickItem* root = qml.load(R"(
AnimatedHeight {
    width: 100
    Rectangle { width: 100; height: 120 }
})");
    ASSERT_NE(root, nullptr);
    ASSERT_TRUE(qml.show());
    ASSERT_LT(root->height(), 120) << "it springs open";
    root->setProperty("springs", false);
    EXPECT_EQ(root->height(), 120);
    EXPECT_EQ(qml.find(QStringLiteral("animated-height-mask"))->height(), 120);
    QTest::qWait(100);  // a running spring would have moved it by now
    EXPECT_EQ(root->height(), 120);
}

// A spring lands exactly on its target once what is left of it moves less than half a point:
// its swing past the target still shows, its sub-pixel tail draws no frames.
TEST_F(CommonControlsView, AnimatedHeightLandsItsSpringOnTheTargetWithoutItsTail) {
    QQuickItem* root = qml.load(R"(
AnimatedHeight {
    width: 100
    property alias contentHeight: content.height
    Rectangle { id: content; width: 100; height: 120 }
})");
    ASSERT_NE(root, nullptr);
    ASSERT_TRUE(qml.show());
    spinUntil([&] { return root->height() == 120; }, 5000);
    ASSERT_TRUE(qml.waitUntilAtRest());

    std::vector<double> heights;
    QObject::connect(root, &QQuickItem::heightChanged, root,
                     [&] { heights.push_back(root->height()); });
    root->setProperty("contentHeight", 320);
    spinUntil([&] { return root->height() == 320; }, 5000);
    ASSERT_TRUE(qml.waitUntilAtRest()) << "the spring still draws frames";
    ASSERT_FALSE(heights.empty());
    EXPECT_EQ(heights.back(), 320) << "exactly on its target";
    EXPECT_GT(*std::max_element(heights.begin(), heights.end()), 321) << "the swing past it";
    // The whole spring takes 44 steps of a frame, its last 18 within half a point; a late
    // frame takes several steps at once, so that a busy machine only shows fewer.
    EXPECT_LE(heights.size(), 30u) << "the sub-pixel tail still ran";
}

// A card's solid inside changes nothing drawn: on whole and fractional places, with the
// border over the content or along the fill, and with square corners.
TEST(CardSolidInside, DrawsTheCardAsItsFillAlone) {
    struct Case {
        QRectF card;
        int radius;
        bool borderOnTop;
    } cases[] = {{QRectF(40, 30, 220, 140), 10, true},
                 {QRectF(40.5, 30.25, 201.5, 97.75), 10, true},
                 {QRectF(33.5, 21.5, 180, 90), 16, false},
                 {QRectF(40, 30, 120, 80), 0, false}};
    const auto picture = [](const Case& c, bool solid) {
        testsupport::QmlTestView qml;
        QQuickItem* root = qml.load(QStringLiteral(R"(
Rectangle {
    width: 320; height: 220; color: "white"
    Rectangle { x: 30; y: 40; width: 260; height: 12; color: "#3060c0" }
    Card {
        x: %1; y: %2; width: %3; height: %4
        radius: %5; borderOnTop: %6; solidInside: %7
        Text { x: 12; y: 12; text: "회의" }
    }
})")
                                        .arg(c.card.x())
                                        .arg(c.card.y())
                                        .arg(c.card.width())
                                        .arg(c.card.height())
                                        .arg(c.radius)
                                        .arg(c.borderOnTop ? u"true" : u"false")
                                        .arg(solid ? u"true" : u"false")
                                        .toUtf8());
        if (root == nullptr || !qml.show()) return QImage();
        return qml.view().grabWindow().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    };
    for (const Case& c : cases) {
        const QImage plain = picture(c, false);
        ASSERT_FALSE(plain.isNull());
        EXPECT_EQ(picture(c, true), plain) << c.card.x() << "," << c.card.y() << " r" << c.radius;
    }
}

// A card's border lies over whatever the card holds, and its shadow under it; a card that
// lies flat casts none.
TEST_F(CommonControlsView, ACardsBorderLiesOverItsContent) {
    QQuickItem* root = qml.load(R"(
Rectangle {
    width: 300; height: 200; color: "white"
    Card {
        x: 20; y: 20; width: 100; height: 60
        Rectangle { anchors.fill: parent; color: "red" }
    }
    Card { x: 160; y: 20; width: 100; height: 60; shadowed: false }
})");
    ASSERT_NE(root, nullptr);
    ASSERT_TRUE(qml.show());
    const QImage frame = qml.view().grabWindow();
    EXPECT_EQ(frame.pixelColor(70, 50), QColor(Qt::red));
    EXPECT_EQ(frame.pixelColor(70, 20), Theme().cardBorder());
    EXPECT_NE(frame.pixelColor(70, 85), QColor(Qt::white)) << "the shadow, 10 points down";
    EXPECT_EQ(frame.pixelColor(210, 85), QColor(Qt::white));
}

TEST_F(CommonControlsView, HoverTintsFollowThePointer) {
    QQuickItem* root = qml.load(R"(
Row {
    HoverButton { objectName: "quiet"; width: 60; height: 30; Text { text: "편집" } }
    Rectangle {
        width: 60; height: 30
        HoverHighlight { objectName: "off"; highlightEnabled: false }
    }
})");
    ASSERT_NE(root, nullptr);
    ASSERT_TRUE(qml.show());
    QQuickItem* tint = qml.find(QStringLiteral("hover-tint"));
    QTest::mouseMove(&qml.view(), QPoint(300, 250));
    EXPECT_EQ(tint->property("color").value<QColor>().alpha(), 0);  // transparent at rest
    QTest::mouseMove(&qml.view(), QPoint(30, 15));
    EXPECT_EQ(tint->property("color").value<QColor>(), Theme().hoverTint());
    QTest::mousePress(&qml.view(), Qt::LeftButton, Qt::NoModifier, QPoint(30, 15));
    EXPECT_EQ(tint->property("color").value<QColor>(), Theme().pressTint());
    QTest::mouseRelease(&qml.view(), Qt::LeftButton, Qt::NoModifier, QPoint(30, 15));

    QTest::mouseMove(&qml.view(), QPoint(90, 15));
    QQuickItem* off = qml.find(QStringLiteral("off"));
    EXPECT_TRUE(off->property("hovering").toBool());
    EXPECT_EQ(off->childItems().first()->opacity(), 0);
}

TEST_F(CommonControlsView, DividerTakesOnePointAndTodayMarkHasNoRingInLight) {
    QQuickItem* root = qml.load(R"(
Column {
    width: 100
    DividerLine { objectName: "divider"; width: 100; color: "black" }
    Rectangle { objectName: "below"; width: 100; height: 10 }
    Item {
        width: 20; height: 20
        TodayMark { objectName: "today"; active: true }
    }
})");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(qml.find(QStringLiteral("below"))->y(), 1);
    EXPECT_EQ(qml.find(QStringLiteral("divider"))->childItems().first()->y(), 3);
    EXPECT_FALSE(qml.find(QStringLiteral("today-mark-ring"))->isVisible());
    EXPECT_FALSE(qml.find(QStringLiteral("today-mark-glow"))->isVisible());
}

// In the dark scheme today's disc glows in its own ink, unmoved, and carries its faint ring;
// the glow shows around the disc where the light scheme leaves the background bare.
TEST_F(CommonControlsView, TodayMarkGlowsAndIsRingedInTheDark) {
    QQuickItem* root = qml.load(R"(
Rectangle {
    width: 80; height: 80; color: "black"
    Item {
        x: 30; y: 30; width: 20; height: 20
        TodayMark { active: true }
    }
})");
    ASSERT_NE(root, nullptr);
    ASSERT_TRUE(qml.show());
    Theme* theme = qml.singleton<Theme>("Theme");
    ASSERT_NE(theme, nullptr);
    const auto around = [&] {
        const QImage frame = qml.view().grabWindow();
        // 4 points left of the disc and level with its middle: beyond the ring, within the glow.
        return frame.pixelColor(QPoint(26, 40) * frame.devicePixelRatio());
    };
    theme->setDark(false);
    EXPECT_EQ(around(), QColor(Qt::black)) << "no glow in the light scheme";
    theme->setDark(true);
    EXPECT_TRUE(qml.find(QStringLiteral("today-mark-ring"))->isVisible());
    QQuickItem* glow = qml.find(QStringLiteral("today-mark-glow"));
    ASSERT_TRUE(glow->isVisible());
    EXPECT_EQ(glow->property("offsetY").toReal(), 0);
    EXPECT_EQ(glow->property("blur").toReal(), 10);
    const QColor ink = theme->ink();
    const QColor shade = glow->property("color").value<QColor>();
    EXPECT_EQ(shade.rgb(), ink.rgb());
    EXPECT_NEAR(shade.alphaF(), 0.45, 0.01);
    EXPECT_GT(around().lightness(), 0) << "the glow lights the background around the disc";
    theme->setDark(false);
}

// A frame follows whatever moves the item it is declared in: an ancestor's position, a
// Translate on an ancestor, the item's size, a new parent; a still scene measures nothing
// again. It adds nothing to the scene itself.
TEST_F(CommonControlsView, APanelFrameFollowsEveryMoveAbove) {
    QQuickItem* root = qml.load(R"(
Item {
    width: 300; height: 300
    property alias frame: measured.frame
    property int changes: 0
    Item {
        id: outer; objectName: "outer"; x: 10; y: 20; width: 200; height: 200
        transform: Translate { id: slide; objectName: "slide" }
        Item {
            id: cell; objectName: "cell"; x: 5; y: 5; width: 40; height: 30
            PanelFrame { id: measured; onFrameChanged: root.changes += 1 }
        }
    }
    Item { id: other; objectName: "other"; x: 100; y: 150; width: 10; height: 10 }
    id: root
})");
    ASSERT_NE(root, nullptr);
    ASSERT_TRUE(qml.show());
    const auto frame = [&] { return root->property("frame").toRectF(); };
    const auto settlesAt = [&](QRectF expected) {
        qml.view().update();
        spinUntil([&] { return frame() == expected; });
    };
    settlesAt(QRectF(15, 25, 40, 30));
    auto* outer = root->findChild<QQuickItem*>("outer");
    auto* cell = root->findChild<QQuickItem*>("cell");
    EXPECT_TRUE(cell->childItems().isEmpty()) << "the frame is no item of the scene";
    QObject* slide = root->findChild<QObject*>("slide");
    outer->setX(30);
    settlesAt(QRectF(35, 25, 40, 30));
    slide->setProperty("y", 7);
    settlesAt(QRectF(35, 32, 40, 30));
    cell->setWidth(50);
    settlesAt(QRectF(35, 32, 50, 30));
    cell->setParentItem(root->findChild<QQuickItem*>("other"));
    settlesAt(QRectF(105, 155, 50, 30));
    outer->setX(0);  // no longer above the frame
    const int changes = root->property("changes").toInt();
    cell->setY(6);
    settlesAt(QRectF(105, 156, 50, 30));
    EXPECT_EQ(root->property("changes").toInt(), changes + 1);
}

// A frame in a named space is measured from the nearest item above that declares it: a move
// of that item leaves it be, a move inside it shows, and moved into another such item it is
// measured from that one.
TEST_F(CommonControlsView, APanelFrameInANamedSpaceIsMeasuredFromItsItem) {
    QQuickItem* root = qml.load(R"(
Item {
    width: 300; height: 300
    property alias frame: measured.frame
    property alias panelFrame: whole.frame
    Item {
        objectName: "card"; x: 40; y: 60; width: 200; height: 200
        property string frameSpace: "card-space"
        Item {
            objectName: "row"; x: 5; y: 30; width: 100; height: 40
            PanelFrame { id: measured; space: "card-space" }
            PanelFrame { id: whole }
        }
    }
    Item {
        objectName: "other-card"; x: 0; y: 0; width: 200; height: 200
        property string frameSpace: "card-space"
        Item { objectName: "holder"; x: 20; y: 20; width: 150; height: 150 }
    }
})");
    ASSERT_NE(root, nullptr);
    ASSERT_TRUE(qml.show());
    const auto settles = [&](const char* name, QRectF expected) {
        qml.view().update();
        spinUntil([&] { return root->property(name).toRectF() == expected; });
        EXPECT_EQ(root->property(name).toRectF(), expected) << name;
    };
    settles("frame", QRectF(5, 30, 100, 40));
    settles("panelFrame", QRectF(45, 90, 100, 40));
    root->findChild<QQuickItem*>("card")->setY(10);
    settles("panelFrame", QRectF(45, 40, 100, 40));
    EXPECT_EQ(root->property("frame").toRectF(), QRectF(5, 30, 100, 40));
    auto* row = root->findChild<QQuickItem*>("row");
    row->setY(50);
    settles("frame", QRectF(5, 50, 100, 40));
    row->setParentItem(root->findChild<QQuickItem*>("holder"));
    settles("frame", QRectF(25, 70, 100, 40));
    root->findChild<QQuickItem*>("holder")->setX(30);
    settles("frame", QRectF(35, 70, 100, 40));
}

// A small text button's tap target: as wide as the text, at least 24 points tall and centred
// on it, so a one-line text is reached 5 points above and below and a taller one only over
// itself; a tap beside the text does nothing.
TEST_F(CommonControlsView, ATextButtonsTargetIsAtLeast24TallAndNoWiderThanItsText) {
    QQuickItem* root = qml.load(R"(
Item {
    id: root
    width: 300; height: 300
    property int shortTaps: 0
    property int tallTaps: 0
    Item {
        objectName: "short"; x: 50; y: 50; width: 60; height: 14
        TextButtonHitArea { onAction: root.shortTaps += 1 }
    }
    Item {
        objectName: "tall"; x: 50; y: 150; width: 60; height: 30
        TextButtonHitArea { onAction: root.tallTaps += 1 }
    }
})");
    ASSERT_NE(root, nullptr);
    ASSERT_TRUE(qml.show());
    const auto target = [&](const char* host) {
        QQuickItem* text = qml.find(QString::fromLatin1(host));
        QQuickItem* area = text ? text->findChild<QQuickItem*>("text-button-hit-area") : nullptr;
        return area ? area->mapRectToScene(area->boundingRect()) : QRectF();
    };
    EXPECT_EQ(target("short"), QRectF(50, 45, 60, 24)) << "5 points above and below";
    EXPECT_EQ(target("tall"), QRectF(50, 150, 60, 30)) << "its own height";

    struct Tap {
        QPoint at;
        int shortTaps;
        int tallTaps;
    };
    const Tap taps[] = {
        {{80, 45}, 1, 0},                      // the target's top edge, above the text
        {{80, 44}, 0, 0},                      // just above the target
        {{80, 68}, 1, 0},                      // the target's bottom edge, below the text
        {{49, 57}, 0, 0},                      // just left of the text
        {{110, 57}, 0, 0},                     // just right of the text
        {{109, 57}, 1, 0},                     // the text's last column
        {{80, 149}, 0, 0},                     // just above the taller text: no reach beyond it
        {{80, 150}, 0, 1}, {{80, 180}, 0, 0},  // just below it
    };
    for (const Tap& tap : taps) {
        root->setProperty("shortTaps", 0);
        root->setProperty("tallTaps", 0);
        QTest::mouseClick(&qml.view(), Qt::LeftButton, {}, tap.at);
        EXPECT_EQ(root->property("shortTaps").toInt(), tap.shortTaps)
            << tap.at.x() << "," << tap.at.y();
        EXPECT_EQ(root->property("tallTaps").toInt(), tap.tallTaps)
            << tap.at.x() << "," << tap.at.y();
    }
}

// The repeat menu and the card's calendar list follow the one pop-up rule: opened near the
// window's bottom right corner they turn above their button and move left, whole inside.
TEST_F(CommonControlsView, MenusNearAnEdgeStayWholeInsideTheWindow) {
    QQuickItem* root = qml.load(R"(
Item {
    width: 400; height: 300
    RecurrenceMenu {
        objectName: "repeat"; x: 350; y: 276
        options: [{value: "d", text: "매일"}, {value: "w", text: "매주"}, {value: "m", text: "매월"},
                  {value: "y", text: "매년"}, {value: "n", text: "반복 안 함"}]
        selected: "d"; identifier: "repeat"; label: "반복"
    }
    DetailCalendarChooser {
        objectName: "calendars"; x: 330; y: 250
        entries: [{id: "home", title: "집", account: "개인"},
                  {id: "team", title: "팀", account: "회사"},
                  {id: "side", title: "사이드", account: "회사"}]
        selectedID: "team"; identifier: "calendars"; label: "캘린더"
    }
})");
    ASSERT_NE(root, nullptr);
    ASSERT_TRUE(qml.show());
    const QRectF window(0, 0, 400, 300);  // the test view's own size
    for (const char* name : {"repeat", "calendars"}) {
        QQuickItem* button = qml.find(QString::fromLatin1(name));
        ASSERT_NE(button, nullptr) << name;
        QObject* menu = button->property("menu").value<QObject*>();
        ASSERT_NE(menu, nullptr) << name;
        QMetaObject::invokeMethod(menu, "open");
        spinUntil([&] { return menu->property("opened").toBool(); });
        ASSERT_TRUE(menu->property("opened").toBool()) << name;
        auto* content = menu->property("contentItem").value<QQuickItem*>();
        ASSERT_NE(content, nullptr) << name;
        const QRectF shown = content->mapRectToScene(content->boundingRect());
        EXPECT_TRUE(window.contains(shown)) << name << " at " << shown.x() << "," << shown.y()
                                            << " " << shown.width() << "×" << shown.height();
        EXPECT_LE(shown.bottom(), button->mapToScene({0, 0}).y()) << name << " turned above";
        if (QLatin1String(name) == QLatin1String("calendars")) {
            // The one in effect checked, each account's calendars under its name.
            const QQuickItem* team = qml.find(QStringLiteral("calendar-entry-team"));
            ASSERT_NE(team, nullptr);
            EXPECT_TRUE(team->property("checked").toBool());
            EXPECT_FALSE(
                qml.find(QStringLiteral("calendar-entry-home"))->property("checked").toBool());
            const QQuickItem* personal = qml.find(QStringLiteral("calendar-account-0"));
            ASSERT_NE(personal, nullptr);
            EXPECT_EQ(personal->property("text").toString(), QStringLiteral("개인"));
            EXPECT_TRUE(personal->isVisible());
            EXPECT_TRUE(qml.find(QStringLiteral("calendar-account-1"))->isVisible());
            EXPECT_FALSE(qml.find(QStringLiteral("calendar-account-2"))->isVisible());
        }
        QMetaObject::invokeMethod(menu, "close");
        spinUntil([&] { return !menu->property("visible").toBool(); });
    }
}

}  // namespace
}  // namespace velmoran
