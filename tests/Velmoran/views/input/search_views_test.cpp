// The search answer's views in QML, offscreen, over the panel's real input session: what the
// answer shows by phase, the list's rows, height, hover, click and scroll, and the key hints.
#include <QtQml/qqmlextensionplugin.h>
#include <gtest/gtest.h>

#include <QPointer>
#include <QQmlContext>
#include <QSignalSpy>
#include <QTest>

#include "ClockStyle.h"
#include "QmlTestView.h"
#include "SpinUntil.h"
#include "TestAppState.h"
#include "input/InputSession.h"

namespace velmoran {
namespace {

using Presentation = SearchPresentation;

Presentation::EventRow eventRow(int index) {
    Presentation::EventRow row;
    row.id = QStringLiteral("event-%1").arg(index);
    row.event.id = row.id;
    row.event.calendarID = QStringLiteral("home");
    // arg() replaces both %1 markers with the same two-digit hour. Index 0 gives "08:00 – 08:30";
    // the hour wraps after ten rows, so index 20 gives that text again. Ids tell rows apart, times
    // do not.
    row.time = QStringLiteral("%1:00 – %1:30").arg(8 + index % 10, 2, 10, QLatin1Char('0'));
    row.title = QStringLiteral("회의 %1").arg(index);
    row.calendarName = QStringLiteral("집");
    return row;
}

// The id is the same on each call. A test that puts several free rows in one answer has to give
// each its own id, since rows are looked up by names built from it.
Presentation::FreeRow freeRow() {
    Presentation::FreeRow row;
    row.id = QStringLiteral("free-1");
    row.time = QStringLiteral("14:00 – 16:00");
    row.length = QStringLiteral("2시간");
    return row;
}

// A day heading, then `events` event rows and a free row.
Presentation presentation(int events) {
    // The heading takes item 0, so event-n sits at item n + 1 and the list holds events + 2 items:
    // presentation(2) has 4, presentation(30) has 32. Tests that index items or count model rows
    // rely on this shift. The "일정 3개" headline is fixed text and does not follow `events`.
    Presentation shown;
    shown.fixed = {{QStringLiteral("이번 주"), false}, {QStringLiteral("일정 3개"), true}};
    shown.items.push_back(Presentation::DateHeader{QStringLiteral("3월 5일 목요일")});
    for (int index = 0; index < events; ++index) shown.items.push_back(eventRow(index));
    shown.items.push_back(freeRow());
    return shown;
}

// The application state and the window's detail card states an answer is given to show its
// card.
constexpr char withState[] =
    "; appState: testState\ndetail: DetailViewState { appState: testState }\n"
    "recurrence: RecurrenceViewState { appState: testState }\n";

// A preview area's reading, named by `reading`: "search", "waiting" (a search whose answer is
// awaited), "unknown" or none.
constexpr char reading[] = R"(
    property string reading: ""
    preview: reading === "" ? null : ({
        shown: true,
        kind: reading === "unknown" ? InputKinds.Preview.Unknown : InputKinds.Preview.Search,
        searchReady: reading === "search", needsCalendarChoice: false, editing: "",
        canSave: false
    }))";

// Each test works on a real AppState: show() puts a search state straight into the session's
// search run, load() builds the view over that session, and the helpers read the resulting item
// tree. A test can call show() before load() or after it; the latter checks that a live view
// follows the session.
class SearchViews : public ::testing::Test {
protected:
    SearchViews() {
        // A fixed clock at 9:00 UTC on the day named by the heading in presentation(), Thursday 5
        // March 2026, keeps results independent of the day the tests run.
        state = services.make(
            AppClock{QDateTime(QDate(2026, 3, 5), QTime(9, 0), QTimeZone::utc()), false, {}});
        // The QML text in load() refers to testSession, and withState to testState, so both names
        // must be in the root context before anything is loaded.
        qml.engine().rootContext()->setContextProperty("testSession", &input());
        qml.engine().rootContext()->setContextProperty("testState", state.get());
        // Records the id of each event the session asks to show. The click test reads the list
        // both to see that a drag opened nothing and to see which row a click opened.
        input().onShowEvent = [this](const CalendarEvent&, const QString& id) { opened << id; };
    }
    InputSession& input() const { return state->panelInput(); }
    // Builds a complete SearchState each time. Calling it without a selection passes nullopt along
    // with the new phase instead of carrying over the selection of an earlier call.
    void show(SearchState::Phase phase, std::optional<QString> selection = std::nullopt) {
        SearchState shown;
        shown.phase = std::move(phase);
        shown.selection = std::move(selection);
        input().searchRun().restore(shown);
    }
    // `more` is pasted directly after the session property, so it has to start with ";" or be
    // empty. The checks are EXPECT because a gtest ASSERT cannot be used in a function that
    // returns a value; after a failed load the caller still gets the null item.
    QQuickItem* load(double width = 480, const QByteArray& more = {}) {
        QQuickItem* item = qml.load("SearchResultView { width: " + QByteArray::number(width) +
                                    "; maxListHeight: 300; session: testSession " + more + "}");
        EXPECT_NE(item, nullptr);
        EXPECT_TRUE(qml.show());
        return item;
    }
    QQuickItem* find(const QString& name) { return qml.find(name); }
    // Lets the columns lay out what changed.
    void settle() { (void)qml.view().grabWindow(); }
    // False both for an item that was never made and for one that is hidden, itself or through an
    // ancestor. Where the difference matters, the tests compare find() with nullptr instead.
    bool visible(const QString& name) {
        QQuickItem* item = find(name);
        return item && item->isVisible();
    }
    // Walks the tree depth first and stops at a hidden item, so nothing below it is reported. The
    // order is that of the child items, not of positions on screen, and the tests that compare
    // whole lists depend on it. Empty texts are dropped.
    QStringList texts(QQuickItem* item) {
        QStringList found;
        if (!item->isVisible()) return found;
        if (item->inherits("QQuickText") && !item->property("text").toString().isEmpty())
            found << item->property("text").toString();
        for (QQuickItem* child : item->childItems()) found << texts(child);
        return found;
    }
    // `item` and every item under it.
    QList<QQuickItem*> items(QQuickItem* item) {
        // Unlike texts(), this keeps hidden items and their children, so callers that care about
        // visibility must test it themselves.
        QList<QQuickItem*> found{item};
        for (QQuickItem* child : item->childItems()) found << items(child);
        return found;
    }
    // Scene coordinates are what the QTest mouse calls on the view need. Take the point after the
    // last scroll or layout change, since it is not updated when the item moves.
    QPoint centre(QQuickItem* item) {
        return item->mapToScene({item->width() / 2, item->height() / 2}).toPoint();
    }
    // An empty string stands for no selection, which lets tests compare with "" without unpacking
    // the optional.
    QString selection() const { return input().searchRun().state()->selection.value_or(""); }
    // The card of the answer's first event, opened inside the answer of `surface`.
    void openInAnswer(InputKeys::Surface surface = InputKeys::Surface::panel) {
        // The event keeps the id "event-0" from the row, and its start and end repeat the row's
        // 08:00 – 08:30 in UTC, so the card and the list speak of the same event.
        CalendarEvent own = eventRow(0).event;
        own.isOrganizer = true;
        own.title = QStringLiteral("회의 0");
        own.start = QDateTime(QDate(2026, 3, 5), QTime(8, 0), QTimeZone::utc());
        own.end = own.start.addSecs(30 * 60);
        testsupport::openCard(*state, services.store, own, DetailModel::Via::search);
        // Opening the card is not enough to place it in an answer: this second step ties it to a
        // surface and a result id. With another surface here, a panel answer leaves the card out.
        state->cards().setSearchDetail(
            CardFlow::SearchDetailState{surface, QStringLiteral("event-0"), false});
    }

    // The state takes the clock style when it is made: 24 hours whatever the locale says, as
    // the tests pin it; a test may pin another for the rules it reads.
    testsupport::ClockStyle clockStyle{true};
    testsupport::TestAppStateServices services;
    std::unique_ptr<AppState> state;
    // Declared after `state`, so it is destroyed before it. The loaded items read the state and
    // its session through context properties and must be gone before those objects are.
    testsupport::QmlTestView qml;
    QStringList opened;
};

// One view lives through loading, failure and an answer, so each step also checks that the items
// react to a phase that changes after they were made.
TEST_F(SearchViews, TheAnswerAreaFollowsThePhase) {
    show(SearchState::Loading{});
    QQuickItem* view = load();
    EXPECT_FALSE(visible("search-summary-box"));
    EXPECT_FALSE(visible("search-failure"));
    // The rule line has a name while the row of hints is reached as its parent. Comparing the
    // whole list proves that no other hint shows, not just that esc is there.
    EXPECT_EQ(texts(find("search-keys-rule")->parentItem()), QStringList({"esc", "지우기"}))
        << "loading: the escape hint alone";

    show(SearchState::Failed{});
    EXPECT_TRUE(visible("search-failure"));
    EXPECT_TRUE(visible("search-retry"));
    EXPECT_FALSE(visible("search-list"));

    // The answer carries a notice and an empty message as well as items, so that all the parts can
    // be seen together and their order down the page compared.
    Presentation answer = presentation(2);
    answer.notices = QStringList{QStringLiteral("숨긴 캘린더는 찾지 않았어요")};
    answer.emptyMessage = QStringLiteral("일정이 없어요");
    show(answer);
    settle();
    EXPECT_FALSE(visible("search-failure"));
    EXPECT_TRUE(visible("search-summary-box"));
    EXPECT_TRUE(find("search-fixed")->property("text").toString().contains(u"일정 3개"))
        << "the headline follows the answer that came after the view";
    EXPECT_TRUE(visible("search-notices"));
    EXPECT_TRUE(visible("search-empty")) << "a message and items show both";
    EXPECT_EQ(find("search-empty")->height(), 84);
    ASSERT_TRUE(visible("search-list"));
    EXPECT_LT(find("search-empty")->mapToItem(view, {0, 0}).y(),
              find("search-list")->mapToItem(view, {0, 0}).y());
    // noticesTop is measured in the view, but box->y() is relative to the box's parent. The
    // difference equals the gap while that parent starts at the top of the view.
    const double noticesTop = find("search-notice")->mapToItem(view, {0, 0}).y();
    QQuickItem* box = find("search-summary-box");
    EXPECT_DOUBLE_EQ(noticesTop - box->y() - box->height(), 8) << "notices sit 8 below the box";
}

// Checks both sides of the 300 limit passed by load(), using one list item whose answer is
// replaced between the two checks.
TEST_F(SearchViews, TheListIsAsTallAsItsRowsAndHalvesARowAtTheCut) {
    show(presentation(2));
    load();
    QQuickItem* list = find("search-list");
    ASSERT_NE(list, nullptr);
    // Two events and one free row are 3 rows of 42, or 126. What is left of the content height is
    // the day heading, whose height is thereby derived and not written into the test.
    const double heading = list->property("contentHeight").toDouble() - 3 * 42;
    EXPECT_GT(heading, 0);
    EXPECT_DOUBLE_EQ(list->height(), heading + 3 * 42) << "content under the limit";

    // 30 events and the free row alone come to 31 × 42 = 1302, far past the limit, so the list is
    // cut at 300 and the rest is reached by scrolling.
    show(presentation(30));
    EXPECT_EQ(list->height(), 300) << "no edge near the cut";
}

TEST_F(SearchViews, RowsShowTheirTextsAndNameThemselves) {
    const testsupport::ClockStyle twentyFour{true};
    Presentation answer = presentation(1);
    // Item 0 is the day heading, so item 1 is the first event. std::get throws if the item holds
    // another kind, which would expose a change in the order presentation() uses.
    std::get<Presentation::EventRow>(answer.items[1]).period = QStringLiteral("3월 4일 – 6일");
    show(answer);
    load();
    QQuickItem* event = find("search-row-event-0");
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(event->height(), 42);
    EXPECT_EQ(texts(event), QStringList({"08:00 – 08:30", "회의 0", "3월 4일 – 6일", "집"}));
    // The label joins the same four texts with commas and adds "캘린더" after the calendar's name, so
    // a row read aloud says what "집" refers to.
    EXPECT_EQ(event->property("label").toString(),
              u"08:00 – 08:30, 회의 0, 3월 4일 – 6일, 집 캘린더");
    QQuickItem* free = find("search-row-free-1");
    EXPECT_EQ(texts(free), QStringList({"14:00 – 16:00", "빈 시간", "2시간"}));
    // 96 is the column's width under the 24-hour style. The twelve-hour test below expects at
    // least 140 for its longer ranges.
    EXPECT_EQ(qml.find("search-row-time")->width(), 96);
}

TEST_F(SearchViews, ALongTwelveHourTimeWidensItsColumnAndIsNeverCut) {
    // Set before load(), so the view is made under the twelve-hour style. The application state
    // was already made under the fixture's 24-hour pin, and the row's times arrive as finished
    // strings.
    const testsupport::ClockStyle twelve{false};
    show(presentation(1));
    load();
    for (const QString& shown :
         {QStringLiteral("오전 11:00 – 오후 12:00"), QStringLiteral("오후 12:00 – 오후 3:00")}) {
        Presentation answer = presentation(1);
        // The free row is the last item of presentation(). Replacing its time and showing the
        // answer again makes the loaded view re-measure the column for each range.
        std::get<Presentation::FreeRow>(answer.items.back()).time = shown;
        show(answer);
        settle();
        QQuickItem* free = find("search-row-free-1");
        ASSERT_NE(free, nullptr);
        // Each row has a child named "search-row-time", so a search of the whole view could return
        // the event row's. Looking through this row's own children gives the right one.
        QQuickItem* time = nullptr;
        for (QQuickItem* child : free->childItems())
            if (child->objectName() == "search-row-time") time = child;
        ASSERT_NE(time, nullptr);
        ASSERT_EQ(time->property("text").toString(), shown);
        EXPECT_GE(time->width(), 140) << qPrintable(shown);
        EXPECT_FALSE(time->property("truncated").toBool()) << qPrintable(shown);
        EXPECT_LE(time->property("implicitWidth").toDouble(), time->width()) << qPrintable(shown);
        // Maps the ring into the row's coordinates, where the time column's x and width are also
        // measured. The left edge is the part used; it must leave at least 10 after the column.
        const QRectF ring = find("search-row-ring")->mapRectToItem(free, {0, 0, 9, 9});
        EXPECT_GE(ring.left(), time->x() + time->width() + 10) << "the ring after the column";
    }
}

// A free-time answer's rows keep their ring and "빈 시간" in one column, however long a row's
// range, and its event rows keep their marks in line with them.
TEST_F(SearchViews, ALongRangeKeepsEveryRowsColumnsInLine) {
    // The ranges go short, long, short on purpose. If each row sized its time column by its own
    // text, the middle row's ring would stand further right than the others.
    const testsupport::ClockStyle twelve{false};
    Presentation answer = presentation(1);
    std::get<Presentation::EventRow>(answer.items[1]).time = QStringLiteral("오전 9:00 – 9:30");
    const QStringList ranges = {QStringLiteral("오전 9:30 – 11:00"),
                                QStringLiteral("오전 11:00 – 오후 12:30"),
                                QStringLiteral("오후 2:00 – 3:00")};
    // Drops the free row made by presentation(), leaving the heading and the event. The loop then
    // appends three free rows with ids free-0 to free-2, so each can be found by name.
    answer.items.pop_back();
    for (int index = 0; index < ranges.size(); ++index) {
        Presentation::FreeRow row = freeRow();
        row.id = QStringLiteral("free-%1").arg(index);
        row.time = ranges[index];
        answer.items.push_back(row);
    }
    show(answer);
    load();
    settle();
    // Where a row's first child after the time column starts, in the list.
    const auto bodyLeft = [&](const QString& rowName, const QString& childName) {
        // Searches inside the named row, because the child names repeat from row to row. A missing
        // row or child gives -1, a position the check on the first ring rejects.
        QQuickItem* row = find(rowName);
        QQuickItem* child = row ? row->findChild<QQuickItem*>(childName) : nullptr;
        return child ? child->mapToItem(find("search-list"), {0, 0}).x() : -1.0;
    };
    const double ring = bodyLeft("search-row-free-0", "search-row-ring");
    // Without this guard, three rows that all lacked a ring would each give -1, compare equal and
    // pass.
    ASSERT_GT(ring, 0);
    for (const QString& name :
         {QStringLiteral("search-row-free-1"), QStringLiteral("search-row-free-2")})
        EXPECT_DOUBLE_EQ(bodyLeft(name, "search-row-ring"), ring) << qPrintable(name);
    QQuickItem* event = find("search-row-event-0");
    ASSERT_NE(event, nullptr);
    // The title's position in the list minus its own x gives the left edge of the item that holds
    // it. That edge, not the title, is what has to line up with the rings, because the mark comes
    // before the title.
    QQuickItem* title = event->findChild<QQuickItem*>("search-row-title");
    ASSERT_NE(title, nullptr);
    // The event row's mark stands where the free rows' ring does.
    EXPECT_DOUBLE_EQ(title->mapToItem(find("search-list"), {0, 0}).x() - title->x(), ring);
    for (const char* name : {"search-row-free-0", "search-row-free-1", "search-row-free-2"}) {
        QQuickItem* time = find(name)->findChild<QQuickItem*>("search-row-time");
        ASSERT_NE(time, nullptr) << name;
        EXPECT_FALSE(time->property("truncated").toBool()) << name;
    }
}

// The colour function answers for "home" alone, the calendar id eventRow() sets. Seeing #3366cc on
// the mark therefore shows that the row's calendar id reached the function and that its result
// reached the drawing.
TEST_F(SearchViews, TheInputsPreviewDrawsEachRowsMarkInItsCalendarsColour) {
    show(presentation(1));
    QQuickItem* area =
        qml.load(QByteArray("PreviewArea { width: 480; session: testSession; ") + reading +
                 "; dotColor: id => id === \"home\" ? \"#3366cc\" : undefined }");
    ASSERT_NE(area, nullptr);
    // The area is loaded with an empty reading, hence a null preview. Setting the property
    // re-evaluates the preview binding from `reading`, which makes the answer appear.
    area->setProperty("reading", QStringLiteral("search"));
    ASSERT_TRUE(qml.show());
    settle();
    QQuickItem* row = find("search-row-event-0");
    ASSERT_NE(row, nullptr);
    QQuickItem* shape = nullptr;
    // Marks share one object name across rows, so the search covers this row's items only. It goes
    // through hidden ones too and keeps the last match.
    for (QQuickItem* item : items(row))
        if (item->objectName() == "calendar-mark-shape") shape = item;
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->property("color").value<QColor>(), QColor("#3366cc"))
        << "the calendar's colour, not the fallback grey";
}

// The input's preview makes the answer once one shows, keeps it while the line reads nothing
// for a moment or the next answer is awaited, and lets it go for another kind of reading.
TEST_F(SearchViews, ThePreviewHoldsAnAnswerOnlyWhileTheLineReadsAsASearch) {
    show(presentation(1));
    QQuickItem* area =
        qml.load(QByteArray("PreviewArea { width: 480; session: testSession; ") + reading + " }");
    ASSERT_NE(area, nullptr);
    ASSERT_TRUE(qml.show());
    // Changes the QML property that the preview binding depends on, then renders a frame, so that
    // the checks after it see the layout for the new reading.
    const auto readAs = [&](const char* shown) {
        area->setProperty("reading", QString::fromLatin1(shown));
        settle();
    };
    EXPECT_EQ(find("search-result"), nullptr) << "no answer before a search";
    readAs("search");
    // A QPointer turns null when the item is destroyed. The test can thus compare identity while
    // the answer is kept and later detect its release without touching a dead object.
    const QPointer<QQuickItem> answer = find("search-result");
    ASSERT_NE(answer, nullptr);
    EXPECT_TRUE(answer->isVisible());
    // The first two readings hide the answer without destroying it, and the third shows it again.
    // Comparing pointers catches an answer that was remade in between, which would look the same
    // on screen.
    for (const char* between : {"", "waiting", "search"}) {
        readAs(between);
        EXPECT_EQ(find("search-result"), answer.data()) << "kept through \"" << between << "\"";
        EXPECT_EQ(answer->isVisible(), std::string(between) == "search") << between;
    }
    readAs("unknown");
    // Destruction may wait for the event loop, so it is polled. The EXPECT that follows gives the
    // verdict if the wait ends with the item still alive.
    testsupport::spinUntil([&] { return answer.isNull(); });
    EXPECT_TRUE(answer.isNull()) << "let go for another kind of reading";
    readAs("search");
    ASSERT_NE(find("search-result"), nullptr) << "made anew";
    EXPECT_NE(find("search-row-event-0"), nullptr);
}

// Drives real pointer events through the window, from hover to selection and from click to the
// session's onShowEvent, which fills `opened`.
TEST_F(SearchViews, ThePointerSelectsRowsNotHeadingsAndAClickChoosesOne) {
    show(presentation(3));
    load();
    // This is the list itself. The point 4 below its top falls on the day heading, the first item,
    // which has no id to select.
    QQuickItem* heading = find("search-list");
    QTest::mouseMove(&qml.view(), heading->mapToScene({100, 4}).toPoint());
    EXPECT_EQ(selection(), "") << "over the day heading nothing is selected";

    QQuickItem* second = find("search-row-event-1");
    QTest::mouseMove(&qml.view(), centre(second));
    testsupport::spinUntil([&] { return selection() == "event-1"; });
    EXPECT_EQ(selection(), "event-1");
    EXPECT_TRUE(second->property("selected").toBool());

    // The drag runs 4 points sideways from the row's centre and ends on the same row. Only the
    // distance moved can therefore keep it from counting as a click.
    const QPoint at = centre(find("search-row-event-2"));
    QTest::mousePress(&qml.view(), Qt::LeftButton, {}, at);
    QTest::mouseMove(&qml.view(), at + QPoint(4, 0));
    QTest::mouseRelease(&qml.view(), Qt::LeftButton, {}, at + QPoint(4, 0));
    EXPECT_TRUE(opened.isEmpty()) << "a 4-point drag chooses nothing";

    QTest::mouseClick(&qml.view(), Qt::LeftButton, {}, at);
    // Comparing the whole list also confirms that the earlier drag left no late entry: one click,
    // one id.
    EXPECT_EQ(opened, QStringList({"event-2"}));
}

TEST_F(SearchViews, ASelectionBelowTheViewScrollsJustEnough) {
    show(presentation(30));
    load();
    QQuickItem* list = find("search-list");
    ASSERT_NE(list, nullptr);
    const double viewHeight = list->height();
    // event-2 is item 3, so its bottom is the heading plus 3 × 42 = 126, well inside the 300 view.
    // Selecting it must leave the list where it is.
    input().searchRun().select(QStringLiteral("event-2"));
    EXPECT_EQ(list->property("contentY").toDouble(), 0) << "a visible row: no scroll";

    input().searchRun().select(QStringLiteral("event-20"));
    QQuickItem* row = find("search-row-event-20");
    // The row's y inside its parent is not its place in the list, so the parent's y is used.
    // Aligning the bottoms is the least scroll that shows the row whole: event-20 ends at the
    // heading plus 21 × 42 = 882, which puts contentY at the heading plus 582.
    const double bottom = row->parentItem()->y() + row->height();
    EXPECT_DOUBLE_EQ(list->property("contentY").toDouble(), bottom - viewHeight);
}

TEST_F(SearchViews, AMoveOfTheSelectionTellsTwoRowsAndRowsShownAgainShowTheirOwn) {
    // Starts with a selected row, so that the move has one row to clear as well as one to set.
    // With no selection at first, there would be no losing row to report.
    show(presentation(30), QStringLiteral("event-0"));
    QQuickItem* view = load();
    auto* search = view->property("search").value<QObject*>();
    auto* model = search->property("items").value<QAbstractItemModel*>();
    ASSERT_NE(model, nullptr);
    // Attached after the view is loaded, so the count covers the move alone and not the filling of
    // the model.
    QSignalSpy changed(model, &QAbstractItemModel::dataChanged);
    input().searchRun().select(QStringLiteral("event-1"));
    ASSERT_EQ(changed.size(), 2) << "the row losing the selection and the row gaining it";
    // Model rows include the heading: event-0 is row 1 and event-1 is row 2. The row that loses
    // the selection is reported first.
    EXPECT_EQ(changed[0][0].value<QModelIndex>().row(), 1);
    EXPECT_EQ(changed[1][0].value<QModelIndex>().row(), 2);

    // Down to the free row and back: rows scrolled away are shown again for other items.
    for (const char* id : {"free-1", "event-0"}) {
        input().searchRun().select(QString::fromLatin1(id));
        settle();
        QStringList shown;
        for (QQuickItem* row : items(find("search-list"))) {
            // Parts of a row, such as its time or ring, also have names starting with
            // "search-row-". They lack a rowID property, and that is what separates them from the
            // rows.
            if (!row->isVisible() || !row->objectName().startsWith("search-row-") ||
                !row->property("rowID").isValid())
                continue;
            const QString rowID = row->property("rowID").toString();
            shown << rowID;
            EXPECT_EQ(row->objectName(), "search-row-" + rowID);
            EXPECT_EQ(row->property("selected").toBool(), rowID == id) << rowID.toStdString();
            const QStringList shownTexts = texts(row);
            // mid(6) removes "event-", so event-20 must show "회의 20". The list is searched for a
            // whole text, so a reused row still showing "회의 2" would not pass for it.
            if (rowID.startsWith("event-"))
                EXPECT_TRUE(shownTexts.contains(QStringLiteral("회의 ") + rowID.mid(6)))
                    << rowID.toStdString();
            else
                EXPECT_TRUE(shownTexts.contains(u"빈 시간")) << rowID.toStdString();
        }
        EXPECT_TRUE(shown.contains(QString::fromLatin1(id))) << shown.join(' ').toStdString();
        // The view is 300 high and rows are 42, so several must be found. Without this floor the
        // loop could check almost nothing and still pass.
        EXPECT_GT(shown.size(), 3) << id;
    }
}

// The same row of hints is read three times, as the selection and then the width change under it,
// so the wording must follow both in a live view.
TEST_F(SearchViews, TheKeyHintsFollowTheSelectionAndTheWidth) {
    show(presentation(1), QStringLiteral("event-0"));
    QQuickItem* view = load(560);
    QQuickItem* row = find("search-keys-rule")->parentItem();
    EXPECT_EQ(texts(row), QStringList({"↑↓", "이동", "↩", "자세히", "Ctrl+O", "캘린더 앱에서 열기",
                                       "Ctrl+↩", "일정으로 추가", "esc", "지우기"}));
    // On a free slot the return key adds an event at that time, and the hint for the calendar app
    // goes, since there is no event to open there.
    input().searchRun().select(QStringLiteral("free-1"));
    EXPECT_EQ(texts(row), QStringList({"↑↓", "이동", "↩", "이 시간에 일정 추가", "Ctrl+↩",
                                       "일정으로 추가", "esc", "지우기"}))
        << "a free slot: no Ctrl+O";

    input().searchRun().select(QStringLiteral("event-0"));
    // contains() compares whole texts, so the long "캘린더 앱에서 열기" does not satisfy the check for
    // "캘린더 앱". The move hint has to survive the narrowing too.
    view->setWidth(400);
    EXPECT_TRUE(texts(row).contains("캘린더 앱")) << "narrow: the short form";
    EXPECT_TRUE(texts(row).contains("이동"));
}

TEST_F(SearchViews, AnOpenedEventTakesThePlaceOfTheListWithItsKeys) {
    Presentation answer = presentation(2);
    // The notice is there to be hidden. Without one, the later check that the notices are not
    // visible would hold even if the open card left them alone.
    answer.notices = QStringList{QStringLiteral("숨긴 캘린더는 찾지 않았어요")};
    show(answer, QStringLiteral("event-0"));
    load(560, withState);
    openInAnswer();
    settle();
    ASSERT_TRUE(visible("search-detail"));
    EXPECT_EQ(find("search-detail")->property("maxHeight").toDouble(), 390);
    EXPECT_TRUE(visible("search-summary-box"));
    EXPECT_FALSE(visible("search-list"));
    EXPECT_FALSE(visible("search-notices"));
    EXPECT_EQ(
        texts(find("search-detail-keys")),
        QStringList({"↩", "고치기", "⌫", "삭제", "Ctrl+O", "캘린더 앱에서 열기", "esc", "결과로"}));

    // Starts an edit and changes the title from "회의 0", after which the same row of keys offers
    // save, next field and revert. Esc then undoes the edit, where before it led back to the
    // results.
    state->detail().beginEdit(std::nullopt);
    state->detail().setTitle(QStringLiteral("다른 회의"));
    EXPECT_EQ(texts(find("search-detail-keys")),
              QStringList({"↩", "저장", "⇥", "다음 항목", "esc", "되돌리기"}));
}

TEST_F(SearchViews, TheInlineCardTakesTheAnswersWidthAndShowsItsRows) {
    const testsupport::ClockStyle twentyFour{true};
    show(presentation(2), QStringLiteral("event-0"));
    QQuickItem* view = load(560, withState);
    openInAnswer();
    settle();
    QQuickItem* card = find("search-detail");
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->width(), view->width()) << "the card spans the answer";
    QQuickItem* scroll = find("detail-body-scroll");
    ASSERT_NE(scroll, nullptr);
    for (const char* name : {"detail-row-title", "detail-row-time"}) {
        QQuickItem* row = find(name);
        ASSERT_NE(row, nullptr) << name;
        EXPECT_TRUE(row->isVisible()) << name;
        EXPECT_GT(row->width(), 0) << name;
        // Maps each row into the scroll area to show that it has width there and ends above the
        // area's lower edge, so it can be read without scrolling.
        const QRectF shown = row->mapRectToItem(scroll, row->boundingRect());
        EXPECT_GT(shown.width(), 0) << name;
        EXPECT_LE(shown.bottom(), scroll->height()) << name << ": inside the card's body";
    }
    EXPECT_EQ(find("detail-row-title")->property("text").toString(), u"회의 0");
    // "08:00" comes from the start openInAnswer() sets, and needs the 24-hour style pinned at the
    // top of the test.
    EXPECT_TRUE(find("detail-row-time")->property("text").toString().contains(u"08:00"));
}

TEST_F(SearchViews, OnlyAnAnswerWithTheStateAndItsOwnCardShowsIt) {
    show(presentation(2), QStringLiteral("event-0"));
    // The card is opened before the first view is loaded, and that view gets no appState. The list
    // must stay, although the shared state already holds a card for this answer.
    openInAnswer();
    load();
    settle();
    EXPECT_FALSE(visible("search-detail")) << "no application state: never inside";
    EXPECT_TRUE(visible("search-list"));

    // A second view has its own engine and root context, so both names have to be set again. It
    // reads the same session and state as the first.
    testsupport::QmlTestView other;
    other.engine().rootContext()->setContextProperty("testSession", &input());
    other.engine().rootContext()->setContextProperty("testState", state.get());
    ASSERT_NE(other.load("SearchResultView { width: 480; maxListHeight: 300; session: "
                         "testSession " +
                         QByteArray(withState) + "}"),
              nullptr);
    EXPECT_TRUE(other.find("search-detail") != nullptr);
    // Reassigns the open card to the other surface while the view is live. The view must drop its
    // inline card, not merely hide it, which is why the check is for nullptr.
    state->cards().setSearchDetail(CardFlow::SearchDetailState{InputKeys::Surface::spotlight,
                                                               QStringLiteral("event-0"), false});
    EXPECT_EQ(other.find("search-detail"), nullptr) << "the other surface's card leaves the list";
}

// At 300 wide, the calendar app hint shortens while the edit, delete and back hints keep their
// words. Both wordings are checked, so showing the two together would fail.
TEST_F(SearchViews, TheOpenCardsKeysTakeTheShortWordingWhenNarrow) {
    show(presentation(1), QStringLiteral("event-0"));
    load(300, withState);
    openInAnswer();
    const QStringList narrow = texts(find("search-detail-keys"));
    EXPECT_TRUE(narrow.contains("캘린더 앱")) << narrow.join(' ').toStdString();
    EXPECT_FALSE(narrow.contains("캘린더 앱에서 열기"));
    for (const char* kept : {"고치기", "삭제", "결과로"})
        EXPECT_TRUE(narrow.contains(kept)) << kept;
}

TEST_F(SearchViews, TheScrollBarShowsOnlyForALongerListAndNotWhenTheHostHidesIt) {
    struct Case {
        int events;
        const char* more;
        bool shown;
    };
    // Two events make 3 rows of 42 plus the heading, which fits under 300, so no bar is needed.
    // Thirty overflow it, and the last case keeps that length so that the host's flag alone
    // accounts for the hidden bar. `more` starts with ";" because it is pasted after a property.
    const Case cases[] = {{2, "", false}, {30, "", true}, {30, "; scrollerHidden: true", false}};
    for (const Case& c : cases) {
        // scrollerHidden is written into the loaded QML text, so each case needs a view of its
        // own.
        testsupport::QmlTestView fresh;
        fresh.engine().rootContext()->setContextProperty("testSession", &input());
        show(presentation(c.events));
        ASSERT_NE(fresh.load("SearchResultView { width: 480; maxListHeight: 300; session: "
                             "testSession " +
                             QByteArray(c.more) + "}"),
                  nullptr);
        QQuickItem* bar = fresh.find("search-list-scroller");
        ASSERT_NE(bar, nullptr) << c.events << c.more;
        EXPECT_EQ(bar->isVisible(), c.shown) << c.events << c.more;
        if (c.shown) {
            // Maps the bar's right edge into the list. 480 is the width given to the view, so the
            // bar must end flush with it.
            EXPECT_EQ(bar->mapToItem(fresh.find("search-list"), {bar->width(), 0}).x(), 480)
                << "along the list's trailing edge";
        }
    }
}

// The model holds one bottom edge per item, the heading included: 30 events give 32 and 2 events
// give 4. Edges left over from the longer answer would describe rows that no longer exist.
TEST_F(SearchViews, AShorterAnswerForgetsTheRowEdgesItLacks) {
    show(presentation(30));
    QQuickItem* view = load();
    auto* search = view->property("search").value<QObject*>();
    auto* items = search->property("items").value<QObject*>();
    EXPECT_EQ(items->property("bottoms").value<QList<qreal>>().size(), 32);
    show(presentation(2));
    EXPECT_EQ(items->property("bottoms").value<QList<qreal>>().size(), 4);
    settle();
    // The short answer fits under the limit, so the list takes the model's full content height,
    // which must come from the new edges.
    EXPECT_EQ(find("search-list")->height(), items->property("contentHeight").toDouble());
}

}  // namespace
}  // namespace velmoran
