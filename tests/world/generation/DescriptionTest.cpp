/*
 * Holds the parser of world descriptions to its contract from both sides: broken JSON texts must
 * be refused with a message that tells what is wrong, and a sound text must put its places at the
 * right metres. The texts go straight to ParseWorldDescription, so no file or shared world is
 * needed.
 */
#include <gtest/gtest.h>

#include <string>

#include "WorldDescription.h"

namespace lh::worldgen {
namespace {

struct BadCase {
    const char* text;
    const char* expected;  // part of the message
};

TEST(DescriptionTest, RefusesBrokenDescriptionsSayingWhere) {
    const BadCase cases[] = {
        {"[1]", "expected an object"},
        {R"({"cities": []})", "missing \"origin\""},
        {R"({"origin": [0, 0], "cities": [{"name": "A", "at": [0, 0]}, {"name": "A", "at": [1, 1]}],
             "junctions": [], "links": []})",
         "used twice"},
        {R"({"origin": [0, 0], "cities": [{"name": "A", "at": [0, 0]}, {"name": "B", "at": [1, 1]}],
             "junctions": [], "links": [{"from": "A", "to": "C", "road": "A1", "km": 5}]})",
         "'C' is neither"},
        {R"({"origin": [0, 0], "cities": [{"name": "A", "at": [0, 0]}, {"name": "B", "at": [1]}],
             "junctions": [], "links": []})",
         "/cities/1/at"},
        {"not json", "not valid JSON"},
    };
    for (const BadCase& c : cases) {
        auto world = ParseWorldDescription(c.text);
        // Stops the test if a broken text is accepted, since the next line reads the error of a
        // failed result.
        ASSERT_FALSE(world.ok()) << c.text;
        EXPECT_NE(world.error().message.find(c.expected), std::string::npos)
            << world.error().message;
    }
}

TEST(DescriptionTest, ProjectsPlacesEastAndNorth) {
    // Places are given as longitude, then latitude. At 10 world metres to the real km, one degree
    // north is about 111.2 km, so y comes to 1112; one degree east shrinks by the cosine of 50
    // degrees to about 71.5 km, so x comes to about 715.
    auto world = ParseWorldDescription(R"({"origin": [10, 50], "metresPerKm": 10,
        "cities": [{"name": "A", "at": [10, 50]}, {"name": "B", "at": [11, 51]}],
        "junctions": [], "links": [{"from": "A", "to": "B", "road": "A1", "km": 100}]})");
    ASSERT_TRUE(world.ok()) << world.error().message;
    EXPECT_FLOAT_EQ(world->cities[0].at.x, 0.0f);
    EXPECT_GT(world->cities[1].at.x, 700.0f);  // a degree east is ~71 km at 50 degrees north
    EXPECT_NEAR(world->cities[1].at.y, 1112.0f, 1.0f);
}

}  // namespace
}  // namespace lh::worldgen
