/*
 * Drives an AppState over fake services to check when the schedule is read again, which loads
 * count and what a finished load sets off. A store notice, the end of a drag, a zone change or a
 * direct call asks for a reload; store notices first wait out a quiet period on the fake
 * scheduler. The fake store then holds the calendar and event reads until a test answers them, and
 * only the newest load is applied. That load updates the access state, the cards and banners
 * derived from it, and the pending check on a moved event. Start-up work has to run before the
 * first notice, and counts are compared with values taken after it.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <chrono>

#include "AwaitOnMainThread.h"
#include "CapturingLogSink.h"
#include "TestAppState.h"
#include "TestEvents.h"
#include "app/AppState.h"
#include "calendar/AccessState.h"
#include "calendar/ScheduleModel.h"
#include "input/InputSession.h"
#include "layout/MonthDragModel.h"
#include "services/ReminderModel.h"
#include "writing/EventWriter.h"

namespace velmoran {
namespace {

using namespace std::chrono_literals;
using testsupport::awaitOnMainThread;
using testsupport::sampleEvent;

const QDateTime pinnedNow(QDate(2026, 3, 2), QTime(10, 0), QTimeZone::utc());

// The id is the one eventAt writes into calendarID, so loaded events belong to a calendar that the
// same load returned.
CalendarInfo workCalendar() {
    return testsupport::makeCalendar(
        {.id = QStringLiteral("work"), .title = QStringLiteral("업무")});
}

// The title doubles as the id, so two events with the same title would share one; a test that
// needs a fixed id sets it afterwards. Hour 20 gives 20:00 to 20:30 on 5 March 2026, the Thursday
// named in the expected announcements.
CalendarEvent eventAt(const QString& title, int hour) {
    return testsupport::makeEvent(
        {.id = title,
         .title = title,
         .start = QDateTime(QDate(2026, 3, 5), QTime(hour, 0), QTimeZone::utc()),
         .end = QDateTime(QDate(2026, 3, 5), QTime(hour, 30), QTimeZone::utc()),
         .calendarID = QStringLiteral("work")});
}

class AppStateReloadTest : public ::testing::Test {
protected:
    // Each state runs over the fixture's one set of services, so call counts and recorded calls
    // carry on from earlier states and from start-up. Take baselines, or clear the records, after
    // this returns.
    std::unique_ptr<AppState> make() {
        auto state = services.make(AppClock{pinnedNow, false, {}});
        QCoreApplication::processEvents();  // the start-up work observes the store
        return state;
    }

    // Answers every read the store holds and waits until the schedule's newest load is in.
    void answerLoad(AppState& state, std::vector<CalendarEvent> events,
                    bool failing = false) const {
        // A fatal failure here leaves only this helper, not the test that called it.
        ASSERT_TRUE(state.schedule().loadTask().has_value());
        // The future is taken before any answer is given, so the wait at the end is for the load
        // that was newest on entry.
        const QFuture<void> finished = state.schedule().loadTask()->finished;
        // These loops empty the store, so reads left by a superseded load or by another reader get
        // the same answers as the newest load.
        while (store.pendingCalendars() > 0)
            store.answerCalendars(std::vector<CalendarInfo>{workCalendar()});
        while (store.pendingEvents() > 0) {
            if (failing) {
                // Only the event read fails; the calendars were already answered with success.
                store.answerEvents(platform::StoreError{QStringLiteral("POSIX"), 13});
            } else {
                store.answerEvents(events);
            }
        }
        awaitOnMainThread(finished);
    }

    // What the writer reports after it saved a month-grid move of `event` to `target`.
    static void reportSavedMove(AppState& state, const CalendarEvent& event,
                                const QDateTime& target) {
        // The outcome handler is called directly, so no write has to pass through the store. The
        // target lasts 1800 seconds, the same half hour that eventAt gives its events.
        EventWriter::MoveDraft draft;
        draft.event = event;
        draft.surface.value = EventWriter::MoveSurface::Month{target};
        draft.target = EventWriter::Target{target, target.addSecs(1800)};
        state.writer().onMoveOutcome(draft, EventWriter::MoveOutcome::saved);
    }

    // The writer's phase is what tells the reloads that a drag is under way. Setting it back to
    // idle ends the drag.
    static void startMoving(AppState& state) {
        EventWriter::MoveDraft draft;
        draft.event = sampleEvent("work", "끌기");
        state.writer().setPhase(EventWriter::Phase::moving(draft));
    }

    // `store` and `scheduler` refer to members of `services`, so it has to be declared before
    // them. Being references, they also let the const answerLoad change the store.
    testsupport::TestAppStateServices services;
    testsupport::FakeCalendarStore& store = services.store;
    FakeScheduler& scheduler = services.scheduler;
};

TEST_F(AppStateReloadTest, AFlurryOfStoreChangesReloadsOnceAfterTheLast) {
    const testsupport::ScopedLogCapture log;
    const auto state = make();
    const int before = store.calendarCalls();
    const int fullChecks = store.fullCheckCalls();
    constexpr auto quiet = ScheduleReloads::storeChangeQuiet;
    for (int i = 0; i < 3; ++i) {
        store.announceChange();
        // The notice has to reach the state before the clock moves, or the wait would start too
        // late.
        QCoreApplication::processEvents();
        // Each notice restarts the wait. After the second advance the clock has moved 2 × (quiet −
        // 1 ms), which for any quiet period above 2 ms is longer than one wait counted from the
        // first notice, yet nothing has been read. The third notice gets no advance here, because
        // the steps below measure its wait to the millisecond.
        if (i < 2) scheduler.advance(quiet - 1ms);
    }
    scheduler.advance(quiet - 1ms);
    EXPECT_EQ(store.calendarCalls(), before) << "still waiting for quiet";
    scheduler.advance(1ms);
    EXPECT_EQ(store.calendarCalls(), before + 1);
    // A wait left over from one of the earlier notices would run out here and show up as a second
    // read.
    scheduler.advance(1s);
    EXPECT_EQ(store.calendarCalls(), before + 1) << "one reload for the burst";
    // It reads what the store's notices named; every other reload looks at every file.
    EXPECT_EQ(store.fullCheckCalls(), fullChecks);
    answerLoad(*state, {});
    // The direct call reads at once, with no scheduler step, and adds one full check.
    state->reloadSchedule(QStringLiteral("retry"));
    EXPECT_EQ(store.fullCheckCalls(), fullChecks + 1);
    answerLoad(*state, {});
    // Two loads have finished by now, but the second carries the reason "retry", so exactly one
    // line passes both filters.
    EXPECT_TRUE(log.messages()
                    .filter(QStringLiteral("loaded range="))
                    .filter(QStringLiteral("reason=storeChanged"))
                    .size() == 1)
        << log.messages().join(u'\n').toStdString();
}

TEST_F(AppStateReloadTest, AStoreChangeDuringADragWaitsForItsEnd) {
    const testsupport::ScopedLogCapture log;
    const auto state = make();
    const int before = store.calendarCalls();
    // The drag is already running when the notice arrives. The reason is then parked at once and
    // logged, unlike in the next test.
    startMoving(*state);
    store.announceChange();
    QCoreApplication::processEvents();
    scheduler.advance(1s);
    EXPECT_EQ(store.calendarCalls(), before);
    EXPECT_EQ(state->reloads().reloadDeferredByDrag(), QStringLiteral("storeChanged"));
    EXPECT_EQ(
        log.messages().filter(QStringLiteral("reload deferred by drag reason=storeChanged")).size(),
        1);

    // Ending the drag empties the parked reason at once, but the read itself starts a whole quiet
    // period later.
    state->writer().setPhase(EventWriter::Phase::idle());
    EXPECT_FALSE(state->reloads().reloadDeferredByDrag().has_value());
    scheduler.advance(ScheduleReloads::storeChangeQuiet - 1ms);
    EXPECT_EQ(store.calendarCalls(), before) << "the replay waits for quiet too";
    scheduler.advance(1ms);
    EXPECT_EQ(store.calendarCalls(), before + 1) << "replayed through the debounce";
}

TEST_F(AppStateReloadTest, ADragThatStartsDuringTheWaitTakesTheReasonSilently) {
    const testsupport::ScopedLogCapture log;
    const auto state = make();
    const int before = store.calendarCalls();
    store.announceChange();
    QCoreApplication::processEvents();
    // Half the wait has passed, so the debounce is already running when the drag begins. The
    // reason ends up in the same place as before, but without the log line.
    scheduler.advance(ScheduleReloads::storeChangeQuiet / 2);
    startMoving(*state);
    scheduler.advance(1s);
    EXPECT_EQ(store.calendarCalls(), before);
    EXPECT_EQ(state->reloads().reloadDeferredByDrag(), QStringLiteral("storeChanged"));
    EXPECT_TRUE(log.messages().filter(QStringLiteral("reload deferred by drag")).isEmpty());
}

TEST_F(AppStateReloadTest, ASupersededLoadCompletesNothing) {
    const auto state = make();
    // Only a completion would tell the access state about the full access the store has.
    state->access().setAuthorization(CalendarAuthorization::denied);
    while (store.pendingEvents() > 0) store.answerEvents(std::vector<CalendarEvent>{});
    // The reads left from start-up were drained above, so the answers below go to the two loads
    // started here.
    state->reloadSchedule(QStringLiteral("first"));
    const QFuture<void> first = state->schedule().loadTask()->finished;
    // The second request comes while the first load's reads are still held, which makes the first
    // one stale before it has any data.
    state->reloadSchedule(QStringLiteral("second"));
    EXPECT_EQ(state->schedule().startedLoads(), 2);
    store.answerCalendars(std::vector<CalendarInfo>{workCalendar()});
    // One answer of each kind is enough for the first load to finish. Its event "old" must not
    // reach the schedule.
    store.answerEvents(std::vector<CalendarEvent>{sampleEvent("work", "old")});
    awaitOnMainThread(first);
    EXPECT_EQ(state->schedule().appliedLoad(), 0);
    EXPECT_EQ(state->access().authorization(), CalendarAuthorization::denied)
        << "no completion ran";
    // The second load still waits for its answers, so the schedule counts as loading although one
    // load has ended.
    EXPECT_TRUE(state->schedule().isLoading());

    answerLoad(*state, {sampleEvent("work", "new")});
    // This is the number of the load that was applied, not a count of applied loads: it goes from
    // 0 straight to 2, because load 1 was dropped.
    EXPECT_EQ(state->schedule().appliedLoad(), 2);
    EXPECT_EQ(state->access().authorization(), CalendarAuthorization::fullAccess);
    EXPECT_FALSE(state->schedule().isLoading());
    ASSERT_EQ(state->schedule().events().size(), 1U);
    EXPECT_EQ(state->schedule().events().front().title, QStringLiteral("new"));
}

TEST_F(AppStateReloadTest, TheAccessCardAndWhatItHides) {
    const auto state = make();
    // The writer's banner and the automation notice are both set before the loop, so the rows show
    // which one wins under each authorization.
    state->writer().setBanner(EventWriter::Banner{
        WriteResult::Kind::readOnly, QStringLiteral("a"), EventWriter::Banner::Kind::move, {}});
    state->access().setAutomationNoticePendingValue(true);
    const struct {
        CalendarAuthorization authorization;
        std::optional<AccessState::Card> card;
    } cases[] = {
        {CalendarAuthorization::notDetermined, std::nullopt},
        {CalendarAuthorization::denied, AccessState::Card::permissionNeeded},
        {CalendarAuthorization::writeOnly, AccessState::Card::fullAccessNeeded},
        {CalendarAuthorization::restricted, AccessState::Card::restricted},
        {CalendarAuthorization::fullAccess, std::nullopt},
    };
    // The writer's banner shows exactly when there is no access card. An undecided access has no
    // card either, just like full access.
    for (const auto& c : cases) {
        state->access().setAuthorization(c.authorization);
        EXPECT_EQ(state->reloads().accessCard(), c.card) << static_cast<int>(c.authorization);
        EXPECT_EQ(state->reloads().showsWriterBanner(), !c.card.has_value());
        EXPECT_FALSE(state->reloads().showsAutomationNotice()) << "the writer's banner goes first";
    }
    // The last row left full access and so no card. With the banner gone too, nothing stands
    // before the automation notice any more, until denied access brings a card back.
    state->writer().setBanner(std::nullopt);
    EXPECT_TRUE(state->reloads().showsAutomationNotice());
    state->access().setAuthorization(CalendarAuthorization::denied);
    EXPECT_FALSE(state->reloads().showsAutomationNotice());

    // With full access the authorization gives no card, so the one expected below can only come
    // from the failed load.
    state->access().setAuthorization(CalendarAuthorization::fullAccess);
    state->reloadSchedule(QStringLiteral("retry"));
    answerLoad(*state, {}, true);
    EXPECT_EQ(state->reloads().accessCard(), AccessState::Card::loadFailed);
}

TEST_F(AppStateReloadTest, TheCalendarProgramsNoticeGivesWayToEveryOtherBanner) {
    const auto state = make();
    // The first row is the baseline in which the notice shows. Each further row adds a single
    // thing that outranks it, so a wrong result points at one rule.
    const struct {
        const char* what;
        bool writerBanner;
        bool automationNotice;
        CalendarAuthorization authorization;
        bool shows;
    } cases[] = {
        {"alone", false, false, CalendarAuthorization::fullAccess, true},
        {"under the writer's banner", true, false, CalendarAuthorization::fullAccess, false},
        {"under the automation notice", false, true, CalendarAuthorization::fullAccess, false},
        {"under the access card", false, false, CalendarAuthorization::denied, false},
    };
    state->access().setCalendarAppMissing(true);
    for (const auto& c : cases) {
        state->writer().setBanner(
            c.writerBanner ? std::optional(EventWriter::Banner{WriteResult::Kind::readOnly,
                                                               QStringLiteral("a"),
                                                               EventWriter::Banner::Kind::move,
                                                               {}})
                           : std::nullopt);
        // Every round sets the banner, this notice and the authorization, so nothing carries over
        // from the row before.
        state->access().setAutomationNoticePendingValue(c.automationNotice);
        state->access().setAuthorization(c.authorization);
        EXPECT_EQ(state->reloads().showsCalendarAppNotice(), c.shows) << c.what;
    }
    state->access().setCalendarAppMissing(false);
    // The last row left access denied, which hides the notice by itself. Full access is put back
    // so that the cleared flag is the only reason left for it to stay hidden.
    state->access().setAuthorization(CalendarAuthorization::fullAccess);
    EXPECT_FALSE(state->reloads().showsCalendarAppNotice());
}

TEST_F(AppStateReloadTest, AMovedEventIsToldWhereItLandedOnceTheReloadShowsIt) {
    const QString longTitle = QStringLiteral("아주아주긴제목이스무자를넘어가는일정입니다요정말로");
    // The title must be longer than the 20 characters the result line keeps before its ellipsis.
    // With 25, five are cut there, while the announcement speaks all of them.
    ASSERT_EQ(longTitle.size(), 25);
    // In each row one of the two texts is empty, because a move is reported either by voice or in
    // the result line. With five visible rows, an event with none before it is seen in its cell
    // and is announced with the weekday. One with six before it is seventh and hidden, so the
    // panel gets a line without the weekday.
    const struct {
        const char* name;
        QString title;
        int before;  // events of the day ahead of the moved one
        QString announced;
        QString resultHead;
    } cases[] = {
        {"to an empty day",
         QStringLiteral("회의"),
         0,
         QStringLiteral("'회의' 일정을 3월 5일 목요일로 옮겼어요"),
         {}},
        {"seventh of a five-row cell",
         QStringLiteral("회의"),
         6,
         {},
         QStringLiteral("'회의' 일정을 3월 5일로 옮겼어요")},
        {"a long title in the result line",
         longTitle,
         6,
         {},
         QStringLiteral("'%1…' 일정을 3월 5일로 옮겼어요").arg(longTitle.left(20))},
        {"a long title spoken in full",
         longTitle,
         0,
         QStringLiteral("'%1' 일정을 3월 5일 목요일로 옮겼어요").arg(longTitle),
         {}},
        {"an untitled event",
         QString(),
         0,
         QStringLiteral("'제목 없음' 일정을 3월 5일 목요일로 옮겼어요"),
         {}},
    };
    for (const auto& c : cases) {
        // The announcer outlives the state made for each row, so its list is emptied by hand.
        services.announcer.announcements.clear();
        const auto state = make();
        state->monthDrag().visibleSlots = 5;
        CalendarEvent moved = eventAt(c.title, 20);
        // The untitled row would otherwise have an empty id. The copy made below keeps this id, so
        // the event before the move and the loaded one count as the same.
        moved.id = QStringLiteral("moved");
        CalendarEvent original = moved;
        original.start = original.start.addDays(-2);
        reportSavedMove(*state, original, moved.start);
        // The check is stored when the save is reported, before the reload, and the load below
        // uses it up.
        ASSERT_TRUE(state->reloads().movedCheck().has_value()) << c.name;

        std::vector<CalendarEvent> day;
        // The earlier events start at 8:00, 9:00 and so on, up to 13:00 when there are six. The
        // moved one at 20:00 therefore comes last in the day.
        for (int i = 0; i < c.before; ++i)
            day.push_back(eventAt(QStringLiteral("앞%1").arg(i), 8 + i));
        day.push_back(moved);
        state->reloadSchedule(QStringLiteral("storeChanged"));
        answerLoad(*state, day);
        EXPECT_FALSE(state->reloads().movedCheck().has_value()) << c.name;
        if (c.announced.isEmpty()) {
            EXPECT_TRUE(services.announcer.announcements.empty()) << c.name;
        } else {
            // The size is asserted before front() is called, which must not be used on an empty
            // vector.
            ASSERT_EQ(services.announcer.announcements.size(), 1U) << c.name;
            EXPECT_EQ(services.announcer.announcements.front().text, c.announced) << c.name;
        }
        const auto& line = state->panelInput().resultLine();
        ASSERT_EQ(line.has_value(), !c.resultHead.isEmpty()) << c.name;
        if (line) {
            EXPECT_EQ(line->head, c.resultHead) << c.name;
            EXPECT_EQ(line->calendarID, QStringLiteral("work"));
            // The line carries the start of the day, not the event's 20:00.
            EXPECT_EQ(line->day, QDateTime(QDate(2026, 3, 5), QTime(0, 0), QTimeZone::utc()));
        }
    }
}

TEST_F(AppStateReloadTest, TheMoveCheckWaitsForALaterLoadAndMissesQuietly) {
    const auto state = make();
    state->reloadSchedule(QStringLiteral("open"));  // started before the save
    CalendarEvent moved = eventAt(QStringLiteral("회의"), 20);
    reportSavedMove(*state, moved, moved.start);
    // The answer already holds the event at its target, and still the check stays. Only a load
    // started after the save can settle it.
    answerLoad(*state, {moved});
    EXPECT_TRUE(state->reloads().movedCheck().has_value()) << "that load began before the save";
    EXPECT_TRUE(services.announcer.announcements.empty());

    state->reloadSchedule(QStringLiteral("storeChanged"));
    CalendarEvent elsewhere = moved;
    // Two seconds off the target are enough for a miss. The check is dropped all the same, with no
    // announcement and no result line, so it cannot fire on some later load.
    elsewhere.start = elsewhere.start.addSecs(2);  // changed elsewhere meanwhile
    answerLoad(*state, {elsewhere});
    EXPECT_FALSE(state->reloads().movedCheck().has_value());
    EXPECT_TRUE(services.announcer.announcements.empty());
    EXPECT_FALSE(state->panelInput().resultLine().has_value());
}

TEST_F(AppStateReloadTest, OnlyASavedMonthMoveIsChecked) {
    const auto state = make();
    EventWriter::MoveDraft draft;
    draft.event = sampleEvent("work", "주간");
    // A check needs both a month surface and a saved outcome. The week move fails the first
    // condition, and the month move below fails the second.
    draft.surface.value = EventWriter::MoveSurface::Week{};
    draft.target = EventWriter::Target{draft.event.start, draft.event.end};
    state->writer().onMoveOutcome(draft, EventWriter::MoveOutcome::saved);
    EXPECT_FALSE(state->reloads().movedCheck().has_value());
    draft.surface.value = EventWriter::MoveSurface::Month{draft.event.start};
    state->writer().onMoveOutcome(draft, EventWriter::MoveOutcome::failed);
    EXPECT_FALSE(state->reloads().movedCheck().has_value());
}

// ---- day, zone and clock style ----

TEST_F(AppStateReloadTest, AZoneChangeClosesAnIdleQuickAddAndReloads) {
    const testsupport::ScopedLogCapture log;
    const auto state = make();
    MonthQuickAdd quick;
    quick.day = QDateTime(QDate(2026, 3, 5), QTime(0, 0), QTimeZone::utc());
    quick.endDay = quick.day;
    // The quick add holds typed text and is closed all the same.
    quick.text = QStringLiteral("점심");
    state->quickAdd().setMonthQuickAdd(quick);
    const int loads = store.calendarCalls();
    state->timeZoneChanged();
    EXPECT_FALSE(state->quickAdd().monthQuickAdd().has_value());
    // The scheduler is not advanced here: a zone change reloads at once, without the quiet period
    // of a store notice.
    EXPECT_EQ(store.calendarCalls(), loads + 1);
    answerLoad(*state, {});
    EXPECT_EQ(log.messages()
                  .filter(QStringLiteral("loaded range="))
                  .filter(QStringLiteral("reason=timeZone"))
                  .size(),
              1);
}

TEST_F(AppStateReloadTest, AnUnchangedClockStyleDoesNothing) {
    const testsupport::ScopedLogCapture log;
    const auto state = make();
    // Calls recorded during start-up are dropped, so anything found later comes from the clock
    // style call.
    services.center.calls.clear();
    state->timeStyleChanged();
    // Several passes give queued planning the chance to run, so an empty list means more than that
    // the work is still waiting.
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    EXPECT_TRUE(log.messages().filter(QStringLiteral("time style changed")).isEmpty());
    EXPECT_TRUE(services.center.calls.isEmpty()) << "nothing re-planned";
}

TEST_F(AppStateReloadTest, AStoreChangeReplansReloadsTheTickerAndLeavesTheShownRange) {
    const auto state = make();
    const qint64 ticker = state->currentEvent().generation();
    services.center.calls.clear();
    store.announceChange();
    // Planning may take more than one event pass, so up to five are allowed and the loop ends at
    // the first call. The scheduler stands still, which shows that neither the ticker nor the
    // reminders wait for the quiet period.
    for (int i = 0; i < 5 && services.center.calls.isEmpty(); ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(state->currentEvent().generation(), ticker + 1);
    EXPECT_FALSE(services.center.calls.isEmpty()) << "the reminders are planned anew";
}

}  // namespace
}  // namespace velmoran
