// The model behind every calendar change made by pointing: drag-to-create in the week view,
// drag-to-move in the week and month views, the confirmation asked before some moves, and the
// failure banner of the panel header. One `phase` sequences every flow; saved changes stay
// drawn from the writer's overlays (`settled`, `settledMoves`) until a schedule load started
// after the save has been applied. Main thread only.
//
//     writer.updateCreateDrag(day, false, startY, y);   // every pointer step
//     writer.endCreateDrag(week, schedule.calendars()); // a draft with its quick-add form
//     writer.saveDraft(loads, calendars, values);       // through the adder
//
//     writer.beginWeekMove(event, column, week, moveBlockReason(event, calendars, saving));
//     writer.updateWeekMove(zone, calendar, false, travel);
//     writer.drop(schedule);  // saves, confirms or returns
//
// A write, once started, is never cancelled: flags (`isSaving`, `savingIDs`), not locks, keep
// the writer's own operations off its draft or event until it ends.
#pragma once

#include <QDateTime>
#include <QFuture>
#include <QObject>
#include <QSet>
#include <QString>
#include <functional>
#include <optional>
#include <variant>
#include <vector>

#include "calendar/CalendarEvent.h"
#include "calendar/CalendarSource.h"
#include "calendar/MoveEventRequest.h"
#include "calendar/WriteResult.h"
#include "layout/DragHaptics.h"
#include "layout/WeekRange.h"
#include "quickadd/QuickDisplay.h"
#include "quickadd/QuickFormState.h"
#include "quickadd/QuickValues.h"
#include "writing/AddWriter.h"
#include "writing/MoveConfirm.h"
#include "writing/WeekCreateRange.h"

namespace velmoran {

class CalendarStore;
class ScheduleModel;
class Scheduler;

class EventWriter : public QObject {
    Q_OBJECT

public:
    // A create draft with its quick-add form.
    struct Draft {
        WeekCreateRange range;
        WeekRange week;                        // the week shown when the draft was made
        QString title;                         // the text typed into the form's line
        std::optional<CalendarInfo> calendar;  // the fallback calendar
        std::optional<WriteResult> failure;    // why the last save failed
        bool isSaving = false;                 // a save is in flight: the draft is frozen
        std::optional<QuickDisplay> display;   // the reading of `title`
        QuickFormState form;
        // Kept by the quick-add form model while the draft is not saving: the block its values
        // give, whether they cannot be drawn in this week, their title and calendar.
        std::optional<WeekCreateRange> shownRange;
        bool placeholderHidden = false;
        std::optional<QString> shownTitle;
        std::optional<QString> shownCalendarID;

        bool operator==(const Draft&) const = default;
    };

    // The last saved draft, drawn until a load started after `afterLoad` is applied.
    struct Settled {
        Draft draft;
        qint64 afterLoad = 0;
        bool operator==(const Settled&) const = default;
    };

    struct Target {
        QDateTime start;
        QDateTime end;
        bool operator==(const Target&) const = default;
    };

    // Where a move was grabbed.
    struct MoveSurface {
        struct Week {
            WeekRange week;
            bool operator==(const Week&) const = default;
        };
        struct Month {
            QDateTime grabbedDay;  // the start of the grabbed day cell
            bool operator==(const Month&) const = default;
        };
        std::variant<Week, Month> value;
        bool operator==(const MoveSurface&) const = default;
    };

    struct MoveDraft {
        CalendarEvent event;      // as grabbed
        int grabbedDayIndex = 0;  // the column under the grab; 0 in the month view
        MoveSurface surface;
        std::optional<Target> target;  // the times if dropped now; none over no valid place
        WeekDropZone zone;
        bool operator==(const MoveDraft&) const = default;
    };

    // A dropped move waiting for the answer on the confirmation card.
    struct Confirm {
        MoveDraft move;
        Target target;
        MoveConfirm::Kind kind;
        bool futureBlocked = false;  // the following occurrences cannot be moved
        bool futurePending = false;  // the check that decides it is still running
        bool operator==(const Confirm&) const = default;
    };

    // A move that is being written, or was written, drawn in place of its event.
    struct SettledMove {
        QString originalID;
        CalendarEvent moved;
        std::optional<qint64> afterLoad;  // none while the write is in flight
        bool operator==(const SettledMove&) const = default;
    };

    struct Banner {
        enum class Kind { move, deleteEvent, needsCalendarApp };
        WriteResult result = WriteResult::Kind::saved;
        QString title;
        Kind kind = Kind::move;
        std::optional<QDateTime> day;  // needsCalendarApp: the day the calendar app opens at

        // The banner's sentence; empty for a `saved` result.
        [[nodiscard]] QString message() const;
        bool operator==(const Banner&) const = default;
    };

    // The block the week view draws for a create draft.
    struct Placeholder {
        WeekCreateRange range;
        QString title;
        bool isSettled = false;
        std::optional<WeekRange> week;  // none while dragging
        std::optional<QString> calendarID;
        bool isDragging = false;
        bool operator==(const Placeholder&) const = default;
    };

    enum class MoveOutcome { returned, unchanged, confirming, saved, failed };

    struct Phase {
        struct Dragging {
            WeekCreateRange range;
            bool operator==(const Dragging&) const = default;
        };
        struct Editing {
            Draft draft;
            bool operator==(const Editing&) const = default;
        };
        struct Moving {
            MoveDraft draft;
            bool operator==(const Moving&) const = default;
        };
        struct Confirming {
            Confirm confirm;
            bool operator==(const Confirming&) const = default;
        };
        struct Idle {
            bool operator==(const Idle&) const = default;
        };

        static Phase dragging(WeekCreateRange range) { return {Dragging{range}}; }
        static Phase editing(Draft draft) { return {Editing{std::move(draft)}}; }
        static Phase moving(MoveDraft draft) { return {Moving{std::move(draft)}}; }
        static Phase confirming(Confirm confirm) { return {Confirming{std::move(confirm)}}; }
        static Phase idle() { return {Idle{}}; }

        [[nodiscard]] const WeekCreateRange* draggingRange() const;
        [[nodiscard]] const Draft* editingDraft() const;
        [[nodiscard]] const MoveDraft* movingDraft() const;
        [[nodiscard]] const Confirm* pendingConfirm() const;
        [[nodiscard]] bool isIdle() const { return std::holds_alternative<Idle>(value); }

        std::variant<Dragging, Editing, Moving, Confirming, Idle> value = Idle{};
        bool operator==(const Phase&) const = default;
    };

    using LoadCounter = std::function<qint64()>;
    using CalendarsProvider = std::function<std::vector<CalendarInfo>()>;

private:
    /// The step of the flow in progress.
    Q_PROPERTY(Phase phase READ phase WRITE setPhase NOTIFY phaseChanged)
    /// The last saved create draft, drawn until a later load shows the event.
    Q_PROPERTY(std::optional<Settled> settled READ settled NOTIFY settledChanged)
    /// Moves being written or written, drawn in place until a later load shows them.
    Q_PROPERTY(std::vector<SettledMove> settledMoves READ settledMoves NOTIFY settledMovesChanged)
    /// The failure banner of the panel header.
    Q_PROPERTY(std::optional<Banner> banner READ banner WRITE setBanner NOTIFY bannerChanged)
    /// A move travelling back to where it came from.
    Q_PROPERTY(std::optional<MoveDraft> returning READ returning NOTIFY returningChanged)
    /// Keys of the events whose move is being written; they cannot be grabbed.
    Q_PROPERTY(QSet<QString> savingIDs READ savingIDs NOTIFY savingIDsChanged)

public:
    // The store, the haptics and the scheduler outlive the writer; its adder writes to the
    // same store.
    EventWriter(CalendarStore& store, DragHaptics& haptics, Scheduler& scheduler,
                QObject* parent = nullptr);

    [[nodiscard]] const Phase& phase() const { return phase_; }
    // Stores the phase (notifying only on a change), then calls onDragEnded when a create or
    // move drag gave way to something else.
    void setPhase(Phase phase);
    [[nodiscard]] const std::optional<Settled>& settled() const { return settled_; }
    [[nodiscard]] const std::vector<SettledMove>& settledMoves() const { return settledMoves_; }
    [[nodiscard]] const std::optional<Banner>& banner() const { return banner_; }
    void setBanner(std::optional<Banner> banner);
    [[nodiscard]] const std::optional<MoveDraft>& returning() const { return returning_; }
    [[nodiscard]] const QSet<QString>& savingIDs() const { return savingIDs_; }
    [[nodiscard]] CalendarStore& store() const { return store_; }
    [[nodiscard]] AddWriter& adds() { return adds_; }
    [[nodiscard]] DragHaptics& haptics() const { return haptics_; }
    [[nodiscard]] bool ignoringCurrentDrag() const { return ignoringCurrentDrag_; }
    [[nodiscard]] bool cancelWhenSaved() const { return cancelWhenSaved_; }

    // Installed by the owner; one not installed is skipped.
    std::function<void()> onDragEnded;
    std::function<void(const MoveDraft&, MoveOutcome)> onMoveOutcome;
    std::function<void()> requestReload;

    // Abandons whatever is in progress; a save in flight runs to its end.
    void cancel();
    // The events with every settled move in place of its event, in their order.
    [[nodiscard]] std::vector<CalendarEvent> applySettledMoves(
        std::vector<CalendarEvent> events) const;
    // The same without a copy when no settled move is among them.
    [[nodiscard]] SharedEvents applySettledMoves(const SharedEvents& events) const;
    // Forgets the overlays that the load numbered `appliedLoad` now shows.
    void pruneSettled(qint64 appliedLoad);

    // ---- drag-to-create ----

    void updateCreateDrag(int dayIndex, bool quiet, double startY, double currentY);
    void endCreateDrag(const WeekRange& week, const std::vector<CalendarInfo>& calendars);
    void beginDraft(const WeekCreateRange& range, const WeekRange& week,
                    const std::vector<CalendarInfo>& calendars);
    void setDraftTitle(const QString& text);
    // The reading of `text`; dropped when the draft's title has moved on.
    void setDraftDisplay(const QuickDisplay& display, const QString& text);
    // Saves the draft with the form's values; finishes when the outcome is in the writer.
    QFuture<void> saveDraft(LoadCounter loads, CalendarsProvider calendars,
                            const QuickValues& values);
    [[nodiscard]] std::optional<Placeholder> placeholder() const;

    // ---- drag-to-move ----

    // Whether the move started; `blockReason` is moveBlockReason's answer.
    bool beginWeekMove(const CalendarEvent& event, int grabbedDayIndex, const WeekRange& week,
                       int blockReason);
    bool beginMonthMove(const CalendarEvent& event, const QDateTime& grabbedDay, int blockReason,
                        const Calendar& calendar);
    void updateWeekMove(const WeekDropZone& zone, const Calendar& calendar, bool quiet,
                        double travelY);
    void updateMonthMove(const std::optional<QDateTime>& day, const Calendar& calendar);
    void cancelMove(const QString& eventID);
    // Ends the drag; finishes after the write or the series check it started.
    QFuture<void> drop(const ScheduleModel& schedule);
    QFuture<void> answerConfirm(MoveConfirm::Choice choice, const ScheduleModel& schedule);
    QFuture<void> saveMove(const MoveDraft& draft, const Target& target, MoveSpan span,
                           const MoveSurface& surface, LoadCounter loads);
    // Lets the preview travel from the draft's target back to the event's place.
    void animateReturn(const MoveDraft& draft);
    // The moving draft, the confirmation's move, or the one travelling back.
    [[nodiscard]] std::optional<MoveDraft> activeMove() const;

Q_SIGNALS:
    void phaseChanged();
    void settledChanged();
    void settledMovesChanged();
    void bannerChanged();
    void returningChanged();
    void savingIDsChanged();

private:
    void setSettled(std::optional<Settled> settled);
    void setSettledMoves(std::vector<SettledMove> moves);
    void setReturning(std::optional<MoveDraft> returning);
    void setSavingIDs(QSet<QString> ids);
    void report(const MoveDraft& draft, MoveOutcome outcome) const;
    bool beginMove(MoveDraft draft, int blockReason);
    [[nodiscard]] Draft newDraft(const WeekCreateRange& range, const WeekRange& week,
                                 const std::vector<CalendarInfo>& calendars) const;
    [[nodiscard]] bool isSavingDraft() const;
    QFuture<void> openConfirm(const MoveDraft& draft, const Target& target);
    void finishSave(const Draft& saving, const std::optional<WriteResult>& result,
                    const LoadCounter& loads, const CalendarsProvider& calendars);
    void finishMove(const MoveDraft& result, const WriteResult& outcome, const LoadCounter& loads);

    Phase phase_;
    std::optional<Settled> settled_;
    std::vector<SettledMove> settledMoves_;
    std::optional<Banner> banner_;
    std::optional<MoveDraft> returning_;
    QSet<QString> savingIDs_;
    CalendarStore& store_;
    bool ignoringCurrentDrag_ = false;
    bool cancelWhenSaved_ = false;
    AddWriter adds_;
    DragHaptics& haptics_;
    Scheduler& scheduler_;
};

}  // namespace velmoran
