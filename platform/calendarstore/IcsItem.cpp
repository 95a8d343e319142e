#include "calendarstore/IcsItem.h"

#include <libical/ical.h>

#include <QDate>
#include <QHash>
#include <algorithm>
#include <cstring>
#include <limits>
#include <mutex>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace velmoran::platform {
namespace {

constexpr qint64 secondsPerDay = 86400;
// Wall-clock time is at most this far from the instant (offsets stay within a day).
constexpr qint64 offsetSlack = 2 * secondsPerDay;
// Bounds on what a file's own VTIMEZONE may ask libical to expand.
constexpr int maxZoneRules = 400;
constexpr int maxZoneDates = 2000;
// Property lines of one file: far above any real item, far below what would make the parsed
// tree a burden.
constexpr int maxPropertyLines = 50000;
// An event has one rule, rarely two; its exceptions and extra dates number in the hundreds.
constexpr std::size_t maxRulesPerEvent = 10;
constexpr int maxDatesPerEvent = 10000;

qint64 floorDiv(qint64 a, qint64 b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }
qint64 ceilDiv(qint64 a, qint64 b) { return -floorDiv(-a, b); }

// ---- Values as written -----------------------------------------------------------------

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

struct Rule {
    icalrecurrencetype recur;  // UNTIL cleared (it is checked here) and RSCALE dropped
    std::optional<IcsTime> until;
    bool hasCalendarScale = false;
    // Learnt while expanding: the rule has no occurrence at or after this wall-clock time.
    // A rule that never matches costs libical a long search once, not on every read. Items
    // are expanded on one thread only, which makes this mutable state safe.
    mutable std::optional<qint64> noneFrom;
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

    bool isAllDay() const { return start.kind == IcsTime::Kind::date; }
    bool repeats() const { return !rules.empty() || !rdates.empty(); }
};

// ---- libical helpers -----------------------------------------------------------------------

struct ComponentFree {
    void operator()(icalcomponent* component) const { icalcomponent_free(component); }
};
using ComponentPtr = std::unique_ptr<icalcomponent, ComponentFree>;

struct IteratorFree {
    void operator()(icalrecur_iterator* iterator) const { icalrecur_iterator_free(iterator); }
};
using IteratorPtr = std::unique_ptr<icalrecur_iterator, IteratorFree>;

void initialiseLibical() {
    static std::once_flag once;
    // A parse error must come back as an error property, never end the process.
    std::call_once(once, [] { icalerror_set_errors_are_fatal(0); });
}

QString text(const char* value) { return value ? QString::fromUtf8(value) : QString(); }

bool validParts(const icaltimetype& t) {
    if (t.year < 1 || t.year > 9999 || !QDate::isValid(t.year, t.month, t.day)) return false;
    if (t.is_date) return true;
    return t.hour >= 0 && t.hour <= 23 && t.minute >= 0 && t.minute <= 59 && t.second >= 0 &&
           t.second <= 60;
}

qint64 wallOfIcal(const icaltimetype& t) {
    return wallSeconds(QDate(t.year, t.month, t.day), t.is_date ? 0 : t.hour,
                       t.is_date ? 0 : t.minute, t.is_date ? 0 : std::min(t.second, 59));
}

icaltimetype icalOfWall(qint64 wall, bool isDate) {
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

bool dailyOrLonger(icalrecurrencetype_frequency frequency) {
    return frequency == ICAL_DAILY_RECURRENCE || frequency == ICAL_WEEKLY_RECURRENCE ||
           frequency == ICAL_MONTHLY_RECURRENCE || frequency == ICAL_YEARLY_RECURRENCE;
}

bool emptyList(const short* list) { return list[0] == ICAL_RECURRENCE_ARRAY_MAX; }

// No part that picks days, weeks or months.
bool hasNoDayParts(const icalrecurrencetype& r) {
    return emptyList(r.by_day) && emptyList(r.by_month_day) && emptyList(r.by_year_day) &&
           emptyList(r.by_week_no) && emptyList(r.by_month) && emptyList(r.by_set_pos);
}

// ---- A file's own VTIMEZONE ----------------------------------------------------------------

class CalendarZone final : public IcsZone {
public:
    explicit CalendarZone(icaltimezone* zone) : zone_(zone) {}
    ~CalendarZone() override { icaltimezone_free(zone_, 1); }
    CalendarZone(const CalendarZone&) = delete;
    CalendarZone& operator=(const CalendarZone&) = delete;

    int offsetAt(qint64 utc) const override {
        icaltimetype t = icalOfWall(utc, false);
        int daylight = 0;
        return icaltimezone_get_utc_offset_of_utc_time(zone_, &t, &daylight);
    }

private:
    icaltimezone* zone_;
};

bool isBoundedZoneRule(const icalrecurrencetype& r) {
    return r.freq == ICAL_YEARLY_RECURRENCE && emptyList(r.by_second) && emptyList(r.by_minute) &&
           emptyList(r.by_hour) && emptyList(r.by_year_day) && emptyList(r.by_week_no);
}

// A zone from a VTIMEZONE, when its rules stay within what libical expands cheaply.
std::shared_ptr<const IcsZone> calendarZone(icalcomponent* vtimezone) {
    int rules = 0;
    int dates = 0;
    for (icalcomponent* part = icalcomponent_get_first_component(vtimezone, ICAL_ANY_COMPONENT);
         part; part = icalcomponent_get_next_component(vtimezone, ICAL_ANY_COMPONENT)) {
        const icalcomponent_kind kind = icalcomponent_isa(part);
        if (kind != ICAL_XSTANDARD_COMPONENT && kind != ICAL_XDAYLIGHT_COMPONENT) return nullptr;
        if (++rules > maxZoneRules) return nullptr;
        for (icalproperty* p = icalcomponent_get_first_property(part, ICAL_RRULE_PROPERTY); p;
             p = icalcomponent_get_next_property(part, ICAL_RRULE_PROPERTY)) {
            if (!isBoundedZoneRule(icalproperty_get_rrule(p))) return nullptr;
        }
        dates += icalcomponent_count_properties(part, ICAL_RDATE_PROPERTY);
        if (dates > maxZoneDates) return nullptr;
    }
    if (rules == 0) return nullptr;
    icaltimezone* zone = icaltimezone_new();
    if (!zone) return nullptr;
    if (!icaltimezone_set_component(zone, icalcomponent_new_clone(vtimezone))) {
        icaltimezone_free(zone, 1);
        return nullptr;
    }
    return std::make_shared<CalendarZone>(zone);
}

// ---- Reading one file ----------------------------------------------------------------------

// The checks that keep libical's input bounded; the reason when the text fails one.
std::optional<QString> shapeProblem(const QByteArray& text) {
    if (text.contains('\0')) return QStringLiteral("NUL byte");
    int depth = 0;
    int components = 0;
    int properties = 0;
    qsizetype pos = 0;
    while (pos < text.size()) {
        qsizetype end = text.indexOf('\n', pos);
        if (end < 0) end = text.size();
        const QByteArrayView line(text.constData() + pos, end - pos);
        pos = end + 1;
        if (line.isEmpty() || line[0] == ' ' || line[0] == '\t') continue;  // folded
        if (++properties > maxPropertyLines) return QStringLiteral("too many lines");
        if (line.size() >= 6 && qstrnicmp(line.data(), "BEGIN:", 6) == 0) {
            if (++depth > maxComponentDepth) return QStringLiteral("components nested too deep");
            if (++components > maxComponents) return QStringLiteral("too many components");
        } else if (line.size() >= 4 && qstrnicmp(line.data(), "END:", 4) == 0) {
            depth = std::max(0, depth - 1);
        }
    }
    return std::nullopt;
}

class Reader {
public:
    Reader(SystemZones& zones, const QStringList& myAddresses)
        : zones_(zones), myAddresses_(myAddresses) {}

    void collectZones(icalcomponent* calendar) {
        for (icalcomponent* z =
                 icalcomponent_get_first_component(calendar, ICAL_VTIMEZONE_COMPONENT);
             z; z = icalcomponent_get_next_component(calendar, ICAL_VTIMEZONE_COMPONENT)) {
            icalproperty* tzid = icalcomponent_get_first_property(z, ICAL_TZID_PROPERTY);
            if (tzid && icalproperty_get_tzid(tzid)) {
                vtimezones_.insert(text(icalproperty_get_tzid(tzid)), z);
            }
        }
    }

    // The component, or the reason it cannot be read.
    std::variant<Component, QString> component(icalcomponent* event) {
        if (const std::optional<QString> error = timeError(event)) return *error;
        Component c;
        icalproperty* dtstart = icalcomponent_get_first_property(event, ICAL_DTSTART_PROPERTY);
        if (!dtstart) return QStringLiteral("no DTSTART");
        const std::optional<IcsTime> start = time(dtstart, icalproperty_get_dtstart(dtstart));
        if (!start) return QStringLiteral("unreadable DTSTART");
        c.start = *start;

        if (icalproperty* p = icalcomponent_get_first_property(event, ICAL_DTEND_PROPERTY)) {
            c.end = time(p, icalproperty_get_dtend(p));
            if (!c.end) return QStringLiteral("unreadable DTEND");
        } else if (icalproperty* d =
                       icalcomponent_get_first_property(event, ICAL_DURATION_PROPERTY)) {
            c.duration = duration(icalproperty_get_duration(d));
        }
        if (icalproperty* p = icalcomponent_get_first_property(event, ICAL_RECURRENCEID_PROPERTY)) {
            c.recurrenceId = time(p, icalproperty_get_recurrenceid(p));
            if (!c.recurrenceId) return QStringLiteral("unreadable RECURRENCE-ID");
        }
        for (icalproperty* p = icalcomponent_get_first_property(event, ICAL_RRULE_PROPERTY); p;
             p = icalcomponent_get_next_property(event, ICAL_RRULE_PROPERTY)) {
            icalrecurrencetype recur = icalproperty_get_rrule(p);
            if (recur.freq == ICAL_NO_RECURRENCE) return QStringLiteral("unreadable RRULE");
            if (c.rules.size() >= maxRulesPerEvent) return QStringLiteral("too many RRULEs");
            // libical looks for such a rule's next occurrence second by second, for centuries
            // if no day matches; none of them is of any use in a calendar.
            if (!dailyOrLonger(recur.freq) && !hasNoDayParts(recur)) {
                return QStringLiteral("unsupported RRULE");
            }
            Rule rule;
            if (!icaltime_is_null_time(recur.until)) {
                if (!validParts(recur.until)) return QStringLiteral("unreadable UNTIL");
                IcsTime until;
                until.kind = recur.until.is_date            ? IcsTime::Kind::date
                             : icaltime_is_utc(recur.until) ? IcsTime::Kind::utc
                                                            : IcsTime::Kind::floating;
                until.wall = wallOfIcal(recur.until);
                rule.until = until;
            }
            rule.hasCalendarScale = recur.rscale != nullptr && recur.rscale[0] != '\0';
            recur.until = icaltime_null_time();
            recur.rscale = nullptr;  // points into the parsed tree, which is about to go
            rule.recur = recur;
            c.rules.push_back(rule);
        }
        if (icalcomponent_count_properties(event, ICAL_RDATE_PROPERTY) +
                icalcomponent_count_properties(event, ICAL_EXDATE_PROPERTY) >
            maxDatesPerEvent) {
            return QStringLiteral("too many RDATEs and EXDATEs");
        }
        for (icalproperty* p = icalcomponent_get_first_property(event, ICAL_RDATE_PROPERTY); p;
             p = icalcomponent_get_next_property(event, ICAL_RDATE_PROPERTY)) {
            const icaldatetimeperiodtype value = icalproperty_get_rdate(p);
            RDate rdate;
            if (!icaltime_is_null_time(value.time)) {
                const std::optional<IcsTime> at = time(p, value.time);
                if (!at) return QStringLiteral("unreadable RDATE");
                rdate.start = *at;
            } else {
                const std::optional<IcsTime> from = time(p, value.period.start);
                if (!from) return QStringLiteral("unreadable RDATE");
                rdate.start = *from;
                if (!icaltime_is_null_time(value.period.end)) {
                    rdate.end = time(p, value.period.end);
                } else {
                    rdate.duration = duration(value.period.duration);
                }
            }
            c.rdates.push_back(rdate);
        }
        for (icalproperty* p = icalcomponent_get_first_property(event, ICAL_EXDATE_PROPERTY); p;
             p = icalcomponent_get_next_property(event, ICAL_EXDATE_PROPERTY)) {
            const std::optional<IcsTime> at = time(p, icalproperty_get_exdate(p));
            if (!at) return QStringLiteral("unreadable EXDATE");
            c.exdates.push_back(*at);
        }
        c.fields = fields(event, approximateLength(c));
        return c;
    }

private:
    // libical drops a property whose value it cannot read and leaves an error in its place;
    // without the times or the recurrence the event would be shown wrongly, so it is refused.
    static std::optional<QString> timeError(icalcomponent* event) {
        static const char* const names[] = {"DTSTART", "DTEND",  "DURATION",     "RRULE",
                                            "RDATE",   "EXDATE", "RECURRENCE-ID"};
        for (icalproperty* p = icalcomponent_get_first_property(event, ICAL_XLICERROR_PROPERTY); p;
             p = icalcomponent_get_next_property(event, ICAL_XLICERROR_PROPERTY)) {
            const char* message = icalproperty_get_xlicerror(p);
            if (!message) continue;
            for (const char* name : names) {
                const std::string marker = std::string(" in ") + name + " property";
                if (std::strstr(message, marker.c_str())) {
                    return QStringLiteral("unreadable %1").arg(QLatin1String(name));
                }
            }
        }
        return std::nullopt;
    }

    std::optional<IcsTime> time(icalproperty* property, const icaltimetype& t) {
        if (icaltime_is_null_time(t) || !validParts(t)) return std::nullopt;
        IcsTime out;
        out.wall = wallOfIcal(t);
        if (t.is_date) {
            out.kind = IcsTime::Kind::date;
        } else if (icaltime_is_utc(t)) {
            out.kind = IcsTime::Kind::utc;
        } else if (icalparameter* tzid =
                       icalproperty_get_first_parameter(property, ICAL_TZID_PARAMETER)) {
            out.zone = zone(text(icalparameter_get_tzid(tzid)));
            // A zone nobody knows: read the time as floating, in the calendar's zone.
            out.kind = out.zone ? IcsTime::Kind::zoned : IcsTime::Kind::floating;
        } else {
            out.kind = IcsTime::Kind::floating;
        }
        return out;
    }

    std::shared_ptr<const IcsZone> zone(const QString& tzid) {
        if (std::shared_ptr<const IcsZone> known = zones_.find(tzid)) return known;
        const auto made = fileZones_.constFind(tzid);
        if (made != fileZones_.constEnd()) return made.value();
        std::shared_ptr<const IcsZone> zone;
        if (icalcomponent* vtimezone = vtimezones_.value(tzid)) zone = calendarZone(vtimezone);
        fileZones_.insert(tzid, zone);
        return zone;
    }

    static Duration duration(const icaldurationtype& d) {
        if (d.is_neg) return {};
        return {qint64(d.weeks) * 7 + qint64(d.days),
                qint64(d.hours) * 3600 + qint64(d.minutes) * 60 + qint64(d.seconds)};
    }

    // The length that a TRIGGER related to the end is counted from. Wall clocks are close
    // enough here: only an alarm at the end of an event that spans a clock change is off.
    static qint64 approximateLength(const Component& c) {
        if (c.duration) return c.duration->days * secondsPerDay + c.duration->seconds;
        if (c.isAllDay()) return c.end ? c.end->wall - c.start.wall : secondsPerDay;
        if (c.end) return c.end->wall - c.start.wall;
        return 0;
    }

    static int participantStatus(icalproperty* property) {
        icalparameter* p = icalproperty_get_first_parameter(property, ICAL_PARTSTAT_PARAMETER);
        if (!p) return 1;  // absent means needs action
        switch (icalparameter_get_partstat(p)) {
            case ICAL_PARTSTAT_NEEDSACTION:
                return 1;
            case ICAL_PARTSTAT_ACCEPTED:
                return 2;
            case ICAL_PARTSTAT_DECLINED:
                return 3;
            case ICAL_PARTSTAT_TENTATIVE:
                return 4;
            case ICAL_PARTSTAT_DELEGATED:
                return 5;
            case ICAL_PARTSTAT_COMPLETED:
                return 6;
            case ICAL_PARTSTAT_INPROCESS:
                return 7;
            default:
                return 0;
        }
    }

    StoreParticipant participant(icalproperty* property, const char* address) const {
        StoreParticipant out;
        out.address = text(address).trimmed();
        if (icalparameter* cn = icalproperty_get_first_parameter(property, ICAL_CN_PARAMETER)) {
            out.name = text(icalparameter_get_cn(cn));
        }
        QString normalised = out.address;
        if (normalised.startsWith(QLatin1String("mailto:"), Qt::CaseInsensitive)) {
            normalised.remove(0, 7);
        }
        normalised = normalised.toLower();
        out.isCurrentUser = !normalised.isEmpty() && myAddresses_.contains(normalised);
        return out;
    }

    std::shared_ptr<const StoreEventFields> fields(icalcomponent* event, qint64 length) const {
        auto out = std::make_shared<StoreEventFields>();
        const auto first = [event](icalproperty_kind kind) {
            return icalcomponent_get_first_property(event, kind);
        };
        if (icalproperty* p = first(ICAL_SUMMARY_PROPERTY))
            out->title = text(icalproperty_get_summary(p));
        if (icalproperty* p = first(ICAL_LOCATION_PROPERTY)) {
            out->location = text(icalproperty_get_location(p));
        }
        out->hasGeoLocation = first(ICAL_GEO_PROPERTY) != nullptr;
        if (icalproperty* p = first(ICAL_URL_PROPERTY)) {
            const QString url = text(icalproperty_get_url(p)).trimmed();
            if (!url.isEmpty()) out->url = url;
        }
        if (icalproperty* p = first(ICAL_DESCRIPTION_PROPERTY)) {
            const QString notes = text(icalproperty_get_description(p));
            if (!notes.isEmpty()) out->notes = notes;
        }

        const icalproperty* status = first(ICAL_STATUS_PROPERTY);
        const icalproperty* transp = first(ICAL_TRANSP_PROPERTY);
        const icalproperty_status statusValue =
            status ? icalproperty_get_status(status) : ICAL_STATUS_NONE;
        const icalproperty_transp transpValue =
            transp ? icalproperty_get_transp(transp) : ICAL_TRANSP_NONE;
        if (statusValue == ICAL_STATUS_CANCELLED || transpValue == ICAL_TRANSP_TRANSPARENT ||
            transpValue == ICAL_TRANSP_TRANSPARENTNOCONFLICT) {
            out->availability = 1;  // free: a cancelled or transparent event takes no time
        } else if (statusValue == ICAL_STATUS_TENTATIVE) {
            out->availability = 2;
        } else {
            out->availability = 0;
        }

        for (icalcomponent* alarm = icalcomponent_get_first_component(event, ICAL_VALARM_COMPONENT);
             alarm; alarm = icalcomponent_get_next_component(event, ICAL_VALARM_COMPONENT)) {
            icalproperty* trigger = icalcomponent_get_first_property(alarm, ICAL_TRIGGER_PROPERTY);
            if (!trigger) continue;
            const icaltriggertype value = icalproperty_get_trigger(trigger);
            StoreAlarm entry;
            if (!icaltime_is_null_time(value.time)) {
                if (!validParts(value.time)) continue;
                // Absolute triggers are UTC by definition.
                entry.absolute = QDateTime::fromSecsSinceEpoch(wallOfIcal(value.time), Qt::UTC);
            } else {
                entry.relativeSeconds = icaldurationtype_as_int(value.duration);
                icalparameter* related =
                    icalproperty_get_first_parameter(trigger, ICAL_RELATED_PARAMETER);
                if (related && icalparameter_get_related(related) == ICAL_RELATED_END) {
                    entry.relativeSeconds += length;
                }
            }
            out->alarms.push_back(entry);
        }

        if (icalproperty* p = first(ICAL_ORGANIZER_PROPERTY)) {
            out->organizer = participant(p, icalproperty_get_organizer(p));
        }
        for (icalproperty* p = icalcomponent_get_first_property(event, ICAL_ATTENDEE_PROPERTY); p;
             p = icalcomponent_get_next_property(event, ICAL_ATTENDEE_PROPERTY)) {
            StoreParticipant attendee = participant(p, icalproperty_get_attendee(p));
            attendee.status = participantStatus(p);
            out->attendees.push_back(std::move(attendee));
        }
        return out;
    }

    SystemZones& zones_;
    const QStringList& myAddresses_;
    QHash<QString, icalcomponent*> vtimezones_;
    QHash<QString, std::shared_ptr<const IcsZone>> fileZones_;
};

void collectEvents(icalcomponent* component, std::vector<icalcomponent*>& events,
                   std::vector<icalcomponent*>& calendars) {
    switch (icalcomponent_isa(component)) {
        case ICAL_VEVENT_COMPONENT:
            events.push_back(component);
            return;
        case ICAL_VCALENDAR_COMPONENT:
            calendars.push_back(component);
            for (icalcomponent* e =
                     icalcomponent_get_first_component(component, ICAL_VEVENT_COMPONENT);
                 e; e = icalcomponent_get_next_component(component, ICAL_VEVENT_COMPONENT)) {
                events.push_back(e);
            }
            return;
        case ICAL_XROOT_COMPONENT:
            for (icalcomponent* c =
                     icalcomponent_get_first_component(component, ICAL_ANY_COMPONENT);
                 c; c = icalcomponent_get_next_component(component, ICAL_ANY_COMPONENT)) {
                const icalcomponent_kind kind = icalcomponent_isa(c);
                if (kind == ICAL_VCALENDAR_COMPONENT || kind == ICAL_VEVENT_COMPONENT) {
                    collectEvents(c, events, calendars);
                }
            }
            return;
        default:
            return;
    }
}

// ---- Expansion -----------------------------------------------------------------------------

class Expansion {
public:
    Expansion(const IcsZone& floating, qint64 fromMs, qint64 toMs)
        : floating_(floating), fromMs_(fromMs), toMs_(toMs) {}

    const IcsZone* zoneOf(const IcsTime& t) const {
        switch (t.kind) {
            case IcsTime::Kind::utc:
                return nullptr;
            case IcsTime::Kind::zoned:
                return t.zone.get();
            case IcsTime::Kind::date:
            case IcsTime::Kind::floating:
                break;
        }
        return &floating_;
    }
    static qint64 instantOfWall(qint64 wall, const IcsZone* zone) {
        return zone ? zone->utcOf(wall) : wall;
    }
    qint64 instant(const IcsTime& t) const { return instantOfWall(t.wall, zoneOf(t)); }

    bool overlaps(qint64 start, qint64 end) const {
        const qint64 startMs = start * 1000;
        const qint64 endMs = end * 1000;
        if (startMs >= toMs_) return false;
        return endMs > fromMs_ || (end == start && startMs >= fromMs_);
    }

    // Timed length from DTEND: the same exact length for every occurrence.
    qint64 exactLength(const Component& c) const {
        if (c.isAllDay() || c.duration || !c.end) return 0;
        return std::max<qint64>(0, instant(*c.end) - instant(c.start));
    }

    qint64 endOf(const Component& c, qint64 wall, qint64 start, const IcsZone* zone,
                 qint64 exact) const {
        qint64 end = start;
        if (c.duration) {
            end = c.duration->days != 0
                      ? instantOfWall(wall + c.duration->days * secondsPerDay, zone) +
                            c.duration->seconds
                      : start + c.duration->seconds;
        } else if (c.isAllDay()) {
            const qint64 days =
                c.end ? std::max<qint64>(0, floorDiv(c.end->wall - c.start.wall, secondsPerDay))
                      : 1;
            end = instantOfWall(wall + days * secondsPerDay, zone);
        } else {
            end = start + exact;
        }
        return std::max(end, start);
    }

    // An upper bound on any occurrence's length, to know how early one may begin and still
    // reach into the window.
    static qint64 longestLength(const Component& c, qint64 exact) {
        qint64 longest = exact;
        if (c.duration) longest = (c.duration->days + 1) * secondsPerDay + c.duration->seconds;
        if (c.isAllDay()) {
            longest = c.end ? c.end->wall - c.start.wall + secondsPerDay : secondsPerDay;
        }
        for (const RDate& rdate : c.rdates) {
            if (rdate.end)
                longest = std::max(longest, rdate.end->wall - rdate.start.wall + secondsPerDay);
            if (rdate.duration) {
                longest = std::max(
                    longest, (rdate.duration->days + 1) * secondsPerDay + rdate.duration->seconds);
            }
        }
        return std::max<qint64>(0, longest);
    }

    // Whether a single occurrence can reach into the window, judged from its wall-clock
    // times alone (which lie within a day of its instants), before any zone is asked.
    bool mayOverlap(const Component& c) const {
        const qint64 startWall = c.start.wall;
        qint64 endWall = startWall;
        if (c.end) {
            endWall = std::max(startWall, c.end->wall);
        } else if (c.duration) {
            endWall = startWall + (c.duration->days + 1) * secondsPerDay + c.duration->seconds;
        } else if (c.isAllDay()) {
            endWall = startWall + secondsPerDay;
        }
        return startWall <= toSeconds() + offsetSlack && endWall >= fromSeconds() - offsetSlack;
    }

    qint64 fromSeconds() const { return floorDiv(fromMs_, 1000); }
    qint64 toSeconds() const { return ceilDiv(toMs_, 1000); }

private:
    const IcsZone& floating_;
    qint64 fromMs_;
    qint64 toMs_;
};

struct Candidate {
    qint64 start;
    qint64 end;
};

bool hasNoParts(const icalrecurrencetype& r) {
    return hasNoDayParts(r) && emptyList(r.by_second) && emptyList(r.by_minute) &&
           emptyList(r.by_hour);
}

// The longest a rule without BY parts can go between two occurrences, per interval: a month
// day that some months lack skips those months, and 29 February waits up to eight years.
qint64 longestGap(icalrecurrencetype_frequency frequency) {
    switch (frequency) {
        case ICAL_SECONDLY_RECURRENCE:
            return 1;
        case ICAL_MINUTELY_RECURRENCE:
            return 60;
        case ICAL_HOURLY_RECURRENCE:
            return 3600;
        case ICAL_DAILY_RECURRENCE:
            return secondsPerDay;
        case ICAL_WEEKLY_RECURRENCE:
            return 7 * secondsPerDay;
        case ICAL_MONTHLY_RECURRENCE:
            return 62 * secondsPerDay;
        default:
            return 8 * 366 * secondsPerDay;
    }
}

// Whether a rule may have an occurrence at or after `lowWall`; when it cannot, libical is
// not asked at all (making its iterator is not free).
bool mayReach(const Rule& rule, const Component& c, qint64 lowWall) {
    if (rule.noneFrom && lowWall >= *rule.noneFrom) return false;
    if (rule.until && rule.until->wall + offsetSlack < lowWall) return false;
    const int count = rule.recur.count;
    if (count > 0 && hasNoParts(rule.recur)) {
        const double last = static_cast<double>(c.start.wall) +
                            static_cast<double>(count - 1) * std::max(1, int(rule.recur.interval)) *
                                static_cast<double>(longestGap(rule.recur.freq));
        if (last < static_cast<double>(lowWall)) return false;
    }
    return true;
}

void expandRule(const Rule& rule, const Component& c, const Expansion& x, const IcsZone* zone,
                qint64 exact, qint64 lowWall, qint64 highWall, std::vector<Candidate>& out) {
    // Every occurrence of a rule lies at or after DTSTART.
    if (c.start.wall > highWall || !mayReach(rule, c, lowWall)) return;
    IteratorPtr iterator(
        icalrecur_iterator_new(rule.recur, icalOfWall(c.start.wall, c.isAllDay())));
    if (!iterator) return;  // a rule libical finds impossible has no occurrences

    std::optional<qint64> untilInstant;
    std::optional<QDate> untilDate;
    if (rule.until) {
        if (rule.until->kind == IcsTime::Kind::date) {
            untilDate = wallDate(rule.until->wall);
        } else if (rule.until->kind == IcsTime::Kind::utc) {
            untilInstant = rule.until->wall;
        } else {
            untilInstant = Expansion::instantOfWall(rule.until->wall, zone);  // DTSTART's zone
        }
    }

    const int count = rule.recur.count;
    bool jumped = false;
    // libical can start a rule late only when it is not counted from its start; below a day
    // its late start loses the rule's phase, so those rules walk from the start.
    if (count <= 0 && dailyOrLonger(rule.recur.freq) && lowWall > c.start.wall) {
        jumped =
            icalrecur_iterator_set_start(iterator.get(), icalOfWall(lowWall, c.isAllDay())) != 0;
    }

    bool first = !jumped;
    bool unsynchronised = false;
    int generated = 0;
    // Where the rule is known to end, when libical or COUNT ends it within this walk.
    std::optional<qint64> lastWall;
    bool ended = false;
    for (int step = 0; step < maxRuleSteps; ++step) {
        const icaltimetype next = icalrecur_iterator_next(iterator.get());
        if (icaltime_is_null_time(next) || !validParts(next)) {
            ended = true;
            break;
        }
        const qint64 wall = wallOfIcal(next);
        if (first) {
            // DTSTART is always the first occurrence; when the rule does not produce it, it
            // still counts towards COUNT.
            unsynchronised = wall != c.start.wall;
            first = false;
        }
        if (count > 0 && unsynchronised && generated >= count - 1) {
            ended = true;
            break;
        }
        ++generated;
        if (wall > highWall) break;
        // An UNTIL is cheap to test again, and where it falls may depend on the zone.
        if (untilDate && wallDate(wall) > *untilDate) break;
        const qint64 start = Expansion::instantOfWall(wall, zone);
        if (untilInstant && start > *untilInstant) break;
        lastWall = wall;
        if (wall < lowWall) continue;
        out.push_back({start, x.endOf(c, wall, start, zone, exact)});
    }
    if (ended) {
        const qint64 none = lastWall ? *lastWall + 1
                            : jumped ? lowWall
                                     : std::numeric_limits<qint64>::min();
        rule.noneFrom = rule.noneFrom ? std::min(*rule.noneFrom, none) : none;
    }
}

IcsOccurrence detached(const Component& o, const Expansion& x, bool seriesRepeats) {
    const qint64 start = x.instant(o.start);
    const IcsZone* zone = x.zoneOf(o.start);
    IcsOccurrence out;
    out.start = start;
    out.end = x.endOf(o, o.start.wall, start, zone, x.exactLength(o));
    out.occurrenceDate = x.instant(*o.recurrenceId);
    out.isAllDay = o.isAllDay();
    out.isDetached = true;
    out.repeats = seriesRepeats;
    out.fields = o.fields;
    return out;
}

}  // namespace

struct IcsItem {
    std::optional<Component> master;
    std::vector<Component> overrides;  // by RECURRENCE-ID as written
};

ParsedItem parseIcsItem(const QByteArray& bytes, SystemZones& zones,
                        const QStringList& myAddresses) {
    initialiseLibical();
    ParsedItem result;
    if (bytes.size() > maxItemFileBytes) {
        result.problem = ItemProblem::tooLarge;
        return result;
    }
    if (const std::optional<QString> problem = shapeProblem(bytes)) {
        result.problem = ItemProblem::malformed;
        result.detail = *problem;
        return result;
    }
    const ComponentPtr root(icalparser_parse_string(bytes.constData()));
    if (!root) {
        result.problem = ItemProblem::malformed;
        result.detail = QStringLiteral("not iCalendar");
        return result;
    }

    std::vector<icalcomponent*> events;
    std::vector<icalcomponent*> calendars;
    collectEvents(root.get(), events, calendars);
    if (events.empty()) {
        result.problem = ItemProblem::notAnEvent;
        return result;
    }

    Reader reader(zones, myAddresses);
    for (icalcomponent* calendar : calendars) reader.collectZones(calendar);

    // One file is one item: the UID of its series (or of its first event) decides which
    // events belong to it.
    QString uid;
    for (icalcomponent* e : events) {
        if (!icalcomponent_get_first_property(e, ICAL_RECURRENCEID_PROPERTY)) {
            uid = text(icalcomponent_get_uid(e));
            break;
        }
    }
    if (uid.isNull()) uid = text(icalcomponent_get_uid(events.front()));

    auto item = std::make_shared<IcsItem>();
    std::vector<int> sequences;  // of the overrides
    for (icalcomponent* e : events) {
        if (text(icalcomponent_get_uid(e)) != uid) continue;
        std::variant<Component, QString> read = reader.component(e);
        if (const QString* problem = std::get_if<QString>(&read)) {
            result.problem = ItemProblem::malformed;
            result.detail = *problem;
            return result;
        }
        Component& c = std::get<Component>(read);
        if (!c.recurrenceId) {
            if (!item->master) item->master = std::move(c);
            continue;
        }
        // One change per occurrence: of two for the same one, the later SEQUENCE wins.
        const int sequence = icalcomponent_get_sequence(e);
        const auto same =
            std::find_if(item->overrides.begin(), item->overrides.end(), [&c](const Component& o) {
                return o.recurrenceId->kind == c.recurrenceId->kind &&
                       o.recurrenceId->wall == c.recurrenceId->wall &&
                       o.recurrenceId->zone == c.recurrenceId->zone;
            });
        if (same == item->overrides.end()) {
            item->overrides.push_back(std::move(c));
            sequences.push_back(sequence);
        } else {
            const auto index = static_cast<std::size_t>(same - item->overrides.begin());
            if (sequence > sequences[index]) {
                *same = std::move(c);
                sequences[index] = sequence;
            }
        }
    }
    result.item = std::move(item);
    return result;
}

void forEachOccurrence(const IcsItem& item, qint64 fromMs, qint64 toMs, const IcsZone& floating,
                       const std::function<void(const IcsOccurrence&)>& visit) {
    const Expansion x(floating, fromMs, toMs);
    const bool seriesRepeats = item.master && item.master->repeats();

    if (item.master && (item.master->repeats() || x.mayOverlap(*item.master))) {
        const Component& c = *item.master;
        const IcsZone* zone = x.zoneOf(c.start);
        const qint64 exact = x.exactLength(c);
        const qint64 start = x.instant(c.start);

        if (!c.repeats()) {
            const qint64 end = x.endOf(c, c.start.wall, start, zone, exact);
            if (x.overlaps(start, end)) {
                visit({start, end, start, c.isAllDay(), false, false, c.fields});
            }
        } else {
            std::vector<Candidate> candidates;
            const auto consider = [&](qint64 s, qint64 e) {
                if (x.overlaps(s, e)) candidates.push_back({s, e});
            };
            consider(start, x.endOf(c, c.start.wall, start, zone, exact));

            const qint64 lowWall =
                x.fromSeconds() - Expansion::longestLength(c, exact) - offsetSlack;
            const qint64 highWall = x.toSeconds() + offsetSlack;
            std::vector<Candidate> produced;
            for (const Rule& rule : c.rules) {
                expandRule(rule, c, x, zone, exact, lowWall, highWall, produced);
            }
            for (const Candidate& p : produced) consider(p.start, p.end);
            for (const RDate& rdate : c.rdates) {
                const qint64 s = x.instant(rdate.start);
                qint64 e = 0;
                if (rdate.end) {
                    e = std::max(s, x.instant(*rdate.end));
                } else if (rdate.duration) {
                    e = s + rdate.duration->days * secondsPerDay + rdate.duration->seconds;
                } else {
                    const qint64 wall = zone ? zone->wallOf(s) : s;
                    e = x.endOf(c, wall, s, zone, exact);
                }
                consider(s, e);
            }

            std::vector<qint64> excluded;
            std::vector<QDate> excludedDays;
            for (const IcsTime& exdate : c.exdates) {
                if (exdate.kind == IcsTime::Kind::date) {
                    excludedDays.push_back(wallDate(exdate.wall));
                } else {
                    excluded.push_back(x.instant(exdate));
                }
            }
            for (const Component& o : item.overrides)
                excluded.push_back(x.instant(*o.recurrenceId));
            std::sort(excluded.begin(), excluded.end());
            std::sort(excludedDays.begin(), excludedDays.end());

            std::sort(candidates.begin(), candidates.end(),
                      [](const Candidate& a, const Candidate& b) { return a.start < b.start; });
            qint64 previous = 0;
            bool any = false;
            for (const Candidate& cand : candidates) {
                if (any && cand.start == previous) continue;
                any = true;
                previous = cand.start;
                if (std::binary_search(excluded.begin(), excluded.end(), cand.start)) continue;
                if (!excludedDays.empty() &&
                    std::binary_search(excludedDays.begin(), excludedDays.end(),
                                       wallDate(zone ? zone->wallOf(cand.start) : cand.start))) {
                    continue;
                }
                visit({cand.start, cand.end, cand.start, c.isAllDay(), false, true, c.fields});
            }
        }
    }

    for (const Component& o : item.overrides) {
        if (!x.mayOverlap(o)) continue;
        const IcsOccurrence occurrence = detached(o, x, seriesRepeats);
        if (x.overlaps(occurrence.start, occurrence.end)) visit(occurrence);
    }
}

std::optional<IcsOccurrence> firstOccurrence(const IcsItem& item, const IcsZone& floating) {
    const Expansion x(floating, 0, 0);
    if (item.master) {
        const Component& c = *item.master;
        const qint64 start = x.instant(c.start);
        return IcsOccurrence{
            start,   x.endOf(c, c.start.wall, start, x.zoneOf(c.start), x.exactLength(c)),
            start,   c.isAllDay(),
            false,   c.repeats(),
            c.fields};
    }
    std::optional<IcsOccurrence> earliest;
    for (const Component& o : item.overrides) {
        const IcsOccurrence occurrence = detached(o, x, false);
        if (!earliest || occurrence.occurrenceDate < earliest->occurrenceDate)
            earliest = occurrence;
    }
    return earliest;
}

std::vector<StoreRecurrenceRule> recurrenceRules(const StoreEvent& event,
                                                 const QTimeZone& floatingZone) {
    std::vector<StoreRecurrenceRule> out;
    if (!event.item || !event.item->master) return out;
    const Component& c = *event.item->master;
    const SystemZone floating(floatingZone);
    const Expansion x(floating, 0, 0);
    const IcsZone* zone = x.zoneOf(c.start);

    const auto list = [](const short* values, int size) {
        std::vector<int> items;
        for (int i = 0; i < size && values[i] != ICAL_RECURRENCE_ARRAY_MAX; ++i) {
            items.push_back(values[i]);
        }
        return items;
    };

    for (const Rule& rule : c.rules) {
        const icalrecurrencetype& r = rule.recur;
        StoreRecurrenceRule s;
        switch (r.freq) {
            case ICAL_DAILY_RECURRENCE:
                s.frequency = StoreFrequency::daily;
                break;
            case ICAL_WEEKLY_RECURRENCE:
                s.frequency = StoreFrequency::weekly;
                break;
            case ICAL_MONTHLY_RECURRENCE:
                s.frequency = StoreFrequency::monthly;
                break;
            case ICAL_YEARLY_RECURRENCE:
                s.frequency = StoreFrequency::yearly;
                break;
            case ICAL_HOURLY_RECURRENCE:
                s.frequency = StoreFrequency::hourly;
                break;
            case ICAL_MINUTELY_RECURRENCE:
                s.frequency = StoreFrequency::minutely;
                break;
            default:
                s.frequency = StoreFrequency::secondly;
                break;
        }
        s.interval = r.interval;
        // libical reads a missing WKST as Monday, so Monday reads as "not set".
        s.firstDayOfWeek = r.week_start == ICAL_MONDAY_WEEKDAY || r.week_start == ICAL_NO_WEEKDAY
                               ? 0
                               : static_cast<int>(r.week_start);
        for (int i = 0; i < ICAL_BY_DAY_SIZE && r.by_day[i] != ICAL_RECURRENCE_ARRAY_MAX; ++i) {
            s.daysOfWeek.push_back(
                {icalrecurrencetype_day_position(r.by_day[i]),
                 static_cast<int>(icalrecurrencetype_day_day_of_week(r.by_day[i]))});
        }
        s.daysOfMonth = list(r.by_month_day, ICAL_BY_MONTHDAY_SIZE);
        for (int i = 0; i < ICAL_BY_MONTH_SIZE && r.by_month[i] != ICAL_RECURRENCE_ARRAY_MAX; ++i) {
            if (icalrecurrencetype_month_is_leap(r.by_month[i])) s.otherCalendarScale = true;
            s.monthsOfYear.push_back(icalrecurrencetype_month_month(r.by_month[i]));
        }
        s.weeksOfYear = list(r.by_week_no, ICAL_BY_WEEKNO_SIZE);
        s.daysOfYear = list(r.by_year_day, ICAL_BY_YEARDAY_SIZE);
        s.setPositions = list(r.by_set_pos, ICAL_BY_SETPOS_SIZE);
        s.hours = list(r.by_hour, ICAL_BY_HOUR_SIZE);
        s.minutes = list(r.by_minute, ICAL_BY_MINUTE_SIZE);
        s.seconds = list(r.by_second, ICAL_BY_SECOND_SIZE);
        s.otherCalendarScale = s.otherCalendarScale || rule.hasCalendarScale;
        if (rule.until) {
            const qint64 until = rule.until->kind == IcsTime::Kind::utc
                                     ? rule.until->wall
                                     : Expansion::instantOfWall(rule.until->wall, zone);
            s.endDate = QDateTime::fromSecsSinceEpoch(until, Qt::UTC);
        }
        s.occurrenceCount = std::max(0, r.count);
        out.push_back(std::move(s));
    }
    return out;
}

}  // namespace velmoran::platform
