// The expansion of one item in one window: its lengths and instants, and the steps of one rule
// of its series within it (kept walks, jumps ahead, windows that keep libical from stepping
// where nothing can show). The series' occurrences (IcsOccurrences) and the items kept with
// their times alone (KeptItem) share it. Internal to the layer.
#pragma once

#include <libical/ical.h>

#include <QtGlobal>
#include <algorithm>
#include <limits>
#include <memory>
#include <mutex>
#include <vector>

#include "calendarstore/IcsItemData.h"
#include "calendarstore/IcsZone.h"

namespace velmoran::platform::icsitem {

// libical makes a rule's iterator with ICU calendars, built from state of the whole process,
// and promises nothing about doing so from several threads at once; items are expanded on
// several, so iterators are made, moved and dropped one at a time. Stepping one touches only
// its own calendar.
std::mutex& iteratorLock();

struct IteratorFree {
    void operator()(icalrecur_iterator* iterator) const {
        const std::lock_guard lock(iteratorLock());
        icalrecur_iterator_free(iterator);
    }
};
using IteratorPtr = std::unique_ptr<icalrecur_iterator, IteratorFree>;

IteratorPtr newIterator(const icalrecurrencetype& rule, const icaltimetype& start);

// One window of one expansion, and the lengths and instants of occurrences in it.
class Expansion {
public:
    Expansion(const IcsZone& floating, qint64 fromMs, qint64 toMs,
              int limit = std::numeric_limits<int>::max())
        : floating_(floating), fromMs_(fromMs), toMs_(toMs), limit_(limit) {}

    // The most occurrences the series may give.
    int limit() const { return limit_; }

    const IcsZone* zoneOf(const IcsTime& t) const { return icsitem::zoneOf(t, floating_); }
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
        return mayOverlap(c.start.wall, c.end ? &c.end->wall : nullptr,
                          c.duration ? &*c.duration : nullptr, c.isAllDay());
    }
    // The same from the times alone: DTSTART's wall-clock time and DTEND's or DURATION, if any.
    bool mayOverlap(qint64 startWall, const qint64* endWall, const icsitem::Duration* duration,
                    bool isDate) const {
        qint64 lastWall = startWall;
        if (endWall) {
            lastWall = std::max(startWall, *endWall);
        } else if (duration) {
            lastWall = startWall + (duration->days + 1) * secondsPerDay + duration->seconds;
        } else if (isDate) {
            lastWall = startWall + secondsPerDay;
        }
        return startWall <= toSeconds() + offsetSlack && lastWall >= fromSeconds() - offsetSlack;
    }

    qint64 fromSeconds() const { return floorDiv(fromMs_, 1000); }
    qint64 toSeconds() const { return ceilDiv(toMs_, 1000); }

private:
    const IcsZone& floating_;
    qint64 fromMs_;
    qint64 toMs_;
    int limit_;
};

struct Candidate {
    qint64 start;
    qint64 end;
};

// A series within one expansion: where its rules' occurrences may begin (wall-clock times,
// widened by the longest occurrence and the offsets) and how each one's end is found.
struct SeriesWindow {
    const Component& c;
    const Expansion& x;
    const IcsZone* zone;  // DTSTART's
    qint64 exact;
    qint64 lowWall;
    qint64 highWall;
};

// False when a cap cut the rule's walk short.
bool expandRule(const Rule& rule, const SeriesWindow& window, std::vector<Candidate>& out);

}  // namespace velmoran::platform::icsitem
