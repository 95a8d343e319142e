// The steps of the common rules, taken here as libical's iterator takes them but without
// making one: libical builds ICU calendars for every iterator, which costs more than a month's
// reading of a simple series. Rules stepped here: DAILY and WEEKLY, WEEKLY with weekdays,
// MONTHLY with no part or with weekdays (each with or without its place in the month), and
// YEARLY with no part; at DTSTART's time of day, in the Gregorian scale. Any other rule
// (and any with SKIP or RSCALE, or weeks from a day but Monday or Sunday) is left to libical.
// Internal to the layer.
#pragma once

#include <libical/ical.h>

#include <QDate>
#include <QtGlobal>
#include <optional>
#include <utility>
#include <vector>

namespace velmoran::platform::icsitem {

class SimpleRuleSteps {
public:
    // None when the rule is not one of those stepped here. `startWall` is DTSTART's
    // wall-clock time; UNTIL is not read (the caller checks it).
    static std::optional<SimpleRuleSteps> of(const icalrecurrencetype& rule, qint64 startWall);

    // The next occurrence's wall-clock start, as libical gives it; none after the last (the
    // COUNT reached, or past the last year libical steps to).
    std::optional<qint64> next();
    // On from the first occurrence at or after `wall`, as icalrecur_iterator_set_start goes
    // (for rules without COUNT).
    void jumpTo(qint64 wall);

private:
    SimpleRuleSteps() = default;
    // The dates of one period (a day, a week, a month or a year) in their order; false past
    // libical's last year.
    bool fillPeriod(qint64 period);
    void addWeekdaysOfMonth(int year, int month);

    icalrecurrencetype_frequency freq_ = ICAL_NO_RECURRENCE;
    int interval_ = 1;
    int count_ = 0;
    int given_ = 0;
    QDate start_;
    qint64 timeOfDay_ = 0;
    int weekStart_ = Qt::Monday;
    std::vector<std::pair<int, int>> days_;  // Qt's weekday and its place (0: every one)
    qint64 period_ = 0;                      // the next period to fill
    qint64 from_ = 0;                        // occurrences before this wall-clock time are passed
    std::vector<QDate> pending_;
    std::size_t at_ = 0;
};

}  // namespace velmoran::platform::icsitem
