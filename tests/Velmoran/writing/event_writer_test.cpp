// The event writer's phases: the whole transition table, the hook, equal writes that notify
// nobody, cancelling, the overlays of saved changes and the banner text; and the create flow.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <functional>

#include "EventWriterFixture.h"

namespace velmoran {
namespace {

using testsupport::EventWriterFixture;
using testsupport::seoul;
using testsupport::timedEvent;
using MoveOutcome = EventWriter::MoveOutcome;

// Checks how the event writer moves between its phases and what it reports on the way. A table
// runs one step to reach a phase, clears the fixture's counters, runs a second step and compares
// the phase, the number of drag-ended hooks and the last move outcome. The store answers when a
// test tells it to, so a write can be held in flight while something else happens. The remaining
// tests set phases and banners directly, cancel gestures, and follow saved changes until a later
// load makes their overlays unnecessary.
enum class Kind { dragging, editing, moving, confirming, idle };

// The cast relies on the enumerators standing in the same order as the alternatives of the phase's
// variant. Reordering either one alone would still compile and give phases the wrong kind.
Kind kindOf(const EventWriter::Phase& phase) { return static_cast<Kind>(phase.value.index()); }

// Declared early to break a circle: a step takes the fixture, a case holds steps, and the fixture
// is parameterised by the case.
class Transitions;
using Step = std::function<void(Transitions&)>;

// One row of the table. What the first step sets off is not counted; hooks and outcome belong to
// the trigger alone, and an empty outcome means that the trigger reported none.
struct TransitionCase {
    const char* name;
    Step from;
    Step trigger;
    Kind to;
    int hooks;
    std::optional<MoveOutcome> outcome;  // the last one the trigger reported
};

// The steps are public because the table's lambdas call them from outside the class.
class Transitions : public EventWriterFixture,
                    public ::testing::WithParamInterface<TransitionCase> {
public:
    // 10:00–11:00 on Tuesday, column 1.
    CalendarEvent plain = timedEvent("plain", seoul(6, 3, 10), seoul(6, 3, 11));
    // The recurring flag makes a drop stop to ask which events to move, where a plain event goes
    // straight to its write.
    CalendarEvent recurring = [this] {
        CalendarEvent e = timedEvent("series", seoul(6, 3, 14), seoul(6, 3, 15));
        e.isRecurring = true;
        return e;
    }();

    void createStep() { writer.updateCreateDrag(2, false, 100, 200); }
    // Thursday-to-Friday details do not matter here: the range is day index 4, minutes 600 to 660,
    // which is 10:00–11:00.
    void click() { writer.beginDraft({4, 600, 660}, week, calendars); }
    // The last argument is the block reason, 0 for an event that may be moved. The return value is
    // dropped, so a refused grab shows in the phase, as in the row that grabs during a save.
    void grab(const CalendarEvent& event) { writer.beginWeekMove(event, 1, week, 0); }
    // Travel is the vertical distance in points, 36 to the hour: 0 aims at the event's own times,
    // 18 is half an hour later and 36 a full hour.
    void point(double travel) {
        writer.updateWeekMove(WeekDropZone::timeline(1, 400), calendar, false, travel);
    }
    // Waits for the drop's future, so it suits drops that end without a store answer. Rows that
    // leave a write pending call the writer directly.
    void drop() { finish(writer.drop(schedule)); }
    // Pointing before the drop is required: without a target the drop would return the event and
    // never reach the question.
    void confirm() {
        grab(recurring);
        point(36);
        writer.drop(schedule);  // the series check stays pending
    }
    // Leaves the writer in the editing phase with its draft marked as saving. In that state the
    // table expects a create step, a click, a grab and a cancel to leave it editing.
    void saving() {
        click();
        save(QStringLiteral("점심"));  // the add stays pending
    }
};

TEST_P(Transitions, PhaseHookAndOutcome) {
    const TransitionCase& c = GetParam();
    c.from(*this);
    // Reaching the start phase can itself run the hook or report an outcome; dropping the
    // recurring event does both. Clearing has to come between the two steps.
    clearCounts();
    c.trigger(*this);
    EXPECT_EQ(kindOf(writer.phase()), c.to);
    EXPECT_EQ(dragEnded, c.hooks);
    EXPECT_EQ(lastOutcome(), c.outcome);
}

// Nothing to do, as the writer starts out idle.
const Step idle = [](Transitions&) {};
const Step dragging = [](Transitions& w) { w.createStep(); };
const Step editing = [](Transitions& w) { w.click(); };
const Step savingDraft = [](Transitions& w) { w.saving(); };
const Step moving = [](Transitions& w) { w.grab(w.plain); };
const Step confirming = [](Transitions& w) { w.confirm(); };
const Step createStep = [](Transitions& w) { w.createStep(); };
const Step click = [](Transitions& w) { w.click(); };
// An event other than the fixture's two, so grabbing it while a question is open has to give up
// the earlier move, reported as returned.
const Step grabOther = [](Transitions& w) {
    w.grab(timedEvent("other", seoul(6, 4, 8), seoul(6, 4, 9)));
};
const Step cancel = [](Transitions& w) { w.writer.cancel(); };

// The hook column follows one rule: it is 1 when the writer leaves a drag, either dragging or
// moving, for a phase that is not one. A move turning into a create drag therefore gives 0, and a
// click during a move gives 1. A click while confirming gives 0, because the hook already ran at
// the drop.
INSTANTIATE_TEST_SUITE_P(
    Table, Transitions,
    ::testing::Values(
        TransitionCase{"idleCreateStep", idle, createStep, Kind::dragging, 0, {}},
        TransitionCase{"draggingCreateStep", dragging, createStep, Kind::dragging, 0, {}},
        TransitionCase{"movingCreateStep", moving, createStep, Kind::dragging, 0, {}},
        TransitionCase{"editingCreateStep", editing, createStep, Kind::dragging, 0, {}},
        TransitionCase{"savingCreateStep", savingDraft, createStep, Kind::editing, 0, {}},
        TransitionCase{"confirmingCreateStep", confirming, createStep, Kind::dragging, 0,
                       MoveOutcome::returned},
        TransitionCase{"draggingEnds",
                       dragging,
                       [](Transitions& w) { w.writer.endCreateDrag(w.week, w.calendars); },
                       Kind::editing,
                       1,
                       {}},
        TransitionCase{"emptyDraftGestureEnds",
                       editing,
                       [](Transitions& w) { w.writer.endCreateDrag(w.week, w.calendars); },
                       Kind::idle,
                       0,
                       {}},
        TransitionCase{"idleClick", idle, click, Kind::editing, 0, {}},
        TransitionCase{"draggingClick", dragging, click, Kind::editing, 1, {}},
        TransitionCase{"movingClick", moving, click, Kind::editing, 1, {}},
        TransitionCase{"confirmingClick", confirming, click, Kind::editing, 0,
                       MoveOutcome::returned},
        TransitionCase{"savingClick", savingDraft, click, Kind::editing, 0, {}},
        TransitionCase{"editingTitle",
                       editing,
                       [](Transitions& w) { w.writer.setDraftTitle(QStringLiteral("점심")); },
                       Kind::editing,
                       0,
                       {}},
        TransitionCase{"saveStarts",
                       editing,
                       [](Transitions& w) { w.save(QStringLiteral("점심")); },
                       Kind::editing,
                       0,
                       {}},
        TransitionCase{"saveSaved",
                       savingDraft,
                       [](Transitions& w) {
                           w.store.answerAdd(WriteResult::Kind::saved);
                           // The writer may react to the answer after the call returns, so the row
                           // waits for idle before the phase is compared.
                           testsupport::spinUntil([&] { return w.writer.phase().isIdle(); });
                       },
                       Kind::idle,
                       0,
                       {}},
        TransitionCase{"saveFailed",
                       savingDraft,
                       [](Transitions& w) {
                           w.store.answerAdd(WriteResult::Kind::readOnly);
                           // The phase is editing both before and after the failure, so the wait
                           // watches the saving flag instead of the kind.
                           testsupport::spinUntil(
                               [&] { return !w.writer.phase().editingDraft()->isSaving; });
                       },
                       Kind::editing,
                       0,
                       {}},
        TransitionCase{"idleGrab", idle, grabOther, Kind::moving, 0, {}},
        TransitionCase{"draggingGrab", dragging, grabOther, Kind::moving, 0, {}},
        TransitionCase{"editingGrab", editing, grabOther, Kind::moving, 0, {}},
        TransitionCase{"savingGrab", savingDraft, grabOther, Kind::editing, 0, {}},
        TransitionCase{"confirmingGrab", confirming, grabOther, Kind::moving, 0,
                       MoveOutcome::returned},
        TransitionCase{
            "movingPointer", moving, [](Transitions& w) { w.point(18); }, Kind::moving, 0, {}},
        TransitionCase{"dropWithoutTarget", moving, [](Transitions& w) { w.drop(); }, Kind::idle, 1,
                       MoveOutcome::returned},
        TransitionCase{"dropOnOwnTimes", moving,
                       [](Transitions& w) {
                           // Zero travel still sets a target, equal to the event's own times. That
                           // is why this drop reports unchanged, while a drop with no target
                           // reports returned.
                           w.point(0);
                           w.drop();
                       },
                       Kind::idle, 1, MoveOutcome::unchanged},
        TransitionCase{"dropPlain",
                       moving,
                       [](Transitions& w) {
                           // An hour down, 10:00–11:00 to 11:00–12:00. The writer is idle as soon
                           // as the event is dropped, with no outcome until the store answers.
                           w.point(36);
                           w.writer.drop(w.schedule);  // the write stays pending
                       },
                       Kind::idle,
                       1,
                       {}},
        TransitionCase{"dropRecurring", idle, confirming, Kind::confirming, 1,
                       MoveOutcome::confirming},
        TransitionCase{"cancelMove", moving,
                       [](Transitions& w) { w.writer.cancelMove(QStringLiteral("plain")); },
                       Kind::idle, 1, MoveOutcome::returned},
        TransitionCase{"answerThisEvent",
                       confirming,
                       [](Transitions& w) {
                           w.writer.answerConfirm(MoveConfirm::Choice::thisEvent, w.schedule);
                       },
                       Kind::idle,
                       0,
                       {}},
        TransitionCase{
            "answerCancel", confirming,
            [](Transitions& w) { w.writer.answerConfirm(MoveConfirm::Choice::cancel, w.schedule); },
            Kind::idle, 0, MoveOutcome::returned},
        TransitionCase{"cancelIdle", idle, cancel, Kind::idle, 0, {}},
        TransitionCase{"cancelDragging", dragging, cancel, Kind::idle, 1, {}},
        TransitionCase{"cancelEditing", editing, cancel, Kind::idle, 0, {}},
        TransitionCase{"cancelSaving", savingDraft, cancel, Kind::editing, 0, {}},
        TransitionCase{"cancelMoving", moving, cancel, Kind::idle, 1, MoveOutcome::returned},
        TransitionCase{"cancelConfirming", confirming, cancel, Kind::idle, 0,
                       MoveOutcome::returned}),
    [](const auto& row) { return row.param.name; });

using EventWriterState = EventWriterFixture;

TEST_F(EventWriterState, EqualWritesNotifyNobodyButRunTheHook) {
    QSignalSpy phase(&writer, &EventWriter::phaseChanged);
    QSignalSpy banner(&writer, &EventWriter::bannerChanged);
    // The writer is already idle and has no banner, so both writes repeat the current value.
    writer.setPhase(Phase::idle());
    writer.setBanner(std::nullopt);
    EXPECT_EQ(phase.count(), 0);
    EXPECT_EQ(banner.count(), 0);

    writer.setPhase(Phase::dragging({0, 0, 15}));
    writer.setPhase(Phase::dragging({0, 0, 15}));
    EXPECT_EQ(phase.count(), 1);
    // Dragging to moving: still a drag, no hook; moving to confirming: the hook, once.
    writer.setPhase(Phase::moving({}));
    EXPECT_EQ(dragEnded, 0);
    writer.setPhase(Phase::confirming({}));
    EXPECT_EQ(dragEnded, 1);
    // One signal each for dragging, moving and confirming; the repeated dragging and the first
    // idle added none.
    EXPECT_EQ(phase.count(), 3);

    EventWriter::Banner failed{WriteResult::Kind::readOnly, QStringLiteral("회의"),
                               EventWriter::Banner::Kind::move, std::nullopt};
    writer.setBanner(failed);
    writer.setBanner(failed);
    EXPECT_EQ(banner.count(), 1);
}

TEST_F(EventWriterState, CancelWhileIdleOnlyResetsTheHaptics) {
    // Done before the cancel, which has to leave the haptics not outside even though no drag is
    // under way.
    haptics.hapticTick(std::nullopt, false);
    QSignalSpy phase(&writer, &EventWriter::phaseChanged);
    writer.cancel();
    EXPECT_FALSE(haptics.outside);
    EXPECT_EQ(phase.count(), 0);
    EXPECT_EQ(dragEnded, 0);
    EXPECT_TRUE(outcomes.empty());
}

TEST_F(EventWriterState, CancelledCreateDragIgnoresTheRestOfTheGesture) {
    // On the timeline's scale, y 44 to 62 is 01:00 to 01:30.
    writer.updateCreateDrag(1, false, 44, 62);
    writer.cancel();
    EXPECT_TRUE(writer.ignoringCurrentDrag());
    // The pointer is still down after the cancel, so updates keep coming. Without the ignoring
    // flag this one would start a new drag.
    writer.updateCreateDrag(1, false, 44, 100);
    EXPECT_TRUE(writer.phase().isIdle());
    // Ending the gesture opens no draft, and it clears the flag so that the next drag counts
    // again.
    writer.endCreateDrag(week, calendars);
    EXPECT_TRUE(writer.phase().isIdle());
    EXPECT_FALSE(writer.ignoringCurrentDrag());
}

TEST_F(EventWriterState, SettledMovesReplaceTheirEventsLaterOneWinning) {
    const CalendarEvent a = timedEvent("a", seoul(6, 3, 9), seoul(6, 3, 10));
    const CalendarEvent b = timedEvent("b", seoul(6, 3, 11), seoul(6, 3, 12));
    // With no moves recorded the list comes back as it went in.
    EXPECT_EQ(writer.applySettledMoves({a, b}), (std::vector{a, b}));

    // Through the move flow's overlay: two moves of "a" in a row, the later one stays.
    writer.saveMove({a, 0, {EventWriter::MoveSurface::Week{week}}, std::nullopt, {}},
                    {seoul(6, 4, 9), seoul(6, 4, 10)}, MoveSpan::thisEvent,
                    {EventWriter::MoveSurface::Week{week}}, {});
    writer.saveMove({a, 0, {EventWriter::MoveSurface::Week{week}}, std::nullopt, {}},
                    {seoul(6, 6, 9), seoul(6, 6, 10)}, MoveSpan::thisEvent,
                    {EventWriter::MoveSurface::Week{week}}, {});
    // Neither move has been answered, so the overlay already applies while writes are in flight.
    // Event a is replaced in its place, not added a second time, and b is left alone.
    const std::vector<CalendarEvent> shown = writer.applySettledMoves({a, b});
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].start, seoul(6, 6, 9));
    EXPECT_EQ(shown[1], b);
}

TEST_F(EventWriterState, PruneKeepsEqualAndInFlightEntries) {
    // A draft saved while load 3 was the last started.
    schedule.countStartedLoad();
    schedule.countStartedLoad();
    schedule.countStartedLoad();
    writer.beginDraft({0, 600, 660}, week, calendars);
    // The future is kept, the store answered, and then the future awaited. Waiting before the
    // answer would not end, since the add is pending until then.
    const QFuture<void> saved = save(QStringLiteral("점심"));
    store.answerAdd(WriteResult::Kind::saved);
    finish(saved);
    ASSERT_TRUE(writer.settled());
    // The number of the last load started when the save finished; that load may have read the
    // calendar before the change was in it.
    EXPECT_EQ(writer.settled()->afterLoad, 3);

    // A move saved at load 3 and one still in flight.
    const EventWriter::MoveSurface surface{EventWriter::MoveSurface::Week{week}};
    const CalendarEvent a = timedEvent("a", seoul(6, 3, 9), seoul(6, 3, 10));
    const CalendarEvent b = timedEvent("b", seoul(6, 3, 11), seoul(6, 3, 12));
    const QFuture<void> moved =
        writer.saveMove({a, 0, surface, std::nullopt, {}}, {seoul(6, 4, 9), seoul(6, 4, 10)},
                        MoveSpan::thisEvent, surface, [this] { return schedule.startedLoads(); });
    writer.saveMove({b, 0, surface, std::nullopt, {}}, {seoul(6, 4, 11), seoul(6, 4, 12)},
                    MoveSpan::thisEvent, surface, [this] { return schedule.startedLoads(); });
    // Answers the first of the two pending moves, so a gets its load number while b stays without
    // one.
    store.answerMove(WriteResult::Kind::saved);
    finish(moved);
    ASSERT_EQ(writer.settledMoves().size(), 2u);
    EXPECT_EQ(writer.settledMoves()[0].afterLoad, 3);
    EXPECT_EQ(writer.settledMoves()[1].afterLoad, std::nullopt);

    // Load 3 is equal to the recorded number, not later, so it cannot be relied on to contain the
    // changes and both overlays stay.
    writer.pruneSettled(3);
    EXPECT_TRUE(writer.settled());
    EXPECT_EQ(writer.settledMoves().size(), 2u);
    // Any load after 3 is enough to drop the draft and the move of a. The move of b has no number
    // yet, so even load 1000 does not remove it.
    writer.pruneSettled(1000);
    EXPECT_FALSE(writer.settled());
    ASSERT_EQ(writer.settledMoves().size(), 1u);
    EXPECT_EQ(writer.settledMoves()[0].originalID, QStringLiteral("b"));
}

TEST(EventWriterBanner, MessageByKind) {
    using Banner = EventWriter::Banner;
    EXPECT_EQ((Banner{WriteResult::Kind::readOnly, QStringLiteral("회의"), Banner::Kind::move, {}}
                   .message()),
              QStringLiteral("'회의' 일정은 바꿀 수 없는 캘린더에 있어 옮기지 못했어요."));
    EXPECT_EQ(
        (Banner{WriteResult::Kind::readOnly, QStringLiteral("회의"), Banner::Kind::deleteEvent, {}}
             .message()),
        QStringLiteral("'회의' 일정은 바꿀 수 없는 캘린더에 있어 지우지 못했어요."));
    // This kind has its own text whatever the result and title: here the result is saved and the
    // title empty, and there is still a message.
    EXPECT_EQ(
        (Banner{WriteResult::Kind::saved, QString(), Banner::Kind::needsCalendarApp, {}}.message()),
        QStringLiteral("이 반복은 캘린더 앱에서 고칠 수 있어요."));
    // A saved move has nothing to report. QString compares null and empty strings as equal, so
    // either would pass.
    EXPECT_EQ((Banner{WriteResult::Kind::saved, QStringLiteral("회의"), Banner::Kind::move, {}}
                   .message()),
              QString());
}

}  // namespace
}  // namespace velmoran
