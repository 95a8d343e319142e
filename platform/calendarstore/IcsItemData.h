// The inside of a parsed item file, which reading (IcsItem), expansion (IcsOccurrences) and
// rule reading (IcsRuleReading) share: the values as the file writes them, and the wall-clock
// helpers over libical's times. Internal to the layer: only its own sources include it, and
// outside them an item is opaque.
#pragma once

#include <libical/ical.h>

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QtGlobal>
#include <algorithm>
#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "calendarstore/IcsZone.h"
#include "calendarstore/StoreEvent.h"

namespace velmoran::platform {
namespace icsitem {

// Wall-clock time is at most this far from the instant (offsets stay within a day).
inline constexpr qint64 offsetSlack = 2 * secondsPerDay;

// ---- libical's trees ----------------------------------------------------------------------

struct ComponentFree {
    void operator()(icalcomponent* component) const { icalcomponent_free(component); }
};
using ComponentPtr = std::unique_ptr<icalcomponent, ComponentFree>;

// Once per process, before libical parses anything.
void initialiseLibical();

// The VEVENTs of a parsed file in its order, and the VCALENDARs that hold them.
void collectEvents(icalcomponent* component, std::vector<icalcomponent*>& events,
                   std::vector<icalcomponent*>& calendars);
// One file is one item: the UID of its series (or of its first event) decides which events
// belong to it. `events` is not empty.
QString itemUid(const std::vector<icalcomponent*>& events);

// The repairs the reader makes before libical sees a file, for a writer to make the same:
// END lines that close nothing taken out, and RRULE parts libical does not know.
QByteArray withoutStrayEnds(const QByteArray& text);
QByteArray withKnownRuleParts(const QByteArray& text);
// The stray ENDs a writer leaves out of the file's own lines: all but an END:VCALENDAR where
// no calendar was closed by its own END before (a stray END:VALARM inside an event shifts
// every END after it), which stays, so that no file loses its end.
QByteArray withoutRedundantEnds(const QByteArray& text);
// The text libical is handed for a file, as the reader hands it: END lines that close nothing
// taken out, RRULE parts libical does not know left out, TRIGGER offsets it would misread
// written as they are read, and lines too long for it left out (the file keeps them).
QByteArray libicalInput(const QByteArray& text);

// Some exporters start a file with a UTF-8 byte order mark; it is no part of the first line.
inline constexpr QByteArrayView byteOrderMark("\xEF\xBB\xBF");
QByteArray withoutByteOrderMark(const QByteArray& text);

// ---- Values as written ---------------------------------------------------------------------

struct IcsTime {
    enum class Kind : quint8 { date, floating, utc, zoned };
    Kind kind = Kind::floating;
    qint64 wall = 0;  // for utc the instant itself
    std::shared_ptr<const IcsZone> zone;
};

struct Duration {
    qint64 days = 0;  // nominal: whole days of the calendar
    qint64 seconds = 0;
};

// A recurrence rule as libical reads it, kept small: libical's own record holds every BY list
// at its largest (some 2.7 KB a rule); this one holds only the values the rule has, and gives
// libical's record back when a rule is expanded.
class CompactRecurrence {
public:
    CompactRecurrence() = default;
    explicit CompactRecurrence(const icalrecurrencetype& r);

    // libical's record: the same frequency, count, interval, week start, BY lists and
    // calendar scale (pointing into this object).
    icalrecurrencetype expanded() const;

    icalrecurrencetype_frequency freq() const { return freq_; }
    int count() const { return count_; }
    short interval() const { return interval_; }
    // No BY part at all.
    bool hasNoParts() const { return values_.empty(); }
    // No part that picks days, weeks or months.
    bool hasNoDayParts() const;
    // No BY part below a day (BYHOUR, BYMINUTE, BYSECOND).
    bool hasNoTimeParts() const;
    // Expanded in a calendar scale other than the Gregorian one (a lunar year, say).
    bool hasCalendarScale() const { return !rscale_.isEmpty(); }

private:
    // libical's BY lists, in the order of its record.
    enum Part : quint8 { second, minute, hour, day, monthDay, yearDay, weekNo, month, setPos };
    static constexpr int partCount = setPos + 1;
    int size(Part part) const { return ends_[part] - (part == 0 ? 0 : ends_[part - 1]); }

    icalrecurrencetype_frequency freq_ = ICAL_NO_RECURRENCE;
    int count_ = 0;
    short interval_ = 1;
    icalrecurrencetype_weekday weekStart_ = ICAL_MONDAY_WEEKDAY;
    icalrecurrencetype_skip skip_ = ICAL_SKIP_OMIT;
    std::array<quint16, partCount> ends_{};  // where each part's values end in `values_`
    std::vector<short> values_;
    QByteArray rscale_;
};

// A rule's walk from its start, kept for the next window (IcsOccurrences.cpp).
struct RuleWalk;

// The walk a rule keeps; a copy of the rule, which may be changed, starts without one.
class KeptWalk {
public:
    KeptWalk() = default;
    KeptWalk(const KeptWalk&) noexcept {}
    KeptWalk& operator=(const KeptWalk&) noexcept {
        walk_.reset();
        return *this;
    }
    KeptWalk(KeptWalk&&) noexcept = default;
    KeptWalk& operator=(KeptWalk&&) noexcept = default;
    ~KeptWalk() = default;

    std::shared_ptr<RuleWalk>& walk() const { return walk_; }

private:
    mutable std::shared_ptr<RuleWalk> walk_;
};

struct Rule {
    CompactRecurrence recur;  // UNTIL cleared (it is checked here)
    std::optional<IcsTime> until;
    // Learnt while expanding: the rule has no occurrence at or after this wall-clock time.
    // A rule that never matches costs libical a long search once, not on every read. Only
    // expansion touches it, and one item is expanded by one thread at a time (IcsEventStore
    // hands each item to one worker), so it needs no lock.
    mutable std::optional<qint64> noneFrom;
    // A rule in another calendar scale cannot jump to a window and walks from its start, each
    // step a date converted through that calendar: the walk so far is kept, under the same
    // terms as `noneFrom`, and the next window goes on from where the last one stopped.
    KeptWalk kept;
};

struct RDate {
    IcsTime start;
    std::optional<IcsTime> end;
    std::optional<Duration> duration;
};

struct Component {
    IcsTime start;
    std::optional<IcsTime> end;
    std::optional<Duration> duration;  // DURATION, in place of DTEND
    std::optional<IcsTime> recurrenceId;
    std::vector<Rule> rules;
    std::vector<RDate> rdates;
    std::vector<IcsTime> exdates;
    std::shared_ptr<const StoreEventFields> fields;
    int sequence = 0;  // SEQUENCE: of two changes to one occurrence, the higher is read

    bool isAllDay() const { return start.kind == IcsTime::Kind::date; }
    bool repeats() const { return !rules.empty() || !rdates.empty(); }
};

// ---- Wall-clock time -----------------------------------------------------------------------

// The zone a time is read in: none for UTC, its own, or `floating` for dates and floating
// times.
inline const IcsZone* zoneOf(const IcsTime& t, const IcsZone& floating) {
    switch (t.kind) {
        case IcsTime::Kind::utc:
            return nullptr;
        case IcsTime::Kind::zoned:
            return t.zone.get();
        case IcsTime::Kind::date:
        case IcsTime::Kind::floating:
            break;
    }
    return &floating;
}

inline qint64 instantOfWall(qint64 wall, const IcsZone* zone) {
    return zone ? zone->utcOf(wall) : wall;
}

// ---- libical's values ----------------------------------------------------------------------

inline bool validParts(const icaltimetype& t) {
    if (t.year < 1 || t.year > 9999 || !QDate::isValid(t.year, t.month, t.day)) return false;
    if (t.is_date) return true;
    return t.hour >= 0 && t.hour <= 23 && t.minute >= 0 && t.minute <= 59 && t.second >= 0 &&
           t.second <= 60;
}

inline qint64 wallOfIcal(const icaltimetype& t) {
    return wallSeconds(QDate(t.year, t.month, t.day), t.is_date ? 0 : t.hour,
                       t.is_date ? 0 : t.minute, t.is_date ? 0 : std::min(t.second, 59));
}

// The day a value is written on, as days since 1970-01-01 (its time of day dropped).
inline qint64 writtenDayOf(const icaltimetype& t) { return floorDiv(wallOfIcal(t), secondsPerDay); }

inline icaltimetype icalOfWall(qint64 wall, bool isDate) {
    const WallParts parts = wallParts(wall);
    icaltimetype t = icaltime_null_time();
    t.year = parts.year;
    t.month = parts.month;
    t.day = parts.day;
    t.is_date = isDate ? 1 : 0;
    if (!isDate) {
        t.hour = parts.hour;
        t.minute = parts.minute;
        t.second = parts.second;
    }
    return t;
}

inline bool dailyOrLonger(icalrecurrencetype_frequency frequency) {
    return frequency == ICAL_DAILY_RECURRENCE || frequency == ICAL_WEEKLY_RECURRENCE ||
           frequency == ICAL_MONTHLY_RECURRENCE || frequency == ICAL_YEARLY_RECURRENCE;
}

inline bool emptyList(const short* list) { return list[0] == ICAL_RECURRENCE_ARRAY_MAX; }

// The values of one BY part.
template <std::size_t N>
int listSize(const short (&list)[N]) {
    int size = 0;
    while (std::size_t(size) < N && list[size] != ICAL_RECURRENCE_ARRAY_MAX) ++size;
    return size;
}

// libical steps through BYSECOND, BYMINUTE, BYHOUR and BYMONTH in the order they are written
// (9,8: nine o'clock, then eight the next day); sorted, which means the same, its occurrences
// come in time order, as the walks that stop at a window's end or UNTIL need them.
inline void sortSteppedLists(icalrecurrencetype& r) {
    const auto sortList = [](auto& list) { std::sort(list, list + listSize(list)); };
    sortList(r.by_second);
    sortList(r.by_minute);
    sortList(r.by_hour);
    if (!r.rscale || !*r.rscale) sortList(r.by_month);  // another scale's leap months differ
}

// No part that picks days, weeks or months.
inline bool hasNoDayParts(const icalrecurrencetype& r) {
    return emptyList(r.by_day) && emptyList(r.by_month_day) && emptyList(r.by_year_day) &&
           emptyList(r.by_week_no) && emptyList(r.by_month) && emptyList(r.by_set_pos);
}

}  // namespace icsitem

// A series (the event without RECURRENCE-ID) and the occurrences changed apart from it.
struct IcsItem {
    // The UID of its events; empty, never null, for events without one.
    QString uid;
    std::optional<icsitem::Component> master;
    // In the file's order, every copy kept: which copy of an occurrence is read depends on
    // the zone floating RECURRENCE-IDs are read in.
    std::vector<icsitem::Component> overrides;
    // The zones the file's own VTIMEZONEs gave its TZIDs, by TZID as read: an edit reads the
    // file's times in them as the reader did.
    std::vector<std::pair<QString, std::shared_ptr<const IcsZone>>> fileZones;
    // A file of several events (an export): the items of its other UIDs, in the order they
    // first come. Each is an item of its own, with none of its own here.
    std::vector<std::shared_ptr<const IcsItem>> others;
};

}  // namespace velmoran::platform
