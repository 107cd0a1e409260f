/*
 * Tables of inputs and exact results for three calculations that need no profile: amounts of money
 * as text, plain numbers as text, and the experience needed at a level. Both kinds of text use a
 * dot between groups of three digits and a comma before decimals. The level formula is checked in
 * its normal range and at both ends of int.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "profile/RigTools.h"

namespace lh {
namespace {

struct MoneyCase {
    float val;
    // True asks for two decimals and false for none. Without a value, the amount decides: exact
    // zero gets two decimals and others are rounded to whole numbers, so 0 gives 0,00 but 0.3
    // gives 0.
    std::optional<bool> showDecimal;
    const char* text;
};

TEST(MoneyStr, WritesEveryAmountInTheGameCulture) {
    // Halves round away from zero: 0.5 gives 1 and -0.125 gives -0,13. Rounding comes before
    // grouping, so 999.5 becomes 1.000, and an amount that rounds to zero loses its minus sign.
    // 1234567.8f shows ,75 because floats of that size are 0.125 apart.
    const std::vector<MoneyCase> cases = {
        {0.0f, std::nullopt, "€ 0,00"},
        {0.0f, true, "€ 0,00"},
        {-0.0f, std::nullopt, "€ 0,00"},
        {0.3f, std::nullopt, "€ 0"},
        {-0.4f, std::nullopt, "€ 0"},
        {0.5f, std::nullopt, "€ 1"},
        {-0.5f, std::nullopt, "€ -1"},
        {999.0f, std::nullopt, "€ 999"},
        {999.5f, std::nullopt, "€ 1.000"},
        {1234.4f, std::nullopt, "€ 1.234"},
        {1234.4f, false, "€ 1.234"},
        {1234.4f, true, "€ 1.234,40"},
        {-1234.4f, std::nullopt, "€ -1.234"},
        {-1234.4f, true, "€ -1.234,40"},
        {1e6f, std::nullopt, "€ 1.000.000"},
        {-987654.0f, std::nullopt, "€ -987.654"},
        {16777216.0f, std::nullopt, "€ 16.777.216"},
        {std::numeric_limits<float>::max(), std::nullopt,
         "€ 340.282.346.638.528.859.811.704.183.484.516.925.440"},
        {1.5f, true, "€ 1,50"},
        {0.07f, true, "€ 0,07"},
        {0.125f, true, "€ 0,13"},
        {-0.125f, true, "€ -0,13"},
        // The nearest floats lie below the halves: 0.0049999999 and 2.6749999523.
        {0.005f, true, "€ 0,00"},
        {2.675f, true, "€ 2,67"},
        {-0.004f, true, "€ 0,00"},
        {1234567.8f, true, "€ 1.234.567,75"},
        {std::numeric_limits<float>::quiet_NaN(), std::nullopt, "€ NaN"},
        {std::numeric_limits<float>::infinity(), std::nullopt, "€ ∞"},
        {-std::numeric_limits<float>::infinity(), true, "€ -∞"},
    };
    for (const MoneyCase& c : cases) {
        EXPECT_EQ(RigTools::MoneyStr(c.val, c.showDecimal), c.text)
            << c.val << " decimals " << c.showDecimal.value_or(false);
    }
}

TEST(NumberStr, WritesWholeNumbersWithGroupsAndZeroWithDecimals) {
    // Same rounding and grouping as the money texts, without the currency sign. Floats near
    // 123456789 are 8 apart, so that literal is really 123456792, and the text shows what is
    // stored.
    const std::vector<std::pair<float, const char*>> cases = {
        {0.0f, "0,00"},      {0.3f, "0"},
        {-0.4f, "0"},        {0.5f, "1"},
        {640.0f, "640"},     {999.5f, "1.000"},
        {1234.4f, "1.234"},  {-1234.6f, "-1.235"},
        {1e6f, "1.000.000"}, {123456789.0f, "123.456.792"},
    };
    for (const auto& [val, text] : cases) {
        EXPECT_EQ(RigTools::NumberStr(val), text) << val;
    }
}

TEST(XpToLevelUp, GrowsByTwoHundredPerLevelAndSaturates) {
    // The rule is 800 + 200 * level, so level 10 gives 2800. At the ends of int the result no
    // longer fits and stays at the limit instead of wrapping round to the other sign.
    const std::vector<std::pair<int, int>> cases = {
        {0, 800},
        {1, 1000},
        {2, 1200},
        {10, 2800},
        {std::numeric_limits<int>::max(), std::numeric_limits<int>::max()},
        {std::numeric_limits<int>::min(), std::numeric_limits<int>::min()},
    };
    for (const auto& [lvl, xp] : cases) {
        EXPECT_EQ(RigTools::XpToLevelUp(lvl), xp) << lvl;
    }
}

}  // namespace
}  // namespace lh
