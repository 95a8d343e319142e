// The quick-add form's card in QML, offscreen, over a real application state on a fake store
// and fake time: the month form opened on a day, its cancel button, status line, rows and time
// row, found by objectName and driven by synthetic clicks.
#include <QtQml/qqmlextensionplugin.h>
#include <gtest/gtest.h>

#include <QAccessible>
#include <QFontMetricsF>
#include <QQmlContext>
#include <QTest>

#include "ClockStyle.h"
#include "QmlTestView.h"
#include "SpinUntil.h"
#include "TestAppState.h"
#include "app/QuickAddFlow.h"
#include "calendar/AccessState.h"
#include "calendar/ScheduleModel.h"
#include "quickadd/QuickFormModel.h"

// The views' QML module is linked in statically, and this macro makes the program refer to its
// plugin class. Without that reference the linker may drop the plugin, and the QML types could not
// be loaded.
Q_IMPORT_QML_PLUGIN(Velmoran_ViewsPlugin)

namespace velmoran {
namespace {

// An hour of a day in March 2026, in UTC, so the tests do not depend on the time zone of the
// machine.
QDateTime march(int day, int hour = 0) {
    return QDateTime(QDate(2026, 3, day), QTime(hour, 0), QTimeZone::utc());
}

// A test calls open() first, changes the form through the state or by clicks, and then reads the
// card's items. The helpers settle the window after each change, so an item's place and visibility
// are current when they are read.
class QuickFormViewsTest : public ::testing::Test {
protected:
    QuickFormViewsTest() {
        // The context property is set before any QML is loaded, so the card's binding to
        // testAppState finds it on its first evaluation.
        qml.engine().rootContext()->setContextProperty("testAppState", state.get());
        state->access().setAuthorization(CalendarAuthorization::fullAccess);
        // The schedule gets two calendars and no events. They must be there before a form opens,
        // as the calendar row and its list are filled from them.
        state->schedule().apply(
            EventReader::Result{
                EventReader::Loaded{{testsupport::sampleCalendar("home", "집", true),
                                     testsupport::sampleCalendar("work", "회사")},
                                    {}}},
            DateInterval{march(1), QDateTime(QDate(2026, 4, 1), QTime(), QTimeZone::utc())},
            QStringLiteral("3월"), QStringLiteral("test"));
    }

    // The month form on the 5th, or on the span to `endDay`, and its card.
    void open(std::optional<QDateTime> endDay = std::nullopt) {
        // The form is begun before the card is loaded, so the card is built over a form that
        // exists. A failed ASSERT here leaves only open(), not the test that called it.
        state->quickAdd().beginMonthQuickAdd(march(5), endDay, QRectF(100, 200, 60, 60));
        ASSERT_TRUE(state->quickAdd().monthQuickAdd().has_value());
        qml.view().resize(640, 694);
        box = qml.load(
            R"(QuickFormBox { appState: testAppState; maxHeight: 600
                              surface: QuickFormKinds.Surface.Month })");
        ASSERT_NE(box, nullptr);
        ASSERT_TRUE(qml.show());
        settle();
    }
    // Changes the open month form as `change` says.
    void change(const std::function<void(MonthQuickAdd&)>& edit) {
        // Edits a copy and hands it back whole, so several fields changed in one call reach the
        // card as one change. The form must be open: reading an empty optional here is undefined.
        MonthQuickAdd quick = *state->quickAdd().monthQuickAdd();
        edit(quick);
        state->quickAdd().setMonthQuickAdd(quick);
        settle();
    }
    // Needs an open form too, so it must not be called once the form has been cancelled.
    [[nodiscard]] QuickFormState formState() const {
        return state->quickAdd().monthQuickAdd()->form;
    }

    // Runs what a change posted, then lays the window out as its next frame would: a click
    // aims at where an item is now, and a busy machine may not have drawn that frame yet.
    void settle() {
        // Handling one posted event can post another, hence several rounds. Grabbing the window
        // then forces a layout and a frame at once; the image itself is of no use.
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
        (void)qml.view().grabWindow();
    }
    QQuickItem* item(const char* name) { return qml.find(QString::fromUtf8(name)); }
    // The visible item of that objectName, where a hidden one shares it.
    static QQuickItem* shown(QQuickItem* under, const QString& name) {
        // Goes depth first and passes over a hidden item with all that is under it. The item it
        // starts from is not tested itself.
        for (QQuickItem* child : under->childItems()) {
            if (!child->isVisible()) continue;
            if (child->objectName() == name) return child;
            if (QQuickItem* found = shown(child, name)) return found;
        }
        return nullptr;
    }
    // A missing item and a hidden one both give false. Opacity plays no part: an item at opacity 0
    // is still visible to Qt, which is why the cancel button's tests read its opacity instead.
    bool visible(const char* name) {
        QQuickItem* found = item(name);
        return found && found->isVisible();
    }
    void click(QQuickItem* target, std::optional<QPointF> at = std::nullopt) {
        qml.click(target, at);
        settle();
    }
    // Some visible item under `under` shows `text`.
    static bool showsText(QQuickItem* under, const QString& text) {
        // An item without a text property reads as an empty string, so `text` must not be empty or
        // the first such item would match.
        for (QQuickItem* child : under->childItems())
            if (child->isVisible() &&
                (child->property("text").toString() == text || showsText(child, text)))
                return true;
        return false;
    }
    // The name a screen reader would be given, or an empty string when the item has no accessible
    // interface.
    static QString accessible(QQuickItem* item) {
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(item);
        return face ? face->text(QAccessible::Name) : QString();
    }

    // Members are built from the top down and destroyed from the bottom up. The clock style is
    // therefore in place before the state and the view exist, the services outlive the state made
    // from them, and the view goes before the state its QML refers to.
    const testsupport::ClockStyle twelveHour{false};  // texts with 오전 and 오후
    testsupport::TestAppStateServices services;
    // The fake now is 10:00 on March 2, three days before the day the form opens on.
    std::unique_ptr<AppState> state = services.make(AppClock{march(2, 10), false, {}});
    testsupport::QmlTestView qml;
    // Null until open() has loaded the card.
    QQuickItem* box = nullptr;
};

// The button is hidden by its opacity, not by `visible`, so it remains an item that can be aimed
// at. Being disabled is what must keep the first click from closing the form.
TEST_F(QuickFormViewsTest, TheCancelButtonShowsOnlyWithInputAndClosesTheForm) {
    open();
    QQuickItem* cancel = item("quick-cancel");
    ASSERT_NE(cancel, nullptr);
    EXPECT_EQ(cancel->opacity(), 0);
    EXPECT_FALSE(cancel->isEnabled());
    click(cancel);
    EXPECT_TRUE(state->quickAdd().monthQuickAdd().has_value()) << "a hidden button takes nothing";

    // Only the lock is set and nothing is typed, so this one field must be enough to bring the
    // button up.
    change([](MonthQuickAdd& quick) { quick.form.locks.title = QStringLiteral("점심"); });
    EXPECT_EQ(cancel->opacity(), 1) << "one lock is input";
    EXPECT_TRUE(cancel->isEnabled());
    click(cancel);
    EXPECT_FALSE(state->quickAdd().monthQuickAdd().has_value());
}

// Each word shows once: the title row's label is not its empty value too, and the cancel
// button does not stand beside a second 취소 of the key hints.
TEST_F(QuickFormViewsTest, NoWordShowsTwice) {
    open();
    // Counts the texts a user could see, going through the card level by level. An item at opacity
    // 0 is dropped with its children, because a child's own opacity still reads 1 while its parent
    // makes it invisible.
    const auto count = [&](const QString& text) {
        int found = 0;
        QList<QQuickItem*> pending{box};
        while (!pending.isEmpty()) {
            QQuickItem* item = pending.takeFirst();
            if (!item->isVisible() || item->opacity() == 0) continue;
            // Only text items and types derived from them are counted; a button that also has a
            // text property would otherwise count a second time beside its label.
            if (item->inherits("QQuickText") && item->property("text").toString() == text) ++found;
            pending << item->childItems();
        }
        return found;
    };
    EXPECT_EQ(count(QStringLiteral("제목")), 1) << "the label and the empty value";
    // Without input the button is at opacity 0 and left out, so the one found is the key hint.
    EXPECT_EQ(count(QStringLiteral("취소")), 1);
    change([](MonthQuickAdd& quick) { quick.form.locks.title = QStringLiteral("점심"); });
    // Makes sure the button really shows now. The count of 1 below then means that the hint has
    // given way to it.
    ASSERT_EQ(item("quick-cancel")->opacity(), 1);
    EXPECT_EQ(count(QStringLiteral("취소")), 1) << "the button and the key hint";
}

TEST_F(QuickFormViewsTest, TheStatusLineTellsTheSavesFailure) {
    open();
    EXPECT_FALSE(visible("month-quick-add-error"));
    EXPECT_FALSE(visible("quickadd-footer")) << "no failure and no repeat: an empty line";
    const std::pair<WriteResult, const char*> cases[] = {
        {WriteResult::Kind::readOnly, "이 캘린더에는 일정을 추가할 수 없어요."},
        {WriteResult::Kind::noWritableCalendar, "일정을 추가할 수 있는 캘린더가 없어요."},
        {WriteResult::failed(QStringLiteral("store"), 3), "저장하지 못했어요. 다시 눌러 주세요."},
    };
    for (const auto& [failure, text] : cases) {
        // Each failure replaces the one before in the same open form, so the line has to follow
        // the change and not just its first value.
        change([&](MonthQuickAdd& quick) { quick.failure = failure; });
        QQuickItem* line = item("month-quick-add-error");
        ASSERT_NE(line, nullptr) << text;
        EXPECT_TRUE(line->isVisible()) << text;
        // The accessible name must be the message itself, so a screen reader tells the reason and
        // not only that there is an error.
        EXPECT_EQ(accessible(line), QString::fromUtf8(text));
    }
    change([](MonthQuickAdd& quick) { quick.failure = WriteResult::Kind::saved; });
    EXPECT_FALSE(visible("month-quick-add-error")) << "a save is no error";
}

// The list is open exactly while the form's focus is on the calendar. The second click hands the
// focus back to the typed line, and that closes the list.
TEST_F(QuickFormViewsTest, TheCalendarNameOpensTheListAndAgainClosesIt) {
    open();
    QQuickItem* name = item("quick-form-calendar-value");
    ASSERT_NE(name, nullptr);
    EXPECT_FALSE(visible("quick-form-calendar-list"));
    click(name);
    EXPECT_EQ(formState().focus, QuickFocus::calendar);
    EXPECT_TRUE(visible("quick-form-calendar-list"));
    EXPECT_TRUE(visible("quick-form-calendar-option-work"));
    click(name);
    EXPECT_EQ(formState().focus, QuickFocus::text);
    EXPECT_FALSE(visible("quick-form-calendar-list"));
}

// The list is the app's one: the calendar in effect checked, and each account's calendars
// under its name when they come from more than one.
TEST_F(QuickFormViewsTest, TheCalendarListChecksTheCalendarInEffectUnderItsAccount) {
    // The same two IDs as the fixture's, now with account names. Applying them before open() lets
    // the list be built from these calendars.
    CalendarInfo home = testsupport::sampleCalendar("home", "집", true);
    CalendarInfo work = testsupport::sampleCalendar("work", "회사");
    home.sourceTitle = QStringLiteral("개인");
    work.sourceTitle = QStringLiteral("회사 계정");
    // A source ID of its own puts this calendar in a second account; the list then shows a heading
    // for each.
    work.sourceID = QStringLiteral("work-source");
    state->schedule().apply(
        EventReader::Result{EventReader::Loaded{{home, work}, {}}},
        DateInterval{march(1), QDateTime(QDate(2026, 4, 1), QTime(), QTimeZone::utc())},
        QStringLiteral("3월"), QStringLiteral("test"));
    open();
    click(item("quick-form-calendar-value"));
    ASSERT_TRUE(visible("quick-form-calendar-list"));
    // Nothing is locked yet, so the check mark stands on the calendar the form would use by
    // itself.
    EXPECT_TRUE(item("quick-form-calendar-option-home")->property("checked").toBool());
    EXPECT_FALSE(item("quick-form-calendar-option-work")->property("checked").toBool());
    ASSERT_TRUE(visible("calendar-account-0"));
    ASSERT_TRUE(visible("calendar-account-1"));
    EXPECT_EQ(item("calendar-account-0")->property("text").toString(), QStringLiteral("개인"));
    EXPECT_EQ(item("calendar-account-1")->property("text").toString(), QStringLiteral("회사 계정"));
}

TEST_F(QuickFormViewsTest, AClickOnAnOptionOfTheCalendarListLocksIt) {
    open();
    click(item("quick-form-calendar-value"));
    click(item("quick-form-calendar-option-work"));
    // The lock keeps the calendar's ID, while the row shows its title, 회사.
    EXPECT_EQ(formState().locks.calendarID, QStringLiteral("work"));
    EXPECT_FALSE(visible("quick-form-calendar-list")) << "a pick closes the list";
    EXPECT_TRUE(showsText(item("quick-form-calendar-value"), QStringLiteral("회사")));
    // Return, from the typed line that took the keys back, saves to the calendar the row shows.
    change([](MonthQuickAdd& quick) { quick.form.locks.title = QStringLiteral("점심"); });
    // The key goes to the window, not to an item, so it also shows that the pick gave the keyboard
    // back to the typed line.
    QTest::keyClick(&qml.view(), Qt::Key_Return);
    // The add may reach the store only after more events have run, so the test waits for it. The
    // size is asserted next because front() on an empty list is undefined.
    testsupport::spinUntil([&] { return !services.store.adds().empty(); });
    ASSERT_EQ(services.store.adds().size(), 1u);
    EXPECT_EQ(services.store.adds().front().calendarID, QStringLiteral("work"));
}

TEST_F(QuickFormViewsTest, AClickOnATimeTextOpensThePieceUnderThePointer) {
    open();
    // A locked clock of 900 to 960 minutes, 15:00 to 16:00, gives a known text to aim at.
    change([](MonthQuickAdd& quick) { quick.form.locks.clock = QuickClock{false, 900, 960}; });
    const QString startName = QStringLiteral("quick-form-time-value");
    QQuickItem* start = shown(box, startName);
    ASSERT_NE(start, nullptr);
    ASSERT_EQ(start->property("text").toString(), QStringLiteral("오후 3:00"));
    // Positions are measured with the item's own font, so the clicks hit the same characters
    // whatever font the machine has.
    const QFontMetricsF metrics(start->property("font").value<QFont>());
    const auto before = [&](const QString& text) { return metrics.horizontalAdvance(text); };
    // The first x lies between the two syllables of the period word, the second one pixel inside
    // the right edge of the 3, and the third between the two minute digits.
    const std::pair<double, TimePiece> cases[] = {
        {before(QStringLiteral("오")), TimePiece::period},
        {before(QStringLiteral("오후 3")) - 1, TimePiece::hour},
        {before(QStringLiteral("오후 3:0")), TimePiece::minute},
    };
    for (const auto& [x, piece] : cases) {
        // The text is looked up again each time, since opening a piece puts the editor in its
        // place.
        click(shown(box, startName), QPointF(x, start->height() / 2));
        ASSERT_TRUE(formState().pieces.has_value()) << rawValue(piece).toStdString();
        EXPECT_EQ(formState().pieces->piece, piece);
        EXPECT_EQ(formState().pieces->part, DetailTimePart::start);
        EXPECT_TRUE(visible("quick-form-time-edit-start-hour"));
        // Moving the focus to the typed line ends the editing and brings the time text back for
        // the next case.
        state->quickAdd().form().focusQuickField(QuickSurface::month, QuickFocus::text);
        settle();
    }
}

TEST_F(QuickFormViewsTest, TheHourPieceOpensThePickerUnderItAndAClickOnARowStepsIt) {
    open();
    change([](MonthQuickAdd& quick) { quick.form.locks.clock = QuickClock{false, 900, 960}; });
    state->quickAdd().form().selectQuickTimePiece(QuickSurface::month, DetailTimePart::start,
                                                  TimePiece::period);
    settle();
    EXPECT_FALSE(visible("quick-form-time-picker")) << "none for the period";

    state->quickAdd().form().selectQuickTimePiece(QuickSurface::month, DetailTimePart::start,
                                                  TimePiece::hour);
    settle();
    QQuickItem* picker = item("quick-form-time-picker");
    ASSERT_NE(picker, nullptr);
    ASSERT_TRUE(picker->isVisible());
    QQuickItem* piece = item("quick-form-time-edit-start-hour");
    ASSERT_NE(piece, nullptr);
    // The piece's lower left corner is taken in the card's coordinates, the ones the picker's
    // position is compared in.
    const QPointF pieceBottom = piece->mapToItem(box, QPointF(0, piece->height()));
    EXPECT_DOUBLE_EQ(picker->y(), pieceBottom.y() + 4) << "under the piece";
    // The picker starts at the piece's left edge but never nearer than 8 to the card's.
    EXPECT_DOUBLE_EQ(picker->x(), std::max(pieceBottom.x(), 8.0));
    EXPECT_EQ(picker->property("rowCount").toInt(), 5);
    EXPECT_DOUBLE_EQ(picker->height(), 120);

    // Rows are 24 high, so 4 * 24 + 12 = 108 is the middle of the fifth row. The middle row, the
    // third, holds the current hour, so this is two steps on: 900 + 120 = 1020, or 17:00.
    click(item("time-picker-catcher"), QPointF(66, 4 * 24 + 12));
    EXPECT_EQ(state->quickAdd().form().quickSnapshot(QuickSurface::month)->values.clock.start,
              900 + 2 * 60)
        << "two rows below the middle: two hours later";
}

// The first form has a single day, the second runs from the 5th to the 7th. The card stays loaded
// while the form is closed and begun again, so the switch must follow the new form.
TEST_F(QuickFormViewsTest, ARangeOfDaysDisablesTheAllDaySwitch) {
    open();
    QQuickItem* allDay = item("quick-form-allday");
    ASSERT_NE(allDay, nullptr);
    EXPECT_TRUE(allDay->isEnabled());
    state->quickAdd().closeMonthQuickAdd();
    state->quickAdd().beginMonthQuickAdd(march(5), march(7), QRectF(100, 200, 60, 60));
    settle();
    // Looked up anew, as the pointer from the first form may no longer be the item in use.
    allDay = item("quick-form-allday");
    ASSERT_NE(allDay, nullptr);
    EXPECT_FALSE(allDay->isEnabled());
}

TEST_F(QuickFormViewsTest, ABlankTitleAfterASaveAttemptStandsOnTheWarmFill) {
    open();
    QQuickItem* title = item("quick-form-title");
    ASSERT_NE(title, nullptr);
    // The fill is found by its place as the row's first child, so putting another item before it
    // breaks this test. value(0) gives null for an empty list instead of failing.
    QQuickItem* fill = title->childItems().value(0);
    ASSERT_NE(fill, nullptr);
    EXPECT_EQ(fill->property("color").value<QColor>().alpha(), 0);
    change([](MonthQuickAdd& quick) {
        quick.form.locks.title = QStringLiteral("   ");
        quick.form.attemptedSave = true;
    });
    auto* theme = qml.singleton<QObject>("Theme");
    ASSERT_NE(theme, nullptr);
    // Compared with the theme's own colour, so a new shade in the theme needs no change here.
    EXPECT_EQ(fill->property("color").value<QColor>(),
              theme->property("warningFill").value<QColor>());
    EXPECT_TRUE(showsText(title, QStringLiteral("제목을 입력해 주세요")));
    // Between the commas stand the separator's space and the title's three.
    EXPECT_EQ(accessible(item("quick-form-title-value")), QStringLiteral("제목,    , 고치기"))
        << "the spaces, not the placeholder";
}

}  // namespace
}  // namespace velmoran
