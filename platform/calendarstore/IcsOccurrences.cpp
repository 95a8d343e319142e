#include "calendarstore/IcsOccurrences.h"

#include <libical/ical.h>

#include <QDate>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <limits>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include "calendarstore/IcsItemData.h"
#include "calendarstore/IcsRuleSteps.h"
#include "calendarstore/IcsRuleWriting.h"

namespace velmoran::platform {

namespace icsitem {

struct RuleWalk {
    qint64 startWall = 0;  // the start it walks from
    bool isDate = false;
    std::vector<qint64> walls;  // every date it gave, in order
    // The walk on from the last of them; empty once the rule has ended.
    std::function<std::optional<qint64>()> more;
};

}  // namespace icsitem

namespace {

using icsitem::Component;
using icsitem::IcsTime;
using icsitem::instantOfWall;
using icsitem::offsetSlack;
using icsitem::RDate;
using icsitem::Rule;

// libical makes a rule's iterator with ICU calendars, built from state of the whole process,
// and promises nothing about doing so from several threads at once; items are expanded on
// several, so iterators are made, moved and dropped one at a time. Stepping one touches only
// its own calendar.
std::mutex& iteratorLock() {
    static std::mutex lock;
    return lock;
}

struct IteratorFree {
    void operator()(icalrecur_iterator* iterator) const {
        const std::lock_guard lock(iteratorLock());
        icalrecur_iterator_free(iterator);
    }
};
using IteratorPtr = std::unique_ptr<icalrecur_iterator, IteratorFree>;

IteratorPtr newIterator(const icalrecurrencetype& rule, const icaltimetype& start) {
    const std::lock_guard lock(iteratorLock());
    return IteratorPtr(icalrecur_iterator_new(rule, start));
}

// A rule's steps: taken here for the common rules, by libical's iterator for the others.
class RuleSteps {
public:
    RuleSteps(const icalrecurrencetype& rule, qint64 startWall, bool isDate)
        : simple_(icsitem::SimpleRuleSteps::of(rule, startWall)), isDate_(isDate) {
        if (!simple_) iterator_ = newIterator(rule, icsitem::icalOfWall(startWall, isDate));
    }

    bool isValid() const { return simple_ || iterator_; }

    // The next start's wall-clock time; none after the last.
    std::optional<qint64> next() {
        if (simple_) return simple_->next();
        const icaltimetype next = icalrecur_iterator_next(iterator_.get());
        if (icaltime_is_null_time(next) || !icsitem::validParts(next)) return std::nullopt;
        return icsitem::wallOfIcal(next);
    }

    // On from the first start at or after `wall`; false where libical cannot.
    bool jumpTo(qint64 wall) {
        if (simple_) {
            simple_->jumpTo(wall);
            return true;
        }
        const std::lock_guard lock(iteratorLock());
        return icalrecur_iterator_set_start(iterator_.get(), icsitem::icalOfWall(wall, isDate_)) !=
               0;
    }

private:
    std::optional<icsitem::SimpleRuleSteps> simple_;
    IteratorPtr iterator_;
    bool isDate_;
};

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

// ---- Rule stepping -------------------------------------------------------------------------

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
    const int count = rule.recur.count();
    // Gaps are Gregorian ones: a rule in another scale is not bounded this way.
    if (count > 0 && rule.recur.hasNoParts() && !rule.recur.hasCalendarScale()) {
        const double last = static_cast<double>(c.start.wall) +
                            static_cast<double>(count - 1) *
                                std::max(1, int(rule.recur.interval())) *
                                static_cast<double>(longestGap(rule.recur.freq()));
        if (last < static_cast<double>(lowWall)) return false;
    }
    return true;
}

// Where UNTIL ends a rule: after a day for a date, else after an instant.
struct RuleEnd {
    std::optional<qint64> instant;
    std::optional<QDate> date;
};

RuleEnd ruleEnd(const Rule& rule, const IcsZone* zone) {
    RuleEnd end;
    if (!rule.until) return end;
    if (rule.until->kind == IcsTime::Kind::date) {
        end.date = wallDate(rule.until->wall);
    } else if (rule.until->kind == IcsTime::Kind::utc) {
        end.instant = rule.until->wall;
    } else {
        end.instant = instantOfWall(rule.until->wall, zone);  // DTSTART's zone
    }
    return end;
}

// The steps of a kept walk: the dates it gave before, then on from where it stopped, each
// new one kept in turn. The same dates as a walk from the start, without walking again.
class KeptSteps {
public:
    explicit KeptSteps(icsitem::RuleWalk& walk) : walk_(walk) {}

    std::optional<qint64> next();

private:
    icsitem::RuleWalk& walk_;
    std::size_t at_ = 0;
};

std::optional<qint64> KeptSteps::next() {
    if (at_ < walk_.walls.size()) return walk_.walls[at_++];
    if (!walk_.more) return std::nullopt;
    const std::optional<qint64> next = walk_.more();
    if (!next) {
        walk_.more = nullptr;  // the iterator goes with it
        return std::nullopt;
    }
    walk_.walls.push_back(*next);
    ++at_;
    return next;
}

// The walk the rule kept from this start; none when it kept none, or one from another.
icsitem::RuleWalk* keptWalk(const Rule& rule, qint64 startWall, bool isDate) {
    icsitem::RuleWalk* walk = rule.kept.walk().get();
    return walk != nullptr && walk->startWall == startWall && walk->isDate == isDate ? walk
                                                                                     : nullptr;
}

icsitem::RuleWalk& keepWalk(const Rule& rule, qint64 startWall, bool isDate, RuleSteps steps) {
    auto walk = std::make_shared<icsitem::RuleWalk>();
    walk->startWall = startWall;
    walk->isDate = isDate;
    walk->more = [held = std::make_shared<RuleSteps>(std::move(steps))] { return held->next(); };
    rule.kept.walk() = walk;
    return *walk;
}

// How a walk of libical's iterator stopped.
struct WalkEnd {
    bool ended = false;              // libical or COUNT ended the rule within the walk
    bool cut = false;                // a cap stopped the walk before the window's end
    std::optional<qint64> lastWall;  // the last occurrence the rule has up to the window's end
};

// Steps the iterator up to the window's end and keeps the occurrences that reach into it.
template <typename Steps>
WalkEnd walkRule(Steps& steps, const Rule& rule, const SeriesWindow& w, bool jumped,
                 std::vector<Candidate>& out) {
    const RuleEnd until = ruleEnd(rule, w.zone);
    const int count = rule.recur.count();
    bool first = !jumped;
    bool unsynchronised = false;
    int generated = 0;
    WalkEnd end;
    end.cut = true;  // unless the walk ends otherwise
    const int maxSteps = !rule.recur.hasCalendarScale()                ? maxRuleSteps
                         : rule.recur.freq() == ICAL_YEARLY_RECURRENCE ? maxScaleRuleSteps / 4
                                                                       : maxScaleRuleSteps;
    for (int step = 0; step < maxSteps; ++step) {
        if (std::ssize(out) >= w.x.limit()) break;
        const std::optional<qint64> next = steps.next();
        if (!next) {
            end.ended = true;
            end.cut = false;
            break;
        }
        const qint64 wall = *next;
        if (first) {
            // DTSTART is always the first occurrence; when the rule does not produce it, it
            // still counts towards COUNT.
            unsynchronised = wall != w.c.start.wall;
            first = false;
        }
        if (count > 0 && unsynchronised && generated >= count - 1) {
            end.ended = true;
            end.cut = false;
            break;
        }
        ++generated;
        const qint64 start = instantOfWall(wall, w.zone);
        // An UNTIL is cheap to test again, and where it falls may depend on the zone.
        if (wall > w.highWall || (until.date && wallDate(wall) > *until.date) ||
            (until.instant && start > *until.instant)) {
            end.cut = false;
            break;
        }
        end.lastWall = wall;
        if (wall < w.lowWall) continue;
        // Only what reaches into the window counts towards the limit.
        const qint64 stop = w.x.endOf(w.c, wall, start, w.zone, w.exact);
        if (w.x.overlaps(start, stop)) out.push_back({start, stop});
    }
    return end;
}

// The window of a rule below a day, or of one whose hour, minute or second lists make it one:
// `lowWall` and `highWall` allow for any offset, far too wide for a rule of seconds; here they
// allow only for the offsets the zone has around the window's ends, and an hour for a clock
// change among them.
SeriesWindow narrowWindow(const SeriesWindow& w) {
    const qint64 from = w.x.fromSeconds();
    const qint64 to = w.x.toSeconds();
    const qint64 earliest = w.lowWall + offsetSlack;  // the window's start less the longest
    qint64 low = 0;
    qint64 high = 0;
    if (w.zone) {
        low = std::min({w.zone->offsetAt(earliest - secondsPerDay), w.zone->offsetAt(earliest),
                        w.zone->offsetAt(from)});
        high = std::max(
            {w.zone->offsetAt(from), w.zone->offsetAt(to), w.zone->offsetAt(to + secondsPerDay)});
    }
    SeriesWindow even = w;
    even.lowWall = std::max(w.lowWall, earliest + low - 3600);
    even.highWall = std::min(w.highWall, to + high + 3600);
    return even;
}

// Whether a value of a BY list of libical's record matches `value`; an empty list matches all.
template <std::size_t N>
bool listAllows(const short (&list)[N], const std::function<bool(short)>& matches) {
    if (list[0] == ICAL_RECURRENCE_ARRAY_MAX) return true;
    for (std::size_t i = 0; i < N && list[i] != ICAL_RECURRENCE_ARRAY_MAX; ++i) {
        if (matches(list[i])) return true;
    }
    return false;
}

// Whether the rule's month, month-day and year-day lists can never meet on one date of the
// Gregorian calendar ("30 February"). A leap year and a common one hold every month day and
// year day there is; the lists the test leaves out only narrow a rule further, so a rule it
// lets through may still have no date, but one it stops has none. Only without another scale,
// whose months differ, and without SKIP, which moves a missing day to one that is there.
bool noDateFits(const icalrecurrencetype& r) {
    if (r.by_month_day[0] == ICAL_RECURRENCE_ARRAY_MAX &&
        r.by_year_day[0] == ICAL_RECURRENCE_ARRAY_MAX) {
        return false;
    }
    if (r.skip != ICAL_SKIP_OMIT || (r.rscale && *r.rscale)) return false;
    for (const int year : {2023, 2024}) {
        for (QDate date(year, 1, 1); date.year() == year; date = date.addDays(1)) {
            const int days = date.daysInMonth();
            const int yearDays = date.daysInYear();
            const bool fits =
                listAllows(r.by_month,
                           [&](short m) {
                               return !icalrecurrencetype_month_is_leap(m) &&
                                      icalrecurrencetype_month_month(m) == date.month();
                           }) &&
                listAllows(
                    r.by_month_day,
                    [&](short d) { return d == date.day() || d == date.day() - days - 1; }) &&
                listAllows(r.by_year_day, [&](short d) {
                    return d == date.dayOfYear() || d == date.dayOfYear() - yearDays - 1;
                });
            if (fits) return false;
        }
    }
    return true;
}

// Whether every weekday of the rule has a place no period has: a sixth Friday of a month (in
// a MONTHLY rule, or a YEARLY one with months), a 54th Monday of a year, or any numbered
// weekday of a DAILY rule, which libical places on no day (after a search of centuries). Only
// in the Gregorian scale, whose months and years these bounds are.
bool noPlacedWeekdayFits(const icalrecurrencetype& r) {
    if (r.by_day[0] == ICAL_RECURRENCE_ARRAY_MAX || (r.rscale && *r.rscale)) return false;
    const bool months = r.by_month[0] != ICAL_RECURRENCE_ARRAY_MAX;
    int most = 0;
    if (r.freq == ICAL_MONTHLY_RECURRENCE || (r.freq == ICAL_YEARLY_RECURRENCE && months)) {
        most = 5;
    } else if (r.freq == ICAL_YEARLY_RECURRENCE && r.by_week_no[0] == ICAL_RECURRENCE_ARRAY_MAX) {
        most = 53;
    } else if (r.freq != ICAL_DAILY_RECURRENCE) {
        return false;
    }
    for (int i = 0; i < ICAL_BY_DAY_SIZE && r.by_day[i] != ICAL_RECURRENCE_ARRAY_MAX; ++i) {
        const int place = icalrecurrencetype_day_position(r.by_day[i]);
        if (place == 0 || std::abs(place) <= most) return false;
    }
    return true;
}

// The most dates a MONTHLY or YEARLY rule's lists can give in one period (a bound, not a
// count); none for the rules too varied to bound here, and for the shorter frequencies, whose
// BYSETPOS libical reads its own way. Another scale's year may have a thirteenth month and
// 385 days (55 of one weekday); its months no more than 31 days.
std::optional<int> mostDatesInAPeriod(const icalrecurrencetype& r) {
    using icsitem::emptyList;
    using icsitem::listSize;
    const auto sizeOr = [](int size, int otherwise) { return size > 0 ? size : otherwise; };
    const bool otherScale = r.rscale && *r.rscale;
    int weekdays = 0;  // the weekdays' dates in a month (a year without months: 53 for each)
    for (int i = 0; i < ICAL_BY_DAY_SIZE && r.by_day[i] != ICAL_RECURRENCE_ARRAY_MAX; ++i) {
        weekdays += icalrecurrencetype_day_position(r.by_day[i]) != 0 ? 1 : 5;
    }
    const int monthDays = listSize(r.by_month_day);
    switch (r.freq) {
        case ICAL_MONTHLY_RECURRENCE:
            if (!emptyList(r.by_year_day) || !emptyList(r.by_week_no)) return std::nullopt;
            return monthDays > 0 ? monthDays : sizeOr(weekdays, 1);
        case ICAL_YEARLY_RECURRENCE: {
            if (!emptyList(r.by_week_no)) return std::nullopt;
            if (!emptyList(r.by_year_day)) return listSize(r.by_year_day);
            const int months = sizeOr(listSize(r.by_month), otherScale ? 13 : 12);
            if (monthDays > 0) return monthDays * months;
            // Without months or days the year's one date is DTSTART's.
            if (weekdays == 0) return emptyList(r.by_month) ? 1 : months;
            if (!emptyList(r.by_month)) return weekdays * months;
            return listSize(r.by_day) * (otherScale ? 55 : 53);
        }
        default:
            return std::nullopt;
    }
}

// Whether every place BYSETPOS picks lies beyond the most dates (and times) a period has:
// the third of the first and last day of each month. In any scale: libical searches another
// scale's years for such a rule's first date for most of a minute.
bool noSetPlaceFits(const icalrecurrencetype& r) {
    if (icsitem::emptyList(r.by_set_pos)) return false;
    const std::optional<int> days = mostDatesInAPeriod(r);
    if (!days) return false;
    const auto timesOf = [](int size) { return size > 0 ? size : 1; };
    const long long most = static_cast<long long>(*days) * timesOf(icsitem::listSize(r.by_hour)) *
                           timesOf(icsitem::listSize(r.by_minute)) *
                           timesOf(icsitem::listSize(r.by_second));
    for (int i = 0; i < icsitem::listSize(r.by_set_pos); ++i) {
        if (std::abs(r.by_set_pos[i]) <= most) return false;
    }
    return true;
}

// A MONTHLY or YEARLY rule with months and no day part takes its day from DTSTART (as libical
// reads it): one the months may not have ("31 April"), which the lists then show.
icalrecurrencetype withStartDay(icalrecurrencetype r, qint64 startWall) {
    const auto none = [](const short* list) { return list[0] == ICAL_RECURRENCE_ARRAY_MAX; };
    const bool monthly = r.freq == ICAL_MONTHLY_RECURRENCE || r.freq == ICAL_YEARLY_RECURRENCE;
    if (monthly && !none(r.by_month) && none(r.by_day) && none(r.by_month_day) &&
        none(r.by_year_day) && none(r.by_week_no)) {
        r.by_month_day[0] = static_cast<short>(wallDate(startWall).day());
        r.by_month_day[1] = ICAL_RECURRENCE_ARRAY_MAX;
    }
    return r;
}

// False when a cap cut the rule's walk short.
bool expandRule(const Rule& rule, const SeriesWindow& window, std::vector<Candidate>& out) {
    const Component& c = window.c;
    const icsitem::CompactRecurrence& r = rule.recur;
    const bool belowADay =
        !c.isAllDay() && (!icsitem::dailyOrLonger(r.freq()) || !r.hasNoTimeParts());
    const bool even = belowADay && !icsitem::dailyOrLonger(r.freq()) && r.hasNoParts();
    const SeriesWindow w = belowADay ? narrowWindow(window) : window;
    // Every occurrence of a rule lies at or after DTSTART.
    if (c.start.wall > w.highWall || !mayReach(rule, c, w.lowWall)) return true;
    // A timed rule below a day without BY parts steps evenly through wall-clock time: it
    // starts at its first occurrence in the window, its COUNT less the ones before, rather
    // than walking there from a start years back.
    icalrecurrencetype recur = r.expanded();
    icsitem::sortSteppedLists(recur);
    qint64 firstWall = c.start.wall;
    bool jumped = false;
    if (even && w.lowWall > firstWall) {
        const qint64 step = std::max(1, int(recur.interval)) * longestGap(recur.freq);
        const qint64 skipped = ceilDiv(w.lowWall - firstWall, step);
        if (recur.count > 0 && skipped >= recur.count) return true;
        if (recur.count > 0) recur.count -= static_cast<int>(skipped);
        firstWall += skipped * step;
        jumped = true;
    }
    // A rule in another scale goes on with the walk it kept, when it walked from this start.
    const bool keeps = r.hasCalendarScale() && !jumped;
    icsitem::RuleWalk* kept = keeps ? keptWalk(rule, firstWall, c.isAllDay()) : nullptr;
    // A rule no date fits is known as one at once: libical would search years for its first.
    std::optional<RuleSteps> steps;
    if (!kept && !noDateFits(withStartDay(recur, c.start.wall)) && !noPlacedWeekdayFits(recur) &&
        !noSetPlaceFits(recur)) {
        steps.emplace(recur, firstWall, c.isAllDay());
    }
    if (!kept && (!steps || !steps->isValid())) {
        // libical searches years for the first date of a rule no date fits ("30 February")
        // before it gives up; the rule has none from here on, and it is not searched again.
        const qint64 none = jumped ? firstWall : std::numeric_limits<qint64>::min();
        rule.noneFrom = rule.noneFrom ? std::min(*rule.noneFrom, none) : none;
        return true;
    }

    // libical can start a rule late only when it is not counted from its start; below a day
    // its late start loses the rule's phase, so those rules walk from the start.
    if (r.count() <= 0 && icsitem::dailyOrLonger(r.freq()) && w.lowWall > c.start.wall &&
        !r.hasCalendarScale()) {
        jumped = steps->jumpTo(w.lowWall);
    }
    WalkEnd end;
    if (keeps) {
        if (!kept) kept = &keepWalk(rule, firstWall, c.isAllDay(), std::move(*steps));
        KeptSteps replay(*kept);
        end = walkRule(replay, rule, w, jumped, out);
    } else {
        end = walkRule(*steps, rule, w, jumped, out);
    }
    if (end.ended) {
        const qint64 none = end.lastWall ? *end.lastWall + 1
                            : jumped     ? w.lowWall
                                         : std::numeric_limits<qint64>::min();
        rule.noneFrom = rule.noneFrom ? std::min(*rule.noneFrom, none) : none;
    }
    return !end.cut;
}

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

    const SeriesWindow window{c,
                              x,
                              zone,
                              exact,
                              x.fromSeconds() - Expansion::longestLength(c, exact) - offsetSlack,
                              x.toSeconds() + offsetSlack};
    std::vector<Candidate> produced;
    for (const Rule& rule : c.rules) {
        if (!expandRule(rule, window, produced)) whole = false;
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
    return candidates;
}

// The starts a series leaves out: its EXDATEs (whole days for dates, read in DTSTART's zone)
// and the occurrences changed apart from it.
class Exclusions {
public:
    Exclusions(const IcsItem& item, const Expansion& x) : zone_(x.zoneOf(item.master->start)) {
        for (const IcsTime& exdate : item.master->exdates) {
            if (exdate.kind == IcsTime::Kind::date) {
                days_.push_back(wallDate(exdate.wall));
            } else {
                instants_.push_back(x.instant(exdate));
            }
        }
        for (const Component& o : item.overrides) instants_.push_back(x.instant(*o.recurrenceId));
        std::sort(instants_.begin(), instants_.end());
        std::sort(days_.begin(), days_.end());
    }

    bool contains(qint64 start) const {
        if (std::binary_search(instants_.begin(), instants_.end(), start)) return true;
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
    qint64 previous = 0;
    bool any = false;
    int visited = 0;
    for (const Candidate& cand : candidates) {
        if (any && cand.start == previous) continue;
        any = true;
        previous = cand.start;
        if (excluded.contains(cand.start)) continue;
        if (visited++ == x.limit()) return false;
        visit({cand.start, cand.end, cand.start, c.isAllDay(), false, true, c.fields, {}});
    }
    return whole;
}

// The changed occurrences that are read, in the file's order: one per occurrence (the instant
// of its RECURRENCE-ID, however written), the first of the highest SEQUENCE. An edit changes
// the same one (IcsItemEdit).
std::vector<const Component*> readOverrides(const IcsItem& item, const Expansion& x) {
    std::vector<const Component*> out;
    out.reserve(item.overrides.size());
    for (const Component& o : item.overrides) out.push_back(&o);
    if (out.size() < 2) return out;
    std::vector<std::pair<qint64, std::size_t>> byInstant;
    for (std::size_t i = 0; i < out.size(); ++i) {
        byInstant.emplace_back(x.instant(*out[i]->recurrenceId), i);
    }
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
    std::size_t kept = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        if (read[i]) out[kept++] = out[i];
    }
    out.resize(kept);
    return out;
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

bool forEachOccurrence(const IcsItem& item, qint64 fromMs, qint64 toMs, const IcsZone& floating,
                       const std::function<void(const IcsOccurrence&)>& visit, int limit) {
    const Expansion x(floating, fromMs, toMs, limit);
    bool whole = true;
    if (item.master && (item.master->repeats() || x.mayOverlap(*item.master))) {
        whole = visitSeries(item, x, visit);
    }
    const bool seriesRepeats = item.master && item.master->repeats();
    for (const Component* o : readOverrides(item, x)) {
        if (!x.mayOverlap(*o)) continue;
        const IcsOccurrence occurrence = detached(*o, x, seriesRepeats);
        if (x.overlaps(occurrence.start, occurrence.end)) visit(occurrence);
    }
    return whole;
}

std::optional<IcsOccurrence> firstOccurrence(const IcsItem& item, const IcsZone& floating) {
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
        if (!earliest || occurrence.occurrenceDate < earliest->occurrenceDate)
            earliest = occurrence;
    }
    return earliest;
}

bool KeptItem::isNull() const {
    const auto* item = std::get_if<std::shared_ptr<const IcsItem>>(&held_);
    return item && !*item;
}

const std::shared_ptr<const IcsItem>& KeptItem::whole() const {
    static const std::shared_ptr<const IcsItem> none;
    const auto* item = std::get_if<std::shared_ptr<const IcsItem>>(&held_);
    if (!item || !*item) return none;
    // Every event of an item keeps its fields, or none does.
    const IcsItem& read = **item;
    const Component* first = read.master              ? &*read.master
                             : read.overrides.empty() ? nullptr
                                                      : &read.overrides.front();
    return first && first->fields ? *item : none;
}

QStringView TitleBlocks::add(QStringView title) {
    if (title.isEmpty()) return {};
    const std::lock_guard lock(mutex_);
    const qsizetype size = title.size();
    char16_t* at = nullptr;
    if (size > blockSize / 4) {
        // A long title takes a block of its own; the last block stays the one being filled.
        auto own = std::make_unique<char16_t[]>(std::size_t(size));
        at = own.get();
        blocks_.insert(blocks_.begin(), std::move(own));
    } else {
        if (free_ < size) {
            blocks_.push_back(std::make_unique<char16_t[]>(std::size_t(blockSize)));
            free_ = blockSize;
        }
        at = blocks_.back().get() + (blockSize - free_);
        free_ -= size;
    }
    std::copy(title.utf16(), title.utf16() + size, at);
    letters_ += size;
    return QStringView(at, size);
}

qsizetype TitleBlocks::letters() const {
    const std::lock_guard lock(mutex_);
    return letters_;
}

void KeptItem::keepTitleIn(TitleBlocks& titles) {
    auto* single = std::get_if<Single>(&held_);
    if (!single || !single->hasTitle) return;
    const QStringView title = titles.add(QStringView(single->title, qsizetype(single->titleSize)));
    single->title = title.utf16();
}

void KeptItem::dropSingleFields(TitleBlocks& titles) {
    const std::shared_ptr<const IcsItem>& item = whole();
    if (!item) return;
    if (std::optional<Single> single = singleOf(*item, titles)) held_ = std::move(*single);
}

void KeptItem::dropFields(TitleBlocks& titles) {
    const std::shared_ptr<const IcsItem>& item = whole();
    if (!item) return;
    if (std::optional<Single> single = singleOf(*item, titles)) {
        held_ = std::move(*single);
        return;
    }
    auto times = std::make_shared<IcsItem>(*item);
    if (times->master) times->master->fields.reset();
    for (Component& o : times->overrides) o.fields.reset();
    held_ = std::shared_ptr<const IcsItem>(std::move(times));
}

bool KeptItem::forEachOccurrence(qint64 fromMs, qint64 toMs, const IcsZone& floating,
                                 const std::function<void(const IcsOccurrence&)>& visit,
                                 int limit) const {
    if (const auto* single = std::get_if<Single>(&held_)) {
        // Most kept events lie outside a page's window: their wall-clock times tell so
        // before any item is made of them, as the expansion would after.
        const icsitem::Duration duration{single->durationDays, single->endValue};
        if (!Expansion(floating, fromMs, toMs)
                 .mayOverlap(single->startWall,
                             single->end == Single::End::time ? &single->endValue : nullptr,
                             single->end == Single::End::duration ? &duration : nullptr,
                             IcsTime::Kind(single->startKind) == IcsTime::Kind::date)) {
            return true;
        }
        return platform::forEachOccurrence(
            itemOf(*single), fromMs, toMs, floating,
            [&](const IcsOccurrence& o) {
                IcsOccurrence summarised = o;
                summarised.summary = summaryOf(*single);
                visit(summarised);
            },
            limit);
    }
    const std::shared_ptr<const IcsItem>& item = std::get<std::shared_ptr<const IcsItem>>(held_);
    return !item || platform::forEachOccurrence(*item, fromMs, toMs, floating, visit, limit);
}

namespace {

// A summary's values but its title in the bits of KeptItem::Single::marks: availability
// (3 bits), alarms, attendees, organizer (2: none, the user, another) and the user's answer
// (4: none, or the status and 1).
constexpr int availabilityBits = 0;
constexpr int alarmsBit = 3;
constexpr int attendeesBit = 4;
constexpr int organizerBits = 5;
constexpr int answerBits = 7;

quint16 marksOf(const StoreEventSummary& s) {
    int marks = int(s.availability) << availabilityBits;
    marks |= int(s.hasAlarms) << alarmsBit;
    marks |= int(s.hasAttendees) << attendeesBit;
    if (s.organizerIsCurrentUser) marks |= (*s.organizerIsCurrentUser ? 1 : 2) << organizerBits;
    if (s.currentUserStatus) marks |= (int(*s.currentUserStatus) + 1) << answerBits;
    return quint16(marks);
}

}  // namespace

StoreEventSummary KeptItem::summaryOf(const Single& single) {
    StoreEventSummary out;
    if (single.hasTitle)
        out.title = QStringView(single.title, qsizetype(single.titleSize)).toString();
    const int marks = single.marks;
    out.availability = StoreAvailability((marks >> availabilityBits) & 7);
    out.hasAlarms = (marks >> alarmsBit) & 1;
    out.hasAttendees = (marks >> attendeesBit) & 1;
    if (const int organizer = (marks >> organizerBits) & 3)
        out.organizerIsCurrentUser = organizer == 1;
    if (const int answer = (marks >> answerBits) & 15) {
        out.currentUserStatus = StoreParticipantStatus(answer - 1);
    }
    return out;
}

std::optional<KeptItem::Single> KeptItem::singleOf(const IcsItem& item, TitleBlocks& titles) {
    if (!item.master || !item.overrides.empty()) return std::nullopt;
    const Component& c = *item.master;
    if (c.repeats() || !c.exdates.empty() || c.recurrenceId) return std::nullopt;
    if (c.end && c.end->zone && c.start.zone && c.end->zone != c.start.zone) return std::nullopt;
    Single single;
    single.zone = c.start.zone ? c.start.zone : c.end ? c.end->zone : nullptr;
    single.startWall = c.start.wall;
    single.startKind = quint8(c.start.kind);
    if (c.end) {
        single.end = Single::End::time;
        single.endValue = c.end->wall;
        single.endKind = quint8(c.end->kind);
    } else if (c.duration) {
        if (qint32(c.duration->days) != c.duration->days) return std::nullopt;
        single.end = Single::End::duration;
        single.endValue = c.duration->seconds;
        single.durationDays = qint32(c.duration->days);
    }
    if (c.fields) {
        const StoreEventSummary summary = StoreEventSummary::of(*c.fields);
        single.marks = marksOf(summary);
        single.hasTitle = summary.title.has_value();
        if (summary.title) {
            const QStringView title = titles.add(*summary.title);
            single.title = title.utf16();
            single.titleSize = quint32(title.size());
        }
    }
    return single;
}

IcsItem KeptItem::itemOf(const Single& single) {
    const auto time = [&single](quint8 kind, qint64 wall) {
        IcsTime t;
        t.kind = IcsTime::Kind(kind);
        t.wall = wall;
        if (t.kind == IcsTime::Kind::zoned) t.zone = single.zone;
        return t;
    };
    IcsItem item;
    Component& c = item.master.emplace();
    c.start = time(single.startKind, single.startWall);
    if (single.end == Single::End::time) {
        c.end = time(single.endKind, single.endValue);
    } else if (single.end == Single::End::duration) {
        c.duration = icsitem::Duration{single.durationDays, single.endValue};
    }
    return item;
}

std::vector<QDateTime> ruleOccurrences(const StoreRecurrenceRule& rule, const QDateTime& start,
                                       const QTimeZone& zone, const QDateTime& bound, int limit) {
    std::vector<QDateTime> out;
    if (ruleProblem(rule) || !start.isValid() || !bound.isValid() || limit <= 0) return out;
    const SystemZone local(zone);
    const qint64 first = local.wallOf(start.toSecsSinceEpoch());
    if (wallDate(first).year() < 1 || wallDate(first).year() > 9999) return out;
    // Walls throughout: UNTIL is written as a wall time of the same zone.
    IteratorPtr iterator(
        newIterator(icalRule(rule, UntilForm::floating, local), icsitem::icalOfWall(first, false)));
    if (!iterator) return out;
    const qint64 last = bound.toSecsSinceEpoch();
    for (int step = 0; step < maxRuleSteps && std::ssize(out) < limit; ++step) {
        const icaltimetype next = icalrecur_iterator_next(iterator.get());
        if (icaltime_is_null_time(next) || !icsitem::validParts(next)) break;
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
