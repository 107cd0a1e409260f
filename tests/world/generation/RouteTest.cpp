/*
 * Checks the planned jobs and the navigation tree by laying routes the way a job would use them.
 * LayRoute gathers the pieces for a pair of cities from the tree, Lay turns each into a
 * world-space entry and leave point, and the main test chains them end to end from one yard to the
 * other. The gathered pieces come in tree order rather than driving order, so the chaining has to
 * find the sequence by position.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "WorldFixture.h"

namespace lh::worldgen::test {
namespace {

using nlohmann::json;

// One copied route piece in world space, with the ends the truck drives in and out by.
struct LaidPiece {
    std::string name;
    glm::vec3 entry{0.0f};
    glm::vec3 leave{0.0f};
};

// The route root is turned 180 degrees about x and lowered 2 m; pieces keep their local
// placement, so a control point's world position is (x, -y - 2, -z) of its stored position.
glm::vec3 World(const json& point) {
    const json& p = point.at("position");
    // A stored position of (3, 1, 4) becomes (3, -3, -4).
    return {p[0].get<float>(), -p[1].get<float>() - 2.0f, -p[2].get<float>()};
}

// Looks at direct children only and returns the first of that name, or null if there is none. The
// pointer leads into the parent's JSON, which must outlive it.
const json* Child(const json& parent, const std::string& name) {
    const auto children = parent.find("children");
    if (children == parent.end()) return nullptr;
    for (const json& child : *children) {
        if (child.value("name", "") == name) return &child;
    }
    return nullptr;
}

// A piece is driven from its last point to its first if its NavigationPath says the arrows are not
// straight, or if its name holds "enter" in any case of letters. A missing flag counts as
// straight.
bool Reversed(const json& piece) {
    std::string lower = piece.value("name", "");
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const json& component : piece.value("components", json::array())) {
        if (component.value("type", "") == "NavigationPath" &&
            !component.value("IsArrowsStraight", true))
            return true;
    }
    return lower.find("enter") != std::string::npos;
}

LaidPiece Lay(const json& piece) {
    const json& points = piece.at("children");
    // The first and last children are taken as the two ends, so a piece needs at least one child,
    // and the order of its points decides the direction unless Reversed swaps it.
    LaidPiece laid{piece.value("name", ""), World(points.front()), World(points.back())};
    if (Reversed(piece)) std::swap(laid.entry, laid.leave);
    return laid;
}

// The pieces a job from one city to another copies, as the driving scene lays them.
std::vector<LaidPiece> LayRoute(const json& navigation, const std::string& from,
                                const std::string& to) {
    std::vector<LaidPiece> route;
    const json* city = Child(navigation, "City");
    // The exit goes in first because the chain in the test starts from the front piece. The enter
    // piece follows at once, although it is driven last; the chaining puts it in its place.
    if (const json* exit = city ? Child(*city, from + "Exit") : nullptr)
        route.push_back(Lay(*exit));
    if (const json* enter = city ? Child(*city, to + "Enter") : nullptr)
        route.push_back(Lay(*enter));
    for (const char* group : {"Roads", "Junction"}) {
        const json* pieces = Child(navigation, group);
        if (!pieces) continue;
        for (const json& piece : pieces->value("children", json::array())) {
            for (const json& component : piece.value("components", json::array())) {
                if (component.value("type", "") != "NavigationPath") continue;
                for (const json& entry : component.at("NavigateTo")) {
                    if (entry.at("From") != from) continue;
                    for (const json& city2 : entry.at("To")) {
                        // The piece is laid once for each matching entry, so a destination listed
                        // twice would lay it twice and leave the chain a surplus piece to place.
                        if (city2 == to) route.push_back(Lay(piece));
                    }
                }
            }
        }
    }
    return route;
}

TEST(RouteTest, EveryOfferedJobLaysAConnectedRouteFromYardToYard) {
    const WorldBuilder& builder = RealBuilder();
    const auto routes = builder.BuildRoutes();
    int checked = 0;
    for (const auto& [from, jobs] : routes.jobs) {
        for (const json& job : jobs) {
            const std::string to = job.at("City");
            SCOPED_TRACE(from + " to " + to);
            std::vector<LaidPiece> pieces = LayRoute(routes.navigation, from, to);
            // The exit, the enter piece and at least three road or junction pieces between them.
            ASSERT_GE(pieces.size(), 5u);
            // Chain the pieces from the start city's exit; each must begin where the last ended.
            std::vector<LaidPiece> chain{pieces.front()};
            pieces.erase(pieces.begin());
            // Takes the piece whose entry is nearest to where the last one ended, and accepts a
            // gap of less than 1 m. The loop ends only when all pieces are used, so a piece that
            // belongs to no part of the way fails the test just as a missing one does.
            while (!pieces.empty()) {
                auto next = std::min_element(pieces.begin(), pieces.end(),
                                             [&](const auto& a, const auto& b) {
                                                 return glm::distance(a.entry, chain.back().leave) <
                                                        glm::distance(b.entry, chain.back().leave);
                                             });
                ASSERT_LT(glm::distance(next->entry, chain.back().leave), 1.0f)
                    << "no piece continues after " << chain.back().name;
                // Copied before the erase, which invalidates the iterator.
                chain.push_back(*next);
                pieces.erase(next);
            }
            EXPECT_EQ(chain.back().name, to + "Enter");
            const CityLayout* start = builder.network().FindCity(from);
            const CityLayout* end = builder.network().FindCity(to);
            ASSERT_TRUE(start && end);
            // The chain may be connected and still lie in the wrong place, so its two outer ends
            // are tied to the yards of the cities as well.
            EXPECT_LT(glm::distance(chain.front().entry, start->yard), 60.0f);
            EXPECT_LT(glm::distance(chain.back().leave, end->yard), 60.0f);
            ++checked;
        }
    }
    EXPECT_GT(checked, 0);
}

TEST(RouteTest, EveryCityOffersJobsOfTheAllowedLengths) {
    const auto routes = RealBuilder().BuildRoutes();
    for (const Place& city : RealWorld().cities) {
        SCOPED_TRACE(city.name);
        ASSERT_TRUE(routes.jobs.contains(city.name));
        EXPECT_GE(routes.jobs.at(city.name).size(), 2u);
        for (const json& job : routes.jobs.at(city.name)) {
            EXPECT_NE(job.at("City"), city.name);
            // Both limits are themselves allowed lengths.
            EXPECT_GE(job.at("Km").get<int>(), RealWorld().minJobKm);
            EXPECT_LE(job.at("Km").get<int>(), RealWorld().maxJobKm);
        }
    }
}

TEST(RouteTest, PieceNamesStayOutOfTheProgressSeparators) {
    const auto routes = RealBuilder().BuildRoutes();
    for (const char* group : {"City", "Roads", "Junction"}) {
        for (const json& piece : Child(routes.navigation, group)->at("children")) {
            const std::string name = piece.at("name");
            // find_first_of looks for any single one of the three characters, not for the string
            // as a whole.
            EXPECT_EQ(name.find_first_of("-:|"), std::string::npos) << name;
        }
    }
}

}  // namespace
}  // namespace lh::worldgen::test
