/*
 * Checks the sign plan of the shared world against its road network: that cities are signed, that
 * direction panels agree with the routes, and that distance boards and picture cells are in order.
 * The tests walk all signs and their panels and pick by kind. A panel's lines are plain text, so
 * the city names collected by CityNames tell which of them are cities.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <map>
#include <set>

#include "Polyline.h"
#include "WorldFixture.h"

namespace lh::worldgen::test {
namespace {

std::set<std::string> CityNames() {
    std::set<std::string> names;
    for (const CityLayout& city : RealBuilder().network().cities())
        names.insert(city.name);
    return names;
}

TEST(SignPlanTest, EveryCityIsSignedAtItsExitAndOnBothTownBoards) {
    std::map<std::string, std::set<SignKind>> seen;
    for (const Sign& sign : RealBuilder().signs().signs()) {
        for (const SignPanel& panel : sign.panels) {
            // A direction panel without a road number is the one that counts as a city's exit
            // sign, and it must carry a single line. Numbered panels are left to the next test.
            if (sign.kind == SignKind::Direction && panel.road.empty()) {
                ASSERT_EQ(panel.lines.size(), 1u);
                seen[panel.lines.front()].insert(SignKind::Direction);
            }
            if (sign.kind == SignKind::CityEnter || sign.kind == SignKind::CityLeave)
                seen[panel.lines.front()].insert(sign.kind);
        }
    }
    for (const std::string& city : CityNames()) {
        // Only these three kinds are ever inserted, so equality means that none is missing. A city
        // that no sign names gets an empty set from the lookup and fails here.
        EXPECT_EQ(seen[city], (std::set<SignKind>{SignKind::Direction, SignKind::CityEnter,
                                                  SignKind::CityLeave}))
            << city;
    }
}

// What a direction panel promises is where its road leads: each city on it is reached from
// the junction by a route that starts on a road of the panel's number.
TEST(SignPlanTest, DirectionPanelsNameCitiesTheirRoadLeadsTo) {
    const RoadNetwork& network = RealBuilder().network();
    const std::set<std::string> cities = CityNames();
    int checked = 0;
    for (const Sign& sign : RealBuilder().signs().signs()) {
        if (sign.kind != SignKind::Direction) continue;
        // The junction ahead: the node nearest the gantry along its travel.
        int node = -1;
        float best = 1e9f;
        for (std::size_t n = 0; n < network.nodes().size(); ++n) {
            const glm::vec2 to = network.nodes()[n].position - Flat(sign.centre);
            const float d = glm::length(to);
            // A positive dot product keeps only nodes in front of the sign; without it, a closer
            // junction already passed could win. If no node lies ahead, node stays -1 and the
            // assertion below stops the test before it is used as an index.
            if (glm::dot(to, sign.travel) > 0 && d < best) {
                best = d;
                node = static_cast<int>(n);
            }
        }
        ASSERT_GE(node, 0);
        for (const SignPanel& panel : sign.panels) {
            if (panel.road.empty()) continue;
            for (const std::string& line : panel.lines) {
                // Lines that name no city are passed over, since the check looks up its
                // destination by city name.
                if (!cities.contains(line)) continue;
                const auto route = network.Route(node, network.FindNode(line));
                ASSERT_FALSE(route.empty()) << line;
                EXPECT_EQ(network.roads()[static_cast<std::size_t>(route.front().road)].number,
                          panel.road)
                    << "a panel on the way to " << network.nodes()[node].name << " names " << line;
                ++checked;
            }
        }
    }
    EXPECT_GT(checked, 0);
}

TEST(SignPlanTest, DistanceBoardsListPlacesNearestFirstAndCellsAreTheirOwn) {
    const SignPlan& plan = RealBuilder().signs();
    std::set<int> cells;
    const glm::ivec2 size = plan.pictureSize();
    for (const Sign& sign : plan.signs()) {
        for (const SignPanel& panel : sign.panels) {
            // The set spans all signs, so a cell shared by panels of two different signs fails as
            // well.
            EXPECT_TRUE(cells.insert(panel.cell).second) << "cell " << panel.cell;
            // Cells are numbered row by row, so the division gives the row, and its lower edge
            // must lie within the picture. With 4 columns, cell 9 would be in row 2 and need a
            // height of 3 cells.
            EXPECT_LE((panel.cell / SignPlan::kColumns + 1) * SignPlan::kCellHeight, size.y);
            if (sign.kind != SignKind::Distance) continue;
            ASSERT_EQ(panel.km.size(), panel.lines.size());
            EXPECT_FALSE(panel.lines.empty());
            for (std::size_t i = 1; i < panel.km.size(); ++i)
                EXPECT_LE(panel.km[i - 1], panel.km[i]) << panel.lines[i];
        }
    }
}

}  // namespace
}  // namespace lh::worldgen::test
