// The day-list layer and card in QML, offscreen, over a real application state: where the card
// opens, its rows area, its rows and add row, and how the pointer selects and chooses.
#include <gtest/gtest.h>

#include <QQmlContext>
#include <QTest>
#include <optional>

#include "ClockStyle.h"
#include "QmlTestView.h"
#include "SpinUntil.h"
#include "TestAppState.h"

namespace velmoran {
namespace {

// Each test pushes a DayList into the state's cards, loads a DayListLayer bound to that state,
// finds items by object name and sends mouse events through the view. Results are read back either
// from the items' properties or from the state, so both directions of the binding are covered. The
// state is always made before the QML that names it as testState.
class DayListViews : public ::testing::Test {
protected:
    // The window has the same 640 by 694 size that load() gives the layer by default, so scene
    // points and layer points agree in the pointer tests.
    DayListViews() {
        makeState();
        qml.view().resize(640, 694);
    }
    void makeState() {
        state = services.make(
            AppClock{QDateTime(QDate(2026, 3, 5), QTime(9, 0), QTimeZone::utc()), false, {}});
        // The context property holds a plain pointer, so it has to be set again whenever the state
        // is replaced; otherwise the QML would still refer to the old object.
        qml.engine().rootContext()->setContextProperty("testState", state.get());
    }
    // The state made again on a clock of 12 or 24 hours, whatever the locale's.
    void useClock(bool uses24Hour) {
        clock.reset();
        // The clock style is in place before the state is made again, so nothing in the new state
        // is built under the former style. Tests call this before load().
        clock.emplace(uses24Hour);
        makeState();
    }
    // Builds a list with predictable rows: row 1 has the id "e1", the title "회의 1" and the time
    // "9:00". Zero rows give a list with a header only.
    static DayList list(int rows, DayList::Kind kind = DayList::Kind::month) {
        DayList shown;
        shown.kind = kind;
        shown.day = QDateTime(QDate(2026, 3, 4), QTime(0, 0), QTimeZone::utc());
        shown.header = QStringLiteral("3월 5일 수요일");
        for (int index = 0; index < rows; ++index) {
            CalendarEvent event = testsupport::ownEvent(QStringLiteral("회의 %1").arg(index));
            // The id ends up in the row's object name, so the event "e1" is found as
            // "day-list-row-e1".
            event.id = QStringLiteral("e%1").arg(index);
            shown.rows.push_back({event, QStringLiteral("%1:00").arg(8 + index)});
        }
        return shown;
    }
    // The list is set before the layer is created, so the layer starts with its rows. The height
    // goes into both the layer and its container, which is what limits the rows area. The checks
    // are EXPECT because an ASSERT cannot return from a function with a value.
    QQuickItem* load(const DayList& shown, double height = 694) {
        state->cards().setDayList(shown);
        QQuickItem* layer =
            qml.load("DayListLayer { width: 640; height: " + QByteArray::number(height) +
                     "; appState: testState; container: Qt.rect(0, 0, width, "
                     "height) }");
        EXPECT_NE(layer, nullptr);
        EXPECT_TRUE(qml.show());
        return layer;
    }
    QQuickItem* find(const QString& name) { return qml.find(name); }
    // A missing item counts as not visible, so a false result does not tell a hidden item from one
    // that was never created.
    bool visible(const QString& name) {
        QQuickItem* item = find(name);
        return item && item->isVisible();
    }
    QPoint centre(QQuickItem* item) {
        return item->mapToScene({item->width() / 2, item->height() / 2}).toPoint();
    }
    // A day list must be set: the result is dereferenced without a check.
    [[nodiscard]] qint64 selection() const { return state->cards().dayList()->selection; }

    // Members are destroyed in reverse order: the QML view goes first, then the state its items
    // are bound to, then the services the state was made from, and the clock style last.
    // Reordering them would let items outlive the state.
    std::optional<testsupport::ClockStyle> clock;
    testsupport::TestAppStateServices services;
    std::unique_ptr<AppState> state;
    testsupport::QmlTestView qml;
};

TEST_F(DayListViews, ACardWithoutAnchorOpensNearTheTopCentre) {
    QQuickItem* layer = load(list(3));
    QQuickItem* card = find("day-list-card");
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->mapToItem(layer, QPointF(0, 0)), QPointF(196, 12));
    EXPECT_EQ(card->width(), 260);
    auto* shown = layer->property("list").value<QObject*>();
    // The label joins the header and the number of events, here "일정 3개" for three rows.
    EXPECT_EQ(shown->property("label").toString(), QStringLiteral("3월 5일 수요일 일정 3개"));
    EXPECT_EQ(find("day-list-header")->property("text").toString(),
              QStringLiteral("3월 5일 수요일"));
    EXPECT_EQ(layer->property("size").toSizeF(), card->size()) << "placed by its measured size";
}

TEST_F(DayListViews, TheRowsAreaFollowsTheHeightLimit) {
    struct Case {
        int rows;
        double container;
        double area;
    };
    // Rows are 28 high and the container leaves 68 less than its height for them. Ten rows need
    // 280, which fits in 424 - 68 = 356; twenty need 560 and are cut to 356; a container of 96
    // leaves 96 - 68 = 28. An empty list still keeps the height of one row.
    const Case cases[] = {{10, 96, 28}, {10, 424, 280}, {20, 424, 356}, {0, 424, 28}};
    for (const Case& c : cases) {
        // Each case loads its layer into a view of its own, with its own engine, so the state has
        // to be registered there again; the fixture's view stays unused.
        testsupport::QmlTestView fresh;
        fresh.engine().rootContext()->setContextProperty("testState", state.get());
        state->cards().setDayList(list(c.rows));
        ASSERT_NE(
            fresh.load("DayListLayer { width: 640; height: " + QByteArray::number(c.container) +
                       "; appState: testState; container: Qt.rect(0, 0, width, height) }"),
            nullptr);
        QQuickItem* area = fresh.find("day-list-rows");
        ASSERT_NE(area, nullptr);
        EXPECT_EQ(area->height(), c.area) << c.rows << " rows in " << c.container;
        // The area can be flicked only when its rows overflow: 280 > 28 and 560 > 356, but not 280
        // > 280, where the rows fit exactly.
        EXPECT_EQ(area->property("interactive").toBool(), c.rows * 28 > c.area);
    }
}

TEST_F(DayListViews, OnlyAMonthListEndsInTheAddRow) {
    load(list(2));
    EXPECT_TRUE(visible("day-list-add-row"));
    // The list is replaced while the layer is loaded, so this also checks that the add row follows
    // a change of kind and not just the kind at creation.
    state->cards().setDayList(list(2, DayList::Kind::weekGroup));
    EXPECT_FALSE(visible("day-list-add-row"));
    EXPECT_TRUE(visible("day-list-row-e1"));

    DayList onAdd = list(2);
    // With two rows the indices 0 and 1 are the events, and 2, the number of rows, stands for the
    // add row.
    onAdd.selection = 2;
    state->cards().setDayList(onAdd);
    EXPECT_TRUE(find("day-list-add-row")->property("selected").toBool());
    EXPECT_FALSE(find("day-list-row-e0")->property("selected").toBool());
    EXPECT_FALSE(find("day-list-row-e1")->property("selected").toBool());
}

TEST_F(DayListViews, RowsShowTimeTitleAndTheirLabel) {
    useClock(true);
    DayList shown = list(2);
    // An empty title makes the row fall back to its placeholder, which must appear in the spoken
    // label as well as in the title.
    shown.rows[1].event.title.clear();
    load(shown);
    QQuickItem* untitled = find("day-list-row-e1");
    ASSERT_NE(untitled, nullptr);
    EXPECT_EQ(untitled->property("title").toString(), QStringLiteral("제목 없음"));
    EXPECT_EQ(untitled->property("label").toString(), QStringLiteral("9:00, 제목 없음,  캘린더"));
    // 24-hour times get a narrower column than the 72 or more that the 12-hour test below expects.
    EXPECT_EQ(find("day-list-time")->width(), 52);
}

// Every row's mark and title stand in line, whatever the width of its time, and no time
// touches its mark.
TEST_F(DayListViews, TwelveHourTimesKeepTheMarksAndTitlesInLine) {
    useClock(false);
    DayList shown = list(3);
    shown.rows[0].time = QStringLiteral("오전 9:00");
    shown.rows[1].time = QStringLiteral("오후 12:30");
    shown.rows[2].time = QStringLiteral("오후 10:30");
    load(shown);
    // Both stay empty until the first row is measured. value_or then compares that row with
    // itself, and each later row with the one before it.
    std::optional<double> markX;
    std::optional<double> titleX;
    for (const char* name : {"day-list-row-e0", "day-list-row-e1", "day-list-row-e2"}) {
        QQuickItem* row = find(name);
        ASSERT_NE(row, nullptr) << name;
        QQuickItem* time = nullptr;
        QQuickItem* mark = nullptr;
        QQuickItem* title = nullptr;
        // The time, mark and title have the same object names in every row, so a search of the
        // whole view could return another row's item. This walks only the items below the given
        // row, level by level.
        QList<QQuickItem*> pending{row};
        while (!pending.isEmpty()) {
            QQuickItem* item = pending.takeFirst();
            if (item->objectName() == "day-list-time") time = item;
            if (item->objectName() == "calendar-mark-shape") mark = item;
            if (item->objectName() == "day-list-title") title = item;
            pending << item->childItems();
        }
        ASSERT_TRUE(time && mark && title) << name;
        EXPECT_GE(time->width(), 72) << name;
        // implicitWidth is the natural width of the text. Using width instead would measure the
        // column, and would miss a text that runs out of it.
        const double textEnd =
            time->mapToScene({time->property("implicitWidth").toDouble(), 0}).x();
        const double markLeft = mark->mapToScene({0, 0}).x();
        EXPECT_GE(markLeft - textEnd, 4) << name << ": the time touches the calendar's mark";
        const double titleLeft = title->mapToScene({0, 0}).x();
        EXPECT_DOUBLE_EQ(markLeft, markX.value_or(markLeft)) << name << ": the mark is out of line";
        EXPECT_DOUBLE_EQ(titleLeft, titleX.value_or(titleLeft))
            << name << ": the title is out of line";
        markX = markLeft;
        titleX = titleLeft;
    }
}

TEST_F(DayListViews, HoverSelectsAndLeavingKeepsTheSelection) {
    load(list(3));
    QTest::mouseMove(&qml.view(), centre(find("day-list-row-e2")));
    EXPECT_EQ(selection(), 2);
    QQuickItem* card = find("day-list-card");
    // A point 4 in from the card's corner lies over its padding and over no row.
    QTest::mouseMove(&qml.view(), card->mapToScene({4, 4}).toPoint());
    EXPECT_EQ(selection(), 2) << "the card's padding keeps the selection";
    QTest::mouseMove(&qml.view(), centre(find("day-list-add-row")));
    EXPECT_EQ(selection(), 3) << "the add row's index is the number of rows";
}

TEST_F(DayListViews, AClickChoosesARowAndADragNothing) {
    load(list(3));
    const QPoint at = centre(find("day-list-row-e1"));
    QTest::mousePress(&qml.view(), Qt::LeftButton, {}, at);
    // The pointer moves sideways by 4 and stays on the row, so hover selects it while the release
    // is no longer a click.
    QTest::mouseMove(&qml.view(), at + QPoint(4, 0));
    QTest::mouseRelease(&qml.view(), Qt::LeftButton, {}, at + QPoint(4, 0));
    EXPECT_FALSE(state->cards().dayList()->showingDetail) << "a 4-pt drag chooses nothing";
    EXPECT_EQ(selection(), 1) << "still selected by hover";

    QTest::mouseClick(&qml.view(), Qt::LeftButton, {}, centre(find("day-list-row-e2")));
    ASSERT_TRUE(state->cards().dayList());
    EXPECT_TRUE(state->cards().dayList()->showingDetail);
    EXPECT_EQ(selection(), 2);
    // The choice leaves a request for details in the store. The test answers it with the event of
    // the chosen row and waits until the detail card holds a value, so the click is followed to
    // its end.
    testsupport::spinUntil([&] { return services.store.pendingDetails() > 0; });
    EventDetail detail;
    detail.event = state->cards().dayList()->rows[2].event;
    services.store.answerDetail(detail);
    testsupport::spinUntil([&] { return state->detail().card().has_value(); });
}

TEST_F(DayListViews, TheScrollBarShowsOnlyForMoreRowsThanTheAreaHolds) {
    // A height of 424 leaves 356 for rows that need 20 * 28 = 560.
    load(list(20), 424);
    QQuickItem* bar = find("day-list-scroller");
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->isVisible()) << "twenty rows in 356 points";
    find("day-list-card")->setProperty("scrollerHidden", true);
    EXPECT_FALSE(bar->isVisible()) << "the host shows no scroll indicators";

    state->cards().setDayList(list(3));
    // The override is taken back first; with it still on, the bar would be hidden whatever the
    // number of rows, and the last check would prove nothing.
    find("day-list-card")->setProperty("scrollerHidden", false);
    (void)qml.view().grabWindow();  // lets the rows' column lay out its three rows
    EXPECT_FALSE(find("day-list-scroller")->isVisible()) << "three rows fit";
}

TEST_F(DayListViews, ASelectionBelowTheAreaScrollsJustEnough) {
    load(list(20), 424);
    QQuickItem* area = find("day-list-rows");
    ASSERT_NE(area, nullptr);
    // Row 5 ends at 6 * 28 = 168, well inside the 356 visible points.
    state->cards().selectDayListRow(5);
    EXPECT_EQ(area->property("contentY").toDouble(), 0) << "a visible row: no scroll";
    state->cards().selectDayListRow(15);
    // Row 15 ends at 16 * 28 = 448, so the content moves by 448 - 356 = 92, which puts the row's
    // lower edge exactly on the area's.
    EXPECT_EQ(area->property("contentY").toDouble(), 16 * 28 - 356);
}

}  // namespace
}  // namespace velmoran
