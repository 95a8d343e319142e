// What the app knows of the user's calendars: the range last loaded, its events, the
// calendars with their palettes, and which calendars the user hides. The owner starts each
// load and names why; the model runs it through its EventReader, applies the newest result
// and logs it. Main thread only.
//
//     model.cancelLoadTask();
//     model.setIsLoading(true);
//     const qint64 number = model.countStartedLoad();
//     model.setLoadTask(model.load("launch", interval, rangeText, number, onResult));
#pragma once

#include <QFuture>
#include <QObject>
#include <QSet>
#include <QString>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "calendar/CalendarEvent.h"
#include "calendar/Cancellation.h"
#include "calendar/DateInterval.h"
#include "calendar/EventReader.h"
#include "foundation/CalendarColors.h"

namespace velmoran {

class CalendarStore;

class ScheduleModel : public QObject {
    Q_OBJECT

    /// The range of the last successful load; none before it and after a failed or refused one.
    Q_PROPERTY(std::optional<DateInterval> interval READ interval NOTIFY intervalChanged)
    /// The loaded events whose calendar is not hidden, in load order.
    Q_PROPERTY(std::vector<CalendarEvent> events READ events NOTIFY eventsChanged)
    /// The loaded calendars, the default mark on the preferred calendar when it takes events.
    Q_PROPERTY(std::vector<CalendarInfo> calendars READ calendars NOTIFY calendarsChanged)
    /// The calendars exactly as the last successful load gave them.
    Q_PROPERTY(std::vector<CalendarInfo> loadedCalendars READ loadedCalendars NOTIFY
                   loadedCalendarsChanged)
    /// Calendars the user hides; set by the owner from the settings.
    Q_PROPERTY(QSet<QString> hiddenCalendarIDs READ hiddenCalendarIDs WRITE setHiddenCalendarIDs
                   NOTIFY hiddenCalendarIDsChanged)
    /// The display colours of each loaded calendar, by identifier; told of every assignment.
    Q_PROPERTY(Palettes palettes READ palettes NOTIFY palettesChanged)
    /// The last applied load failed.
    Q_PROPERTY(bool loadFailed READ loadFailed NOTIFY loadFailedChanged)
    /// A load was started and its result is not applied yet.
    Q_PROPERTY(bool isLoading READ isLoading WRITE setIsLoading NOTIFY isLoadingChanged)

public:
    using Palettes = std::map<QString, CalendarPalette>;
    // Told which kind of result was applied; a load's events have moved into the schedule.
    using Completion = std::function<void(const EventReader::Result&)>;

    // A running load: cancel it, or wait until it has been applied or dropped.
    struct LoadTask {
        Cancellation cancellation;
        QFuture<void> finished;
    };

    // `store` outlives the model.
    explicit ScheduleModel(CalendarStore& store, QObject* parent = nullptr);

    [[nodiscard]] const std::optional<DateInterval>& interval() const { return interval_; }
    [[nodiscard]] const std::vector<CalendarEvent>& events() const { return *events_; }
    // The same vector, to hold without copying it; replaced, never changed, by a new load.
    [[nodiscard]] const SharedEvents& sharedEvents() const { return events_; }
    [[nodiscard]] const std::vector<CalendarInfo>& calendars() const { return calendars_; }
    // Every event of the last successful load, hidden calendars included.
    [[nodiscard]] const std::vector<CalendarEvent>& loadedEvents() const { return *loadedEvents_; }
    [[nodiscard]] const std::vector<CalendarInfo>& loadedCalendars() const {
        return loadedCalendars_;
    }
    [[nodiscard]] const QSet<QString>& hiddenCalendarIDs() const { return hiddenCalendarIDs_; }
    // The display colours of each loaded calendar, by identifier.
    [[nodiscard]] const Palettes& palettes() const { return palettes_; }
    [[nodiscard]] bool loadFailed() const { return loadFailed_; }
    [[nodiscard]] bool isLoading() const { return isLoading_; }
    // The calendar the user chose for new events; set by the owner.
    [[nodiscard]] const std::optional<QString>& preferredDefaultID() const {
        return preferredDefaultID_;
    }
    [[nodiscard]] qint64 startedLoads() const { return startedLoads_; }
    // The number, in the sense of startedLoads, of the last load whose result was applied.
    [[nodiscard]] qint64 appliedLoad() const { return appliedLoad_; }
    [[nodiscard]] const EventReader& reader() const { return reader_; }
    [[nodiscard]] const std::optional<LoadTask>& loadTask() const { return loadTask_; }

    // Call applyFilters after either of these so that the change shows without a reload.
    void setHiddenCalendarIDs(const QSet<QString>& ids);
    void setPreferredDefaultID(const std::optional<QString>& id) { preferredDefaultID_ = id; }
    // Called after a complete, successful load in which the preferred calendar is missing or
    // read-only.
    void setOnPreferredDefaultMissing(std::function<void()> action) {
        onPreferredDefaultMissing_ = std::move(action);
    }
    void setIsLoading(bool loading);
    void setPalettes(Palettes palettes);  // notifies on every call: colours do not compare
    // Counts one more started load and returns its number.
    qint64 countStartedLoad() { return ++startedLoads_; }
    void setLoadTask(std::optional<LoadTask> task) { loadTask_ = std::move(task); }
    // Cancels the running load, if any; it then changes nothing.
    void cancelLoadTask() const;

    // Reads `interval` and applies the result unless a newer load or a cancellation overtook
    // it; then sets appliedLoad to `loadNumber`, clears isLoading and calls `completion`.
    [[nodiscard]] LoadTask load(const QString& reason, const DateInterval& interval,
                                const QString& rangeText, qint64 loadNumber,
                                Completion completion = {},
                                EventReader::Scope scope = EventReader::Scope::everyFile);
    // Takes the result's events over, without a copy.
    void apply(EventReader::Result result, const DateInterval& interval, const QString& rangeText,
               const QString& reason);
    // Rebuilds events and calendars from the loaded lists, the hidden set and the preferred
    // calendar.
    void applyFilters();

    // The title of the first calendar with that identifier; empty when there is none.
    [[nodiscard]] QString calendarTitle(const QString& id) const;
    [[nodiscard]] std::optional<CalendarPalette> palette(const QString& calendarID) const;
    // The first loaded calendar with the system's default mark that is not read-only.
    [[nodiscard]] std::optional<CalendarInfo> systemDefaultCalendar() const;

Q_SIGNALS:
    void intervalChanged();
    void eventsChanged();
    void calendarsChanged();
    void loadedCalendarsChanged();
    void hiddenCalendarIDsChanged();
    void palettesChanged();
    void loadFailedChanged();
    void isLoadingChanged();

private:
    void applyLoaded(EventReader::Loaded& loaded, const DateInterval& interval,
                     const QString& rangeText, const QString& reason);
    void applyUnauthorized();
    void applyFailed(const EventReader::Failed& failed);
    void checkPreferredDefault();
    // Shows `events`, keeping the vector already shown when it holds the same events.
    void setEvents(SharedEvents events);
    [[nodiscard]] const CalendarInfo* writablePreferred() const;

    std::optional<DateInterval> interval_;
    // The same vector as loadedEvents_ while no shown calendar is hidden.
    SharedEvents events_ = std::make_shared<const std::vector<CalendarEvent>>();
    std::vector<CalendarInfo> calendars_;
    SharedEvents loadedEvents_ = events_;
    std::vector<CalendarInfo> loadedCalendars_;
    QSet<QString> hiddenCalendarIDs_;
    std::optional<QString> preferredDefaultID_;
    std::function<void()> onPreferredDefaultMissing_;
    Palettes palettes_;
    bool loadFailed_ = false;
    bool isLoading_ = false;
    qint64 startedLoads_ = 0;
    qint64 appliedLoad_ = 0;
    EventReader reader_;
    std::optional<LoadTask> loadTask_;
};

}  // namespace velmoran
