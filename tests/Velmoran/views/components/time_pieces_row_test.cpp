// The time pieces row and its picker offscreen, with real clicks and wheel events.
#include <gtest/gtest.h>

#include <QTest>
#include <QWheelEvent>

#include "QmlTestView.h"
#include "SpinUntil.h"

namespace velmoran {
namespace {

// A time pieces row in a window, with its signals recorded in `selects` and `steps`. A test builds
// the row with row(), stores it in `root`, which list() reads, and calls qml.show() before sending
// clicks or wheel events.
class TimePiecesRowView : public testing::Test {
protected:
    // Seoul, 2026-03-05 15:00–16:30 (06:00–07:30 UTC).
    QQuickItem* row(const QByteArray& options) {
        // The options are pasted in just before the closing brace, so they are plain QML property
        // lines. JavaScript months count from 0, so the 2 is March, and Seoul is nine hours ahead:
        // 6:00 UTC is 15:00 there.
        QQuickItem* made = qml.load(R"(
TimePiecesRow {
    x: 10; y: 10
    start: new Date(Date.UTC(2026, 2, 5, 6, 0))
    end: new Date(Date.UTC(2026, 2, 5, 7, 30))
    timeZone: "Asia/Seoul"
    idPrefix: "t"
    property var selects: []
    property var steps: []
    onSelect: (part, piece) => selects.push(part + "-" + piece)
    onStep: n => steps.push(n)
    )" + options + "\n}");
        // Leaves room for the picker around the row, so that points clicked in it fall inside the
        // window.
        qml.view().resize(500, 400);
        return made;
    }

    // Names are built as prefix, part and piece; with the prefix "t" the end's minute is
    // "t-end-minute".
    QQuickItem* piece(const char* id) { return qml.find(QString::fromLatin1(id)); }
    QVariantList list(const char* name) { return root->property(name).toList(); }

    // The point is given in the item's own coordinates and mapped to the window. The click goes
    // through the window, so whatever lies on top there receives it, as with a real mouse.
    void click(QQuickItem* item, QPointF at) {
        const QPoint point = item->mapToScene(at).toPoint();
        QTest::mouseClick(&qml.view(), Qt::LeftButton, Qt::NoModifier, point);
    }

    // The angle delta is eight times the pixel delta, so 5 pixels come with 40. As the pixel delta
    // is set, the event looks like a trackpad's, not a wheel notch.
    void wheel(QQuickItem* item, QPoint pixels, Qt::ScrollPhase phase) {
        const QPointF at = item->mapToScene(QPointF(5, 5));
        QWheelEvent event(at, at, pixels, pixels * 8, Qt::NoButton, Qt::NoModifier, phase, false);
        QCoreApplication::sendEvent(&qml.view(), &event);
    }

    testsupport::QmlTestView qml;
    QQuickItem* root = nullptr;
};

TEST_F(TimePiecesRowView, TwentyFourHourPiecesHaveNoPeriodAndTwoDigitHours) {
    root = row("uses24Hour: true");
    ASSERT_NE(root, nullptr);
    EXPECT_FALSE(piece("t-start-period")->isVisible());
    EXPECT_FALSE(piece("t-end-period")->isVisible());
    EXPECT_EQ(piece("t-start-hour")->property("shown").toString(), QStringLiteral("15"));
    EXPECT_EQ(piece("t-end-minute")->property("shown").toString(), QStringLiteral("30"));
}

TEST_F(TimePiecesRowView, TheEndPeriodHidesAndReturns) {
    // Start and end are both in the afternoon, 3:00 and 4:30, so the end's period would only
    // repeat the start's and is hidden.
    root = row("uses24Hour: false; hidesSameEndPeriod: true");
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(piece("t-start-period")->isVisible());
    EXPECT_FALSE(piece("t-end-period")->isVisible());
    EXPECT_EQ(piece("t-start-hour")->property("shown").toString(), QStringLiteral("3"));
    // An active piece has to be seen, so selecting the end's period brings it back even though it
    // matches the start's.
    root->setProperty("activePart", QStringLiteral("end"));
    root->setProperty("activePiece", QStringLiteral("period"));
    EXPECT_TRUE(piece("t-end-period")->isVisible());
    // Clearing the selection first makes sure the period shown below is due to the new end time
    // alone: 15:30 UTC is 00:30 in Seoul, a morning after an afternoon start.
    root->setProperty("activePart", QString());
    root->setProperty("end", QDateTime::fromString("2026-03-05T15:30:00Z", Qt::ISODate));
    EXPECT_TRUE(piece("t-end-period")->isVisible());  // the next day
}

TEST_F(TimePiecesRowView, AClickOnAnInactivePieceSelectsIt) {
    root = row("uses24Hour: true");
    ASSERT_NE(root, nullptr);
    ASSERT_TRUE(qml.show());
    click(piece("t-end-minute"), {5, 5});
    // The click only asks for the selection through the signal; it must not step the time as well.
    EXPECT_EQ(list("selects"), (QVariantList{"end-minute"}));
    EXPECT_TRUE(list("steps").isEmpty());
}

TEST_F(TimePiecesRowView, PendingDigitsShowOnlyInTheActivePiece) {
    root =
        row("uses24Hour: true; activePart: \"end\"; activePiece: \"hour\"; pendingDigits: \"1\"");
    ASSERT_NE(root, nullptr);
    // The digits typed so far stand in for the hour 16 in the active piece; the start keeps its
    // own 15.
    EXPECT_EQ(piece("t-end-hour")->property("shown").toString(), QStringLiteral("1"));
    EXPECT_EQ(piece("t-start-hour")->property("shown").toString(), QStringLiteral("15"));
}

TEST_F(TimePiecesRowView, SevenRowsClickFromMinusThreeToThree) {
    root = row("uses24Hour: true; activePart: \"start\"; activePiece: \"hour\"; visibleRows: 7");
    ASSERT_NE(root, nullptr);
    ASSERT_TRUE(qml.show());
    QQuickItem* catcher = qml.find(QStringLiteral("time-picker-catcher"));
    ASSERT_NE(catcher, nullptr);
    // Each row is 24 high, so seven make 168, and the clicks below depend on that height.
    EXPECT_EQ(catcher->height(), 7 * 24);
    // The row clicked, counted from the middle one, is the step. y = 2 is in row 0, giving -3; y =
    // 84 is in row 3, the middle, giving 0; y = 166 is in row 6, giving 3.
    click(catcher, {60, 2});
    click(catcher, {60, 3 * 24 + 12});
    click(catcher, {60, 7 * 24 - 2});
    EXPECT_EQ(list("steps"), (QVariantList{-3, 0, 3}));
}

TEST_F(TimePiecesRowView, TheEndsRowsShowTheirLengthAndAbsentRowsStayEmpty) {
    root = row("uses24Hour: true; activePart: \"end\"; activePiece: \"hour\"; visibleRows: 5");
    ASSERT_NE(root, nullptr);
    ASSERT_TRUE(qml.show());
    // A row that was not made and one that is merely invisible both read as "(hidden)", so the
    // test does not depend on which way the picker leaves a row out.
    const auto text = [&](const QString& name) {
        QQuickItem* item = qml.find(name);
        return item != nullptr && item->isVisible() ? item->property("text").toString()
                                                    : QStringLiteral("(hidden)");
    };
    // 14:30 would end before the start: no row.
    EXPECT_EQ(text(QStringLiteral("time-picker-row-0")), QStringLiteral("(hidden)"));
    // Row 2 is the middle of five and holds the current end. Rows lie an hour apart, so row 1 is
    // 15:30 and row 0 would be 14:30.
    EXPECT_EQ(text(QStringLiteral("time-picker-row-2")), QStringLiteral("16:30"));
    // The hint is the length from the 15:00 start: an hour and a half for 16:30, and half an hour
    // for the 15:30 row above it.
    EXPECT_EQ(text(QStringLiteral("time-picker-hint-2")), QStringLiteral(" · 1시간 30분"));
    EXPECT_EQ(text(QStringLiteral("time-picker-hint-1")), QStringLiteral(" · 30분"));
}

TEST_F(TimePiecesRowView, ScrollsStepEveryTwelvePointsAndMomentumResets) {
    root = row("uses24Hour: true; activePart: \"start\"; activePiece: \"minute\"; visibleRows: 5");
    ASSERT_NE(root, nullptr);
    ASSERT_TRUE(qml.show());
    QQuickItem* catcher = qml.find(QStringLiteral("time-picker-catcher"));
    ASSERT_NE(catcher, nullptr);
    // The row's model holds the distance scrolled but not yet turned into a step.
    QObject* model = root->property("model").value<QObject*>();
    // A negative delta counts forwards: -5 leaves 5 accumulated, short of the 12 a step takes.
    wheel(catcher, {0, -5}, Qt::ScrollUpdate);
    EXPECT_TRUE(list("steps").isEmpty());
    EXPECT_DOUBLE_EQ(model->property("accumulated").toDouble(), 5);
    // 5 + 9 = 14 makes one step of 12 and leaves 2, so slow scrolling loses nothing between
    // events.
    wheel(catcher, {0, -9}, Qt::ScrollUpdate);
    EXPECT_EQ(list("steps"), (QVariantList{1}));
    EXPECT_DOUBLE_EQ(model->property("accumulated").toDouble(), 2);
    // Momentum after the fingers lift must not carry the time on: 30 would be two steps, yet none
    // is made, and the remaining 2 is dropped so that it cannot leak into the next scroll.
    wheel(catcher, {0, -30}, Qt::ScrollMomentum);
    EXPECT_EQ(list("steps").size(), 1);
    EXPECT_DOUBLE_EQ(model->property("accumulated").toDouble(), 0);
}

TEST_F(TimePiecesRowView, WithoutItsOwnPanelTheActivePieceReportsItsFrame) {
    root =
        row("uses24Hour: true; activePart: \"start\"; activePiece: \"minute\"; showsPanel: false");
    ASSERT_NE(root, nullptr);
    ASSERT_TRUE(qml.show());
    EXPECT_EQ(qml.find(QStringLiteral("time-picker")), nullptr);
    // With no panel of its own, the row gives the frame of the active piece so that a panel can be
    // placed from outside.
    const QRectF frame = root->property("activeFrame").toRectF();
    EXPECT_EQ(frame.size(), QSizeF(26, 22));
    // The row itself starts at x = 10 and the hour comes before the minute, so the frame must lie
    // further right.
    EXPECT_GT(frame.x(), 10);

    // The 24-hour clock has no period piece, so there is nothing to frame and nothing to hang a
    // panel on, even with the row's own panel switched back on.
    root->setProperty("activePiece", QStringLiteral("period"));
    root->setProperty("showsPanel", true);
    EXPECT_FALSE(root->property("activeFrame").isValid());
    EXPECT_EQ(qml.find(QStringLiteral("time-picker")), nullptr);
}

// A floating layer of 400 × 300 over `content`, holding a row that hands its panel up to the
// layer: 6:00–7:30 UTC in Seoul on the 24-hour clock, with `row`'s place and pieces.
QByteArray floatingRow(const char* content, const char* row) {
    // Starting from a QByteArray makes each + a byte array join; two bare string literals cannot
    // be added. `content` lands in the layer before the row, and `row` at the end of the row's own
    // properties, which is where its id, place and active piece are given.
    return QByteArray(R"(
TimePickerFloatingLayer {
    id: pickers
    width: 400; height: 300
    )") + content +
           R"(
    TimePiecesRow {
        start: new Date(Date.UTC(2026, 2, 5, 6, 0))
        end: new Date(Date.UTC(2026, 2, 5, 7, 30))
        timeZone: "Asia/Seoul"
        uses24Hour: true
        idPrefix: "f"
        floating: true
        pickerLayer: pickers
        )" +
           row + R"(
    }
})";
}

TEST(TimePickerFloatingLayerView, DrawsAPublishedPanelBesideItsPieceAboveTheContent) {
    testsupport::QmlTestView qml;
    // The alias on the layer is how the test reaches the row later, as the row's id is not visible
    // from C++.
    QQuickItem* layer = qml.load(floatingRow(
        R"(property alias row: row
    Rectangle { objectName: "later-content"; x: 0; y: 0; width: 400; height: 300; color: "white" })",
        R"(id: row; x: 20; y: 100
        activePart: "start"; activePiece: "hour"; visibleRows: 3)"));
    ASSERT_NE(layer, nullptr);
    ASSERT_TRUE(qml.show());
    QQuickItem* hour = qml.find(QStringLiteral("f-start-hour"));
    QQuickItem* panel = qml.find(QStringLiteral("time-picker"));
    ASSERT_NE(panel, nullptr);
    // Piece and panel have different parents, so both are mapped to the layer before they are
    // compared.
    const QRectF piece = hour->mapRectToItem(layer, hour->boundingRect());
    const QPointF at = panel->mapToItem(layer, QPointF(0, 0));
    // By default the panel hangs under its piece, left edges aligned, with a gap of 4.
    EXPECT_EQ(at, QPointF(piece.left(), piece.bottom() + 4));
    EXPECT_EQ(panel->parentItem()->parentItem(), layer);  // drawn by the layer, not the row

    QQuickItem* row = layer->property("row").value<QQuickItem*>();
    row->setProperty("placeAbove", true);
    // Clearing the active part and setting it again takes the panel down and publishes it anew,
    // now with placeAbove set. The panel is then looked up again, since the earlier pointer may no
    // longer be the one shown.
    row->setProperty("activePart", QString());
    row->setProperty("activePart", QStringLiteral("start"));
    panel = qml.find(QStringLiteral("time-picker"));
    ASSERT_NE(panel, nullptr);
    // Placed above, it is the panel's bottom edge that keeps the gap of 4 from the piece.
    EXPECT_EQ(panel->mapToItem(layer, QPointF(0, panel->height())).y(), piece.top() - 4);

    // With no active part the row withdraws its panel, and the layer must not keep it.
    row->setProperty("activePart", QString());
    EXPECT_EQ(qml.find(QStringLiteral("time-picker")), nullptr);
}

// Near the layer's bottom right corner the panel turns above its piece and moves left: it
// stands whole inside the layer, its 종일-like footer included.
TEST(TimePickerFloatingLayerView, APanelNearTheBottomRightCornerStaysWholeInside) {
    testsupport::QmlTestView qml;
    // The row starts at y = 262 in a layer 300 high, leaving at most 38 below, while seven rows of
    // 24 and a footer of 30 need at least 198. Only the space above the piece is large enough.
    QQuickItem* layer = qml.load(floatingRow("", R"(x: 330; y: 262
        showsFooter: true
        footer: Rectangle { objectName: "footer"; implicitHeight: 30; color: "red" }
        activePart: "end"; activePiece: "minute"; visibleRows: 7)"));
    ASSERT_NE(layer, nullptr);
    ASSERT_TRUE(qml.show());
    QQuickItem* minute = qml.find(QStringLiteral("f-end-minute"));
    QQuickItem* panel = qml.find(QStringLiteral("time-picker"));
    ASSERT_NE(minute, nullptr);
    ASSERT_NE(panel, nullptr);
    const QRectF piece = minute->mapRectToItem(layer, minute->boundingRect());
    const QRectF shown = panel->mapRectToItem(layer, panel->boundingRect());
    // The whole panel is tested, footer included, so a position worked out from the rows alone
    // would fail.
    EXPECT_TRUE(QRectF(0, 0, 400, 300).contains(shown))
        << "panel at " << shown.x() << "," << shown.y();
    // Turning above keeps the same gap of 4 as the placeAbove case, though the row did not ask for
    // it here.
    EXPECT_EQ(shown.bottom(), piece.top() - 4) << "turned above its piece";
    EXPECT_EQ(shown.right(), 400) << "moved left to the layer's edge";
}

}  // namespace
}  // namespace velmoran
