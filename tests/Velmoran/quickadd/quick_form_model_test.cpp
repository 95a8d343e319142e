// The form controller: reading the month quick add and the week draft as one form, mirroring
// their values into the grids, the write-back rule and the lock journal.
#include "QuickFormFixture.h"

namespace velmoran {
namespace {

using namespace testsupport;
using QuickFormModelTest = QuickFormFixture;

// Whether the form is a range follows from the cells the month opened, not from the locks. With
// cells 5 to 7 and the days locked to 6 March alone, the snapshot is still a range and its kind
// still spans 5 to 7.
TEST_F(QuickFormModelTest, OneCellIsADayAndSeveralCellsARangeEvenWhenLockedToOneDay) {
    app.openMonth(march(5));
    EXPECT_FALSE(model.quickSnapshot(month)->isRange);
    EXPECT_EQ(model.quickRaw(month)->kind, QuickDisplay::Kind::month(march(5)));

    app.openMonth(march(5), march(7));
    QuickFormState form;
    form.locks.days = QuickDays{march(6), march(6)};
    setMonthForm(form);
    const std::optional<QuickSnapshot> snapshot = model.quickSnapshot(month);
    EXPECT_TRUE(snapshot->isRange);
    EXPECT_EQ(snapshot->kind, QuickDisplay::Kind::monthRange(march(5), march(7)));
    EXPECT_FALSE(snapshot->outsideScreen);
}

TEST_F(QuickFormModelTest, TheWeekSurfaceHasAFormOnlyWhileTheWriterEdits) {
    EXPECT_FALSE(model.quickRaw(week));
    EXPECT_FALSE(model.quickSnapshot(week));
    // The values passed in come from the month side, which has no form open here either. A surface
    // without a form is never reported as outside the screen.
    EXPECT_FALSE(model.quickOutsideScreen(week, model.quickValues(month)));

    // Column 2 is 4 March in the fixture's week, and the minutes count from midnight: 600 is 10:00
    // and 690 is 11:30, which gives the timed kind expected below.
    openWeekDraft(2, 600, 690);
    const std::optional<QuickSnapshot> snapshot = model.quickSnapshot(week);
    ASSERT_TRUE(snapshot);
    EXPECT_EQ(snapshot->kind,
              QuickDisplay::Kind::week(EventTimes::timed(march(4, 10), march(4, 11, 30))));
    EXPECT_EQ(snapshot->values.calendarID, QStringLiteral("home"));  // the draft's calendar
    EXPECT_FALSE(snapshot->outsideScreen);
}

TEST_F(QuickFormModelTest, TheMonthFormIsOutsideTheScreenPastTheShownGrid) {
    app.openMonth(march(5));
    // The shown interval is half open. Day 5 lies before 6 to 31, is the excluded end of 1 to 5,
    // and is the included start of 5 to 6, so only the last one holds it.
    app.shown = DateInterval{march(6), march(31)};
    EXPECT_TRUE(model.quickSnapshot(month)->outsideScreen);
    app.shown = DateInterval{march(1), march(5)};
    EXPECT_TRUE(model.quickSnapshot(month)->outsideScreen);  // the end is not inside
    app.shown = DateInterval{march(5), march(6)};
    EXPECT_FALSE(model.quickSnapshot(month)->outsideScreen);
}

TEST_F(QuickFormModelTest, TheWeekPlaceholderShowsOnlyWhatTheWeekCanDraw) {
    // An empty range means that the week has nothing to draw and the placeholder must be hidden.
    // An empty title means that no title is mirrored.
    struct Case {
        const char* name;
        QuickLocks locks;
        std::optional<WeekCreateRange> range;
        std::optional<QString> title;
    };
    // The week draws a block inside one day column. Minutes 1380 to 1500 run from 23:00 to 01:00
    // and are cut at 1440, while a start at 1440 already belongs to the next day and hides the
    // block, even though that day is in the same week. The days lock moves the column: 6 March is
    // column 4 when 4 March is column 2.
    const Case cases[] = {
        {"the dragged block", {}, WeekCreateRange{2, 600, 660}, {}},
        {"a later block",
         {{}, {}, QuickClock{false, 780, 840}, {}},
         WeekCreateRange{2, 780, 840},
         {}},
        {"past midnight, down to 1440",
         {{}, {}, QuickClock{false, 1380, 1500}, {}},
         WeekCreateRange{2, 1380, 1440},
         {}},
        {"starting the next day", {{}, {}, QuickClock{false, 1440, 1500}, {}}, std::nullopt, {}},
        {"all day", {{}, {}, QuickClock{true, 600, 660}, {}}, std::nullopt, {}},
        {"another week", {{}, QuickDays{march(10), march(10)}, {}, {}}, std::nullopt, {}},
        {"a day of the week",
         {QStringLiteral("점심"), QuickDays{march(6), march(6)}, {}, {}},
         WeekCreateRange{4, 600, 660},
         QStringLiteral("점심")},
    };
    // The form is put into the draft directly, so the shown fields change only when syncQuickShown
    // runs. Cancelling at the end lets the next case begin with a draft that carries no locks
    // over.
    for (const Case& c : cases) {
        openWeekDraft();
        QuickFormState form;
        form.locks = c.locks;
        app.weekHome().setForm(form);
        model.syncQuickShown(week);
        EXPECT_EQ(weekDraft().shownRange, c.range) << c.name;
        EXPECT_EQ(weekDraft().placeholderHidden, !c.range) << c.name;
        EXPECT_EQ(weekDraft().shownTitle, c.title) << c.name;
        EXPECT_EQ(weekDraft().shownCalendarID, QStringLiteral("home")) << c.name;
        writer.cancel();
    }
    // With an empty calendar list there is no calendar to mirror, so the shown calendar has to
    // stay absent instead of holding an id.
    app.calendarList.clear();
    writer.beginDraft(WeekCreateRange{2, 600, 660}, shownWeek(), {});
    model.syncQuickShown(week);
    EXPECT_FALSE(weekDraft().shownCalendarID);
}

TEST_F(QuickFormModelTest, ASavingDraftTakesNoWrites) {
    openWeekDraft();
    writer.setDraftTitle(QStringLiteral("회의"));
    // Focusing the start time opens its pieces before the save. Without them the piece calls
    // further down would have nothing to change and would prove little.
    model.focusQuickField(week, QuickFocus::timeStart);
    ASSERT_TRUE(weekDraft().form.pieces);
    static_cast<void>(writer.saveDraft(
        [] { return qint64(0); }, [this] { return app.calendarList; }, model.quickValues(week)));
    ASSERT_TRUE(weekDraft().isSaving);
    // A copy of the whole draft is compared after the calls, so a change to any compared field,
    // such as text, focus, pieces or locks, shows up.
    const EventWriter::Draft before = weekDraft();
    model.lockQuickCalendar(week, QStringLiteral("work"));
    model.syncQuickShown(week);
    model.setQuickEditText(week, QStringLiteral("x"));
    model.focusQuickField(week, QuickFocus::title);
    model.insertQuickPieceText(week, QStringLiteral("14"));
    model.stepQuickPiece(week, 1);
    model.selectQuickTimePiece(week, DetailTimePart::end, TimePiece::minute);
    EXPECT_EQ(weekDraft(), before);
    // The store holds the add open until it is answered, and that is what keeps the draft saving
    // during the calls above.
    store.answerAdd(WriteResult::Kind::saved);
}

// The fixture's today is 2 March, and the default slot runs from 09:15 to 10:15. Reading values
// needs no open form, but syncing needs one: without it nothing is written and no month change is
// announced.
TEST_F(QuickFormModelTest, WithoutAFormTheValuesAreThoseOfAnEmptyDayToday) {
    const QuickValues values = model.quickValues(month);
    EXPECT_EQ(values.first, march(2));
    EXPECT_EQ(values.times, EventTimes::timed(march(2, 9, 15), march(2, 10, 15)));
    EXPECT_TRUE(values.title.isEmpty());
    EXPECT_FALSE(values.calendarID);  // no calendar list is offered
    model.syncQuickShown(month);
    EXPECT_EQ(app.monthChanges, 0);
}

TEST_F(QuickFormModelTest, TheMonthShownDaysFollowTheValues) {
    app.openMonth(march(5), march(7));
    model.syncQuickShown(month);
    EXPECT_EQ(app.monthQuickAdd()->shownDays, (QuickDays{march(5), march(7)}));
    // The count is taken after the first sync, so the second sync, which computes the same days,
    // must leave it as it is.
    const int changes = app.monthChanges;
    model.syncQuickShown(month);
    EXPECT_EQ(app.monthChanges, changes);  // an equal value is not announced
}

// An open month form decides alone. The typed week draft counts as input until the month opens,
// and then the empty month form gives the answer.
TEST_F(QuickFormModelTest, InputIsTypedTextOrALockOfTheMonthFormFirst) {
    EXPECT_FALSE(model.quickAddHasInput());
    openWeekDraft();
    writer.setDraftTitle(QStringLiteral("회의"));
    EXPECT_TRUE(model.quickAddHasInput());
    app.openMonth(march(5));
    EXPECT_FALSE(model.quickAddHasInput());  // the week draft is not looked at
    // One space is already input, since the line is not trimmed for this question. Afterwards the
    // line is emptied again so that only the calendar lock can make the answer true.
    app.readMonthLine(QStringLiteral(" "), std::nullopt);
    EXPECT_TRUE(model.quickAddHasInput());
    app.readMonthLine(QString(), std::nullopt);
    QuickFormState form;
    form.locks.calendarID = QStringLiteral("work");
    setMonthForm(form);
    EXPECT_TRUE(model.quickAddHasInput());
}

// The journal compares whether each row is locked, not what it is locked to. Changing a title lock
// from one text to another writes nothing. Going from a title lock to days and clock locks writes
// three lines in row order, and none for the calendar, which is unlocked on both sides.
TEST_F(QuickFormModelTest, TheJournalNamesRowsThatBecameLockedOrUnlocked) {
    QuickLocks title;
    title.title = QStringLiteral("가");
    QuickLocks retitled = title;
    retitled.title = QStringLiteral("나");
    model.journalQuickFormField(title, retitled);
    EXPECT_TRUE(app.journalLines.empty());

    QuickLocks both;
    both.days = QuickDays{march(5), march(5)};
    both.clock = QuickClock{false, 600, 660};
    model.journalQuickFormField(title, both);
    EXPECT_EQ(app.formLines(), (QStringList{"title:false", "date:true", "time:true"}));
    EXPECT_EQ(app.journalLines.front().value(QStringLiteral("t")), QStringLiteral("quickAdd.form"));
}

// The all-day reading ends at the excluded 8 March, so it covers 5 to 7. Turning all day off locks
// the days to 5 March, then locks the clock to the default slot, 555 to 615, because an all-day
// reading brings no minutes.
TEST_F(QuickFormModelTest, AllDayOffOnAMultiDayReadingLocksTheFirstDayThenTheTime) {
    app.openMonth(march(5));
    app.readMonthLine(
        QStringLiteral("5일부터 7일까지 종일 워크숍"),
        addReading(parsedEvent(QStringLiteral("워크숍"), EventTimes::allDay(march(5), march(8)))));
    ASSERT_TRUE(model.quickValues(month).clock.allDay);
    model.setQuickAllDay(month, false);
    EXPECT_EQ(app.formLines(), (QStringList{"date:true", "time:true"}));
    EXPECT_EQ(monthForm().locks.days, (QuickDays{march(5), march(5)}));
    EXPECT_EQ(monthForm().locks.clock, (QuickClock{false, 555, 615}));
    EXPECT_EQ(model.quickValues(month).times, EventTimes::timed(march(5, 9, 15), march(5, 10, 15)));
}

TEST_F(QuickFormModelTest, AllDaySwitchChangesOnlyWhatItMust) {
    app.openMonth(march(5), march(7));
    const int changes = app.monthChanges;
    model.setQuickAllDay(month, false);  // a range keeps its whole days
    EXPECT_EQ(app.monthChanges, changes);

    openTimedMonth();
    // The journal is emptied so that only lines written by the switch itself are counted.
    app.journalLines.clear();
    model.setQuickAllDay(month, false);  // already timed
    EXPECT_TRUE(app.journalLines.empty());
    model.setQuickAllDay(month, true);
    EXPECT_EQ(app.formLines(), QStringList{"time:true"});
    // Turning all day on keeps the minutes 600 to 660 beside the flag, and it locks the time row
    // alone: the days stay unlocked.
    EXPECT_EQ(monthForm().locks.clock, (QuickClock{true, 600, 660}));
    EXPECT_FALSE(monthForm().locks.days);
}

// An all-day form has no time piece to edit, so the focus goes back to the text line, and the
// pieces, their origin clock and the edit text are all cleared. The token rises by exactly one,
// which marks a new request for the text focus.
TEST_F(QuickFormModelTest, AllDayOnClosesOpenPiecesAfterCommittingThem) {
    openTimedMonth();
    model.focusQuickField(month, QuickFocus::timeStart);
    ASSERT_TRUE(monthForm().pieces);
    const int token = monthForm().textFocusToken;
    model.setQuickAllDay(month, true);
    EXPECT_EQ(monthForm().focus, QuickFocus::text);
    EXPECT_FALSE(monthForm().pieces);
    EXPECT_FALSE(monthForm().piecesOriginClock);
    EXPECT_EQ(monthForm().editText, QString());
    EXPECT_EQ(monthForm().textFocusToken, token + 1);
}

}  // namespace
}  // namespace velmoran
