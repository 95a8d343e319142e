// Saving a confirmed add line over the saving's own context: the store write, the result line
// or the Korean failure text in the same input, the journal and the log.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "CapturingLogSink.h"
#include "FakeCalendarStore.h"
#include "RecordingAnnouncer.h"
#include "ScopedConfigHome.h"
#include "SeoulInputSession.h"
#include "SpinUntil.h"
#include "TestAppState.h"
#include "app/DisplayState.h"
#include "app/LineSaving.h"
#include "calendar/AccessState.h"
#include "calendar/EventTexts.h"
#include "calendar/ScheduleModel.h"
#include "foundation/HotKeyService.h"
#include "foundation/LoginItemService.h"
#include "foundation/Preferences.h"
#include "foundation/Scheduler.h"
#include "foundation/SettingsModel.h"
#include "foundation/TimeStyle.h"
#include "input/InputParser.h"
#include "input/InputSession.h"
#include "layout/DragHaptics.h"
#include "writing/EventWriter.h"

namespace velmoran {
namespace {

// The saving over a store answering when told, with the models it reads and the panel's and
// the floating input's lines it saves from.
class LineSavingTest : public ::testing::Test {
protected:
    // The constructor body runs after all members exist, so both sessions and the saving are ready
    // here. Installing is what gives a session its onSave, which ConfirmingTwiceQuicklyWritesOnce
    // relies on. Both calendars can be written to.
    LineSavingTest() {
        saving.install(panelInput);
        saving.install(spotlightInput);
        showCalendars({testsupport::sampleCalendar("home", "집", true),
                       testsupport::sampleCalendar("work", "회사")});
    }

    // Both sessions share the fixture's scheduler and announcer by pointer, so those two members
    // must outlive them. The null models and the disabled preview keep the sessions to the plain
    // parser, and nothing but the saving under test changes their lines.
    std::unique_ptr<InputSession> makeSession(InputKeys::Surface surface) {
        InputSession::Services services;
        services.parser = std::make_shared<CoreInputParser>();
        services.model = [] { return nullptr; };
        services.summaryModel = [] { return nullptr; };
        services.previewDisabled = [] { return true; };
        services.environment = [] { return testsupport::seoulEnvironment(); };
        services.scheduler = &scheduler;
        services.announcer = &announcer;
        return std::make_unique<InputSession>(surface, services);
    }

    // Puts the calendars straight into the schedule as a finished March load without events. The
    // store is not asked, so its counts and pending answers stay those of the saves. A second call
    // replaces the calendars of the first.
    void showCalendars(std::vector<CalendarInfo> calendars) {
        const DateInterval interval{QDateTime(QDate(2026, 3, 1), QTime(0, 0), QTimeZone::utc()),
                                    QDateTime(QDate(2026, 4, 1), QTime(0, 0), QTimeZone::utc())};
        schedule.apply(EventReader::Result{EventReader::Loaded{std::move(calendars), {}}}, interval,
                       QStringLiteral("3월"), QStringLiteral("test"));
    }

    // An hour from 14:30 UTC on Thursday 5 March 2026, in "work" unless told otherwise. Passing
    // std::nullopt gives an event that names no calendar.
    static ParsedEvent timedEvent(const QString& title,
                                  std::optional<QString> calendarID = QStringLiteral("work")) {
        ParsedEvent event;
        event.title = title;
        const QDateTime start(QDate(2026, 3, 5), QTime(14, 30), QTimeZone::utc());
        event.times = EventTimes::timed(start, start.addSecs(3600));
        event.calendarID = std::move(calendarID);
        return event;
    }

    // Saves from the session and lets the store answer with `result`.
    void saveAnswered(const ParsedEvent& event, InputSession& session,
                      const WriteResult& result = WriteResult::Kind::saved) {
        // The save has to start first, because the answer goes to an add already waiting in the
        // store. Use this only for saves that reach the store: a refused one leaves no add to
        // answer. The last round of events delivers what was queued as the save finished.
        const QFuture<void> saved = saving.save(event, session);
        store.answerAdd(result);
        testsupport::spinUntil([&] { return saved.isFinished(); });
        QCoreApplication::processEvents();
    }

    // Returns copies of the input.save lines only, so other journal lines don't disturb the
    // counts. An element must be copied out before the returned vector goes, as
    // AFailedWriteShowsItsTextAndIsJournalled does.
    [[nodiscard]] std::vector<JournalLine> saveEntries() const {
        std::vector<JournalLine> lines;
        for (const JournalLine& line : journal) {
            if (line.value(QStringLiteral("t")) == u"input.save") lines.push_back(line);
        }
        return lines;
    }

    // Members are built in the order they are declared and destroyed in reverse, so this one is in
    // place before the preferences below are created and outlasts them.
    testsupport::ScopedConfigHome home;
    Preferences preferences{std::make_unique<platform::UserDefaults>(QStringLiteral("saving.t")),
                            QStringLiteral("saving.t")};
    testsupport::FakeCalendarStore store;
    FakeScheduler scheduler;
    testsupport::RecordingAnnouncer announcer;
    const AppClock appClock{
        QDateTime(QDate(2026, 3, 2), QTime(10, 0), QTimeZone::utc()), false, {}};
    // Read once from the machine and handed to the saving as well as to the expected text, so the
    // time test holds under a 12-hour and a 24-hour clock.
    const bool uses24Hour = uses24HourClock();
    ScheduleModel schedule{store};
    AccessState access{preferences};
    DragHaptics haptics{std::make_shared<platform::RecordingHapticPerformer>(),
                        DragHaptics::clockOf(scheduler)};
    EventWriter writer{store, haptics, scheduler};
    // The display works in UTC like the events, so 5 March 14:30 is shown as that same day and
    // time whatever zone the machine is in.
    DisplayState display{appClock.now(), CalendarSource::system(1, QTimeZone::utc()),
                         preferences.viewMode()};
    InertLoginItemService loginItem;
    SettingsModel settings{preferences, std::make_shared<InertHotKeyService>(), loginItem};
    // makeSession takes the addresses of the scheduler and the announcer, so the sessions stand
    // below both.
    std::unique_ptr<InputSession> panelSession = makeSession(InputKeys::Surface::panel);
    std::unique_ptr<InputSession> spotlightSession = makeSession(InputKeys::Surface::spotlight);
    InputSession& panelInput = *panelSession;
    InputSession& spotlightInput = *spotlightSession;
    std::vector<JournalLine> journal;
    // The two lambdas capture the fixture and read its members when the saving calls them. The
    // journal is declared above, so it exists before the saving can write to it and is destroyed
    // after it.
    LineSaving saving{LineSaving::Context{
        .schedule = schedule,
        .access = access,
        .writer = writer,
        .display = display,
        .settings = settings,
        .clock = appClock,
        .uses24Hour = [this] { return uses24Hour; },
        .journal = [this](const JournalLine& line) { journal.push_back(line); },
    }};
};

TEST_F(LineSavingTest, TheResultLineCutsLongTitlesByCharacter) {
    // The limit is 20 characters: 20 stay whole, 21 become 20 and an ellipsis. The third title has
    // 7 characters, 14 spaces and a last one, 22 in all; its first 20 end in 13 spaces, which are
    // dropped before the ellipsis.
    const struct {
        QString title;
        QString head;
    } cases[] = {
        {QString(20, u'가'), u'\'' + QString(20, u'가') + QStringLiteral("' 일정을 추가했어요")},
        {QString(21, u'가'), u'\'' + QString(20, u'가') + QStringLiteral("…' 일정을 추가했어요")},
        {QStringLiteral("팀 회의 준비") + QString(14, u' ') + QStringLiteral("끝"),
         QStringLiteral("'팀 회의 준비…' 일정을 추가했어요")},
    };
    // All cases save from the same session, so each result line must also replace the one before
    // it.
    for (const auto& c : cases) {
        saveAnswered(timedEvent(c.title), panelInput);
        ASSERT_TRUE(panelInput.resultLine()) << c.title.toStdString();
        EXPECT_EQ(panelInput.resultLine()->head, c.head);
    }
}

TEST_F(LineSavingTest, ATimedEventShowsItsTimeAndCalendar) {
    saveAnswered(timedEvent(QStringLiteral("스프린트 리뷰")), panelInput);
    const auto& line = panelInput.resultLine();
    ASSERT_TRUE(line);
    const QString clock = uses24Hour ? QStringLiteral("14:30") : QStringLiteral("오후 2:30");
    // The tail is built from the date with its weekday, the clock time and the calendar's title.
    // The title is looked up from the id "work", which the line keeps separately.
    EXPECT_EQ(line->tail, QStringLiteral(" · 3월 5일 (목) ") + clock + QStringLiteral(" · 회사"));
    EXPECT_EQ(line->calendarID, QStringLiteral("work"));
    EXPECT_EQ(line->day, QDateTime(QDate(2026, 3, 5), QTime(14, 30), QTimeZone::utc()));
    EXPECT_FALSE(line->note);
    EXPECT_TRUE(line->showsCalendarLink);
    EXPECT_FALSE(panelInput.isSaving());
}

TEST_F(LineSavingTest, AnAllDayRecurringEventHasNoClockTime) {
    ParsedEvent event = timedEvent(QStringLiteral("운동"));
    const QDateTime day(QDate(2026, 3, 5), QTime(0, 0), QTimeZone::utc());
    // An all-day event ends at the midnight after its last day, so this one covers 5 March alone.
    // Title and calendar stay those of timedEvent.
    event.times = EventTimes::allDay(day, day.addDays(1));
    InputRecurrence weekly;
    weekly.frequency = InputRecurrence::Frequency::weekly;
    event.recurrence = weekly;
    saveAnswered(event, panelInput);
    const auto& line = panelInput.resultLine();
    ASSERT_TRUE(line);
    // The expected rule comes from recurrenceText itself, so this test fixes where the rule
    // stands, between date and calendar, and not its wording.
    const QString rule = recurrenceText(weekly, day, display.calendar(), 2026);
    EXPECT_EQ(line->tail, QStringLiteral(" · 3월 5일 (목) · ") + rule + QStringLiteral(" · 회사"));
}

TEST_F(LineSavingTest, WithoutACalendarIdTheDefaultCalendarIsNamedAndMayBeHidden) {
    // Write-only access saves into the store's default calendar without naming one.
    access.setAuthorization(CalendarAuthorization::writeOnly);
    // The event still carries the id "work", which stays visible. Only "home" is hidden, so the
    // note below can come from the default calendar alone, not from the id the event names.
    settings.setCalendarVisible(QStringLiteral("home"), false);
    saveAnswered(timedEvent(QStringLiteral("점심")), panelInput);
    const auto& line = panelInput.resultLine();
    ASSERT_TRUE(line);
    // The line uses a general name instead of the title of "home" and gives no calendar id, while
    // the journal marks the same case as "(default)".
    EXPECT_TRUE(line->tail.endsWith(QStringLiteral(" · 기본 캘린더")));
    EXPECT_FALSE(line->calendarID);
    EXPECT_EQ(line->note, QStringLiteral("꺼 둔 캘린더라 화면에는 보이지 않아요"));
    ASSERT_EQ(saveEntries().size(), 1u);
    EXPECT_EQ(saveEntries()[0].value(QStringLiteral("calendar")), QStringLiteral("(default)"));
}

TEST_F(LineSavingTest, AnEventSavedToAHiddenCalendarCarriesTheNote) {
    settings.setCalendarVisible(QStringLiteral("work"), false);
    saveAnswered(timedEvent(QStringLiteral("회의")), spotlightInput);
    const auto& line = spotlightInput.resultLine();
    ASSERT_TRUE(line);
    EXPECT_EQ(line->note, QStringLiteral("꺼 둔 캘린더라 화면에는 보이지 않아요"));
    // The result goes only to the session the save came from, although both are installed on the
    // same saving.
    EXPECT_FALSE(panelInput.resultLine());
}

TEST_F(LineSavingTest, NoWritableCalendarIsRefusedBeforeTheStore) {
    // Replaces the two writable calendars with a read-only one, so an event naming no calendar has
    // nowhere to go.
    showCalendars({testsupport::sampleCalendar("holidays", "공휴일", true, true)});
    const testsupport::ScopedLogCapture log;
    const QFuture<void> saved =
        saving.save(timedEvent(QStringLiteral("회의"), std::nullopt), panelInput);
    // The refusal is decided inside the call, so the future is finished before any event loop
    // runs. The reason goes to the session and the log; the journal gets a line only for writes
    // the store has answered.
    EXPECT_TRUE(saved.isFinished());
    EXPECT_TRUE(store.adds().empty());
    EXPECT_FALSE(panelInput.isSaving());
    EXPECT_EQ(panelInput.saveFailure(), QStringLiteral("일정을 추가할 수 있는 캘린더가 없어요."));
    EXPECT_TRUE(log.messages().contains(QStringLiteral("save skipped result=noWritableCalendar")));
    EXPECT_TRUE(saveEntries().empty());
}

TEST_F(LineSavingTest, AFailedWriteShowsItsTextAndIsJournalled) {
    // The first two results differ in kind but share the text asking to press again. The domain
    // and code of a failure show up in the journalled result, not in what the user reads.
    const struct {
        WriteResult result;
        const char* text;
    } cases[] = {
        {WriteResult::Kind::changedElsewhere, "저장하지 못했어요. 다시 눌러 주세요."},
        {WriteResult::failed(QStringLiteral("ics"), 5), "저장하지 못했어요. 다시 눌러 주세요."},
        {WriteResult::Kind::readOnly, "이 캘린더에는 일정을 추가할 수 없어요."},
        {WriteResult::Kind::unauthorized, "캘린더 전체 접근이 꺼져 있어 저장하지 못했어요."},
    };
    for (const auto& c : cases) {
        // Cleared for each case, so the single entry expected below belongs to this case's write.
        journal.clear();
        ParsedEvent event = timedEvent(QStringLiteral("회의"));
        // A location but no notes, to tell the two journal flags apart: hasLocation becomes true
        // while hasNotes stays false.
        event.location = QStringLiteral("3층");
        saveAnswered(event, panelInput, c.result);
        EXPECT_FALSE(panelInput.isSaving());
        EXPECT_EQ(panelInput.saveFailure(), QString::fromUtf8(c.text));
        ASSERT_EQ(saveEntries().size(), 1u);
        const JournalLine entry = saveEntries()[0];
        EXPECT_EQ(entry.value(QStringLiteral("result")), c.result.logDescription());
        EXPECT_EQ(entry.value(QStringLiteral("calendar")), QStringLiteral("work"));
        EXPECT_EQ(entry.value(QStringLiteral("hasLocation")), QStringLiteral("true"));
        EXPECT_EQ(entry.value(QStringLiteral("hasNotes")), QStringLiteral("false"));
    }
}

TEST_F(LineSavingTest, ConfirmingTwiceQuicklyWritesOnce) {
    InputSession& input = panelInput;
    ASSERT_TRUE(input.onSave);
    // The store answers neither call yet, so the second one arrives while the first is still being
    // saved.
    input.onSave(timedEvent(QStringLiteral("회의")), {});
    input.onSave(timedEvent(QStringLiteral("회의")), {});
    testsupport::spinUntil([&] { return store.pendingAdds() > 0; });
    // After the first add is pending, another round of events gives a second write its chance to
    // reach the store before the adds are counted.
    QCoreApplication::processEvents();
    EXPECT_EQ(store.adds().size(), 1u);
    EXPECT_TRUE(input.isSaving());
    store.answerAdd(WriteResult::Kind::saved);
    testsupport::spinUntil([&] { return !input.isSaving(); });
    // Counted again once the saving has ended, because a second write held back until then would
    // show only now.
    EXPECT_EQ(store.adds().size(), 1u);
    EXPECT_EQ(saveEntries().size(), 1u);
}

TEST_F(LineSavingTest, AnAddTheWriterTurnsAwayLeavesTheInputUsable) {
    // Another add of the panel's source is still being written.
    NewEventRequest running;
    running.title = QStringLiteral("먼저");
    (void)writer.adds().write(running, AddWriter::Source::panelInput);
    const QFuture<void> saved = saving.save(timedEvent(QStringLiteral("회의")), panelInput);
    // The future finishes without an answer from the store. The input ends neither saving nor
    // failed, and the one add counted below is the running one.
    testsupport::spinUntil([&] { return saved.isFinished(); });
    EXPECT_FALSE(panelInput.isSaving());
    EXPECT_FALSE(panelInput.saveFailure());
    EXPECT_TRUE(saveEntries().empty());
    EXPECT_EQ(store.adds().size(), 1u);

    // The floating input's source is its own, so its save goes through meanwhile.
    const QFuture<void> other = saving.save(timedEvent(QStringLiteral("점심")), spotlightInput);
    EXPECT_EQ(store.adds().size(), 2u);
    // Two adds are waiting, the panel source's and the floating input's, so it takes two answers
    // before the second save is sure to finish.
    store.answerAdd(WriteResult::Kind::saved);
    store.answerAdd(WriteResult::Kind::saved);
    testsupport::spinUntil([&] { return other.isFinished(); });
    EXPECT_TRUE(spotlightInput.resultLine());
}

}  // namespace
}  // namespace velmoran
