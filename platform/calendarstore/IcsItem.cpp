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

#include "calendarstore/IcsCalendarZone.h"
#include "calendarstore/IcsItemData.h"
#include "calendarstore/IcsItemShape.h"

namespace velmoran::platform {
namespace {

using icsitem::calendarZone;
using icsitem::collectEvents;
using icsitem::Component;
using icsitem::ComponentPtr;
using icsitem::Duration;
using icsitem::emptyList;
using icsitem::IcsTime;
using icsitem::initialiseLibical;
using icsitem::itemUid;
using icsitem::RDate;
using icsitem::Rewrite;
using icsitem::rewritten;
using icsitem::Rule;
using icsitem::Shape;
using icsitem::shapeOf;
using icsitem::validParts;
using icsitem::wallOfIcal;
using icsitem::zoneLock;

// An event has one rule, rarely two; its exceptions and extra dates number in the hundreds.
constexpr std::size_t maxRulesPerEvent = 10;
constexpr int maxDatesPerEvent = 10000;

QString text(const char* value) { return value ? QString::fromUtf8(value) : QString(); }

// A time property's value, read with libical's own accessor.
template <typename Get>
auto zonedValue(icalproperty* p, Get get) {
    if (!icalproperty_get_first_parameter(p, ICAL_TZID_PARAMETER)) return get(p);
    const std::lock_guard lock(zoneLock());
    return get(p);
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
    // Events without a UID share the empty one: never a null text, which an edit takes for
    // "the file's own item".
    explicit ItemBuilder(const QString& uid) : item_(std::make_shared<IcsItem>()) {
        item_->uid = uid.isNull() ? QStringLiteral("") : uid;
    }

    void add(Component c, int sequence) {
        if (!c.recurrenceId) {
            if (!item_->master) item_->master = std::move(c);
            return;
        }
        c.sequence = sequence;
        item_->overrides.push_back(std::move(c));
    }

    std::shared_ptr<IcsItem> take() { return std::move(item_); }

private:
    std::shared_ptr<IcsItem> item_;
};

ParsedItem refused(ItemProblem problem, QString detail = QString()) {
    ParsedItem result;
    result.problem = problem;
    result.detail = std::move(detail);
    return result;
}

using EventsOfUid = std::pair<QString, std::vector<icalcomponent*>>;

// The file's events by UID, in the order each UID first comes, the item's own (its series')
// first.
std::vector<EventsOfUid> eventsByUid(const std::vector<icalcomponent*>& events) {
    std::vector<EventsOfUid> out{{itemUid(events), {}}};
    QHash<QString, std::size_t> place{{out.front().first, 0}};
    for (icalcomponent* e : events) {
        const QString uid = text(icalcomponent_get_uid(e));
        auto at = place.constFind(uid);
        if (at == place.constEnd()) {
            at = place.insert(uid, out.size());
            out.emplace_back(uid, std::vector<icalcomponent*>{});
        }
        out[*at].second.push_back(e);
    }
    return out;
}

// The item of one UID's events, or why one of them cannot be read.
std::variant<std::shared_ptr<IcsItem>, QString> itemOf(Reader& reader, const EventsOfUid& events) {
    ItemBuilder builder(events.first);
    for (icalcomponent* e : events.second) {
        std::variant<Component, QString> read = reader.component(e);
        if (QString* problem = std::get_if<QString>(&read)) return std::move(*problem);
        builder.add(std::move(std::get<Component>(read)), icalcomponent_get_sequence(e));
    }
    return builder.take();
}

// The file's item, with the items of its other UIDs beside it; why not when the item's own
// events cannot be read. An event of another UID that cannot be read leaves that UID out,
// which `notes` tell and `notRead` lists.
std::variant<std::shared_ptr<const IcsItem>, QString> itemsOf(
    Reader& reader, const std::vector<icalcomponent*>& events, QStringList& notes,
    QStringList& notRead) {
    std::shared_ptr<IcsItem> item;
    std::vector<std::shared_ptr<IcsItem>> others;
    for (const EventsOfUid& ofUid : eventsByUid(events)) {
        std::variant<std::shared_ptr<IcsItem>, QString> read = itemOf(reader, ofUid);
        if (const QString* problem = std::get_if<QString>(&read)) {
            if (!item) return *problem;
            notes.append(QStringLiteral("UID %1 not read: %2").arg(ofUid.first, *problem));
            notRead.append(ofUid.first);
        } else if (!item) {
            item = std::move(std::get<std::shared_ptr<IcsItem>>(read));
        } else {
            others.push_back(std::move(std::get<std::shared_ptr<IcsItem>>(read)));
        }
    }
    // Each reads the file's times in the zones the file gave them, as an edit of it does.
    item->fileZones = reader.fileZones();
    for (std::shared_ptr<IcsItem>& other : others) {
        other->fileZones = item->fileZones;
        item->others.push_back(std::move(other));
    }
    return item;
}

}  // namespace

ParsedItem parseIcsItem(const QByteArray& bytes, SystemZones& zones,
                        const QStringList& myAddresses) {
    initialiseLibical();
    if (bytes.size() > maxItemFileBytes) return refused(ItemProblem::tooLarge);
    const QByteArray body = icsitem::withoutByteOrderMark(bytes);
    const Shape shape = shapeOf(body);
    if (shape.problem) return refused(ItemProblem::malformed, *shape.problem);
    const ComponentPtr root(icalparser_parse_string(icsitem::libicalText(body, shape).constData()));
    if (!root) return refused(ItemProblem::malformed, QStringLiteral("not iCalendar"));

    std::vector<icalcomponent*> events;
    std::vector<icalcomponent*> calendars;
    collectEvents(root.get(), events, calendars);
    if (events.empty()) return refused(ItemProblem::notAnEvent);

    Reader reader(zones, myAddresses);
    for (icalcomponent* calendar : calendars) reader.collectZones(calendar);
    QStringList notes;
    if (!shape.strayEnds.empty()) notes.append(QStringLiteral("END without BEGIN ignored"));
    if (!shape.longLines.empty()) notes.append(QStringLiteral("line too long left out"));
    ParsedItem result;
    std::variant<std::shared_ptr<const IcsItem>, QString> items =
        itemsOf(reader, events, notes, result.uidsNotRead);
    if (const QString* problem = std::get_if<QString>(&items)) {
        return refused(ItemProblem::malformed, *problem);
    }
    result.item = std::move(std::get<std::shared_ptr<const IcsItem>>(items));
    if (reader.zoneRefused()) notes.append(QStringLiteral("zone not used, times read as floating"));
    if (reader.alarmRefused()) notes.append(QStringLiteral("reminder offset out of range ignored"));
    result.detail = notes.join(QStringLiteral("; "));
    return result;
}

}  // namespace velmoran::platform
