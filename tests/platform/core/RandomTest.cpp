/*
 * Checks the random source through its Range calls: integers leave out the upper bound, floats
 * allow both ends, and a range that is empty or reversed gives back its first argument. The seeds
 * are fixed, so a failure repeats in each run.
 */
#include <gtest/gtest.h>

#include "platform/core/Random.h"

namespace lh {
namespace {

TEST(RandomTest, IntegerRangeExcludesMaxAndCollapsesToMin) {
    Random random(42);
    bool seen[5] = {};
    for (int i = 0; i < 2000; ++i) {
        const int value = random.Range(3, 8);
        ASSERT_GE(value, 3);
        ASSERT_LT(value, 8);
        // Range(3, 8) gives 3 to 7, so the index runs from 0 to 4 and fits the five flags. The
        // asserts above leave the test before a bad value could write outside them.
        seen[value - 3] = true;
    }
    for (bool hit : seen) {
        EXPECT_TRUE(hit);
    }
    EXPECT_EQ(random.Range(5, 5), 5);
    EXPECT_EQ(random.Range(9, 2), 9);
    EXPECT_EQ(random.Range(-3, -2), -3);
    // The width of this range, 2^32 - 1, does not fit into an int, so computing it as max - min in
    // int would overflow.
    const int wide = random.Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    EXPECT_LT(wide, std::numeric_limits<int>::max());
}

TEST(RandomTest, FloatRangeIncludesBothEnds) {
    Random random(1);
    // Each starts at the opposite end, so the first draw already moves them.
    float low = 1, high = 0;
    for (int i = 0; i < 200000; ++i) {
        const float value = random.Range(0.0f, 1.0f);
        ASSERT_GE(value, 0.0f);
        ASSERT_LE(value, 1.0f);
        low = std::min(low, value);
        high = std::max(high, value);
    }
    // Among 200000 even draws about 20 fall within 1e-4 of either end, so this checks that the
    // range is used up to its ends without asking for an exact 0 or 1.
    EXPECT_LT(low, 1e-4f);
    EXPECT_GT(high, 1 - 1e-4f);
    EXPECT_EQ(random.Range(2.5f, 2.5f), 2.5f);
    EXPECT_EQ(random.Range(3.0f, 1.0f), 3.0f);
}

TEST(RandomTest, SameSeedRepeatsTheSameDraws) {
    Random a(2024), b(2024), c(2025);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        const int x = a.Range(0, 1000);
        EXPECT_EQ(x, b.Range(0, 1000));
        // c is drawn in each round, because |= evaluates its right side even when differs is
        // already true. Single draws may coincide by chance; one difference in 100 is enough.
        differs |= x != c.Range(0, 1000);
    }
    EXPECT_TRUE(differs);
}

}  // namespace
}  // namespace lh
