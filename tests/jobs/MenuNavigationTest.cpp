// The navigation map of the board must offer a route for every job a city can offer, laid so
// that the tractor marker runs the right way: a route begins at the city its name begins with.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <glm/geometric.hpp>
#include <glm/vec3.hpp>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

using nlohmann::json;

// With exceptions turned off, a missing or malformed file gives a discarded value instead of a
// throw, so callers must test is_discarded() before using the result.
json Read(const std::filesystem::path& file) {
    std::ifstream in(file);
    return json::parse(in, nullptr, false);
}

// Looks at direct children only and returns the first match, or null when there is none or no
// "children" key. The pointer leads into the given object and is valid only as long as that object
// lives unchanged.
const json* Child(const json& object, const std::string& name) {
    const auto children = object.find("children");
    if (children == object.end()) return nullptr;
    for (const json& child : *children) {
        if (child.value("name", "") == name) return &child;
    }
    return nullptr;
}

// Expects an array of at least three numbers; the length is not checked.
glm::vec3 Vec(const json& v) {
    return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
}

// Walks the object tree depth first and gathers destinations under the name of the object that
// carries the SetCity. Objects with the same name share one list.
void CollectTables(const json& object, std::map<std::string, std::vector<std::string>>& tables) {
    for (const json& component : object.value("components", json::array())) {
        if (component.value("type", "") != "SetCity") continue;
        // Creates the entry even when the component has no jobs, so such a city still has to have
        // a pin.
        auto& destinations = tables[object.value("name", "")];
        for (const json& job : component.value("jobs", json::array())) {
            destinations.push_back(job.value("City", ""));
        }
    }
    for (const json& child : object.value("children", json::array()))
        CollectTables(child, tables);
}

class MenuNavigationTest : public ::testing::Test {
  protected:
    // Done here and not in a constructor so that ASSERT can be used: a fatal failure in SetUp()
    // keeps the test body from running with null pointers.
    void SetUp() override {
        map = Read(std::filesystem::path(LH_GAME_CONTENT_DIR) /
                   "templates/Navigation/MenuNavigation.json");
        ASSERT_FALSE(map.is_discarded());
        const json* canvas = Child(map, "Canvas");
        ASSERT_NE(canvas, nullptr);
        pins = Child(*canvas, "Pins");
        navs = Child(map, "Navs");
        ASSERT_NE(pins, nullptr);
        ASSERT_NE(navs, nullptr);
    }

    json map;
    // Both pointers lead into map, which must not be reassigned or changed after SetUp().
    const json* pins = nullptr;
    const json* navs = nullptr;
};

TEST_F(MenuNavigationTest, EveryPinHasItsDotAndItsDestinationFlag) {
    // Guards the loop below twice: it would pass without checking anything on an empty list, and
    // operator[] on constant JSON requires the key to exist.
    ASSERT_FALSE(pins->value("children", json::array()).empty());
    for (const json& pin : (*pins)["children"]) {
        SCOPED_TRACE(pin.value("name", ""));
        EXPECT_NE(Child(pin, "Image"), nullptr);
        const json* flag = Child(pin, "To");
        ASSERT_NE(flag, nullptr);
        // A missing "active" key counts as true, so the flag must be switched off explicitly in
        // the template.
        EXPECT_FALSE(flag->value("active", true)) << "the flag shows only for a destination";
    }
}

TEST_F(MenuNavigationTest, EveryRouteBeginsAtTheCityItsNameBeginsWith) {
    for (const json& route : (*navs)["children"]) {
        const std::string name = route.value("name", "");
        SCOPED_TRACE(name);
        // The name is split at its first blank: "Berlin Leipzig" gives the pins Berlin and
        // Leipzig. A city name containing a blank would be cut in the wrong place.
        const auto blank = name.find(' ');
        ASSERT_NE(blank, std::string::npos);
        const json* from = Child(*pins, name.substr(0, blank));
        const json* to = Child(*pins, name.substr(blank + 1));
        ASSERT_NE(from, nullptr);
        ASSERT_NE(to, nullptr);
        const json& points = route["children"];
        ASSERT_GE(points.size(), 2U);
        const glm::vec3 first = Vec(points.front()["position"]);
        const glm::vec3 last = Vec(points.back()["position"]);
        const glm::vec3 a = Vec((*from)["position"]), b = Vec((*to)["position"]);
        // Only the nearer pin matters, so a route may start or end some way off the pin itself.
        // Positions are compared as authored, with no parent transform applied.
        EXPECT_LT(glm::distance(first, a), glm::distance(first, b));
        EXPECT_LT(glm::distance(last, b), glm::distance(last, a));
        EXPECT_FALSE(route.value("active", true)) << "routes show only for a chosen job";
    }
}

TEST_F(MenuNavigationTest, EveryJobACityOffersHasExactlyOneRoute) {
    const json areas =
        Read(std::filesystem::path(LH_GENERATED_CONTENT_DIR) / "templates/World/Areas.json");
    // The areas come from generated content, which a checkout may lack; that skips the test
    // instead of failing it.
    if (areas.is_discarded()) GTEST_SKIP() << "the generated world is not built";
    std::map<std::string, std::vector<std::string>> tables;
    CollectTables(areas, tables);
    ASSERT_FALSE(tables.empty());
    for (const auto& [city, destinations] : tables) {
        EXPECT_NE(Child(*pins, city), nullptr) << city << " has no pin";
        for (const std::string& destination : destinations) {
            int matches = 0;
            for (const json& route : (*navs)["children"]) {
                const std::string name = route.value("name", "");
                // The two names may stand in either order, so one route "Berlin Leipzig" serves
                // both directions. A count of 0 means no route, and 2 means the choice would be
                // ambiguous.
                if (name.find(city) != std::string::npos &&
                    name.find(destination) != std::string::npos) {
                    ++matches;
                }
            }
            EXPECT_EQ(matches, 1) << city << " to " << destination;
        }
    }
}

}  // namespace
