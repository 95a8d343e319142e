// The quick-add flow over its own context (the rig's real models, a store that answers when
// told, fake time and preferences): the forms' home and what they read. The month form: opening
// on a day or a dragged span, the shading, the typed line read off the main thread with stale
// readings dropped, the save with its checks after each wait, and the background click. The
// week grid: the draft a click or a drag opens and its "prompt" line, the title read as it is
// typed, and the save that first makes the preview belong to the title it saves. A parser the
// test releases stands in where the order of readings matters; elsewhere the core reads the
// line. Last, the flow's ties to the parts around it, through a real application state.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "AppPartsRig.h"
#include "CapturingLogSink.h"
#include "InputSessionDoubles.h"
#include "SpinUntil.h"
#include "TestAppState.h"
#include "app/AppState.h"
#include "app/QuickAddFlow.h"
#include "calendar/AccessState.h"
#include "calendar/ScheduleModel.h"
#include "foundation/SettingsModel.h"
#include "input/InputSession.h"
#include "quickadd/QuickFormModel.h"
#include "writing/EventWriter.h"

namespace velmoran {
namespace {

using Reading = testsupport::GatedParser::Reading;

// A moment in March 2026, UTC. Without an hour it is midnight, the form in which the flow reports
// a day, so `march(3)` can be compared with a form's `day` even when the drag passed in 09:00.
QDateTime march(int day, int hour = 0) {
    return QDateTime(QDate(2026, 3, day), QTime(hour, 0), QTimeZone::utc());
}

// An add reading of `title` at 15:00–16:00 on the 5th.
Reading addReading(const QString& title, std::optional<InputRecurrence> recurrence = std::nullopt) {
    ParsedEvent event;
    event.title = title;
    event.times = EventTimes::timed(march(5, 15), march(5, 16));
    event.timeSpecified = true;
    event.recurrence = std::move(recurrence);
    ParsedInput input;
    input.intent = ParsedIntent::add(event);
    return input;
}

// `calendars`, loaded as March's.
void showCalendars(ScheduleModel& schedule, std::vector<CalendarInfo> calendars) {
    // The month runs from midnight on the 1st to midnight on 1 April, which covers the days used
    // below, the 2nd to the 9th.
    const DateInterval interval{march(1),
                                QDateTime(QDate(2026, 4, 1), QTime(0, 0), QTimeZone::utc())};
    // Applied straight to the model as a finished load, so no reader or store takes part and a
    // case can swap the calendars at any moment, even while a reading is held.
    schedule.apply(EventReader::Result{EventReader::Loaded{std::move(calendars), {}}}, interval,
                   QStringLiteral("3월"), QStringLiteral("test"));
}

// Where every case starts: full access, and the default "home" and "work" loaded.
void grantAndShowTwoCalendars(AccessState& access, ScheduleModel& schedule) {
    access.setAuthorization(CalendarAuthorization::fullAccess);
    showCalendars(schedule, {testsupport::sampleCalendar("home", "집", true),
                             testsupport::sampleCalendar("work", "회사")});
}

// The month form `flow` holds; a failure when none is open.
const MonthQuickAdd& openForm(const QuickAddFlow& flow) {
    EXPECT_TRUE(flow.monthQuickAdd());
    return *flow.monthQuickAdd();
}

// Picks the journal lines whose "t" value is `step`, in the order they were written. The result is
// a copy, so clearing the journal afterwards does not touch it.
std::vector<JournalLine> linesOf(const std::vector<JournalLine>& journal, const QString& step) {
    std::vector<JournalLine> lines;
    for (const JournalLine& line : journal) {
        if (line.value(QStringLiteral("t")) == step) lines.push_back(line);
    }
    return lines;
}

// The gate is made for every case but does nothing until it is handed to the flow. A case that
// skips this has its lines read by the core.
class QuickAddFlowTest : public ::testing::Test {
protected:
    QuickAddFlowTest() { grantAndShowTwoCalendars(rig.access, rig.schedule); }

    // The body of a destructor runs before the members are destroyed, so the gate opens while the
    // rig and its flow still exist. Each leftover call gets a reading made from its own text;
    // without that, a case that ends with a held reading would hang on the way out.
    ~QuickAddFlowTest() override {
        // Workers held at the gate, or still on their way to it, must end before the flow
        // waits for them.
        gate->releaseAll([](const QString& text) { return addReading(text); });
    }

    // This member hides the free function of the same name, so the call inside must be qualified;
    // unqualified it would find the member itself and not compile with two arguments.
    void showCalendars(std::vector<CalendarInfo> calendars) {
        velmoran::showCalendars(rig.schedule, std::move(calendars));
    }

    // From here on a reading ends when the case releases its text, or at once if `gate->answer` is
    // set. Call it before typing, or the first line goes to the core.
    void useGate() { flow.setQuickParser(gate); }

    // Looks the form up anew on each call, so a condition that calls it inside `spinUntil` sees
    // the latest state. Copy the result to compare with a later one.
    [[nodiscard]] const MonthQuickAdd& form() const { return openForm(flow); }

    // Lets a reading that just returned reach the main thread and be applied or dropped.
    static void settle() { testsupport::drainEvents(); }

    [[nodiscard]] std::vector<JournalLine> entries(const QString& step) const {
        return linesOf(rig.journal, step);
    }

    // The clock stands at 10:00 UTC on Monday 2 March 2026. The week grid's columns follow from
    // it: column 1 is 2 March, as the hashtag case below checks by date. Declared first because
    // the references after it are bound to its parts.
    testsupport::AppPartsRig rig{AppClock{march(2, 10), false, {}}};
    QuickAddFlow& flow = rig.quickAdd;
    testsupport::FakeCalendarStore& store = rig.store;
    std::shared_ptr<testsupport::GatedParser> gate = std::make_shared<testsupport::GatedParser>();
};

TEST_F(QuickAddFlowTest, TheMonthQuickAddIsTheFormsHomeAndChangesOnlyOnADifference) {
    int changes = 0;
    // The signal is counted, not just noticed, so that a repeated equal value can be told from a
    // real change.
    QObject::connect(&flow, &QuickAddFlow::monthQuickAddChanged, [&] { ++changes; });
    EXPECT_FALSE(flow.quickAddHasInput());

    const QDateTime day = rig.display.today();
    MonthQuickAdd quick{day, day, QRectF(0, 0, 40, 40), {}, {}, {}, false, {}, {}};
    flow.setMonthQuickAdd(quick);
    // The same value again must send no signal, which is why the count stays at 1.
    flow.setMonthQuickAdd(quick);
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(flow.quickAddHasInput()) << "an empty form holds no input";

    quick.text = QStringLiteral("점심");
    flow.setMonthQuickAdd(quick);
    EXPECT_TRUE(flow.quickAddHasInput());
    EXPECT_TRUE(flow.form().quickSnapshot(QuickSurface::month).has_value());
    // The two surfaces are told apart: an open month form with text must not show up as input of
    // the week grid.
    EXPECT_FALSE(flow.form().quickSnapshot(QuickSurface::week).has_value())
        << "no week draft while the writer edits nothing";

    flow.setMonthQuickAdd(std::nullopt);
    // One for the opening, one for the text and one for the closing; the repeated equal value
    // added none.
    EXPECT_EQ(changes, 3);
}

TEST_F(QuickAddFlowTest, TheFormsReadTheDisplayTheClockTheSettingsAndAccess) {
    EXPECT_EQ(flow.shownInterval(), rig.display.visibleInterval());
    EXPECT_EQ(flow.now(), rig.clock.now());
    EXPECT_EQ(flow.calendar().timeZone, rig.display.calendar().timeZone);
    EXPECT_EQ(flow.defaultDurationMinutes(), rig.settings.defaultDurationMinutes());
    // Compares addresses: the flow must hand out the schedule's own list, so that calendars loaded
    // later are seen without telling the flow.
    EXPECT_EQ(&flow.calendars(), &rig.schedule.calendars());
    EXPECT_EQ(flow.authorization(), CalendarAuthorization::fullAccess);
    // Changed after the first look to show that access is read at the time of asking and not kept
    // from when the flow was made.
    rig.access.setAuthorization(CalendarAuthorization::denied);
    EXPECT_EQ(flow.authorization(), CalendarAuthorization::denied);
}

TEST_F(QuickAddFlowTest, OnlyFullOrWriteOnlyAccessOpensTheForm) {
    const struct {
        CalendarAuthorization authorization;
        bool opens;
    } cases[] = {
        {CalendarAuthorization::fullAccess, true},     {CalendarAuthorization::writeOnly, true},
        {CalendarAuthorization::denied, false},        {CalendarAuthorization::restricted, false},
        {CalendarAuthorization::notDetermined, false},
    };
    for (const auto& c : cases) {
        // Each case starts without a form. One left from an earlier case would make a refused
        // access look as if it had opened the form.
        flow.closeMonthQuickAdd();
        rig.access.setAuthorization(c.authorization);
        flow.beginMonthQuickAdd(march(5), std::nullopt, QRectF(10, 20, 30, 40));
        EXPECT_EQ(flow.monthQuickAdd().has_value(), c.opens) << toText(c.authorization).data();
    }
}

TEST_F(QuickAddFlowTest, ARangeDraggedBackwardsOpensOnItsFirstDayAndShadesEachDay) {
    // The later day comes first and both ends carry an hour. The flow has to order them and cut
    // them to midnight: 13:00 on the 5th and 09:00 on the 3rd become the days 3 to 5.
    flow.beginMonthQuickAdd(march(5, 13), march(3, 9), QRectF(1, 2, 3, 4));
    EXPECT_EQ(form().day, march(3));
    EXPECT_EQ(form().endDay, march(5));
    EXPECT_EQ(form().cell, QRectF(1, 2, 3, 4));
    EXPECT_EQ(rig.display.selectedDate(), march(3));
    // Nothing is typed yet, but the form already has a display, and it starts on the range's first
    // day, not on the day where the drag began.
    EXPECT_EQ(form().display.event.times.start.date(), QDate(2026, 3, 3));

    const struct {
        QDateTime date;
        bool shaded;
    } cells[] = {
        {march(2), false}, {march(3), true}, {march(4), true}, {march(5), true}, {march(6), false}};
    for (const auto& c : cells) {
        // Both ends belong to the range: the 3rd, 4th and 5th are shaded, their neighbours on
        // either side are not.
        EXPECT_EQ(flow.quickRangeContains(c.date), c.shaded) << c.date.toString().toStdString();
    }

    // A single day shades nothing.
    flow.closeMonthQuickAdd();
    // With no second day the form's day is not a range, so even that day itself is left unshaded.
    flow.beginMonthQuickAdd(march(4), std::nullopt, QRectF());
    EXPECT_FALSE(flow.quickRangeContains(march(4)));
}

TEST_F(QuickAddFlowTest, ADoubleClickElsewhereKeepsAFormThatHoldsText) {
    flow.beginMonthQuickAdd(march(5), std::nullopt, QRectF());
    flow.setMonthQuickText(QStringLiteral("회의"));
    // The second opening is ignored as a whole: neither the day moves to the 9th nor is the text
    // emptied. Cases that open several forms in a row must therefore close or save the earlier one
    // first.
    flow.beginMonthQuickAdd(march(9), std::nullopt, QRectF());
    EXPECT_EQ(form().day, march(5));
    EXPECT_EQ(form().text, QStringLiteral("회의"));
}

TEST_F(QuickAddFlowTest, ALineOfSpacesNeverReachesTheParser) {
    useGate();
    // Answers at once, so a blank line that did reach the parser would show up in the count at the
    // end and not leave the case waiting for a release.
    gate->answer = [](const QString& text, const ParseRequest&) { return addReading(text); };
    flow.beginMonthQuickAdd(march(5), std::nullopt, QRectF());
    // A copy of the display from before any typing, which a blank line must give again.
    const QuickDisplay opened = form().display;
    for (const QString& blank :
         {QStringLiteral(" "), QStringLiteral("\t \t"), QStringLiteral("  \u3000")}) {
        const qint64 before = flow.quickGeneration();
        flow.setMonthQuickText(blank);
        // A blank line still moves the generation on by one, although nothing is parsed. That is
        // what makes a reading of earlier text stale once the line is emptied.
        EXPECT_EQ(flow.quickGeneration(), before + 1);
        // Asks for the display directly as well, past the form, since the blank check has to hold
        // on this path too. The future may not be finished on return, hence the wait.
        const QFuture<QuickDisplay> display =
            flow.quickDisplay(blank, form().kind(), ParseScope{ParseScope::FixedDate{march(5)}});
        testsupport::spinUntil([&] { return display.isFinished(); });
        EXPECT_EQ(display.result().event, opened.event) << blank.toStdString();
    }
    settle();
    // Checked after the events are drained, so it covers both the typing and the direct requests
    // of all three lines.
    EXPECT_EQ(gate->callCount(), 0);
}

TEST_F(QuickAddFlowTest, AParserErrorIsLoggedOnceAndGivesADisplayWithoutAReading) {
    const testsupport::ScopedLogCapture log;
    useGate();
    // The reading fails with a core error instead of an event, and does so without a release.
    gate->answer = [](const QString&, const ParseRequest&) -> Reading {
        return CoreError::invalidDateTime(QStringLiteral("2026-03-05 25:00"));
    };
    flow.beginMonthQuickAdd(march(5), std::nullopt, QRectF());
    flow.setMonthQuickText(QStringLiteral("25시 회의"));
    // The count says that the parser has returned, not that the main thread has heard of it. The
    // drain that follows delivers the result, and only then are the log and the form compared.
    testsupport::spinUntil([&] { return gate->returnedCount() == 1; });
    settle();

    const QString line = QStringLiteral("quick parse failed kind=invalidDateTime");
    std::vector<platform::LogRecord> failures;
    for (const platform::LogRecord& record : log.records()) {
        // Matched by the whole message, so the line must name the kind of error and nothing more;
        // neither the typed text nor the value the parser rejected may be added to it.
        if (record.message == line) failures.push_back(record);
    }
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures.front().category, QStringLiteral("input"));
    EXPECT_EQ(failures.front().level, platform::LogLevel::error);
    // The expected display is built by hand from the same inputs with no reading, then compared as
    // a whole. The typed text is part of it, so a failed reading does not lose what was typed.
    const QuickDisplay unread = QuickDisplay::make(
        form().kind(), QStringLiteral("25시 회의"), std::nullopt, rig.schedule.calendars(),
        CalendarAuthorization::fullAccess, rig.display.calendar(), rig.clock.now(),
        rig.settings.defaultDurationMinutes());
    EXPECT_EQ(form().display, unread);
}

TEST_F(QuickAddFlowTest, OnlyTheReadingOfTheNewestTextIsApplied) {
    useGate();
    flow.beginMonthQuickAdd(march(5), std::nullopt, QRectF());
    flow.setMonthQuickText(QStringLiteral("회"));
    flow.setMonthQuickText(QStringLiteral("회의"));
    // Both readings must be at the gate before either is released; otherwise the older could end
    // first and the order under test would not occur.
    testsupport::spinUntil([&] { return gate->callCount() == 2; });

    gate->release(QStringLiteral("회의"), addReading(QStringLiteral("새 회의")));
    testsupport::spinUntil([&] { return form().display.event.title == QStringLiteral("새 회의"); });
    // The older reading ends last, and is dropped.
    gate->release(QStringLiteral("회"), addReading(QStringLiteral("옛 회의")));
    testsupport::spinUntil([&] { return gate->returnedCount() == 2; });
    settle();
    EXPECT_EQ(form().display.event.title, QStringLiteral("새 회의"));
    // The days come from the reading that was applied: 15:00–16:00 on the 5th gives a span that
    // begins and ends on the 5th.
    EXPECT_EQ(form().shownDays, (QuickDays{march(5), march(5)}));
}

TEST_F(QuickAddFlowTest, AFormOpenedWhileAReadingRunsDropsIt) {
    useGate();
    int applied = 0;
    // Started directly with a callback and with no form open, so the callback's count shows
    // whether the reading was applied, whatever the form displays.
    flow.startQuickParse(QStringLiteral("회의"), QuickDisplay::Kind::month(march(5)),
                         ParseScope{ParseScope::FixedDate{march(5)}},
                         [&](const QuickDisplay&) { ++applied; });
    testsupport::spinUntil([&] { return gate->callCount() == 1; });
    // Opening the form is what makes the running reading stale; no text is typed in between.
    flow.beginMonthQuickAdd(march(6), std::nullopt, QRectF());
    gate->release(QStringLiteral("회의"), addReading(QStringLiteral("회의")));
    testsupport::spinUntil([&] { return gate->returnedCount() == 1; });
    settle();
    EXPECT_EQ(applied, 0);
}

TEST_F(QuickAddFlowTest, TheDisplayUsesTheCalendarsShownWhenTheReadingEnds) {
    useGate();
    flow.beginMonthQuickAdd(march(5), std::nullopt, QRectF());
    flow.setMonthQuickText(QStringLiteral("회의"));
    testsupport::spinUntil([&] { return gate->callCount() == 1; });
    // The list is swapped while the reading is held, between the request and its result.
    showCalendars({testsupport::sampleCalendar("new", "새 캘린더", true)});
    gate->release(QStringLiteral("회의"), addReading(QStringLiteral("회의")));
    testsupport::spinUntil([&] { return form().display.event.title == QStringLiteral("회의"); });
    // The two sides use different lists: the request keeps the calendars from when the line was
    // typed ("home"), while the display is made with those loaded when the reading ends ("new").
    EXPECT_EQ(gate->lastCall()->request.calendars.front().id, QStringLiteral("home"));
    EXPECT_EQ(form().display.calendarID, QStringLiteral("new"));
}

TEST_F(QuickAddFlowTest, ARangeSavesWithoutRepeatAndJournalsItsDays) {
    InputRecurrence weekly;
    weekly.frequency = InputRecurrence::Frequency::weekly;
    // Dragging from the 5th back to the 3rd covers three days with both ends counted, so "3" is
    // journaled and the weekly repeat is dropped. The single day keeps the repeat and writes no
    // range line.
    const struct {
        QDateTime day;
        std::optional<QDateTime> endDay;
        bool keepsRecurrence;
        std::optional<QString> days;
    } cases[] = {
        {march(5), march(3), false, QStringLiteral("3")},
        {march(5), std::nullopt, true, std::nullopt},
    };
    useGate();
    // By value: a reading the test no longer waits for may still run after it returns.
    gate->answer = [weekly](const QString& text, const ParseRequest&) {
        return addReading(text, weekly);
    };
    for (const auto& c : cases) {
        // Emptied for each case, because the checks below count the lines: one for the range, none
        // for the single day.
        rig.journal.clear();
        flow.beginMonthQuickAdd(c.day, c.endDay, QRectF());
        flow.setMonthQuickText(QStringLiteral("워크숍"));
        // Saved right after typing, without waiting for the typed line's reading. The save has to
        // get its own, or the request would lack the title and the repeat.
        flow.commitMonthQuickAdd();
        testsupport::spinUntil([&] { return store.pendingAdds() == 1; });
        EXPECT_EQ(store.adds().back().title, QStringLiteral("워크숍"));
        EXPECT_EQ(store.adds().back().recurrence.has_value(), c.keepsRecurrence);
        store.answerAdd(WriteResult::Kind::saved);
        // The form closes once the store has answered. The next case depends on this, since a form
        // still holding text would refuse to open on another day.
        testsupport::spinUntil([&] { return !flow.monthQuickAdd(); });
        const std::vector<JournalLine> created = entries(QStringLiteral("month.range.create"));
        if (c.days) {
            ASSERT_EQ(created.size(), 1u);
            EXPECT_EQ(created.front().value(QStringLiteral("days")), *c.days);
        } else {
            EXPECT_TRUE(created.empty());
        }
    }
}

// No gate here: the core gets a title without a time, and the range makes it an all-day event that
// starts on the 3rd, the earlier end of the drag.
TEST_F(QuickAddFlowTest, TheCoreReadsARangeAsWholeDays) {
    flow.beginMonthQuickAdd(march(5), march(3), QRectF());
    flow.setMonthQuickText(QStringLiteral("워크숍"));
    flow.commitMonthQuickAdd();
    testsupport::spinUntil([&] { return store.pendingAdds() == 1; });
    const NewEventRequest& request = store.adds().back();
    EXPECT_EQ(request.title, QStringLiteral("워크숍"));
    EXPECT_TRUE(request.isAllDay);
    EXPECT_EQ(request.start, march(3));
    store.answerAdd(WriteResult::Kind::saved);
    testsupport::spinUntil([&] { return !flow.monthQuickAdd(); });
}

TEST_F(QuickAddFlowTest, ATitleOfSpacesMarksTheAttemptAndWritesNothing) {
    flow.beginMonthQuickAdd(march(5), std::nullopt, QRectF());
    flow.setMonthQuickText(QStringLiteral("   "));
    flow.commitMonthQuickAdd();
    // Drained first, so that a write begun by mistake would have had the chance to reach the
    // store.
    settle();
    EXPECT_TRUE(form().form.attemptedSave);
    EXPECT_FALSE(form().isSaving);
    EXPECT_TRUE(store.adds().empty());
}

TEST_F(QuickAddFlowTest, TypingWhileSavingChangesNothingAndTheEarlierTextIsSaved) {
    useGate();
    flow.beginMonthQuickAdd(march(5), std::nullopt, QRectF());
    flow.setMonthQuickText(QStringLiteral("회의"));
    testsupport::spinUntil([&] { return gate->callCount() == 1; });
    // The typing's reading is finished and applied before the save, so the second call at the gate
    // can only be the save's own.
    gate->release(QStringLiteral("회의"), addReading(QStringLiteral("회의")));
    testsupport::spinUntil([&] { return form().display.event.title == QStringLiteral("회의"); });

    flow.commitMonthQuickAdd();
    EXPECT_TRUE(form().isSaving);
    testsupport::spinUntil([&] { return gate->callCount() == 2; });
    // Copied, not referenced, so the comparison after the next keystroke is with the form as it
    // was before it.
    const MonthQuickAdd saving = form();
    flow.setMonthQuickText(QStringLiteral("다른 일정"));
    EXPECT_EQ(form(), saving);
    gate->release(QStringLiteral("회의"), addReading(QStringLiteral("회의")));
    testsupport::spinUntil([&] { return store.pendingAdds() == 1; });
    EXPECT_EQ(store.adds().back().title, QStringLiteral("회의"));
    // Still two, the typing's and the save's: the text refused during the save was not sent to the
    // parser either.
    EXPECT_EQ(gate->callCount(), 2);
    store.answerAdd(WriteResult::Kind::saved);
    testsupport::spinUntil([&] { return !flow.monthQuickAdd(); });
}

TEST_F(QuickAddFlowTest, AFailedOrRefusedSaveKeepsTheFormWithItsFailure) {
    // The first case fails in the store. The second has a single calendar that takes no new
    // events, so the save ends with `noWritableCalendar` and the store has no add to answer.
    const struct {
        std::vector<CalendarInfo> calendars;
        std::optional<WriteResult::Kind> storeAnswer;  // none: refused before writing
        WriteResult::Kind failure;
    } cases[] = {
        {{testsupport::sampleCalendar("home", "집", true)},
         WriteResult::Kind::failed,
         WriteResult::Kind::failed},
        {{testsupport::sampleCalendar("shared", "공유", true, true)},
         std::nullopt,
         WriteResult::Kind::noWritableCalendar},
    };
    for (const auto& c : cases) {
        showCalendars(c.calendars);
        // The case before leaves its form open with text, and such a form would keep the new one
        // from opening.
        flow.closeMonthQuickAdd();
        flow.beginMonthQuickAdd(march(5), std::nullopt, QRectF());
        flow.setMonthQuickText(QStringLiteral("회의"));
        flow.commitMonthQuickAdd();
        if (c.storeAnswer) {
            testsupport::spinUntil([&] { return store.pendingAdds() == 1; });
            store.answerAdd(*c.storeAnswer);
        }
        // In both cases the form must leave its saving state, or the typing below would be ignored
        // and the failure never cleared.
        testsupport::spinUntil([&] { return !form().isSaving; });
        ASSERT_TRUE(form().failure);
        EXPECT_EQ(form().failure->kind(), c.failure);
        EXPECT_EQ(form().text, QStringLiteral("회의"));
        // The next keystroke clears the failure.
        flow.setMonthQuickText(QStringLiteral("회의 2"));
        EXPECT_FALSE(form().failure);
    }
}

// The week grid's create draft shares the fixture: its own accessors below.
class QuickAddFlowWeekTest : public QuickAddFlowTest {
protected:
    // Null unless the writer is editing a draft. It points into the writer's phase, so the cases
    // ask again after each step and do not keep it.
    [[nodiscard]] const EventWriter::Draft* draft() const {
        return rig.writer.phase().editingDraft();
    }

    [[nodiscard]] std::vector<JournalLine> prompts() const {
        return entries(QStringLiteral("prompt"));
    }

    // Column 1 at the very top is 2 March at 00:00.
    void openDraftAtTop() {
        flow.weekGridClicked(1, 0);
        ASSERT_TRUE(draft());
    }
};

TEST_F(QuickAddFlowWeekTest, AClickOpensADraftOfTheDefaultLengthAndJournalsItsRange) {
    // A click near or past the bottom still opens a draft, held to the end of the day: lengths of
    // 60 and 90 minutes are both cut to the last quarter, 23:45–24:00. The first two rows show the
    // full length when there is room.
    const struct {
        int minutes;
        double y;
        const char* range;
    } cases[] = {
        {60, 0, "00:00–01:00"},
        {30, 0, "00:00–00:30"},
        {60, 866, "23:45–24:00"},
        {90, 5000, "23:45–24:00"},
    };
    for (const auto& c : cases) {
        rig.journal.clear();
        // Drops the draft of the case before, so the check after the click cannot pass on an old
        // one.
        rig.writer.cancel();
        rig.settings.setDefaultDurationMinutes(c.minutes);
        flow.weekGridClicked(2, c.y);
        ASSERT_TRUE(draft()) << c.range;
        EXPECT_EQ(draft()->range.dayIndex, 2);
        const std::vector<JournalLine> lines = prompts();
        ASSERT_EQ(lines.size(), 1u) << c.range;
        EXPECT_EQ(lines.front().value(QStringLiteral("range")), QString::fromUtf8(c.range));
        EXPECT_EQ(lines.front().value(QStringLiteral("calendar")), QStringLiteral("home"));
    }
}

// The lack of a writable calendar does not stop the draft from opening; the prompt line is still
// written, with an empty calendar.
TEST_F(QuickAddFlowWeekTest, WithoutAWritableCalendarThePromptNamesNone) {
    showCalendars({testsupport::sampleCalendar("shared", "공유", true, true)});
    openDraftAtTop();
    ASSERT_EQ(prompts().size(), 1u);
    EXPECT_EQ(prompts().front().value(QStringLiteral("calendar")), QString());
}

// Stricter than the month form, which write-only access does open: the week grid asks for full
// access.
TEST_F(QuickAddFlowWeekTest, AClickWithoutFullAccessOpensNothing) {
    for (const CalendarAuthorization authorization :
         {CalendarAuthorization::writeOnly, CalendarAuthorization::denied,
          CalendarAuthorization::notDetermined}) {
        rig.access.setAuthorization(authorization);
        flow.weekGridClicked(1, 0);
        EXPECT_FALSE(draft()) << toText(authorization).data();
    }
    EXPECT_TRUE(prompts().empty());
}

TEST_F(QuickAddFlowWeekTest, TheEndOfADragOpensTheDraggedRange) {
    // The drag itself goes to the writer. The flow is told just that it ended, and takes the range
    // from what the writer holds by then.
    rig.writer.updateCreateDrag(3, true, 0, 0);
    rig.writer.updateCreateDrag(3, true, 0, 60);
    flow.weekCreateDragEnded();
    ASSERT_TRUE(draft());
    EXPECT_EQ(draft()->range.dayIndex, 3);
    ASSERT_EQ(prompts().size(), 1u);
    // The expected text is made from the draft's own minutes, so the case does not depend on how
    // the grid turns a height of 60 into time.
    EXPECT_EQ(prompts().front().value(QStringLiteral("range")),
              minuteRangeText(draft()->range.startMinute, draft()->range.endMinute));
}

TEST_F(QuickAddFlowWeekTest, ACardThatAsksFirstKeepsTheClickAndTheDragEndFromOpeningADraft) {
    // Stands in for a card that will not close yet: it returns false and never calls the function
    // it was given, so nothing may open later either.
    rig.dismissCards = [](DetailModel::CloseReason, const std::function<void()>&) { return false; };
    flow.weekGridClicked(1, 0);
    EXPECT_FALSE(draft());
    rig.writer.updateCreateDrag(3, true, 0, 60);
    flow.weekCreateDragEnded();
    // The drag must be given up, not just left without a prompt; the writer has to be idle again
    // for the next one.
    EXPECT_TRUE(rig.writer.phase().isIdle());
    EXPECT_TRUE(prompts().empty());
}

TEST_F(QuickAddFlowWeekTest, TypingClearsThePreviewUntilTheReadingOfTheNewTitleArrives) {
    flow.setQuickParser(gate);
    openDraftAtTop();
    flow.setWeekQuickText(QStringLiteral("회의 #회사"));
    testsupport::spinUntil([&] { return gate->callCount() == 1; });
    // The old preview goes at once, so the draft never shows a reading of a title it no longer
    // has.
    EXPECT_FALSE(draft()->display);
    EXPECT_EQ(draft()->title, QStringLiteral("회의 #회사"));
    // Kept in a local copy because `scope` below points into it.
    const std::optional<testsupport::GatedParser::Call> call = gate->lastCall();
    // The week grid already knows when the event is, so the parser is asked for the hashtag alone
    // and is given the draft's times, which are timed and not all-day.
    const auto* scope = std::get_if<ParseScope::HashtagOnly>(&call->request.scope.value);
    ASSERT_TRUE(scope);
    EXPECT_FALSE(scope->times.isAllDay());

    gate->release(QStringLiteral("회의 #회사"), addReading(QStringLiteral("회의")));
    testsupport::spinUntil([&] { return draft()->display.has_value(); });
    EXPECT_EQ(draft()->display->event.title, QStringLiteral("회의"));
}

TEST_F(QuickAddFlowWeekTest, SavingBeforeTheReadingArrivesReadsTheTitleFirst) {
    flow.setQuickParser(gate);
    openDraftAtTop();
    flow.setWeekQuickText(QStringLiteral("스탠드업"));
    flow.commitWeekQuick();
    // Two calls with the same title: one from the typing, still unfinished, and one the save makes
    // for itself.
    testsupport::spinUntil([&] { return gate->callCount() == 2; });
    EXPECT_TRUE(store.adds().empty());
    // Released once for each of the two held calls. The write must wait until the save has its
    // reading.
    gate->release(QStringLiteral("스탠드업"), addReading(QStringLiteral("스탠드업")));
    gate->release(QStringLiteral("스탠드업"), addReading(QStringLiteral("스탠드업")));
    testsupport::spinUntil([&] { return store.pendingAdds() == 1; });
    EXPECT_EQ(store.adds().back().title, QStringLiteral("스탠드업"));
    store.answerAdd(WriteResult::Kind::saved);
    testsupport::spinUntil([&] { return rig.writer.phase().isIdle(); });
}

// The save reads the title at most twice. The calls run: 1 typing "가", 2 the save; 3 typing "가나",
// 4 the save again, as the title has changed; 5 typing "가나다". When call 4 returns the title has
// changed once more, so the save gives up, logs it and writes nothing.
TEST_F(QuickAddFlowWeekTest, ATitleChangedDuringBothReadingsOfTheSaveWritesNothing) {
    const testsupport::ScopedLogCapture log;
    flow.setQuickParser(gate);
    openDraftAtTop();
    flow.setWeekQuickText(QStringLiteral("가"));
    flow.commitWeekQuick();
    testsupport::spinUntil([&] { return gate->callCount() == 2; });

    for (const auto& [typed, next] :
         {std::pair{QStringLiteral("가"), QStringLiteral("가나")},
          std::pair{QStringLiteral("가나"), QStringLiteral("가나다")}}) {
        // Taken before the next title is typed: in the first round it is 2, and typing and the
        // save's second reading bring the count to 4.
        const int before = gate->callCount();
        // Both readings of `typed` (the typing's and the save's) are held at the gate.
        ASSERT_EQ(gate->heldCount(typed), 2) << typed.toStdString();
        flow.setWeekQuickText(next);
        // The typing's reading of `next` is held too before the readings of `typed` go.
        testsupport::spinUntil([&] { return gate->heldCount(next) == 1; });
        gate->release(typed, addReading(typed));
        gate->release(typed, addReading(typed));
        // The second round does not wait for another pair, since the save makes no third reading;
        // waiting would never end.
        if (next != QStringLiteral("가나다")) {
            // The save reads again, now the title it saw has moved on.
            testsupport::spinUntil([&] { return gate->callCount() == before + 2; });
        }
    }
    const QString skipped = QStringLiteral("quick commit skipped: title changed while parsing");
    testsupport::spinUntil([&] { return log.messages().contains(skipped); });
    EXPECT_EQ(log.messages().count(skipped), 1);
    EXPECT_TRUE(store.adds().empty());
    // The draft stays open and is no longer marked as saving, so the newest title can still be
    // saved. Its own reading is left at the gate for the fixture's destructor to release.
    EXPECT_FALSE(draft()->isSaving);
}

TEST_F(QuickAddFlowWeekTest, ATitleOfSpacesMarksTheAttemptAndWritesNothing) {
    flow.setQuickParser(gate);
    openDraftAtTop();
    flow.setWeekQuickText(QStringLiteral("   "));
    flow.commitWeekQuick();
    testsupport::drainEvents();
    EXPECT_TRUE(draft()->form.attemptedSave);
    EXPECT_TRUE(store.adds().empty());
    // Neither the typing nor the save sent the spaces to the parser.
    EXPECT_EQ(gate->callCount(), 0);
}

TEST_F(QuickAddFlowWeekTest, TheCoreReadsTheCalendarHashtagOfTheTitle) {
    // Fixed here because the end checked below, 01:00, is the click's 00:00 plus this length.
    rig.settings.setDefaultDurationMinutes(60);
    openDraftAtTop();
    flow.setWeekQuickText(QStringLiteral("회의 #회사"));
    testsupport::spinUntil([&] { return draft()->display.has_value(); });
    // "#회사" is matched to the calendar by its title and replaces the default "home", first in the
    // preview and then in the request that is saved.
    EXPECT_EQ(draft()->display->calendarID, QStringLiteral("work"));
    flow.commitWeekQuick();
    testsupport::spinUntil([&] { return store.pendingAdds() == 1; });
    const NewEventRequest& request = store.adds().back();
    EXPECT_EQ(request.calendarID, QStringLiteral("work"));
    EXPECT_EQ(request.start, QDateTime(QDate(2026, 3, 2), QTime(0, 0), QTimeZone::utc()));
    EXPECT_EQ(request.end, QDateTime(QDate(2026, 3, 2), QTime(1, 0), QTimeZone::utc()));
    store.answerAdd(WriteResult::Kind::saved);
    testsupport::spinUntil([&] { return rig.writer.phase().isIdle(); });
}

// The flow inside a real application state, for what it does with the parts the state puts
// around it: the month link, the cards and the day list.
class QuickAddFlowInTheApp : public ::testing::Test {
protected:
    QuickAddFlowInTheApp() {
        state->setJournal([this](const JournalLine& line) { journal.push_back(line); });
        grantAndShowTwoCalendars(state->access(), state->schedule());
    }

    [[nodiscard]] const MonthQuickAdd& form() const { return openForm(state->quickAdd()); }

    // Declared before the state, which is made from it in the next initialiser; members are
    // destroyed in reverse, so the services also outlive the state.
    testsupport::TestAppStateServices services;
    std::unique_ptr<AppState> state = services.make(AppClock{march(2, 10), false, {}});
    std::vector<JournalLine> journal;
};

// The month link is the state's, made over the flow.
TEST_F(QuickAddFlowInTheApp, TheMonthLinkSeesTheFormOpenAndClose) {
    QuickAddFlow& flow = state->quickAdd();
    // The link is asked afresh at each step and must follow the flow's form without being told of
    // the change.
    EXPECT_FALSE(state->monthLink().sources().open.monthQuickAddOpen());
    const QDateTime day = state->display().today();
    flow.setMonthQuickAdd(MonthQuickAdd{day, day, QRectF(0, 0, 40, 40), {}, {}, {}, false, {}, {}});
    EXPECT_TRUE(state->monthLink().sources().open.monthQuickAddOpen());
    flow.setMonthQuickAdd(std::nullopt);
    EXPECT_FALSE(state->monthLink().sources().open.monthQuickAddOpen());
}

// The card flow decides whether a card may open over the form, and closes the form for it.
TEST_F(QuickAddFlowInTheApp, TypedTextBlocksAGridClickButNotAReminder) {
    const CalendarEvent event = testsupport::ownEvent(QStringLiteral("standup"));
    state->quickAdd().beginMonthQuickAdd(march(5), std::nullopt, QRectF());
    state->quickAdd().setMonthQuickText(QStringLiteral("회의"));
    (void)state->cards().openDetail(event, DetailModel::Via::month);
    // Drained so that a card that opens late would be seen. The form with its text must still be
    // there.
    testsupport::drainEvents();
    EXPECT_FALSE(state->detail().card());
    EXPECT_TRUE(state->quickAdd().monthQuickAdd());

    // The same event, now from a notification: this time the typed text does not hold the card
    // back, and the form is closed for it. The opening finishes after the store has answered with
    // the detail, so the answer is given before the wait.
    const QFuture<void> opened = state->cards().openDetail(event, DetailModel::Via::notification);
    EventDetail detail;
    detail.event = event;
    services.store.answerDetail(detail);
    testsupport::spinUntil([&] { return opened.isFinished(); });
    EXPECT_TRUE(state->detail().card());
    EXPECT_FALSE(state->quickAdd().monthQuickAdd());
}

// The day list is the card flow's, which the flow's dismissal reaches through the state.
TEST_F(QuickAddFlowInTheApp, ABackgroundClickClosesOnlyTheDayListWhileTheFormHoldsText) {
    DayList list;
    list.day = march(5);
    state->quickAdd().beginMonthQuickAdd(march(5), std::nullopt, QRectF());
    state->cards().setDayList(list);
    state->quickAdd().setMonthQuickText(QStringLiteral("회의"));
    // The first click closes the day list and spares the form because of its text. Once the text
    // is emptied, a second click closes the form as well.
    state->quickAdd().dismissOnBackgroundTap();
    EXPECT_FALSE(state->cards().dayList());
    EXPECT_EQ(form().text, QStringLiteral("회의"));

    state->quickAdd().setMonthQuickText(QString());
    state->quickAdd().dismissOnBackgroundTap();
    EXPECT_FALSE(state->quickAdd().monthQuickAdd());
}

// The edited card that asks first is the detail model's, reached through the card flow.
TEST_F(QuickAddFlowInTheApp, AnEditedCardKeepsTheClickAndTheDragEndFromOpeningADraft) {
    testsupport::openCard(*state, services.store, testsupport::ownEvent(QStringLiteral("회의")));
    state->detail().beginEdit(std::nullopt);
    // The title has to differ from the event's, so that the card has an unsaved change to ask
    // about before it closes.
    state->detail().setTitle(QStringLiteral("다른 회의"));

    state->quickAdd().weekGridClicked(1, 0);
    EXPECT_FALSE(state->writer().phase().editingDraft());
    state->writer().updateCreateDrag(3, true, 0, 60);
    state->quickAdd().weekCreateDragEnded();
    EXPECT_TRUE(state->writer().phase().isIdle());
    EXPECT_TRUE(linesOf(journal, QStringLiteral("prompt")).empty());
    ASSERT_TRUE(state->detail().card());
    // The refused click and drag end are not silent: the card now shows its question, and it is
    // still open.
    EXPECT_TRUE(state->detail().card()->confirm);
}

}  // namespace
}  // namespace velmoran
