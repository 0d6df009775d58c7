// Numbers below a bound from a seed.
#include "pool/random_draw.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(SeededRandom, StaysBelowItsBoundAndReachesEveryValue) {
    SeededRandom random(12345);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(random.below(1), 0u);
    for (std::uint32_t bound : {2u, 3u, 7u, 1000u, 4294967295u}) {
        std::set<std::uint32_t> seen;
        for (int i = 0; i < 3000; ++i) {
            const std::uint32_t value = random.below(bound);
            ASSERT_LT(value, bound);
            seen.insert(value);
        }
        if (bound <= 7) {
            EXPECT_EQ(seen.size(), bound);
        }
    }
}

}  // namespace
