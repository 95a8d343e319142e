#include "calendarstore/IcsSeriesSplit.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <set>
#include <tuple>

#include "calendarstore/IcsItem.h"
#include "calendarstore/IcsOccurrences.h"
#include "calendarstore/IcsPropertyEdit.h"

namespace velmoran::platform::icsedit {
namespace {

using icsitem::ComponentPtr;
using icsitem::IcsTime;

// The calendar of a new item split off from the tree: the item's calendar (or a new one, for
// events libical read outside any) with every zone the file defines, in the file's order, as
// the reader finds them wherever they stand.
ComponentPtr splitCalendar(const Tree& tree) {
    const bool own = icalcomponent_isa(tree.calendar) == ICAL_VCALENDAR_COMPONENT;
    ComponentPtr calendar(own ? icalcomponent_new_clone(tree.calendar) : newCalendar().release());
    while (icalcomponent* c =
               icalcomponent_get_first_component(calendar.get(), ICAL_ANY_COMPONENT)) {
        icalcomponent_remove_component(calendar.get(), c);
        icalcomponent_free(c);
    }
    std::vector<icalcomponent*> events;
    std::vector<icalcomponent*> calendars;
    icsitem::collectEvents(tree.root.get(), events, calendars);
    for (icalcomponent* from : calendars) {
        for (icalcomponent* z = icalcomponent_get_first_component(from, ICAL_VTIMEZONE_COMPONENT);
             z; z = icalcomponent_get_next_component(from, ICAL_VTIMEZONE_COMPONENT)) {
            icalcomponent_add_component(calendar.get(), icalcomponent_new_clone(z));
        }
    }
    return calendar;
}

// A rule that takes a day from its series' start (a weekly rule its weekday, a monthly one its
// month day, a yearly one its month and day) with that day written in, when a start on
// `wall` would give it another: a series carried on from another rule's occurrence keeps the
// days of every rule.
void keepDaysOfStart(icalrecurrencetype& rule, qint64 startWall, qint64 wall) {
    using icsitem::emptyList;
    const QDate was = wallDate(startWall);
    const QDate now = wallDate(wall);
    const auto set = [](short* list, int value) {
        list[0] = short(value);
        list[1] = ICAL_RECURRENCE_ARRAY_MAX;
    };
    const bool noDays = emptyList(rule.by_day) && emptyList(rule.by_month_day) &&
                        emptyList(rule.by_year_day) && emptyList(rule.by_week_no);
    if (rule.freq == ICAL_WEEKLY_RECURRENCE && emptyList(rule.by_day) &&
        was.dayOfWeek() != now.dayOfWeek()) {
        set(rule.by_day, was.dayOfWeek() % 7 + 1);  // libical counts from Sunday, as 1
    } else if (rule.freq == ICAL_MONTHLY_RECURRENCE && noDays && was.day() != now.day()) {
        set(rule.by_month_day, was.day());
    } else if (rule.freq == ICAL_YEARLY_RECURRENCE && noDays &&
               (was.day() != now.day() || was.month() != now.month())) {
        set(rule.by_month_day, was.day());
        if (emptyList(rule.by_month)) set(rule.by_month, was.month());
    }
}

// A daily or longer rule that takes its time of day from its series' start, with that time
// written in, when a start at `wall` would give it another: a series carried on from another
// rule's occurrence (BYHOUR=9,17 beside a rule at the start's 09:00, carried on from 17:00)
// keeps the times of every rule.
void keepTimeOfStart(icalrecurrencetype& rule, qint64 startWall, qint64 wall) {
    using icsitem::emptyList;
    if (!icsitem::dailyOrLonger(rule.freq)) return;
    const WallParts was = wallParts(startWall);
    const WallParts now = wallParts(wall);
    // Only the parts the rule takes from the start and the new start would change.
    const auto keep = [](short* list, int from, int to) {
        if (!emptyList(list) || from == to) return;
        list[0] = short(from);
        list[1] = ICAL_RECURRENCE_ARRAY_MAX;
    };
    keep(rule.by_hour, was.hour, now.hour);
    keep(rule.by_minute, was.minute, now.minute);
    keep(rule.by_second, was.second, now.second);
}

// How far ahead a split or a switch is checked, and the most occurrences read an item.
constexpr qint64 checkedAhead = 3 * 366 * secondsPerDay;
constexpr int checkedOccurrences = 2000;

// How far from `at` a split or a switch is checked: some years, and past two periods of the
// longest rule (a rule every 2,101 days carried on from another rule's day shows its new days
// only years later).
qint64 checkedEnd(qint64 at, qint64 period) {
    return at + std::max(checkedAhead, 2 * period + 2 * secondsPerDay);
}

// Reads the occurrences of `items` between `from` and `to` as the reader does, and returns up to
// which start they are all known: a read cut at its cap knows them only up to its last.
qint64 readAhead(const std::vector<const IcsItem*>& items, qint64 from, qint64 to,
                 const SystemZone& floating,
                 const std::function<void(const IcsOccurrence&)>& each) {
    qint64 known = std::numeric_limits<qint64>::max();
    for (const IcsItem* item : items) {
        qint64 last = std::numeric_limits<qint64>::min();
        const bool whole = forEachOccurrence(
            *item, from * 1000, to * 1000, floating,
            [&](const IcsOccurrence& o) {
                each(o);
                last = std::max(last, o.start);
            },
            checkedOccurrences);
        if (!whole) known = std::min(known, last);
    }
    return known;
}

// The items of `texts` as the reader reads them, null for a text without events of the UID;
// none when one does not read.
std::optional<std::vector<std::shared_ptr<const IcsItem>>> readItems(
    const ItemEditContext& context, const std::vector<ItemText>& texts) {
    std::vector<std::shared_ptr<const IcsItem>> out;
    for (const ItemText& t : texts) {
        ParsedItem parsed = parseIcsItem(t.text, context.zones, {});
        if (!parsed.item) return std::nullopt;
        std::shared_ptr<const IcsItem> item = std::move(parsed.item);
        if (!t.uid.isNull() && item->uid != t.uid) {
            const auto other = std::find_if(item->others.begin(), item->others.end(),
                                            [&](const auto& o) { return o->uid == t.uid; });
            item = other == item->others.end() ? nullptr : *other;
        }
        out.push_back(std::move(item));
    }
    return out;
}

std::vector<const IcsItem*> pointers(const std::vector<std::shared_ptr<const IcsItem>>& items) {
    std::vector<const IcsItem*> out;
    for (const auto& item : items) {
        if (item) out.push_back(item.get());
    }
    return out;
}

}  // namespace

bool rulesNameTimes(icalcomponent* master) {
    using icsitem::emptyList;
    for (icalproperty* p : propertiesOf(master, ICAL_RRULE_PROPERTY)) {
        const icalrecurrencetype rule = icalproperty_get_rrule(p);
        if (!emptyList(rule.by_hour) || !emptyList(rule.by_minute) || !emptyList(rule.by_second))
            return true;
    }
    return false;
}

ComponentPtr splitOff(Tree& tree, SeriesEditor& editor, const QString& uid, qint64 at, qint64 start,
                      icalcomponent* picked) {
    ComponentPtr calendar = splitCalendar(tree);
    icalcomponent* master = icalcomponent_new_clone(tree.master);
    const TimeForm form = editor.startForm(tree.master);
    if (icalcomponent_get_first_property(master, ICAL_DURATION_PROPERTY) &&
        !icalcomponent_get_first_property(master, ICAL_DTEND_PROPERTY)) {
        editor.setTime(master, ICAL_DTSTART_PROPERTY, form, start);  // the length stays
    } else {
        editor.setTimes(master, form, start, editor.slotEnd(tree.master, start));
    }
    setUid(master, uid);
    const qint64 oldStartWall = editor.startWall(tree.master);
    const qint64 newStartWall = editor.startWall(master);
    for (icalproperty* p : propertiesOf(master, ICAL_RRULE_PROPERTY)) {
        icalrecurrencetype rule = icalproperty_get_rrule(p);
        keepDaysOfStart(rule, oldStartWall, newStartWall);
        if (form.kind != IcsTime::Kind::date) keepTimeOfStart(rule, oldStartWall, newStartWall);
        icalproperty_set_rrule(p, rule);
        // Read again: the value just replaced owned the rule's RSCALE text.
        rule = icalproperty_get_rrule(p);
        if (rule.count > 0) {
            // The new start counts towards COUNT even where the rule does not make it.
            const SeriesEditor::Counted c = editor.counted(rule, tree.master, start);
            rule.count = std::max(1, rule.count - c.before + (c.makes ? 0 : 1));
            icalproperty_set_rrule(p, rule);
        }
    }
    for (const icalproperty_kind kind : {ICAL_EXDATE_PROPERTY, ICAL_RDATE_PROPERTY}) {
        for (icalproperty* p : propertiesOf(master, kind)) {
            if (editor.instantOf(p) < at) dropProperty(master, p);
        }
    }
    icalcomponent_add_component(calendar.get(), master);
    std::vector<icalcomponent*> kept;
    for (icalcomponent* o : tree.overrides) {
        icalproperty* id = icalcomponent_get_first_property(o, ICAL_RECURRENCEID_PROPERTY);
        if (editor.instantOf(id) < at) {
            kept.push_back(o);
            continue;
        }
        icalcomponent_remove_component(icalcomponent_get_parent(o), o);
        if (o != picked && std::llabs(editor.instantOf(id) - at) < 1) {
            icalcomponent_free(o);  // a copy no reader takes of the occurrence split at
            continue;
        }
        setUid(o, uid);
        icalcomponent_add_component(calendar.get(), o);
    }
    tree.overrides = std::move(kept);
    editor.endBefore(tree.master, at);
    editor.stamp(tree.master);
    return calendar;
}

qint64 longestRulePeriod(icalcomponent* master) {
    constexpr qint64 most = 400 * 366 * secondsPerDay;
    qint64 longest = 0;
    for (icalproperty* p : propertiesOf(master, ICAL_RRULE_PROPERTY)) {
        const icalrecurrencetype rule = icalproperty_get_rrule(p);
        qint64 unit = 0;
        switch (rule.freq) {
            case ICAL_SECONDLY_RECURRENCE:
                unit = 1;
                break;
            case ICAL_MINUTELY_RECURRENCE:
                unit = 60;
                break;
            case ICAL_HOURLY_RECURRENCE:
                unit = 3600;
                break;
            case ICAL_DAILY_RECURRENCE:
                unit = secondsPerDay;
                break;
            case ICAL_WEEKLY_RECURRENCE:
                unit = 7 * secondsPerDay;
                break;
            case ICAL_MONTHLY_RECURRENCE:
                unit = 31 * secondsPerDay;
                break;
            case ICAL_YEARLY_RECURRENCE:
                unit = 366 * secondsPerDay;
                break;
            default:
                break;
        }
        longest = std::max(longest, std::min(most, unit * std::max<qint64>(1, rule.interval)));
    }
    return longest;
}

bool keepsOccurrences(const ItemEditContext& context, const IcsItem& before,
                      const std::vector<ItemText>& texts, qint64 at, qint64 period) {
    const SystemZone floating(context.floatingZone);
    const std::optional<std::vector<std::shared_ptr<const IcsItem>>> after =
        readItems(context, texts);
    if (!after) return false;
    using Times = std::tuple<qint64, qint64, bool>;
    std::multiset<Times> was;
    std::multiset<Times> now;
    const auto into = [](std::multiset<Times>& set) {
        return [&set](const IcsOccurrence& o) { set.emplace(o.start, o.end, o.isAllDay); };
    };
    const qint64 end = checkedEnd(at, period);
    const qint64 known = std::min(readAhead({&before}, at, end, floating, into(was)),
                                  readAhead(pointers(*after), at, end, floating, into(now)));
    if (known < at + period) return false;
    for (std::multiset<Times>* set : {&was, &now}) {
        std::erase_if(*set, [known](const Times& t) { return std::get<0>(t) >= known; });
    }
    return was == now;
}

bool keepsDays(const ItemEditContext& context, const ItemText& before, const ItemText& after,
               qint64 at, const QDateTime& from, const QDateTime& to, qint64 period) {
    const SystemZone floating(context.floatingZone);
    const auto dayOf = [&](qint64 instant) {
        return floorDiv(floating.wallOf(instant), secondsPerDay);
    };
    const qint64 dayDelta = dayOf(to.toSecsSinceEpoch()) - dayOf(from.toSecsSinceEpoch());
    const qint64 begin = at - 2 * secondsPerDay;
    const qint64 end = checkedEnd(at, period);
    const std::optional<std::vector<std::shared_ptr<const IcsItem>>> items =
        readItems(context, {before, after});
    if (!items) return false;
    std::set<qint64> moved;
    std::set<qint64> now;
    const auto into = [&](std::set<qint64>& set, qint64 by) {
        return [&set, by, &dayOf](const IcsOccurrence& o) { set.insert(dayOf(o.start) + by); };
    };
    const qint64 unknown = std::numeric_limits<qint64>::max();
    if (readAhead(pointers({items->front()}), begin, end, floating, into(moved, dayDelta)) !=
            unknown ||
        readAhead(pointers({items->back()}), begin, end, floating, into(now, 0)) != unknown) {
        return false;
    }
    // The window's ends cut timed and all-day occurrences of one day apart.
    const qint64 first = dayOf(at) + dayDelta;
    const qint64 last = dayOf(end) - 2;
    for (std::set<qint64>* set : {&moved, &now}) {
        std::erase_if(*set, [&](qint64 day) { return day < first || day > last; });
    }
    return moved == now;
}

}  // namespace velmoran::platform::icsedit
