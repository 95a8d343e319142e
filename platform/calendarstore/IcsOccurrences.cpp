/*
 * Turns a read item into occurrences, as instants in seconds, and those into the store's events. A
 * series is gathered as loose candidates, then sorted, freed of duplicates and excluded starts,
 * and handed to the visitor; the changed occurrences follow, computed from their own components.
 * Because the series leaves out the instants the changed occurrences name, the two passes do not
 * give one occurrence twice. One Expansion carries the window, the floating zone and the limit
 * through both. Expanding a bare rule for a caller without an item runs apart from this, on wall
 * times of one zone.
 */
#include "calendarstore/IcsOccurrences.h"

#include <libical/ical.h>

#include <QDate>
#include <algorithm>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "calendarstore/IcsExpansion.h"
#include "calendarstore/IcsItemData.h"
#include "calendarstore/IcsRuleWriting.h"

namespace velmoran::platform {
namespace {

using icsitem::Candidate;
using icsitem::Component;
using icsitem::Expansion;
using icsitem::IcsTime;
using icsitem::offsetSlack;
using icsitem::RDate;
using icsitem::Rule;
using icsitem::SeriesWindow;

// ---- A series and its changed occurrences --------------------------------------------------

// Every occurrence of a repeating series that reaches into the window, in no order and
// possibly twice: DTSTART's, each rule's and each RDATE's. `whole` is cleared when a cap cut
// a rule short.
std::vector<Candidate> seriesCandidates(const Component& c, const Expansion& x, bool& whole) {
    const IcsZone* zone = x.zoneOf(c.start);
    const qint64 exact = x.exactLength(c);
    const qint64 start = x.instant(c.start);
    std::vector<Candidate> candidates;
    const auto consider = [&](qint64 s, qint64 e) {
        if (x.overlaps(s, e)) candidates.push_back({s, e});
    };
    consider(start, x.endOf(c, c.start.wall, start, zone, exact));

    // The window's start is moved back by the longest length, since an occurrence that began
    // earlier may still reach in: with a window from 12:00 and events of two hours, the one at
    // 10:30 has to be produced. The slack widens both ends, so rules may produce too much;
    // `consider` makes the exact cut.
    const SeriesWindow window{c,
                              x,
                              zone,
                              exact,
                              x.fromSeconds() - Expansion::longestLength(c, exact) - offsetSlack,
                              x.toSeconds() + offsetSlack};
    std::vector<Candidate> produced;
    for (const Rule& rule : c.rules) {
        // A rule cut short only clears the flag: the remaining rules and the RDATEs still add
        // theirs.
        if (!expandRule(rule, window, produced)) whole = false;
    }
    for (const Candidate& p : produced) consider(p.start, p.end);
    for (const RDate& rdate : c.rdates) {
        const qint64 s = x.instant(rdate.start);
        qint64 e = 0;
        if (rdate.end) {
            // A period that ends before it starts is read as an empty one at its start.
            e = std::max(s, x.instant(*rdate.end));
        } else if (rdate.duration) {
            // Days count as 86400 seconds on the instant, whatever the clocks do: one day and 3600
            // seconds add 90000.
            e = s + rdate.duration->days * secondsPerDay + rdate.duration->seconds;
        } else {
            // An RDATE with neither end nor duration takes the series' own length, which endOf
            // works out from the wall time as well as the instant. Without a zone the two are the
            // same number.
            const qint64 wall = zone ? zone->wallOf(s) : s;
            e = x.endOf(c, wall, s, zone, exact);
        }
        consider(s, e);
    }
    return candidates;
}

// The starts a series leaves out: its EXDATEs (whole days for dates, read in DTSTART's zone)
// and the occurrences changed apart from it.
class Exclusions {
public:
    // Needs an item with a master, and a RECURRENCE-ID on each override; both are dereferenced
    // unchecked.
    Exclusions(const IcsItem& item, const Expansion& x) : zone_(x.zoneOf(item.master->start)) {
        for (const IcsTime& exdate : item.master->exdates) {
            if (exdate.kind == IcsTime::Kind::date) {
                days_.push_back(wallDate(exdate.wall));
            } else {
                instants_.push_back(x.instant(exdate));
            }
        }
        // Overrides are taken without regard to the window: an occurrence moved out of it must
        // still vanish from its old place in the series.
        for (const Component& o : item.overrides) instants_.push_back(x.instant(*o.recurrenceId));
        // `contains` searches both lists by halves, so they have to be sorted before the first
        // call.
        std::sort(instants_.begin(), instants_.end());
        std::sort(days_.begin(), days_.end());
    }

    bool contains(qint64 start) const {
        if (std::binary_search(instants_.begin(), instants_.end(), start)) return true;
        // A date leaves out whatever starts on that day by DTSTART's clock: for a series at 9:00
        // and 15:00, one EXDATE date removes both.
        return !days_.empty() && std::binary_search(days_.begin(), days_.end(),
                                                    wallDate(zone_ ? zone_->wallOf(start) : start));
    }

private:
    const IcsZone* zone_;
    std::vector<qint64> instants_;
    std::vector<QDate> days_;
};

// False when a cap cut the series short.
bool visitSeries(const IcsItem& item, const Expansion& x,
                 const std::function<void(const IcsOccurrence&)>& visit) {
    const Component& c = *item.master;
    if (!c.repeats()) {
        const qint64 start = x.instant(c.start);
        const qint64 end = x.endOf(c, c.start.wall, start, x.zoneOf(c.start), x.exactLength(c));
        if (x.overlaps(start, end)) {
            visit({start, end, start, c.isAllDay(), false, false, c.fields, {}});
        }
        return true;
    }
    bool whole = true;
    std::vector<Candidate> candidates = seriesCandidates(c, x, whole);
    const Exclusions excluded(item, x);
    std::sort(candidates.begin(), candidates.end(),
              [](const Candidate& a, const Candidate& b) { return a.start < b.start; });
    // Sorting has put equal starts side by side, so comparing with the one before finds every
    // duplicate. `any` is needed because 0 is a real instant, the start of 1970, and cannot stand
    // for "none yet".
    qint64 previous = 0;
    bool any = false;
    int visited = 0;
    for (const Candidate& cand : candidates) {
        if (any && cand.start == previous) continue;
        any = true;
        previous = cand.start;
        if (excluded.contains(cand.start)) continue;
        // Excluded starts and duplicates do not use up the limit. The cut is reported only when
        // one more occurrence is there: with a limit of 2, two occurrences pass as whole, and a
        // third returns false unvisited.
        if (visited++ == x.limit()) return false;
        visit({cand.start, cand.end, cand.start, c.isAllDay(), false, true, c.fields, {}});
    }
    return whole;
}

// The changed occurrences that are read, in the file's order: one per occurrence (the instant
// of its RECURRENCE-ID, however written), the first of the highest SEQUENCE. An edit changes
// the same one (IcsItemEdit).
std::vector<const Component*> readOverrides(const IcsItem& item, const Expansion& x) {
    // The pointers lead into the item's own list and hold only as long as it stays unchanged.
    std::vector<const Component*> out;
    out.reserve(item.overrides.size());
    for (const Component& o : item.overrides) out.push_back(&o);
    if (out.size() < 2) return out;
    std::vector<std::pair<qint64, std::size_t>> byInstant;
    for (std::size_t i = 0; i < out.size(); ++i) {
        byInstant.emplace_back(x.instant(*out[i]->recurrenceId), i);
    }
    // Pairs sort by instant, then by place in the file, so each run of equal instants begins with
    // the file's first. The strict comparison below keeps the earlier one on a tie: of sequences
    // 1, 3, 3 the second is read.
    std::sort(byInstant.begin(), byInstant.end());
    std::vector<bool> read(out.size(), false);
    for (std::size_t from = 0; from < byInstant.size();) {
        std::size_t best = from;
        std::size_t to = from + 1;
        for (; to < byInstant.size() && byInstant[to].first == byInstant[from].first; ++to) {
            if (out[byInstant[to].second]->sequence > out[byInstant[best].second]->sequence) {
                best = to;
            }
        }
        read[byInstant[best].second] = true;
        from = to;
    }
    // Closes the gaps in place, keeping the file's order; `kept` never passes `i`, so no entry is
    // overwritten before it is looked at.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        if (read[i]) out[kept++] = out[i];
    }
    out.resize(kept);
    return out;
}

// The times come from the component's own DTSTART and zone, while occurrenceDate comes from its
// RECURRENCE-ID: an occurrence moved from 10:00 to 14:00 starts at 14:00 and is still known by
// 10:00. The RECURRENCE-ID must be set.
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

bool forEachOccurrence(const IcsItem& item, qint64 fromMs, qint64 toMs, const IcsZone& floating,
                       const std::function<void(const IcsOccurrence&)>& visit, int limit) {
    const Expansion x(floating, fromMs, toMs, limit);
    bool whole = true;
    // A repeating master is expanded even when its first occurrence lies far from the window,
    // since later ones may reach it; only a single event can be ruled out by its own times.
    if (item.master && (item.master->repeats() || x.mayOverlap(*item.master))) {
        whole = visitSeries(item, x, visit);
    }
    const bool seriesRepeats = item.master && item.master->repeats();
    // Changed occurrences are visited even after the series was cut short, and do not count
    // towards the limit.
    for (const Component* o : readOverrides(item, x)) {
        if (!x.mayOverlap(*o)) continue;
        const IcsOccurrence occurrence = detached(*o, x, seriesRepeats);
        if (x.overlaps(occurrence.start, occurrence.end)) visit(occurrence);
    }
    return whole;
}

std::optional<IcsOccurrence> firstOccurrence(const IcsItem& item, const IcsZone& floating) {
    // The empty window is never tested against here; the Expansion serves for its conversions
    // alone.
    const Expansion x(floating, 0, 0);
    if (item.master) {
        const Component& c = *item.master;
        const qint64 start = x.instant(c.start);
        return IcsOccurrence{
            start,    x.endOf(c, c.start.wall, start, x.zoneOf(c.start), x.exactLength(c)),
            start,    c.isAllDay(),
            false,    c.repeats(),
            c.fields, {}};
    }
    std::optional<IcsOccurrence> earliest;
    for (const Component* o : readOverrides(item, x)) {
        const IcsOccurrence occurrence = detached(*o, x, false);
        // Compares the original dates, not the starts, so an occurrence moved later keeps its
        // place. With no occurrences at all the result stays empty.
        if (!earliest || occurrence.occurrenceDate < earliest->occurrenceDate)
            earliest = occurrence;
    }
    return earliest;
}

std::vector<QDateTime> ruleOccurrences(const StoreRecurrenceRule& rule, const QDateTime& start,
                                       const QTimeZone& zone, const QDateTime& bound, int limit) {
    std::vector<QDateTime> out;
    if (ruleProblem(rule) || !start.isValid() || !bound.isValid() || limit <= 0) return out;
    const SystemZone local(zone);
    const qint64 first = local.wallOf(start.toSecsSinceEpoch());
    // iCalendar writes a year in four digits, so a start outside 1 to 9999 gives nothing.
    if (wallDate(first).year() < 1 || wallDate(first).year() > 9999) return out;
    // Walls throughout: UNTIL is written as a wall time of the same zone.
    icsitem::IteratorPtr iterator(icsitem::newIterator(icalRule(rule, UntilForm::floating, local),
                                                       icsitem::icalOfWall(first, false)));
    if (!iterator) return out;
    const qint64 last = bound.toSecsSinceEpoch();
    for (int step = 0; step < maxRuleSteps && std::ssize(out) < limit; ++step) {
        const icaltimetype next = icalrecur_iterator_next(iterator.get());
        if (icaltime_is_null_time(next) || !icsitem::validParts(next)) break;
        // The rule steps in wall time and each step is converted by itself, so a daily 9:00 stays
        // at 9:00 when the clocks change: 8:00 UTC at an offset of one hour, 7:00 UTC at two.
        const qint64 instant = local.utcOf(icsitem::wallOfIcal(next));
        if (instant > last) break;
        out.push_back(QDateTime::fromSecsSinceEpoch(instant, Qt::UTC));
    }
    return out;
}

StoreEvent storeEvent(const QString& itemID, const QString& calendarID, const IcsOccurrence& o,
                      const std::shared_ptr<const IcsItem>& item, StoreReadDepth depth) {
    StoreEvent event;
    event.itemID = itemID;
    event.calendarID = calendarID;
    event.start = QDateTime::fromSecsSinceEpoch(o.start, Qt::UTC);
    event.end = QDateTime::fromSecsSinceEpoch(o.end, Qt::UTC);
    event.occurrenceDate = QDateTime::fromSecsSinceEpoch(o.occurrenceDate, Qt::UTC);
    event.isAllDay = o.isAllDay;
    event.isDetached = o.isDetached;
    event.repeats = o.repeats;
    if (depth == StoreReadDepth::summaries) {
        // Fields win over a kept summary, and an occurrence with neither gets an empty one. At
        // this depth the event's fields and item are left unset.
        event.summary = o.fields    ? StoreEventSummary::of(*o.fields)
                        : o.summary ? *o.summary
                                    : StoreEventSummary();
        return event;
    }
    event.fields = o.fields;
    event.item = item;
    return event;
}

}  // namespace velmoran::platform
