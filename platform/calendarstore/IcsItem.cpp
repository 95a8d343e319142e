#include "calendarstore/IcsItem.h"

#include <libical/ical.h>

#include <QDateTime>
#include <QHash>
#include <algorithm>
#include <array>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "calendarstore/IcsContentLines.h"
#include "calendarstore/IcsItemData.h"

namespace velmoran::platform {
namespace {

using icsitem::collectEvents;
using icsitem::Component;
using icsitem::ComponentPtr;
using icsitem::Duration;
using icsitem::emptyList;
using icsitem::IcsTime;
using icsitem::initialiseLibical;
using icsitem::itemUid;
using icsitem::RDate;
using icsitem::Rule;
using icsitem::validParts;
using icsitem::wallOfIcal;

// Bounds on what a file's own VTIMEZONE may ask libical to expand. libical expands a zone's
// rules from their start up to the year asked for, and keeps every transition.
constexpr int maxZoneRules = 400;
constexpr int maxZoneDates = 2000;
constexpr qint64 maxZoneTransitions = 10000;
// The year up to which transitions are counted: beyond any year libical expands a zone to.
constexpr int zoneCoverageYear = 2100;
// Property lines of one file: far above any real item, far below what would make the parsed
// tree a burden.
constexpr int maxPropertyLines = 50000;
// An event has one rule, rarely two; its exceptions and extra dates number in the hundreds.
constexpr std::size_t maxRulesPerEvent = 10;
constexpr int maxDatesPerEvent = 10000;
// One property line, folded lines joined: long notes fit; libical takes seconds over a line of
// megabytes.
constexpr qsizetype maxLineBytes = 256 * 1024;
// The values libical reads from one RDATE or EXDATE line.
constexpr qsizetype maxValuesPerLine = 500;

QString text(const char* value) { return value ? QString::fromUtf8(value) : QString(); }

// libical keeps zone state for the whole process: it looks a TZID that no VTIMEZONE of the
// file defines up among its built-in zones, a table it fills on first use, and widens a zone's
// changes with a year it sets on first use. It promises nothing about either from several
// threads at once; files are read and expanded on several, so those calls take turns.
std::mutex& zoneLock() {
    static std::mutex lock;
    return lock;
}

// A time property's value, read with libical's own accessor.
template <typename Get>
auto zonedValue(icalproperty* p, Get get) {
    if (!icalproperty_get_first_parameter(p, ICAL_TZID_PARAMETER)) return get(p);
    const std::lock_guard lock(zoneLock());
    return get(p);
}

// ---- A file's own VTIMEZONE ----------------------------------------------------------------

class CalendarZone final : public IcsZone {
public:
    explicit CalendarZone(icaltimezone* zone) : zone_(zone) {}
    ~CalendarZone() override { icaltimezone_free(zone_, 1); }
    CalendarZone(const CalendarZone&) = delete;
    CalendarZone& operator=(const CalendarZone&) = delete;

    int offsetAt(qint64 utc) const override {
        icaltimetype t = icsitem::icalOfWall(utc, false);
        int daylight = 0;
        const std::lock_guard lock(zoneLock());
        return icaltimezone_get_utc_offset_of_utc_time(zone_, &t, &daylight);
    }

private:
    icaltimezone* zone_;
};

// A clock change is one day a year: one month, and one weekday of it or one month day (a
// weekday within a week of month days at most). Rules that pick more days are refused.
bool isBoundedZoneRule(const icalrecurrencetype& r) {
    if (r.freq != ICAL_YEARLY_RECURRENCE || !emptyList(r.by_second) || !emptyList(r.by_minute) ||
        !emptyList(r.by_hour) || !emptyList(r.by_year_day) || !emptyList(r.by_week_no) ||
        !emptyList(r.by_set_pos)) {
        return false;
    }
    const int days = icsitem::listSize(r.by_day);
    const int monthDays = icsitem::listSize(r.by_month_day);
    if (icsitem::listSize(r.by_month) > 1 || days > 1) return false;
    // A weekday alone needs its place in the month ("last Sunday").
    if (days == 1 && monthDays == 0) return icalrecurrencetype_day_position(r.by_day[0]) != 0;
    return monthDays <= 1 || (days == 1 && monthDays <= 7);
}

// The transitions a yearly zone rule makes from its start up to its end or the coverage year.
qint64 zoneRuleTransitions(const icalrecurrencetype& r, int from) {
    qint64 to = zoneCoverageYear;
    if (!icaltime_is_null_time(r.until)) to = std::min<qint64>(to, r.until.year);
    if (r.count > 0) to = std::min<qint64>(to, qint64(from) + r.count);
    return std::max<qint64>(0, to - from + 1);
}

// Whether every offset a zone part gives or leaves is under a day, as the format writes
// them: reading a wall time looks for its offset a day either side, and a window's wall times
// reach at most that far from its instants.
bool hasOffsetsUnderADay(icalcomponent* part) {
    for (const icalproperty_kind kind : {ICAL_TZOFFSETFROM_PROPERTY, ICAL_TZOFFSETTO_PROPERTY}) {
        for (icalproperty* p = icalcomponent_get_first_property(part, kind); p;
             p = icalcomponent_get_next_property(part, kind)) {
            const int offset = kind == ICAL_TZOFFSETTO_PROPERTY ? icalproperty_get_tzoffsetto(p)
                                                                : icalproperty_get_tzoffsetfrom(p);
            if (std::abs(offset) >= secondsPerDay) return false;
        }
    }
    return true;
}

// A zone from a VTIMEZONE, when its rules stay within what libical expands cheaply.
std::shared_ptr<const IcsZone> calendarZone(icalcomponent* vtimezone) {
    int rules = 0;
    int dates = 0;
    qint64 transitions = 0;
    for (icalcomponent* part = icalcomponent_get_first_component(vtimezone, ICAL_ANY_COMPONENT);
         part; part = icalcomponent_get_next_component(vtimezone, ICAL_ANY_COMPONENT)) {
        const icalcomponent_kind kind = icalcomponent_isa(part);
        if (kind != ICAL_XSTANDARD_COMPONENT && kind != ICAL_XDAYLIGHT_COMPONENT) return nullptr;
        if (++rules > maxZoneRules || !hasOffsetsUnderADay(part)) return nullptr;
        // Read before the walk over the rules: it moves the part's property iterator.
        icaltimetype start;
        {
            const std::lock_guard lock(zoneLock());
            start = icalcomponent_get_dtstart(part);
        }
        const int from = icaltime_is_null_time(start) ? 1 : start.year;
        for (icalproperty* p = icalcomponent_get_first_property(part, ICAL_RRULE_PROPERTY); p;
             p = icalcomponent_get_next_property(part, ICAL_RRULE_PROPERTY)) {
            const icalrecurrencetype rule = icalproperty_get_rrule(p);
            if (!isBoundedZoneRule(rule)) return nullptr;
            transitions += zoneRuleTransitions(rule, from);
            if (transitions > maxZoneTransitions) return nullptr;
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

using icsitem::lineName;

// libical refuses a whole RRULE for one part it does not know (an "X-NAME=1", a leftover of
// older rules); the reader leaves such parts out instead.
bool knownRulePart(QByteArrayView part) {
    static const char* const known[] = {"FREQ",       "UNTIL",     "COUNT",    "INTERVAL",
                                        "BYSECOND",   "BYMINUTE",  "BYHOUR",   "BYDAY",
                                        "BYMONTHDAY", "BYYEARDAY", "BYWEEKNO", "BYMONTH",
                                        "BYSETPOS",   "WKST",      "RSCALE",   "SKIP"};
    // Only a part that is one (NAME=value) is left out; anything else stays for libical to
    // refuse.
    if (!part.contains('=')) return true;
    const QByteArrayView name = part.first(part.indexOf('='));
    return std::any_of(std::begin(known), std::end(known), [name](const char* k) {
        return name.trimmed().compare(QByteArrayView(k), Qt::CaseInsensitive) == 0;
    });
}

// An RRULE line with only the parts libical knows, when it has others.
std::optional<QByteArray> withKnownParts(QByteArrayView line, QByteArrayView name) {
    if (!icsitem::isName(name, "RRULE")) return std::nullopt;
    const qsizetype colon = line.indexOf(':');
    if (colon < 0) return std::nullopt;
    QList<QByteArrayView> kept;
    bool dropped = false;
    const QByteArrayView value = line.sliced(colon + 1);
    for (qsizetype from = 0; from <= value.size();) {
        qsizetype end = value.indexOf(';', from);
        if (end < 0) end = value.size();
        const QByteArrayView part = value.sliced(from, end - from);
        if (knownRulePart(part)) kept.append(part);
        dropped = dropped || !knownRulePart(part);
        from = end + 1;
    }
    if (!dropped) return std::nullopt;
    QByteArray out = line.first(colon + 1).toByteArray();
    for (qsizetype i = 0; i < kept.size(); ++i) out += (i ? ";" : "") + kept[i].toByteArray();
    return out + "\r\n";
}

// The values of a list property line (RDATE, EXDATE) with this name, when it is one: libical
// reads the first 500 of a line and drops the rest without a word.
std::optional<qsizetype> listValues(QByteArrayView line, QByteArrayView name) {
    if (!icsitem::isName(name, "EXDATE") && !icsitem::isName(name, "RDATE")) {
        return std::nullopt;
    }
    bool quoted = false;
    qsizetype pos = name.size();
    for (; pos < line.size(); ++pos) {
        if (line[pos] == '"') quoted = !quoted;
        if (line[pos] == ':' && !quoted) break;
    }
    if (pos >= line.size()) return 0;
    return line.sliced(pos + 1).count(',') + 1;
}

// Bytes [from, to) of a text that libical is given as `with` instead.
struct Rewrite {
    qsizetype from = 0;
    qsizetype to = 0;
    QByteArray with;
};

struct Shape {
    std::optional<QString> problem;  // why the text is refused
    // END lines that close nothing. libical skips them too, but says so on stderr, where no
    // one reads it; they are taken out before it sees the text.
    std::vector<Rewrite> strayEnds;
    std::vector<Rewrite> ruleParts;  // RRULE lines without the parts libical does not know
};

// The checks that keep libical's input bounded. Lines are checked as libical reads them, with
// folded lines joined.
Shape shapeOf(const QByteArray& text) {
    const auto refused = [](const char* why) { return Shape{QString::fromLatin1(why), {}, {}}; };
    if (text.contains('\0')) return refused("NUL byte");
    Shape shape;
    int depth = 0;
    int components = 0;
    int properties = 0;
    std::optional<const char*> problem;
    icsitem::forEachContentLine(text, [&](qsizetype from, qsizetype to, QByteArrayView line) {
        if (line.size() > maxLineBytes) problem = "line too long";
        if (line.isEmpty() || problem) return !problem;
        if (++properties > maxPropertyLines) problem = "too many lines";
        const QByteArrayView name = lineName(line);
        if (icsitem::isName(name, "BEGIN")) {
            if (++depth > maxComponentDepth) problem = "components nested too deep";
            if (++components > maxComponents) problem = "too many components";
        } else if (icsitem::isName(name, "END")) {
            if (depth == 0) shape.strayEnds.push_back({from, to, {}});
            depth = std::max(0, depth - 1);
        } else if (const std::optional<qsizetype> values = listValues(line, name)) {
            if (*values > maxValuesPerLine) problem = "too many dates on one line";
        } else if (std::optional<QByteArray> rule = withKnownParts(line, name)) {
            shape.ruleParts.push_back({from, to, std::move(*rule)});
        }
        return !problem;
    });
    if (problem) return refused(*problem);
    return shape;
}

// The text with the given rewrites, which are in order and apart.
QByteArray rewritten(const QByteArray& text, const std::vector<Rewrite>& rewrites) {
    if (rewrites.empty()) return text;
    QByteArray out;
    out.reserve(text.size());
    qsizetype from = 0;
    for (const Rewrite& r : rewrites) {
        out.append(text.constData() + from, r.from - from);
        out.append(r.with);
        from = r.to;
    }
    out.append(text.constData() + from, text.size() - from);
    return out;
}

// The first property of each kind in an event, found in one walk over its properties: the
// reader asks for some twenty kinds, most of them absent from a file, and libical's own
// lookup walks all of an event's properties for each.
class FirstProperties {
public:
    explicit FirstProperties(icalcomponent* event) {
        for (icalproperty* p = icalcomponent_get_first_property(event, ICAL_ANY_PROPERTY); p;
             p = icalcomponent_get_next_property(event, ICAL_ANY_PROPERTY)) {
            const int kind = icalproperty_isa(p);
            if (kind < 0 || kind >= int(first_.size())) continue;
            if (!first_[std::size_t(kind)]) first_[std::size_t(kind)] = p;
        }
    }

    // As icalcomponent_get_first_property(event, kind).
    icalproperty* operator()(icalproperty_kind kind) const { return first_[std::size_t(kind)]; }

private:
    std::array<icalproperty*, ICAL_NO_PROPERTY + 1> first_{};
};

// libical drops a property whose value it cannot read and leaves an error in its place;
// without the times or the recurrence the event would be shown wrongly, so it is refused.
std::optional<QString> timeError(icalcomponent* event, const FirstProperties& first) {
    static const char* const names[] = {"DTSTART", "DTEND",  "DURATION",     "RRULE",
                                        "RDATE",   "EXDATE", "RECURRENCE-ID"};
    if (!first(ICAL_XLICERROR_PROPERTY)) return std::nullopt;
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

Duration duration(const icaldurationtype& d) {
    if (d.is_neg) return {};
    return {qint64(d.weeks) * 7 + qint64(d.days),
            qint64(d.hours) * 3600 + qint64(d.minutes) * 60 + qint64(d.seconds)};
}

// The length that a TRIGGER related to the end is counted from. Wall clocks are close
// enough here: only an alarm at the end of an event that spans a clock change is off.
qint64 approximateLength(const Component& c) {
    if (c.duration) return c.duration->days * secondsPerDay + c.duration->seconds;
    if (c.isAllDay()) return c.end ? c.end->wall - c.start.wall : secondsPerDay;
    if (c.end) return c.end->wall - c.start.wall;
    return 0;
}

// The rule with its UNTIL taken out, to be checked by the expansion itself.
Rule ruleOf(const icalrecurrencetype& recur) {
    Rule rule;
    if (!icaltime_is_null_time(recur.until)) {
        IcsTime until;
        until.kind = recur.until.is_date            ? IcsTime::Kind::date
                     : icaltime_is_utc(recur.until) ? IcsTime::Kind::utc
                                                    : IcsTime::Kind::floating;
        until.wall = wallOfIcal(recur.until);
        rule.until = until;
    }
    rule.recur = icsitem::CompactRecurrence(recur);
    return rule;
}

std::optional<QString> readRules(icalcomponent* event, const FirstProperties& first, Component& c) {
    if (!first(ICAL_RRULE_PROPERTY)) return std::nullopt;
    for (icalproperty* p = icalcomponent_get_first_property(event, ICAL_RRULE_PROPERTY); p;
         p = icalcomponent_get_next_property(event, ICAL_RRULE_PROPERTY)) {
        const icalrecurrencetype recur = icalproperty_get_rrule(p);
        if (recur.freq == ICAL_NO_RECURRENCE) return QStringLiteral("unreadable RRULE");
        if (c.rules.size() >= maxRulesPerEvent) return QStringLiteral("too many RRULEs");
        // libical looks for such a rule's next occurrence second by second, for centuries
        // if no day matches; none of them is of any use in a calendar.
        if (!icsitem::dailyOrLonger(recur.freq) && !icsitem::hasNoDayParts(recur)) {
            return QStringLiteral("unsupported RRULE");
        }
        if (!icaltime_is_null_time(recur.until) && !validParts(recur.until)) {
            return QStringLiteral("unreadable UNTIL");
        }
        c.rules.push_back(ruleOf(recur));
    }
    return std::nullopt;
}

StoreParticipantStatus participantStatus(icalproperty* property) {
    icalparameter* p = icalproperty_get_first_parameter(property, ICAL_PARTSTAT_PARAMETER);
    if (!p) return StoreParticipantStatus::pending;  // absent means needs action
    switch (icalparameter_get_partstat(p)) {
        case ICAL_PARTSTAT_NEEDSACTION:
            return StoreParticipantStatus::pending;
        case ICAL_PARTSTAT_ACCEPTED:
            return StoreParticipantStatus::accepted;
        case ICAL_PARTSTAT_DECLINED:
            return StoreParticipantStatus::declined;
        case ICAL_PARTSTAT_TENTATIVE:
            return StoreParticipantStatus::tentative;
        case ICAL_PARTSTAT_DELEGATED:
            return StoreParticipantStatus::delegated;
        case ICAL_PARTSTAT_COMPLETED:
            return StoreParticipantStatus::completed;
        case ICAL_PARTSTAT_INPROCESS:
            return StoreParticipantStatus::inProcess;
        default:
            return StoreParticipantStatus::unknown;
    }
}

// From STATUS and TRANSP: a cancelled or transparent event takes no time.
StoreAvailability availability(const FirstProperties& first) {
    const icalproperty* status = first(ICAL_STATUS_PROPERTY);
    const icalproperty* transp = first(ICAL_TRANSP_PROPERTY);
    const icalproperty_status statusValue =
        status ? icalproperty_get_status(status) : ICAL_STATUS_NONE;
    const icalproperty_transp transpValue =
        transp ? icalproperty_get_transp(transp) : ICAL_TRANSP_NONE;
    if (statusValue == ICAL_STATUS_CANCELLED || transpValue == ICAL_TRANSP_TRANSPARENT ||
        transpValue == ICAL_TRANSP_TRANSPARENTNOCONFLICT) {
        return StoreAvailability::free;
    }
    if (statusValue == ICAL_STATUS_TENTATIVE) return StoreAvailability::tentative;
    return StoreAvailability::busy;
}

// SUMMARY, LOCATION, GEO, URL and DESCRIPTION.
void readTexts(const FirstProperties& first, StoreEventFields& out) {
    if (icalproperty* p = first(ICAL_SUMMARY_PROPERTY)) {
        // A title is one line of text: control characters other than tabs would garble it
        // wherever it is shown; a line break keeps the words apart as a space.
        QString title = text(icalproperty_get_summary(p));
        title.replace(u'\r', u' ').replace(u'\n', u' ');
        title.removeIf([](QChar ch) { return ch.unicode() < 0x20 && ch != u'\t'; });
        out.title = std::move(title);
    }
    if (icalproperty* p = first(ICAL_LOCATION_PROPERTY)) {
        out.location = text(icalproperty_get_location(p));
    }
    out.hasGeoLocation = first(ICAL_GEO_PROPERTY) != nullptr;
    if (icalproperty* p = first(ICAL_URL_PROPERTY)) {
        const QString url = text(icalproperty_get_url(p)).trimmed();
        if (!url.isEmpty()) out.url = url;
    }
    if (icalproperty* p = first(ICAL_DESCRIPTION_PROPERTY)) {
        const QString notes = text(icalproperty_get_description(p));
        if (!notes.isEmpty()) out.notes = notes;
    }
}

// A relative TRIGGER's offset in seconds, counted in 64 bits: libical's own count is an int,
// which wraps for offsets of more than 68 years ("-P999999999W" rang years after the event).
// None when the offset is beyond what an int holds, as no reader takes it the same.
std::optional<qint64> triggerOffset(const icaldurationtype& d) {
    const qint64 seconds = (qint64(d.weeks) * 7 + qint64(d.days)) * secondsPerDay +
                           qint64(d.hours) * 3600 + qint64(d.minutes) * 60 + qint64(d.seconds);
    if (seconds > INT_MAX) return std::nullopt;
    return d.is_neg ? -seconds : seconds;
}

// The VALARMs with a readable TRIGGER; `length` is the event's, for triggers at its end.
// `outOfRange` tells whether one was left out for an offset out of range.
std::vector<StoreAlarm> alarms(icalcomponent* event, qint64 length, bool& outOfRange) {
    std::vector<StoreAlarm> out;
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
            const std::optional<qint64> offset = triggerOffset(value.duration);
            if (!offset) {
                outOfRange = true;
                continue;
            }
            entry.relativeSeconds = *offset;
            icalparameter* related =
                icalproperty_get_first_parameter(trigger, ICAL_RELATED_PARAMETER);
            if (related && icalparameter_get_related(related) == ICAL_RELATED_END) {
                entry.relativeSeconds += length;
            }
        }
        out.push_back(entry);
    }
    return out;
}

class Reader {
public:
    Reader(SystemZones& zones, const QStringList& myAddresses)
        : zones_(zones), myAddresses_(myAddresses) {}

    // A zone the file defines was not taken, and times in it read as floating.
    bool zoneRefused() const { return zoneRefused_; }
    // A reminder was left out: its offset is out of range.
    bool alarmRefused() const { return alarmRefused_; }

    // The zones taken from the file's VTIMEZONEs, by TZID.
    std::vector<std::pair<QString, std::shared_ptr<const IcsZone>>> fileZones() const {
        std::vector<std::pair<QString, std::shared_ptr<const IcsZone>>> out;
        for (auto z = fileZones_.constBegin(); z != fileZones_.constEnd(); ++z) {
            if (z.value()) out.emplace_back(z.key(), z.value());
        }
        return out;
    }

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
        const FirstProperties first(event);
        if (const std::optional<QString> error = timeError(event, first)) return *error;
        Component c;
        if (const std::optional<QString> error = readTimes(first, c)) return *error;
        if (const std::optional<QString> error = readRules(event, first, c)) return *error;
        if (const std::optional<QString> error = readDates(event, first, c)) return *error;
        c.fields = fields(event, first, approximateLength(c));
        return c;
    }

private:
    // DTSTART, DTEND or DURATION, and RECURRENCE-ID.
    std::optional<QString> readTimes(const FirstProperties& first, Component& c) {
        icalproperty* dtstart = first(ICAL_DTSTART_PROPERTY);
        if (!dtstart) return QStringLiteral("no DTSTART");
        const std::optional<IcsTime> start =
            time(dtstart, zonedValue(dtstart, icalproperty_get_dtstart));
        if (!start) return QStringLiteral("unreadable DTSTART");
        c.start = *start;

        if (icalproperty* p = first(ICAL_DTEND_PROPERTY)) {
            c.end = time(p, zonedValue(p, icalproperty_get_dtend));
            if (!c.end) return QStringLiteral("unreadable DTEND");
        } else if (icalproperty* d = first(ICAL_DURATION_PROPERTY)) {
            c.duration = duration(icalproperty_get_duration(d));
        }
        if (icalproperty* p = first(ICAL_RECURRENCEID_PROPERTY)) {
            c.recurrenceId = time(p, zonedValue(p, icalproperty_get_recurrenceid));
            if (!c.recurrenceId) return QStringLiteral("unreadable RECURRENCE-ID");
        }
        return std::nullopt;
    }

    // RDATE and EXDATE.
    std::optional<QString> readDates(icalcomponent* event, const FirstProperties& first,
                                     Component& c) {
        if (!first(ICAL_RDATE_PROPERTY) && !first(ICAL_EXDATE_PROPERTY)) return std::nullopt;
        if (icalcomponent_count_properties(event, ICAL_RDATE_PROPERTY) +
                icalcomponent_count_properties(event, ICAL_EXDATE_PROPERTY) >
            maxDatesPerEvent) {
            return QStringLiteral("too many RDATEs and EXDATEs");
        }
        for (icalproperty* p = icalcomponent_get_first_property(event, ICAL_RDATE_PROPERTY); p;
             p = icalcomponent_get_next_property(event, ICAL_RDATE_PROPERTY)) {
            std::optional<RDate> rdate = rdateOf(p);
            if (!rdate) return QStringLiteral("unreadable RDATE");
            if (c.start.kind == IcsTime::Kind::date) asSeriesDate(*rdate);
            c.rdates.push_back(*rdate);
        }
        for (icalproperty* p = icalcomponent_get_first_property(event, ICAL_EXDATE_PROPERTY); p;
             p = icalcomponent_get_next_property(event, ICAL_EXDATE_PROPERTY)) {
            const std::optional<IcsTime> at = time(p, zonedValue(p, icalproperty_get_exdate));
            if (!at) return QStringLiteral("unreadable EXDATE");
            c.exdates.push_back(*at);
        }
        return std::nullopt;
    }

    // An all-day series' dates are dates: a time or a period written among them (which its
    // value type forbids) reads as its written date, lasting as the series' own days do, so an
    // occurrence never starts at an hour of an all-day series. An edit reads it the same way.
    static void asSeriesDate(RDate& rdate) {
        if (rdate.start.kind == IcsTime::Kind::date) return;
        rdate.start = IcsTime{
            IcsTime::Kind::date, floorDiv(rdate.start.wall, secondsPerDay) * secondsPerDay, {}};
        rdate.end.reset();
        rdate.duration.reset();
    }

    // A date, a time or a period; none when its start cannot be read.
    std::optional<RDate> rdateOf(icalproperty* p) {
        const icaldatetimeperiodtype value = zonedValue(p, icalproperty_get_rdate);
        RDate rdate;
        if (!icaltime_is_null_time(value.time)) {
            const std::optional<IcsTime> at = time(p, value.time);
            if (!at) return std::nullopt;
            rdate.start = *at;
            return rdate;
        }
        const std::optional<IcsTime> from = time(p, value.period.start);
        if (!from) return std::nullopt;
        rdate.start = *from;
        if (!icaltime_is_null_time(value.period.end)) {
            rdate.end = time(p, value.period.end);
        } else {
            rdate.duration = duration(value.period.duration);
        }
        return rdate;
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
            const std::optional<std::shared_ptr<const IcsZone>> named =
                zoneNamed(icalparameter_get_tzid(tzid));
            if (!named) return std::nullopt;
            out.zone = *named;
            // A zone nobody knows: read the time as floating, in the calendar's zone.
            out.kind = out.zone ? IcsTime::Kind::zoned : IcsTime::Kind::floating;
        } else {
            out.kind = IcsTime::Kind::floating;
        }
        return out;
    }

    // The zone of a TZID as written; none when it is not plausible. The times of a file name
    // one zone again and again: the last one is kept by its bytes, and asked for once.
    std::optional<std::shared_ptr<const IcsZone>> zoneNamed(const char* tzid) {
        if (tzid && lastTzid_ && std::strcmp(tzid, lastTzid_->constData()) == 0) return lastZone_;
        const QString name = text(tzid);
        if (!isPlausibleTzid(name)) return std::nullopt;
        std::shared_ptr<const IcsZone> found = zone(name);
        if (tzid) {
            lastTzid_ = QByteArray(tzid);
            lastZone_ = found;
        }
        return found;
    }

    std::shared_ptr<const IcsZone> zone(const QString& tzid) {
        if (std::shared_ptr<const IcsZone> known = zones_.find(tzid)) return known;
        const auto made = fileZones_.constFind(tzid);
        if (made != fileZones_.constEnd()) return made.value();
        std::shared_ptr<const IcsZone> zone;
        if (icalcomponent* vtimezone = vtimezones_.value(tzid)) {
            zone = calendarZone(vtimezone);
            if (!zone) zoneRefused_ = true;
        }
        fileZones_.insert(tzid, zone);
        return zone;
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

    std::shared_ptr<const StoreEventFields> fields(icalcomponent* event,
                                                   const FirstProperties& first,
                                                   qint64 length) const {
        auto out = std::make_shared<StoreEventFields>();
        readTexts(first, *out);
        out->availability = availability(first);
        out->alarms = alarms(event, length, alarmRefused_);
        if (icalproperty* p = first(ICAL_ORGANIZER_PROPERTY)) {
            out->organizer = participant(p, icalproperty_get_organizer(p));
        }
        if (!first(ICAL_ATTENDEE_PROPERTY)) return out;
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
    std::optional<QByteArray> lastTzid_;
    std::shared_ptr<const IcsZone> lastZone_;
    bool zoneRefused_ = false;
    mutable bool alarmRefused_ = false;
};

// Builds an item from its events in the file's order.
class ItemBuilder {
public:
    ItemBuilder() : item_(std::make_shared<IcsItem>()) {}

    void add(Component c, int sequence) {
        if (!c.recurrenceId) {
            if (!item_->master) item_->master = std::move(c);
            return;
        }
        c.sequence = sequence;
        item_->overrides.push_back(std::move(c));
    }

    std::shared_ptr<const IcsItem> take(
        std::vector<std::pair<QString, std::shared_ptr<const IcsZone>>> fileZones) {
        item_->fileZones = std::move(fileZones);
        return std::move(item_);
    }

private:
    std::shared_ptr<IcsItem> item_;
};

ParsedItem refused(ItemProblem problem, QString detail = QString()) {
    ParsedItem result;
    result.problem = problem;
    result.detail = std::move(detail);
    return result;
}

}  // namespace

ParsedItem parseIcsItem(const QByteArray& bytes, SystemZones& zones,
                        const QStringList& myAddresses) {
    initialiseLibical();
    if (bytes.size() > maxItemFileBytes) return refused(ItemProblem::tooLarge);
    const QByteArray body = icsitem::withoutByteOrderMark(bytes);
    const Shape shape = shapeOf(body);
    if (shape.problem) return refused(ItemProblem::malformed, *shape.problem);
    std::vector<Rewrite> rewrites = shape.strayEnds;
    rewrites.insert(rewrites.end(), shape.ruleParts.begin(), shape.ruleParts.end());
    std::sort(rewrites.begin(), rewrites.end(),
              [](const Rewrite& a, const Rewrite& b) { return a.from < b.from; });
    const QByteArray parsedText = rewritten(body, rewrites);
    const ComponentPtr root(icalparser_parse_string(parsedText.constData()));
    if (!root) return refused(ItemProblem::malformed, QStringLiteral("not iCalendar"));

    std::vector<icalcomponent*> events;
    std::vector<icalcomponent*> calendars;
    collectEvents(root.get(), events, calendars);
    if (events.empty()) return refused(ItemProblem::notAnEvent);

    Reader reader(zones, myAddresses);
    for (icalcomponent* calendar : calendars) reader.collectZones(calendar);
    const QString uid = itemUid(events);
    ItemBuilder builder;
    for (icalcomponent* e : events) {
        if (text(icalcomponent_get_uid(e)) != uid) continue;
        std::variant<Component, QString> read = reader.component(e);
        if (const QString* problem = std::get_if<QString>(&read)) {
            return refused(ItemProblem::malformed, *problem);
        }
        builder.add(std::move(std::get<Component>(read)), icalcomponent_get_sequence(e));
    }
    ParsedItem result;
    result.item = builder.take(reader.fileZones());
    QStringList notes;
    if (!shape.strayEnds.empty()) notes.append(QStringLiteral("END without BEGIN ignored"));
    if (reader.zoneRefused()) notes.append(QStringLiteral("zone not used, times read as floating"));
    if (reader.alarmRefused()) notes.append(QStringLiteral("reminder offset out of range ignored"));
    result.detail = notes.join(QStringLiteral("; "));
    return result;
}

namespace icsitem {

namespace {

// libical's BY lists of a record, in CompactRecurrence's order, with their sizes.
template <typename Record, typename Visit>
void forEachList(Record& r, Visit visit) {
    visit(r.by_second, ICAL_BY_SECOND_SIZE);
    visit(r.by_minute, ICAL_BY_MINUTE_SIZE);
    visit(r.by_hour, ICAL_BY_HOUR_SIZE);
    visit(r.by_day, ICAL_BY_DAY_SIZE);
    visit(r.by_month_day, ICAL_BY_MONTHDAY_SIZE);
    visit(r.by_year_day, ICAL_BY_YEARDAY_SIZE);
    visit(r.by_week_no, ICAL_BY_WEEKNO_SIZE);
    visit(r.by_month, ICAL_BY_MONTH_SIZE);
    visit(r.by_set_pos, ICAL_BY_SETPOS_SIZE);
}

}  // namespace

CompactRecurrence::CompactRecurrence(const icalrecurrencetype& r)
    : freq_(r.freq),
      count_(r.count),
      interval_(r.interval),
      weekStart_(r.week_start),
      skip_(r.skip),
      rscale_(r.rscale) {
    int part = 0;
    forEachList(r, [&](const short* list, int capacity) {
        for (int i = 0; i < capacity && list[i] != ICAL_RECURRENCE_ARRAY_MAX; ++i) {
            values_.push_back(list[i]);
        }
        ends_[std::size_t(part++)] = static_cast<quint16>(values_.size());
    });
    values_.shrink_to_fit();
}

icalrecurrencetype CompactRecurrence::expanded() const {
    icalrecurrencetype r;
    icalrecurrencetype_clear(&r);  // every list empty, no UNTIL
    r.freq = freq_;
    r.count = count_;
    r.interval = interval_;
    r.week_start = weekStart_;
    r.skip = skip_;
    // libical only reads the scale's name.
    if (!rscale_.isEmpty()) r.rscale = const_cast<char*>(rscale_.constData());
    int part = 0;
    qsizetype from = 0;
    forEachList(r, [&](short* list, int) {
        const qsizetype to = ends_[std::size_t(part++)];
        std::copy(values_.begin() + from, values_.begin() + to, list);
        from = to;
    });
    return r;
}

bool CompactRecurrence::hasNoDayParts() const {
    return size(day) + size(monthDay) + size(yearDay) + size(weekNo) + size(month) + size(setPos) ==
           0;
}

bool CompactRecurrence::hasNoTimeParts() const {
    return size(second) + size(minute) + size(hour) == 0;
}

void initialiseLibical() {
    static std::once_flag once;
    std::call_once(once, [] {
        // A parse error must come back as an error property, never end the process.
        icalerror_set_errors_are_fatal(0);
        // libical fills its table of built-in zones on first use, from whichever call gets
        // there first: the parser does for any UTC time. Files are parsed on several threads
        // while others look zones up in that table, so it is filled here, once, before any.
        icaltimezone_get_builtin_timezones();
        icaltimezone_get_utc_timezone();
    });
}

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

QString itemUid(const std::vector<icalcomponent*>& events) {
    QString uid;
    for (icalcomponent* e : events) {
        if (!icalcomponent_get_first_property(e, ICAL_RECURRENCEID_PROPERTY)) {
            uid = text(icalcomponent_get_uid(e));
            break;
        }
    }
    return uid.isNull() ? text(icalcomponent_get_uid(events.front())) : uid;
}

QByteArray withoutStrayEnds(const QByteArray& text) {
    return rewritten(text, shapeOf(text).strayEnds);
}

QByteArray withoutRedundantEnds(const QByteArray& text) {
    std::vector<Rewrite> dropped;
    std::vector<QByteArray> open;  // the names of the components open, as libical closes them
    bool ended = false;            // the last calendar was closed by its own END
    icsitem::forEachContentLine(text, [&](qsizetype from, qsizetype to, QByteArrayView line) {
        const QByteArrayView name = lineName(line);
        const QByteArrayView value = line.sliced(std::min(line.size(), name.size() + 1));
        if (icsitem::isName(name, "BEGIN")) {
            open.push_back(value.trimmed().toByteArray().toUpper());
        } else if (!icsitem::isName(name, "END")) {
            return true;
        } else if (const bool named =
                       value.trimmed().compare("VCALENDAR", Qt::CaseInsensitive) == 0;
                   !open.empty()) {
            if (open.size() == 1 && open.front() == "VCALENDAR") ended = named;
            open.pop_back();
        } else if (!ended && named) {
            ended = true;  // the end of a calendar no END:VCALENDAR closed, kept
        } else {
            dropped.push_back({from, to, {}});
        }
        return true;
    });
    return rewritten(text, dropped);
}

QByteArray withoutByteOrderMark(const QByteArray& text) {
    return text.startsWith(byteOrderMark) ? text.sliced(byteOrderMark.size()) : text;
}

QByteArray withKnownRuleParts(const QByteArray& text) {
    return rewritten(text, shapeOf(text).ruleParts);
}

}  // namespace icsitem

}  // namespace velmoran::platform
