// The computed rules of the shared components: marks, contrast, glow, controls, the time
// picker, the time pieces row and the time label hit test.
#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QTimeZone>
#include <QWheelEvent>

#include "TestInstants.h"
#include "ZoneCalendars.h"
#include "views/components/AnalysisGlow.h"
#include "views/components/CalendarMarks.h"
#include "views/components/CommonControls.h"
#include "views/components/TimeLabelHitTest.h"
#include "views/components/TimePicker.h"
#include "views/components/TimePiecesRow.h"

namespace velmoran {
namespace {

using testsupport::utc;

// The order has six different ids and a repeated one for a cycle of five shapes. "f" at index 5
// wraps round to the circle (5 mod 5 = 0), and "b" stands at 1 and again at 6, both of which land
// on the square.
TEST(CalendarMarkShapes, FollowTheOrderOnlyWhileDifferentiating) {
    const QStringList order{"a", "b", "c", "d", "e", "f", "b"};
    const std::vector<CalendarMarkShape> expected{
        CalendarMarkShape::circle,  CalendarMarkShape::square, CalendarMarkShape::triangle,
        CalendarMarkShape::diamond, CalendarMarkShape::ring,   CalendarMarkShape::circle};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(calendarMarkShape(true, order[i], order), expected[std::size_t(i)]) << i;
        // Without differentiation the place in the order has no effect: the same six ids that gave
        // five shapes above all give the circle.
        EXPECT_EQ(calendarMarkShape(false, order[i], order), CalendarMarkShape::circle) << i;
    }
    EXPECT_EQ(calendarMarkShape(true, QStringLiteral("b"), order), CalendarMarkShape::square);
    // An absent id and one that is not in the order both fall back to the circle, so a mark can
    // still be drawn for them.
    EXPECT_EQ(calendarMarkShape(true, std::nullopt, order), CalendarMarkShape::circle);
    EXPECT_EQ(calendarMarkShape(true, QStringLiteral("z"), order), CalendarMarkShape::circle);
}

TEST(CalendarMarkShapes, RawValuesAndOverrides) {
    // The raw value 4 is the last valid one. The numbers just outside the range, 5 and -1, give
    // nullopt instead of being clamped to a shape.
    EXPECT_EQ(calendarMarkShapeFromRawValue(4), CalendarMarkShape::ring);
    EXPECT_EQ(calendarMarkShapeFromRawValue(5), std::nullopt);
    EXPECT_EQ(calendarMarkShapeFromRawValue(-1), std::nullopt);
    // The second argument is the system's own setting. It decides only under the system override;
    // off and on each win against a system value that says the opposite.
    EXPECT_TRUE(effectiveSetting(AccessibilityOverride::system, true));
    EXPECT_FALSE(effectiveSetting(AccessibilityOverride::off, true));
    EXPECT_TRUE(effectiveSetting(AccessibilityOverride::on, false));
}

TEST(CalendarMarkShapes, GeometryInTheSquareFrame) {
    // A line of 2 is a fifth of a mark of 10, but a fifth of 4 would be only 0.8; the expected 1.2
    // keeps a small ring's line heavier than plain scaling would.
    EXPECT_DOUBLE_EQ(ringLineWidth(4), 1.2);
    EXPECT_DOUBLE_EQ(ringLineWidth(10), 2);
    // The square is inset by 0.6 on each side of the frame: 0.6 + 8.8 + 0.6 = 10.
    EXPECT_EQ(calendarMarkPath(CalendarMarkShape::square, 10).boundingRect(),
              QRectF(0.6, 0.6, 8.8, 8.8));
    // The diamond spans the diagonal of a square with side 6.8, about 9.62, so it fits in the
    // frame of 10 and stays centred at 5. The root of two makes these values inexact, hence the
    // tolerance.
    const QRectF diamond = calendarMarkPath(CalendarMarkShape::diamond, 10).boundingRect();
    EXPECT_NEAR(diamond.width(), 0.68 * 10 * std::sqrt(2.0), 1e-9);
    EXPECT_NEAR(diamond.center().x(), 5, 1e-9);
    const QPainterPath triangle = calendarMarkPath(CalendarMarkShape::triangle, 10);
    EXPECT_EQ(triangle.elementAt(0), QPointF(5, 0));  // apex at the top centre
    EXPECT_EQ(triangle.boundingRect(), QRectF(0, 0, 10, 10));
}

TEST(ContrastBorder, ShowsOnlyWhileEnabledAndInForce) {
    EXPECT_EQ(contrastBorderOpacity(true, true), 1);
    // Here the override turns contrast on although the system has it off, and the border is still
    // hidden because its own flag is false. The next line is the reverse: the flag is true, but
    // the override switches contrast off.
    EXPECT_EQ(contrastBorderOpacity(false, effectiveSetting(AccessibilityOverride::on, false)), 0);
    EXPECT_EQ(contrastBorderOpacity(true, effectiveSetting(AccessibilityOverride::off, true)), 0);
}

TEST(AnalysisGlowRules, PhaseComesFromTheClock) {
    const QDateTime reference = utc("2001-01-01T00:00:00Z");
    EXPECT_DOUBLE_EQ(analysisPhase(reference), 0);
    // The expected phases fit a cycle of 2400 ms: 3600 ms is one and a half cycles, so 0.5 is
    // left, and 600 ms before the reference is minus a quarter, which wraps up to 0.75.
    EXPECT_NEAR(analysisPhase(reference.addMSecs(3600)), 0.5, 1e-9);
    EXPECT_NEAR(analysisPhase(reference.addMSecs(-600)), 0.75, 1e-9);  // before it: still 0…1
    // A million whole cycles later the phase is back at 0, within a wider tolerance. The LL suffix
    // matters: 2,400,000,000 does not fit in a 32-bit int.
    EXPECT_NEAR(analysisPhase(reference.addMSecs(2400LL * 1'000'000)), 0, 1e-6);
    // The band travels from a fifth of the width before the left side to a fifth past the right
    // one. For a width of 100 that is -20 + 140 × phase, giving -20, 50 and 120.
    EXPECT_DOUBLE_EQ(analysisBandCentre(0, 100), -20);
    EXPECT_DOUBLE_EQ(analysisBandCentre(0.5, 100), 50);
    EXPECT_DOUBLE_EQ(analysisBandCentre(1, 100), 120);
}

TEST(AnalysisGlowRules, BorderWidth) {
    // The wider border needs both arguments true. Contrast alone leaves it at 1, and so does the
    // first flag when the override switches contrast off.
    EXPECT_EQ(analysisBorderWidth(false, true), 1);
    EXPECT_EQ(analysisBorderWidth(true, effectiveSetting(AccessibilityOverride::on, false)), 2);
    EXPECT_EQ(analysisBorderWidth(true, effectiveSetting(AccessibilityOverride::off, true)), 1);
}

TEST(CommonControlRules, ClicksAndFills) {
    // The limit of 3 is inclusive and applies to the straight-line distance, not to each axis:
    // (2.5, 2.5) stays under 3 on both axes but is about 3.54 long, so it is no click.
    EXPECT_TRUE(isClickMovement({3, 0}));
    EXPECT_FALSE(isClickMovement({3.1, 0}));
    EXPECT_FALSE(isClickMovement({2.5, 2.5}));
    // The states have a precedence: a disabled button rests even while pressed and hovered, and a
    // press wins over the hover that comes with it.
    EXPECT_EQ(primaryButtonFill(false, true, true), PrimaryFill::rest);
    EXPECT_EQ(primaryButtonFill(true, true, true), PrimaryFill::pressed);
    EXPECT_EQ(primaryButtonFill(true, false, true), PrimaryFill::hover);
    EXPECT_EQ(controlOpacity(false), 0.4);
}

TEST(TimePickerRules, VisibleRows) {
    // The arguments are the most rows wanted, the height available, the height taken by other
    // parts and the height of a row. (200 - 31) / 24 gives 7 whole rows. For 180 it gives 6,
    // lowered to 5 so that a middle row remains, and for 50 it gives none, raised to the minimum
    // of 3.
    EXPECT_EQ(visibleTimeRows(7, 200, 31, 24), 7);
    EXPECT_EQ(visibleTimeRows(7, 180, 31, 24), 5);
    EXPECT_EQ(visibleTimeRows(7, 50, 31, 24), 3);
    EXPECT_EQ(visibleTimeRows(5, 1000, 31, 24), 5);
    // An infinite height gives the minimum of 3 rows, not the 7 asked for, unlike the large but
    // finite height above.
    EXPECT_EQ(visibleTimeRows(7, qInf(), 31, 24), 3);
}

TEST(TimePickerRules, ClickedRowOffsets) {
    // The offset is the index of the 24-point row under the click, less the middle row's index. Of
    // 7 rows the middle is 3, so 0 gives -3, 84 gives 0 and 167, the last point, gives 3. Of 3
    // rows the middle is 1, and 30 falls in it.
    EXPECT_EQ(pickerRowOffset(0, 7), -3);
    EXPECT_EQ(pickerRowOffset(3 * 24 + 12, 7), 0);
    EXPECT_EQ(pickerRowOffset(7 * 24 - 1, 7), 3);
    EXPECT_EQ(pickerRowOffset(30, 3), 0);
}

TEST(TimePickerRules, ScrollEventsStepAndReset) {
    // One accumulator passes through all the events below, so their order matters: each
    // expectation builds on the remainder the event before it left.
    TimePieceScroll scroll;
    EXPECT_EQ(pickerScrollSteps(scroll, {false, false, true, -5}), 0);
    EXPECT_DOUBLE_EQ(scroll.accumulated, 5);
    // A negative delta counts upwards: 5 + 9 = 14 makes one step of 12 and carries 2 over to the
    // next event.
    EXPECT_EQ(pickerScrollSteps(scroll, {false, false, true, -9}), 1);
    EXPECT_DOUBLE_EQ(scroll.accumulated, 2);
    // An event with the first flag set takes no step, however large its delta, and also drops the
    // 2 carried so far.
    EXPECT_EQ(pickerScrollSteps(scroll, {true, false, true, -40}), 0);
    EXPECT_DOUBLE_EQ(scroll.accumulated, 0);
    // With the second flag set the delta still counts, 30 giving two steps of 12, but the
    // remaining 6 is thrown away and not carried into a later scroll.
    EXPECT_EQ(pickerScrollSteps(scroll, {false, true, true, -30}), 2);
    EXPECT_DOUBLE_EQ(scroll.accumulated, 0);
}

TEST(TimePickerRules, WheelEventsAsThePickerReadsThem) {
    // The pixel and angle deltas differ on purpose, so that the expected -5 shows the pixel delta
    // was the one read.
    const QWheelEvent trackpad({}, {}, QPoint(0, -5), QPoint(0, -40), Qt::NoButton, Qt::NoModifier,
                               Qt::ScrollMomentum, false);
    const PickerScrollEvent precise = PickerScrollEvent::from(trackpad);
    EXPECT_TRUE(precise.momentum && precise.precise);
    EXPECT_EQ(precise.deltaY, -5);
    // A plain wheel has no pixel delta, so the angle delta is used; 120 is Qt's value for one
    // usual notch.
    const QWheelEvent wheel({}, {}, QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                            Qt::NoScrollPhase, false);
    const PickerScrollEvent notch = PickerScrollEvent::from(wheel);
    EXPECT_FALSE(notch.precise || notch.momentum || notch.ended);
    EXPECT_EQ(notch.deltaY, 120);
}

// One rule for every pop-up: 4 points from what opened it on the side it prefers, on the other
// side near an edge, shifted when neither side has room, and never past the bounds' sides.
TEST(PopupRules, APopupNearEachEdgeStaysWholeInsideTheBounds) {
    const QRectF panel(0, 0, 640, 694);
    const QSizeF picker(132, 200);
    struct Case {
        const char* name;
        QRectF anchor;
        bool preferAbove;
        QPointF origin;
    };
    // Below, the origin is the anchor's bottom plus 4: 100 + 22 + 4 = 126. Above, it is the
    // anchor's top less 4 and the pop-up's height: 300 - 4 - 200 = 96. The tall one would end at
    // 726 below and start at -104 above, so it is shifted to 694 - 400 = 294. At the right edge x
    // becomes 640 - 132 = 508.
    const Case cases[] = {
        {"belowWithRoom", {40, 100, 30, 22}, false, {40, 126}},
        {"aboveWithRoom", {40, 300, 30, 22}, true, {40, 96}},
        // The bottom row of the month: no room below, so above.
        {"bottomEdgeFlipsUp", {40, 600, 30, 22}, false, {40, 396}},
        // Near the top, asked to go above: below instead.
        {"topEdgeFlipsDown", {40, 20, 30, 22}, true, {40, 46}},
        // Room on neither side: shifted up until its bottom is the panel's.
        {"tallShiftsInside", {40, 300, 30, 22}, false, {40, 294}},
        // The right edge moves it left; the left edge holds it at the panel's side.
        {"rightEdgeShiftsLeft", {600, 100, 30, 22}, false, {508, 126}},
        {"leftEdgeHoldsInside", {-10, 100, 30, 22}, false, {0, 126}},
    };
    for (const Case& c : cases) {
        // The taller size is chosen by the case's name, so renaming that case would quietly test
        // it with the ordinary size.
        const QSizeF size =
            QString::fromLatin1(c.name) == u"tallShiftsInside" ? QSizeF(132, 400) : picker;
        const QPointF origin = popupOrigin(c.anchor, size, panel, c.preferAbove, 4);
        EXPECT_EQ(origin, c.origin) << c.name;
        // Touching the bounds counts as inside, which the shifted cases rely on: their edges lie
        // exactly on the panel's.
        EXPECT_TRUE(panel.contains(QRectF(origin, size))) << c.name;
    }
    // Bounds smaller than the pop-up keep its top-left corner at theirs.
    EXPECT_EQ(popupOrigin({40, 100, 30, 22}, {132, 800}, panel, false, 4), QPointF(40, 0));
}

Calendar seoul() { return testsupport::seoulPlain(); }

// Seoul wall times of 2026-03-05 (UTC+9) as a timed span.
EventTimes seoulTimes(const char* startUtc, const char* endUtc) {
    return EventTimes::timed(utc(startUtc), utc(endUtc));
}

TEST(TimePiecesRowRules, EndPeriodHiding) {
    // The strings are UTC and the rule judges them in Seoul, nine hours ahead: 15:00–16:30,
    // 11:00–13:00, 15:00–00:30 on the next day, and 12:30–13:30.
    const EventTimes afternoon = seoulTimes("2026-03-05T06:00:00Z", "2026-03-05T07:30:00Z");
    const EventTimes acrossNoon = seoulTimes("2026-03-05T02:00:00Z", "2026-03-05T04:00:00Z");
    const EventTimes nextDay = seoulTimes("2026-03-05T06:00:00Z", "2026-03-05T15:30:00Z");
    const EventTimes fromNoon = seoulTimes("2026-03-05T03:30:00Z", "2026-03-05T04:30:00Z");
    const ActiveTimePiece endPeriod{DetailTimePart::end, TimePiece::period};
    const ActiveTimePiece endHour{DetailTimePart::end, TimePiece::hour};
    EXPECT_TRUE(hidesEndPeriod(true, false, afternoon, seoul(), std::nullopt));
    EXPECT_TRUE(hidesEndPeriod(true, false, afternoon, seoul(), endHour));
    // While the end's period is itself the active piece it must stay visible; with the end's hour
    // active it may still be hidden.
    EXPECT_FALSE(hidesEndPeriod(true, false, afternoon, seoul(), endPeriod));
    EXPECT_FALSE(hidesEndPeriod(false, false, afternoon, seoul(), std::nullopt));
    EXPECT_FALSE(hidesEndPeriod(true, true, afternoon, seoul(), std::nullopt));
    EXPECT_FALSE(hidesEndPeriod(true, false, acrossNoon, seoul(), std::nullopt));
    EXPECT_FALSE(hidesEndPeriod(true, false, nextDay, seoul(), std::nullopt));
    // Both ends lie after noon on one day, yet a span that starts in the twelve o'clock hour keeps
    // its end period.
    EXPECT_FALSE(hidesEndPeriod(true, false, fromNoon, seoul(), std::nullopt));
    // The same two instants that hid the period as a timed span do not hide it as an all-day one.
    EXPECT_FALSE(hidesEndPeriod(true, false, EventTimes::allDay(afternoon.start, afternoon.end),
                                seoul(), std::nullopt));
}

TEST(TimePiecesRowRules, PieceTexts) {
    // The 24-hour form pads the hour to two digits. The 12-hour form does not, and shows hour 0 as
    // 12 and 15 as 3.
    EXPECT_EQ(timePieceText(TimePiece::hour, 9, 0, true, false, {}), QStringLiteral("09"));
    EXPECT_EQ(timePieceText(TimePiece::hour, 0, 0, false, false, {}), QStringLiteral("12"));
    // The typed text "1" replaces the hour only when the flag before it is true; otherwise it is
    // ignored and the hour itself is shown.
    EXPECT_EQ(timePieceText(TimePiece::hour, 15, 0, false, true, QStringLiteral("1")),
              QStringLiteral("1"));
    EXPECT_EQ(timePieceText(TimePiece::hour, 15, 0, false, false, QStringLiteral("1")),
              QStringLiteral("3"));
    EXPECT_EQ(timePieceAccessibilityValue(TimePiece::hour, 0, 0, false), QStringLiteral("12시"));
    EXPECT_EQ(timePieceAccessibilityValue(TimePiece::hour, 15, 0, true), QStringLiteral("15시"));
    EXPECT_EQ(timePieceAccessibilityValue(TimePiece::minute, 9, 5, true), QStringLiteral("05분"));
    // Noon already belongs to the afternoon: hour 12 reads as 오후.
    EXPECT_EQ(timePieceAccessibilityValue(TimePiece::period, 12, 5, false), QStringLiteral("오후"));
    EXPECT_EQ(timePieceAccessibilityLabel(DetailTimePart::end, TimePiece::period),
              QStringLiteral("끝 오전 오후"));
    EXPECT_EQ(timePieceAccessibilityLabel(DetailTimePart::start, TimePiece::hour),
              QStringLiteral("시작 시"));
    EXPECT_EQ(timePieceAccessibilityID(QStringLiteral("detail-time"), DetailTimePart::end,
                                       TimePiece::minute),
              QStringLiteral("detail-time-end-minute"));
}

TEST(TimeLabelHitTest, PiecesUnderTheClick) {
    // No font family is set, so widths may differ between machines. The click positions are
    // therefore measured with the same font that is handed to the hit test, never written as fixed
    // numbers.
    QFont font;
    font.setPixelSize(14);
    const QFontMetricsF metrics(font);
    struct Case {
        const char* label;
        const char* over;  // the click lands in the middle of this text's first occurrence
        int occurrence;    // …or its second (1)
        DetailTimePart part;
        TimePiece piece;
    };
    // Besides the plain pieces, the dash counts as the end's hour, and a label without any time in
    // it falls back to the start's hour.
    const Case cases[] = {
        {"3:00", "3", 0, DetailTimePart::start, TimePiece::hour},
        {"오후 3:00 – 4:30", "오후", 0, DetailTimePart::start, TimePiece::period},
        {"오후 3:00 – 4:30", "3", 0, DetailTimePart::start, TimePiece::hour},
        {"오후 3:00 – 4:30", "00", 0, DetailTimePart::start, TimePiece::minute},
        {"오후 3:00 – 4:30", "–", 0, DetailTimePart::end, TimePiece::hour},
        {"오후 3:00 – 4:30", "4", 0, DetailTimePart::end, TimePiece::hour},
        {"오후 3:00 – 4:30", "30", 0, DetailTimePart::end, TimePiece::minute},
        {"오후 3:00 – 오후 4:30", "오후", 1, DetailTimePart::end, TimePiece::period},
        {"오후 3:00 – 오후 4:30", "30", 0, DetailTimePart::end, TimePiece::minute},
        {"하루 종일", "종일", 0, DetailTimePart::start, TimePiece::hour},
    };
    for (const Case& c : cases) {
        const QString label = QString::fromUtf8(c.label);
        const QString over = QString::fromUtf8(c.over);
        qsizetype at = label.indexOf(over);
        // Searching from one character past the first match finds the second, here the end's own
        // 오후.
        if (c.occurrence == 1) at = label.indexOf(over, at + 1);
        // The mean of the widths up to the text's left and right edges is its middle, measured
        // from the start of the label.
        const double x = (metrics.horizontalAdvance(label.left(at)) +
                          metrics.horizontalAdvance(label.left(at + over.size()))) /
                         2;
        EXPECT_EQ(timePieceAnchors(label, font, x), std::make_pair(c.part, c.piece))
            << c.label << " over " << c.over;
    }
}

TEST(TimeLabelHitTest, EdgesOfTheLabel) {
    QFont font;
    font.setPixelSize(14);
    const QString label = QStringLiteral("3:00");
    const double end = QFontMetricsF(font).horizontalAdvance(label);
    using P = std::pair<DetailTimePart, TimePiece>;
    // A click at or past the label's right edge still gives a piece, the last one, and a click at
    // 0 gives the first.
    EXPECT_EQ(timePieceAnchors(label, font, 0), P(DetailTimePart::start, TimePiece::hour));
    EXPECT_EQ(timePieceAnchors(label, font, end), P(DetailTimePart::start, TimePiece::minute));
    EXPECT_EQ(timePieceAnchors(label, font, end + 50), P(DetailTimePart::start, TimePiece::minute));
}

}  // namespace
}  // namespace velmoran
