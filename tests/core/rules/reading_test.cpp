// The records between the core's stages: the readers' input filled from a parse context.
#include "rules/reading.h"

#include <gtest/gtest.h>

#include <optional>

#include "test_values.h"

namespace core::rules {
namespace {

using test_values::d;
using test_values::dt;

TEST(MakeDateContext, DefaultsAreClampedAndTheFixedDateAppliesOnlyWhenAsked) {
    ParseContext pc;
    pc.now = dt(2026, 12, 11, 10, 0);
    pc.weekStart = Weekday::sunday;
    pc.calendars = {{"a", "회사", "local", true}};
    struct Case {
        std::optional<uint32_t> given;
        uint32_t expected;
    };
    // A missing length and 0 both become 120 minutes, and anything above a day is cut to 1440, so
    // 2000 gives 1440 while 1440 and 45 pass unchanged.
    for (const Case c : {Case{std::nullopt, 120}, Case{0, 120}, Case{2000, 1440}, Case{1440, 1440},
                         Case{45, 45}}) {
        pc.defaultDurationMinutes = c.given;
        pc.defaultFreeMinutes = c.given;
        const date::DateContext ctx = make_date_context(pc, false);
        EXPECT_EQ(ctx.default_duration_minutes, c.expected);
        EXPECT_EQ(ctx.default_free_minutes, c.expected);
    }
    // Different inputs for the two lengths show that each is defaulted separately; the loop above
    // gives both the same value and could not reveal a mix-up.
    pc.defaultDurationMinutes = 45;
    pc.defaultFreeMinutes = std::nullopt;
    const date::DateContext mixed = make_date_context(pc, false);
    EXPECT_EQ(mixed.default_duration_minutes, 45u);
    EXPECT_EQ(mixed.default_free_minutes, 120u);
    EXPECT_EQ(mixed.now, pc.now);
    EXPECT_EQ(mixed.week_start, Weekday::sunday);

    // A fixed date reaches the context only if the scope holds one and the caller passes true. The
    // three checks cover both, the flag off, and a Full scope with the flag on.
    pc.scope = InputScope{InputScope::FixedDate{d(2026, 12, 20)}};
    EXPECT_EQ(make_date_context(pc, true).fixed_date, d(2026, 12, 20));
    EXPECT_EQ(make_date_context(pc, false).fixed_date, std::nullopt);
    pc.scope = InputScope{InputScope::Full{}};
    EXPECT_EQ(make_date_context(pc, true).fixed_date, std::nullopt);

    // The scope is set back to a fixed date because the previous check left it Full; otherwise the
    // final comparison would not show that the flag is passed on to the context.
    pc.scope = InputScope{InputScope::FixedDate{d(2026, 12, 20)}};
    const RuleInput rule = make_rule_input(pc, "내일 3시", true);
    EXPECT_EQ(rule.text, "내일 3시");
    EXPECT_EQ(rule.calendars, pc.calendars);
    EXPECT_EQ(rule.date_context, make_date_context(pc, true));
}

}  // namespace
}  // namespace core::rules
