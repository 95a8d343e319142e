// The loader behind the schedule: one load reads the calendar authorization, every calendar
// and the events of one interval, and hands them back as one result. Loads may overlap; only
// the latest one started delivers, every older one answers nothing.
//
//     reader.load(interval, cancellation).then(context, [](std::optional<EventReader::Result> r) {
//         if (r) apply(*r);  // none: a newer load or a cancellation overtook this one
//     });
#pragma once

#include <QFuture>
#include <QObject>
#include <QString>
#include <optional>
#include <variant>
#include <vector>

#include "calendar/CalendarEvent.h"
#include "calendar/Cancellation.h"
#include "calendar/DateInterval.h"

namespace velmoran {

class CalendarStore;

class EventReader : public QObject {
    Q_OBJECT

public:
    struct Loaded {
        Loaded() = default;
        // The events made one shared vector.
        Loaded(std::vector<CalendarInfo> listed, std::vector<CalendarEvent> read = {})
            : calendars(std::move(listed)), events(shareEvents(std::move(read))) {}
        // The store's own vector, shared as it came.
        static Loaded sharing(std::vector<CalendarInfo> listed, SharedEvents read) {
            Loaded loaded;
            loaded.calendars = std::move(listed);
            loaded.events = std::move(read);
            return loaded;
        }

        std::vector<CalendarInfo> calendars;    // in the store's order
        SharedEvents events = shareEvents({});  // in the store's order; never null
        bool operator==(const Loaded& other) const {
            return calendars == other.calendars && *events == *other.events;
        }
    };
    struct Unauthorized {
        CalendarAuthorization authorization = CalendarAuthorization::notDetermined;
        bool operator==(const Unauthorized&) const = default;
    };
    struct Failed {
        QString message;  // the error's domain, a space and its code
        bool operator==(const Failed&) const = default;
    };
    using Result = std::variant<Loaded, Unauthorized, Failed>;
    // What a load looks at on disk: every file, which also finds a change no notice told of,
    // or only what the store's change notices named since its last read (a reload for them).
    enum class Scope { everyFile, toldChanges };

    // `store` outlives the reader.
    explicit EventReader(CalendarStore& store, QObject* parent = nullptr);

    // Main thread. Delivers on the main thread: the result, or none when a later load was
    // started meanwhile or `cancellation` was cancelled. Resets the store once when it first
    // sees full access after a load (or the store's start) without it.
    [[nodiscard]] QFuture<std::optional<Result>> load(const DateInterval& interval,
                                                      Cancellation cancellation = {},
                                                      Scope scope = Scope::everyFile);

    // The number of the latest load; 0 before the first.
    [[nodiscard]] qint64 generation() const { return generation_; }
    // The authorization the last load read; none before the first.
    [[nodiscard]] std::optional<CalendarAuthorization> lastAuthorization() const {
        return lastAuthorization_;
    }

private:
    struct Load;

    void readAuthorization(const std::shared_ptr<Load>& load);
    void fetch(const std::shared_ptr<Load>& load);
    [[nodiscard]] bool isCurrent(const Load& load) const;

    CalendarStore& store_;
    qint64 generation_ = 0;
    std::optional<CalendarAuthorization> lastAuthorization_;
};

}  // namespace velmoran
