/*
 * Holds the calendars, events and colours the app shows, and replaces them when a load from the
 * reader finishes. A result passes through load into apply, which picks a handler for loaded,
 * unauthorized or failed. The loaded data is kept unfiltered beside the shown data, and
 * applyFilters derives the second from the first using the hidden ids and the preferred default
 * calendar. Results of overtaken or cancelled loads are dropped without touching this state.
 */
#include "calendar/ScheduleModel.h"

#include <algorithm>

#include "foundation/AssignIfChanged.h"
#include "foundation/Log.h"

namespace velmoran {

ScheduleModel::ScheduleModel(CalendarStore& store, QObject* parent)
    : QObject(parent), reader_(store) {}

// Only stores the ids; the shown events follow when applyFilters next runs.
void ScheduleModel::setHiddenCalendarIDs(const QSet<QString>& ids) {
    assignIfChanged(this, hiddenCalendarIDs_, ids, &ScheduleModel::hiddenCalendarIDsChanged);
}

void ScheduleModel::setIsLoading(bool loading) {
    assignIfChanged(this, isLoading_, loading, &ScheduleModel::isLoadingChanged);
}

// Signals on every call, without comparing the new palettes with the old ones.
void ScheduleModel::setPalettes(Palettes palettes) {
    palettes_ = std::move(palettes);
    Q_EMIT palettesChanged();
}

void ScheduleModel::cancelLoadTask() const {
    if (loadTask_) loadTask_->cancellation.cancel();
}

ScheduleModel::LoadTask ScheduleModel::load(const QString& reason, const DateInterval& interval,
                                            const QString& rangeText, qint64 loadNumber,
                                            Completion completion, EventReader::Scope scope) {
    LoadTask task;
    // Must be read before reader_.load, which is expected to raise the generation by one. If it
    // stands at 4, this load expects 5; a further load makes it 6, and this one's result is then
    // dropped.
    const qint64 generation = reader_.generation() + 1;
    // The interval spans the reader's round trip, overtaken or not, so a trace shows every
    // load that was asked for and how long the store took.
    Log::calendar().debug(QStringLiteral("signpost begin load reason=%1").arg(reason));
    // With this object as context, the continuation runs in its thread and not after it is
    // destroyed. A dropped result returns early and leaves the loading flag as it is, since a
    // newer load may still be running.
    task.finished =
        reader_.load(interval, task.cancellation, scope)
            .then(this, [this, generation, cancellation = task.cancellation, reason, interval,
                         rangeText, loadNumber, completion = std::move(completion)](
                            std::optional<EventReader::Result> result) {
                Log::calendar().debug(QStringLiteral("signpost end load reason=%1").arg(reason));
                // Overtaken between the reader's answer and this step: as if it had said
                // nothing.
                if (!result || cancellation.isCancelled() || reader_.generation() != generation)
                    return;
                // The events are shared, not copied: the completion sees them too.
                apply(*result, interval, rangeText, reason);
                // The load number is set before the loading flag signals, and the completion comes
                // last, so both find the new state in place. The completion also runs for
                // unauthorized and failed results, but not for dropped ones.
                appliedLoad_ = loadNumber;
                setIsLoading(false);
                if (completion) completion(*result);
            });
    return task;
}

void ScheduleModel::apply(EventReader::Result result, const DateInterval& interval,
                          const QString& rangeText, const QString& reason) {
    if (auto* loaded = std::get_if<EventReader::Loaded>(&result)) {
        applyLoaded(*loaded, interval, rangeText, reason);
    } else if (std::holds_alternative<EventReader::Unauthorized>(result)) {
        applyUnauthorized();
    } else {
        applyFailed(std::get<EventReader::Failed>(result));
    }
}

// The order matters: applyFilters and checkPreferredDefault read the loaded calendars and events,
// so those are stored first. Palettes are set before the events, so a listener to eventsChanged
// already finds the new colours.
void ScheduleModel::applyLoaded(EventReader::Loaded& loaded, const DateInterval& interval,
                                const QString& rangeText, const QString& reason) {
    assignIfChanged(this, interval_, interval, &ScheduleModel::intervalChanged);
    assignIfChanged(this, loadedCalendars_, loaded.calendars,
                    &ScheduleModel::loadedCalendarsChanged);
    const std::size_t count = loaded.events->size();
    loadedEvents_ = loaded.events;
    Palettes palettes;
    for (const CalendarInfo& calendar : loaded.calendars)
        palettes.try_emplace(calendar.id, CalendarColors::palette(calendar.color));
    setPalettes(std::move(palettes));
    applyFilters();
    checkPreferredDefault();
    assignIfChanged(this, loadFailed_, false, &ScheduleModel::loadFailedChanged);
    Log::calendar().log(QStringLiteral("loaded range=%1 events=%2 calendars=%3 reason=%4")
                            .arg(rangeText, QString::number(count),
                                 QString::number(loaded.calendars.size()), reason));
}

void ScheduleModel::applyUnauthorized() {
    assignIfChanged(this, interval_, std::nullopt, &ScheduleModel::intervalChanged);
    // An empty vector, not a null pointer, because setEvents and applyFilters dereference what is
    // held here.
    loadedEvents_ = shareEvents({});
    assignIfChanged(this, loadedCalendars_, std::vector<CalendarInfo>{},
                    &ScheduleModel::loadedCalendarsChanged);
    setEvents(loadedEvents_);
    assignIfChanged(this, calendars_, std::vector<CalendarInfo>{},
                    &ScheduleModel::calendarsChanged);
    setPalettes({});
    // Missing access is not reported as a failed load, so an earlier failure is cleared as well.
    assignIfChanged(this, loadFailed_, false, &ScheduleModel::loadFailedChanged);
}

void ScheduleModel::applyFailed(const EventReader::Failed& failed) {
    Log::calendar().error(QStringLiteral("일정 읽기 실패: %1").arg(failed.message));
    // The calendars and their colours stay, so names and the default calendar are kept.
    assignIfChanged(this, interval_, std::nullopt, &ScheduleModel::intervalChanged);
    assignIfChanged(this, loadFailed_, true, &ScheduleModel::loadFailedChanged);
    loadedEvents_ = shareEvents({});
    setEvents(loadedEvents_);
}

// Compares pointers first and contents second, so a reload that brings equal events sends no
// signal. Neither the argument nor the events already held may be null.
void ScheduleModel::setEvents(SharedEvents events) {
    if (events == events_) return;
    if (*events == *events_) {
        // Equal events keep the shown vector, and the loaded one becomes it too, so that one
        // copy stays alive.
        if (events == loadedEvents_) loadedEvents_ = events_;
        return;
    }
    events_ = std::move(events);
    Q_EMIT eventsChanged();
}

// Only a complete, successful load can tell that the preferred calendar is gone; an empty list
// says nothing about it.
void ScheduleModel::checkPreferredDefault() {
    if (!preferredDefaultID_ || loadedCalendars_.empty()) return;
    // The callback also fires when the preferred calendar is still listed but has become
    // read-only.
    if (writablePreferred() == nullptr && onPreferredDefaultMissing_) onPreferredDefaultMissing_();
}

// The pointer leads into loadedCalendars_ and is valid only until that list is next changed.
const CalendarInfo* ScheduleModel::writablePreferred() const {
    if (!preferredDefaultID_) return nullptr;
    const auto found = std::find_if(
        loadedCalendars_.begin(), loadedCalendars_.end(),
        [&](const CalendarInfo& c) { return c.id == *preferredDefaultID_ && !c.isReadOnly; });
    return found == loadedCalendars_.end() ? nullptr : &*found;
}

void ScheduleModel::applyFilters() {
    const auto hidden = [&](const CalendarEvent& event) {
        return hiddenCalendarIDs_.contains(event.calendarID);
    };
    // When nothing is hidden, the loaded vector is shared as it is. Otherwise the visible events
    // are copied into a new one, and loadedEvents_ stays whole so that calendars can be shown
    // again without a reload.
    if (std::any_of(loadedEvents_->begin(), loadedEvents_->end(), hidden)) {
        std::vector<CalendarEvent> shown;
        std::remove_copy_if(loadedEvents_->begin(), loadedEvents_->end(), std::back_inserter(shown),
                            hidden);
        setEvents(shareEvents(std::move(shown)));
    } else {
        setEvents(loadedEvents_);
    }

    // The default mark is changed on a copy, because systemDefaultCalendar needs the system's own
    // marks in loadedCalendars_. Hidden calendars stay in this list; only their events are left
    // out.
    std::vector<CalendarInfo> listed = loadedCalendars_;
    // Exactly the preferred calendar carries the mark, even where the system marks another.
    if (writablePreferred() != nullptr) {
        for (CalendarInfo& calendar : listed)
            calendar.isDefault = calendar.id == *preferredDefaultID_;
    }
    assignIfChanged(this, calendars_, std::move(listed), &ScheduleModel::calendarsChanged);
}

QString ScheduleModel::calendarTitle(const QString& id) const {
    const auto found = std::find_if(calendars_.begin(), calendars_.end(),
                                    [&](const CalendarInfo& c) { return c.id == id; });
    // An unknown id gives a null string, not an error.
    return found == calendars_.end() ? QString() : found->title;
}

std::optional<CalendarPalette> ScheduleModel::palette(const QString& calendarID) const {
    const auto found = palettes_.find(calendarID);
    if (found == palettes_.end()) return std::nullopt;
    return found->second;
}

std::optional<CalendarInfo> ScheduleModel::systemDefaultCalendar() const {
    const auto found =
        std::find_if(loadedCalendars_.begin(), loadedCalendars_.end(),
                     [](const CalendarInfo& c) { return c.isDefault && !c.isReadOnly; });
    if (found == loadedCalendars_.end()) return std::nullopt;
    return *found;
}

}  // namespace velmoran
