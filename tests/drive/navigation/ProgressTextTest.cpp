/*
 * Checks the text form in which route progress is stored: one name, flag and length entry per
 * segment, with a bar after each. Write is held to its exact output, a round trip shows that
 * lengths survive unchanged, and a parameter table feeds Read strings that are foreign, damaged or
 * cut short. Read is expected to keep the entries it can make sense of instead of giving up on the
 * whole string.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "drive/navigation/NavProgressText.h"

namespace lh::test {
namespace {

using Records = std::vector<NavPercentage>;

TEST(ProgressTextTest, WritesEachRecordAsNameFlagAndLengthWithAClosingBar) {
    EXPECT_EQ(NavProgressText::Write({}), "");
    EXPECT_EQ(NavProgressText::Write({{"BerlinExit(Clone)", true, 1234.5f},
                                      {"A9 Berlin Leipzig(Clone)", false, 30120.25f}}),
              "BerlinExit(Clone):True:1234.5|A9 Berlin Leipzig(Clone):False:30120.25|");
}

TEST(ProgressTextTest, EveryLengthReadsBackExactly) {
    // Lengths that a fixed number of decimals would spoil: 1e-7 would vanish, 3.4e38 lies close to
    // the largest float, and 1234567.875 uses all 24 bits of precision.
    const Records records = {{"a", true, 0.1f},        {"b", false, 1e-7f},
                             {"c", true, 16777216.0f}, {"d", false, 3.4e38f},
                             {"e", true, 0.0f},        {"f", false, 1234567.875f}};
    EXPECT_EQ(NavProgressText::Read(NavProgressText::Write(records)), records);
}

TEST(ProgressTextTest, NamesThatWouldBreakTheFormatAreLeftOut) {
    // A colon or bar inside a name would shift the fields: "a:b:True:1" has four of them and would
    // be dropped on reading. A whole length is written without a decimal point.
    EXPECT_EQ(NavProgressText::Write({{"a:b", true, 1}, {"c|d", true, 2}, {"e", false, 3}}),
              "e:False:3|");
}

struct ReadCase {
    const char* what;
    const char* text;
    Records expected;
};

class ReadTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadTest, ReadsWhatItCanAndDropsWhatItCannot) {
    EXPECT_EQ(NavProgressText::Read(GetParam().text), GetParam().expected) << GetParam().what;
}

// A bad length costs only the length, which becomes 0, while a wrong field count or an empty name
// costs the entry. One comma counts as the decimal mark, so "1234,5" is 1234.5, but "1.234,5" and
// "1,2,3" are no numbers.
INSTANTIATE_TEST_SUITE_P(
    Strings, ReadTest,
    ::testing::Values(
        ReadCase{"empty", "", {}},
        ReadCase{"well formed", "x:True:12.5|y:False:3|", {{"x", true, 12.5f}, {"y", false, 3}}},
        ReadCase{"a culture that writes a decimal comma",
                 "x:True:1234,5|y:False:0,25|",
                 {{"x", true, 1234.5f}, {"y", false, 0.25f}}},
        ReadCase{"no closing bar keeps the last entry whole",
                 "x:True:12.5|y:False:300",
                 {{"x", true, 12.5f}, {"y", false, 300}}},
        ReadCase{"flags in any case",
                 "x:true:1|y:FALSE:2|z:TrUe:3|",
                 {{"x", true, 1}, {"y", false, 2}, {"z", true, 3}}},
        ReadCase{"a flag that is not one reads false",
                 "x:yes:1|y::2|",
                 {{"x", false, 1}, {"y", false, 2}}},
        ReadCase{"blanks round the fields", "x: True : 7.5 |", {{"x", true, 7.5f}}},
        ReadCase{"a length that is not a number reads 0",
                 "a:True:abc|b:True:|c:True:12.5m|d:True:1.234,5|e:True:1,2,3|",
                 {{"a", true, 0}, {"b", true, 0}, {"c", true, 0}, {"d", true, 0}, {"e", true, 0}}},
        ReadCase{"lengths that are not metres read 0",
                 "a:True:-5|b:True:nan|c:True:inf|d:True:1e999|",
                 {{"a", true, 0}, {"b", true, 0}, {"c", true, 0}, {"d", true, 0}}},
        ReadCase{"an exponent or a plus sign",
                 "a:True:1.5e3|b:False:+2|",
                 {{"a", true, 1500}, {"b", false, 2}}},
        ReadCase{"too few fields drop the entry", "a:True|b|c:False:4|", {{"c", false, 4}}},
        ReadCase{"too many fields drop the entry", "a:True:1:2|c:False:4|", {{"c", false, 4}}},
        ReadCase{"an empty name drops the entry", ":True:1|c:False:4|", {{"c", false, 4}}},
        ReadCase{"empty entries are skipped", "||a:True:1|||", {{"a", true, 1}}},
        ReadCase{"only a bar", "|", {}},
        ReadCase{"names keep their blanks and brackets",
                 "A9 Berlin Leipzig(Clone):True:5|",
                 {{"A9 Berlin Leipzig(Clone)", true, 5}}}));

}  // namespace
}  // namespace lh::test
