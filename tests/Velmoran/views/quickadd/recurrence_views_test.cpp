// The recurrence panel and the rule-change confirmation in QML, offscreen, over a real
// application state on a fake store and fake time with a recording journal: the rows, the
// weekday circles, typed fields and their keys, the notes, the confirmation's texts and
// answers, and both placed by the detail card.
#include <QtQml/qqmlextensionplugin.h>
#include <gtest/gtest.h>

#include <QAccessible>
#include <QInputMethodEvent>
#include <QQmlContext>
#include <QTest>

#include "QmlTestView.h"
#include "SpinUntil.h"
#include "TestAppState.h"
#include "calendar/EventTexts.h"
#include "calendar/ScheduleModel.h"

// Pulls the statically linked QML module into the test binary so that the type names in the QML
// strings below resolve. It stays outside the namespaces because the macro declares and refers to
// a global function.
Q_IMPORT_QML_PLUGIN(Velmoran_ViewsPlugin)

namespace velmoran {
namespace {

using Choice = RecurrenceEditor::Choice;
using Unit = RecurrenceEditor::Unit;
using EndKind = RecurrenceEditor::EndKind;
using Confirm = DetailModel::Confirm;

// The fake clock's time, a Monday. The tests' weekday arithmetic builds on this month: 3 March
// 2026 is a Tuesday, the 5th a Thursday and the 15th a Sunday.
const QDateTime noon(QDate(2026, 3, 2), QTime(12, 0), QTimeZone::utc());

// Nine o'clock UTC. The application state runs on a UTC calendar too, so the day passed in is the
// day the editor sees.
QDateTime at(int y, int m, int d) {
    return QDateTime(QDate(y, m, d), QTime(9, 0), QTimeZone::utc());
}

// The user's own hour-long event in "home", with a rule or none.
EventDetail eventAt(const QDateTime& start, std::optional<InputRecurrence> rule = std::nullopt,
                    const QString& title = QStringLiteral("회의")) {
    // Without a rule the detail's recurrence keeps its default, which the tests use for an event
    // that does not repeat yet.
    EventDetail detail;
    detail.event = testsupport::ownEvent(title);
    detail.event.start = start;
    detail.event.end = start.addSecs(3600);
    // Occurrence date and series start are both set to the event's own start, so an event built
    // with a rule is opened as the first occurrence of its series.
    if (rule) {
        detail.event.isRecurring = true;
        detail.event.occurrenceDate = start;
        detail.seriesStart = start;
        detail.recurrence = EventDetail::Recurrence::makeRule(*rule);
    }
    return detail;
}

// Weekdays count from 1 for Sunday to 7 for Saturday, so {5} is Thursday and {2, 4} is Monday and
// Wednesday.
InputRecurrence weeklyOn(std::vector<int> weekdays) {
    InputRecurrence rule;
    rule.frequency = InputRecurrence::Frequency::weekly;
    rule.weekdays = std::move(weekdays);
    return rule;
}

// Drives the views and checks them from three sides: the draft in the model, the items in the QML
// scene, and the writes that reach the fake store. A test loads the panel or the card, opens an
// event with openEditing, acts on it, and closes the detail before it opens another.
class RecurrenceViewsTest : public ::testing::Test {
protected:
    RecurrenceViewsTest() {
        state->setJournal([this](const JournalLine& line) { journal.push_back(line); });
        // Set on the root context before a component is loaded, since the QML strings in this file
        // refer to testAppState by name.
        qml.engine().rootContext()->setContextProperty("testAppState", state.get());
        CalendarInfo home;
        home.id = QStringLiteral("home");
        home.title = home.id;
        home.sourceID = QStringLiteral("local");
        // Hands the schedule a finished load directly, without a read from the store: one
        // calendar, "home", and no events for March. The events that the tests open belong to that
        // calendar.
        state->schedule().apply(EventReader::Result{EventReader::Loaded{{home}, {}}},
                                DateInterval{at(2026, 3, 1), at(2026, 4, 1)}, QStringLiteral("3월"),
                                QStringLiteral("test"));
    }

    DetailModel& model() { return state->detail(); }
    // Dereferences the card and its edit unchecked, so call it only while an event is open and
    // being edited. It refers to the live draft; copy a value from it to compare before and after.
    const DetailDraft& draft() { return *model().card()->edit; }
    // Needs a draft whose recurrence can be edited. The event with an unrepresentable rule has no
    // such editor, so its test case stays away from this call.
    const RecurrenceEditor& editor() { return *draft().recurrence; }

    // Opens the event's card and edits its recurrence.
    void openEditing(const EventDetail& detail) {
        // The order matters: open asks the store for the detail, answerDetail supplies it, and
        // only then can the future finish. Editing begins after that, on the loaded detail.
        // Spinning before the answer would wait for something that has not been sent.
        const QFuture<void> opened = model().open(detail.event, DetailModel::Via::month, {});
        services.store.answerDetail(detail);
        testsupport::spinUntil([&] { return opened.isFinished(); });
        model().beginEdit(DetailRow::recurrence);
        settle();
    }

    // Loads the panel by itself, bound to the application state. It may be called before an event
    // is open, and the panel then has to follow the model as events open and close. It returns
    // void because the ASSERT macros leave by a plain return.
    void showPanel() {
        qml.view().resize(400, 500);
        root = qml.load(
            "RecurrencePanel { width: 300; recurrence: RecurrenceViewState { appState: "
            "testAppState } }");
        ASSERT_NE(root, nullptr);
        ASSERT_TRUE(qml.show());
        settle();
    }

    void settle() {
        // processEvents handles what is pending and does not wait for more. Work posted in one
        // round is picked up in the next, so three rounds let a model change travel through the
        // bindings.
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    }
    // Searches the scene again on each call. Look an item up afresh after a change that may
    // replace it: the interval button and the field it turns into share one name.
    QQuickItem* item(const QString& name) { return qml.find(name); }
    QQuickItem* item(const char* name) { return item(QString::fromUtf8(name)); }
    // False for an item that does not exist as well as for a hidden one. isVisible also takes the
    // parents into account, so a row inside a hidden panel counts as hidden.
    bool visible(const char* name) {
        QQuickItem* found = item(name);
        return found && found->isVisible();
    }
    void click(QQuickItem* target) {
        ASSERT_NE(target, nullptr);
        (void)qml.view().grabWindow();  // a frame, so rows just shown are laid out

        // The window wants its own coordinates, so the item's centre is mapped to the scene and
        // rounded. An item of 40 by 28 at (10, 100) is clicked at (30, 114).
        QTest::mouseClick(
            &qml.view(), Qt::LeftButton, {},
            target->mapToScene({target->width() / 2, target->height() / 2}).toPoint());
        settle();
    }
    void click(const char* name) { click(item(name)); }
    // The point is in the target's own coordinates, for clicks that must miss the centre. The
    // target has to exist.
    void clickAt(QQuickItem* target, QPointF point) {
        (void)qml.view().grabWindow();
        QTest::mouseClick(&qml.view(), Qt::LeftButton, {}, target->mapToScene(point).toPoint());
        settle();
    }
    // The detail card over the panel's content, as the panel shows it.
    void showCard() {
        // The card layer and the panel get separate view states over the same application state,
        // so both show the one draft in the model.
        qml.view().resize(640, 694);
        root = qml.load(
            "DetailCardLayer { width: 640; height: 694; container: Qt.rect(0, 0, width, height)\n"
            "view: DetailViewState { appState: testAppState }\n"
            "recurrence: RecurrenceViewState { appState: testAppState } }");
        ASSERT_NE(root, nullptr);
        ASSERT_TRUE(qml.show());
        settle();
    }
    // Every write still pending succeeds.
    void finishWrites() {
        // The count is read again after each answer, so a write that is started by the answer to
        // an earlier one is answered as well. With nothing pending it just settles.
        while (services.store.pendingUpdates() > 0)
            services.store.answerUpdate(WriteResult::Kind::saved);
        settle();
    }
    // Sends press and release to the window, which passes them to the item with the focus. Click a
    // field first if the key is meant for it.
    void key(Qt::Key code, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(&qml.view(), code, modifiers);
        settle();
    }
    // Sends each character as the event's text with key code 0, so Hangul can be typed as easily
    // as digits. Settling after each one lets the field filter the text and the model take it over
    // before the next arrives.
    void type(const char* text) {
        for (const QChar c : QString::fromUtf8(text)) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(&qml.view(), &press);
            QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(&qml.view(), &release);
            settle();
        }
    }
    // Backspace erases to the left, so this empties a field only when the cursor stands at the end
    // and the number covers the whole text.
    void clearField(int characters) {
        for (int i = 0; i < characters; ++i) key(Qt::Key_Backspace);
    }
    // Reads the inner input object, so it gives the text on the screen and not the one in the
    // draft. A missing field gives a null string.
    QString fieldText(const char* name) {
        QQuickItem* field = item(name);
        return field ? field->property("input").value<QObject*>()->property("text").toString()
                     : QString();
    }
    // Returns what a screen reader would be told. An item without an accessible interface yields a
    // null string, so a comparison with a real label fails without a crash.
    static QString accessible(QQuickItem* item, QAccessible::Text which = QAccessible::Name) {
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(item);
        return face ? face->text(which) : QString();
    }
    // Filters the recorded lines by their "t" value. A test that counts answers over several cases
    // clears the journal at the start of a case.
    std::vector<JournalLine> confirmLines() const {
        std::vector<JournalLine> lines;
        for (const JournalLine& line : journal)
            if (line.value(QStringLiteral("t")) == u"detail.confirm") lines.push_back(line);
        return lines;
    }

    // Declared before the state, whose initializer calls services.make; members are built in the
    // order of their declaration.
    testsupport::TestAppStateServices services;
    // Monday first, as the weekday row's order is asked of it.
    std::unique_ptr<AppState> state = services.make(AppClock{noon, false, {}}, services.store,
                                                    CalendarSource::system(2, QTimeZone::utc()));
    std::vector<JournalLine> journal;
    // Declared after the state and so destroyed before it: the QML side goes while the object
    // behind testAppState is still alive.
    testsupport::QmlTestView qml;
    QQuickItem* root = nullptr;
};

// ---- the panel's rows ----

TEST_F(RecurrenceViewsTest, TheRowsFollowTheEditorAndNoEditorDrawsNothing) {
    // One line per choice, with the rows it should show. The unit makes a difference only under
    // custom: daily and yearly carry Unit::week too, and still expect no weekday circles.
    const struct {
        const char* name;
        std::optional<Choice> choice;
        Unit unit;
        bool interval, weekdays, monthly, end;
    } cases[] = {
        {"no editor", std::nullopt, Unit::week, false, false, false, false},
        {"none", Choice::none, Unit::week, false, false, false, false},
        {"custom by week", Choice::custom, Unit::week, true, true, false, true},
        {"custom by month", Choice::custom, Unit::month, true, false, true, true},
        {"daily", Choice::daily, Unit::week, false, false, false, true},
        {"yearly", Choice::yearly, Unit::week, false, false, false, true},
    };
    // Loaded once, before an event is open. The cases then run through the same panel, so rows
    // left over from the case before would show up as failures.
    showPanel();
    for (const auto& each : cases) {
        EventDetail detail = eventAt(at(2026, 3, 5));
        // A rule the editor cannot represent leaves the draft without an editor. The panel item is
        // then expected to be absent, not merely hidden.
        if (!each.choice)
            detail.recurrence = EventDetail::Recurrence::makeUnrepresentable(QStringLiteral("?"));
        openEditing(detail);
        if (each.choice) {
            model().setRecurrenceChoice(*each.choice);
            model().setRecurrenceUnit(each.unit);
        }
        settle();
        EXPECT_EQ(item("recurrence-panel") != nullptr, each.choice.has_value()) << each.name;
        EXPECT_EQ(visible("recurrence-frequency"), each.choice.has_value()) << each.name;
        EXPECT_EQ(visible("recurrence-interval"), each.interval) << each.name;
        // Thursday's circle stands for the whole weekday row.
        EXPECT_EQ(visible("recurrence-weekday-5"), each.weekdays) << each.name;
        EXPECT_EQ(visible("recurrence-monthly"), each.monthly) << each.name;
        EXPECT_EQ(visible("recurrence-end"), each.end) << each.name;
        if (each.choice == Choice::none) {
            EXPECT_EQ(item("recurrence-summary")->property("text").toString(),
                      QStringLiteral("안 함"));
        }
        // Ends this draft, so the next case starts from a fresh event and not from the choice made
        // here.
        model().closeDetail(DetailModel::CloseReason::other);
    }
}

TEST_F(RecurrenceViewsTest, MondayFirstTheCirclesRunMondayToSundayAndTheLastOneStays) {
    showPanel();
    openEditing(eventAt(at(2026, 3, 5), weeklyOn({5})));
    const char* names[] = {"월", "화", "수", "목", "금", "토", "일"};
    // Runs parallel to the names above. With Monday first, Sunday's number 1 moves to the end.
    const int numbers[] = {2, 3, 4, 5, 6, 7, 1};
    // Starts below zero so that a first circle at the very left edge still passes the strict
    // comparison.
    double left = -1;
    for (int i = 0; i < 7; ++i) {
        QQuickItem* circle = item(QStringLiteral("recurrence-weekday-%1").arg(numbers[i]));
        ASSERT_NE(circle, nullptr) << numbers[i];
        const double x = circle->mapToScene({}).x();
        EXPECT_GT(x, left) << names[i];
        left = x;
        EXPECT_EQ(accessible(circle), QString::fromUtf8(names[i]) + QStringLiteral("요일"));
    }
    // Thursday is the one chosen day, so clicking it must not unselect it: a weekly rule keeps at
    // least one weekday. The next click shows that another day is still added normally.
    click("recurrence-weekday-5");
    EXPECT_EQ(editor().weekdays, std::set<int>{5});
    EXPECT_EQ(accessible(item("recurrence-weekday-5"), QAccessible::Description),
              QStringLiteral("고름"));
    click("recurrence-weekday-2");
    EXPECT_EQ(editor().weekdays, (std::set<int>{2, 5}));
    EXPECT_EQ(accessible(item("recurrence-weekday-2"), QAccessible::Description),
              QStringLiteral("고름"));
}

// ---- typed fields ----

TEST_F(RecurrenceViewsTest, TypedDigitsAreFilteredAndCutAndAZeroLeavesTheRule) {
    showPanel();
    openEditing(eventAt(at(2026, 3, 5), weeklyOn({5})));
    // The interval row shows for a custom choice, not for the plain weekly rule the event was
    // opened with.
    model().setRecurrenceChoice(Choice::custom);
    settle();
    QQuickItem* button = item("recurrence-interval");
    ASSERT_NE(button, nullptr);
    EXPECT_DOUBLE_EQ(item("recurrence-interval-slot")->height(), 28);
    click(button);
    // Looked up again because the click turned the button into a text field under the same name.
    // The slot around it grows from 28 to 40 for the field.
    QQuickItem* field = item("recurrence-interval");
    ASSERT_NE(field, nullptr);
    QObject* input = field->property("input").value<QObject*>();
    EXPECT_TRUE(input->property("activeFocus").toBool());
    // The cursor has to stand behind the last character, or the backspaces below would leave text
    // over.
    EXPECT_EQ(input->property("cursorPosition").toInt(), draft().intervalText.size());
    EXPECT_DOUBLE_EQ(item("recurrence-interval-slot")->height(), 40);
    clearField(2);
    // The letters drop out and leave 123, and the interval takes two digits at most, so 12
    // remains.
    type("a1b2c3");
    EXPECT_EQ(fieldText("recurrence-interval"), QStringLiteral("12"));
    EXPECT_EQ(editor().interval, 12);
    clearField(2);
    // A copy, taken after the field was emptied, because editor() refers to the live draft. The
    // zero is shown as typed but must not reach the rule.
    const RecurrenceEditor cleared = editor();
    type("0");
    EXPECT_EQ(fieldText("recurrence-interval"), QStringLiteral("0"));
    EXPECT_EQ(editor(), cleared) << "the rule is unchanged";

    click("recurrence-end-count");
    EXPECT_EQ(item("recurrence-count")->property("visible").toBool(), true);
    EXPECT_EQ(accessible(item("recurrence-count")), QStringLiteral("횟수 10"));
    click("recurrence-count");
    // Two backspaces for the starting text "10". The count takes three digits at most, so 1234
    // ends as 123.
    clearField(2);
    type("1234");
    EXPECT_EQ(fieldText("recurrence-count"), QStringLiteral("123"));
    EXPECT_EQ(editor().end, RecurrenceEditor::End::afterCount(123));
}

TEST_F(RecurrenceViewsTest, AClickOnAnotherFieldCommitsTheUntilTextFirst) {
    showPanel();
    openEditing(eventAt(at(2026, 3, 3), weeklyOn({3})));
    model().setRecurrenceChoice(Choice::custom);
    settle();
    click("recurrence-end-date");
    // Keeps the text from before the typing, to compare with after the revert.
    const QString endText = draft().untilText;
    click("recurrence-until");
    // The words are not a date. They land behind the existing text, and the draft holds the raw
    // result while the field is being edited.
    type("엉뚱한 날");
    EXPECT_EQ(draft().untilText, endText + QStringLiteral("엉뚱한 날"));
    // One click has to do two things in order: finish the until field, which puts the old date
    // back because the text cannot be read, and then move the edit to the interval.
    click("recurrence-interval");
    EXPECT_EQ(draft().panelField, RecurrencePanelField::interval);
    EXPECT_EQ(draft().untilText, endText) << "an unreadable date reverts";
    EXPECT_EQ(accessible(item("recurrence-until")), QStringLiteral("끝 날짜 ") + endText);
}

TEST_F(RecurrenceViewsTest, TheEndPickerStartsACountAt10AndADateAtTheYearsEndOrAMonthOn) {
    // The same first weekday and time zone as the application state's calendar, so the dates and
    // the line text computed here can be compared with the editor's.
    const Calendar calendar = layoutCalendar(2, QTimeZone::utc());
    const struct {
        QDateTime start;
        // From 3 March the suggested end is the last day of the same year. From 28 December that
        // would leave just three days, so the end goes one month on, to 28 January 2027.
        QDate end;
    } cases[] = {{at(2026, 3, 3), QDate(2026, 12, 31)}, {at(2026, 12, 28), QDate(2027, 1, 28)}};
    showPanel();
    for (const auto& each : cases) {
        openEditing(eventAt(each.start, weeklyOn({3})));
        click("recurrence-end-count");
        EXPECT_EQ(draft().countText, QStringLiteral("10"));
        click("recurrence-end-date");
        EXPECT_EQ(calendar.date(editor().end.date), each.end);
        EXPECT_EQ(draft().untilText, dateLineText(editor().end.date, calendar, 2026));
        EXPECT_EQ(accessible(item("recurrence-until")),
                  QStringLiteral("끝 날짜 ") + draft().untilText);
        model().closeDetail(DetailModel::CloseReason::other);
    }
}

// ---- notes and labels ----

TEST_F(RecurrenceViewsTest, TheMissingDayNoteAndTheMonthlyLabelsFollowTheStart) {
    // The weekday label depends on the place in the month. The 24th is the fourth Tuesday but not
    // the last, as the 31st is one too; the 25th is the last Wednesday, since the next falls on 1
    // April. A null label skips that check.
    const struct {
        const char* name;
        QDateTime start;
        Choice choice;
        bool byWeekday;
        const char* note;
        const char* weekdayLabel;
    } cases[] = {
        {"the 31st by day", at(2026, 3, 31), Choice::monthly, false, "31일이 없는 달은 건너뛰어요.",
         "마지막 화요일"},
        {"the 31st by weekday", at(2026, 3, 31), Choice::monthly, true, "", "마지막 화요일"},
        {"29 February yearly", at(2028, 2, 29), Choice::yearly, false,
         "2월 29일이 없는 해는 건너뛰어요.", nullptr},
        {"the 24th", at(2026, 3, 24), Choice::monthly, false, "", "넷째 화요일"},
        {"the 25th", at(2026, 3, 25), Choice::monthly, false, "", "마지막 수요일"},
    };
    showPanel();
    for (const auto& each : cases) {
        openEditing(eventAt(each.start));
        model().setRecurrenceChoice(each.choice);
        settle();
        if (each.byWeekday) {
            click("recurrence-monthly-weekday");
            EXPECT_EQ(editor().monthlyMode, RecurrenceEditor::MonthlyMode::weekday);
        }
        // A note that was not created and one that is hidden both count as no note.
        QQuickItem* note = item("recurrence-missing-day");
        EXPECT_EQ(note && note->isVisible() ? note->property("text").toString() : QString(),
                  QString::fromUtf8(each.note))
            << each.name;
        if (each.weekdayLabel) {
            EXPECT_EQ(accessible(item("recurrence-monthly-weekday")),
                      QString::fromUtf8(each.weekdayLabel))
                << each.name;
        }
        model().closeDetail(DetailModel::CloseReason::other);
    }
}

// ---- keys ----

TEST_F(RecurrenceViewsTest, ReturnAndCtrlReturnSaveTheWholeDraft) {
    // Both key combinations must save in the same way, so the whole scenario runs once for each,
    // with a newly loaded panel.
    for (const Qt::KeyboardModifiers modifiers :
         {Qt::KeyboardModifiers(Qt::NoModifier), Qt::KeyboardModifiers(Qt::ControlModifier)}) {
        showPanel();
        openEditing(eventAt(at(2026, 3, 5)));
        model().setRecurrenceChoice(Choice::weekly);
        settle();
        // Puts the cursor into the count field, so that Return is pressed inside a typed field and
        // still saves the whole draft.
        click("recurrence-end-count");
        click("recurrence-count");
        // The store keeps the updates of the earlier pass, so the check is for one more than
        // before and not for a fixed number.
        const std::size_t before = services.store.updates().size();
        key(Qt::Key_Return, modifiers);
        ASSERT_EQ(services.store.updates().size(), before + 1);
        // The event had no rule before, so adding one is saved at once for this event, without the
        // question that a change to an existing series brings up.
        EXPECT_EQ(services.store.updates().back().span, MoveSpan::thisEvent);
        services.store.answerUpdate(WriteResult::Kind::saved);
        model().closeDetail(DetailModel::CloseReason::other);
        settle();
    }
}

TEST_F(RecurrenceViewsTest, TabsMoveTheEditFocusEscapeKeepsTheEditsAndArrowsStayInTheField) {
    // The keys that leave the panel must keep the edits, and the arrows must leave the field where
    // it is. Backtab comes with Shift, as a keyboard sends it.
    const struct {
        const char* name;
        Qt::Key code;
        Qt::KeyboardModifiers modifiers;
        bool panelStays;
    } cases[] = {
        {"tab", Qt::Key_Tab, Qt::NoModifier, false},
        {"backtab", Qt::Key_Backtab, Qt::ShiftModifier, false},
        {"escape", Qt::Key_Escape, Qt::NoModifier, false},
        {"up", Qt::Key_Up, Qt::NoModifier, true},
        {"down", Qt::Key_Down, Qt::NoModifier, true},
    };
    showPanel();
    for (const auto& each : cases) {
        openEditing(eventAt(at(2026, 3, 5)));
        model().setRecurrenceChoice(Choice::custom);
        settle();
        click("recurrence-interval");
        ASSERT_EQ(draft().panelField, RecurrencePanelField::interval) << each.name;
        key(each.code, each.modifiers);
        // Leaving the panel moves the focus to something other than the recurrence row but keeps
        // the draft open, which is why the draft can still be read here.
        EXPECT_EQ(draft().focus == DetailRow::recurrence, each.panelStays) << each.name;
        EXPECT_EQ(editor().choice, Choice::custom) << each.name << ": the edits stay";
        if (each.panelStays) {
            EXPECT_EQ(draft().panelField, RecurrencePanelField::interval);
        }
        EXPECT_EQ(services.store.updates().size(), 0u) << each.name;
        // Throws the unsaved draft away, so that nothing of it reaches the next case.
        model().cancelEdit();
        model().closeDetail(DetailModel::CloseReason::other);
        settle();
    }
}

TEST_F(RecurrenceViewsTest, DuringAPreeditTheKeysGoToTheInputMethod) {
    showPanel();
    openEditing(eventAt(at(2026, 3, 5), weeklyOn({5})));
    model().setRecurrenceChoice(Choice::custom);
    settle();
    click("recurrence-interval");
    // A preedit without committed text is a composition still in progress. It goes straight to the
    // inner input object, which holds the text.
    QInputMethodEvent preedit(QStringLiteral("ㄱ"), {});
    QCoreApplication::sendEvent(item("recurrence-interval")->property("input").value<QObject*>(),
                                &preedit);
    settle();
    // The same keys that save or leave the panel in the tests above. While a syllable is being
    // composed they must do neither: no write, and focus and field stay put.
    for (const Qt::Key code : {Qt::Key_Return, Qt::Key_Tab, Qt::Key_Escape}) key(code);
    EXPECT_TRUE(services.store.updates().empty());
    EXPECT_EQ(draft().focus, DetailRow::recurrence);
    EXPECT_EQ(draft().panelField, RecurrencePanelField::interval);
}

// ---- the confirmation ----

TEST_F(RecurrenceViewsTest, TheConfirmationNamesBothRulesAndAnswersWithItsKind) {
    // The first occurrence speaks of all repeating events, a later one of those from here on, and
    // attendees add a sentence about being notified. A null body skips the text check for cases
    // about the answer.
    const struct {
        const char* kind;
        bool first;
        bool attendees;
        const char* id;
        const char* button;
        const char* body;
        const char* answer;
    } cases[] = {
        {"recurringRule", true, false, "detail-rule-confirm", "confirm-future",
         "반복을 '매주 월·수'에서 '매달 15일'로 바꿔요. 모든 반복 일정에 적용돼요.", "future"},
        {"recurringRule", false, true, "detail-rule-confirm", "confirm-future",
         "반복을 '매주 월·수'에서 '매달 15일'로 바꿔요. 이후 모든 일정에 적용돼요. 참석자에게 "
         "변경이 알려질 수 있어요.",
         "future"},
        {"recurringRule", true, false, "detail-rule-confirm", "confirm-cancel", nullptr, "cancel"},
        {"removeRecurrence", false, false, "detail-remove-confirm", "confirm-remove", nullptr,
         "remove"},
        {"removeRecurrence", false, false, "detail-remove-confirm", "confirm-cancel", nullptr,
         "cancel"},
    };
    qml.view().resize(400, 400);
    ASSERT_TRUE(qml.show());
    for (const auto& each : cases) {
        // Monday and Wednesday give the old rule's text, and the start on the 15th gives the new
        // one once monthly is chosen.
        openEditing(eventAt(at(2026, 3, 15), weeklyOn({2, 4})));
        model().setRecurrenceChoice(Choice::monthly);
        // Works on a copy of the card with the confirmation set by hand and puts it back, so the
        // question is tested without going through a save.
        DetailModel::Card card = *model().card();
        card.confirm = fromRawValue<Confirm>(QString::fromLatin1(each.kind));
        model().setCard(card);
        // Cleared after the setup, so that the count below covers this case's click alone.
        journal.clear();
        QQuickItem* confirm = qml.load(
            QByteArray("DetailRuleConfirm { recurrence: RecurrenceViewState { appState: "
                       "testAppState }\nkind: RecurrenceKinds.Confirm.") +
            (card.confirm == Confirm::removeRecurrence ? "RemoveRecurrence" : "RecurringRule") +
            "; title: \"회의\"; firstOccurrence: " + (each.first ? "true" : "false") +
            "; withAttendees: " + (each.attendees ? "true" : "false") + " }");
        ASSERT_NE(confirm, nullptr);
        settle();
        EXPECT_EQ(confirm->objectName(), QString::fromLatin1(each.id));
        EXPECT_DOUBLE_EQ(confirm->width(), 196);
        if (each.body) {
            EXPECT_EQ(item("detail-rule-body")->property("text").toString(),
                      QString::fromUtf8(each.body));
        }
        // With a width of 196 this is the point (192, 4), in the upper right corner and away from
        // the buttons.
        clickAt(confirm, {confirm->width() - 4, 4});
        EXPECT_EQ(model().card()->confirm, card.confirm) << "a background click changes nothing";
        EXPECT_TRUE(confirmLines().empty());
        click(item(each.button));
        ASSERT_EQ(confirmLines().size(), 1u) << each.button;
        EXPECT_EQ(confirmLines()[0].value(QStringLiteral("kind")), QString::fromLatin1(each.kind));
        EXPECT_EQ(confirmLines()[0].value(QStringLiteral("answer")),
                  QString::fromLatin1(each.answer));
        // Takes the answered confirmation out of the window before the next case loads its own,
        // whose buttons have the same names.
        confirm->setParentItem(nullptr);
        // Works whether or not the answer started a write, so cancel and the other answers share
        // this ending.
        finishWrites();
        model().closeDetail(DetailModel::CloseReason::other);
    }
}

// ---- placed by the detail card ----

TEST_F(RecurrenceViewsTest,
       TheCardShowsThePanelWhileTheRecurrenceIsFocusedAndAsksBeforeARuleChange) {
    // Goes the whole way through the card: edit, save, question, answer, write. The panel takes
    // the place of the recurrence row while that row is being edited.
    showCard();
    openEditing(eventAt(at(2026, 3, 5), weeklyOn({5})));
    ASSERT_TRUE(visible("recurrence-panel"));
    EXPECT_FALSE(visible("detail-row-recurrence"));
    // The first click opens the choices and the second picks one.
    click("recurrence-frequency");
    click("recurrence-frequency-monthly");
    EXPECT_EQ(editor().choice, Choice::monthly);
    (void)model().save(std::nullopt, false);  // the edit footer's save
    settle();
    // Saving a changed rule on an existing series raises the question first, and the store must
    // see nothing until it is answered.
    ASSERT_TRUE(visible("detail-rule-confirm"));
    EXPECT_TRUE(services.store.updates().empty());
    click("confirm-future");
    ASSERT_EQ(services.store.updates().size(), 1u);
    // The answer decides the span: "future" writes to this and the following events, unlike the
    // direct save of a new rule.
    EXPECT_EQ(services.store.updates()[0].span, MoveSpan::futureEvents);
    ASSERT_EQ(confirmLines().size(), 1u);
    EXPECT_EQ(confirmLines()[0].value(QStringLiteral("answer")), QStringLiteral("future"));
    EXPECT_FALSE(visible("detail-rule-confirm"));
    finishWrites();
}

TEST_F(RecurrenceViewsTest, AWeeklyRuleSetToNoneAsksBeforeItGoes) {
    showCard();
    openEditing(eventAt(at(2026, 3, 5), weeklyOn({5})));
    model().setRecurrenceChoice(Choice::none);
    (void)model().save(std::nullopt, false);
    settle();
    // Removing the rule has a question of its own, so the one for a changed rule must stay away.
    EXPECT_TRUE(visible("detail-remove-confirm"));
    EXPECT_FALSE(visible("detail-rule-confirm"));
    click("confirm-cancel");
    EXPECT_FALSE(visible("detail-remove-confirm"));
    // Cancel closes the question but not the edit, so the choice of none can still be changed.
    EXPECT_TRUE(model().card()->edit) << "the draft stays open";
}

}  // namespace
}  // namespace velmoran
