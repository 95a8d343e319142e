// The layer's finite sets and the numbers their cases are known by.
#include <gtest/gtest.h>

#include <vector>

#include "calendarstore/StoreEvent.h"

namespace velmoran::platform {
namespace {

// Each case's number, in the order of the cases; the number after the last, and the one
// before the first, stand for no case.
template <typename E>
void expectNumbers(const std::vector<int>& numbers) {
    std::vector<int> raw;
    for (const auto& [entry, number] : StoreEnumCases<E>::cases) {
        raw.push_back(rawValue(entry));
        EXPECT_EQ(fromRawValue<E>(number), entry) << number;
    }
    EXPECT_EQ(raw, numbers);
    EXPECT_FALSE(fromRawValue<E>(numbers.front() - 1));
    EXPECT_FALSE(fromRawValue<E>(numbers.back() + 1));
    EXPECT_FALSE(fromRawValue<E>(42));
}

TEST(StoreEnums, NumbersOfTheCases) {
    expectNumbers<StoreAvailability>({-1, 0, 1, 2, 3});
    expectNumbers<StoreParticipantStatus>({0, 1, 2, 3, 4, 5, 6, 7});
    expectNumbers<StoreFrequency>({0, 1, 2, 3, 4, 5, 6});
    EXPECT_EQ(rawValue(StoreAvailability::free), 1);
    EXPECT_EQ(fromRawValue<StoreParticipantStatus>(3), StoreParticipantStatus::declined);
    EXPECT_EQ(rawValue(StoreFrequency::weekly), 1);
}

}  // namespace
}  // namespace velmoran::platform
