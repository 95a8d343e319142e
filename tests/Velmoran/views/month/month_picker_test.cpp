// The month picker in QML, offscreen, over a fake application state that holds the picker.
#include <gtest/gtest.h>

#include <QQmlContext>
#include <QTest>

#include "MonthAppFixture.h"
#include "QmlTestView.h"
#include "views/month/MonthViewState.h"

namespace velmoran {
namespace {

// The picker's state lives in `app->pickerState`, an optional that is empty while the picker is
// closed. Clicks in the QML change it through `month`, and the tests then read the result from
// `app`.
class MonthPickerView : public testsupport::MonthAppFixture {
protected:
    MonthPickerView() { qml.engine().rootContext()->setContextProperty("monthState", &month); }

    // The layer over a 400 × 500 panel, the title button at (20, 10, 120, 28) and the input
    // row at (0, 50, 400, 40); the picker opened over `viewed`.
    void open(MonthKey viewed, bool showsYears = false) {
        // The second month is the current one, which the cells mark as this month, whatever month
        // is viewed. `showsYears` is set after this call because opening creates the whole state
        // anew.
        app->pickerState = MonthPickerState::opened(viewed, {2026, 3}, false);
        app->pickerState->showsYears = showsYears;
        // The refresh comes before the load, so the layer finds an open picker when it is created.
        month.refresh();
        qml.view().resize(400, 500);
        root = qml.load(
            "Item { width: 400; height: 500\n"
            "  Rectangle { objectName: \"nl-input\"; x: 0; y: 50; width: 400; height: 40\n"
            "    property int clicks: 0\n"
            "    TapHandler { onTapped: parent.clicks += 1 } }\n"
            "  MonthPickerLayer { month: monthState; anchor: Qt.rect(20, 10, 120, 28);\n"
            "    inputFrame: Qt.rect(0, 50, 400, 40) } }");
        // An assertion that fails in here leaves `open` but not the calling test, which goes on
        // with a null `root`.
        ASSERT_NE(root, nullptr);
        ASSERT_TRUE(qml.show());
    }

    QQuickItem* item(const QString& name) { return qml.find(name); }
    static QPoint centre(QQuickItem* item) {
        return item->mapToScene({item->width() / 2, item->height() / 2}).toPoint();
    }
    // Sends the click through the window instead of calling the item, so anything lying on top of
    // the target would catch it, as it would for a user.
    void click(const QString& name) {
        QQuickItem* target = item(name);
        ASSERT_NE(target, nullptr) << name.toStdString();
        QTest::mouseClick(&qml.view(), Qt::LeftButton, {}, centre(target));
    }

    // The views' state outlives the QML that reads it.
    MonthViewState month{app->sources(), *app};
    testsupport::QmlTestView qml;
    // Null until `open` has run; the tests that work on the state alone leave it so.
    QQuickItem* root = nullptr;
};

TEST_F(MonthPickerView, TheCardHangsBelowTheTitleButton) {
    open({2025, 3});
    QQuickItem* card = item(QStringLiteral("month-picker"));
    ASSERT_NE(card, nullptr);
    // The card starts at the button's left edge, x 20, and 6 below its bottom: 10 + 28 + 6 = 44.
    EXPECT_EQ(card->mapToScene({0, 0}), QPointF(20, 44));
    EXPECT_EQ(card->width(), 232);
    EXPECT_EQ(card->height(), 186);
}

// The range runs from 1900 to 2100. With months showing, a step is one year, so the end years
// themselves block it. With years showing, it is a page of twelve counted from 1900: 1905 lies on
// 1900–1911 and has no page before it, 2095 lies on 2092–2103 and has none after it, while 2050
// can go both ways.
TEST_F(MonthPickerView, StepsStopAtTheRangeEnds) {
    struct Case {
        int year;
        bool years;
        bool previous;
        bool next;
    };
    for (const Case& c : std::initializer_list<Case>{{1900, false, false, true},
                                                     {2100, false, true, false},
                                                     {1905, true, false, true},
                                                     {2095, true, true, false},
                                                     {2050, true, true, true}}) {
        app->pickerState = MonthPickerState::opened({c.year, 1}, {2026, 3}, false);
        app->pickerState->showsYears = c.years;
        month.refresh();
        const MonthPickerRecord picker = month.picker();
        EXPECT_EQ(picker.canPrevious, c.previous) << c.year;
        EXPECT_EQ(picker.canNext, c.next) << c.year;
    }
}

TEST_F(MonthPickerView, TheLastPageLeavesThreeSlotsEmpty) {
    open({2095, 5}, true);
    // The title names the full page of twelve, even though its last three years are outside the
    // range.
    EXPECT_EQ(month.picker().yearText, QStringLiteral("2092–2103"));
    EXPECT_FALSE(item(QStringLiteral("month-picker-next"))->isEnabled());
    EXPECT_NE(item(QStringLiteral("month-picker-year-2100")), nullptr);
    // 2092 to 2100 are nine years; 2101, 2102 and 2103 get no entry.
    EXPECT_EQ(month.picker().pageYears.size(), 9);
}

TEST_F(MonthPickerView, PickingAYearReturnsToItsMonths) {
    open({2025, 3}, true);
    // The year is moved directly in the state, which changes the page without any click on the
    // arrows.
    app->pickerState->year = 1997;  // the page 1996–2007
    month.refresh();
    // The third entry of the page is 1996 + 2 = 1998. `value()` gives 0 for a missing entry, so a
    // short list fails here instead of being read past its end.
    ASSERT_EQ(month.picker().pageYears.value(2), 1998);
    click(QStringLiteral("month-picker-year-1998"));
    // Choosing a year must leave the picker open, and the lines below dereference the optional.
    ASSERT_TRUE(app->pickerState);
    EXPECT_EQ(app->pickerState->year, 1998);
    EXPECT_FALSE(app->pickerState->showsYears);
    EXPECT_EQ(item(QStringLiteral("month-picker-months"))->opacity(), 1);
}

TEST_F(MonthPickerView, AMonthCellShowsThatMonth) {
    open({2026, 3});
    // The list counts from zero, so index 2 is March, while the object names count from 1 and July
    // is "month-picker-month-7".
    const auto cell = month.picker().cells.value(2).value<MonthPickerCell>();
    EXPECT_EQ(cell.label, QStringLiteral("2026년 3월"));
    // March 2026 is both the viewed month and the current one, so both remarks are joined.
    EXPECT_EQ(cell.value, QStringLiteral("선택됨, 이번 달"));
    click(QStringLiteral("month-picker-month-7"));
    EXPECT_EQ(app->pickerCloses, QStringList{QStringLiteral("pick")});
    EXPECT_EQ(app->month.month, 7);
}

// The card covers x 20 to 252 and y 44 to 230, so it overlaps the left part of the input row,
// which spans y 50 to 90. The points are picked around that: (350, 70) is in the row but clear of
// the card, (25, 225) is 5 inside the card's lower left corner, and (350, 400) is in neither.
TEST_F(MonthPickerView, TheInputRowTakesItsClicksAndTheCardKeepsItsOwn) {
    open({2026, 3});
    // The input row, right of the card: the click reaches it and the picker stays.
    QTest::mouseClick(&qml.view(), Qt::LeftButton, {}, QPoint(350, 70));
    EXPECT_EQ(item(QStringLiteral("nl-input"))->property("clicks").toInt(), 1);
    EXPECT_TRUE(app->pickerState);
    // The card's padding.
    QTest::mouseClick(&qml.view(), Qt::LeftButton, {}, QPoint(25, 225));
    EXPECT_TRUE(app->pickerState);
    // Anywhere else closes it.
    QTest::mouseClick(&qml.view(), Qt::LeftButton, {}, QPoint(350, 400));
    EXPECT_FALSE(app->pickerState);
    // A single entry proves that the first two clicks asked for no close.
    EXPECT_EQ(app->pickerCloses, QStringList{QStringLiteral("outside")});
}

TEST(MonthPickerRules, ArrowsCrossYearsInsideTheRange) {
    MonthPickerState picker = MonthPickerState::opened({2025, 1}, {2026, 3}, false);
    // One back from January 2025 is December 2024, and three on from there is March 2025; the year
    // follows the focus.
    picker.moveFocus(-1);
    EXPECT_TRUE(picker.showsFocus);
    EXPECT_EQ(picker.year, 2024);
    EXPECT_EQ(picker.focus, 12);
    picker.moveFocus(3);
    EXPECT_EQ(picker.year, 2025);
    EXPECT_EQ(picker.focus, 3);
    MonthPickerState first = MonthPickerState::opened({1900, 1}, {2026, 3}, false);
    // Nothing lies before January 1900, so the focus stays where it is, yet the key press still
    // makes it visible.
    first.moveFocus(-1);
    EXPECT_TRUE(first.showsFocus);
    EXPECT_EQ(first.year, 1900);
    EXPECT_EQ(first.focus, 1);
    MonthPickerState page = MonthPickerState::opened({2090, 1}, {2026, 3}, false);
    page.showsYears = true;
    // A page forward from 2090 would be 2102, which is held to 2100. That year is on the last
    // page, so the next step is refused and returns false.
    EXPECT_TRUE(page.step(1));
    EXPECT_EQ(page.year, 2100);
    EXPECT_FALSE(page.step(1));
    // 2101 has a slot on the page 2092–2103 but is past the range, so it cannot be chosen.
    EXPECT_FALSE(page.chooseYear(2101));
}

}  // namespace
}  // namespace velmoran
