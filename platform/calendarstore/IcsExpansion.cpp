#include "calendarstore/IcsExpansion.h"

#include <libical/ical.h>

#include <QDate>
#include <algorithm>
#include <functional>
#include <limits>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include "calendarstore/IcsItemData.h"
#include "calendarstore/IcsOccurrences.h"
#include "calendarstore/IcsRuleSteps.h"

namespace velmoran::platform::icsitem {

struct RuleWalk {
    qint64 startWall = 0;  // the start it walks from
    bool isDate = false;
    std::vector<qint64> walls;  // every date it gave, in order
    // The walk on from the last of them; empty once the rule has ended.
    std::function<std::optional<qint64>()> more;
};

std::mutex& iteratorLock() {
    static std::mutex lock;
    return lock;
}

IteratorPtr newIterator(const icalrecurrencetype& rule, const icaltimetype& start) {
    const std::lock_guard lock(iteratorLock());
    return IteratorPtr(icalrecur_iterator_new(rule, start));
}

namespace {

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

// Whether no weekday of the rule's places in a month falls on one of its month days, in a month
// of any length: the last Friday that is the 15th (the last is the 22nd or later), which
// libical searches for over centuries. A weekday without a place (every Friday) can fall on
// any day. Only in a MONTHLY rule, or a YEARLY one with months, and in the Gregorian scale.
bool noPlacedWeekdayOnMonthDays(const icalrecurrencetype& r) {
    using icsitem::emptyList;
    const bool monthly = r.freq == ICAL_MONTHLY_RECURRENCE ||
                         (r.freq == ICAL_YEARLY_RECURRENCE && !emptyList(r.by_month));
    if (!monthly || emptyList(r.by_day) || emptyList(r.by_month_day) || r.skip != ICAL_SKIP_OMIT ||
        (r.rscale && *r.rscale)) {
        return false;
    }
    for (int length = 28; length <= 31; ++length) {
        for (int i = 0; i < icsitem::listSize(r.by_day); ++i) {
            const int place = icalrecurrencetype_day_position(r.by_day[i]);
            if (place == 0) return false;
            // The days of the month the place can fall on.
            const int first = place > 0 ? 7 * (place - 1) + 1 : length + 7 * place + 1;
            const int last = first + 6;
            for (int j = 0; j < icsitem::listSize(r.by_month_day); ++j) {
                const int md = r.by_month_day[j];
                const int day = md > 0 ? md : length + 1 + md;
                if (day >= 1 && day <= length && day >= first && day <= last) return false;
            }
        }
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

// A timed rule below a day without BY parts steps evenly through wall-clock time: it
// starts at its first occurrence at or after `lowWall` (moving `firstWall` there), its COUNT
// less the ones before, rather than walking there from a start years back. False when its
// COUNT ends before.
bool jumpEvenly(icalrecurrencetype& recur, qint64 lowWall, qint64& firstWall) {
    const qint64 step = std::max(1, int(recur.interval)) * longestGap(recur.freq);
    const qint64 skipped = ceilDiv(lowWall - firstWall, step);
    if (recur.count > 0 && skipped >= recur.count) return false;
    if (recur.count > 0) recur.count -= static_cast<int>(skipped);
    firstWall += skipped * step;
    return true;
}

// The rule has no occurrence from `none` on.
void noneFrom(const Rule& rule, qint64 none) {
    rule.noneFrom = rule.noneFrom ? std::min(*rule.noneFrom, none) : none;
}

}  // namespace

bool expandRule(const Rule& rule, const SeriesWindow& window, std::vector<Candidate>& out) {
    const Component& c = window.c;
    const icsitem::CompactRecurrence& r = rule.recur;
    const bool belowADay =
        !c.isAllDay() && (!icsitem::dailyOrLonger(r.freq()) || !r.hasNoTimeParts());
    const bool even = belowADay && !icsitem::dailyOrLonger(r.freq()) && r.hasNoParts();
    const SeriesWindow w = belowADay ? narrowWindow(window) : window;
    // Every occurrence of a rule lies at or after DTSTART.
    if (c.start.wall > w.highWall || !mayReach(rule, c, w.lowWall)) return true;
    icalrecurrencetype recur = r.expanded();
    icsitem::sortSteppedLists(recur);
    qint64 firstWall = c.start.wall;
    bool jumped = false;
    if (even && w.lowWall > firstWall) {
        if (!jumpEvenly(recur, w.lowWall, firstWall)) return true;
        jumped = true;
    }
    // A rule in another scale goes on with the walk it kept, when it walked from this start.
    const bool keeps = r.hasCalendarScale() && !jumped;
    icsitem::RuleWalk* kept = keeps ? keptWalk(rule, firstWall, c.isAllDay()) : nullptr;
    // A rule no date fits is known as one at once: libical would search years for its first.
    std::optional<RuleSteps> steps;
    if (!kept && !noDateFits(withStartDay(recur, c.start.wall)) && !noPlacedWeekdayFits(recur) &&
        !noPlacedWeekdayOnMonthDays(recur) && !noSetPlaceFits(recur)) {
        steps.emplace(recur, firstWall, c.isAllDay());
    }
    if (!kept && (!steps || !steps->isValid())) {
        // libical searches years for the first date of a rule no date fits ("30 February")
        // before it gives up; the rule has none from here on, and it is not searched again.
        noneFrom(rule, jumped ? firstWall : std::numeric_limits<qint64>::min());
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
        noneFrom(rule, end.lastWall ? *end.lastWall + 1
                       : jumped     ? w.lowWall
                                    : std::numeric_limits<qint64>::min());
    }
    return !end.cut;
}

}  // namespace velmoran::platform::icsitem
