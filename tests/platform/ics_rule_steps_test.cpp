// The rules stepped without libical's iterator give what the iterator gives: the same starts
// from DTSTART, and the same from a late start.
#include <gtest/gtest.h>
#include <libical/ical.h>

#include <QDate>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "calendarstore/IcsItemData.h"
#include "calendarstore/IcsRuleSteps.h"

namespace velmoran::platform::icsitem {
namespace {

// Also the mark of a series that goes on: a walk shorter than this is taken to have ended, so a
// COUNT in the rules must stay below it.
constexpr int steps = 700;  // to libical's last year for the longer steps

// libical's first starts of a rule, as wall-clock times.
std::vector<qint64> libicalStarts(const icalrecurrencetype& rule, qint64 startWall, bool isDate) {
    // Where libical gives no iterator the loop below is not entered, and the list comes back
    // empty.
    std::unique_ptr<icalrecur_iterator, void (*)(icalrecur_iterator*)> iterator(
        icalrecur_iterator_new(rule, icalOfWall(startWall, isDate)), icalrecur_iterator_free);
    std::vector<qint64> out;
    for (int i = 0; iterator && i < steps; ++i) {
        const icaltimetype next = icalrecur_iterator_next(iterator.get());
        // The null time is how libical says the series is over, by COUNT or at the end of the
        // years it covers.
        if (icaltime_is_null_time(next)) break;
        out.push_back(wallOfIcal(next));
    }
    return out;
}

// Takes the steps by value, so the caller's copy is not moved on. Stops at `most` starts or at the
// end of the series, whichever comes first; only the length of the list tells which.
std::vector<qint64> ownStarts(SimpleRuleSteps stepsHere, std::size_t most) {
    std::vector<qint64> out;
    while (out.size() < most) {
        const std::optional<qint64> next = stepsHere.next();
        if (!next) break;
        out.push_back(*next);
    }
    return out;
}

// Each of these must be accepted by SimpleRuleSteps::of, or the tests below stop at it. The
// counted ones serve the first test only.
const char* const rules[] = {
    "FREQ=DAILY",
    "FREQ=DAILY;INTERVAL=3",
    "FREQ=DAILY;COUNT=30",
    "FREQ=WEEKLY",
    "FREQ=WEEKLY;INTERVAL=2",
    "FREQ=WEEKLY;COUNT=5",
    "FREQ=WEEKLY;BYDAY=MO,WE,FR",
    "FREQ=WEEKLY;INTERVAL=2;BYDAY=TU,TH",
    "FREQ=WEEKLY;INTERVAL=3;WKST=SU;BYDAY=SU,SA",
    "FREQ=WEEKLY;WKST=WE;BYDAY=MO,TU",
    "FREQ=WEEKLY;BYDAY=SA;COUNT=7",
    "FREQ=MONTHLY",
    "FREQ=MONTHLY;INTERVAL=5",
    "FREQ=MONTHLY;COUNT=14",
    "FREQ=MONTHLY;BYDAY=-1FR",
    "FREQ=MONTHLY;INTERVAL=2;BYDAY=2TU",
    "FREQ=MONTHLY;BYDAY=1MO,-1MO,3WE",
    "FREQ=MONTHLY;BYDAY=5TH",
    "FREQ=MONTHLY;BYDAY=-5SU,FR",
    "FREQ=MONTHLY;BYDAY=TU;COUNT=9",
    "FREQ=YEARLY",
    "FREQ=YEARLY;INTERVAL=4",
    "FREQ=YEARLY;COUNT=6",
};

// The 31sts and 29 February make monthly and yearly rules pass over months and years that lack the
// day.
const char* const starts[] = {"2020-01-31T09:30:00", "2020-02-29T00:00:00", "2025-03-04T23:15:00",
                              "2024-12-30T07:00:00", "2021-08-31T12:00:00"};

qint64 wallOf(const char* iso) {
    const QDateTime t = QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODate);
    return wallSeconds(t.date(), t.time().hour(), t.time().minute(), t.time().second());
}

TEST(SimpleRuleSteps, StepAsLibicalDoes) {
    for (const char* text : rules) {
        const icalrecurrencetype rule = icalrecurrencetype_from_string(text);
        for (const char* start : starts) {
            for (const bool isDate : {false, true}) {
                SCOPED_TRACE(std::string(text) + " from " + start + (isDate ? " (date)" : ""));
                qint64 wall = wallOf(start);
                // A date has no time of day, so 2020-01-31T09:30 is stepped from the start of 31
                // January. Only libical is told that the start is a date; the steps here see just
                // the wall time.
                if (isDate) wall = wallSeconds(wallDate(wall));
                const std::optional<SimpleRuleSteps> own = SimpleRuleSteps::of(rule, wall);
                ASSERT_TRUE(own);
                const std::vector<qint64> expected = libicalStarts(rule, wall, isDate);
                // Where libical ended, the steps here end too.
                const bool ended = expected.size() < std::size_t(steps);
                // For COUNT=5 libical gives 5 starts, so 6 are asked for here and a sixth would
                // fail the comparison. A walk that filled all 700 says nothing about an end, so no
                // more than 700 are asked for.
                EXPECT_EQ(ownStarts(*own, expected.size() + (ended ? 1 : 0)), expected);
            }
        }
    }
}

// A late start gives the starts of a walk from DTSTART that lie at or after it.
TEST(SimpleRuleSteps, JumpAsAWalkFromTheStart) {
    for (const char* text : rules) {
        const icalrecurrencetype rule = icalrecurrencetype_from_string(text);
        // COUNT runs from DTSTART, so what is left after a jump depends on how many starts were
        // passed over; counted rules are not jumped here.
        if (rule.count > 0) continue;
        for (const char* start : starts) {
            const qint64 wall = wallOf(start);
            const std::vector<qint64> walk = libicalStarts(rule, wall, false);
            for (const int at : {1, 17, 120, 333}) {
                SCOPED_TRACE(std::string(text) + " from " + start + " at " + std::to_string(at));
                // Sparse rules may end before the farther positions; this also keeps the indexing
                // below in range.
                if (std::size_t(at) >= walk.size()) continue;
                // Just after an occurrence, and at one.
                for (const qint64 from : {walk[std::size_t(at) - 1] + 1, walk[std::size_t(at)]}) {
                    // Made anew for each jump, so that it sets out from DTSTART and not from where
                    // the last one ended.
                    std::optional<SimpleRuleSteps> own = SimpleRuleSteps::of(rule, wall);
                    ASSERT_TRUE(own);
                    // The bound is inclusive. With `at` 17, both walk[16] + 1 and walk[17] must
                    // give walk[17] first: the start one second before is left out, the one
                    // exactly at the bound is kept.
                    own->jumpTo(from);
                    const std::vector<qint64> rest(walk.begin() + at, walk.end());
                    EXPECT_EQ(ownStarts(*own, rest.size()), rest);
                }
            }
        }
    }
}

// Rules with other parts, another scale or SKIP are left to libical.
TEST(SimpleRuleSteps, LeaveTheOthersToLibical) {
    // Some differ little from rules stepped above. WKST=WE with BYDAY=MO,TU is stepped when every
    // week counts, since the week's first day then changes nothing; with INTERVAL=2 it decides
    // which week a Monday belongs to, and the rule is refused.
    const char* const others[] = {
        "FREQ=HOURLY",
        "FREQ=DAILY;BYDAY=MO",
        "FREQ=DAILY;BYHOUR=9,17",
        "FREQ=WEEKLY;BYDAY=1MO",
        "FREQ=WEEKLY;INTERVAL=2;WKST=WE;BYDAY=MO,TU",
        "FREQ=MONTHLY;BYMONTHDAY=31",
        "FREQ=MONTHLY;BYDAY=FR;BYSETPOS=-1",
        "FREQ=YEARLY;BYMONTH=5;BYDAY=1MO",
        "RSCALE=CHINESE;FREQ=YEARLY",
        "RSCALE=GREGORIAN;FREQ=MONTHLY;SKIP=FORWARD",
    };
    for (const char* text : others) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(SimpleRuleSteps::of(icalrecurrencetype_from_string(text), 0));
    }
}

}  // namespace
}  // namespace velmoran::platform::icsitem
