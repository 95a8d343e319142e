/*
 * Follows a key press through the month grid's keyboard handling. monthKeyPress turns the Qt event
 * into a code and flags, monthKeyAction looks up what that means for the key mode and the grid's
 * focus, and MonthKeyNav carries it out on the application state. The result of handleMonthKey
 * tells whether the key was consumed; a key that was not goes on to the input field or the next
 * control. Most tests read the effect from the selected day, the list row, the spoken
 * announcements and the journal.
 */
#include <gtest/gtest.h>

#include <QKeyEvent>

#include "MonthAppFixture.h"
#include "layout/MonthKeyNav.h"

namespace velmoran {
namespace {

using testsupport::monthEvent;
using testsupport::seoulDay;
using Kind = MonthKeyAction::Kind;

// A key press as the offscreen platform delivers it: no scan code.
QKeyEvent key(int qtKey, const QString& text = {}, Qt::KeyboardModifiers modifiers = {}) {
    // This constructor leaves the native scan code at 0, so the Qt key is what identifies the
    // press.
    return QKeyEvent(QEvent::KeyPress, qtKey, modifiers, text);
}

// A key press as X11 delivers it, with its scan code (evdev's plus 8).
QKeyEvent scanned(quint32 scanCode, int qtKey, const QString& text,
                  Qt::KeyboardModifiers modifiers = {}) {
    // The scan code names the key's place on the keyboard, whatever the layout types there: H is
    // 35 in evdev and so 43 here, and the table passes 0 as its Qt key to show that the place is
    // enough.
    return QKeyEvent(QEvent::KeyPress, qtKey, modifiers, scanCode, 0, 0, text);
}

TEST(MonthKeyAction, OneTableForBothModes) {
    // Mind the order of the four results in each row: arrows without and with focus, then vim with
    // and without focus. Moves are in days, so 7 is a week. Without focus, vim mode lets
    // everything but Tab pass, because the letters belong to the input field; with focus it
    // swallows the typing keys that have no meaning of their own. Shift, Ctrl, Alt and Super turn
    // a key into a pass, apart from Shift+Tab, while the keypad flag does not count as a modifier.
    const auto move = MonthKeyAction::move;
    const auto of = MonthKeyAction::of;
    const auto pass = of(Kind::pass);
    const struct {
        const char* name;
        QKeyEvent event;
        MonthKeyAction arrows, arrowsFocused, vimFocused, vimUnfocused;
    } cases[] = {
        {"Left", key(Qt::Key_Left), move(-1), move(-1), pass, pass},
        {"Right", key(Qt::Key_Right), move(1), move(1), pass, pass},
        {"Down", key(Qt::Key_Down), move(7), move(7), pass, pass},
        {"Up", key(Qt::Key_Up), move(-7), move(-7), pass, pass},
        {"H", key(Qt::Key_H, "h"), pass, pass, move(-1), pass},
        {"L", key(Qt::Key_L, "l"), pass, pass, move(1), pass},
        {"J", key(Qt::Key_J, "j"), pass, pass, move(7), pass},
        {"K", key(Qt::Key_K, "k"), pass, pass, move(-7), pass},
        {"I", key(Qt::Key_I, "i"), pass, pass, MonthKeyAction::leave(true), pass},
        {"Return", key(Qt::Key_Return, "\r"), pass, of(Kind::choose), of(Kind::choose), pass},
        {"keypad Enter", key(Qt::Key_Enter, "\r", Qt::KeypadModifier), pass, of(Kind::choose),
         of(Kind::choose), pass},
        {"Tab", key(Qt::Key_Tab, "\t"), of(Kind::focus), MonthKeyAction::leave(false),
         MonthKeyAction::leave(false), of(Kind::focus)},
        {"Shift+Tab", key(Qt::Key_Backtab, "\t", Qt::ShiftModifier), pass,
         MonthKeyAction::leave(true), MonthKeyAction::leave(true), pass},
        {"X", key(Qt::Key_X, "x"), pass, pass, of(Kind::swallow), pass},
        {"Space", key(Qt::Key_Space, " "), pass, pass, of(Kind::swallow), pass},
        {"digit", key(Qt::Key_5, "5"), pass, pass, of(Kind::swallow), pass},
        {"Escape", key(Qt::Key_Escape), pass, pass, pass, pass},
        {"Backspace", key(Qt::Key_Backspace), pass, pass, pass, pass},
        {"F5", key(Qt::Key_F5), pass, pass, pass, pass},
        {"Shift+H", key(Qt::Key_H, "H", Qt::ShiftModifier), pass, pass, pass, pass},
        {"Ctrl+Left", key(Qt::Key_Left, {}, Qt::ControlModifier), pass, pass, pass, pass},
        {"Alt+Return", key(Qt::Key_Return, "\r", Qt::AltModifier), pass, pass, pass, pass},
        {"Super+J", key(Qt::Key_J, "j", Qt::MetaModifier), pass, pass, pass, pass},
        // X11 under a Korean layout: the scan code of H types ㅗ and still moves back.
        {"H by position", scanned(43, 0, QStringLiteral("ㅗ")), pass, pass, move(-1), pass},
        {"Down by position", scanned(116, Qt::Key_Down, {}), move(7), move(7), pass, pass},
        {"keypad Enter by position", scanned(104, Qt::Key_Enter, "\r", Qt::KeypadModifier), pass,
         of(Kind::choose), of(Kind::choose), pass},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The code and flags are worked out once per row and asked in all four states, so a row
        // tests the conversion and the table together.
        const MonthKeyPress press = monthKeyPress(c.event);
        EXPECT_EQ(monthKeyAction(press.code, press.flags, MonthKeyMode::arrows, false), c.arrows);
        EXPECT_EQ(monthKeyAction(press.code, press.flags, MonthKeyMode::arrows, true),
                  c.arrowsFocused);
        EXPECT_EQ(monthKeyAction(press.code, press.flags, MonthKeyMode::vim, true), c.vimFocused);
        EXPECT_EQ(monthKeyAction(press.code, press.flags, MonthKeyMode::vim, false),
                  c.vimUnfocused);
    }
}

TEST(MonthKeyAction, TypingKeysAreLettersDigitsPunctuationAndSpace) {
    int count = 0;
    for (quint16 code = 0; code < 130; ++code) count += isTypingKey(code) ? 1 : 0;
    // The 50 codes from 0 to 49 less 10, 36 and 48 make 47. The count catches a code gained or
    // lost that the samples below do not name.
    EXPECT_EQ(count, 47);
    for (const int code : {10, 36, 48, 50, 53, 123})
        EXPECT_FALSE(isTypingKey(static_cast<quint16>(code))) << code;
    for (const int code : {0, 9, 11, 35, 37, 47, 49})
        EXPECT_TRUE(isTypingKey(static_cast<quint16>(code))) << code;
}

// In this fixture today is 11 March 2026, a Wednesday, and the grid is not reported: a test that
// needs the rectangles of cells calls reportGrid() itself.
class MonthKeyNavTest : public testsupport::MonthAppFixture {
protected:
    // The week of Sunday 8 March.
    WeekRange marchWeek() const {
        // Seven days from the 8th to the 14th, with the 15th as the exclusive end.
        WeekRange week;
        for (int i = 0; i < 7; ++i) week.days[std::size_t(i)] = seoulDay(3, 8 + i);
        week.end = seoulDay(3, 15);
        return week;
    }

    // keysFree false stands for another control holding the keyboard. The result is true when the
    // grid consumed the key.
    bool press(const QKeyEvent& event, bool keysFree = true) {
        return keys.handleMonthKey(monthKeyPress(event), keysFree);
    }

    // Built before the test body runs, from the app that the base class has already made by then.
    MonthKeyNav keys{app->sources(), *app};
};

TEST_F(MonthKeyNavTest, ArrowsMoveTheDayFromTheInputFieldAndSpeakIt) {
    // The grid has no focus at first. In arrows mode an arrow key is taken all the same and gives
    // the grid the focus, with no Tab before it.
    app->selected = seoulDay(3, 10);
    EXPECT_TRUE(press(key(Qt::Key_Right)));
    EXPECT_TRUE(app->keyFocus);
    EXPECT_EQ(app->selected, seoulDay(3, 11));
    EXPECT_EQ(app->announcements, QStringList{QStringLiteral("3월 11일 (수), 일정 없음")});
    EXPECT_EQ(app->journalLines.back(),
              (JournalLine{{"t", "month.key"}, {"key", "move"}, {"date", "2026-03-11"}}));
    EXPECT_TRUE(keys.showsMonthKeyFocusRing());
}

TEST_F(MonthKeyNavTest, WithoutASelectionTheKeyboardDayIsTodayInTheShownMonth) {
    // Two events on the day that the move reaches, so that the spoken count is not the "no events"
    // text. With nothing selected, Right counts from today, the 11th, and selects the 12th.
    load({monthEvent("a", seoulDay(3, 12).addSecs(3600)), monthEvent("b", seoulDay(3, 12))});
    EXPECT_TRUE(press(key(Qt::Key_Right)));
    EXPECT_EQ(app->selected, seoulDay(3, 12));
    EXPECT_EQ(app->announcements.back(), QStringLiteral("3월 12일 (목), 일정 2개"));
}

// 25 March plus 7 days is 1 April, outside the shown month. The page has to come first, so that
// the day is selected in a month that is already shown; the journal and the speech keep the same
// order, month before day.
TEST_F(MonthKeyNavTest, DownFromTheLastWeekPagesBeforeItMoves) {
    app->selected = seoulDay(3, 25);
    // Empties the journal so that its first line is the page.
    app->journalLines.clear();
    EXPECT_TRUE(press(key(Qt::Key_Down)));
    EXPECT_EQ(app->visibleMonthKey(), (MonthKey{2026, 4}));
    EXPECT_EQ(app->selected, seoulDay(4, 1));
    EXPECT_EQ(app->journalKinds(), (QStringList{"month.navigate", "select", "month.key:move"}));
    EXPECT_EQ(app->journalLines.front().value("via"), QStringLiteral("key"));
    EXPECT_EQ(app->journalLines.front().value("month"), QStringLiteral("2026-04"));
    EXPECT_EQ(app->announcements, (QStringList{QStringLiteral("2026년 4월"),
                                               QStringLiteral("4월 1일 (수), 일정 없음")}));
    EXPECT_TRUE(app->keyFocus);  // a page by key keeps the grid's focus
}

// 1 March less one day is in February and needs a page, which the app refuses here. The key is
// still consumed, so it does not reach the input field, but the selection stays in the shown month
// and nothing is spoken.
TEST_F(MonthKeyNavTest, AMoveWhosePageDoesNotHappenChangesNothing) {
    app->selected = seoulDay(3, 1);
    app->pages = false;
    EXPECT_TRUE(press(key(Qt::Key_Left)));
    EXPECT_EQ(app->selected, seoulDay(3, 1));
    EXPECT_TRUE(app->announcements.isEmpty());
}

TEST_F(MonthKeyNavTest, VimKeysWorkOnlyWhileTheGridHasFocus) {
    app->keyMode = MonthKeyMode::vim;
    app->selected = seoulDay(3, 10);
    // Not consumed and nothing moved: without focus the letter has to arrive in the field.
    EXPECT_FALSE(press(key(Qt::Key_H, "h")));  // typed into the input field
    EXPECT_EQ(app->selected, seoulDay(3, 10));
    app->keyFocus = true;
    EXPECT_TRUE(press(key(Qt::Key_H, "h")));
    EXPECT_EQ(app->selected, seoulDay(3, 9));
    // Consumed without effect, so a stray letter neither lands in the field nor takes the focus
    // from the grid.
    EXPECT_TRUE(press(key(Qt::Key_X, "x")));  // swallowed
    EXPECT_TRUE(app->keyFocus);
    // With Shift the table gives a pass. As H is a typing key, the grid lets go of the focus and
    // leaves the key unconsumed, so the typing can go on in the field.
    EXPECT_FALSE(press(key(Qt::Key_H, "H", Qt::ShiftModifier)));  // typing leaves the grid
    EXPECT_FALSE(app->keyFocus);
    app->keyFocus = true;
    // Leaves the grid as well, but is consumed, so no "i" is typed.
    EXPECT_TRUE(press(key(Qt::Key_I, "i")));
    EXPECT_FALSE(app->keyFocus);
}

// An unconsumed key takes the focus from the grid just when it would type something. Function keys
// and Ctrl combinations type nothing, so a shortcut used on the grid leaves the keyboard where it
// is.
TEST_F(MonthKeyNavTest, FunctionKeysAndModifiedKeysDoNotLeaveTheGrid) {
    app->keyFocus = true;
    EXPECT_FALSE(press(key(Qt::Key_F5)));
    EXPECT_FALSE(press(key(Qt::Key_Left, {}, Qt::ControlModifier)));
    EXPECT_FALSE(press(key(Qt::Key_A, "a", Qt::ControlModifier)));
    // F5 with a text of its own: a character in the event is not enough to make it a typing key.
    EXPECT_FALSE(press(key(Qt::Key_F5, QString(QChar(0xF708)))));
    EXPECT_TRUE(app->keyFocus);
    EXPECT_FALSE(press(key(Qt::Key_A, "a")));
    EXPECT_FALSE(app->keyFocus);
}

TEST_F(MonthKeyNavTest, TabTakesFocusSelectsInTheGridStyleAndLeavesUnconsumed) {
    // The first Tab stops at the grid and is consumed. With no day selected, it selects today, and
    // the journal has the selection before the focus.
    EXPECT_TRUE(press(key(Qt::Key_Tab, "\t")));
    EXPECT_TRUE(app->keyFocus);
    EXPECT_EQ(app->selected, seoulDay(3, 11));  // today
    EXPECT_EQ(app->journalKinds(), (QStringList{"select", "month.key:focus"}));
    // The second Tab only gives the focus up and is not consumed, so it can carry on to the next
    // control.
    EXPECT_FALSE(press(key(Qt::Key_Tab, "\t")));
    EXPECT_FALSE(app->keyFocus);

    // In the density style the grid takes the focus without selecting a day.
    app->selected.reset();
    app->style = MonthStyle::density;
    EXPECT_TRUE(press(key(Qt::Key_Tab, "\t")));
    EXPECT_FALSE(app->selected);
}

TEST_F(MonthKeyNavTest, KeysWaitWhileAnotherSurfaceHoldsTheKeyboard) {
    // Each case opens one thing that takes the keys away from the month. The arrow then has to
    // stay unconsumed and the day unchanged, even in arrows mode, where it would otherwise work
    // without focus.
    const struct {
        const char* name;
        std::function<void()> open;
    } cases[] = {
        {"week shown", [&] { app->mode = DisplayMode::week; }},
        {"picker", [&] { app->picker = true; }},
        {"detail card", [&] { app->detailCard = true; }},
        {"day list", [&] { app->dayList = true; }},
        {"search detail", [&] { app->searchDetail = true; }},
        {"month quick add", [&] { app->quickAddOpen = true; }},
        {"legend", [&] { app->legend = true; }},
        {"typed input", [&] { input->textChanged(QStringLiteral("회"), 1, false); }},
        {"preview row edited", [&] { input->rowEditor().setEditing(PreviewRowKind::title); }},
        {"week draft",
         [&] {
             writer.beginDraft({0, 540, 600}, marchWeek(), {});
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Set again for each case, so that a day moved by one of them would not carry over to the
        // next.
        app->selected = seoulDay(3, 10);
        c.open();
        EXPECT_FALSE(press(key(Qt::Key_Right)));
        EXPECT_EQ(app->selected, seoulDay(3, 10));
        // Closes whatever the case may have opened. The last check of the loop proves that nothing
        // was left open; otherwise a later case could pass because of an earlier one.
        app->mode = DisplayMode::month;
        app->picker = app->detailCard = app->dayList = app->searchDetail = false;
        app->quickAddOpen = app->legend = false;
        input->clear();
        input->rowEditor().setEditing(std::nullopt);
        writer.cancel();
        EXPECT_TRUE(keys.monthKeysAvailable());
    }
}

// Shift+Tab back to the field from the stop after the grid stops at the grid, as Tab does on
// the way out; not when the grid's keys are taken, nor when it holds them already.
TEST_F(MonthKeyNavTest, ShiftTabBackToTheFieldStopsAtTheGrid) {
    // Does the same as Tab into the grid, selection and journal included, but through a call and
    // not a key press.
    EXPECT_TRUE(keys.takeKeysFromBehind());
    EXPECT_TRUE(app->keyFocus);
    EXPECT_EQ(app->selected, seoulDay(3, 11)) << "the keyboard day, today";
    EXPECT_EQ(app->journalKinds(), (QStringList{"select", "month.key:focus"}));
    EXPECT_FALSE(keys.takeKeysFromBehind()) << "it holds them already";

    // Focus is given up first, so that the refusal below comes from the typed text and not from
    // keys the grid already holds.
    app->keyFocus = false;
    input->textChanged(QStringLiteral("회"), 1, false);
    EXPECT_FALSE(keys.takeKeysFromBehind());
    EXPECT_FALSE(app->keyFocus);
}

TEST_F(MonthKeyNavTest, AnotherControlKeepsTheKeysUnlessTheGridHasFocus) {
    app->selected = seoulDay(3, 10);
    // The other control wins as long as the grid has no focus. Once it has, the same press is
    // consumed although keysFree is still false.
    EXPECT_FALSE(press(key(Qt::Key_Right), false));
    app->keyFocus = true;
    EXPECT_TRUE(press(key(Qt::Key_Right), false));
}

// Return depends on the day's events: a day with none opens a quick add, a day with some opens its
// list. Both are anchored at the day's cell.
TEST_F(MonthKeyNavTest, ReturnInTheGridStyleOpensTheDayListOrAQuickAdd) {
    // The anchors come from the reported cells, and this fixture does not report them by itself.
    reportGrid();
    load({monthEvent("a", seoulDay(3, 10).addSecs(9 * 3600))});
    app->keyFocus = true;
    app->selected = seoulDay(3, 11);
    EXPECT_TRUE(press(key(Qt::Key_Return, "\r")));
    ASSERT_EQ(app->quickAdds.size(), 1u);
    EXPECT_EQ(app->quickAdds[0].day, seoulDay(3, 11));
    // A single day has no end day, unlike a quick add that comes from a dragged range.
    EXPECT_FALSE(app->quickAdds[0].endDay);
    EXPECT_EQ(app->quickAdds[0].cell, QRectF(300, 200, 100, 100));

    app->selected = seoulDay(3, 10);
    EXPECT_TRUE(press(key(Qt::Key_Enter, "\r", Qt::KeypadModifier)));
    ASSERT_EQ(app->dayLists.size(), 1u);
    EXPECT_EQ(app->dayLists[0].second, QRectF(200, 200, 100, 100));
    EXPECT_EQ(app->journalLines.back(),
              (JournalLine{{"t", "month.key"}, {"key", "choose"}, {"date", "2026-03-10"}}));

    // A cell not on screen: the quick add anchors at the zero rectangle, the list at nothing.
    drag.registry().cellInfo.clear();
    app->selected = seoulDay(3, 12);
    press(key(Qt::Key_Return, "\r"));
    EXPECT_EQ(app->quickAdds.back().cell, QRectF());
    app->selected = seoulDay(3, 10);
    press(key(Qt::Key_Return, "\r"));
    EXPECT_EQ(app->dayLists.back().second, std::nullopt);
}

// In the density style the day's events stand in a list, and Return steps into it instead of
// opening anything: the first Return picks row 0, and the next one opens the event of the chosen
// row. From then on Down moves through the rows and not through the days.
TEST_F(MonthKeyNavTest, ListStylesChooseAndMoveRows) {
    CalendarEvent untitled = monthEvent("b", seoulDay(3, 10).addSecs(10 * 3600));
    untitled.title.clear();
    load({monthEvent("a", seoulDay(3, 10).addSecs(9 * 3600)), untitled});
    app->style = MonthStyle::density;
    app->keyFocus = true;
    app->selected = seoulDay(3, 10);
    EXPECT_TRUE(press(key(Qt::Key_Return, "\r")));
    EXPECT_EQ(app->listRow, 0);
    EXPECT_EQ(app->announcements.back(), QStringLiteral("a"));
    EXPECT_EQ(app->journalLines.back().value("key"), QStringLiteral("listFocus"));
    EXPECT_TRUE(press(key(Qt::Key_Down)));
    EXPECT_TRUE(press(key(Qt::Key_Down)));  // the last row stays
    // Two events give rows 0 and 1. The second Down is held at row 1, yet it is consumed and
    // speaks the row again, hence the same text twice.
    EXPECT_EQ(app->listRow, 1);
    EXPECT_EQ(app->announcements.mid(1), (QStringList{"제목 없음", "제목 없음"}));
    EXPECT_EQ(app->journalLines.back(),
              (JournalLine{{"t", "month.key"}, {"key", "listMove"}, {"row", "1"}}));
    // While a row is chosen, the day shows no focus ring.
    EXPECT_FALSE(keys.showsMonthKeyFocusRing());
    // Escape is left to others and does not clear the row, although most other keys that are not
    // for the list do.
    EXPECT_FALSE(press(key(Qt::Key_Escape)));  // the row stays
    EXPECT_EQ(app->listRow, 1);
    EXPECT_TRUE(press(key(Qt::Key_Return, "\r")));
    ASSERT_EQ(app->openedDetails.size(), 1u);
    EXPECT_EQ(app->openedDetails[0].id, QStringLiteral("b"));
    EXPECT_EQ(app->journalLines.back(),
              (JournalLine{{"t", "month.key"}, {"key", "listChoose"}, {"row", "1"}}));
    // Left clears the row, then moves the day.
    EXPECT_TRUE(press(key(Qt::Key_Left)));
    EXPECT_FALSE(app->listRow);
    // Left does both in one press: it clears the row and moves the day from the 10th to the 9th.
    EXPECT_EQ(app->selected, seoulDay(3, 9));
}

// While a row is chosen, the keys that move it depend on the mode, and a key with no meaning for
// the list clears it. A row number can also outlast the events it was chosen from, so it is
// checked against the day's events before use.
TEST_F(MonthKeyNavTest, ListRowKeysByModeAndStaleRows) {
    load({monthEvent("a", seoulDay(3, 10).addSecs(9 * 3600)),
          monthEvent("b", seoulDay(3, 10).addSecs(10 * 3600))});
    app->style = MonthStyle::dotsList;
    app->selected = seoulDay(3, 10);
    app->keyFocus = true;

    app->keyMode = MonthKeyMode::vim;
    app->listRow = 0;
    EXPECT_TRUE(press(key(Qt::Key_J, "j")));
    EXPECT_EQ(app->listRow, 1);
    EXPECT_TRUE(press(key(Qt::Key_K, "k")));
    EXPECT_EQ(app->listRow, 0);

    // In arrows mode J clears the row and, being a letter, leaves the grid for the input.
    app->keyMode = MonthKeyMode::arrows;
    EXPECT_FALSE(press(key(Qt::Key_J, "j")));
    EXPECT_FALSE(app->listRow);
    EXPECT_FALSE(app->keyFocus);

    app->keyFocus = true;
    // The day has two events, so row 5 does not exist. Return is consumed and clears the row, and
    // no detail opens.
    app->listRow = 5;  // the day's events changed
    EXPECT_TRUE(press(key(Qt::Key_Return, "\r")));
    EXPECT_FALSE(app->listRow);
    EXPECT_TRUE(app->openedDetails.empty());

    app->listRow = 0;
    // Tab leaves the list and the grid together and stays unconsumed, so the next control gets it.
    EXPECT_FALSE(press(key(Qt::Key_Tab, "\t")));
    EXPECT_FALSE(app->keyFocus);
    EXPECT_FALSE(app->listRow);

    app->keyFocus = true;
    app->listRow = 0;
    // With Shift, Down is no row move: the row is cleared and the key goes on.
    EXPECT_FALSE(press(key(Qt::Key_Down, {}, Qt::ShiftModifier)));
    EXPECT_FALSE(app->listRow);
}

TEST_F(MonthKeyNavTest, ARowMoveWithoutEventsStoresNoRow) {
    // Called directly with an empty list, where there is no row to hold the move at. The call
    // still reports the key as consumed and writes row 0 to the journal, but it stores no row and
    // speaks nothing.
    EXPECT_TRUE(keys.moveMonthListRow(1, 0, {}));
    EXPECT_FALSE(app->listRow);
    EXPECT_TRUE(app->announcements.isEmpty());
    EXPECT_EQ(app->journalLines.back().value("row"), QStringLiteral("0"));
}

}  // namespace
}  // namespace velmoran
