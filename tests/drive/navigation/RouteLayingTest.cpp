/*
 * Lays a route for each ordered pair of different cities and proves that it can be driven without
 * a gap. Each laid segment is reduced to a Piece with the point where the truck enters and the
 * point where it leaves, and the pieces are then chained by position, because their order under
 * the route object is not the driving order. A second test lays one route after another and checks
 * that a single route object remains.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <glm/geometric.hpp>
#include <string>
#include <vector>

#include "drive/navigation/NavigationFixture.h"
#include "drive/navigation/NavigationPath.h"
#include "platform/core/Scene.h"
#include "platform/kits/spline/Spline.h"

namespace lh::test {
namespace {

const char* const kCities[] = {"Berlin", "Bremen", "Leipzig", "Frankfurt", "Prague",
                               "Munich", "Milan",  "Venice",  "Vienna"};

// A laid segment in the world, by the ends the truck drives in and out by.
struct Piece {
    std::string name;
    glm::vec3 entry{0.0f};
    glm::vec3 leave{0.0f};
};

// The first and last children mark the ends of a segment. They are swapped when its NavigationPath
// says the arrows are not straight, or when the name contains "enter" in any case. A segment
// without that component is judged by its name alone.
Piece Ends(const GameObject& segment) {
    std::string lower = segment.name();
    // The character goes through unsigned char because tolower is undefined for negative values.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const auto* path = segment.GetComponent<NavigationPath>();
    const bool reversed =
        (path && !path->IsArrowsStraight) || lower.find("enter") != std::string::npos;
    Piece piece{segment.name(), segment.GetChild(0)->transform().position(),
                segment.GetChild(segment.childCount() - 1)->transform().position()};
    if (reversed) std::swap(piece.entry, piece.leave);
    return piece;
}

class RouteLayingTest : public NavigationTest {
  protected:
    RouteLayingTest() : NavigationTest(true) {}
};

TEST_F(RouteLayingTest, EveryPairOfCitiesGetsARouteJoinedEndToEnd) {
    RouteNavigator& route = Load();
    for (const char* from : kCities) {
        for (const char* to : kCities) {
            if (std::string(from) == to) continue;
            SCOPED_TRACE(std::string(from) + " to " + to);
            TakeJob(from, to, 300);
            route.SetNavigation(true, false);
            ASSERT_TRUE(route._navPath);
            GameObject& laid = *route._navPath;
            EXPECT_FALSE(laid.activeSelf());
            EXPECT_EQ(laid.parent(), nullptr);
            // The exit, the entry and at least three segments between them.
            ASSERT_GE(laid.childCount(), 5u);
            EXPECT_EQ(laid.GetChild(0)->name(), std::string(from) + "Exit(Clone)");
            EXPECT_EQ(laid.GetChild(1)->name(), std::string(to) + "Enter(Clone)");

            std::vector<Piece> pieces;
            for (std::size_t i = 0; i < laid.childCount(); ++i) {
                const GameObject& segment = *laid.GetChild(i);
                ASSERT_NE(segment.GetComponent<Spline>(), nullptr) << segment.name();
                ASSERT_GE(segment.childCount(), 2u) << segment.name();
                // Colons and bars separate the fields of the saved progress, and dashed segments
                // are not recorded, so a name with one of these could not carry its progress over.
                EXPECT_EQ(segment.name().find_first_of("-:|"), std::string::npos) << segment.name();
                pieces.push_back(Ends(segment));
            }
            // Driven from the start city's exit, every piece must begin where the last ended,
            // and the last one is the destination's entry.
            std::vector<Piece> chain{pieces.front()};
            pieces.erase(pieces.begin());
            while (!pieces.empty()) {
                // Takes the piece whose entry lies closest to the open end. Each piece is used
                // once, so one left lying apart from the route fails the distance check below when
                // its turn comes.
                auto next = std::min_element(pieces.begin(), pieces.end(),
                                             [&](const Piece& a, const Piece& b) {
                                                 return glm::distance(a.entry, chain.back().leave) <
                                                        glm::distance(b.entry, chain.back().leave);
                                             });
                ASSERT_LT(glm::distance(next->entry, chain.back().leave), 1.0f)
                    << "nothing continues after " << chain.back().name;
                chain.push_back(*next);
                pieces.erase(next);
            }
            EXPECT_EQ(chain.back().name, std::string(to) + "Enter(Clone)");
            Seconds(0.02);
        }
    }
}

TEST_F(RouteLayingTest, LayingAgainReplacesTheRoute) {
    RouteNavigator& route = Load();
    TakeJob("Bremen", "Venice", 900);
    route.SetNavigation(true, false);
    Seconds(0.1);
    TakeJob("Munich", "Milan", 600);
    route.SetNavigation(true, true);
    Seconds(0.1);
    int routes = 0;
    // The route hangs directly in the scene without a parent, so a leftover from the first laying
    // would show up as a second root of the same name.
    for (std::size_t i = 0; i < world().currentScene()->rootCount(); ++i) {
        if (world().currentScene()->GetRoot(i)->name() == "NavigationPath") ++routes;
    }
    EXPECT_EQ(routes, 1);
    EXPECT_TRUE(route._navPath->activeSelf());
    EXPECT_EQ(route._navPath->GetChild(0)->name(), "MunichExit(Clone)");
}

}  // namespace
}  // namespace lh::test
