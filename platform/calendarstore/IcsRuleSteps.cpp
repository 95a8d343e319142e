/*
 * Computes the starts of simple recurrence rules with date arithmetic, one period at a time. A
 * rule is first accepted or refused, and DTSTART is split into a date and a time of day. next()
 * hands out the dates waiting in pending_ and, when they run out, has fillPeriod add those of the
 * following period. jumpTo() resets the period number and empties the list, so that next() goes on
 * from there, with from_ as the lower bound of what it returns.
 */
#include "calendarstore/IcsRuleSteps.h"

#include <algorithm>

#include "calendarstore/IcsItemData.h"

namespace velmoran::platform::icsitem {
namespace {

// Qt's weekday (Monday 1 … Sunday 7) of libical's (Sunday 1 … Saturday 7).
int qtWeekday(int icalWeekday) { return icalWeekday == ICAL_SUNDAY_WEEKDAY ? 7 : icalWeekday - 1; }

bool onlyDayParts(const icalrecurrencetype& r) {
    return emptyList(r.by_second) && emptyList(r.by_minute) && emptyList(r.by_hour) &&
           emptyList(r.by_month_day) && emptyList(r.by_year_day) && emptyList(r.by_week_no) &&
           emptyList(r.by_month) && emptyList(r.by_set_pos);
}

bool steppedHere(const icalrecurrencetype& r) {
    // An interval below 1 must not get through: jumpTo divides by it, and with 0 fillPeriod would
    // give the same period again and again.
    if ((r.rscale && *r.rscale) || r.skip != ICAL_SKIP_OMIT || r.interval < 1) return false;
    // libical counts weeks of other first weekdays its own way.
    if (r.interval > 1 && r.week_start != ICAL_NO_WEEKDAY && r.week_start != ICAL_MONDAY_WEEKDAY &&
        r.week_start != ICAL_SUNDAY_WEEKDAY) {
        // At interval 1 no week is left out, so the first weekday does not change the dates and
        // any is let through.
        return false;
    }
    if (!onlyDayParts(r)) return false;
    const bool days = !emptyList(r.by_day);
    switch (r.freq) {
        case ICAL_DAILY_RECURRENCE:
        case ICAL_YEARLY_RECURRENCE:
            return !days;
        case ICAL_WEEKLY_RECURRENCE:
        case ICAL_MONTHLY_RECURRENCE:
            return true;
        default:
            return false;
    }
}

// libical's iterator ends with this year.
constexpr int lastYear = 2582;

}  // namespace

std::optional<SimpleRuleSteps> SimpleRuleSteps::of(const icalrecurrencetype& rule,
                                                   qint64 startWall) {
    if (!steppedHere(rule)) return std::nullopt;
    SimpleRuleSteps steps;
    steps.freq_ = rule.freq;
    steps.interval_ = rule.interval;
    steps.count_ = rule.count;
    steps.start_ = wallDate(startWall);
    steps.timeOfDay_ = startWall - wallSeconds(steps.start_);
    // The first week or month can hold dates before DTSTART: MO,WE from a Wednesday also fills in
    // that week's Monday, which next() then passes over.
    steps.from_ = startWall;
    if (rule.week_start != ICAL_NO_WEEKDAY) steps.weekStart_ = qtWeekday(rule.week_start);
    for (int i = 0; i < ICAL_BY_DAY_SIZE && rule.by_day[i] != ICAL_RECURRENCE_ARRAY_MAX; ++i) {
        const int place = icalrecurrencetype_day_position(rule.by_day[i]);
        // A place within a week means nothing; beyond the fifth, libical decides.
        if ((place != 0 && rule.freq == ICAL_WEEKLY_RECURRENCE) || place < -5 || place > 5) {
            return std::nullopt;
        }
        steps.days_.emplace_back(qtWeekday(icalrecurrencetype_day_day_of_week(rule.by_day[i])),
                                 place);
    }
    return steps;
}

std::optional<qint64> SimpleRuleSteps::next() {
    if (count_ > 0 && given_ >= count_) return std::nullopt;
    while (true) {
        while (at_ < pending_.size()) {
            const qint64 wall = wallSeconds(pending_[at_++]) + timeOfDay_;
            // Dates passed over here do not use up the COUNT.
            if (wall < from_) continue;
            ++given_;
            return wall;
        }
        pending_.clear();
        at_ = 0;
        // A period can give no date, such as a month without the 31st, so the loop goes on until
        // one does or the last year is passed.
        if (!fillPeriod(period_++)) return std::nullopt;
    }
}

void SimpleRuleSteps::jumpTo(qint64 wall) {
    from_ = std::max(from_, wall);
    const QDate to = wallDate(wall);
    qint64 periods = 0;
    switch (freq_) {
        case ICAL_DAILY_RECURRENCE:
            periods = start_.daysTo(to);
            break;
        // From a Wednesday with weeks from Monday, the Monday 5 days later is (5 + 2) / 7 = 1 week
        // on, though fewer than 7 days have gone by.
        case ICAL_WEEKLY_RECURRENCE:
            // Weeks begin on the rule's first weekday.
            periods = (start_.daysTo(to) + (start_.dayOfWeek() - weekStart_ + 7) % 7) / 7;
            break;
        case ICAL_MONTHLY_RECURRENCE:
            periods = (to.year() - start_.year()) * 12 + to.month() - start_.month();
            break;
        default:
            periods = to.year() - start_.year();
            break;
    }
    // Starts one period early and lets from_ drop the surplus: 7 months on at interval 3 gives 7 /
    // 3 - 1 = 1, so the months 3, 6 and 9 after the start are filled in turn. A time before the
    // start gives period 0.
    period_ = std::max<qint64>(0, periods / interval_ - 1);
    pending_.clear();
    at_ = 0;
}

void SimpleRuleSteps::addWeekdaysOfMonth(int year, int month) {
    const QDate first(year, month, 1);
    const int days = first.daysInMonth();
    for (const auto& [weekday, place] : days_) {
        // In a month of 31 days that begins on a Wednesday, Friday falls first on 1 + (5 - 3 + 7)
        // % 7 = 3 and last on 3 + 28 / 7 * 7 = 31. Place 2 is then the 10th and place -5 the 3rd.
        const int firstDay = 1 + (weekday - first.dayOfWeek() + 7) % 7;
        if (place == 0) {
            for (int day = firstDay; day <= days; day += 7) pending_.emplace_back(year, month, day);
            continue;
        }
        const int lastDay = firstDay + (days - firstDay) / 7 * 7;
        const int day = place > 0 ? firstDay + (place - 1) * 7 : lastDay + (place + 1) * 7;
        // In a month with four such weekdays, place 5 or -5 falls outside the month and gives
        // nothing.
        if (day >= 1 && day <= days) pending_.emplace_back(year, month, day);
    }
    // days_ keeps the rule's order, and FR beside 1FR names one date twice; next() needs the dates
    // ascending and without repeats.
    std::sort(pending_.begin(), pending_.end());
    pending_.erase(std::unique(pending_.begin(), pending_.end()), pending_.end());
}

bool SimpleRuleSteps::fillPeriod(qint64 period) {
    const qint64 step = period * interval_;
    switch (freq_) {
        case ICAL_DAILY_RECURRENCE:
        case ICAL_WEEKLY_RECURRENCE: {
            const qint64 days = freq_ == ICAL_DAILY_RECURRENCE ? step : 7 * step;
            if (days > qint64(lastYear) * 366) return false;
            if (days_.empty()) {
                pending_.push_back(start_.addDays(days));
            } else {
                // Goes back to the first day of DTSTART's week, so that intervals count whole
                // weeks. With weeks from Sunday, a Wednesday start goes back 3 days, and Monday is
                // then 1 day on.
                const QDate week = start_.addDays(days - (start_.dayOfWeek() - weekStart_ + 7) % 7);
                for (const auto& day : days_) {
                    pending_.push_back(week.addDays((day.first - weekStart_ + 7) % 7));
                }
                std::sort(pending_.begin(), pending_.end());
                pending_.erase(std::unique(pending_.begin(), pending_.end()), pending_.end());
            }
            return pending_.front().year() <= lastYear;
        }
        case ICAL_MONTHLY_RECURRENCE: {
            // Months are counted from year 0: November 2024 and 3 months more is 24288 + 10 + 3 =
            // 24301, which is year 2025 with remainder 1, so February.
            const qint64 month = start_.year() * 12LL + start_.month() - 1 + step;
            if (month / 12 > lastYear) return false;
            const int year = int(month / 12);
            if (days_.empty()) {
                const QDate day(year, int(month % 12) + 1, start_.day());
                if (day.isValid()) pending_.push_back(day);  // not in months without the day
            } else {
                addWeekdaysOfMonth(year, int(month % 12) + 1);
            }
            return true;
        }
        default: {
            if (start_.year() + step > lastYear) return false;
            const QDate day(int(start_.year() + step), start_.month(), start_.day());
            if (day.isValid()) pending_.push_back(day);  // 29 February in leap years only
            return true;
        }
    }
}

}  // namespace velmoran::platform::icsitem
