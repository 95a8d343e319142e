// The detail card's views in QML, offscreen, over a real application state on a fake store and
// fake time: the layer, the card's header and footer, the body's rows and the calendar menu,
// found by objectName and driven by synthetic clicks and keys.
#include <QtQml/qqmlextensionplugin.h>
#include <gtest/gtest.h>

#include <QAccessible>
#include <QFontMetricsF>
#include <QQmlContext>
#include <QTest>
#include <cmath>

#include "ClockStyle.h"
#include "FloatingPicker.h"
#include "QmlTestView.h"
#include "SpinUntil.h"
#include "TestAppState.h"
#include "calendar/ScheduleModel.h"
#include "services/ReminderModel.h"
#include "views/Theme.h"
#include "views/detail/DetailMarks.h"

// A statically linked QML plugin has to be referenced from the binary, or the linker may drop it
// and the engine cannot resolve the module's types. The macro declares symbols in the global
// namespace, so it stands outside velmoran.
Q_IMPORT_QML_PLUGIN(Velmoran_ViewsPlugin)

namespace velmoran {
namespace {

// The id doubles as the title, so a test can compare the name on the card with the id it gave, as
// the read-only test does with "shared".
CalendarInfo calendar(const char* id, bool readOnly = false) {
    CalendarInfo info;
    info.id = QString::fromLatin1(id);
    info.title = QString::fromLatin1(id);
    info.sourceID = QStringLiteral("local");
    info.isReadOnly = readOnly;
    return info;
}

// The smallest card: a titled event whose location, link, notes and attendees are all empty, so
// these rows are offered for adding until a test fills them in.
EventDetail ownDetail() {
    EventDetail detail;
    detail.event = testsupport::ownEvent(QStringLiteral("회의"));
    return detail;
}

// Holds a full application state on fake services and one QML view. The fake store answers only
// when a test tells it to, so the usual order is to start a request, answer it, spin until its
// future finishes and then settle, so that the bindings have followed before anything is checked.
class DetailViewsTest : public ::testing::Test {
protected:
    DetailViewsTest() {
        // The QML snippets below name testAppState, so the property must exist before the first
        // load.
        qml.engine().rootContext()->setContextProperty("testAppState", state.get());
        // Gives the schedule its calendars for March 2026, the month of the fake clock's now and
        // of the events dated here. "shared" is the only read-only one.
        state->schedule().apply(
            EventReader::Result{EventReader::Loaded{
                {calendar("home"), calendar("work"), calendar("shared", true)}, {}}},
            DateInterval{QDateTime(QDate(2026, 3, 1), QTime(), QTimeZone::utc()),
                         QDateTime(QDate(2026, 4, 1), QTime(), QTimeZone::utc())},
            QStringLiteral("3월"), QStringLiteral("test"));
    }

    void open(const EventDetail& detail, DetailModel::Via via = DetailModel::Via::month) {
        const QFuture<void> opened = state->detail().open(detail.event, via, std::nullopt);
        // The answer has to come between the request and the wait: the future finishes on the
        // store's reply, so waiting first would leave nothing to wait for.
        services.store.answerDetail(detail);
        testsupport::spinUntil([&] { return opened.isFinished(); });
        settle();
    }
    // Another card in place of the open one.
    void reopen(const EventDetail& detail) {
        // Closing and settling first lets the old card's items go before the new ones are looked
        // up by the same names. With no card open this is harmless, so loops call reopen in their
        // first round as well.
        state->detail().closeDetail(DetailModel::CloseReason::other);
        settle();
        open(detail);
    }
    void open(const CalendarEvent& event) {
        EventDetail detail;
        detail.event = event;
        open(detail);
    }

    // With the default height the view is 640 by 694, the same container as in the rules' own
    // tests, so the expected positions carry over.
    void show(int height = 694) { showLayer(height, false); }
    // The card layer under a floating layer that it is handed, as the panel's root holds it, so
    // that the rows' pickers are drawn.
    void showWithPickers() { showLayer(694, true); }
    // Puts the QML source together from parts. `layer` is the root of what was loaded: the card
    // layer by itself, or the floating layer around it when pickers are asked for. A test that
    // reads a property of `layer` must know which of the two it has.
    void showLayer(int height, bool withPickers) {
        qml.view().resize(640, height);
        const QByteArray size = "width: 640; height: " + QByteArray::number(height);
        const QByteArray card = "DetailCardLayer { " + size +
                                "; view: DetailViewState { appState: testAppState }\n"
                                "recurrence: RecurrenceViewState { appState: testAppState }\n" +
                                (withPickers ? "pickerLayer: pickers\n" : "") +
                                "container: Qt.rect(0, 0, width, height) }";
        layer = qml.load(withPickers
                             ? "TimePickerFloatingLayer { id: pickers; " + size + "\n" + card + " }"
                             : card);
        // ASSERT macros need a function returning void, and they leave only this helper, not the
        // test that called it.
        ASSERT_NE(layer, nullptr);
        ASSERT_TRUE(qml.show());
        settle();
    }

    void settle() {
        // Work done in one turn can post events for the next, hence three turns. Whatever depends
        // on a reply or on elapsed time is waited for with spinUntil instead.
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    }
    QQuickItem* item(const char* name) { return qml.find(QString::fromUtf8(name)); }
    bool visible(const char* name) {
        // A missing item and a hidden one both count as not visible. Tests that care about the
        // difference compare item() with nullptr.
        QQuickItem* found = item(name);
        return found && found->isVisible();
    }
    void click(QQuickItem* target, QPointF at = {-1, -1}) {
        ASSERT_NE(target, nullptr);
        // A negative x stands for no position given and means the target's centre. Otherwise the
        // point is in the target's own coordinates.
        if (at.x() < 0) at = {target->width() / 2, target->height() / 2};
        // Columns place lines that just became visible at the next frame; until then they lie
        // at the column's top, over what a user would see there. A frame first, as on screen.
        (void)qml.view().grabWindow();
        // The event goes to the window and not to the item, so whatever lies on top at that point
        // receives it, as it would for a user.
        QTest::mouseClick(&qml.view(), Qt::LeftButton, {}, target->mapToScene(at).toPoint());
        settle();
    }
    static int countVisible(QQuickItem* under, const char* name) {
        int count = 0;
        // Descends only into visible children, so a shown item inside a hidden parent is not
        // counted. `under` itself is not counted either.
        for (QQuickItem* child : under->childItems())
            if (child->isVisible())
                count += (child->objectName() == QLatin1String(name)) + countVisible(child, name);
        return count;
    }
    static QString accessible(QQuickItem* item, QAccessible::Text which = QAccessible::Name) {
        // An item without an accessibility interface yields an empty text, which fails the
        // comparison in the test instead of crashing it.
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(item);
        return face ? face->text(which) : QString();
    }
    // The help text a control shows when the pointer rests on it.
    static QString helpText(QQuickItem* control) {
        if (!control) return {};
        for (QQuickItem* child : control->childItems()) {
            // Types defined in QML get a generated suffix on their class name, so only the start
            // is compared. The text is read whether or not the tip is showing, which spares the
            // tests any hovering.
            if (QString::fromLatin1(child->metaObject()->className()).startsWith("HelpTip"))
                return child->property("text").toString();
            // An empty result from one branch does not end the search; the next sibling is tried.
            if (QString inner = helpText(child); !inner.isEmpty()) return inner;
        }
        return {};
    }
    // A card made directly, as the search answer makes it when `inSearch`; short, so that
    // its body scrolls.
    QQuickItem* showCard(bool inSearch) {
        // Loads the card by itself, without the layer that places it. The window is 600 high but
        // the card may take 240, so its body has to scroll. Callers load first and open the event
        // afterwards.
        qml.view().resize(640, 600);
        QQuickItem* card = qml.load(
            QByteArray("DetailCardView { view: DetailViewState { appState: testAppState }\n") +
            "recurrence: RecurrenceViewState { appState: testAppState }\n" +
            "width: 320; maxHeight: 240; inSearch: " + (inSearch ? "true" : "false") + " }");
        // EXPECT and not ASSERT, because this function returns a value. Callers check the pointer
        // themselves.
        EXPECT_NE(card, nullptr);
        EXPECT_TRUE(qml.show());
        return card;
    }

    // A two-hour event read 오전 11:00 – 오후 1:00.
    static CalendarEvent elevenToOne() {
        // The span crosses noon, so in the 12-hour style its two ends carry different halves of
        // the day and a click on either can be told apart.
        CalendarEvent event = testsupport::ownEvent(QStringLiteral("회의"));
        event.start = QDateTime(QDate(2026, 3, 5), QTime(11, 0), QTimeZone::utc());
        event.end = event.start.addSecs(2 * 3600);
        return event;
    }
    // The point of the time row's text after its first `count` characters, half-way down.
    static QPointF afterCharacters(QQuickItem* time, qsizetype count) {
        // Measures with the item's own font, so the point falls on a character border whatever
        // font the platform supplies. The result is in the item's coordinates, as click() expects.
        const QFontMetricsF metrics(time->property("font").value<QFont>());
        return {metrics.horizontalAdvance(time->property("text").toString().left(count)),
                time->height() / 2};
    }
    // The all-day switch once it shows `on`; null when none comes.
    QQuickItem* allDaySwitch(bool on) {
        QQuickItem* toggle = nullptr;
        testsupport::spinUntil([&] {
            // The switch is looked up in each pass, because it may not exist yet or may belong to
            // a panel that is just closing.
            toggle = item("detail-edit-allday");
            return toggle && toggle->isVisible() && toggle->property("checked").toBool() == on;
        });
        // The condition is checked again after the wait, so a wait that ended without it gives
        // null and not a switch in the wrong position.
        return toggle && toggle->isVisible() && toggle->property("checked").toBool() == on
                   ? toggle
                   : nullptr;
    }
    // Null both when no card is open and when the open one is not being edited. The pointer leads
    // into the model's card, so tests fetch it anew after each step and do not keep it.
    [[nodiscard]] const DetailDraft* draft() const {
        const std::optional<DetailModel::Card>& card = state->detail().card();
        return card && card->edit ? &*card->edit : nullptr;
    }
    // False without a draft too, which covers an edit that has ended altogether.
    [[nodiscard]] bool timeOrAllDayFocused() const {
        return draft() &&
               (draft()->focus == DetailRow::time || draft()->focus == DetailRow::allDay);
    }

    const testsupport::ClockStyle twelveHour{false};  // texts with 오전 and 오후
    // The order of these members matters. The state is made from the services, and the view keeps
    // a bare pointer to the state. Members are destroyed in reverse, so the view goes first, then
    // the state, and the services last.
    testsupport::TestAppStateServices services;
    std::unique_ptr<AppState> state = services.make(
        AppClock{QDateTime(QDate(2026, 3, 2), QTime(10, 0), QTimeZone::utc()), false, {}});
    testsupport::QmlTestView qml;
    QQuickItem* layer = nullptr;
};

TEST_F(DetailViewsTest, ACardWithoutAnAnchorOpensBesideThePanelsMiddleAtItsFirstSize) {
    show();
    open(testsupport::ownEvent(QStringLiteral("회의")));
    QQuickItem* card = item("detail-card");
    ASSERT_NE(card, nullptr);
    // Measured against the layer, this is the same 166 that the placement rule gives: 320 - 154.
    EXPECT_DOUBLE_EQ(card->mapToItem(layer, QPointF()).x(), 320 - 154);
    EXPECT_DOUBLE_EQ(card->mapToItem(layer, QPointF()).y(), 12);
    EXPECT_DOUBLE_EQ(card->width(), 320);
    EXPECT_EQ(accessible(card), QStringLiteral("일정 상세, 회의"));
    EXPECT_EQ(accessible(card, QAccessible::Description),
              QStringLiteral("↩·E 제목 고치기, ⌫ 삭제, Ctrl+O 캘린더 앱에서 열기, esc 닫기"));
    EXPECT_EQ(accessible(item("detail-row-title")), QStringLiteral("제목, 회의"));
    EXPECT_TRUE(visible("detail-delete"));
}

TEST_F(DetailViewsTest, ASearchCardGoesBackToItsResultsAsEscapeDoes) {
    QQuickItem* card = showCard(true);
    ASSERT_NE(card, nullptr);
    // The card was loaded with inSearch set, and the event is opened the way the search does it,
    // so the view and the model agree on the mode.
    open(ownDetail(), DetailModel::Via::search);
    EXPECT_EQ(card->objectName(), QStringLiteral("search-detail"));
    QQuickItem* back = item("search-detail-back");
    ASSERT_TRUE(back && back->isVisible());
    EXPECT_EQ(accessible(back), QStringLiteral("‹ 결과로"));
    EXPECT_EQ(helpText(back), QStringLiteral("결과로 (esc)"));
    EXPECT_EQ(helpText(item("detail-delete")), QStringLiteral("삭제 (⌫)"));

    // Without a changed title there would be nothing to lose; the edit is what makes the way back
    // raise the discard question.
    state->detail().beginEdit(DetailRow::title);
    state->detail().setTitle(QStringLiteral("새 회의"));
    settle();
    click(back);
    ASSERT_TRUE(state->detail().card());
    EXPECT_EQ(state->detail().card()->confirm, DetailModel::Confirm::discard)
        << "an unsaved edit asks first";
    // Answering the question finishes the step that raised it: the card itself goes, not just its
    // draft.
    click(item("detail-confirm-discard"));
    EXPECT_FALSE(state->detail().card()) << "back at the results";
}

TEST_F(DetailViewsTest, OnlyASearchCardHasAWayBack) {
    for (const bool inSearch : {false, true}) {
        QQuickItem* card = showCard(inSearch);
        ASSERT_NE(card, nullptr);
        // The event is opened in the default way, through the month, in both rounds. The way back
        // therefore follows the view's inSearch alone and not how the event was opened.
        reopen(ownDetail());
        EXPECT_EQ(countVisible(card, "search-detail-back"), inSearch ? 1 : 0) << inSearch;
    }
}

// A search card draws the picker of its time row itself, over the scrolling body and past it.
TEST_F(DetailViewsTest, ASearchCardsTimePickerDrawsOverItsBodyUncut) {
    ASSERT_NE(showCard(true), nullptr);
    open(ownDetail(), DetailModel::Via::search);
    QQuickItem* picker = testsupport::startHourPicker(qml, state->detail());
    ASSERT_NE(picker, nullptr);
    testsupport::expectDrawnOverBody(picker, item("detail-body-scroll"));

    // A click on the picker over the card reaches the picker: the row under the middle.
    const QDateTime start = state->detail().card()->edit->values.times.start;
    QQuickItem* catcher = item("time-picker-catcher");
    ASSERT_NE(catcher, nullptr);
    const int middle = picker->property("middle").toInt();
    // Rows are 24 high, and this is the centre of the row after the middle one: with a middle of 2
    // it is 3 * 24 + 12 = 84, inside the row from 72 to 96. That row is the next hour, so the
    // start moves by 3600 seconds.
    click(catcher, {catcher->width() / 2, (middle + 1) * 24.0 + 12});
    EXPECT_EQ(state->detail().card()->edit->values.times.start, start.addSecs(3600));
}

TEST_F(DetailViewsTest, AnUntitledCardReadsAsUntitled) {
    show();
    // An empty title still has to give the card a name for a screen reader, so a placeholder takes
    // its place.
    open(testsupport::ownEvent(QString()));
    EXPECT_EQ(accessible(item("detail-card")), QStringLiteral("일정 상세, 제목 없음"));
}

TEST_F(DetailViewsTest, AReadOnlyCardSaysSoHasNoDeleteAndFocusesTheCalendarButton) {
    show();
    EventDetail detail;
    detail.event = testsupport::ownEvent(QStringLiteral("회의"));
    // The read-only state is given twice, by the calendar the event belongs to and by the detail's
    // own flag, as the two would agree for a real event.
    detail.event.calendarID = QStringLiteral("shared");
    detail.calendarIsReadOnly = true;
    open(detail);
    QQuickItem* notice = item("detail-notice");
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(accessible(notice), QStringLiteral("읽기 전용 캘린더라 고칠 수 없어요."));
    EXPECT_FALSE(visible("detail-delete"));
    EXPECT_EQ(item("detail-row-calendar")->property("text").toString(), QStringLiteral("shared"));
    EXPECT_FALSE(item("detail-open-calendar")->hasActiveFocus()) << "focus token still 0";
    // Opening a card does not take the keyboard focus; an explicit request does. With no delete
    // button on a read-only card, the focus goes to the calendar button.
    state->detail().refocusCard();
    settle();
    EXPECT_TRUE(item("detail-open-calendar")->hasActiveFocus());
}

TEST_F(DetailViewsTest, ARemovedCardFadesItsBodyAndOffersOnlyClose) {
    show();
    open(testsupport::ownEvent(QStringLiteral("회의")));
    // The state is forced by taking a copy of the card, changing it and setting it back, so the
    // views are tested without the model having to notice a removal.
    DetailModel::Card card = *state->detail().card();
    card.removed = true;
    state->detail().setCard(card);
    settle();
    // The body stays in place and is only faded. The footer is what changes, with close replacing
    // delete and the calendar button.
    EXPECT_DOUBLE_EQ(item("detail-body")->opacity(), 0.4);
    EXPECT_TRUE(visible("detail-close"));
    EXPECT_FALSE(visible("detail-delete"));
    EXPECT_FALSE(visible("detail-open-calendar"));
}

TEST_F(DetailViewsTest, AClickOnARecurringEventsCalendarNameExplainsItCannotChange) {
    show();
    CalendarEvent event = testsupport::ownEvent(QStringLiteral("회의"));
    // Being recurring is enough to lock the calendar, so the click brings up the explanation in
    // place of a choice.
    event.isRecurring = true;
    open(event);
    click(item("detail-row-calendar"));
    QQuickItem* note = item("detail-hint-calendar");
    ASSERT_NE(note, nullptr);
    EXPECT_TRUE(note->isVisible());
    EXPECT_EQ(accessible(note), QStringLiteral("반복·참석자 있는 일정은 캘린더를 바꿀 수 없어요."));
}

TEST_F(DetailViewsTest, EachMenuTokenChangeOpensTheCalendarMenuOnce) {
    show();
    open(testsupport::ownEvent(QStringLiteral("회의")));
    QQuickItem* popup = item("detail-row-calendar");
    ASSERT_NE(popup, nullptr);
    QObject* menu = popup->property("menu").value<QObject*>();
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(menu->property("visible").toBool());
    // The token is a counter whose change, not its value, asks for the menu.
    state->detail().advanceCalendarMenuToken();
    settle();
    EXPECT_TRUE(menu->property("visible").toBool());
    // The menu is known here only as a QObject, so it is closed by method name. If a refresh acted
    // on the token's value again, the menu would be open once more after the settle.
    QMetaObject::invokeMethod(menu, "close");
    settle();
    EXPECT_FALSE(menu->property("visible").toBool()) << "opened once, not again on a refresh";
}

TEST_F(DetailViewsTest, ANewMenuMadeWithATokenStaysShut) {
    // The token already stands at three steps when the view is created. A new menu must take that
    // as its starting point and not as a request it has missed.
    state->detail().advanceCalendarMenuToken();
    state->detail().advanceCalendarMenuToken();
    state->detail().advanceCalendarMenuToken();
    show();
    open(testsupport::ownEvent(QStringLiteral("회의")));
    QObject* menu = item("detail-row-calendar")->property("menu").value<QObject*>();
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(menu->property("visible").toBool());
}

TEST_F(DetailViewsTest, ReturnOnABlankTitleKeepsTheEditorWithItsWarning) {
    show();
    open(testsupport::ownEvent(QStringLiteral("회의")));
    click(item("detail-row-title"));
    QQuickItem* editor = item("detail-edit-title");
    ASSERT_NE(editor, nullptr);
    // The title is emptied through the model, so that Return, sent to the window and received by
    // the focused editor, meets a blank draft.
    state->detail().setTitle(QString());
    settle();
    QTest::keyClick(&qml.view(), Qt::Key_Return);
    settle();
    // Return would otherwise end the edit. The editor staying open together with the warning shows
    // that the blank title was refused.
    EXPECT_NE(item("detail-edit-title"), nullptr);
    QQuickItem* warning = item("detail-warning-title");
    ASSERT_NE(warning, nullptr);
    EXPECT_TRUE(warning->isVisible());
    EXPECT_EQ(accessible(warning), QStringLiteral("제목을 비울 수 없어요."));
}

TEST_F(DetailViewsTest, AClickOnTheEndTimesPeriodFocusesIt) {
    show();
    open(elevenToOne());
    QQuickItem* time = item("detail-row-time");
    ASSERT_NE(time, nullptr);
    const QString text = time->property("text").toString();
    // The click position below is worked out from this text, so a different clock style has to
    // stop the test here.
    ASSERT_TRUE(text.contains(QStringLiteral("– 오후"))) << text.toStdString();
    // The dash and the space are two characters, so three past the dash lies between the two
    // syllables of 오후, well inside the end's period.
    click(time, afterCharacters(time, text.indexOf(QStringLiteral("– ")) + 3));
    const std::optional<DetailModel::Card>& card = state->detail().card();
    ASSERT_TRUE(card && card->edit);
    EXPECT_EQ(card->edit->focus, DetailRow::time);
    EXPECT_EQ(card->edit->timePart, DetailTimePart::end);
    EXPECT_EQ(card->edit->timePiece, TimePiece::period);
    EXPECT_FALSE(visible("detail-row-time")) << "the pieces show in its place";
    // Ten in from the left and three above the bottom edge, where none of the time pieces lies.
    click(item("detail-time-dismiss"), {10, item("detail-time-dismiss")->height() - 3});
    // Nothing was changed, so the draft may be gone entirely or may have moved its focus; either
    // counts as the end of time entry.
    EXPECT_FALSE(state->detail().card()->edit &&
                 state->detail().card()->edit->focus == DetailRow::time)
        << "a click between rows ends time entry";
}

// The time pieces' footer holds the all-day switch, off; switching it on makes the event
// all-day and closes the pieces. The clock text then opens the all-day panel with the switch
// on, and switching it off brings the event's times back.
TEST_F(DetailViewsTest, TheAllDaySwitchConvertsTheEventBothWays) {
    // The switch sits in the footer of a floating picker, which is drawn only with the outer layer
    // present.
    showWithPickers();
    const CalendarEvent event = elevenToOne();
    open(event);
    QQuickItem* time = item("detail-row-time");
    ASSERT_NE(time, nullptr);
    const QString timed = time->property("text").toString();
    // Inside the start's hour digits: the hour piece, whose picker has the footer.
    click(time, afterCharacters(time, timed.indexOf(':') - 1));
    ASSERT_TRUE(draft());
    EXPECT_EQ(draft()->timePiece, TimePiece::hour);
    QQuickItem* off = allDaySwitch(false);
    ASSERT_NE(off, nullptr) << "the time picker's footer shows the switch off";
    EXPECT_EQ(accessible(off), QStringLiteral("종일"));

    // The draft has to survive this click, now holding all-day times, while the focus leaves both
    // the time and the all-day row.
    click(off);
    ASSERT_TRUE(draft());
    EXPECT_TRUE(draft()->values.times.isAllDay());
    EXPECT_FALSE(timeOrAllDayFocused());
    testsupport::spinUntil([&] { return visible("detail-row-time"); });
    EXPECT_EQ(time->property("text").toString(), QStringLiteral("종일"));
    // The pieces and the text change places over more than one turn, so their going is waited for
    // and not checked at once.
    testsupport::spinUntil([&] { return !visible("detail-edit-time-start-hour"); });

    click(time);
    // The same text leads to a different row now: for an all-day draft it focuses allDay and not
    // time.
    EXPECT_EQ(draft()->focus, DetailRow::allDay);
    QQuickItem* on = allDaySwitch(true);
    ASSERT_NE(on, nullptr) << "the clock text opens the all-day panel with the switch on";
    // In this setup `layer` is the floating layer, and its `items` are the panels it shows at the
    // moment. One item means that no time picker was left beside the all-day panel.
    EXPECT_EQ(layer->property("items").toList().size(), 1) << "the all-day panel alone";
    click(on);
    // Back to the span the switch saved: with nothing else changed, no draft may be left.
    EXPECT_FALSE(draft() && draft()->values.times != EventTimes::timed(event.start, event.end));
    EXPECT_FALSE(timeOrAllDayFocused());
    testsupport::spinUntil([&] { return time->property("text").toString() == timed; });
    testsupport::spinUntil([&] { return item("detail-edit-allday") == nullptr; });
}

// An all-day event's clock text opens only the floating panel: no time pieces, the switch on,
// drawn beside the text. Switching it off gives a timed event and closes the panel.
TEST_F(DetailViewsTest, AnAllDayEventsClockTextOpensOnlyItsPanel) {
    showWithPickers();
    CalendarEvent event = testsupport::ownEvent(QStringLiteral("휴가"));
    // A single all-day event: midnight on the 5th up to midnight on the 6th.
    event.isAllDay = true;
    event.start = QDateTime(QDate(2026, 3, 5), QTime(0, 0), QTimeZone::utc());
    event.end = event.start.addDays(1);
    open(event);
    QQuickItem* time = item("detail-row-time");
    ASSERT_NE(time, nullptr);
    EXPECT_EQ(time->property("text").toString(), QStringLiteral("종일"));
    EXPECT_EQ(item("detail-edit-allday"), nullptr) << "no panel before the click";

    click(time);
    QQuickItem* on = allDaySwitch(true);
    ASSERT_NE(on, nullptr);
    // The pieces would have nothing to edit while the event is all-day, so the switch must appear
    // without them.
    EXPECT_FALSE(visible("detail-edit-time-start-hour"));
    QQuickItem* panel = testsupport::floatingPicker(qml, time);
    ASSERT_NE(panel, nullptr) << "the panel stands beside the clock text";
    EXPECT_FALSE(visible("time-picker-list")) << "a panel with no rows";

    click(on);
    ASSERT_TRUE(draft());
    // Unlike an event that started out timed, this one has no earlier span to return to, so the
    // test asks only that the result is timed and reads with a clock.
    EXPECT_FALSE(draft()->values.times.isAllDay());
    EXPECT_FALSE(timeOrAllDayFocused());
    testsupport::spinUntil([&] { return item("detail-edit-allday") == nullptr; });
    EXPECT_TRUE(visible("detail-row-time"));
    EXPECT_TRUE(time->property("text").toString().contains(':'));
}

TEST_F(DetailViewsTest, ARingShowsOnlyInKeyboardModeOnTheCurrentStop) {
    show();
    open(testsupport::ownEvent(QStringLiteral("회의")));
    QQuickItem* title = item("detail-row-title");
    QQuickItem* ring = nullptr;
    // The ring's name does not say which row it belongs to, so it is looked for among the title's
    // own children and not through the whole view.
    for (QQuickItem* child : title->childItems())
        if (child->objectName() == QStringLiteral("stop-ring")) ring = child;
    ASSERT_NE(ring, nullptr);
    // The ring needs both conditions. The stop is set first without keyboard mode and nothing
    // shows; then the mode is turned on; then the stop moves to another row while the mode stays
    // on.
    state->detail().setViewStop(DetailRow::title);
    settle();
    EXPECT_FALSE(ring->isVisible());
    state->detail().setKeyboardMode(true);
    settle();
    EXPECT_TRUE(ring->isVisible());
    state->detail().setViewStop(DetailRow::date);
    settle();
    EXPECT_FALSE(ring->isVisible());
}

TEST_F(DetailViewsTest, RowNotesShowTheirTextLiterallyAndEditBoxesTakeTheirSlot) {
    // The markup in the text has to come out as typed. Were it rendered as rich text, a title
    // containing tags would change how its note looks.
    QQuickItem* note = qml.load(
        "DetailRowNote { width: 200; level: DetailKinds.NoteLevel.Guess; text: \"<b>회의</b>\" }");
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(accessible(note), QStringLiteral("<b>회의</b>"));
    // The same three heights as in the rule for edit box slots, checked here on the item's
    // implicit height to show that the QML uses that rule.
    for (const auto& [box, slot] : {std::pair{28, 40}, {40, 40}, {50, 50}}) {
        QQuickItem* edit = qml.load("EditBox { boxHeight: " + QByteArray::number(box) + " }");
        ASSERT_NE(edit, nullptr);
        EXPECT_DOUBLE_EQ(edit->implicitHeight(), slot) << box;
    }
}

// Keys go to the editor a click opens, with no other step: what is typed reaches the draft.
TEST_F(DetailViewsTest, TheEditorAClickOpensTakesTheKeys) {
    // Pairs the item to click with the draft member its editor must write to, through a pointer to
    // member, so one loop serves all four editors.
    struct Case {
        const char* opener;
        QString DetailDraft::Values::*field;
    };
    const Case cases[] = {{"detail-row-title", &DetailDraft::Values::title},
                          {"detail-add-location", &DetailDraft::Values::location},
                          {"detail-add-url", &DetailDraft::Values::url},
                          {"detail-add-note", &DetailDraft::Values::notes}};
    show();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.opener);
        reopen(ownDetail());
        click(item(c.opener));
        // The field takes the focus on the turn after it appears.
        testsupport::spinUntil([&] {
            // The text field classes are private to Qt Quick, so they are recognised by class name
            // and not by a cast.
            QQuickItem* focused = qml.view().activeFocusItem();
            return focused &&
                   (focused->inherits("QQuickTextInput") || focused->inherits("QQuickTextEdit"));
        });
        // Two keys and not one: the expected "xy" fails if the first is lost, if they arrive in
        // the wrong order or if the focus moves in between.
        for (const char key : {'x', 'y'}) QTest::keyClick(&qml.view(), key);
        settle();
        const auto& card = state->detail().card();
        ASSERT_TRUE(card && card->edit);
        // Only the ending is compared, because the title's editor opens with the event's title
        // already in it.
        EXPECT_TRUE((card->edit->values.*c.field).endsWith(QStringLiteral("xy")))
            << (card->edit->values.*c.field).toStdString();
    }
}

TEST_F(DetailViewsTest, ABlankLocationHasNoRowAndIsOfferedToAdd) {
    show();
    EventDetail detail = ownDetail();
    // Three spaces are a value but not a visible one: the row stays away and the location is
    // offered as if it were unset.
    detail.location = QStringLiteral("   ");
    open(detail);
    EXPECT_FALSE(visible("detail-row-location"));
    ASSERT_TRUE(visible("detail-add-location"));
    EXPECT_EQ(accessible(item("detail-add-location")), QStringLiteral("장소 더하기"));
    EXPECT_TRUE(visible("detail-add-recurrence"));
}

TEST_F(DetailViewsTest, TheLinkItemOpensAnEmptyFieldWhoseRowLeavesWithTheFocus) {
    show();
    open(ownDetail());
    click(item("detail-add-url"));
    QQuickItem* editor = item("detail-edit-url");
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(visible("detail-row-url"));
    // The text field sits two levels inside its box, and it is the box whose height is fixed at
    // 28.
    EXPECT_DOUBLE_EQ(editor->parentItem()->parentItem()->height(), 28);
    EXPECT_EQ(item("detail-add-url"), nullptr) << "no item while its row is there";
    // The focus is moved through the model. The time part and piece are required arguments and
    // have no bearing on the note. The link was left empty, so once the focus is gone nothing
    // keeps its row.
    state->detail().focusEditField(DetailRow::note, DetailTimePart::start, TimePiece::hour);
    settle();
    EXPECT_FALSE(visible("detail-row-url"));
    EXPECT_TRUE(visible("detail-add-url"));
}

TEST_F(DetailViewsTest, TheNoteEditorGrowsFromThreeLinesToEight) {
    show();
    open(ownDetail());
    click(item("detail-add-note"));
    QQuickItem* editor = item("detail-edit-note");
    ASSERT_NE(editor, nullptr);
    const QFontMetricsF metrics(editor->property("font").value<QFont>());
    // The line height comes from the editor's own font, rounded up to whole points, so the
    // expected heights hold with any font. The constant 10 is what the box adds around its lines.
    const double line = std::ceil(metrics.ascent() + metrics.descent() + metrics.leading());
    QQuickItem* box = editor->parentItem()->parentItem();
    EXPECT_DOUBLE_EQ(box->height(), 3 * line + 10);
    // Twenty repeats end in a break and make 21 lines, well past the limit of eight at which the
    // box stops growing.
    state->detail().setNotes(QStringLiteral("줄\n").repeated(20));
    settle();
    EXPECT_DOUBLE_EQ(box->height(), 8 * line + 10);
}

// A card that opens above its chip grows downward: its title stays where the user saw it.
TEST_F(DetailViewsTest, ACardAboveItsChipKeepsItsTitleStillWhileItGrows) {
    show();
    // The chip leaves 100 on its left, 640 - 400 = 240 on its right and 694 - 536 = 158 below. A
    // card 320 wide and 220 high at first fits in none of these, so it goes above, with its bottom
    // edge at 520 - 6 = 514.
    const QRectF chip(100, 520, 300, 16);  // no room beside it or below it
    const EventDetail detail = ownDetail();
    // Opened directly, because the open() helper passes no anchor.
    const QFuture<void> opened = state->detail().open(detail.event, DetailModel::Via::month, chip);
    services.store.answerDetail(detail);
    testsupport::spinUntil([&] { return opened.isFinished(); });
    settle();
    QQuickItem* card = item("detail-card");
    QQuickItem* title = item("detail-row-title");
    ASSERT_TRUE(card && title);
    const double height = card->height();
    EXPECT_DOUBLE_EQ(card->mapToItem(layer, {0, height}).y(), chip.top() - 6) << "above its chip";
    // Taken before the editor opens. Keeping the bottom edge fixed at the chip would push the
    // title up as the card grows, which is what the comparisons below rule out.
    const double titleY = title->mapToScene({0, 0}).y();

    click(item("detail-add-note"));
    ASSERT_NE(item("detail-edit-note"), nullptr);
    testsupport::spinUntil([&] { return card->height() > height; });
    ASSERT_GT(card->height(), height) << "the note editor did not open";
    EXPECT_DOUBLE_EQ(title->mapToScene({0, 0}).y(), titleY) << "the title jumped";
    // Cancelling shrinks the card again, and the title must not move on that way either.
    state->detail().cancelEdit();
    settle();
    EXPECT_DOUBLE_EQ(title->mapToScene({0, 0}).y(), titleY) << "the title jumped back";
}

// One node of the accessibility tree as a screen reader walks it.
struct AccessibleNode {
    QString name;
    QAccessible::Role role;
    QAccessible::State state;
};

void collectAccessible(QAccessibleInterface* face, std::vector<AccessibleNode>& out) {
    // Ends a branch at a missing child, and the whole walk past 2000 nodes, so a faulty tree
    // cannot keep the test running.
    if (!face || out.size() > 2000) return;
    // Name, role and state are copied at once, parent before children, so the checks do not depend
    // on the interfaces staying alive.
    out.push_back({face->text(QAccessible::Name), face->role(), face->state()});
    for (int i = 0; i < face->childCount(); ++i) collectAccessible(face->child(i), out);
}

// What an open card gives a screen reader: only what it shows, every label named, no name
// left hanging on a separator, no clock spin buttons outside an editor, and no repeat
// notice on an event that does not repeat.
TEST_F(DetailViewsTest, TheCardsAccessibilityTreeHoldsOnlyWhatItShows) {
    show();
    EventDetail detail = ownDetail();
    // Fills the optional rows, so that their labels and controls take part in the walk too.
    detail.location = QStringLiteral("3층 회의실");
    detail.url = QUrl(QStringLiteral("https://example.com/"));
    detail.notes = QStringLiteral("안건 정리");
    detail.attendees = {{QStringLiteral("나"), {}, true, true},
                        {QStringLiteral("손님"), {}, false, false}};
    // The event's flag and the list of attendees are separate values, so both have to be set.
    detail.event.hasAttendees = true;
    open(detail);
    QQuickItem* card = item("detail-card");
    ASSERT_NE(card, nullptr);
    (void)qml.view().grabWindow();
    std::vector<AccessibleNode> nodes;
    collectAccessible(QAccessible::queryAccessibleInterface(card), nodes);
    // Without this an empty tree would satisfy each check in the loop.
    ASSERT_GT(nodes.size(), 5u);
    for (const AccessibleNode& node : nodes) {
        const std::string name = node.name.toStdString();
        EXPECT_FALSE(node.state.invisible)
            << "hidden but exposed: role " << node.role << " " << name;
        EXPECT_FALSE(node.state.offscreen) << "offscreen: role " << node.role << " " << name;
        if (node.role == QAccessible::StaticText || node.role == QAccessible::Button) {
            EXPECT_FALSE(node.name.trimmed().isEmpty()) << "an unnamed node of role " << node.role;
        }
        // A trailing comma or space would mean that a name was joined from parts of which the last
        // was empty.
        EXPECT_FALSE(node.name.endsWith(u',') || node.name.endsWith(u' ')) << name;
        EXPECT_NE(node.role, QAccessible::SpinBox) << name;
        EXPECT_FALSE(node.name.contains(QStringLiteral("이 반복은"))) << name;
    }
}

TEST_F(DetailViewsTest, AnUnheldRuleReadsRecurringWithItsNoticeOnlyWhenEditable) {
    show();
    EventDetail detail = ownDetail();
    detail.event.isRecurring = true;
    // The event repeats by a rule that the card cannot hold, so the line falls back to the general
    // wording with no details of the rule.
    detail.recurrence = EventDetail::Recurrence::makeUnrepresentable("FREQ=SECONDLY");
    open(detail);
    QQuickItem* line = item("detail-row-recurrence");
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->property("text").toString(), QStringLiteral("반복 일정"));
    // A click on this line must not start an edit, as there is no rule to put into an editor. The
    // calendar program is offered in its place.
    click(line);
    EXPECT_FALSE(state->detail().card()->edit) << "no tap";
    EXPECT_TRUE(visible("detail-recurrence-open-calendar"));
    EXPECT_EQ(item("detail-add-recurrence"), nullptr);

    // The rule is the same as before; only the organizer flag changes. The offer disappears
    // because such an event cannot be edited here anyway.
    detail.event.isOrganizer = false;
    reopen(detail);
    EXPECT_FALSE(visible("detail-recurrence-open-calendar"));
}

// An invitation sends the user to the calendar program; with none on the desktop the card
// says what it still does here instead.
TEST_F(DetailViewsTest, AnInvitationsNoticeSaysWhatCanBeDoneWhereItCanBeDone) {
    show();
    EventDetail detail = ownDetail();
    detail.event.isOrganizer = false;
    open(detail);
    ASSERT_TRUE(visible("detail-notice"));
    EXPECT_EQ(accessible(item("detail-notice")),
              QStringLiteral("초대받은 일정은 캘린더 앱에서 응답하고 고칠 수 있어요."));
    // The opener is told that no calendar program exists before the card opens again, so that the
    // new card builds its notice from that answer.
    services.opener.calendarAppFound = false;
    reopen(detail);
    ASSERT_TRUE(visible("detail-notice"));
    EXPECT_EQ(
        accessible(item("detail-notice")),
        QStringLiteral("초대받은 일정이라 여기서는 고칠 수 없고, 앱 알림만 켜고 끌 수 있어요."));
    EXPECT_TRUE(visible("detail-notify-switch")) << "what the notice offers is there";
}

TEST_F(DetailViewsTest, TheLinkWarningShowsOnlyAfterASaveAttempt) {
    show();
    open(ownDetail());
    click(item("detail-add-url"));
    // A word without a scheme is not an accepted link, yet while the user is still typing it the
    // card stays silent.
    state->detail().setURL(QStringLiteral("example"));
    settle();
    EXPECT_FALSE(visible("detail-warning-url"));
    // The returned value is of no interest. The attempt itself is what lets the warning appear.
    std::ignore = state->detail().save(std::nullopt, false);
    settle();
    ASSERT_TRUE(visible("detail-warning-url"));
    EXPECT_EQ(accessible(item("detail-warning-url")),
              QStringLiteral("http나 https로 시작하는 주소만 넣을 수 있어요."));
}

TEST_F(DetailViewsTest, ExpandedAttendeesListEightAndCountTheRest) {
    show();
    // An empty `more` stands for no remainder line. The numbers are those of the rule: 8 fit, 9
    // leave 1 and 20 leave 12.
    for (const auto& [count, more] : {std::pair{8, QString()},
                                      {9, QStringLiteral("외 1명")},
                                      {20, QStringLiteral("외 12명")}}) {
        EventDetail detail = ownDetail();
        detail.attendees.resize(static_cast<std::size_t>(count),
                                {QStringLiteral("손님"), {}, false, false});
        detail.event.hasAttendees = true;
        reopen(detail);
        QQuickItem* toggle = item("detail-attendees-toggle");
        ASSERT_NE(toggle, nullptr);
        // The description carries the folded state, so a screen reader hears the change that the
        // click makes.
        EXPECT_EQ(accessible(toggle, QAccessible::Description), QStringLiteral("접힘"));
        click(toggle);
        EXPECT_EQ(accessible(toggle, QAccessible::Description), QStringLiteral("펼침"));
        // Counts visible items only, so lines that exist but are hidden would not make up the
        // eight.
        EXPECT_EQ(countVisible(qml.view().contentItem(), "detail-attendee"), 8) << count;
        EXPECT_EQ(visible("detail-attendees-more"), !more.isEmpty()) << count;
        if (!more.isEmpty()) {
            // Read only when a remainder is expected, since the item may not exist otherwise.
            EXPECT_EQ(item("detail-attendees-more")->property("text").toString(), more);
        }
    }
}

TEST_F(DetailViewsTest, AWebLinkShowsItsHostAndOpensOtherLinksArePlain) {
    show();
    EventDetail detail = ownDetail();
    // The upper-case scheme must not keep the link from counting as a web address. Only the host
    // is shown, while the opener receives the whole URL.
    detail.url = QUrl(QStringLiteral("HTTPS://example.com/"));
    open(detail);
    QQuickItem* link = item("detail-url-link");
    ASSERT_TRUE(link && link->isVisible());
    EXPECT_EQ(accessible(link), QStringLiteral("example.com, 브라우저에서 열기"));
    click(link);
    ASSERT_EQ(services.opener.opened.size(), 1U);
    EXPECT_EQ(services.opener.opened.front().url.host(), QStringLiteral("example.com"));

    // A mail address is still worth showing, but as plain text with nothing to click.
    detail.url = QUrl(QStringLiteral("mailto:a@example.com"));
    reopen(detail);
    EXPECT_FALSE(visible("detail-url-link"));
    ASSERT_TRUE(visible("detail-url-text"));
    EXPECT_EQ(item("detail-url-text")->property("text").toString(),
              QStringLiteral("mailto:a@example.com"));
}

TEST_F(DetailViewsTest, NotesOfFiveLinesShowFourAndMore) {
    show();
    EventDetail detail = ownDetail();
    // Four lines fit the limit exactly, so no button to show more appears.
    detail.notes = QStringLiteral("하나\n둘\n셋\n넷");
    open(detail);
    EXPECT_FALSE(visible("detail-note-more"));
    detail.notes = QStringLiteral("하나\n둘\n셋\n넷\n다섯");
    reopen(detail);
    ASSERT_TRUE(visible("detail-note-more"));
    // lineCount counts the lines laid out, so it tells the cut text of four from the unfolded one
    // of five.
    EXPECT_EQ(item("detail-value-note")->property("lineCount").toInt(), 4);
    click(item("detail-note-more"));
    EXPECT_FALSE(visible("detail-note-more"));
    EXPECT_EQ(item("detail-value-note")->property("lineCount").toInt(), 5);
}

TEST_F(DetailViewsTest, TheReminderRowSwitchesThisEventAndSaysWhenItIsNotAllowed) {
    show();
    EventDetail detail = ownDetail();
    // Alarms of its own would make the event a candidate for skipping. With reminders off in the
    // settings, the row must not give that as the reason.
    detail.event.hasAlarms = true;
    state->reminders().setLeadMinutes(60);
    open(detail);
    QQuickItem* toggle = item("detail-notify-switch");
    ASSERT_NE(toggle, nullptr);
    EXPECT_FALSE(toggle->property("checked").toBool());
    EXPECT_EQ(accessible(toggle, QAccessible::Description), QStringLiteral("끔"));
    EXPECT_FALSE(visible("detail-notify-skip")) << "the settings have reminders off";

    // The refusal is put in place before the click, since the switch asks for permission at that
    // moment. The reply comes later, hence the wait.
    services.center.status = NotificationAuthorization::denied;
    click(toggle);
    testsupport::spinUntil([&] { return visible("detail-notify-denied"); });
    QQuickItem* denied = item("detail-notify-denied");
    EXPECT_EQ(accessible(denied), QStringLiteral("알림 권한이 꺼져 있어요"));
    EXPECT_EQ(denied->property("icon").toString(), QStringLiteral("exclamationmark.triangle.fill"))
        << "a warning, with its triangle";
    // The colour is compared with the theme of this view's own engine and not with a fixed value.
    EXPECT_EQ(denied->property("iconColor").value<QColor>(),
              qml.singleton<Theme>("Theme")->warning());
    // A refused request leaves the switch off, so it does not promise a reminder that will not
    // come.
    EXPECT_FALSE(toggle->property("checked").toBool());
    click(item("detail-notify-settings"));
    ASSERT_EQ(services.opener.opened.size(), 1U);
    EXPECT_EQ(services.opener.opened.front().kind, ExternalTarget::Case::notificationSettings);
}

TEST_F(DetailViewsTest, TheReminderSwitchTurnsOnOnceNotificationsAreAllowedAfterARefusal) {
    show();
    state->reminders().setLeadMinutes(60);
    open(ownDetail());
    QQuickItem* toggle = item("detail-notify-switch");
    ASSERT_NE(toggle, nullptr);
    // Reads the property at each call, so the same check serves both as a wait condition and as an
    // expectation.
    const auto on = [&] { return toggle->property("checked").toBool(); };
    services.center.status = NotificationAuthorization::denied;
    click(toggle);
    testsupport::spinUntil([&] { return visible("detail-notify-denied"); });
    // A second click under the same refusal must neither turn the switch on nor clear the
    // explanation.
    click(toggle);
    settle();
    EXPECT_FALSE(on()) << "still refused";
    EXPECT_TRUE(visible("detail-notify-denied"));

    // Stands for the user allowing notifications in the meantime. The next click has to ask again
    // and not rely on the refusal it saw before.
    services.center.status = NotificationAuthorization::authorized;
    click(toggle);
    testsupport::spinUntil(on);
    ASSERT_TRUE(on());
    EXPECT_FALSE(visible("detail-notify-denied"));
    EXPECT_EQ(accessible(toggle, QAccessible::Description), QStringLiteral("켬, 1시간 전"))
        << "the settings' lead";
}

TEST_F(DetailViewsTest, TheEditFooterNamesCtrlReturnOnlyInTheNoteAndCancelsAtOnce) {
    show();
    open(ownDetail());
    click(item("detail-row-title"));
    state->detail().setTitle(QStringLiteral("회의 2"));
    settle();
    QQuickItem* hints = item("detail-key-hint");
    ASSERT_TRUE(hints && hints->isVisible());
    EXPECT_EQ(accessible(hints), QStringLiteral("↩ 저장, esc 되돌리기"));
    EXPECT_TRUE(item("detail-save")->isEnabled());
    // In the note plain Return is needed for a new line, so the hint has to change as soon as the
    // focus arrives there.
    state->detail().focusEditField(DetailRow::note, DetailTimePart::start, TimePiece::hour);
    settle();
    EXPECT_EQ(accessible(item("detail-key-hint")), QStringLiteral("Ctrl+↩ 저장, esc 되돌리기"));
    // The title has been changed, yet this button drops the draft without asking. The search
    // card's way back, by contrast, asks first.
    click(item("detail-cancel"));
    EXPECT_FALSE(state->detail().card()->edit) << "no discard question";
    EXPECT_TRUE(visible("detail-open-calendar"));
}

// Saved with a click on 저장, the card shows its result line and later drops it; the pointer,
// not moved, meets 삭제 both times, and the calendar control above stays where it was.
TEST_F(DetailViewsTest, TheButtonsStayUnderThePointerWhileTheSavedLineComesAndGoes) {
    show();
    open(ownDetail());
    click(item("detail-row-title"));
    state->detail().setTitle(QStringLiteral("회의 2"));
    settle();
    QQuickItem* save = item("detail-save");
    ASSERT_TRUE(save && save->isVisible());
    (void)qml.view().grabWindow();
    // Kept in scene coordinates and used for both clicks. The click() helper would aim at the
    // target's current centre and so hide any movement.
    const QPointF pointer = save->mapToScene({save->width() / 2, save->height() / 2});
    const auto calendarAt = [&] {
        QQuickItem* control = item("detail-row-calendar");
        // A missing control gives a point outside the view, so the comparison fails without a null
        // pointer being followed.
        return control ? control->mapToScene({0, 0}) : QPointF(-1, -1);
    };
    // Taken while the edit is still open, so the comparison spans the change from the edit footer
    // to the normal one.
    const QPointF calendarBefore = calendarAt();
    QTest::mouseClick(&qml.view(), Qt::LeftButton, {}, pointer.toPoint());
    // A save makes two requests in turn, first the update and then a fresh read of the event. Each
    // has to be pending before it is answered.
    testsupport::spinUntil([&] { return services.store.pendingUpdates() > 0; });
    services.store.answerUpdate(WriteResult::Kind::saved);
    EventDetail saved = ownDetail();
    saved.event.title = QStringLiteral("회의 2");
    testsupport::spinUntil([&] { return services.store.pendingDetails() > 0; });
    services.store.answerDetail(saved);
    testsupport::spinUntil([&] { return visible("detail-result-line"); });
    ASSERT_TRUE(visible("detail-result-line")) << "no result line after the save";

    // The fake clock moves on at the end of each round, so the first round sees the saved line and
    // the second the card five seconds later, when the line has expired.
    for (const char* moment : {"with the saved line", "once the line has gone"}) {
        (void)qml.view().grabWindow();
        QQuickItem* remove = item("detail-delete");
        ASSERT_TRUE(remove && remove->isVisible()) << moment;
        const QRectF removeRect = remove->mapRectToScene(remove->boundingRect());
        // The place where save was pressed must lie inside delete, so that the footer's two modes
        // keep their buttons aligned.
        EXPECT_TRUE(removeRect.contains(pointer))
            << moment << ": 삭제 at " << removeRect.y() << "–" << removeRect.bottom()
            << ", the pointer at " << pointer.y();
        EXPECT_EQ(calendarAt(), calendarBefore) << moment << ": the calendar control moved";
        services.scheduler.advance(std::chrono::seconds(5));
        settle();
    }
    EXPECT_FALSE(visible("detail-result-line"));
    // Sent to the remembered point. It must only raise the deletion question, as the last check
    // shows.
    QTest::mouseClick(&qml.view(), Qt::LeftButton, {}, pointer.toPoint());
    settle();
    ASSERT_TRUE(state->detail().card());
    EXPECT_EQ(state->detail().card()->confirm, DetailModel::Confirm::deletion)
        << "the unmoved pointer's second click deletes";
}

// A long title's saved line keeps to one line, cut in its middle, so the verb still shows.
TEST_F(DetailViewsTest, ALongSavedLineKeepsToTheDividersBand) {
    show();
    open(ownDetail());
    // The footer is reached through the button, two levels up. If the nesting in the QML changes,
    // this has to follow.
    QQuickItem* footer = item("detail-open-calendar")->parentItem()->parentItem();
    ASSERT_NE(footer, nullptr);
    const double footerHeight = footer->height();
    state->detail().changeCard([](DetailModel::Card& shown) {
        // The quoted part holds exactly 20 characters before the ellipsis, the most that the
        // quoting rule lets through, so this is a title at its longest.
        shown.banner = DetailModel::Banner::saved(
            QStringLiteral("'가나다라마바사아자차카타파하 가나다라마…' 일정을 고쳤어요"));
    });
    settle();
    QQuickItem* line = item("detail-result-line");
    ASSERT_TRUE(line && line->isVisible());
    EXPECT_EQ(footer->height(), footerHeight) << "the footer grew with the line";
    EXPECT_LE(line->height(), 21);
    // The accessible name has to keep the ending, because the verb tells what happened to the
    // event.
    EXPECT_TRUE(accessible(line).endsWith(u"일정을 고쳤어요"));
}

// A failed save's line asks to try again, unless the store said why trying again would not
// help; then it says that.
TEST_F(DetailViewsTest, AFailedSavesLineSaysWhyWhenTheStoreSaid) {
    show();
    open(ownDetail());
    QQuickItem* footer = item("detail-open-calendar")->parentItem()->parentItem();
    ASSERT_NE(footer, nullptr);
    // A reason is an unfinished clause that the card completes with its own ending. An empty one
    // selects the general sentence, which asks to try again.
    const std::pair<QString, QString> cases[] = {
        {QString(), QStringLiteral("저장하지 못했어요. 다시 시도해 주세요.")},
        {QStringLiteral("이 반복은 이 일정부터 나눌 수 없어"),
         QStringLiteral("이 반복은 이 일정부터 나눌 수 없어 저장하지 않았어요.")},
    };
    for (const auto& [reason, text] : cases) {
        // The reason is copied into the lambda by an init-capture, because C++17 does not allow a
        // structured binding to be captured by its name alone.
        state->detail().changeCard([reason = reason](DetailModel::Card& shown) {
            shown.banner = DetailModel::Banner{DetailModel::Banner::Kind::failed, reason};
        });
        settle();
        // The header's notice has the same name.
        QQuickItem* line = footer->findChild<QQuickItem*>(QStringLiteral("detail-notice"));
        ASSERT_TRUE(line && line->isVisible());
        EXPECT_EQ(accessible(line), text);
    }
}

// The time's changed mark keeps clear of the date before it.
TEST_F(DetailViewsTest, TheTimesChangedMarkStandsApartFromTheDate) {
    show();
    open(elevenToOne());
    // Editing starts at the title so that the time keeps showing as text. The all-day change made
    // next through the model then marks that text as changed.
    click(item("detail-row-title"));
    state->detail().setAllDay(true);
    settle();
    (void)qml.view().grabWindow();
    QQuickItem* time = item("detail-row-time");
    QQuickItem* date = item("detail-row-date");
    ASSERT_TRUE(time && date);
    QQuickItem* mark = nullptr;
    // The mark is looked for among the time's own children, since its name does not tell it from
    // the marks of other rows.
    for (QQuickItem* child : time->childItems())
        if (child->objectName() == "changed-mark" && child->isVisible()) mark = child;
    ASSERT_NE(mark, nullptr) << "no changed mark on the time";
    // implicitWidth is the width of the date's text, while the item itself may be wider. The gap
    // has to be measured from where the letters end.
    const double dateEnd = date->mapToScene({date->property("implicitWidth").toDouble(), 0}).x();
    const double markStart = mark->mapToScene({0, 0}).x();
    const double markEnd = mark->mapToScene({mark->width(), 0}).x();
    EXPECT_GE(markStart - dateEnd, 3) << "the dot sticks to the date";
    // The mark is a child of the time but is drawn to its left, between the two texts, so a gap is
    // needed on both sides.
    EXPECT_GE(time->mapToScene({0, 0}).x() - markEnd, 3) << "the dot sticks to the time";
}

// Without a calendar program the card's own button says so at once in the card, in the
// band its footer keeps for such lines; another card does not inherit the line.
TEST_F(DetailViewsTest, ACalendarButtonWithoutAProgramSaysSoInTheCard) {
    services.scheduler.advance(std::chrono::seconds(1));  // past the double-click guard
    services.opener.calendarResult = CalendarOpenResult::notFound;
    show();
    open(ownDetail());
    QQuickItem* button = item("detail-open-calendar");
    ASSERT_TRUE(button && button->isVisible());
    (void)qml.view().grabWindow();
    // The button's position is kept to show afterwards that the line appeared in space the footer
    // already had.
    const QPointF at = button->mapToScene({0, 0});
    click(button);
    testsupport::spinUntil([&] { return visible("detail-calendar-app-missing"); });
    QQuickItem* line = item("detail-calendar-app-missing");
    ASSERT_TRUE(line && line->isVisible()) << "the click said nothing";
    EXPECT_EQ(accessible(line), QStringLiteral("캘린더 프로그램을 찾지 못했어요."));
    // One click leads to one request, even though that request failed.
    EXPECT_EQ(services.opener.calendarDays.size(), 1u);
    EXPECT_TRUE(state->detail().card()) << "the card stays open";
    (void)qml.view().grabWindow();
    EXPECT_EQ(item("detail-open-calendar")->mapToScene({0, 0}), at) << "the button moved";

    CalendarEvent other = testsupport::ownEvent(QStringLiteral("점심"));
    // A different id makes this another event and not the same card opened again.
    other.id = QStringLiteral("lunch");
    EventDetail lunch;
    lunch.event = other;
    reopen(lunch);
    EXPECT_FALSE(visible("detail-calendar-app-missing")) << "another card's line";
}

TEST_F(DetailViewsTest, TheDeleteConfirmationAsksOverTheCardAndOnlyItsButtonsAnswer) {
    show();
    EventDetail detail = ownDetail();
    detail.event.isRecurring = true;
    // The series began a week earlier, so this is not its first occurrence and the wider choice
    // speaks of the following events, not of all of them.
    detail.seriesStart = detail.event.start.addDays(-7);
    open(detail);
    ASSERT_TRUE(state->detail().requestDelete());
    settle();
    QQuickItem* panel = item("detail-delete-confirm");
    ASSERT_TRUE(panel && panel->isVisible());
    EXPECT_DOUBLE_EQ(panel->width(), 196);
    EXPECT_EQ(accessible(panel), QStringLiteral("반복 일정이에요"));
    EXPECT_TRUE(visible("confirm-this"));
    EXPECT_EQ(accessible(item("confirm-future")), QStringLiteral("이후 모든 일정"));
    // A recurring event gets its own pair of choices, so the single button for a plain event must
    // not be there as well.
    EXPECT_FALSE(visible("confirm-delete"));
    // A point 14 below the panel's top edge, above its buttons. It must neither answer the
    // question nor reach the card underneath.
    click(panel, {panel->width() / 2, 14});
    EXPECT_EQ(state->detail().card()->confirm, DetailModel::Confirm::deletion)
        << "a click on its background answers nothing";
    click(item("confirm-cancel"));
    EXPECT_FALSE(state->detail().card()->confirm);
    EXPECT_EQ(item("detail-delete-confirm"), nullptr);
}

// The button Return answers carries a full 2-point ring flush outside its edge, which takes
// no clicks; the red "삭제" fades its fill under the pointer and more while pressed, its label
// staying whole, instead of taking the grey tints.
TEST(DetailConfirmButtonView, TheRingIsFlushAndTheRedFillFadesToNinetyTwoAndEightyFour) {
    // The button needs no application state, so it is loaded into a view of its own without the
    // fixture.
    testsupport::QmlTestView qml;
    QQuickItem* root = qml.load(R"(
Item {
    width: 200; height: 100
    DetailConfirmButton {
        objectName: "delete"; x: 20; y: 30; width: 160; height: 30
        text: "삭제"; look: DetailConfirmButton.Look.Delete; ringed: true
        property int clicks: 0
        onClicked: clicks++
    }
})");
    ASSERT_NE(root, nullptr);
    ASSERT_TRUE(qml.show());
    QQuickItem* button = qml.find(QStringLiteral("delete"));
    QQuickItem* ring = qml.find(QStringLiteral("default-ring"));
    ASSERT_TRUE(ring && ring->isVisible());
    // In the button's coordinates the ring starts at -2 and is 4 larger each way: 160 + 4 by 30 +
    // 4. Its 2-point border then ends exactly at the button's edge.
    EXPECT_EQ(ring->mapRectToItem(button, ring->boundingRect()), QRectF(-2, -2, 164, 34));
    EXPECT_EQ(ring->property("border").value<QObject*>()->property("width").toReal(), 2);
    EXPECT_EQ(ring->opacity(), 1);
    EXPECT_EQ(ring->property("border").value<QObject*>()->property("color").value<QColor>(),
              qml.singleton<Theme>("Theme")->ink());

    QQuickItem* fill = qml.find(QStringLiteral("delete-fill"));
    ASSERT_NE(fill, nullptr);
    // The button covers x 20 to 180 and y 30 to 60, so this point lies outside it and gives the
    // fill's resting state.
    QTest::mouseMove(&qml.view(), QPoint(190, 90));
    EXPECT_EQ(fill->opacity(), 1);
    const QPoint inside(100, 45);
    QTest::mouseMove(&qml.view(), inside);
    EXPECT_DOUBLE_EQ(fill->opacity(), 0.92);
    // Press and release are sent apart, so that the darker state between them can be checked.
    // Together they count as one click.
    QTest::mousePress(&qml.view(), Qt::LeftButton, {}, inside);
    EXPECT_DOUBLE_EQ(fill->opacity(), 0.84);
    QTest::mouseRelease(&qml.view(), Qt::LeftButton, {}, inside);
    EXPECT_EQ(button->property("clicks").toInt(), 1);
    // The tint may be absent altogether or present and hidden; both satisfy the rule.
    QQuickItem* tint = qml.find(QStringLiteral("hover-tint"));
    EXPECT_TRUE(tint == nullptr || !tint->isVisible()) << "no grey tint over the red";
    // The ring's own band takes no click: a press on it reaches nothing of the button.
    QTest::mouseClick(&qml.view(), Qt::LeftButton, {}, QPoint(100, 29));
    // y = 29 lies one point above the button, within the ring's band from 28 to 30, so the count
    // stays at the single earlier click.
    EXPECT_EQ(button->property("clicks").toInt(), 1);
}

// A weekly series opened at an occurrence `msecs` after the series' start.
EventDetail seriesDetail(qint64 msecs) {
    EventDetail detail = ownDetail();
    detail.event.isRecurring = true;
    // The occurrence's own date equals its start, which describes an occurrence that has not been
    // moved within its series.
    detail.event.occurrenceDate = detail.event.start;
    InputRecurrence rule;
    rule.frequency = InputRecurrence::Frequency::weekly;
    rule.interval = 1;
    rule.weekdays = {5};
    detail.recurrence = EventDetail::Recurrence::makeRule(rule);
    // The event keeps its time and the series start moves back. With 0 the two coincide and the
    // event is the first occurrence.
    detail.seriesStart = detail.event.start.addMSecs(-msecs);
    return detail;
}

// Adds what the tests of the card's questions share: bringing a changed card to the point where
// saving asks, and reading the open question and its texts.
class DetailConfirmViewsTest : public DetailViewsTest {
protected:
    // Opens `detail`, retitles it and saves, which asks first.
    void saveRetitled(const EventDetail& detail, const QString& title) {
        // Closes nothing beforehand, so a loop has to close the previous card itself. The result
        // of the save is dropped because tests read the question from the card.
        open(detail);
        state->detail().beginEdit(DetailRow::title);
        state->detail().setTitle(title);
        (void)state->detail().save(std::nullopt, false);
        settle();
    }
    // Requires an open card, as the optional is dereferenced without a check.
    std::optional<DetailModel::Confirm> asked() { return state->detail().card()->confirm; }
    QString text(const char* name) {
        QQuickItem* found = item(name);
        return found ? found->property("text").toString() : QString();
    }
};

TEST_F(DetailConfirmViewsTest, TheRecurringConfirmationNamesTheFollowingOccurrencesFromTheFirst) {
    show();
    const struct {
        qint64 msecs;
        // The same limit as in the rule for the first occurrence: 900 ms after the series start
        // still counts as the first and offers all events, 1000 ms offers the following ones.
        const char* future;
    } cases[] = {{0, "모든 반복 일정"}, {900, "모든 반복 일정"}, {1000, "이후 모든 일정"}};
    for (const auto& each : cases) {
        state->detail().closeDetail(DetailModel::CloseReason::other);
        saveRetitled(seriesDetail(each.msecs), QStringLiteral("새 회의"));
        ASSERT_EQ(asked(), DetailModel::Confirm::recurring) << each.msecs;
        QQuickItem* panel = item("detail-recurring-confirm");
        ASSERT_TRUE(panel && panel->isVisible()) << each.msecs;
        EXPECT_DOUBLE_EQ(panel->width(), 196);
        EXPECT_EQ(accessible(panel), QStringLiteral("반복 일정이에요"));
        EXPECT_EQ(text("detail-recurring-body"), QStringLiteral("'새 회의' 일정을 고쳐요."))
            << "the draft's title";
        EXPECT_EQ(accessible(item("confirm-future")), QString::fromUtf8(each.future)) << each.msecs;
        // While the question is open a second save would compete with it, so the footer's button
        // is off until it is answered.
        EXPECT_FALSE(item("detail-save")->isEnabled()) << "save waits for the answer";
        EXPECT_EQ(item("confirm-calendar-app-notice"), nullptr);
    }
}

TEST_F(DetailConfirmViewsTest, ABlockedSeriesOffersTheCalendarProgramInsteadOfTheFollowingOnes) {
    show();
    // Seven days in milliseconds, so the event is a later occurrence. The LL suffix makes the
    // product 64 bits wide.
    EventDetail detail = seriesDetail(7LL * 24 * 3600 * 1000);
    // With a rule the card cannot hold and an end given by a count, the choice for the following
    // occurrences is withheld and the notice with the calendar program takes its place.
    detail.recurrence = EventDetail::Recurrence::makeUnrepresentable(QStringLiteral("RRULE:X"));
    detail.endsByCount = true;
    saveRetitled(detail, QString(40, u'가'));
    QQuickItem* panel = item("detail-recurring-confirm");
    ASSERT_TRUE(panel && panel->isVisible());
    EXPECT_DOUBLE_EQ(panel->width(), 196) << "a long title only wraps";
    EXPECT_EQ(item("confirm-future"), nullptr);
    QQuickItem* notice = item("confirm-calendar-app-notice");
    ASSERT_TRUE(notice && notice->isVisible());
    EXPECT_EQ(accessible(item("confirm-open-calendar")), QStringLiteral("캘린더 앱에서 열기"));
    // The notice's right edge, seen from the panel, must keep a margin of 12, so it may reach 184
    // at most.
    EXPECT_LE(notice->mapToItem(panel, QPointF(notice->width(), 0)).x(), 196 - 12);
    click(item("confirm-open-calendar"));
    testsupport::spinUntil([&] { return !services.opener.calendarDays.empty(); });
    EXPECT_EQ(services.opener.calendarDays.size(), 1U);
    // Opening the calendar program is no answer. The draft is still unsaved, so the question has
    // to remain.
    EXPECT_EQ(asked(), DetailModel::Confirm::recurring) << "the question stays";
}

TEST_F(DetailConfirmViewsTest, OnlyTheButtonsAnswerAndEachOnce) {
    show();
    saveRetitled(seriesDetail(0), QStringLiteral("새 회의"));
    QQuickItem* panel = item("detail-recurring-confirm");
    ASSERT_NE(panel, nullptr);
    click(panel, {panel->width() / 2, 14});
    EXPECT_EQ(asked(), DetailModel::Confirm::recurring) << "its background answers nothing";
    click(item("confirm-cancel"));
    // Cancelling answers only the question: the draft is kept and save becomes available again, so
    // the user can go on editing.
    EXPECT_FALSE(asked());
    EXPECT_TRUE(state->detail().card()->edit) << "the draft stays";
    EXPECT_TRUE(item("detail-save")->isEnabled());

    (void)state->detail().save(std::nullopt, false);
    settle();
    click(item("confirm-this"));
    testsupport::spinUntil([&] { return !services.store.updates().empty(); });
    // Gives a second update the chance to arrive before the count is checked; the wait above ends
    // at the first one.
    settle();
    EXPECT_EQ(services.store.updates().size(), 1U);
    EXPECT_EQ(item("detail-recurring-confirm"), nullptr);
}

TEST_F(DetailConfirmViewsTest, TheAttendeeConfirmationQuotesTheDraftAndDeleteTheStoredTitle) {
    show();
    open(ownDetail());
    state->detail().beginEdit(DetailRow::title);
    state->detail().setTitle(QStringLiteral("새 회의"));
    // The question is set directly on the card, as this event has no attendees that would make a
    // save raise it.
    state->detail().changeCard(
        [](DetailModel::Card& card) { card.confirm = DetailModel::Confirm::attendees; });
    settle();
    ASSERT_TRUE(visible("detail-attendee-confirm"));
    EXPECT_EQ(text("detail-attendee-body"),
              QStringLiteral("'새 회의' 일정을 고쳐요. 참석자에게 변경이 알려질 수 있어요."));
    EXPECT_EQ(accessible(item("confirm-save")), QStringLiteral("저장"));
    click(item("confirm-cancel"));
    EXPECT_FALSE(asked());
    EXPECT_EQ(item("detail-attendee-confirm"), nullptr);

    // The draft with its new title is still there. The delete question must quote the stored title
    // all the same, since that is the event that would be removed.
    state->detail().changeCard(
        [](DetailModel::Card& card) { card.confirm = DetailModel::Confirm::deletion; });
    settle();
    EXPECT_TRUE(text("detail-delete-body").startsWith(QStringLiteral("'회의' ")));
}

TEST_F(DetailConfirmViewsTest, TheDiscardQuestionTakesTheFootersPlace) {
    show();
    open(ownDetail());
    state->detail().beginEdit(DetailRow::title);
    state->detail().setTitle(QStringLiteral("새 회의"));
    settle();
    ASSERT_TRUE(visible("detail-save"));
    // Asked for directly, with nothing to do afterwards. Confirming therefore drops the draft and
    // leaves the card open, whereas the way back in a search card also closes it.
    state->detail().requestDiscard({});
    settle();
    ASSERT_EQ(asked(), DetailModel::Confirm::discard);
    QQuickItem* line = item("detail-confirm-line");
    ASSERT_TRUE(line && line->isVisible());
    EXPECT_EQ(accessible(line), QStringLiteral("고친 내용이 저장되지 않았어요."));
    EXPECT_FALSE(visible("detail-save"));
    // This question is a line in the footer, so none of the panels that cover the card may show
    // with it.
    EXPECT_FALSE(visible("detail-recurring-confirm") || visible("detail-attendee-confirm") ||
                 visible("detail-delete-confirm"))
        << "no question over the card";
    click(item("detail-confirm-discard"));
    EXPECT_FALSE(asked());
    EXPECT_FALSE(state->detail().card()->edit) << "the draft is dropped";
    EXPECT_EQ(item("detail-confirm-line"), nullptr);
}

// Event blocks as the grids make them, carrying the marks: two of the card's event, one other.
class DetailMarksTest : public DetailViewsTest {
protected:
    void showBlocks() {
        qml.view().resize(640, 400);
        // Two blocks share an event id, as an event spread over several rows would, and differ in
        // width so that their rectangles can be told apart. The marks singleton gets its state
        // when the root is completed, before any card opens.
        blocks = qml.load(R"(
Item {
    width: 640; height: 400
    Component.onCompleted: DetailMarks.appState = testAppState
    component Block: Item {
        id: block
        property string eventID
        width: 100; height: 16
        Accessible.role: Accessible.Button
        Accessible.name: objectName
        Accessible.selected: mark.marked
        DetailSelectionMark { id: mark; eventID: block.eventID }
        DetailFocusReturn { eventID: block.eventID }
    }
    Block { objectName: "event-first"; eventID: "standup"; x: 20; y: 30 }
    Block { objectName: "event-second"; eventID: "standup"; x: 20; y: 60; width: 80 }
    Block { objectName: "event-other"; eventID: "lunch"; x: 200; y: 30 }
})");
        ASSERT_NE(blocks, nullptr);
        ASSERT_TRUE(qml.show());
        settle();
        // A QML singleton exists once per engine, so it has to come from this view's engine. An
        // instance made elsewhere would never emit for these blocks.
        const int type = qmlTypeId("Velmoran.Views", 1, 0, "DetailMarks");
        auto* marks = qml.engine().singletonInstance<DetailMarks*>(type);
        ASSERT_NE(marks, nullptr);
        // The view is the context object, so the connection ends with it and the lambda is not
        // called afterwards.
        QObject::connect(marks, &DetailMarks::focusReturned, &qml.view(),
                         [this](QObject* block) { focusMoves.push_back(block); });
    }
    void openVia(DetailModel::Via via) {
        // Opens the same event in each test, so only the way of opening varies. No anchor is
        // passed, which lets a test see whether a block supplies one.
        const QFuture<void> opened =
            state->detail().open(testsupport::ownEvent(QStringLiteral("회의")), via, std::nullopt);
        services.store.answerDetail(ownDetail());
        testsupport::spinUntil([&] { return opened.isFinished(); });
        settle();
    }
    bool ringed(const char* block) {
        // Exactly one ring, so a block marked twice would fail as well.
        return countVisible(item(block), "detail-selection-ring") == 1;
    }
    bool selected(const char* block) {
        // Reads the state through the accessibility interface, which is what a screen reader is
        // told, and not through the QML property behind it.
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(item(block));
        return face && face->state().selected;
    }

    // The blocks the screen reader's focus went back to.
    std::vector<QObject*> focusMoves;
    QQuickItem* blocks = nullptr;
};

TEST_F(DetailMarksTest, TheOpenCardsBlocksAreRingedSelectedAndAnchorTheCard) {
    showBlocks();
    EXPECT_FALSE(ringed("event-first"));
    openVia(DetailModel::Via::month);
    for (const char* block : {"event-first", "event-second"}) {
        EXPECT_TRUE(ringed(block)) << block;
        EXPECT_TRUE(selected(block)) << block;
    }
    EXPECT_FALSE(ringed("event-other"));
    EXPECT_FALSE(selected("event-other"));
    // The card opened without an anchor; a block reports its rectangle afterwards, so the value
    // has to be waited for.
    testsupport::spinUntil([&] { return state->detail().card()->anchor.has_value(); });
    const QRectF anchor = state->detail().card()->anchor.value_or(QRectF());
    // Either of the two matching blocks may be the last to report, so both rectangles are
    // accepted, but the other event's is not.
    EXPECT_TRUE(anchor == QRectF(20, 30, 100, 16) || anchor == QRectF(20, 60, 80, 16))
        << "the last block reported";

    state->detail().closeDetail(DetailModel::CloseReason::navigate);
    settle();
    EXPECT_FALSE(ringed("event-first"));
    EXPECT_FALSE(selected("event-second"));
}

TEST_F(DetailMarksTest, ASearchCardMarksNothingAndADayListCardKeepsItsAnchor) {
    showBlocks();
    // A card opened from the search stands apart from the grid, so its event's blocks stay plain.
    openVia(DetailModel::Via::search);
    EXPECT_FALSE(ringed("event-first"));
    EXPECT_FALSE(selected("event-first"));
    state->detail().closeDetail(DetailModel::CloseReason::other);
    settle();

    openVia(DetailModel::Via::more);
    EXPECT_TRUE(ringed("event-first"));
    // The absence of an anchor cannot be waited for, so a few extra turns give a late report the
    // time to show itself.
    for (int i = 0; i < 5; ++i) settle();
    EXPECT_FALSE(state->detail().card()->anchor) << "the day list places the card";
}

TEST_F(DetailMarksTest, ClosesByTheUserReturnTheScreenReaderToEveryBlockOfTheEvent) {
    showBlocks();
    const struct {
        // Each close by the user moves the focus to both blocks of the event. The button stands
        // twice in a row to show that closing the same way again still works, and leaving by
        // navigation moves nothing.
        DetailModel::CloseReason reason;
        std::size_t moves;
    } cases[] = {{DetailModel::CloseReason::esc, 2},
                 {DetailModel::CloseReason::outside, 2},
                 {DetailModel::CloseReason::button, 2},
                 {DetailModel::CloseReason::button, 2},
                 {DetailModel::CloseReason::navigate, 0}};
    for (const auto& each : cases) {
        openVia(DetailModel::Via::month);
        // Cleared after opening, so that only moves caused by this close are counted.
        focusMoves.clear();
        state->detail().closeDetail(each.reason);
        settle();
        ASSERT_EQ(focusMoves.size(), each.moves) << static_cast<int>(each.reason);
        for (QObject* moved : focusMoves)
            EXPECT_TRUE(moved == item("event-first") || moved == item("event-second"));
    }
}

}  // namespace
}  // namespace velmoran
