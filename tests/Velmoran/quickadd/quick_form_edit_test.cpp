// Editing a quick-add form: typed fields read back through the core, time pieces that lock
// the clock, Escape, Tab, the calendar list, and the keys that save.
#include "CapturingLogSink.h"
#include "ClockStyle.h"
#include "QuickFormFixture.h"
#include "foundation/TimeStyle.h"

namespace velmoran {
namespace {

using namespace testsupport;
using QuickFormEditTest = QuickFormFixture;

// Clock locks hold start and end as minutes of the day. Typing 14 moves the start to 840, and the
// end follows to 900 so that the one-hour length is kept. The first digit alone locks nothing,
// because 1 may still begin 10 to 19. The second completes the hour and moves on to the minute,
// leaving one journal line in all.
TEST_F(QuickFormEditTest, TypedHourDigitsLockTheClockOnce) {
    const ClockStyle twentyFourHour(true);  // the digits below are 24-hour clock hours
    openTimedMonth(10, 11);
    model.focusQuickField(month, QuickFocus::timeStart);
    ASSERT_TRUE(monthForm().pieces);
    EXPECT_EQ(monthForm().pieces->piece, TimePiece::hour);
    EXPECT_FALSE(monthForm().piecesOriginClock);

    EXPECT_TRUE(model.insertQuickPieceText(month, QStringLiteral("1")));
    EXPECT_FALSE(monthForm().locks.clock);  // one digit waits for the second
    EXPECT_TRUE(model.insertQuickPieceText(month, QStringLiteral("4")));
    EXPECT_EQ(monthForm().locks.clock, (QuickClock{false, 840, 900}));
    EXPECT_EQ(monthForm().pieces->piece, TimePiece::minute);
    EXPECT_EQ(app.formLines(), QStringList{"time:true"});
}

// The typed 10 equals the start hour already shown. Locking it would stop the row from following
// the typed line without any change by the user.
TEST_F(QuickFormEditTest, TheSameTimeTypedAgainLocksNothing) {
    const ClockStyle twentyFourHour(true);  // the digits below are 24-hour clock hours
    openTimedMonth(10, 11);
    model.focusQuickField(month, QuickFocus::timeStart);
    model.insertQuickPieceText(month, QStringLiteral("10"));
    EXPECT_FALSE(monthForm().locks.clock);
    EXPECT_TRUE(app.journalLines.empty());
}

// The end reads as minute 60, which is before the start at 1320, so a day is added: 60 + 1440 =
// 1500. An end above 1440 is therefore a valid lock.
TEST_F(QuickFormEditTest, AnEndBeforeTheStartFallsOnTheNextDay) {
    const ClockStyle twentyFourHour(true);  // the digits below are 24-hour clock hours
    openTimedMonth(22, 23);
    model.focusQuickField(month, QuickFocus::timeEnd);
    model.insertQuickPieceText(month, QStringLiteral("01"));
    EXPECT_EQ(monthForm().locks.clock, (QuickClock{false, 1320, 1500}));
}

TEST_F(QuickFormEditTest, StepsLockTheClockAndStayInsideTheAllowedWindow) {
    openTimedMonth(10, 11);
    model.focusQuickField(month, QuickFocus::timeStart);
    // A step on the start hour moves both ends, from 600–660 to 660–720. A step of zero is still
    // accepted but leaves the lock and the journal as they were.
    EXPECT_TRUE(model.stepQuickPiece(month, 1));
    EXPECT_EQ(monthForm().locks.clock, (QuickClock{false, 660, 720}));
    EXPECT_TRUE(model.stepQuickPiece(month, 0));  // the middle row of the picker
    EXPECT_EQ(monthForm().locks.clock, (QuickClock{false, 660, 720}));
    EXPECT_EQ(app.formLines(), QStringList{"time:true"});

    // Piece calls must cope with a missing form and with a form that has no clock. A form opened
    // on two days is all-day, so there are no pieces to commit.
    app.setMonthQuickAdd(std::nullopt);
    EXPECT_FALSE(model.stepQuickPiece(month, 1));  // no form
    app.openMonth(march(5), march(6));
    EXPECT_FALSE(model.commitQuickPieces(month));  // all day: no pieces
}

// Opening the pieces remembers the clock lock of that moment, and Escape puts it back, even when
// that means no lock at all. Steps on two different pieces are undone together. The journal has
// one line for the lock and one for its removal, with none for the second step.
TEST_F(QuickFormEditTest, EscapeRestoresTheClockOfWhenThePiecesOpened) {
    openTimedMonth(10, 11);
    model.focusQuickField(month, QuickFocus::timeStart);
    model.stepQuickPiece(month, 1);
    model.handleQuickPieceKey(month, TimePieceField::Key::tab);  // on to the start's minute
    model.stepQuickPiece(month, 2);
    ASSERT_TRUE(monthForm().locks.clock);
    EXPECT_TRUE(model.handleQuickPieceKey(month, TimePieceField::Key::escape));
    EXPECT_FALSE(monthForm().locks.clock);  // there was none: the row reads the line again
    EXPECT_EQ(monthForm().focus, QuickFocus::text);
    EXPECT_FALSE(monthForm().pieces);
    EXPECT_EQ(app.formLines(), (QStringList{"time:true", "time:false"}));

    // Works on a copy, since `monthForm` returns a const reference into the application state. The
    // lock set here stands for an earlier edit, from 08:00 to 09:00.
    QuickFormState form = monthForm();
    form.locks.clock = QuickClock{false, 480, 540};
    setMonthForm(form);
    model.focusQuickField(month, QuickFocus::timeEnd);
    // Moving between end and start while the pieces are open must not take a new origin. If it
    // did, Escape could restore a half-made edit instead of 480–540.
    model.focusQuickField(month, QuickFocus::timeStart);  // the first origin stays
    model.stepQuickPiece(month, 3);
    model.handleQuickEscape(month);
    EXPECT_EQ(monthForm().locks.clock, (QuickClock{false, 480, 540}));
}

// A step on the end hour changes the length and leaves the start alone: 600–660 becomes 600–720.
// Return then moves to the typed line, and the text focus token rises by one.
TEST_F(QuickFormEditTest, ReturnInAPieceKeepsTheLockAndFocusesTheLine) {
    openTimedMonth(10, 11);
    model.focusQuickField(month, QuickFocus::timeEnd);
    model.stepQuickPiece(month, 1);
    const int token = monthForm().textFocusToken;
    EXPECT_TRUE(model.handleQuickPieceKey(month, TimePieceField::Key::enter));
    EXPECT_EQ(monthForm().locks.clock, (QuickClock{false, 600, 720}));
    EXPECT_EQ(monthForm().focus, QuickFocus::text);
    EXPECT_EQ(monthForm().textFocusToken, token + 1);
    EXPECT_TRUE(app.monthSaves.empty());
}

TEST_F(QuickFormEditTest, APendingDigitLandsBeforeAClickMovesOn) {
    const ClockStyle twentyFourHour(true);  // the digits below are 24-hour clock hours
    openTimedMonth(10, 11);
    model.focusQuickField(month, QuickFocus::timeStart);
    model.insertQuickPieceText(month, QStringLiteral("1"));
    // Read after the digit is typed, so that the increase checked below comes from the click
    // alone.
    const int token = monthForm().fieldFocusToken;
    // Choosing another piece first commits the waiting digit. A lone 1 becomes hour 1, minute 60,
    // and the end moves to 120 to keep the length. The entry then starts empty, so the old digit
    // cannot leak into the end's minute.
    model.selectQuickTimePiece(month, DetailTimePart::end, TimePiece::minute);
    EXPECT_EQ(monthForm().locks.clock, (QuickClock{false, 60, 120}));  // 1 on the start hour
    EXPECT_EQ(monthForm().focus, QuickFocus::timeEnd);
    EXPECT_EQ(monthForm().pieces->part, DetailTimePart::end);
    EXPECT_EQ(monthForm().pieces->piece, TimePiece::minute);
    EXPECT_TRUE(monthForm().pieces->entry.digits.isEmpty());
    EXPECT_EQ(monthForm().fieldFocusToken, token + 1);
}

// A click may arrive before any time field has focus. It must open the end field at the clicked
// piece directly, not at the first one. The edit text holds the whole end time in the current
// clock style, although only the minute was clicked.
TEST_F(QuickFormEditTest, AClickOnTheClosedTimeRowOpensItAtTheClickedPiece) {
    const struct {
        bool uses24Hour;
        const char* editText;
    } cases[] = {{true, "11:00"}, {false, "오전 11:00"}};
    for (const auto& c : cases) {
        const ClockStyle style(c.uses24Hour);
        openTimedMonth(10, 11);
        model.selectQuickTimePiece(month, DetailTimePart::end, TimePiece::minute);
        EXPECT_EQ(monthForm().focus, QuickFocus::timeEnd);
        EXPECT_EQ(monthForm().pieces->piece, TimePiece::minute);
        EXPECT_EQ(monthForm().editText, QString::fromUtf8(c.editText)) << c.uses24Hour;
    }
}

TEST_F(QuickFormEditTest, TabFromTheLastPieceLeavesTheTimeRow) {
    const ClockStyle twentyFourHour(true);  // the hour is the first piece, with no 오전/오후
    openTimedMonth(10, 11);
    model.focusQuickField(month, QuickFocus::timeEnd);
    // The bound keeps a Tab that never leaves the row from looping forever; the checks after the
    // loop then fail instead.
    for (int i = 0; i < 4 && monthForm().focus == QuickFocus::timeEnd; ++i) {
        model.handleQuickPieceKey(month, TimePieceField::Key::tab);
    }
    EXPECT_EQ(monthForm().focus, QuickFocus::allDay);
    EXPECT_FALSE(monthForm().pieces);

    // Shift-Tab on the first piece of the start leaves the row backwards, to the date.
    model.focusQuickField(month, QuickFocus::timeStart);
    model.handleQuickPieceKey(month, TimePieceField::Key::backtab);
    EXPECT_EQ(monthForm().focus, QuickFocus::dateStart);
}

TEST_F(QuickFormEditTest, TypedDatesLockTheDays) {
    app.openMonth(march(3), march(5));
    model.focusQuickField(month, QuickFocus::dateStart);
    EXPECT_EQ(monthForm().editText, QStringLiteral("3월 3일 (화)"));
    // The typed start lies after the end on the 5th. The two days are put in order, so the lock
    // runs from the 5th to the 7th instead of being refused.
    model.setQuickEditText(month, QStringLiteral("3월 7일"));
    EXPECT_TRUE(model.readQuickDateField(month));
    EXPECT_EQ(monthForm().locks.days, (QuickDays{march(5), march(7)}));
    EXPECT_EQ(monthForm().focus, QuickFocus::dateStart);
    EXPECT_EQ(app.formLines(), QStringList{"date:true"});

    // A form on a single day locks the typed day as both start and end. Here the edit is not read
    // explicitly: moving the focus reads it first. The next stop is the start time, because a
    // one-day form has no end date to visit.
    app.openMonth(march(5));
    model.focusQuickField(month, QuickFocus::dateStart);
    model.setQuickEditText(month, QStringLiteral("3월 9일"));
    model.moveQuickFocus(month, true);
    EXPECT_EQ(monthForm().locks.days, (QuickDays{march(9), march(9)}));
    EXPECT_EQ(monthForm().focus, QuickFocus::timeStart);
}

// The fixture's current year is 2026, so a date in 2027 is written with its year; without it the
// text could be read back as a day of the current year. Focusing a field raises the field token,
// and returning to the line raises the text token and clears the edit.
TEST_F(QuickFormEditTest, ADateOfAnotherYearStartsWithTheYear) {
    app.openMonth(wallAt(quickCalendar(), 2027, 1, 5));
    model.focusQuickField(month, QuickFocus::dateStart);
    EXPECT_EQ(monthForm().editText, QStringLiteral("2027년 1월 5일 (화)"));
    EXPECT_EQ(monthForm().fieldFocusToken, 1);
    model.focusQuickField(month, QuickFocus::text);
    EXPECT_TRUE(monthForm().editText.isEmpty());
    EXPECT_EQ(monthForm().textFocusToken, 1);
}

// Reading a field whose text was not changed succeeds without locking anything, so just passing
// through a field leaves it tied to the typed line.
TEST_F(QuickFormEditTest, AnUnchangedFieldSetsNoLock) {
    openTimedMonth(10, 11);
    model.focusQuickField(month, QuickFocus::title);
    EXPECT_TRUE(model.readQuickDateField(month));
    EXPECT_TRUE(monthForm().locks.isEmpty());
    model.setQuickEditText(month, QString());
    model.moveQuickFocus(month, true);
    // The lock is an optional, so this holds only if a value is present and empty. No lock would
    // mean that the title comes from the reading.
    EXPECT_EQ(monthForm().locks.title, QString());  // a cleared title is a lock too
}

TEST_F(QuickFormEditTest, TypedTimesWithoutPiecesKeepTheLengthOrMoveTheEndOn) {
    openTimedMonth(23, 23);  // 23:00 to 23:01 after the one-minute rule
    // Sets focus and text by hand, because focusing a time field normally opens its pieces and the
    // plain text path would not be reached. The end 01:00 lies before 23:00 and becomes 60 + 1440
    // = 1500.
    QuickFormState form = monthForm();
    form.focus = QuickFocus::timeEnd;
    form.editText = QStringLiteral("오전 1시");
    setMonthForm(form);
    EXPECT_TRUE(model.readQuickDateField(month));
    EXPECT_EQ(monthForm().locks.clock, (QuickClock{false, 1380, 1500}));

    openTimedMonth(9, 10);
    form = monthForm();
    form.locks = {};
    form.focus = QuickFocus::timeStart;
    // A typed start keeps the old length, so with 09:00 to 10:00 before, the end moves to 660.
    form.editText = QStringLiteral("오전 10시");
    setMonthForm(form);
    EXPECT_TRUE(model.readQuickDateField(month));
    EXPECT_EQ(monthForm().locks.clock, (QuickClock{false, 600, 660}));
}

// An all-day form has no clock to lock, so the time is refused. The typed text stays for
// correction and the failure is only marked on the form. This is a user's mistake rather than a
// core error, which is why nothing is logged.
TEST_F(QuickFormEditTest, ATimeOnAnAllDayFormFailsWithoutALogLine) {
    const ScopedLogCapture log;
    app.openMonth(march(3), march(5));
    model.focusQuickField(month, QuickFocus::timeStart);
    EXPECT_FALSE(monthForm().pieces);
    model.setQuickEditText(month, QStringLiteral("오후 3시"));
    EXPECT_FALSE(model.readQuickDateField(month));
    EXPECT_TRUE(monthForm().editFailed);
    EXPECT_EQ(monthForm().editText, QStringLiteral("오후 3시"));
    EXPECT_TRUE(monthForm().locks.isEmpty());
    EXPECT_TRUE(log.messages().filter(QStringLiteral("date field")).isEmpty());

    model.moveQuickFocus(month, true);  // Tab drops the failed edit
    EXPECT_FALSE(monthForm().editFailed);
    EXPECT_EQ(monthForm().focus, QuickFocus::timeEnd);
}

// Unlike a time on an all-day form, this failure comes from the core, so it must leave an error
// record as well as mark the edit.
TEST_F(QuickFormEditTest, ACoreErrorIsLoggedInTheInputCategory) {
    const ScopedLogCapture log;
    app.clockNow = wallAt(quickCalendar(), 9999, 12, 31,
                          10);  // tomorrow lies past the last day the core knows
    app.openMonth(march(5));
    model.focusQuickField(month, QuickFocus::dateStart);
    model.setQuickEditText(month, QStringLiteral("내일"));
    EXPECT_FALSE(model.readQuickDateField(month));
    EXPECT_TRUE(monthForm().editFailed);
    bool logged = false;
    // Other records may be captured too, so the message prefix picks out the right one before its
    // category and level are checked.
    for (const platform::LogRecord& record : log.records()) {
        if (record.message.startsWith(QStringLiteral("date field read failed kind="))) {
            logged = record.category == QLatin1String("input") &&
                     record.level == platform::LogLevel::error;
        }
    }
    EXPECT_TRUE(logged) << log.messages().join(u'\n').toStdString();
}

// A form over several days has seven stops and no all-day switch among them. Eight Tabs from the
// line go once around and one step further, which shows both the order and the wrap.
TEST_F(QuickFormEditTest, TabWalksTheStopsOfTheFormAndWraps) {
    app.openMonth(march(3), march(5));
    std::vector<QuickFocus> visited;
    for (int i = 0; i < 8; ++i) {
        model.handleQuickFieldKey(month, KeyTextField::Key::tab());
        visited.push_back(monthForm().focus);
    }
    using F = QuickFocus;
    EXPECT_EQ(visited, (std::vector{F::title, F::dateStart, F::dateEnd, F::timeStart, F::timeEnd,
                                    F::calendar, F::text, F::title}));

    app.openMonth(march(5));
    app.access = CalendarAuthorization::writeOnly;
    // Going back from the line wraps to the last stop. With write-only access the calendar is left
    // out, so the last stop of a one-day form is the all-day switch.
    model.handleQuickFieldKey(month, KeyTextField::Key::backtab());
    EXPECT_EQ(monthForm().focus, F::allDay);  // no calendar to choose
}

// The return value says whether Escape was used up, not whether the form closed. With no form it
// is false; during a write it is true although the form stays.
TEST_F(QuickFormEditTest, EscapeOnTheLineClosesTheFormUnlessItIsBeingWritten) {
    app.openMonth(march(5));
    EXPECT_TRUE(model.handleQuickFieldKey(month, KeyTextField::Key::escape()));
    EXPECT_FALSE(app.monthQuickAdd());
    EXPECT_FALSE(model.handleQuickEscape(month));

    app.openMonth(march(5));
    // The fake store does not answer until told to, so the add is still pending when Escape
    // arrives. Closing the form now would take it away before the outcome is known.
    static_cast<void>(writer.adds().write(NewEventRequest{}, AddWriter::Source::monthQuick));
    EXPECT_TRUE(model.handleQuickEscape(month));
    EXPECT_TRUE(app.monthQuickAdd());
    store.answerAdd(WriteResult::Kind::saved);

    // On the week, Escape discards the draft held by the writer, which returns to idle.
    openWeekDraft();
    EXPECT_TRUE(model.handleQuickEscape(week));
    EXPECT_TRUE(writer.phase().isIdle());
}

// The list holds writable calendars only and opens on the one in use. At the last entry the down
// arrow is still used up, but the index stays at 1 instead of wrapping.
TEST_F(QuickFormEditTest, ArrowsMoveInTheCalendarListAndReturnPicksThenSaves) {
    openTimedMonth();
    model.focusQuickField(month, QuickFocus::calendar);
    EXPECT_EQ(monthForm().listIndex, 1);  // "home" after "work"; "shared" is read-only
    EXPECT_EQ(model.quickCalendarChoices().size(), 2u);
    EXPECT_TRUE(model.handleQuickFieldKey(month, KeyTextField::Key::down()));
    EXPECT_EQ(monthForm().listIndex, 1);  // the last choice stays
    EXPECT_TRUE(model.handleQuickFieldKey(month, KeyTextField::Key::up()));
    EXPECT_EQ(monthForm().listIndex, 0);
    EXPECT_TRUE(model.handleQuickFieldKey(month, KeyTextField::Key::enter(false)));
    EXPECT_EQ(monthForm().locks.calendarID, QStringLiteral("work"));
    // Return locks the calendar at once but only queues the save. Handling the event queue runs
    // it, and the saved form already carries the new lock.
    EXPECT_TRUE(app.monthSaves.empty());  // queued after the key handler returns
    QCoreApplication::processEvents();
    ASSERT_EQ(app.monthSaves.size(), 1u);
    EXPECT_EQ(app.monthSaves.front()->locks.calendarID, QStringLiteral("work"));
    EXPECT_EQ(app.weekSaves, 0);
}

// On the typed line the arrow returns false so that the field can handle it, whereas on the title
// it is used up.
TEST_F(QuickFormEditTest, ArrowsOnTheLineAreLeftToTheField) {
    openTimedMonth();
    EXPECT_FALSE(model.handleQuickFieldKey(month, KeyTextField::Key::down()));
    model.focusQuickField(month, QuickFocus::title);
    EXPECT_TRUE(model.handleQuickFieldKey(month, KeyTextField::Key::up()));
    // Access changes while the form is open, which leaves the list without choices. The arrow must
    // not move the index, and Return must not index into an empty list.
    app.access = CalendarAuthorization::writeOnly;
    model.focusQuickField(month, QuickFocus::calendar);
    model.handleQuickFieldKey(month, KeyTextField::Key::down());
    EXPECT_EQ(monthForm().listIndex, 0);
    model.handleQuickFieldKey(month, KeyTextField::Key::enter(true));
    EXPECT_FALSE(monthForm().locks.calendarID);  // nothing to pick; the save still starts
    QCoreApplication::processEvents();
    EXPECT_EQ(app.monthSaves.size(), 1u);
}

// The same key handler serves both surfaces, so the save must go to the one named in the call.
// With no month form open, Return on the month surface is reported as unhandled.
TEST_F(QuickFormEditTest, ReturnOnTheWeekDraftSavesTheWeek) {
    openWeekDraft();
    EXPECT_TRUE(model.handleQuickFieldKey(week, KeyTextField::Key::enter(false)));
    QCoreApplication::processEvents();
    EXPECT_EQ(app.weekSaves, 1);
    EXPECT_TRUE(app.monthSaves.empty());
    EXPECT_FALSE(model.handleQuickFieldKey(month, KeyTextField::Key::enter(false)));
}

TEST_F(QuickFormEditTest, LockingAndUnlockingRows) {
    openTimedMonth();
    model.lockQuickCalendar(month, QStringLiteral("work"));
    model.lockQuickCalendar(month, QStringLiteral("work"));
    EXPECT_EQ(app.formLines(), QStringList{"calendar:true"});  // the second changes nothing
    EXPECT_EQ(model.quickValues(month).calendarID, QStringLiteral("work"));

    model.focusQuickField(month, QuickFocus::title);
    model.setQuickEditText(month, QStringLiteral("직접 쓴 제목"));
    // Unlocking a row that has no lock must change nothing; resetting the field here would throw
    // away text still being typed.
    model.unlockQuickRow(month, QuickRow::title);  // not locked: the edit stays
    EXPECT_EQ(monthForm().editText, QStringLiteral("직접 쓴 제목"));
    // Despite its name, this reads whichever field has focus, here the title, and turns the edit
    // into a lock. Unlocking after that has something to remove, and the field shows the reading's
    // title again.
    model.readQuickDateField(month);
    model.unlockQuickRow(month, QuickRow::title);
    EXPECT_FALSE(monthForm().locks.title);
    EXPECT_EQ(monthForm().editText, QStringLiteral("회의"));  // the reading again
    EXPECT_EQ(app.formLines(), (QStringList{"calendar:true", "title:true", "title:false"}));
}

// Typing in the line while a field is open first keeps that field's edit as a lock, then moves the
// focus to the line.
TEST_F(QuickFormEditTest, TheTypedLineChangingEndsTheFieldEdit) {
    openTimedMonth();
    model.focusQuickField(month, QuickFocus::title);
    model.setQuickEditText(month, QStringLiteral("점심"));
    // Neither token may rise, since the focus is already where the typing happens. As the tokens
    // count upwards, comparing their sum covers both.
    const int tokens = monthForm().textFocusToken + monthForm().fieldFocusToken;
    model.endQuickFieldEdit(month);
    EXPECT_EQ(monthForm().locks.title, QStringLiteral("점심"));
    EXPECT_EQ(monthForm().focus, QuickFocus::text);
    EXPECT_TRUE(monthForm().editText.isEmpty());
    EXPECT_EQ(monthForm().textFocusToken + monthForm().fieldFocusToken, tokens);
}

}  // namespace
}  // namespace velmoran
