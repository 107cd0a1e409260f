/*
 * Checks how a city's destination table and the trailer catalogue become a list of job offers.
 * GenerateOffers takes two random generators, shuffles the table it is given in place and makes an
 * offer for each entry, with a trailer chosen by the player's level and a reward that OfferReward
 * computes. Because the draws are random, the tests check rules and ranges over fixed seeds rather
 * than exact offers.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <map>
#include <set>

#include "jobs/OfferGeneration.h"
#include "platform/core/Random.h"

namespace lh {
namespace {

// The values follow the field order name, price, Hp, image, level. Two trailers are open at level
// 1 and all twelve at level 15, which decides in the tests below whether trailers have to repeat.
// The blank at the end of "Refrigerated " belongs to the name.
std::vector<TruckList::Truck> Catalogue() {
    return {{"CurtainSide", 1, 0, "Catalogue/CurtainSide", 1},
            {"Container", 1, 0, "Catalogue/Container", 1},
            {"FoodTank", 1, 0, "Catalogue/FoodTank", 2},
            {"Refrigerated ", 1, 0, "Catalogue/Refrigerated", 3},
            {"Woods", 1, 0, "Catalogue/Woods", 4},
            {"FlatBed", 1, 0, "Catalogue/FlatBed", 5},
            {"CementTank", 1, 0, "Catalogue/CementTank", 6},
            {"Tipper", 1, 0, "Catalogue/Tipper", 7},
            {"CarTransporter", 1, 0, "Catalogue/CarTransporter", 9},
            {"OpenTop", 1, 0, "Catalogue/OpenTop", 10},
            {"Gooseneck", 1, 0, "Catalogue/Gooseneck", 12},
            {"Overweight", 1, 0, "Catalogue/Overweight", 15}};
}

// Six different cities with distances above zero. The reward check divides by the distance, so a
// zero here would break it.
std::vector<SetCity::Job> BerlinTable() {
    return {{"Bremen", 410}, {"Leipzig", 190}, {"Frankfurt", 555},
            {"Prague", 440}, {"Munich", 640},  {"Vienna", 690}};
}

// One run: the seed, the player's level and how many entries of the Berlin table to keep, from 0
// to 6. A larger number would add blank jobs to the table.
struct Case {
    std::uint64_t seed;
    int level;
    std::size_t destinations;
};

class OfferGenerationTest : public ::testing::TestWithParam<Case> {};

TEST_P(OfferGenerationTest, MakesOneOfferPerDestinationWithAnAllowedTrailerAndTheFormulasReward) {
    const Case c = GetParam();
    // The second generator gets its own seed, 38 for seed 1, so that the two do not run through
    // the same sequence.
    Random draws(c.seed), shuffle(c.seed * 31 + 7);
    std::vector<SetCity::Job> table = BerlinTable();
    table.resize(c.destinations);
    // Kept because the call reorders table; the copy still tells which destinations were asked
    // for.
    const std::vector<SetCity::Job> before = table;
    const auto trailers = Catalogue();

    const std::vector<JobOffer> offers =
        GenerateOffers(draws, shuffle, table, trailers, c.level, "Berlin");

    // Must stop the test on a mismatch, since the loop reads table at the index of each offer.
    ASSERT_EQ(offers.size(), c.destinations);
    std::multiset<std::string> wanted, offered;
    for (const auto& d : before)
        wanted.insert(d.City);
    for (std::size_t i = 0; i < offers.size(); ++i) {
        const JobOffer& offer = offers[i];
        offered.insert(offer.To);
        EXPECT_EQ(offer.JobID, static_cast<int>(i) + 1);
        EXPECT_EQ(offer.From, "Berlin");
        // Table and offers are compared index by index after the call, which holds only because
        // the caller's own table was shuffled.
        EXPECT_EQ(offer.To, table[i].City) << "offers follow the shuffled table";
        EXPECT_EQ(offer.Km, table[i].Km);
        EXPECT_EQ(offer.Load, "");
        const auto trailer = std::find_if(trailers.begin(), trailers.end(),
                                          [&](const auto& t) { return t.Name == offer.Name; });
        ASSERT_NE(trailer, trailers.end());
        EXPECT_LE(trailer->Level, std::max(c.level, 1)) << offer.Name;
        EXPECT_EQ(offer.RequiredLevel, trailer->Level);
        EXPECT_EQ(offer.TrailerSprite, trailer->Image);
        // Solves the reward formula for the rate per kilometre. A reward of 960 for 100 km with a
        // level 10 trailer gives 960 / (100 x 1.2) = 8. The small margins below absorb float
        // rounding.
        const float rate = offer.Reward / (static_cast<float>(offer.Km) *
                                           (1.0f + static_cast<float>(trailer->Level) / 50.0f));
        EXPECT_GE(rate, 8.0f - 1e-4f) << offer.To;
        EXPECT_LE(rate, 12.1f + 1e-4f) << offer.To;
    }
    // Multisets ignore order but count duplicates, so a destination that was lost or offered twice
    // is noticed.
    EXPECT_EQ(offered, wanted);
}

// Includes the edges: level 1 with six destinations but only two trailers allowed, a level above
// the whole catalogue, a single destination and an empty table.
INSTANTIATE_TEST_SUITE_P(Seeds, OfferGenerationTest,
                         ::testing::Values(Case{1, 1, 6}, Case{2, 1, 6}, Case{3, 4, 6},
                                           Case{4, 15, 6}, Case{5, 9, 1}, Case{6, 2, 0},
                                           Case{7, 30, 5}));

TEST(OfferGeneration, RepeatsItselfWithTheSameSeeds) {
    auto run = [] {
        // Generators and table are made anew for each run, because a call advances the generators
        // and reorders the table.
        Random draws(42), shuffle(43);
        std::vector<SetCity::Job> table = BerlinTable();
        return GenerateOffers(draws, shuffle, table, Catalogue(), 10, "Berlin");
    };
    const auto a = run(), b = run();
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].To, b[i].To);
        EXPECT_EQ(a[i].Name, b[i].Name);
        EXPECT_EQ(a[i].Reward, b[i].Reward);
    }
}

TEST(OfferGeneration, AvoidsRepeatingTrailersWhileEnoughAreAllowed) {
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        Random draws(seed), shuffle(seed);
        std::vector<SetCity::Job> table = BerlinTable();
        // At level 15 all twelve trailers are allowed for six offers, so no name has to come up
        // twice. Twenty seeds make a pass by luck unlikely.
        const auto offers = GenerateOffers(draws, shuffle, table, Catalogue(), 15, "Berlin");
        std::set<std::string> names;
        for (const auto& offer : offers)
            names.insert(offer.Name);
        EXPECT_EQ(names.size(), offers.size()) << "seed " << seed;
    }
}

TEST(OfferGeneration, WithNoTrailerAllowedEveryOfferUsesTheFirstOne) {
    auto trailers = Catalogue();
    // Raises the lowest level from 1 to 6, out of reach for the level 1 player below. The offers
    // then fall back on the first catalogue entry and keep its level of 6 as the requirement.
    for (auto& t : trailers)
        t.Level += 5;
    Random draws(3), shuffle(4);
    std::vector<SetCity::Job> table = BerlinTable();
    for (const auto& offer : GenerateOffers(draws, shuffle, table, trailers, 1, "Berlin")) {
        EXPECT_EQ(offer.Name, "CurtainSide");
        EXPECT_EQ(offer.RequiredLevel, 6);
    }
}

TEST(OfferGeneration, WithoutACatalogueThereAreNoOffers) {
    Random draws(3), shuffle(4);
    std::vector<SetCity::Job> table = BerlinTable();
    EXPECT_TRUE(GenerateOffers(draws, shuffle, table, {}, 5, "Berlin").empty());
}

TEST(OfferReward, PaysEightToTwelveEurosAKilometreRaisedTwoPercentPerTrailerLevel) {
    struct Row {
        float rate;
        int km, level;
        float reward;
    };
    // The reward is rate x km x (1 + level / 50): 8 x 100 x 1.2 = 960 and 9 x 400 x 1.3 = 4680.
    // Level 0 adds nothing, and 0 km pays nothing.
    for (const Row& row :
         {Row{8.0f, 100, 10, 960.0f}, Row{12.1f, 100, 10, 1452.0f}, Row{10.0f, 250, 0, 2500.0f},
          Row{10.0f, 0, 5, 0.0f}, Row{9.0f, 400, 15, 4680.0f}}) {
        EXPECT_NEAR(OfferReward(row.rate, row.km, row.level), row.reward, 0.01f)
            << row.rate << " x " << row.km << " km, level " << row.level;
    }
}

}  // namespace
}  // namespace lh
