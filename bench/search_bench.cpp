// The search runs over every event of the asked window: an event list and a free-time
// search over a year of events must stay near n log n, also when the zone changes its
// offset often.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "date/date.h"
#include "search/search.h"

namespace {

using namespace core;

struct Inputs {
    SearchFields search;
    std::vector<FoundEvent> events;
    std::vector<std::string> hidden{"c4"};
    ZoneOffsets zone;
    ParseContext context;
};

// A fixed pseudo-random sequence, so every run measures the same events.
struct Lcg {
    uint64_t state = 0x9E3779B97F4A7C15u;
    uint32_t next(uint32_t bound) {
        state = state * 6364136223846793005u + 1442695040888963407u;
        return static_cast<uint32_t>((state >> 33) % bound);
    }
};

LocalDate day_of_2025(uint32_t index) {
    auto day = date::add_days({2025, 1, 1}, static_cast<int32_t>(index));
    return day.ok() ? *day : LocalDate{2025, 1, 1};
}

// `count` events spread over 2025 in five calendars (one hidden), a tenth of them all-day,
// and a zone that alternates between +540 and +600 `changes` times over the year.
Inputs make_inputs(std::size_t count, int changes, SearchKind kind) {
    static const char* const titles[] = {"주간 회의", "Design Review", "점심 약속",
                                         "1:1 sync",  "분기 보고",     "ΟΔΟΣ 답사"};
    Inputs in;
    in.search.rangeStart = {{2025, 1, 1}, {0, 0}};
    in.search.rangeEnd = {{2026, 1, 1}, {0, 0}};
    in.search.searchKind = kind;
    if (kind == SearchKind::freeTime) {
        in.search.freeWindow = TimeWindow{540, 1080};
        in.search.freeMinMinutes = 30;
    } else {
        in.search.keywords = {"review"};
    }
    in.context.now = {{2025, 1, 1}, {8, 0}};
    in.zone = {540, 540, {}};
    for (int k = 0; k < changes; ++k) {
        const int32_t before = k % 2 == 0 ? 540 : 600;
        const int32_t after = k % 2 == 0 ? 600 : 540;
        in.zone.changes.push_back(
            {{day_of_2025(static_cast<uint32_t>((k + 1) * 365 / (changes + 1))), {2, 0}},
             before,
             after});
    }

    Lcg rng;
    in.events.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        FoundEvent e;
        e.eventKey = "event-" + std::to_string(i);
        e.calendarId = "c" + std::to_string(rng.next(5));
        e.tieRank = rng.next(4);
        e.title = titles[rng.next(6)];
        const LocalDate day = day_of_2025(rng.next(365));
        if (rng.next(10) == 0) {
            e.timing.value = EventTiming::AllDay{day, day_of_2025(rng.next(365))};
            if (std::get<EventTiming::AllDay>(e.timing.value).end <= day) {
                e.timing.value = EventTiming::AllDay{day, date::add_days(day, 1).value()};
            }
        } else {
            const LocalDateTime start{
                day,
                {static_cast<uint8_t>(7 + rng.next(14)), static_cast<uint8_t>(rng.next(4) * 15)}};
            const auto end = date::add_minutes(start, 30 + 15 * rng.next(7));
            e.timing.value = EventTiming::Timed{start, end.value()};
        }
        const uint32_t availability = rng.next(10);
        e.availability = availability == 0   ? EventAvailability::free
                         : availability == 1 ? EventAvailability::tentative
                                             : EventAvailability::busy;
        e.myAttendance = rng.next(20) == 0 ? AttendeeStatus::declined : AttendeeStatus::accepted;
        e.startUtcOffsetMinutes = 540;
        e.endUtcOffsetMinutes = 540;
        in.events.push_back(std::move(e));
    }
    return in;
}

void run(benchmark::State& state, const Inputs& in) {
    for (auto _ : state) {
        auto outcome = search::run_search(in.search, in.events, in.hidden, in.zone, in.context);
        if (!outcome.ok()) state.SkipWithError(outcome.error().detail.c_str());
        benchmark::DoNotOptimize(outcome);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(in.events.size()));
}

// Argument: the number of offset changes in the year.
void BM_EventSearch10k(benchmark::State& state) {
    run(state, make_inputs(10'000, static_cast<int>(state.range(0)), SearchKind::events));
}
BENCHMARK(BM_EventSearch10k)->Arg(0)->Arg(50)->Unit(benchmark::kMicrosecond);

void BM_FreeTimeSearch10k(benchmark::State& state) {
    run(state, make_inputs(10'000, static_cast<int>(state.range(0)), SearchKind::freeTime));
}
BENCHMARK(BM_FreeTimeSearch10k)->Arg(0)->Arg(50)->Unit(benchmark::kMicrosecond);

// Argument: the number of events; the fitted complexity shows the growth.
void BM_FreeTimeSearchGrowth(benchmark::State& state) {
    const Inputs in =
        make_inputs(static_cast<std::size_t>(state.range(0)), 0, SearchKind::freeTime);
    run(state, in);
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_FreeTimeSearchGrowth)
    ->Arg(1'000)
    ->Arg(10'000)
    ->Arg(100'000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

}  // namespace
