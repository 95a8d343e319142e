// Instants of the search: local minute counts, offsets, zone walks and event points.
#include "search/zone.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "date/date.h"
#include "result_checks.h"
#include "test_values.h"

namespace core::search {
namespace {

using Kind = ParseError::Kind;
using result_checks::date_error;
using result_checks::FailsWith;
using test_values::d;
using test_values::dt;
using test_values::show;

// Minutes since 2000 of a UTC reading; the expectations below are written as UTC readings.
int64_t utc(const LocalDateTime& reading) {
    // EXPECT_TRUE rather than ASSERT_TRUE, which returns without a value and so does not compile
    // in a function that returns a number. An invalid reading marks the test as failed and counts
    // as 0.
    auto count = local_minute_count(reading);
    EXPECT_TRUE(count.ok()) << show(reading);
    return count.ok() ? *count : 0;
}

// Takes the expected text from the date library itself, so the tests check that it is passed on
// unchanged. The time must be an invalid one, such as 24:00 or 9:60, because the error side of the
// result is read unconditionally.
std::string time_error(int hour, int minute) {
    return date::to_civil_time(static_cast<uint8_t>(hour), static_cast<uint8_t>(minute))
        .error()
        .detail;
}

OffsetChange change(const LocalDateTime& at, int32_t before, int32_t after) {
    return {at, before, after};
}

// The record holds the current offset before the changes; here it comes last, so that a test can
// leave it out and get 0.
ZoneOffsets zone_of(int32_t initial, std::vector<OffsetChange> changes = {}, int32_t now = 0) {
    return {initial, now, std::move(changes)};
}

// ---- Local minute count ------------------------------------------------------------------

TEST(LocalMinuteCount, CountsCivilMinutesFrom2000) {
    struct Case {
        LocalDateTime local;
        int64_t minutes;
    };
    // From 2000 to 2025 there are 9132 days (25 * 365 plus 7 leap days), so 09:00 on 1 January
    // 2025 is 9132 * 1440 + 540 = 13,150,620. The last row counts 20 cycles of 400 years up to
    // 10000-01-01 and steps back one minute to 23:59.
    const Case cases[] = {
        {dt(2000, 1, 1, 0, 0), 0},
        {dt(1999, 12, 31, 23, 0), -60},
        {dt(2025, 1, 1, 9, 0), 13'150'620},
        {dt(2000, 3, 1, 0, 0), (31 + 29) * 1440},  // 2000 is a leap year
        // 12,000 years before 2001 are 30 cycles of 146,097 days; 2000 has 366 days.
        {dt(-9999, 1, 1, 0, 0), -(30 * 146'097 - 366) * int64_t{1440}},
        {dt(9999, 12, 31, 23, 59), (8000 / 400 * 146'097) * int64_t{1440} - 1},
    };
    for (const Case& c : cases) {
        auto r = local_minute_count(c.local);
        ASSERT_TRUE(r.ok()) << show(c.local);
        EXPECT_EQ(*r, c.minutes) << show(c.local);
    }
}

TEST(LocalMinuteCount, ValidatesTheDateThenTheTime) {
    EXPECT_TRUE(FailsWith(local_minute_count(dt(2025, 2, 29, 9, 0)), Kind::InvalidDateTime,
                          date_error(d(2025, 2, 29))));
    EXPECT_TRUE(FailsWith(local_minute_count(dt(2025, 2, 28, 24, 0)), Kind::InvalidDateTime,
                          time_error(24, 0)));
    // Year 10000 and 99:99 are both out of range; getting the date's message shows that the date
    // is judged first.
    EXPECT_TRUE(FailsWith(local_minute_count(dt(10000, 1, 1, 99, 99)), Kind::InvalidDateTime,
                          date_error(d(10000, 1, 1))));
}

// ---- Offsets -----------------------------------------------------------------------------

TEST(PointWithOffset, SubtractsTheOffsetAndKeepsTheReading) {
    // UTC minutes are the local count less the offset: 13,150,620 - 540 = 13,150,080. The local
    // reading travels along unchanged, which is what lets offset_of work the offset out again.
    auto p = point_with_offset(dt(2025, 1, 1, 9, 0), 540);
    ASSERT_TRUE(p.ok());
    EXPECT_EQ(p->minutes, 13'150'080);
    EXPECT_EQ(p->minutes, utc(dt(2025, 1, 1, 0, 0)));
    EXPECT_EQ(p->local, dt(2025, 1, 1, 9, 0));

    EXPECT_TRUE(FailsWith(point_with_offset(dt(2025, 13, 1, 0, 0), 0), Kind::InvalidDateTime,
                          date_error(d(2025, 13, 1))));
}

TEST(OffsetOf, GivesBackTheOffsetOfEveryPoint) {
    constexpr int32_t i32min = std::numeric_limits<int32_t>::min();
    constexpr int32_t i32max = std::numeric_limits<int32_t>::max();
    for (const LocalDateTime& local : {dt(-9999, 1, 1, 0, 0), dt(9999, 12, 31, 23, 59)}) {
        // The int32 limits lie far outside ±1080, which point_with_offset does not enforce;
        // normalized does that. For the last date the count is 4,207,593,599, and subtracting the
        // int32 minimum gives 6,355,077,247, so the sum and its inverse both need 64 bits.
        for (int32_t offset : {i32min, -1080, 0, 540, 1080, i32max}) {
            auto p = point_with_offset(local, offset);
            ASSERT_TRUE(p.ok());
            auto back = offset_of(*p);
            ASSERT_TRUE(back.ok()) << offset;
            EXPECT_EQ(*back, offset);
        }
    }
}

TEST(OffsetOf, DifferenceOutsideInt32Fails) {
    constexpr int64_t i64min = std::numeric_limits<int64_t>::min();
    constexpr int64_t i64max = std::numeric_limits<int64_t>::max();
    const LocalDateTime epoch = dt(2000, 1, 1, 0, 0);  // local minute count 0
    struct Case {
        int64_t minutes;
        const char* message;  // empty: fits
        int32_t offset;
    };
    // With a local count of 0 the offset is just the negated minutes. int32 reaches one further
    // down than up, so 2,147,483,648 minutes still fit as the minimum, while -2,147,483,648
    // minutes give an offset one too large.
    const Case cases[] = {
        {-2'147'483'647, "", 2'147'483'647},
        {-2'147'483'648, "오프셋 범위 밖: 2147483648", 0},
        {2'147'483'648, "", std::numeric_limits<int32_t>::min()},
        {2'147'483'649, "오프셋 범위 밖: -2147483649", 0},
        // The difference needs 65 bits at the ends of int64.
        {i64min, "오프셋 범위 밖: 9223372036854775808", 0},
        {i64max, "오프셋 범위 밖: -9223372036854775807", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.minutes);
        auto r = offset_of(Point{c.minutes, epoch});
        if (std::string(c.message).empty()) {
            ASSERT_TRUE(r.ok());
            EXPECT_EQ(*r, c.offset);
        } else {
            EXPECT_TRUE(FailsWith(r, Kind::InvalidContext, c.message));
        }
    }

    const LocalDateTime last = dt(9999, 12, 31, 23, 59);
    auto r = offset_of(Point{i64min, last});
    ASSERT_FALSE(r.ok());
    // The expected difference is 2^63 + 4,207,593,599 = 9,223,372,041,062,369,407, more than int64
    // holds, so it is built in uint64_t. The OR acts as an addition because the count is positive
    // and leaves bit 63 clear.
    EXPECT_EQ(
        r.error().detail,
        "오프셋 범위 밖: " + std::to_string(uint64_t{1} << 63 | static_cast<uint64_t>(utc(last))));
}

// ---- Normalisation -----------------------------------------------------------------------

TEST(Normalized, ChecksOffsetsInOrderAndShowsTheFirstBadOne) {
    const LocalDateTime at = dt(2025, 3, 30, 2, 0);
    struct Case {
        const char* name;
        ZoneOffsets zone;
        const char* message;  // empty: accepted
    };
    // The limits are inclusive. The order checked is initial, now, then change by change, before
    // ahead of after; the bad rows except the last also hold a later bad value that must not be
    // shown. In "change after" the 1081 wins over the 5000 of the next change, so the befores are
    // not all checked first. Changes in a row share one `at`, so sorting cannot alter which comes
    // first.
    const Case cases[] = {
        {"limits", {1080, -1080, {change(at, -1080, 1080)}}, ""},
        {"initial", {1081, 2000, {change(at, 3000, 4000)}}, "UTC 오프셋이 ±1080분 밖이다: 1081"},
        {"now", {-1080, -1081, {change(at, 3000, 4000)}}, "UTC 오프셋이 ±1080분 밖이다: -1081"},
        {"change before",
         {0, 0, {change(at, 0, 0), change(at, -1081, 4000)}},
         "UTC 오프셋이 ±1080분 밖이다: -1081"},
        {"change after",
         {0, 0, {change(at, 60, 1081), change(at, 5000, 0)}},
         "UTC 오프셋이 ±1080분 밖이다: 1081"},
        {"int32 minimum",
         {std::numeric_limits<int32_t>::min(), 0, {}},
         "UTC 오프셋이 ±1080분 밖이다: -2147483648"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto r = normalized(c.zone);
        if (std::string(c.message).empty()) {
            EXPECT_TRUE(r.ok());
        } else {
            EXPECT_TRUE(FailsWith(r, Kind::InvalidContext, c.message));
        }
    }
}

TEST(Normalized, SortsChangesStablyAndValidatesNoDates) {
    // Out of order on purpose, with two changes at the same moment and a 30 February that does not
    // exist.
    const ZoneOffsets zone{
        60,
        120,
        {change(dt(2025, 10, 26, 3, 0), 120, 60), change(dt(2025, 3, 30, 2, 0), 60, 120),
         change(dt(2025, 3, 30, 2, 0), 60, 90), change(dt(2024, 10, 27, 3, 0), 120, 60),
         change(dt(2025, 2, 30, 0, 0), 1, 2)}};
    auto r = normalized(zone);
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r->initialOffsetMinutes, 60);
    EXPECT_EQ(r->nowOffsetMinutes, 120);
    // The two changes of 30 March keep their input order, to 120 and then to 90; a sort that is
    // not stable could swap them. The invalid 30 February is placed by its fields alone, between
    // October 2024 and March 2025.
    const std::vector<OffsetChange> sorted = {
        change(dt(2024, 10, 27, 3, 0), 120, 60), change(dt(2025, 2, 30, 0, 0), 1, 2),
        change(dt(2025, 3, 30, 2, 0), 60, 120), change(dt(2025, 3, 30, 2, 0), 60, 90),
        change(dt(2025, 10, 26, 3, 0), 120, 60)};
    EXPECT_TRUE(r->changes == sorted);
}

// ---- Zone walk ---------------------------------------------------------------------------

TEST(PointInZone, GapsFoldsAndStretchesBetweenChanges) {
    // The current offset differs from the initial one, so a walk that used it would put 09:00 at
    // 08:00 UTC instead of 00:00.
    const ZoneOffsets plain = zone_of(540, {}, 60);
    // Clocks move forward at 02:00 (+60 to +120) and back at 03:00 (+120 to +60).
    const ZoneOffsets spring = zone_of(60, {change(dt(2025, 3, 30, 2, 0), 60, 120)});
    // Readings from 02:00 to 02:59 occur twice on this day, first at +120 and then at +60.
    const ZoneOffsets autumn = zone_of(120, {change(dt(2025, 10, 26, 3, 0), 120, 60)});
    // Between two changes the earlier change's offset counts, whatever the later one says
    // it changes from.
    const ZoneOffsets year = zone_of(
        60, {change(dt(2025, 3, 30, 2, 0), 60, 120), change(dt(2025, 10, 26, 3, 0), 300, 60)});
    struct Case {
        const char* name;
        const ZoneOffsets& zone;
        LocalDateTime local;
        LocalDateTime utcReading;
    };
    // A reading inside the gap takes the offset from before the change: 02:30 - 60 minutes is
    // 01:30 UTC, the same instant as 03:30 at +120. Gap start and gap end therefore both give
    // 01:00 UTC. In the fold the first occurrence counts, so 02:30 - 120 minutes is 00:30 UTC, and
    // 03:00 is the first reading at +60. Just before the second change of `year`, 02:59 gives
    // 00:59 with the 120 in force; the 300 would give 21:59 the evening before.
    const Case cases[] = {
        {"no changes: initial, not now", plain, dt(2025, 1, 1, 9, 0), dt(2025, 1, 1, 0, 0)},
        {"before the gap", spring, dt(2025, 3, 30, 1, 59), dt(2025, 3, 30, 0, 59)},
        {"gap start", spring, dt(2025, 3, 30, 2, 0), dt(2025, 3, 30, 1, 0)},
        {"inside the gap", spring, dt(2025, 3, 30, 2, 30), dt(2025, 3, 30, 1, 30)},
        {"gap end", spring, dt(2025, 3, 30, 3, 0), dt(2025, 3, 30, 1, 0)},
        {"after the gap", spring, dt(2025, 3, 30, 4, 0), dt(2025, 3, 30, 2, 0)},
        {"before the fold", autumn, dt(2025, 10, 26, 1, 59), dt(2025, 10, 25, 23, 59)},
        {"fold: first occurrence", autumn, dt(2025, 10, 26, 2, 30), dt(2025, 10, 26, 0, 30)},
        {"fold end", autumn, dt(2025, 10, 26, 3, 0), dt(2025, 10, 26, 2, 0)},
        {"winter", year, dt(2025, 1, 15, 12, 0), dt(2025, 1, 15, 11, 0)},
        {"summer", year, dt(2025, 7, 1, 12, 0), dt(2025, 7, 1, 10, 0)},
        {"just before the second change", year, dt(2025, 10, 26, 2, 59), dt(2025, 10, 26, 0, 59)},
        {"after both", year, dt(2025, 11, 1, 12, 0), dt(2025, 11, 1, 11, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto p = point_in_zone(c.local, c.zone);
        ASSERT_TRUE(p.ok());
        EXPECT_EQ(p->minutes, utc(c.utcReading)) << show(c.local);
        // A reading that the clocks skip is kept as given, not moved to the other side of the gap.
        EXPECT_EQ(p->local, c.local);
    }
}

TEST(PointInZone, InvalidChangeFailsOnlyWhenTheWalkReachesIt) {
    const ZoneOffsets zone = zone_of(
        60, {change(dt(2025, 3, 30, 2, 0), 60, 120), change(dt(2025, 2, 30, 0, 0), 120, 60)});
    // Sorted by `at`, the invalid 30 February comes first.
    auto sorted = normalized(zone);
    ASSERT_TRUE(sorted.ok());
    // Even a reading in January fails: the walk has to turn the first change into minutes before
    // it can tell that the reading lies ahead of it.
    EXPECT_TRUE(FailsWith(point_in_zone(dt(2025, 1, 1, 0, 0), *sorted), Kind::InvalidDateTime,
                          date_error(d(2025, 2, 30))));

    // Handed to the walk without normalized, which is fine as the changes are already in order.
    const ZoneOffsets later = zone_of(
        60, {change(dt(2025, 3, 30, 2, 0), 60, 120), change(dt(2025, 13, 1, 0, 0), 120, 60)});
    auto p = point_in_zone(dt(2025, 3, 30, 2, 30), later);  // stops in the gap
    ASSERT_TRUE(p.ok());
    EXPECT_EQ(p->minutes, utc(dt(2025, 3, 30, 1, 30)));
    // Earlier than the first change, so the walk ends there and the month 13 goes unnoticed.
    EXPECT_TRUE(point_in_zone(dt(2025, 1, 1, 0, 0), later).ok());
    // 1 April is past the first change and its gap, so the walk goes on to the second one and
    // fails.
    EXPECT_TRUE(FailsWith(point_in_zone(dt(2025, 4, 1, 0, 0), later), Kind::InvalidDateTime,
                          date_error(d(2025, 13, 1))));
    // The time itself is checked before any change.
    EXPECT_TRUE(FailsWith(point_in_zone(dt(2025, 4, 1, 25, 0), later), Kind::InvalidDateTime,
                          time_error(25, 0)));
}

// ---- Event points ------------------------------------------------------------------------

FoundEvent timed(LocalDateTime start, LocalDateTime end, int32_t startOffset, int32_t endOffset) {
    FoundEvent e;
    e.eventKey = "e";
    // The alternative stored here decides how event_points works: Timed goes by the event's two
    // offsets, AllDay by the zone.
    e.timing.value = EventTiming::Timed{start, end};
    e.startUtcOffsetMinutes = startOffset;
    e.endUtcOffsetMinutes = endOffset;
    return e;
}

FoundEvent all_day(LocalDate start, LocalDate end) {
    FoundEvent e;
    e.eventKey = "e";
    e.timing.value = EventTiming::AllDay{start, end};
    e.startUtcOffsetMinutes = 999;  // never read for all-day events
    e.endUtcOffsetMinutes = -999;
    return e;
}

TEST(EventPoints, TimedEventsUseTheirOwnOffsets) {
    const ZoneOffsets seoul = zone_of(540);
    // A flight from Seoul (+540) to London (+0).
    auto p = event_points(timed(dt(2025, 1, 1, 12, 0), dt(2025, 1, 1, 15, 0), 540, 0), seoul);
    ASSERT_TRUE(p.ok());
    EXPECT_EQ(p->start.minutes, utc(dt(2025, 1, 1, 3, 0)));
    // The end offset of 0 leaves 15:00 as it is; the zone's 540 would give 06:00 UTC.
    EXPECT_EQ(p->end.minutes, utc(dt(2025, 1, 1, 15, 0)));
    EXPECT_EQ(p->end.local, dt(2025, 1, 1, 15, 0));
}

TEST(EventPoints, AllDayEventsRunMidnightToMidnightOfTheZone) {
    const ZoneOffsets seoul = zone_of(540);
    // Both ends are midnights in the zone, and the end date is exclusive: 2 March 00:00 at +540 is
    // 1 March 15:00 UTC, 24 hours after the start.
    auto p = event_points(all_day(d(2025, 3, 1), d(2025, 3, 2)), seoul);
    ASSERT_TRUE(p.ok());
    EXPECT_EQ(p->start.minutes, utc(dt(2025, 2, 28, 15, 0)));
    EXPECT_EQ(p->end.minutes, utc(dt(2025, 3, 1, 15, 0)));
    EXPECT_EQ(p->start.local, dt(2025, 3, 1, 0, 0));

    // Equal dates are accepted and give an empty stretch, not a whole day.
    auto same = event_points(all_day(d(2025, 3, 1), d(2025, 3, 1)), seoul);
    ASSERT_TRUE(same.ok());
    EXPECT_EQ(same->start.minutes, same->end.minutes);

    // The day the clocks move forward is 23 hours long.
    const ZoneOffsets spring = zone_of(60, {change(dt(2025, 3, 30, 2, 0), 60, 120)});
    // The start is midnight at +60, 23:00 UTC the day before; the end is midnight at +120, 22:00
    // UTC. Each end is looked up in the zone separately, so the lost hour shows.
    auto shortDay = event_points(all_day(d(2025, 3, 30), d(2025, 3, 31)), spring);
    ASSERT_TRUE(shortDay.ok());
    EXPECT_EQ(shortDay->end.minutes - shortDay->start.minutes, 23 * 60);
}

TEST(EventPoints, TheStartFailsFirst) {
    const ZoneOffsets zone = zone_of(0);
    // Both dates are invalid and the start's message is expected; the next check mends the start
    // so that the end's error comes through.
    EXPECT_TRUE(FailsWith(event_points(all_day(d(2025, 13, 1), d(2025, 1, 32)), zone),
                          Kind::InvalidDateTime, date_error(d(2025, 13, 1))));
    EXPECT_TRUE(FailsWith(event_points(all_day(d(2025, 1, 1), d(2025, 1, 32)), zone),
                          Kind::InvalidDateTime, date_error(d(2025, 1, 32))));
    EXPECT_TRUE(
        FailsWith(event_points(timed(dt(2025, 1, 1, 9, 60), dt(2025, 1, 1, 24, 0), 0, 0), zone),
                  Kind::InvalidDateTime, time_error(9, 60)));
    // The order of the two Points is the caller's business.
    auto reversed = event_points(timed(dt(2025, 1, 2, 0, 0), dt(2025, 1, 1, 0, 0), 0, 0), zone);
    // The end lies a day before the start, yet both points are returned, so code that needs them
    // in order has to check for itself.
    ASSERT_TRUE(reversed.ok());
    EXPECT_LT(reversed->end, reversed->start);
}

}  // namespace
}  // namespace core::search
