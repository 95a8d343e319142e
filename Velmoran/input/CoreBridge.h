// The one way into the core library: the app's records turned into the core's, a core call,
// and the answer turned back. Pure functions, safe from any thread; the bindings' UTF-8 is met
// only here.
#pragma once

#include <QCollator>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QTimeZone>
#include <cstdint>
#include <memory>
#include <vector>

#include "calendar/CalendarEvent.h"
#include "calendar/CalendarSource.h"
#include "calendar/DateInterval.h"
#include "calendar/EventTimes.h"
#include "input/CoreError.h"
#include "input/CoreRecords.h"
#include "input/ParsedInput.h"
#include "input/SearchAnswer.h"
#include "input/SearchQuery.h"
#include "result/Result.h"

namespace velmoran {

struct CoreBridge {
    // The events of a search window as the core reads them, with their tie ranks and the
    // lookup of the answer's keys. Converting them costs far more than the core's search, so
    // they are made once per schedule change and read by every search after (from any thread);
    // made again from the last ones, only the events new or changed since are converted.
    struct SearchEvents {
        SharedEvents events = shareEvents({});  // never null
        std::vector<CalendarInfo> calendars;
        Calendar calendar;
        std::vector<velmoran_core::FoundEvent> found;  // each event's, in their order
        std::vector<QCollatorSortKey> titleKeys;       // each event's title's, in their order
        QHash<QString, std::uint32_t> firstOfID;       // where the first event of each id stands
        // The first event with the id (the answer's key), if any.
        [[nodiscard]] const CalendarEvent* firstWithID(const QString& id) const;
        // Whether these were made from the same events and calendars in the same zone.
        [[nodiscard]] bool madeFrom(const SharedEvents& otherEvents,
                                    const std::vector<CalendarInfo>& otherCalendars,
                                    const Calendar& otherCalendar) const;
    };

    // An instant read from a civil date and time, with the daylight-saving note it needed.
    struct InstantReading {
        QDateTime instant;
        std::optional<InputAssumption> assumption;
        bool operator==(const InstantReading&) const = default;
    };
    struct TimesReading {
        EventTimes times;
        std::vector<InputAssumption> assumptions;
        bool operator==(const TimesReading&) const = default;
    };

    // ---- the operations: one core call each; a failure comes back as the core's error ----

    static Result<ParsedInput, CoreError> parse(const QString& text, const ParseRequest& request);
    // The line read again with the on-device model's split.
    static Result<ParsedInput, CoreError> resolve(const QString& text, const ModelOutput& output,
                                                  const ParseRequest& request);
    // The events a search needs: a day either side of the asked range.
    static DateInterval fetchInterval(const SearchQuery& query, const Calendar& calendar);
    // `before`, the events made for an earlier search: what it made of an event it holds
    // unchanged is taken over rather than made again.
    static std::shared_ptr<const SearchEvents> searchEvents(SharedEvents events,
                                                            std::vector<CalendarInfo> calendars,
                                                            const Calendar& calendar,
                                                            const SearchEvents* before = nullptr);
    static Result<SearchAnswer, CoreError> search(const SearchQuery& query,
                                                  const SearchEvents& events,
                                                  const QStringList& hiddenCalendarIDs,
                                                  const ParseRequest& request);
    // The same over events converted for this search alone.
    static Result<SearchAnswer, CoreError> search(const SearchQuery& query,
                                                  const std::vector<CalendarEvent>& events,
                                                  const std::vector<CalendarInfo>& calendars,
                                                  const QStringList& hiddenCalendarIDs,
                                                  const ParseRequest& request);

    // ---- the way back ----

    static Result<ParsedInput, CoreError> parsedInput(const velmoran_core::ParseResult& result,
                                                      const Calendar& calendar);
    // Gaps move a time forward by their length; a time that occurs twice takes its first
    // occurrence. None when the civil date gives no instant.
    static std::optional<InstantReading> instant(const velmoran_core::LocalDateTime& local,
                                                 const Calendar& calendar);
    // The start of the day; none when the civil date gives no instant.
    static std::optional<QDateTime> date(const velmoran_core::LocalDate& local,
                                         const Calendar& calendar);
    static std::optional<TimesReading> eventTimes(const velmoran_core::EventTiming& timing,
                                                  bool durationSpecified, const Calendar& calendar);
    // Wall-clock arithmetic, where no daylight saving applies.
    static std::int64_t minutesBetween(const velmoran_core::LocalDateTime& start,
                                       const velmoran_core::LocalDateTime& end);
    static velmoran_core::LocalDateTime addingMinutes(std::int64_t minutes,
                                                      const velmoran_core::LocalDateTime& local);
    static std::optional<InputRecurrence> inputRecurrence(
        const velmoran_core::Recurrence& recurrence, const Calendar& calendar);
    static SearchQuery searchQuery(const velmoran_core::SearchFields& fields);
    static std::optional<std::vector<SearchAnswer::Hit>> searchHits(
        const std::vector<velmoran_core::SearchHit>& hits, const SearchEvents& events,
        const Calendar& calendar);
    static QDateTime instantAtOffset(const velmoran_core::LocalDateTime& local,
                                     std::int32_t offsetMinutes);
    static InputAssumption assumption(velmoran_core::Assumption kind);
    // The times' notes the core's list lacks, then the core's list mapped, order and repeats
    // kept.
    static std::vector<InputAssumption> readingAssumptions(
        const std::vector<InputAssumption>& fromTimes,
        const std::vector<velmoran_core::Assumption>& fromCore);
    static QLatin1String errorKind(const CoreError& error) { return error.kind(); }

    // ---- the way in ----

    // The civil date and time of an instant in the calendar, seconds dropped. The core counts a
    // year 0 (1 BC) and Qt does not, so years before 1 move by one.
    static velmoran_core::LocalDateTime localDateTime(const QDateTime& instant,
                                                      const Calendar& calendar);
    static velmoran_core::LocalDate localDate(const QDateTime& instant, const Calendar& calendar);
    // The same wall time in the core's record and in the app's.
    static velmoran_core::LocalDateTime localDateTime(const WallTime& wall);
    static WallTime wallTime(const velmoran_core::LocalDateTime& local);

    static velmoran_core::ParseContext parseContext(const ParseRequest& request);
    static velmoran_core::InputScope inputScope(const ParseScope& scope, const Calendar& calendar);
    static velmoran_core::ModelSegments modelSegments(const ModelOutput& output);
    static velmoran_core::SearchFields searchFields(const SearchQuery& query);

    // Dense ranks of events by title, then calendar title, in the order lists of names take.
    static QHash<QString, std::uint32_t> tieRanks(const std::vector<CalendarEvent>& events,
                                                  const std::vector<CalendarInfo>& calendars);
    // Where the first event of each id stands, and for each event where its id's first stands.
    struct IDPlaces {
        QHash<QString, std::uint32_t> firstOfID;
        std::vector<std::uint32_t> firstOfEvent;
    };
    static IDPlaces idPlaces(const std::vector<CalendarEvent>& events);
    // The same ranks for each event, in the events' order, from each event's title key
    // (titleKey) and the events' id places.
    static std::vector<std::uint32_t> eventTieRanks(const std::vector<CalendarEvent>& events,
                                                    const std::vector<CalendarInfo>& calendars,
                                                    const std::vector<QCollatorSortKey>& titleKeys,
                                                    const std::vector<std::uint32_t>& firstOfEvent);
    // What a title is sorted by among the titles of a list.
    static QCollatorSortKey titleKey(const QString& title);
    static velmoran_core::FoundEvent foundEvent(const CalendarEvent& event, std::uint32_t tieRank,
                                                const Calendar& calendar);

    // The zone's offsets at `start` and `now`, and its first 64 changes before `end`.
    static velmoran_core::ZoneOffsets zoneOffsets(const QDateTime& start, const QDateTime& end,
                                                  const QDateTime& now, const QTimeZone& timeZone);
};

}  // namespace velmoran
