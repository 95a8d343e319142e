// Keeping the shown range loaded: numbered schedule loads, the debounced reload of store
// changes that waits for a drag to end, what a load completion refreshes, the banners the
// panel derives from access and writer, and the message that tells where a month-grid move
// landed once the reload shows it. It owns the pending reload, the reason a drag deferred
// and the move to check; the models it reads and drives come in its Context. Main thread only.
#pragma once

#include <QObject>
#include <QString>
#include <chrono>
#include <optional>

#include "calendar/AccessState.h"
#include "calendar/EventReader.h"
#include "foundation/Scheduler.h"
#include "layout/MonthMoves.h"
#include "writing/EventWriter.h"

namespace velmoran {

class DetailModel;
class DisplayState;
class InputSession;
class MonthDragModel;
class ScheduleModel;

class ScheduleReloads final : public QObject {
public:
    // A saved month-grid move whose landing is told once a later load is applied.
    struct MovedCheck {
        CalendarEvent event;  // as it was before the move
        MonthWriterMove::Target target;
        qint64 afterLoad = 0;  // the schedule's startedLoads when the move was saved
    };

    // Every model outlives the object.
    struct Context {
        DisplayState& display;
        ScheduleModel& schedule;
        AccessState& access;
        EventWriter& writer;
        DetailModel& detail;
        MonthDragModel& monthDrag;
        InputSession& panelInput;
        Scheduler& scheduler;
    };

    explicit ScheduleReloads(Context context) : context_(context) {}

    // Installs the writer's closures: move outcomes, drag ends and reloads after a failure.
    void install();
    // Loads the shown range again; `why` names the cause in the log.
    void reloadSchedule(const QString& why);
    // The store's folder watch already waits for a burst of changes to end: this wait only
    // joins notices that come close together, so that a change reaches the screen at once.
    static constexpr std::chrono::milliseconds storeChangeQuiet{10};

    // The debounced, drag-aware reload of a store change: it reads again only what the
    // store's change notices named.
    void scheduleReload(const QString& why);
    void checkMovedEvent();
    [[nodiscard]] std::optional<AccessState::Card> accessCard() const;
    [[nodiscard]] bool showsWriterBanner() const;
    [[nodiscard]] bool showsAutomationNotice() const;
    // The notice that no calendar program was found, under the two above.
    [[nodiscard]] bool showsCalendarAppNotice() const;
    [[nodiscard]] bool writerDragging() const;
    [[nodiscard]] const std::optional<QString>& reloadDeferredByDrag() const {
        return reloadDeferredByDrag_;
    }
    [[nodiscard]] const std::optional<MovedCheck>& movedCheck() const { return movedCheck_; }

private:
    // A load of the shown range that looks at `scope` on disk.
    void reload(const QString& why, EventReader::Scope scope);
    void scheduleLoaded(const EventReader::Result& result);
    void moveOutcome(const EventWriter::MoveDraft& draft, EventWriter::MoveOutcome outcome);
    void dragEnded();

    Context context_;
    ScheduledAction reloadTask_;
    std::optional<QString> reloadDeferredByDrag_;
    std::optional<MovedCheck> movedCheck_;
};

}  // namespace velmoran
